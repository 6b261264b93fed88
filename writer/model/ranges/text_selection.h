#pragma once

// QTextSelection: the text range behind every range object of the word
// processor. Two ends (the active end and the anchor) in one story of a
// document's text; it follows every edit through its listener face, reads
// and replaces its text and reads and applies formatting.
//
// Invariants:
//  1. The ends are reached only through m_endA (active) and m_endB (anchor);
//     Start and End are their min and max, computed anew on every use.
//  2. While the story index is 0 to 7 the story span (m_storySpan) is the
//     range-class span that held the range's position when the story was
//     last found; both of its bounds are valid positions for an end.
//  3. The cursor covers [Start, End) of the text as it was when made; every
//     change of an end, of the story or of the text drops it.
//  4. From init() to destruction the listener face is registered with the
//     document's event hub; destruction removes it.
//
// The range holds one reference on each document service it took; the
// document itself is not referenced (its owner outlives the range).

#include "foundation/allocator.h"
#include "writer/ranges.h"

namespace vyn {

// How an insertion at an end moves a range.
enum class InsertionPolicy {
  // Range objects: text inserted at Start of a non-empty range joins it;
  // text inserted at End or at a collapsed range stays outside, in front.
  KeepInFront,
  // Free-standing selections: text inserted at Start of a non-empty range
  // stays outside it; a collapsed range ends behind the inserted text.
  FollowInsertion,
};

class QTextSelection : public IQVynRange {
 public:
  static void* operator new(std::size_t size) noexcept { return _XFastAllocate(static_cast<UINT>(size)); }
  static void operator delete(void* block, std::size_t size) noexcept {
    _XFastDeallocate(block, static_cast<UINT>(size));
  }

  // outer: the object that owns the reference count (null: the range counts
  // its own references and deletes itself).
  QTextSelection(InsertionPolicy policy, IUnknown* outer);
  QTextSelection(const QTextSelection&) = delete;
  QTextSelection& operator=(const QTextSelection&) = delete;
  virtual ~QTextSelection();

  // Registers with the document's hub, takes the text stream, the range
  // classes and the sub-documents, then collapses at position. The first
  // failure is returned; the caller releases the range.
  HRESULT init(IQVynDocument* document, LONG position);

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  // IQVynRange
  LONG STDMETHODCALLTYPE GetEnds(LONG* anchor) override;
  HRESULT STDMETHODCALLTYPE SetEnd(LONG pos, BOOL extend) override;
  LONG STDMETHODCALLTYPE GetStoryIndex() override;
  HRESULT STDMETHODCALLTYPE ReplaceText(const WCHAR* text, LONG count, QAttrBag* chpx) override;
  HRESULT STDMETHODCALLTYPE ReplaceWithMark(WCHAR ch, QAttrBag* chpx, QAttrBag* papx) override;
  HRESULT STDMETHODCALLTYPE ReplaceWithChar(WCHAR ch, QAttrBag* chpx) override;
  HRESULT STDMETHODCALLTYPE DeleteText() override;
  HRESULT STDMETHODCALLTYPE ApplyCharAttributes(QAttrBag* bag, LONG flags) override;
  HRESULT STDMETHODCALLTYPE ApplyParaAttributes(QAttrBag* bag, LONG flags) override;
  HRESULT STDMETHODCALLTYPE ReadText(WCHAR* buffer, LONG count, LONG* read) override;
  HRESULT STDMETHODCALLTYPE GetCharAttributes(LONG count, QAttrBag** bags, LONG* got) override;
  HRESULT STDMETHODCALLTYPE GetParaAttributes(LONG count, QAttrBag** bags, LONG* got) override;
  HRESULT STDMETHODCALLTYPE GetRunEnumerator(IUnknown** reader, BOOL atInsertion) override;
  HRESULT STDMETHODCALLTYPE Clone(IQVynRange** range) override;
  BOOL STDMETHODCALLTYPE IsParagraphStart(LONG pos) override;
  LONG STDMETHODCALLTYPE SkipForward(LONG* pos) override;
  LONG STDMETHODCALLTYPE SkipBackward(LONG* pos) override;

  LONG start() const { return *m_endA < *m_endB ? *m_endA : *m_endB; }
  LONG end() const { return *m_endA < *m_endB ? *m_endB : *m_endA; }
  LONG active() const { return *m_endA; }
  LONG anchor() const { return *m_endB; }
  bool collapsed() const { return *m_endA == *m_endB; }
  LONG story() const { return m_story; }
  IQVynDocument* document() const { return m_document; }
  IQTextStream* stream() const { return m_stream; }
  IQTextChangeListener* listener() { return &m_listener; }
  // Counts replacements of the story span: a change tells whether a call
  // found the story anew.
  ULONG storySpanGeneration() const { return m_spanGeneration; }

  // The story span's (start, length); E_FAIL in no story.
  HRESULT storySpan(TxSpan* span) const;
  // The paragraph holding pos: its span and (optional) bag with a reference.
  HRESULT paragraphAt(LONG pos, TxSpan* span, QAttrBag** bag) const;
  // The character at pos; E_FAIL outside the text.
  HRESULT charAt(LONG pos, WCHAR* ch) const;
  // The character bag of the character at pos, with a reference.
  HRESULT charBagAt(LONG pos, QAttrBag** bag) const;
  void dropCursor();
  // The character whose formatting text typed at pos receives: the first
  // after a paragraph start, else the one before pos (marks and anchors
  // passed over), else the paragraph's first.
  LONG insertionSource(LONG pos);

 protected:
  // Listener hooks: the range classes add their cache handling around the
  // text range's own adjustment.
  virtual HRESULT onInsert(const TxChangeRecord& record);
  virtual HRESULT onDelete(const TxChangeRecord& record);
  virtual HRESULT onChange(const TxChangeRecord& record);
  virtual HRESULT onFormatChange(DWORD flags);

  // The text range's own reactions.
  void followInsert(const TxChangeRecord& record);
  void followDelete(const TxChangeRecord& record);

  // Sets both ends at once (used by the range classes).
  void setEnds(LONG active, LONG anchor);
  // Moves End back by one when it is the story span's end (a collapsed
  // range moves as a whole): the story's final mark is never replaced.
  HRESULT protectFinalMark();
  // Tells the core's list bookkeeping that the paragraph whose mark is at
  // mark changed from before to after.
  static HRESULT updateParagraphList(IQVynDocument* document, QAttrBag* before, QAttrBag* after, LONG flags,
                                     LONG mark, bool merge);
  HRESULT ensureCursor();

 private:
  class ListenerFace final : public IQTextChangeListener {
   public:
    explicit ListenerFace(QTextSelection* owner) : m_owner(owner) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
      return m_owner->QueryInterface(iid, object);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return m_owner->AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return m_owner->Release(); }
    HRESULT STDMETHODCALLTYPE OnInsert(const TxChangeRecord* record) override;
    HRESULT STDMETHODCALLTYPE OnDelete(const TxChangeRecord* record) override;
    HRESULT STDMETHODCALLTYPE OnChange(const TxChangeRecord* record) override;
    HRESULT STDMETHODCALLTYPE OnFormatChange(DWORD flags) override;
    HRESULT STDMETHODCALLTYPE OnReplace(GCP, GCP, LONG, DWORD) override { return E_NOTIMPL; }

   private:
    QTextSelection* m_owner;
  };

  // Collapses at pos and finds the story anew. *lookupFailed tells that the
  // story was found but its span was not.
  HRESULT collapseAt(LONG pos, bool* lookupFailed);
  // After a lost story: collapses at 0 once; when that fails too the range
  // stays collapsed at 0 in story 8 and the failure is returned.
  HRESULT resetToStart();
  HRESULT findStorySpan(LONG pos, IQRangeClass** span) const;
  HRESULT applyParaCollapsed(QAttrBag* bag, LONG flags);
  HRESULT applyParaSpan(QAttrBag* bag, LONG flags);

  ListenerFace m_listener;
  InsertionPolicy m_policy;
  IUnknown* m_outer;
  LONG m_refs = 1;
  IQVynDocEventHub* m_hub = nullptr;
  LONG* m_endA;
  LONG* m_endB;
  LONG m_active = 0;
  LONG m_anchor = 0;
  IQTextStream* m_stream = nullptr;
  IQTextReader* m_cursor = nullptr;
  IQRangeClassMgr* m_classes = nullptr;
  IQRangeClass* m_storySpan = nullptr;
  IQVynSubDocuments* m_subdocs = nullptr;
  LONG m_story = VYN_STORY_NONE;
  IQVynDocument* m_document = nullptr;
  ULONG m_spanGeneration = 0;
};

// A bag made unshared from one the caller holds a reference on, with the
// special-character mark removed; the caller's reference passes to it.
HRESULT privateCharBag(QAttrBag** bag);
// A fresh empty bag of the word processor's character or paragraph type.
HRESULT newCharBag(QAttrBag** bag);
HRESULT newParaBag(QAttrBag** bag);

// What the core's list bookkeeping does when a paragraph's bag changes; the
// core installs it. merge: the change was applied as a merge with flags.
using ParagraphListHook = HRESULT (*)(IQVynDocument* document, QAttrBag* before, QAttrBag* after, LONG flags,
                                      LONG mark, bool merge);
void setParagraphListHook(ParagraphListHook hook);

}  // namespace vyn
