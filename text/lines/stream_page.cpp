#include "stream_page.h"

#include <exception>
#include <new>

#include <algorithm>

#include "engine_state.h"
#include "float_manager.h"
#include "line_formatter.h"
#include "line_painter.h"
#include "platform/base/sync.h"

namespace textengine {

// ---- Formatter ------------------------------------------------------------

LineFormatter::LineFormatter() { AddLiveObjects(2); }
LineFormatter::~LineFormatter() { AddLiveObjects(-2); }

ULONG LineFormatter::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&m_count)); }

ULONG LineFormatter::Release() {
  // A release at count 1 destroys without decrementing.
  if (m_count == 1) {
    delete this;
    return 0;
  }
  LONG count = InterlockedDecrement(&m_count);
  if (count == 0) delete this;
  return static_cast<ULONG>(count);
}

HRESULT LineFormatter::Bind(StreamPage*) { return S_OK; }
HRESULT LineFormatter::LayOutFlow() { return E_NOTIMPL; }
HRESULT LineFormatter::LayoutColumn(LinePainter*) { return E_NOTIMPL; }

namespace {
LineFormatter* BuiltInFormatter() { return NewTextLineFormatter(); }
LineFormatterFactory g_formatterFactory = BuiltInFormatter;
}  // namespace

LineFormatter* CreateLineFormatter() { return g_formatterFactory(); }
void SetLineFormatterFactory(LineFormatterFactory factory) {
  g_formatterFactory = factory ? factory : BuiltInFormatter;
}

namespace {
const OwnerQueues* g_ownerQueues = nullptr;
}  // namespace

void SetOwnerQueues(const OwnerQueues* queues) { g_ownerQueues = queues; }

HRESULT QueuePendingColumn(RenderEngine* owner, LinePainter* column) {
  if (owner == nullptr || column == nullptr) return E_INVALIDARG;
  if (g_ownerQueues == nullptr || g_ownerQueues->queuePendingColumn == nullptr) return E_NOTIMPL;
  return g_ownerQueues->queuePendingColumn(owner, column);
}

HRESULT DropOwnerPending(RenderEngine* owner, StreamPage* page) {
  if (owner == nullptr || page == nullptr) return E_INVALIDARG;
  if (g_ownerQueues == nullptr || g_ownerQueues->dropPending == nullptr) return E_NOTIMPL;
  return g_ownerQueues->dropPending(owner, page);
}

// ---- Column factory -------------------------------------------------------

namespace {

class ColumnFactory final : public IQColumnFactory {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (iid == IID_IQColumnFactory || iid == IID_IUnknown) {
      *out = static_cast<IQColumnFactory*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++m_count); }
  // The module keeps its own reference, so the count never reaches 0.
  ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(m_count > 1 ? --m_count : m_count); }

  HRESULT STDMETHODCALLTYPE NextColumn(const ColumnBox* box, StreamPage* page, IQFloatManager* floats,
                                       LinePainter** out) override {
    if (box == nullptr || page == nullptr || out == nullptr) return E_INVALIDARG;
    LinePainter* column;
    if (page->cursor < page->columns.size()) {
      column = page->columns[page->cursor];
    } else {
      column = new LinePainter(page, static_cast<LONG>(page->columns.size()));
      page->columns.push_back(column);
    }
    column->Reset(*box, floats);
    ++page->cursor;
    *out = column;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Reserved(void*, void** out) override {
    if (out) *out = nullptr;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE CreateFloatManager(const LONG* geometry, IQFloatManager** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (geometry == nullptr) return E_INVALIDARG;
    FloatGeometry g{};
    std::copy(geometry, geometry + 11, &g.pageX);
    *out = textengine::CreateFloatManager(g);
    return S_OK;
  }

 private:
  LONG m_count = 1;
};

}  // namespace

IQColumnFactory* StaticColumnFactory() {
  static ColumnFactory* factory = new ColumnFactory();  // lives for the process
  return factory;
}

// ---- Stream page ----------------------------------------------------------

StreamPage* NewStreamPage() { return new StreamPage(); }

HRESULT OpenStreamPage(StreamPage* page, RenderEngine* owner, IQRenderHost* context, IQRenderIterator* iterator,
                       LinePainter** outFirst) {
  page->owner = owner;
  page->context = platform::ComPtr<IQRenderHost>(context);
  page->iterator.reset();
  if (iterator != nullptr) {
    page->iterator = platform::ComPtr<IQRenderIterator>(iterator);
  } else {
    IUnknown* service = nullptr;
    context->QueryService(IID_IQRenderIterator, &service);
    page->iterator = platform::ComPtr<IQRenderIterator>::adopt(static_cast<IQRenderIterator*>(service));
  }
  // Without a source the page has no range to lay out.
  if (!page->iterator) return E_FAIL;
  int range[2] = {0, 0};
  page->iterator->GetRange(range);
  page->flowStart = range[0];
  page->flowLength = range[1];

  IUnknown* service = nullptr;
  HRESULT hr = context->QueryService(IID_IQPapxInterpreter, &service);
  if (FAILED(hr) || service == nullptr) {
    if (service) service->Release();
    return FAILED(hr) ? hr : E_NOINTERFACE;
  }
  page->interpreter = platform::ComPtr<IQPapxInterpreter>::adopt(static_cast<IQPapxInterpreter*>(service));
  service = nullptr;
  hr = context->QueryService(IID_IQFlowSite, &service);
  if (FAILED(hr) || service == nullptr) {
    if (service) service->Release();
    return FAILED(hr) ? hr : E_NOINTERFACE;
  }
  page->flowSite = platform::ComPtr<IQFlowSite>::adopt(static_cast<IQFlowSite*>(service));
  page->flowSite->SetColumnFactory(StaticColumnFactory());

  page->formatter = CreateLineFormatter();
  page->formatter->Bind(page);
  if (owner == nullptr) page->deferredLayout = false;

  hr = LayOutOnce(page);
  if (hr == S_OK && outFirst != nullptr) *outFirst = page->columns.empty() ? nullptr : page->columns.front();
  return hr;
}

HRESULT LayOutOnce(StreamPage* page) {
  if (page->laidOut) return S_OK;
  if (page->formatter == nullptr) return E_FAIL;
  HRESULT hr;
  try {
    hr = page->formatter->LayOutFlow();
  } catch (...) {
    // The page stays not laid out; the failure is reported, not hidden.
    return E_FAIL;
  }
  page->laidOut = true;
  return hr;
}

LONG ColumnCount(const StreamPage* page) { return static_cast<LONG>(page->cursor); }

HRESULT FindColumnAt(StreamPage* page, LONG position, LinePainter** out) {
  if (page->columns.empty()) return S_FALSE;
  for (size_t i = 0; i < page->cursor && i < page->columns.size(); ++i) {
    LinePainter* column = page->columns[i];
    auto first = static_cast<uint32_t>(page->flowStart + column->start);
    auto end = static_cast<uint32_t>(page->flowStart + column->end);
    auto at = static_cast<uint32_t>(position);
    if (first <= at && at < end) {
      *out = column;
      return S_OK;
    }
  }
  *out = nullptr;
  return S_FALSE;
}

LONG DiscardColumnsFrom(StreamPage* page, LinePainter* column) {
  size_t from = static_cast<size_t>(column->index);
  if (from >= page->columns.size() || page->columns[from] != column) return 0;
  for (size_t i = from; i < page->columns.size(); ++i) {
    page->columns[i]->Clearing();
    if (i > from) delete page->columns[i];
  }
  // The given column leaves the array alive: its caller still uses it.
  page->columns.resize(from);
  return 0;
}

LONG ShiftColumnStarts(LinePainter* column, LONG shift) {
  StreamPage* page = column->page;
  auto index = static_cast<size_t>(column->index);
  LONG start = index > 0 ? page->columns[index - 1]->end : column->start + shift;
  for (size_t i = index; i < page->columns.size(); ++i) {
    LinePainter* current = page->columns[i];
    if (i > index && !current->laidOut) break;
    LONG old = current->startCopy;
    current->start = current->startCopy = start;
    current->end += start - old;
    start = current->end;
  }
  return 0;
}

LONG SetNextPage(StreamPage* page, LinePainter* column) {
  if (column == nullptr) {
    page->next = nullptr;
    return 0;
  }
  page->next = column->page;
  column->page->previous = page;
  return 0;
}

LONG SetPreviousPage(StreamPage* page, LinePainter* column) {
  if (column == nullptr) {
    page->previous = nullptr;
    return 0;
  }
  page->previous = column->page;
  column->page->next = page;
  return 0;
}

LONG CloseStreamPage(StreamPage* page) {
  if (page->owner != nullptr) DetachFromOwner(page->owner, page);
  if (page->previous != nullptr && page->previous->next == page) page->previous->next = nullptr;
  if (page->next != nullptr && page->next->previous == page) page->next->previous = nullptr;
  DestroyStreamPage(page);
  return 0;
}

void TrimSoleColumn(StreamPage* page) {
  if (page->columns.size() != 1) return;
  LinePainter* column = page->columns.front();
  if (column->outermost != column) column->outermost->TrimNoteArea(column->AbsoluteStart());
}

void DestroyStreamPage(StreamPage* page) {
  // Children first would be nicer, but a column unlinks itself from its
  // parent and children whichever goes first.
  for (LinePainter* column : page->columns) column->Detach();
  for (LinePainter* column : page->columns) delete column;
  page->columns.clear();
  if (page->formatter != nullptr) {
    page->formatter->Release();
    page->formatter = nullptr;
  }
  page->flowSite.reset();
  page->iterator.reset();
  page->interpreter.reset();
  page->context.reset();
  delete page;
}

}  // namespace textengine

// ---- Export ---------------------------------------------------------------

HRESULT _TxCreateStreamPage(IQRenderHost* context, LinePainter** outColumn, LONG) {
  if (context == nullptr) return E_INVALIDARG;
  StreamPage* page = nullptr;
  LinePainter* first = nullptr;
  HRESULT hr;
  try {
    page = textengine::NewStreamPage();
    hr = textengine::OpenStreamPage(page, nullptr, context, nullptr, &first);
  } catch (const std::bad_alloc&) {
    if (page == nullptr) return E_OUTOFMEMORY;
    hr = E_OUTOFMEMORY;
  }
  if (hr != S_OK) {
    // Nobody could close a page whose column was never handed out.
    textengine::CloseStreamPage(page);
    return S_FALSE;
  }
  if (outColumn != nullptr) *outColumn = first;
  return S_OK;
}
