#include "shell/forms/application_forms.h"

#include <gtest/gtest.h>

#include "shell/controls/tool_tip.h"
#include "shell/forms/form_registry.h"
#include "shell/forms/main_thread.h"
#include "shell/forms/shell_dialog.h"
#include "shell/forms/shell_window.h"
#include "shell/forms/task_panes.h"
#include "shell/forms/tests/forms_fakes.h"

namespace shell {
namespace {

using forms_fakes::AnsweringSink;
using forms_fakes::PlainObject;
using forms_fakes::pumpMessages;

class CoreWindow : public TShellWindow {
 public:
  static ShellForm* newInstance() { return new CoreWindow; }
  INT windowId() const override { return 4096; }
};

class CoreDialog : public TShellDialog {
 public:
  static ShellForm* newInstance() { return new CoreDialog; }
  INT dialogId() const override { return 20480; }
};

class AnsweringEntry : public TInputBox {
 public:
  using TInputBox::TInputBox;
  static TInputBox* create(IUnknown* parameter) { return new AnsweringEntry(parameter); }
  void Execute() override { setResultCode(parameter() ? 1 : 0); }
};

class ApplicationFormsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setShellMainThread();
    RegisterShellWindowClass(4096, CoreWindow::newInstance);
    RegisterShellDialog(20480, CoreDialog::newInstance);
    RegisterShellEntry(12293, AnsweringEntry::create);
    shellApp = TShellApplication::Create(application, nullptr);
  }
  void TearDown() override {
    pumpMessages();
    shellApp->SetNotifySink(nullptr);
    EXPECT_EQ(shellApp->Release(), 0u);
    UnregisterShellWindowClass(4096);
    UnregisterShellDialog(20480);
    UnregisterShellEntry(12293);
    pumpMessages();
  }
  Application application;
  TShellApplication* shellApp = nullptr;
};

TEST_F(ApplicationFormsTest, SlotsAnswerAsBeforeWithoutTheForms) {
  IUnknown* object = reinterpret_cast<IUnknown*>(1);
  EXPECT_EQ(shellApp->ShowDialog(20480, nullptr, nullptr, nullptr, 0, &object), E_NOTIMPL);
  EXPECT_EQ(object, nullptr);
  IShellWindow* window = reinterpret_cast<IShellWindow*>(1);
  EXPECT_EQ(shellApp->CreateDocumentWindow(4096, nullptr, nullptr, 0, &window), E_NOTIMPL);
  EXPECT_EQ(window, nullptr);
  EXPECT_EQ(shellApp->GetWindows(&object), E_NOTIMPL);
  EXPECT_EQ(shellApp->RunCommonDialog(12293, nullptr, &object), E_UNEXPECTED);
  EXPECT_EQ(shellApp->GetTaskPanes(&object), E_NOTIMPL);
  EXPECT_EQ(shellApp->NavigateTaskPane(0x10001), E_NOTIMPL);
  EXPECT_EQ(shellApp->QueryInterface(IID_IShellToolTip, reinterpret_cast<void**>(&object)), E_NOINTERFACE);
}

TEST_F(ApplicationFormsTest, ToolTipIsMadeOnTheFirstRequestAndKept) {
  ApplicationForms forms(*shellApp);
  IShellToolTip* first = nullptr;
  IShellToolTip* second = nullptr;
  ASSERT_EQ(shellApp->QueryInterface(IID_IShellToolTip, reinterpret_cast<void**>(&first)), S_OK);
  ASSERT_EQ(shellApp->QueryInterface(IID_IShellToolTip, reinterpret_cast<void**>(&second)), S_OK);
  EXPECT_EQ(first, second);
  EXPECT_EQ(GetParent(static_cast<TToolTipCtrl*>(first)->handle()), shellApp->GetHandle());
  first->Release();
  second->Release();
}

class CorePane : public TShellTaskPane {
 public:
  static ShellForm* newInstance() { return new CorePane; }
  INT paneId() const override { return 8192; }
  std::u16string paneTitle() const override { return u"Start"; }
};

TEST_F(ApplicationFormsTest, CoreReachesTheTaskPanes) {
  ApplicationForms forms(*shellApp);
  TShellTaskPaneInit init;
  init.Name = u"Start";
  forms.taskPanes().RegisterTaskPane(8192, CorePane::newInstance, init);
  IUnknown* list = nullptr;
  ASSERT_EQ(shellApp->GetTaskPanes(&list), S_OK);
  IROShellTaskPanes* panes = nullptr;
  ASSERT_EQ(list->QueryInterface(IID_IROShellTaskPanes, reinterpret_cast<void**>(&panes)), S_OK);
  IUnknown* current = reinterpret_cast<IUnknown*>(1);
  shellApp->GetCurrentTaskPane(&current);
  EXPECT_EQ(current, nullptr);
  EXPECT_EQ(shellApp->NavigateTaskPane(3), S_OK);  // home shows the first pane
  shellApp->GetCurrentTaskPane(&current);
  IShellTaskPane* first = nullptr;
  panes->GetItem(0, &first);
  EXPECT_EQ(current, static_cast<IUnknown*>(first));
  if (current) current->Release();
  AnsweringSink sink;
  first->SetEventSink(&sink);
  shellApp->Quit();
  IGeneralEvent* left = reinterpret_cast<IGeneralEvent*>(1);
  first->GetEventSink(&left);
  EXPECT_EQ(left, nullptr);
  EXPECT_EQ(sink.refs, 1u);
  panes->Release();
  list->Release();
}

TEST_F(ApplicationFormsTest, CoreOpensWindowsAndDialogsThroughTheApplication) {
  ApplicationForms forms(*shellApp);
  AnsweringSink sink;
  PlainObject source;
  IShellWindow* first = nullptr;
  IShellWindow* second = nullptr;
  ASSERT_EQ(shellApp->CreateDocumentWindow(4096, &source, &sink, 1, &first), S_OK);
  ASSERT_EQ(shellApp->CreateDocumentWindow(4096, &source, &sink, 2, &second), S_OK);
  IShellWindow* unknown = reinterpret_cast<IShellWindow*>(1);
  EXPECT_EQ(shellApp->CreateDocumentWindow(4097, nullptr, nullptr, 0, &unknown), E_UNEXPECTED);
  EXPECT_EQ(unknown, nullptr);

  IUnknown* list = nullptr;
  ASSERT_EQ(shellApp->GetWindows(&list), S_OK);
  IROShellWindows* windows = nullptr;
  ASSERT_EQ(list->QueryInterface(IID_IROShellWindows, reinterpret_cast<void**>(&windows)), S_OK);
  INT count = 0;
  windows->GetCount(&count);
  EXPECT_EQ(count, 2);
  IShellWindow* active = nullptr;
  shellApp->GetActiveWindow(&active);
  EXPECT_EQ(active, first);
  if (active) active->Release();

  IUnknown* dialogObject = nullptr;
  ASSERT_EQ(shellApp->ShowDialog(20480, &source, nullptr, &sink, 0, &dialogObject), S_OK);
  IShellDialog* dialog = nullptr;
  ASSERT_EQ(dialogObject->QueryInterface(IID_IShellDialog, reinterpret_cast<void**>(&dialog)), S_OK);
  INT id = 0;
  dialog->GetId(&id);
  EXPECT_EQ(id, 20480);
  dialog->Release();
  dialogObject->Release();

  IUnknown* result = nullptr;
  EXPECT_EQ(shellApp->RunCommonDialog(12293, &source, &result), 1);
  EXPECT_EQ(shellApp->RunCommonDialog(12294, &source, &result), E_UNEXPECTED);

  // Quit detaches the core from the windows before they go.
  EXPECT_EQ(shellApp->Quit(), S_OK);
  IGeneralEvent* windowSink = reinterpret_cast<IGeneralEvent*>(1);
  first->GetEventSink(&windowSink);
  EXPECT_EQ(windowSink, nullptr);
  IUnknown* windowSource = reinterpret_cast<IUnknown*>(1);
  second->GetSource(&windowSource);
  EXPECT_EQ(windowSource, nullptr);

  windows->Release();
  list->Release();
  first->Release();
  second->Release();
  pumpMessages();
  EXPECT_EQ(source.refs, 1u);
  count = -1;
  forms.windows().GetCount(&count);
  EXPECT_EQ(count, 0);
}

}  // namespace
}  // namespace shell
