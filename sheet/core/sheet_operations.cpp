#include "sheet/core/sheet_operations.h"

namespace nyxcore {
namespace {

SheetOpDesc Describe(INT code, const AreaBounds& bounds) { return SheetOpDesc{code, bounds, -1, -1, -1, 0}; }

// The far edge in the direction of a move: first + offset below 1, last +
// offset otherwise.
INT MoveTarget(INT first, INT last, INT offset) { return offset < 1 ? first + offset : last + offset; }

}  // namespace

AreaBounds SheetOperations::OperationBounds(const CellArea& area) {
  const INT c0 = static_cast<SHORT>(area.firstColumn), c1 = static_cast<SHORT>(area.lastColumn);
  switch (area.kind) {
    case kAreaSheets: return {area.firstSheet, area.lastSheet, 0, -1, 0, -1};
    case kAreaRows: return {area.firstSheet, area.lastSheet, area.firstRow, area.lastRow, 0, -1};
    case kAreaColumns: return {area.firstSheet, area.lastSheet, 0, -1, c0, c1};
    case kAreaRect: return {area.firstSheet, area.lastSheet, area.firstRow, area.lastRow, c0, c1};
    case kAreaCell: return {area.firstSheet, area.firstSheet, area.firstRow, area.firstRow, c0, c0};
    default: return {-1, -1, -1, -1, -1, -1};
  }
}

void SheetOperations::Check(const SheetOpDesc& desc) {
  for (const auto& check : m_checks) {
    const HRESULT hr = check->Handle(desc);
    if (FAILED(hr)) raise(hr);
  }
}

void SheetOperations::Apply(const SheetOpDesc& desc) {
  if (m_ctrl == nullptr) raise(E_UNEXPECTED);
  CalcBatch batch(*m_ctrl);
  for (const auto& listener : m_apply) listener->Handle(desc);
  if (m_notice) {
    m_notice();
  } else if (m_vars != nullptr) {
    m_vars->MarkChanged(0);
  }
  batch.close();
}

void SheetOperations::RunOperation(const SheetOpDesc& desc) {
  Check(desc);
  Apply(desc);
}

void SheetOperations::InsertSheet(INT position) {
  RunOperation(Describe(kOpInsertSheet, {position, position, 0, -1, 0, -1}));
}

void SheetOperations::DeleteSheets(INT first, INT last) {
  RunOperation(Describe(kOpDeleteSheets, {first, last, 0, -1, 0, -1}));
}

void SheetOperations::MoveSheets(INT first, INT last, INT offset) {
  if (offset == 0) raise(kErrBadOperation);
  SheetOpDesc desc = Describe(kOpMoveSheets, {first, last, 0, -1, 0, -1});
  desc.destSheet = offset < 0 ? first + offset : last + offset;
  RunOperation(desc);
}

void SheetOperations::InsertCells(const CellArea& area, INT direction) {
  const bool block = area.kind == kAreaRect || area.kind == kAreaCell;
  INT code = 0;
  if (area.kind == kAreaRows) {
    code = kOpInsertRows;
  } else if (area.kind == kAreaColumns) {
    code = kOpInsertColumns;
  } else if (block && direction == kDirDown) {
    code = kOpInsertCellsDown;
  } else if (block && direction == kDirRight) {
    code = kOpInsertCellsRight;
  }
  if (code == 0 || (direction != kDirDown && direction != kDirRight)) raise(kErrBadOperation);
  const AreaBounds bounds = OperationBounds(area);
  const SheetOpDesc insert = Describe(code, bounds);
  Check(insert);

  // The cells pushed beyond the sheet go first, as a deletion of their own.
  AreaBounds overflow = bounds;
  INT deleteCode = 0;
  if (code == kOpInsertRows || code == kOpInsertCellsDown) {
    overflow.firstRow = kSheetRows - (bounds.lastRow - bounds.firstRow + 1);
    overflow.lastRow = kSheetRows - 1;
    deleteCode = code == kOpInsertRows ? kOpDeleteRows : kOpDeleteCellsUp;
  } else {
    overflow.firstColumn = kSheetColumns - (bounds.lastColumn - bounds.firstColumn + 1);
    overflow.lastColumn = kSheetColumns - 1;
    deleteCode = code == kOpInsertColumns ? kOpDeleteColumns : kOpDeleteCellsLeft;
  }
  RunOperation(Describe(deleteCode, overflow));
  Apply(insert);
}

void SheetOperations::DeleteCells(const CellArea& area, INT direction) {
  const bool block = area.kind == kAreaRect || area.kind == kAreaCell;
  INT code = 0;
  if (area.kind == kAreaRows) {
    code = kOpDeleteRows;
  } else if (area.kind == kAreaColumns) {
    code = kOpDeleteColumns;
  } else if (block && direction == kDirUp) {
    code = kOpDeleteCellsUp;
  } else if (block && direction == kDirLeft) {
    code = kOpDeleteCellsLeft;
  }
  if (code == 0) raise(kErrBadOperation);
  RunOperation(Describe(code, OperationBounds(area)));
}

void SheetOperations::MoveCells(const CellArea& area, INT rowOffset, INT columnOffset) {
  const AreaBounds bounds = OperationBounds(area);
  SheetOpDesc desc = Describe(0, bounds);
  switch (area.kind) {
    case kAreaRows:
      desc.code = kOpMoveRows;
      desc.destRow = MoveTarget(bounds.firstRow, bounds.lastRow, rowOffset);
      break;
    case kAreaColumns:
      desc.code = kOpMoveColumns;
      desc.destColumn = MoveTarget(bounds.firstColumn, bounds.lastColumn, columnOffset);
      break;
    case kAreaRect:
    case kAreaCell:
      if (columnOffset != 0) {
        if (rowOffset != 0) raise(E_NOTIMPL);
        desc.code = kOpMoveCellsHorizontal;
        desc.destRow = bounds.firstRow;
        desc.destColumn = MoveTarget(bounds.firstColumn, bounds.lastColumn, columnOffset);
      } else {
        desc.code = kOpMoveCellsVertical;
        desc.destRow = MoveTarget(bounds.firstRow, bounds.lastRow, rowOffset);
        desc.destColumn = bounds.firstColumn;
      }
      break;
    default: raise(kErrBadOperation);
  }
  RunOperation(desc);
}

void SheetOperations::MoveRange(const CellArea& area, INT rowOffset, INT columnOffset) {
  const AreaBounds bounds = OperationBounds(area);
  SheetOpDesc desc = Describe(kOpMoveRange, bounds);
  desc.destRow = bounds.firstRow + rowOffset;
  desc.destColumn = bounds.firstColumn + columnOffset;
  RunOperation(desc);
}

}  // namespace nyxcore
