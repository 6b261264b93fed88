#pragma once

// The three checks a sheet operation passes before anything changes (array
// formulas, the sheets' bounds and contents, merged areas) and the holder of
// the book's merged-area table.
//
// Invariants:
//  1. A check changes nothing; it answers 0 or the negative code that vetoes
//     the operation.
//  2. An area is cut when it lies on the operation's sheets, meets one of
//     the operation's affected rectangles and does not lie wholly inside it;
//     for a range move the moved area itself is never cut.

#include <vector>

#include "sheet/core/rect_sets.h"
#include "sheet/core/sheet_operations.h"

namespace nyxcore {

struct BookTables;
class BookVarMgr;

// The rectangles an operation rearranges (at most two, on the operation's
// sheets); the count.
INT AffectedRects(const SheetOpDesc& desc, AreaBounds out[2]);
// True when the operation cuts the area (invariant 2).
bool CutsArea(const SheetOpDesc& desc, const AreaBounds* affected, INT count, const AreaBounds& area);

// No array formula may be cut (0x8FE31304).
class RegionCheck final : public SheetOpHandler {
 public:
  explicit RegionCheck(BookVarMgr& vars) : m_vars(vars) {}
  HRESULT Handle(const SheetOpDesc& desc) override;

 private:
  BookVarMgr& m_vars;
  std::vector<CalcVariable*> m_found;
};

// Bounds on the sheet (0x8FE31306) and no cell pushed off it (0x8FE31307).
class BookDataCheck final : public SheetOpHandler {
 public:
  explicit BookDataCheck(const BookTables& tables) : m_tables(tables) {}
  HRESULT Handle(const SheetOpDesc& desc) override;

 private:
  bool holdsCells(const AreaBounds& area) const;
  const BookTables& m_tables;
};

// The book's merged areas: one rectangle set in the book's data layer.
class MergedAreaHolder {
 public:
  explicit MergedAreaHolder(IQDataLayer* layer) : m_table(layer) {}
  // E_INVALIDARG for an area without valid bounds; 0x8FE31305 for one that
  // meets a merged area already there.
  void AddMergedArea(const CellArea& area);
  // E_INVALIDARG as above; 0x8FE31004 when no merged area has these bounds.
  void RemoveMergedArea(const CellArea& area);
  // The merged area covering the cell (kind 0 when none).
  bool LookupAreaAt(INT sheet, INT row, INT column, CellArea* out) const;
  // The merged areas meeting the area; with partialOnly those wholly inside
  // it are left out.
  void CollectMergedAreas(const CellArea& area, std::vector<CellArea>* out, bool partialOnly) const;
  RectSetTable& table() { return m_table; }

 private:
  RectSetTable m_table;
};

// No merged area may be cut (0x8FE31305), except that an insertion or
// deletion of cells moves an area lying within its columns (shifting
// vertically) or rows (shifting horizontally) as a whole.
class MergedAreaCheck final : public SheetOpHandler {
 public:
  explicit MergedAreaCheck(MergedAreaHolder& merged) : m_merged(merged) {}
  HRESULT Handle(const SheetOpDesc& desc) override;

 private:
  MergedAreaHolder& m_merged;
};

// A CellArea of this book from bounds (kind from the open bounds; 5 for one
// cell).
CellArea AreaOfBounds(const AreaBounds& bounds);

}  // namespace nyxcore
