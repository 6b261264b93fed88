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

// Commands that pass the execute on when the selection has no table or no
// cells to work on (fit to window or fixed widths, merge cells).
const std::set<DWORD> kPassOnWithoutTable = {6015, 6018, 6019};

TEST(CommandCoverageTest, EveryRowHasItsOwnHandler) {
  std::size_t count = 0;
  const CommandRow* rows = commandRows(&count);
  ASSERT_GT(count, 0u);
  std::set<std::size_t> seen;
  for (std::size_t i = 0; i < count; ++i) seen.insert(rows[i].row);
  EXPECT_EQ(seen.size(), kHandlerRowCount);
  for (std::size_t row = 1; row <= kHandlerRowCount; ++row) {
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
    CommandRig rig;
    ValuePump pump;
    ICommandHandler* handler = handlerOfRow(rows[i].row);
    const HRESULT answer = rig.execute(handler, rows[i].commandId, &pump);
    if (!kPassOnWithoutTable.count(rows[i].commandId))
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
