// A connected view in the shell's view host, shown through the Qt binding:
// Qt's key events type into the view as merged undo steps, and the view
// paints its pages on the grey background.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "platform/user/queue.h"
#include "platform/user/window.h"
#include "shell/qtbinding/bound_widget.h"
#include "shell/views/shell_control.h"
#include "writer/ui/tests/view_rig.h"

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

// A document window holding the view and both rulers, shown through Qt.
struct ShownWindow {
  ShownWindow() {
    SetWindowPos(form.handle(), nullptr, 0, 0, 320, 240, SWP_NOZORDER);
    SetWindowPos(view.handle(), nullptr, 0, 0, 200, 150, SWP_NOZORDER);
    SetWindowPos(horz.handle(), nullptr, 0, 200, 100, 10, SWP_NOZORDER);
    SetWindowPos(vert.handle(), nullptr, 250, 0, 10, 100, SWP_NOZORDER);
    documentForm.views = {&view, &horz, &vert};
    shell::setFormBaseCtrl(form.handle(), static_cast<IShellBaseCtrl*>(&documentForm));
    for (HWND window : {view.handle(), horz.handle(), vert.handle(), form.handle()}) ShowWindow(window, SW_SHOW);
    formWidget = shell::qt::BoundWidget::bind(form.handle());
    for (auto* child : formWidget->findChildren<shell::qt::BoundWidget*>())
      if (child->window() == view.handle()) viewWidget = child;
    EXPECT_TRUE(QTest::qWaitForWindowExposed(formWidget));
    pump();
  }
  ~ShownWindow() {
    shell::setFormBaseCtrl(form.handle(), nullptr);
    delete formWidget;
  }
  shell::TShellControl form{nullptr, u"DocumentForm"};
  shell::TShellControl view{form.handle(), u"DocView"};
  shell::TShellControl horz{form.handle(), u"Horz_Ruler"};
  shell::TShellControl vert{form.handle(), u"Vert_Ruler"};
  FakeDocForm documentForm;
  shell::qt::BoundWidget* formWidget = nullptr;
  shell::qt::BoundWidget* viewWidget = nullptr;
};

TEST(ViewHost, TypingThroughQtKeysIsOneUndoStep) {
  ShownWindow shown;
  ASSERT_NE(shown.viewWidget, nullptr);
  ViewRig rig;
  rig.selection().onCall = [&rig](const std::u16string& method) {
    if (method == u"TypeText") ++rig.view.selection.caret;
  };
  rig.view.host = static_cast<IShellControlHost*>(&shown.view);
  ASSERT_EQ(rig.connect(), S_OK);
  shown.viewWidget->setFocus();
  QTest::keyClicks(shown.viewWidget, "abc");
  pump();
  const auto typed = rig.selection().callsOf(u"TypeText");
  ASSERT_EQ(typed.size(), 3u);
  EXPECT_EQ(typed[1].texts, std::vector<std::u16string>{u"b"});
  EXPECT_EQ(rig.steps(), std::vector<std::u16string>{u"键入 \"abc\""});
  _TxDisconnectViewEvent(static_cast<IQView*>(&rig.view));
}

TEST(ViewHost, PagesShowOnTheGreyBackground) {
  ShownWindow shown;
  ASSERT_NE(shown.viewWidget, nullptr);
  ViewRig rig;
  rig.view.host = static_cast<IShellControlHost*>(&shown.view);
  rig.view.geometry.paintOnDc = true;
  rig.view.pages = {{20, 10, 60, 100}, {100, 10, 60, 100}};
  ASSERT_EQ(rig.connect(), S_OK);
  shown.view.Invalidate(nullptr);
  pump();
  QImage picture = shown.viewWidget->grab().toImage();
  // On a real screen, the screen's own picture of the window.
  if (QGuiApplication::platformName() == u"xcb") {
    QTest::qWait(200);
    pump();
    const QPoint origin = shown.viewWidget->mapToGlobal(QPoint(0, 0));
    picture = QGuiApplication::primaryScreen()->grabWindow(0, origin.x(), origin.y(), 200, 150).toImage();
  }
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.pixel(5, 5) & 0xFFFFFF, 0x808080u);
  EXPECT_EQ(picture.pixel(90, 50) & 0xFFFFFF, 0x808080u);  // between the pages
  EXPECT_EQ(picture.pixel(30, 50) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(picture.pixel(130, 50) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_GE(rig.view.geometry.paints, 1);
  _TxDisconnectViewEvent(static_cast<IQView*>(&rig.view));
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
