#include "sheet/core/cell_navigator.h"

#include "sheet/core/cell_format.h"
#include "sheet/core/core_classes.h"
#include "sheet/core/core_object.h"

namespace nyxcore {
namespace {

constexpr INT kLastRow = 65535;
constexpr INT kLastColumn = 255;
constexpr BYTE kProtectionLocked = 0x1;

bool operator==(NYX_CellPosition a, NYX_CellPosition b) { return a.row == b.row && a.column == b.column; }

}  // namespace

HRESULT CellNavigator::QueryInterface(REFIID iid, void** out) { return queryOne(this, IID_INYX_CellNavigator, iid, out); }
ULONG CellNavigator::AddRef() { return addRefCounted(this); }
ULONG CellNavigator::Release() { return releaseCounted(this); }

INT CellNavigator::rowLast(INT row) const {
  if (row < 0 || row >= m_grid->rowRecordCount()) return -2;
  const RowColInfo* record = m_grid->FindRowRecord(row);
  return record != nullptr ? record->lastUsed() : -2;
}

INT CellNavigator::columnLast(INT column) const {
  if (column < 0 || column >= m_grid->columnRecordCount()) return -2;
  const RowColInfo* record = m_grid->FindColumnRecord(column);
  return record != nullptr ? record->lastUsed() : -2;
}

bool CellNavigator::isUnlocked(NYX_CellPosition position) const {
  const CellRecord* cell = m_grid->FindCellRecord(position.row, position.column);
  if (cell == nullptr) return false;
  const CellFormat* format = cell->format();
  return format != nullptr && (format->protection & kProtectionLocked) == 0;
}

NYX_CellPosition CellNavigator::Step(NYX_CellPosition at, INT direction) const {
  const INT lastRow = m_grid->extents().value(SheetProps::kUsedLastRow);
  const INT lastColumn = m_grid->extents().value(SheetProps::kUsedLastColumn);
  switch (direction) {
    case NYX_MOVE_RIGHT: {
      const INT last = rowLast(at.row);
      if (last >= 0 && at.column + 1 <= last) return {at.row, at.column + 1};
      for (INT row = at.row + 1; row <= lastRow; ++row) {
        if (rowLast(row) >= 0) return {row, 0};
      }
      return {0, 0};
    }
    case NYX_MOVE_LEFT: {
      INT row = at.row;
      INT column = at.column - 1;
      const INT last = rowLast(row);
      if (column > last) column = last;
      while (column < 0) {
        if (--row < 0) return {lastRow, lastColumn};
        column = rowLast(row);
      }
      return {row, column};
    }
    case NYX_MOVE_DOWN: {
      const INT last = columnLast(at.column);
      if (last >= 0 && at.row + 1 <= last) return {at.row + 1, at.column};
      for (INT column = at.column + 1; column <= lastColumn; ++column) {
        if (columnLast(column) >= 0) return {0, column};
      }
      return {0, 0};
    }
    case NYX_MOVE_UP: {
      INT column = at.column;
      INT row = at.row - 1;
      const INT last = columnLast(column);
      if (row > last) row = last;
      while (row < 0) {
        if (--column < 0) return {lastRow, lastColumn};
        row = columnLast(column);
      }
      return {row, column};
    }
    default:
      return at;
  }
}

HRESULT CellNavigator::Move(INT row, INT column, INT direction, NYX_CellPosition* out) {
  if (out == nullptr) return E_INVALIDARG;
  column = static_cast<WORD>(column);
  if (row < 0 || row > kLastRow || column > kLastColumn) return NYX_E_OUTOFRANGE;
  const NYX_CellPosition first = Step({row, column}, direction);
  NYX_CellPosition candidate = first;
  // Every position of a cycle through the used range is a cell of a line, so
  // the walk comes back to its first candidate within the sheet's cell count;
  // the bound only guards against ranges that are not exact.
  constexpr INT kMaxSteps = (kLastRow + 1) * (kLastColumn + 2);
  for (INT steps = 0; steps <= kMaxSteps; ++steps) {
    if (isUnlocked(candidate)) {
      *out = candidate;
      return S_OK;
    }
    candidate = Step(candidate, direction);
    if (candidate == first) break;
  }
  *out = first;
  return S_FALSE;
}

}  // namespace nyxcore
