#include "nyxalgo.h"
#include "sheet/core/core_application.h"
#include "sheet/core/core_classes.h"

namespace nyxcore {

HRESULT queryOne(IUnknown* self, REFIID own, REFIID iid, void** out) {
  if (out == nullptr) return E_INVALIDARG;
  if (iid == IID_IUnknown || iid == own) {
    self->AddRef();
    *out = self;
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

CoreWordHolder::~CoreWordHolder() {
  if (m_token != nullptr) DestroyExecToken(m_token);
}

HRESULT CoreWordHolder::QueryInterface(REFIID iid, void** out) { return queryOne(this, IID_INYX_ValueHolder, iid, out); }

HRESULT CoreWordHolder::SetToken(ExecToken* token) {
  m_token = token;
  return S_OK;
}

HRESULT CoreWordHolder::GetToken(ExecToken** token) {
  if (token == nullptr) return E_INVALIDARG;
  *token = m_token;
  return S_OK;
}

HRESULT CoreWordHolder::TakeToken(ExecToken** token) {
  if (token == nullptr) return E_INVALIDARG;
  *token = m_token;
  m_token = nullptr;
  return S_OK;
}

HRESULT CoreStoreService::QueryInterface(REFIID iid, void** out) { return queryOne(this, IID_INYX_CoreStore, iid, out); }
HRESULT CoreStyleTable::QueryInterface(REFIID iid, void** out) { return queryOne(this, IID_INYX_CoreStyleTable, iid, out); }

namespace {

template <class T>
IUnknown* make() {
  return createCounted<T>();
}

struct ClassEntry {
  const CLSID* clsid;
  IUnknown* (*create)();
};

// Tested in this order.
constexpr ClassEntry kClasses[] = {
    {&CLSID_NyxCoreUtility, &make<CoreUtility>},
    {&CLSID_NyxCoreApplication, &make<CoreApplication>},
    {&CLSID_NyxCoreStore, &make<CoreStoreService>},
    {&CLSID_NyxCoreStyleTable, &make<CoreStyleTable>},
    {&CLSID_NyxValueHolder, &make<CoreWordHolder>},
};

}  // namespace

}  // namespace nyxcore

HRESULT CreateNYXObject(REFCLSID clsid, REFIID iid, void** object) {
  if (object == nullptr) return E_INVALIDARG;
  return nyxcore::guarded([&]() -> HRESULT {
    for (const auto& entry : nyxcore::kClasses) {
      if (*entry.clsid != clsid) continue;
      IUnknown* created = entry.create();
      HRESULT hr = created->QueryInterface(iid, object);
      created->Release();
      return hr;
    }
    return E_NOTIMPL;
  });
}

