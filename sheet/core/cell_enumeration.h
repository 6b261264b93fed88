#pragma once

// Walks over the existing cells of an AreaBounds across a book's sheet list,
// and clipping an area to its sheet's used range.
//
// A walk goes by sheet, row and column ascending. Last bounds are taken
// unsigned, so -1 means to the end; each is clamped to the sheet list, the
// rows vector and the row's cell vector, so a walk costs the rows it crosses
// and the cells it finds, never the empty rest of a sheet. Sheet entries
// without a grid are passed over. The walk reads the sheet list and grids as
// they are at each step: it does not pin them.

#include "sheet/core/cell_area.h"
#include "sheet/core/cell_grid.h"

namespace nyxcore {

enum class CellWalk : INT {
  kExisting = 0,   // every existing cell
  kWithContent = 1,  // cells with content or flags; cells holding only a format are passed over
};

// The operations in their slot order.
class CellEnumerator {
 public:
  virtual ~CellEnumerator() = default;
  // Re-validates the area and moves to the first stop.
  virtual void Reset();
  // Moves to the next stop; nonzero once the walk has ended.
  virtual BOOL Next();
  // The cell of the stop, null after the end.
  virtual CellRecord* Current();
  virtual BOOL Valid();
  // A new enumerator of the same kind over the same area, on its first stop.
  virtual CellEnumerator* Clone();
  virtual void Delete();

  // Where the current stop is (all -1 after the end).
  INT sheet() const { return m_sheet; }
  INT row() const { return m_row; }
  INT column() const { return m_column; }

  CellEnumerator(const BookTables* book, const AreaBounds& area, CellWalk walk);

 private:
  // From the position after (sheet, row, column - 1) on, the first stop.
  void seek(INT sheet, INT row, INT column);
  void end();
  bool stopsAt(const CellRecord* cell) const;

  const BookTables* m_book;
  AreaBounds m_area;
  CellWalk m_walk;
  INT m_sheet = -1, m_row = -1, m_column = -1;
  CellRecord* m_current = nullptr;
};

// The area null means everything: sheets, rows and columns 0 to -1.
CellEnumerator* CreateCellEnumerator(const BookTables* book, const AreaBounds* area, CellWalk walk);

// Told of each cell a visitor finds.
struct CellCallback {
  virtual void Apply(CellRecord* cell) = 0;

 protected:
  ~CellCallback() = default;
};

class CellVisitor {
 public:
  CellVisitor(const BookTables* book, const AreaBounds& area) : m_book(book), m_area(area) {}
  virtual ~CellVisitor() = default;
  // Calls callback with every existing cell of the area, in walk order.
  virtual void Visit(CellCallback* callback);
  virtual void Delete();

 private:
  const BookTables* m_book;
  AreaBounds m_area;
};

CellVisitor* CreateCellVisitor(const BookTables* book, const AreaBounds* area);

// The grid of a sheet entry, null when the sheet has none or the index lies
// outside the list.
CellGrid* GridOfSheet(const BookTables* book, INT sheet);

// Clips the area to the used range of its first sheet's grid; false (the area
// unchanged) when that sheet holds nothing or has no grid.
bool ClipAreaToUsedRange(const BookTables* book, CellArea* area);

}  // namespace nyxcore
