// TransactionTool: nested transactions over one data layer, ending as named
// undo steps with undo items.
//
// Invariants:
//  1. Each step matches one record of the layer, in the same order, and the
//     tool's position equals the layer's position. Every change to the steps
//     is made only after the layer's matching change succeeded, and trimming
//     to the undo limit removes the same steps as the layer removes records.
//  2. The depth never goes below 0: an End or Cancel at depth 0 is refused.
//  3. A step owns one reference on each of its items; a joined step holds the
//     items of the step it replaced followed by its own.
//  4. The tool holds one reference on its layer, its list and its listener.

#include <algorithm>
#include <deque>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include "office/data_layer.h"
#include "office/module_memory.h"
#include "office/module_state.h"
#include "office/undo_item_list.h"
#include "platform/base/sync.h"

namespace qmx {

namespace {

using ItemVector = std::vector<IQUndoItem*, ModuleAllocator<IQUndoItem*>>;
using StepName = std::basic_string<char16_t, std::char_traits<char16_t>, ModuleAllocator<char16_t>>;

struct UndoStep {
  ItemVector items;
  StepName name;
};

template <typename T>
void replace(T*& slot, T* value) {
  if (value) value->AddRef();
  if (slot) slot->Release();
  slot = value;
}

class TransactionTool final : public IQTransactionTool {
 public:
  TransactionTool() { objectCreated(); }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IQTransactionTool || iid == IID_IUnknown) {
      *object = static_cast<IQTransactionTool*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_refCount)); }
  ULONG STDMETHODCALLTYPE Release() override {
    LONG count = InterlockedDecrement(&m_refCount);
    if (count == 0) destroyObject(this);
    return static_cast<ULONG>(count);
  }

  HRESULT STDMETHODCALLTYPE BeginTransaction() override {
    notify(QMX_EVENT_BEGIN);
    if (m_depth++ != 0) return S_OK;
    return m_list->Clear(0);
  }

  HRESULT STDMETHODCALLTYPE AddUndoItem(IQUndoItem* item) override {
    if (m_depth == 0 || !item) return S_OK;
    HRESULT hr = m_list->Add(item);
    return hr == E_OUTOFMEMORY ? hr : S_OK;
  }

  HRESULT STDMETHODCALLTYPE EndTransaction(LPCOLESTR name, DWORD mode) override {
    if (m_depth == 0) return E_UNEXPECTED;
    if (mode > QMX_END_JOIN) return E_INVALIDARG;
    notify(QMX_EVENT_END);
    if (--m_depth != 0) return S_OK;
    if (mode == QMX_END_FORGET_HISTORY) {
      if (m_layer) {
        HRESULT hr = m_layer->CommitStep(QMX_COMMIT_FORGET);
        if (FAILED(hr)) return hr;
      }
      removeRange(0, m_steps.size());
      m_position = 0;
      return S_OK;
    }
    try {
      return endWithStep(name, mode == QMX_END_JOIN);
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
  }

  HRESULT STDMETHODCALLTYPE CancelTransaction() override {
    if (m_depth == 0) return E_UNEXPECTED;
    notify(QMX_EVENT_CANCEL);
    if (--m_depth != 0) return S_FALSE;
    if (!m_layer) return S_OK;
    HRESULT hr = m_layer->CommitStep(QMX_COMMIT_ROLLBACK);
    if (FAILED(hr)) return hr;
    runCollected(Direction::Backward);
    return hr;
  }

  HRESULT STDMETHODCALLTYPE Undo(DWORD count) override {
    notify(QMX_EVENT_UNDO_REDO);
    count = std::min(count, GetUndoCount());
    HRESULT hr = E_FAIL;
    if (m_layer) {
      hr = m_layer->Step(-static_cast<LONG>(count));
      if (FAILED(hr)) {
        m_list->Reset(TRUE);
        return hr;
      }
    }
    m_list->Clear(0);
    m_position -= count;
    collectItems(m_position, m_position + count);
    runCollected(Direction::Backward);
    return hr;
  }

  HRESULT STDMETHODCALLTYPE Redo(DWORD count) override {
    notify(QMX_EVENT_UNDO_REDO);
    count = std::min(count, GetRedoCount());
    HRESULT hr = E_FAIL;
    if (m_layer) {
      hr = m_layer->Step(static_cast<LONG>(count));
      if (FAILED(hr)) return hr;
    }
    m_list->Clear(0);
    collectItems(m_position, m_position + count);
    m_position += count;
    runCollected(Direction::Forward);
    return hr;
  }

  HRESULT STDMETHODCALLTYPE GetUndoDescriptions(BSTR** names, DWORD count, DWORD* returned) override {
    return describe(names, std::min(count, GetUndoCount()), returned, Direction::Backward);
  }

  HRESULT STDMETHODCALLTYPE GetRedoDescriptions(BSTR** names, DWORD count, DWORD* returned) override {
    return describe(names, std::min(count, GetRedoCount()), returned, Direction::Forward);
  }

  DWORD STDMETHODCALLTYPE GetUndoCount() override { return static_cast<DWORD>(m_position); }
  DWORD STDMETHODCALLTYPE GetRedoCount() override { return static_cast<DWORD>(m_steps.size() - m_position); }

  HRESULT STDMETHODCALLTYPE SetUndoLimit(DWORD limit) override {
    if (m_layer) m_layer->SetOption(QMX_OPTION_UNDO_LIMIT, limit);
    m_undoLimit = limit;
    trimToLimit();
    return S_OK;
  }

  LONG STDMETHODCALLTYPE GetDepth() override { return m_depth; }

  HRESULT STDMETHODCALLTYPE Attach(IQDataLayer* layer, IQUndoItemList* list, IQTransactionListener* listener) override {
    if (!list) return E_INVALIDARG;
    replace(m_layer, layer);
    replace(m_list, list);
    replace(m_listener, listener);
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE RemoveSteps(DWORD first, DWORD end) override {
    if (first > end || end > m_steps.size()) return E_INVALIDARG;
    removeRange(first, end);
    return S_OK;
  }

  ~TransactionTool() {
    removeRange(0, m_steps.size());
    if (m_list) {
      m_list->Reset(TRUE);
      m_list->Release();
    }
    if (m_listener) m_listener->Release();
    if (m_layer) m_layer->Release();
    objectDestroyed();
  }

 private:
  enum class Direction { Forward, Backward };

  void notify(DWORD event) {
    if (m_listener) m_listener->OnTransactionEvent(this, event);
  }

  // The outermost End of modes 0 and 2. Everything that can fail for lack of
  // memory is prepared before the layer commits (invariant 1).
  HRESULT endWithStep(LPCOLESTR name, bool join) {
    IQUndoItem** collected = nullptr;
    DWORD collectedCount = 0;
    HRESULT hr = m_list->GetItems(&collected, &collectedCount);
    if (FAILED(hr)) return hr;
    if (!collected) collectedCount = 0;

    bool replacing = join && m_position > 0;
    UndoStep step;
    if (name) step.name = name;
    if (replacing) {
      const ItemVector& previous = m_steps[m_position - 1].items;
      step.items.reserve(previous.size() + collectedCount);
      step.items.assign(previous.begin(), previous.end());
    } else {
      step.items.reserve(collectedCount);
    }
    step.items.insert(step.items.end(), collected, collected + collectedCount);
    // A new step's place at the end is made now, so nothing can fail later.
    if (!replacing) m_steps.emplace_back();

    if (m_layer) {
      hr = m_layer->CommitStep(join ? QMX_COMMIT_JOIN : QMX_COMMIT);
      if (FAILED(hr)) {
        if (!replacing) m_steps.pop_back();
        return hr;
      }
    }
    // The references of the collected items pass to the step.
    m_list->Reset(FALSE);
    if (replacing) {
      removeRange(m_position, m_steps.size());
      // The replaced step's item references pass to the joined step as well.
      m_steps[m_position - 1] = std::move(step);
    } else {
      removeRange(m_position, m_steps.size() - 1);
      m_steps.back() = std::move(step);
    }
    m_position = m_steps.size();
    trimToLimit();
    return S_OK;
  }

  void removeRange(std::size_t first, std::size_t end) {
    if (first >= end) return;
    // Take the steps out before releasing: an item's clean-up may call back.
    std::vector<UndoStep, ModuleAllocator<UndoStep>> removed;
    try {
      removed.reserve(end - first);
      std::move(m_steps.begin() + first, m_steps.begin() + end, std::back_inserter(removed));
    } catch (const std::bad_alloc&) {
      for (std::size_t i = first; i < end; ++i) releaseItems(m_steps[i].items);
      m_steps.erase(m_steps.begin() + first, m_steps.begin() + end);
      return;
    }
    m_steps.erase(m_steps.begin() + first, m_steps.begin() + end);
    for (UndoStep& step : removed) releaseItems(step.items);
  }

  static void releaseItems(ItemVector& items) {
    for (IQUndoItem* item : items)
      if (item) item->Release();
    items.clear();
  }

  // The same rule as the layer's trim, so steps and records stay paired.
  void trimToLimit() {
    std::size_t n = m_steps.size();
    std::size_t limit = m_undoLimit;
    if (n <= limit) return;
    std::size_t redo = n - m_position;
    if (redo < limit) {
      removeRange(0, n - limit);
      m_position = limit - redo;
    } else {
      removeRange(m_position + limit, n);
      removeRange(0, m_position);
      m_position = 0;
    }
  }

  void collectItems(std::size_t first, std::size_t end) {
    for (std::size_t s = first; s < end; ++s)
      for (IQUndoItem* item : m_steps[s].items) m_list->Add(item);
  }

  // Runs the list's items (Undo last to first, or Redo first to last), then
  // releases them.
  void runCollected(Direction direction) {
    IQUndoItem** items = nullptr;
    DWORD count = 0;
    if (SUCCEEDED(m_list->GetItems(&items, &count)) && items) {
      // Copy first: an item may change the list while it runs.
      ItemVector snapshot;
      try {
        snapshot.assign(items, items + count);
      } catch (const std::bad_alloc&) {
        snapshot.clear();
      }
      if (direction == Direction::Backward) {
        for (std::size_t i = snapshot.size(); i-- > 0;)
          if (snapshot[i]) snapshot[i]->Undo();
      } else {
        for (IQUndoItem* item : snapshot)
          if (item) item->Redo();
      }
    }
    m_list->Reset(TRUE);
  }

  HRESULT describe(BSTR** names, DWORD count, DWORD* returned, Direction direction) {
    if (returned) *returned = 0;
    if (!names) return E_POINTER;
    *names = nullptr;
    auto* array = static_cast<BSTR*>(CoTaskMemAlloc(std::max<std::size_t>(count, 1) * sizeof(BSTR)));
    if (!array) return E_OUTOFMEMORY;
    for (DWORD i = 0; i < count; ++i) {
      const StepName& name = direction == Direction::Backward ? m_steps[m_position - 1 - i].name
                                                              : m_steps[m_position + i].name;
      array[i] = SysAllocStringLen(name.data(), static_cast<UINT>(name.size()));
      if (!array[i]) {
        for (DWORD j = 0; j < i; ++j) SysFreeString(array[j]);
        CoTaskMemFree(array);
        return E_OUTOFMEMORY;
      }
    }
    *names = array;
    if (returned) *returned = count;
    return S_OK;
  }

  LONG volatile m_refCount = 1;
  LONG m_depth = 0;
  // A deque: trimming to the undo limit removes the oldest step at every End.
  std::deque<UndoStep, ModuleAllocator<UndoStep>> m_steps;
  std::size_t m_position = 0;
  IQDataLayer* m_layer = nullptr;
  IQTransactionListener* m_listener = nullptr;
  IQUndoItemList* m_list = nullptr;
  DWORD m_undoLimit = QMX_NO_UNDO_LIMIT;
};

}  // namespace

}  // namespace qmx

HRESULT _qmx_CreateTransactionToolEx(IQTransactionTool** tool, IQDataLayer* layer, IQUndoItemList* list,
                                     IQTransactionListener* listener) {
  if (!tool) return E_POINTER;
  *tool = nullptr;
  IQUndoItemList* ownList = nullptr;
  if (!list) {
    ownList = qmx::createUndoItemList();
    if (!ownList) return E_OUTOFMEMORY;
    list = ownList;
  }
  auto* created = qmx::makeObject<qmx::TransactionTool>();
  if (created) created->Attach(layer, list, listener);
  // The tool holds the only reference on a list of its own.
  if (ownList) ownList->Release();
  if (!created) return E_OUTOFMEMORY;
  *tool = created;
  return S_OK;
}

HRESULT _qmx_CreateTransactionTool(IQTransactionTool** tool, IQDataLayer* layer, IQUndoItemList* list) {
  return _qmx_CreateTransactionToolEx(tool, layer, list, nullptr);
}
