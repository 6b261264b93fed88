#include <gtest/gtest.h>

#include "sheet/core/area_adjuster.h"

namespace nyxcore {
namespace {

SheetOpDesc Op(INT code, AreaBounds source, INT destRow = -1, INT destColumn = -1) {
  return SheetOpDesc{code, source, -1, destRow, destColumn, 0};
}

AreaBounds Rows(INT first, INT last, INT sheet = 0) { return {sheet, sheet, first, last, 0, -1}; }
AreaBounds Block(INT r0, INT r1, INT c0, INT c1, INT s0 = 0, INT s1 = 0) { return {s0, s1, r0, r1, c0, c1}; }

struct Case {
  const char* what;
  SheetOpDesc op;
  bool mode;
  AreaBounds in;
  AreaBounds out;
  DWORD flags;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class SingleAdjust : public ::testing::TestWithParam<Case> {};

bool Same(const AreaBounds& a, const AreaBounds& b) {
  return a.firstSheet == b.firstSheet && a.lastSheet == b.lastSheet && a.firstRow == b.firstRow &&
         a.lastRow == b.lastRow && a.firstColumn == b.firstColumn && a.lastColumn == b.lastColumn;
}

TEST_P(SingleAdjust, GivesAreaAndFlags) {
  const Case& c = GetParam();
  SingleAreaAdjuster adjuster;
  adjuster.Prepare(c.op, c.mode);
  AreaBounds out{-7, -7, -7, -7, -7, -7};
  EXPECT_EQ(adjuster.Adjust(c.in, &out), c.flags);
  EXPECT_TRUE(Same(out, c.out)) << out.firstSheet << ' ' << out.lastSheet << ' ' << out.firstRow << ' '
                                << out.lastRow << ' ' << out.firstColumn << ' ' << out.lastColumn;
  AreaBounds piece{};
  EXPECT_FALSE(adjuster.NextPiece(&piece));
}

const SheetOpDesc kInsRows = Op(kOpInsertRows, Rows(5, 6));
const SheetOpDesc kDelRows = Op(kOpDeleteRows, Rows(5, 6));
const SheetOpDesc kMoveRowsDown = Op(kOpMoveRows, Rows(2, 3), 6);
const SheetOpDesc kMoveRowsUp = Op(kOpMoveRows, Rows(5, 6), 2);

INSTANTIATE_TEST_SUITE_P(
    Rows, SingleAdjust,
    ::testing::Values(
        Case{"insert below", kInsRows, false, Rows(7, 9), Rows(9, 11), 1},
        Case{"insert grows", kInsRows, false, Rows(3, 5), Rows(3, 7), 3},
        Case{"insert above untouched", kInsRows, false, Rows(1, 4), Rows(1, 4), 0},
        Case{"insert open end", kInsRows, false, Rows(10, -1), Rows(12, -1), 1},
        Case{"delete whole", kDelRows, false, Rows(5, 6), Rows(5, 4), 4},
        Case{"delete cut end", kDelRows, false, Rows(4, 6), Rows(4, 4), 3},
        Case{"delete cut start", kDelRows, false, Rows(6, 9), Rows(5, 7), 3},
        Case{"delete shifts", kDelRows, false, Rows(7, 9), Rows(5, 7), 1},
        Case{"delete above", kDelRows, false, Rows(1, 4), Rows(1, 4), 0},
        Case{"delete inside open", kDelRows, false, Rows(3, -1), Rows(3, -1), 3},
        Case{"move down jumped", kMoveRowsDown, false, Rows(4, 4), Rows(2, 2), 3},
        Case{"move down band", kMoveRowsDown, false, Rows(2, 3), Rows(5, 6), 3},
        Case{"move down before", kMoveRowsDown, false, Rows(0, 1), Rows(0, 1), 0},
        Case{"move down spanning", kMoveRowsDown, false, Rows(1, 9), Rows(1, 9), 2},
        Case{"move up band", kMoveRowsUp, false, Rows(5, 6), Rows(2, 3), 3},
        Case{"move up jumped", kMoveRowsUp, false, Rows(2, 4), Rows(4, 6), 3},
        Case{"move inside band", Op(kOpMoveRows, Rows(5, 6), 6), false, Rows(5, 6), Rows(5, 6), 0},
        Case{"three sheets partial", Op(kOpInsertRows, Rows(5, 6, 1)), false, Block(3, 9, 0, 4, 0, 2),
             Block(3, 9, 0, 4, 0, 2), 2},
        Case{"three sheets above", Op(kOpInsertRows, Rows(5, 6, 1)), false, Block(1, 4, 0, 4, 0, 2),
             Block(1, 4, 0, 4, 0, 2), 0},
        Case{"other sheet", Op(kOpInsertRows, Rows(5, 6, 1)), false, Rows(7, 9, 3), Rows(7, 9, 3), 0},
        Case{"insert sheet code", Op(kOpInsertSheet, {1, 1, 0, -1, 0, -1}), false, Rows(7, 9, 1), Rows(7, 9, 1),
             0}));

INSTANTIATE_TEST_SUITE_P(
    RangeMoves, SingleAdjust,
    ::testing::Values(
        Case{"destination covers the area", Op(kOpMoveRange, Block(0, 1, 0, 0), 5, 0), false, Block(5, 6, 0, 0),
             {0, 0, -1, -1, -1, -1}, 4},
        Case{"inside the block moves", Op(kOpMoveRange, Block(2, 4, 1, 2), 6, 1), false, Block(3, 3, 1, 1),
             Block(7, 7, 1, 1), 3},
        Case{"strip moving out stretches", Op(kOpMoveRange, Block(2, 4, 2, 3), 2, 4), false, Block(2, 4, 0, 3),
             Block(2, 4, 0, 5), 3},
        Case{"strip moving in joins the rest", Op(kOpMoveRange, Block(2, 4, 2, 3), 2, 1), false, Block(2, 4, 0, 3),
             Block(2, 4, 0, 2), 3},
        Case{"top strip moving across", Op(kOpMoveRange, Block(2, 2, 0, 3), 9, 0), false, Block(2, 4, 0, 3),
             Block(2, 4, 0, 3), 2},
        Case{"diagonal move only dirties", Op(kOpMoveRange, Block(2, 4, 2, 3), 3, 4), false, Block(2, 4, 0, 3),
             Block(2, 4, 0, 3), 2},
        Case{"destination takes a left strip", Op(kOpMoveRange, Block(5, 5, 0, 3), 0, 0), false, Block(0, 0, 2, 5),
             Block(0, 0, 4, 5), 3},
        Case{"apart from both", Op(kOpMoveRange, Block(5, 5, 0, 3), 0, 0), false, Block(9, 9, 2, 5),
             Block(9, 9, 2, 5), 0},
        Case{"other sheets reached", Op(kOpMoveRange, Block(2, 4, 1, 2), 6, 1), false, Block(3, 3, 1, 1, 0, 1),
             Block(3, 3, 1, 1, 0, 1), 2}));

INSTANTIATE_TEST_SUITE_P(
    Columns, SingleAdjust,
    ::testing::Values(
        Case{"insert columns", Op(kOpInsertColumns, Block(0, -1, 2, 3)), false, Block(0, 9, 4, 6), Block(0, 9, 6, 8), 1},
        Case{"delete columns", Op(kOpDeleteColumns, Block(0, -1, 2, 3)), false, Block(0, 9, 1, 6), Block(0, 9, 1, 4), 3},
        Case{"move columns right", Op(kOpMoveColumns, Block(0, -1, 1, 1), -1, 3), false, Block(0, 9, 1, 1),
             Block(0, 9, 3, 3), 3}));

INSTANTIATE_TEST_SUITE_P(
    Cells, SingleAdjust,
    ::testing::Values(
        // Insert cells down in columns 3..4 at rows 10..11.
        Case{"down within columns", Op(kOpInsertCellsDown, Block(10, 11, 3, 4)), false, Block(12, 13, 3, 4),
             Block(14, 15, 3, 4), 1},
        Case{"down wider area", Op(kOpInsertCellsDown, Block(10, 11, 3, 4)), false, Block(12, 13, 2, 5),
             Block(12, 13, 2, 5), 2},
        Case{"down above band", Op(kOpInsertCellsDown, Block(10, 11, 3, 4)), false, Block(1, 9, 2, 5),
             Block(1, 9, 2, 5), 0},
        Case{"right within rows", Op(kOpInsertCellsRight, Block(2, 3, 1, 1)), false, Block(2, 3, 4, 5),
             Block(2, 3, 5, 6), 1},
        Case{"right left of band", Op(kOpInsertCellsRight, Block(2, 3, 4, 4)), false, Block(0, 9, 0, 3),
             Block(0, 9, 0, 3), 0},
        Case{"up within columns", Op(kOpDeleteCellsUp, Block(5, 6, 2, 3)), false, Block(7, 9, 2, 3),
             Block(5, 7, 2, 3), 1},
        Case{"up rows inside cuts left", Op(kOpDeleteCellsUp, Block(5, 6, 2, 3)), false, Block(5, 6, 3, 7),
             Block(5, 6, 4, 7), 3},
        Case{"up rows inside cuts right", Op(kOpDeleteCellsUp, Block(5, 6, 2, 3)), false, Block(5, 6, 0, 2),
             Block(5, 6, 0, 1), 3},
        Case{"left columns inside cuts top", Op(kOpDeleteCellsLeft, Block(5, 6, 2, 3)), false, Block(6, 9, 2, 3),
             Block(7, 9, 2, 3), 3},
        Case{"left band dirty", Op(kOpDeleteCellsLeft, Block(5, 6, 2, 3)), false, Block(0, 9, 8, 9),
             Block(0, 9, 8, 9), 2},
        Case{"vertical move within columns", Op(kOpMoveCellsVertical, Block(2, 3, 1, 2), 6, 1), false,
             Block(4, 4, 1, 2), Block(2, 2, 1, 2), 3},
        Case{"vertical move cuts right part", Op(kOpMoveCellsVertical, Block(2, 3, 1, 2), 6, 1), false,
             Block(2, 3, 0, 1), Block(2, 3, 0, 0), 3},
        Case{"vertical move wrong column", Op(kOpMoveCellsVertical, Block(2, 3, 1, 2), 6, 2), false,
             Block(4, 4, 1, 2), Block(4, 4, 1, 2), 0},
        Case{"horizontal move", Op(kOpMoveCellsHorizontal, Block(2, 3, 1, 2), 2, 5), false, Block(2, 3, 3, 3),
             Block(2, 3, 1, 1), 3},
        Case{"horizontal move wrong row", Op(kOpMoveCellsHorizontal, Block(2, 3, 1, 2), 3, 5), false,
             Block(2, 3, 3, 3), Block(2, 3, 3, 3), 0},
        Case{"block move removes", Op(kOpMoveBlock, Block(2, 3, 1, 2), 10, 10), true, Block(3, 5, 2, 5),
             Block(3, 5, 2, 5), 4},
        Case{"block move keeps apart", Op(kOpMoveBlock, Block(2, 3, 1, 2), 10, 10), true, Block(4, 5, 2, 5),
             Block(4, 5, 2, 5), 0},
        Case{"block move mode false", Op(kOpMoveBlock, Block(2, 3, 1, 2), 10, 10), false, Block(3, 5, 2, 5),
             Block(3, 5, 2, 5), 0}));

}  // namespace
}  // namespace nyxcore
