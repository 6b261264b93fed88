#include <gtest/gtest.h>

#include <QApplication>
#include <QDockWidget>
#include <QMainWindow>
#include <QTest>
#include <cstdlib>
#include <filesystem>

#include "platform/gdi/gdi.h"
#include "platform/user/queue.h"
#include "shell/forms/application_forms.h"
#include "shell/forms/form_registry.h"
#include "shell/forms/main_thread.h"
#include "shell/forms/shell_dialog.h"
#include "shell/forms/shell_window.h"
#include "shell/qtbinding/bound_widget.h"
#include "shell/qtforms/form_hosts.h"
#include "shell/views/shell_control.h"

namespace shell {
namespace {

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
};

TEST(MainWindow, TwoDocumentsAPaneAndADialog) {
  setShellMainThread();
  RegisterShellWindowClass(4096, FakeDocument::newInstance);
  RegisterShellDialog(20480, FakeDialog::newInstance);
  Application application;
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
    QWidget* dialogWidget = qt::BoundWidget::bind(dialog->GetHandle());
    dialog->SetVisible(VARIANT_TRUE);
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

    const QImage shot = main.grab().toImage();
    EXPECT_FALSE(shot.isNull());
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

    (void)dialogWidget;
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
