#pragma once

// The worksheet's outline interface: reads levels back as groups, groups and
// ungroups lines, collapses and expands groups from their summary lines and
// keeps the collapsed marks on the summary side.
//
// Every change goes through the grid, so it undoes with the data layer. The
// interface forwards its counts to the sheet and owns the sheet's one group
// scan.

#include "sheet/core/core_sheet.h"

namespace nyxcore {

class CoreSheet::Outline final : public INYX_OutlineService {
 public:
  explicit Outline(CoreSheet* sheet) : m_sheet(sheet) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override { return m_sheet->QueryInterface(iid, out); }
  ULONG STDMETHODCALLTYPE AddRef() override { return m_sheet->AddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return m_sheet->Release(); }
  HRESULT STDMETHODCALLTYPE NextRowGroup(INT* first, INT* last, INT* level) override;
  HRESULT STDMETHODCALLTYPE NextColumnGroup(SHORT* first, SHORT* last, INT* level) override;
  HRESULT STDMETHODCALLTYPE BeginRowGroupScan() override;
  HRESULT STDMETHODCALLTYPE BeginColumnGroupScan() override;
  INT STDMETHODCALLTYPE GetRowOutline(INT row, INT* collapsed) override;
  INT STDMETHODCALLTYPE GetColumnOutline(INT column, INT* collapsed) override;
  INT STDMETHODCALLTYPE MaxRowOutlineLevel() override;
  INT STDMETHODCALLTYPE MaxColumnOutlineLevel() override;
  HRESULT STDMETHODCALLTYPE GroupRows(INT first, INT last) override;
  HRESULT STDMETHODCALLTYPE GroupColumns(INT first, INT last) override;
  HRESULT STDMETHODCALLTYPE UngroupRows(INT first, INT last) override;
  HRESULT STDMETHODCALLTYPE UngroupColumns(INT first, INT last) override;
  HRESULT STDMETHODCALLTYPE ClearRowOutline(INT first, INT last) override;
  HRESULT STDMETHODCALLTYPE ClearColumnOutline(INT first, INT last) override;
  HRESULT STDMETHODCALLTYPE CollapseRowGroup(INT summary) override;
  HRESULT STDMETHODCALLTYPE CollapseColumnGroup(INT summary) override;
  HRESULT STDMETHODCALLTYPE ExpandRowGroup(INT summary) override;
  HRESULT STDMETHODCALLTYPE ExpandColumnGroup(INT summary) override;
  HRESULT STDMETHODCALLTYPE SetRowsHiddenState(INT first, INT last, INT state) override;
  HRESULT STDMETHODCALLTYPE SetColumnsHiddenState(INT first, INT last, INT state) override;
  INT STDMETHODCALLTYPE IsRowHidden(INT row) override { return lineFlag(LineAxis::kRows, row, RowColInfo::kHidden); }
  INT STDMETHODCALLTYPE IsColumnHidden(INT column) override {
    return lineFlag(LineAxis::kColumns, column, RowColInfo::kHidden);
  }
  INT STDMETHODCALLTYPE GetRowSummaryPosition() override { return summariesAfter(LineAxis::kRows) ? 8 : 4; }
  INT STDMETHODCALLTYPE GetColumnSummaryPosition() override { return summariesAfter(LineAxis::kColumns) ? 2 : 1; }
  void STDMETHODCALLTYPE SetSummaryPositions(INT rowPosition, INT columnPosition) override;
  HRESULT STDMETHODCALLTYPE MarkRows(INT first, INT last, INT flag) override;
  HRESULT STDMETHODCALLTYPE MarkColumns(INT first, INT last, INT flag) override;
  INT STDMETHODCALLTYPE IsRowMarked(INT row) override { return lineFlag(LineAxis::kRows, row, RowColInfo::kMark); }
  INT STDMETHODCALLTYPE IsColumnMarked(INT column) override {
    return lineFlag(LineAxis::kColumns, column, RowColInfo::kMark);
  }

 private:
  CellGrid& grid() const { return m_sheet->bound(); }
  // True when the summaries sit after the detail (below, right).
  bool summariesAfter(LineAxis axis) const;
  INT lineFlag(LineAxis axis, INT line, DWORD bit) const;
  const RowColInfo* record(LineAxis axis, INT line) const;
  INT lineCount(LineAxis axis) const;
  std::unique_ptr<GroupScan> fullScan(LineAxis axis) const;
  HRESULT nextGroup(LineAxis axis, OutlineGroup* group);
  HRESULT collapse(LineAxis axis, INT summary);
  HRESULT expand(LineAxis axis, INT summary);
  void recheckCollapsed(LineAxis axis, INT first, INT last);
  void moveSummaries(LineAxis axis);
  void setCollapsed(LineAxis axis, INT line, bool on);
  void setHidden(LineAxis axis, INT first, INT last, bool on);

  CoreSheet* m_sheet;
  std::unique_ptr<GroupScan> m_scan;
  LineAxis m_scanAxis = LineAxis::kRows;
};

}  // namespace nyxcore
