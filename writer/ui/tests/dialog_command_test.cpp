#include "writer/ui/dialog_command.h"

#include <gtest/gtest.h>

#include <functional>

#include "shell/dialog.h"
#include "writer/ui/tests/core_fakes.h"
#include "writer/ui/tests/shell_fakes.h"

namespace {

class Handler final : public HandlerObject {
 public:
  HRESULT Execute(const GUID*, DWORD, DWORD, IDataPump*, IUnknown*) override { return S_OK; }
  HRESULT QueryState(DWORD, DWORD, IUnknown*, CommandState*) override { return S_OK; }
  HRESULT QueryObjectProperty(DWORD, DWORD, IUnknown*, CommandState*) override { return S_OK; }
};

class DialogCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app.shell = &shell;
    app.document = &document;
    shell.dialog = &dialog;
    // The dialog applies several settings, each its own nested change.
    dialog.edit = [this] {
      for (int i = 1; i <= 3; ++i) {
        tool.BeginTransaction();
        tool.value += i;
        tool.EndTransaction(u"setting", 0);
      }
    };
  }
  void TearDown() override {
    EXPECT_EQ(nullptr, handler.pendingStep());
    EXPECT_EQ(0, tool.depth);
    EXPECT_EQ(1u, dialog.refs);
    EXPECT_EQ(1u, shell.refs);
    EXPECT_EQ(1u, tool.refs);
  }
  FakeTool tool;
  FakeDocument document{&tool};
  FakeShell shell;
  FakeDialog dialog;
  FakeApplication app;
  Handler handler;
};

TEST_F(DialogCommandTest, ModalResultDecidesTheStep) {
  struct Case {
    HRESULT modal;
    std::size_t steps;
    int value;
  };
  const Case cases[] = {{1, 1, 6}, {6, 1, 6}, {2, 0, 0}, {7, 0, 0}};
  for (const Case& c : cases) {
    tool.steps.clear();
    tool.value = 0;
    dialog.result = c.modal;
    LONG modal = -1;
    EXPECT_EQ(S_OK, RunDialogCommand(&handler, &app, {4000, &app, nullptr, u"字体"}, &modal));
    EXPECT_EQ(c.modal, modal);
    EXPECT_EQ(4000, shell.lastDialogId);
    EXPECT_EQ(static_cast<IUnknown*>(&app), shell.lastSource);
    ASSERT_EQ(c.steps, tool.steps.size()) << c.modal;
    if (c.steps) {
      EXPECT_EQ(u"字体", tool.steps[0]);
    }
    EXPECT_EQ(c.value, tool.value) << c.modal;
  }
}

TEST_F(DialogCommandTest, DialogThatCannotBeCreatedOpensNothing) {
  shell.dialog = nullptr;
  shell.dialogFailure = E_OUTOFMEMORY;
  EXPECT_EQ(E_OUTOFMEMORY, RunDialogCommand(&handler, &app, {4001, nullptr, nullptr, u"段落"}));
  EXPECT_EQ(0, dialog.runs);
  EXPECT_TRUE(tool.steps.empty());
}

TEST_F(DialogCommandTest, NoDocumentStillRunsTheDialog) {
  app.document = nullptr;
  EXPECT_EQ(E_FAIL, RunDialogCommand(&handler, &app, {4001, nullptr, nullptr, u"段落"}));
  EXPECT_EQ(1, dialog.runs);
}

TEST_F(DialogCommandTest, NoShellFails) {
  app.shell = nullptr;
  EXPECT_EQ(E_FAIL, RunDialogCommand(&handler, &app, {4001, nullptr, nullptr, u"段落"}));
  EXPECT_EQ(0, dialog.runs);
  EXPECT_EQ(E_INVALIDARG, RunDialogCommand(nullptr, &app, {4001, nullptr, nullptr, u"段落"}));
}

}  // namespace
