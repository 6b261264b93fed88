#pragma once

// TextStream: the piece table of one document and its property runs.
//
// Invariants (referred to by number in text_stream.cpp and property_runs.cpp):
//  1. The piece vector ends with a sentinel {GCP = length + 1, FC = -1}; GCPs
//     strictly increase; piece i covers [GCP(i), GCP(i+1)) of the text and
//     the buffer stretch that starts at FC(i). Pieces never share buffer
//     units: every insertion appends fresh units.
//  2. A run (paragraph) is named by its last character: the character table
//     (paragraph table) holds one entry, keyed by that character's FC, for
//     every run end (paragraph end) of the live text and for nothing else.
//     Because of 1, the run ends inside piece i are exactly the entries whose
//     FC lies in piece i's buffer stretch: they form one contiguous slice of
//     the table, found by binary search. These slices are the piece's offset
//     lists.
//  3. The last character of the text is a paragraph mark (13) that is both a
//     run end and a paragraph end, so every position lies in a run and a
//     paragraph.
//  4. A run whose effective TX_CHP_SPECIAL is not 0 never merges.

#include "text/store/store_atoms.h"

namespace txstore {

// A run end or paragraph end found in the text: its GCP and its entry index.
struct RunEnd {
  GCP gcp;
  LONG entry;
};
inline constexpr RunEnd kNoRun = {-1, -1};

class TextStream final : public IQmxAtom, public IQTextStream {
 public:
  static HRESULT create(IQDataLayer* layer, IQTextEditListener* sink, TextStream** stream);

  // IUnknown, answered for both faces by the atom's.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  // IQmxAtom
  HRESULT STDMETHODCALLTYPE GetAtomClassInfo(AtomClassInfo* info) override;
  HRESULT STDMETHODCALLTYPE DestroyAtom() override;
  HRESULT STDMETHODCALLTYPE Dump(void*) override { return E_NOTIMPL; }

  // IQTextStream
  LONG STDMETHODCALLTYPE GetLength() override;
  HRESULT STDMETHODCALLTYPE CreateReader(const TxSpan* span, IQTextReader** reader) override;
  HRESULT STDMETHODCALLTYPE ReplaceText(GCP gcp, CCP deleteCount, const WCHAR* text, LONG count,
                                        QAttrBag* chpx) override;
  HRESULT STDMETHODCALLTYPE InsertParagraphEnd(GCP gcp, DWORD ch, QAttrBag* chpx, QAttrBag* papx,
                                               BOOL breakFlag) override;
  HRESULT STDMETHODCALLTYPE InsertSpecialChar(GCP gcp, DWORD ch, QAttrBag* chpx) override;
  HRESULT STDMETHODCALLTYPE DeleteSpans(const TxSpan* spans, LONG count) override;
  HRESULT STDMETHODCALLTYPE ApplyCharProps(const TxSpan* spans, LONG count, QAttrBag* chpx, DWORD mode) override;
  HRESULT STDMETHODCALLTYPE ApplyParaProps(const TxSpan* spans, LONG count, QAttrBag* papx, DWORD mode) override;
  HRESULT STDMETHODCALLTYPE AddPendingDeletion(const TxSpan* span) override;
  HRESULT STDMETHODCALLTYPE GetTrackChanges() override;
  HRESULT STDMETHODCALLTYPE ToggleTrackChanges() override;

  // Read side, shared with the reader and the dumps.
  const PieceVector& pieces() const { return *m_pieces; }
  const PropTable& chpTable() const { return *m_chp; }
  const PropTable& papTable() const { return *m_pap; }
  LONG length() const { return (*m_pieces)[m_pieces->size() - 1].gcp - 1; }
  LONG pieceLength(LONG i) const { return (*m_pieces)[i + 1].gcp - (*m_pieces)[i].gcp; }
  // Index of the piece whose stretch holds gcp (the sentinel for the end).
  LONG findPiece(GCP gcp) const;
  FC fcAt(GCP gcp) const;
  // First run (paragraph) end at or after gcp; kNoRun past the last.
  RunEnd endAtOrAfter(const PropTable& table, GCP gcp) const;
  // Last run (paragraph) end before gcp; kNoRun when none.
  RunEnd endBefore(const PropTable& table, GCP gcp) const;
  // The slice [first, last) of table entries inside piece i (invariant 2).
  void pieceEntries(const PropTable& table, LONG piece, LONG* first, LONG* last) const;
  // Copies up to count characters from gcp; answers the number copied.
  LONG readText(GCP gcp, LONG count, WCHAR* out) const;
  // Counts every edit. The counter lives outside the atom (undo copies share
  // it), so undo and redo never turn it back; a reader compares it, and the
  // tables' arrays, with what it saw to notice that its locators are stale.
  ULONG generation() const { return m_generation ? m_generation[1] : 0; }

 private:
  TextStream() = default;
  static HRESULT copy(void* destination, void* source);

  // Edits; all throw StoreError.
  void build(IQTextEditListener* sink);
  void insertRun(GCP gcp, const WCHAR* text, LONG count, QAttrBag* chpx);
  void insertParagraphEnd(GCP gcp, WCHAR ch, QAttrBag* chpx, QAttrBag* papx);
  void deleteSpan(GCP gcp, CCP ccp);
  void splitPieceAt(GCP gcp);
  void splitRunBefore(GCP gcp);
  bool isEnd(const PropTable& table, GCP gcp) const;
  void addEntry(PropTable& table, GCP gcp, QAttrBag* bag);
  bool mergeRuns(GCP first, GCP second);
  void applyChar(GCP gcp, CCP ccp, QAttrBag* chpx, DWORD mode);
  HRESULT deleteSpans(const TxSpan* spans, LONG count);
  void touched() { ++m_generation[1]; }

  PieceVector* m_pieces = nullptr;
  TextBuffer* m_buffer = nullptr;
  PropTable* m_chp = nullptr;
  PropTable* m_pap = nullptr;
  DWORD m_trackChanges = 0;
  IQTextEditListener* m_sink = nullptr;
  // Pending deletions, descending: pairs (end, start).
  LONG* m_pending = nullptr;
  LONG m_pendingSize = 0;
  LONG m_pendingCapacity = 0;
  DWORD m_registrationClosed = 1;
  ULONG* m_generation = nullptr;  // [0] holders, [1] edits
};

// The reader over a span (text_reader.cpp); answers the result of seeking
// the span's start.
HRESULT createTextReader(TextStream* stream, TxSpan span, IQTextReader** reader);
LONG liveTextReaders();

inline TextStream* streamOf(IQTextStream* stream) { return static_cast<TextStream*>(stream); }

// Property bags (property_runs.cpp).
// The result of applying given to current in a mode, with a reference.
QAttrBag* applyMode(QAttrBag* current, QAttrBag* given, DWORD mode, bool paragraph);
bool runsEqual(QAttrBag* a, QAttrBag* b);
bool isSpecialRun(QAttrBag* bag);
// A fresh empty bag of the store's character (paragraph) type.
QAttrBag* newCharBag();
QAttrBag* newParaBag();
// An unshared copy of bag (a new empty character bag for null).
QAttrBag* privateCopy(QAttrBag* bag);
void setAttr(QAttrBag* bag, DWORD id, AttrValue value);

}  // namespace txstore
