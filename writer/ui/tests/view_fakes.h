#pragma once

// Stand-ins for a document view of the core (its hit test, character boxes,
// pages, geometry and selection object), for the shell's view control with
// its mouse, timers, scroll bars, document form and rulers, for the shell's
// tool tip, for the fields and comments components and for a transaction
// tool with mergeable steps. They count references and never free
// themselves; the interface control is the office module's own.

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "graphics/qgdi.h"
#include "shell/tool_tip.h"
#include "writer/ui/tests/automation_fakes.h"
#include "writer/ui/tests/core_fakes.h"
#include "writer/ui/tests/shell_fakes.h"
#include "writer/ui/view_binding.h"

#define FAKE_COUNTING                                                \
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }        \
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }       \
  ULONG refs = 1;

// A handler of the control that handles nothing; tests override a slot.
class HandlerStub : public IQHookMsgHandler {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override { return *out = nullptr, E_NOINTERFACE; }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE OnPaint(ULONG_PTR, ULONG_PTR) override { return 0x20001; }
  HRESULT STDMETHODCALLTYPE OnMouse(ULONG_PTR, ULONG_PTR, LONG_PTR, LONG_PTR) override { return 0x20001; }
  HRESULT STDMETHODCALLTYPE OnKey(ULONG_PTR, ULONG_PTR, ULONG_PTR) override { return 0x20001; }
  HRESULT STDMETHODCALLTYPE OnChar(ULONG_PTR) override { return 0x20001; }
  HRESULT STDMETHODCALLTYPE OnCommand(ULONG_PTR, ULONG_PTR, ULONG_PTR, ULONG_PTR) override { return 0x20001; }
  HRESULT STDMETHODCALLTYPE OnMessage(UINT, WPARAM, LPARAM) override { return 0x20001; }
  HRESULT STDMETHODCALLTYPE OnEvent(ULONG_PTR, ULONG_PTR, ULONG_PTR, ULONG_PTR) override { return 0x20001; }
  HRESULT STDMETHODCALLTYPE Reserved8() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved9() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved10() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved11() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved12() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved13() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetContext(IUnknown*) override { return S_OK; }
  ULONG refs = 1;
};

class FakeScrollBar final : public FakeShellObject<IShellScrollBar, IID_IShellScrollBar> {
 public:
  HRESULT STDMETHODCALLTYPE GetMin(INT* v) override { return *v = 0, S_OK; }
  HRESULT STDMETHODCALLTYPE SetMin(INT) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetMax(INT* v) override { return *v = 10000, S_OK; }
  HRESULT STDMETHODCALLTYPE SetMax(INT) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetPosition(INT* v) override { return *v = position, S_OK; }
  HRESULT STDMETHODCALLTYPE SetPosition(INT v) override {
    position = v;
    setPositions.push_back(v);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetSmallChange(INT* v) override { return *v = smallChange, S_OK; }
  HRESULT STDMETHODCALLTYPE SetSmallChange(INT) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetLargeChange(INT* v) override { return *v = 100, S_OK; }
  HRESULT STDMETHODCALLTYPE SetLargeChange(INT) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetPageSize(INT* v) override { return *v = 100, S_OK; }
  HRESULT STDMETHODCALLTYPE SetPageSize(INT) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetVisible(VARIANT_BOOL* v) override { return *v = VARIANT_TRUE, S_OK; }
  HRESULT STDMETHODCALLTYPE SetVisible(VARIANT_BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetSize(INT* v) override { return *v = 16, S_OK; }
  INT position = 0;
  INT smallChange = 40;
  std::vector<INT> setPositions;
};

// The shell's view control (also a ruler): mouse, timers and scroll bars.
class FakeHostControl final : public IShellControlHost, public IShellMouse, public IShellTimer {
 public:
  ~FakeHostControl() {
    viewEvent.reset(nullptr);
    actionTarget.reset(nullptr);
  }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    *out = nullptr;
    if (iid == IID_IUnknown || iid == IID_IShellControlHost || iid == IID_IShellBaseCtrl)
      *out = static_cast<IShellControlHost*>(this);
    else if (iid == IID_IShellMouse)
      *out = static_cast<IShellMouse*>(this);
    else if (iid == IID_IShellTimer)
      *out = static_cast<IShellTimer*>(this);
    else
      return E_NOINTERFACE;
    ++refs;
    return S_OK;
  }
  FAKE_COUNTING
  // IShellBaseCtrl
  HWND STDMETHODCALLTYPE GetHandle() override { return nullptr; }
  HRESULT STDMETHODCALLTYPE GetName(BSTR* name) override {
    *name = SysAllocString(this->name.c_str());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetActive(VARIANT_BOOL* v) override { return *v = VARIANT_TRUE, S_OK; }
  HRESULT STDMETHODCALLTYPE GetUserData(INT_PTR* v) override { return *v = 0, S_OK; }
  HRESULT STDMETHODCALLTYPE SetUserData(INT_PTR) override { return S_OK; }
  // IShellControlHost
  HRESULT STDMETHODCALLTYPE GetParentShellCtrl(IShellBaseCtrl** form) override {
    *form = parent;
    if (!parent) return E_UNEXPECTED;
    parent->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetCanvas(ICanvas** c) override { return *c = nullptr, E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetCaret(IShellCaret** c) override { return *c = nullptr, E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetMouse(IShellMouse** mouse) override {
    *mouse = this;
    ++refs;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetHorzScrollBar(IShellScrollBar** bar) override {
    *bar = &horizontal;
    horizontal.AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetVertScrollBar(IShellScrollBar** bar) override {
    *bar = &vertical;
    vertical.AddRef();
    return S_OK;
  }
  INT STDMETHODCALLTYPE GetWidth() override { return 800; }
  INT STDMETHODCALLTYPE GetHeight() override { return 600; }
  HRESULT STDMETHODCALLTYPE GetEnabled(VARIANT_BOOL* v) override { return *v = VARIANT_TRUE, S_OK; }
  HRESULT STDMETHODCALLTYPE SetEnabled(VARIANT_BOOL) override { return S_OK; }
  INT STDMETHODCALLTYPE GetEdgeBorder() override { return 0; }
  INT STDMETHODCALLTYPE GetState() override { return 0; }
  HRESULT STDMETHODCALLTYPE SetFocus() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Invalidate(const RECT*) override { return ++invalidations, S_OK; }
  HRESULT STDMETHODCALLTYPE Update() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetViewEvent(IViewEvent** sink) override {
    *sink = viewEvent.object;
    if (*sink) (*sink)->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetViewEvent(IViewEvent* sink) override {
    viewEvent.reset(sink);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetActionTarget(IActionTarget** target) override {
    *target = actionTarget.object;
    if (*target) (*target)->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetActionTarget(IActionTarget* target) override {
    actionTarget.reset(target);
    return S_OK;
  }
  VARIANT_BOOL STDMETHODCALLTYPE GetScrollRepeat() override { return VARIANT_FALSE; }
  HRESULT STDMETHODCALLTYPE SetScrollRepeat(VARIANT_BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ClientToScreen(const POINT* in, POINT* out) override {
    *out = POINT{in->x + 1000, in->y + 2000};
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ScreenToClient(const POINT* in, POINT* out) override {
    *out = POINT{in->x - 1000, in->y - 2000};
    return S_OK;
  }
  // IShellMouse
  HRESULT STDMETHODCALLTYPE GetCursorShowing(INT* v) override { return *v = 1, S_OK; }
  HRESULT STDMETHODCALLTYPE ShowCursor(VARIANT_BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetCursorX(INT* x) override { return *x = cursorX, S_OK; }
  HRESULT STDMETHODCALLTYPE SetCursorX(INT x) override { return cursorX = x, S_OK; }
  HRESULT STDMETHODCALLTYPE GetCursorY(INT* y) override { return *y = cursorY, S_OK; }
  HRESULT STDMETHODCALLTYPE SetCursorY(INT y) override { return cursorY = y, S_OK; }
  HRESULT STDMETHODCALLTYPE GetCursor(INT* c) override {
    *c = cursors.empty() ? 0 : cursors.back();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetCursor(INT c) override {
    cursors.push_back(c);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetMouseCapture(VARIANT_BOOL* held) override { return *held = capture, S_OK; }
  HRESULT STDMETHODCALLTYPE SetMouseCapture(VARIANT_BOOL hold) override { return capture = hold, S_OK; }
  // IShellTimer
  HRESULT STDMETHODCALLTYPE SetTimer(UINT* id, UINT interval) override {
    *id = ++timerCounter;
    timers[*id] = interval;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE KillTimer(UINT* id) override {
    if (*id) timers.erase(*id);
    killed.push_back(*id);
    *id = 0;
    return S_OK;
  }

  std::u16string name = u"DocView";
  IShellBaseCtrl* parent = nullptr;
  FakeScrollBar horizontal;
  FakeScrollBar vertical;
  HeldReference<IViewEvent> viewEvent;
  HeldReference<IActionTarget> actionTarget;
  int invalidations = 0;
  INT cursorX = 0, cursorY = 0;
  std::vector<INT> cursors;
  VARIANT_BOOL capture = VARIANT_FALSE;
  UINT timerCounter = 0;
  std::map<UINT, UINT> timers;  // running: id -> interval
  std::vector<UINT> killed;
};

// A document window: a shell window whose views list holds the rulers.
class FakeDocForm final : public IShellBaseCtrl, public IShellDocumentFormViews, public IROShellViews {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    *out = nullptr;
    if (iid == IID_IUnknown || iid == IID_IShellBaseCtrl) {
      *out = static_cast<IShellBaseCtrl*>(this);
    } else if (iid == IID_IShellWindow) {
      return window.QueryInterface(IID_IUnknown, out);
    } else if (iid == IID_IShellDocumentFormViews && answersViews) {
      *out = static_cast<IShellDocumentFormViews*>(this);
    } else {
      return E_NOINTERFACE;
    }
    ++refs;
    return S_OK;
  }
  FAKE_COUNTING
  HWND STDMETHODCALLTYPE GetHandle() override { return nullptr; }
  HRESULT STDMETHODCALLTYPE GetName(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetActive(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetUserData(INT_PTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetUserData(INT_PTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetActiveView(IShellBaseCtrl** view) override { return *view = nullptr, E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetViews(IROShellViews** views) override {
    *views = this;
    ++refs;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetCount(INT* count) override {
    *count = static_cast<INT>(views.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetItem(INT index, IShellBaseCtrl** item) override {
    *item = nullptr;
    if (index < 0 || index >= static_cast<INT>(views.size())) return E_UNEXPECTED;
    *item = views[index];
    (*item)->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetActive(IShellBaseCtrl** item) override { return *item = nullptr, E_NOTIMPL; }
  INT STDMETHODCALLTYPE IndexOf(IShellBaseCtrl*) override { return -1; }
  INT STDMETHODCALLTYPE IndexOfName(const OLECHAR* name) override {
    std::u16string wanted = name;
    for (auto& c : wanted) c = static_cast<char16_t>(c < 128 ? std::tolower(c) : c);
    for (std::size_t i = 0; i < views.size(); ++i) {
      BSTR own = nullptr;
      views[i]->GetName(&own);
      std::u16string text = own ? own : u"";
      SysFreeString(own);
      for (auto& c : text) c = static_cast<char16_t>(c < 128 ? std::tolower(c) : c);
      if (text == wanted) return static_cast<INT>(i);
    }
    return -1;
  }
  FakeMainWindow window;
  bool answersViews = true;
  std::vector<IShellControlHost*> views;
};

class FakeToolTip final : public IShellToolTip, public IShellToolTipRange {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    *out = nullptr;
    if (iid == IID_IUnknown || iid == IID_IShellToolTip) {
      *out = static_cast<IShellToolTip*>(this);
      ++refs;
      return S_OK;
    }
    return E_NOINTERFACE;
  }
  FAKE_COUNTING
  HRESULT STDMETHODCALLTYPE Clear() override {
    text.clear();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTextLength(INT* length) override {
    *length = static_cast<INT>(text.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetRange(INT, INT, IShellToolTipRange** range) override {
    *range = this;
    ++refs;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Show(INT x, INT y) override {
    shows.emplace_back(x, y);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Hide() override { return ++hides, S_OK; }
  HRESULT STDMETHODCALLTYPE GetMaxWidth(INT* w) override { return *w = 300, S_OK; }
  HRESULT STDMETHODCALLTYPE SetMaxWidth(INT) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetStart(INT* v) override { return *v = 0, S_OK; }
  HRESULT STDMETHODCALLTYPE GetEnd(INT* v) override { return *v = static_cast<INT>(text.size()), S_OK; }
  HRESULT STDMETHODCALLTYPE GetText(BSTR* t) override { return *t = SysAllocString(text.c_str()), S_OK; }
  HRESULT STDMETHODCALLTYPE SetText(const OLECHAR* t) override {
    text = t;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetBold(VARIANT_BOOL* b) override { return *b = VARIANT_FALSE, S_OK; }
  HRESULT STDMETHODCALLTYPE SetBold(VARIANT_BOOL) override { return S_OK; }
  std::u16string text;
  std::vector<std::pair<INT, INT>> shows;
  int hides = 0;
};

// A shell application that answers the tool tip.
class FakeShellWithTip final : public FakeShellControl<IShellApplication, IID_IShellApplication> {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IShellToolTip) return tip.QueryInterface(iid, out);
    return FakeShellControl::QueryInterface(iid, out);
  }
#define NOT_IMPL(sig) \
  HRESULT STDMETHODCALLTYPE sig override { return E_NOTIMPL; }
  NOT_IMPL(GetTitle(BSTR*))
  NOT_IMPL(SetTitle(const OLECHAR*))
  NOT_IMPL(GetState(INT*))
  NOT_IMPL(SetState(INT))
  NOT_IMPL(BringToFront())
  NOT_IMPL(GetTerminated(VARIANT_BOOL*))
  NOT_IMPL(Quit())
  NOT_IMPL(GetNotifySink(IGeneralEvent**))
  NOT_IMPL(SetNotifySink(IGeneralEvent*))
  NOT_IMPL(GetActionTarget(IActionTarget**))
  NOT_IMPL(SetActionTarget(IActionTarget*))
  NOT_IMPL(GetReserved(IUnknown**))
  NOT_IMPL(ShowMessageBox(const OLECHAR*, const OLECHAR*, UINT))
  NOT_IMPL(RunCommonDialog(INT, IUnknown*, IUnknown**))
  NOT_IMPL(ShowGeniusMessage(const OLECHAR*, const OLECHAR*, UINT, IGeneralEvent*, INT))
  NOT_IMPL(ShowDialog(INT, IUnknown*, IUnknown*, IGeneralEvent*, INT_PTR, IUnknown**))
  NOT_IMPL(GetCurrentTaskPane(IUnknown**))
  NOT_IMPL(GetTaskPanes(IUnknown**))
  NOT_IMPL(NavigateTaskPane(INT))
  NOT_IMPL(CreateDocumentWindow(INT, IUnknown*, IGeneralEvent*, INT_PTR, IShellWindow**))
  NOT_IMPL(GetActiveWindow(IShellWindow**))
  NOT_IMPL(GetWindows(IUnknown**))
  NOT_IMPL(ArrangeWindows(INT))
  NOT_IMPL(GetMainFormInterface(IShellMainForm**))
  NOT_IMPL(AttachCoreApplication(IUnknown*))
  NOT_IMPL(QueryHook(INT, VARIANT_BOOL*))
  NOT_IMPL(NotifyHook(INT, VARIANT_BOOL))
  NOT_IMPL(GetCursor(INT*))
  NOT_IMPL(SetCursor(INT))
  NOT_IMPL(FlushMessages(HWND))
#undef NOT_IMPL
  FakeToolTip tip;
};

// The fields component: which kinds a position holds, and the fields of a
// span as an automation collection.
class FakeFields final : public IQVynFields {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    *out = nullptr;
    if (iid != IID_IUnknown && iid != IID_IQVynFields) return E_NOINTERFACE;
    *out = this;
    ++refs;
    return S_OK;
  }
  FAKE_COUNTING
  HRESULT STDMETHODCALLTYPE CreateFields(IDispatch*, IQVynDocument*, const TxSpan*, IDispatch**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE CreateHyperlinks(IDispatch*, IQVynDocument*, const TxSpan*, IDispatch**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE QuerySpan(IQVynDocument*, const TxSpan* span, LONG kind, BOOL* found,
                                      IUnknown** object) override {
    queries.push_back(kind);
    *found = holds(kind, span->gcp) ? TRUE : FALSE;
    if (object) {
      *object = nullptr;
      if (*found && kind == 5 && hyperlinks) {
        *object = hyperlinks;
        hyperlinks->AddRef();
      }
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetFieldsInSpan(ULONG_PTR, IQVynDocument*, const TxSpan* span,
                                            IDispatch** out) override {
    spans.push_back(span->gcp);
    *out = fields;
    if (!fields) return E_FAIL;
    fields->AddRef();
    return S_OK;
  }
  std::function<bool(LONG kind, LONG position)> holds = [](LONG, LONG) { return false; };
  IDispatch* hyperlinks = nullptr;
  IDispatch* fields = nullptr;
  std::vector<LONG> queries;
  std::vector<LONG> spans;
};

class FakeComments final : public IQVynComments {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    *out = nullptr;
    if (iid != IID_IUnknown && iid != IID_IQVynComments) return E_NOINTERFACE;
    *out = this;
    ++refs;
    return S_OK;
  }
  FAKE_COUNTING
  HRESULT STDMETHODCALLTYPE CreateComments(IQVynDocument*, IDispatch*, IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QuerySpan(IQVynDocument*, const TxSpan*, LONG kind, BOOL* found, IUnknown**) override {
    queries.push_back(kind);
    *found = touches ? TRUE : FALSE;
    return S_OK;
  }
  bool touches = false;
  std::vector<LONG> queries;
};

class FakeRuler final : public IQVynRuler {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    *out = nullptr;
    if (iid != IID_IUnknown && iid != IID_IQVynRuler) return E_NOINTERFACE;
    *out = this;
    ++refs;
    return S_OK;
  }
  FAKE_COUNTING
  HRESULT STDMETHODCALLTYPE AttachTool(IUnknown* view, IQHookMsgHandler* tool) override {
    attached.emplace_back(view, tool);
    return S_OK;
  }
  std::vector<std::pair<IUnknown*, IQHookMsgHandler*>> attached;
};

class FakeComponents final : public IQVynComponentList {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override { return *out = nullptr, E_NOINTERFACE; }
  FAKE_COUNTING
  HRESULT STDMETHODCALLTYPE SetComponent(LONG index, REFIID, IUnknown* component) override {
    table[index] = component;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetComponent(LONG index, REFIID iid, void** out) override {
    *out = nullptr;
    auto it = table.find(index);
    if (it == table.end() || !it->second) return E_NOINTERFACE;
    return it->second->QueryInterface(iid, out) == S_OK ? S_OK : E_ACCESSDENIED;
  }
  std::map<LONG, IUnknown*> table;
};

// An undo tool with mergeable steps: a pending step is held open between
// keystrokes while the keys' predicate accepts the stored key; the namer
// describes it. Plain steps nest; the outermost end records its name.
class FakeMergeTool final : public IQTransactionTool, public IQTransactionToolEx {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    *out = nullptr;
    if (iid == IID_IQTransactionToolEx && mergeable)
      *out = static_cast<IQTransactionToolEx*>(this);
    else if (iid == IID_IUnknown || iid == IID_IQTransactionTool)
      *out = static_cast<IQTransactionTool*>(this);
    else
      return E_NOINTERFACE;
    ++refs;
    return S_OK;
  }
  FAKE_COUNTING
  HRESULT STDMETHODCALLTYPE BeginTransaction() override {
    if (depth == 0) commitPending();
    ++depth;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE AddUndoItem(IQUndoItem*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Mark(IQUndoItem*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EndTransaction(LPCOLESTR name, DWORD) override {
    if (depth == 0) return E_UNEXPECTED;
    if (--depth == 0) steps.emplace_back(name ? name : u"");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE CancelTransaction() override {
    if (depth == 0) return E_UNEXPECTED;
    if (--depth == 0) ++cancelled;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Undo(DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Undo(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Redo(DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Redo(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetUndoDescriptions(BSTR**, DWORD, DWORD*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetRedoDescriptions(BSTR**, DWORD, DWORD*) override { return E_NOTIMPL; }
  DWORD STDMETHODCALLTYPE GetUndoCount() override { return static_cast<DWORD>(allSteps().size()); }
  DWORD STDMETHODCALLTYPE GetRedoCount() override { return 0; }
  HRESULT STDMETHODCALLTYPE SetUndoLimit(DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetUndoLimit(LONG) override { return S_OK; }
  LONG STDMETHODCALLTYPE GetDepth() override { return depth; }
  HRESULT STDMETHODCALLTYPE Attach(IQDataLayer*, IQUndoItemList*, IQTransactionListener*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE RemoveSteps(DWORD, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE StartImplicitStep(const VynImplicitStepKey* key) override {
    if (!(pending && key->equal && key->equal(&stored, key))) {
      commitPending();
      pending = true;
      pendingName.clear();
      stored = *key;
    }
    stored.parameter = key->parameter;
    BSTR name = nullptr;
    if (stored.namer && SUCCEEDED(stored.namer(pendingName.c_str(), &stored, &name)) && name) {
      pendingName.assign(name, SysStringLen(name));
      SysFreeString(name);
    } else if (!stored.namer) {
      pendingName = stored.text ? stored.text : u"";
    }
    ++implicitStarts;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE EndImplicitStep() override { return ++implicitEnds, S_OK; }
  HRESULT STDMETHODCALLTYPE AddListener(IQTransactionListener*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RemoveListener(IQTransactionListener*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DropMergeItem() override { return S_OK; }

  void commitPending() {
    if (!pending) return;
    steps.push_back(pendingName);
    pending = false;
    pendingName.clear();
  }
  // Committed steps and the pending one, oldest first.
  std::vector<std::u16string> allSteps() const {
    std::vector<std::u16string> all = steps;
    if (pending) all.push_back(pendingName);
    return all;
  }

  bool mergeable = true;
  LONG depth = 0;
  int cancelled = 0;
  int implicitStarts = 0;
  int implicitEnds = 0;
  bool pending = false;
  VynImplicitStepKey stored{};
  std::u16string pendingName;
  std::vector<std::u16string> steps;
};

class FakeSelectionList final : public IQTextSelectionList {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override { return *out = nullptr, E_NOINTERFACE; }
  FAKE_COUNTING
  LONG STDMETHODCALLTYPE GetCount() override { return ranges.empty() ? 1 : static_cast<LONG>(ranges.size()); }
  Range* STDMETHODCALLTYPE GetAt(LONG index) override {
    return index >= 0 && index < static_cast<LONG>(ranges.size()) ? ranges[index] : nullptr;
  }
  HRESULT STDMETHODCALLTYPE AddAt(LONG, LONG, BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE AddRange(IDispatch*, BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetSingle(LONG, LONG) override { return E_NOTIMPL; }
  LONG STDMETHODCALLTYPE GetStart() override { return start; }
  LONG STDMETHODCALLTYPE GetEnd() override { return end; }
  Range* STDMETHODCALLTYPE GetFirst() override { return nullptr; }
  BOOL STDMETHODCALLTYPE GetStartIsActive() override { return FALSE; }
  HRESULT STDMETHODCALLTYPE SetStartIsActive(BOOL) override { return E_NOTIMPL; }
  BOOL STDMETHODCALLTYPE Intersects(IQTextSelectionList*) override { return FALSE; }
  HRESULT STDMETHODCALLTYPE GetText(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PutText(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetUnionRange(Range**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetRange(IDispatch*) override { return E_NOTIMPL; }
  IQAttrSource* STDMETHODCALLTYPE GetCharacterSource() override { return nullptr; }
  IQAttrSource* STDMETHODCALLTYPE GetParagraphSource() override { return nullptr; }
  IQAttrSource* STDMETHODCALLTYPE GetSectionSource() override { return nullptr; }
  HRESULT STDMETHODCALLTYPE Remove(IDispatch*) override { return E_NOTIMPL; }
  LONG start = 0, end = 0;
  std::vector<Range*> ranges;  // handed out by GetAt; none by default
};

class FakeSelectionSet final : public IQTextSelectionSet {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override { return *out = nullptr, E_NOINTERFACE; }
  FAKE_COUNTING
  LONG STDMETHODCALLTYPE GetCount() override { return count; }
  IQTextSelectionList* STDMETHODCALLTYPE FindList(LONG) override { return &main; }
  IQTextSelectionList* STDMETHODCALLTYPE GetFirst() override { return &main; }
  HRESULT STDMETHODCALLTYPE MakeFirst(IQTextSelectionList*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetAt(LONG index, IQTextSelectionList** list) override {
    *list = nullptr;
    if (index < 0 || index >= count) return E_INVALIDARG;
    *list = &main;
    main.AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Add(IQTextSelectionList*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Remove(IQTextSelectionList*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RemoveAt(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CreateList(LONG, IQTextSelectionList**) override { return E_NOTIMPL; }
  IQAttrSource* STDMETHODCALLTYPE GetCharacterSource() override { return nullptr; }
  IQAttrSource* STDMETHODCALLTYPE GetParagraphSource() override { return nullptr; }
  IQAttrSource* STDMETHODCALLTYPE GetSectionSource() override { return nullptr; }
  LONG count = 1;
  FakeSelectionList main;
};

// The view's selection object: IQVynSelection with the automation Selection
// (a FakeAutomation) behind IDispatch.
class FakeSelectionObject final : public IQVynSelection {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    *out = nullptr;
    if (iid == IID_IDispatch || iid == IID_VynSelection) return automation.QueryInterface(IID_IDispatch, out);
    if (iid != IID_IUnknown && iid != IID_IQVynSelection && iid != IID_IQSelection) return E_NOINTERFACE;
    *out = static_cast<IQVynSelection*>(this);
    ++refs;
    return S_OK;
  }
  FAKE_COUNTING
  HRESULT STDMETHODCALLTYPE Reserved3() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetOwner(IUnknown** out) override {
    *out = owner;
    if (!owner) return E_FAIL;
    owner->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetShell(IUnknown** out) override { return *out = nullptr, E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryAppAutomation(IDispatch** out) override { return *out = nullptr, E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetAutomation(IDispatch** out) override {
    return automation.QueryInterface(IID_IDispatch, reinterpret_cast<void**>(out));
  }
  HRESULT STDMETHODCALLTYPE Notify8(ULONG_PTR, ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Notify9(ULONG_PTR, ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Notify10(ULONG_PTR, ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Notify11(ULONG_PTR, ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetSelectionMode(DWORD* mode) override {
    *mode = kind;
    return kindAnswer;
  }
  HRESULT STDMETHODCALLTYPE LeaveDrawingSelection() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetSelectedShapes(IDispatch** out) override {
    *out = shapes;
    if (!shapes) return E_FAIL;
    shapes->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE QueryDrawingSelection(IUnknown** out) override { return *out = nullptr, E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE HasDrawingSelection(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetSelectionSet(IQTextSelectionSet** out) override {
    *out = &set;
    set.AddRef();
    return S_OK;
  }
  LONG STDMETHODCALLTYPE GetCaretPage() override { return page; }
  HRESULT STDMETHODCALLTYPE SetCaretPageKey(LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetCaretLocation(QCaretLocation* location) override {
    *location = QCaretLocation{page, caret, 0, 4096};
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetCaretLocation(const QCaretLocation*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE BeginDrag(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EndDrag(BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Drop(LONG, BOOL, IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetSelectionMode(DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetSpanList(LONG, vyn::QSpanList**) override { return E_NOTIMPL; }

  FakeAutomation automation;
  FakeSelectionSet set;
  IUnknown* owner = nullptr;
  IDispatch* shapes = nullptr;
  DWORD kind = 0x31200;
  HRESULT kindAnswer = S_OK;
  LONG page = 0;
  LONG caret = 0;  // the caret position (merge key of typing)
};

class FakeGeometry final : public IQViewGeometry {
 public:
  ~FakeGeometry() {
    if (image) QGpDisposeImage(image);
  }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override { return *out = nullptr, E_NOINTERFACE; }
  FAKE_COUNTING
  // Device pixels are document units divided by scale.
  HRESULT STDMETHODCALLTYPE DeviceToDocument(POINT* points, LONG count) override {
    for (LONG i = 0; i < count; ++i) points[i] = POINT{points[i].x * scale, points[i].y * scale};
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DocumentToDevice(POINT* points, LONG count) override {
    for (LONG i = 0; i < count; ++i) points[i] = POINT{points[i].x / scale, points[i].y / scale};
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetClientRect(QViewRect* rect) override {
    *rect = client;
    return S_OK;
  }
  LONG STDMETHODCALLTYPE GetZoom() override { return zoom; }
  HRESULT STDMETHODCALLTYPE SetZoom(LONG percent) override {
    zoom = percent;
    return S_OK;
  }
  // Paints into a bitmap of the client's size; the caller gets its own
  // reference on the graphics.
  HRESULT STDMETHODCALLTYPE BeginPaint(HDC dc, DWORD, QGpObject** out) override {
    *out = nullptr;
    if (failPaint) return E_FAIL;
    if (paintOnDc && dc) {
      // Straight onto the window's device context.
      if (FAILED(QGpCreatePaintDevice(dc, &device)) || !device) return E_FAIL;
      if (QGpCreateFromDevice(device, &graphics) != Ok) return E_FAIL;
      QGpAddRef(graphics);
      *out = graphics;
      ++paints;
      return S_OK;
    }
    if (!image) QGpCreateBitmapFromScan0(width, height, 0, PixelFormat32bppARGB, nullptr, &image);
    if (QGpGetImageGraphicsContext(image, &graphics) != Ok) return E_FAIL;
    // The paint region: the given box, else the whole bitmap.
    const GpRect box = clipBox.Width ? clipBox : GpRect{0, 0, width, height};
    QGpSetClipRectI(graphics, box.X, box.Y, box.Width, box.Height, CombineModeReplace);
    QGpAddRef(graphics);
    *out = graphics;
    ++paints;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE EndPaint(QGpObject* g) override {
    if (g == graphics) {
      QGpDeleteGraphics(graphics);
      graphics = nullptr;
    }
    if (device) {
      device->Release();
      device = nullptr;
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE InvalidateRect(LONG, LONG, LONG, LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ScrollTo(LONG x, LONG y) override {
    scrolls.emplace_back(x, y);
    return S_OK;
  }
  ARGB pixel(INT x, INT y) {
    ARGB colour = 0;
    QGpBitmapGetPixel(image, x, y, &colour);
    return colour;
  }
  LONG scale = 1;
  QViewRect client{0, 0, 400, 300};
  LONG zoom = 100;
  bool failPaint = false;
  bool paintOnDc = false;
  PaintDevice* device = nullptr;
  INT width = 64, height = 48;
  GpRect clipBox{0, 0, 0, 0};
  QGpImage* image = nullptr;
  QGpGraphics* graphics = nullptr;
  int paints = 0;
  std::vector<std::pair<LONG, LONG>> scrolls;
};

class FakeOverlay final : public IQViewOverlay {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override { return *out = nullptr, E_NOINTERFACE; }
  FAKE_COUNTING
  HRESULT STDMETHODCALLTYPE SetTrackedObject(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Draw(QGpObject*) override { return ++draws, S_OK; }
  int draws = 0;
};

// The core's view. Positions: PointToPosition answers position(x, y).
class FakeCoreView final : public IQView {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    *out = nullptr;
    if (iid != IID_IUnknown && iid != IID_IQView && iid != IID_IQAppEvents) return E_NOINTERFACE;
    *out = static_cast<IQView*>(this);
    ++refs;
    return S_OK;
  }
  FAKE_COUNTING
  HRESULT STDMETHODCALLTYPE QueryApplication(IUnknown** out) override {
    *out = application;
    if (!application) return E_FAIL;
    application->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetShellApplication(IShellApplication** out) override {
    *out = shell;
    if (!shell) return E_FAIL;
    shell->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetAutomationApplication(IDispatch** out) override {
    return automationApplication.QueryInterface(IID_IDispatch, reinterpret_cast<void**>(out));
  }
  HRESULT STDMETHODCALLTYPE GetAutomationView(IDispatch** out) override {
    return automationView.QueryInterface(IID_IDispatch, reinterpret_cast<void**>(out));
  }
  HRESULT STDMETHODCALLTYPE QueryViewService(REFIID iid, void** out) override {
    *out = nullptr;
    if (iid == IID_VynSelection) return selection.automation.QueryInterface(IID_IDispatch, out);
    if (iid == IID_IQViewOverlay && overlay) {
      *out = overlay;
      overlay->AddRef();
      return S_OK;
    }
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE QueryDocument(IQVynDocument** out) override {
    *out = &document;
    document.AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetSelection(IUnknown** out) override {
    *out = static_cast<IQVynSelection*>(&selection);
    selection.AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetInterfaceControl(IQUilControl** out) override {
    *out = control;
    if (!control) return E_FAIL;
    control->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE HitTest(LONG x, LONG y, QViewHit* hit) override {
    hits.emplace_back(x, y);
    *hit = hitAt(x, y);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetHostControl(IShellControlHost** out) override {
    *out = host;
    if (!host) return E_ACCESSDENIED;
    host->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetGeometry(IQViewGeometry** out) override {
    *out = &geometry;
    geometry.AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetCommandTarget(IActionTarget** out) override { return *out = nullptr, S_OK; }
  HRESULT STDMETHODCALLTYPE GetCharacterBox(LONG position, LONG, DWORD flags, QCharacterBox* out) override {
    boxRequests.emplace_back(position, flags);
    *out = boxAt(position, flags);
    return boxAnswer(flags);
  }
  HRESULT STDMETHODCALLTYPE PointToPosition(const POINT* point, LONG* position) override {
    *position = positionAt(point->x, point->y);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE PointToStoryPosition(const POINT* point, DWORD, LONG* page, LONG* position) override {
    if (page) *page = 0;
    return PointToPosition(point, position);
  }
  LONG STDMETHODCALLTYPE GetPageCount() override { return static_cast<LONG>(pages.size()); }
  HRESULT STDMETHODCALLTYPE GetPageRect(LONG page, QViewRect* rect, QViewRect* second) override {
    if (page < 0 || page >= static_cast<LONG>(pages.size())) return E_FAIL;
    *rect = pages[page];
    if (second) *second = QViewRect{pages[page].x + 100, pages[page].y + 100, pages[page].width - 200,
                                    pages[page].height - 200};
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetPageStartPosition(LONG page, LONG* position) override {
    if (page < 0 || page >= static_cast<LONG>(pageStarts.size())) return E_NOTIMPL;
    *position = pageStarts[page];
    return S_OK;
  }
  std::vector<LONG> pageStarts;  // each page's first position, when a test gives them
  HRESULT STDMETHODCALLTYPE UpdateView() override { return ++updates, S_OK; }
  HRESULT STDMETHODCALLTYPE GetFirstHeaderFooterStart(LONG, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetSecondHeaderFooterStart(LONG, LONG*) override { return E_NOTIMPL; }
  // Paints every page white.
  HRESULT STDMETHODCALLTYPE Paint(QGpObject* graphics, const RECT* clip) override {
    paintClips.push_back(*clip);
    QGpBrush* white = nullptr;
    QGpCreateSolidFill(0xFFFFFFFF, &white);
    for (const QViewRect& page : pages) QGpFillRectangleI(graphics, white, page.x, page.y, page.width, page.height);
    QGpDeleteBrush(white);
    return S_OK;
  }

  IUnknown* application = nullptr;
  IShellApplication* shell = nullptr;
  IQUilControl* control = nullptr;
  IShellControlHost* host = nullptr;
  IQViewOverlay* overlay = nullptr;
  FakeAutomation automationApplication;
  FakeAutomation automationView;
  FakeMergeTool tool;
  FakeDocument document{&tool};
  FakeSelectionObject selection;
  FakeGeometry geometry;
  std::vector<QViewRect> pages{{8, 8, 20, 30}};
  std::function<QViewHit(LONG, LONG)> hitAt = [](LONG, LONG) { return QViewHit{0x10008, 0, nullptr}; };
  std::function<LONG(LONG, LONG)> positionAt = [](LONG x, LONG) { return x; };
  std::function<QCharacterBox(LONG, DWORD)> boxAt = [](LONG position, DWORD) {
    return QCharacterBox{position, 100, 10, 240, 0, 0, 0, 5000, 7000, 0, 0, 0};
  };
  std::function<HRESULT(DWORD)> boxAnswer = [](DWORD) { return S_OK; };
  std::vector<std::pair<LONG, LONG>> hits;
  std::vector<std::pair<LONG, DWORD>> boxRequests;
  std::vector<RECT> paintClips;
  int updates = 0;
};

// A laid-out table: rows of equal height with the cells given per row.
class FakeTable final : public IQTableLayoutInfo {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    *out = nullptr;
    if (iid != IID_IUnknown && iid != IID_IQTableLayoutInfo) return E_NOINTERFACE;
    *out = this;
    ++refs;
    return S_OK;
  }
  FAKE_COUNTING
  HRESULT STDMETHODCALLTYPE GetInfo(QTableInfoRecord* info) override {
    *info = QTableInfoRecord{};
    info->values[0] = currentRow;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetRect(QViewRect* rect) override {
    *rect = QViewRect{50, 60, 3000, rows * rowHeight};
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDimensions(LONG* r, LONG* c, LONG* total) override {
    if (r) *r = rows;
    if (c) *c = cells;
    if (total) *total = rows;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetRow(LONG row, QTableRowRecord* record, DWORD) override {
    *record = QTableRowRecord{};
    record->values[1] = 60 + row * rowHeight;
    record->values[3] = rowHeight;
    record->values[12] = cells;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetRowCells(LONG, LONG* count, LONG* edges, QViewRect* rects, DWORD) override {
    if (failCells) return E_FAIL;
    *count = cells;
    for (LONG i = 0; i <= cells; ++i) edges[i] = 50 + i * cellWidth;
    for (LONG i = 0; i < cells; ++i) rects[i] = QViewRect{50 + i * cellWidth, 60, cellWidth, rowHeight};
    return S_OK;
  }
  LONG rows = 2, cells = 3, currentRow = 0, rowHeight = 400, cellWidth = 1000;
  bool failCells = false;
};

#undef FAKE_COUNTING
