#include "writer/transfer/export/export_register.h"

#include <algorithm>
#include <new>

#include "platform/base/sync.h"
#include "writer/transfer/export/live_objects.h"

QExportRegister* QExportRegister::create() { return new (std::nothrow) QExportRegister(); }

QExportRegister::QExportRegister() { VynioObjectCreated(); }

QExportRegister::~QExportRegister() {
  for (IQExportWriter* writer : m_writers) writer->Release();
  VynioObjectDestroyed();
}

HRESULT QExportRegister::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IQExportRegister) {
    *object = static_cast<IQExportRegister*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG QExportRegister::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&m_refs)); }

ULONG QExportRegister::Release() {
  LONG count = InterlockedDecrement(&m_refs);
  if (count == 0) delete this;
  return static_cast<ULONG>(count);
}

HRESULT QExportRegister::Add(IQExportWriter* writer) {
  // A null entry would later be called by GetEntries' receivers.
  if (writer == nullptr) return E_INVALIDARG;
  try {
    m_writers.push_back(writer);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  writer->AddRef();
  return S_OK;
}

HRESULT QExportRegister::GetEntries(IQExportWriter** writers, ULONG capacity, ULONG* copied) {
  if (writers == nullptr || capacity == 0) return E_INVALIDARG;
  const ULONG n = std::min<ULONG>(capacity, static_cast<ULONG>(m_writers.size()));
  for (ULONG i = 0; i < n; ++i) {
    writers[i] = m_writers[i];
    writers[i]->AddRef();
  }
  if (copied != nullptr) *copied = n;
  return S_OK;
}

HRESULT QExportRegister::GetCount(ULONG* count) {
  if (count != nullptr) *count = static_cast<ULONG>(m_writers.size());
  return S_OK;
}

HRESULT _TxCreateExportRegister(IQExportRegister** exportRegister) {
  if (exportRegister == nullptr) return E_POINTER;
  *exportRegister = QExportRegister::create();
  return *exportRegister != nullptr ? S_OK : E_OUTOFMEMORY;
}
