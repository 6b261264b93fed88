// Creation, cells, line records and used ranges of the grid. Invariants are
// numbered in cell_grid.h.

#include "sheet/core/cell_grid.h"

#include <algorithm>
#include <memory>

namespace nyxcore {

namespace {

void widenUsed(RowColInfo* record, INT index) {
  const INT first = record->firstUsed();
  if (first == -1 || first > index) record->writeWord(RowColInfo::kFirstUsed, index);
  if (record->lastUsed() < index) record->writeWord(RowColInfo::kLastUsed, index);
}

}  // namespace

void CheckRow(INT row) {
  if (row < 0 || row >= kSheetRows) raise(NYX_E_OUTOFRANGE);
}

void CheckColumn(INT column) {
  if (column < 0 || column >= kSheetColumns) raise(NYX_E_OUTOFRANGE);
}

CellGrid::CellGrid() : SheetData(1) {}

CellGrid* CellGrid::CreateCellGrid(IQDataLayer* layer, DWORD held) {
  if (layer == nullptr) raise(E_INVALIDARG);
  std::unique_ptr<CellGrid> grid(new CellGrid());
  grid->m_extents = SheetProps::Create(layer);
  grid->m_rows = AtomVector::Create(layer);
  grid->m_rowRecords = AtomVector::Create(layer);
  grid->m_columnRecords = AtomVector::Create(layer);
  grid->m_extents->writeWord(SheetProps::kStdH, kDefaultRowHeight);
  grid->m_extents->writeWord(SheetProps::kStdW, kDefaultColumnWidth);
  grid->m_holdCount = static_cast<INT>(held & 0xFF);
  return grid.release();
}

CellGrid::~CellGrid() {
  // A grid deleted without clearing still gives its atoms back.
  if (m_rows != nullptr) CellGrid::Clear();
}

void CellGrid::Clear() {
  SheetData::Clear();
  IQmxAtom* atoms[4] = {m_rows, m_rowRecords, m_columnRecords, m_extents};
  m_rows = m_rowRecords = m_columnRecords = nullptr;
  m_extents = nullptr;
  for (IQmxAtom* atom : atoms)
    if (atom != nullptr) atom->Release();
}

// --- Cells ------------------------------------------------------------------

CellRecord* CellGrid::cellAt(INT row, INT column) const {
  AtomVector* cells = rowCells(row);
  return cells != nullptr ? static_cast<CellRecord*>(cells->at(column)) : nullptr;
}

CellRecord* CellGrid::FindCellRecord(INT row, INT column) const { return cellAt(row, column); }

INT CellGrid::EnsureRowCells(INT row, INT count) {
  CheckRow(row);
  if (count < 0 || count > kSheetColumns || row >= m_rows->size()) raise(NYX_E_OUTOFRANGE);
  AtomVector* cells = rowCells(row);
  if (cells == nullptr) {
    cells = AtomVector::Create(m_rows);
    AtomHold creator(cells);  // dropped once the vector holds its own
    m_rows->set(row, cells);
  }
  cells->SizeFor(count, kSheetColumns);
  return cells->size();
}

void CellGrid::ResizeRows(INT count) {
  if (count < 0 || count > kSheetRows) raise(NYX_E_OUTOFRANGE);
  m_rows->SizeFor(count, kSheetRows);
}

void CellGrid::ResizeRowRecords(INT count) {
  if (count < 0 || count > kSheetRows) raise(NYX_E_OUTOFRANGE);
  m_rowRecords->SizeFor(count, kSheetRows);
}

void CellGrid::ResizeColumnRecords(INT count) {
  if (count < 0 || count > kSheetColumns) raise(NYX_E_OUTOFRANGE);
  m_columnRecords->SizeFor(count, kSheetColumns);
}

CellRecord* CellGrid::GetOrCreateCell(INT row, INT column, INT* created) {
  CheckRow(row);
  CheckColumn(column);
  m_rows->SizeFor(row + 1, kSheetRows);
  EnsureRowCells(row, column + 1);
  AtomVector* cells = rowCells(row);
  auto* cell = static_cast<CellRecord*>(cells->at(column));
  INT made = 0;
  if (cell == nullptr) {
    cell = CellRecord::Create(cells);
    AtomHold creator(cell);
    cells->set(column, cell);
    made = 1;
  }
  if (created != nullptr) *created = made;
  if (m_holdCount != 0 || cell->isOccupied()) return cell;
  // An empty cell: the used ranges take it in at once (invariant 4).
  RowColInfo* rowRecord = GetOrCreateRowRecord(row);
  RowColInfo* columnRecord = GetOrCreateColumnRecord(column);
  m_extents->widenFirst(SheetProps::kUsedFirstRow, row);
  m_extents->widenLast(SheetProps::kUsedLastRow, row);
  m_extents->widenFirst(SheetProps::kUsedFirstColumn, column);
  m_extents->widenLast(SheetProps::kUsedLastColumn, column);
  widenUsed(rowRecord, column);
  widenUsed(columnRecord, row);
  return cell;
}

void CellGrid::SetCellValue(INT row, INT column, IUnknown* content) {
  CheckRow(row);
  CheckColumn(column);
  CellRecord* cell = content != nullptr ? GetOrCreateCell(row, column) : cellAt(row, column);
  if (cell == nullptr) return;
  cell->setFlags(cell->flags() & ~(frCell_HasFormula | frCell_ArrayFormula));
  cell->setContent(content);
}

void CellGrid::SetCellFormula(INT row, INT column, IUnknown* content) {
  CheckRow(row);
  CheckColumn(column);
  CellRecord* cell = content != nullptr ? GetOrCreateCell(row, column) : cellAt(row, column);
  if (cell == nullptr) return;
  // The two formula flags are never set together.
  cell->setFlags((cell->flags() & ~frCell_ArrayFormula) | frCell_HasFormula);
  cell->setContent(content);
}

void CellGrid::SetFormat(INT row, INT column, CellFormat* format) {
  if (row == -1 && column == -1) raise(NYX_E_OUTOFRANGE);
  if (column == -1) {
    CheckRow(row);
    RowColInfo* record = format != nullptr ? GetOrCreateRowRecord(row) : FindRowRecord(row);
    if (record == nullptr) return;
    record->setFormat(format);
    if (format != nullptr) {
      m_extents->widenFirst(SheetProps::kFormattedFirstRow, row);
      m_extents->widenLast(SheetProps::kFormattedLastRow, row);
    }
    return;
  }
  if (row == -1) {
    CheckColumn(column);
    RowColInfo* record = format != nullptr ? GetOrCreateColumnRecord(column) : FindColumnRecord(column);
    if (record == nullptr) return;
    record->setFormat(format);
    if (format != nullptr) {
      m_extents->widenFirst(SheetProps::kFormattedFirstColumn, column);
      m_extents->widenLast(SheetProps::kFormattedLastColumn, column);
    }
    return;
  }
  CheckRow(row);
  CheckColumn(column);
  CellRecord* cell = format != nullptr ? GetOrCreateCell(row, column) : cellAt(row, column);
  if (cell != nullptr) cell->setFormat(format);
}

void CellGrid::ClearCells(INT firstRow, INT firstColumn, INT lastRow, INT lastColumn) {
  CheckRow(firstRow);
  CheckRow(lastRow);
  CheckColumn(firstColumn);
  CheckColumn(lastColumn);
  const INT rows = m_rows->size();
  for (INT r = firstRow; r <= lastRow && r < rows; ++r) {
    AtomVector* cells = rowCells(r);
    if (cells == nullptr) continue;
    const INT count = cells->size();
    for (INT c = firstColumn; c <= lastColumn && c < count; ++c) {
      auto* cell = static_cast<CellRecord*>(cells->at(c));
      if (cell == nullptr) continue;
      cell->setFlags(0);
      cell->setFormat(nullptr);
      cell->setContent(nullptr);
    }
  }
  RecomputeCellExtents();
  RecomputeLineExtents();
}

// --- Line records -----------------------------------------------------------

RowColInfo* CellGrid::getOrCreateLine(Axis axis, INT index) {
  AtomVector& vector = lines(axis);
  vector.SizeFor(index + 1, limit(axis));
  auto* record = static_cast<RowColInfo*>(vector.at(index));
  if (record == nullptr) {
    record = RowColInfo::Create(&vector);
    AtomHold creator(record);
    vector.set(index, record);
  }
  if (axis == Axis::Rows) {
    m_extents->widenFirst(SheetProps::kRecordFirstRow, index);
    m_extents->widenLast(SheetProps::kRecordLastRow, index);
  } else {
    m_extents->widenFirst(SheetProps::kRecordFirstColumn, index);
    m_extents->widenLast(SheetProps::kRecordLastColumn, index);
  }
  return record;
}

RowColInfo* CellGrid::GetOrCreateRowRecord(INT row) {
  CheckRow(row);
  return getOrCreateLine(Axis::Rows, row);
}

RowColInfo* CellGrid::GetOrCreateColumnRecord(INT column) {
  CheckColumn(column);
  return getOrCreateLine(Axis::Columns, column);
}

void CellGrid::SetRowHeight(INT row, INT height) {
  CheckRow(row);
  RowColInfo* record = GetOrCreateRowRecord(row);
  if (height == 0)
    record->setFlag(RowColInfo::kHidden, true);
  else
    record->setSize(std::clamp(height, 0, kMaxRowHeight));
}

INT CellGrid::GetRowHeightOrDefault(INT row) const {
  const RowColInfo* record = FindRowRecord(row);
  if (record != nullptr && record->size() > 0 && record->size() <= kMaxRowHeight) return record->size();
  return m_extents->StdH();
}

void CellGrid::SetDefaultRowHeight(INT height) { m_extents->writeWord(SheetProps::kStdH, height); }
void CellGrid::SetDefaultColumnWidth(INT width) { m_extents->writeWord(SheetProps::kStdW, width); }

void CellGrid::SetColumnWidth(INT column, INT width) {
  CheckColumn(column);
  RowColInfo* record = GetOrCreateColumnRecord(column);
  if (width == 0)
    record->setFlag(RowColInfo::kHidden, true);
  else
    record->setSize(width);
}

INT CellGrid::GetColumnWidthOrDefault(INT column) const {
  const RowColInfo* record = FindColumnRecord(column);
  if (record != nullptr && record->size() > 0 && record->size() < 65536) return record->size();
  return m_extents->StdW();
}

void CellGrid::SetRowVisible(INT row, BOOL visible) {
  CheckRow(row);
  if (visible == 0) {
    GetOrCreateRowRecord(row)->setFlag(RowColInfo::kHidden, true);
  } else if (RowColInfo* record = FindRowRecord(row)) {
    record->setFlag(RowColInfo::kHidden, false);
  }
}

void CellGrid::SetColumnHidden(INT column, BOOL hidden) {
  CheckColumn(column);
  if (RowColInfo* record = FindColumnRecord(column)) record->setFlag(RowColInfo::kHidden, hidden != 0);
}

bool CellGrid::IsRowVisible(INT row) const {
  const RowColInfo* record = FindRowRecord(row);
  return record == nullptr || (record->flags() & RowColInfo::kHidden) == 0;
}

bool CellGrid::IsColumnVisible(INT column) const {
  const RowColInfo* record = FindColumnRecord(column);
  return record == nullptr || (record->flags() & RowColInfo::kHidden) == 0;
}

void CellGrid::setLinesFlag(Axis axis, INT first, INT last, DWORD bit, BOOL on) {
  const auto check = axis == Axis::Rows ? CheckRow : CheckColumn;
  check(first);
  check(last);
  const bool set = (on & 1) != 0;
  for (INT i = std::min(first, last); i <= std::max(first, last); ++i) {
    if (i < lines(axis).size() || set) getOrCreateLine(axis, i)->setFlag(bit, set);
  }
}

void CellGrid::SetRowsHidden(INT first, INT last, BOOL hidden) { setLinesFlag(Axis::Rows, first, last, RowColInfo::kHidden, hidden); }
void CellGrid::SetColumnsHidden(INT first, INT last, BOOL hidden) {
  setLinesFlag(Axis::Columns, first, last, RowColInfo::kHidden, hidden);
}
void CellGrid::SetRowsMark(INT first, INT last, BOOL on) { setLinesFlag(Axis::Rows, first, last, RowColInfo::kMark, on); }
void CellGrid::SetColumnsMark(INT first, INT last, BOOL on) { setLinesFlag(Axis::Columns, first, last, RowColInfo::kMark, on); }

HRESULT CellGrid::setLineCollapsed(Axis axis, INT index, BOOL collapsed) {
  if (index == -1 || index == limit(axis)) return S_OK;
  if (index < -1) return NYX_E_OUTOFRANGE;
  if (index > lines(axis).size()) return (collapsed & 1) != 0 ? E_INVALIDARG : S_OK;
  getOrCreateLine(axis, index)->setFlag(RowColInfo::kCollapsed, (collapsed & 1) != 0);
  return S_OK;
}

HRESULT CellGrid::SetRowCollapsed(INT row, BOOL collapsed) { return setLineCollapsed(Axis::Rows, row, collapsed); }
HRESULT CellGrid::SetColumnCollapsed(INT column, BOOL collapsed) {
  return setLineCollapsed(Axis::Columns, column, collapsed);
}

RowColInfo* CellGrid::groupLines(Axis axis, INT first, INT last) {
  const auto check = axis == Axis::Rows ? CheckRow : CheckColumn;
  check(first);
  check(last);
  const INT high = std::max(first, last);
  for (INT i = std::min(first, last); i <= high; ++i) {
    RowColInfo* record = getOrCreateLine(axis, i);
    const INT level = record->level();
    if (level < 7) record->setFlags((record->flags() & ~RowColInfo::kLevelMask) | static_cast<DWORD>(level + 1));
  }
  // The summary line after a group that ends at the sheet's end lies outside it.
  if (high + 1 >= limit(axis)) return nullptr;
  return getOrCreateLine(axis, high + 1);
}

RowColInfo* CellGrid::GroupRows(INT first, INT last) { return groupLines(Axis::Rows, first, last); }
RowColInfo* CellGrid::GroupColumns(INT first, INT last) { return groupLines(Axis::Columns, first, last); }

void CellGrid::lowerLevels(Axis axis, INT first, INT last, bool toZero) {
  const auto check = axis == Axis::Rows ? CheckRow : CheckColumn;
  check(first);
  check(last);
  const INT high = std::min(std::max(first, last), lines(axis).size() - 1);
  for (INT i = std::min(first, last); i <= high; ++i) {
    RowColInfo* record = findLine(axis, i);
    if (record == nullptr || record->level() == 0) continue;
    const DWORD level = toZero ? 0 : static_cast<DWORD>(record->level() - 1);
    record->setFlags((record->flags() & ~RowColInfo::kLevelMask) | level);
  }
}

void CellGrid::UngroupRows(INT first, INT last) { lowerLevels(Axis::Rows, first, last, false); }
void CellGrid::UngroupColumns(INT first, INT last) { lowerLevels(Axis::Columns, first, last, false); }
void CellGrid::ClearRowOutline(INT first, INT last) { lowerLevels(Axis::Rows, first, last, true); }
void CellGrid::ClearColumnOutline(INT first, INT last) { lowerLevels(Axis::Columns, first, last, true); }

INT CellGrid::maxLevel(Axis axis) const {
  INT highest = 0;
  const AtomVector& vector = lines(axis);
  for (INT i = 0; i < vector.size(); ++i)
    if (const auto* record = static_cast<const RowColInfo*>(vector.at(i))) highest = std::max(highest, record->level());
  return highest;
}

INT CellGrid::MaxRowOutlineLevel() const { return maxLevel(Axis::Rows); }
INT CellGrid::MaxColumnOutlineLevel() const { return maxLevel(Axis::Columns); }

// --- Used ranges ------------------------------------------------------------

void CellGrid::RecomputeCellExtents() {
  if (m_holdCount != 0) return;
  INT columnFirst[kSheetColumns];
  INT columnLast[kSheetColumns];
  std::fill(std::begin(columnFirst), std::end(columnFirst), -1);
  std::fill(std::begin(columnLast), std::end(columnLast), -2);
  INT firstRow = -1, lastRow = -2;
  const INT rows = std::min(m_rows->size(), kSheetRows);
  for (INT r = 0; r < rows; ++r) {
    AtomVector* cells = rowCells(r);
    if (cells == nullptr) continue;
    const INT count = std::min(cells->size(), kSheetColumns);
    INT first = -1, last = -2;
    for (INT c = 0; c < count; ++c) {
      const auto* cell = static_cast<const CellRecord*>(cells->at(c));
      if (cell == nullptr || !cell->isOccupied()) continue;
      if (first < 0) first = c;
      last = c;
      if (columnFirst[c] < 0) columnFirst[c] = r;
      columnLast[c] = r;
    }
    if (first < 0) continue;
    getOrCreateLine(Axis::Rows, r)->setUsed(first, last);
    if (firstRow < 0) firstRow = r;
    lastRow = r;
  }
  INT firstColumn = -1, lastColumn = -2;
  for (INT c = 0; c < kSheetColumns; ++c) {
    if (columnFirst[c] < 0) continue;
    getOrCreateLine(Axis::Columns, c)->setUsed(columnFirst[c], columnLast[c]);
    if (firstColumn < 0) firstColumn = c;
    lastColumn = c;
  }
  m_extents->writeWord(SheetProps::kUsedFirstRow, firstRow);
  m_extents->writeWord(SheetProps::kUsedLastRow, lastRow);
  m_extents->writeWord(SheetProps::kUsedFirstColumn, firstColumn);
  m_extents->writeWord(SheetProps::kUsedLastColumn, lastColumn);
}

void CellGrid::recomputeLines(Axis axis) {
  if (m_holdCount != 0) return;
  const AtomVector& vector = lines(axis);
  const INT count = std::min(vector.size(), limit(axis));
  INT firstRecord = -1, lastRecord = -2, firstFormatted = -1, lastFormatted = -2;
  for (INT i = 0; i < count; ++i) {
    const auto* record = static_cast<const RowColInfo*>(vector.at(i));
    if (record == nullptr) continue;
    if (firstRecord < 0) firstRecord = i;
    lastRecord = i;
    if (record->format() == nullptr) continue;
    if (firstFormatted < 0) firstFormatted = i;
    lastFormatted = i;
  }
  const bool rows = axis == Axis::Rows;
  m_extents->writeWord(rows ? SheetProps::kRecordFirstRow : SheetProps::kRecordFirstColumn, firstRecord);
  m_extents->writeWord(rows ? SheetProps::kRecordLastRow : SheetProps::kRecordLastColumn, lastRecord);
  m_extents->writeWord(rows ? SheetProps::kFormattedFirstRow : SheetProps::kFormattedFirstColumn, firstFormatted);
  m_extents->writeWord(rows ? SheetProps::kFormattedLastRow : SheetProps::kFormattedLastColumn, lastFormatted);
}

void CellGrid::RecomputeRowExtents() { recomputeLines(Axis::Rows); }
void CellGrid::RecomputeColumnExtents() { recomputeLines(Axis::Columns); }

void CellGrid::RecomputeLineExtents() {
  RecomputeRowExtents();
  RecomputeColumnExtents();
}

void CellGrid::DropHold() {
  if (m_holdCount <= 0) return;
  if (--m_holdCount != 0) return;
  RecomputeCellExtents();
  RecomputeLineExtents();
}

}  // namespace nyxcore
