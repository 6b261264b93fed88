#include "sheet/core/cell_storage_follower.h"

#include "sheet/core/book_tables.h"
#include "sheet/core/cell_grid.h"

namespace nyxcore {
namespace {

// The leading-edge offset of a band move (invariant 1).
INT BandOffset(INT first, INT last, INT dest) { return dest <= first ? dest - first : dest - last; }

}  // namespace

void CellStorageFollower::Plan(const SheetOpDesc& desc, std::vector<StorageCall>* out) {
  const AreaBounds& s = desc.source;
  const INT r0 = s.firstRow, c0 = s.firstColumn;
  // Block calls take the sheet's last row or column for an open bound; the
  // range move reads -1 itself.
  const INT r1 = s.lastRow == -1 ? kSheetRows - 1 : s.lastRow;
  const INT c1 = s.lastColumn == -1 ? kSheetColumns - 1 : s.lastColumn;
  StorageCall call{StorageCall::kInsertRows, -1, {0, 0, 0, 0, 0, 0}};
  auto set = [&](StorageCall::Kind kind, std::initializer_list<INT> words) {
    call.kind = kind;
    INT i = 0;
    for (INT w : words) call.words[i++] = w;
  };
  switch (desc.code) {
    case kOpInsertRows: set(StorageCall::kInsertRows, {r0, r1}); break;
    case kOpDeleteRows: set(StorageCall::kDeleteRows, {r0, r1}); break;
    case kOpMoveRows:
      if (r0 <= desc.destRow && desc.destRow <= r1) return;
      set(StorageCall::kMoveRows, {r0, r1, BandOffset(r0, r1, desc.destRow)});
      break;
    case kOpInsertColumns: set(StorageCall::kInsertColumns, {c0, c1}); break;
    case kOpDeleteColumns: set(StorageCall::kDeleteColumns, {c0, c1}); break;
    case kOpMoveColumns:
      if (c0 <= desc.destColumn && desc.destColumn <= c1) return;
      set(StorageCall::kMoveColumns, {c0, c1, BandOffset(c0, c1, desc.destColumn)});
      break;
    case kOpInsertCellsRight: set(StorageCall::kInsertCells, {r0, c0, r1, c1, kDirRight}); break;
    case kOpInsertCellsDown: set(StorageCall::kInsertCells, {r0, c0, r1, c1, kDirDown}); break;
    case kOpDeleteCellsLeft: set(StorageCall::kDeleteCells, {r0, c0, r1, c1, kDirLeft}); break;
    case kOpDeleteCellsUp: set(StorageCall::kDeleteCells, {r0, c0, r1, c1, kDirUp}); break;
    case kOpMoveCellsHorizontal:
      if (desc.destRow != r0 || (c0 <= desc.destColumn && desc.destColumn <= c1)) return;
      set(StorageCall::kSwapMoveBlock, {r0, c0, r1, c1, 0, BandOffset(c0, c1, desc.destColumn)});
      break;
    case kOpMoveCellsVertical:
      if (desc.destColumn != c0 || (r0 <= desc.destRow && desc.destRow <= r1)) return;
      set(StorageCall::kSwapMoveBlock, {r0, c0, r1, c1, BandOffset(r0, r1, desc.destRow), 0});
      break;
    case kOpMoveRange: set(StorageCall::kMoveBlock, {r0, c0, s.lastRow, s.lastColumn, desc.destRow - r0, desc.destColumn - c0}); break;
    case kOpMoveBlock: set(StorageCall::kClearCells, {r0, c0, r1, c1}); break;
    case kOpDeleteSheets:
      set(StorageCall::kDeleteSheets, {s.firstSheet, s.lastSheet});
      out->push_back(call);
      return;
    case kOpMoveSheets:
      set(StorageCall::kMoveSheets, {s.firstSheet, s.lastSheet,
                                     s.firstSheet < desc.destSheet ? desc.destSheet - s.lastSheet
                                                                   : desc.destSheet - s.firstSheet});
      out->push_back(call);
      return;
    default: return;
  }
  for (INT sheet = s.lastSheet; sheet >= s.firstSheet; --sheet) {
    call.sheet = sheet;
    out->push_back(call);
  }
}

void CellStorageFollower::run(const StorageCall& c) {
  const INT* w = c.words;
  if (c.kind == StorageCall::kDeleteSheets) return m_tables.RemoveSheets(w[0], w[1]);
  if (c.kind == StorageCall::kMoveSheets) return m_tables.MoveSheets(w[0], w[1], w[2]);
  if (c.sheet < 0 || c.sheet >= m_tables.sheetCount()) raise(kErrNotHeld);
  const SheetEntry entry = m_tables.sheetEntry(c.sheet);
  // Sheets without cell storage (charts) have nothing to move.
  if (entry.kind != 1 || entry.cells == nullptr) return;
  auto* grid = static_cast<CellGrid*>(entry.cells);
  switch (c.kind) {
    case StorageCall::kInsertRows: grid->InsertRows(w[0], w[1]); break;
    case StorageCall::kDeleteRows: grid->DeleteRows(w[0], w[1]); break;
    case StorageCall::kMoveRows: grid->MoveRows(w[0], w[1], w[2]); break;
    case StorageCall::kInsertColumns: grid->InsertColumns(w[0], w[1]); break;
    case StorageCall::kDeleteColumns: grid->DeleteColumns(w[0], w[1]); break;
    case StorageCall::kMoveColumns: grid->MoveColumns(w[0], w[1], w[2]); break;
    case StorageCall::kInsertCells: grid->InsertCells(w[0], w[1], w[2], w[3], w[4]); break;
    case StorageCall::kDeleteCells: grid->DeleteCells(w[0], w[1], w[2], w[3], w[4]); break;
    case StorageCall::kSwapMoveBlock: grid->SwapMoveBlock(w[0], w[1], w[2], w[3], w[4], w[5]); break;
    case StorageCall::kMoveBlock: grid->MoveBlock(w[0], w[1], w[2], w[3], w[4], w[5]); break;
    case StorageCall::kClearCells: grid->ClearCells(w[0], w[1], w[2], w[3]); break;
    default: break;
  }
}

HRESULT CellStorageFollower::Handle(const SheetOpDesc& desc) {
  m_calls.clear();
  Plan(desc, &m_calls);
  for (const StorageCall& call : m_calls) run(call);
  return S_OK;
}

}  // namespace nyxcore
