#pragma once

// StreamPage: the columns into which one flow was laid, the formatter that
// lays them out and the layout services the flow's text arrives through.

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/base/com_ptr.h"
#include "text/lines.h"

struct LinePainter;

namespace textengine {

// The formatter a page runs. Counted engine object: the count changes with
// interlocked operations, and each formatter counts two live objects.
class LineFormatter {
 public:
  LineFormatter();
  virtual ~LineFormatter();
  LineFormatter(const LineFormatter&) = delete;
  LineFormatter& operator=(const LineFormatter&) = delete;
  ULONG AddRef();
  ULONG Release();
  // Copies the page's services and starts at its flow start.
  virtual HRESULT Bind(StreamPage* page);
  // Lays the whole flow out into columns; answers a layout step code or a
  // failure. The line placement that does this is not built yet.
  virtual HRESULT LayOutFlow();
  // Lays one column out again; 1 when that ended the flow. The line placement
  // that does this is not built yet.
  virtual HRESULT LayoutColumn(LinePainter* column);
  virtual void FinishFlow() {}
  // The column being filled, null when none.
  virtual LinePainter* CurrentColumn() const { return nullptr; }
  // The formatter's position relative to the flow start.
  virtual LONG CurrentPosition() const { return 0; }
  // Characters held by the line being filled.
  virtual LONG PendingLineChars() const { return 0; }

 private:
  LONG volatile m_count = 1;
};

// Makes the formatter for a page; tests put their own in place.
using LineFormatterFactory = LineFormatter* (*)();
LineFormatter* CreateLineFormatter();
void SetLineFormatterFactory(LineFormatterFactory factory);  // null restores the built-in one

struct ChangeRecord {
  LONG kind;
  LONG position;
  LONG count;
};

struct PageState {
  std::deque<ChangeRecord> changes;
  LONG frontierStart = 0;
  LONG frontierCount = 0;
  std::vector<LONG> columnStarts;
};

class RenderEngine;  // a page's owner

}  // namespace textengine

struct StreamPage {
  platform::ComPtr<IQRenderHost> context;
  platform::ComPtr<IQPapxInterpreter> interpreter;
  platform::ComPtr<IQRenderIterator> iterator;
  platform::ComPtr<IQFlowSite> flowSite;
  bool laidOut = false;
  std::vector<LinePainter*> columns;
  size_t cursor = 0;  // columns before it are in use, the rest pooled
  textengine::LineFormatter* formatter = nullptr;
  textengine::RenderEngine* owner = nullptr;
  bool deferredLayout = false;
  LONG flowStart = 0;
  LONG flowLength = 0;
  StreamPage* previous = nullptr;
  StreamPage* next = nullptr;
  textengine::PageState state;
  // Layout steps a render engine ran on the page (line cursors made before
  // the current count are stale).
  LONG layouts = 0;
};

namespace textengine {

StreamPage* NewStreamPage();
HRESULT OpenStreamPage(StreamPage* page, RenderEngine* owner, IQRenderHost* context, IQRenderIterator* iterator,
                       LinePainter** outFirst);
HRESULT LayOutOnce(StreamPage* page);
LONG ColumnCount(const StreamPage* page);
HRESULT FindColumnAt(StreamPage* page, LONG position, LinePainter** out);
LONG DiscardColumnsFrom(StreamPage* page, LinePainter* column);
// Moves the start of a column (and of the laid-out columns after it) so that
// it follows the column before it, or by shift when it is the first.
LONG ShiftColumnStarts(LinePainter* column, LONG shift);
LONG SetNextPage(StreamPage* page, LinePainter* column);
LONG SetPreviousPage(StreamPage* page, LinePainter* column);
LONG CloseStreamPage(StreamPage* page);
// A page of one nested column: the outermost column drops the notes reserved
// from the nested column's start on.
void TrimSoleColumn(StreamPage* page);
void DestroyStreamPage(StreamPage* page);
// Detaching from an owner belongs to the render engine.
void DetachFromOwner(RenderEngine* owner, StreamPage* page);

// What a page's owner (the render engine) keeps for the formatter: the
// columns from which a flow's first layout goes on step by step, and its
// pending work for a page. The render engine installs these; until one is
// installed the calls answer E_NOTIMPL.
struct OwnerQueues {
  // Queues a column whose flow's layout continues from it in a later step.
  HRESULT (*queuePendingColumn)(RenderEngine* owner, LinePainter* column);
  // Clears the owner's pending flag and its queue of pending entries.
  HRESULT (*dropPending)(RenderEngine* owner, StreamPage* page);
};
void SetOwnerQueues(const OwnerQueues* queues);  // null: none installed
HRESULT QueuePendingColumn(RenderEngine* owner, LinePainter* column);
HRESULT DropOwnerPending(RenderEngine* owner, StreamPage* page);

// The module's one column factory (never freed).
IQColumnFactory* StaticColumnFactory();

}  // namespace textengine
