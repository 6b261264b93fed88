#pragma once

// What the book side of the core calls in the calculation half of the same
// library: the calculation controller, the book's variable manager, its
// formula service and its sheet structure. The calculation half implements
// these; until it does, tests supply doubles (tests/calc_double.h).
//
// Failures travel as nyx_exception; codes of this family are listed in
// include/sheet/core.h.

#include <exception>

#include "sheet/core.h"
#include "sheet/core/core_object.h"

struct IQDataLayer;

namespace nyxcore {

class SheetData;
struct StyleRecord;

inline constexpr HRESULT NYX_E_CALCSTATE = static_cast<HRESULT>(0x8FE31408);

// One per book. Cell and structure changes run inside a batch; the outermost
// EndBatch recalculates what the batch marked dirty.
class CalcCtrl {
 public:
  virtual ~CalcCtrl() = default;
  virtual void BeginBatch() = 0;  // NYX_E_CALCSTATE when the state forbids it
  virtual void EndBatch() = 0;    // NYX_E_CALCSTATE when no batch is open
  virtual void CalculateNow() = 0;
  virtual void CellChanged(SheetData* sheet, INT row, INT column) = 0;
  virtual void AreaChanged(const CellArea& area) = 0;
  virtual void AreaRemoved(const CellArea& area) = 0;
};

// The book's change notifier; its controller comes first.
class VarMgr {
 public:
  virtual ~VarMgr() = default;
  virtual CalcCtrl& calcCtrl() = 0;
  // Sets the changed flag; quiet 0 also calls the notification callback.
  virtual INT MarkChanged(INT quiet) = 0;
};

// The merged and array blocks of a book.
class SheetStructure {
 public:
  virtual ~SheetStructure() = default;
  // The merged block covering the cell (kind 0 in out when none).
  virtual bool LookupAreaAt(INT sheet, INT row, INT column, CellArea* out) = 0;
  virtual bool ArrayBlockAt(INT sheet, INT row, INT column, CellArea* out) = 0;
};

// Enters a batch for the life of the scope. An exception leaving the scope
// still closes the batch; a failing EndBatch is then swallowed so the first
// failure is the one reported.
class CalcBatch {
 public:
  explicit CalcBatch(CalcCtrl& ctrl) : m_ctrl(ctrl) { m_ctrl.BeginBatch(); }
  ~CalcBatch() noexcept(false) {
    if (m_closed) return;
    if (std::uncaught_exceptions() > m_exceptions) {
      try {
        m_ctrl.EndBatch();
      } catch (...) {
      }
      return;
    }
    m_ctrl.EndBatch();
  }
  // Closes the batch early, letting its failure through.
  void close() {
    m_closed = true;
    m_ctrl.EndBatch();
  }
  CalcBatch(const CalcBatch&) = delete;
  CalcBatch& operator=(const CalcBatch&) = delete;

 private:
  CalcCtrl& m_ctrl;
  int m_exceptions = std::uncaught_exceptions();
  bool m_closed = false;
};

// --- Objects the book tables own ---------------------------------------------
// The calculation half makes two objects over the book's data layer when the
// tables are made; the tables own them and end them when cleared (first the
// area groups, then the names).

// The book's area groups: its conditional formats, each a set of areas with up
// to three conditions, every condition naming a style.
class AreaGroupList {
 public:
  virtual ~AreaGroupList() = default;
  // Switches every condition whose style is from to to (to may be null when
  // the book has no default style).
  virtual void ReplaceConditionStyle(const StyleRecord* from, StyleRecord* to) = 0;
  // Releases the list atom; the tables delete the object afterwards.
  virtual void ReleaseInner() = 0;
};

// The book's defined names.
class NameTable {
 public:
  virtual ~NameTable() = default;
  // Frees the list atom and the records; the tables delete the object
  // afterwards.
  virtual void Destroy() = 0;
};

// Constructors of the calculation half. The calculation half fills them in
// when it joins the library; until then a test installs its doubles
// (tests/calc_double.h). A missing maker leaves the book without that object:
// no conditional formats to re-point, no names to end.
struct CalcHalfMakers {
  AreaGroupList* (*makeAreaGroups)(IQDataLayer* layer) = nullptr;
  NameTable* (*makeNameTable)(IQDataLayer* layer) = nullptr;
};
CalcHalfMakers& calcHalfMakers();

}  // namespace nyxcore
