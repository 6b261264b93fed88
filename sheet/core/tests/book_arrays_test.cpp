// Array formulas through the book operations: one formula over a block,
// calculated element by element into its cells, read back as the block's
// text from every cell, cleared only as a whole, following structure
// changes, undone and redone with its transaction.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "sheet/core/book_ops.h"
#include "sheet/core/grid_records.h"
#include "sheet/core/tests/real_book.h"
#include "sheet/core/var_mgr.h"

namespace nyxcore {
namespace {

CellArea Block(INT sheet, INT firstRow, INT firstColumn, INT lastRow, INT lastColumn) {
  CellArea area = CellAt(sheet, firstRow, firstColumn);
  area.lastRow = lastRow;
  area.lastColumn = static_cast<WORD>(lastColumn);
  area.kind = kAreaRect;
  return area;
}

class BookArraysTest : public RealBookTest {
 protected:
  HRESULT typeArray(const CellArea& block, const WCHAR* formula) { return ops->SetCellText(&block, formula, 2); }
  // The cell's formula text and whether it belongs to an array block.
  std::pair<std::u16string, INT> formulaOf(INT row, INT column) {
    BSTR made = nullptr;
    INT inArray = -1;
    EXPECT_EQ(ops->GetCellFormulaText(0, row, column, &made, &inArray), S_OK);
    std::u16string out = made != nullptr ? std::u16string(made) : u"";
    SysFreeString(made);
    return {out, inArray};
  }
  INT arrayBlocks() {
    auto* mgr = dynamic_cast<BookVarMgr*>(book->varMgr());
    mgr->regions().Sync();
    return static_cast<INT>(mgr->regions().array().size());
  }
  void transaction(const std::function<void()>& body) {
    ASSERT_EQ(app->BeginTransaction(&m_step), S_OK);
    body();
    ASSERT_EQ(app->CommitTransaction(nullptr), S_OK);
  }

 private:
  Identity m_step;
};

TEST_F(BookArraysTest, AnArrayFormulaFillsItsBlockAndFollowsItsPrecedents) {
  type(0, 0, u"1");
  type(1, 0, u"2");
  type(2, 0, u"3");
  ASSERT_EQ(typeArray(Block(0, 0, 2, 2, 2), u"=A1:A3*2"), S_OK);
  type(0, 3, u"=SUM(C1:C3)");
  struct Case {
    INT row;
    double value;
  };
  for (const Case& c : {Case{0, 2.0}, Case{1, 4.0}, Case{2, 6.0}}) {
    EXPECT_DOUBLE_EQ(number(c.row, 2), c.value) << c.row;
    const auto [formula, inArray] = formulaOf(c.row, 2);
    EXPECT_EQ(formula, u"=A1:A3*2");
    EXPECT_EQ(inArray, 1);
  }
  EXPECT_DOUBLE_EQ(number(0, 3), 12.0);
  EXPECT_EQ(formulaOf(0, 3).second, 0);
  // A change of a precedent reaches the block and what reads the block.
  type(1, 0, u"10");
  EXPECT_DOUBLE_EQ(number(1, 2), 20.0);
  EXPECT_DOUBLE_EQ(number(0, 3), 28.0);
  // One record for the block; the structure finds it from any of its cells.
  EXPECT_EQ(arrayBlocks(), 1);
  CellArea found{};
  ASSERT_EQ(ops->FindArrayBlock(0, 2, 2, &found), S_OK);
  EXPECT_EQ(found.firstRow, 0);
  EXPECT_EQ(found.lastRow, 2);
  EXPECT_EQ(found.firstColumn, 2);
}

TEST_F(BookArraysTest, ABlockIsChangedOnlyAsAWhole) {
  type(0, 0, u"4");
  ASSERT_EQ(typeArray(Block(0, 0, 1, 1, 2), u"=A1+1"), S_OK);
  EXPECT_DOUBLE_EQ(number(1, 2), 5.0);
  // Cutting the block: refused, nothing changes.
  const CellArea part = CellAt(0, 1, 2);
  EXPECT_EQ(ops->SetCellText(&part, u"7", 0), NYX_E_ARRAYBLOCK);
  EXPECT_EQ(ops->SetCellText(&part, u"=A1", 0), NYX_E_ARRAYBLOCK);
  EXPECT_DOUBLE_EQ(number(1, 2), 5.0);
  EXPECT_EQ(arrayBlocks(), 1);
  // Clearing a covering area removes the formula with its cells.
  const CellArea whole = Block(0, 0, 0, 3, 3);
  ASSERT_EQ(ops->SetCellText(&whole, u"", 0), S_OK);
  EXPECT_EQ(arrayBlocks(), 0);
  BSTR text = nullptr;
  INT inArray = -1;
  EXPECT_EQ(ops->GetCellFormulaText(0, 1, 2, &text, &inArray), S_FALSE);
  EXPECT_EQ(inArray, 0);
  ExecToken* value = nullptr;
  ASSERT_EQ(ops->GetCellValue(0, 1, 2, &value), S_OK);
  EXPECT_EQ(value, nullptr);
  // A block retyped over the same cells replaces the old one.
  type(0, 0, u"4");
  ASSERT_EQ(typeArray(Block(0, 0, 1, 1, 2), u"=A1+1"), S_OK);
  ASSERT_EQ(typeArray(Block(0, 0, 1, 1, 2), u"=A1*3"), S_OK);
  EXPECT_EQ(arrayBlocks(), 1);
  EXPECT_DOUBLE_EQ(number(0, 1), 12.0);
}

TEST_F(BookArraysTest, TheBlockIsCheckedBeforeAnythingChanges) {
  type(0, 0, u"4");
  INYX_CoreSheet* sheet = nullptr;
  ASSERT_EQ(book->GetSheet(0, &sheet), S_OK);
  ASSERT_EQ(sheet->MergeCells(5, 0, 6, 1), S_OK);
  sheet->Release();
  INYX_CoreSheet* second = nullptr;
  ASSERT_EQ(ops->InsertSheet(1, 0, &second), S_OK);
  second->Release();
  CellArea twoSheets = Block(0, 0, 1, 1, 1);
  twoSheets.lastSheet = 1;
  CellArea none{};
  struct Case {
    CellArea area;
    HRESULT code;
  };
  for (const Case& c : {Case{Block(0, 4, 0, 5, 0), NYX_E_MERGEDBLOCK}, Case{twoSheets, E_INVALIDARG},
                        Case{none, E_INVALIDARG}}) {
    EXPECT_EQ(typeArray(c.area, u"=A1+1"), c.code);
    EXPECT_EQ(arrayBlocks(), 0);
  }
  EXPECT_DOUBLE_EQ(number(0, 0), 4.0);
}

TEST_F(BookArraysTest, TheBlockFollowsARowInsertionAboveIt) {
  type(0, 0, u"1");
  type(1, 0, u"2");
  ASSERT_EQ(typeArray(Block(0, 0, 1, 1, 1), u"=A1:A2+1"), S_OK);
  const CellArea above = RowsAt(0, 0, 0);
  ASSERT_EQ(ops->InsertCells(&above, 0), S_OK);
  EXPECT_EQ(formulaOf(2, 1), std::make_pair(std::u16string(u"=A2:A3+1"), INT{1}));
  EXPECT_DOUBLE_EQ(number(2, 1), 3.0);
  type(2, 0, u"5");
  EXPECT_DOUBLE_EQ(number(2, 1), 6.0);
  CellArea found{};
  ASSERT_EQ(ops->FindArrayBlock(0, 1, 1, &found), S_OK);
  EXPECT_EQ(found.firstRow, 1);
  EXPECT_EQ(found.lastRow, 2);
}

TEST_F(BookArraysTest, DeletingTheRowsOfABlockTakesItAway) {
  type(0, 0, u"1");
  type(1, 0, u"2");
  type(4, 0, u"7");
  ASSERT_EQ(typeArray(Block(0, 1, 1, 2, 1), u"=A1:A2*3"), S_OK);
  EXPECT_DOUBLE_EQ(number(2, 1), 6.0);
  transaction([&] {
    const CellArea rows = RowsAt(0, 1, 2);
    ASSERT_EQ(ops->DeleteCells(&rows, 0), S_OK);
  });
  EXPECT_EQ(arrayBlocks(), 0);
  CellArea found{};
  EXPECT_EQ(ops->FindArrayBlock(0, 1, 1, &found), S_FALSE);
  EXPECT_DOUBLE_EQ(number(2, 0), 7.0);
  // Cutting a block with a row deletion is refused.
  ASSERT_EQ(app->Undo(nullptr), S_OK);
  EXPECT_EQ(arrayBlocks(), 1);
  EXPECT_DOUBLE_EQ(number(1, 1), 3.0);
  const CellArea oneRow = RowsAt(0, 2, 2);
  EXPECT_EQ(ops->DeleteCells(&oneRow, 0), NYX_E_ARRAYBLOCK);
  EXPECT_EQ(arrayBlocks(), 1);
}

TEST_F(BookArraysTest, EnteringAndClearingABlockUndoAndRedo) {
  transaction([&] {
    type(0, 0, u"1");
    type(1, 0, u"2");
  });
  transaction([&] { ASSERT_EQ(typeArray(Block(0, 0, 1, 1, 1), u"=A1:A2*10"), S_OK); });
  EXPECT_DOUBLE_EQ(number(1, 1), 20.0);
  transaction([&] {
    const CellArea block = Block(0, 0, 1, 1, 1);
    ASSERT_EQ(ops->SetCellContent(&block, nullptr, 0), S_OK);
  });
  EXPECT_EQ(arrayBlocks(), 0);
  // Undo the clearing: the block, its text and its links are back.
  ASSERT_EQ(app->Undo(nullptr), S_OK);
  EXPECT_EQ(arrayBlocks(), 1);
  EXPECT_EQ(formulaOf(0, 1), std::make_pair(std::u16string(u"=A1:A2*10"), INT{1}));
  EXPECT_DOUBLE_EQ(number(1, 1), 20.0);
  // Undo the entry: no block, plain empty cells.
  ASSERT_EQ(app->Undo(nullptr), S_OK);
  EXPECT_EQ(arrayBlocks(), 0);
  BSTR text = nullptr;
  INT inArray = -1;
  EXPECT_EQ(ops->GetCellFormulaText(0, 0, 1, &text, &inArray), S_FALSE);
  EXPECT_EQ(inArray, 0);
  // Redo both.
  ASSERT_EQ(app->Redo(nullptr), S_OK);
  EXPECT_EQ(arrayBlocks(), 1);
  EXPECT_DOUBLE_EQ(number(0, 1), 10.0);
  ASSERT_EQ(app->Redo(nullptr), S_OK);
  EXPECT_EQ(arrayBlocks(), 0);
  // Back to the block once more: a later change still reaches it.
  ASSERT_EQ(app->Undo(nullptr), S_OK);
  transaction([&] { type(0, 0, u"4"); });
  EXPECT_DOUBLE_EQ(number(0, 1), 40.0);
  EXPECT_DOUBLE_EQ(number(1, 1), 20.0);
}

}  // namespace
}  // namespace nyxcore

namespace nyxcore {
namespace {

class BookCellContentTest : public RealBookTest {};

TEST_F(BookCellContentTest, ContentsComeBackAsFormulasOrValuesThatStoreAgain) {
  type(0, 0, u"3");
  type(0, 1, u"=$A$1*2");
  const CellArea block = Block(0, 2, 0, 3, 0);
  ASSERT_EQ(ops->SetCellText(&block, u"=A1+1", 2), S_OK);
  struct Case {
    INT row, column;
    INT inArray;
    INT targetRow;
    double value;
  };
  // Each content stored again in column 4 gives the same value there.
  for (const Case& c : {Case{0, 0, 0, 5, 3.0}, Case{0, 1, 0, 6, 6.0}, Case{3, 0, 1, 7, 4.0}}) {
    IUnknown* content = nullptr;
    INT inArray = -1;
    ASSERT_EQ(ops->GetCellContent(0, c.row, c.column, &content, &inArray), S_OK) << c.row;
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(inArray, c.inArray);
    const CellArea target = CellAt(0, c.targetRow, 4);
    EXPECT_EQ(ops->SetCellFormula(&target, content, 0), S_OK);
    content->Release();
    EXPECT_DOUBLE_EQ(number(c.targetRow, 4), c.value) << c.row;
  }
  // An empty cell has no content.
  IUnknown* content = reinterpret_cast<IUnknown*>(1);
  EXPECT_EQ(ops->GetCellContent(0, 20, 20, &content, nullptr), S_OK);
  EXPECT_EQ(content, nullptr);
  EXPECT_EQ(ops->GetCellContent(0, 0, 0, nullptr, nullptr), E_INVALIDARG);
  EXPECT_EQ(ops->GetCellContent(5, 0, 0, &content, nullptr), NYX_E_NOTFOUND);
}

}  // namespace
}  // namespace nyxcore
