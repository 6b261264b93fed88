#pragma once

// CellGrid: a worksheet's cells, row records and column records, all held in
// atoms of the book's data layer so that every change undoes and redoes with
// the layer's steps.
//
// Storage is sparse by row: the rows vector holds one entry per row (null for
// a row without cells), each row atom a vector of cell records (null for a
// missing cell). Line records sit in two vectors indexed by row and column.
//
// Invariants:
//  1. The grid keeps no state outside its four atoms except the hold count;
//     every write goes through the modify protocol of the atom written.
//  2. The rows vector and the row-record vector hold at most 65,536 entries,
//     the column-record vector and every row's cell vector at most 256.
//  3. Every entry point checks rows against 0..65535 and columns against
//     0..255 (allowing only the documented -1 meanings) and raises
//     NYX_E_OUTOFRANGE before any vector grows. Readers take an index outside
//     the vectors as absent.
//  4. Used ranges widen incrementally on get-or-create and are made exact by
//     the recomputations, which wait while the hold count is set; readers
//     never scan the grid.
//  5. Structure operations move cells and rows by reference: a moved cell is
//     the same atom at its new place.

#include "sheet/core/book_tables.h"
#include "sheet/core/cell_area.h"
#include "sheet/core/grid_records.h"

namespace nyxcore {

inline constexpr INT kMaxRowHeight = 8190;
inline constexpr INT kDefaultRowHeight = 285;
inline constexpr INT kDefaultColumnWidth = 1080;

// Direction codes of the cell shifts.
enum ShiftDirection : INT { kShiftLeft = 1, kShiftRight = 2, kShiftUp = 4, kShiftDown = 8 };

class CellGrid final : public SheetData {
 public:
  // A grid of kind 1 whose hold count is the low 8 bits of held; raises
  // E_OUTOFMEMORY when an atom cannot be made.
  static CellGrid* CreateCellGrid(IQDataLayer* layer, DWORD held);
  ~CellGrid() override;

  // Clears the sheet part, then releases the rows, row-record, column-record
  // and extents atoms in this order.
  void Clear() override;

  // --- Cells ------------------------------------------------------------
  CellRecord* GetOrCreateCell(INT row, INT column, INT* created = nullptr);
  // Existing only: null for a missing cell or an index outside the sheet.
  CellRecord* FindCellRecord(INT row, INT column) const;
  void SetCellValue(INT row, INT column, IUnknown* content);
  void SetCellFormula(INT row, INT column, IUnknown* content);
  // Column -1 sets the row record's format, row -1 the column record's.
  void SetFormat(INT row, INT column, CellFormat* format);
  void ClearCells(INT firstRow, INT firstColumn, INT lastRow, INT lastColumn);
  // Creates the row atom when absent and sizes its cell vector; the row must
  // lie within the rows vector. Returns the resulting cell count.
  INT EnsureRowCells(INT row, INT count);
  INT rowCount() const { return m_rows->size(); }
  // Stand-alone sizing of the three line vectors by the sizing rule (grow to
  // count; above the sheet's limit, trim to it).
  void ResizeRows(INT count);
  void ResizeRowRecords(INT count);
  void ResizeColumnRecords(INT count);
  // The row's cell vector, null for a row without one.
  AtomVector* rowCells(INT row) const { return static_cast<AtomVector*>(m_rows->at(row)); }

  // --- Row and column records -------------------------------------------
  RowColInfo* GetOrCreateRowRecord(INT row);
  RowColInfo* GetOrCreateColumnRecord(INT column);
  RowColInfo* FindRowRecord(INT row) const { return static_cast<RowColInfo*>(m_rowRecords->at(row)); }
  RowColInfo* FindColumnRecord(INT column) const { return static_cast<RowColInfo*>(m_columnRecords->at(column)); }
  INT rowRecordCount() const { return m_rowRecords->size(); }
  INT columnRecordCount() const { return m_columnRecords->size(); }

  void SetRowHeight(INT row, INT height);
  INT GetRowHeightOrDefault(INT row) const;
  void SetDefaultRowHeight(INT height);
  void SetDefaultColumnWidth(INT width);
  void SetColumnWidth(INT column, INT width);
  INT GetColumnWidthOrDefault(INT column) const;
  void SetRowVisible(INT row, BOOL visible);
  void SetColumnHidden(INT column, BOOL hidden);
  bool IsRowVisible(INT row) const;
  bool IsColumnVisible(INT column) const;
  void SetRowsHidden(INT first, INT last, BOOL hidden);
  void SetColumnsHidden(INT first, INT last, BOOL hidden);
  void SetRowsMark(INT first, INT last, BOOL on);
  void SetColumnsMark(INT first, INT last, BOOL on);
  HRESULT SetRowCollapsed(INT row, BOOL collapsed);
  HRESULT SetColumnCollapsed(INT column, BOOL collapsed);
  // Returns the record of the line after the group, or null when the group
  // ends at the sheet's last line.
  RowColInfo* GroupRows(INT first, INT last);
  RowColInfo* GroupColumns(INT first, INT last);
  void UngroupRows(INT first, INT last);
  void UngroupColumns(INT first, INT last);
  void ClearRowOutline(INT first, INT last);
  void ClearColumnOutline(INT first, INT last);
  INT MaxRowOutlineLevel() const;
  INT MaxColumnOutlineLevel() const;

  // --- Used ranges ------------------------------------------------------
  void RecomputeCellExtents();
  void RecomputeRowExtents();
  void RecomputeColumnExtents();
  void RecomputeLineExtents();
  const SheetProps& extents() const { return *m_extents; }
  INT holdCount() const { return m_holdCount; }
  // Lowers the hold count; the drop from 1 to 0 makes every range exact.
  void DropHold();

  // --- Structure operations ---------------------------------------------
  void InsertRows(INT first, INT last);
  void DeleteRows(INT first, INT last);
  void InsertColumns(INT first, INT last);
  void DeleteColumns(INT first, INT last);
  void MoveRows(INT first, INT last, INT offset);
  void MoveColumns(INT first, INT last, INT offset);
  void InsertCells(INT firstRow, INT firstColumn, INT lastRow, INT lastColumn, INT direction);
  void DeleteCells(INT firstRow, INT firstColumn, INT lastRow, INT lastColumn, INT direction);
  void SwapMoveBlock(INT firstRow, INT firstColumn, INT lastRow, INT lastColumn, INT rowOffset, INT columnOffset);
  void MoveBlock(INT firstRow, INT firstColumn, INT lastRow, INT lastColumn, INT rowOffset, INT columnOffset);

  // The four atoms (for dumps and the book's undo checks).
  const AtomVector& rows() const { return *m_rows; }
  const AtomVector& rowRecords() const { return *m_rowRecords; }
  const AtomVector& columnRecords() const { return *m_columnRecords; }

  // Read and written by the worksheet object only.
  INT propertyWordB = 0;

 private:
  enum class Axis { Rows, Columns };
  struct Band;

  CellGrid();

  AtomVector& lines(Axis axis) const { return axis == Axis::Rows ? *m_rowRecords : *m_columnRecords; }
  static INT limit(Axis axis) { return axis == Axis::Rows ? kSheetRows : kSheetColumns; }
  RowColInfo* getOrCreateLine(Axis axis, INT index);
  RowColInfo* findLine(Axis axis, INT index) const { return static_cast<RowColInfo*>(lines(axis).at(index)); }
  void setLinesFlag(Axis axis, INT first, INT last, DWORD bit, BOOL on);
  HRESULT setLineCollapsed(Axis axis, INT index, BOOL collapsed);
  RowColInfo* groupLines(Axis axis, INT first, INT last);
  void lowerLevels(Axis axis, INT first, INT last, bool toZero);
  INT maxLevel(Axis axis) const;
  void recomputeLines(Axis axis);
  void insertLines(Axis axis, INT first, INT last);
  void copyLineSettings(Axis axis, const RowColInfo* from, INT first, INT last);

  CellRecord* cellAt(INT row, INT column) const;
  void releaseCell(INT row, INT column);
  void putCell(INT row, INT column, CellRecord* cell);

  // Structure helpers (grid_structure.cpp).
  void shiftCellsDown(INT firstRow, INT firstColumn, INT lastColumn, INT height);
  void shiftCellsUp(INT firstRow, INT firstColumn, INT lastRow, INT lastColumn);
  Band cutBand(INT firstRow, INT lastRow, INT firstColumn, INT lastColumn);
  void pasteBand(const Band& band, INT firstRow, INT firstColumn);
  void moveLineRecords(Axis axis, INT first, INT last, INT offset);

  SheetProps* m_extents = nullptr;
  AtomVector* m_rows = nullptr;
  AtomVector* m_rowRecords = nullptr;
  AtomVector* m_columnRecords = nullptr;
  INT m_holdCount = 0;
};

// Raise NYX_E_OUTOFRANGE for an index outside the sheet.
void CheckRow(INT row);
void CheckColumn(INT column);

}  // namespace nyxcore
