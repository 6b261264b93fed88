#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "sheet/core/tests/grid_fixture.h"

namespace nyxcore {
namespace {

class GridStructureTest : public GridFixture {
 protected:
  // Rows 0.. named A, B, ... by a cell at column 0 whose atom names the row.
  std::vector<CellRecord*> fillRows(INT count) {
    std::vector<CellRecord*> cells;
    for (INT r = 0; r < count; ++r) {
      CellRecord* cell = grid->GetOrCreateCell(r, 0);
      cell->setFormat(fakeFormat(r + 1));
      cells.push_back(cell);
    }
    return cells;
  }
  std::string rowOrder(const std::vector<CellRecord*>& cells, INT count) {
    std::string order;
    for (INT r = 0; r < count; ++r) {
      CellRecord* cell = grid->FindCellRecord(r, 0);
      char name = '.';
      for (size_t k = 0; k < cells.size(); ++k)
        if (cells[k] == cell) name = static_cast<char>('A' + k);
      order += name;
    }
    return order;
  }
  // A cell that holds something (a format), so the used ranges count it.
  CellRecord* occupied(INT row, INT column) {
    CellRecord* cell = grid->GetOrCreateCell(row, column);
    cell->setFormat(fakeFormat(1));
    return cell;
  }
  // Which of the named cells sits at each column of a row.
  std::string rowCells(INT row, const std::vector<CellRecord*>& cells, INT from, INT to) {
    std::string out;
    for (INT c = from; c <= to; ++c) {
      CellRecord* cell = grid->FindCellRecord(row, c);
      char name = cell == nullptr ? '.' : '?';
      for (size_t k = 0; k < cells.size(); ++k)
        if (cells[k] == cell) name = static_cast<char>('a' + k);
      out += name;
    }
    return out;
  }
};

TEST_F(GridStructureTest, InsertedRowsTakeTheLookOfTheRowAbove) {
  grid->SetRowHeight(9, 600);
  grid->SetRowVisible(9, 0);
  grid->SetFormat(9, -1, fakeFormat(5));
  grid->SetRowCollapsed(9, 1);
  grid->GroupRows(9, 9);
  RowColInfo* far = grid->GetOrCreateRowRecord(300);
  CellRecord* moved = grid->GetOrCreateCell(10, 4);
  moved->setFormat(fakeFormat(1));

  grid->InsertRows(10, 12);
  for (INT r = 10; r <= 12; ++r) {
    const RowColInfo* record = grid->FindRowRecord(r);
    ASSERT_NE(record, nullptr) << r;
    EXPECT_EQ(record->size(), 600);
    EXPECT_EQ(record->format(), fakeFormat(5));
    EXPECT_EQ(record->flags() & RowColInfo::kHidden, RowColInfo::kHidden);
    EXPECT_EQ(record->flags() & RowColInfo::kCollapsed, 0u);
    EXPECT_EQ(record->level(), 1);
    EXPECT_EQ(record->firstUsed(), -1);
    EXPECT_EQ(record->lastUsed(), -2);
  }
  EXPECT_EQ(grid->FindRowRecord(303), far);  // records of rows beyond 255 stay
  EXPECT_EQ(grid->FindCellRecord(13, 4), moved);
  EXPECT_EQ(grid->FindCellRecord(10, 4), nullptr);
  EXPECT_EQ(grid->extents().GetTop(), 13);
  EXPECT_EQ(grid->extents().value(SheetProps::kRecordLastRow), 303);
}

TEST_F(GridStructureTest, DeletingRowsAndColumns) {
  auto cells = fillRows(6);
  grid->DeleteRows(1, 2);
  EXPECT_EQ(rowOrder(cells, 6), "ADEF..");
  EXPECT_EQ(grid->extents().GetBottom(), 3);
  grid->DeleteRows(3, 65535);
  EXPECT_EQ(rowOrder(cells, 6), "ADE...");

  std::vector<CellRecord*> row;
  for (INT c = 0; c < 6; ++c) row.push_back(grid->GetOrCreateCell(10, c));
  for (CellRecord* cell : row) cell->setContent(&contents[0]);
  grid->GetOrCreateColumnRecord(4)->setSize(700);
  grid->DeleteColumns(1, 2);
  EXPECT_EQ(rowCells(10, row, 0, 5), "adef..");
  EXPECT_EQ(grid->GetColumnWidthOrDefault(2), 700);
  grid->InsertColumns(1, 1);
  EXPECT_EQ(rowCells(10, row, 0, 5), "a.def.");
  EXPECT_EQ(grid->GetColumnWidthOrDefault(3), 700);
  // The new column copies column 0's record, which its cells made.
  ASSERT_NE(grid->FindColumnRecord(1), nullptr);
  EXPECT_EQ(grid->FindColumnRecord(1)->size(), 0);
}

TEST_F(GridStructureTest, MoveRowsRotatesTheBlockOrChangesNothing) {
  auto cells = fillRows(6);
  grid->MoveRows(2, 3, 2);
  EXPECT_EQ(rowOrder(cells, 6), "ABEFCD");
  grid->MoveRows(4, 5, -4);
  EXPECT_EQ(rowOrder(cells, 6), "CDABEF");

  const std::string before = DumpGrid(*grid);
  struct Case {
    INT first, last, offset;
    HRESULT result;
  } cases[] = {
      {10, 11, 2, S_OK},                  // the block starts beyond the rows
      {2, 3, 0, S_OK},                    // no move
      {4, 5, 65535, NYX_E_OUTOFRANGE},    // past the sheet's end
      {0, 1, -1, NYX_E_OUTOFRANGE},       // above its start
      {3, 2, 1, NYX_E_OUTOFRANGE},        // an empty block
      {0, 70000, 1, NYX_E_OUTOFRANGE},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(thrownCode([&] { grid->MoveRows(c.first, c.last, c.offset); }), c.result) << c.first;
    EXPECT_EQ(DumpGrid(*grid), before) << c.first << " " << c.offset;
  }
  // A target beyond the vector grows it.
  grid->MoveRows(0, 1, 7);
  EXPECT_EQ(rowOrder(cells, 9), "ABEF...CD");
}

TEST_F(GridStructureTest, MoveColumnsMovesEveryRowAndTheColumnRecords) {
  std::vector<CellRecord*> row;
  for (INT c = 0; c < 4; ++c) row.push_back(occupied(2, c));
  grid->GetOrCreateColumnRecord(0)->setSize(500);
  grid->MoveColumns(0, 0, 5);
  EXPECT_EQ(rowCells(2, row, 0, 6), "bcd..a.");
  EXPECT_EQ(grid->GetColumnWidthOrDefault(5), 500);
  EXPECT_EQ(grid->extents().GetRight(), 5);
  EXPECT_EQ(thrownCode([&] { grid->MoveColumns(250, 255, 1); }), NYX_E_OUTOFRANGE);
}

TEST_F(GridStructureTest, ShiftingRightReleasesCellsPushedPastTheLastColumn) {
  for (INT c = 0; c < 256; ++c) grid->SetCellValue(0, c, &contents[c < 254 ? 0 : 1]);
  grid->GetOrCreateCell(1, 2);  // a row whose cells end before the first column
  EXPECT_EQ(contents[1].refs, 3);
  grid->InsertCells(0, 10, 1, 11, kShiftRight);
  EXPECT_EQ(grid->rowCells(0)->size(), 256);
  EXPECT_EQ(grid->FindCellRecord(0, 10), nullptr);
  EXPECT_EQ(grid->FindCellRecord(0, 11), nullptr);
  EXPECT_NE(grid->FindCellRecord(0, 255), nullptr);
  EXPECT_EQ(grid->rowCells(1)->size(), 3);
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT_FORGET), S_OK);
  EXPECT_EQ(contents[1].refs, 1);  // the two cells pushed out are gone
}

TEST_F(GridStructureTest, ShiftingUpAndLeftCloseTheGap) {
  std::vector<CellRecord*> named;
  for (INT r = 3; r <= 5; ++r)
    for (INT c = 0; c <= 2; ++c) named.push_back(occupied(r, c));
  // a b c / d e f / g h i in rows 3, 4, 5.
  grid->DeleteCells(3, 1, 4, 2, kShiftUp);
  EXPECT_EQ(rowCells(3, named, 0, 2), "ahi");
  EXPECT_EQ(rowCells(4, named, 0, 2), "d..");
  EXPECT_EQ(rowCells(5, named, 0, 2), "g..");

  grid->DeleteCells(3, 0, 3, 0, kShiftLeft);
  EXPECT_EQ(rowCells(3, named, 0, 2), "hi.");
  EXPECT_EQ(grid->extents().GetRight(), 1);
}

TEST_F(GridStructureTest, ShiftingDownMovesTheColumnRangeBelowTheBlock) {
  std::vector<CellRecord*> named;
  for (INT r = 0; r <= 2; ++r)
    for (INT c = 0; c <= 1; ++c) named.push_back(grid->GetOrCreateCell(r, c));
  // a b / c d / e f
  grid->InsertCells(1, 1, 2, 1, kShiftDown);
  EXPECT_EQ(rowCells(0, named, 0, 1), "ab");
  EXPECT_EQ(rowCells(1, named, 0, 1), "c.");
  EXPECT_EQ(rowCells(2, named, 0, 1), "e.");
  EXPECT_EQ(rowCells(3, named, 0, 1), ".d");
  EXPECT_EQ(rowCells(4, named, 0, 1), ".f");

  // Cells pushed below the last row are released, the rows stay capped.
  CellRecord* bottom = grid->GetOrCreateCell(65535, 0);
  bottom->setContent(&contents[2]);
  grid->InsertCells(65534, 0, 65534, 0, kShiftDown);
  EXPECT_EQ(grid->rowCount(), 65536);
  EXPECT_EQ(grid->FindCellRecord(65535, 0), nullptr);
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT_FORGET), S_OK);
  EXPECT_EQ(contents[2].refs, 1);
}

TEST_F(GridStructureTest, BadDirectionsOffsetsAndBlocksAreRefused) {
  fillRows(4);
  const std::string before = DumpGrid(*grid);
  struct Case {
    const char* call;
    std::function<void()> body;
    HRESULT result;
  } cases[] = {
      {"SwapMoveBlock 0 0", [&] { grid->SwapMoveBlock(0, 0, 1, 1, 0, 0); }, E_FAIL},
      {"SwapMoveBlock 1 1", [&] { grid->SwapMoveBlock(0, 0, 1, 1, 1, 1); }, E_FAIL},
      {"InsertCells 3", [&] { grid->InsertCells(0, 0, 1, 1, 3); }, E_INVALIDARG},
      {"DeleteCells 2", [&] { grid->DeleteCells(0, 0, 1, 1, 2); }, E_INVALIDARG},
      {"InsertRows -1", [&] { grid->InsertRows(-1, 3); }, NYX_E_OUTOFRANGE},
      {"InsertRows 65536", [&] { grid->InsertRows(0, 65536); }, NYX_E_OUTOFRANGE},
      {"DeleteColumns 256", [&] { grid->DeleteColumns(200, 256); }, NYX_E_OUTOFRANGE},
      {"InsertCells 1e9", [&] { grid->InsertCells(0, 0, 1000000000, 0, kShiftDown); }, NYX_E_OUTOFRANGE},
      {"SwapMoveBlock past end", [&] { grid->SwapMoveBlock(65530, 0, 65535, 0, 1, 0); }, NYX_E_OUTOFRANGE},
      {"SwapMoveBlock left", [&] { grid->SwapMoveBlock(0, 0, 1, 1, 0, -1); }, NYX_E_OUTOFRANGE},
      {"MoveBlock past end", [&] { grid->MoveBlock(0, 200, 1, 255, 0, 10); }, NYX_E_OUTOFRANGE},
      {"MoveBlock whole columns down", [&] { grid->MoveBlock(0, 1, -1, 2, 1, 0); }, NYX_E_OUTOFRANGE},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(thrownCode(c.body), c.result) << c.call;
    EXPECT_EQ(DumpGrid(*grid), before) << c.call;
  }
}

TEST_F(GridStructureTest, SwapMoveBlockTradesPlacesWithTheBandItPasses) {
  auto rows = fillRows(6);
  grid->SwapMoveBlock(1, 0, 2, 0, 2, 0);
  EXPECT_EQ(rowOrder(rows, 6), "ADEBCF");
  grid->SwapMoveBlock(3, 0, 4, 0, -3, 0);
  EXPECT_EQ(rowOrder(rows, 6), "BCADEF");

  std::vector<CellRecord*> line;
  for (INT c = 0; c < 5; ++c) line.push_back(grid->GetOrCreateCell(10, c));
  grid->SwapMoveBlock(10, 1, 10, 2, 0, 2);
  EXPECT_EQ(rowCells(10, line, 0, 4), "adebc");
}

TEST_F(GridStructureTest, MovedCellsTakeTheFormatOfTheirRowOrColumnAlong) {
  grid->SetFormat(2, -1, fakeFormat(7));
  grid->SetFormat(-1, 3, fakeFormat(8));
  CellRecord* own = grid->GetOrCreateCell(2, 1);
  own->setFormat(fakeFormat(9));
  grid->MoveBlock(2, 0, 2, 1, 5, 0);
  EXPECT_EQ(grid->FindCellRecord(7, 0)->format(), fakeFormat(7));  // made for the move
  EXPECT_EQ(grid->FindCellRecord(7, 1), own);
  EXPECT_EQ(own->format(), fakeFormat(9));
  EXPECT_EQ(grid->FindCellRecord(2, 0), nullptr);
  EXPECT_EQ(grid->FindCellRecord(2, 1), nullptr);

  grid->MoveBlock(5, 3, 5, 3, 0, -3);
  EXPECT_EQ(grid->FindCellRecord(5, 0)->format(), fakeFormat(8));
}

TEST_F(GridStructureTest, MoveBlockReplacesTheTargetAndWholeLinesTakeTheirRecords) {
  std::vector<CellRecord*> named;
  for (INT r = 0; r <= 1; ++r)
    for (INT c = 0; c <= 1; ++c) named.push_back(occupied(r, c));
  CellRecord* target = grid->GetOrCreateCell(5, 5);
  target->setContent(&contents[3]);
  grid->MoveBlock(0, 0, 1, 1, 4, 4);
  EXPECT_EQ(rowCells(4, named, 4, 5), "ab");
  EXPECT_EQ(rowCells(5, named, 4, 5), "cd");
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT_FORGET), S_OK);
  EXPECT_EQ(contents[3].refs, 1);  // the replaced cell is gone

  // Whole rows: the row records move with the cells.
  grid->SetRowHeight(4, 444);
  grid->MoveBlock(4, 0, 5, -1, 10, 0);
  EXPECT_EQ(rowCells(14, named, 4, 5), "ab");
  EXPECT_EQ(grid->GetRowHeightOrDefault(14), 444);
  EXPECT_EQ(grid->FindRowRecord(4), nullptr);

  // Whole columns.
  grid->SetColumnWidth(4, 999);
  grid->MoveBlock(0, 4, -1, 5, 0, 2);
  EXPECT_EQ(rowCells(14, named, 6, 7), "ab");
  EXPECT_EQ(grid->GetColumnWidthOrDefault(6), 999);
  EXPECT_EQ(grid->FindColumnRecord(4), nullptr);
  EXPECT_EQ(grid->extents().GetLeft(), 6);
}

TEST_F(GridStructureTest, OneStepOfOperationsUndoesAndRedoesToTheSameDumps) {
  auto rows = fillRows(8);
  grid->SetRowHeight(3, 450);
  grid->GetOrCreateCell(2, 5)->setContent(&contents[0]);
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT), S_OK);
  const std::string before = DumpGrid(*grid);

  grid->InsertRows(2, 3);
  grid->MoveRows(0, 1, 3);
  grid->DeleteColumns(0, 0);
  grid->InsertCells(1, 0, 2, 3, kShiftDown);
  grid->SwapMoveBlock(0, 0, 1, 4, 1, 0);
  grid->MoveBlock(0, 0, 3, 5, 10, 2);
  grid->GroupRows(1, 4);
  grid->DeleteCells(10, 0, 11, 10, kShiftUp);
  grid->SetCellValue(20, 20, &contents[1]);
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT), S_OK);
  const std::string after = DumpGrid(*grid);
  ASSERT_NE(after, before);

  ASSERT_EQ(layer->Step(-1), S_OK);
  EXPECT_EQ(DumpGrid(*grid), before);
  EXPECT_EQ(grid->FindCellRecord(0, 0), rows[0]);
  ASSERT_EQ(layer->Step(1), S_OK);
  EXPECT_EQ(DumpGrid(*grid), after);
  ASSERT_EQ(layer->Step(-1), S_OK);
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT_FORGET), S_OK);
  EXPECT_EQ(DumpGrid(*grid), before);
  EXPECT_EQ(contents[1].refs, 1);
}

TEST_F(GridStructureTest, AMovedCellIsTheSameAtomAtItsNewPlace) {
  CellRecord* cell = grid->GetOrCreateCell(3, 3);
  cell->setContent(&contents[0]);
  grid->InsertRows(0, 1);
  grid->InsertColumns(0, 0);
  grid->MoveRows(5, 5, 10);
  EXPECT_EQ(grid->FindCellRecord(15, 4), cell);
  EXPECT_EQ(cell->content(), &contents[0]);
  EXPECT_EQ(contents[0].refs, 2);
}

TEST_F(GridStructureTest, ResultTokensOfDeletedFormulaCellsAreFreedOnceNoStepHoldsThem) {
  const long start = liveResultTokens();
  for (INT r = 0; r < 3; ++r) {
    grid->SetCellFormula(r, 0, &contents[0]);
    ExecToken* result = nullptr;
    ASSERT_EQ(CreateDblToken(r, &result), S_OK);
    grid->FindCellRecord(r, 0)->SetResultToken(result);
  }
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT), S_OK);
  EXPECT_EQ(liveResultTokens(), start + 3);
  CellRecord* kept = grid->FindCellRecord(1, 0);
  ExecToken* keptResult = kept->m_pResValue;

  grid->DeleteRows(0, 2);
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT), S_OK);
  EXPECT_EQ(liveResultTokens(), start + 3);  // the undo step still holds the cells
  ASSERT_EQ(layer->Step(-1), S_OK);
  EXPECT_EQ(grid->FindCellRecord(1, 0), kept);
  EXPECT_EQ(kept->m_pResValue, keptResult);
  double value = 0;
  EXPECT_EQ(GetDblTokenValue(kept->m_pResValue, &value), S_OK);
  EXPECT_EQ(value, 1.0);
  ASSERT_EQ(layer->Step(1), S_OK);
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT_FORGET), S_OK);
  EXPECT_EQ(liveResultTokens(), start);
  EXPECT_EQ(contents[0].refs, 1);
}

}  // namespace
}  // namespace nyxcore

namespace nyxcore {
namespace {

// Random structure operations applied to the grid and to a plain map of
// cell positions; after each one the grid holds the same atoms at the same
// places and its used range is the map's. Undo of the whole step gives the
// first dump back, redo the last.
class GridModelTest : public GridFixture {
 protected:
  using Model = std::map<std::pair<INT, INT>, CellRecord*>;

  // Moves every cell through place (row, column) -> new place, or drops it
  // when place answers false.
  template <class Place>
  void remap(Place&& place) {
    Model next;
    for (const auto& [at, cell] : model) {
      INT row = at.first, column = at.second;
      if (place(row, column) && row >= 0 && row < kSheetRows && column >= 0 && column < kSheetColumns)
        next[{row, column}] = cell;
    }
    model.swap(next);
  }

  void expectSameAsModel(const std::string& step) {
    Model seen;
    for (INT r = 0; r < grid->rowCount(); ++r) {
      const AtomVector* cells = grid->rowCells(r);
      for (INT c = 0; cells != nullptr && c < cells->size(); ++c)
        if (cells->at(c) != nullptr) seen[{r, c}] = static_cast<CellRecord*>(cells->at(c));
    }
    ASSERT_EQ(seen, model) << step;
    INT top = -1, bottom = -2, left = -1, right = -2;
    for (const auto& [at, cell] : model) {
      if (top < 0) top = at.first;
      bottom = at.first;
      if (left < 0 || at.second < left) left = at.second;
      right = std::max(right, at.second);
    }
    EXPECT_EQ(grid->extents().GetTop(), top) << step;
    EXPECT_EQ(grid->extents().GetBottom(), bottom) << step;
    EXPECT_EQ(grid->extents().GetLeft(), left) << step;
    EXPECT_EQ(grid->extents().GetRight(), right) << step;
  }

  Model model;
};

TEST_F(GridModelTest, RandomOperationsMatchAPlainModelAndUndoAsOneStep) {
  std::mt19937 random(2024);
  auto pick = [&](INT low, INT high) { return std::uniform_int_distribution<INT>(low, high)(random); };
  for (INT i = 0; i < 300; ++i) {
    const INT r = pick(0, 40), c = pick(0, 20);
    CellRecord* cell = grid->GetOrCreateCell(r, c);
    cell->setFormat(fakeFormat(1));
    model[{r, c}] = cell;
  }
  // Cells near the sheet's edges, for the drops past the last row and column.
  for (INT c : {0, 5}) model[{65535, c}] = grid->GetOrCreateCell(65535, c);
  for (INT r : {3, 7}) model[{r, 255}] = grid->GetOrCreateCell(r, 255);
  for (const auto& [at, cell] : model) cell->setFormat(fakeFormat(1));
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT), S_OK);
  const std::string before = DumpGrid(*grid);

  for (INT step = 0; step < 160; ++step) {
    const INT r1 = pick(0, 45), r2 = r1 + pick(0, 4), c1 = pick(0, 24), c2 = c1 + pick(0, 3);
    const INT h = r2 - r1 + 1, w = c2 - c1 + 1;
    const INT operation = pick(0, 12);
    std::string name = std::to_string(step) + ": op " + std::to_string(operation);
    switch (operation) {
      case 0:
        grid->InsertRows(r1, r2);
        remap([&](INT& r, INT&) { if (r >= r1) r += h; return true; });
        break;
      case 1:
        grid->DeleteRows(r1, r2);
        remap([&](INT& r, INT&) {
          if (r >= r1 && r <= r2) return false;
          if (r > r2) r -= h;
          return true;
        });
        break;
      case 2:
        grid->InsertColumns(c1, c2);
        remap([&](INT&, INT& c) { if (c >= c1) c += w; return true; });
        break;
      case 3:
        grid->DeleteColumns(c1, c2);
        remap([&](INT&, INT& c) {
          if (c >= c1 && c <= c2) return false;
          if (c > c2) c -= w;
          return true;
        });
        break;
      case 4: {
        const INT offset = pick(-r1, 6);
        grid->MoveRows(r1, r2, offset);
        remap([&](INT& r, INT&) {
          if (offset == 0) return true;
          if (r >= r1 && r <= r2) r += offset;
          else if (offset > 0 && r > r2 && r <= r2 + offset) r -= h;
          else if (offset < 0 && r >= r1 + offset && r < r1) r += h;
          return true;
        });
        break;
      }
      case 5: {
        const INT offset = pick(-c1, 6);
        grid->MoveColumns(c1, c2, offset);
        remap([&](INT&, INT& c) {
          if (offset == 0) return true;
          if (c >= c1 && c <= c2) c += offset;
          else if (offset > 0 && c > c2 && c <= c2 + offset) c -= w;
          else if (offset < 0 && c >= c1 + offset && c < c1) c += w;
          return true;
        });
        break;
      }
      case 6:
        grid->InsertCells(r1, c1, r2, c2, kShiftRight);
        remap([&](INT& r, INT& c) { if (r >= r1 && r <= r2 && c >= c1) c += w; return true; });
        break;
      case 7:
        grid->InsertCells(r1, c1, r2, c2, kShiftDown);
        remap([&](INT& r, INT& c) { if (c >= c1 && c <= c2 && r >= r1) r += h; return true; });
        break;
      case 8:
        grid->DeleteCells(r1, c1, r2, c2, kShiftLeft);
        remap([&](INT& r, INT& c) {
          if (r < r1 || r > r2) return true;
          if (c >= c1 && c <= c2) return false;
          if (c > c2) c -= w;
          return true;
        });
        break;
      case 9:
        grid->DeleteCells(r1, c1, r2, c2, kShiftUp);
        remap([&](INT& r, INT& c) {
          if (c < c1 || c > c2) return true;
          if (r >= r1 && r <= r2) return false;
          if (r > r2) r -= h;
          return true;
        });
        break;
      case 10: {
        const INT dr = pick(-r1, 8), dc = pick(-c1, 8);
        grid->MoveBlock(r1, c1, r2, c2, dr, dc);
        // The target block is replaced whole, holes included.
        Model moved;
        for (auto it = model.begin(); it != model.end();) {
          const auto [r, c] = it->first;
          const bool inBlock = r >= r1 && r <= r2 && c >= c1 && c <= c2;
          const bool inTarget = r >= r1 + dr && r <= r2 + dr && c >= c1 + dc && c <= c2 + dc;
          if (inBlock) moved[{r + dr, c + dc}] = it->second;
          it = inBlock || inTarget ? model.erase(it) : std::next(it);
        }
        for (const auto& [at, cell] : moved) model[at] = cell;
        break;
      }
      case 11: {
        INT e = pick(-r1, 6);
        if (e == 0) e = 1;
        grid->SwapMoveBlock(r1, c1, r2, c2, e, 0);
        remap([&](INT& r, INT& c) {
          if (c < c1 || c > c2) return true;
          if (r >= r1 && r <= r2) r += e;
          else if (e > 0 && r > r2 && r <= r2 + e) r -= h;
          else if (e < 0 && r >= r1 + e && r < r1) r += h;
          return true;
        });
        break;
      }
      case 12: {
        INT e = pick(-c1, 6);
        if (e == 0) e = -c1 == 0 ? 1 : -1;
        grid->SwapMoveBlock(r1, c1, r2, c2, 0, e);
        remap([&](INT& r, INT& c) {
          if (r < r1 || r > r2) return true;
          if (c >= c1 && c <= c2) c += e;
          else if (e > 0 && c > c2 && c <= c2 + e) c -= w;
          else if (e < 0 && c >= c1 + e && c < c1) c += w;
          return true;
        });
        break;
      }
    }
    expectSameAsModel(name);
    if (HasFatalFailure()) return;
  }
  ASSERT_EQ(layer->CommitStep(QMX_COMMIT), S_OK);
  const std::string after = DumpGrid(*grid);
  ASSERT_EQ(layer->Step(-1), S_OK);
  EXPECT_EQ(DumpGrid(*grid), before);
  ASSERT_EQ(layer->Step(1), S_OK);
  EXPECT_EQ(DumpGrid(*grid), after);
}

}  // namespace
}  // namespace nyxcore
