// QVynUndoItemList: the undo items of the open transaction, grouped by kind
// in the order each kind first came, each group in the order of its items.
//
// Invariants:
//  1. Each entry holds one reference on its item.
//  2. An item is merged into only when this list made it (a clone); any
//     other item may belong to a committed step (the transaction tool hands
//     a step's items back here to replay them), so it is cloned before the
//     first merge and the clone takes its place. A step's items therefore
//     never change after the step was committed.
//  3. The array GetItems hands out holds no references of its own.

#include <algorithm>

#include "writer/core/undo/undo_items.h"

namespace vyn::undo {

namespace {

class UndoItemList final : public CountedObject<IQUndoItemList> {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IQUndoItemList) {
      *object = static_cast<IQUndoItemList*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }

  // Begins a transaction's collection. Whether items are cloned before a
  // merge does not depend on the argument (invariant 2).
  HRESULT STDMETHODCALLTYPE Clear(DWORD) override { return Reset(TRUE); }

  HRESULT STDMETHODCALLTYPE Add(IQUndoItem* item) override {
    if (!item) return E_INVALIDARG;
    DWORD kind = 0;
    if (FAILED(item->GetKind(&kind))) kind = 0;
    try {
      auto group = std::find_if(m_groups.begin(), m_groups.end(), [&](const Group& g) { return g.kind == kind; });
      if (group == m_groups.end()) {
        m_groups.push_back(Group{kind, {}});
        group = m_groups.end() - 1;
      }
      if (!group->entries.empty() && mergeIntoLast(*group, item)) return S_OK;
      group->entries.push_back(Entry{item, false});
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
    item->AddRef();
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE GetItems(IQUndoItem*** items, DWORD* count) override {
    if (!items || !count) return E_POINTER;
    *items = nullptr;
    *count = 0;
    try {
      m_flat.clear();
      for (const Group& group : m_groups)
        for (const Entry& entry : group.entries) m_flat.push_back(entry.item);
    } catch (const std::bad_alloc&) {
      m_flat.clear();
      return E_OUTOFMEMORY;
    }
    *items = m_flat.data();
    *count = static_cast<DWORD>(m_flat.size());
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE Reset(BOOL release) override {
    // Taken out first: an item's clean-up may reach this list again.
    std::vector<Group> groups;
    groups.swap(m_groups);
    m_flat.clear();
    if (release) {
      for (Group& group : groups)
        for (Entry& entry : group.entries) entry.item->Release();
    }
    return S_OK;
  }

  ~UndoItemList() override { Reset(TRUE); }

 private:
  struct Entry {
    IQUndoItem* item;
    bool ownClone;  // made by this list (invariant 2)
  };
  struct Group {
    DWORD kind;
    std::vector<Entry> entries;
  };

  // True when the group's last item took the new one in.
  static bool mergeIntoLast(Group& group, IQUndoItem* item) {
    Entry& last = group.entries.back();
    IQVynUndoItem* target = mergeable(last.item);
    if (!target) return false;
    bool merged = false;
    if (target->CanMerge(item)) {
      if (!last.ownClone) {
        IQUndoItem* copy = nullptr;
        if (SUCCEEDED(target->Clone(&copy)) && copy) {
          target->Release();
          target = mergeable(copy);
          last.item->Release();
          last.item = copy;
          last.ownClone = true;
        }
      }
      merged = last.ownClone && target && SUCCEEDED(target->Merge(item));
    }
    if (target) target->Release();
    return merged;
  }

  // The item's merging face with a reference, or null.
  static IQVynUndoItem* mergeable(IQUndoItem* item) {
    void* face = nullptr;
    if (FAILED(item->QueryInterface(IID_IQVynUndoItem, &face))) return nullptr;
    return static_cast<IQVynUndoItem*>(face);
  }

  std::vector<Group> m_groups;
  std::vector<IQUndoItem*> m_flat;  // invariant 3
};

}  // namespace

IQUndoItemList* createUndoItemList() { return new (std::nothrow) UndoItemList(); }

}  // namespace vyn::undo
