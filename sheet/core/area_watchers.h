#pragma once

// Area watchers: blocks of cells that clients of the book follow through
// sheet operations, and the two apply listeners that keep them in line
// (rows, columns and cells through the area adjuster; sheets through the
// sheet-span table's change marks).
//
// Invariants:
//  1. A watcher keeps its sheets as an index into the book's sheet-span
//     table, its rows and columns as its own values.
//  2. Watchers without a callback and with equal bounds are shared and
//     counted; a watcher with a callback is never shared.
//  3. A client is called with 0 when its area changed (the new bounds are
//     already stored) and with 1 when it was deleted (all bounds -1); an
//     area that only became dirty is not reported.

#include <memory>
#include <vector>

#include "sheet/core/sheet_operations.h"
#include "sheet/core/sheet_span_table.h"

namespace nyxcore {

class AreaWatcherCallback {
 public:
  virtual void OnAreaChange(INT code) = 0;

 protected:
  ~AreaWatcherCallback() = default;
};

class AreaWatcherRegistry;

class AreaWatcher {
 public:
  void GetBounds(AreaBounds* out) const;
  void SetBounds(const AreaBounds& bounds);
  void Notify(INT code) {
    if (m_callback != nullptr) m_callback->OnAreaChange(code);
  }
  AreaWatcherCallback* callback() const { return m_callback; }
  INT usage() const { return m_usage; }
  INT span() const { return m_span; }

 private:
  friend class AreaWatcherRegistry;
  AreaWatcher(AreaWatcherRegistry* owner, AreaWatcherCallback* callback) : m_owner(owner), m_callback(callback) {}

  INT m_span = -1;
  INT m_rows[2] = {0, 0};
  INT m_columns[2] = {0, 0};
  INT m_usage = 0;
  AreaWatcherRegistry* m_owner;
  AreaWatcherCallback* m_callback;
};

class AreaWatcherRegistry {
 public:
  explicit AreaWatcherRegistry(SheetSpanTable& spans) : m_spans(spans) {}

  AreaWatcher* AddWatcher(const AreaBounds& bounds, AreaWatcherCallback* callback);
  // E_INVALIDARG for null, 0x8FE31004 for a watcher this registry does not
  // hold (also one already removed: it is never touched then).
  HRESULT RemoveWatcher(AreaWatcher* watcher);
  // kind 0 for a deleted area.
  HRESULT GetWatcherArea(const AreaWatcher* watcher, CellArea* out) const;

  size_t size() const { return m_watchers.size(); }
  AreaWatcher* at(size_t index) const { return m_watchers[index].get(); }
  SheetSpanTable& spans() const { return m_spans; }

 private:
  SheetSpanTable& m_spans;
  std::vector<std::unique_ptr<AreaWatcher>> m_watchers;
};

// Apply listener: rows, columns and cells.
class WatcherAreaFollower final : public SheetOpHandler {
 public:
  explicit WatcherAreaFollower(AreaWatcherRegistry& registry) : m_registry(registry) {}
  HRESULT Handle(const SheetOpDesc& desc) override;

 private:
  AreaWatcherRegistry& m_registry;
};

// Apply listener: sheets. Renumbers the spans and reports to the watchers
// whose spans changed in content (0) or vanished (1).
class SpanStateFollower final : public SheetOpHandler {
 public:
  SpanStateFollower(SheetSpanTable& spans, AreaWatcherRegistry& registry) : m_spans(spans), m_registry(registry) {}
  HRESULT Handle(const SheetOpDesc& desc) override;

 private:
  SheetSpanTable& m_spans;
  AreaWatcherRegistry& m_registry;
};

}  // namespace nyxcore
