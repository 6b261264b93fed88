#pragma once

// CellNavigator: from a cell and a direction, the next cell whose own format
// is unlocked, walking the used range in reading order (directions 1 and 2) or
// column order (4 and 8) with wrap-around: the movement of a protected sheet.
//
// The navigator keeps no position between calls and reads the grid it was
// made over; it must not outlive that grid.

#include "sheet/core.h"
#include "sheet/core/cell_grid.h"

namespace nyxcore {

class CellNavigator final : public INYX_CellNavigator {
 public:
  explicit CellNavigator(const CellGrid* grid) : m_grid(grid) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE Move(INT row, INT column, INT direction, NYX_CellPosition* out) override;

  // One step of the walk from position in direction (any other direction
  // stays put).
  NYX_CellPosition Step(NYX_CellPosition position, INT direction) const;

 private:
  // Last used column of a row, last used row of a column; negative for a
  // line without cells.
  INT rowLast(INT row) const;
  INT columnLast(INT column) const;
  bool isUnlocked(NYX_CellPosition position) const;

  const CellGrid* m_grid;
};

}  // namespace nyxcore
