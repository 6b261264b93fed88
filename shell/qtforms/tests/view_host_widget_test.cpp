// The view host shown by the Qt binding: Qt's mouse and key events reach the
// core's sink as view events.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <memory>
#include <string>

#include "platform/user/input.h"
#include "platform/user/queue.h"
#include "shell/qtbinding/bound_widget.h"
#include "shell/qtforms/form_hosts.h"
#include "shell/views/shell_control.h"

namespace shell {
namespace {

void pump() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::processEvents();
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
}

class RecordingSink final : public IViewEvent {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE OnEvent(IUnknown*, DWORD id, ULONG_PTR, ULONG_PTR) override {
    if (id == 774 || id == 775) pointer += std::to_string(id) + " ";
    return 0;
  }
  HRESULT STDMETHODCALLTYPE MouseEvent(IUnknown*, DWORD id, INT button, BYTE shift, INT x, INT y) override {
    if (id == 259) return 0;  // moves are many; the rest is the story
    log += std::to_string(id) + ":" + std::to_string(button) + ":" + std::to_string(shift) + ":" +
           std::to_string(x) + "," + std::to_string(y) + " ";
    return id == 266 ? dragAnswer : 0;
  }
  HRESULT STDMETHODCALLTYPE KeyEvent(IUnknown*, DWORD id, WORD key, BYTE) override {
    keys += std::to_string(id) + ":" + std::to_string(key) + " ";
    return 0;
  }
  HRESULT STDMETHODCALLTYPE PaintEvent(IUnknown*, HDC) override { return 0; }
  HRESULT STDMETHODCALLTYPE CharEvent(IUnknown*, WCHAR c) override {
    characters.push_back(c);
    return 0;
  }
  std::string log;
  std::string keys;
  std::string pointer;
  std::u16string characters;
  HRESULT dragAnswer = 0;
};

struct ShownView {
  ShownView() : view(nullptr, u"Slide_View") {
    SetWindowPos(view.handle(), nullptr, 0, 0, 300, 200, SWP_NOZORDER);
    widget = qt::BoundWidget::bind(view.handle());
    ShowWindow(view.handle(), SW_SHOW);
    view.SetViewEvent(&sink);
    view.DragExInterval() = -1;  // timed starts only where a case asks
    EXPECT_TRUE(QTest::qWaitForWindowExposed(widget));
    pump();
  }
  ~ShownView() {
    view.SetViewEvent(nullptr);
    delete widget;
  }
  TShellControl view;
  RecordingSink sink;
  QWidget* widget = nullptr;
};

TEST(ViewHostWidget, LeftPressGivesButtonZeroAndTheShiftByte) {
  ShownView shown;
  QTest::mousePress(shown.widget, Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 20));
  pump();
  QTest::mouseRelease(shown.widget, Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 20));
  pump();
  // Shift (1) and the left button (8); the release has no button held.
  EXPECT_EQ(shown.sink.log.substr(0, 14), "257:0:9:10,20 ");
  EXPECT_NE(shown.sink.log.find("260:0:"), std::string::npos);
}

TEST(ViewHostWidget, ExtendedDragStartsAndRefusals) {
  struct Case {
    const char* name;
    int interval;
    int distance;
    HRESULT answer;
    bool queryCancels;
    bool captureElsewhere;
    bool drag;
    bool click;
  };
  const Case cases[] = {
      {"travel starts it", -1, 0, 0, false, false, true, false},
      {"both starts switched off", -1, -1, 0, false, false, false, true},
      {"the core refuses", -1, 0, 1, false, false, false, true},
      {"the core overrules the handler", -1, 0, 2, true, false, true, false},
      {"the handler refuses", -1, 0, 0, true, false, false, true},
      {"a capture held elsewhere", -1, 0, 0, false, true, false, true},
      {"the hold timer starts it", 5, -1, 0, false, false, true, false},
  };
  for (const Case& c : cases) {
    ShownView shown;
    TShellControl other(nullptr);
    shown.view.DragExInterval() = c.interval;
    shown.view.DragExDistance() = c.distance;
    shown.sink.dragAnswer = c.answer;
    shown.view.input().OnDragQuery = [&](int, BYTE, int, int, bool& cancel) { cancel = c.queryCancels; };
    QTest::mousePress(shown.widget, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    pump();
    if (c.captureElsewhere) SetCapture(other.handle());
    if (c.interval > 0) {
      QTest::qWait(30);
      pump();
    } else {
      QTest::mouseMove(shown.widget, QPoint(80, 10));
      pump();
    }
    if (c.captureElsewhere) ReleaseCapture();
    QTest::mouseRelease(shown.widget, Qt::LeftButton, Qt::NoModifier, QPoint(80, 10));
    pump();
    const std::string& log = shown.sink.log;
    EXPECT_EQ(log.find("262:") != std::string::npos, c.drag) << c.name << ": " << log;
    EXPECT_EQ(log.find("263:") != std::string::npos, c.drag) << c.name << ": " << log;
    EXPECT_EQ(log.find("260:") != std::string::npos, c.click) << c.name << ": " << log;
    shown.view.input().OnDragQuery = nullptr;
  }
}

TEST(ViewHostWidget, DoubleClicksNeverArmTheDrag) {
  ShownView shown;
  shown.view.DragExDistance() = 0;
  QTest::mousePress(shown.widget, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  QTest::mouseRelease(shown.widget, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  pump();
  // The second press of a double click, as the platform makes it.
  PostMessageW(shown.view.handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(10, 10));
  pump();
  QTest::mouseMove(shown.widget, QPoint(90, 10));
  pump();
  EXPECT_NE(shown.sink.log.find("261:0:"), std::string::npos) << shown.sink.log;
  EXPECT_EQ(shown.sink.log.find("262:"), std::string::npos) << shown.sink.log;
  EXPECT_EQ(shown.sink.log.find("266:"), std::string::npos) << shown.sink.log;
  QTest::mouseRelease(shown.widget, Qt::LeftButton, Qt::NoModifier, QPoint(90, 10));
  pump();
  // A double click as a window system gives it to Qt: press, release,
  // press, double click, release.
  shown.sink.log.clear();
  const QPointF at(20, 20);
  const QPointF global = shown.widget->mapToGlobal(at);
  const struct {
    QEvent::Type type;
    Qt::MouseButtons held;
  } steps[] = {{QEvent::MouseButtonPress, Qt::LeftButton},
               {QEvent::MouseButtonRelease, Qt::NoButton},
               {QEvent::MouseButtonPress, Qt::LeftButton},
               {QEvent::MouseButtonDblClick, Qt::LeftButton}};
  for (const auto& step : steps) {
    QMouseEvent event(step.type, at, global, Qt::LeftButton, step.held, Qt::NoModifier);
    QCoreApplication::sendEvent(shown.widget, &event);
    pump();
  }
  QTest::mouseMove(shown.widget, QPoint(90, 90));
  pump();
  EXPECT_NE(shown.sink.log.find("261:0:"), std::string::npos) << shown.sink.log;
  EXPECT_EQ(shown.sink.log.find("262:"), std::string::npos) << shown.sink.log;
}

TEST(ViewHostWidget, PointerEntersAndLeaves) {
  installViewLeaveNotices();
  installViewLeaveNotices();  // once is enough
  ShownView shown;
  QTest::mouseMove(shown.widget, QPoint(30, 30));
  pump();
  QTest::mouseMove(shown.widget, QPoint(40, 30));
  pump();
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(shown.widget, &leave);
  pump();
  QTest::mouseMove(shown.widget, QPoint(50, 30));
  pump();
  EXPECT_EQ(shown.sink.pointer, "774 775 774 ");
}

TEST(ViewHostWidget, CtrlStopsCharactersButNotKeysAndAltGrTypes) {
  ShownView shown;
  shown.widget->setFocus();
  pump();
  QTest::keyClick(shown.widget, Qt::Key_A);
  pump();
  EXPECT_EQ(shown.sink.characters, u"a");
  QTest::keyClick(shown.widget, Qt::Key_A, Qt::ControlModifier);
  pump();
  EXPECT_EQ(shown.sink.characters, u"a");  // no character with Ctrl
  EXPECT_NE(shown.sink.keys.find("513:65 "), std::string::npos) << shown.sink.keys;
  EXPECT_NE(shown.sink.keys.find("514:65 "), std::string::npos) << shown.sink.keys;
  QTest::keyClick(shown.widget, Qt::Key_E, Qt::ControlModifier | Qt::AltModifier);
  pump();
  EXPECT_EQ(shown.sink.characters, u"ae");  // AltGr: Ctrl with Alt types
  // Text an input method commits arrives in UTF-16 units.
  QInputMethodEvent commit;
  commit.setCommitString(u"中"_qs);
  QCoreApplication::sendEvent(shown.widget, &commit);
  pump();
  EXPECT_EQ(shown.sink.characters, u"ae\u4e2d");
}

}  // namespace
}  // namespace shell
