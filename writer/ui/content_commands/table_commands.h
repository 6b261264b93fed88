#pragma once

// The table structure commands: insert a table (6001 dialog, 6037 palette),
// insert and delete rows, columns and cells (6002 to 6010), select table
// parts (6011 to 6014), merge (6015) and split cells (6016), split the table
// (6017), fit and distribute (6018 to 6021), repeat heading rows (6022),
// show gridlines (6023), table properties (6024) and diagonal cells (6036).
// Every change is one undo step; a dialog closed without OK leaves none.

#include "writer/ui/content_commands/content_support.h"

inline constexpr DWORD kCmdInsertTable = 6001;
inline constexpr DWORD kCmdInsertColumnsLeft = 6002;
inline constexpr DWORD kCmdInsertColumnsRight = 6003;
inline constexpr DWORD kCmdInsertRowsAbove = 6004;
inline constexpr DWORD kCmdInsertRowsBelow = 6005;
inline constexpr DWORD kCmdInsertCells = 6006;
inline constexpr DWORD kCmdDeleteTable = 6007;
inline constexpr DWORD kCmdDeleteColumns = 6008;
inline constexpr DWORD kCmdDeleteRows = 6009;
inline constexpr DWORD kCmdDeleteCells = 6010;
inline constexpr DWORD kCmdSelectTable = 6011;
inline constexpr DWORD kCmdSelectColumn = 6012;
inline constexpr DWORD kCmdSelectRow = 6013;
inline constexpr DWORD kCmdSelectCell = 6014;
inline constexpr DWORD kCmdMergeCells = 6015;
inline constexpr DWORD kCmdSplitCells = 6016;
inline constexpr DWORD kCmdSplitTable = 6017;
inline constexpr DWORD kCmdAutoFitWindow = 6018;
inline constexpr DWORD kCmdFixedColumnWidth = 6019;
inline constexpr DWORD kCmdDistributeRows = 6020;
inline constexpr DWORD kCmdDistributeColumns = 6021;
inline constexpr DWORD kCmdHeadingRows = 6022;
inline constexpr DWORD kCmdShowGridlines = 6023;
inline constexpr DWORD kCmdTableProperties = 6024;
inline constexpr DWORD kCmdDiagonalCell = 6036;
inline constexpr DWORD kCmdInsertTablePalette = 6037;

inline constexpr INT kInsertTableDialog = 16411;
inline constexpr INT kInsertCellsDialog = 16397;
inline constexpr INT kDeleteCellsDialog = 16398;
inline constexpr INT kSplitCellsDialog = 16399;
inline constexpr INT kTablePropertiesDialog = 16400;
inline constexpr INT kDiagonalCellDialog = 16419;

inline constexpr OLECHAR kSelectMoreRows[] = u"您必须选中多行!";
inline constexpr OLECHAR kSelectMoreColumns[] = u"您必须选中多列!";

// The handler of a command's row (commands of one row share it); null for
// another command.
ICommandHandler* TableCommandHandler(DWORD commandId);
