#include "writer/core/view/vyn_view.h"

#include <new>

#include "foundation/module_binding.h"
#include "platform/com/class_registry.h"
#include "platform/qzxml/qzxml.h"
#include "shell/task_pane.h"
#include "text/lines.h"
#include "writer/application.h"
#include "writer/core/server/attribute_set_store.h"
#include "writer/view.h"

namespace vyn::view {

namespace {

// The view attribute set's table, in its order; flags A and B are bit sets.
constexpr comserver::AttrDefEntry kViewEntries[] = {
    {0xA0030000, nullptr, 0},     {kViewZoomPageFit, nullptr, 0},     {kViewZoomPageColumns, nullptr, 0},
    {kViewZoomPageRows, nullptr, 0}, {kViewFlagsA, nullptr, 2},       {kViewFlagsB, nullptr, 2},
    {kViewRevisionsMode, nullptr, 0}, {kViewBalloonWidthType, nullptr, 0}, {kViewBalloonWidth, nullptr, 0},
    {kViewBalloonSide, nullptr, 0},  {kViewBalloonLines, nullptr, 0}, {kViewComments, nullptr, 0},
    {kViewFieldShading, nullptr, 0}, {kViewValue, nullptr, 0},
};
constexpr comserver::AttrDefault kViewDefaults[] = {
    {comserver::kAttrKindInterface, 0}, {comserver::kAttrKindValue, 0}, {comserver::kAttrKindValue, 99},
    {comserver::kAttrKindValue, 1},     {comserver::kAttrKindValue, 9}, {comserver::kAttrKindValue, 4},
    {comserver::kAttrKindValue, 0},     {comserver::kAttrKindValue, 1}, {comserver::kAttrKindValue, 3120},
    {comserver::kAttrKindValue, 1},     {comserver::kAttrKindValue, 1}, {comserver::kAttrKindValue, 1},
    {comserver::kAttrKindValue, 0},     {comserver::kAttrKindValue, 1},
};
static_assert(sizeof(kViewEntries) / sizeof(kViewEntries[0]) == sizeof(kViewDefaults) / sizeof(kViewDefaults[0]));
constexpr comserver::AttrDefinition kViewDefinition = {
    3, static_cast<LONG>(sizeof(kViewEntries) / sizeof(kViewEntries[0])), kViewEntries, kViewDefaults};

ViewSelectionFactory g_selectionFactory = nullptr;

// Binds one entry of the interface logic.
template <typename Fn>
HRESULT bindUi(const WCHAR* entry, Fn* fn) {
  FARPROC proc = nullptr;
  HRESULT hr = LoadModuleProc(kUiModule, entry, &proc);
  *fn = reinterpret_cast<Fn>(proc);
  return hr;
}

HRESULT appEvents(IUnknown* owner, ComPtr<IQAppEvents>& events) {
  if (owner == nullptr) return E_NOINTERFACE;
  return owner->QueryInterface(IID_IQAppEvents, events.putVoid());
}

}  // namespace

HRESULT LoadModuleProc(const WCHAR* moduleName, const WCHAR* entryName, FARPROC* proc) {
  if (proc == nullptr) return E_POINTER;
  *proc = nullptr;
  HMODULE module = _Xloadlibrary(moduleName, 0);
  if (module == nullptr) return CO_E_DLLNOTFOUND;
  return _Xgetprocaddr(module, entryName, proc) != nullptr ? S_OK : E_FAIL;
}

void SetViewSelectionFactory(ViewSelectionFactory factory) { g_selectionFactory = factory; }

QVynView* QVynView::create() { return new (std::nothrow) QVynView(); }

QVynView::QVynView() {
  m_viewFace.owner = this;
  m_taskPane.owner = this;
}

HRESULT QVynView::TaskPaneFace::QueryInterface(REFIID iid, void** o) {
  if (o == nullptr) return E_POINTER;
  if (iid == IID_IQTextChangeListener) {
    *o = static_cast<IQTextChangeListener*>(this);
    AddRef();
    return S_OK;
  }
  return owner->QueryInterface(iid, o);
}

QVynView::~QVynView() = default;

HRESULT QVynView::QueryInterface(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  if (iid == IID_IUnknown) {
    *out = static_cast<IUnknown*>(this);
  } else if (iid == IID_IQVynView) {
    *out = static_cast<IQVynView*>(&m_viewFace);
  } else {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

ULONG QVynView::Release() {
  ULONG left = --m_refs;
  if (left == 0) delete this;
  return left;
}

void QVynView::Bind(IUnknown* owner, IUnknown* document, IShellControlHost* shellView) {
  m_owner = owner;
  m_document = document;
  m_shellView = shellView;
}

HRESULT QVynView::InitView(IShellControlHost* shellView, IQVynDocument* document, IQVynApp* owner) {
  Busy busy(this);
  return SetUp(shellView, document, owner);
}

HRESULT QVynView::SetUp(IShellControlHost* shellView, IQVynDocument* document, IQVynApp* owner) {
  if (document == nullptr || owner == nullptr) return E_INVALIDARG;
  m_app = owner;
  m_owner = owner;
  m_document = document;
  m_shellView = shellView;
  IUnknown* self = static_cast<IUnknown*>(this);

  if (g_selectionFactory == nullptr) return E_NOTIMPL;
  ComPtr<IUnknown> selection;
  HRESULT hr = g_selectionFactory(document, owner, this, selection.put());
  if (FAILED(hr)) return hr;
  m_selection = std::move(selection);

  ComPtr<IUnknown> global;
  if (FAILED(hr = owner->QueryUilGlobal(global.put()))) return hr;

  CreateUilControlFn createControl = nullptr;
  if (FAILED(hr = bindUi(u"_TxCreateUilControl", &createControl))) return hr;
  // The interface logic takes the application where a layout mode might
  // be expected: its initialisation registers the view tools with it.
  ComPtr<IQUilControl> control;
  if (FAILED(createControl(owner, self, global.get(), control.put()))) return S_OK;
  m_uilControl = std::move(control);

  if (FAILED(hr = MakeListenerList())) return hr;

  ComPtr<IQVynSubDocuments> stories;
  ComPtr<IQVynDocEventHub> hub;
  if (FAILED(document->QueryDocumentService(IID_IQVynSubDocuments, stories.putVoid())) || !stories ||
      FAILED(document->QueryDocumentService(IID_IQVynDocEventHub, hub.putVoid())) || !hub) {
    return E_FAIL;
  }
  IQRenderEngine* renderEngine = nullptr;
  if (FAILED(_TxCreateRenderEngine(hub.get(), stories.get(), &renderEngine)) || renderEngine == nullptr) return E_FAIL;
  m_renderEngine = ComPtr<IUnknown>::adopt(renderEngine);

  if (FAILED(hr = CreateLayoutEngine(m_mode, 0))) return hr;

  InitializeUilControlFn initControl = nullptr;
  if (FAILED(hr = bindUi(u"_TxInitializeUilControl", &initControl))) return hr;
  if (FAILED(initControl(owner, self, m_uilControl.get()))) return S_OK;

  ConnectViewEventFn connect = nullptr;
  if (FAILED(hr = bindUi(u"_TxConnectViewEvent", &connect))) return hr;
  ComPtr<IActionTarget> sink;
  if (FAILED(hr = connect(self, sink.put()))) return hr;
  m_viewEventSink = std::move(sink);

  m_hitDelegate = self;
  ComPtr<IUnknown> source;
  if (SUCCEEDED(SelectionStorySource(m_selection.get(), source.put()))) m_storySource = std::move(source);

  ComPtr<IQVynDocEventHub> notifications;
  if (FAILED(hr = document->QueryDocumentService(IID_IQVynDocEventHub, notifications.putVoid()))) return hr;
  if (!notifications) return E_FAIL;
  hr = notifications->AddListener(kTaskPaneListenerMask, const_cast<WCHAR*>(kTaskPaneListenerName), &m_taskPane);
  if (SUCCEEDED(hr)) m_hub = std::move(notifications);
  return hr;
}

HRESULT QVynView::OnTaskPaneUpdate() {
  if (m_app == nullptr) return S_OK;
  ComPtr<IUnknown> active;
  if (FAILED(m_app->GetActiveView(active.put())) || !active) return S_OK;
  ComPtr<IUnknown> identity;
  active->QueryInterface(IID_IUnknown, identity.putVoid());
  if (identity.get() != static_cast<IUnknown*>(this)) return S_OK;

  ComPtr<IUnknown> shell;
  HRESULT hr = m_app->GetShell(shell.put());
  if (FAILED(hr)) return hr;
  if (!shell) return E_FAIL;
  ComPtr<IShellApplication> shellApp;
  if (FAILED(hr = shell->QueryInterface(IID_IShellApplication, shellApp.putVoid()))) return hr;
  ComPtr<IUnknown> list;
  if (FAILED(hr = shellApp->GetTaskPanes(list.put()))) return hr;
  if (!list) return E_FAIL;
  ComPtr<IROShellTaskPanes> panes;
  if (FAILED(hr = list->QueryInterface(IID_IROShellTaskPanes, panes.putVoid()))) return hr;
  const INT index = panes->IndexOfId(kStylesTaskPaneId);
  if (index < 0) return S_OK;
  ComPtr<IShellTaskPane> pane;
  if (FAILED(hr = panes->GetItem(index, pane.put()))) return hr;
  if (!pane) return E_FAIL;
  return pane->Refresh();
}

HRESULT QVynView::CreateAttributes() {
  ComPtr<IQAttributeSet> parent;
  if (m_document != nullptr) m_document->QueryInterface(IID_IQAttributeSet, parent.putVoid());
  ComPtr<IQAttributeSet> set;
  HRESULT hr = comserver::createAttributeSet(&kViewDefinition, parent.get(), nullptr, set.put());
  if (FAILED(hr)) return hr;
  if (parent) {
    // A new view shows what the application's options say.
    set->SetValue(kViewFlagsA, set->GetValue(kOptionShowWhat));
    set->SetValue(kViewFlagsB, set->GetValue(kOptionShowEscChar));
    set->SetValue(kViewFieldShading, set->GetValue(kOptionFieldShadingShow));
  }
  m_attributes = std::move(set);
  return hr;
}

HRESULT QVynView::CreateLayoutEngine(LONG mode, LONG offscreen) {
  HRESULT hr = E_INVALIDARG;
  if (!m_attributes) {
    hr = CreateAttributes();
    if (FAILED(hr)) return hr;
  }
  const CLSID* clsid = nullptr;
  if (mode == kLayoutModePage) {
    clsid = &CLSID_VynLayout;
  } else if (mode == kLayoutModeSecond) {
    clsid = &CLSID_VynLayoutMode4;
  } else {
    return hr;
  }
  ComPtr<IQLayoutEngine> engine;
  _XCoCreateInstance(*clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IQLayoutEngine, engine.putVoid());
  if (!engine) return hr;
  if (m_engine) ReleaseEngine();
  m_mode = mode;
  m_engine = engine;

  ComPtr<IQLayoutKeyedHandlerList> handlers;
  if (SUCCEEDED(engine->GetInterface(IID_IQLayoutKeyedHandlerList, handlers.putVoid())) && handlers) {
    handlers->Add(kViewFaceKey, static_cast<IQVynView*>(&m_viewFace));
  }
  hr = engine->Init(m_document, static_cast<IUnknown*>(this), 0);
  if (FAILED(hr)) return hr;

  ComPtr<ViewGeometry> geometry;
  if (offscreen != 0) {
    hr = ViewGeometry::CreateOffscreen(geometry.put());
  } else {
    ComPtr<IQLayoutPageInfo> pageInfo;
    hr = engine->GetInterface(IID_IQLayoutPageInfo, pageInfo.putVoid());
    if (FAILED(hr)) return hr;
    // The engine keeps the page info; the geometry borrows it.
    hr = ViewGeometry::Create(m_shellView, pageInfo.get(), geometry.put());
  }
  if (FAILED(hr)) return hr;
  m_geometry = std::move(geometry);

  ComPtr<IQAppEvents> events;
  if (SUCCEEDED(appEvents(m_owner, events))) events->NotifyViewAttached(mode, static_cast<IUnknown*>(this));
  return engine->Attach();
}

HRESULT QVynView::SetLayoutMode(LONG mode) {
  if (mode == m_mode && m_engine) return S_OK;
  return CreateLayoutEngine(mode, 0);
}

HRESULT QVynView::ReleaseEngine() {
  if (!m_engine) return S_OK;
  ComPtr<IQAppEvents> events;
  HRESULT hr = S_OK;
  if (SUCCEEDED(appEvents(m_owner, events))) hr = events->NotifyViewDetached(m_mode, static_cast<IUnknown*>(this));
  // A failed notification still lets the engine go: it must not stay
  // attached to the document.
  m_engine->Detach();
  m_engine.reset();
  return hr;
}

HRESULT QVynView::QueryService(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  IUnknown* answer = nullptr;
  if (iid == IID_IQRenderEngine) {
    answer = m_renderEngine.get();
  } else if (iid == IID_VynSelection) {
    answer = m_selection.get();
  } else if (iid == IID_IQAttributeSet) {
    answer = m_attributes.get();
  } else if (iid == IID_IQVynViewListeners) {
    if (!m_hitHandlers) return E_FAIL;
    answer = static_cast<IQVynViewListeners*>(m_hitHandlers.get());
  } else if (iid == IID_IQVynRange) {
    return E_FAIL;
  } else {
    if (!m_engine) return E_NOINTERFACE;
    return m_engine->GetInterface(iid, out);
  }
  if (answer == nullptr) return E_NOINTERFACE;
  answer->AddRef();
  *out = answer;
  return S_OK;
}

HRESULT QVynView::MakeListenerList() {
  if (m_hitHandlers) return S_OK;
  ViewListenerList* list = ViewListenerList::create();
  if (list == nullptr) return E_OUTOFMEMORY;
  m_hitHandlers = ComPtr<ViewListenerList>::adopt(list);
  return S_OK;
}

HRESULT QVynView::HitTest(LONG x, LONG y, QLayoutHit* answer) {
  if (answer == nullptr) return E_POINTER;
  Busy busy(this);
  HRESULT hr = m_hitHandlers ? m_hitHandlers->QueryListeners(x, y, answer) : S_FALSE;
  if (hr != S_OK) {
    if (!m_engine) return E_FAIL;
    hr = m_engine->HitTestPoint(x, y, answer);
    if (hr != S_OK) return hr;
  }
  return S_OK;
}

HRESULT QVynView::Paint(QGpObject* graphics, const QLayoutRect* clip) {
  if (m_busy != 0) return S_FALSE;
  if (!m_engine) return E_FAIL;
  m_busy = 1;
  struct Lower {
    LONG& busy;
    ~Lower() { --busy; }
  } lower{m_busy};
  m_engine->Paint(graphics, clip);
  return S_OK;
}

HRESULT QVynView::ApplyToPages(LONG a, LONG b, LONG page, LONG c) {
  if (!m_engine) return E_FAIL;
  Busy busy(this);
  return m_engine->GetCaretGeometry(a, b, page, c);
}

HRESULT QVynView::PageFromPoint(LONG x, LONG y, void* out) {
  if (!m_engine) return E_FAIL;
  Busy busy(this);
  return m_engine->PointToPosition(x, y, out);
}

HRESULT QVynView::InvalidateObject(IUnknown* object, LONG kind) {
  if (!m_engine) return E_FAIL;
  Busy busy(this);
  return m_engine->MoveCaret(object, kind);
}

HRESULT QVynView::QueryLayoutFlag() {
  if (!m_engine) return E_FAIL;
  Busy busy(this);
  return m_engine->QueryFlag(0);
}

HRESULT QVynView::RectFromPosition(const void* position, QLayoutRect* rect) {
  if (!m_engine) return E_FAIL;
  Busy busy(this);
  return m_engine->GetCaretGeometryAt(position, rect);
}

LONG QVynView::GetPageCount() {
  if (!m_engine) return 0;
  Busy busy(this);
  return m_engine->GetPageCount();
}

bool QVynView::pageInRange(LONG page) { return m_engine && page >= 0 && page < GetPageCount(); }

HRESULT QVynView::GetPageRect(LONG page, QLayoutRect* rect, QLayoutRect* extra) {
  if (!pageInRange(page)) return E_FAIL;
  Busy busy(this);
  return m_engine->GetPageRects(page, rect, extra);
}

HRESULT QVynView::GetPageStart(LONG page, LONG* position) {
  if (!pageInRange(page)) return E_FAIL;
  Busy busy(this);
  return m_engine->GetPageFirstPosition(page, position);
}

HRESULT QVynView::GetPageNumber(LONG page, LONG* number) {
  if (!pageInRange(page)) return E_FAIL;
  Busy busy(this);
  return m_engine->GetPageNumber(page, number);
}

HRESULT QVynView::PageQuery(LONG a, LONG page, IUnknown** out) {
  if (!pageInRange(page)) return E_FAIL;
  Busy busy(this);
  return m_engine->EnumPageFrames(page, a, out);
}

HRESULT QVynView::PointQuery(LONG x, LONG y, LONG mask, void* out) {
  if (!m_engine) return E_FAIL;
  Busy busy(this);
  return m_engine->PointToPositionMasked(x, y, mask, out);
}

HRESULT QVynView::GetHeaderPosition(LONG page, LONG* position, LONG* kind) {
  return m_engine ? m_engine->GetHeaderKind(page, position, kind) : E_FAIL;
}

HRESULT QVynView::GetFooterPosition(LONG page, LONG* position, LONG* kind) {
  return m_engine ? m_engine->GetFooterKind(page, position, kind) : E_FAIL;
}

HRESULT QVynView::GetCurrentPageInfo(QLayoutBuildState* state) {
  return m_engine ? m_engine->GetBuildState(state) : E_FAIL;
}

HRESULT QVynView::EnsureVisible(LONG a, LONG b, LONG c) {
  return m_engine ? m_engine->PlaceCaret(a, b, c) : E_FAIL;
}

HRESULT QVynView::ApplyPrintOptions() {
  IQAttributeSet* set = m_attributes.get();
  if (set == nullptr) return S_OK;
  const bool hiddenText = set->GetValue(kOptionPrintHiddenText) != 0;
  const bool drawings = set->GetValue(kOptionPrintDrawingObjects) != 0;
  const ULONG_PTR flagsA = set->GetValue(kViewFlagsA);
  set->SetValue(kViewFlagsA, (drawings ? kFlagsADrawings : 0) | (flagsA & kFlagsAFieldCodes));
  set->SetValue(kViewFlagsB, hiddenText ? kFlagsBHiddenText : 0);
  return S_OK;
}

HRESULT QVynView::AttachPageInfo() {
  if (!m_geometry || m_pageInfoHold != 0 || !m_engine) return S_OK;
  ComPtr<IQLayoutPageInfo> pageInfo;
  if (SUCCEEDED(m_engine->GetInterface(IID_IQLayoutPageInfo, pageInfo.putVoid())) && pageInfo) {
    m_geometry->SetPageInfo(pageInfo.get());
    m_geometry->UpdateScrollBars(pageInfo.get());
  }
  return S_OK;
}

HRESULT QVynView::Terminate() {
  if (m_uilControl) {
    DisconnectViewEventFn disconnect = nullptr;
    // A missing module or entry is skipped.
    if (SUCCEEDED(bindUi(u"_TxDisconnectViewEvent", &disconnect))) disconnect(static_cast<IUnknown*>(this));
  }
  HRESULT first = ReleaseEngine();
  m_hitHandlers.reset();
  m_uilControl.reset();
  m_viewEventSink.reset();
  m_renderEngine.reset();
  m_attributes.reset();
  m_document = nullptr;
  m_hitDelegate = nullptr;
  m_storySource.reset();
  m_selection.reset();
  m_geometry.reset();
  if (m_hub) {
    HRESULT hr = m_hub->RemoveListener(&m_taskPane);
    if (SUCCEEDED(first)) first = hr;
    m_hub.reset();
  }
  return first;
}

}  // namespace vyn::view
