#include "writer/ui/service_registry.h"

#include <new>

#include "writer/ui/live_objects.h"

std::size_t& vynuiLiveObjects() {
  static std::size_t count = 0;
  return count;
}

ServiceRegistry* ServiceRegistry::Create() { return new (std::nothrow) ServiceRegistry(); }

ServiceRegistry::ServiceRegistry() {
  m_services.reserve(100);
  ++vynuiLiveObjects();
}

ServiceRegistry::~ServiceRegistry() {
  for (auto& [iid, object] : m_services)
    if (object) object->Release();
  --vynuiLiveObjects();
}

ULONG ServiceRegistry::Release() {
  const ULONG refs = --m_refs;
  if (refs == 0) delete this;
  return refs;
}

HRESULT ServiceRegistry::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  // The registry's own ids come first: an object registered under IUnknown is
  // never reached this way.
  if (iid == IID_IUnknown || iid == IID_IQServiceRegistry) {
    *object = static_cast<IQServiceRegistry*>(this);
    AddRef();
    return S_OK;
  }
  return QueryService(iid, object);
}

HRESULT ServiceRegistry::RegisterService(REFIID iid, IUnknown* object) {
  if (m_services.count(iid)) return S_OK;  // the first registration stays
  try {
    m_services.emplace(iid, object);
  } catch (...) {
    return E_OUTOFMEMORY;
  }
  if (object) object->AddRef();
  return S_OK;
}

HRESULT ServiceRegistry::RevokeService(REFIID iid) {
  auto it = m_services.find(iid);
  if (it == m_services.end()) return E_INVALIDARG;
  IUnknown* object = it->second;
  m_services.erase(it);
  if (object) object->Release();
  return S_OK;
}

HRESULT ServiceRegistry::QueryService(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  auto it = m_services.find(iid);
  if (it == m_services.end() || !it->second) {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  return it->second->QueryInterface(iid, object);
}
