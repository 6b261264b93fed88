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
//  3. All state is in the data layer: the table is a vector atom of
//     per-sheet records (SheetRects: a bounding RectAtom and a vector atom of
//     RectAtoms), each written under the modify protocol, so undo restores
//     every list, rectangle and bound together.

#include <functional>
#include <vector>

#include "sheet/core/calc_walkers.h"
#include "sheet/core/sheet_op_records.h"

namespace nyxcore {

// A view of one sheet's record; a view without a record stands for a sheet
// without an entry.
class SheetRects {
 public:
  explicit SheetRects(OpRecord* record = nullptr) : m_record(record) {}
  explicit operator bool() const { return m_record != nullptr; }
  OpRecord* record() const { return m_record; }

  CellRect bound() const;
  void setBound(const CellRect& rect) const;
  bool empty() const { return bound().firstRow == -1; }
  INT count() const { return list()->size(); }
  CellRect rect(INT index) const;
  void setRect(INT index, const CellRect& rect) const;
  // A new RectAtom at the end of the list.
  void append(const CellRect& rect) const;
  void erase(INT index) const { list()->erase(index, 1); }

  // A new record beside owner with an empty bound and an empty list.
  static OpRecord* Create(void* owner);

 private:
  AtomVector* list() const { return reinterpret_cast<AtomVector*>(m_record->word(kSheetRectsList)); }
  OpRecord* boundAtom() const { return reinterpret_cast<OpRecord*>(m_record->word(kSheetRectsBound)); }
  OpRecord* m_record;
};

class RectSetTable {
 public:
  explicit RectSetTable(IQDataLayer* layer);
  ~RectSetTable();
  RectSetTable(const RectSetTable&) = delete;
  RectSetTable& operator=(const RectSetTable&) = delete;

  // A view without record for a sheet without an entry.
  SheetRects GetEntry(INT sheet) const;
  SheetRects GainEntry(INT sheet);
  static void AppendPieces(const SheetRects& entry, const std::vector<CellRect>& pieces);
  // Recomputes the bounding rectangle from the list.
  static void Rebound(const SheetRects& entry);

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
  INT sheetCount() const { return m_sheets->size(); }
  const AtomVector& sheets() const { return *m_sheets; }

  // Reordering of the per-sheet entries under sheet operations.
  void InsertEntries(INT at, INT count);
  void RemoveEntries(INT first, INT last);
  void MoveEntries(INT first, INT last, INT destination);

 private:
  AtomVector* m_sheets;  // one reference
};

}  // namespace nyxcore
