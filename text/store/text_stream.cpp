// TextStream: the piece table, its edits and the stream's interface.

#include "text/store/text_stream.h"

#include <algorithm>
#include <vector>

namespace txstore {

namespace {

constexpr WCHAR kParagraphMark = 13;

LONG lowerBoundFc(const PropTable& table, FC fc) {
  const PropEntry* it =
      std::lower_bound(table.begin(), table.end(), fc, [](const PropEntry& e, FC key) { return e.fc < key; });
  return static_cast<LONG>(it - table.begin());
}

// Closes pending-deletion registration however the deletion ends.
struct RegistrationGuard {
  DWORD& flag;
  ~RegistrationGuard() { flag = 1; }
};

struct BagHolder {
  QAttrBag* bag;
  ~BagHolder() {
    if (bag) bag->Release();
  }
};

}  // namespace

// ---- creation and the atom ----

HRESULT TextStream::create(IQDataLayer* layer, IQTextEditListener* sink, TextStream** stream) {
  *stream = nullptr;
  if (!layer || !sink) return E_FAIL;
  void* payload = nullptr;
  if (FAILED(_qmx_AllocAtom(sizeof(TextStream), layer, &payload))) return E_FAIL;
  auto* created = new (payload) TextStream();
  HRESULT hr = guarded([&] {
    created->build(sink);
    return S_OK;
  });
  if (FAILED(hr)) {
    created->Release();
    return E_FAIL;
  }
  *stream = created;
  return S_OK;
}

void TextStream::build(IQTextEditListener* sink) {
  m_pieces = PieceVector::create(this);
  m_buffer = TextBuffer::create(this);
  m_chp = PropTable::create(this);
  m_pap = PropTable::create(this);
  m_sink = sink;
  m_sink->AddRef();
  m_generation = static_cast<ULONG*>(std::calloc(2, sizeof(ULONG)));
  if (!m_generation) fail(E_OUTOFMEMORY);
  m_generation[0] = 1;
  m_pieces->insert(0, Piece{0, -1});
  BagHolder chpx{newCharBag()};
  BagHolder papx{newParaBag()};
  insertParagraphEnd(0, kParagraphMark, chpx.bag, papx.bag);
}

HRESULT TextStream::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IID_IQmxAtom || iid == IID_IUnknown) {
    *object = static_cast<IQmxAtom*>(this);
  } else if (iid == IID_IQTextStream) {
    *object = static_cast<IQTextStream*>(this);
  } else {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

ULONG TextStream::AddRef() { return static_cast<ULONG>(_qmx_IncrementAtomRef(static_cast<IQmxAtom*>(this))); }
ULONG TextStream::Release() { return QmxReleaseAtom(static_cast<IQmxAtom*>(this)); }

HRESULT TextStream::GetAtomClassInfo(AtomClassInfo* info) {
  if (!info) return E_POINTER;
  *info = {sizeof(TextStream), sizeof(TextStream), 0, &TextStream::copy};
  return S_OK;
}

// An undo copy holds its own references on the children and on the sink, so
// that destroying it (which releases them) keeps the counts balanced.
HRESULT TextStream::copy(void* destination, void* source) {
  auto* from = static_cast<TextStream*>(source);
  auto* to = new (destination) TextStream();
  if (from->m_pendingSize) {
    to->m_pending = static_cast<LONG*>(std::malloc(sizeof(LONG) * from->m_pendingSize));
    if (!to->m_pending) return E_OUTOFMEMORY;
    std::memcpy(to->m_pending, from->m_pending, sizeof(LONG) * from->m_pendingSize);
    to->m_pendingSize = to->m_pendingCapacity = from->m_pendingSize;
  }
  to->m_pieces = from->m_pieces;
  to->m_buffer = from->m_buffer;
  to->m_chp = from->m_chp;
  to->m_pap = from->m_pap;
  to->m_trackChanges = from->m_trackChanges;
  to->m_sink = from->m_sink;
  to->m_registrationClosed = from->m_registrationClosed;
  to->m_generation = from->m_generation;
  if (to->m_generation) ++to->m_generation[0];
  for (IQmxAtom* child : {static_cast<IQmxAtom*>(to->m_pieces), static_cast<IQmxAtom*>(to->m_buffer),
                          static_cast<IQmxAtom*>(to->m_chp), static_cast<IQmxAtom*>(to->m_pap)})
    if (child) child->AddRef();
  if (to->m_sink) to->m_sink->AddRef();
  return S_OK;
}

HRESULT TextStream::DestroyAtom() {
  for (IQmxAtom* child : {static_cast<IQmxAtom*>(m_pieces), static_cast<IQmxAtom*>(m_buffer),
                          static_cast<IQmxAtom*>(m_chp), static_cast<IQmxAtom*>(m_pap)})
    if (child) child->Release();
  m_pieces = nullptr;
  m_buffer = nullptr;
  m_chp = m_pap = nullptr;
  if (m_sink) m_sink->Release();
  m_sink = nullptr;
  std::free(m_pending);
  m_pending = nullptr;
  m_pendingSize = m_pendingCapacity = 0;
  if (m_generation && --m_generation[0] == 0) std::free(m_generation);
  m_generation = nullptr;
  return S_OK;
}

// ---- look-ups ----

LONG TextStream::findPiece(GCP gcp) const {
  const Piece* it = std::upper_bound(m_pieces->begin(), m_pieces->end(), gcp,
                                     [](GCP key, const Piece& p) { return key < p.gcp; });
  return std::max<LONG>(0, static_cast<LONG>(it - m_pieces->begin()) - 1);
}

FC TextStream::fcAt(GCP gcp) const {
  LONG i = findPiece(gcp);
  const Piece& p = (*m_pieces)[i];
  return p.fc + (gcp - p.gcp);
}

void TextStream::pieceEntries(const PropTable& table, LONG piece, LONG* first, LONG* last) const {
  const Piece& p = (*m_pieces)[piece];
  *first = lowerBoundFc(table, p.fc);
  *last = lowerBoundFc(table, p.fc + pieceLength(piece));
}

RunEnd TextStream::endAtOrAfter(const PropTable& table, GCP gcp) const {
  if (gcp < 0) gcp = 0;
  LONG last = m_pieces->size() - 1;
  for (LONG i = findPiece(gcp); i < last; ++i) {
    const Piece& p = (*m_pieces)[i];
    LONG from = std::max<LONG>(0, gcp - p.gcp);
    LONG k = lowerBoundFc(table, p.fc + from);
    if (k < table.size() && table[k].fc < p.fc + pieceLength(i)) return {p.gcp + (table[k].fc - p.fc), k};
  }
  return kNoRun;
}

RunEnd TextStream::endBefore(const PropTable& table, GCP gcp) const {
  if (gcp <= 0) return kNoRun;
  gcp = std::min(gcp, length() + 1);
  for (LONG i = findPiece(gcp - 1); i >= 0; --i) {
    const Piece& p = (*m_pieces)[i];
    LONG upto = std::min(pieceLength(i), gcp - p.gcp);
    LONG k = lowerBoundFc(table, p.fc + upto) - 1;
    if (k >= 0 && table[k].fc >= p.fc) return {p.gcp + (table[k].fc - p.fc), k};
  }
  return kNoRun;
}

bool TextStream::isEnd(const PropTable& table, GCP gcp) const {
  FC fc = fcAt(gcp);
  LONG k = lowerBoundFc(table, fc);
  return k < table.size() && table[k].fc == fc;
}

LONG TextStream::readText(GCP gcp, LONG count, WCHAR* out) const {
  LONG end = std::min(gcp + count, length() + 1);
  LONG copied = 0;
  for (LONG pos = gcp; pos < end;) {
    LONG i = findPiece(pos);
    const Piece& p = (*m_pieces)[i];
    LONG take = std::min(end, p.gcp + pieceLength(i)) - pos;
    std::memcpy(out + copied, m_buffer->data() + p.fc + (pos - p.gcp), sizeof(WCHAR) * take);
    copied += take;
    pos += take;
  }
  return copied;
}

// ---- edits ----

void TextStream::splitPieceAt(GCP gcp) {
  LONG i = findPiece(gcp);
  const Piece& p = (*m_pieces)[i];
  if (p.gcp == gcp) return;
  m_pieces->insert(i + 1, Piece{gcp, p.fc + (gcp - p.gcp)});
}

void TextStream::addEntry(PropTable& table, GCP gcp, QAttrBag* bag) {
  FC fc = fcAt(gcp);
  LONG k = lowerBoundFc(table, fc);
  bag->AddRef();
  try {
    table.insert(k, PropEntry{fc, bag});
  } catch (...) {
    bag->Release();
    throw;
  }
}

// Makes gcp start a run: the run holding it gets an end at gcp - 1 with its
// own bag.
void TextStream::splitRunBefore(GCP gcp) {
  if (gcp <= 0 || isEnd(*m_chp, gcp - 1)) return;
  RunEnd holder = endAtOrAfter(*m_chp, gcp);
  if (holder.entry < 0) fail(E_FAIL);
  addEntry(*m_chp, gcp - 1, (*m_chp)[holder.entry].bag);
}

// Merges the run ending at first into the run ending at second when their
// properties are equal (invariant 4). Answers whether they merged.
bool TextStream::mergeRuns(GCP first, GCP second) {
  if (first < 0 || second < 0) return false;
  LONG a = lowerBoundFc(*m_chp, fcAt(first));
  LONG b = lowerBoundFc(*m_chp, fcAt(second));
  QAttrBag* bagA = (*m_chp)[a].bag;
  QAttrBag* bagB = (*m_chp)[b].bag;
  if (isSpecialRun(bagA) || isSpecialRun(bagB) || !runsEqual(bagA, bagB)) return false;
  m_chp->erase(a, a + 1);
  return true;
}

void TextStream::insertRun(GCP gcp, const WCHAR* text, LONG count, QAttrBag* chpx) {
  FC fc = m_buffer->append(text, count);
  touched();
  splitRunBefore(gcp);
  splitPieceAt(gcp);
  LONG i = findPiece(gcp);  // the piece that now starts at gcp
  LONG shiftFrom;
  if (i > 0 && (*m_pieces)[i - 1].fc + pieceLength(i - 1) == fc && (*m_pieces)[i - 1].fc >= 0) {
    shiftFrom = i;  // typing on: the previous piece grows
  } else {
    m_pieces->insert(i, Piece{gcp, fc});
    shiftFrom = i + 1;
  }
  Piece* pieces = m_pieces->writable();
  for (LONG k = shiftFrom; k < m_pieces->size(); ++k) pieces[k].gcp += count;
  GCP last = gcp + count - 1;
  addEntry(*m_chp, last, chpx);
  RunEnd before = endBefore(*m_chp, gcp);
  bool merged = before.gcp >= 0 && mergeRuns(before.gcp, last);
  (void)merged;
  RunEnd after = endAtOrAfter(*m_chp, last + 1);
  if (after.gcp >= 0) mergeRuns(last, after.gcp);
}

void TextStream::insertParagraphEnd(GCP gcp, WCHAR ch, QAttrBag* chpx, QAttrBag* papx) {
  BagHolder mark{privateCopy(chpx)};
  setAttr(mark.bag, TX_CHP_SPECIAL, 1);
  insertRun(gcp, &ch, 1, mark.bag);
  BagHolder para{papx ? (papx->AddRef(), papx) : newParaBag()};
  addEntry(*m_pap, gcp, para.bag);
}

void TextStream::deleteSpan(GCP gcp, CCP ccp) {
  if (gcp < 0 || ccp < 0 || gcp > length() - ccp) fail(E_INVALIDARG);
  if (ccp == 0) return;
  touched();
  GCP end = gcp + ccp;
  splitPieceAt(gcp);
  splitPieceAt(end);
  splitRunBefore(gcp);
  LONG first = findPiece(gcp);
  LONG last = findPiece(end);
  // Every table entry inside the removed pieces goes with them (invariant 2).
  for (PropTable* table : {m_chp, m_pap}) {
    LONG from = 0, to = 0, k0 = 0, k1 = 0;
    for (LONG i = first; i < last; ++i) {
      pieceEntries(*table, i, &k0, &k1);
      if (k0 == k1) continue;
      if (from == to) {
        from = k0;
        to = k1;
      } else if (k0 == to) {
        to = k1;
      } else {
        // Pieces are not in buffer order: flush the slice gathered so far.
        LONG shift = k0 > from ? (to - from) : 0;
        table->erase(from, to);
        from = k0 - shift;
        to = k1 - shift;
      }
    }
    table->erase(from, to);
  }
  m_pieces->erase(first, last);
  Piece* pieces = m_pieces->writable();
  for (LONG k = first; k < m_pieces->size(); ++k) pieces[k].gcp -= ccp;
  if (gcp > 0) {
    RunEnd after = endAtOrAfter(*m_chp, gcp);
    if (after.gcp >= 0) mergeRuns(gcp - 1, after.gcp);
  }
  // Join the pieces around the deletion point when their stretches touch.
  if (first > 0 && first < m_pieces->size() - 1) {
    const Piece& before = (*m_pieces)[first - 1];
    if (before.fc + pieceLength(first - 1) == (*m_pieces)[first].fc) m_pieces->erase(first, first + 1);
  }
}

void TextStream::applyChar(GCP gcp, CCP ccp, QAttrBag* chpx, DWORD mode) {
  touched();
  GCP end = gcp + ccp;
  splitRunBefore(gcp);
  splitRunBefore(end);
  std::vector<GCP> ends;
  RunEnd before = endBefore(*m_chp, gcp);
  if (before.gcp >= 0) ends.push_back(before.gcp);
  for (RunEnd run = endAtOrAfter(*m_chp, gcp); run.gcp >= 0; run = endAtOrAfter(*m_chp, run.gcp + 1)) {
    ends.push_back(run.gcp);
    if (run.gcp >= end) break;
    QAttrBag* next = applyMode((*m_chp)[run.entry].bag, chpx, mode, false);
    PropEntry* entries = nullptr;
    try {
      entries = m_chp->writable();
    } catch (...) {
      next->Release();
      throw;
    }
    entries[run.entry].bag->Release();
    entries[run.entry].bag = next;
  }
  // Merge pairwise from the run after the span back to the run before it.
  if (ends.empty()) return;
  GCP later = ends.back();
  for (auto it = ends.rbegin() + 1; it != ends.rend(); ++it)
    if (!mergeRuns(*it, later)) later = *it;
}

HRESULT TextStream::deleteSpans(const TxSpan* spans, LONG count) {
  RegistrationGuard guard{m_registrationClosed};
  for (LONG s = 0; s < count; ++s) {
    if (spans[s].ccp == 0) continue;
    m_registrationClosed = 0;
    deleteSpan(spans[s].gcp, spans[s].ccp);
    HRESULT hr = m_sink->OnTextDeleted(spans[s].gcp, spans[s].ccp, 0);
    m_registrationClosed = 1;
    while (SUCCEEDED(hr) && m_pendingSize >= 2) {
      LONG end = m_pending[0];
      LONG start = m_pending[1];
      std::memmove(m_pending, m_pending + 2, sizeof(LONG) * (m_pendingSize - 2));
      m_pendingSize -= 2;
      deleteSpan(start, end - start);
      hr = m_sink->OnTextDeleted(start, end - start, 0);
    }
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

// ---- IQTextStream ----

LONG TextStream::GetLength() { return length(); }

HRESULT TextStream::ReplaceText(GCP gcp, CCP deleteCount, const WCHAR* text, LONG count, QAttrBag* chpx) {
  return guarded([&]() -> HRESULT {
    if (gcp < 0 || deleteCount < 0 || count < 0 || gcp > length() - deleteCount || (count && !text))
      return E_INVALIDARG;
    if (deleteCount) {
      TxSpan span{gcp, deleteCount};
      HRESULT hr = DeleteSpans(&span, 1);
      if (FAILED(hr)) return hr;
    }
    if (count == 0) return S_OK;
    BagHolder bag{chpx ? (chpx->AddRef(), chpx) : newCharBag()};
    if (m_trackChanges) {
      QAttrBag* marked = privateCopy(bag.bag);
      bag.bag->Release();
      bag.bag = marked;
      HRESULT hr = AttrBagRemove(marked, TX_CHP_DELETED);
      if (SUCCEEDED(hr)) hr = AttrBagRemove(marked, TX_CHP_DELETED_MARK);
      if (FAILED(hr)) return hr;
      setAttr(marked, TX_CHP_REVISION_AUTHOR, 0xFFFF0000);
      setAttr(marked, TX_CHP_INSERTED, 1);
      setAttr(marked, TX_CHP_INSERTED_MARK, 1);
    }
    insertRun(gcp, text, count, bag.bag);
    return m_sink->OnTextInserted(gcp, count, 0);
  });
}

HRESULT TextStream::InsertParagraphEnd(GCP gcp, DWORD ch, QAttrBag* chpx, QAttrBag* papx, BOOL breakFlag) {
  return guarded([&]() -> HRESULT {
    if (gcp < 0 || gcp > length()) return E_INVALIDARG;
    insertParagraphEnd(gcp, static_cast<WCHAR>(ch), chpx, papx);
    return m_sink->OnTextInserted(gcp, 1, breakFlag ? TX_INSERT_BREAK : 0);
  });
}

HRESULT TextStream::InsertSpecialChar(GCP gcp, DWORD ch, QAttrBag* chpx) {
  return guarded([&]() -> HRESULT {
    if (gcp < 0 || gcp > length()) return E_INVALIDARG;
    BagHolder mark{privateCopy(chpx)};
    setAttr(mark.bag, TX_CHP_SPECIAL, 1);
    WCHAR unit = static_cast<WCHAR>(ch);
    insertRun(gcp, &unit, 1, mark.bag);
    return m_sink->OnTextInserted(gcp, 1, 0);
  });
}

HRESULT TextStream::DeleteSpans(const TxSpan* spans, LONG count) {
  if (count < 0 || (count && !spans)) return E_INVALIDARG;
  for (LONG s = 0; s < count; ++s)
    if (spans[s].gcp < 0 || spans[s].ccp < 0 || spans[s].gcp > length() - spans[s].ccp) return E_INVALIDARG;
  if (m_trackChanges) {
    return guarded([&]() -> HRESULT {
      BagHolder mark{newCharBag()};
      setAttr(mark.bag, TX_CHP_DELETED, 1);
      setAttr(mark.bag, TX_CHP_DELETED_MARK, 1);
      setAttr(mark.bag, TX_CHP_REVISION_AUTHOR, 0xFFFF0000);
      return ApplyCharProps(spans, count, mark.bag, TX_PROPS_MERGE);
    });
  }
  return guarded([&] { return deleteSpans(spans, count); });
}

HRESULT TextStream::ApplyCharProps(const TxSpan* spans, LONG count, QAttrBag* chpx, DWORD mode) {
  if (count < 0 || (count && !spans) || !chpx || mode > TX_PROPS_REPLACE) return E_INVALIDARG;
  return guarded([&]() -> HRESULT {
    for (LONG s = 0; s < count; ++s) {
      const TxSpan& span = spans[s];
      if (span.gcp < 0 || span.ccp < 0 || span.gcp > length() + 1 - span.ccp) return E_INVALIDARG;
      if (span.ccp == 0) continue;
      applyChar(span.gcp, span.ccp, chpx, mode);
      HRESULT hr = m_sink->OnCharPropsChanged(span.gcp, span.ccp, TX_CHANGE_CHAR);
      if (FAILED(hr)) return hr;
    }
    return S_OK;
  });
}

HRESULT TextStream::ApplyParaProps(const TxSpan* spans, LONG count, QAttrBag* papx, DWORD mode) {
  if (count < 0 || (count && !spans) || !papx || mode > TX_PROPS_REPLACE) return E_INVALIDARG;
  return guarded([&]() -> HRESULT {
    for (LONG s = 0; s < count; ++s) {
      GCP gcp = spans[s].gcp;
      if (gcp < 0 || gcp > length()) return E_INVALIDARG;
      touched();
      RunEnd end = endAtOrAfter(*m_pap, gcp);
      if (end.entry < 0) return E_FAIL;
      RunEnd before = endBefore(*m_pap, gcp);
      GCP start = before.gcp + 1;
      BagHolder old{(*m_pap)[end.entry].bag};
      old.bag->AddRef();
      QAttrBag* next = applyMode(old.bag, papx, mode, true);
      PropEntry* entries = nullptr;
      try {
        entries = m_pap->writable();
      } catch (...) {
        next->Release();
        throw;
      }
      entries[end.entry].bag->Release();
      entries[end.entry].bag = next;
      HRESULT hr = m_sink->OnParaPropsChanged(start, end.gcp + 1 - start, TX_CHANGE_PARA, old.bag, next);
      if (FAILED(hr)) return hr;
    }
    return S_OK;
  });
}

HRESULT TextStream::AddPendingDeletion(const TxSpan* span) {
  if (m_registrationClosed) return E_ACCESSDENIED;
  if (!span || span->gcp < 0 || span->ccp < 0) return E_INVALIDARG;
  GCP start = span->gcp;
  GCP end = span->gcp + span->ccp;
  if (m_pendingCapacity < m_pendingSize + 2) {
    LONG capacity = m_pendingCapacity ? m_pendingCapacity * 2 : 8;
    void* grown = std::realloc(m_pending, sizeof(LONG) * capacity);
    if (!grown) return E_OUTOFMEMORY;
    m_pending = static_cast<LONG*>(grown);
    m_pendingCapacity = capacity;
  }
  // Descending order: the pair goes in front of the first value not greater
  // than its start, so the highest spans are deleted first and lower
  // positions stay valid.
  LONG at = static_cast<LONG>(std::lower_bound(m_pending, m_pending + m_pendingSize, start,
                                               [](LONG value, LONG key) { return value > key; }) -
                              m_pending);
  at &= ~1;  // keep the (end, start) pairs together
  std::memmove(m_pending + at + 2, m_pending + at, sizeof(LONG) * (m_pendingSize - at));
  m_pending[at] = end;
  m_pending[at + 1] = start;
  m_pendingSize += 2;
  return S_OK;
}

HRESULT TextStream::GetTrackChanges() { return static_cast<HRESULT>(m_trackChanges); }

HRESULT TextStream::ToggleTrackChanges() {
  return guarded([&] {
    requestWrite(static_cast<IQmxAtom*>(this));
    m_trackChanges = m_trackChanges ? 0 : 1;
    return S_OK;
  });
}

HRESULT TextStream::CreateReader(const TxSpan* span, IQTextReader** reader) {
  if (!reader) return E_POINTER;
  *reader = nullptr;
  if (!span || span->gcp < 0 || span->ccp < 0 || span->gcp > length() + 1 - span->ccp) return E_INVALIDARG;
  return createTextReader(this, *span, reader);
}

}  // namespace txstore

HRESULT _TxCreateTextStream(IQDataLayer* layer, IQTextEditListener* sink, IQTextStream** stream) {
  if (!stream) return E_POINTER;
  txstore::TextStream* created = nullptr;
  HRESULT hr = txstore::TextStream::create(layer, sink, &created);
  *stream = created;
  return hr;
}
