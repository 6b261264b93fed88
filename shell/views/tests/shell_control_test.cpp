#include "shell/views/shell_control.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/base/sync.h"
#include "platform/com/error_info.h"
#include "platform/gdi/gdi.h"
#include "platform/user/clipboard.h"
#include "platform/user/data_object.h"
#include "platform/user/data_transfer.h"
#include "platform/user/drag_drop.h"
#include "platform/user/input.h"
#include "platform/user/paint.h"
#include "platform/user/queue.h"
#include "shell/app/application.h"

namespace shell {
namespace {

class Sink final : public IViewEvent {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE OnEvent(IUnknown* from, DWORD id, ULONG_PTR a1, ULONG_PTR a2) override {
    sender = from;
    if (id == 791) timers.insert(a1);
    if (id == 769) {
      ++idlePasses;
      if (clearDone && a2) *reinterpret_cast<bool*>(a2) = false;
      return 0;
    }
    if (id == 792) {
      ++repeats;
      return 0;
    }
    if (id == 776) stateDuringResize = view ? view->GetState() : -1;
    events.push_back(id);
    return 0;
  }
  HRESULT STDMETHODCALLTYPE MouseEvent(IUnknown* from, DWORD id, INT button, BYTE shift, INT x, INT y) override {
    sender = from;
    log += std::to_string(id) + ":" + std::to_string(button) + ":" + std::to_string(shift) + ":" +
           std::to_string(x) + "," + std::to_string(y) + " ";
    return id == 264 || id == 265 ? wheelAnswer : 0;
  }
  HRESULT STDMETHODCALLTYPE KeyEvent(IUnknown*, DWORD, WORD, BYTE) override { return 0; }
  HRESULT STDMETHODCALLTYPE PaintEvent(IUnknown*, HDC dc) override {
    log += dc ? "paint " : "paint-without-dc ";
    return 0;
  }
  HRESULT STDMETHODCALLTYPE CharEvent(IUnknown*, WCHAR c) override {
    characters.push_back(c);
    return 0;
  }
  ULONG refs = 1;
  IUnknown* sender = nullptr;
  TShellControl* view = nullptr;
  std::string log;
  std::set<ULONG_PTR> timers;
  std::vector<DWORD> events;
  std::u16string characters;
  int idlePasses = 0;
  bool clearDone = false;
  int repeats = 0;
  INT stateDuringResize = -1;
  HRESULT wheelAnswer = 0;
};

void pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

// A view on a visible top-level parent, with a recording sink.
HWND makeParent(int x, int y) {
  registerShellWindowClass(u"ViewTestForm");
  return CreateWindowExW(0, u"ViewTestForm", u"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, y, 400, 300, nullptr, nullptr,
                         nullptr, nullptr);
}

struct Fixture {
  Fixture() : parent(makeParent(100, 100)),
              view(parent, u"Slide_View") {
    SetWindowPos(view.handle(), nullptr, 10, 20, 200, 150, SWP_NOZORDER);
    sink.view = &view;
    view.SetViewEvent(&sink);
    sink.events.clear();
  }
  ~Fixture() {
    view.SetViewEvent(nullptr);
    DestroyWindow(parent);
  }
  HWND parent;
  TShellControl view;
  Sink sink;
};

TEST(ShellControl, MessagesBecomeViewEventsFromTheControlItself) {
  Sink sink;
  {
    TShellControl view(nullptr);
    view.SetViewEvent(&sink);
    SendMessageW(view.handle(), WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(10, 20));
    SendMessageW(view.handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(11, 20));
    SendMessageW(view.handle(), WM_LBUTTONUP, 0, MAKELPARAM(11, 20));
    EXPECT_EQ(sink.log, "257:0:9:10,20 259:-1:8:11,20 258:0:0:11,20 260:0:0:11,20 ");
    EXPECT_EQ(sink.sender, static_cast<IUnknown*>(static_cast<IShellControlHost*>(&view)));
    SendMessageW(view.handle(), WM_CHAR, 0xE9, 0);
    SendMessageW(view.handle(), WM_CHAR, 0x4E2D, 0);
    EXPECT_EQ(sink.characters, u"\u00e9\u4e2d");
    EXPECT_GT(sink.refs, 1u);
  }
  // The view released its sink with itself.
  EXPECT_EQ(sink.refs, 1u);
}

TEST(ShellControl, NoDragWhileAnotherWindowHoldsTheCapture) {
  Sink sink;
  TShellControl view(nullptr);
  TShellControl other(nullptr);
  view.SetViewEvent(&sink);
  SetCapture(other.handle());
  SendMessageW(view.handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(0, 0));
  SendMessageW(view.handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(50, 0));
  SendMessageW(view.handle(), WM_TIMER, kDragHoldTimerId, 0);
  EXPECT_EQ(sink.log.find("262"), std::string::npos);
  ReleaseCapture();
  SendMessageW(view.handle(), WM_LBUTTONUP, 0, MAKELPARAM(50, 0));
  SendMessageW(view.handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(0, 0));
  SendMessageW(view.handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(50, 0));
  EXPECT_NE(sink.log.find("262:0:8:0,0"), std::string::npos);
  EXPECT_EQ(GetCapture(), view.handle());
  EXPECT_EQ(view.GetState() & SHELL_VIEW_DRAGGING, SHELL_VIEW_DRAGGING);
  SendMessageW(view.handle(), WM_LBUTTONUP, 0, MAKELPARAM(50, 0));
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(view.GetState(), 0);
  view.SetViewEvent(nullptr);
}

TEST(ShellControl, ReleasingTheCaptureThroughTheMouseEndsTheDrag) {
  Sink sink;
  TShellControl view(nullptr);
  view.SetViewEvent(&sink);
  IShellMouse* mouse = nullptr;
  ASSERT_EQ(view.GetMouse(&mouse), S_OK);
  SendMessageW(view.handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(0, 0));
  SendMessageW(view.handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(50, 0));
  VARIANT_BOOL held = VARIANT_FALSE;
  mouse->GetMouseCapture(&held);
  EXPECT_EQ(held, VARIANT_TRUE);
  sink.log.clear();
  EXPECT_EQ(mouse->SetMouseCapture(VARIANT_FALSE), S_OK);
  EXPECT_EQ(sink.log.substr(0, 4), "263:");
  mouse->GetMouseCapture(&held);
  EXPECT_EQ(held, VARIANT_FALSE);
  EXPECT_EQ(view.GetState(), 0);
  view.SetViewEvent(nullptr);
}

TEST(ShellControl, PaintingGoesToTheHandlerThenTheCore) {
  Sink sink;
  TShellControl view(nullptr);
  view.SetViewEvent(&sink);
  view.OnPaint = [&](HDC dc) { sink.log += dc ? "handler " : "handler-without-dc "; };
  ShowWindow(view.handle(), SW_SHOW);
  pump();
  sink.log.clear();
  EXPECT_EQ(view.Invalidate(nullptr), 0);
  EXPECT_EQ(view.Update(), 0);
  EXPECT_EQ(sink.log, "handler paint ");
  view.SetViewEvent(nullptr);
}

TEST(ShellControl, TimerEventsNameTheTimerThatFired) {
  Sink sink;
  TShellControl view(nullptr);
  view.SetViewEvent(&sink);
  UINT tip = 0, tool = 0;
  EXPECT_EQ(view.SetTimer(&tip, 5), 0);
  EXPECT_EQ(view.SetTimer(&tip, 5), 0);  // stops timer 1
  EXPECT_EQ(view.SetTimer(&tool, 7), 0);
  EXPECT_EQ(tip, 2u);
  EXPECT_EQ(tool, 3u);
  for (int i = 0; i < 200 && sink.timers.size() < 2; ++i) {
    Sleep(2);
    pump();
  }
  EXPECT_EQ(sink.timers, (std::set<ULONG_PTR>{2, 3}));
  view.KillTimer(&tip);
  view.KillTimer(&tool);
  EXPECT_EQ(tip, 0u);
  view.SetViewEvent(nullptr);
}

TEST(ShellControl, EachIdlePassSendsTheDoneFlag) {
  Application application;
  Sink sink;
  {
    TShellControl view(nullptr);
    view.SetViewEvent(&sink);
    EXPECT_EQ(application.loop().idleHandlers().size(), 1u);
    bool done = true;
    application.loop().idleHandlers().dispatch(nullptr, done);
    EXPECT_EQ(sink.idlePasses, 1);
    EXPECT_TRUE(done);
    sink.clearDone = true;
    application.loop().idleHandlers().dispatch(nullptr, done);
    EXPECT_EQ(sink.idlePasses, 2);
    EXPECT_FALSE(done);
    view.SetViewEvent(nullptr);
  }
  EXPECT_EQ(application.loop().idleHandlers().size(), 0u);
}

TEST(ShellControl, ScrollRepeatTicksUntilStopped) {
  Sink sink;
  TShellControl view(nullptr);
  view.SetViewEvent(&sink);
  view.ScrollRepeatDelay = 5;
  view.ScrollRepeatSpeed = 2;
  int handlerTicks = 0;
  view.OnScrollRepeat = [&] { ++handlerTicks; };
  EXPECT_EQ(view.GetScrollRepeat(), VARIANT_FALSE);
  EXPECT_EQ(view.SetScrollRepeat(VARIANT_TRUE), S_OK);
  EXPECT_EQ(view.GetScrollRepeat(), VARIANT_TRUE);
  for (int i = 0; i < 500 && sink.repeats < 3; ++i) {
    Sleep(2);
    pump();
  }
  EXPECT_GE(sink.repeats, 3);
  EXPECT_EQ(handlerTicks, sink.repeats);
  EXPECT_EQ(view.SetScrollRepeat(VARIANT_FALSE), S_OK);
  EXPECT_EQ(view.GetScrollRepeat(), VARIANT_FALSE);
  const int stopped = sink.repeats;
  for (int i = 0; i < 10; ++i) {
    Sleep(2);
    pump();
  }
  EXPECT_EQ(sink.repeats, stopped);
  view.SetViewEvent(nullptr);
}

TEST(ShellControl, WheelEnterLeaveResizeAndEnabledEvents) {
  Fixture f;
  struct Case {
    HRESULT answer;
    short delta;
    const char* expected;
    LRESULT result;
  };
  for (const Case& c : {Case{0, -120, "264:-1:4:500,400 ", 0}, Case{0, 120, "265:-1:4:500,400 ", 0}}) {
    f.sink.log.clear();
    f.sink.wheelAnswer = c.answer;
    EXPECT_EQ(SendMessageW(f.view.handle(), WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, c.delta), MAKELPARAM(500, 400)),
              c.result);
    EXPECT_EQ(f.sink.log, c.expected);
  }
  SendMessageW(f.view.handle(), WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
  SendMessageW(f.view.handle(), WM_MOUSEMOVE, 0, MAKELPARAM(2, 1));
  SendMessageW(f.view.handle(), WM_MOUSELEAVE, 0, 0);
  SetWindowPos(f.view.handle(), nullptr, 0, 0, 250, 150, SWP_NOZORDER | SWP_NOMOVE);
  EXPECT_EQ(f.view.SetEnabled(VARIANT_FALSE), S_OK);
  EXPECT_EQ(f.view.SetEnabled(VARIANT_TRUE), S_OK);
  EXPECT_EQ(f.sink.events, (std::vector<DWORD>{774, 775, 776, 773, 772}));
  EXPECT_EQ(f.sink.stateDuringResize, SHELL_VIEW_RESIZING);
  EXPECT_EQ(f.view.GetWidth(), 250);
  EXPECT_EQ(f.view.GetHeight(), 150);
}

TEST(ShellControl, FocusMakesTheCaretAndALentContextHidesIt) {
  Fixture f;
  ASSERT_EQ(f.view.SetFocus(), 0);
  EXPECT_EQ(f.sink.events, (std::vector<DWORD>{770}));
  IShellCaret* caret = nullptr;
  ASSERT_EQ(f.view.GetCaret(&caret), S_OK);
  caret->SetCaretWidth(2);
  caret->SetCaretHeight(16);
  caret->SetCaretLeft(30);
  caret->SetCaretTop(40);
  platform::CaretState state = platform::caretOf(GetCurrentThreadId());
  EXPECT_NE(state.window, f.view.handle());  // not visible yet: no caret
  caret->SetCaretVisible(VARIANT_TRUE);
  state = platform::caretOf(GetCurrentThreadId());
  EXPECT_EQ(state.window, f.view.handle());
  EXPECT_EQ(state.size.cx, 2);
  EXPECT_EQ(state.size.cy, 16);
  EXPECT_EQ(state.position.x, 30);
  EXPECT_EQ(state.position.y, 40);
  EXPECT_EQ(state.hideCount, 0);

  ICanvas* canvas = nullptr;
  ASSERT_EQ(f.view.GetCanvas(&canvas), S_OK);
  HDC dc = canvas->GetDC();
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(platform::caretOf(GetCurrentThreadId()).hideCount, 1);
  EXPECT_EQ(canvas->ReleaseDC(dc), 1);
  EXPECT_EQ(platform::caretOf(GetCurrentThreadId()).hideCount, 0);
  // A context that the canvas did not lend: the error, and the caret as it was.
  HDC foreign = CreateCompatibleDC(nullptr);
  EXPECT_EQ(canvas->ReleaseDC(foreign), E_FAIL);
  IErrorInfo* error = nullptr;
  ASSERT_EQ(GetErrorInfo(0, &error), S_OK);
  BSTR text = nullptr;
  error->GetDescription(&text);
  EXPECT_EQ(std::u16string(text), u"ReleaseDC fail. DC may be not assigned by this ICanvas .");
  SysFreeString(text);
  error->Release();
  DeleteDC(foreign);

  // Width -5 changes nothing and announces nothing.
  int changes = 0;
  f.view.caret().OnCaretPosChanging = [&] { ++changes; };
  caret->SetCaretWidth(-5);
  INT width = 0;
  caret->GetCaretWidth(&width);
  EXPECT_EQ(width, 2);
  EXPECT_EQ(changes, 0);
  caret->SetCaretLeft(31);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(platform::caretOf(GetCurrentThreadId()).position.x, 31);

  ::SetFocus(f.parent);
  EXPECT_NE(platform::caretOf(GetCurrentThreadId()).window, f.view.handle());
  EXPECT_EQ(f.sink.events.back(), 771u);
}

TEST(ShellControl, FocusRefusedForNoFocusViews) {
  HWND parent = makeParent(0, 0);
  TShellControl view(parent);
  view.SetNoFocus(true);
  view.Loaded();
  EXPECT_EQ(view.SetFocus(), E_FAIL);
  view.SetNoFocus(false);  // after loading: ignored
  EXPECT_TRUE(view.NoFocus());
  EXPECT_EQ(view.SetFocus(), E_FAIL);
  SendMessageW(view.handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
  EXPECT_NE(GetFocus(), view.handle());
  TShellControl alone(nullptr);
  EXPECT_EQ(alone.SetFocus(), 1);  // on no form
  DestroyWindow(parent);
}

TEST(ShellControl, MouseCursorNumbersAndPosition) {
  Fixture f;
  IShellMouse* mouse = nullptr;
  ASSERT_EQ(f.view.GetMouse(&mouse), S_OK);
  POINT origin{0, 0};
  f.view.ClientToScreen(&origin, &origin);
  SetCursorPos(origin.x + 5, origin.y + 6);
  INT x = 0, y = 0;
  mouse->GetCursorX(&x);
  mouse->GetCursorY(&y);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 6);
  mouse->SetCursorX(40);  // y stays
  POINT screen{};
  GetCursorPos(&screen);
  EXPECT_EQ(screen.x, origin.x + 40);
  EXPECT_EQ(screen.y, origin.y + 6);
  mouse->SetCursorY(7);
  GetCursorPos(&screen);
  EXPECT_EQ(screen.y, origin.y + 7);

  struct Case {
    INT number;
    LPCWSTR standard;
  };
  for (const Case& c : {Case{-4, IDC_IBEAM}, Case{-21, IDC_HAND}, Case{0, IDC_ARROW}, Case{13, IDC_ARROW}}) {
    mouse->SetCursor(c.number);
    INT now = 99;
    mouse->GetCursor(&now);
    EXPECT_EQ(now, c.number);
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, c.standard)) << c.number;
  }
  // The program's own numbers come from its table.
  const HCURSOR cross = LoadCursorW(nullptr, IDC_CROSS);
  setViewCursorTable([&](INT number) { return number == 30 ? cross : nullptr; });
  mouse->SetCursor(30);
  EXPECT_EQ(GetCursor(), cross);
  setViewCursorTable(nullptr);

  INT showing = -1;
  mouse->GetCursorShowing(&showing);
  EXPECT_EQ(showing, 1);
  mouse->ShowCursor(VARIANT_FALSE);
  mouse->GetCursorShowing(&showing);
  EXPECT_EQ(showing, 0);
  mouse->ShowCursor(VARIANT_TRUE);
}

class RecordingDropTarget final : public IDropTarget {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject*, DWORD, POINTL pt, DWORD* effect) override {
    points.push_back(pt);
    *effect = DROPEFFECT_COPY;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL pt, DWORD* effect) override {
    points.push_back(pt);
    *effect = DROPEFFECT_COPY;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DragLeave() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Drop(IDataObject*, DWORD, POINTL pt, DWORD* effect) override {
    points.push_back(pt);
    *effect = DROPEFFECT_COPY;
    return S_OK;
  }
  ULONG refs = 1;
  std::vector<POINTL> points;
};

class QuietSource final : public IDropSource {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD keys) override {
    if (escape) return DRAGDROP_S_CANCEL;
    return (keys & MK_LBUTTON) ? S_OK : DRAGDROP_S_DROP;
  }
  HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }
};

TEST(ShellControl, DropTargetGetsClientPointsWhileStored) {
  Fixture f;
  RecordingDropTarget target;
  EXPECT_EQ(platform::dropTargetFor(f.view.handle()), nullptr);
  ASSERT_EQ(f.view.SetDropTarget(&target), S_OK);
  EXPECT_EQ(target.refs, 2u);
  IDropTarget* registered = platform::dropTargetFor(f.view.handle());
  EXPECT_EQ(registered, static_cast<IDropTarget*>(&f.view));
  IShellDragDrop* dragDrop = nullptr;
  ASSERT_EQ(f.view.QueryInterface(IID_IShellDragDrop, reinterpret_cast<void**>(&dragDrop)), S_OK);
  IDropTarget* stored = nullptr;
  dragDrop->GetDropTarget(&stored);
  EXPECT_EQ(stored, &target);
  stored->Release();

  // A drag loop over the view: the core's target sees client points.
  POINT origin{0, 0};
  f.view.ClientToScreen(&origin, &origin);
  QuietSource source;
  platform::scriptDragDrop({{POINT{origin.x + 3, origin.y + 4}, MK_LBUTTON, false},
                            {POINT{origin.x + 8, origin.y + 9}, MK_LBUTTON, false},
                            {POINT{origin.x + 8, origin.y + 9}, 0, false}});
  IDataObject* data = nullptr;
  const char16_t text[] = u"拖";
  std::vector<BYTE> bytes(reinterpret_cast<const BYTE*>(text), reinterpret_cast<const BYTE*>(text) + sizeof(text));
  ASSERT_EQ(platform::createDataObject({{CF_UNICODETEXT, bytes}}, &data), S_OK);
  DWORD effect = 0;
  EXPECT_EQ(dragDrop->DoDragDrop(data, &source, DROPEFFECT_COPY, &effect), DRAGDROP_S_DROP);
  EXPECT_EQ(effect, DROPEFFECT_COPY);
  ASSERT_EQ(target.points.size(), 3u);
  EXPECT_EQ(target.points[0].x, 3);
  EXPECT_EQ(target.points[0].y, 4);
  EXPECT_EQ(target.points[2].x, 8);
  EXPECT_EQ(target.points[2].y, 9);
  data->Release();

  EXPECT_EQ(f.view.SetDropTarget(nullptr), S_OK);
  EXPECT_EQ(platform::dropTargetFor(f.view.handle()), nullptr);
  EXPECT_EQ(target.refs, 1u);
  if (registered) registered->Release();
  // A view on no parent stores the target but is no drop target.
  TShellControl alone(nullptr);
  alone.SetDropTarget(&target);
  EXPECT_EQ(platform::dropTargetFor(alone.handle()), nullptr);
  alone.SetDropTarget(nullptr);
}

class Target final : public IActionTarget {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE TransferProperty(const GUID*, DWORD, DWORD, VARIANT*) override { return 0x20001; }
  HRESULT STDMETHODCALLTYPE Execute(const GUID*, DWORD, DWORD, IDataPump*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE QueryStatus(const GUID*, DWORD*) override { return S_OK; }
  ULONG refs = 1;
};

class FormControl final : public IShellBaseCtrl {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HWND STDMETHODCALLTYPE GetHandle() override { return nullptr; }
  HRESULT STDMETHODCALLTYPE GetName(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetActive(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetUserData(INT_PTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetUserData(INT_PTR) override { return E_NOTIMPL; }
  ULONG refs = 1;
};

TEST(ShellControl, InterfacesActionTargetFormAndDialogCode) {
  Fixture f;
  void* object = nullptr;
  EXPECT_EQ(f.view.QueryInterface(IID_IActionTarget, &object), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
  Target target;
  f.view.SetActionTarget(&target);
  ASSERT_EQ(f.view.QueryInterface(IID_IActionTarget, &object), S_OK);
  EXPECT_EQ(object, &target);
  static_cast<IActionTarget*>(object)->Release();
  for (const IID& iid : {IID_IShellControlHost, IID_IShellBaseCtrl, IID_IShellTimer, IID_IDropTarget,
                         IID_IShellMouse, IID_IShellCaret, IID_ICanvas, IID_IShellDragDrop}) {
    object = nullptr;
    EXPECT_EQ(f.view.QueryInterface(iid, &object), S_OK);
    EXPECT_NE(object, nullptr);
  }

  IShellBaseCtrl* form = nullptr;
  EXPECT_EQ(f.view.GetParentShellCtrl(&form), E_UNEXPECTED);
  FormControl control;
  setFormBaseCtrl(f.parent, &control);
  ASSERT_EQ(f.view.GetParentShellCtrl(&form), S_OK);
  EXPECT_EQ(form, &control);
  form->Release();
  setFormBaseCtrl(f.parent, nullptr);

  BSTR name = nullptr;
  ASSERT_EQ(f.view.GetName(&name), S_OK);
  EXPECT_EQ(std::u16string(name), u"Slide_View");
  SysFreeString(name);
  f.view.EdgeBorder = SHELL_EDGE_LEFT | SHELL_EDGE_BOTTOM;
  EXPECT_EQ(f.view.GetEdgeBorder(), 9);

  struct Case {
    UINT keys;
    LRESULT code;
  };
  for (const Case& c : {Case{254, 0xB3}, Case{kInputKeyAll, 0x04}, Case{kInputKeyEdit | kInputKeyNav, 0},
                        Case{kInputKeyReturns | kInputKeyEsc, 0x30}}) {
    f.view.InputKeys = c.keys;
    EXPECT_EQ(SendMessageW(f.view.handle(), WM_GETDLGCODE, 0, 0), c.code) << c.keys;
  }
  f.view.SetActionTarget(nullptr);
  EXPECT_EQ(target.refs, 1u);
}

}  // namespace
}  // namespace shell
