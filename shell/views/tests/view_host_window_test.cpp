#include "shell/views/view_host_window.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/base/sync.h"
#include "platform/user/input.h"
#include "platform/user/paint.h"
#include "platform/user/queue.h"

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
  HRESULT STDMETHODCALLTYPE OnEvent(IUnknown*, DWORD id, ULONG_PTR a1, ULONG_PTR) override {
    if (id == 791) timers.insert(a1);
    return 0;
  }
  HRESULT STDMETHODCALLTYPE MouseEvent(IUnknown*, DWORD id, INT button, BYTE shift, INT x, INT y) override {
    log += std::to_string(id) + ":" + std::to_string(button) + ":" + std::to_string(shift) + ":" +
           std::to_string(x) + "," + std::to_string(y) + " ";
    return 0;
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
  std::string log;
  std::set<ULONG_PTR> timers;
  std::u16string characters;
};

void pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

TEST(ViewHostWindow, MessagesBecomeViewEvents) {
  int viewObject = 0;
  Sink sink;
  {
    ViewHostWindow view(nullptr, reinterpret_cast<IUnknown*>(&viewObject));
    view.SetViewEvent(&sink);
    SendMessageW(view.handle(), WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(10, 20));
    SendMessageW(view.handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(11, 20));
    SendMessageW(view.handle(), WM_LBUTTONUP, 0, MAKELPARAM(11, 20));
    EXPECT_EQ(sink.log, "257:0:9:10,20 259:-1:8:11,20 258:0:0:11,20 260:0:0:11,20 ");
    SendMessageW(view.handle(), WM_CHAR, 0xE9, 0);
    SendMessageW(view.handle(), WM_CHAR, 0x4E2D, 0);
    EXPECT_EQ(sink.characters, u"\u00e9\u4e2d");
    view.SetViewEvent(nullptr);
  }
  EXPECT_EQ(sink.refs, 1u);
}

TEST(ViewHostWindow, NoDragWhileAnotherWindowHoldsTheCapture) {
  int viewObject = 0;
  Sink sink;
  ViewHostWindow view(nullptr, reinterpret_cast<IUnknown*>(&viewObject));
  ViewHostWindow other(nullptr, reinterpret_cast<IUnknown*>(&viewObject));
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
  SendMessageW(view.handle(), WM_LBUTTONUP, 0, MAKELPARAM(50, 0));
  EXPECT_EQ(GetCapture(), nullptr);
  view.SetViewEvent(nullptr);
}

TEST(ViewHostWindow, PaintingGoesToTheHandlerThenTheCore) {
  int viewObject = 0;
  Sink sink;
  ViewHostWindow view(nullptr, reinterpret_cast<IUnknown*>(&viewObject));
  view.SetViewEvent(&sink);
  view.OnPaint = [&](HDC dc) { sink.log += dc ? "handler " : "handler-without-dc "; };
  ShowWindow(view.handle(), SW_SHOW);
  pump();
  sink.log.clear();
  InvalidateRect(view.handle(), nullptr, TRUE);
  UpdateWindow(view.handle());
  EXPECT_EQ(sink.log, "handler paint ");
  view.SetViewEvent(nullptr);
}

TEST(ViewHostWindow, TimerEventsNameTheTimerThatFired) {
  int viewObject = 0;
  Sink sink;
  ViewHostWindow view(nullptr, reinterpret_cast<IUnknown*>(&viewObject));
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

}  // namespace
}  // namespace shell
