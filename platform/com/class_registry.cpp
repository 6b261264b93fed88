#include "platform/com/class_registry.h"

#include <atomic>
#include <mutex>
#include <new>
#include <vector>

#include "platform/base/com_ptr.h"
#include "platform/com/ref_counted.h"

namespace {

struct Registration {
  DWORD cookie;
  CLSID clsid;
  platform::ComPtr<IUnknown> object;
  // A single-use registration serves one client: the first successful
  // lookup takes it off the table.
  bool singleUse;
};

struct Registry {
  std::mutex mutex;
  DWORD nextCookie = 1;
  std::vector<Registration> entries;
};

Registry& registry() {
  static Registry* instance = new Registry();  // lives to the end of the process
  return *instance;
}

std::atomic<LONG> g_serverLocks{0};

class ClassFactory final : public IClassFactory {
 public:
  ClassFactory(platform::CreateFunction create, bool aggregation) : m_create(create), m_aggregation(aggregation) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IClassFactory) {
      *ppv = static_cast<IClassFactory*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  QZ_IMPLEMENT_REFCOUNT;

  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    if (outer != nullptr && (!m_aggregation || riid != IID_IUnknown)) return CLASS_E_NOAGGREGATION;
    try {
      return m_create(outer, riid, ppv);
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    } catch (...) {
      return E_FAIL;
    }
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
    if (lock)
      ++g_serverLocks;
    else
      --g_serverLocks;
    return S_OK;
  }

 private:
  ~ClassFactory() = default;
  platform::CreateFunction m_create;
  bool m_aggregation;
};

}  // namespace

HRESULT CoRegisterClassObject(REFCLSID rclsid, IUnknown* pUnk, DWORD, DWORD flags, LPDWORD lpdwRegister) {
  if (pUnk == nullptr || lpdwRegister == nullptr) return E_INVALIDARG;
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  if (r.nextCookie == 0) r.nextCookie = 1;
  *lpdwRegister = r.nextCookie++;
  r.entries.push_back({*lpdwRegister, rclsid, platform::ComPtr<IUnknown>(pUnk), flags == REGCLS_SINGLEUSE});
  return S_OK;
}

HRESULT CoRevokeClassObject(DWORD dwRegister) {
  platform::ComPtr<IUnknown> leaving;
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  for (auto it = r.entries.begin(); it != r.entries.end(); ++it) {
    if (it->cookie == dwRegister) {
      leaving = std::move(it->object);
      r.entries.erase(it);
      return S_OK;
    }
  }
  return E_INVALIDARG;
}

HRESULT CoGetClassObject(REFCLSID rclsid, DWORD, LPVOID, REFIID riid, LPVOID* ppv) {
  if (ppv == nullptr) return E_POINTER;
  *ppv = nullptr;
  platform::ComPtr<IUnknown> object;
  bool singleUse = false;
  DWORD cookie = 0;
  {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // The newest registration of a class wins.
    for (auto it = r.entries.rbegin(); it != r.entries.rend(); ++it) {
      if (it->clsid == rclsid) {
        object = it->object;
        singleUse = it->singleUse;
        cookie = it->cookie;
        break;
      }
    }
  }
  if (!object) return REGDB_E_CLASSNOTREG;
  HRESULT hr = object->QueryInterface(riid, ppv);
  if (SUCCEEDED(hr) && singleUse) CoRevokeClassObject(cookie);
  return hr;
}

HRESULT CoCreateInstance(REFCLSID rclsid, IUnknown* pUnkOuter, DWORD dwClsContext, REFIID riid, LPVOID* ppv) {
  if (ppv == nullptr) return E_POINTER;
  *ppv = nullptr;
  platform::ComPtr<IClassFactory> factory;
  HRESULT hr = CoGetClassObject(rclsid, dwClsContext, nullptr, IID_IClassFactory, factory.putVoid());
  if (FAILED(hr)) return hr;
  hr = factory->CreateInstance(pUnkOuter, riid, ppv);
  if (FAILED(hr)) *ppv = nullptr;
  return hr;
}

namespace platform {

HRESULT createClassFactory(CreateFunction create, IClassFactory** out, bool allowAggregation) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (create == nullptr) return E_INVALIDARG;
  *out = new (std::nothrow) ClassFactory(create, allowAggregation);
  return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

LONG classFactoryLockCount() { return g_serverLocks.load(); }

}  // namespace platform
