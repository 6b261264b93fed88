// A book over its real calculation half: built in order by Initialize,
// formulas typed as text calculate and follow changes and row insertions,
// and closing frees everything.

#include "sheet/core/book_init.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "sheet/core/calc_ctrl.h"
#include "sheet/core/grid_records.h"
#include "sheet/core/sheet_structure.h"
#include "sheet/core/tests/real_book.h"
#include "sheet/core/var_mgr.h"

namespace nyxcore {
namespace {

class BookInitTest : public RealBookTest {};

TEST_F(BookInitTest, InitializeBuildsTheRealHalf) {
  auto* mgr = dynamic_cast<BookVarMgr*>(book->varMgr());
  ASSERT_NE(mgr, nullptr);
  ASSERT_NE(dynamic_cast<BookSheetStructure*>(book->structure()), nullptr);
  ASSERT_NE(book->formulaService(), nullptr);
  // The manager keeps its spans in the structure's table.
  EXPECT_EQ(static_cast<SheetSpanMap*>(SpanTableOf(book->structure())), &mgr->spans());
}

TEST_F(BookInitTest, TypedFormulaCalculatesAndFollowsChanges) {
  type(0, 0, u"2");
  type(0, 1, u"=A1+1");
  EXPECT_DOUBLE_EQ(number(0, 1), 3.0);
  EXPECT_EQ(text(0, 1), u"=A1+1");
  type(0, 0, u"5");
  EXPECT_DOUBLE_EQ(number(0, 1), 6.0);
  // A sum over cells that have no variables of their own.
  type(1, 0, u"1");
  type(0, 2, u"=SUM(A1:A3)");
  EXPECT_DOUBLE_EQ(number(0, 2), 6.0);
  type(1, 0, u"10");
  EXPECT_DOUBLE_EQ(number(0, 2), 15.0);
  type(2, 0, u"=A1*2");
  EXPECT_DOUBLE_EQ(number(0, 2), 25.0);
}

TEST_F(BookInitTest, FormulaFollowsARowInsertion) {
  type(0, 0, u"2");
  type(0, 1, u"=A1+1");
  const CellArea above = RowsAt(0, 0, 0);
  ASSERT_EQ(ops->InsertCells(&above, 0), S_OK);
  // B1 is now B2 and refers to A2.
  EXPECT_EQ(text(1, 1), u"=A2+1");
  EXPECT_DOUBLE_EQ(number(1, 1), 3.0);
  type(1, 0, u"7");
  EXPECT_DOUBLE_EQ(number(1, 1), 8.0);
  // The old position is empty and a number typed there is not followed.
  type(0, 0, u"100");
  EXPECT_DOUBLE_EQ(number(1, 1), 8.0);
}

TEST_F(BookInitTest, CloseFreesTheHalfAndASecondCloseDoesNothing) {
  type(0, 0, u"1");
  type(0, 1, u"=A1+A1");
  EXPECT_EQ(book->Close(), S_OK);
  EXPECT_EQ(book->varMgr(), nullptr);
  EXPECT_EQ(book->structure(), nullptr);
  EXPECT_EQ(book->formulaService(), nullptr);
  EXPECT_EQ(book->Close(), S_OK);
}

TEST_F(BookInitTest, TypedFormulasUndoAndRedoInOneTransaction) {
  Identity first, second;
  ASSERT_EQ(app->BeginTransaction(&first), S_OK);
  type(0, 0, u"2");
  type(0, 1, u"=A1+1");
  ASSERT_EQ(app->CommitTransaction(nullptr), S_OK);
  EXPECT_DOUBLE_EQ(number(0, 1), 3.0);
  ASSERT_EQ(app->BeginTransaction(&second), S_OK);
  type(0, 0, u"5");
  ASSERT_EQ(app->CommitTransaction(nullptr), S_OK);
  EXPECT_DOUBLE_EQ(number(0, 1), 6.0);

  ASSERT_EQ(app->Undo(nullptr), S_OK);
  EXPECT_DOUBLE_EQ(number(0, 0), 2.0);
  EXPECT_DOUBLE_EQ(number(0, 1), 3.0);
  ASSERT_EQ(app->Redo(nullptr), S_OK);
  EXPECT_DOUBLE_EQ(number(0, 0), 5.0);
  EXPECT_DOUBLE_EQ(number(0, 1), 6.0);
  ASSERT_EQ(app->Undo(nullptr), S_OK);
  EXPECT_DOUBLE_EQ(number(0, 1), 3.0);

  // A later change of A1 still reaches B1.
  ASSERT_EQ(app->BeginTransaction(&second), S_OK);
  type(0, 0, u"40");
  ASSERT_EQ(app->CommitTransaction(nullptr), S_OK);
  EXPECT_DOUBLE_EQ(number(0, 1), 41.0);
  EXPECT_EQ(text(0, 1), u"=A1+1");

  // Undoing the first transaction empties both cells; redo brings them back.
  ASSERT_EQ(app->Undo(nullptr), S_OK);
  ASSERT_EQ(app->Undo(nullptr), S_OK);
  ExecToken* value = nullptr;
  // An empty cell has no value to give.
  const HRESULT read = ops->GetCellValue(0, 0, 1, &value);
  EXPECT_TRUE(FAILED(read) || value == nullptr) << std::hex << read;
  ASSERT_EQ(app->Redo(nullptr), S_OK);
  EXPECT_DOUBLE_EQ(number(0, 1), 3.0);
  type(0, 0, u"9");
  EXPECT_DOUBLE_EQ(number(0, 1), 10.0);
}

TEST_F(BookInitTest, UndoingADeletionBringsBackWhatItRemovedWhereverItWasMade) {
  // The cells and the sum are typed outside a transaction (then inside
  // the deleting one); the deletion removes the variables the sum made.
  for (bool inside : {false, true}) {
    SCOPED_TRACE(inside);
    Identity step;
    if (inside) ASSERT_EQ(app->BeginTransaction(&step), S_OK);
    type(0, 0, u"1");
    type(1, 0, u"2");
    type(2, 0, u"3");
    type(5, 1, u"=SUM(A2:A3)+A1");
    EXPECT_DOUBLE_EQ(number(5, 1), 6.0);
    if (!inside) ASSERT_EQ(app->BeginTransaction(&step), S_OK);
    const CellArea rows = RowsAt(0, 1, 2);
    ASSERT_EQ(ops->DeleteCells(&rows, 0), S_OK);
    ASSERT_EQ(app->CommitTransaction(nullptr), S_OK);
    EXPECT_EQ(text(3, 1), u"=SUM(#REF!)+A1");
    ASSERT_EQ(app->Undo(nullptr), S_OK);
    if (!inside) {
      EXPECT_DOUBLE_EQ(number(5, 1), 6.0);
      type(1, 0, u"20");
      EXPECT_DOUBLE_EQ(number(5, 1), 24.0);
    }
    ASSERT_EQ(app->Redo(nullptr), S_OK);
    EXPECT_EQ(text(3, 1), u"=SUM(#REF!)+A1");
    ASSERT_EQ(app->Undo(nullptr), S_OK);
    const CellArea all = RowsAt(0, 0, 10);
    ASSERT_EQ(ops->SetCellContent(&all, nullptr, 0), S_OK);
  }
}

TEST_F(BookInitTest, DeletingTheRowOfAReferencedCellGivesRefError) {
  type(0, 0, u"2");
  type(2, 1, u"=A1+1");
  EXPECT_DOUBLE_EQ(number(2, 1), 3.0);
  const CellArea first = RowsAt(0, 0, 0);
  ASSERT_EQ(ops->DeleteCells(&first, 0), S_OK);
  // B3 is now B2; its reference is gone.
  ExecToken* value = nullptr;
  ASSERT_EQ(ops->GetCellValue(0, 1, 1, &value), S_OK);
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->header & kTokenTypeMask, kTokenTypeError);
  EXPECT_EQ(text(1, 1), u"=#REF!+1");
}

TEST_F(BookInitTest, MovingSheetsKeepsReferencesOnTheirCells) {
  INYX_CoreSheet* made = nullptr;
  ASSERT_EQ(ops->InsertSheet(1, 0, &made), S_OK);
  ASSERT_EQ(made->SetName(u"Second"), S_OK);
  made->Release();
  ASSERT_EQ(ops->GetSheet(0, &made), S_OK);
  ASSERT_EQ(made->SetName(u"First"), S_OK);
  made->Release();
  // The second sheet reads a cell of the first and one of its own.
  struct Step {
    INT sheet;
    INT row;
    INT column;
    const WCHAR* text;
  };
  auto enter = [&](const Step& step) {
    const CellArea area = CellAt(step.sheet, step.row, step.column);
    ASSERT_EQ(ops->SetCellText(&area, step.text, 0), S_OK);
  };
  auto read = [&](INT sheet) {
    ExecToken* value = nullptr;
    double result = -1.0e300;
    EXPECT_EQ(ops->GetCellValue(sheet, 0, 1, &value), S_OK);
    EXPECT_TRUE(value != nullptr && SUCCEEDED(CaseNYXDouble(value, &result)));
    return result;
  };
  enter({0, 0, 0, u"4"});
  enter({1, 0, 0, u"10"});
  enter({1, 0, 1, u"=First!A1+A1"});
  EXPECT_DOUBLE_EQ(read(1), 14.0);
  // The second sheet moves in front of the first.
  ASSERT_EQ(ops->MoveSheets(1, 1, -1), S_OK);
  EXPECT_DOUBLE_EQ(read(0), 14.0);
  enter({0, 0, 0, u"20"});
  EXPECT_DOUBLE_EQ(read(0), 24.0);
  enter({1, 0, 0, u"5"});
  EXPECT_DOUBLE_EQ(read(0), 25.0);
  BSTR formula = nullptr;
  ASSERT_EQ(ops->GetCellFormulaText(0, 0, 1, &formula, nullptr), S_OK);
  EXPECT_EQ(std::u16string(formula), u"=First!A1+A1");
  SysFreeString(formula);
}

TEST_F(BookInitTest, ASheetHasOneObjectForTheLifeOfTheBook) {
  INYX_CoreSheet* first = nullptr;
  INYX_CoreSheet* again = nullptr;
  ASSERT_EQ(book->GetSheet(0, &first), S_OK);
  ASSERT_EQ(ops->GetSheet(0, &again), S_OK);
  EXPECT_EQ(first, again);
  IUnknown* tables = nullptr;
  IUnknown* tablesAgain = nullptr;
  ASSERT_EQ(first->GetQueryTables(&tables), S_OK);
  again->Release();
  first->Release();
  ASSERT_EQ(book->GetSheet(0, &again), S_OK);
  ASSERT_EQ(again->GetQueryTables(&tablesAgain), S_OK);
  EXPECT_EQ(tables, tablesAgain);
  tables->Release();
  tablesAgain->Release();
  // A sheet inserted through the operations is the one the book hands out.
  INYX_CoreSheet* inserted = nullptr;
  ASSERT_EQ(ops->InsertSheet(1, 0, &inserted), S_OK);
  INYX_CoreSheet* found = nullptr;
  ASSERT_EQ(book->GetSheet(1, &found), S_OK);
  EXPECT_EQ(inserted, found);
  found->Release();
  inserted->Release();
  // A sheet object kept past Close answers without its book.
  ASSERT_EQ(book->Close(), S_OK);
  const WCHAR* name = nullptr;
  EXPECT_EQ(again->GetName(&name), E_FAIL);
  again->Release();
}

TEST_F(BookInitTest, DeletedAndUndoneSheetsAreFreedWithTheBook) {
  Identity step;
  for (INT i = 0; i < 3; ++i) {
    ASSERT_EQ(app->BeginTransaction(&step), S_OK);
    INYX_CoreSheet* made = nullptr;
    ASSERT_EQ(ops->InsertSheet(1, 0, &made), S_OK);
    made->Release();
    const CellArea a1 = CellAt(1, 0, 0);
    ASSERT_EQ(ops->SetCellText(&a1, u"=1+2", 0), S_OK);
    ASSERT_EQ(app->CommitTransaction(nullptr), S_OK);
  }
  ASSERT_EQ(app->BeginTransaction(&step), S_OK);
  ASSERT_EQ(ops->DeleteSheets(1, 2), S_OK);
  ASSERT_EQ(app->CommitTransaction(nullptr), S_OK);
  INT count = 0;
  ASSERT_EQ(book->GetSheetCount(&count), S_OK);
  EXPECT_EQ(count, 2);
  ASSERT_EQ(app->Undo(nullptr), S_OK);
  ASSERT_EQ(book->GetSheetCount(&count), S_OK);
  EXPECT_EQ(count, 4);
  ASSERT_EQ(app->Undo(nullptr), S_OK);
  ASSERT_EQ(book->GetSheetCount(&count), S_OK);
  EXPECT_EQ(count, 3);
  // Closing frees the listed, the removed and the undone sheets alike (the
  // sanitizer build and the live-object count check it).
}

// The application's settings: flags, iteration, limit and largest change.
SettingsDouble MakeSettings(DWORD flags, BOOL iteration, DWORD limit, double change) {
  SettingsDouble settings;
  settings.flags = flags;
  settings.iteration = iteration;
  settings.maxIterations = limit;
  settings.maxChange = change;
  return settings;
}

TEST_F(BookInitTest, CalcSettingsAreKeptAndHandedToTheBooks) {
  auto* application = static_cast<CoreApplication*>(app);
  INYX_CalcSettings* got = reinterpret_cast<INYX_CalcSettings*>(&got);
  EXPECT_EQ(application->GetCalcSettings(&got), E_NOINTERFACE);
  EXPECT_EQ(got, nullptr);
  SettingsDouble manual = MakeSettings(ccfoManual, FALSE, 100, 0.001);
  SettingsDouble automatic = MakeSettings(0, TRUE, 7, 0.5);
  ASSERT_EQ(application->SetCalcSettings(&manual), S_OK);
  EXPECT_EQ(manual.refs, 2);
  ASSERT_EQ(application->GetCalcSettings(&got), S_OK);
  EXPECT_EQ(got, &manual);
  got->Release();
  auto& controller = dynamic_cast<BookCalcCtrl&>(book->varMgr()->calcCtrl());
  EXPECT_EQ(controller.params().flags, ccfoManual);
  EXPECT_EQ(controller.params().dwLoopLimit, 0u);
  ASSERT_EQ(application->SetCalcSettings(&automatic), S_OK);
  EXPECT_EQ(manual.refs, 1);
  EXPECT_EQ(controller.params().flags, 0u);
  EXPECT_EQ(controller.params().dwLoopLimit, 7u);
  EXPECT_DOUBLE_EQ(controller.params().precision, 0.5);
  ASSERT_EQ(application->SetCalcSettings(nullptr), S_OK);
  EXPECT_EQ(automatic.refs, 1);
}

TEST_F(BookInitTest, ManualCalculationQueuesUntilCalculateNow) {
  type(0, 0, u"2");
  type(0, 1, u"=A1+1");
  type(0, 2, u"=SUM(A1:B1)");
  EXPECT_DOUBLE_EQ(number(0, 2), 5.0);
  SettingsDouble manual = MakeSettings(ccfoManual, FALSE, 100, 0.001);
  auto* application = static_cast<CoreApplication*>(app);
  ASSERT_EQ(application->SetCalcSettings(&manual), S_OK);
  type(0, 0, u"5");
  EXPECT_DOUBLE_EQ(number(0, 1), 3.0);
  EXPECT_DOUBLE_EQ(number(0, 2), 5.0);
  ASSERT_EQ(book->Calculate(), S_OK);
  EXPECT_DOUBLE_EQ(number(0, 1), 6.0);
  EXPECT_DOUBLE_EQ(number(0, 2), 11.0);
  ASSERT_EQ(application->SetCalcSettings(nullptr), S_OK);
}

TEST_F(BookInitTest, ACycleKeepsItsValuesOrIteratesAsTheSettingsSay) {
  struct Case {
    BOOL iteration;
    double a1;
    bool b1HasValue;
    double b1;
  };
  // Without iteration the cycle keeps what it held: A1 its 6, B1 (a new
  // formula) nothing. With it the pass runs the 100 iterations of the limit.
  const Case cases[] = {{FALSE, 6.0, false, 0.0}, {TRUE, 100.0, true, 100.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.iteration);
    SettingsDouble settings = MakeSettings(0, c.iteration, 100, 0.001);
    auto* application = static_cast<CoreApplication*>(app);
    ASSERT_EQ(application->SetCalcSettings(&settings), S_OK);
    type(0, 1, u"5");
    type(0, 0, u"=B1+1");
    EXPECT_DOUBLE_EQ(number(0, 0), 6.0);
    ASSERT_EQ(ops->BeginBatch(), S_OK);
    type(0, 1, u"=A1");
    ASSERT_EQ(ops->EndBatch(), S_OK);
    EXPECT_DOUBLE_EQ(number(0, 0), c.a1);
    ExecToken* b = nullptr;
    ASSERT_EQ(ops->GetCellValue(0, 0, 1, &b), S_OK);
    double value = 0.0;
    EXPECT_EQ(b != nullptr && SUCCEEDED(CaseNYXDouble(b, &value)), c.b1HasValue);
    EXPECT_DOUBLE_EQ(value, c.b1);
    ASSERT_EQ(application->SetCalcSettings(nullptr), S_OK);
    CellArea both = CellAt(0, 0, 0);
    both.lastColumn = 1;
    both.kind = kAreaRect;
    ASSERT_EQ(ops->SetCellContent(&both, nullptr, 0), S_OK);
  }
}

TEST_F(BookInitTest, ATransactionRecordsWhatTheCalculationDid) {
  auto* application = static_cast<CoreApplication*>(app);
  Identity step;
  ASSERT_EQ(app->BeginTransaction(&step), S_OK);
  type(0, 0, u"2");
  type(0, 1, u"=A1+1");
  type(0, 2, u"=SUM(A1:B1)");
  ASSERT_EQ(app->CommitTransaction(nullptr), S_OK);
  ASSERT_EQ(application->recordCount(), 1u);
  const ChangeRecord& record = application->record(0);
  // The cell variables of A1, B1 and C1 and the region A1:B1 were made.
  auto* mgr = dynamic_cast<BookVarMgr*>(book->varMgr());
  std::vector<CalcItem> expected;
  for (INT column = 0; column < 3; ++column)
    expected.push_back(reinterpret_cast<CalcItem>(mgr->FindCellVar(0, 0, 0, column)));
  for (CalcItem item : expected) {
    EXPECT_NE(item, 0u);
    EXPECT_NE(std::find(record.created.begin(), record.created.end(), item), record.created.end());
  }
  EXPECT_EQ(record.created.size(), 4u);
  // Cell edits change no structure.
  EXPECT_EQ(record.changedBooks, std::vector<INT>{0});
  EXPECT_FALSE(record.dirty.empty());
  EXPECT_EQ(record.controller, &mgr->calcCtrl());

  // A deleted row changes the book's structure.
  ASSERT_EQ(app->BeginTransaction(&step), S_OK);
  const CellArea first = RowsAt(0, 0, 0);
  ASSERT_EQ(ops->DeleteCells(&first, 0), S_OK);
  ASSERT_EQ(app->CommitTransaction(nullptr), S_OK);
  ASSERT_EQ(application->recordCount(), 2u);
  EXPECT_EQ(application->record(1).changedBooks, std::vector<INT>{1});
}

}  // namespace
}  // namespace nyxcore
