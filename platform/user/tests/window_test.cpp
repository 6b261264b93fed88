#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "platform/base/error.h"
#include "platform/base/sync.h"
#include "platform/user/input.h"
#include "platform/user/metrics.h"
#include "platform/user/paint.h"
#include "platform/user/window_peer.h"
#include "platform/user/tests/test_window.h"

using namespace testing_user;

namespace {

struct WindowTest : ::testing::Test {
  Recorder rec;
  std::vector<HWND> made;
  HWND make(DWORD style = WS_OVERLAPPEDWINDOW, HWND parent = nullptr, RECT r = RECT{10, 20, 210, 170},
            Recorder* which = nullptr) {
    HWND h = makeWindow(which ? which : &rec, style, parent, r);
    made.push_back(h);
    return h;
  }
  void TearDown() override {
    for (auto it = made.rbegin(); it != made.rend(); ++it)
      if (IsWindow(*it)) DestroyWindow(*it);
    pumpAll();
  }
};

TEST_F(WindowTest, CreationSendsItsMessagesInOrder) {
  HWND h = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  ASSERT_NE(h, nullptr);
  auto seen = rec.only({WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW});
  EXPECT_EQ(seen, (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW}));
  EXPECT_TRUE(IsWindowVisible(h));
  char16_t buffer[16];
  EXPECT_EQ(GetWindowTextW(h, buffer, 16), 4);
  EXPECT_EQ(std::u16string(buffer), u"test");
  rec.log.clear();
  ASSERT_TRUE(DestroyWindow(h));
  EXPECT_EQ(rec.only({WM_DESTROY, WM_NCDESTROY}), (std::vector<UINT>{WM_DESTROY, WM_NCDESTROY}));
  EXPECT_FALSE(IsWindow(h));
}

TEST_F(WindowTest, UnknownClassAndBadParentsFail) {
  EXPECT_EQ(CreateWindowExW(0, u"NoSuchClass", nullptr, 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);
  registerRecordingClass(u"TestRecording");
  EXPECT_EQ(CreateWindowExW(0, u"testrecording", nullptr, WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
            nullptr);
  HWND bogus = reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x7777770));
  EXPECT_EQ(CreateWindowExW(0, u"testrecording", nullptr, WS_CHILD, 0, 0, 1, 1, bogus, nullptr, nullptr, nullptr),
            nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

TEST_F(WindowTest, ClassNamesCompareWithoutCaseAndRegisterOnce) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(WNDCLASSEXW);
  wc.lpfnWndProc = DefWindowProcW;
  wc.style = CS_DBLCLKS;
  wc.lpszClassName = u"CaseClass";
  ATOM atom = RegisterClassExW(&wc);
  ASSERT_GE(atom, 0xC000);
  wc.lpszClassName = u"CASECLASS";
  EXPECT_EQ(RegisterClassExW(&wc), 0);
  EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);
  WNDCLASSEXW info{};
  EXPECT_EQ(GetClassInfoExW(nullptr, u"caseclass", &info), atom);
  EXPECT_EQ(info.style, CS_DBLCLKS);
  HWND h = CreateWindowExW(0, u"CaseClass", nullptr, 0, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(h, nullptr);
  EXPECT_FALSE(UnregisterClassW(u"CaseClass", nullptr));
  EXPECT_EQ(GetLastError(), ERROR_CLASS_HAS_WINDOWS);
  char16_t name[32];
  EXPECT_EQ(GetClassNameW(h, name, 32), 9);
  EXPECT_EQ(std::u16string(name), u"CaseClass");
  DestroyWindow(h);
  EXPECT_TRUE(UnregisterClassW(u"caseclass", nullptr));
}

// Subclassing: the new procedure sees a message first and passes it on.
WNDPROC g_previous = nullptr;
std::vector<UINT> g_subclassSaw;
LRESULT CALLBACK subclassProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
  g_subclassSaw.push_back(msg);
  if (msg == WM_USER + 1) return 77;  // handled here alone
  return CallWindowProcW(g_previous, h, msg, w, l);
}

TEST_F(WindowTest, SubclassingSeesMessagesFirstAndPassesThemOn) {
  HWND h = make();
  g_subclassSaw.clear();
  g_previous = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&subclassProc)));
  EXPECT_EQ(g_previous, &recordingProc);
  EXPECT_EQ(GetWindowLongPtrW(h, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&subclassProc));
  rec.log.clear();
  SendMessageW(h, WM_USER + 2, 5, 6);
  EXPECT_EQ(g_subclassSaw, std::vector<UINT>{WM_USER + 2});
  ASSERT_EQ(rec.log.size(), 1u);
  EXPECT_EQ(rec.log[0].wParam, 5u);
  EXPECT_EQ(SendMessageW(h, WM_USER + 1, 0, 0), 77);
  EXPECT_EQ(rec.log.size(), 1u);
  // Putting the old procedure back ends the subclass.
  SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_previous));
  SendMessageW(h, WM_USER + 3, 0, 0);
  EXPECT_EQ(g_subclassSaw.size(), 2u);
  EXPECT_EQ(rec.log.back().message, WM_USER + 3);
}

TEST_F(WindowTest, WindowLongsArePointerSizedWhereTheyHoldPointers) {
  HWND h = make();
  LONG_PTR big = static_cast<LONG_PTR>(0x123456789ABCLL);
  SetWindowLongPtrW(h, GWLP_USERDATA, big);
  EXPECT_EQ(GetWindowLongPtrW(h, GWLP_USERDATA), big);
  EXPECT_EQ(GetWindowLongW(h, GWLP_USERDATA), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_INDEX);
  EXPECT_EQ(GetWindowLongPtrW(h, 64), 0);  // past the extra bytes
  EXPECT_EQ(GetLastError(), ERROR_INVALID_INDEX);
  SetWindowLongPtrW(h, GWLP_ID, 42);
  EXPECT_EQ(GetWindowLongPtrW(h, GWLP_ID), 42);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE)) & WS_CAPTION, WS_CAPTION);
}

TEST_F(WindowTest, ParentsBoundsAndCoordinateMapping) {
  HWND top = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, RECT{100, 50, 500, 350});
  HWND child = make(WS_CHILD | WS_VISIBLE, top, RECT{10, 20, 110, 70});
  HWND grandchild = make(WS_CHILD | WS_VISIBLE, child, RECT{5, 5, 25, 15});
  EXPECT_EQ(GetParent(child), top);
  EXPECT_EQ(GetParent(top), nullptr);
  EXPECT_EQ(GetAncestor(grandchild, GA_ROOT), top);
  EXPECT_TRUE(IsChild(top, grandchild));
  EXPECT_FALSE(IsChild(grandchild, top));
  RECT r{};
  GetWindowRect(grandchild, &r);
  EXPECT_EQ(r.left, 115);
  EXPECT_EQ(r.top, 75);
  EXPECT_EQ(r.right, 135);
  GetClientRect(child, &r);
  EXPECT_EQ(r.right, 100);
  EXPECT_EQ(r.bottom, 50);
  struct Case {
    HWND window;
    POINT client;
    POINT screen;
  } cases[] = {{top, {0, 0}, {100, 50}}, {child, {3, 4}, {113, 74}}, {grandchild, {-1, 2}, {114, 77}}};
  for (auto& c : cases) {
    POINT p = c.client;
    ClientToScreen(c.window, &p);
    EXPECT_EQ(p.x, c.screen.x);
    EXPECT_EQ(p.y, c.screen.y);
    ScreenToClient(c.window, &p);
    EXPECT_EQ(p.x, c.client.x);
    EXPECT_EQ(p.y, c.client.y);
  }
  POINT pts[2] = {{0, 0}, {1, 1}};
  MapWindowPoints(grandchild, top, pts, 2);
  EXPECT_EQ(pts[0].x, 15);
  EXPECT_EQ(pts[1].y, 26);
  EXPECT_EQ(WindowFromPoint(POINT{116, 76}), grandchild);
  EXPECT_EQ(WindowFromPoint(POINT{160, 76}), child);
  EXPECT_EQ(WindowFromPoint(POINT{400, 300}), top);
  EXPECT_EQ(ChildWindowFromPoint(top, POINT{15, 25}), child);
  // Moving the parent moves its children on the screen.
  rec.log.clear();
  MoveWindow(top, 0, 0, 400, 300, TRUE);
  EXPECT_EQ(rec.only({WM_WINDOWPOSCHANGED, WM_MOVE}), (std::vector<UINT>{WM_WINDOWPOSCHANGED, WM_MOVE}));
  GetWindowRect(grandchild, &r);
  EXPECT_EQ(r.left, 15);
}

TEST_F(WindowTest, EnumWindowsListsTopLevelWindowsAndStops) {
  HWND a = make();
  HWND b = make();
  HWND child = make(WS_CHILD, a);
  HWND msgOnly = CreateWindowExW(0, u"TestRecording", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  made.push_back(msgOnly);
  std::vector<HWND> seen;
  EnumWindows(
      [](HWND h, LPARAM p) {
        reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&seen));
  EXPECT_NE(std::find(seen.begin(), seen.end(), a), seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), b), seen.end());
  EXPECT_EQ(std::find(seen.begin(), seen.end(), child), seen.end());
  EXPECT_EQ(std::find(seen.begin(), seen.end(), msgOnly), seen.end());
  int calls = 0;
  EXPECT_FALSE(EnumWindows([](HWND, LPARAM p) { return ++*reinterpret_cast<int*>(p), FALSE; },
                           reinterpret_cast<LPARAM>(&calls)));
  EXPECT_EQ(calls, 1);
  std::vector<HWND> kids;
  EnumChildWindows(
      a,
      [](HWND h, LPARAM p) {
        reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&kids));
  EXPECT_EQ(kids, std::vector<HWND>{child});
}

TEST_F(WindowTest, VisibilityAndEnablingFollowTheParent) {
  HWND top = make(WS_OVERLAPPEDWINDOW);
  HWND child = make(WS_CHILD | WS_VISIBLE, top);
  EXPECT_FALSE(IsWindowVisible(child));
  EXPECT_FALSE(ShowWindow(top, SW_SHOW));
  EXPECT_TRUE(IsWindowVisible(child));
  EXPECT_TRUE(ShowWindow(top, SW_SHOW));  // answers the previous visibility
  EXPECT_TRUE(ShowWindow(top, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(child));
  rec.log.clear();
  EXPECT_FALSE(EnableWindow(child, FALSE));
  EXPECT_FALSE(IsWindowEnabled(child));
  EXPECT_TRUE(EnableWindow(child, TRUE));  // was disabled
  EXPECT_EQ(rec.only({WM_ENABLE}).size(), 2u);
}

TEST_F(WindowTest, FocusSendsKillThenSetAndCaptureChangeIsTold) {
  HWND top = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND a = make(WS_CHILD | WS_VISIBLE, top, RECT{0, 0, 50, 50});
  HWND b = make(WS_CHILD | WS_VISIBLE, top, RECT{60, 0, 110, 50});
  SetFocus(a);
  EXPECT_EQ(GetFocus(), a);
  EXPECT_EQ(GetActiveWindow(), top);
  rec.log.clear();
  EXPECT_EQ(SetFocus(b), a);
  ASSERT_EQ(rec.only({WM_KILLFOCUS, WM_SETFOCUS}), (std::vector<UINT>{WM_KILLFOCUS, WM_SETFOCUS}));
  auto kill = std::find_if(rec.log.begin(), rec.log.end(), [](auto& r) { return r.message == WM_KILLFOCUS; });
  EXPECT_EQ(kill->hwnd, a);
  EXPECT_EQ(reinterpret_cast<HWND>(kill->wParam), b);
  auto set = std::find_if(rec.log.begin(), rec.log.end(), [](auto& r) { return r.message == WM_SETFOCUS; });
  EXPECT_EQ(set->hwnd, b);
  EXPECT_EQ(reinterpret_cast<HWND>(set->wParam), a);

  // Capture: mouse input over b goes to a while a holds the capture.
  EXPECT_EQ(SetCapture(a), nullptr);
  platform::deliverMouseInput(b, WM_MOUSEMOVE, POINT{5, 5});
  platform::deliverMouseInput(b, WM_LBUTTONDOWN, POINT{5, 5});
  rec.log.clear();
  pumpAll();
  ASSERT_EQ(rec.only({WM_MOUSEMOVE, WM_LBUTTONDOWN}).size(), 2u);
  for (auto& r : rec.log) {
    if (r.message != WM_LBUTTONDOWN) continue;
    EXPECT_EQ(r.hwnd, a);
    EXPECT_EQ(GET_X_LPARAM(r.lParam), 65);  // b's (5, 5) in a's client area
    EXPECT_EQ(r.wParam & MK_LBUTTON, MK_LBUTTON);
  }
  rec.log.clear();
  ReleaseCapture();
  ASSERT_EQ(rec.only({WM_CAPTURECHANGED}).size(), 1u);
  EXPECT_EQ(rec.log[0].hwnd, a);
  EXPECT_EQ(GetCapture(), nullptr);
  platform::deliverMouseInput(b, WM_LBUTTONUP, POINT{5, 5});
  rec.log.clear();
  pumpAll();
  ASSERT_EQ(rec.only({WM_LBUTTONUP}).size(), 1u);
  EXPECT_EQ(rec.log.back().hwnd, b);
  EXPECT_EQ(GetKeyState(VK_LBUTTON) & 0x8000, 0);
}

TEST_F(WindowTest, DoubleClicksOnlyForClassesThatAskForThem) {
  registerRecordingClass(u"TestDblClk", CS_DBLCLKS);
  struct Case {
    const char16_t* cls;
    UINT second;
  } cases[] = {{u"TestDblClk", WM_LBUTTONDBLCLK}, {u"TestRecording", WM_LBUTTONDOWN}};
  for (auto& c : cases) {
    HWND h = makeWindow(&rec, WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, RECT{0, 0, 100, 100}, c.cls);
    made.push_back(h);
    for (int i = 0; i < 2; ++i) {
      platform::deliverMouseInput(h, WM_LBUTTONDOWN, POINT{10, 20});
      platform::deliverMouseInput(h, WM_LBUTTONUP, POINT{10, 20});
    }
    rec.log.clear();
    pumpAll();
    auto downs = rec.only({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK});
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_EQ(downs[0], WM_LBUTTONDOWN);
    EXPECT_EQ(downs[1], c.second);
  }
}

TEST_F(WindowTest, KeysBecomeCharactersThroughTranslateMessage) {
  HWND h = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  SetFocus(h);
  struct Case {
    std::vector<int> held;
    int key;
    char16_t expected;
  } cases[] = {{{}, 'A', u'a'}, {{VK_SHIFT}, 'A', u'A'}, {{}, '1', u'1'}, {{VK_SHIFT}, '1', u'!'},
               {{}, VK_RETURN, u'\r'}, {{VK_CONTROL}, 'C', 3}, {{}, VK_LEFT, 0}};
  for (auto& c : cases) {
    for (int k : c.held) platform::deliverKeyInput(k, true);
    platform::deliverKeyInput(c.key, true);
    platform::deliverKeyInput(c.key, false);
    for (int k : c.held) platform::deliverKeyInput(k, false);
    rec.log.clear();
    pumpAll();
    auto chars = rec.only({WM_CHAR});
    if (c.expected == 0) {
      EXPECT_TRUE(chars.empty());
      continue;
    }
    ASSERT_EQ(chars.size(), 1u) << c.key;
    // The character comes right after its key went down.
    auto down = std::find_if(rec.log.begin(), rec.log.end(),
                             [&](auto& r) { return r.message == WM_KEYDOWN && r.wParam == WPARAM(c.key); });
    ASSERT_NE(down, rec.log.end());
    EXPECT_EQ((down + 1)->message, WM_CHAR);
    EXPECT_EQ((down + 1)->wParam, WPARAM(c.expected));
  }
  rec.log.clear();
  platform::deliverText(u"中文");
  pumpAll();
  ASSERT_EQ(rec.only({WM_CHAR}).size(), 2u);
  EXPECT_EQ(rec.log[0].wParam, WPARAM(u'中'));
  EXPECT_EQ(rec.log[1].wParam, WPARAM(u'文'));
}

TEST_F(WindowTest, CaretStateAndBlink) {
  HWND h = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  EXPECT_EQ(GetCaretBlinkTime(), 530u);
  ASSERT_TRUE(CreateCaret(h, nullptr, 2, 16));
  auto caret = platform::caretOf(GetCurrentThreadId());
  EXPECT_EQ(caret.window, h);
  EXPECT_EQ(caret.hideCount, 1);
  EXPECT_TRUE(ShowCaret(h));
  EXPECT_FALSE(ShowCaret(h));  // already shown
  SetCaretPos(7, 9);
  POINT p{};
  GetCaretPos(&p);
  EXPECT_EQ(p.x, 7);
  EXPECT_EQ(platform::caretOf(GetCurrentThreadId()).size.cy, 16);
  EXPECT_TRUE(platform::caretBlinkPhaseOn(0));
  EXPECT_FALSE(platform::caretBlinkPhaseOn(530));
  EXPECT_TRUE(platform::caretBlinkPhaseOn(1060));
  EXPECT_TRUE(DestroyCaret());
  EXPECT_EQ(platform::caretOf(GetCurrentThreadId()).window, nullptr);
}

TEST_F(WindowTest, CursorsStandardAndFromImages) {
  HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(LoadCursorW(nullptr, IDC_ARROW), arrow);
  EXPECT_NE(LoadCursorW(nullptr, IDC_IBEAM), arrow);
  EXPECT_EQ(LoadCursorW(nullptr, QZ_CURSOR_ID(1234)), nullptr);
  platform::CursorShape shape;
  ASSERT_TRUE(platform::describeCursor(arrow, &shape));
  EXPECT_EQ(shape.standardId, 32512);
  std::uint32_t pixels[4] = {0xFFFF0000u, 0, 0, 0xFF00FF00u};
  HCURSOR custom = platform::createCursorFromImage(2, 2, pixels, POINT{1, 1});
  ASSERT_TRUE(platform::describeCursor(custom, &shape));
  EXPECT_EQ(shape.hotSpot.x, 1);
  EXPECT_EQ(shape.pixels[3], 0xFF00FF00u);
  SetCursor(nullptr);
  EXPECT_EQ(SetCursor(custom), nullptr);
  EXPECT_EQ(GetCursor(), custom);
  SetCursor(nullptr);
  BYTE andMask[2 * 2] = {0x3F, 0xFF, 0xFF, 0xFF};  // first two pixels of row 0 painted
  BYTE xorMask[2 * 2] = {0x40, 0x00, 0x00, 0x00};  // the second of them white
  HCURSOR mono = CreateCursor(nullptr, 0, 0, 2, 2, andMask, xorMask);
  ASSERT_TRUE(platform::describeCursor(mono, &shape));
  EXPECT_EQ(shape.pixels[0], 0xFF000000u);
  EXPECT_EQ(shape.pixels[1], 0xFFFFFFFFu);
  EXPECT_EQ(shape.pixels[2], 0u);
  EXPECT_TRUE(DestroyCursor(mono));
  EXPECT_TRUE(DestroyCursor(custom));
  EXPECT_FALSE(platform::describeCursor(custom, nullptr));
  int before = ShowCursor(FALSE);
  EXPECT_EQ(ShowCursor(TRUE), before + 1);
  SetCursorPos(12, 34);
  POINT p{};
  GetCursorPos(&p);
  EXPECT_EQ(p.y, 34);
}

TEST(Metrics, SystemValuesAndMonitors) {
  struct Case {
    int index;
    int expected;
  } cases[] = {{SM_CXDRAG, 4}, {SM_CYDRAG, 4}, {SM_CXSCREEN, 1280}, {SM_CYSCREEN, 800}, {SM_CMONITORS, 1}};
  for (auto& c : cases) EXPECT_EQ(GetSystemMetrics(c.index), c.expected) << c.index;
  EXPECT_EQ(GetDoubleClickTime(), 500u);
  RECT work{};
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
  EXPECT_EQ(work.bottom, 760);
  UINT delay = 9;
  DWORD speed = 0;
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETKEYBOARDDELAY, 0, &delay, 0));
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETKEYBOARDSPEED, 0, &speed, 0));
  EXPECT_LE(delay, 3u);
  EXPECT_LE(speed, 31u);
  EXPECT_FALSE(SystemParametersInfoW(0xFFFF, 0, &delay, 0));

  platform::setMonitors({{RECT{0, 0, 1000, 800}, RECT{0, 0, 1000, 770}},
                         {RECT{1000, 0, 2000, 800}, RECT{1000, 0, 2000, 800}}});
  HMONITOR second = MonitorFromPoint(POINT{1500, 10}, MONITOR_DEFAULTTONULL);
  ASSERT_NE(second, nullptr);
  MONITORINFO info{};
  info.cbSize = sizeof(MONITORINFO);
  ASSERT_TRUE(GetMonitorInfoW(second, &info));
  EXPECT_EQ(info.rcMonitor.left, 1000);
  EXPECT_EQ(info.dwFlags, 0u);
  EXPECT_EQ(MonitorFromPoint(POINT{-50, 10}, MONITOR_DEFAULTTONULL), nullptr);
  HMONITOR nearest = MonitorFromPoint(POINT{-50, 10}, MONITOR_DEFAULTTONEAREST);
  ASSERT_TRUE(GetMonitorInfoW(nearest, &info));
  EXPECT_EQ(info.dwFlags, MONITORINFOF_PRIMARY);
  EXPECT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), 2000);
  info.cbSize = 3;
  EXPECT_FALSE(GetMonitorInfoW(second, &info));
  platform::setMonitors({});
  EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 1);
}

TEST_F(WindowTest, InvalidationMakesOnePaintAndBeginPaintValidates) {
  HWND h = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  pumpAll();  // the first paint after showing
  rec.log.clear();
  RECT a{10, 10, 20, 20}, b{30, 5, 40, 15};
  InvalidateRect(h, &a, FALSE);
  InvalidateRect(h, &b, TRUE);
  RECT update{};
  EXPECT_TRUE(GetUpdateRect(h, &update, FALSE));
  EXPECT_EQ(update.left, 10);
  EXPECT_EQ(update.top, 5);
  EXPECT_EQ(update.right, 40);
  PAINTSTRUCT seen{};
  rec.handler = [&](HWND w, UINT msg, WPARAM, LPARAM, LRESULT* r) {
    if (msg != WM_PAINT) return false;
    BeginPaint(w, &seen);
    EndPaint(w, &seen);
    *r = 0;
    return true;
  };
  pumpAll();
  EXPECT_EQ(rec.only({WM_PAINT}).size(), 1u);
  EXPECT_EQ(rec.only({WM_ERASEBKGND}).size(), 1u);
  EXPECT_EQ(seen.rcPaint.bottom, 20);
  EXPECT_FALSE(GetUpdateRect(h, &update, FALSE));
  // Hidden windows and WM_SETREDRAW FALSE keep the queue quiet.
  SendMessageW(h, WM_SETREDRAW, FALSE, 0);
  InvalidateRect(h, nullptr, TRUE);
  EXPECT_FALSE(GetUpdateRect(h, &update, FALSE));
  SendMessageW(h, WM_SETREDRAW, TRUE, 0);
  RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_EQ(rec.only({WM_PAINT}).size(), 2u);
  // ScrollWindowEx invalidates what the scroll uncovers.
  RECT uncovered{};
  EXPECT_EQ(ScrollWindowEx(h, 0, -10, nullptr, nullptr, nullptr, &uncovered, SW_INVALIDATE), QZ_SIMPLEREGION);
  RECT client{};
  GetClientRect(h, &client);
  EXPECT_EQ(uncovered.top, client.bottom - 10);
  EXPECT_TRUE(GetUpdateRect(h, &update, FALSE));
  EXPECT_EQ(update.top, client.bottom - 10);
  // ScrollWindow without a rectangle moves the children along.
  HWND child = make(WS_CHILD | WS_VISIBLE, h, RECT{10, 40, 30, 60});
  ValidateRect(h, nullptr);
  EXPECT_TRUE(ScrollWindow(h, 5, -20, nullptr, nullptr));
  RECT moved{};
  GetWindowRect(child, &moved);
  POINT corner{moved.left, moved.top};
  ScreenToClient(h, &corner);
  EXPECT_EQ(corner.x, 15);
  EXPECT_EQ(corner.y, 20);
  EXPECT_TRUE(GetUpdateRect(h, &update, FALSE));
  EXPECT_FALSE(ScrollWindow(reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x4444440)), 1, 1, nullptr, nullptr));
}

TEST(Rectangles, Helpers) {
  RECT a{0, 0, 10, 10}, b{5, 5, 20, 20}, out{};
  EXPECT_TRUE(IntersectRect(&out, &a, &b));
  EXPECT_EQ(out.left, 5);
  EXPECT_EQ(out.right, 10);
  RECT c{30, 30, 40, 40};
  EXPECT_FALSE(IntersectRect(&out, &a, &c));
  EXPECT_TRUE(IsRectEmpty(&out));
  EXPECT_TRUE(UnionRect(&out, &a, &c));
  EXPECT_EQ(out.right, 40);
  EXPECT_TRUE(PtInRect(&a, POINT{0, 0}));
  EXPECT_FALSE(PtInRect(&a, POINT{10, 5}));
}

}  // namespace

namespace {

struct CountingPeer : platform::WindowPeer {
  DWORD thread = 0;
  std::vector<std::string> heard;
  void note(const char* what) {
    heard.push_back(what);
    EXPECT_EQ(GetCurrentThreadId(), thread) << what;  // peers are told on their window's thread
  }
  void geometryChanged(const RECT&) override { note("geometry"); }
  void visibilityChanged(bool) override { note("visibility"); }
  void enabledChanged(bool) override { note("enabled"); }
  void invalidated(const RECT&) override { note("invalidated"); }
  void windowDestroyed() override { note("destroyed"); }
};

TEST_F(WindowTest, PeersHearOtherThreadsChangesOnTheirOwnThread) {
  HWND h = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  CountingPeer peer;
  peer.thread = GetCurrentThreadId();
  ASSERT_TRUE(platform::setWindowPeer(h, &peer));
  InvalidateRect(h, nullptr, FALSE);
  EXPECT_EQ(peer.heard, std::vector<std::string>{"invalidated"});
  peer.heard.clear();
  std::atomic<bool> done{false};
  std::thread other([h, &done] {
    RECT r{1, 2, 3, 4};
    InvalidateRect(h, &r, FALSE);
    MoveWindow(h, 5, 5, 50, 50, FALSE);  // its messages run here, as this thread pumps
    EnableWindow(h, FALSE);
    done = true;
    PostMessageW(h, WM_NULL, 0, 0);  // wakes the waiting thread
  });
  MSG msg;
  while (!done) {
    WaitMessage();
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
  }
  other.join();
  PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
  std::sort(peer.heard.begin(), peer.heard.end());
  EXPECT_EQ(peer.heard, (std::vector<std::string>{"enabled", "geometry", "invalidated"}));
  platform::setWindowPeer(h, nullptr);
}

}  // namespace
