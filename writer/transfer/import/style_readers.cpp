#include "writer/transfer/import/style_readers.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/com/bstr.h"
#include "writer/model/formatting/byte_order.h"
#include "writer/transfer/frame/attr_list.h"
#include "writer/transfer/import/import_sets.h"
#include "writer/transfer/import/transfer_tables.h"

namespace vynimport {

namespace {

constexpr DWORD kIdAttr = 2, kNameAttr = 3;
constexpr DWORD kFontFamily = 0x010C0032, kFontPanose = 0x010C0033, kFontSignature = 0x010C0034,
                kFontAlternate = 0x010C0035;
constexpr DWORD kBaseStyle = 0x01090039, kNextStyle = 0x0109003A, kBuiltinIndex = 0x0109003B,
                kSpanProps = 0x03040099;
constexpr DWORD kListGroup = 0x03070013, kLevelElement = 0x03070002;
constexpr DWORD kLevelLegal = 0x03070006, kLevelFormat = 9, kLevelRestart = 0x03FF000F, kLevelNumber = 0x03070007,
                kLevelText = 0x03070004, kLevelStart = 0x03FF000D, kLevelFollower = 0x03070005,
                kLevelPicture = 0x03FF0037, kLevelTab = 0x0303005B, kLevelIndents = 0x03FF001C,
                kLevelFirstLine = 0x03FF0019, kLevelLeft = 0x03FF0015;
constexpr DWORD kParaFirstIndent = 0xE0000019, kParaLeftIndent = 0xE0000008;
constexpr DWORD kStyleParagraph = 1, kStyleCharacter = 2, kStyleHiddenFlag = 2;
constexpr DWORD kSignatureMark = 0x00040001;

BSTR stringOf(IQAttrList* list, DWORD id) {
  VARIANT* value = nullptr;
  if (!list || list->Find(id, &value) < 0 || !value || value->vt != VT_BSTR) return nullptr;
  return value->bstrVal;
}
bool hasString(IQAttrList* list, DWORD id) {
  VARIANT* value = nullptr;
  return list && list->Find(id, &value) >= 0 && value && value->vt == VT_BSTR;
}
IQAttrList* nestedOf(IQAttrList* list, DWORD id) {
  VARIANT* value = nullptr;
  if (!list || list->Find(id, &value) < 0) return nullptr;
  return QAttrListOfValue(value);
}
std::u16string asciiText(const std::string& text) { return std::u16string(text.begin(), text.end()); }
size_t lengthOf(const OLECHAR* text) {
  size_t n = 0;
  while (text && text[n]) ++n;
  return n;
}

// The first bytes of a string value (its UTF-16 units in memory order).
void copyStringBytes(BSTR text, BYTE* target, size_t size) {
  std::memset(target, 0, size);
  if (!text) return;
  size_t bytes = std::min(size, static_cast<size_t>(SysStringByteLen(text)));
  std::memcpy(target, text, bytes);
}

// Replaces the style's bag; a forwarding style keeps its own. Throws
// QmxAccessDenied when the atom cannot be backed up.
void storeStyleBag(IQStyle* style, QAttrBag* bag) {
  QSheetStyleLayout* layout = QSheetStyleLayoutOf(style);
  if (layout->flags & QMX_STYLE_FORWARDING) return;
  if (QmxAtomNeedsBackup(style) && FAILED(_qmx_ForceModifyAtom(style))) throw QmxAccessDenied{};
  bag->AddRef();
  QAttrBag* old = layout->bag;
  layout->bag = bag;
  if (old) old->Release();
}

// What a level record this reader filled owns (the list keeps copies).
void freeLevel(ListLevelRecord* record) {
  SysFreeString(record->text);
  SysFreeString(record->linkedStyle);
  if (record->pictureBullet) record->pictureBullet->Release();
  if (record->charBag) record->charBag->Release();
  if (record->paraBag) record->paraBag->Release();
  *record = ListLevelRecord{};
}

std::vector<LONG> sortedIds(const std::unordered_map<LONG, StyleEntry>& styles) {
  std::vector<LONG> ids;
  ids.reserve(styles.size());
  for (const auto& [id, entry] : styles) ids.push_back(id);
  std::sort(ids.begin(), ids.end());
  return ids;
}

// Based-on and next styles of one map. A base the office module refuses
// (a chain that would close a cycle) leaves the style without one.
void resolveLinks(std::unordered_map<LONG, StyleEntry>& styles, const AttrDefTable* set) {
  for (LONG id : sortedIds(styles)) {
    const StyleEntry& entry = styles[id];
    if (!entry.style) continue;
    if (entry.basedOn != -1) {
      auto base = styles.find(entry.basedOn);
      if (base != styles.end() && base->second.style) {
        QAttrBag* copy = QSheetStyleLayoutOf(entry.style)->bag;
        if (copy) {
          copy->AddRef();
        } else {
          copy = newBag(set);
        }
        if (copy && SUCCEEDED(AttrBagMakeUnique(&copy)) &&
            SUCCEEDED(AttrBagSetBase(copy, entry.style, base->second.style)))
          storeStyleBag(entry.style, copy);
        if (copy) copy->Release();
      }
    }
    if (entry.next != -1) {
      auto next = styles.find(entry.next);
      if (next != styles.end() && next->second.style) entry.style->SetNext(next->second.style);
    }
  }
}

}  // namespace

// ---- Services ------------------------------------------------------------------

void DocumentServices::release() {
  if (m_fonts) m_fonts->Release();
  if (m_sheet) m_sheet->Release();
  if (m_lists) m_lists->Release();
  m_fonts = nullptr;
  m_sheet = nullptr;
  m_lists = nullptr;
}

template <typename T>
static T* askService(ReaderState* state, REFIID iid, T** cache) {
  if (!*cache && state && state->context && state->context->document &&
      FAILED(state->context->document->QueryDocumentService(iid, reinterpret_cast<void**>(cache))))
    *cache = nullptr;
  return *cache;
}

IQFontTable* DocumentServices::fonts(ReaderState* state) { return askService(state, IID_IQFontTable, &m_fonts); }
IQStyleSheet* DocumentServices::sheet(ReaderState* state) { return askService(state, IID_IQDocStyleSheet, &m_sheet); }
IQVynListTemplates* DocumentServices::lists(ReaderState* state) {
  return askService(state, IID_IQVynListTemplates, &m_lists);
}

// ---- Fonts ---------------------------------------------------------------------

bool BuildFontRecord(IQAttrList* attributes, FontDescription* record, LONG* id) {
  BSTR name = stringOf(attributes, kNameAttr);
  if (!name || !name[0] || !findNumber(attributes, kIdAttr, id)) return false;
  std::memset(record, 0, sizeof(*record));
  auto* bytes = reinterpret_cast<BYTE*>(record);
  LONG family = 0;
  if (findNumber(attributes, kFontFamily, &family)) bytes[0] = static_cast<BYTE>((family & 7) << 4);
  if (hasString(attributes, kFontPanose)) copyStringBytes(stringOf(attributes, kFontPanose), bytes + 6, 10);
  if (hasString(attributes, kFontSignature)) {
    copyStringBytes(stringOf(attributes, kFontSignature), bytes + 16, 24);
    if (std::all_of(bytes + 16, bytes + 40, [](BYTE b) { return b == 0; })) vyn::writeLe32(bytes + 32, kSignatureMark);
  }
  // The name area: name, zero, alternate name, zero, within 256 units.
  size_t nameLength = std::min(lengthOf(name), static_cast<size_t>(kFontNameUnits - 1));
  BSTR alternate = stringOf(attributes, kFontAlternate);
  size_t alternateLength = lengthOf(alternate);
  BYTE* area = bytes + 40;
  for (size_t i = 0; i < nameLength; ++i) vyn::writeLe16(area + 2 * i, name[i]);
  if (alternate && nameLength + 1 + alternateLength + 1 <= kFontNameUnits) {
    size_t at = nameLength + 1;
    for (size_t i = 0; i < alternateLength; ++i) vyn::writeLe16(area + 2 * (at + i), alternate[i]);
    vyn::writeLe16(bytes + 4, static_cast<WORD>(at));
  }
  return true;
}

HRESULT FontHandler::Begin(DWORD, IQAttrList* attributes) {
  FontDescription record;
  LONG id = 0;
  if (!BuildFontRecord(attributes, &record, &id)) return E_FAIL;
  IQFontTable* fonts = m_services->fonts(m_state);
  if (!fonts) return S_OK;
  LONG index = -1;
  HRESULT hr = fonts->FindFont(&record, &index);
  if (FAILED(hr)) return hr;
  try {
    m_state->maps.fonts[id] = index;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

// ---- Styles --------------------------------------------------------------------

HRESULT StyleHandler::Begin(DWORD, IQAttrList* attributes) {
  if (!m_state) return S_OK;
  IQStyleSheet* sheet = m_services->sheet(m_state);
  try {
    IQStyle* found = nullptr;
    LONG builtin = 0;
    bool hasBuiltin = findNumber(attributes, kBuiltinIndex, &builtin);
    if (hasBuiltin && sheet && (FAILED(sheet->GetStyleById(static_cast<DWORD>(builtin), &found)))) found = nullptr;
    LONG id = 0;
    if (!findNumber(attributes, kIdAttr, &id)) {
      if (found) found->Release();
      return E_FAIL;
    }
    BSTR given = stringOf(attributes, kNameAttr);
    if (!found && sheet && given && given[0] && FAILED(sheet->GetStyleByName(given, &found))) found = nullptr;
    std::u16string name = given && given[0] ? std::u16string(given) : u"_Style " + asciiText(std::to_string(id));
    StyleEntry entry;
    findNumber(attributes, kBaseStyle, &entry.basedOn);
    if (m_paragraph) findNumber(attributes, kNextStyle, &entry.next);
    auto& map = m_paragraph ? m_state->maps.paraStyles : m_state->maps.charStyles;
    if (found) {
      entry.style = found;
      found->Release();  // the sheet keeps it
      map[id] = entry;
      return S_OK;
    }
    if (!sheet) return S_OK;
    DWORD index = hasBuiltin ? static_cast<DWORD>(builtin) : QMX_STYLE_USER_ID;
    IQStyle* style = nullptr;
    if (FAILED(sheet->AddStyle(index, name.c_str(), m_paragraph ? kStyleParagraph : kStyleCharacter, 0, &style)) ||
        !style)
      return S_OK;
    entry.style = style;
    style->Release();
    map[id] = entry;
    QAttrBag* bag = newBag(m_paragraph ? paraSet() : charSet());
    if (!bag) return E_OUTOFMEMORY;
    if (m_paragraph) {
      TransferParagraph(attributes, &bag, m_state);
    } else {
      TransferCharacter(attributes, &bag, m_state);
    }
    storeStyleBag(style, bag);
    bag->Release();
    IQAttrList* spanProps = m_paragraph ? nestedOf(attributes, kSpanProps) : nullptr;
    if (!spanProps) return S_OK;
    std::u16string charName = name + u" Char";
    IQStyle* linked = nullptr;
    if (FAILED(sheet->AddStyle(QMX_STYLE_USER_ID, charName.c_str(), kStyleCharacter, kStyleHiddenFlag, &linked)) ||
        !linked)
      return S_OK;
    linked->Release();
    QAttrBag* chars = newBag(charSet());
    if (!chars) return E_OUTOFMEMORY;
    TransferCharacter(spanProps, &chars, m_state);
    storeStyleBag(linked, chars);
    chars->Release();
    style->SetLink(linked);
    linked->SetLink(style);
    return S_OK;
  } catch (const QmxAccessDenied& denied) {
    return denied.code;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

HRESULT StylesHandler::End(DWORD) {
  if (!m_state) return S_OK;
  try {
    resolveLinks(m_state->maps.paraStyles, paraSet());
    resolveLinks(m_state->maps.charStyles, charSet());
  } catch (const QmxAccessDenied& denied) {
    return denied.code;
  }
  return S_OK;
}

// ---- Lists ---------------------------------------------------------------------

std::u16string ParseLevelText(const std::u16string& text, BYTE placeholders[9]) {
  std::u16string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c == u'%' && i + 1 < text.size() && text[i + 1] >= u'1' && text[i + 1] <= u'9') {
      int digit = text[i + 1] - u'0';
      out.push_back(static_cast<char16_t>(digit));
      placeholders[digit - 1] = static_cast<BYTE>(std::min<size_t>(out.size(), 255));
      ++i;
      continue;
    }
    out.push_back(c);
  }
  return out;
}

void ListHandler::drop() {
  if (m_list) m_list->Release();
  m_list = nullptr;
  m_next = 0;
}

void ListHandler::reset(ReaderState* state) {
  ElementNode::reset(state);
  drop();
}

HRESULT ListHandler::Begin(DWORD, IQAttrList* attributes) {
  drop();
  LONG id = 0;
  if (!findNumber(attributes, kIdAttr, &id)) return E_FAIL;
  LONG group = -1;
  if (!findNumber(attributes, kListGroup, &group)) group = -1;
  BSTR name = stringOf(attributes, kNameAttr);
  IQVynListTemplates* lists = m_services->lists(m_state);
  if (!lists) return S_OK;
  DWORD wanted = group == -1 ? VYN_LIST_FRESH_ID : static_cast<DWORD>(group);
  HRESULT hr = lists->CreateTemplateWithId(nullptr, 0, 0, name, wanted, &m_list);
  // A name another list has: the list comes without it.
  if (hr == S_FALSE && !m_list) hr = lists->CreateTemplateWithId(nullptr, 0, 0, nullptr, wanted, &m_list);
  if (FAILED(hr)) return hr;
  if (!m_list) return S_OK;
  try {
    m_state->maps.lists[id] = m_list;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

HRESULT ListHandler::GetChild(DWORD id, IQElementHandler** child) {
  if (!child) return E_INVALIDARG;
  *child = nullptr;
  if (id != kLevelElement) return E_UNEXPECTED;
  m_level->bind(m_list, m_next++);
  m_level->reset(m_state);
  *child = m_level;
  m_level->AddRef();
  return S_OK;
}

HRESULT ListHandler::End(DWORD) {
  drop();
  return S_OK;
}

HRESULT LevelHandler::Begin(DWORD, IQAttrList* attributes) {
  IQVynListTemplate* list = m_list;
  m_list = nullptr;
  if (!list || !m_state) return S_OK;
  ListLevelRecord record{};
  LONG v = 0;
  DWORD flags = 0;
  if (findNumber(attributes, kLevelLegal, &v)) flags = (static_cast<DWORD>(v) & 1u) << 31;
  if (findNumber(attributes, kLevelFormat, &v)) flags = (static_cast<DWORD>(v) & 0x7FFFu) << 16;
  if (findNumber(attributes, kLevelRestart, &v)) flags = v == 0 ? (flags | 1u) : (flags & ~1u);
  if (findNumber(attributes, kLevelNumber, &v)) flags = (flags & ~0xFEu) | ((static_cast<DWORD>(v) & 0x7Fu) << 1);
  record.styleWord = flags;
  if (BSTR text = stringOf(attributes, kLevelText)) {
    std::u16string parsed = ParseLevelText(std::u16string(text, SysStringLen(text)), record.placeholders);
    record.text = SysAllocStringLen(parsed.data(), static_cast<UINT>(parsed.size()));
  }
  if (findNumber(attributes, kLevelStart, &v)) record.startAt = v;
  if (findNumber(attributes, kLevelFollower, &v)) record.follower = static_cast<WORD>(v);
  if (findNumber(attributes, kLevelPicture, &v)) {
    try {
      m_state->maps.pendingPictures.emplace(v, PendingPicture{list, m_index});
    } catch (const std::bad_alloc&) {
      freeLevel(&record);
      return E_OUTOFMEMORY;
    }
  }
  record.paraBag = newBag(paraSet());
  record.charBag = newBag(charSet());
  if (!record.paraBag || !record.charBag) {
    freeLevel(&record);
    return E_OUTOFMEMORY;
  }
  if (findNumber(attributes, kLevelTab, &v)) {
    auto* tabs = static_cast<BYTE*>(QCountedBufferAlloc(kTabRecordSize));
    if (tabs) {
      std::memset(tabs, 0, kTabRecordSize);
      vyn::writeLe16(tabs + 4, 1);
      vyn::writeLe16(tabs + 6, static_cast<WORD>(v));
      AttrBagSet(record.paraBag, pap::kTabStops, reinterpret_cast<AttrValue>(tabs));
      QCountedBufferRelease(tabs);
    }
  }
  if (IQAttrList* indents = nestedOf(attributes, kLevelIndents)) {
    if (findNumber(indents, kLevelFirstLine, &v))
      AttrBagSet(record.paraBag, kParaFirstIndent, 0x80000000u | (static_cast<DWORD>(v) & 0x3FFFFFFFu));
    if (findNumber(indents, kLevelLeft, &v))
      AttrBagSet(record.paraBag, kParaLeftIndent, 0x80000000u | (static_cast<DWORD>(v) & 0x3FFFFFFFu));
  }
  if (IQAttrList* chars = nestedOf(attributes, kSpanProps)) TransferCharacter(chars, &record.charBag, m_state);
  HRESULT hr = list->SetLevels(static_cast<UINT>(m_index), 1, &record);
  freeLevel(&record);
  return hr;
}

}  // namespace vynimport
