// SelectionStateAtom: see selection_state_atom.h.

#include "writer/core/undo/selection_state_atom.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace vyn::undo {

SelectionStateAtom* SelectionStateAtom::create(IQDataLayer* layer, HRESULT* result) {
  void* payload = nullptr;
  HRESULT hr = layer ? _qmx_AllocAtom(sizeof(SelectionStateAtom), layer, &payload) : E_INVALIDARG;
  if (result) *result = hr;
  if (FAILED(hr) || !payload) return nullptr;
  return new (payload) SelectionStateAtom();
}

HRESULT SelectionStateAtom::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IQmxAtom) {
    *object = static_cast<IQmxAtom*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG SelectionStateAtom::AddRef() { return static_cast<ULONG>(_qmx_IncrementAtomRef(this)); }
ULONG SelectionStateAtom::Release() { return QmxReleaseAtom(this); }

HRESULT SelectionStateAtom::GetAtomClassInfo(AtomClassInfo* info) {
  if (!info) return E_POINTER;
  *info = {sizeof(SelectionStateAtom), sizeof(SelectionStateAtom), 0, &SelectionStateAtom::copy};
  return S_OK;
}

HRESULT SelectionStateAtom::DestroyAtom() {
  std::free(m_bytes);
  m_bytes = nullptr;
  m_size = 0;
  return S_OK;
}

HRESULT SelectionStateAtom::Dump(void*) { return E_NOTIMPL; }

HRESULT SelectionStateAtom::copy(void* destination, void* source) {
  const auto* from = static_cast<const SelectionStateAtom*>(source);
  BYTE* bytes = nullptr;
  if (from->m_size) {
    bytes = static_cast<BYTE*>(std::malloc(from->m_size));
    if (!bytes) return E_OUTOFMEMORY;
    std::memcpy(bytes, from->m_bytes, from->m_size);
  }
  auto* to = new (destination) SelectionStateAtom();
  to->m_size = from->m_size;
  to->m_bytes = bytes;
  return S_OK;
}

HRESULT SelectionStateAtom::store(const BYTE* bytes, DWORD size) {
  BYTE* fresh = nullptr;
  if (size != m_size && size) {
    fresh = static_cast<BYTE*>(std::malloc(size));
    if (!fresh) return E_OUTOFMEMORY;
  }
  if (QmxAtomNeedsBackup(this) && FAILED(_qmx_ForceModifyAtom(this))) {
    std::free(fresh);
    return E_ACCESSDENIED;
  }
  if (size != m_size) {
    std::free(m_bytes);
    m_bytes = fresh;
    m_size = size;
  }
  if (size) std::memcpy(m_bytes, bytes, size);
  return S_OK;
}

}  // namespace vyn::undo
