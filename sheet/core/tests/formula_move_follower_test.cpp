#include "sheet/core/formula_move_follower.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheet/core/tests/grid_fixture.h"
#include "sheet/core/tests/sheet_ops_book.h"

namespace nyxcore {
namespace {

ExecToken* StaticRef(DWORD kind, INT s0, INT s1, INT r0, INT r1, INT c0, INT c1) {
  return CalcBook::staticRef(kind, s0, s1, r0, r1, c0, c1);
}

// A move of rows 5..6 x columns 5..6 of sheet 1.
SheetOpDesc BlockMove(INT destSheet, INT destRow, INT destColumn, INT extra) {
  return SheetOpDesc{kOpMoveBlock, {1, 1, 5, 6, 5, 6}, destSheet, destRow, destColumn, extra};
}

TEST(FormulaMoveFollower, ReferencesIntoTheBlockFollowIt) {
  struct Case {
    const char* what;
    SheetOpDesc desc;
    INT ownSheet;
    ExecToken* token;
    INT words[7];  // book, sheets, rows, columns after
    bool sheetQualifier;
    bool bookQualifier;
  };
  const Case cases[] = {
      {"to another sheet", BlockMove(3, 10, 2, 0), 1, StaticRef(kRefKindCell, 1, 1, 5, 5, 6, 6),
       {0, 3, 1, 10, 5, 3, 6}, true, false},
      {"within the sheet", BlockMove(1, 10, 2, 0), 1, StaticRef(kRefKindCell, 1, 1, 6, 6, 5, 5),
       {0, 1, 1, 11, 6, 2, 5}, false, false},
      {"into another book", BlockMove(0, 10, 2, 2), 1, StaticRef(kRefKindArea, 1, 1, 5, 6, 5, 6),
       {2, 0, 0, 10, 11, 2, 3}, true, true},
      {"outside the block", BlockMove(3, 10, 2, 0), 1, StaticRef(kRefKindCell, 1, 1, 2, 2, 2, 2),
       {0, 1, 1, 2, 2, 2, 2}, false, false},
      {"three sheets keep their place", BlockMove(3, 10, 2, 0), 1, StaticRef(kRefKindArea, 1, 2, 5, 5, 5, 5),
       {0, 1, 2, 5, 5, 5, 5}, false, false},
  };
  for (const Case& c : cases) {
    IExecTokenVector* tokens = CalcBook::vector({c.token});
    FormulaMoveFollower::AdjustReferences(c.desc, tokens, c.ownSheet);
    ExecToken* t = nullptr;
    ASSERT_EQ(tokens->GetToken(0, &t), S_OK);
    const bool cell = (t->header & kRefKindMask) == kRefKindCell;
    const size_t offsets[7] = {kStRefBook,    kStRefFirstSheet,  kStRefLastSheet,  kStRefFirstRow,
                               kStRefLastRow, kStRefFirstColumn, kStRefLastColumn};
    for (size_t i = 0; i < 7; ++i) {
      // A cell reference keeps only its first sheet, row and column.
      if (cell && (i == 2 || i == 4 || i == 6)) continue;
      EXPECT_EQ(TokenWord(t, offsets[i]), c.words[i]) << c.what << " word " << i;
    }
    EXPECT_EQ((t->header & kRefHasSheet) != 0, c.sheetQualifier) << c.what;
    EXPECT_EQ((t->header & kRefOtherBook) != 0, c.bookQualifier) << c.what;
    tokens->Release();
  }
}

TEST(FormulaMoveFollower, FormulasFollowAMoveToAnotherSheet) {
  OpsBook book(4);
  book.put(1, 5, 5, 1.0);
  book.formula(1, 0, 0, {book.ref(1, 5, 5), book.ref(1, 6, 6), CalcBook::op(0)});
  book.formula(2, 0, 0, {book.ref(1, 2, 2)});
  book.structure->RunOperation(BlockMove(3, 10, 2, 0));
  EXPECT_EQ(book.refs(1, 0, 0), (std::vector<std::string>{"3:10:2", "3:11:3"}));
  EXPECT_EQ(book.refs(2, 0, 0), (std::vector<std::string>{"1:2:2"}));
}

TEST(FormulaMoveFollower, AFormulaMovedWithinItsSheetIsRewrittenOnce) {
  OpsBook book(2);
  // Rows 5..6 go to rows 7..8: a second rewrite would move the references
  // again (or lose them under the destination).
  book.formula(0, 0, 0, {book.ref(1, 5, 5), book.ref(1, 6, 5), CalcBook::op(0)});
  book.structure->RunOperation(SheetOpDesc{kOpMoveBlock, {1, 1, 5, 6, 5, 6}, 1, 7, 5, 0});
  EXPECT_EQ(book.refs(0, 0, 0), (std::vector<std::string>{"1:7:5", "1:8:5"}));
}

TEST(FormulaMoveFollower, AFailedRewriteLeavesNoMarkBehind) {
  OpsBook book(4);
  CellVariable* target = book.var(1, 5, 5);
  RegionVariable* stray = book.region(0, 0, 1, 2, 1, 2);
  // A region among the cell's dependents is a kind the rewrite refuses.
  target->GetOperator()->AddDownriver(target, stray);
  CellVariable* f = book.formula(0, 0, 0, {book.ref(1, 5, 5)});
  EXPECT_EQ(thrownCode([&] { book.structure->RunOperation(BlockMove(3, 10, 2, 0)); }), E_UNEXPECTED);
  EXPECT_EQ(BookCalcCtrl::StateWord(f) & kCollectedMark, 0u);
  EXPECT_EQ(BookCalcCtrl::StateWord(stray) & kCollectedMark, 0u);
  target->GetOperator()->RemoveDownriver(target, stray);
  book.structure->RunOperation(BlockMove(3, 10, 2, 0));
  EXPECT_EQ(book.refs(0, 0, 0), (std::vector<std::string>{"3:10:2"}));
}

}  // namespace
}  // namespace nyxcore
