#pragma once

// The operation half of a book's sheet structure: it turns each structure
// change (sheets, whole rows, whole columns, blocks of cells, range moves)
// into a SheetOpDesc, lets the check listeners veto it and then hands it,
// inside one calculation batch, to the apply listeners in their order. It
// moves nothing itself.
//
// Invariants:
//  1. A veto (a negative check result) is raised before any apply listener
//     runs and before a batch is entered.
//  2. Every apply listener of one operation runs inside the same batch; the
//     batch is left even when a listener throws.
//  3. An insertion first deletes, through a complete operation of its own,
//     the cells it would push off the sheet (rows 65536 - n .. 65535 or
//     columns 256 - n .. 255).

#include <functional>
#include <memory>
#include <vector>

#include "sheet/core/calc_services.h"
#include "sheet/core/sheet_op_desc.h"

namespace nyxcore {

class SheetOpHandler {
 public:
  virtual ~SheetOpHandler() = default;
  // A check's negative result vetoes the operation; an apply listener's
  // result is ignored.
  virtual HRESULT Handle(const SheetOpDesc& desc) = 0;
};

class SheetOperations {
 public:
  // The batch comes from ctrl; vars is told of every completed operation.
  // Both are borrowed and may be set later (SetCalc).
  SheetOperations() = default;
  void SetCalc(CalcCtrl* ctrl, VarMgr* vars) { m_ctrl = ctrl, m_vars = vars; }
  // Told of every completed operation in place of VarMgr::MarkChanged.
  void SetChangeNotice(std::function<void()> notice) { m_notice = std::move(notice); }
  void AddApplyListener(std::unique_ptr<SheetOpHandler> listener) { m_apply.push_back(std::move(listener)); }
  void AddCheckListener(std::unique_ptr<SheetOpHandler> listener) { m_checks.push_back(std::move(listener)); }

  void RunOperation(const SheetOpDesc& desc);
  void InsertSheet(INT position);
  void DeleteSheets(INT first, INT last);
  void MoveSheets(INT first, INT last, INT offset);
  void InsertCells(const CellArea& area, INT direction);
  void DeleteCells(const CellArea& area, INT direction);
  void MoveCells(const CellArea& area, INT rowOffset, INT columnOffset);
  void MoveRange(const CellArea& area, INT rowOffset, INT columnOffset);

  // The bounds an operation takes from an area (kind 5 gives its one cell).
  static AreaBounds OperationBounds(const CellArea& area);

  // The checks alone: a veto raises its code.
  void Check(const SheetOpDesc& desc);
  size_t applyCount() const { return m_apply.size(); }
  size_t checkCount() const { return m_checks.size(); }
  const SheetOpHandler* applyAt(size_t index) const { return m_apply[index].get(); }
  const SheetOpHandler* checkAt(size_t index) const { return m_checks[index].get(); }

 private:
  void Apply(const SheetOpDesc& desc);

  std::vector<std::unique_ptr<SheetOpHandler>> m_apply;
  std::vector<std::unique_ptr<SheetOpHandler>> m_checks;
  CalcCtrl* m_ctrl = nullptr;
  VarMgr* m_vars = nullptr;
  std::function<void()> m_notice;
};

}  // namespace nyxcore
