#include "sheet/core/core_classes.h"

namespace nyxcore {

HRESULT CoreUtility::QueryInterface(REFIID iid, void** out) { return queryOne(this, IID_INYX_CoreUtility, iid, out); }

HRESULT CoreUtility::GetCount(INT* count) {
  if (count == nullptr) return E_INVALIDARG;
  *count = static_cast<INT>(m_items.size());
  return S_OK;
}

HRESULT CoreUtility::GetItem(INT index, CellArea** item) {
  if (item == nullptr) return E_INVALIDARG;
  *item = index >= 0 && static_cast<std::size_t>(index) < m_items.size() ? &m_items[static_cast<std::size_t>(index)]
                                                                         : nullptr;
  return S_OK;
}

HRESULT CoreUtility::SetItem(INT index, const CellArea* item) {
  if (item == nullptr) return E_INVALIDARG;
  if (index >= 0 && static_cast<std::size_t>(index) < m_items.size()) {
    m_items[static_cast<std::size_t>(index)] = *item;
    return S_OK;
  }
  return Append(item);
}

HRESULT CoreUtility::Clear() {
  m_items.clear();
  return S_OK;
}

HRESULT CoreUtility::Clone(INYX_CoreUtility** list) {
  if (list == nullptr) return E_INVALIDARG;
  *list = nullptr;
  return guarded([&] {
    CoreUtility* copy = CreateCoreUtility();
    try {
      copy->m_items = m_items;
    } catch (...) {
      copy->Release();
      return E_OUTOFMEMORY;
    }
    *list = copy;
    return S_OK;
  });
}

HRESULT CoreUtility::Assign(INYX_CoreUtility* source) {
  if (source == nullptr) return E_INVALIDARG;
  if (source == this) return S_OK;
  Clear();
  return AppendFrom(source);
}

HRESULT CoreUtility::Append(const CellArea* item) {
  if (item == nullptr) return E_INVALIDARG;
  return guarded([&] {
    m_items.push_back(*item);
    return S_OK;
  });
}

HRESULT CoreUtility::AppendFrom(INYX_CoreUtility* source) {
  if (source == nullptr) return E_INVALIDARG;
  return guarded([&] {
    INT count = 0;
    HRESULT hr = source->GetCount(&count);
    if (FAILED(hr)) return hr;
    for (INT i = 0; i < count; ++i) {
      CellArea* item = nullptr;
      hr = source->GetItem(i, &item);
      if (FAILED(hr)) return hr;
      if (item != nullptr) m_items.push_back(*item);
    }
    return S_OK;
  });
}

HRESULT CoreUtility::RemoveAt(INT index) {
  if (index >= 0 && static_cast<std::size_t>(index) < m_items.size()) m_items.erase(m_items.begin() + index);
  return S_OK;
}

CoreUtility* CreateCoreUtility() { return createCounted<CoreUtility>(); }

IUnknown* ObjectSlots::GetSlot(INT index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= m_slots.size()) raise(NYX_E_OUTOFRANGE);
  IUnknown* object = m_slots[static_cast<std::size_t>(index)];
  if (object != nullptr) object->AddRef();
  return object;
}

void ObjectSlots::SetSlot(INT index, IUnknown* object) {
  if (index < 0 || static_cast<std::size_t>(index) >= m_slots.size()) raise(NYX_E_OUTOFRANGE);
  if (object != nullptr) object->AddRef();
  IUnknown* old = m_slots[static_cast<std::size_t>(index)];
  m_slots[static_cast<std::size_t>(index)] = object;
  if (old != nullptr) old->Release();
}

void ObjectSlots::ReleaseAllSlots() {
  std::vector<IUnknown*> slots;
  slots.swap(m_slots);
  for (IUnknown* object : slots)
    if (object != nullptr) object->Release();
}

}  // namespace nyxcore
