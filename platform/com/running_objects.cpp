#include "platform/com/running_objects.h"

#include <map>
#include <mutex>
#include <vector>

namespace {

struct Entry {
  DWORD cookie;
  CLSID clsid;
  IUnknown* object;
  bool strong;  // a strong entry holds one reference
};

struct Table {
  std::mutex mutex;
  DWORD nextCookie = 1;
  std::vector<Entry> entries;
  std::map<IUnknown*, LONG> disconnects;
};

Table& table() {
  static Table* instance = new Table();  // lives to the end of the process
  return *instance;
}

}  // namespace

HRESULT RegisterActiveObject(IUnknown* punk, REFCLSID rclsid, DWORD dwFlags, DWORD* pdwRegister) {
  if (pdwRegister != nullptr) *pdwRegister = 0;
  if (punk == nullptr || pdwRegister == nullptr) return E_INVALIDARG;
  bool strong = (dwFlags & ACTIVEOBJECT_WEAK) == 0;
  if (strong) punk->AddRef();
  Table& t = table();
  std::lock_guard lock(t.mutex);
  if (t.nextCookie == 0) t.nextCookie = 1;
  *pdwRegister = t.nextCookie++;
  t.entries.push_back({*pdwRegister, rclsid, punk, strong});
  return S_OK;
}

HRESULT RevokeActiveObject(DWORD dwRegister, void*) {
  IUnknown* release = nullptr;
  {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    auto it = t.entries.begin();
    for (; it != t.entries.end() && it->cookie != dwRegister; ++it) {
    }
    if (it == t.entries.end()) return E_INVALIDARG;
    if (it->strong) release = it->object;
    t.entries.erase(it);
  }
  // Released outside the lock: the object's destructor may revoke others.
  if (release != nullptr) release->Release();
  return S_OK;
}

HRESULT GetActiveObject(REFCLSID rclsid, void*, IUnknown** ppunk) {
  if (ppunk == nullptr) return E_INVALIDARG;
  *ppunk = nullptr;
  Table& t = table();
  std::lock_guard lock(t.mutex);
  for (auto it = t.entries.rbegin(); it != t.entries.rend(); ++it) {
    if (it->clsid == rclsid) {
      it->object->AddRef();
      *ppunk = it->object;
      return S_OK;
    }
  }
  return MK_E_UNAVAILABLE;
}

HRESULT CoDisconnectObject(IUnknown* pUnk, DWORD) {
  if (pUnk == nullptr) return E_INVALIDARG;
  Table& t = table();
  std::lock_guard lock(t.mutex);
  ++t.disconnects[pUnk];
  return S_OK;
}

namespace platform {

LONG disconnectCount(IUnknown* object) {
  Table& t = table();
  std::lock_guard lock(t.mutex);
  auto it = t.disconnects.find(object);
  return it == t.disconnects.end() ? 0 : it->second;
}

}  // namespace platform
