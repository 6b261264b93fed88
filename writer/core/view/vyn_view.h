#pragma once

// A document view (QVynView): what the interface logic paints and drives
// and what the page layout engine lays the document out for. The view owns
// its layout engine (created in process by class id for the layout mode),
// its view attribute set (display flags, zoom fit, revision balloons) and
// its geometry, and forwards page and position questions to the engine.
//
// Every call into the engine runs under the busy count, so that a paint
// caused from inside the engine answers S_FALSE without painting. A view
// whose set-up stopped early (no engine, no attribute set) answers E_FAIL
// for paint, page and forwarded calls and E_NOINTERFACE for services.

#include <atomic>

#include "office/option_store.h"
#include "office/uil.h"
#include "platform/base/com_ptr.h"
#include "shell/shell_application.h"
#include "shell/view_host.h"
#include "writer/application.h"
#include "writer/core.h"
#include "writer/core/view/view_geometry.h"
#include "writer/core/view/view_listeners.h"
#include "writer/layout_engine.h"

namespace vyn::view {

// Identifiers of the view attribute set.
inline constexpr DWORD kViewZoomPageFit = 0xE0030001;
inline constexpr DWORD kViewZoomPageColumns = 0xE0030002;
inline constexpr DWORD kViewZoomPageRows = 0xE0030003;
inline constexpr DWORD kViewFlagsA = 0xE0030004;
inline constexpr DWORD kViewFlagsB = 0xE0030005;
inline constexpr DWORD kViewRevisionsMode = 0xE0030006;
inline constexpr DWORD kViewBalloonWidthType = 0xE0030007;
inline constexpr DWORD kViewBalloonWidth = 0xE0030008;
inline constexpr DWORD kViewBalloonSide = 0xE0030009;
inline constexpr DWORD kViewBalloonLines = 0xE003000A;
inline constexpr DWORD kViewComments = 0xE003000B;
inline constexpr DWORD kViewFieldShading = 0xE003000C;
inline constexpr DWORD kViewValue = 0xE003000D;
// Application options a new view starts from.
inline constexpr DWORD kOptionShowWhat = 0xE0010023;
inline constexpr DWORD kOptionShowEscChar = 0xE0010024;
inline constexpr DWORD kOptionFieldShadingShow = 0xE0010025;

// Application options read when a view prepares to print.
inline constexpr DWORD kOptionPrintHiddenText = 0xE0010002;
inline constexpr DWORD kOptionPrintFieldCodes = 0xE0010003;
inline constexpr DWORD kOptionPrintDrawingObjects = 0xE0010004;
inline constexpr DWORD kOptionUpdateFieldsAtPrint = 0xE0010005;
// Bits of the display flags.
inline constexpr DWORD kFlagsADrawings = 0x08;
inline constexpr DWORD kFlagsAFieldCodes = 0x20;
inline constexpr DWORD kFlagsBHiddenText = 0x10;

// Binds one export of a module loaded by short name; modules are never
// freed here. CO_E_DLLNOTFOUND without the module, E_FAIL without the
// entry; proc is cleared first.
HRESULT LoadModuleProc(const WCHAR* moduleName, const WCHAR* entryName, FARPROC* proc);

// {CAF42262-DD55-4093-BE59-9C0B369A74FA}: never answered by a view.
inline constexpr IID IID_IQVynRange = {0xCAF42262, 0xDD55, 0x4093, {0xBE, 0x59, 0x9C, 0x0B, 0x36, 0x9A, 0x74, 0xFA}};

// The module of the interface logic and the entries a view binds in it.
inline constexpr WCHAR kUiModule[] = u"vynui";
using CreateUilControlFn = HRESULT (*)(IUnknown* application, IUnknown* view, IUnknown* global, IQUilControl** out);
using InitializeUilControlFn = HRESULT (*)(IUnknown* application, IUnknown* view, IQUilControl* control);
using ConnectViewEventFn = HRESULT (*)(IUnknown* view, IActionTarget** sink);
using DisconnectViewEventFn = HRESULT (*)(IUnknown* view);

// The view registers for format changes with the document's hub under
// this name; the task pane of this id is refreshed on each one.
inline constexpr WCHAR kTaskPaneListenerName[] = u"TaskPaneUpdate";
inline constexpr DWORD kTaskPaneListenerMask = 8;
inline constexpr INT kStylesTaskPaneId = 8194;

class QVynView;
// Makes a view's selection over the document; set once per process by the
// module that owns the selection.
using ViewSelectionFactory = HRESULT (*)(IQVynDocument* document, IQVynApp* owner, QVynView* view,
                                         IUnknown** selection);
void SetViewSelectionFactory(ViewSelectionFactory factory);
// The selection's internal face, which the hit test asks for the story a
// point lies in; with a reference.
HRESULT SelectionStorySource(IUnknown* selection, IUnknown** source);

inline constexpr LONG kLayoutModePage = 1;
inline constexpr LONG kLayoutModeSecond = 4;
inline constexpr LONG kViewFaceKey = 4;

class QVynView final : public IUnknown {
 public:
  static QVynView* create();

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override;

  // Records the application (asked for IQAppEvents), the document (its
  // attribute set is the parent of the view's) and the shell's view
  // control (may be null); none of them is counted.
  void Bind(IUnknown* owner, IUnknown* document, IShellControlHost* shellView);

  // Sets the view up over the pane's document, in this order: selection,
  // the interface logic's control, the listener list, the render engine,
  // the layout engine, the control's initialisation, the view-event
  // connection and the "TaskPaneUpdate" registration with the document's
  // hub. A failing control creation or initialisation ends the set-up
  // early with S_OK (the view then has no engine or no event connection);
  // a missing module or entry, a missing document service or any other
  // failure is answered. shellView may be null.
  HRESULT InitView(IShellControlHost* shellView, IQVynDocument* document, IQVynApp* owner);

  // Makes the attribute set when missing, then the engine of the mode
  // (1 or 4; others create nothing), registers the view's face under key
  // 4, binds document and view, makes the geometry (off-screen: fixed),
  // tells the application and attaches the engine.
  HRESULT CreateLayoutEngine(LONG mode, LONG offscreen);
  LONG GetLayoutMode() const { return m_mode; }
  // S_OK when equal to the current mode; else a new engine.
  HRESULT SetLayoutMode(LONG mode);
  LONG ChangeBusyCount(LONG raise) { return raise != 0 ? ++m_busy : --m_busy; }
  LONG busyCount() const { return m_busy; }

  // The (empty) listener list, made once during the set-up.
  HRESULT MakeListenerList();
  ViewListenerList* listeners() const { return m_hitHandlers.get(); }
  // The listeners first, then the engine.
  HRESULT HitTest(LONG x, LONG y, QLayoutHit* answer);

  HRESULT QueryService(REFIID iid, void** out);
  // S_FALSE while busy; the engine's answer is not passed on.
  HRESULT Paint(QGpObject* graphics, const QLayoutRect* clip);

  // Guarded forwards to the engine.
  HRESULT ApplyToPages(LONG a, LONG b, LONG page, LONG c);
  HRESULT PageFromPoint(LONG x, LONG y, void* out);
  HRESULT InvalidateObject(IUnknown* object, LONG kind);
  HRESULT QueryLayoutFlag();
  HRESULT RectFromPosition(const void* position, QLayoutRect* rect);
  // The count itself; 0 without an engine.
  LONG GetPageCount();
  // E_FAIL for a page outside 0 .. count - 1, without asking the engine.
  HRESULT GetPageRect(LONG page, QLayoutRect* rect, QLayoutRect* extra);
  HRESULT GetPageStart(LONG page, LONG* position);
  HRESULT GetPageNumber(LONG page, LONG* number);
  HRESULT PageQuery(LONG a, LONG page, IUnknown** out);
  HRESULT PointQuery(LONG x, LONG y, LONG mask, void* out);
  // Plain forwards.
  HRESULT GetHeaderPosition(LONG page, LONG* position, LONG* kind);
  HRESULT GetFooterPosition(LONG page, LONG* position, LONG* kind);
  HRESULT GetCurrentPageInfo(QLayoutBuildState* state);
  HRESULT EnsureVisible(LONG a, LONG b, LONG c);

  // Sets the display flags for printing from the application's print
  // options: flags A keep only the field-codes bit and show drawings when
  // "PrintDrawingObjects" is on; flags B show hidden text when
  // "PrintHiddenText" is on. Nothing without an attribute set.
  HRESULT ApplyPrintOptions();

  // Hands the engine's page info to the geometry unless held.
  HRESULT AttachPageInfo();
  void setPageInfoHold(bool hold) { m_pageInfoHold = hold ? 1 : 0; }

  // Tells the application of the detach, detaches and drops the engine
  // and everything else; the first failure is answered, but the tear-down
  // always finishes.
  HRESULT Terminate();

  IQLayoutEngine* engine() const { return m_engine.get(); }
  ViewGeometry* geometry() const { return m_geometry.get(); }
  IQAttributeSet* attributes() const { return m_attributes.get(); }
  IQVynView* viewFace() { return &m_viewFace; }
  IQTextChangeListener* taskPaneListener() { return &m_taskPane; }
  IUnknown* selection() const { return m_selection.get(); }
  IQUilControl* uilControl() const { return m_uilControl.get(); }
  IActionTarget* viewEventSink() const { return m_viewEventSink.get(); }
  IUnknown* renderEngine() const { return m_renderEngine.get(); }
  IQVynDocEventHub* notificationHub() const { return m_hub.get(); }
  IUnknown* storySource() const { return m_storySource.get(); }
  IUnknown* hitTestDelegate() const { return m_hitDelegate; }

  // Refreshes the styles task pane when this view is the active one.
  HRESULT OnTaskPaneUpdate();

 private:
  QVynView();
  ~QVynView();

  struct ViewFace final : IQVynView {
    QVynView* owner = nullptr;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** o) override { return owner->QueryInterface(iid, o); }
    ULONG STDMETHODCALLTYPE AddRef() override { return owner->AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return owner->Release(); }
    HRESULT STDMETHODCALLTYPE OnSectionBegun(LONG) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnPageAdded(LONG, LONG) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnSectionAttributes(LONG, IUnknown*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE AttachPageInfo(LONG) override { return owner->AttachPageInfo(); }
  };

  // Registered with the document's hub; only format changes are handled.
  struct TaskPaneFace final : IQTextChangeListener {
    QVynView* owner = nullptr;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** o) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return owner->AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return owner->Release(); }
    HRESULT STDMETHODCALLTYPE OnInsert(const TxChangeRecord*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnDelete(const TxChangeRecord*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnChange(const TxChangeRecord*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE OnFormatChange(DWORD) override { return owner->OnTaskPaneUpdate(); }
    HRESULT STDMETHODCALLTYPE OnReplace(GCP, GCP, LONG, DWORD) override { return E_NOTIMPL; }
  };

  // Raises the busy count for one engine call.
  class Busy {
   public:
    explicit Busy(QVynView* view) : m_view(view) { ++m_view->m_busy; }
    ~Busy() { --m_view->m_busy; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

   private:
    QVynView* m_view;
  };

  HRESULT CreateAttributes();
  HRESULT SetUp(IShellControlHost* shellView, IQVynDocument* document, IQVynApp* owner);
  HRESULT ReleaseEngine();
  bool pageInRange(LONG page);

  std::atomic<ULONG> m_refs{1};
  ViewFace m_viewFace;
  TaskPaneFace m_taskPane;
  IQVynApp* m_app = nullptr;                  // not counted
  IUnknown* m_owner = nullptr;                // not counted
  IUnknown* m_document = nullptr;             // not counted
  IShellControlHost* m_shellView = nullptr;  // not counted
  LONG m_mode = kLayoutModePage;
  ComPtr<IQLayoutEngine> m_engine;
  LONG m_busy = 0;
  ComPtr<ViewGeometry> m_geometry;
  LONG m_pageInfoHold = 0;
  ComPtr<IQAttributeSet> m_attributes;
  ComPtr<IUnknown> m_renderEngine;
  ComPtr<IUnknown> m_selection;
  ComPtr<ViewListenerList> m_hitHandlers;
  ComPtr<IQUilControl> m_uilControl;
  ComPtr<IActionTarget> m_viewEventSink;
  ComPtr<IQVynDocEventHub> m_hub;
  ComPtr<IUnknown> m_storySource;
  IUnknown* m_hitDelegate = nullptr;  // the view itself once connected
  LONG m_viewType = 3;
};

}  // namespace vyn::view
