// The formatting sources of a range: merged bags of its runs, paragraphs and
// sections, the font summary of its characters, and writing bags back.

#include <vector>

#include "writer/layout_font_classes.h"
#include "writer/model/formatting/attr_read.h"
#include "writer/common/attr_sets.h"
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

// The font value a character records: the value of the font attribute its
// class chooses (class 5 records 0).
LONG fontValueOf(WCHAR ch, QAttrBag* run) {
  DWORD id = chr::kFontAscii;
  switch (layout_font_classes::FontClassOf(static_cast<char16_t>(ch))) {
    case layout_font_classes::kFontClassNotEastAsian:
      return 0;
    case layout_font_classes::kFontClassEastAsian:
      id = chr::kFontFarEast;
      break;
    case layout_font_classes::kFontClassOther:
      id = chr::kFontOther;
      break;
    case layout_font_classes::kFontClassAmbiguous:
      id = inheritedAttr(run, kEastAsianHint) != 0 ? chr::kFontFarEast : chr::kFontOther;
      break;
    default:
      break;
  }
  return static_cast<LONG>(static_cast<DWORD>(inheritedAttr(run, id)));
}

bool isBlank(WCHAR ch) { return ch == 9 || ch == 13 || ch == 32; }

// The scan of the font summary: the first character is the reference until
// a non-blank one replaces a blank reference; two non-blanks with different
// fonts make the summary mixed.
struct FontScan {
  bool seen = false, referenceBlank = false, mixed = false;
  LONG reference = 0;
  void add(WCHAR ch, QAttrBag* run) {
    if (mixed) return;
    const LONG value = fontValueOf(ch, run);
    const bool blank = isBlank(ch);
    if (!seen || (referenceBlank && !blank)) {
      seen = true;
      reference = value;
      referenceBlank = blank;
      return;
    }
    if (!blank && !referenceBlank && value != reference) mixed = true;
  }
  LONG summary() const { return mixed ? VYN_UNDEFINED : reference; }
};

// Row-ending paragraphs (and runs of their bags) take no part in a merge.
bool endsRow(QAttrBag* bag) { return inheritedAttr(bag, VYN_PAP_TABLE_MARK) == VYN_PAP_END_OF_ROW; }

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
  for (size_t i = 1; i < bags.size() && SUCCEEDED(hr); ++i)
    if (!endsRow(bags[i])) hr = mergeRangeBags(&merged, bags[i]);
  if (SUCCEEDED(hr)) hr = AttrBagMakeUnique(&merged);
  if (FAILED(hr)) {
    merged->Release();
    return hr;
  }
  *bag = merged;
  return S_OK;
}

HRESULT RangeAttrSource::readCharacters(QAttrBag** bag, LONG* fontSummary) {
  BagList runs;
  FontScan scan;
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
      for (LONG i = from; i < to; ++i) scan.add(text[static_cast<size_t>(i)], props);
      hr = reader->Next(TX_READ_RUN);
      if (hr != S_OK) break;
    }
    reader->Release();
    if (FAILED(hr)) return hr;
  }
  HRESULT hr = mergeList(runs.bags, bag);
  if (FAILED(hr)) return hr;
  // A caret: the ASCII font of the format typed text receives.
  *fontSummary = m_range->collapsed() ? plainAttrValue(runs.bags[0], chr::kFontAscii) : scan.summary();
  return S_OK;
}

HRESULT RangeAttrSource::readParagraphs(QAttrBag** bag) {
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
  return mergeList(paragraphs.bags, bag);
}

HRESULT RangeAttrSource::sectionSpan(LONG* first, LONG* last) {
  if (m_sections == nullptr) return E_FAIL;
  if (m_range->story() != VYN_STORY_MAIN) return E_ACCESSDENIED;
  const LONG start = m_range->start(), end = m_range->end();
  HRESULT hr = m_sections->FindSectionAt(start, first);
  if (FAILED(hr)) return hr;
  // The last character, not End: a range ending exactly where a section
  // starts does not reach into it.
  hr = m_sections->FindSectionAt(end > start ? end - 1 : start, last);
  if (FAILED(hr)) return hr;
  return *last < *first ? E_FAIL : S_OK;
}

HRESULT RangeAttrSource::readSections(QAttrBag** bag) {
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
  return mergeList(sections.bags, bag);
}

HRESULT RangeAttrSource::writeSections(QAttrBag* bag, LONG mode) {
  LONG index = 0;
  HRESULT hr = m_sections->FindSectionAt(m_range->start(), &index);
  if (FAILED(hr)) return hr;
  const LONG end = m_range->end(), count = m_sections->GetCount();
  for (;;) {
    hr = m_sections->SetSectionBag(index, bag, mode);
    if (FAILED(hr) || ++index >= count) return hr;
    TxSpan next{0, 0};
    HRESULT read = m_sections->GetSectionRange(index, &next);
    if (FAILED(read)) return read;
    if (next.gcp >= end) return hr;
  }
}

HRESULT RangeAttrSource::GetAttrs(QAttrBag** bag, LONG* pair, LONG, LONG) {
  if (bag == nullptr) return E_INVALIDARG;
  if (*bag != nullptr) {
    (*bag)->Release();
    *bag = nullptr;
  }
  if (m_range == nullptr || m_range->stream() == nullptr) return E_ACCESSDENIED;
  LONG font = VYN_UNDEFINED;
  HRESULT hr = E_FAIL;
  switch (m_kind) {
    case Kind::Characters:
      hr = readCharacters(bag, &font);
      break;
    case Kind::Paragraphs:
      hr = readParagraphs(bag);
      break;
    case Kind::Sections:
      hr = readSections(bag);
      break;
  }
  if (SUCCEEDED(hr) && pair != nullptr && m_kind == Kind::Characters) pair[1] = font;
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
    // Merging and replacing writes never carry a mixed value.
    const DWORD kind = id >> 28;
    if (mode != static_cast<LONG>(TX_PROPS_CLEAR) && (kind == 0xD || kind == 0xE) &&
        static_cast<LONG>(*AttrBagLookup(copy, id)) == VYN_UNDEFINED) {
      hr = AttrBagRemove(copy, id);
      continue;
    }
    any = true;
  }
  if (FAILED(hr)) {
    copy->Release();
    return hr;
  }
  *out = copy;
  // A merge of nothing changes nothing.
  return any || mode != static_cast<LONG>(TX_PROPS_MERGE) ? S_OK : S_FALSE;
}

HRESULT RangeAttrSource::ApplyAttrs(QAttrBag* bag, LONG mode) {
  if (bag == nullptr) return E_INVALIDARG;
  if (m_range == nullptr || m_range->stream() == nullptr) return E_ACCESSDENIED;
  if (mode < 0 || mode > static_cast<LONG>(TX_PROPS_REPLACE)) return E_INVALIDARG;
  if (m_kind == Kind::Sections && m_sections == nullptr) return E_FAIL;
  if (m_kind == Kind::Sections && m_range->story() != VYN_STORY_MAIN) return E_ACCESSDENIED;
  QAttrBag* writable = nullptr;
  HRESULT hr = writableBag(bag, mode, &writable);
  if (FAILED(hr)) return hr;
  if (hr == S_OK) {
    switch (m_kind) {
      case Kind::Characters:
        hr = m_range->ApplyCharAttributes(writable, mode);
        break;
      case Kind::Paragraphs:
        hr = m_range->ApplyParaAttributes(writable, mode);
        break;
      case Kind::Sections:
        hr = writeSections(writable, mode);
        break;
    }
  } else {
    hr = S_OK;
  }
  writable->Release();
  return hr;
}

HRESULT RangeAttrSource::TransformAttrs(DWORD id, LONG steps, IUnknown* callback, LONG) {
  return transformAttrs(id, steps, callback, nullptr);
}

HRESULT RangeAttrSource::transformAttrs(DWORD id, LONG steps, IUnknown* callback, IQSpanSet* done) {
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
    // A span that another range of the same application wrote is left alone.
    const bool written = done != nullptr && done->AddSpan(piece.span.gcp, piece.span.ccp) == S_FALSE;
    if (SUCCEEDED(hr) && !written && SUCCEEDED(transform->Transform(id, steps, piece.bag, &result)) &&
        result != nullptr) {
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
