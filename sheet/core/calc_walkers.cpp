#include "sheet/core/calc_walkers.h"

#include <algorithm>

#include "sheet/core/cell_variable.h"

namespace nyxcore {

namespace {
inline UINT u(INT value) { return static_cast<UINT>(value); }
}  // namespace

bool IsPositionValid(INT sheet, INT row, INT column) { return sheet >= 0 && row >= 0 && column >= 0; }

bool AreaContains(const AreaBounds& a, const AreaBounds& b) {
  return IsAreaValid(a) && IsAreaValid(b) && b.firstSheet >= a.firstSheet && u(a.lastSheet) >= u(b.lastSheet) &&
         b.firstRow >= a.firstRow && u(a.lastRow) >= u(b.lastRow) && b.firstColumn >= a.firstColumn &&
         u(a.lastColumn) >= u(b.lastColumn);
}

bool AreaIntersects(const AreaBounds& a, const AreaBounds& b) {
  return IsAreaValid(a) && IsAreaValid(b) && u(a.firstSheet) <= u(b.lastSheet) &&
         u(b.firstSheet) <= u(a.lastSheet) && u(a.firstRow) <= u(b.lastRow) && u(b.firstRow) <= u(a.lastRow) &&
         u(a.firstColumn) <= u(b.lastColumn) && u(b.firstColumn) <= u(a.lastColumn);
}

bool AreaEquals(const AreaBounds& a, const AreaBounds& b) {
  return a.firstSheet == b.firstSheet && a.lastSheet == b.lastSheet && a.firstRow == b.firstRow &&
         a.lastRow == b.lastRow && a.firstColumn == b.firstColumn && a.lastColumn == b.lastColumn;
}

void MakeCellArea(const AreaBounds& bounds, INT book, CellArea* area) {
  area->book = book;
  area->firstSheet = bounds.firstSheet;
  area->lastSheet = bounds.lastSheet;
  area->firstRow = bounds.firstRow;
  area->lastRow = bounds.lastRow;
  area->firstColumn = static_cast<WORD>(bounds.firstColumn);
  area->lastColumn = static_cast<WORD>(bounds.lastColumn);
  area->reserved1 = area->reserved2 = 0;
  if (bounds.firstSheet == -1 || bounds.lastSheet == -1 || bounds.firstRow == -1)
    area->kind = kAreaNone;
  else
    area->kind = 1 + (bounds.lastRow != -1 ? 1 : 0) + (bounds.lastColumn != -1 ? 2 : 0);
}

INT CompareRects(const CellRect& a, const CellRect& b) {
  if (a.firstColumn == b.firstColumn && a.lastColumn == b.lastColumn) {
    if (a.firstRow == b.firstRow) return 4;
    return a.lastRow == b.lastRow ? 8 : 0;
  }
  if (a.firstRow == b.firstRow && a.lastRow == b.lastRow) {
    if (a.lastColumn == b.lastColumn) return 2;
    return a.firstColumn == b.firstColumn ? 1 : 0;
  }
  return 0;
}

// --- Predicates and the filtered enumerator ----------------------------------

bool PositionPredicate::Test(CalcVariable* variable) {
  AreaBounds b;
  if (m_bounds == nullptr || !m_bounds(variable, &b)) return false;
  return u(b.firstSheet) <= u(m_sheet) && u(m_sheet) <= u(b.lastSheet) && u(b.firstRow) <= u(m_row) &&
         u(m_row) <= u(b.lastRow) && u(b.firstColumn) <= u(m_column) && u(m_column) <= u(b.lastColumn);
}

bool AreaPredicate::Test(CalcVariable* variable) {
  AreaBounds b;
  return m_bounds != nullptr && m_bounds(variable, &b) && AreaIntersects(b, m_area);
}

FilteredVarEnum::FilteredVarEnum(VarEnum* inner, VarPredicate* predicate) : m_predicate(predicate), m_inner(inner) {
  search();
}

FilteredVarEnum::~FilteredVarEnum() {
  if (m_inner != nullptr) m_inner->Delete();
  if (m_predicate != nullptr) m_predicate->Delete();
}

void FilteredVarEnum::search() {
  m_current = nullptr;
  if (m_inner == nullptr) return;
  for (; m_inner->HasCurrent(); m_inner->MoveNext()) {
    CalcVariable* candidate = m_inner->Current();
    if (candidate != nullptr && m_predicate->Test(candidate)) {
      m_current = candidate;
      return;
    }
  }
}

void FilteredVarEnum::Reset() {
  if (m_inner != nullptr) m_inner->Reset();
  search();
}

void FilteredVarEnum::MoveNext() {
  if (m_current == nullptr) return;
  m_inner->MoveNext();
  search();
}

VarEnum* FilteredVarEnum::Clone() {
  VarPredicate* predicate = m_predicate->Clone();
  VarEnum* inner = nullptr;
  try {
    inner = m_inner != nullptr ? m_inner->Clone() : nullptr;
    auto* clone = new FilteredVarEnum(inner, predicate);
    clone->Reset();
    return clone;
  } catch (...) {
    predicate->Delete();
    if (inner != nullptr) inner->Delete();
    throw;
  }
}

// --- CellWalker --------------------------------------------------------------

CalcVariable* VariableOfCell(const CellRecord* cell) {
  if (cell == nullptr) return nullptr;
  auto* atom = static_cast<IQmxAtom*>(cell->variable());
  if (atom == nullptr) return nullptr;
  return static_cast<CellVariable*>(static_cast<SlotRecord*>(atom));
}

CellWalker::CellWalker(const BookTables* book, const AreaBounds& area) : m_book(book), m_area(area) { Reset(); }

void CellWalker::Reset() {
  m_current = nullptr;
  m_grid = nullptr;
  m_cells = nullptr;
  m_done = true;
  if (!IsAreaValid(m_area) || m_book == nullptr) return;
  const INT count = m_book->sheetCount();
  m_sheet = m_area.firstSheet;
  m_lastSheet = static_cast<INT>(std::min(u(m_area.lastSheet), u(count - 1)));
  if (count == 0 || u(m_lastSheet) < u(m_sheet)) return;
  m_done = false;
  m_row = m_column = -1;
  MoveNext();
}

void CellWalker::MoveNext() {
  if (m_done) return;
  m_current = nullptr;
  State state = State::kCell;
  for (;;) {
    switch (state) {
      case State::kCell:
        if (m_row == -1) {
          m_grid = GridOfSheet(m_book, m_sheet);
          if (m_grid == nullptr) {
            state = State::kNextSheet;
            break;
          }
          m_row = m_area.firstRow;
          m_lastRow = static_cast<INT>(std::min(u(m_area.lastRow), u(m_grid->rowCount() - 1)));
          if (m_grid->rowCount() == 0 || u(m_lastRow) < u(m_row)) {
            state = State::kNextSheet;
            break;
          }
        }
        if (m_column == -1) {
          m_cells = m_grid->rowCells(m_row);
          if (m_cells == nullptr || m_cells->size() == 0) {
            state = State::kNextRow;
            break;
          }
          m_column = m_area.firstColumn;
          m_lastColumn = static_cast<INT>(std::min(u(m_area.lastColumn), u(m_cells->size() - 1)));
          if (u(m_lastColumn) < u(m_column)) {
            state = State::kNextRow;
            break;
          }
        } else {
          ++m_column;
          if (m_column > m_lastColumn) {
            state = State::kNextRow;
            break;
          }
        }
        if (CalcVariable* found = VariableOfCell(static_cast<const CellRecord*>(m_cells->at(m_column)))) {
          m_current = found;
          return;
        }
        break;
      case State::kNextRow:
        m_column = -1;
        m_cells = nullptr;
        ++m_row;
        state = m_row > m_lastRow ? State::kNextSheet : State::kCell;
        break;
      case State::kNextSheet:
        m_row = -1;
        m_column = -1;
        m_grid = nullptr;
        m_cells = nullptr;
        ++m_sheet;
        if (m_sheet > m_lastSheet) {
          m_done = true;
          m_sheet = m_row = m_column = -1;
          return;
        }
        state = State::kCell;
        break;
    }
  }
}

CellWalker* NewCellWalker(const BookTables* book, const AreaBounds& area) { return new CellWalker(book, area); }

// --- FormulaCellVisitor ------------------------------------------------------

namespace {
struct VariableMapper final : CellCallback {
  explicit VariableMapper(VarAction* action) : m_action(action) {}
  void Apply(CellRecord* cell) override {
    if (CalcVariable* variable = VariableOfCell(cell)) m_action->Apply(variable);
  }
  VarAction* m_action;
};
}  // namespace

void FormulaCellVisitor::Apply(VarAction* action) {
  VariableMapper mapper(action);
  CellVisitor cells(m_book, m_area);
  cells.Visit(&mapper);
}

FormulaCellVisitor* NewFormulaCellVisitor(const BookTables* book) { return new FormulaCellVisitor(book, kWholeBook); }
FormulaCellVisitor* NewFormulaCellVisitor(const BookTables* book, const AreaBounds& area) {
  return new FormulaCellVisitor(book, area);
}

}  // namespace nyxcore
