// Structure operations of the grid: inserting, deleting and moving rows and
// columns, shifting cells and moving blocks. Rows move as single vector
// entries and cells by reference (invariant 5 of cell_grid.h); every block
// moved or shifted is checked against the sheet first (invariant 3).

#include <algorithm>
#include <vector>

#include "sheet/core/cell_grid.h"

namespace nyxcore {

namespace {

void checkBlock(INT firstRow, INT firstColumn, INT lastRow, INT lastColumn) {
  CheckRow(firstRow);
  CheckRow(lastRow);
  CheckColumn(firstColumn);
  CheckColumn(lastColumn);
  if (lastRow < firstRow || lastColumn < firstColumn) raise(NYX_E_OUTOFRANGE);
}

// first..last moved by offset stays inside 0..limit-1 (computed in 64 bits).
void checkTarget(INT first, INT last, INT offset, INT limit) {
  const long long from = static_cast<long long>(first) + offset;
  const long long to = static_cast<long long>(last) + offset;
  if (from < 0 || to >= limit) raise(NYX_E_OUTOFRANGE);
}

// Moves a block of a vector when the block or its target starts inside it,
// sizing it for the target first.
void moveInVector(AtomVector& vector, INT first, INT last, INT offset, INT cap) {
  if (std::min(first, first + offset) >= vector.size()) return;
  vector.SizeFor(std::max(last, last + offset) + 1, cap);
  vector.MoveEntries(first, last - first + 1, offset);
}

}  // namespace

// Cells cut from a band of rows: each holds a reference of its own until the
// band is gone, so cells released at their old place stay alive to be pasted.
struct CellGrid::Band {
  struct Row {
    bool missing = true;
    std::vector<AtomHold> cells;
  };
  INT width = 0;
  std::vector<Row> rows;
};

// --- Rows and columns -------------------------------------------------------

void CellGrid::copyLineSettings(Axis axis, const RowColInfo* from, INT first, INT last) {
  // Read first: the source stays in place, but its values are taken once.
  CellFormat* format = from->format();
  const DWORD flags = from->flags() & ~RowColInfo::kCollapsed;
  const INT size = from->size();
  for (INT i = first; i <= last && i < limit(axis); ++i) {
    RowColInfo* record = getOrCreateLine(axis, i);
    record->setFormat(format);
    record->setFlags(flags);
    record->setSize(size);
    record->setUsed(-1, -2);
  }
}

void CellGrid::insertLines(Axis axis, INT first, INT last) {
  AtomVector& vector = lines(axis);
  if (first >= vector.size()) return;
  RowColInfo* noted = first > 0 ? findLine(axis, first - 1) : nullptr;
  vector.insertNulls(first, last - first + 1);
  vector.trim(limit(axis));
  if (noted != nullptr) copyLineSettings(axis, noted, first, last);
}

void CellGrid::InsertRows(INT first, INT last) {
  checkBlock(first, 0, last, 0);
  if (first < m_rows->size()) {
    m_rows->insertNulls(first, last - first + 1);
    m_rows->trim(kSheetRows);
  }
  insertLines(Axis::Rows, first, last);
  RecomputeCellExtents();
  RecomputeRowExtents();
}

void CellGrid::DeleteRows(INT first, INT last) {
  checkBlock(first, 0, last, 0);
  for (AtomVector* vector : {m_rows, m_rowRecords}) {
    const INT size = vector->size();
    if (first < size) vector->erase(first, std::min(last, size - 1) - first + 1);
  }
  RecomputeCellExtents();
  RecomputeRowExtents();
}

void CellGrid::InsertColumns(INT first, INT last) {
  checkBlock(0, first, 0, last);
  const INT rows = m_rows->size();
  for (INT r = 0; r < rows; ++r) {
    AtomVector* cells = rowCells(r);
    if (cells == nullptr || cells->size() <= first) continue;
    cells->insertNulls(first, last - first + 1);
    cells->trim(kSheetColumns);
  }
  insertLines(Axis::Columns, first, last);
  RecomputeCellExtents();
  RecomputeColumnExtents();
}

void CellGrid::DeleteColumns(INT first, INT last) {
  checkBlock(0, first, 0, last);
  const INT rows = m_rows->size();
  for (INT r = 0; r < rows; ++r) {
    AtomVector* cells = rowCells(r);
    if (cells == nullptr || cells->size() <= first) continue;
    cells->erase(first, std::min(last, cells->size() - 1) - first + 1);
  }
  const INT records = m_columnRecords->size();
  if (first < records) m_columnRecords->erase(first, std::min(last, records - 1) - first + 1);
  RecomputeCellExtents();
  RecomputeColumnExtents();
}

void CellGrid::MoveRows(INT first, INT last, INT offset) {
  checkBlock(first, 0, last, 0);
  checkTarget(first, last, offset, kSheetRows);
  if (offset == 0) return;
  moveInVector(*m_rows, first, last, offset, kSheetRows);
  moveInVector(*m_rowRecords, first, last, offset, kSheetRows);
  RecomputeCellExtents();
  RecomputeRowExtents();
}

void CellGrid::MoveColumns(INT first, INT last, INT offset) {
  checkBlock(0, first, 0, last);
  checkTarget(first, last, offset, kSheetColumns);
  if (offset == 0) return;
  const INT touched = std::min(first, first + offset);
  const INT needed = std::max(last, last + offset) + 1;
  const INT rows = m_rows->size();
  for (INT r = 0; r < rows; ++r) {
    AtomVector* cells = rowCells(r);
    if (cells == nullptr || cells->size() <= touched) continue;
    EnsureRowCells(r, needed);
    cells->MoveEntries(first, last - first + 1, offset);
  }
  moveInVector(*m_columnRecords, first, last, offset, kSheetColumns);
  RecomputeCellExtents();
  RecomputeColumnExtents();
}

// --- Cell shifts ------------------------------------------------------------

void CellGrid::shiftCellsDown(INT firstRow, INT firstColumn, INT lastColumn, INT height) {
  const INT before = m_rows->size();
  if (firstRow >= before) return;
  m_rows->SizeFor(std::min(before + height, kSheetRows), kSheetRows);
  for (INT r = before - 1; r >= firstRow; --r) {
    AtomVector* cells = rowCells(r);
    if (cells == nullptr) continue;
    const INT end = std::min(lastColumn, cells->size() - 1);
    if (end < firstColumn) continue;
    const INT target = r + height;
    // Cells pushed below the sheet's last row are released.
    if (target < kSheetRows) EnsureRowCells(target, end + 1);
    for (INT c = firstColumn; c <= end; ++c) {
      AtomHold cell(cells->take(c));
      if (cell != nullptr && target < kSheetRows) rowCells(target)->set(c, cell.get());
    }
  }
}

void CellGrid::shiftCellsUp(INT firstRow, INT firstColumn, INT lastRow, INT lastColumn) {
  const INT rows = m_rows->size();
  if (firstRow >= rows) return;
  const INT end = std::max(2 * lastRow - firstRow + 2, rows);
  for (INT source = lastRow + 1, target = firstRow; source < end; ++source, ++target) {
    for (INT c = lastColumn; c >= firstColumn; --c) {
      AtomVector* from = rowCells(source);
      AtomHold cell(from != nullptr ? from->take(c) : nullptr);
      if (cell != nullptr) {
        EnsureRowCells(target, c + 1);
        rowCells(target)->set(c, cell.get());
      } else if (AtomVector* to = rowCells(target); to != nullptr && c < to->size()) {
        to->set(c, nullptr);
      }
    }
  }
}

void CellGrid::InsertCells(INT firstRow, INT firstColumn, INT lastRow, INT lastColumn, INT direction) {
  if (direction != kShiftRight && direction != kShiftDown) raise(E_INVALIDARG);
  checkBlock(firstRow, firstColumn, lastRow, lastColumn);
  if (direction == kShiftDown) {
    shiftCellsDown(firstRow, firstColumn, lastColumn, lastRow - firstRow + 1);
  } else {
    const INT end = std::min(lastRow, m_rows->size() - 1);
    for (INT r = firstRow; r <= end; ++r) {
      AtomVector* cells = rowCells(r);
      if (cells == nullptr || cells->size() <= firstColumn) continue;
      cells->insertNulls(firstColumn, lastColumn - firstColumn + 1);
      cells->trim(kSheetColumns);
    }
  }
  RecomputeCellExtents();
  RecomputeLineExtents();
}

void CellGrid::DeleteCells(INT firstRow, INT firstColumn, INT lastRow, INT lastColumn, INT direction) {
  if (direction != kShiftLeft && direction != kShiftUp) raise(E_INVALIDARG);
  checkBlock(firstRow, firstColumn, lastRow, lastColumn);
  if (direction == kShiftUp) {
    shiftCellsUp(firstRow, firstColumn, lastRow, lastColumn);
  } else {
    const INT end = std::min(lastRow, m_rows->size() - 1);
    for (INT r = firstRow; r <= end; ++r) {
      AtomVector* cells = rowCells(r);
      if (cells == nullptr || cells->size() <= firstColumn) continue;
      cells->erase(firstColumn, std::min(lastColumn, cells->size() - 1) - firstColumn + 1);
    }
  }
  RecomputeCellExtents();
  RecomputeLineExtents();
}

// --- Block moves ------------------------------------------------------------

CellGrid::Band CellGrid::cutBand(INT firstRow, INT lastRow, INT firstColumn, INT lastColumn) {
  Band band;
  band.width = lastColumn - firstColumn + 1;
  for (INT r = firstRow; r <= lastRow; ++r) {
    // A moved cell takes the look its row or column gave it along.
    const RowColInfo* rowRecord = FindRowRecord(r);
    CellFormat* rowFormat = rowRecord != nullptr ? rowRecord->format() : nullptr;
    for (INT c = firstColumn; c <= lastColumn; ++c) {
      CellRecord* cell = cellAt(r, c);
      if (cell != nullptr && cell->format() != nullptr) continue;
      CellFormat* format = rowFormat;
      if (format == nullptr) {
        const RowColInfo* columnRecord = FindColumnRecord(c);
        format = columnRecord != nullptr ? columnRecord->format() : nullptr;
      }
      if (format != nullptr) GetOrCreateCell(r, c)->setFormat(format);
    }
    Band::Row& row = band.rows.emplace_back();
    AtomVector* cells = rowCells(r);
    if (cells == nullptr) continue;
    row.missing = false;
    const INT end = std::min(lastColumn, cells->size() - 1);
    for (INT c = firstColumn; c <= end; ++c) {
      IQmxAtom* cell = cells->at(c);
      if (cell != nullptr) cell->AddRef();
      row.cells.emplace_back(cell);
    }
  }
  return band;
}

void CellGrid::pasteBand(const Band& band, INT firstRow, INT firstColumn) {
  const INT lastColumn = firstColumn + band.width - 1;
  for (std::size_t k = 0; k < band.rows.size(); ++k) {
    const Band::Row& row = band.rows[k];
    const INT target = firstRow + static_cast<INT>(k);
    if (row.missing) {
      AtomVector* cells = rowCells(target);
      if (cells == nullptr) continue;
      const INT end = std::min(lastColumn, cells->size() - 1);
      for (INT c = firstColumn; c <= end; ++c) cells->set(c, nullptr);
      continue;
    }
    m_rows->SizeFor(target + 1, kSheetRows);
    EnsureRowCells(target, lastColumn + 1);
    AtomVector* cells = rowCells(target);
    for (INT c = firstColumn; c <= lastColumn; ++c) {
      const std::size_t i = static_cast<std::size_t>(c - firstColumn);
      cells->set(c, i < row.cells.size() ? row.cells[i].get() : nullptr);
    }
  }
}

void CellGrid::SwapMoveBlock(INT firstRow, INT firstColumn, INT lastRow, INT lastColumn, INT rowOffset,
                             INT columnOffset) {
  checkBlock(firstRow, firstColumn, lastRow, lastColumn);
  if ((rowOffset != 0) == (columnOffset != 0)) raise(E_FAIL);
  if (rowOffset != 0) {
    checkTarget(firstRow, lastRow, rowOffset, kSheetRows);
    Band block = cutBand(firstRow, lastRow, firstColumn, lastColumn);
    if (rowOffset > 0) {
      Band passed = cutBand(lastRow + 1, lastRow + rowOffset, firstColumn, lastColumn);
      pasteBand(block, firstRow + rowOffset, firstColumn);
      pasteBand(passed, firstRow, firstColumn);
    } else {
      Band passed = cutBand(firstRow + rowOffset, firstRow - 1, firstColumn, lastColumn);
      pasteBand(block, firstRow + rowOffset, firstColumn);
      pasteBand(passed, firstRow + rowOffset + (lastRow - firstRow + 1), firstColumn);
    }
  } else {
    checkTarget(firstColumn, lastColumn, columnOffset, kSheetColumns);
    const INT touched = std::min(firstColumn, firstColumn + columnOffset);
    const INT needed = std::max(lastColumn, lastColumn + columnOffset) + 1;
    const INT end = std::min(lastRow, m_rows->size() - 1);
    for (INT r = firstRow; r <= end; ++r) {
      AtomVector* cells = rowCells(r);
      if (cells == nullptr || cells->size() <= touched) continue;
      EnsureRowCells(r, needed);
      cells->MoveEntries(firstColumn, lastColumn - firstColumn + 1, columnOffset);
    }
  }
  RecomputeCellExtents();
  RecomputeLineExtents();
}

void CellGrid::moveLineRecords(Axis axis, INT first, INT last, INT offset) {
  AtomVector& vector = lines(axis);
  vector.SizeFor(last + std::max(offset, 0) + 1, limit(axis));
  std::vector<AtomHold> taken;
  taken.reserve(static_cast<std::size_t>(last - first + 1));
  for (INT i = first; i <= last; ++i) taken.emplace_back(vector.take(i));
  // The vector takes references of its own; the taken ones go with the list.
  for (INT i = first; i <= last; ++i) vector.set(i + offset, taken[static_cast<std::size_t>(i - first)].get());
}

void CellGrid::MoveBlock(INT firstRow, INT firstColumn, INT lastRow, INT lastColumn, INT rowOffset,
                         INT columnOffset) {
  const bool wholeColumns = lastRow == -1;
  const bool wholeRows = lastColumn == -1;
  const INT lastRowInSheet = wholeColumns ? kSheetRows - 1 : lastRow;
  const INT lastColumnInSheet = wholeRows ? kSheetColumns - 1 : lastColumn;
  checkBlock(firstRow, firstColumn, lastRowInSheet, lastColumnInSheet);
  checkTarget(firstRow, lastRowInSheet, rowOffset, kSheetRows);
  checkTarget(firstColumn, lastColumnInSheet, columnOffset, kSheetColumns);
  if (wholeColumns) moveLineRecords(Axis::Columns, firstColumn, lastColumnInSheet, columnOffset);
  if (wholeRows) moveLineRecords(Axis::Rows, firstRow, lastRowInSheet, rowOffset);
  const INT lastCutRow = wholeColumns ? std::min(lastRowInSheet, m_rows->size() - 1) : lastRow;
  Band band = cutBand(firstRow, lastCutRow, firstColumn, lastColumnInSheet);
  const INT end = std::min(lastCutRow, m_rows->size() - 1);
  for (INT r = firstRow; r <= end; ++r) {
    AtomVector* cells = rowCells(r);
    if (cells == nullptr) continue;
    const INT stop = std::min(lastColumnInSheet, cells->size() - 1);
    for (INT c = firstColumn; c <= stop; ++c) cells->set(c, nullptr);
  }
  pasteBand(band, firstRow + rowOffset, firstColumn + columnOffset);
  RecomputeCellExtents();
  RecomputeLineExtents();
}

}  // namespace nyxcore
