#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QInputMethodEvent>
#include <QMouseEvent>
#include <QMessageBox>
#include <QAbstractButton>
#include <QMimeData>
#include <QUrl>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include "platform/base/sync.h"
#include "platform/gdi/gdi.h"
#include "platform/user/clipboard.h"
#include "platform/user/data_object.h"
#include "platform/user/drag_drop.h"
#include "platform/user/message_box.h"
#include "platform/user/file_drop.h"
#include "platform/user/input.h"
#include "platform/user/paint.h"
#include "platform/user/queue.h"
#include "shell/qtbinding/binding.h"
#include "shell/qtbinding/bound_widget.h"
#include "shell/qtbinding/qt_boundary.h"

namespace {

struct Seen {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
std::vector<Seen> g_seen;
RECT g_paintRect{};

LRESULT CALLBACK recordProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  g_seen.push_back(Seen{msg, w, l});
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps{};
    BeginPaint(hwnd, &ps);
    g_paintRect = ps.rcPaint;
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcW(hwnd, msg, w, l);
}

// Fills a rectangle of the client area with the window's colour (kept in
// GWLP_USERDATA) through BeginPaint's device context.
void fillInPaint(HWND hwnd, bool cornerOnly) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(hwnd, &ps);
  RECT r{};
  GetClientRect(hwnd, &r);
  if (cornerOnly) r.left = r.right / 2, r.top = r.bottom / 2;
  HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)));
  FillRect(dc, &r, brush);
  DeleteObject(brush);
  EndPaint(hwnd, &ps);
}

LRESULT CALLBACK fillProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  if (msg != WM_PAINT) return DefWindowProcW(hwnd, msg, w, l);
  fillInPaint(hwnd, false);
  return 0;
}

LRESULT CALLBACK cornerProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  if (msg != WM_PAINT) return DefWindowProcW(hwnd, msg, w, l);
  fillInPaint(hwnd, true);
  return 0;
}

void registerClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = recordProc;
  wc.lpszClassName = u"BoundPlain";
  RegisterClassExW(&wc);
  wc.style = CS_DBLCLKS;
  wc.lpszClassName = u"BoundDbl";
  RegisterClassExW(&wc);
  wc.style = 0;
  wc.lpfnWndProc = fillProc;
  wc.lpszClassName = u"BoundFill";
  RegisterClassExW(&wc);
  wc.lpfnWndProc = cornerProc;
  wc.lpszClassName = u"BoundCorner";
  RegisterClassExW(&wc);
}

// Runs Qt's events and then the platform queue, as the shell's loop does.
void pump() {
  QCoreApplication::processEvents();
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

std::vector<Seen> only(std::initializer_list<UINT> wanted) {
  std::vector<Seen> out;
  for (auto& s : g_seen)
    for (UINT w : wanted)
      if (s.message == w) out.push_back(s);
  return out;
}

struct BoundTest : ::testing::Test {
  HWND window = nullptr;
  shell::qt::BoundWidget* widget = nullptr;
  void make(const char16_t* cls = u"BoundPlain") {
    registerClasses();
    window = CreateWindowExW(0, cls, u"bound", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 60, 200, 150, nullptr, nullptr,
                             nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    widget = shell::qt::BoundWidget::bind(window);
    ASSERT_NE(widget, nullptr);
    QVERIFY_OR_FAIL(QTest::qWaitForWindowExposed(widget));
    pump();
    g_seen.clear();
  }
  static void QVERIFY_OR_FAIL(bool ok) { ASSERT_TRUE(ok); }
  void TearDown() override {
    if (window && IsWindow(window)) DestroyWindow(window);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    pump();
  }
};

TEST_F(BoundTest, WidgetFollowsTheWindow) {
  make();
  EXPECT_EQ(widget->window(), window);
  EXPECT_EQ(widget->width(), 200);
  EXPECT_EQ(widget->windowTitle(), QStringLiteral("bound"));
  MoveWindow(window, 70, 80, 300, 120, TRUE);
  EXPECT_EQ(widget->geometry(), QRect(70, 80, 300, 120));
  ShowWindow(window, SW_HIDE);
  EXPECT_FALSE(widget->isVisible());
  ShowWindow(window, SW_SHOW);
  EXPECT_TRUE(widget->isVisible());
  EnableWindow(window, FALSE);
  EXPECT_FALSE(widget->isEnabled());
  EnableWindow(window, TRUE);
  SetWindowTextW(window, u"新标题");
  EXPECT_EQ(widget->windowTitle(), QStringLiteral("新标题"));
  // Destroying the window deletes the widget.
  QPointer<QWidget> watch(widget);
  DestroyWindow(window);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(watch.isNull());
}

TEST_F(BoundTest, LeftClickBecomesButtonMessages) {
  make();
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
  pump();
  auto buttons = only({WM_LBUTTONDOWN, WM_LBUTTONUP});
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[0].message, WM_LBUTTONDOWN);
  EXPECT_EQ(buttons[0].lParam, 10 | (20 << 16));
  EXPECT_EQ(buttons[0].wParam & MK_LBUTTON, MK_LBUTTON);
  EXPECT_EQ(buttons[1].message, WM_LBUTTONUP);
  EXPECT_EQ(buttons[1].lParam, 10 | (20 << 16));
}

TEST_F(BoundTest, DoubleClickNeedsTheClassStyle) {
  struct Case {
    const char16_t* cls;
    bool expectDouble;
  } cases[] = {{u"BoundDbl", true}, {u"BoundPlain", false}};
  for (auto& c : cases) {
    make(c.cls);
    // What Qt delivers for a double click: press, release, double click, release.
    QPointF at(10, 20);
    QEvent::Type sequence[] = {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                               QEvent::MouseButtonRelease};
    for (QEvent::Type type : sequence) {
      Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
      QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
      QApplication::sendEvent(widget, &event);
    }
    pump();
    EXPECT_EQ(only({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}).size(), 2u);
    EXPECT_EQ(only({WM_LBUTTONUP}).size(), 2u);
    EXPECT_EQ(only({WM_LBUTTONDBLCLK}).size(), c.expectDouble ? 1u : 0u);
    DestroyWindow(window);
    pump();
  }
}

TEST_F(BoundTest, OneWheelNotchGivesDelta120AtScreenCoordinates) {
  make();
  QPointF local(10, 20);
  QWheelEvent wheel(local, widget->mapToGlobal(local), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(widget, &wheel);
  pump();
  auto wheels = only({WM_MOUSEWHEEL});
  ASSERT_EQ(wheels.size(), 1u);
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheels[0].wParam), 120);
  POINT screen{10, 20};
  ClientToScreen(window, &screen);
  EXPECT_EQ(GET_X_LPARAM(wheels[0].lParam), screen.x);
  EXPECT_EQ(GET_Y_LPARAM(wheels[0].lParam), screen.y);
}

TEST_F(BoundTest, KeysAndCommittedTextBecomeCharacters) {
  make();
  SetFocus(window);
  QTest::keyClick(widget, Qt::Key_A);
  pump();
  auto keys = only({WM_KEYDOWN, WM_CHAR});
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0].message, WM_KEYDOWN);
  EXPECT_EQ(keys[0].wParam, 0x41u);
  EXPECT_EQ(keys[1].message, WM_CHAR);
  EXPECT_EQ(keys[1].wParam, WPARAM(u'a'));
  g_seen.clear();
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("中文"));
  QApplication::sendEvent(widget, &commit);
  pump();
  auto chars = only({WM_CHAR});
  ASSERT_EQ(chars.size(), 2u);
  EXPECT_EQ(chars[0].wParam, WPARAM(u'中'));
  EXPECT_EQ(chars[1].wParam, WPARAM(u'文'));
}

TEST_F(BoundTest, QtPaintingSendsWmPaintAndDrawsTheCaret) {
  make();
  RECT dirty{5, 6, 25, 26};
  InvalidateRect(window, &dirty, FALSE);
  QImage before = widget->grab().toImage();
  ASSERT_FALSE(only({WM_PAINT}).empty());
  EXPECT_LE(g_paintRect.left, 5);
  EXPECT_GE(g_paintRect.right, 25);
  EXPECT_EQ(before.pixelColor(30, 30), QColor(Qt::white));
  // Painting does not schedule itself again: once the pending update ran,
  // nothing more is painted.
  QCoreApplication::processEvents();
  g_seen.clear();
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_TRUE(only({WM_PAINT}).empty());
  SetCaretBlinkTime(INFINITE);
  CreateCaret(window, nullptr, 2, 16);
  SetCaretPos(30, 30);
  ShowCaret(window);
  QImage shown = widget->grab().toImage();
  // Nor does a caret, which BeginPaint hides and EndPaint shows again.
  QCoreApplication::processEvents();
  g_seen.clear();
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_TRUE(only({WM_PAINT}).empty());
  EXPECT_EQ(shown.pixelColor(30, 30), QColor(Qt::black));
  EXPECT_EQ(shown.pixelColor(33, 30), QColor(Qt::white));
  HideCaret(window);
  EXPECT_EQ(widget->grab().toImage().pixelColor(30, 30), QColor(Qt::white));
  DestroyCaret();
  SetCaretBlinkTime(530);
}

TEST_F(BoundTest, AProcedureThatFillsItsAreaRedMakesTheGrabRed) {
  make(u"BoundFill");
  SetWindowLongPtrW(window, GWLP_USERDATA, RGB(255, 0, 0));
  InvalidateRect(window, nullptr, FALSE);
  QImage shot = widget->grab().toImage();
  struct Case {
    int x, y;
  } points[] = {{0, 0}, {100, 75}, {199, 149}};
  for (const Case& p : points) EXPECT_EQ(shot.pixelColor(p.x, p.y), QColor(Qt::red)) << p.x << "," << p.y;
  // Another colour after a resize covers the whole new area too.
  SetWindowLongPtrW(window, GWLP_USERDATA, RGB(0, 0, 255));
  MoveWindow(window, 50, 60, 260, 180, TRUE);
  shot = widget->grab().toImage();
  EXPECT_EQ(shot.pixelColor(259, 179), QColor(Qt::blue));
  EXPECT_EQ(shot.pixelColor(0, 0), QColor(Qt::blue));
}

LRESULT CALLBACK throwingPaintProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  if (msg == WM_PAINT) {
    ValidateRect(hwnd, nullptr);
    throw std::runtime_error("paint failed");
  }
  return DefWindowProcW(hwnd, msg, w, l);
}

TEST_F(BoundTest, AnExceptionOfAProcedureStopsAtTheQtBoundary) {
  make();
  std::vector<std::string> caught;
  shell::qt::setBoundaryExceptionHandler([&](std::exception_ptr error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      caught.emplace_back(e.what());
    }
  });
  SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&throwingPaintProc));
  InvalidateRect(window, nullptr, FALSE);
  widget->grab();
  shell::qt::setBoundaryExceptionHandler(nullptr);
  SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&recordProc));
  ASSERT_FALSE(caught.empty());
  EXPECT_EQ(caught[0], "paint failed");
}

TEST_F(BoundTest, PlatformTimersFireWhileQtRuns) {
  make();
  shell::qt::QtMessagePump qtPump;
  bool qtTimerRan = false;
  QTimer::singleShot(10, [&] { qtTimerRan = true; });
  SetTimer(window, 3, 40, nullptr);
  MSG msg{};
  auto start = GetTickCount64();
  do {
    ASSERT_TRUE(GetMessageW(&msg, nullptr, 0, 0));
    DispatchMessageW(&msg);
  } while (!(msg.message == WM_TIMER && msg.wParam == 3) && GetTickCount64() - start < 3000);
  EXPECT_EQ(msg.message, WM_TIMER);
  EXPECT_TRUE(qtTimerRan);  // Qt's own timer ran inside the platform's wait
  KillTimer(window, 3);
  // A post from another thread wakes the wait in Qt's dispatcher.
  HWND target = window;
  std::thread poster([target] {
    Sleep(30);
    PostMessageW(target, WM_USER + 4, 0, 0);
  });
  do {
    ASSERT_TRUE(GetMessageW(&msg, nullptr, 0, 0));
  } while (msg.message != WM_USER + 4);
  poster.join();
}

TEST_F(BoundTest, ScreenshotsShowTheChildTheBlinkingCaretAndTheCustomCursor) {
  make();
  HWND child = CreateWindowExW(0, u"BoundCorner", nullptr, WS_CHILD | WS_VISIBLE, 20, 20, 100, 60, window, nullptr,
                               nullptr, nullptr);
  ASSERT_NE(child, nullptr);
  SetWindowLongPtrW(child, GWLP_USERDATA, RGB(0, 128, 0));  // paints its lower right quarter
  delete widget;  // bind again, now with the child
  widget = shell::qt::BoundWidget::bind(window);
  auto* childWidget = widget->findChild<shell::qt::BoundWidget*>();
  ASSERT_NE(childWidget, nullptr);
  EXPECT_EQ(childWidget->window(), child);
  EXPECT_EQ(childWidget->geometry(), QRect(20, 20, 100, 60));

  // A custom cursor set while the pointer is over the child shows on it.
  std::vector<std::uint32_t> arrow(16 * 16, 0xFFFF0000u);
  HCURSOR cursor = platform::createCursorFromImage(16, 16, arrow.data(), POINT{3, 4});
  platform::deliverMouseInput(child, WM_MOUSEMOVE, POINT{5, 5});
  SetCursor(cursor);
  EXPECT_EQ(childWidget->cursor().shape(), Qt::BitmapCursor);
  EXPECT_EQ(childWidget->cursor().hotSpot(), QPoint(3, 4));

  // Two grabs half a blink apart: the caret shows in one and not the other.
  SetCaretBlinkTime(150);
  CreateCaret(child, nullptr, 2, 20);
  SetCaretPos(10, 10);
  ShowCaret(child);
  auto grabAt = [&](bool phaseOn) {
    while (platform::caretBlinkPhaseOn(GetTickCount64()) != phaseOn || GetTickCount64() % 150 > 100) QTest::qWait(5);
    return widget->grab().toImage();
  };
  QImage on = grabAt(true);
  QImage off = grabAt(false);
  EXPECT_EQ(on.pixelColor(30, 30), QColor(Qt::black));  // the child's (10, 10)
  EXPECT_EQ(off.pixelColor(30, 30), QColor(Qt::white));
  for (const QImage* shot : {&on, &off}) {
    EXPECT_EQ(shot->pixelColor(20 + 75, 20 + 45), QColor(0, 128, 0));  // the child painted
    EXPECT_EQ(shot->pixelColor(20 + 20, 20 + 20), QColor(Qt::white));
  }
  if (const char* dir = std::getenv("OFFICE_TEST_TMP")) {
    QDir().mkpath(QString::fromUtf8(dir));
    on.save(QString::fromUtf8(dir) + QStringLiteral("/bound_window_caret_on.png"));
    off.save(QString::fromUtf8(dir) + QStringLiteral("/bound_window_caret_off.png"));
  }
  DestroyCaret();
  SetCaretBlinkTime(530);
  SetCursor(nullptr);
  DestroyCursor(cursor);
}

TEST_F(BoundTest, DesktopFileDropsArriveAsDropFiles) {
  make();
  DragAcceptFiles(window, TRUE);
  HDROP drop = nullptr;
  std::vector<std::u16string> names;
  auto* mime = new QMimeData;
  mime->setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/第二.vyn")), QUrl::fromLocalFile(QStringLiteral("/tmp/a b.nyx")),
                 QUrl(QStringLiteral("https://example.com/not-a-file"))});
  QPointF at(12, 14);
  // Qt hands a drop to the widget that accepted the drag's entry.
  QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent event(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
  EXPECT_TRUE(event.isAccepted());
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    if (msg.message == WM_DROPFILES) drop = reinterpret_cast<HDROP>(msg.wParam);
  ASSERT_NE(drop, nullptr);
  ASSERT_EQ(DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0), 2u);
  char16_t name[64];
  DragQueryFileW(drop, 0, name, 64);
  EXPECT_EQ(std::u16string(name), u"/tmp/第二.vyn");
  POINT p{};
  DragQueryPoint(drop, &p);
  EXPECT_EQ(p.x, 12);
  DragFinish(drop);
  delete mime;
}

// Records what a drop target is told and reads the data it is handed.
struct RecordingTarget : IDropTarget {
  LONG refs = 1;
  DWORD answer = DROPEFFECT_COPY;
  std::vector<std::string> calls;
  std::vector<POINTL> points;
  std::vector<DWORD> keys;
  std::u16string text;
  std::vector<std::u16string> files;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject*, DWORD k, POINTL pt, DWORD* effect) override {
    return note("DragEnter", k, pt, effect);
  }
  HRESULT STDMETHODCALLTYPE DragOver(DWORD k, POINTL pt, DWORD* effect) override {
    return note("DragOver", k, pt, effect);
  }
  HRESULT STDMETHODCALLTYPE DragLeave() override {
    calls.push_back("DragLeave");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD k, POINTL pt, DWORD* effect) override {
    if (auto bytes = platform::dataObjectBytes(data, CF_UNICODETEXT))
      text = reinterpret_cast<const char16_t*>(bytes->data());
    if (auto bytes = platform::dataObjectBytes(data, CF_HDROP)) files = platform::filesOfDropBytes(*bytes);
    return note("Drop", k, pt, effect);
  }
  HRESULT note(const char* what, DWORD k, POINTL pt, DWORD* effect) {
    calls.push_back(what);
    points.push_back(pt);
    keys.push_back(k);
    *effect = answer;
    return S_OK;
  }
};

TEST_F(BoundTest, DropsFromOtherProgramsReachTheTargetAsADataObject) {
  make();
  RecordingTarget target;
  target.answer = DROPEFFECT_MOVE;
  ASSERT_EQ(RegisterDragDrop(window, &target), S_OK);
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/第二.vyn"))});
  mime.setText(QStringLiteral("拖来的 text"));  // URLs alone would count as text too
  QPoint at(12, 14);
  Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
  QDragEnterEvent enter(at, offered, &mime, Qt::LeftButton, Qt::ShiftModifier);
  QApplication::sendEvent(widget, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDragMoveEvent move(at + QPoint(1, 1), offered, &mime, Qt::LeftButton, Qt::ShiftModifier);
  QApplication::sendEvent(widget, &move);
  EXPECT_TRUE(move.isAccepted());
  EXPECT_EQ(move.dropAction(), Qt::MoveAction);
  QDropEvent drop(QPointF(at + QPoint(1, 1)), offered, &mime, Qt::NoButton, Qt::ShiftModifier);
  QApplication::sendEvent(widget, &drop);
  EXPECT_TRUE(drop.isAccepted());
  EXPECT_EQ(drop.dropAction(), Qt::MoveAction);
  EXPECT_EQ(target.calls, (std::vector<std::string>{"DragEnter", "DragOver", "Drop"}));
  EXPECT_EQ(target.text, u"拖来的 text");
  EXPECT_EQ(target.files, (std::vector<std::u16string>{u"/tmp/第二.vyn"}));
  POINT screen{13, 15};
  ClientToScreen(window, &screen);
  ASSERT_EQ(target.points.size(), 3u);
  EXPECT_EQ(target.points[2].x, screen.x);
  EXPECT_EQ(target.points[2].y, screen.y);
  EXPECT_EQ(target.keys[0], DWORD{MK_LBUTTON | MK_SHIFT});
  EXPECT_EQ(target.keys[2], DWORD{MK_SHIFT});

  // A target that refuses leaves Qt's drag ignored; leaving tells the target.
  target.calls.clear();
  target.answer = DROPEFFECT_NONE;
  QDragEnterEvent again(at, offered, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &again);
  QDragMoveEvent refused(at, offered, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &refused);
  EXPECT_FALSE(refused.isAccepted());
  QDragLeaveEvent leave;
  QApplication::sendEvent(widget, &leave);
  EXPECT_EQ(target.calls, (std::vector<std::string>{"DragEnter", "DragOver", "DragLeave"}));
  EXPECT_EQ(RevokeDragDrop(window), S_OK);
  EXPECT_EQ(target.refs, 1);
}

TEST(QtClipboard, PlatformTextIsQtTextAndTheReverse) {
  shell::qt::Binding binding;
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  std::u16string text = u"剪贴板 text";
  platform::setClipboardBytes(CF_UNICODETEXT, text.c_str(), (text.size() + 1) * 2);
  UINT custom = RegisterClipboardFormatW(u"Velmarin XML");
  platform::setClipboardBytes(custom, "<x/>", 4);
  CloseClipboard();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("剪贴板 text"));
  EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("application/x-vyn-clip;name=Velmarin XML")),
            QByteArray("<x/>"));
  QGuiApplication::clipboard()->setText(QStringLiteral("从 Qt"));
  ASSERT_TRUE(OpenClipboard(nullptr));
  auto bytes = platform::clipboardBytes(CF_UNICODETEXT);
  CloseClipboard();
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(bytes->data())), u"从 Qt");
  EXPECT_FALSE(IsClipboardFormatAvailable(custom));
  EXPECT_EQ(shell::qt::formatOfMimeType(shell::qt::mimeTypeOfFormat(custom)), custom);
  EXPECT_EQ(shell::qt::mimeTypeOfFormat(CF_TEXT), QStringLiteral("text/plain;charset=utf-8"));
}

TEST(QtMessageBox, ShowsTheButtonsAndIconAndAnswersTheClickedOne) {
  shell::qt::Binding binding;
  platform::takeMessageBoxCalls();
  struct Case {
    UINT flags;
    QMessageBox::Icon icon;
    int buttons;
    QString click;
    int expected;
  } cases[] = {
      {MB_YESNO | MB_ICONQUESTION, QMessageBox::Question, 2, QStringLiteral("&No"), IDNO},
      {MB_OKCANCEL | MB_ICONWARNING, QMessageBox::Warning, 2, QStringLiteral("OK"), IDOK},
      {MB_OK | MB_ICONERROR, QMessageBox::Critical, 1, QStringLiteral("OK"), IDOK},
  };
  for (auto& c : cases) {
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    int seenButtons = 0;
    QString seenText;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      seenIcon = box->icon();
      seenText = box->text();
      seenButtons = static_cast<int>(box->buttons().size());
      for (QAbstractButton* b : box->buttons())
        if (b->text() == c.click) b->click();
    });
    EXPECT_EQ(MessageBoxW(nullptr, u"正文", u"vyn", c.flags), c.expected);
    EXPECT_EQ(seenIcon, c.icon);
    EXPECT_EQ(seenButtons, c.buttons);
    EXPECT_EQ(seenText, QStringLiteral("正文"));
  }
  EXPECT_EQ(platform::takeMessageBoxCalls().size(), 3u);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
