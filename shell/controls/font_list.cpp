#include "shell/controls/font_list.h"

#include <algorithm>

#include "platform/base/codepage.h"
#include "shell/controls/format_util.h"
#include "shell/controls/unicode_mapper.h"

namespace shell {

namespace {

constexpr UnicodeSubset kSubsets[] = {
    {0x0020, 0x007E, u"Basic Latin"},
    {0x00A0, 0x00FF, u"Latin-1 Supplement"},
    {0x0100, 0x017F, u"Latin Extended-A"},
    {0x0180, 0x024F, u"Latin Extended-B"},
    {0x0250, 0x02AF, u"IPA Extensions"},
    {0x02B0, 0x02FF, u"Spacing Modifier Letters"},
    {0x0300, 0x036F, u"Combining Diacritical Marks"},
    {0x0370, 0x03FF, u"Basic Greek"},
    {0x0400, 0x04FF, u"Cyrillic"},
    {0x0530, 0x058F, u"Armenian"},
    {0x0590, 0x05FF, u"Basic Hebrew"},
    {0x0600, 0x06FF, u"Basic Arabic"},
    {0x0900, 0x097F, u"Devanagari"},
    {0x0980, 0x09FF, u"Bengali"},
    {0x0A00, 0x0A7F, u"Gurmukhi"},
    {0x0A80, 0x0AFF, u"Gujarati"},
    {0x0B00, 0x0B7F, u"Oriya"},
    {0x0B80, 0x0BFF, u"Tamil"},
    {0x0C00, 0x0C7F, u"Telugu"},
    {0x0C80, 0x0CFF, u"Kannada"},
    {0x0D00, 0x0D7F, u"Malayalam"},
    {0x0E00, 0x0E7F, u"Thai"},
    {0x0E80, 0x0EFF, u"Lao"},
    {0x10A0, 0x10FF, u"Basic Georgian"},
    {0x1100, 0x11FF, u"Hangul Jamo"},
    {0x1E00, 0x1EFF, u"Latin Extended Additional"},
    {0x1F00, 0x1FFF, u"Greek Extended"},
    {0x2000, 0x206F, u"General Punctuation"},
    {0x2070, 0x209F, u"Subscripts and Superscripts"},
    {0x20A0, 0x20CF, u"Currency Symbols"},
    {0x20D0, 0x20FF, u"Combining Diacritical Marks for Symbols"},
    {0x2100, 0x214F, u"Letter-like Symbols"},
    {0x2150, 0x218F, u"Number Forms"},
    {0x2190, 0x21FF, u"Arrows"},
    {0x2200, 0x22FF, u"Mathematical Operators"},
    {0x2300, 0x23FF, u"Miscellaneous Technical"},
    {0x2400, 0x243F, u"Control Pictures"},
    {0x2440, 0x245F, u"Optical Character Recognition"},
    {0x2460, 0x24FF, u"Enclosed Alphanumerics"},
    {0x2500, 0x257F, u"Box Drawing"},
    {0x2580, 0x259F, u"Block Elements"},
    {0x25A0, 0x25FF, u"Geometric Shapes"},
    {0x2600, 0x26FF, u"Miscellaneous Symbols"},
    {0x2700, 0x27BF, u"Dingbats"},
    {0x3000, 0x303F, u"CJK Symbols and Punctuation"},
    {0x3040, 0x309F, u"Hiragana"},
    {0x30A0, 0x30FF, u"Katakana"},
    {0x3100, 0x312F, u"Bopomofo"},
    {0x31A0, 0x31BF, u"Extended Bopomofo"},
    {0x3130, 0x318F, u"Hangul Compatibility Jamo"},
    {0x3190, 0x319F, u"CJK Miscellaneous"},
    {0x3200, 0x32FF, u"Enclosed CJK Letters and Months"},
    {0x3300, 0x33FF, u"CJK Compatibility"},
    {0xAC00, 0xD7A3, u"Hangul"},
    {0xD800, 0xDFFF, u"Surrogates"},
    {0x4E00, 0x9FFF, u"CJK Unified Ideographs"},
    {0x2E80, 0x2EFF, u"CJK Radicals Supplement"},
    {0x2F00, 0x2FDF, u"Kangxi Radicals"},
    {0x2FF0, 0x2FFF, u"Ideographic Description"},
    {0x3400, 0x4DBF, u"CJK Unified Ideograph Extension A"},
    {0xE000, 0xF8FF, u"Private Use Area"},
    {0xF900, 0xFAFF, u"CJK Compatibility Ideographs"},
    {0xFB00, 0xFB4F, u"Alphabetic Presentation Forms"},
    {0xFB50, 0xFDFF, u"Arabic Presentation Forms-A"},
    {0xFE20, 0xFE2F, u"Combining Half Marks"},
    {0xFE30, 0xFE4F, u"CJK Compatibility Forms"},
    {0xFE50, 0xFE6F, u"Small Form Variants"},
    {0xFE70, 0xFEFE, u"Arabic Presentation Forms-B"},
    {0xFF00, 0xFFEF, u"Halfwidth and Fullwidth Forms"},
    {0xFFF0, 0xFFFD, u"Specials"},
    {0x0F00, 0x0FCF, u"Tibetan"},
    {0x0700, 0x074F, u"Syriac"},
    {0x0780, 0x07BF, u"Thaana"},
    {0x0D80, 0x0DFF, u"Sinhala"},
    {0x1000, 0x109F, u"Myanmar"},
    {0x1200, 0x12BF, u"Ethiopic"},
    {0x13A0, 0x13FF, u"Cherokee"},
    {0x1400, 0x14DF, u"Canadian Aboriginal Syllabics"},
    {0x1680, 0x169F, u"Ogham"},
    {0x16A0, 0x16FF, u"Runic"},
    {0x1780, 0x17FF, u"Khmer"},
    {0x1800, 0x18AF, u"Mongolian"},
    {0x2800, 0x28FF, u"Braille"},
    {0xA000, 0xA48C, u"Yi Radicals"},
};

constexpr const char16_t* kCharSetNames[6] = {u"Unicode(十六进制)", u"ASCII(十进制)", u"ASCII(十六进制)",
                                              u"简体中文 GB2312(十六进制)", u"符号(十进制)", u"符号(十六进制)"};

}  // namespace

DWORD FontClassOf(DWORD codePages) {
  DWORD result = 0;
  if ((codePages & 1) || codePages == 0) result |= fcLatin;
  if (codePages & 0x80000000u) result |= fcSymbol;
  if (codePages & (1u << 17)) result |= fcJapanese;
  if (codePages & (1u << 18)) result |= fcChineseSimplified;
  if (codePages & (1u << 20)) result |= fcChineseTraditional;
  if (codePages & (1u << 21)) result |= fcKorean;
  return result;
}

bool FontFilterSet::Passes(const std::u16string& name, BYTE type, DWORD charClass) const {
  if (TrueTypeOnly && !(type & 4)) return false;
  bool asian = (charClass & kAsianClasses) != 0;
  bool latin = (charClass & (fcLatin | fcSymbol)) != 0;
  switch (CharSet) {
    case fcsLatin: if (!latin) return false; break;
    case fcsAsian: if (!asian) return false; break;
    case fcsLatinNAsian: if (!latin && !asian) return false; break;
    case fcsAll: break;
  }
  if (Filter == ffStandard && (name == u"Default" || (!name.empty() && name[0] == u'@'))) return false;
  return true;
}

int SubsetTableCount() { return static_cast<int>(std::size(kSubsets)); }
const UnicodeSubset& SubsetTableEntry(int index) { return kSubsets[index]; }

const UnicodeSubset& FindSubset(WORD code) {
  for (int i = SubsetTableCount() - 1; i >= 0; --i)
    if (kSubsets[i].First <= code && code <= kSubsets[i].Last) return kSubsets[i];
  return kSubsets[0];
}

const char16_t* CharSetName(int kind) { return kind >= 0 && kind < 6 ? kCharSetNames[kind] : u""; }

TFontInfo::TFontInfo(std::u16string name, BYTE type, DWORD charClass, const DWORD (&signature)[6],
                     FontSource* source)
    : m_name(std::move(name)), m_type(type), m_class(charClass), m_source(source) {
  if (m_name.size() > 64) m_name.resize(64);
  std::copy(std::begin(signature), std::end(signature), m_signature);
}

TFontInfo::~TFontInfo() {
  if (m_mapper) ReleaseUnicodeMapper(&m_mapper);
}

const std::vector<FontUnicodeRange>& TFontInfo::ranges() {
  if (!m_rangesRead) {
    m_rangesRead = true;
    if (m_source) m_ranges = m_source->UnicodeRanges(m_name);
  }
  return m_ranges;
}

const std::vector<WORD>& TFontInfo::chars(int kind) {
  bool ascii = kind == 1 || kind == 2;
  std::vector<WORD>& list = ascii ? m_asciiChars : m_unicodeChars;
  bool& built = ascii ? m_asciiBuilt : m_unicodeBuilt;
  if (!built) {
    built = true;
    for (const FontUnicodeRange& r : ranges()) {
      for (DWORD c = r.First; c < static_cast<DWORD>(r.First) + r.Count && c <= 0xFFFF; ++c) {
        if (ascii) {
          if (c < 256 && list.size() < 223) list.push_back(static_cast<WORD>(c));
        } else if (c >= 32) {
          list.push_back(static_cast<WORD>(c));
        }
      }
    }
  }
  return list;
}

int TFontInfo::EnumCharSets(bool start, int& charSet) {
  charSet = -1;
  if (!(m_type & 4)) return 1;
  if (start) m_enumCounter = IsSymbol() ? 4 : 0;
  int end = IsSymbol() ? 6 : ((m_signature[4] & (1u << 18)) ? 4 : 3);
  if (m_enumCounter >= end) return 1;
  charSet = m_enumCounter++;
  return 0;
}

int TFontInfo::CharCount(int kind) {
  if (kind == 3) {
    if (!m_mapper && GetUnicodeMapper(&m_mapper) != 0) return 0;
    return static_cast<TUnicodeMapper*>(m_mapper)->PairCount();
  }
  if (kind < 0 || kind > 5) return 0;
  return static_cast<int>(chars(kind).size());
}

int TFontInfo::IndexToChar(int kind, int index, WORD& code, char16_t& ch) {
  code = 0;
  ch = 0;
  if (kind == 3) {
    if (!m_mapper && GetUnicodeMapper(&m_mapper) != 0) return 1;
    WORD gb = 0;
    if (static_cast<TUnicodeMapper*>(m_mapper)->GetPair(index, &gb, &code) != 0) return 1;
  } else {
    if (kind < 0 || kind > 5) return 1;
    const std::vector<WORD>& list = chars(kind);
    if (index < 0 || index >= static_cast<int>(list.size())) return 1;
    code = list[static_cast<size_t>(index)];
  }
  ch = CodeToChar(code);
  return 0;
}

int TFontInfo::CharToIndex(int kind, WORD code, int& index) {
  index = -1;
  if (kind == 3) {
    if (!m_mapper && GetUnicodeMapper(&m_mapper) != 0) return 1;
    auto* mapper = static_cast<TUnicodeMapper*>(m_mapper);
    WORD gb = 0;
    if (mapper->UnicodeToGB(code, &gb) != 0 || !mapper->FindGB(gb, &index)) return 1;
    return 0;
  }
  if (kind < 0 || kind > 5) return 1;
  const std::vector<WORD>& list = chars(kind);
  auto it = std::find(list.begin(), list.end(), code);
  if (it == list.end()) return 1;
  index = static_cast<int>(it - list.begin());
  return 0;
}

int TFontInfo::FirstCharIn(WORD low, WORD high, WORD& code) {
  code = 0;
  for (const FontUnicodeRange& r : ranges()) {
    DWORD last = static_cast<DWORD>(r.First) + r.Count - 1;
    if (r.Count == 0 || last < low || r.First > high) continue;
    code = std::max<WORD>(std::max<WORD>(low, r.First), 32);
    return 0;
  }
  return 1;
}

int TFontInfo::SubsetCount() {
  if (!m_subsetsBuilt) {
    m_subsetsBuilt = true;
    for (int i = 0; i < SubsetTableCount(); ++i) {
      for (const FontUnicodeRange& r : ranges()) {
        // A range covers First .. First + Count - 1.
        if (r.Count == 0 || static_cast<DWORD>(r.First) + r.Count - 1 < kSubsets[i].First) continue;
        if (r.First > kSubsets[i].Last) break;
        m_subsets.push_back(i);
        break;
      }
    }
  }
  return static_cast<int>(m_subsets.size());
}

const UnicodeSubset* TFontInfo::Subset(int index) {
  if (index < 0 || index >= SubsetCount()) return nullptr;
  return &kSubsets[m_subsets[static_cast<size_t>(index)]];
}

TFontInfos::~TFontInfos() {
  // Bound controls unbind themselves.
  std::vector<TFontStringList*> listeners;
  listeners.swap(m_listeners);
  for (TFontStringList* list : listeners)
    if (list->OnInfosFreed) list->OnInfosFreed();
}

TFontInfo* TFontInfos::FontInfo(int index) const {
  return index >= 0 && index < FontCount() ? m_fonts[static_cast<size_t>(index)].get() : nullptr;
}

int TFontInfos::IndexOfName(const std::u16string& name) const {
  for (int i = 0; i < FontCount(); ++i)
    if (m_fonts[static_cast<size_t>(i)]->Name() == name) return i;
  return -1;
}

TFontInfo* TFontInfos::FindFontInfo(const std::u16string& name) const { return FontInfo(IndexOfName(name)); }

int TFontInfos::AddListener(TFontStringList* list) {
  if (std::find(m_listeners.begin(), m_listeners.end(), list) != m_listeners.end()) return 1;
  m_listeners.push_back(list);
  return 0;
}

int TFontInfos::RemoveListener(TFontStringList* list) {
  auto it = std::find(m_listeners.begin(), m_listeners.end(), list);
  if (it == m_listeners.end()) return 1;
  m_listeners.erase(it);
  return 0;
}

int TFontInfos::Refresh() {
  // Listeners hold the infos as objects: clear them first.
  for (TFontStringList* list : m_listeners) list->ClearFonts();
  m_fonts.clear();
  m_offered.clear();
  if (!m_source) return 1;
  int result = 0;
  const int n = m_source->FamilyCount();
  for (int i = 0; i < n; ++i) {
    FontFamilyRecord record;
    if (!m_source->Family(i, record)) {
      result = 1;
      break;
    }
    const BYTE type = static_cast<BYTE>(record.Flags & 7);
    const DWORD charClass = FontClassOf(record.Signature[4]);
    auto info = std::make_unique<TFontInfo>(record.Name, type, charClass, record.Signature, m_source);
    // A family reported again merges its classes into the first report.
    TFontInfo* target = FindFontInfo(info->Name());
    if (!target)
      for (const auto& offered : m_offered)
        if (offered->Name() == info->Name()) target = offered.get();
    if (target) {
      target->MergeClass(charClass);
    } else {
      target = info.get();
    }
    for (TFontStringList* list : m_listeners)
      if (list->Filters.Passes(target->Name(), type, charClass)) list->AddFont(target->Name(), type, target);
    if (target != info.get()) continue;
    bool allow = Filters.Passes(info->Name(), type, charClass);
    if (allow && OnFindFont) OnFindFont(info->Name(), type, info.get(), allow);
    // A font the component rejects stays alive for the lists that took it.
    (allow ? m_fonts : m_offered).push_back(std::move(info));
  }
  if (OnFindComplete) OnFindComplete();
  for (auto it = m_listeners.rbegin(); it != m_listeners.rend(); ++it) (*it)->EnumComplete();
  return result;
}

void TFontInfos::FontChanged() {
  if (OnFontChange) OnFontChange();
  if (AutoUpdate) Refresh();
}

void TFontStringList::AddFont(const std::u16string& name, BYTE, TFontInfo* info) {
  bool accept = true;
  if (OnAddFont) OnAddFont(name, info, accept);
  if (!accept) return;
  for (const auto& entry : m_names)
    if (entry.first == name) return;
  m_names.emplace_back(name, info);
}

void TFontStringList::EnumComplete() {
  std::stable_sort(m_names.begin(), m_names.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  if (OnEnumComplete) OnEnumComplete();
}

void TFontStringList::ClearFonts() {
  m_names.clear();
  if (OnClear) OnClear();
}

TFontComboBox::TFontComboBox() {
  m_list.OnAddFont = [this](const std::u16string& name, TFontInfo* info, bool&) {
    for (const auto& item : Items)
      if (item.first == name) return;
    Items.emplace_back(name, info && info->IsAsian() ? info : nullptr);
  };
  m_list.OnEnumComplete = [this] { enumComplete(); };
  m_list.OnInfosFreed = [this] { m_infos = nullptr; };
  m_list.OnClear = [this] {
    Items.clear();
    if (OnFontChange) OnFontChange();
  };
}

TFontComboBox::~TFontComboBox() {
  if (m_infos) m_infos->RemoveListener(&m_list);
}

void TFontComboBox::SetFontInfos(TFontInfos* infos) {
  if (m_infos) m_infos->RemoveListener(&m_list);
  m_infos = infos;
  if (m_infos) m_infos->AddListener(&m_list);
}

void TFontComboBox::reload() {
  Items.clear();
  m_list.ClearFonts();
  if (m_infos) m_infos->Refresh();
}

void TFontComboBox::SetFontCharSet(QCharSet charSet) {
  m_list.Filters.CharSet = charSet;
  reload();
}

void TFontComboBox::SetFontFilter(TFontFilter filter) {
  m_list.Filters.Filter = filter;
  reload();
}

void TFontComboBox::SetTrueTypeOnly(bool value) {
  m_list.Filters.TrueTypeOnly = value;
  reload();
}

void TFontComboBox::enumComplete() {
  // The combo box is sorted.
  std::stable_sort(Items.begin(), Items.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  if (OnFindComplete) OnFindComplete();
}

void TQmxFontNameComboBox::enumComplete() {
  std::stable_sort(Items.begin(), Items.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // Names whose first two bytes in the system code page form a GB2312
  // character go to the top, in their sorted order.
  auto chinese = [](const std::u16string& name) {
    std::string bytes = platform::fromWide(std::u16string_view(name).substr(0, 1), 936);
    return bytes.size() >= 2 &&
           IsGB2312Pair(static_cast<unsigned char>(bytes[0]), static_cast<unsigned char>(bytes[1]));
  };
  std::stable_partition(Items.begin(), Items.end(), [&](const auto& item) { return chinese(item.first); });
  if (OnFindComplete) OnFindComplete();
}

}  // namespace shell
