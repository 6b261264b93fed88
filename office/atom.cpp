// The atom exports: allocation in a layer, the modify protocol and the header
// accessors. Every atom argument is a payload pointer; a null one is refused.

#include <cstring>

#include "office/atom_block.h"
#include "office/data_layer_object.h"
#include "office/module_memory.h"

namespace qmx {

void* allocateAtomBlock(DWORD size, IQDataLayer* layer, DWORD flags, LONG count) {
  void* block = allocateMemory(sizeof(QmxAtomHeader) + size);
  if (!block) return nullptr;
  auto* header = static_cast<QmxAtomHeader*>(block);
  header->layer = layer;
  header->flags = flags;
  header->count = count;
  return header + 1;
}

void freeAtomBlock(void* payload) { freeMemory(headerOf(payload)); }

void releaseHeldAtom(void* payload) {
  QmxAtomHeader* header = headerOf(payload);
  if (--header->count != 0) return;
  header->flags &= ~QMX_ATOM_BACKUP_PENDING;
  atomInterface(payload)->DestroyAtom();
  freeAtomBlock(payload);
}

void swapPayloads(void* first, void* second, std::size_t byteCount) {
  // A fixed buffer on the stack: swapping can never fail for lack of memory.
  unsigned char scratch[256];
  auto* a = static_cast<unsigned char*>(first);
  auto* b = static_cast<unsigned char*>(second);
  while (byteCount > 0) {
    std::size_t length = byteCount < sizeof(scratch) ? byteCount : sizeof(scratch);
    std::memcpy(scratch, a, length);
    std::memcpy(a, b, length);
    std::memcpy(b, scratch, length);
    a += length;
    b += length;
    byteCount -= length;
  }
}

}  // namespace qmx

using qmx::headerOf;

HRESULT _qmx_AllocAtom(DWORD size, IQDataLayer* layer, void** atom) {
  if (!atom) return E_POINTER;
  *atom = nullptr;
  if (size > QMX_ATOM_MAX_SIZE) return E_FAIL;
  if (!layer) return E_INVALIDARG;
  return static_cast<qmx::DataLayer*>(layer)->allocateAtom(size, atom);
}

HRESULT _qmx_AllocAtom2(DWORD size, void* sibling, void** atom) {
  if (!atom) return E_POINTER;
  *atom = nullptr;
  if (!sibling || !(headerOf(sibling)->flags & QMX_ATOM_OWNED)) return E_INVALIDARG;
  return _qmx_AllocAtom(size, headerOf(sibling)->layer, atom);
}

HRESULT _qmx_FreeAtom(void* atom) {
  if (atom) qmx::freeAtomBlock(atom);
  return S_OK;
}

HRESULT _qmx_LogConstructedAtom(void*) { return S_OK; }

HRESULT _qmx_ForceModifyAtom(void* atom) {
  if (!atom) return E_INVALIDARG;
  QmxAtomHeader* header = headerOf(atom);
  if (!(header->flags & QMX_ATOM_OWNED)) return E_ACCESSDENIED;
  return static_cast<qmx::DataLayer*>(header->layer)->backUp(atom);
}

HRESULT _qmx_BeforeModifyAtom(void* atom) {
  if (!atom) return E_INVALIDARG;
  if (!(headerOf(atom)->flags & QMX_ATOM_BACKUP_PENDING)) return S_FALSE;
  return _qmx_ForceModifyAtom(atom);
}

LONG _qmx_IncrementAtomRef(void* atom) { return atom ? ++headerOf(atom)->count : 0; }

LONG _qmx_DecrementAtomRef(void* atom) { return atom ? --headerOf(atom)->count : 0; }

DWORD _qmx_IsOriginalAtom(void* atom) { return atom ? headerOf(atom)->flags & QMX_ATOM_OWNED : 0; }

IQDataLayer* _qmx_GetDataLayer(void* atom) { return atom ? headerOf(atom)->layer : nullptr; }

HRESULT _qmx_SetAtomCharacter(void* atom, DWORD mask, BOOL set) {
  if (!atom) return E_INVALIDARG;
  if (!(mask & QMX_ATOM_ALLOCATED)) return E_ACCESSDENIED;
  QmxAtomHeader* header = headerOf(atom);
  header->flags = set ? header->flags | mask : header->flags & ~mask;
  return S_OK;
}

HRESULT _qmx_GetAtomCharacter(void* atom, DWORD mask, DWORD* value) {
  if (!value) return E_POINTER;
  *value = 0;
  if (!atom) return E_INVALIDARG;
  *value = headerOf(atom)->flags & mask;
  return S_OK;
}

// Diagnostics entry points that this module does not provide.
HRESULT _qmx_CreateImage(void*, void*) { return E_NOTIMPL; }
HRESULT _qmx_DataLayerLogPerformance(void*, void*, void*) { return E_NOTIMPL; }
HRESULT _qmx_DataLayerFlushLog(void*) { return E_NOTIMPL; }
HRESULT _qmx_AtomClassStat(void*, void*) { return E_NOTIMPL; }
HRESULT _qmx_CreateAtomClassDbgInfo(void*, void*) { return E_NOTIMPL; }
