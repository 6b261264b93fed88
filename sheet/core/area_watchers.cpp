#include "sheet/core/area_watchers.h"

#include "sheet/core/area_adjuster.h"

namespace nyxcore {
namespace {

bool SameBounds(const AreaBounds& a, const AreaBounds& b) {
  return a.firstSheet == b.firstSheet && a.lastSheet == b.lastSheet && a.firstRow == b.firstRow &&
         a.lastRow == b.lastRow && a.firstColumn == b.firstColumn && a.lastColumn == b.lastColumn;
}

}  // namespace

void AreaWatcher::GetBounds(AreaBounds* out) const {
  const SheetSpanRecord* span = m_owner->spans().PtrVectorAt(m_span);
  out->firstSheet = span != nullptr ? span->firstSheet : -1;
  out->lastSheet = span != nullptr ? span->lastSheet : -1;
  out->firstRow = m_rows[0], out->lastRow = m_rows[1];
  out->firstColumn = m_columns[0], out->lastColumn = m_columns[1];
}

void AreaWatcher::SetBounds(const AreaBounds& bounds) {
  m_span = m_owner->spans().FindOrAddSpan(0, bounds.firstSheet, bounds.lastSheet);
  m_rows[0] = bounds.firstRow, m_rows[1] = bounds.lastRow;
  m_columns[0] = bounds.firstColumn, m_columns[1] = bounds.lastColumn;
}

AreaWatcher* AreaWatcherRegistry::AddWatcher(const AreaBounds& bounds, AreaWatcherCallback* callback) {
  if (callback == nullptr) {
    for (const auto& watcher : m_watchers) {
      if (watcher->m_callback != nullptr) continue;
      AreaBounds held{};
      watcher->GetBounds(&held);
      if (SameBounds(held, bounds)) {
        ++watcher->m_usage;
        return watcher.get();
      }
    }
  }
  std::unique_ptr<AreaWatcher> watcher(new AreaWatcher(this, callback));
  watcher->SetBounds(bounds);
  watcher->m_usage = 1;
  m_watchers.push_back(std::move(watcher));
  return m_watchers.back().get();
}

HRESULT AreaWatcherRegistry::RemoveWatcher(AreaWatcher* watcher) {
  if (watcher == nullptr) return E_INVALIDARG;
  for (auto it = m_watchers.begin(); it != m_watchers.end(); ++it) {
    if (it->get() != watcher) continue;
    if (--watcher->m_usage == 0) m_watchers.erase(it);
    return S_OK;
  }
  return kErrNotHeld;
}

HRESULT AreaWatcherRegistry::GetWatcherArea(const AreaWatcher* watcher, CellArea* out) const {
  if (watcher == nullptr || out == nullptr) return E_INVALIDARG;
  AreaBounds bounds{};
  watcher->GetBounds(&bounds);
  *out = CellArea{};
  out->book = 0;
  out->firstSheet = bounds.firstSheet, out->lastSheet = bounds.lastSheet;
  out->firstRow = bounds.firstRow, out->lastRow = bounds.lastRow;
  out->firstColumn = static_cast<SHORT>(bounds.firstColumn);
  out->lastColumn = static_cast<SHORT>(bounds.lastColumn);
  if (bounds.firstSheet == -1 || bounds.lastSheet == -1 || bounds.firstRow == -1) {
    out->kind = kAreaNone;
  } else {
    out->kind = 1 + (bounds.lastRow != -1 ? 1 : 0) + (bounds.lastColumn != -1 ? 2 : 0);
  }
  return S_OK;
}

HRESULT WatcherAreaFollower::Handle(const SheetOpDesc& desc) {
  if (IsSheetCode(desc.code)) return S_OK;
  SingleAreaAdjuster adjuster;
  adjuster.Prepare(desc, false);
  for (size_t i = 0; i < m_registry.size(); ++i) {
    AreaWatcher* watcher = m_registry.at(i);
    AreaBounds area{};
    watcher->GetBounds(&area);
    if (!IsAreaValid(area)) continue;
    AreaBounds adjusted{};
    const DWORD flags = adjuster.Adjust(area, &adjusted);
    INT notification = 0;
    if (flags & kAdjustRemoved) {
      adjusted = AreaBounds{-1, -1, -1, -1, -1, -1};
      notification = 1;
    } else if (!(flags & kAdjustChanged)) {
      continue;
    }
    watcher->SetBounds(adjusted);
    watcher->Notify(notification);
  }
  return S_OK;
}

HRESULT SpanStateFollower::Handle(const SheetOpDesc& desc) {
  const AreaBounds& s = desc.source;
  m_spans.ResetChangeMarks();
  switch (desc.code) {
    case kOpInsertSheet: m_spans.InsertSheets(s.firstSheet, s.lastSheet - s.firstSheet + 1); break;
    case kOpDeleteSheets: m_spans.DeleteSheets(s.firstSheet, s.lastSheet); break;
    case kOpMoveSheets: (void)m_spans.MoveSheets(s.firstSheet, s.lastSheet, desc.destSheet); break;
    default: m_spans.ClearChangeMarks(); return S_OK;
  }
  // The marks go whatever a client does when it is called.
  struct ClearMarks {
    SheetSpanTable& spans;
    ~ClearMarks() { spans.ClearChangeMarks(); }
  } clear{m_spans};
  for (size_t i = 0; i < m_registry.size(); ++i) {
    AreaWatcher* watcher = m_registry.at(i);
    const INT mark = m_spans.Mark(watcher->span());
    if (mark == kSpanReshaped) watcher->Notify(0);
    if (mark == kSpanDeleted) watcher->Notify(1);
  }
  return S_OK;
}

}  // namespace nyxcore
