#pragma once

// The apply listener for a block moved to another place (code 0x60),
// possibly on another sheet or into another book: every formula that refers
// into the moved block is rewritten so that its references follow the
// cells. Other operations need no rewriting (bound references follow their
// variables).
//
// Invariants:
//  1. A formula is collected once however many of its references reach the
//     block: the collection mark (bit 0x100 of the calculation state word)
//     says it is already in the list.
//  2. The marks of every collected variable are cleared again before Handle
//     returns, also when a rewrite throws: a mark left behind would hide the
//     formula from every later move.
//  3. Only static references of one cell or one area whose sheets lie within
//     the moved block's sheets are moved; the rest keep their place.

#include <vector>

#include "sheet/core/formula_binding.h"
#include "sheet/core/sheet_operations.h"

namespace nyxcore {

class SheetSpanTable;

inline constexpr DWORD kCollectedMark = 0x100;

class FormulaMoveFollower final : public SheetOpHandler {
 public:
  explicit FormulaMoveFollower(BookVarMgr& vars);
  HRESULT Handle(const SheetOpDesc& desc) override;

  // Moves the references of a static formula whose cell lies on ownSheet
  // (the descriptor is the block move's).
  static void AdjustReferences(const SheetOpDesc& desc, IExecTokenVector* tokens, INT ownSheet);

 private:
  void collectFrom(CalcVariable* variable);
  void collectCells(const AreaBounds& area);
  void collectRegions(const AreaBounds& area);
  void rewrite(CalcVariable* variable);

  BookVarMgr& m_vars;
  FormulaBinder m_binder;
  SheetOpDesc m_desc{};
  std::vector<CalcVariable*> m_collected;
  std::vector<CalcVariable*> m_found;
};

}  // namespace nyxcore
