#pragma once

// Rectangle helpers over AreaBounds and CellRect, and the walks the
// calculation hands out: the cells of a block that carry a variable
// (CellWalker), an action applied to each of them (FormulaCellVisitor), lists
// of region variables and their filtered forms.
//
// Last bounds compare unsigned everywhere, so -1 reaches to the end of the
// sheet; first bounds must not be negative.

#include "sheet/core/calc_variable.h"
#include "sheet/core/cell_enumeration.h"
#include "sheet/core/region_index.h"

#include <vector>

namespace nyxcore {

// One sheet's rectangle: first column, first row, last column, last row.
struct CellRect {
  INT firstColumn;
  INT firstRow;
  INT lastColumn;
  INT lastRow;
  bool operator==(const CellRect& other) const = default;
};

inline constexpr AreaBounds kWholeBook = {0, -1, 0, -1, 0, -1};

bool IsPositionValid(INT sheet, INT row, INT column);
bool AreaContains(const AreaBounds& outer, const AreaBounds& inner);
bool AreaIntersects(const AreaBounds& a, const AreaBounds& b);
bool AreaEquals(const AreaBounds& a, const AreaBounds& b);
// Kind 0 when the first sheet, last sheet or first row is -1; else 1 whole
// sheet, 2 whole rows, 3 whole columns, 4 block. Never 5.
void MakeCellArea(const AreaBounds& bounds, INT book, CellArea* area);
// Appends the parts of outer that inner (inside it) leaves uncovered: top,
// left, right, bottom; at most four.
template <class List>
void SubtractRect(const CellRect& outer, const CellRect& inner, List* out);
// 4 same columns and first rows, 8 same columns and last rows, 2 same rows
// and last columns, 1 same rows and first columns, else 0.
INT CompareRects(const CellRect& a, const CellRect& b);

// --- Enumerators ------------------------------------------------------------

// No element at all (variables without cells to walk).
class EmptyVarEnum final : public VarEnum {
 public:
  void Reset() override {}
  void MoveNext() override {}
  CalcVariable* Current() override { return nullptr; }
  bool HasCurrent() override { return false; }
  VarEnum* Clone() override { return new EmptyVarEnum(); }
  void Delete() override { delete this; }
};

// A test over variables, owned by the filtered enumerator that holds it.
class VarPredicate {
 public:
  virtual ~VarPredicate() = default;
  virtual bool Test(CalcVariable* variable) = 0;
  virtual VarPredicate* Clone() = 0;
  virtual void Delete() { delete this; }
};

// The region's span and rows and columns contain the position.
class PositionPredicate final : public VarPredicate {
 public:
  PositionPredicate(RegionBoundsFn bounds, INT sheet, INT row, INT column)
      : m_bounds(bounds), m_sheet(sheet), m_row(row), m_column(column) {}
  bool Test(CalcVariable* variable) override;
  VarPredicate* Clone() override { return new PositionPredicate(m_bounds, m_sheet, m_row, m_column); }

 private:
  RegionBoundsFn m_bounds;
  INT m_sheet, m_row, m_column;
};

// The region's bounds intersect the area.
class AreaPredicate final : public VarPredicate {
 public:
  AreaPredicate(RegionBoundsFn bounds, const AreaBounds& area) : m_bounds(bounds), m_area(area) {}
  bool Test(CalcVariable* variable) override;
  VarPredicate* Clone() override { return new AreaPredicate(m_bounds, m_area); }

 private:
  RegionBoundsFn m_bounds;
  AreaBounds m_area;
};

// The elements of an inner walk that pass a predicate; owns both.
class FilteredVarEnum final : public VarEnum {
 public:
  FilteredVarEnum(VarEnum* inner, VarPredicate* predicate);
  ~FilteredVarEnum();
  void Reset() override;
  void MoveNext() override;
  CalcVariable* Current() override { return m_current; }
  bool HasCurrent() override { return m_current != nullptr; }
  VarEnum* Clone() override;
  void Delete() override { delete this; }

 private:
  void search();

  CalcVariable* m_current = nullptr;
  VarPredicate* m_predicate;
  VarEnum* m_inner;
};

// The cells of an area that exist and carry a variable, sheet by sheet, row
// by row, left to right; bounds (0, -1, 0, -1, 0, -1) walk the whole book.
class CellWalker final : public VarEnum {
 public:
  CellWalker(const BookTables* book, const AreaBounds& area);
  void Reset() override;
  void MoveNext() override;
  CalcVariable* Current() override { return m_current; }
  bool HasCurrent() override { return !m_done; }
  VarEnum* Clone() override { return new CellWalker(m_book, m_area); }
  void Delete() override { delete this; }
  // The position of the current cell.
  INT sheet() const { return m_sheet; }
  INT row() const { return m_row; }
  INT column() const { return m_column; }

 private:
  enum class State { kCell, kNextRow, kNextSheet };

  const BookTables* m_book;
  AreaBounds m_area;
  bool m_done = true;
  INT m_sheet = -1, m_lastSheet = -1;
  INT m_row = -1, m_lastRow = -1;
  INT m_column = -1, m_lastColumn = -1;
  CalcVariable* m_current = nullptr;
  const CellGrid* m_grid = nullptr;
  const AtomVector* m_cells = nullptr;
};

// Told of each variable a visitor finds.
class VarAction {
 public:
  virtual void Apply(CalcVariable* variable) = 0;

 protected:
  ~VarAction() = default;
};

// The variable a cell record holds, or null.
CalcVariable* VariableOfCell(const CellRecord* cell);

// Applies an action to the variable of every existing cell of an area that
// has one, in walk order.
class FormulaCellVisitor {
 public:
  FormulaCellVisitor(const BookTables* book, const AreaBounds& area) : m_book(book), m_area(area) {}
  void Apply(VarAction* action);
  void Delete() { delete this; }

 private:
  const BookTables* m_book;
  AreaBounds m_area;
};

FormulaCellVisitor* NewFormulaCellVisitor(const BookTables* book);
FormulaCellVisitor* NewFormulaCellVisitor(const BookTables* book, const AreaBounds& area);
CellWalker* NewCellWalker(const BookTables* book, const AreaBounds& area);

// Walks a plain vector of variables (the region index) without holding it.
class VectorVarEnum final : public VarEnum {
 public:
  explicit VectorVarEnum(const std::vector<CalcVariable*>* list) : m_list(list) { Reset(); }
  void Reset() override {
    m_position = 0;
    m_length = static_cast<INT>(m_list->size());
  }
  void MoveNext() override {
    if (m_position < m_length) ++m_position;
  }
  CalcVariable* Current() override { return HasCurrent() ? (*m_list)[m_position] : nullptr; }
  bool HasCurrent() override { return m_position < m_length; }
  VarEnum* Clone() override { return new VectorVarEnum(m_list); }
  void Delete() override { delete this; }

 private:
  const std::vector<CalcVariable*>* m_list;
  INT m_position = 0;
  INT m_length = 0;
};

// --- SubtractRect -----------------------------------------------------------

namespace detail {
inline bool ordered(INT first, INT last) { return static_cast<UINT>(first) <= static_cast<UINT>(last); }
}  // namespace detail

template <class List>
void SubtractRect(const CellRect& outer, const CellRect& inner, List* out) {
  using detail::ordered;
  if (inner.firstRow != 0 && ordered(outer.firstRow, inner.firstRow - 1) &&
      ordered(outer.firstColumn, outer.lastColumn))
    out->push_back(CellRect{outer.firstColumn, outer.firstRow, outer.lastColumn, inner.firstRow - 1});
  if (inner.firstColumn != 0 && ordered(outer.firstColumn, inner.firstColumn - 1) &&
      ordered(inner.firstRow, inner.lastRow))
    out->push_back(CellRect{outer.firstColumn, inner.firstRow, inner.firstColumn - 1, inner.lastRow});
  if (inner.lastColumn != -1 && ordered(inner.lastColumn + 1, outer.lastColumn))
    out->push_back(CellRect{inner.lastColumn + 1, inner.firstRow, outer.lastColumn, inner.lastRow});
  if (inner.lastRow != -1 && ordered(inner.lastRow + 1, outer.lastRow) &&
      ordered(outer.firstColumn, outer.lastColumn))
    out->push_back(CellRect{outer.firstColumn, inner.lastRow + 1, outer.lastColumn, outer.lastRow});
}

}  // namespace nyxcore
