// Every command of the command table has a handler of its own, and each
// handler answers an execute itself (handled or failed, never passed on) on
// a document without the objects it works on.

#include <gtest/gtest.h>

#include <set>

#include "platform/user/shell_execute.h"
#include "writer/ui/command_table.h"
#include "writer/ui/view_commands/print_helper.h"
#include "writer/ui/view_commands/tests/printer_fakes.h"
#include "writer/ui/view_commands/tests/view_command_rig.h"

namespace {

// Rows whose handlers the content commands (fields, comments, notes,
// hyperlinks and tables) bring; until they are in, these rows may still use
// the pass-through default. Once every row has its own handler this set is
// to be emptied.
const std::set<std::size_t> kContentRows = {49, 50, 51, 52, 53, 54, 55, 56, 57, 59, 63, 64, 65, 66, 67, 68,
                                            69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 85, 91,
                                            115, 116, 117, 118};

TEST(CommandCoverageTest, EveryRowHasItsOwnHandler) {
  std::size_t count = 0;
  const CommandRow* rows = commandRows(&count);
  ASSERT_GT(count, 0u);
  std::set<std::size_t> seen;
  for (std::size_t i = 0; i < count; ++i) seen.insert(rows[i].row);
  EXPECT_EQ(seen.size(), kHandlerRowCount);
  for (std::size_t row = 1; row <= kHandlerRowCount; ++row) {
    if (kContentRows.count(row)) continue;
    EXPECT_TRUE(RowHasOwnHandler(row)) << "row " << row;
  }
  EXPECT_FALSE(RowHasOwnHandler(0));
  EXPECT_FALSE(RowHasOwnHandler(kHandlerRowCount + 1));
}

TEST(CommandCoverageTest, EveryHandlerAnswersItsCommandsItself) {
  platform::setShellExecuteMode(platform::ShellExecuteMode::Record);
  FakePrinterSet printers;
  FakePrinterSet::current() = &printers;
  SetDefaultPrinterSetSource(&FakePrinterSet::source);
  std::size_t count = 0;
  const CommandRow* rows = commandRows(&count);
  for (std::size_t i = 0; i < count; ++i) {
    if (kContentRows.count(rows[i].row)) continue;
    CommandRig rig;
    ValuePump pump;
    ICommandHandler* handler = handlerOfRow(rows[i].row);
    const HRESULT answer = rig.execute(handler, rows[i].commandId, &pump);
    EXPECT_NE(answer, static_cast<HRESULT>(0x20001)) << rows[i].commandId;
    EXPECT_EQ(rig.tool.depth, 0) << rows[i].commandId;
    rig.state(handler, rows[i].commandId, {515, 516, 514, 518});
  }
  SetDefaultPrinterSetSource(nullptr);
  FakePrinterSet::current() = nullptr;
  platform::takeShellExecuteCalls();
  platform::setShellExecuteMode(platform::ShellExecuteMode::Automatic);
}

}  // namespace
