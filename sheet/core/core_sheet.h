#pragma once

// CoreSheet: the face of one worksheet. It holds no cells of its own: every
// operation reads or writes the sheet's grid (so through the book's data
// layer, undoably) or the book's sheet structure. The sheet does not own the
// grid; a sheet object outliving its worksheet must not be used.
//
// The outline interface lives inside the sheet and forwards its counts to
// it. The sheet owns at most one group scan at a time.

#include <memory>
#include <vector>

#include "sheet/core.h"
#include "sheet/core/calc_services.h"
#include "sheet/core/cell_grid.h"

namespace nyxcore {

class CoreBook;
class QueryTableList;

// One outline group: first and last line in scan order, and its level.
struct OutlineGroup {
  INT first;
  INT last;
  INT level;
  bool operator==(const OutlineGroup&) const = default;
};

enum class LineAxis { kRows, kColumns };

// A walk over the levels of rows or columns that hands out groups as they
// close (see GroupScan::Next). Lines outside the records read as level 0, as
// do the lead and the tail positions.
class GroupScan {
 public:
  // current starts at the lead position unless startAtFirst.
  GroupScan(const CellGrid& grid, LineAxis axis, INT start, INT end, INT lead, INT tail, bool startAtFirst);
  // False when the scan is over.
  bool Next(OutlineGroup* group);

 private:
  INT levelAt(INT line) const;
  bool inRange() const;

  const CellGrid& m_grid;
  LineAxis m_axis;
  INT m_start, m_end, m_lead, m_tail, m_step, m_current;
  std::vector<OutlineGroup> m_open;
  std::vector<OutlineGroup> m_finished;
};

class CoreSheet final : public INYX_CoreSheet {
 public:
  CoreSheet(CoreBook* book, CellGrid* grid);
  ~CoreSheet();

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE GetSheetId(INT* id) override;
  HRESULT STDMETHODCALLTYPE SetService(DWORD index, IUnknown* service) override;
  HRESULT STDMETHODCALLTYPE GetService(DWORD index, IUnknown** service) override;
  HRESULT STDMETHODCALLTYPE GetName(const WCHAR** name) override;
  HRESULT STDMETHODCALLTYPE SetName(const WCHAR* name) override;
  HRESULT STDMETHODCALLTYPE CreateNavigator(INT kind, IUnknown** navigator) override;
  HRESULT STDMETHODCALLTYPE GetBook(INYX_CoreBook** book) override;
  HRESULT STDMETHODCALLTYPE GetOutline(INYX_OutlineService** outline) override;
  HRESULT STDMETHODCALLTYPE GetSheetIndex(INT* index) override;
  HRESULT STDMETHODCALLTYPE GetKind(INT* kind) override;
  HRESULT STDMETHODCALLTYPE GetPropertyByte(INT* value) override;
  HRESULT STDMETHODCALLTYPE SetPropertyByte(INT value) override;
  HRESULT STDMETHODCALLTYPE GetPropertyA(INT* value) override;
  HRESULT STDMETHODCALLTYPE SetPropertyA(INT value) override;
  INT STDMETHODCALLTYPE GetPropertyB() override { return m_grid != nullptr ? m_grid->propertyWordB : 0; }
  HRESULT STDMETHODCALLTYPE SetPropertyB(INT value) override;
  INT STDMETHODCALLTYPE IsCellOccupied(INT row, INT column) override;
  INT STDMETHODCALLTYPE FirstOccupiedRow() override { return extent(SheetProps::kUsedFirstRow); }
  INT STDMETHODCALLTYPE LastOccupiedRow() override { return extent(SheetProps::kUsedLastRow); }
  SHORT STDMETHODCALLTYPE FirstOccupiedColumn() override { return low(extent(SheetProps::kUsedFirstColumn)); }
  SHORT STDMETHODCALLTYPE LastOccupiedColumn() override { return low(extent(SheetProps::kUsedLastColumn)); }
  INT STDMETHODCALLTYPE ColumnFirstUsedRow(INT column) override;
  SHORT STDMETHODCALLTYPE RowFirstUsedColumn(INT row) override;
  SHORT STDMETHODCALLTYPE RowLastUsedColumn(INT row) override;
  INT STDMETHODCALLTYPE ColumnLastUsedRow(INT column) override;
  INT STDMETHODCALLTYPE RowHasFormat(INT row) override;
  INT STDMETHODCALLTYPE ColumnHasFormat(INT column) override;
  INT STDMETHODCALLTYPE FirstFormattedRow() override { return extent(SheetProps::kFormattedFirstRow); }
  INT STDMETHODCALLTYPE LastFormattedRow() override { return extent(SheetProps::kFormattedLastRow); }
  SHORT STDMETHODCALLTYPE FirstFormattedColumn() override { return low(extent(SheetProps::kFormattedFirstColumn)); }
  SHORT STDMETHODCALLTYPE LastFormattedColumn() override { return low(extent(SheetProps::kFormattedLastColumn)); }
  INT STDMETHODCALLTYPE HasRowRecord(INT row) override { return rowRecord(row) != nullptr ? 1 : 0; }
  INT STDMETHODCALLTYPE HasColumnRecord(INT column) override { return columnRecord(column) != nullptr ? 1 : 0; }
  INT STDMETHODCALLTYPE FirstRecordRow() override { return extent(SheetProps::kRecordFirstRow); }
  INT STDMETHODCALLTYPE LastRecordRow() override { return extent(SheetProps::kRecordLastRow); }
  SHORT STDMETHODCALLTYPE FirstRecordColumn() override { return low(extent(SheetProps::kRecordFirstColumn)); }
  SHORT STDMETHODCALLTYPE LastRecordColumn() override { return low(extent(SheetProps::kRecordLastColumn)); }
  HRESULT STDMETHODCALLTYPE GetRowHeight(INT row, INT* height) override;
  HRESULT STDMETHODCALLTYPE SetRowHeights(INT first, INT last, INT height) override;
  HRESULT STDMETHODCALLTYPE GetColumnWidth(INT column, INT* width) override;
  HRESULT STDMETHODCALLTYPE SetColumnWidths(INT first, INT last, INT width) override;
  HRESULT STDMETHODCALLTYPE GetDefaultRowHeight(INT* height) override;
  HRESULT STDMETHODCALLTYPE SetDefaultRowHeight(INT height) override;
  HRESULT STDMETHODCALLTYPE GetDefaultColumnWidth(INT* width) override;
  HRESULT STDMETHODCALLTYPE SetDefaultColumnWidth(INT width) override;
  HRESULT STDMETHODCALLTYPE MergeCells(INT firstRow, INT firstColumn, INT lastRow, INT lastColumn) override;
  HRESULT STDMETHODCALLTYPE UnmergeCells(INT row, INT column) override;
  HRESULT STDMETHODCALLTYPE IsCellMerged(INT row, INT column, INT* merged) override;
  HRESULT STDMETHODCALLTYPE GetMergedArea(INT row, INT column, CellArea* area) override;
  HRESULT STDMETHODCALLTYPE GetMergedAreasIn(const CellArea* area, INT mode, INYX_CoreUtility** list) override;
  HRESULT STDMETHODCALLTYPE EnumerateMergedAreas(INYX_AreaEnumerator** areas) override;
  INT STDMETHODCALLTYPE CellHasComment(INT row, INT column) override;
  HRESULT STDMETHODCALLTYPE SetCellComment(INT row, INT column, INT flag) override;
  HRESULT STDMETHODCALLTYPE GetOutlineSettings(WORD** settings) override;
  HRESULT STDMETHODCALLTYPE GetQueryTables(IUnknown** tables) override;
  void STDMETHODCALLTYPE DestroySheet() override;

  CellGrid* grid() const { return m_grid; }

  // The outline operations (sheet_outline.cpp) behind the nested interface.
  class Outline;

 private:
  INT extent(SheetProps::Word word) const { return m_grid != nullptr ? m_grid->extents().value(word) : 0; }
  static SHORT low(INT value) { return static_cast<SHORT>(value); }
  RowColInfo* rowRecord(INT row) const;
  RowColInfo* columnRecord(INT column) const;
  // The grid of a bound operation; raises E_FAIL without book or data.
  CellGrid& bound() const;
  INT sheetIndex() const;

  CoreBook* m_book;
  CellGrid* m_grid;
  SheetStructure* m_structure;
  std::unique_ptr<Outline> m_outline;
  // The sheet's database query tables (counted; made by MakeSheet).
  QueryTableList* m_queryTables = nullptr;
  friend HRESULT MakeSheet(CoreBook* book, CellGrid* grid, INYX_CoreSheet** out);
};

// A new worksheet object (count 1) over the grid of a book's sheet entry.
HRESULT MakeSheet(CoreBook* book, CellGrid* grid, INYX_CoreSheet** out);

}  // namespace nyxcore
