// The area checker: no array formula inside a merged area, and constants of
// a merged area only in its first row or first column.

#include <algorithm>
#include <vector>

#include "sheet/core/book_tables.h"
#include "sheet/core/cell_area.h"
#include "sheet/core/cell_grid.h"
#include "sheet/core/core_book.h"
#include "sheet/core/debugtools/diagnose/diagnose.h"
#include "sheet/core/grid_records.h"
#include "sheet/core/sheet_structure.h"

namespace nyxcore {
namespace {

constexpr const char* kSource = "av_area";

class AreaChecker final : public BookChecker {
 public:
  void Run(CoreBook* book, const BYTE*) override {
    auto* structure = dynamic_cast<BookSheetStructure*>(book->structure());
    BookTables* tables = book->tables();
    if (structure == nullptr || tables == nullptr) return;
    for (INT sheet = 0; sheet < tables->sheetCount(); ++sheet) {
      const SheetEntry entry = tables->sheetEntry(sheet);
      if (entry.kind != 1 || entry.cells == nullptr) continue;
      const auto* grid = static_cast<const CellGrid*>(entry.cells);
      CellArea whole{};
      whole.firstSheet = whole.lastSheet = sheet;
      whole.firstRow = 0;
      whole.lastRow = kSheetRows - 1;
      whole.firstColumn = 0;
      whole.lastColumn = static_cast<WORD>(kSheetColumns - 1);
      whole.kind = kAreaSheets;
      std::vector<CellArea> areas;
      structure->merged().CollectMergedAreas(whole, &areas, false);
      for (const CellArea& rg : areas) checkArea(*grid, rg);
    }
  }

 private:
  static void checkArea(const CellGrid& grid, const CellArea& rg) {
    const INT lastRow = std::min({rg.lastRow, kSheetRows - 1, grid.rowCount() - 1});
    const INT lastColumn = std::min<INT>(static_cast<SHORT>(rg.lastColumn), kSheetColumns - 1);
    const INT firstColumn = static_cast<SHORT>(rg.firstColumn);
    for (INT row = std::max(rg.firstRow, 0); row <= lastRow; ++row) {
      const AtomVector* cells = grid.rowCells(row);
      if (cells == nullptr) continue;
      const INT end = std::min(lastColumn, cells->size() - 1);
      for (INT col = std::max(firstColumn, 0); col <= end; ++col) {
        const auto* cell = static_cast<const CellRecord*>(cells->at(col));
        if (cell == nullptr) continue;
        report((cell->flags() & frCell_ArrayFormula) == 0, kSource, 70, kSeverityError,
               "Array formula can't be applied on merged cells.");
        const bool constant = cell->content() != nullptr && (cell->flags() & (frCell_HasFormula | frCell_ArrayFormula)) == 0;
        if (constant)
          report(row == rg.firstRow || col == firstColumn, kSource, 72, kSeverityError,
                 "row == rg.rowFrom || col == rg.colFrom");
      }
    }
  }
};

}  // namespace

std::unique_ptr<BookChecker> MakeAreaChecker() { return std::make_unique<AreaChecker>(); }

}  // namespace nyxcore
