#include "sheet/core/sheet_op_checks.h"

#include <algorithm>

#include "sheet/core/cell_enumeration.h"
#include "sheet/core/var_mgr.h"

namespace nyxcore {
namespace {

// The two blocks of a band move that change places along one axis: moving
// down R1..R2 and R2 + 1..D; moving up D..R1 - 1 and R1..R2; none for a
// destination inside the band.
INT RotatedBlocks(INT first, INT last, INT dest, INT* a0, INT* a1, INT* b0, INT* b1) {
  BandRotation r;
  if (!r.Set(first, last, dest)) return 0;
  *a0 = r.start, *a1 = r.split - 1, *b0 = r.split, *b1 = r.end - 1;
  return 2;
}

bool Inside(const AreaBounds& inner, const AreaBounds& outer) {
  return inner.firstRow >= outer.firstRow && LastBound(inner.lastRow) <= LastBound(outer.lastRow) &&
         inner.firstColumn >= outer.firstColumn && LastBound(inner.lastColumn) <= LastBound(outer.lastColumn);
}

bool Meets(const AreaBounds& a, const AreaBounds& b) {
  return RangesMeet(a.firstRow, a.lastRow, b.firstRow, b.lastRow) &&
         RangesMeet(a.firstColumn, a.lastColumn, b.firstColumn, b.lastColumn);
}

// A destination bound moved by the extent; -1 stays -1.
INT Moved(INT bound, INT shift) { return bound == -1 ? -1 : bound + shift; }

}  // namespace

INT AffectedRects(const SheetOpDesc& desc, AreaBounds out[2]) {
  const AreaBounds& s = desc.source;
  auto rect = [&](INT r0, INT r1, INT c0, INT c1) { return AreaBounds{s.firstSheet, s.lastSheet, r0, r1, c0, c1}; };
  INT a0 = 0, a1 = 0, b0 = 0, b1 = 0;
  switch (desc.code) {
    case kOpInsertRows:
    case kOpInsertCellsDown: out[0] = rect(s.firstRow, -1, s.firstColumn, s.lastColumn); return 1;
    case kOpInsertColumns:
    case kOpInsertCellsRight: out[0] = rect(s.firstRow, s.lastRow, s.firstColumn, -1); return 1;
    case kOpDeleteRows:
    case kOpDeleteColumns:
    case kOpMoveBlock: out[0] = s; return 1;
    case kOpDeleteCellsLeft:
      out[0] = s;
      out[1] = rect(s.firstRow, s.lastRow, s.lastColumn + 1, -1);
      return 2;
    case kOpDeleteCellsUp:
      out[0] = s;
      out[1] = rect(s.lastRow + 1, -1, s.firstColumn, s.lastColumn);
      return 2;
    case kOpMoveRows:
    case kOpMoveCellsVertical:
      if (RotatedBlocks(s.firstRow, s.lastRow, desc.destRow, &a0, &a1, &b0, &b1) == 0) return 0;
      out[0] = rect(a0, a1, s.firstColumn, s.lastColumn);
      out[1] = rect(b0, b1, s.firstColumn, s.lastColumn);
      return 2;
    case kOpMoveColumns:
    case kOpMoveCellsHorizontal:
      if (RotatedBlocks(s.firstColumn, s.lastColumn, desc.destColumn, &a0, &a1, &b0, &b1) == 0) return 0;
      out[0] = rect(s.firstRow, s.lastRow, a0, a1);
      out[1] = rect(s.firstRow, s.lastRow, b0, b1);
      return 2;
    case kOpMoveRange: {
      out[0] = s;
      const AreaBounds dest = rect(desc.destRow, Moved(s.lastRow, desc.destRow - s.firstRow), desc.destColumn,
                                   Moved(s.lastColumn, desc.destColumn - s.firstColumn));
      auto within = [](INT bound, INT limit) { return bound >= 0 && bound < limit; };
      const bool onSheet = within(dest.firstRow, kSheetRows) && within(dest.firstColumn, kSheetColumns) &&
                           (dest.lastRow == -1 || within(dest.lastRow, kSheetRows)) &&
                           (dest.lastColumn == -1 || within(dest.lastColumn, kSheetColumns));
      out[1] = onSheet ? dest : s;
      return 2;
    }
    default: return 0;
  }
}

bool CutsArea(const SheetOpDesc& desc, const AreaBounds* affected, INT count, const AreaBounds& area) {
  const AreaBounds& s = desc.source;
  if (area.firstSheet < s.firstSheet || LastBound(area.lastSheet) > LastBound(s.lastSheet)) return false;
  if (desc.code == kOpMoveRange && AreaEquals(area, s)) return false;
  for (INT i = 0; i < count; ++i) {
    if (Meets(area, affected[i]) && !Inside(area, affected[i])) return true;
  }
  return false;
}

CellArea AreaOfBounds(const AreaBounds& bounds) {
  CellArea area{};
  MakeCellArea(bounds, 0, &area);
  if (area.kind == kAreaRect && bounds.firstRow == bounds.lastRow && bounds.firstColumn == bounds.lastColumn)
    area.kind = kAreaCell;
  return area;
}

// --- Region check -----------------------------------------------------------

HRESULT RegionCheck::Handle(const SheetOpDesc& desc) {
  AreaBounds affected[2];
  const INT count = AffectedRects(desc, affected);
  for (INT i = 0; i < count; ++i) {
    m_found.clear();
    // Only regions meeting an affected rectangle without lying inside it
    // can be cut; the index answers that without walking every region.
    m_vars.regions().CollectMeeting(affected[i], true, true, &m_found);
    for (CalcVariable* region : m_found) {
      AreaBounds bounds{};
      if (RegionVarStore::ReadBounds(region, &bounds) && CutsArea(desc, affected, count, bounds)) return kErrArrayCut;
    }
  }
  return S_OK;
}

// --- Book-data check --------------------------------------------------------

bool BookDataCheck::holdsCells(const AreaBounds& area) const {
  CellEnumerator* walk = CreateCellEnumerator(&m_tables, &area, CellWalk::kWithContent);
  const bool occupied = walk->Valid() != 0;
  walk->Delete();
  return occupied;
}

HRESULT BookDataCheck::Handle(const SheetOpDesc& desc) {
  const AreaBounds& s = desc.source;
  if (s.firstRow >= kSheetRows || (s.lastRow != -1 && s.lastRow >= kSheetRows) || s.firstColumn >= kSheetColumns ||
      (s.lastColumn != -1 && s.lastColumn >= kSheetColumns) || s.firstSheet < 0 || s.lastSheet < s.firstSheet ||
      s.lastSheet >= m_tables.sheetCount())
    return kErrBadOperation;
  switch (desc.code) {
    case kOpInsertRows:
    case kOpInsertCellsDown: {
      const INT height = s.lastRow - s.firstRow + 1;
      const AreaBounds pushed{s.firstSheet, s.lastSheet, kSheetRows - height, kSheetRows - 1, s.firstColumn,
                              s.lastColumn};
      return holdsCells(pushed) ? kErrCellsOffSheet : S_OK;
    }
    case kOpInsertColumns:
    case kOpInsertCellsRight: {
      const INT width = s.lastColumn - s.firstColumn + 1;
      const AreaBounds pushed{s.firstSheet, s.lastSheet, s.firstRow, s.lastRow, kSheetColumns - width,
                              kSheetColumns - 1};
      return holdsCells(pushed) ? kErrCellsOffSheet : S_OK;
    }
    case kOpMoveRows:
    case kOpMoveColumns:
    case kOpMoveCellsHorizontal:
    case kOpMoveCellsVertical: {
      // Words not read by the code start at -1: the source's own bound then.
      const INT row = desc.code == kOpMoveColumns ? s.firstRow : desc.destRow;
      const INT column = desc.code == kOpMoveRows ? s.firstColumn : desc.destColumn;
      const INT lastRow = Moved(s.lastRow, row - s.firstRow), lastColumn = Moved(s.lastColumn, column - s.firstColumn);
      if (row < 0 || row > kSheetRows - 1 || lastRow > kSheetRows - 1 || column < 0 || column >= kSheetColumns ||
          lastColumn >= kSheetColumns)
        return kErrBadOperation;
      return S_OK;
    }
    case kOpInsertSheet:
    case kOpDeleteRows:
    case kOpDeleteColumns:
    case kOpDeleteSheets:
    case kOpMoveSheets:
    case kOpMoveRange:
    case kOpMoveBlock:
    case kOpDeleteCellsLeft:
    case kOpDeleteCellsUp: return S_OK;
    default: return kErrBadOperation;
  }
}

// --- Merged areas -------------------------------------------------------------

namespace {
AreaBounds ValidBounds(const CellArea& area) {
  AreaBounds bounds = SheetOperations::OperationBounds(area);
  if (!IsAreaValid(bounds) || bounds.firstSheet != bounds.lastSheet) raise(E_INVALIDARG);
  return bounds;
}
}  // namespace

void MergedAreaHolder::AddMergedArea(const CellArea& area) { m_table.Add(ValidBounds(area)); }
void MergedAreaHolder::RemoveMergedArea(const CellArea& area) { m_table.Remove(ValidBounds(area)); }

bool MergedAreaHolder::LookupAreaAt(INT sheet, INT row, INT column, CellArea* out) const {
  AreaBounds found{};
  *out = CellArea{};
  if (!m_table.FindAt(sheet, row, column, &found)) return false;
  *out = AreaOfBounds(found);
  return true;
}

void MergedAreaHolder::CollectMergedAreas(const CellArea& area, std::vector<CellArea>* out, bool partialOnly) const {
  std::vector<AreaBounds> found;
  m_table.Collect(SheetOperations::OperationBounds(area), &found, partialOnly);
  for (const AreaBounds& b : found) out->push_back(AreaOfBounds(b));
}

HRESULT MergedAreaCheck::Handle(const SheetOpDesc& desc) {
  if ((desc.code & 3) != 0) return S_OK;
  AreaBounds affected[2];
  const INT count = AffectedRects(desc, affected);
  if (count == 0) return S_OK;
  const AreaBounds& s = desc.source;
  const RectSetTable& table = m_merged.table();
  const INT last = std::min(s.lastSheet, table.sheetCount() - 1);
  for (INT sheet = s.firstSheet; sheet <= last; ++sheet) {
    const SheetRects entry = table.GetEntry(sheet);
    if (!entry || entry.empty()) continue;
    for (INT i = entry.count(); i-- > 0;) {
      const CellRect r = entry.rect(i);
      const AreaBounds area{sheet, sheet, r.firstRow, r.lastRow, r.firstColumn, r.lastColumn};
      if (!CutsArea(desc, affected, count, area)) continue;
      const bool vertical = desc.code == kOpInsertCellsDown || desc.code == kOpDeleteCellsUp;
      const bool horizontal = desc.code == kOpInsertCellsRight || desc.code == kOpDeleteCellsLeft;
      if (vertical && area.firstColumn >= s.firstColumn && LastBound(area.lastColumn) <= LastBound(s.lastColumn))
        continue;
      if (horizontal && area.firstRow >= s.firstRow && LastBound(area.lastRow) <= LastBound(s.lastRow)) continue;
      return kErrMergedCut;
    }
  }
  return S_OK;
}

}  // namespace nyxcore
