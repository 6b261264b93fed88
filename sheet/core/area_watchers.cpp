#include "sheet/core/area_watchers.h"

#include "sheet/core/area_adjuster.h"
#include "sheet/core/var_mgr.h"

namespace nyxcore {
namespace {

bool SameBounds(const AreaBounds& a, const AreaBounds& b) {
  return a.firstSheet == b.firstSheet && a.lastSheet == b.lastSheet && a.firstRow == b.firstRow &&
         a.lastRow == b.lastRow && a.firstColumn == b.firstColumn && a.lastColumn == b.lastColumn;
}

}  // namespace

void AreaWatcher::GetBounds(AreaBounds* out) const {
  const SheetSpanRecord* record = m_owner->spans().PtrVectorAt(span());
  out->firstSheet = record != nullptr ? record->firstSheet() : -1;
  out->lastSheet = record != nullptr ? record->lastSheet() : -1;
  out->firstRow = m_record->value(kFirstRow), out->lastRow = m_record->value(kLastRow);
  out->firstColumn = m_record->value(kFirstColumn), out->lastColumn = m_record->value(kLastColumn);
}

void AreaWatcher::SetBounds(const AreaBounds& bounds) {
  m_record->set(kSpan, m_owner->spans().FindOrAddSpan(0, bounds.firstSheet, bounds.lastSheet));
  m_record->set(kFirstRow, bounds.firstRow);
  m_record->set(kLastRow, bounds.lastRow);
  m_record->set(kFirstColumn, bounds.firstColumn);
  m_record->set(kLastColumn, bounds.lastColumn);
}

AreaWatcher* AreaWatcherRegistry::AddWatcher(const AreaBounds& bounds, AreaWatcherCallback* callback,
                                             bool privateEntry) {
  if (callback == nullptr && !privateEntry) {
    for (const auto& watcher : m_watchers) {
      if (watcher->m_callback != nullptr || watcher->m_private) continue;
      AreaBounds held{};
      watcher->GetBounds(&held);
      if (SameBounds(held, bounds)) {
        ++watcher->m_usage;
        return watcher.get();
      }
    }
  }
  AtomHold record(OpRecord::Create(m_spans.layer(), kWatcherRecordLayout));
  std::unique_ptr<AreaWatcher> watcher(new AreaWatcher(this, callback, static_cast<OpRecord*>(record.release())));
  if (privateEntry) watcher->m_private = true;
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
  if (m_vars != nullptr && m_ctrl != nullptr) {
    VarEnum* regions = m_vars->NewPlainRegionEnum();
    std::vector<CalcVariable*> dirty, removed;
    for (; regions->HasCurrent(); regions->MoveNext()) {
      auto* region = RegionVariable::Of(regions->Current());
      const INT mark = m_spans.Mark(region->span());
      if (mark == kSpanReshaped) dirty.push_back(region);
      if (mark == kSpanDeleted) removed.push_back(region);
    }
    regions->Delete();
    // The controller may change the region lists; the walk is over by then.
    for (CalcVariable* region : dirty) m_ctrl->MarkDirty(region);
    for (CalcVariable* region : removed) m_ctrl->VarRemoved(region);
  }
  for (size_t i = 0; i < m_registry.size(); ++i) {
    AreaWatcher* watcher = m_registry.at(i);
    const INT mark = m_spans.Mark(watcher->span());
    if (mark == kSpanReshaped) watcher->Notify(0);
    if (mark == kSpanDeleted) watcher->Notify(1);
  }
  return S_OK;
}

}  // namespace nyxcore
