// The command table binds every content command to its handler.

#include <gtest/gtest.h>

#include "writer/ui/command_table.h"
#include "writer/ui/content_commands/comment_commands.h"
#include "writer/ui/content_commands/field_commands.h"
#include "writer/ui/content_commands/hyperlink_commands.h"
#include "writer/ui/content_commands/note_commands.h"
#include "writer/ui/content_commands/table_commands.h"
#include "writer/ui/content_commands/table_palettes.h"
#include "writer/ui/content_commands/table_tools.h"

namespace {

ICommandHandler* handlerOf(DWORD commandId) {
  std::size_t count = 0;
  const CommandRow* rows = commandRows(&count);
  for (std::size_t i = 0; i < count; ++i)
    if (rows[i].commandId == commandId) return handlerOfRow(rows[i].row);
  return nullptr;
}

TEST(ContentCommandTable, EveryCommandReachesItsHandler) {
  struct Case {
    std::vector<DWORD> commands;
    ICommandHandler* handler;
  } cases[] = {
      {{9000, 9001, 9002}, FieldPopupCommandHandler()},
      {{8003}, ViewFieldCodesCommandHandler()},
      {{8005, 8006}, FieldLockCommandHandler()},
      {{8007}, FieldUnlinkCommandHandler()},
      {{4062}, CommentBrowseCommandHandler(4062)},
      {{4063}, CommentBrowseCommandHandler(4063)},
      {{3010}, InsertCommentCommandHandler()},
      {{4064}, DeleteCommentCommandHandler()},
      {{9003}, NoteCommandHandler(9003)},
      {{9004}, NoteCommandHandler(9004)},
      {{9005}, NoteCommandHandler(9005)},
      {{9006}, NoteCommandHandler(9006)},
      {{9011}, EditCommentCommandHandler()},
      {{41078, 41080, 41081, 41082, 41083}, HyperlinkCommandHandler()},
      {{6002, 6003, 6004, 6005, 6006}, TableCommandHandler(6004)},
      {{6007, 6008, 6009, 6010}, TableCommandHandler(6007)},
      {{6011, 6012, 6013, 6014}, TableCommandHandler(6011)},
      {{6018, 6019, 6020, 6021}, TableCommandHandler(6018)},
      {{6026}, TablePaletteCommandHandler(6026)},
      {{6027}, TablePaletteCommandHandler(6027)},
      {{6028, 6029}, TablePaletteCommandHandler(6028)},
      {{6030, 6031}, TablePaletteCommandHandler(6030)},
      {{6032, 6033}, TablePaletteCommandHandler(6032)},
      {{6034, 6035}, TablePaletteCommandHandler(6034)},
      {{6000}, TableToolCommandHandler(6000)},
      {{6025}, TableToolCommandHandler(6025)},
      {{42028}, FormatPainterCommandHandler()},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.handler, nullptr);
    for (DWORD command : c.commands) EXPECT_EQ(handlerOf(command), c.handler) << command;
  }
  for (DWORD command : {6001, 6015, 6016, 6017, 6022, 6023, 6024, 6036, 6037}) {
    ASSERT_NE(TableCommandHandler(command), nullptr);
    EXPECT_EQ(handlerOf(command), TableCommandHandler(command)) << command;
  }
}

}  // namespace
