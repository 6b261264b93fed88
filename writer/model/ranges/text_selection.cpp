// The text range core: ends, story, edit tracking, text and formatting.
// Invariants are numbered in text_selection.h.

#include "writer/model/ranges/text_selection.h"

#include <algorithm>
#include <vector>

#include "writer/common/attr_sets.h"
#include "writer/model/formatting/undo_step.h"

namespace vyn {

namespace {

constexpr WCHAR kSectionBreak = 12;
constexpr WCHAR kHiddenMark = 2;
constexpr WCHAR kObjectAnchor = 8;
constexpr LONG kContainerTableLow = 0x20000;
constexpr LONG kContainerTableHigh = 0x2FFFF;

ParagraphListHook g_listHook = nullptr;

template <class T>
void releaseAndClear(T*& pointer) {
  if (pointer != nullptr) pointer->Release();
  pointer = nullptr;
}

LONG rangeClassFor(LONG story) {
  if (story == VYN_STORY_HEADERS) return VYN_RANGE_CLASS_HEADERS;
  if (story == 6 || story == 7) return VYN_RANGE_CLASS_FRAMES;
  return VYN_RANGE_CLASS_STORIES;
}

bool inTable(QAttrBag* papx) {
  LONG container = static_cast<LONG>(AttrBagGetInherited(papx, VYN_PAP_CONTAINER, nullptr));
  return container >= kContainerTableLow && container <= kContainerTableHigh;
}

bool endOfRow(QAttrBag* papx) { return AttrBagGetInherited(papx, VYN_PAP_TABLE_MARK, nullptr) == VYN_PAP_END_OF_ROW; }

// The bag a paragraph keeps when bag is applied over it (invariant: a table
// paragraph keeps its table membership). *result gets a reference.
HRESULT bagForParagraph(QAttrBag* old, QAttrBag* bag, QAttrBag** result) {
  *result = nullptr;
  if (!inTable(old)) {
    bag->AddRef();
    *result = bag;
    return S_OK;
  }
  if (endOfRow(old)) {
    old->AddRef();
    *result = old;
    return S_OK;
  }
  QAttrBag* copy = bag;
  copy->AddRef();
  HRESULT hr = AttrBagMakeUnique(&copy);
  if (SUCCEEDED(hr)) hr = AttrBagSet(copy, VYN_PAP_CONTAINER, AttrBagGetInherited(old, VYN_PAP_CONTAINER, nullptr));
  if (SUCCEEDED(hr)) hr = AttrBagSet(copy, VYN_PAP_TABLE_MARK, AttrBagGetInherited(old, VYN_PAP_TABLE_MARK, nullptr));
  if (FAILED(hr)) {
    copy->Release();
    return hr;
  }
  *result = copy;
  return S_OK;
}

// An end-of-row mark is reported as a fresh bag holding only its two table
// attributes; other paragraph bags as they are. Takes over the reference.
HRESULT reportedParaBag(QAttrBag** bag) {
  if (!endOfRow(*bag)) return S_OK;
  QAttrBag* fresh = nullptr;
  HRESULT hr = newParaBag(&fresh);
  if (SUCCEEDED(hr)) hr = AttrBagSet(fresh, VYN_PAP_TABLE_MARK, VYN_PAP_END_OF_ROW);
  if (SUCCEEDED(hr)) hr = AttrBagSet(fresh, VYN_PAP_CONTAINER, AttrBagGetInherited(*bag, VYN_PAP_CONTAINER, nullptr));
  if (FAILED(hr)) {
    if (fresh) fresh->Release();
    return hr;
  }
  (*bag)->Release();
  *bag = fresh;
  return S_OK;
}

}  // namespace

HRESULT newCharBag(QAttrBag** bag) { return AttrBagCreate(GetCharAttrDefs(), bag); }
HRESULT newParaBag(QAttrBag** bag) { return AttrBagCreate(GetParaAttrDefs(), bag); }

HRESULT privateCharBag(QAttrBag** bag) {
  HRESULT hr = AttrBagMakeUnique(bag);
  if (SUCCEEDED(hr)) hr = AttrBagRemove(*bag, VYN_CHP_SPECIAL);
  return hr;
}

void setParagraphListHook(ParagraphListHook hook) { g_listHook = hook; }

// ---- Life ----

QTextSelection::QTextSelection(InsertionPolicy policy, IUnknown* outer)
    : m_listener(this), m_policy(policy), m_outer(outer), m_endA(&m_active), m_endB(&m_anchor) {
  if (m_outer == nullptr) moduleLock();
}

QTextSelection::~QTextSelection() {
  releaseAndClear(m_cursor);
  releaseAndClear(m_storySpan);
  // Invariant 4.
  if (m_hub != nullptr) m_hub->RemoveListener(&m_listener);
  releaseAndClear(m_hub);
  releaseAndClear(m_stream);
  releaseAndClear(m_classes);
  releaseAndClear(m_subdocs);
  if (m_outer == nullptr) moduleUnlock();
}

HRESULT QTextSelection::init(IQVynDocument* document, LONG position) {
  if (document == nullptr) return E_INVALIDARG;
  m_document = document;
  IQVynDocEventHub* hub = nullptr;
  HRESULT hr = document->QueryDocumentService(IID_IQVynDocEventHub, reinterpret_cast<void**>(&hub));
  if (FAILED(hr)) return hr;
  if (hub == nullptr) return E_FAIL;
  hr = hub->AddListener(VYN_NOTIFY_DELETE | VYN_NOTIFY_INSERT | VYN_NOTIFY_CHANGE | VYN_NOTIFY_FORMAT, nullptr,
                        &m_listener);
  if (FAILED(hr)) {
    hub->Release();
    return hr;
  }
  m_hub = hub;
  hr = document->QueryDocumentService(IID_IQTextStream, reinterpret_cast<void**>(&m_stream));
  if (SUCCEEDED(hr)) hr = document->QueryDocumentService(IID_IQRangeClassMgr, reinterpret_cast<void**>(&m_classes));
  if (SUCCEEDED(hr)) hr = document->QueryDocumentService(IID_IQVynSubDocuments, reinterpret_cast<void**>(&m_subdocs));
  if (FAILED(hr)) return hr;
  if (m_stream == nullptr || m_classes == nullptr || m_subdocs == nullptr) return E_FAIL;
  return SetEnd(position, FALSE);
}

HRESULT QTextSelection::QueryInterface(REFIID iid, void** object) {
  if (m_outer != nullptr) return m_outer->QueryInterface(iid, object);
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (iid != IID_IUnknown && iid != IID_IQVynRange) return E_NOINTERFACE;
  *object = static_cast<IQVynRange*>(this);
  AddRef();
  return S_OK;
}

ULONG QTextSelection::AddRef() {
  if (m_outer != nullptr) return m_outer->AddRef();
  return static_cast<ULONG>(++m_refs);
}

ULONG QTextSelection::Release() {
  if (m_outer != nullptr) return m_outer->Release();
  LONG count = --m_refs;
  if (count == 0) delete this;
  return static_cast<ULONG>(count);
}

// ---- Ends and story ----

LONG QTextSelection::GetEnds(LONG* anchor) {
  if (anchor != nullptr) *anchor = *m_endB;
  return *m_endA;
}

LONG QTextSelection::GetStoryIndex() { return m_story; }

void QTextSelection::dropCursor() { releaseAndClear(m_cursor); }

void QTextSelection::setEnds(LONG active, LONG anchor) {
  *m_endA = active;
  *m_endB = anchor;
  dropCursor();
}

HRESULT QTextSelection::storySpan(TxSpan* span) const {
  *span = {0, 0};
  if (m_storySpan == nullptr) return E_FAIL;
  return m_storySpan->GetSpan(span);
}

HRESULT QTextSelection::findStorySpan(LONG pos, IQRangeClass** span) const {
  *span = nullptr;
  IQRangeSet* set = nullptr;
  HRESULT hr = m_classes->GetClass(rangeClassFor(m_story), &set);
  if (FAILED(hr)) return hr;
  if (set == nullptr) return E_FAIL;
  LONG count = 0;
  hr = set->FindOverlapping(pos, 0, &count, span);
  set->Release();
  if (FAILED(hr)) return hr;
  if (count == 0 || *span == nullptr) {
    releaseAndClear(*span);
    return E_FAIL;
  }
  return S_OK;
}

HRESULT QTextSelection::collapseAt(LONG pos, bool* lookupFailed) {
  *lookupFailed = false;
  LONG index = VYN_STORY_NONE;
  HRESULT hr = m_subdocs->FindSubDoc(pos, &index);
  if (FAILED(hr)) return hr;
  m_story = index;
  dropCursor();
  if (index < 0 || index >= VYN_STORY_NONE) {
    m_story = VYN_STORY_NONE;
    return S_FALSE;
  }
  *m_endA = pos;
  *m_endB = pos;
  IQRangeClass* span = nullptr;
  hr = findStorySpan(pos, &span);
  // The generation counts replacements by another span object only.
  if (span != m_storySpan) ++m_spanGeneration;
  releaseAndClear(m_storySpan);
  if (FAILED(hr)) {
    *lookupFailed = true;
    return hr;
  }
  m_storySpan = span;
  return S_OK;
}

HRESULT QTextSelection::resetToStart() {
  bool lookupFailed = false;
  HRESULT hr = collapseAt(0, &lookupFailed);
  if (hr == S_OK) return S_OK;
  // The document has no story at 0 either: stay at 0 in no story.
  *m_endA = 0;
  *m_endB = 0;
  m_story = VYN_STORY_NONE;
  if (m_storySpan != nullptr) ++m_spanGeneration;
  releaseAndClear(m_storySpan);
  dropCursor();
  return hr;
}

HRESULT QTextSelection::SetEnd(LONG pos, BOOL extend) {
  if (extend) {
    TxSpan span;
    if (FAILED(storySpan(&span)) || pos < span.gcp || pos > span.gcp + span.ccp) return S_FALSE;
    *m_endA = pos;
    dropCursor();
    return S_OK;
  }
  bool lookupFailed = false;
  HRESULT hr = collapseAt(pos, &lookupFailed);
  if (lookupFailed) return resetToStart();
  return hr;
}

// ---- Following edits ----

void QTextSelection::followInsert(const TxChangeRecord& record) {
  const LONG pos = record.position;
  const LONG n = record.count;
  LONG lo = start();
  LONG hi = end();
  const bool empty = lo == hi;
  if (m_policy == InsertionPolicy::KeepInFront) {
    if (pos < lo) {
      lo += n;
      hi += n;
    } else if (pos < hi) {
      hi += n;
    }
  } else {
    if (pos < lo || (empty && pos == lo)) {
      lo += n;
      hi += n;
    } else if (pos < hi) {
      hi += n;
      if (pos == lo) lo += n;
    }
  }
  if (*m_endA <= *m_endB) {
    *m_endA = lo;
    *m_endB = hi;
  } else {
    *m_endA = hi;
    *m_endB = lo;
  }
  dropCursor();
}

void QTextSelection::followDelete(const TxChangeRecord& record) {
  const LONG pos = record.position;
  const LONG n = record.count;
  for (LONG* e : {m_endA, m_endB})
    if (pos < *e) *e = std::max(*e - n, pos);
  dropCursor();
  LONG index = VYN_STORY_NONE;
  if (FAILED(m_subdocs->FindSubDoc(*m_endA, &index))) index = VYN_STORY_NONE;
  m_story = index;
  if (index < 0 || index >= VYN_STORY_NONE) resetToStart();
}

HRESULT QTextSelection::onInsert(const TxChangeRecord& record) {
  followInsert(record);
  return S_OK;
}

HRESULT QTextSelection::onDelete(const TxChangeRecord& record) {
  followDelete(record);
  return S_OK;
}

HRESULT QTextSelection::onChange(const TxChangeRecord&) {
  dropCursor();
  return S_OK;
}

HRESULT QTextSelection::onFormatChange(DWORD) { return S_OK; }

HRESULT QTextSelection::ListenerFace::OnInsert(const TxChangeRecord* record) {
  if (record != nullptr) m_owner->onInsert(*record);
  return S_OK;
}

HRESULT QTextSelection::ListenerFace::OnDelete(const TxChangeRecord* record) {
  if (record != nullptr) m_owner->onDelete(*record);
  return S_OK;
}

HRESULT QTextSelection::ListenerFace::OnChange(const TxChangeRecord* record) {
  TxChangeRecord none{0, 0, 0};
  m_owner->onChange(record != nullptr ? *record : none);
  return S_OK;
}

HRESULT QTextSelection::ListenerFace::OnFormatChange(DWORD flags) {
  m_owner->onFormatChange(flags);
  return S_OK;
}

// ---- Reading ----

HRESULT QTextSelection::ensureCursor() {
  if (m_cursor != nullptr) return S_OK;
  TxSpan span{start(), end() - start()};
  return m_stream->CreateReader(&span, &m_cursor);
}

HRESULT QTextSelection::paragraphAt(LONG pos, TxSpan* span, QAttrBag** bag) const {
  if (bag != nullptr) *bag = nullptr;
  *span = {0, 0};
  if (m_stream == nullptr) return E_FAIL;
  IQTextReader* reader = nullptr;
  TxSpan at{pos, 0};
  HRESULT hr = m_stream->CreateReader(&at, &reader);
  if (FAILED(hr)) return hr;
  hr = reader->GetCurrentSpan(span, TX_READ_PARAGRAPH, FALSE);
  if (hr == S_OK && bag != nullptr) hr = reader->GetProps(bag, TX_READ_PARAGRAPH, FALSE);
  reader->Release();
  if (hr == S_FALSE) hr = E_FAIL;
  return hr;
}

HRESULT QTextSelection::charAt(LONG pos, WCHAR* ch) const {
  *ch = 0;
  if (m_stream == nullptr || pos < 0 || pos > m_stream->GetLength()) return E_FAIL;
  IQTextReader* reader = nullptr;
  TxSpan at{pos, 1};
  HRESULT hr = m_stream->CreateReader(&at, &reader);
  if (FAILED(hr)) return hr;
  LONG read = 0;
  hr = reader->ReadText(ch, 1, &read);
  reader->Release();
  if (SUCCEEDED(hr) && read != 1) hr = E_FAIL;
  return hr;
}

HRESULT QTextSelection::charBagAt(LONG pos, QAttrBag** bag) const {
  *bag = nullptr;
  if (m_stream == nullptr) return E_FAIL;
  IQTextReader* reader = nullptr;
  TxSpan at{pos, 1};
  HRESULT hr = m_stream->CreateReader(&at, &reader);
  if (FAILED(hr)) return hr;
  hr = reader->GetProps(bag, TX_READ_RUN, FALSE);
  reader->Release();
  if (hr == S_FALSE) hr = E_FAIL;
  return hr;
}

HRESULT QTextSelection::ReadText(WCHAR* buffer, LONG count, LONG* read) {
  if (read != nullptr) *read = 0;
  if (count < 0 || (count > 0 && buffer == nullptr)) return E_INVALIDARG;
  count = std::min(count, end() - start());
  if (count == 0) return S_OK;
  HRESULT hr = ensureCursor();
  if (SUCCEEDED(hr)) hr = m_cursor->Seek(start());
  if (FAILED(hr)) return hr;
  return m_cursor->ReadText(buffer, count, read);
}

HRESULT QTextSelection::GetCharAttributes(LONG count, QAttrBag** bags, LONG* got) {
  if (got == nullptr || count < 0 || (count > 0 && bags == nullptr)) return E_INVALIDARG;
  *got = 0;
  HRESULT hr = ensureCursor();
  if (FAILED(hr)) return hr;
  if (collapsed()) {
    if (count == 0) {
      *got = 1;
      return S_OK;
    }
    hr = m_cursor->Seek(start());
    if (SUCCEEDED(hr)) hr = m_cursor->GetProps(&bags[0], TX_READ_RUN, FALSE);
    if (hr == S_FALSE) hr = E_FAIL;
    if (SUCCEEDED(hr)) hr = privateCharBag(&bags[0]);
    if (FAILED(hr)) {
      releaseAndClear(bags[0]);
      return hr;
    }
    *got = 1;
    return S_OK;
  }
  IQTextReader* reader = nullptr;
  hr = m_cursor->Clone(&reader);
  if (SUCCEEDED(hr)) hr = reader->Seek(start());
  if (FAILED(hr)) {
    releaseAndClear(reader);
    return hr;
  }
  LONG n = 0;
  for (;;) {
    if (count > 0) {
      if (n == count) break;
      hr = reader->GetProps(&bags[n], TX_READ_RUN, FALSE);
      if (hr == S_FALSE) hr = E_FAIL;
      if (SUCCEEDED(hr)) hr = privateCharBag(&bags[n]);
      if (FAILED(hr)) {
        releaseAndClear(bags[n]);
        break;
      }
    }
    ++n;
    hr = reader->Next(TX_READ_RUN);
    if (hr != S_OK) break;
  }
  reader->Release();
  if (FAILED(hr)) {
    for (LONG i = 0; i < n && count > 0; ++i) releaseAndClear(bags[i]);
    return hr;
  }
  *got = n;
  return S_OK;
}

HRESULT QTextSelection::GetParaAttributes(LONG count, QAttrBag** bags, LONG* got) {
  if (got == nullptr || count < 0 || (count > 0 && bags == nullptr)) return E_INVALIDARG;
  *got = 0;
  if (count == 0 && collapsed()) {
    *got = 1;
    return S_OK;
  }
  if (count == 1 || (count > 0 && collapsed())) {
    TxSpan span;
    HRESULT hr = paragraphAt(start(), &span, &bags[0]);
    if (SUCCEEDED(hr)) hr = reportedParaBag(&bags[0]);
    if (FAILED(hr)) {
      releaseAndClear(bags[0]);
      return hr;
    }
    *got = 1;
    return S_OK;
  }
  HRESULT hr = ensureCursor();
  IQTextReader* reader = nullptr;
  if (SUCCEEDED(hr)) hr = m_cursor->Clone(&reader);
  if (SUCCEEDED(hr)) hr = reader->Seek(start());
  if (FAILED(hr)) {
    releaseAndClear(reader);
    return hr;
  }
  LONG n = 0;
  for (;;) {
    if (count > 0) {
      if (n == count) break;
      hr = reader->GetProps(&bags[n], TX_READ_PARAGRAPH, FALSE);
      if (hr == S_FALSE) hr = E_FAIL;
      if (SUCCEEDED(hr)) hr = reportedParaBag(&bags[n]);
      if (FAILED(hr)) {
        releaseAndClear(bags[n]);
        break;
      }
    }
    ++n;
    hr = reader->Next(TX_READ_PARAGRAPH);
    if (hr != S_OK) break;
  }
  reader->Release();
  if (FAILED(hr)) {
    for (LONG i = 0; i < n && count > 0; ++i) releaseAndClear(bags[i]);
    return hr;
  }
  *got = n;
  return S_OK;
}

LONG QTextSelection::insertionSource(LONG pos) {
  TxSpan para;
  if (FAILED(paragraphAt(pos, &para, nullptr))) return pos;
  if (pos == para.gcp) {
    SkipForward(&pos);
    return pos;
  }
  LONG back = pos;
  if (SkipBackward(&back) != 0 && back >= para.gcp) return back;
  pos = para.gcp;
  SkipForward(&pos);
  return pos;
}

HRESULT QTextSelection::GetRunEnumerator(IUnknown** reader, BOOL atInsertion) {
  if (reader == nullptr) return E_INVALIDARG;
  *reader = nullptr;
  IQTextReader* made = nullptr;
  TxSpan span{start(), end() - start()};
  if (atInsertion && collapsed()) span = {insertionSource(start()), 1};
  HRESULT hr = m_stream->CreateReader(&span, &made);
  if (FAILED(hr)) return hr;
  *reader = made;
  return S_OK;
}

BOOL QTextSelection::IsParagraphStart(LONG pos) {
  if (pos == -1) pos = start();
  TxSpan span;
  if (FAILED(paragraphAt(start(), &span, nullptr))) return FALSE;
  return span.gcp == pos;
}

LONG QTextSelection::SkipForward(LONG* pos) {
  if (pos == nullptr) return 0;
  TxSpan span;
  if (FAILED(storySpan(&span))) return 0;
  for (;;) {
    if (*pos >= span.gcp + span.ccp) return 0;
    WCHAR ch = 0;
    if (FAILED(charAt(*pos, &ch))) return 0;
    if (ch != kHiddenMark && ch != kObjectAnchor) return 1;
    ++*pos;
  }
}

LONG QTextSelection::SkipBackward(LONG* pos) {
  if (pos == nullptr) return 0;
  TxSpan span;
  if (FAILED(storySpan(&span))) return 0;
  for (;;) {
    if (*pos <= span.gcp) return 0;
    --*pos;
    WCHAR ch = 0;
    if (FAILED(charAt(*pos, &ch))) return 0;
    if (ch != kHiddenMark) return 1;
  }
}

HRESULT QTextSelection::Clone(IQVynRange** range) {
  if (range == nullptr) return E_INVALIDARG;
  *range = nullptr;
  IQVynRange* made = nullptr;
  HRESULT hr = _TxCreateTextSelection(m_document, anchor(), 1, &made);
  if (FAILED(hr)) return hr;
  made->SetEnd(active(), TRUE);
  *range = made;
  return hr;
}

// ---- Editing ----

HRESULT QTextSelection::protectFinalMark() {
  TxSpan span;
  HRESULT hr = storySpan(&span);
  if (FAILED(hr)) return hr;
  const LONG storyEnd = span.gcp + span.ccp;
  if (end() != storyEnd || storyEnd <= span.gcp) return S_OK;
  const bool wasCollapsed = collapsed();
  if (*m_endA == storyEnd) --*m_endA;
  if (*m_endB == storyEnd && wasCollapsed) --*m_endB;
  dropCursor();
  return S_OK;
}

HRESULT QTextSelection::ReplaceText(const WCHAR* text, LONG count, QAttrBag* chpx) {
  if (count < 0 || (count > 0 && text == nullptr)) return E_INVALIDARG;
  HRESULT hr = protectFinalMark();
  if (FAILED(hr)) return hr;
  QAttrBag* empty = nullptr;
  if (chpx == nullptr) {
    hr = newCharBag(&empty);
    if (FAILED(hr)) return hr;
  }
  hr = m_stream->ReplaceText(start(), end() - start(), text, count, chpx != nullptr ? chpx : empty);
  if (empty) empty->Release();
  return hr;
}

HRESULT QTextSelection::DeleteText() {
  if (m_stream == nullptr) return E_FAIL;
  if (collapsed()) return S_OK;
  TxSpan span{start(), end() - start()};
  return m_stream->DeleteSpans(&span, 1);
}

HRESULT QTextSelection::ReplaceWithMark(WCHAR ch, QAttrBag* chpx, QAttrBag* papx) {
  HRESULT hr = protectFinalMark();
  if (SUCCEEDED(hr)) hr = DeleteText();
  if (FAILED(hr)) return hr;
  QAttrBag* emptyChp = nullptr;
  QAttrBag* emptyPap = nullptr;
  if (chpx == nullptr) hr = newCharBag(&emptyChp);
  if (SUCCEEDED(hr) && papx == nullptr) hr = newParaBag(&emptyPap);
  QAttrBag* chp = chpx != nullptr ? chpx : emptyChp;
  QAttrBag* pap = papx != nullptr ? papx : emptyPap;
  const LONG at = start();
  if (SUCCEEDED(hr)) {
    if (ch == kSectionBreak) {
      IQVynSections* sections = nullptr;
      hr = m_document->QueryDocumentService(IID_IQVynSections, reinterpret_cast<void**>(&sections));
      if (SUCCEEDED(hr) && sections == nullptr) hr = E_FAIL;
      if (SUCCEEDED(hr)) hr = sections->InsertSectionBreak(at, chp, pap, nullptr, nullptr);
      releaseAndClear(sections);
    } else {
      hr = m_stream->InsertParagraphEnd(at, ch, chp, pap, FALSE);
    }
  }
  if (SUCCEEDED(hr)) {
    HRESULT listed = updateParagraphList(m_document, nullptr, pap, 0, at, false);
    if (FAILED(listed)) hr = listed;
  }
  releaseAndClear(emptyChp);
  releaseAndClear(emptyPap);
  return hr;
}

HRESULT QTextSelection::ReplaceWithChar(WCHAR ch, QAttrBag* chpx) {
  HRESULT hr = protectFinalMark();
  if (SUCCEEDED(hr)) hr = DeleteText();
  if (FAILED(hr)) return hr;
  QAttrBag* empty = nullptr;
  if (chpx == nullptr) {
    hr = newCharBag(&empty);
    if (FAILED(hr)) return hr;
  }
  hr = m_stream->InsertSpecialChar(start(), ch, chpx != nullptr ? chpx : empty);
  releaseAndClear(empty);
  return hr;
}

HRESULT QTextSelection::ApplyCharAttributes(QAttrBag* bag, LONG flags) {
  if (m_stream == nullptr) return E_FAIL;
  TxSpan span{start(), end() - start()};
  return m_stream->ApplyCharProps(&span, 1, bag, static_cast<DWORD>(flags));
}

HRESULT QTextSelection::updateParagraphList(IQVynDocument* document, QAttrBag* before, QAttrBag* after, LONG flags,
                                            LONG mark, bool merge) {
  if (g_listHook == nullptr) return S_OK;
  return g_listHook(document, before, after, flags, mark, merge);
}

HRESULT QTextSelection::applyParaCollapsed(QAttrBag* bag, LONG flags) {
  TxSpan para;
  QAttrBag* old = nullptr;
  HRESULT hr = paragraphAt(start(), &para, &old);
  if (FAILED(hr)) return hr;
  TxSpan at{start(), 0};
  hr = m_stream->ApplyParaProps(&at, 1, bag, static_cast<DWORD>(flags));
  QAttrBag* kept = nullptr;
  if (SUCCEEDED(hr)) hr = bagForParagraph(old, bag, &kept);
  if (SUCCEEDED(hr)) hr = updateParagraphList(m_document, old, kept, flags, para.gcp + para.ccp - 1, true);
  if (SUCCEEDED(hr) && inTable(old)) hr = m_stream->ApplyParaProps(&at, 1, kept, TX_PROPS_MERGE);
  releaseAndClear(kept);
  releaseAndClear(old);
  return hr;
}

HRESULT QTextSelection::applyParaSpan(QAttrBag* bag, LONG flags) {
  struct Paragraph {
    TxSpan span;
    QAttrBag* own;
    bool endOfRow;
  };
  std::vector<Paragraph> paragraphs;
  bool anyTable = false;
  HRESULT hr = ensureCursor();
  IQTextReader* reader = nullptr;
  if (SUCCEEDED(hr)) hr = m_cursor->Clone(&reader);
  if (SUCCEEDED(hr)) hr = reader->Seek(start());
  while (SUCCEEDED(hr)) {
    Paragraph p{{0, 0}, nullptr, false};
    QAttrBag* old = nullptr;
    hr = reader->GetCurrentSpan(&p.span, TX_READ_PARAGRAPH, FALSE);
    if (hr == S_OK) hr = reader->GetProps(&old, TX_READ_PARAGRAPH, FALSE);
    if (hr == S_FALSE) hr = E_FAIL;
    if (SUCCEEDED(hr)) hr = bagForParagraph(old, bag, &p.own);
    if (SUCCEEDED(hr)) {
      p.endOfRow = endOfRow(old);
      anyTable = anyTable || inTable(old);
      hr = updateParagraphList(m_document, old, p.own, flags, p.span.gcp + p.span.ccp - 1, true);
      paragraphs.push_back(p);
    } else {
      releaseAndClear(p.own);
    }
    releaseAndClear(old);
    if (FAILED(hr)) break;
    hr = reader->Next(TX_READ_PARAGRAPH);
    if (hr != S_OK) break;
  }
  releaseAndClear(reader);
  if (SUCCEEDED(hr)) {
    hr = S_OK;
    if (!anyTable) {
      std::vector<TxSpan> spans;
      spans.reserve(paragraphs.size());
      for (const Paragraph& p : paragraphs) spans.push_back(p.span);
      hr = m_stream->ApplyParaProps(spans.data(), static_cast<LONG>(spans.size()), bag, static_cast<DWORD>(flags));
    } else {
      for (const Paragraph& p : paragraphs) {
        if (!p.endOfRow) hr = m_stream->ApplyParaProps(&p.span, 1, bag, static_cast<DWORD>(flags));
        if (SUCCEEDED(hr)) hr = m_stream->ApplyParaProps(&p.span, 1, p.own, TX_PROPS_MERGE);
        if (FAILED(hr)) break;
      }
    }
  }
  for (Paragraph& p : paragraphs) releaseAndClear(p.own);
  return hr;
}

HRESULT QTextSelection::ApplyParaAttributes(QAttrBag* bag, LONG flags) {
  if (bag == nullptr) return E_INVALIDARG;
  if (m_stream == nullptr) return E_FAIL;
  return collapsed() ? applyParaCollapsed(bag, flags) : applyParaSpan(bag, flags);
}

}  // namespace vyn

// ---- Export ----

HRESULT _TxCreateTextSelection(IQVynDocument* document, LONG position, LONG, IQVynRange** range) {
  if (range == nullptr) return E_INVALIDARG;
  *range = nullptr;
  auto* made = new vyn::QTextSelection(vyn::InsertionPolicy::FollowInsertion, nullptr);
  if (made == nullptr) return E_OUTOFMEMORY;
  HRESULT hr = made->init(document, position);
  if (FAILED(hr)) {
    made->Release();
    return hr;
  }
  *range = made;
  return hr;
}
