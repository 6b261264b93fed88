// The cell checker: sheet records, the used area, every cell's flags,
// contents and result, its variable, and each formula against a fresh
// evaluation; then every plain region against the cells inside it.

#include <algorithm>
#include <memory>

#include "nyxalgo.h"
#include "sheet/core/book_ops.h"
#include "sheet/core/book_tables.h"
#include "sheet/core/calc_ctrl.h"
#include "sheet/core/calc_walkers.h"
#include "sheet/core/cell_area.h"
#include "sheet/core/cell_enumeration.h"
#include "sheet/core/cell_grid.h"
#include "sheet/core/cell_variable.h"
#include "sheet/core/core_book.h"
#include "sheet/core/debugtools/diagnose/diagnose.h"
#include "sheet/core/debugtools/diagnose/formula_check.h"
#include "sheet/core/formula_executor.h"
#include "sheet/core/grid_records.h"
#include "sheet/core/region_variable.h"
#include "sheet/core/var_mgr.h"

namespace nyxcore {
namespace {

constexpr const char* kSource = "av_cell";
constexpr INT MIN_COL_WIDTH = 1;
constexpr INT MAX_COL_WIDTH = 65535;
constexpr INT MIN_ROW_HEIGHT = 1;
constexpr INT MAX_ROW_HEIGHT = 8190;
constexpr INT MAX_ROWS_COUNT = 65536;
constexpr INT MAX_COLS_COUNT = 256;

struct EnumDelete {
  void operator()(VarEnum* e) const { e->Delete(); }
};
using EnumHold = std::unique_ptr<VarEnum, EnumDelete>;

bool contains(VarEnum* walk, CalcVariable* wanted) {
  EnumHold held(walk);
  for (; held->HasCurrent(); held->MoveNext())
    if (held->Current() == wanted) return true;
  return false;
}

// The constant holder a cell's content is, or null (the shared token holder
// of the book operations is the only kind).
CellValueHolder* tokenHolderOf(IUnknown* content) { return dynamic_cast<CellValueHolder*>(content); }

class CellChecker final : public BookChecker {
 public:
  void Run(CoreBook* book, const BYTE* strict) override {
    m_strict = strict;
    m_tables = book->tables();
    m_mgr = dynamic_cast<BookVarMgr*>(book->varMgr());
    if (m_tables == nullptr) return;
    for (INT sheet = 0; sheet < m_tables->sheetCount(); ++sheet) {
      const SheetEntry entry = m_tables->sheetEntry(sheet);
      if (entry.kind != 1) continue;
      checkSheet(sheet, static_cast<CellGrid*>(entry.cells));
    }
    if (m_mgr != nullptr) checkRegions();
  }

 private:
  void checkSheet(INT sheet, CellGrid* grid) {
    if (!report(grid != nullptr, kSource, 45, kSeverityError, "pGridSheetData != NULL")) return;
    const SheetProps* prop = &grid->extents();
    if (!report(prop != nullptr, kSource, 81, kSeverityError, "pProp != NULL")) return;
    const INT stdW = prop->StdW();
    const INT stdH = prop->StdH();
    report(stdW >= MIN_COL_WIDTH && stdW <= MAX_COL_WIDTH, kSource, 86, kSeverityError,
           "StdW >= MIN_COL_WIDTH && StdW <= MAX_COL_WIDTH");
    report(stdH >= MIN_ROW_HEIGHT && stdH <= MAX_ROW_HEIGHT, kSource, 87, kSeverityError,
           "StdH >= MIN_ROW_HEIGHT && StdH <= MAX_ROW_HEIGHT");
    const AtomVector* data = &grid->rows();
    if (!report(data != nullptr, kSource, 104, kSeverityError, "pData != NULL")) return;
    report(prop != nullptr, kSource, 106, kSeverityError, "pProp != NULL");
    const INT nRows = grid->rowCount();
    report(nRows < MAX_ROWS_COUNT, kSource, 110, kSeverityError, "nRows < MAX_ROWS_COUNT");

    INT left = 0, top = 0, right = -1, bottom = -1;
    bool used = false;
    for (INT row = 0; row < nRows; ++row) {
      const AtomVector* cells = grid->rowCells(row);
      if (cells == nullptr) continue;
      const INT nCols = cells->size();
      report(nCols < MAX_COLS_COUNT, kSource, 121, kSeverityError, "nCols < MAX_COLS_COUNT");
      for (INT column = 0; column < nCols; ++column) {
        auto* cell = static_cast<CellRecord*>(cells->at(column));
        if (cell == nullptr) continue;
        if ((cell->flags() & 0x7) != 0 || cell->m_pResValue != nullptr || cell->content() != nullptr) {
          if (!used) {
            left = right = column;
            top = bottom = row;
            used = true;
          }
          left = std::min(left, column);
          right = std::max(right, column);
          top = std::min(top, row);
          bottom = std::max(bottom, row);
        }
        checkCell(sheet, row, column, cell);
      }
    }
    if (used) {
      report(left >= 0 && right >= left && right < MAX_COLS_COUNT, kSource, 146, kSeverityError,
             "used.left >= 0 && used.right >= used.left && used.right < MAX_COLS_COUNT");
      report(top >= 0 && bottom >= top && bottom < MAX_ROWS_COUNT, kSource, 147, kSeverityError,
             "used.top >= 0 && used.bottom >= used.top && used.bottom < MAX_ROWS_COUNT");
      report(left >= prop->GetLeft(), kSource, 151, kSeverityError, "used.left >= pProp->GetLeft()");
      report(left == prop->GetLeft(), kSource, 152, kSeverityWarning, "used.left == pProp->GetLeft()");
      report(top >= prop->GetTop(), kSource, 154, kSeverityError, "used.top >= pProp->GetTop()");
      report(top == prop->GetTop(), kSource, 155, kSeverityWarning, "used.top == pProp->GetTop()");
      report(right <= prop->GetRight(), kSource, 157, kSeverityError, "used.right <= pProp->GetRight()");
      report(right == prop->GetRight(), kSource, 158, kSeverityWarning, "used.right == pProp->GetRight()");
      report(bottom <= prop->GetBottom(), kSource, 160, kSeverityError, "used.bottom <= pProp->GetBottom()");
      report(bottom == prop->GetBottom(), kSource, 161, kSeverityWarning, "used.bottom == pProp->GetBottom()");
    } else {
      report(prop->GetLeft() == -1 && prop->GetRight() == -2, kSource, 166, kSeverityWarning,
             "pProp->GetLeft() == -1 && pProp->GetRight() == -2");
      report(prop->GetTop() == -1 && prop->GetBottom() == -2, kSource, 167, kSeverityWarning,
             "pProp->GetTop() == -1 && pProp->GetBottom() == -2");
    }
  }

  void checkCell(INT sheet, INT row, INT column, CellRecord* cell) {
    const DWORD flags = cell->flags();
    report((flags & ~(frCell_HasFormula | frCell_ArrayFormula | frCell_HasComment)) == 0, kSource, 179,
           kSeverityError,
           "nyxexec::GetMaskBits(flags, ~(frCell_HasFormula | frCell_ArrayFormula | frCell_HasComment)) == 0");
    const bool formula = (flags & (frCell_HasFormula | frCell_ArrayFormula)) != 0;
    CalcVariable* variable = m_mgr != nullptr ? m_mgr->FindCellVar(0, sheet, row, column) : nullptr;
    // A cell of an array block waits for its block's calculation.
    CalcVariable* calculated = variable;
    if (calculated == nullptr && m_mgr != nullptr && (flags & frCell_ArrayFormula) != 0)
      calculated = m_mgr->regionStore().FindArrayAt(sheet, row, column);
    const bool invalidated =
        calculated != nullptr && (BookCalcCtrl::StateWord(calculated) & CCM_Invalidated) != 0;
    CellValueHolder* holder = nullptr;
    if (!formula) {
      report(cell->m_pResValue == nullptr, kSource, 188, kSeverityError, "pCell->m_pResValue == NULL");
      holder = tokenHolderOf(cell->content());
      report(cell->content() == nullptr || holder != nullptr, kSource, 191, kSeverityError,
             "_isExecTokenHolder(pContent)");
    } else {
      report(cell->m_pResValue != nullptr || invalidated, kSource, 203, kSeverityError,
             "pCell->m_pResValue != NULL");
      if ((flags & frCell_HasFormula) != 0) {
        IExecTokenVector* tokens = FormulaTokensOf(cell->content());
        if (report(tokens != nullptr, kSource, 207, kSeverityError, "exec_seq != NULL") && m_mgr != nullptr &&
            variable != nullptr)
          CheckFormula(*m_mgr, m_strict, variable, tokens, cell, sheet, row, column);
      }
    }
    report((flags & frCell_HasFormula) == 0 || (flags & frCell_ArrayFormula) == 0, kSource, 216, kSeverityError,
           "HasFormula and ArrayFormula can't be both set.");
    ExecToken* value = nullptr;
    if (formula) {
      value = cell->m_pResValue;
    } else if (holder != nullptr) {
      holder->GetToken(&value);
    }
    if (value != nullptr) {
      static const NYXTokenCheckOptions kValueChecks{};
      _diagnose_token(value, &kValueChecks);
    } else {
      // A formula waiting for its calculation has nothing to show yet.
      const bool expectsValue = (formula && !invalidated) || holder != nullptr;
      report(!expectsValue, kSource, 230, kSeverityError, "Expected: NULL token holder.");
    }
    if (m_mgr == nullptr) return;
    if (formula && (flags & frCell_ArrayFormula) == 0)
      if (!report(variable != nullptr, kSource, 247, kSeverityError, "pVar != NULL")) return;
    if (variable == nullptr) return;
    auto* cellVar = CellVariable::Of(variable);
    if (cellVar == nullptr) return;
    if (!formula) {
      const bool dependents = cellVar->downrivers() != nullptr && cellVar->downrivers()->size() > 0;
      EnumHold regions(m_mgr->NewRegionsAtEnum(sheet, row, column));
      report(dependents || regions->HasCurrent(), kSource, 253, kSeverityWarning,
             "!pVar->GainDownriver()->empty() || !pVar->m_ContainerCache.empty()");
    }
    report(variable->GetOperator() == m_mgr->cellStore().cellOperator(), kSource, 263, kSeverityError,
           "pVar->m_pCellMgr == m_pCellManager");
    report(m_mgr->cellStore().sheetOfSpan(cellVar->span()) == sheet, kSource, 270, kSeverityError,
           "pESI->GetBookID() == nyxexec::STREF_THIS_BOOK && pESI->GetBeginSheet() == pESI->GetEndSheet() && "
           "pESI->GetBeginSheet() == nSheet");
    report(cellVar->row() == row && cellVar->column() == column, kSource, 271, kSeverityError,
           "pVar->GetRow() == nRow && pVar->GetCol() == nCol");
    const std::vector<CalcVariable*>& plain = m_mgr->regions().plain();
    EnumHold regions(m_mgr->NewRegionsAtEnum(sheet, row, column));
    for (; regions->HasCurrent(); regions->MoveNext())
      report(std::find(plain.begin(), plain.end(), regions->Current()) != plain.end(), kSource, 286,
             kSeverityError, "i < n");
  }

  void checkRegions() {
    m_mgr->regions().Sync();
    const std::vector<CalcVariable*> plain = m_mgr->regions().plain();
    for (CalcVariable* region : plain) {
      if (!report(region->GetVarType() == CVT_Region, kSource, 318, kSeverityError,
                  "hVar->GetVarType() == CVT_Region"))
        continue;
      AreaBounds bounds{};
      if (!m_mgr->regionStore().BoundsOf(region, &bounds)) continue;
      std::unique_ptr<CellWalker, void (*)(CellWalker*)> walk(m_mgr->NewCellWalker(bounds),
                                                             [](CellWalker* w) { w->Delete(); });
      for (; walk->HasCurrent(); walk->MoveNext()) {
        auto* cell = CellVariable::Of(walk->Current());
        if (cell == nullptr) continue;
        const INT sheet = m_mgr->cellStore().sheetOfSpan(cell->span());
        report(contains(m_mgr->NewRegionsAtEnum(sheet, cell->row(), cell->column()), region), kSource, 351,
               kSeverityError, "it != pv->end()");
      }
      report(m_mgr->FindCellVar(0, bounds.firstSheet, bounds.firstRow, bounds.firstColumn) != nullptr, kSource, 339,
             kSeverityError, "pCell->GetCellVar() != NULL");
    }
  }

  const BYTE* m_strict = nullptr;
  BookTables* m_tables = nullptr;
  BookVarMgr* m_mgr = nullptr;
};

}  // namespace

std::unique_ptr<BookChecker> MakeCellChecker() { return std::make_unique<CellChecker>(); }

}  // namespace nyxcore
