#include "sheet/core/sheet_outline.h"

#include <algorithm>

namespace nyxcore {
namespace {

constexpr WORD kRowsBelow = 0x4;
constexpr WORD kColumnsRight = 0x8;

INT axisLimit(LineAxis axis) { return axis == LineAxis::kRows ? kSheetRows : kSheetColumns; }

}  // namespace

// --- Group scan --------------------------------------------------------------

GroupScan::GroupScan(const CellGrid& grid, LineAxis axis, INT start, INT end, INT lead, INT tail, bool startAtFirst)
    : m_grid(grid),
      m_axis(axis),
      m_start(start),
      m_end(end),
      m_lead(lead),
      m_tail(tail),
      m_step(end >= start ? 1 : -1),
      m_current(startAtFirst ? start : lead) {}

INT GroupScan::levelAt(INT line) const {
  if (line == m_lead || line == m_tail || line < 0) return 0;
  const INT count = m_axis == LineAxis::kRows ? m_grid.rowRecordCount() : m_grid.columnRecordCount();
  if (line >= count) return 0;
  const RowColInfo* record = m_axis == LineAxis::kRows ? m_grid.FindRowRecord(line) : m_grid.FindColumnRecord(line);
  return record != nullptr ? record->level() : 0;
}

bool GroupScan::inRange() const {
  if (m_current == m_lead) return true;
  return m_current >= std::min(m_start, m_end) && m_current <= std::max(m_start, m_end);
}

// A rise opens one group (whatever its height); a fall closes every open
// group above the new level, the outer one first.
bool GroupScan::Next(OutlineGroup* group) {
  if (!m_finished.empty()) {
    *group = m_finished.back();
    m_finished.pop_back();
    return true;
  }
  while (inRange()) {
    const INT c = m_current;
    const INT lc = levelAt(c);
    const INT x = c + m_step;
    const INT lx = levelAt(x);
    bool taken = false;
    if (lx > lc) {
      m_open.push_back({x, -1, lc + 1});
    } else if (lx < lc) {
      while (!m_open.empty() && m_open.back().level > lx && m_open.back().level <= lc) {
        OutlineGroup closed = m_open.back();
        m_open.pop_back();
        closed.last = c;
        m_finished.push_back(closed);
      }
      if (!m_finished.empty()) {
        *group = m_finished.back();
        m_finished.pop_back();
        taken = true;
      }
    }
    m_current += m_step;
    if (taken) return true;
  }
  return false;
}

// --- Outline -----------------------------------------------------------------

bool CoreSheet::Outline::summariesAfter(LineAxis axis) const {
  const WORD settings = m_sheet->m_grid != nullptr ? m_sheet->m_grid->outline : WORD(60);
  return (settings & (axis == LineAxis::kRows ? kRowsBelow : kColumnsRight)) != 0;
}

const RowColInfo* CoreSheet::Outline::record(LineAxis axis, INT line) const {
  return axis == LineAxis::kRows ? m_sheet->rowRecord(line) : m_sheet->columnRecord(line);
}

INT CoreSheet::Outline::lineFlag(LineAxis axis, INT line, DWORD bit) const {
  const RowColInfo* found = record(axis, line);
  return found != nullptr && (found->flags() & bit) != 0 ? 1 : 0;
}

INT CoreSheet::Outline::lineCount(LineAxis axis) const {
  return axis == LineAxis::kRows ? grid().rowRecordCount() : grid().columnRecordCount();
}

std::unique_ptr<GroupScan> CoreSheet::Outline::fullScan(LineAxis axis) const {
  const INT n = lineCount(axis);
  if (summariesAfter(axis)) return std::make_unique<GroupScan>(grid(), axis, n, 0, n + 1, -1, false);
  return std::make_unique<GroupScan>(grid(), axis, 0, n, -1, n + 1, false);
}

void CoreSheet::Outline::setCollapsed(LineAxis axis, INT line, bool on) {
  if (line < 0 || line >= axisLimit(axis)) return;
  HRESULT result = axis == LineAxis::kRows ? grid().SetRowCollapsed(line, on) : grid().SetColumnCollapsed(line, on);
  if (FAILED(result)) raise(result);
}

void CoreSheet::Outline::setHidden(LineAxis axis, INT first, INT last, bool on) {
  if (axis == LineAxis::kRows)
    grid().SetRowsHidden(first, last, on);
  else
    grid().SetColumnsHidden(first, last, on);
}

HRESULT CoreSheet::Outline::BeginRowGroupScan() {
  return guarded([&] {
    m_scan = fullScan(LineAxis::kRows);
    m_scanAxis = LineAxis::kRows;
    return S_OK;
  });
}

HRESULT CoreSheet::Outline::BeginColumnGroupScan() {
  return guarded([&] {
    m_scan = fullScan(LineAxis::kColumns);
    m_scanAxis = LineAxis::kColumns;
    return S_OK;
  });
}

HRESULT CoreSheet::Outline::nextGroup(LineAxis axis, OutlineGroup* group) {
  if (m_scan == nullptr || m_scanAxis != axis) return S_FALSE;
  if (m_scan->Next(group)) return S_OK;
  m_scan.reset();
  return S_FALSE;
}

HRESULT CoreSheet::Outline::NextRowGroup(INT* first, INT* last, INT* level) {
  OutlineGroup group{};
  HRESULT result = nextGroup(LineAxis::kRows, &group);
  if (result == S_OK) {
    if (first != nullptr) *first = group.first;
    if (last != nullptr) *last = group.last;
    if (level != nullptr) *level = group.level;
  }
  return result;
}

HRESULT CoreSheet::Outline::NextColumnGroup(SHORT* first, SHORT* last, INT* level) {
  OutlineGroup group{};
  HRESULT result = nextGroup(LineAxis::kColumns, &group);
  if (result == S_OK) {
    if (first != nullptr) *first = static_cast<SHORT>(group.first);
    if (last != nullptr) *last = static_cast<SHORT>(group.last);
    if (level != nullptr) *level = group.level;
  }
  return result;
}

INT CoreSheet::Outline::GetRowOutline(INT row, INT* collapsed) {
  const RowColInfo* found = record(LineAxis::kRows, row);
  if (collapsed != nullptr) *collapsed = found != nullptr && (found->flags() & RowColInfo::kCollapsed) != 0 ? 1 : 0;
  return found != nullptr ? found->level() : 0;
}

INT CoreSheet::Outline::GetColumnOutline(INT column, INT* collapsed) {
  const RowColInfo* found = record(LineAxis::kColumns, column);
  if (collapsed != nullptr) *collapsed = found != nullptr && (found->flags() & RowColInfo::kCollapsed) != 0 ? 1 : 0;
  return found != nullptr ? found->level() : 0;
}

INT CoreSheet::Outline::MaxRowOutlineLevel() {
  return m_sheet->m_grid != nullptr ? m_sheet->m_grid->MaxRowOutlineLevel() : 0;
}
INT CoreSheet::Outline::MaxColumnOutlineLevel() {
  return m_sheet->m_grid != nullptr ? m_sheet->m_grid->MaxColumnOutlineLevel() : 0;
}

HRESULT CoreSheet::Outline::GroupRows(INT first, INT last) {
  return guarded([&] {
    grid().GroupRows(first, last);
    return S_OK;
  });
}

HRESULT CoreSheet::Outline::GroupColumns(INT first, INT last) {
  return guarded([&] {
    grid().GroupColumns(first, last);
    return S_OK;
  });
}

// A summary line keeps its collapsed mark only while a deeper line still
// sits next to it on the detail side.
void CoreSheet::Outline::recheckCollapsed(LineAxis axis, INT first, INT last) {
  const INT lo = std::min(first, last), hi = std::max(first, last);
  auto level = [&](INT line, bool* present) {
    const RowColInfo* found = line >= 0 ? record(axis, line) : nullptr;
    *present = found != nullptr;
    return found != nullptr ? found->level() : 0;
  };
  if (summariesAfter(axis)) {
    const INT from = std::min(hi + 1, axisLimit(axis)) + 1;
    for (INT c = from; c >= lo + 1; --c) {
      bool present = false, own = false;
      const INT lx = level(c - 1, &present);
      const INT lc = level(c, &own);
      if (!present || lx <= lc) setCollapsed(axis, c, false);
    }
  } else {
    const INT from = std::max(lo - 1, 0) - 1;
    for (INT c = from; c <= hi - 1; ++c) {
      bool present = false, own = false;
      const INT lx = level(c + 1, &present);
      const INT lc = level(c, &own);
      if (!present || lx <= lc) setCollapsed(axis, c, false);
    }
  }
}

HRESULT CoreSheet::Outline::UngroupRows(INT first, INT last) {
  return guarded([&] {
    grid().UngroupRows(first, last);
    recheckCollapsed(LineAxis::kRows, first, last);
    return S_OK;
  });
}

HRESULT CoreSheet::Outline::UngroupColumns(INT first, INT last) {
  return guarded([&] {
    grid().UngroupColumns(first, last);
    recheckCollapsed(LineAxis::kColumns, first, last);
    return S_OK;
  });
}

HRESULT CoreSheet::Outline::ClearRowOutline(INT first, INT last) {
  return guarded([&] {
    grid().ClearRowOutline(first, last);
    recheckCollapsed(LineAxis::kRows, first, last);
    for (INT row = first; row <= last; ++row) grid().SetRowsHidden(row, row, 0);
    return S_OK;
  });
}

HRESULT CoreSheet::Outline::ClearColumnOutline(INT first, INT last) {
  return guarded([&] {
    grid().ClearColumnOutline(first, last);
    recheckCollapsed(LineAxis::kColumns, first, last);
    for (INT column = first; column <= last; ++column) grid().SetColumnsHidden(column, column, 0);
    return S_OK;
  });
}

// Collapsing answers E_FAIL also when it collapsed: only an already collapsed
// summary line gives S_OK. Callers read the collapsed bit.
HRESULT CoreSheet::Outline::collapse(LineAxis axis, INT s) {
  if (lineFlag(axis, s, RowColInfo::kCollapsed) != 0) return S_OK;
  const bool after = summariesAfter(axis);
  const INT d = after ? s - 1 : s + 1;
  GroupScan scan = after ? GroupScan(grid(), axis, s, 0, s + 1, -1, true)
                         : GroupScan(grid(), axis, s, lineCount(axis), s - 1, lineCount(axis) + 1, true);
  OutlineGroup group{};
  while (scan.Next(&group)) {
    if (group.first != d) continue;
    setCollapsed(axis, s, true);
    setHidden(axis, group.first, group.last, true);
    return E_FAIL;
  }
  return E_FAIL;
}

HRESULT CoreSheet::Outline::expand(LineAxis axis, INT s) {
  const bool after = summariesAfter(axis);
  const INT d = after ? s - 1 : s + 1;
  GroupScan scan = after ? GroupScan(grid(), axis, d, 0, s, -1, false)
                         : GroupScan(grid(), axis, d, lineCount(axis), s, lineCount(axis) + 1, false);
  std::vector<OutlineGroup> stillCollapsed;
  OutlineGroup group{};
  while (scan.Next(&group)) {
    if (group.first == d) {
      const INT lo = std::min(group.first, group.last), hi = std::max(group.first, group.last);
      for (INT line = lo; line <= hi; ++line) {
        const bool inner = std::any_of(stillCollapsed.begin(), stillCollapsed.end(), [&](const OutlineGroup& g) {
          return line >= std::min(g.first, g.last) && line <= std::max(g.first, g.last);
        });
        if (!inner) setHidden(axis, line, line, false);
      }
      break;
    }
    const INT summary = after ? group.first + 1 : group.first - 1;
    if (lineFlag(axis, summary, RowColInfo::kCollapsed) != 0) stillCollapsed.push_back(group);
  }
  // Without a group next to it only the summary line's mark changes.
  setCollapsed(axis, s, false);
  return S_OK;
}

HRESULT CoreSheet::Outline::CollapseRowGroup(INT summary) {
  return guarded([&] {
    m_scan.reset();
    return collapse(LineAxis::kRows, summary);
  });
}
HRESULT CoreSheet::Outline::CollapseColumnGroup(INT summary) {
  return guarded([&] {
    m_scan.reset();
    return collapse(LineAxis::kColumns, summary);
  });
}
HRESULT CoreSheet::Outline::ExpandRowGroup(INT summary) {
  return guarded([&] {
    m_scan.reset();
    return expand(LineAxis::kRows, summary);
  });
}
HRESULT CoreSheet::Outline::ExpandColumnGroup(INT summary) {
  return guarded([&] {
    m_scan.reset();
    return expand(LineAxis::kColumns, summary);
  });
}

HRESULT CoreSheet::Outline::SetRowsHiddenState(INT first, INT last, INT state) {
  return guarded([&] {
    grid().SetRowsHidden(first, last, state > 0);
    grid().SetRowsMark(first, last, state == 1);
    return S_OK;
  });
}

HRESULT CoreSheet::Outline::SetColumnsHiddenState(INT first, INT last, INT state) {
  return guarded([&] {
    grid().SetColumnsHidden(first, last, state > 0);
    grid().SetColumnsMark(first, last, state == 1);
    return S_OK;
  });
}

HRESULT CoreSheet::Outline::MarkRows(INT first, INT last, INT flag) {
  return guarded([&] {
    grid().SetRowsMark(first, last, flag > 0);
    return S_OK;
  });
}

HRESULT CoreSheet::Outline::MarkColumns(INT first, INT last, INT flag) {
  return guarded([&] {
    grid().SetColumnsMark(first, last, flag > 0);
    return S_OK;
  });
}

// Collapsed groups keep their mark on the summary line of the new side.
void CoreSheet::Outline::moveSummaries(LineAxis axis) {
  const bool after = summariesAfter(axis);
  std::unique_ptr<GroupScan> scan = fullScan(axis);
  std::vector<OutlineGroup> collapsed;
  OutlineGroup group{};
  while (scan->Next(&group)) {
    const INT summary = after ? group.first + 1 : group.first - 1;
    if (lineFlag(axis, summary, RowColInfo::kCollapsed) != 0) collapsed.push_back(group);
  }
  for (const OutlineGroup& g : collapsed) {
    setCollapsed(axis, after ? g.first + 1 : g.first - 1, false);
    setCollapsed(axis, after ? g.last - 1 : g.last + 1, true);
  }
}

void CoreSheet::Outline::SetSummaryPositions(INT rowPosition, INT columnPosition) {
  guarded([&] {
    CellGrid& sheet = grid();
    if (rowPosition != 0 && rowPosition != GetRowSummaryPosition()) {
      if (m_scanAxis == LineAxis::kRows) m_scan.reset();
      moveSummaries(LineAxis::kRows);
    }
    if (columnPosition != 0 && columnPosition != GetColumnSummaryPosition()) {
      if (m_scanAxis == LineAxis::kColumns) m_scan.reset();
      moveSummaries(LineAxis::kColumns);
    }
    if (rowPosition != 0)
      sheet.outline = static_cast<WORD>(rowPosition == 8 ? sheet.outline | kRowsBelow : sheet.outline & ~kRowsBelow);
    if (columnPosition != 0)
      sheet.outline =
          static_cast<WORD>(columnPosition == 2 ? sheet.outline | kColumnsRight : sheet.outline & ~kColumnsRight);
    return S_OK;
  });
}

}  // namespace nyxcore
