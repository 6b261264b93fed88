#include "writer/model/formatting/detached_source.h"

#include "foundation/allocator.h"
#include "platform/base/sync.h"
#include "writer/model/formatting/attr_read.h"
#include "writer/model/formatting/undo_step.h"

namespace vyn {

DetachedAttrSource* CreateDetachedAttrSource() { return new DetachedAttrSource(); }

void* DetachedAttrSource::operator new(std::size_t size) noexcept { return _XFastAllocate(static_cast<UINT>(size)); }
void DetachedAttrSource::operator delete(void* block, std::size_t size) noexcept {
  _XFastDeallocate(block, static_cast<UINT>(size));
}

DetachedAttrSource::DetachedAttrSource() { moduleLock(); }

DetachedAttrSource::~DetachedAttrSource() {
  if (m_own != nullptr) m_own->Release();
  if (m_reference != nullptr) m_reference->Release();
  moduleUnlock();
}

HRESULT DetachedAttrSource::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IQAttrSource) {
    *object = static_cast<IQAttrSource*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG DetachedAttrSource::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&m_refs)); }

ULONG DetachedAttrSource::Release() {
  LONG count = InterlockedDecrement(&m_refs);
  if (count == 0) delete this;
  return static_cast<ULONG>(count);
}

void DetachedAttrSource::fill(QAttrBag* bag) {
  if (bag != nullptr) {
    bag->AddRef();
    bag->AddRef();
  }
  if (m_own != nullptr) m_own->Release();
  if (m_reference != nullptr) m_reference->Release();
  m_own = bag;
  m_reference = bag;
}

HRESULT DetachedAttrSource::GetAttrs(QAttrBag** bag, LONG* pair, LONG, LONG difference) {
  if (bag == nullptr) return E_POINTER;
  if (m_own != nullptr) m_own->AddRef();
  if (*bag != nullptr) (*bag)->Release();
  *bag = m_own;
  if (difference != 0 && *bag != nullptr) {
    HRESULT hr = AttrBagMakeUnique(bag);
    if (FAILED(hr)) return hr;
    QAttrBag* out = *bag;
    for (DWORD index = 0; index < out->table->count; ++index) {
      DWORD id = out->table->entries[index].id;
      if (AttrBagLookup(out, id) == nullptr) continue;
      DWORD inherited = 0;
      AttrValue reference = m_reference != nullptr ? AttrBagGetInherited(m_reference, id, &inherited)
                                                   : out->table->entries[index].defaultValue;
      if (attrValuesEqual(id, *AttrBagLookup(out, id), reference)) {
        hr = AttrBagRemove(out, id);
        if (FAILED(hr)) return hr;
      }
    }
  }
  if (pair != nullptr) {
    pair[0] = 0;
    pair[1] = VYN_UNDEFINED;
  }
  return S_OK;
}

HRESULT DetachedAttrSource::ApplyAttrs(QAttrBag* bag, LONG) {
  if (bag == nullptr) return E_INVALIDARG;
  if (m_own == nullptr) {
    HRESULT hr = AttrBagCreate(bag->table, &m_own);
    if (FAILED(hr)) return hr;
  }
  HRESULT hr = AttrBagMakeUnique(&m_own);
  if (FAILED(hr)) return hr;
  return AttrBagCopyInto(bag, m_own);
}

HRESULT DetachedAttrSource::CopyAttrs(const LONG* count, const DWORD* ids, IQAttrSource* other) {
  if (count == nullptr || other == nullptr || (*count > 0 && ids == nullptr)) return E_INVALIDARG;
  BagRef theirs;
  HRESULT hr = other->GetAttrs(theirs.put(), nullptr, QATTR_GET_MERGED, 0);
  if (FAILED(hr)) return hr;
  if (theirs.get() == nullptr) return E_FAIL;
  if (m_own == nullptr) {
    hr = AttrBagCreate(theirs.get()->table, &m_own);
    if (FAILED(hr)) return hr;
  }
  for (LONG i = 0; i < *count; ++i) {
    DWORD inherited = 0;
    AttrValue value = AttrBagGetInherited(theirs.get(), ids[i], &inherited);
    hr = AttrBagMakeUnique(&m_own);
    if (SUCCEEDED(hr)) hr = AttrBagSet(m_own, ids[i], value);
    if (FAILED(hr)) break;
  }
  return hr;
}

}  // namespace vyn
