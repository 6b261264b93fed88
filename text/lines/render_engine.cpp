#include "render_engine.h"

#include <algorithm>
#include <chrono>
#include <new>

#include "engine_state.h"
#include "line_formatter.h"
#include "line_painter.h"
#include "line_record.h"
#include "platform/base/sync.h"

namespace textengine {

// ---- Clock ------------------------------------------------------------------

namespace {

DWORD SteadyTicks() {
  using namespace std::chrono;
  return static_cast<DWORD>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

TickSource g_ticks = SteadyTicks;

HRESULT QueuePendingHook(RenderEngine* owner, LinePainter* column) {
  owner->QueuePendingColumn(column);
  return S_OK;
}

HRESULT DropPendingHook(RenderEngine* owner, StreamPage* page) {
  owner->DropPendingOf(page);
  return S_OK;
}

const OwnerQueues kEngineQueues = {QueuePendingHook, DropPendingHook};

template <typename Seq, typename Pred>
void EraseIf(Seq& seq, Pred pred) {
  seq.erase(std::remove_if(seq.begin(), seq.end(), pred), seq.end());
}

}  // namespace

void SetTickSource(TickSource source) { g_ticks = source ? source : SteadyTicks; }
DWORD Ticks() { return g_ticks(); }

LONG g_relayoutBusy = 0;

void DetachFromOwner(RenderEngine* owner, StreamPage* page) {
  if (owner != nullptr) owner->Detach(page);
}

// ---- Life ---------------------------------------------------------------------

RenderEngine::RenderEngine(IQVynDocEventHub* hub, IQVynSubDocuments* subDocuments)
    : m_hub(hub), m_subDocuments(subDocuments) {
  if (m_subDocuments) m_subDocuments->AddRef();
  AddLiveObjects(1);
}

RenderEngine::~RenderEngine() {
  if (m_subDocuments) m_subDocuments->Release();
  if (m_hub) m_hub->RemoveListener(static_cast<IQTextChangeListener*>(this));
  // Pages outlive the engine only when their owners forgot to close them:
  // they must not call back into it.
  for (auto& list : lists) {
    for (StreamPage* page : list) page->owner = nullptr;
  }
  AddLiveObjects(-1);
}

HRESULT RenderEngine::Create(IQVynDocEventHub* hub, IQVynSubDocuments* subDocuments, IQRenderEngine** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  auto* engine = new (std::nothrow) RenderEngine(hub, subDocuments);
  if (engine == nullptr) return E_OUTOFMEMORY;
  SetOwnerQueues(&kEngineQueues);
  if (hub) hub->AddListener(kRenderEngineHubMask, nullptr, static_cast<IQTextChangeListener*>(engine));
  *out = engine;
  return S_OK;
}

HRESULT RenderEngine::QueryInterface(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  if (iid == IID_IQRenderEngine || iid == IID_IUnknown) {
    *out = static_cast<IQRenderEngine*>(this);
  } else if (iid == IID_IQTextChangeListener) {
    *out = static_cast<IQTextChangeListener*>(this);
  } else if (iid == IID_IQTextEditListener) {
    *out = static_cast<IQTextEditListener*>(this);
  } else {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

ULONG RenderEngine::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&m_count)); }

ULONG RenderEngine::Release() {
  if (m_count == 1) {
    delete this;
    return 0;
  }
  LONG count = InterlockedDecrement(&m_count);
  if (count == 0) delete this;
  return static_cast<ULONG>(count);
}

// ---- Pages --------------------------------------------------------------------

LONG RenderEngine::StoryAt(LONG position) const {
  LONG story = 9;  // stays 9 when the query fails
  if (m_subDocuments == nullptr || FAILED(m_subDocuments->FindSubDoc(position, &story))) return 9;
  return story;
}

HRESULT RenderEngine::AttachSource(IQRenderHost* context, LinePainter** outFirst) {
  if (context == nullptr) return E_INVALIDARG;
  IUnknown* service = nullptr;
  context->QueryService(IID_IQRenderIterator, &service);
  auto* iterator = static_cast<IQRenderIterator*>(service);
  int extent[2] = {0, 0};
  if (iterator) iterator->GetRange(extent);

  size_t list = kStoryInsideMain;
  TxSpan main{-1, 0};
  if (m_subDocuments) m_subDocuments->GetSubDocInfo(0, &main);
  const LONG start = extent[0], end = extent[0] + extent[1];
  const bool insideMain = main.gcp >= 0 && start >= main.gcp && end <= main.gcp + main.ccp;
  const bool equalsMain = start == main.gcp && end == main.gcp + main.ccp;
  if (!(insideMain && !equalsMain)) {
    LONG story = StoryAt(start);
    // A flow in no story (or an unanswered query) goes with the inner flows.
    if (story >= 0 && story < static_cast<LONG>(kStoryLists)) list = static_cast<size_t>(story);
  }

  StreamPage* page = nullptr;
  HRESULT hr;
  LinePainter* first = nullptr;
  try {
    page = NewStreamPage();
    page->deferredLayout = list == 0;
    hr = OpenStreamPage(page, this, context, iterator, &first);
  } catch (const std::bad_alloc&) {
    hr = E_OUTOFMEMORY;
  }
  if (iterator) iterator->Release();
  if (hr != S_OK) {
    if (page) CloseStreamPage(page);
    return S_FALSE;
  }
  lists[list].push_back(page);
  if (outFirst) *outFirst = first;
  return S_OK;
}

void RenderEngine::Detach(StreamPage* page) {
  for (auto& list : lists) EraseIf(list, [&](StreamPage* p) { return p == page; });
  auto onPage = [&](LinePainter* c) { return c->page == page; };
  EraseIf(dirtyColumns, onPage);
  EraseIf(pendingColumns, onPage);
  for (auto it = dirtyRects.begin(); it != dirtyRects.end();) {
    it = it->first->page == page ? dirtyRects.erase(it) : std::next(it);
  }
  if (firstDirtyMain && firstDirtyMain->page == page) firstDirtyMain = nullptr;
}

void RenderEngine::DropPendingOf(StreamPage* page) {
  EraseIf(pendingColumns, [&](LinePainter* c) { return c->page == page; });
}

namespace {

// Columns the line layout passes over: their first line belongs to what
// went before (a continued table row, a hidden paragraph), or a frame
// anchored before them stands there.
bool PassedOver(LinePainter* column) {
  if (!column->lines.empty()) {
    const LineRecord* first = column->lines.front();
    if (first->positions > 0 && (first->switches & (0x0010 | 0x0020 | 0x0400 | 0x4000)) != 0) return true;
  }
  return column->HasFloatBeforeStart() != 0;
}

}  // namespace

bool RenderEngine::FindColumnHolding(LONG position, LinePainter** out) {
  *out = nullptr;
  LinePainter* found = nullptr;
  for (size_t list : {size_t{0}, size_t{kStoryInsideMain}}) {
    for (StreamPage* page : lists[list]) {
      if (FindColumnAt(page, position, &found) == S_OK && found) break;
      found = nullptr;
    }
    if (found) break;
  }
  if (found == nullptr) {
    LONG story = StoryAt(position);
    if (story < 0 || story >= static_cast<LONG>(kStoryLists)) return false;
    for (StreamPage* page : lists[story]) {
      if (FindColumnAt(page, position, &found) == S_OK && found) break;
      found = nullptr;
    }
    if (found == nullptr) {
      // A position at a story's end belongs to that story: the column that
      // ends a flow of the story there holds it (text typed at the end).
      for (StreamPage* page : lists[story]) {
        LinePainter* last = page->cursor > 0 && page->cursor <= page->columns.size() ? page->columns[page->cursor - 1]
                                                                                    : nullptr;
        if (last != nullptr && last->AbsoluteEnd() == position) {
          found = last;
          break;
        }
      }
    }
    while (found != nullptr && found->box.parent != nullptr &&
           StoryAt(found->box.parent->AbsoluteStart()) == story) {
      found = found->box.parent;
    }
  }
  if (found == nullptr) return false;
  while (PassedOver(found)) {
    LinePainter* previous = nullptr;
    if (found->GetPrecedingColumn(1, &previous) != 0 || previous == nullptr) break;
    found = previous;
  }
  *out = found;
  return true;
}

// ---- Queues -------------------------------------------------------------------

void RenderEngine::QueueDirtyColumn(LinePainter* column, bool toFront) {
  if (std::find(dirtyColumns.begin(), dirtyColumns.end(), column) != dirtyColumns.end()) return;
  if (toFront) {
    dirtyColumns.push_front(column);
  } else {
    dirtyColumns.push_back(column);
  }
}

void RenderEngine::QueuePendingColumn(LinePainter* column) {
  for (LinePainter*& entry : pendingColumns) {
    if (entry == column || (entry->page == column->page && entry->start == column->start)) {
      entry = column;
      return;
    }
  }
  pendingColumns.push_back(column);
}

bool RenderEngine::NotPending(LinePainter* column) const {
  return std::find(pendingColumns.begin(), pendingColumns.end(), column) == pendingColumns.end();
}

void RenderEngine::RecordDirtyRect(LinePainter* column, const ObjectRect& rect) {
  auto [it, added] = dirtyRects.emplace(column, rect);
  if (!added) it->second = UnionRect(it->second, rect);
}

void RenderEngine::ReleaseFirstDirtyMain(LinePainter* current) {
  if (!changes.Empty()) return;
  if (current != nullptr && current->page != nullptr && current->page->next != nullptr &&
      current->index + 1 == ColumnCount(current->page)) {
    return;  // continued on a further page
  }
  firstDirtyMain = nullptr;
}

// ---- IQRenderEngine -------------------------------------------------------------

HRESULT RenderEngine::Invalidate(LONG position, LONG flags) {
  if (flags & 0x02) {
    Record(kChangeTail, position, 0);
  } else {
    Record(kChangeFormat, position, 1);
  }
  return S_OK;
}

HRESULT RenderEngine::UpdateLayout(LONG position, LONG count) { return Relayout(position, count, false); }

HRESULT RenderEngine::UpdateAll() { return Relayout(0, 0, true); }

HRESULT RenderEngine::GetLineCursor(const LONG range[2], LONG position, IQLineCursor** out) {
  if (out == nullptr || range == nullptr) return E_POINTER;
  *out = nullptr;
  LinePainter* column = nullptr;
  if (!FindColumnHolding(position, &column)) return E_FAIL;
  return CreateLineCursor(column->page, range[0], range[1], out);
}

HRESULT RenderEngine::TakeDirtyRect(LinePainter* column, LONG rect[4]) {
  auto it = dirtyRects.find(column);
  if (it == dirtyRects.end()) return S_FALSE;
  if (rect == nullptr) return E_POINTER;
  rect[0] = it->second.x;
  rect[1] = it->second.y;
  rect[2] = it->second.width;
  rect[3] = it->second.height;
  dirtyRects.erase(it);
  return S_OK;
}

// ---- Notifications --------------------------------------------------------------

HRESULT RenderEngine::OnTextReplaced(LONG start, LONG end, LONG delta, LONG tail) {
  if (tail != 0) Record(kChangeTail, start, end - start);
  if (delta > 0) {
    Record(kChangeText, start, delta);
  } else if (delta < 0) {
    Record(kChangeText, start, delta);
  } else {
    Record(kChangeFormat, start, end - start);
  }
  return S_OK;
}

HRESULT RenderEngine::OnDocumentChanged(DWORD flags) {
  if ((flags & 0x01) == 0 || m_subDocuments == nullptr) return S_OK;
  TxSpan main{0, 0};
  m_subDocuments->GetSubDocInfo(0, &main);
  Record(kChangeStory, main.gcp, main.ccp);
  return S_OK;
}

HRESULT RenderEngine::OnInsert(const TxChangeRecord* r) { return r ? OnTextInserted(r->position, r->count, r->flags) : S_OK; }
HRESULT RenderEngine::OnDelete(const TxChangeRecord* r) { return r ? OnTextDeleted(r->position, r->count, r->flags) : S_OK; }
HRESULT RenderEngine::OnChange(const TxChangeRecord* r) { return r ? OnTextEdited(r->position, r->count, r->flags) : S_OK; }
HRESULT RenderEngine::OnFormatChange(DWORD flags) { return OnDocumentChanged(flags); }
HRESULT RenderEngine::OnReplace(GCP start, GCP end, LONG delta, DWORD flag) {
  return OnTextReplaced(start, end, delta, static_cast<LONG>(flag));
}

HRESULT RenderEngine::OnTextInserted(GCP gcp, CCP ccp, DWORD) {
  Record(kChangeText, gcp, ccp);
  return S_OK;
}
HRESULT RenderEngine::OnTextDeleted(GCP gcp, CCP ccp, DWORD) {
  Record(kChangeText, gcp, -ccp);
  return S_OK;
}
HRESULT RenderEngine::OnTextEdited(GCP gcp, CCP ccp, DWORD flags) {
  Record((flags & 0x04) ? kChangeTail : kChangeFormat, gcp, ccp);
  return S_OK;
}
HRESULT RenderEngine::OnEditState(DWORD state) { return OnDocumentChanged(state); }
HRESULT RenderEngine::OnCharPropsChanged(GCP gcp, CCP ccp, DWORD) {
  Record(kChangeFormat, gcp, ccp);
  return S_OK;
}
HRESULT RenderEngine::OnParaPropsChanged(GCP gcp, CCP ccp, DWORD, QAttrBag*, QAttrBag*) {
  Record(kChangeFormat, gcp, ccp);
  return S_OK;
}
HRESULT RenderEngine::OnPropsReplaced(GCP gcp, CCP ccp, DWORD flags) { return OnTextEdited(gcp, ccp, flags); }

// ---- Time-sliced relayout ----------------------------------------------------------

namespace {

LONG PageNumberOfGroup(LinePainter* column) {
  auto* group = static_cast<ColumnGroup*>(column->box.group);
  return group ? group->Count() : -1;
}

struct BusyFlag {
  BusyFlag() { g_relayoutBusy = 1; }
  ~BusyFlag() { g_relayoutBusy = 0; }
};

}  // namespace

bool RenderEngine::Pending(LONG position, LONG count, LONG key) const {
  const auto bound = static_cast<uint32_t>(position + count);
  ChangeRecord first{};
  if (changes.PeekFirstChange(&first) && static_cast<uint32_t>(first.position) <= bound) return true;
  for (LinePainter* column : dirtyColumns) {
    const auto start = static_cast<uint32_t>(column->AbsoluteStart());
    const auto end = static_cast<uint32_t>(column->AbsoluteEnd());
    if (bound <= start || bound < end) return true;
    if (key != -1 && key == column->PageNumber()) return true;
  }
  if (!pendingColumns.empty()) {
    if (!lists[0].empty() && static_cast<uint32_t>(lists[0].front()->state.frontierStart) < bound) return true;
    if (key != -1) {
      for (LinePainter* column : pendingColumns) {
        if (key == column->PageNumber()) return true;
      }
    }
  }
  return false;
}

void RenderEngine::RunStep(LONG* key) {
  // The key is read before the step: a restarted flow may replace the column.
  auto takeKey = [&](LinePainter* column) {
    if (*key == -1) *key = PageNumberOfGroup(column);
  };
  if (dirtyColumns.empty()) {
    ChangeRecord record{};
    if (changes.TakeFirstChange(&record)) ProcessChange(record);
    if (dirtyColumns.empty() && !pendingColumns.empty()) {
      LinePainter* taken = pendingColumns.front();
      pendingColumns.pop_front();
      takeKey(taken);
      if (!taken->laidOut && taken->page->formatter) {
        ++taken->page->layouts;
        taken->page->formatter->LayoutColumn(taken);
      }
    }
  } else {
    LinePainter* taken = dirtyColumns.front();
    dirtyColumns.pop_front();
    takeKey(taken);
    if (!taken->laidOut) {
      ++columnsRelaid;
      RelayoutChangedColumn(this, taken);
    }
  }
}

LONG RenderEngine::Relayout(LONG position, LONG count, bool force) {
  if (!force && !Pending(position, count, -1)) return 0;
  const DWORD started = Ticks();
  if (g_relayoutBusy) return 1;
  BusyFlag busy;
  AddRef();  // a step may release the view's last reference
  LONG key = -1;
  for (;;) {
    ++stepsRun;
    if (dirtyColumns.empty() && changes.Empty() && pendingColumns.empty()) break;
    try {
      RunStep(&key);
    } catch (...) {
      // A failed step ends that step only.
    }
    if (Ticks() - started <= kRelayoutBudgetMs) continue;
    if (!Pending(position, count, key)) break;
  }
  Release();
  return 0;
}

void RenderEngine::MarkDirty(LinePainter* column, const ChangeRecord& record) {
  column->laidOut = false;
  PageState& state = column->page->state;
  if (state.changes.empty() || record.position <= state.changes.front().position) {
    state.changes.clear();
    state.changes.push_back(record);
    if (record.kind == kChangeText && state.frontierCount != 0) {
      state.frontierStart += record.count;
      state.frontierCount += record.count;
    }
  }
  QueueDirtyColumn(column, false);
}

void RenderEngine::ProcessChange(const ChangeRecord& record) {
  const LONG story = StoryAt(record.position);
  if (story == VYN_STORY_HEADERS) {
    // Several pages show the same header text: each gets the change.
    for (StreamPage* page : lists[VYN_STORY_HEADERS]) {
      LinePainter* column = nullptr;
      if (FindColumnAt(page, record.position, &column) != S_OK || column == nullptr) continue;
      while (column->box.parent != nullptr && StoryAt(column->box.parent->AbsoluteStart()) == story) {
        column = column->box.parent;
      }
      MarkDirty(column, record);
    }
  } else if (story != 9) {
    LinePainter* column = nullptr;
    if (FindColumnHolding(record.position, &column)) {
      if (story == 0 && firstDirtyMain != nullptr && column->index >= firstDirtyMain->index) {
        // The relayout from the first dirty main column reaches it.
        if (changes.Empty()) firstDirtyMain = nullptr;
      } else {
        MarkDirty(column, record);
        if (story == 0 && (firstDirtyMain == nullptr || column->index < firstDirtyMain->index)) {
          firstDirtyMain = column;
        }
      }
    }
  }
  if (record.kind == kChangeText) {
    // Positions after the change moved: flows take their extents again.
    for (size_t i = 0; i < kStoryInsideMain; ++i) {
      for (StreamPage* page : lists[i]) {
        if (!page->iterator) continue;
        int range[2] = {0, 0};
        page->iterator->GetRange(range);
        page->flowStart = range[0];
        page->flowLength = range[1];
      }
    }
  }
}

}  // namespace textengine

HRESULT _TxCreateRenderEngine(IQVynDocEventHub* hub, IQVynSubDocuments* subDocuments, IQRenderEngine** out) {
  return textengine::RenderEngine::Create(hub, subDocuments, out);
}
