#pragma once

// Two apply listeners of sheet operations that move what the calculation
// remembers about places: the positions of the cell variables (formulas
// refer to cells through them, so formulas need no rewriting) and the bounds
// of the region variables (plain regions and array-formula regions).
//
// Invariants:
//  1. Both run before the cell storage is rearranged: the cells they visit
//     are found at their old places.
//  2. The variables of an area are collected first and changed afterwards,
//     so no variable is met twice and the controller's calls (which may
//     retire a variable) never run inside a walk.
//  3. A shift leaves alone a variable whose row or column is -1: a
//     variable invalidated earlier in the same operation never gains a real
//     position again.
//  4. Every write goes through the variable's record (modify protocol):
//     undo restores positions, bounds and flags with the rest of the book.

#include <vector>

#include "sheet/core/sheet_operations.h"

namespace nyxcore {

class BookVarMgr;
class BookCalcCtrl;
class CalcVariable;

// Appends the cell variable of every existing cell of the area that has
// one, in walk order.
void CollectCellVars(BookVarMgr& vars, const AreaBounds& area, std::vector<CalcVariable*>* out);

class CellVarPositionFollower final : public SheetOpHandler {
 public:
  CellVarPositionFollower(BookVarMgr& vars, BookCalcCtrl& ctrl) : m_vars(vars), m_ctrl(ctrl) {}
  HRESULT Handle(const SheetOpDesc& desc) override;

 private:
  // Mode bits of an invalidation: 1 the sheet is gone, 2 the cell is gone.
  enum : INT { kSheetGone = 1, kCellGone = 2 };
  void collect(const AreaBounds& area);
  void shift(const AreaBounds& area, INT rows, INT columns);
  void invalidate(const AreaBounds& area, INT mode);
  // Rows (or columns) first..last moved to dest, restricted to the other
  // axis's bounds lo..hi.
  void rotate(const AreaBounds& block, bool rows, INT dest);

  BookVarMgr& m_vars;
  BookCalcCtrl& m_ctrl;
  std::vector<CalcVariable*> m_found;
};

class RegionAreaFollower final : public SheetOpHandler {
 public:
  RegionAreaFollower(BookVarMgr& vars, BookCalcCtrl& ctrl) : m_vars(vars), m_ctrl(ctrl) {}
  HRESULT Handle(const SheetOpDesc& desc) override;

 private:
  void follow(const SheetOpDesc& desc, bool arrays);

  BookVarMgr& m_vars;
  BookCalcCtrl& m_ctrl;
  std::vector<CalcVariable*> m_regions;
};

}  // namespace nyxcore
