#include "writer/transfer/import/import_register.h"

#include <new>

#include "writer/transfer/export/live_objects.h"
#include "writer/transfer/import/main_reader.h"

namespace vynimport {

QImportRegister* QImportRegister::create() { return new (std::nothrow) QImportRegister(); }

QImportRegister::QImportRegister() { VynioObjectCreated(); }

QImportRegister::~QImportRegister() {
  for (IQImportReader*& slot : m_slots) {
    if (slot) slot->Release();
    slot = nullptr;
  }
  VynioObjectDestroyed();
}

HRESULT QImportRegister::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IQImportRegister) {
    *object = static_cast<IQImportRegister*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG QImportRegister::AddRef() { return static_cast<ULONG>(__atomic_add_fetch(&m_refs, 1, __ATOMIC_SEQ_CST)); }

ULONG QImportRegister::Release() {
  LONG left = __atomic_sub_fetch(&m_refs, 1, __ATOMIC_SEQ_CST);
  if (left == 0) delete this;
  return static_cast<ULONG>(left);
}

HRESULT QImportRegister::SetHandler(LONG index, IQImportReader* reader) {
  if (index < 0 || index >= VYN_IMPORT_SLOTS) return E_ACCESSDENIED;
  if (reader) reader->AddRef();
  IQImportReader* previous = m_slots[index];
  m_slots[index] = reader;
  if (previous) previous->Release();
  return S_OK;
}

HRESULT QImportRegister::GetHandler(LONG index, IQImportReader** reader) {
  if (!reader) return E_INVALIDARG;
  *reader = nullptr;
  if (index < 0 || index >= VYN_IMPORT_SLOTS) return E_ACCESSDENIED;
  if (m_slots[index]) m_slots[index]->AddRef();
  *reader = m_slots[index];
  return S_OK;
}

}  // namespace vynimport

HRESULT _TxCreateImportRegister(IQImportRegister** importRegister) {
  if (!importRegister) return E_INVALIDARG;
  *importRegister = nullptr;
  vynimport::QImportRegister* created = vynimport::QImportRegister::create();
  if (!created) return E_OUTOFMEMORY;
  vynimport::QMainReader* reader = vynimport::QMainReader::create();
  if (!reader) {
    created->Release();
    return E_OUTOFMEMORY;
  }
  created->SetHandler(VYN_IMPORT_MAIN, reader);
  reader->Release();
  *importRegister = created;
  return S_OK;
}
