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
//  4. A watcher's span index, rows and columns are one record of the book's
//     data layer, so undo restores them; the registry's vector, the usage
//     counts and the callbacks are not part of undo.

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
class BookVarMgr;
class BookCalcCtrl;

class AreaWatcher {
 public:
  void GetBounds(AreaBounds* out) const;
  void SetBounds(const AreaBounds& bounds);
  void Notify(INT code) {
    if (m_callback != nullptr) m_callback->OnAreaChange(code);
  }
  AreaWatcherCallback* callback() const { return m_callback; }
  INT usage() const { return m_usage; }
  INT span() const { return m_record->value(kSpan); }
  ~AreaWatcher() { m_record->Release(); }
  AreaWatcher(const AreaWatcher&) = delete;
  AreaWatcher& operator=(const AreaWatcher&) = delete;

 private:
  friend class AreaWatcherRegistry;
  enum Word : UINT { kSpan = 0, kFirstRow = 1, kLastRow = 2, kFirstColumn = 3, kLastColumn = 4 };
  AreaWatcher(AreaWatcherRegistry* owner, AreaWatcherCallback* callback, OpRecord* record)
      : m_record(record), m_owner(owner), m_callback(callback) {}

  OpRecord* m_record;  // one reference
  INT m_usage = 0;
  bool m_private = false;
  AreaWatcherRegistry* m_owner;
  AreaWatcherCallback* m_callback;
};

class AreaWatcherRegistry {
 public:
  explicit AreaWatcherRegistry(SheetSpanTable& spans) : m_spans(spans) {}

  // Without a callback an equal unshared watcher is shared unless
  // privateEntry asks for a watcher of its own.
  AreaWatcher* AddWatcher(const AreaBounds& bounds, AreaWatcherCallback* callback, bool privateEntry = false);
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
  // vars and ctrl (optional) hear of the plain regions whose spans changed:
  // mark 1 makes them dirty, mark 2 removes them.
  SpanStateFollower(SheetSpanTable& spans, AreaWatcherRegistry& registry, BookVarMgr* vars = nullptr,
                    BookCalcCtrl* ctrl = nullptr)
      : m_spans(spans), m_registry(registry), m_vars(vars), m_ctrl(ctrl) {}
  HRESULT Handle(const SheetOpDesc& desc) override;

 private:
  SheetSpanTable& m_spans;
  AreaWatcherRegistry& m_registry;
  BookVarMgr* m_vars;
  BookCalcCtrl* m_ctrl;
};

}  // namespace nyxcore
