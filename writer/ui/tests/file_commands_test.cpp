#include "writer/ui/file_commands.h"

#include <gtest/gtest.h>

#include "writer/ui/command_table.h"
#include "writer/ui/new_file_command.h"
#include "writer/ui/task_pane_event_sink.h"
#include "writer/ui/tests/automation_fakes.h"
#include "writer/ui/tests/core_fakes.h"
#include "writer/ui/tests/shell_fakes.h"

namespace {

constexpr HRESULT kCoreCannotSave = static_cast<HRESULT>(0x800A1066);

// The application with its automation objects (documents, the active
// document and window), a shell with the new-document pane and a main form,
// and the command table built over both dispatchers.
class FileCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app.shell = &shell;
    app.automation = &automation;
    shell.list.panes = {&stylesPane, &newDocumentPane};
    shell.mainWindow = &mainForm;
    automation.objects[u"Documents"] = &documents;
    automation.objects[u"ActiveDocument"] = &document;
    automation.objects[u"ActiveWindow"] = &window;
    documents.methods = {u"Add", u"Open"};
    document.methods = {u"Save", u"SaveAs"};
    window.methods = {u"Close", u"NewWindow"};
    newWindow.methods = {u"Activate"};
    ASSERT_EQ(S_OK, RegisterAppCommandHandlers(&binding, &app, nullptr));
  }
  void TearDown() override {
    DestroyCmdDispatchers(&app);
    for (FakeAutomation* object : {&automation, &documents, &document, &window, &newWindow})
      EXPECT_EQ(1u, object->refs);
    EXPECT_EQ(1u, shell.refs);
    EXPECT_EQ(1u, shell.list.refs);
    EXPECT_EQ(1u, newDocumentPane.refs);
    EXPECT_EQ(1u, mainForm.refs);
    EXPECT_EQ(1u, dialog.refs);
  }

  QCmdDispatcher* dispatcherOf(DWORD id) {
    return binding.applicationDispatcher->find(id) ? binding.applicationDispatcher : binding.documentDispatcher;
  }
  HRESULT execute(DWORD id) {
    QCmdDispatcher* d = dispatcherOf(id);
    return d->Execute(d->find(id)->handler(), nullptr, id, 0, nullptr);
  }
  ULONG_PTR enabled(DWORD id) {
    QCmdDispatcher* d = dispatcherOf(id);
    CommandState* state = d->find(id);
    d->TransferProperty(state, id, 0, nullptr);
    ULONG_PTR value = 0x55;
    d->TransferProperty(state, kPropEnabled << 16 | id, 0, &value);
    return value;
  }

  FakeTool tool;
  FakeDocument coreDocument{&tool};
  FakePane stylesPane{kStylesPane};
  FakePane newDocumentPane{kNewDocumentPane};
  FakeDialog dialog;
  FakeMainWindow mainForm;
  FakeShell shell;
  FakeAutomation automation, documents, document, window, newWindow;
  FakeApplication app;
  AppCommandBinding binding;
};

TEST_F(FileCommandTest, DocumentCommandsNeedADocumentTheOthersAreAlwaysEnabled) {
  struct Case {
    DWORD id;
    ULONG_PTR withoutDocument;
  };
  const Case cases[] = {
      {kCmdSaveFile, 0},   {kCmdSaveAs, 0},   {kCmdCloseFile, 0},    {kCmdProperties, 0}, {kCmdNewWindow, 0},
      {kCmdNewFile, 1},    {kCmdNewBlankFile, 1}, {kCmdOpenFile, 1}, {kCmdExit, 1},
  };
  for (const Case& c : cases) {
    app.document = nullptr;
    EXPECT_EQ(c.withoutDocument, enabled(c.id)) << c.id;
    app.document = &coreDocument;
    EXPECT_EQ(1u, enabled(c.id)) << c.id;
  }
  // New Window is a document command; the rest belong to the application.
  EXPECT_EQ(nullptr, binding.applicationDispatcher->find(kCmdNewWindow));
  EXPECT_NE(nullptr, binding.documentDispatcher->find(kCmdNewWindow));
  EXPECT_EQ(1u, coreDocument.refs);
}

TEST_F(FileCommandTest, NewBlankAddsAVisibleDocumentFromTheDefaultTemplate) {
  EXPECT_EQ(S_OK, execute(kCmdNewBlankFile));
  const auto adds = documents.callsOf(u"Add");
  ASSERT_EQ(1u, adds.size());
  EXPECT_EQ((std::vector<std::u16string>{u"NewTemplate", u"DocumentType", u"Visible"}), adds[0].names);
  EXPECT_EQ((std::vector<VARIANT_BOOL>{VARIANT_FALSE, VARIANT_TRUE}), adds[0].flags);
  EXPECT_EQ(std::vector<LONG>{0}, adds[0].numbers);
  EXPECT_TRUE(adds[0].texts.empty());  // no template name
  EXPECT_EQ(0, newDocumentPane.shows);

  documents.answers[u"Add"] = E_OUTOFMEMORY;
  EXPECT_EQ(E_OUTOFMEMORY, execute(kCmdNewBlankFile));
}

TEST_F(FileCommandTest, NewShowsTheNewDocumentPaneUnlessItIsCurrent) {
  struct Case {
    const char* what;
    INT current;  // list index of the current pane, -1 none
    int shows;
  };
  const Case cases[] = {
      {"no current pane", -1, 1},
      {"another pane current", 0, 1},
      {"the new-document pane current: only the hooks", 1, 0},
  };
  for (const Case& c : cases) {
    shell.list.current = c.current;
    newDocumentPane.shows = 0;
    shell.hookQueries = 0;
    shell.notified.clear();
    EXPECT_EQ(S_OK, execute(kCmdNewFile)) << c.what;
    EXPECT_EQ(c.shows, newDocumentPane.shows) << c.what;
    EXPECT_EQ(0, stylesPane.shows) << c.what;
    EXPECT_EQ(1, shell.hookQueries) << c.what;
    EXPECT_EQ(std::vector<VARIANT_BOOL>{1}, shell.notified) << c.what;
  }
  EXPECT_TRUE(documents.calls.empty());  // the collection is fetched, nothing added

  // Without the pane nothing is shown and the hooks are left alone; without a
  // shell the command still succeeds once it has the documents.
  shell.list.panes = {&stylesPane};
  shell.notified.clear();
  EXPECT_EQ(S_OK, execute(kCmdNewFile));
  EXPECT_TRUE(shell.notified.empty());
  app.shell = nullptr;
  EXPECT_EQ(S_OK, execute(kCmdNewFile));
  automation.failures[u"Documents"] = E_ACCESSDENIED;
  EXPECT_EQ(E_ACCESSDENIED, execute(kCmdNewFile));
}

TEST_F(FileCommandTest, OpenAsksTheCoreForFilesAndRefreshesOnlyAfterSuccess) {
  struct Case {
    HRESULT open;
    int refreshes;
  };
  const Case cases[] = {{S_OK, 1}, {E_FAIL, 0}, {S_FALSE, 1}};
  for (const Case& c : cases) {
    documents.calls.clear();
    newDocumentPane.refreshes = 0;
    documents.answers[u"Open"] = c.open;
    EXPECT_EQ(c.open, execute(kCmdOpenFile));
    EXPECT_EQ(c.refreshes, newDocumentPane.refreshes);
    const auto opens = documents.callsOf(u"Open");
    ASSERT_EQ(1u, opens.size());
    EXPECT_EQ(std::vector<std::u16string>{u""}, opens[0].texts);  // no name: the core's open dialog
    EXPECT_EQ(std::vector<std::u16string>{u"Visible"}, opens[0].names);
    EXPECT_EQ(std::vector<VARIANT_BOOL>{VARIANT_TRUE}, opens[0].flags);
  }
}

TEST_F(FileCommandTest, SaveAndSaveAsAnswerTheCoreAndRefreshThePaneAllTheSame) {
  struct Case {
    DWORD id;
    const char16_t* method;
    HRESULT core;
  };
  const Case cases[] = {
      {kCmdSaveFile, u"Save", S_OK},
      {kCmdSaveFile, u"Save", kCoreCannotSave},
      {kCmdSaveAs, u"SaveAs", S_OK},
      // A failed Save As is reported as the failure it is.
      {kCmdSaveAs, u"SaveAs", kCoreCannotSave},
  };
  for (const Case& c : cases) {
    document.calls.clear();
    newDocumentPane.refreshes = 0;
    document.answers[c.method] = c.core;
    EXPECT_EQ(c.core, execute(c.id)) << c.id;
    EXPECT_EQ(1, newDocumentPane.refreshes) << c.id;
    ASSERT_EQ(1u, document.callsOf(c.method).size()) << c.id;
  }
  const auto saveAs = document.callsOf(u"SaveAs");
  EXPECT_EQ(std::vector<std::u16string>{u"AddToRecentFiles"}, saveAs[0].names);
  EXPECT_EQ(std::vector<VARIANT_BOOL>{VARIANT_TRUE}, saveAs[0].flags);
  EXPECT_TRUE(saveAs[0].texts.empty());  // no name: the core's save dialog

  // No active document: nothing is saved, the pane is refreshed.
  automation.objects[u"ActiveDocument"] = nullptr;
  document.calls.clear();
  for (DWORD id : {kCmdSaveFile, kCmdSaveAs}) {
    newDocumentPane.refreshes = 0;
    EXPECT_EQ(S_OK, execute(id));
    EXPECT_EQ(1, newDocumentPane.refreshes);
  }
  EXPECT_TRUE(document.calls.empty());
  // No automation application: its failure.
  app.automation = nullptr;
  EXPECT_EQ(E_NOTIMPL, execute(kCmdSaveAs));
}

TEST_F(FileCommandTest, CloseClosesTheActiveWindowLettingTheCoreAskAboutChanges) {
  window.answers[u"Close"] = S_FALSE;
  EXPECT_EQ(S_FALSE, execute(kCmdCloseFile));
  const auto closes = window.callsOf(u"Close");
  ASSERT_EQ(1u, closes.size());
  EXPECT_EQ((std::vector<std::u16string>{u"SaveChanges", u"RouteDocument"}), closes[0].names);
  EXPECT_EQ(std::vector<LONG>{kPromptToSaveChanges}, closes[0].numbers);
  EXPECT_EQ(std::vector<VARIANT_BOOL>{VARIANT_FALSE}, closes[0].flags);

  automation.objects[u"ActiveWindow"] = nullptr;
  EXPECT_EQ(S_OK, execute(kCmdCloseFile));
  EXPECT_EQ(1u, window.callsOf(u"Close").size());
}

TEST_F(FileCommandTest, ExitClosesTheMainForm) {
  mainForm.closeAnswer = S_FALSE;
  EXPECT_EQ(S_FALSE, execute(kCmdExit));
  EXPECT_EQ(1, mainForm.closes);
  shell.mainWindow = nullptr;
  EXPECT_EQ(E_NOTIMPL, execute(kCmdExit));  // the shell's failure
  app.shell = nullptr;
  EXPECT_EQ(E_FAIL, execute(kCmdExit));
  EXPECT_EQ(1, mainForm.closes);
}

TEST_F(FileCommandTest, PropertiesRunsTheDocumentPropertiesDialogOnTheApplication) {
  shell.dialog = &dialog;
  dialog.result = 2;  // Cancel: the modal result is not the command's answer
  EXPECT_EQ(S_OK, execute(kCmdProperties));
  EXPECT_EQ(kDocumentPropertiesDialog, shell.lastDialogId);
  EXPECT_EQ(static_cast<IUnknown*>(&automation), shell.lastSource);
  EXPECT_EQ(1, dialog.runs);

  shell.dialog = nullptr;
  shell.dialogFailure = E_UNEXPECTED;
  EXPECT_EQ(E_UNEXPECTED, execute(kCmdProperties));
  app.shell = nullptr;
  EXPECT_EQ(E_FAIL, execute(kCmdProperties));
  EXPECT_EQ(1, dialog.runs);
}

TEST_F(FileCommandTest, NewWindowOpensAndActivatesASecondWindow) {
  window.results[u"NewWindow"] = &newWindow;
  EXPECT_EQ(S_OK, execute(kCmdNewWindow));
  EXPECT_EQ(1u, window.callsOf(u"NewWindow").size());
  EXPECT_EQ(1u, newWindow.callsOf(u"Activate").size());

  window.answers[u"NewWindow"] = E_ACCESSDENIED;
  window.results.clear();
  EXPECT_EQ(E_ACCESSDENIED, execute(kCmdNewWindow));
  EXPECT_EQ(1u, newWindow.callsOf(u"Activate").size());
  automation.objects[u"ActiveWindow"] = nullptr;
  EXPECT_EQ(E_FAIL, execute(kCmdNewWindow));
}

TEST_F(FileCommandTest, ToolbarGroupHasNothingToRun) { EXPECT_EQ(E_NOTIMPL, execute(42038)); }

}  // namespace
