// Header and footer stories and the section attributes that refer to them.
//
// Invariants:
//  1. A story holds one reference on its range and one on the class of
//     headers and footers; a section bag holds one reference on each story
//     it refers to, so a story outlives every bag that names it.
//  2. A story whose range is no longer in the class reads as no story, so a
//     bag that still names it after its text was deleted reports no header
//     or footer; undo puts the range back and the story reads again.

#include <atomic>

#include "writer/core/server/ref_object.h"
#include "writer/core/stories/sections.h"
#include "writer/common/attr_sets.h"

namespace vynstories {
namespace {

// The section attribute of each header and footer kind, and its style.
constexpr DWORD kKindAttributes[6] = {24, 26, 22, 25, 27, 23};

class HeaderStory final : public comserver::RefObject<IQVynStory, IID_IQVynStory> {
 public:
  HeaderStory(IQRangeClass* range, IQRangeSet* headers) : m_range(range), m_headers(headers) {
    m_range->AddRef();
    m_headers->AddRef();
    ++liveObjects();
  }

  HRESULT STDMETHODCALLTYPE GetSpan(LONG* start, LONG* length) override {
    if (!start || !length) return E_POINTER;
    *start = -1;
    *length = 0;
    if (!inClass()) return E_FAIL;
    TxSpan span{};
    HRESULT hr = m_range->GetSpan(&span);
    if (FAILED(hr)) return hr;
    *start = span.gcp;
    *length = span.ccp;
    return S_OK;
  }

 private:
  ~HeaderStory() override {
    m_range->Release();
    m_headers->Release();
    --liveObjects();
  }

  // Invariant 2: the range is among the class's ranges that overlap its span.
  bool inClass() {
    TxSpan span{};
    if (FAILED(m_range->GetSpan(&span))) return false;
    LONG count = 0;
    IQRangeClass* current = nullptr;
    if (m_headers->FindOverlapping(span.gcp, span.ccp, &count, &current) != S_OK) return false;
    bool found = false;
    for (LONG k = 0; current && k < count && !found; ++k) {
      found = current == m_range;
      IQRangeClass* next = nullptr;
      if (!found && k + 1 < count) current->GetNthNext(1, &next);
      current->Release();
      current = next;
    }
    if (current) current->Release();
    return found;
  }

  IQRangeClass* m_range;
  IQRangeSet* m_headers;
};

}  // namespace

const AttrDefTable* sectionTable() { return vyn::GetSectAttrDefs(); }

DWORD sectionId(DWORD index) {
  const AttrDefTable* table = sectionTable();
  return index < table->count ? table->entries[index].id : index;
}

bool storyAttribute(LONG kind, DWORD* id) {
  DWORD index = 0;
  if (kind >= 0 && kind < 6) {
    index = kKindAttributes[kind];
  } else if (kind > 0) {
    index = static_cast<DWORD>(kind);
  } else {
    return false;
  }
  // Only an attribute that holds references can keep a story alive.
  const AttrDefTable* table = sectionTable();
  if (index == 0 || index >= table->count) return false;
  DWORD full = table->entries[index].id;
  if (AttrBagKindRule(full) != kAttrRuleInterface) return false;
  *id = full;
  return true;
}

DWORD storyStyle(LONG kind) { return kind >= 0 && kind <= 2 ? kHeaderStyleId : kFooterStyleId; }

HRESULT createHeaderStory(IQRangeClass* range, IQRangeSet* headers, IQVynStory** story) {
  if (!range || !headers || !story) return E_INVALIDARG;
  *story = new (std::nothrow) HeaderStory(range, headers);
  return *story ? S_OK : E_OUTOFMEMORY;
}

IQVynStory* storyInBag(QAttrBag* bag, DWORD id) {
  if (!bag || AttrBagKindRule(id) != kAttrRuleInterface) return nullptr;
  DWORD inherited = 0;
  auto* story = reinterpret_cast<IQVynStory*>(AttrBagGetInherited(bag, id, &inherited));
  if (!story) return nullptr;
  LONG start = 0, length = 0;
  return SUCCEEDED(story->GetSpan(&start, &length)) ? story : nullptr;
}

HRESULT storySpan(IQVynStory* story, TxSpan* span) {
  LONG start = 0, length = 0;
  HRESULT hr = story->GetSpan(&start, &length);
  *span = {start, length};
  return hr;
}

HRESULT deleteText(IQTextStream* stream, const TxSpan& span) {
  if (span.ccp <= 0) return S_OK;
  HRESULT hr = stream->AddPendingDeletion(&span);
  if (hr != E_ACCESSDENIED) return hr;
  return stream->DeleteSpans(&span, 1);
}

HRESULT insertMark(IQTextStream* stream, GCP at, WCHAR mark, QAttrBag* chars, QAttrBag* paragraph, BOOL breakFlag) {
  LONG before = stream->GetLength();
  HRESULT hr = stream->InsertParagraphEnd(at, mark, chars, paragraph, breakFlag);
  if (FAILED(hr) && stream->GetLength() == before + 1) {
    TxSpan added{at, 1};
    stream->DeleteSpans(&added, 1);
  }
  return hr;
}

QAttrBag* bagWith(DWORD id, AttrValue value) {
  BagHolder bag(newBag(sectionTable()));
  check(AttrBagSet(bag.get(), id, value));
  return bag.detach();
}

}  // namespace vynstories
