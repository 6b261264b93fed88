// The formatting sources of a range: merged bags of its runs, paragraphs and
// sections, the font summary of its characters, and writing bags back.

#include <vector>

#include "writer/layout_font_classes.h"
#include "writer/model/formatting/attr_read.h"
#include "writer/model/formatting/attr_sets.h"
#include "writer/model/ranges/api_range.h"

namespace vyn {

namespace {

constexpr DWORD kEastAsianHint = 0xE000002C;

// Releases every bag of a list when it goes.
struct BagList {
  std::vector<QAttrBag*> bags;
  ~BagList() {
    for (QAttrBag* bag : bags)
      if (bag != nullptr) bag->Release();
  }
};

bool attrPresent(QAttrBag* bag, DWORD id) {
  const DWORD index = id & kAttrIndexMask;
  AttrGroup* group = index < bag->table->count ? bag->groups[index >> 3] : nullptr;
  return group != nullptr && (group->flags & (1u << (index & 7))) != 0;
}

// Which character attribute names the font of ch; 0 for characters that
// never decide the font (spaces, tabs, marks and other controls).
DWORD fontAttrOf(WCHAR ch, QAttrBag* run) {
  if (ch <= 0x20 || ch == 0x3000) return 0;
  switch (layout_font_classes::FontClassOf(static_cast<char16_t>(ch))) {
    case layout_font_classes::kFontClassEastAsian:
      return chr::kFontFarEast;
    case layout_font_classes::kFontClassOther:
      return chr::kFontOther;
    case layout_font_classes::kFontClassAmbiguous:
      return inheritedAttr(run, kEastAsianHint) != 0 ? chr::kFontFarEast : chr::kFontOther;
    default:
      return chr::kFontAscii;
  }
}

// Folds the font of every deciding character of one run into *summary
// (-1: nothing seen yet).
void summariseFonts(const WCHAR* text, LONG count, QAttrBag* run, LONG* summary) {
  for (LONG i = 0; i < count && *summary != VYN_UNDEFINED; ++i) {
    const DWORD id = fontAttrOf(text[i], run);
    if (id == 0) continue;
    const LONG font = plainAttrValue(run, id);
    if (*summary == -1) *summary = font;
    else if (*summary != font) *summary = VYN_UNDEFINED;
  }
}

// A bag of another set (the text store's own bag of text typed without
// formatting) as a bag over table: its plain values whose ids the table
// shares carry over; everything else reads the table's defaults.
HRESULT bagOverTable(QAttrBag** bag, const AttrDefTable* table) {
  if ((*bag)->table == table) return S_OK;
  QAttrBag* fresh = nullptr;
  HRESULT hr = AttrBagCreate(table, &fresh);
  if (FAILED(hr)) return hr;
  QAttrBag* source = *bag;
  for (DWORD index = 1; index < table->count && index < source->table->count && SUCCEEDED(hr); ++index) {
    const DWORD id = table->entries[index].id;
    if (id != source->table->entries[index].id || AttrBagKindRule(id) != kAttrRulePlain) continue;
    if (attrPresent(source, id)) hr = AttrBagSet(fresh, id, *AttrBagLookup(source, id));
  }
  if (FAILED(hr)) {
    fresh->Release();
    return hr;
  }
  source->Release();
  *bag = fresh;
  return S_OK;
}

}  // namespace

HRESULT mergeRangeBags(QAttrBag** merged, QAttrBag* other) {
  if (merged == nullptr || *merged == nullptr || other == nullptr) return E_INVALIDARG;
  if ((*merged)->table != other->table) return E_INVALIDARG;
  HRESULT hr = AttrBagMakeUnique(merged);
  if (FAILED(hr)) return hr;
  QAttrBag* bag = *merged;
  for (DWORD index = 1; index < bag->table->count; ++index) {
    const DWORD id = bag->table->entries[index].id;
    if (attrIsMixed(bag, id)) continue;
    const AttrValue mine = inheritedAttr(bag, id);
    if (!attrIsMixed(other, id) && attrValuesEqual(id, mine, inheritedAttr(other, id))) continue;
    // Storing first unshares the group; the removal keeps it, then the mark
    // tells the reader that the value is mixed rather than absent.
    hr = AttrBagSet(bag, id, mine);
    if (SUCCEEDED(hr)) hr = AttrBagRemove(bag, id);
    if (FAILED(hr)) return hr;
    markAttrMixed(bag, id);
  }
  return S_OK;
}

HRESULT RangeAttrSource::mergeList(std::vector<QAttrBag*>& bags, QAttrBag** bag) {
  if (bags.empty()) return E_FAIL;
  const AttrDefTable* table = m_kind == Kind::Characters ? GetCharAttrDefs()
                              : m_kind == Kind::Paragraphs ? GetParaAttrDefs()
                                                           : GetSectAttrDefs();
  for (QAttrBag*& each : bags) {
    HRESULT hr = bagOverTable(&each, table);
    if (FAILED(hr)) return hr;
  }
  QAttrBag* merged = bags[0];
  merged->AddRef();
  HRESULT hr = S_OK;
  for (size_t i = 1; i < bags.size() && SUCCEEDED(hr); ++i) hr = mergeRangeBags(&merged, bags[i]);
  if (SUCCEEDED(hr)) hr = AttrBagMakeUnique(&merged);
  if (FAILED(hr)) {
    merged->Release();
    return hr;
  }
  *bag = merged;
  return S_OK;
}

HRESULT RangeAttrSource::readCharacters(QAttrBag** bag, LONG* fontSummary, LONG* count) {
  BagList runs;
  LONG summary = -1;
  if (m_range->collapsed()) {
    QAttrBag* format = nullptr;
    LONG got = 0;
    HRESULT hr = m_range->GetCharAttributes(1, &format, &got);
    if (FAILED(hr)) return hr;
    if (got != 1 || format == nullptr) return E_FAIL;
    runs.bags.push_back(format);
  } else {
    const LONG start = m_range->start(), length = m_range->end() - start;
    std::vector<WCHAR> text(static_cast<size_t>(length));
    LONG read = 0;
    HRESULT hr = m_range->ReadText(text.data(), length, &read);
    if (FAILED(hr)) return hr;
    IQTextReader* reader = nullptr;
    TxSpan span{start, length};
    hr = m_range->stream()->CreateReader(&span, &reader);
    if (FAILED(hr)) return hr;
    while (SUCCEEDED(hr)) {
      TxSpan run{0, 0};
      QAttrBag* props = nullptr;
      hr = reader->GetCurrentSpan(&run, TX_READ_RUN, TRUE);
      if (hr == S_OK) hr = reader->GetProps(&props, TX_READ_RUN, FALSE);
      if (hr == S_FALSE) hr = E_FAIL;
      if (SUCCEEDED(hr)) hr = bagOverTable(&props, GetCharAttrDefs());
      if (FAILED(hr)) {
        if (props != nullptr) props->Release();
        break;
      }
      runs.bags.push_back(props);
      LONG from = std::max<LONG>(run.gcp, start) - start;
      LONG to = std::min<LONG>(run.gcp + run.ccp, start + read) - start;
      if (to > from) summariseFonts(text.data() + from, to - from, props, &summary);
      hr = reader->Next(TX_READ_RUN);
      if (hr != S_OK) break;
    }
    reader->Release();
    if (FAILED(hr)) return hr;
  }
  HRESULT hr = mergeList(runs.bags, bag);
  if (FAILED(hr)) return hr;
  // Nothing decided the font (a caret, only spaces or marks): the first
  // run's ASCII font stands for the text.
  if (summary == -1) summary = plainAttrValue(runs.bags[0], chr::kFontAscii);
  *fontSummary = summary;
  *count = static_cast<LONG>(runs.bags.size());
  return S_OK;
}

HRESULT RangeAttrSource::readParagraphs(QAttrBag** bag, LONG* count) {
  LONG n = 0;
  HRESULT hr = m_range->GetParaAttributes(0, nullptr, &n);
  if (FAILED(hr)) return hr;
  if (n <= 0) return E_FAIL;
  BagList paragraphs;
  paragraphs.bags.assign(static_cast<size_t>(n), nullptr);
  LONG got = 0;
  hr = m_range->GetParaAttributes(n, paragraphs.bags.data(), &got);
  if (FAILED(hr)) return hr;
  paragraphs.bags.resize(static_cast<size_t>(got));
  *count = got;
  return mergeList(paragraphs.bags, bag);
}

HRESULT RangeAttrSource::sectionSpan(LONG* first, LONG* last) {
  if (m_sections == nullptr) return E_FAIL;
  if (m_range->story() != VYN_STORY_MAIN) return E_ACCESSDENIED;
  const LONG start = m_range->start(), end = m_range->end();
  HRESULT hr = m_sections->FindSectionAt(start, first);
  if (hr != S_OK) return FAILED(hr) ? hr : E_ACCESSDENIED;
  *last = *first;
  if (end == start) return S_OK;
  hr = m_sections->FindSectionAt(end, last);
  if (hr != S_OK) return FAILED(hr) ? hr : E_ACCESSDENIED;
  // A range ending exactly where a section starts does not reach into it.
  TxSpan span{0, 0};
  if (*last > *first && SUCCEEDED(m_sections->GetSectionRange(*last, &span)) && span.gcp >= end) --*last;
  return S_OK;
}

HRESULT RangeAttrSource::readSections(QAttrBag** bag, LONG* count) {
  LONG first = 0, last = 0;
  HRESULT hr = sectionSpan(&first, &last);
  if (FAILED(hr)) return hr;
  BagList sections;
  for (LONG i = first; i <= last; ++i) {
    QAttrBag* section = nullptr;
    hr = m_sections->GetSectionBag(i, &section);
    if (FAILED(hr)) return hr;
    if (section == nullptr) return E_FAIL;
    sections.bags.push_back(section);
  }
  *count = last - first + 1;
  return mergeList(sections.bags, bag);
}

HRESULT RangeAttrSource::GetAttrs(QAttrBag** bag, LONG* pair, LONG, LONG) {
  if (bag == nullptr) return E_INVALIDARG;
  if (*bag != nullptr) {
    (*bag)->Release();
    *bag = nullptr;
  }
  if (m_range == nullptr || m_range->stream() == nullptr) return E_ACCESSDENIED;
  LONG count = 0, font = VYN_UNDEFINED;
  HRESULT hr = E_FAIL;
  switch (m_kind) {
    case Kind::Characters:
      hr = readCharacters(bag, &font, &count);
      break;
    case Kind::Paragraphs:
      hr = readParagraphs(bag, &count);
      break;
    case Kind::Sections:
      hr = readSections(bag, &count);
      break;
  }
  if (SUCCEEDED(hr) && pair != nullptr) {
    pair[0] = count;
    pair[1] = font;
  }
  return hr;
}

HRESULT RangeAttrSource::writableBag(QAttrBag* bag, LONG mode, QAttrBag** out) {
  *out = nullptr;
  QAttrBag* copy = bag;
  copy->AddRef();
  HRESULT hr = AttrBagMakeUnique(&copy);
  if (FAILED(hr)) {
    copy->Release();
    return hr;
  }
  bool any = false;
  for (DWORD index = 1; index < copy->table->count && SUCCEEDED(hr); ++index) {
    const DWORD id = copy->table->entries[index].id;
    if (!attrPresent(copy, id)) continue;
    // A set writes no mixed or undefined value; a reset clears them too.
    const bool plain = AttrBagKindRule(id) == kAttrRulePlain;
    if (mode != QATTR_APPLY_RESET &&
        (attrIsMixed(copy, id) || (plain && static_cast<LONG>(*AttrBagLookup(copy, id)) == VYN_UNDEFINED))) {
      hr = AttrBagRemove(copy, id);
      continue;
    }
    any = true;
  }
  if (FAILED(hr) || !any) {
    copy->Release();
    return FAILED(hr) ? hr : S_FALSE;
  }
  *out = copy;
  return S_OK;
}

HRESULT RangeAttrSource::ApplyAttrs(QAttrBag* bag, LONG mode) {
  if (bag == nullptr) return E_INVALIDARG;
  if (m_range == nullptr || m_range->stream() == nullptr) return E_ACCESSDENIED;
  if (mode != QATTR_APPLY_SET && mode != QATTR_APPLY_RESET) return E_INVALIDARG;
  LONG first = 0, last = 0;
  if (m_kind == Kind::Sections) {
    HRESULT hr = sectionSpan(&first, &last);
    if (FAILED(hr)) return hr;
  }
  QAttrBag* writable = nullptr;
  HRESULT hr = writableBag(bag, mode, &writable);
  if (hr != S_OK) return FAILED(hr) ? hr : S_OK;  // nothing left to write
  const LONG flags = mode == QATTR_APPLY_RESET ? static_cast<LONG>(TX_PROPS_CLEAR) : static_cast<LONG>(TX_PROPS_MERGE);
  switch (m_kind) {
    case Kind::Characters:
      hr = m_range->ApplyCharAttributes(writable, flags);
      break;
    case Kind::Paragraphs:
      hr = m_range->ApplyParaAttributes(writable, flags);
      break;
    case Kind::Sections:
      for (LONG i = first; i <= last && SUCCEEDED(hr); ++i) hr = m_sections->SetSectionBag(i, writable, mode);
      break;
  }
  writable->Release();
  return hr;
}

HRESULT RangeAttrSource::TransformAttrs(DWORD id, LONG steps, IUnknown* callback, LONG) {
  if (callback == nullptr) return E_INVALIDARG;
  if (m_range == nullptr || m_range->stream() == nullptr) return E_ACCESSDENIED;
  if (m_kind == Kind::Sections) return E_NOTIMPL;
  IQAttrTransform* transform = nullptr;
  HRESULT hr = callback->QueryInterface(IID_IQAttrTransform, reinterpret_cast<void**>(&transform));
  if (FAILED(hr)) return E_INVALIDARG;
  const DWORD kind = m_kind == Kind::Characters ? TX_READ_RUN : TX_READ_PARAGRAPH;
  // A caret's characters: the format typed text receives.
  if (m_kind == Kind::Characters && m_range->collapsed()) {
    BagList format;
    format.bags.assign(2, nullptr);
    LONG got = 0;
    hr = m_range->GetCharAttributes(1, &format.bags[0], &got);
    if (SUCCEEDED(hr) && got == 1 && SUCCEEDED(transform->Transform(id, steps, format.bags[0], &format.bags[1])) &&
        format.bags[1] != nullptr)
      hr = m_range->ApplyCharAttributes(format.bags[1], TX_PROPS_MERGE);
    transform->Release();
    return hr;
  }
  // Every run (paragraph) first, then the writes: a write may split runs.
  struct Piece {
    TxSpan span;
    QAttrBag* bag;
  };
  std::vector<Piece> pieces;
  const LONG start = m_range->start();
  TxSpan span{start, m_range->end() - start};
  IQTextReader* reader = nullptr;
  hr = m_range->stream()->CreateReader(&span, &reader);
  while (SUCCEEDED(hr)) {
    Piece piece{{0, 0}, nullptr};
    hr = reader->GetCurrentSpan(&piece.span, kind, kind == TX_READ_RUN);
    if (hr == S_OK) hr = reader->GetProps(&piece.bag, kind, FALSE);
    if (hr == S_FALSE) hr = E_FAIL;
    if (FAILED(hr)) break;
    pieces.push_back(piece);
    hr = reader->Next(kind);
    if (hr != S_OK) break;
  }
  if (reader != nullptr) reader->Release();
  if (SUCCEEDED(hr)) hr = S_OK;
  for (Piece& piece : pieces) {
    QAttrBag* result = nullptr;
    if (SUCCEEDED(hr) && SUCCEEDED(transform->Transform(id, steps, piece.bag, &result)) && result != nullptr) {
      hr = kind == TX_READ_RUN ? m_range->stream()->ApplyCharProps(&piece.span, 1, result, TX_PROPS_MERGE)
                               : m_range->stream()->ApplyParaProps(&piece.span, 1, result, TX_PROPS_MERGE);
    }
    if (result != nullptr) result->Release();
    piece.bag->Release();
  }
  transform->Release();
  return hr;
}

}  // namespace vyn
