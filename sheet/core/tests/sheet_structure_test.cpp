#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "sheet/core/cell_storage_follower.h"
#include "sheet/core/formula_move_follower.h"
#include "sheet/core/position_followers.h"
#include "sheet/core/rect_list_follower.h"
#include "sheet/core/tests/grid_fixture.h"
#include "sheet/core/tests/sheet_ops_book.h"

namespace nyxcore {
namespace {

HRESULT Code(const std::function<void()>& body) { return thrownCode(body); }

SheetOpDesc Op(INT code, AreaBounds source, INT destSheet = -1, INT destRow = -1, INT destColumn = -1) {
  return SheetOpDesc{code, source, destSheet, destRow, destColumn, 0};
}

// Everything an operation may change, as text.
std::string Dump(OpsBook& book) {
  std::string out;
  char text[128];
  for (INT s = 0; s < book.tables->sheetCount(); ++s) out += DumpGrid(*book.grid(s));
  for (CalcVariable* v : book.held) {
    if (CellVariable* c = CellVariable::Of(v)) {
      out += "var " + OpsBook::pos(c) + "\n";
    } else {
      AreaBounds b{};
      RegionVarStore::ReadBounds(v, &b);
      std::snprintf(text, sizeof text, "region %d %d %d %d %d %d\n", b.firstSheet, b.lastSheet, b.firstRow,
                    b.lastRow, b.firstColumn, b.lastColumn);
      out += text;
    }
  }
  for (INT i = 0; i < book.structure->spans().size(); ++i) {
    const SheetSpanRecord* span = book.structure->PtrVectorAt(i);
    std::snprintf(text, sizeof text, "span %d %d %d\n", span->book(), span->firstSheet(), span->lastSheet());
    out += text;
  }
  for (size_t i = 0; i < book.structure->watchers().size(); ++i) {
    AreaBounds b{};
    book.structure->watchers().at(i)->GetBounds(&b);
    std::snprintf(text, sizeof text, "watch %d %d %d %d %d %d\n", b.firstSheet, b.lastSheet, b.firstRow,
                  b.lastRow, b.firstColumn, b.lastColumn);
    out += text;
  }
  book.structure->merged().table().EnumerateAll([&](const CellArea& a) {
    std::snprintf(text, sizeof text, "merged %d %d %d %d %d\n", a.firstSheet, a.firstRow, a.lastRow,
                  a.firstColumn, a.lastColumn);
    out += text;
  });
  return out;
}


TEST(SheetStructure, RegistersSevenApplyListenersAndThreeChecks) {
  OpsBook book(2);
  const SheetOperations& ops = book.structure->operations();
  ASSERT_EQ(ops.applyCount(), 7u);
  ASSERT_EQ(ops.checkCount(), 3u);
  EXPECT_NE(dynamic_cast<const CellVarPositionFollower*>(ops.applyAt(0)), nullptr);
  EXPECT_NE(dynamic_cast<const SpanStateFollower*>(ops.applyAt(1)), nullptr);
  EXPECT_NE(dynamic_cast<const RegionAreaFollower*>(ops.applyAt(2)), nullptr);
  EXPECT_NE(dynamic_cast<const WatcherAreaFollower*>(ops.applyAt(3)), nullptr);
  EXPECT_NE(dynamic_cast<const RectListFollower*>(ops.applyAt(4)), nullptr);
  EXPECT_NE(dynamic_cast<const CellStorageFollower*>(ops.applyAt(5)), nullptr);
  EXPECT_NE(dynamic_cast<const FormulaMoveFollower*>(ops.applyAt(6)), nullptr);
  EXPECT_NE(dynamic_cast<const RegionCheck*>(ops.checkAt(0)), nullptr);
  EXPECT_NE(dynamic_cast<const BookDataCheck*>(ops.checkAt(1)), nullptr);
  EXPECT_NE(dynamic_cast<const MergedAreaCheck*>(ops.checkAt(2)), nullptr);
  EXPECT_EQ(book.structure->AreaGroupCount(), 0);
  EXPECT_EQ(Code([&] { book.structure->RegisterListeners(nullptr, book.mgr, &book.mgr->controller()); }),
            E_UNEXPECTED);
}

TEST(SheetStructure, BookOperationsArriveAsDescriptors) {
  struct Case {
    DWORD code;
    CellArea area;
    INT arguments[4];
    INT dest[4];  // sheet, row, column, extra
  };
  const Case cases[] = {
      {kOpMoveRows, Rows(1, 2, 3), {6, -1, -1, -1}, {-1, 6, -1, 0}},
      {kOpMoveCellsHorizontal, Block(1, 2, 3, 4, 5), {9, -1, -1, -1}, {-1, 2, 9, 0}},
      {kOpMoveCellsVertical, Block(1, 2, 3, 4, 5), {9, -1, -1, -1}, {-1, 9, 4, 0}},
      {kOpMoveRange, Block(1, 2, 3, 4, 5), {7, 8, -1, -1}, {-1, 7, 8, 0}},
      {kOpMoveBlock, Block(1, 2, 3, 4, 5), {3, 7, 8, 2}, {3, 7, 8, 2}},
  };
  for (const Case& c : cases) {
    SheetOperation op;
    op.code = c.code;
    op.area = c.area;
    std::copy(std::begin(c.arguments), std::end(c.arguments), op.arguments);
    const SheetOpDesc d = BookSheetStructure::Describe(op);
    EXPECT_EQ(d.code, static_cast<INT>(c.code));
    EXPECT_EQ(d.source.firstRow, c.area.firstRow);
    EXPECT_EQ((std::vector<INT>{d.destSheet, d.destRow, d.destColumn, d.extra}),
              (std::vector<INT>{c.dest[0], c.dest[1], c.dest[2], c.dest[3]}))
        << std::hex << c.code;
  }
}

TEST(SheetStructure, TrackedAreasFollowTheBookOperations) {
  OpsBook book(2);
  void* shared = book.structure->TrackArea(Block(1, 4, 5, 1, 2), 0);
  EXPECT_EQ(book.structure->TrackArea(Block(1, 4, 5, 1, 2), 0), shared);
  void* own = book.structure->TrackArea(Block(1, 4, 5, 1, 2), 1);
  EXPECT_NE(own, shared);
  SheetOperation insert;
  insert.code = kOpInsertRows;
  insert.area = Rows(1, 0, 1);
  book.structure->CheckSheetOperation(insert);
  book.structure->ApplySheetOperation(insert);
  const CellArea moved = book.structure->TrackedAreaBounds(own);
  EXPECT_EQ(moved.firstRow, 6);
  EXPECT_EQ(moved.lastRow, 7);
  EXPECT_EQ(moved.kind, kAreaRect);
  book.structure->ReleaseTrackedArea(shared);
  book.structure->ReleaseTrackedArea(shared);
  EXPECT_EQ(Code([&] { book.structure->ReleaseTrackedArea(shared); }), kErrNotHeld);
}

// --- Cell variables -----------------------------------------------------------

TEST(CellVarPositionFollower, RowsInsertedAndDeleted) {
  OpsBook book(1);
  CellVariable* r9 = book.var(0, 9, 1);
  CellVariable* r10 = book.var(0, 10, 1);
  book.structure->InsertCells(Rows(0, 10, 11), kDirDown);
  EXPECT_EQ(r9->row(), 9);
  EXPECT_EQ(r10->row(), 12);
  EXPECT_EQ(book.grid(0)->FindCellRecord(12, 1) != nullptr, true);

  OpsBook other(1);
  CellVariable* a = other.var(0, 10, 2);
  CellVariable* b = other.var(0, 11, 3);
  CellVariable* c = other.var(0, 12, 4);
  other.mgr->controller().params().flags |= ccfoManual;
  other.structure->DeleteCells(Rows(0, 10, 11), kDirUp);
  // Both went through the controller: retired, or queued when still needed.
  for (CalcVariable* gone : {static_cast<CalcVariable*>(a), static_cast<CalcVariable*>(b)}) {
    const auto& removed = other.listener.removed;
    const bool retired = std::find(removed.begin(), removed.end(), reinterpret_cast<CalcItem>(gone)) != removed.end();
    EXPECT_TRUE(retired || (BookCalcCtrl::StateWord(gone) & CCM_Queued) != 0);
  }
  EXPECT_EQ(a->row(), -1);
  EXPECT_EQ(a->column(), -1);
  EXPECT_EQ(b->row(), -1);
  EXPECT_EQ(b->column(), -1);
  EXPECT_EQ(c->row(), 10);
  EXPECT_EQ(c->column(), 4);
}

TEST(CellVarPositionFollower, DeletedSheetFlagsItsVariables) {
  OpsBook book(4);
  CellVariable* v = book.var(2, 5, 6);
  CellVariable* w = book.var(3, 5, 6);
  book.structure->DeleteSheets(2, 2);
  EXPECT_NE(v->flags() & kVarNotHeld, 0u);
  EXPECT_EQ(v->row(), 5);
  EXPECT_EQ(v->column(), 6);
  EXPECT_EQ(w->flags() & kVarNotHeld, 0u);
  EXPECT_EQ(book.mgr->cellStore().sheetOfSpan(w->span()), 2);
}

TEST(CellVarPositionFollower, RowsMovedDown) {
  OpsBook book(1);
  std::vector<CellVariable*> vars;
  for (INT r = 2; r <= 7; ++r) vars.push_back(book.var(0, r, 0));
  book.structure->MoveCells(Rows(0, 2, 3), 3, 0);  // ends at row 6
  const INT expected[] = {5, 6, 2, 3, 4, 7};
  for (size_t i = 0; i < vars.size(); ++i) EXPECT_EQ(vars[i]->row(), expected[i]) << i;
  EXPECT_NE(book.grid(0)->FindCellRecord(5, 0), nullptr);
}

TEST(CellVarPositionFollower, CellMoveOutsideItsRowsChangesNothing) {
  OpsBook book(1);
  CellVariable* v = book.var(0, 4, 4);
  book.structure->RunOperation(Op(kOpMoveCellsHorizontal, {0, 0, 4, 5, 4, 5}, -1, 7, 9));
  EXPECT_EQ(v->row(), 4);
  EXPECT_EQ(v->column(), 4);
}

TEST(CellVarPositionFollower, RangeMoveOntoItsOwnSourceInventsNoPosition) {
  OpsBook book(1);
  // Source rows 2..4, moved down by 2 onto rows 4..6: row 4 is in both.
  CellVariable* top = book.var(0, 2, 1);
  CellVariable* overlap = book.var(0, 4, 1);
  CellVariable* below = book.var(0, 6, 1);
  book.structure->MoveRange(Block(0, 2, 4, 1, 1), 2, 0);
  EXPECT_EQ(top->row(), 4);
  // The variables of the destination were invalidated and stay so.
  EXPECT_EQ(overlap->row(), -1);
  EXPECT_EQ(below->row(), -1);
  EXPECT_EQ(below->column(), -1);
}

// --- Regions ------------------------------------------------------------------

TEST(RegionAreaFollower, DeletedSheetRemovesDirtiesOrLeavesRegions) {
  OpsBook book(6);
  RegionVariable* on3 = book.region(3, 3, 1, 2, 1, 2);
  RegionVariable* across = book.region(2, 4, 1, 2, 1, 2);
  RegionVariable* on5 = book.region(5, 5, 1, 2, 1, 2);
  // The regions keep their sheets in the book's span table.
  EXPECT_EQ(book.structure->spans().FindSpan(0, 2, 4), across->span());
  // Manual calculation keeps what the operation queued.
  book.mgr->controller().params().flags |= ccfoManual;
  book.structure->DeleteSheets(3, 3);
  const auto& removed = book.listener.removed;
  EXPECT_NE(std::find(removed.begin(), removed.end(), reinterpret_cast<CalcItem>(static_cast<CalcVariable*>(on3))),
            removed.end());
  EXPECT_NE(BookCalcCtrl::StateWord(across) & CCM_Queued, 0u);
  EXPECT_EQ(BookCalcCtrl::StateWord(on5) & CCM_Queued, 0u);
  AreaBounds b{};
  EXPECT_FALSE(RegionVarStore::ReadBounds(on3, &b) && b.firstSheet >= 0);
  ASSERT_TRUE(RegionVarStore::ReadBounds(across, &b));
  EXPECT_EQ(b.firstSheet, 2);
  EXPECT_EQ(b.lastSheet, 3);
  ASSERT_TRUE(RegionVarStore::ReadBounds(on5, &b));
  EXPECT_EQ(b.firstSheet, 4);
  EXPECT_EQ(b.firstRow, 1);
}

TEST(RegionAreaFollower, RowsInsertedMoveAndReshapeRegions) {
  OpsBook book(1);
  RegionVariable* below = book.region(0, 0, 7, 9, 0, 1);
  RegionVariable* through = book.region(0, 0, 3, 5, 0, 1);
  book.structure->InsertCells(Rows(0, 5, 6), kDirDown);
  EXPECT_EQ(below->firstRow(), 9);
  EXPECT_EQ(below->lastRow(), 11);
  EXPECT_EQ(through->firstRow(), 3);
  EXPECT_EQ(through->lastRow(), 7);
  std::vector<CellArea> found;
  book.structure->CollectArrayFormulas(Block(0, 0, 20, 0, 5), &found, false);
  EXPECT_TRUE(found.empty());
}

// --- Cell storage -------------------------------------------------------------

TEST(CellStorageFollower, PlansSheetsDownwardsAndLeadingEdgeOffsets) {
  struct Case {
    SheetOpDesc desc;
    std::vector<StorageCall> calls;
  };
  using K = StorageCall;
  const std::vector<Case> cases = {
      {Op(kOpInsertRows, {2, 4, 5, 6, 0, -1}),
       {{K::kInsertRows, 4, {5, 6}}, {K::kInsertRows, 3, {5, 6}}, {K::kInsertRows, 2, {5, 6}}}},
      {Op(kOpMoveRows, {0, 0, 10, 12, 0, -1}, -1, 5), {{K::kMoveRows, 0, {10, 12, -5}}}},
      {Op(kOpMoveRows, {0, 0, 10, 12, 0, -1}, -1, 20), {{K::kMoveRows, 0, {10, 12, 8}}}},
      {Op(kOpMoveSheets, {1, 2, 0, -1, 0, -1}, 4), {{K::kMoveSheets, -1, {1, 2, 2}}}},
      {Op(kOpMoveSheets, {1, 2, 0, -1, 0, -1}, 0), {{K::kMoveSheets, -1, {1, 2, -1}}}},
      {Op(kOpMoveCellsHorizontal, {0, 0, 4, 5, 4, 5}, -1, 7, 9), {}},
      {Op(kOpMoveCellsHorizontal, {0, 0, 4, 5, 4, 5}, -1, 4, 9), {{K::kSwapMoveBlock, 0, {4, 4, 5, 5, 0, 4}}}},
      {Op(kOpMoveBlock, {1, 1, 2, 3, 2, 3}, 3, 0, 0), {{K::kClearCells, 1, {2, 2, 3, 3}}}},
      {Op(kOpDeleteSheets, {1, 2, 0, -1, 0, -1}), {{K::kDeleteSheets, -1, {1, 2}}}},
      {Op(kOpInsertSheet, {1, 1, 0, -1, 0, -1}), {}},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    std::vector<StorageCall> calls;
    CellStorageFollower::Plan(cases[i].desc, &calls);
    EXPECT_EQ(calls, cases[i].calls) << i;
  }
}

TEST(CellStorageFollower, BlockMoveToAnotherPlaceEmptiesTheSource) {
  OpsBook book(2);
  book.put(1, 2, 2, 5.0);
  book.put(1, 9, 9, 6.0);
  book.structure->RunOperation(SheetOpDesc{kOpMoveBlock, {1, 1, 2, 3, 2, 3}, 0, 0, 0, 0});
  const CellRecord* cell = book.grid(1)->FindCellRecord(2, 2);
  EXPECT_TRUE(cell == nullptr || !cell->hasContent());
  ASSERT_NE(book.grid(1)->FindCellRecord(9, 9), nullptr);
  EXPECT_TRUE(book.grid(1)->FindCellRecord(9, 9)->hasContent());
}

// --- Checks -------------------------------------------------------------------

TEST(SheetOpChecks, CellsPushedOffTheSheetVetoTheInsertion) {
  OpsBook book(1);
  book.put(0, 65534, 3, 1.0);
  EXPECT_EQ(Code([&] { book.structure->InsertCells(Rows(0, 10, 12), kDirDown); }), kErrCellsOffSheet);
  EXPECT_NE(book.grid(0)->FindCellRecord(65534, 3), nullptr);
  OpsBook empty(1);
  empty.put(0, 65532, 3, 1.0);
  EXPECT_EQ(Code([&] { empty.structure->InsertCells(Rows(0, 10, 12), kDirDown); }), S_OK);
  ASSERT_NE(empty.grid(0)->FindCellRecord(65535, 3), nullptr);
  EXPECT_TRUE(empty.grid(0)->FindCellRecord(65535, 3)->hasContent());
}

TEST(SheetOpChecks, ArrayFormulasMayNotBeCut) {
  OpsBook book(1);
  book.region(0, 0, 5, 8, 1, 2, true);
  EXPECT_EQ(Code([&] { book.structure->InsertCells(Rows(0, 7, 7), kDirDown); }), kErrArrayCut);
  EXPECT_EQ(Code([&] { book.structure->InsertCells(Rows(0, 5, 5), kDirDown); }), S_OK);
  CellArea found{};
  EXPECT_EQ(book.structure->FindArrayFormulaAt(0, 6, 1, &found), 1);
  EXPECT_EQ(found.firstRow, 6);
  EXPECT_EQ(found.lastRow, 9);
}

TEST(SheetOpChecks, MergedAreasMoveWholeOrVeto) {
  struct Case {
    CellArea merged;
    HRESULT expected;
  };
  const Case cases[] = {{Block(0, 3, 4, 1, 2), S_OK}, {Block(0, 3, 4, 0, 2), kErrMergedCut}};
  for (const Case& c : cases) {
    OpsBook book(1);
    book.structure->RegisterMerged(c.merged);
    EXPECT_EQ(Code([&] { book.structure->InsertCells(Block(0, 1, 1, 1, 2), kDirDown); }), c.expected);
  }
  OpsBook book(1);
  book.structure->RegisterMerged(Block(0, 3, 4, 1, 2));
  EXPECT_EQ(Code([&] { book.structure->MoveRange(Block(0, 3, 4, 1, 2), 5, 0); }), S_OK);
  CellArea area{};
  ASSERT_TRUE(book.structure->LookupAreaAt(0, 8, 1, &area));
  EXPECT_EQ(area.firstRow, 8);
  EXPECT_EQ(area.lastRow, 9);
}

TEST(SheetOpChecks, BoundsOutsideTheBookAreRefused) {
  OpsBook book(2);
  EXPECT_EQ(Code([&] { book.structure->DeleteSheets(1, 2); }), kErrBadOperation);
  EXPECT_EQ(Code([&] { book.structure->MoveCells(Rows(0, 65530, 65534), 3, 0); }), kErrBadOperation);
}

// --- Undo ----------------------------------------------------------------------

TEST(SheetStructure, UndoRestoresEverythingAnOperationMoved) {
  OpsBook book(3);
  book.put(1, 4, 1, 1.0);
  book.put(1, 9, 2, 2.0);
  book.var(1, 4, 1);
  book.var(1, 9, 2);
  book.region(1, 1, 3, 6, 0, 3);
  book.region(0, 2, 5, 5, 0, 0);
  book.structure->RegisterMerged(Block(1, 12, 13, 1, 2));
  CellArea watched = Block(1, 8, 9, 2, 2);
  book.structure->AddWatcher(watched, nullptr);
  ASSERT_EQ(book.layer->CommitStep(QMX_COMMIT), S_OK);
  std::vector<std::string> dumps = {Dump(book)};
  const std::vector<std::function<void()>> steps = {
      [&] { book.structure->InsertCells(Rows(1, 2, 3), kDirDown); },
      [&] { book.structure->DeleteCells(Block(1, 0, 5, 0, 3), kDirUp); },
      [&] { book.structure->MoveCells(Rows(1, 10, 11), -4, 0); },
      [&] { book.structure->InsertCells(Block(1, 0, 0, 0, 2), kDirRight); },
      [&] { book.structure->MoveRange(Block(1, 10, 11, 0, 3), 0, 4); },
      [&] { book.structure->DeleteSheets(2, 2); },
      [&] { book.structure->DeleteSheets(0, 0); },
  };
  for (const auto& step : steps) {
    ASSERT_EQ(Code(step), S_OK) << dumps.size();
    ASSERT_EQ(book.layer->CommitStep(QMX_COMMIT), S_OK);
    dumps.push_back(Dump(book));
    EXPECT_NE(dumps.back(), dumps[dumps.size() - 2]);
  }
  for (size_t i = steps.size(); i-- > 0;) {
    ASSERT_EQ(book.layer->Step(-1), S_OK);
    EXPECT_EQ(Dump(book), dumps[i]) << i;
  }
}

}  // namespace
}  // namespace nyxcore
