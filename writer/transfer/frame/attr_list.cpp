#include "writer/transfer/frame/attr_list.h"

#include <new>

#include "platform/base/sync.h"

QPlainAttrList* QPlainAttrList::create() { return new (std::nothrow) QPlainAttrList(); }

QPlainAttrList::~QPlainAttrList() {
  for (Entry& entry : m_entries) {
    if (entry.value.vt == VT_QATTRLIST) {
      if (IQAttrList* nested = QAttrListOfValue(&entry.value)) nested->Release();
      VariantInit(&entry.value);
    } else {
      VariantClear(&entry.value);
    }
  }
}

HRESULT QPlainAttrList::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IQAttrList) {
    *object = static_cast<IQAttrList*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG QPlainAttrList::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&m_refs)); }

ULONG QPlainAttrList::Release() {
  LONG count = InterlockedDecrement(&m_refs);
  if (count == 0) delete this;
  return static_cast<ULONG>(count);
}

ULONG QPlainAttrList::GetCount() { return static_cast<ULONG>(m_entries.size()); }

HRESULT QPlainAttrList::GetAt(ULONG index, LONG* id, VARIANT** value) {
  if (index >= m_entries.size()) return QATTRLIST_E_INDEX;
  Entry& entry = m_entries[index];
  if (id != nullptr) *id = static_cast<LONG>(entry.id);
  if (value != nullptr) *value = &entry.value;
  return S_OK;
}

LONG QPlainAttrList::Find(DWORD id, VARIANT** value) {
  for (size_t i = 0; i < m_entries.size(); ++i) {
    if (m_entries[i].id == id) {
      if (value != nullptr) *value = &m_entries[i].value;
      return static_cast<LONG>(i);
    }
  }
  return -1;
}

HRESULT QPlainAttrList::add(DWORD id, const VARIANT* value) {
  if (value == nullptr) return E_INVALIDARG;
  Entry entry{id, {}};
  VariantInit(&entry.value);
  if (value->vt == VT_QATTRLIST) {
    IQAttrList* nested = QAttrListOfValue(value);
    if (nested == nullptr) return E_INVALIDARG;
    nested->AddRef();
    entry.value.vt = VT_QATTRLIST;
    entry.value.punkVal = nested;
  } else {
    HRESULT hr = VariantCopy(&entry.value, value);
    if (FAILED(hr)) return hr;
  }
  try {
    m_entries.push_back(entry);
  } catch (const std::bad_alloc&) {
    if (entry.value.vt == VT_QATTRLIST)
      QAttrListOfValue(&entry.value)->Release();
    else
      VariantClear(&entry.value);
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

HRESULT QPlainAttrList::addLong(DWORD id, LONG value) {
  VARIANT v = platform::makeI4(value);
  return add(id, &v);
}

HRESULT QPlainAttrList::addString(DWORD id, const OLECHAR* text) {
  VARIANT v = platform::makeBstr(text);
  HRESULT hr = add(id, &v);
  VariantClear(&v);
  return hr;
}

HRESULT QPlainAttrList::addList(DWORD id, IQAttrList* list) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_QATTRLIST;
  v.punkVal = list;
  return add(id, &v);
}

HRESULT QEmptyAttrList::QueryInterface(REFIID, void** object) {
  if (object != nullptr) *object = nullptr;
  return E_NOTIMPL;
}

HRESULT QEmptyAttrList::GetAt(ULONG, LONG*, VARIANT**) { return QATTRLIST_E_INDEX; }

LONG QEmptyAttrList::Find(DWORD, VARIANT**) { return -1; }
