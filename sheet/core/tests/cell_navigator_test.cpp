#include "sheet/core/cell_navigator.h"

#include <gtest/gtest.h>

#include "sheet/core/cell_format.h"
#include "sheet/core/tests/sheet_fixture.h"

namespace nyxcore {
namespace {

struct Pos {
  INT row;
  INT column;
};

// The sheet of the tests (L locked format, U unlocked, c content only):
//   row 0: L L L L
//   row 1: c c
//   row 2: L U L
//   row 3: (empty)
//   row 4: L L L L
class CellNavigatorTest : public SheetFixture {
 protected:
  void SetUp() override {
    SheetFixture::SetUp();
    CellFormat record;
    record.attributeMask = kAttrLocked;
    record.protection = 1;
    locked = book->tables()->formats.InternFormat(record);
    record.protection = 0;
    unlocked = book->tables()->formats.InternFormat(record);
    ASSERT_NE(locked, nullptr);
    ASSERT_NE(unlocked, nullptr);
    ASSERT_NE(locked, unlocked);
  }
  void TearDown() override {
    if (navigator != nullptr) navigator->Release();
    SheetFixture::TearDown();
  }

  void fillSheet() {
    for (INT column = 0; column <= 3; ++column) {
      grid->SetFormat(0, column, locked);
      grid->SetFormat(4, column, locked);
    }
    grid->SetCellValue(1, 0, &contents[0]);
    grid->SetCellValue(1, 1, &contents[0]);
    grid->SetFormat(2, 0, locked);
    grid->SetFormat(2, 1, unlocked);
    grid->SetFormat(2, 2, locked);
  }

  void makeNavigator() {
    IUnknown* made = nullptr;
    ASSERT_EQ(sheet->CreateNavigator(1, &made), S_OK);
    navigator = static_cast<INYX_CellNavigator*>(made);
  }

  CellFormat* locked = nullptr;
  CellFormat* unlocked = nullptr;
  INYX_CellNavigator* navigator = nullptr;
};

TEST_F(CellNavigatorTest, MovesToTheOnlyUnlockedCellInEveryDirection) {
  fillSheet();
  makeNavigator();
  struct Case {
    Pos from;
    INT direction;
  };
  const Case cases[] = {
      {{0, 0}, NYX_MOVE_RIGHT},  // reading order
      {{0, 0}, NYX_MOVE_LEFT},   // wraps through the end of the used range
      {{0, 1}, NYX_MOVE_DOWN},
      {{0, 0}, NYX_MOVE_UP},
      {{4, 3}, NYX_MOVE_RIGHT},  // the last used cell wraps to (0, 0) and goes on
      {{0, 3}, NYX_MOVE_RIGHT},  // passes over the content cells of row 1
  };
  for (const Case& c : cases) {
    NYX_CellPosition out{-9, -9};
    EXPECT_EQ(navigator->Move(c.from.row, c.from.column, c.direction, &out), S_OK) << c.direction;
    EXPECT_EQ(out.row, 2) << c.from.row << "," << c.from.column << " dir " << c.direction;
    EXPECT_EQ(out.column, 1) << c.from.row << "," << c.from.column << " dir " << c.direction;
  }
}

TEST_F(CellNavigatorTest, StepsFollowTheLineRecords) {
  fillSheet();
  const CellNavigator walker(grid);
  struct Case {
    Pos from;
    INT direction;
    Pos to;
  };
  const Case cases[] = {
      {{4, 3}, NYX_MOVE_RIGHT, {0, 0}},  // end of the used range wraps
      {{1, 3}, NYX_MOVE_RIGHT, {2, 0}},  // right of row 1's last column: next row, column 0
      {{2, 5}, NYX_MOVE_RIGHT, {4, 0}},  // the empty row 3 is skipped
      {{1, 1}, NYX_MOVE_RIGHT, {2, 0}},
      {{0, 1}, NYX_MOVE_RIGHT, {0, 2}},
      {{0, 0}, NYX_MOVE_LEFT, {4, 3}},   // above row 0 wraps to the last used cell
      {{2, 7}, NYX_MOVE_LEFT, {2, 2}},   // lowered to the row's last column
      {{4, 0}, NYX_MOVE_LEFT, {2, 2}},   // over the empty row 3
      {{2, 0}, NYX_MOVE_LEFT, {1, 1}},
      {{4, 1}, NYX_MOVE_DOWN, {0, 2}},   // column 1's last row: next column, row 0
      {{4, 3}, NYX_MOVE_DOWN, {0, 0}},
      {{0, 0}, NYX_MOVE_UP, {4, 3}},
      {{0, 3}, NYX_MOVE_UP, {4, 2}},
      {{2, 2}, NYX_MOVE_UP, {1, 2}},
      {{2, 2}, 3, {2, 2}},                // unknown direction stays put
  };
  for (const Case& c : cases) {
    const NYX_CellPosition to = walker.Step({c.from.row, c.from.column}, c.direction);
    EXPECT_EQ(to.row, c.to.row) << c.from.row << "," << c.from.column << " dir " << c.direction;
    EXPECT_EQ(to.column, c.to.column) << c.from.row << "," << c.from.column << " dir " << c.direction;
  }
}

TEST_F(CellNavigatorTest, WrapsToTheTopLeftCellWhenItIsUnlocked) {
  fillSheet();
  grid->SetFormat(0, 0, unlocked);
  makeNavigator();
  NYX_CellPosition out{};
  ASSERT_EQ(navigator->Move(4, 3, NYX_MOVE_RIGHT, &out), S_OK);
  EXPECT_EQ(out.row, 0);
  EXPECT_EQ(out.column, 0);
}

TEST_F(CellNavigatorTest, ContentWithoutOwnFormatCountsAsLocked) {
  grid->SetCellValue(0, 0, &contents[0]);
  grid->SetCellValue(0, 1, &contents[0]);
  grid->SetFormat(0, 2, unlocked);
  makeNavigator();
  NYX_CellPosition out{};
  ASSERT_EQ(navigator->Move(0, 2, NYX_MOVE_RIGHT, &out), S_OK);
  EXPECT_EQ(out.row, 0);
  EXPECT_EQ(out.column, 2);  // a full cycle over (0, 0) and (0, 1)
}

TEST_F(CellNavigatorTest, NoUnlockedCellGivesFalseWithTheFirstCandidate) {
  fillSheet();
  grid->SetFormat(2, 1, locked);
  makeNavigator();
  struct Case {
    Pos from;
    INT direction;
    Pos first;
  };
  const Case cases[] = {
      {{0, 0}, NYX_MOVE_RIGHT, {0, 1}},
      {{0, 0}, NYX_MOVE_LEFT, {4, 3}},
      {{1, 0}, NYX_MOVE_DOWN, {2, 0}},
      {{0, 2}, NYX_MOVE_UP, {4, 1}},
      {{2, 2}, 16, {2, 2}},  // unknown direction from a locked cell: at once
      {{2, 2}, 0, {2, 2}},
  };
  for (const Case& c : cases) {
    NYX_CellPosition out{-9, -9};
    EXPECT_EQ(navigator->Move(c.from.row, c.from.column, c.direction, &out), S_FALSE) << c.direction;
    EXPECT_EQ(out.row, c.first.row) << c.direction;
    EXPECT_EQ(out.column, c.first.column) << c.direction;
  }
}

TEST_F(CellNavigatorTest, UnknownDirectionFromAnUnlockedCellStaysThere) {
  fillSheet();
  makeNavigator();
  NYX_CellPosition out{};
  EXPECT_EQ(navigator->Move(2, 1, 5, &out), S_OK);
  EXPECT_EQ(out.row, 2);
  EXPECT_EQ(out.column, 1);
}

TEST_F(CellNavigatorTest, PositionsOutsideTheSheetAreRefused) {
  fillSheet();
  makeNavigator();
  const Pos cases[] = {{70000, 0}, {0, 300}, {-1, 0}, {65536, 2}, {0, 256}};
  for (const Pos& c : cases) {
    NYX_CellPosition out{-9, -9};
    EXPECT_EQ(navigator->Move(c.row, c.column, NYX_MOVE_RIGHT, &out), NYX_E_OUTOFRANGE) << c.row << "," << c.column;
    EXPECT_EQ(out.row, -9);
  }
  // The column is read from the low 16 bits of its argument.
  NYX_CellPosition out{};
  EXPECT_EQ(navigator->Move(2, 0x10000, NYX_MOVE_RIGHT, &out), S_OK);
  EXPECT_EQ(out.row, 2);
  EXPECT_EQ(out.column, 1);
}

TEST_F(CellNavigatorTest, CreateNavigatorChecksKindAndUsedRange) {
  IUnknown* sentinel = reinterpret_cast<IUnknown*>(static_cast<INT_PTR>(0x1234));
  IUnknown* out = sentinel;
  EXPECT_EQ(sheet->CreateNavigator(1, &out), S_FALSE);  // empty sheet
  EXPECT_EQ(out, sentinel);
  fillSheet();
  EXPECT_EQ(sheet->CreateNavigator(2, &out), E_FAIL);
  EXPECT_EQ(sheet->CreateNavigator(0, &out), E_FAIL);
  EXPECT_EQ(out, sentinel);
  makeNavigator();
  IUnknown* unknown = nullptr;
  ASSERT_EQ(navigator->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
  unknown->Release();
}

}  // namespace
}  // namespace nyxcore
