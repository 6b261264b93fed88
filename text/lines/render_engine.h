#pragma once

// RenderEngine: keeps the laid-out text of one view up to date. Pages opened
// for the view's render contexts are filed in nine story lists; document
// edits become change records, worked off later in time slices one column at
// a time (a changed column again, or the next column of a flow whose first
// layout is unfinished). The engine owns no page: a page's owner closes it,
// and closing detaches it from the engine.

#include <deque>
#include <map>
#include <vector>

#include "change_list.h"
#include "stream_page.h"
#include "text/lines.h"
#include "text/store.h"
#include "writer/core.h"

namespace textengine {

inline constexpr size_t kStoryLists = 9;
inline constexpr size_t kStoryInsideMain = 8;  // flows strictly inside the main story, or in no story
inline constexpr DWORD kRenderEngineHubMask = 0x18;
inline constexpr DWORD kRelayoutBudgetMs = 50;

// The clock the relayout's budget reads (milliseconds); tests put their own
// in place, null restores the steady clock.
using TickSource = DWORD (*)();
void SetTickSource(TickSource source);
DWORD Ticks();

// Set while any engine's relayout runs (no nested relayout).
extern LONG g_relayoutBusy;

class RenderEngine final : public IQRenderEngine, public IQTextChangeListener, public IQTextEditListener {
 public:
  static HRESULT Create(IQVynDocEventHub* hub, IQVynSubDocuments* subDocuments, IQRenderEngine** out);

  // IUnknown (shared by the three faces)
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  // IQRenderEngine
  HRESULT STDMETHODCALLTYPE AttachSource(IQRenderHost* context, LinePainter** outFirst) override;
  HRESULT STDMETHODCALLTYPE Invalidate(LONG position, LONG flags) override;
  HRESULT STDMETHODCALLTYPE UpdateLayout(LONG position, LONG count) override;
  HRESULT STDMETHODCALLTYPE UpdateAll() override;
  HRESULT STDMETHODCALLTYPE GetLineCursor(const LONG range[2], LONG position, IQLineCursor** out) override;
  HRESULT STDMETHODCALLTYPE TakeDirtyRect(LinePainter* column, LONG rect[4]) override;

  // IQTextChangeListener (the document's change hub)
  HRESULT STDMETHODCALLTYPE OnInsert(const TxChangeRecord* record) override;
  HRESULT STDMETHODCALLTYPE OnDelete(const TxChangeRecord* record) override;
  HRESULT STDMETHODCALLTYPE OnChange(const TxChangeRecord* record) override;
  HRESULT STDMETHODCALLTYPE OnFormatChange(DWORD flags) override;
  HRESULT STDMETHODCALLTYPE OnReplace(GCP start, GCP end, LONG delta, DWORD flag) override;

  // IQTextEditListener (the text store)
  HRESULT STDMETHODCALLTYPE OnTextInserted(GCP gcp, CCP ccp, DWORD flags) override;
  HRESULT STDMETHODCALLTYPE OnTextDeleted(GCP gcp, CCP ccp, DWORD flags) override;
  HRESULT STDMETHODCALLTYPE OnTextEdited(GCP gcp, CCP ccp, DWORD flags) override;
  HRESULT STDMETHODCALLTYPE OnEditState(DWORD state) override;
  HRESULT STDMETHODCALLTYPE OnCharPropsChanged(GCP gcp, CCP ccp, DWORD kind) override;
  HRESULT STDMETHODCALLTYPE OnParaPropsChanged(GCP gcp, CCP ccp, DWORD kind, QAttrBag* before,
                                               QAttrBag* after) override;
  HRESULT STDMETHODCALLTYPE OnPropsReplaced(GCP gcp, CCP ccp, DWORD kind) override;

  // A replacement of [start, end) that changed the length by delta; tail:
  // everything from start on is to be laid out again.
  HRESULT OnTextReplaced(LONG start, LONG end, LONG delta, LONG tail);
  // Whole-story change of the main story when flags has bit 0x01.
  HRESULT OnDocumentChanged(DWORD flags);

  // ---- Inside the engine ----
  void Detach(StreamPage* page);
  // true when a column holds the position (the column is in out); false
  // with null otherwise.
  bool FindColumnHolding(LONG position, LinePainter** out);
  void QueueDirtyColumn(LinePainter* column, bool toFront);
  void QueuePendingColumn(LinePainter* column);
  bool NotPending(LinePainter* column) const;
  // 0 done, 1 when a relayout already runs.
  LONG Relayout(LONG position, LONG count, bool force);
  bool Pending(LONG position, LONG count, LONG key) const;
  void ProcessChange(const ChangeRecord& record);
  // Stores the changed rectangle of a column; a rectangle not yet taken grows
  // to hold both.
  void RecordDirtyRect(LinePainter* column, const ObjectRect& rect);
  // Clears the first dirty main column once nothing waits for it.
  void ReleaseFirstDirtyMain(LinePainter* current);
  void DropPendingOf(StreamPage* page);
  // One relayout step; key: the page number of the first column taken.
  void RunStep(LONG* key);
  LONG StoryAt(LONG position) const;

  std::vector<StreamPage*> lists[kStoryLists];
  ChangeList changes;
  std::deque<LinePainter*> dirtyColumns;
  std::deque<LinePainter*> pendingColumns;
  std::map<LinePainter*, ObjectRect> dirtyRects;
  LinePainter* firstDirtyMain = nullptr;
  // Every change recorded, merged or not, when set (tests).
  std::vector<ChangeRecord>* changeLog = nullptr;
  LONG stepsRun = 0;  // relayout steps since creation (counted for tests and benchmarks)
  LONG columnsRelaid = 0;
  LONG linesRelaid = 0;  // lines the relays of changed columns laid out again

 private:
  RenderEngine(IQVynDocEventHub* hub, IQVynSubDocuments* subDocuments);
  ~RenderEngine();
  void Record(LONG kind, LONG position, LONG count) {
    if (changeLog) changeLog->push_back({kind, position, count});
    changes.AddChange(kind, position, count);
  }
  void MarkDirty(LinePainter* column, const ChangeRecord& record);

  LONG volatile m_count = 1;
  IQVynDocEventHub* m_hub;                // not referenced
  IQVynSubDocuments* m_subDocuments;      // referenced
};

// Lays a column taken from the dirty queue out again.
LONG RelayoutChangedColumn(RenderEngine* engine, LinePainter* column);

// A line cursor over a page, bound to [start, start + length).
HRESULT CreateLineCursor(StreamPage* page, LONG start, LONG length, IQLineCursor** out);
// For tests: the levels a cursor holds and the flags of its bottom level.
size_t CursorDepth(IQLineCursor* cursor);
void CursorBottomFlags(IQLineCursor* cursor, bool* beforeStart, bool* afterEnd);

}  // namespace textengine
