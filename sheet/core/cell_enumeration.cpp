#include "sheet/core/cell_enumeration.h"

#include <algorithm>

namespace nyxcore {

namespace {

constexpr AreaBounds kEverything = {0, -1, 0, -1, 0, -1};

// A last bound taken unsigned, clamped to the last index there is (-1 when
// there is none).
INT clampLast(INT last, INT lastThere) {
  if (lastThere < 0) return -1;
  return static_cast<UINT>(last) > static_cast<UINT>(lastThere) ? lastThere : last;
}

}  // namespace

CellGrid* GridOfSheet(const BookTables* book, INT sheet) {
  if (book == nullptr || sheet < 0 || sheet >= book->sheetCount()) return nullptr;
  const SheetEntry entry = book->sheetEntry(sheet);
  if (entry.cells == nullptr) return nullptr;
  return dynamic_cast<CellGrid*>(static_cast<SheetData*>(entry.cells));
}

CellEnumerator::CellEnumerator(const BookTables* book, const AreaBounds& area, CellWalk walk)
    : m_book(book), m_area(area), m_walk(walk) {
  CellEnumerator::Reset();
}

bool CellEnumerator::stopsAt(const CellRecord* cell) const {
  if (cell == nullptr) return false;
  return m_walk == CellWalk::kExisting || cell->holdsMoreThanFormat();
}

void CellEnumerator::end() {
  m_sheet = m_row = m_column = -1;
  m_current = nullptr;
}

void CellEnumerator::seek(INT sheet, INT row, INT column) {
  const INT lastSheet = clampLast(m_area.lastSheet, (m_book != nullptr ? m_book->sheetCount() : 0) - 1);
  for (; sheet <= lastSheet; ++sheet, row = m_area.firstRow, column = m_area.firstColumn) {
    const CellGrid* grid = GridOfSheet(m_book, sheet);
    if (grid == nullptr) continue;
    const INT lastRow = clampLast(m_area.lastRow, grid->rowCount() - 1);
    for (; row <= lastRow; ++row, column = m_area.firstColumn) {
      const AtomVector* cells = grid->rowCells(row);
      if (cells == nullptr) continue;
      const INT lastColumn = clampLast(m_area.lastColumn, cells->size() - 1);
      for (; column <= lastColumn; ++column) {
        auto* cell = static_cast<CellRecord*>(cells->at(column));
        if (!stopsAt(cell)) continue;
        m_sheet = sheet;
        m_row = row;
        m_column = column;
        m_current = cell;
        return;
      }
    }
  }
  end();
}

void CellEnumerator::Reset() {
  if (!IsAreaValid(m_area)) {
    end();
    return;
  }
  seek(m_area.firstSheet, m_area.firstRow, m_area.firstColumn);
}

BOOL CellEnumerator::Next() {
  if (m_current != nullptr) seek(m_sheet, m_row, m_column + 1);
  return m_current == nullptr ? 1 : 0;
}

CellRecord* CellEnumerator::Current() { return m_current; }
BOOL CellEnumerator::Valid() { return m_current != nullptr ? 1 : 0; }
CellEnumerator* CellEnumerator::Clone() { return new CellEnumerator(m_book, m_area, m_walk); }
void CellEnumerator::Delete() { delete this; }

CellEnumerator* CreateCellEnumerator(const BookTables* book, const AreaBounds* area, CellWalk walk) {
  return new CellEnumerator(book, area != nullptr ? *area : kEverything, walk);
}

void CellVisitor::Visit(CellCallback* callback) {
  if (callback == nullptr) raise(E_INVALIDARG);
  CellEnumerator walk(m_book, m_area, CellWalk::kExisting);
  for (; walk.Current() != nullptr; walk.Next()) callback->Apply(walk.Current());
}

void CellVisitor::Delete() { delete this; }

CellVisitor* CreateCellVisitor(const BookTables* book, const AreaBounds* area) {
  return new CellVisitor(book, area != nullptr ? *area : kEverything);
}

bool ClipAreaToUsedRange(const BookTables* book, CellArea* area) {
  if (area == nullptr) raise(E_INVALIDARG);
  const CellGrid* grid = GridOfSheet(book, area->firstSheet);
  if (grid == nullptr) return false;
  const SheetProps& extents = grid->extents();
  const INT used[4] = {extents.GetTop(), extents.GetBottom(), extents.GetLeft(), extents.GetRight()};
  return ClipAreaToUsedRange(used, area);
}

}  // namespace nyxcore
