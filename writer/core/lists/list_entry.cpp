#include "writer/core/lists/list_entry.h"

#include "platform/base/com_ptr.h"

namespace vynlists {

namespace {

// Answered only by list entries, so that a range's payload is known for one.
constexpr IID kIidListEntry = {0x7C1E42A0, 0x3B5D, 0x4F0E, {0x9A, 0x61, 0x2D, 0x84, 0x0B, 0x5E, 0x13, 0xC7}};

}  // namespace

ListEntry* ListEntry::create(void* sibling, ListTemplate* owner, LONG level, LONG mode, LONG value) {
  void* payload = nullptr;
  HRESULT hr = _qmx_AllocAtom2(sizeof(ListEntry), sibling, &payload);
  if (FAILED(hr)) fail(hr == E_INVALIDARG ? E_FAIL : E_OUTOFMEMORY);
  auto* entry = new (payload) ListEntry();
  entry->owner = owner;
  entry->level = level;
  entry->mode = mode;
  entry->value = value;
  // The layer's list of new atoms keeps the second reference until the
  // transaction ends.
  return entry;
}

ListEntry* ListEntry::fromRange(IQRangeClass* range) {
  if (!range) return nullptr;
  platform::ComPtr<IUnknown> data;
  if (FAILED(range->GetData(data.put())) || !data) return nullptr;
  platform::ComPtr<IQmxAtom> atom;
  if (FAILED(data->QueryInterface(kIidListEntry, reinterpret_cast<void**>(atom.put())))) return nullptr;
  // The range keeps the entry alive.
  return static_cast<ListEntry*>(atom.get());
}

HRESULT ListEntry::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IID_IQmxAtom || iid == IID_IUnknown || iid == kIidListEntry) {
    *object = static_cast<IQmxAtom*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

HRESULT ListEntry::GetAtomClassInfo(AtomClassInfo* info) {
  if (!info) return E_POINTER;
  *info = {sizeof(ListEntry), sizeof(ListEntry), 0, &ListEntry::copy};
  return S_OK;
}

HRESULT ListEntry::copy(void* destination, void* source) {
  auto* from = static_cast<ListEntry*>(source);
  auto* to = new (destination) ListEntry();
  to->range = from->range;
  to->owner = from->owner;
  to->level = from->level;
  to->mode = from->mode;
  to->value = from->value;
  to->number = from->number;
  to->next = from->next;
  to->prev = from->prev;
  to->head = from->head;
  to->reserved8 = from->reserved8;
  to->state = from->state;
  return S_OK;
}

}  // namespace vynlists
