#include "writer/model/lists/list_level_codes.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "writer/model/formatting/attr_read.h"
#include "writer/common/attr_sets.h"
#include "writer/model/formatting/units.h"

namespace vyn {
namespace {

struct CodePair {
  LONG value;
  DWORD code;
};

constexpr CodePair kTrailing[] = {{0, 0}, {1, 1}, {2, 2}};
constexpr CodePair kAlignments[] = {{0, 0}, {1, 1}, {2, 2}};
constexpr CodePair kNumberStyles[] = {
    {0, 0},    {1, 1},    {2, 2},    {3, 3},    {4, 4},    {5, 5},    {6, 6},    {7, 7},   {10, 16},  {11, 16},
    {12, 12},  {13, 8},   {14, 14},  {16, 16},  {17, 16},  {18, 18},  {20, 20},  {21, 21}, {22, 22},  {23, 23},
    {24, 24},  {25, 25},  {26, 26},  {27, 27},  {28, 28},  {29, 29},  {30, 30},  {31, 31}, {32, 32},  {33, 33},
    {34, 34},  {35, 35},  {36, 36},  {37, 37},  {38, 38},  {39, 39},  {40, 40},  {41, 0},  {42, 0},   {43, 0},
    {44, 0},   {45, 45},  {46, 46},  {47, 47},  {48, 48},  {49, 49},  {50, 50},  {51, 51}, {52, 52},  {53, 53},
    {54, 54},  {55, 55},  {56, 56},  {58, 59},  {59, 58},  {249, 23}, {253, 0},  {254, 22}, {255, 60},
};
static_assert(sizeof(kNumberStyles) / sizeof(kNumberStyles[0]) == 59);

template <size_t N>
DWORD toCode(const CodePair (&table)[N], LONG value) {
  for (const CodePair& pair : table) {
    if (pair.value == value) return pair.code;
  }
  return 0;
}

template <size_t N>
LONG fromCode(const CodePair (&table)[N], DWORD code) {
  for (const CodePair& pair : table) {
    if (pair.code == code) return pair.value;
  }
  return 0;
}

constexpr LONG kTwipsPerCharacter = 210;

// Twips of a stored indent: absolute values and 0 as they are, characters
// at perCharacter twips each.
LONG indentTwips(DWORD stored, LONG perCharacter) {
  if (stored == 0 || measureIsTwips(stored)) return measureAmount(stored);
  return static_cast<LONG>(static_cast<LONGLONG>(measureAmount(stored)) * perCharacter / 100);
}

HRESULT ownBag(QAttrBag** bag, const AttrDefTable* table) {
  if (*bag == nullptr) return AttrBagCreate(table, bag);
  return AttrBagMakeUnique(bag);
}

}  // namespace

DWORD trailingCharacterToCode(LONG value) { return toCode(kTrailing, value); }
LONG trailingCharacterFromCode(DWORD code) { return fromCode(kTrailing, code); }
DWORD listAlignmentToCode(LONG value) { return toCode(kAlignments, value); }
LONG listAlignmentFromCode(DWORD code) { return fromCode(kAlignments, code); }
DWORD numberStyleToCode(LONG value) { return toCode(kNumberStyles, value); }
LONG numberStyleFromCode(DWORD code) { return fromCode(kNumberStyles, code); }

HRESULT ParseNumberText(ListLevelRecord* record, const OLECHAR* format) {
  if (record == nullptr) return E_INVALIDARG;
  SysFreeString(record->text);
  record->text = nullptr;
  if (format == nullptr || format[0] == 0) return S_OK;
  std::fill(std::begin(record->placeholders), std::end(record->placeholders), BYTE{0});
  std::u16string output;
  for (const OLECHAR* p = format; *p != 0; ++p) {
    if (p[0] == u'%' && p[1] >= u'1' && p[1] <= u'9') {
      int level = p[1] - u'0';
      output.push_back(static_cast<char16_t>(level));
      // A position past 255 cannot be held in a byte: that placeholder is
      // left out of the table and reads back as its raw character.
      record->placeholders[level - 1] = output.size() <= 255 ? static_cast<BYTE>(output.size()) : 0;
      ++p;
    } else {
      output.push_back(*p);
    }
  }
  record->text = SysAllocStringLen(output.data(), static_cast<UINT>(output.size()));
  return record->text != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT BuildNumberFormat(const ListLevelRecord& record, BSTR* format) {
  if (format == nullptr) return E_INVALIDARG;
  *format = nullptr;
  if (record.text == nullptr) return S_OK;
  UINT length = SysStringLen(record.text);
  std::vector<std::pair<UINT, int>> marks;  // (0-based position, level index)
  for (int i = 0; i < kListLevelCount; ++i) {
    UINT position = record.placeholders[i];
    if (position != 0 && position <= length) marks.emplace_back(position - 1, i);
  }
  std::sort(marks.begin(), marks.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::u16string text(record.text, length);
  UINT last = length + 1;
  for (const auto& [at, level] : marks) {
    if (at == last) continue;  // two levels naming one character: the later level's mark wins
    last = at;
    text.replace(at, 1, {u'%', static_cast<char16_t>(u'1' + level)});
  }
  *format = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *format != nullptr ? S_OK : E_OUTOFMEMORY;
}

LONG levelLeftIndentTwips(const ListLevelRecord& record, bool* present) {
  if (present != nullptr) *present = false;
  if (record.paraBag == nullptr) return 0;
  DWORD inherited = 0;
  DWORD stored = static_cast<DWORD>(AttrBagGetInherited(record.paraBag, para::kLeftIndent, &inherited));
  if (present != nullptr) *present = inherited == 0;
  return indentTwips(stored, kTwipsPerCharacter);
}

LONG levelFirstIndentTwips(const ListLevelRecord& record, bool* present) {
  if (present != nullptr) *present = false;
  if (record.paraBag == nullptr) return 0;
  DWORD inherited = 0;
  DWORD stored = static_cast<DWORD>(AttrBagGetInherited(record.paraBag, para::kFirstIndent, &inherited));
  if (present != nullptr) *present = inherited == 0;
  LONG perCharacter = kTwipsPerCharacter;
  if (record.charBag != nullptr) {
    DWORD unused = 0;
    perCharacter = static_cast<LONG>(AttrBagGetInherited(record.charBag, chr::kSize, &unused));
  }
  return indentTwips(stored, perCharacter);
}

LONG levelPointsToTwips(float points) { return static_cast<LONG>(points * 20.0f + 0.01f); }

HRESULT ownParagraphBag(ListLevelRecord* record) { return ownBag(&record->paraBag, GetParaAttrDefs()); }
HRESULT ownCharacterBag(ListLevelRecord* record) { return ownBag(&record->charBag, GetCharAttrDefs()); }

// The script class of a number's first character as the font choice needs
// it: 0 Latin, 1 East Asian, 2 other scripts, 3 characters whose width
// depends on the language (quotes, dashes, some symbols).
int numberScriptClass(WCHAR ch) {
  if (ch < 0x80) return 0;
  if ((ch >= 0x2E80 && ch <= 0x9FFF) || (ch >= 0xAC00 && ch <= 0xD7AF) || (ch >= 0xF900 && ch <= 0xFAFF) ||
      (ch >= 0xFE30 && ch <= 0xFE4F) || (ch >= 0xFF00 && ch <= 0xFFEF) || (ch >= 0x1100 && ch <= 0x11FF)) {
    return 1;
  }
  if ((ch >= 0x2010 && ch <= 0x2027) || (ch >= 0x2030 && ch <= 0x203B) || (ch >= 0x2460 && ch <= 0x27BF) ||
      ch == 0x00A7 || ch == 0x00A8 || ch == 0x00B0 || ch == 0x00B1 || ch == 0x00B7 || ch == 0x00D7 ||
      ch == 0x00F7) {
    return 3;
  }
  return 2;
}

}  // namespace vyn
