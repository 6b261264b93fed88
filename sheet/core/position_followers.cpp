#include "sheet/core/position_followers.h"

#include "sheet/core/area_adjuster.h"
#include "sheet/core/var_mgr.h"

namespace nyxcore {
namespace {

class Collector final : public VarAction {
 public:
  explicit Collector(std::vector<CalcVariable*>* out) : m_out(out) {}
  void Apply(CalcVariable* variable) override {
    if (CellVariable::Of(variable) != nullptr) m_out->push_back(variable);
  }

 private:
  std::vector<CalcVariable*>* m_out;
};

// Keeps a variable alive while the controller may retire it.
struct Hold {
  explicit Hold(CellVariable* v) : variable(v) { variable->AddRef(); }
  ~Hold() { variable->Release(); }
  CellVariable* variable;
};

}  // namespace

void CollectCellVars(BookVarMgr& vars, const AreaBounds& area, std::vector<CalcVariable*>* out) {
  FormulaCellVisitor* visitor = vars.NewFormulaCellVisitor(area);
  Collector collector(out);
  try {
    visitor->Apply(&collector);
  } catch (...) {
    visitor->Delete();
    throw;
  }
  visitor->Delete();
}

void CellVarPositionFollower::collect(const AreaBounds& area) {
  m_found.clear();
  CollectCellVars(m_vars, area, &m_found);
}

void CellVarPositionFollower::shift(const AreaBounds& area, INT rows, INT columns) {
  collect(area);
  for (CalcVariable* found : m_found) {
    CellVariable* cell = CellVariable::Of(found);
    if (cell->row() == -1 || cell->column() == -1) continue;  // invariant 3
    if (rows != 0) cell->writeWord(CellVariable::kRow, cell->row() + rows);
    if (columns != 0) cell->writeWord(CellVariable::kColumn, cell->column() + columns);
  }
}

void CellVarPositionFollower::invalidate(const AreaBounds& area, INT mode) {
  collect(area);
  for (CalcVariable* found : m_found) {
    CellVariable* cell = CellVariable::Of(found);
    Hold hold(cell);
    m_ctrl.VarRemoved(cell);
    if (mode & kSheetGone) cell->writeWord(CellVariable::kFlags, static_cast<INT_PTR>(cell->flags() | kVarNotHeld));
    if (mode & kCellGone) {
      cell->writeWord(CellVariable::kRow, -1);
      cell->writeWord(CellVariable::kColumn, -1);
    }
  }
}

void CellVarPositionFollower::rotate(const AreaBounds& block, bool rows, INT dest) {
  const INT first = rows ? block.firstRow : block.firstColumn;
  const INT last = rows ? block.lastRow : block.lastColumn;
  BandRotation r;
  if (!r.Set(first, last, dest)) return;
  const INT start = r.start, split = r.split, end = r.end;
  AreaBounds moved = block, passed = block;
  if (rows) {
    moved.firstRow = start, moved.lastRow = split - 1;
    passed.firstRow = split, passed.lastRow = end - 1;
  } else {
    moved.firstColumn = start, moved.lastColumn = split - 1;
    passed.firstColumn = split, passed.lastColumn = end - 1;
  }
  // Both sets are collected before either moves (invariant 2).
  collect(moved);
  std::vector<CalcVariable*> moving;
  moving.swap(m_found);
  collect(passed);
  auto move = [&](const std::vector<CalcVariable*>& set, INT by) {
    for (CalcVariable* found : set) {
      CellVariable* cell = CellVariable::Of(found);
      if (cell->row() == -1 || cell->column() == -1) continue;
      if (rows)
        cell->writeWord(CellVariable::kRow, cell->row() + by);
      else
        cell->writeWord(CellVariable::kColumn, cell->column() + by);
    }
  };
  move(moving, end - split);
  move(m_found, start - split);
}

HRESULT CellVarPositionFollower::Handle(const SheetOpDesc& desc) {
  const AreaBounds& s = desc.source;
  const INT h = s.lastRow - s.firstRow + 1, w = s.lastColumn - s.firstColumn + 1;
  auto area = [&](INT r0, INT r1, INT c0, INT c1) { return AreaBounds{s.firstSheet, s.lastSheet, r0, r1, c0, c1}; };
  switch (desc.code) {
    case kOpInsertRows: shift(area(s.firstRow, -1, 0, -1), h, 0); break;
    case kOpInsertColumns: shift(area(0, -1, s.firstColumn, -1), 0, w); break;
    case kOpDeleteRows:
      invalidate(area(s.firstRow, s.lastRow, 0, -1), kCellGone);
      if (s.lastRow != -1 && s.lastRow + 1 < kSheetRows) shift(area(s.lastRow + 1, -1, 0, -1), -h, 0);
      break;
    case kOpDeleteColumns:
      invalidate(area(0, -1, s.firstColumn, s.lastColumn), kCellGone);
      if (s.lastColumn != -1 && s.lastColumn + 1 < kSheetColumns) shift(area(0, -1, s.lastColumn + 1, -1), 0, -w);
      break;
    case kOpDeleteSheets: invalidate(area(0, -1, 0, -1), kSheetGone); break;
    case kOpMoveRows: rotate(s, true, desc.destRow); break;
    case kOpMoveColumns: rotate(s, false, desc.destColumn); break;
    case kOpInsertCellsRight: shift(area(s.firstRow, s.lastRow, s.firstColumn, -1), 0, w); break;
    case kOpInsertCellsDown: shift(area(s.firstRow, -1, s.firstColumn, s.lastColumn), h, 0); break;
    case kOpDeleteCellsLeft:
      invalidate(s, kCellGone);
      if (s.lastColumn + 1 < kSheetColumns) shift(area(s.firstRow, s.lastRow, s.lastColumn + 1, -1), 0, -w);
      break;
    case kOpDeleteCellsUp:
      invalidate(s, kCellGone);
      if (s.lastRow + 1 < kSheetRows) shift(area(s.lastRow + 1, -1, s.firstColumn, s.lastColumn), -h, 0);
      break;
    case kOpMoveCellsHorizontal:
      if (desc.destRow == s.firstRow) rotate(s, false, desc.destColumn);
      break;
    case kOpMoveCellsVertical:
      if (desc.destColumn == s.firstColumn) rotate(s, true, desc.destRow);
      break;
    case kOpMoveRange: {
      const INT dr = desc.destRow - s.firstRow, dc = desc.destColumn - s.firstColumn;
      const AreaBounds dest = area(desc.destRow, s.lastRow == -1 ? -1 : s.lastRow + dr, desc.destColumn,
                                   s.lastColumn == -1 ? -1 : s.lastColumn + dc);
      invalidate(dest, kCellGone);
      shift(s, dr, dc);
      break;
    }
    default: break;
  }
  return S_OK;
}

// --- Region bounds --------------------------------------------------------------

void RegionAreaFollower::follow(const SheetOpDesc& desc, bool arrays) {
  SingleAreaAdjuster adjuster;
  adjuster.Prepare(desc, arrays);
  // A copy: retiring a region changes the lists (invariant 2).
  m_vars.regions().Sync();
  m_regions = arrays ? m_vars.regions().array() : m_vars.regions().plain();
  for (CalcVariable* variable : m_regions) {
    RegionVariable* region = RegionVariable::Of(variable);
    AreaBounds bounds{};
    if (!RegionVarStore::ReadBounds(variable, &bounds)) continue;
    if (bounds.firstSheet < 0 || bounds.firstRow < 0 || bounds.firstColumn < 0) continue;
    AreaBounds out{};
    const DWORD flags = adjuster.Adjust(bounds, &out);
    if (flags & kAdjustRemoved) {
      region->AddRef();
      region->writeWord(RegionVariable::kFirstRow, -1);
      region->writeWord(RegionVariable::kLastRow, -1);
      region->writeWord(RegionVariable::kFirstColumn, -1);
      region->writeWord(RegionVariable::kLastColumn, -1);
      try {
        m_ctrl.VarRemoved(variable);
      } catch (...) {
        region->Release();
        throw;
      }
      region->Release();
      continue;
    }
    if (flags & kAdjustChanged) {
      region->writeWord(RegionVariable::kFirstRow, out.firstRow);
      region->writeWord(RegionVariable::kLastRow, out.lastRow);
      region->writeWord(RegionVariable::kFirstColumn, out.firstColumn);
      region->writeWord(RegionVariable::kLastColumn, out.lastColumn);
    }
    if (flags & kAdjustDirty) m_ctrl.MarkDirty(variable);
  }
  m_regions.clear();
  // The index caches bounds: the next query reads them again.
  m_vars.regions().Invalidate();
}

HRESULT RegionAreaFollower::Handle(const SheetOpDesc& desc) {
  if (IsSheetCode(desc.code)) return S_OK;
  follow(desc, false);
  follow(desc, true);
  return S_OK;
}

}  // namespace nyxcore
