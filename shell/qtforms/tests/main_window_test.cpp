#include <gtest/gtest.h>

#include <QApplication>
#include <QDockWidget>
#include <QMainWindow>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>

#include "platform/gdi/gdi.h"
#include "platform/user/paint.h"
#include "platform/user/queue.h"
#include "shell/forms/application_forms.h"
#include "shell/forms/form_registry.h"
#include "shell/forms/main_thread.h"
#include "shell/forms/shell_dialog.h"
#include "shell/forms/shell_window.h"
#include "shell/qtbinding/binding.h"
#include "shell/qtbinding/bound_widget.h"
#include "shell/qtforms/form_hosts.h"
#include "shell/views/shell_control.h"

namespace shell {
namespace {

// The screen as the user sees it: under a window system the screen's own
// picture; offscreen, the main window with the dialog drawn where it stands.
QImage screenPicture(QWidget& main, QWidget* dialog) {
  if (QGuiApplication::platformName() == u"xcb"_qs) {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect area = main.frameGeometry().united(dialog->frameGeometry());
      const QImage shot = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
      if (!shot.isNull()) return shot;
    }
  }
  QImage shot = main.grab().toImage();
  QPainter painter(&shot);
  painter.drawImage(dialog->geometry().topLeft() - main.geometry().topLeft(), dialog->grab().toImage());
  return shot;
}

void pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  QCoreApplication::processEvents();
}

// A document window of the fake core: one view filling it, painted in the
// window's own colour.
class FakeDocument : public TShellWindow {
 public:
  static ShellForm* newInstance() { return new FakeDocument; }
  INT windowId() const override { return 4096; }
  TShellControl* view() const { return m_view.get(); }
  COLORREF colour = RGB(200, 40, 40);

 protected:
  void FormCreate() override {
    setBounds(0, 0, 300, 200);
    m_view = std::make_unique<TShellControl>(handle(), u"Slide_View");
    SetWindowPos(m_view->handle(), nullptr, 0, 0, 300, 200, SWP_NOZORDER);
    m_view->OnPaint = [this](HDC dc) {
      RECT client{};
      GetClientRect(m_view->handle(), &client);
      HBRUSH brush = CreateSolidBrush(colour);
      FillRect(dc, &client, brush);
      DeleteObject(brush);
    };
  }
  void BeforeDestruction() override {
    m_view.reset();
    TShellWindow::BeforeDestruction();
  }

 private:
  std::unique_ptr<TShellControl> m_view;
};

class FakeDialog : public TShellDialog {
 public:
  static ShellForm* newInstance() { return new FakeDialog; }
  INT dialogId() const override { return 20480; }

 protected:
  void FormCreate() override { setBounds(320, 180, 300, 160); }
  // A grey face with a frame, so that the dialog shows in the picture.
  LRESULT formMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override {
    if (message != WM_PAINT) return TShellDialog::formMessage(message, wParam, lParam, handled);
    handled = true;
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(handle(), &paint);
    RECT client{};
    GetClientRect(handle(), &client);
    HBRUSH face = CreateSolidBrush(RGB(224, 224, 224));
    SelectObject(dc, face);
    Rectangle(dc, client.left, client.top, client.right, client.bottom);
    DeleteObject(face);
    EndPaint(handle(), &paint);
    return 0;
  }
};

TEST(MainWindow, TwoDocumentsAPaneAndADialog) {
  setShellMainThread();
  RegisterShellWindowClass(4096, FakeDocument::newInstance);
  RegisterShellDialog(20480, FakeDialog::newInstance);
  Application application;
  qt::Binding binding;  // the modal run waits in Qt's loop
  TShellApplication* shellApp = TShellApplication::Create(application, nullptr);
  {
    ApplicationForms forms(*shellApp);
    QMainWindow main;
    auto* area = new QMdiArea;
    main.setCentralWidget(area);
    auto* dock = new QDockWidget(u"Task pane"_qs);
    auto* stack = new QStackedWidget;
    dock->setWidget(stack);
    dock->setMinimumWidth(200);
    main.addDockWidget(Qt::RightDockWidgetArea, dock);
    main.resize(900, 600);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));

    IShellWindow* first = nullptr;
    IShellWindow* second = nullptr;
    ASSERT_EQ(shellApp->CreateDocumentWindow(4096, nullptr, nullptr, 0, &first), S_OK);
    ASSERT_EQ(shellApp->CreateDocumentWindow(4096, nullptr, nullptr, 0, &second), S_OK);
    static_cast<FakeDocument*>(static_cast<TShellWindow*>(second))->colour = RGB(40, 40, 200);
    first->SetCaption(u"Document 1");
    second->SetCaption(u"Document 2");
    QMdiSubWindow* one = showInMdiArea(area, first->GetHandle());
    QMdiSubWindow* two = showInMdiArea(area, second->GetHandle());
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    area->tileSubWindows();

    registerShellWindowClass(u"FakePane");
    const HWND pane = CreateWindowExW(0, u"FakePane", u"Pane", WS_OVERLAPPEDWINDOW, 0, 0, 200, 400, nullptr, nullptr,
                                      nullptr, nullptr);
    ASSERT_NE(showInPaneStack(stack, pane), nullptr);

    IUnknown* dialogObject = nullptr;
    ASSERT_EQ(shellApp->ShowDialog(20480, nullptr, nullptr, nullptr, 0, &dialogObject), S_OK);
    IShellDialog* dialog = nullptr;
    dialogObject->QueryInterface(IID_IShellDialog, reinterpret_cast<void**>(&dialog));
    dialog->SetCaption(u"Dialog");
    QWidget* dialogWidget = showAsDialog(&main, dialog->GetHandle());
    ASSERT_NE(dialogWidget, nullptr);
    EXPECT_TRUE(dialogWidget->isWindow());
    EXPECT_EQ(dialogWidget->parentWidget(), &main);
    EXPECT_EQ(dialogWidget->windowType(), Qt::Dialog);
    EXPECT_FALSE(dialogWidget->isVisible());
    for (int i = 0; i < 20; ++i) {
      pump();
      QTest::qWait(10);
    }

    INT count = 0;
    IUnknown* list = nullptr;
    shellApp->GetWindows(&list);
    static_cast<IROShellWindows*>(static_cast<TROShellWindows*>(&forms.windows()))->GetCount(&count);
    EXPECT_EQ(count, 2);
    if (list) list->Release();

    // The core runs the dialog modally; while it runs, the dialog is its own
    // modal window above the main window, the document windows are
    // disabled, and the picture of the whole is taken. Closing it ends the
    // run.
    struct DuringRun {
      bool ran = false;
      bool visible = false;
      bool modal = false;
      bool documentsDisabled = false;
      QImage shot;
    } during;
    QTimer::singleShot(50, [&] {
      for (int i = 0; i < 10; ++i) {
        pump();
        QTest::qWait(10);
      }
      during.ran = true;
      during.visible = dialogWidget->isVisible();
      during.modal = QApplication::activeModalWidget() == dialogWidget &&
                     dialogWidget->windowModality() == Qt::ApplicationModal;
      during.documentsDisabled = !IsWindowEnabled(first->GetHandle()) && !IsWindowEnabled(second->GetHandle());
      during.shot = screenPicture(main, dialogWidget);
      dialog->Close();
    });
    EXPECT_EQ(dialog->ShowModal(), 2);  // closed: cancel
    EXPECT_TRUE(during.ran);
    EXPECT_TRUE(during.visible);
    EXPECT_TRUE(during.modal);
    EXPECT_TRUE(during.documentsDisabled);
    EXPECT_FALSE(dialogWidget->isVisible());
    EXPECT_TRUE(IsWindowEnabled(first->GetHandle()));
    // Shown without the run, the same window is modeless.
    dialog->SetVisible(VARIANT_TRUE);
    pump();
    EXPECT_TRUE(dialogWidget->isVisible());
    EXPECT_EQ(dialogWidget->windowModality(), Qt::NonModal);

    const QImage& shot = during.shot;
    ASSERT_FALSE(shot.isNull());
    const char* folder = std::getenv("OFFICE_TEST_TMP");
    const std::filesystem::path out = std::filesystem::path(folder ? folder : ".") / "shell_main_window.png";
    std::filesystem::create_directories(out.parent_path());
    EXPECT_TRUE(shot.save(QString::fromStdString(out.string())));
    // The views were painted by the fake core.
    auto* firstView = static_cast<FakeDocument*>(static_cast<TShellWindow*>(first))->view();
    QWidget* viewWidget = nullptr;
    for (QWidget* w : one->findChildren<QWidget*>()) {
      if (auto* bound = qobject_cast<qt::BoundWidget*>(w); bound && bound->window() == firstView->handle()) {
        viewWidget = w;
      }
    }
    ASSERT_NE(viewWidget, nullptr);
    const QImage painted = viewWidget->grab().toImage();
    EXPECT_EQ(painted.pixelColor(5, 5), QColor(200, 40, 40));
    // The picture holds the painted view and the dialog above it.
    const QPoint viewAt = viewWidget->mapTo(&main, QPoint(5, 5));
    EXPECT_EQ(shot.pixelColor(viewAt), QColor(200, 40, 40));
    EXPECT_EQ(shot.pixelColor(dialogWidget->geometry().center() - main.geometry().topLeft()), QColor(224, 224, 224));

    dialog->SetVisible(VARIANT_FALSE);
    dialog->Release();
    dialogObject->Release();
    first->Release();
    second->Release();
    DestroyWindow(pane);
    pump();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  shellApp->Release();
  UnregisterShellWindowClass(4096);
  UnregisterShellDialog(20480);
  pump();
}

}  // namespace
}  // namespace shell

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
