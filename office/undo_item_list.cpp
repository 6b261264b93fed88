// UndoItemList: the default collector of a transaction's undo items.

#include "office/undo_item_list.h"

#include <new>
#include <vector>

#include "office/module_memory.h"
#include "office/module_state.h"
#include "platform/base/sync.h"

namespace qmx {

namespace {

class UndoItemList final : public IQUndoItemList {
 public:
  UndoItemList() { objectCreated(); }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IQUndoItemList || iid == IID_IUnknown) {
      *object = static_cast<IQUndoItemList*>(this);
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

  HRESULT STDMETHODCALLTYPE Clear(DWORD) override { return Reset(TRUE); }

  HRESULT STDMETHODCALLTYPE Add(IQUndoItem* item) override {
    if (!item) return E_INVALIDARG;
    try {
      m_items.push_back(item);
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
    item->AddRef();
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE GetItems(IQUndoItem*** items, DWORD* count) override {
    if (!items || !count) return E_POINTER;
    *items = m_items.data();
    *count = static_cast<DWORD>(m_items.size());
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE Reset(BOOL release) override {
    // Swap the items out first: an item's clean-up may add to this list.
    std::vector<IQUndoItem*, ModuleAllocator<IQUndoItem*>> items;
    items.swap(m_items);
    if (release) {
      for (IQUndoItem* item : items)
        if (item) item->Release();
    }
    // Keep the array's capacity for the next transaction.
    items.clear();
    if (m_items.empty()) m_items.swap(items);
    return S_OK;
  }

  // Frees the array; the items were handed on or released by the owner.
  ~UndoItemList() { objectDestroyed(); }

 private:
  LONG volatile m_refCount = 1;
  std::vector<IQUndoItem*, ModuleAllocator<IQUndoItem*>> m_items;
};

}  // namespace

IQUndoItemList* createUndoItemList() { return makeObject<UndoItemList>(); }

}  // namespace qmx
