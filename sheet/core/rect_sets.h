#pragma once

// Per-sheet rectangle sets: for every sheet a list of rectangles of cells
// with a bounding rectangle, so that most questions skip the list. The
// merged-area table uses Add/Remove (rectangles never overlap); the area
// groups of conditional formats use Merge/Subtract (set union and
// difference).
//
// Invariants:
//  1. A sheet's bounding rectangle covers every rectangle of its list; it is
//     empty (first row -1) when the list is empty after Remove or Subtract.
//  2. Last bounds of -1 reach to the end of the sheet and compare unsigned.

#include <functional>
#include <memory>
#include <vector>

#include "sheet/core/calc_walkers.h"

namespace nyxcore {

struct SheetRects {
  CellRect bound{-1, -1, -1, -1};
  std::vector<CellRect> rects;
  bool empty() const { return bound.firstRow == -1; }
};

class RectSetTable {
 public:
  // Null for a sheet without an entry.
  SheetRects* GetEntry(INT sheet) const;
  SheetRects& GainEntry(INT sheet);
  static void AppendRect(SheetRects& entry, const CellRect& rect) { entry.rects.push_back(rect); }
  static void AppendPieces(SheetRects& entry, const std::vector<CellRect>& pieces);
  // Recomputes the bounding rectangle from the list.
  static void Rebound(SheetRects& entry);

  // One-sheet rectangles that must not overlap: E_INVALIDARG over several
  // sheets, 0x8FE31305 for an overlap, 0x8FE31004 when Remove finds none.
  void Add(const AreaBounds& area);
  void Remove(const AreaBounds& area);
  void Merge(const AreaBounds& area);
  void Subtract(const AreaBounds& area);
  bool Contains(INT sheet, INT row, INT column) const;
  bool FindAt(INT sheet, INT row, INT column, AreaBounds* out) const;
  void Collect(const AreaBounds& area, std::vector<AreaBounds>* out, bool partialOnly) const;
  // Every rectangle as a CellArea, sheet by sheet in list order; open last
  // bounds come out as the sheet's last row (65535) or column (255).
  void EnumerateAll(const std::function<void(const CellArea&)>& visit) const;
  INT sheetCount() const { return static_cast<INT>(m_sheets.size()); }

  // Reordering of the per-sheet entries under sheet operations.
  void InsertEntries(INT at, INT count);
  void RemoveEntries(INT first, INT last);
  void MoveEntries(INT first, INT last, INT destination);

 private:
  std::vector<std::unique_ptr<SheetRects>> m_sheets;
};

}  // namespace nyxcore
