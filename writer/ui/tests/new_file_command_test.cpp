#include "writer/ui/new_file_command.h"

#include <gtest/gtest.h>

#include "writer/ui/command_table.h"
#include "writer/ui/task_pane_event_sink.h"
#include "writer/ui/tests/core_fakes.h"
#include "writer/ui/tests/shell_fakes.h"

namespace {

// Reads Enabled and Checked of a command after a refresh.
std::pair<ULONG_PTR, ULONG_PTR> enabledChecked(QCmdDispatcher* d, DWORD id) {
  CommandState* state = d->find(id);
  d->TransferProperty(state, id, 0, nullptr);
  ULONG_PTR enabled = 0x55, checked = 0x55;
  d->TransferProperty(state, kPropEnabled << 16 | id, 0, &enabled);
  d->TransferProperty(state, kPropChecked << 16 | id, 0, &checked);
  return {enabled, checked};
}

TEST(NewFileCommandTest, CheckedOnlyForHookAndTheRegisteredPane) {
  FakePane newDocument(kNewDocumentPane), styles(kStylesPane), sameId(kNewDocumentPane);
  FakeShell shell;
  shell.list.panes = {&newDocument, &styles};
  FakeApplication app;
  app.shell = &shell;
  AppCommandBinding sink;
  ASSERT_EQ(S_OK, RegisterAppCommandHandlers(&sink, &app, nullptr));
  QCmdDispatcher* d = sink.applicationDispatcher;

  struct Case {
    const char* what;
    VARIANT_BOOL hook;
    INT current;  // index into the list, -1 none
    ULONG_PTR checked;
  };
  const Case cases[] = {
      {"hook and pane 8192 current", -1, 0, 1},
      {"hook false", 0, 0, 0},
      {"another pane current", -1, 1, 0},
      {"no current pane keeps the default", -1, -1, 0},
  };
  for (const Case& c : cases) {
    shell.hook = c.hook;
    shell.list.current = c.current;
    auto [enabled, checked] = enabledChecked(d, kCmdNewFile);
    EXPECT_EQ(1u, enabled) << c.what;
    EXPECT_EQ(c.checked, checked) << c.what;
  }
  // A different object with the same id is not the registered pane.
  shell.hook = -1;
  shell.list.panes = {&sameId, &newDocument};
  shell.list.current = 1;
  EXPECT_EQ(0u, enabledChecked(d, kCmdNewFile).second);
  EXPECT_EQ(1u, enabledChecked(d, kCmdNewBlankFile).first);

  app.shell = nullptr;  // no shell: still enabled
  EXPECT_EQ(1u, enabledChecked(d, kCmdNewFile).first);
  EXPECT_EQ(1u, shell.refs);
  EXPECT_EQ(1u, shell.list.refs);
  EXPECT_EQ(1u, newDocument.refs);
  DestroyCmdDispatchers(&app);
}

}  // namespace
