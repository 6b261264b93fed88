#include <map>
#include <mutex>
#include <string>

#include "platform/base/codepage.h"
#include "platform/base/com_ptr.h"
#include "platform/base/loader.h"
#include "platform/com/class_registry.h"
#include "platform/qzxml/qzxml.h"
#include "platform/registry/registry.h"

namespace {

using platform::ComPtr;

thread_local int t_initializeCount = 0;

// Server modules stay loaded for the life of the process once a class of
// theirs was created, as objects of theirs may be alive anywhere.
struct ServerModules {
  std::mutex mutex;
  std::map<std::string, HMODULE> loaded;
};

ServerModules& serverModules() {
  static ServerModules* instance = new ServerModules();
  return *instance;
}

std::u16string clsidKey(REFCLSID clsid) { return u"CLSID\\" + platform::formatGuid(clsid); }

LSTATUS setDefault(const std::u16string& path, const std::u16string& name, const std::u16string& text) {
  HKEY key = nullptr;
  LSTATUS status =
      RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr);
  if (status != ERROR_SUCCESS) return status;
  status = RegSetValueExW(key, name.empty() ? nullptr : name.c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>((text.size() + 1) * sizeof(char16_t)));
  RegCloseKey(key);
  return status;
}

HRESULT fromStatus(LSTATUS status) { return status == ERROR_SUCCESS ? S_OK : HRESULT_FROM_WIN32(status); }

}  // namespace

HRESULT _XCoInitialize(LPVOID) { return t_initializeCount++ == 0 ? S_OK : S_FALSE; }

HRESULT _XCoUninitialize() {
  if (t_initializeCount == 0) return CO_E_NOTINITIALIZED;
  --t_initializeCount;
  return S_OK;
}

HRESULT _XCoCreateInstance(REFCLSID rclsid, IUnknown* pUnkOuter, DWORD dwClsContext, REFIID riid, LPVOID* ppv) {
  if (ppv == nullptr) return E_POINTER;
  *ppv = nullptr;
  HRESULT hr = CoCreateInstance(rclsid, pUnkOuter, dwClsContext, riid, ppv);
  if (hr != REGDB_E_CLASSNOTREG) return hr;

  std::u16string path;
  if (!platform::registryReadString(HKEY_CLASSES_ROOT, clsidKey(rclsid) + u"\\InprocServer32", u"", &path) ||
      path.empty())
    return REGDB_E_CLASSNOTREG;
  std::string file = platform::toUtf8(path);
  HMODULE module = nullptr;
  {
    ServerModules& servers = serverModules();
    std::lock_guard lock(servers.mutex);
    auto it = servers.loaded.find(file);
    if (it != servers.loaded.end()) {
      module = it->second;
    } else {
      module = platform::loadLibraryFrom(file, nullptr);
      if (module == nullptr) return CO_E_DLLNOTFOUND;
      servers.loaded.emplace(file, module);
    }
  }
  auto getClassObject = reinterpret_cast<LPFNGETCLASSOBJECT>(GetProcAddress(module, "DllGetClassObject"));
  if (getClassObject == nullptr) return CO_E_DLLNOTFOUND;
  ComPtr<IClassFactory> factory;
  hr = getClassObject(rclsid, IID_IClassFactory, factory.putVoid());
  if (FAILED(hr)) return hr;
  if (!factory) return E_UNEXPECTED;
  hr = factory->CreateInstance(pUnkOuter, riid, ppv);
  if (FAILED(hr)) *ppv = nullptr;
  return hr;
}

HRESULT _XRegisterServer(REFCLSID rclsid, LPCOLESTR description, LPCOLESTR versionIndependentProgId,
                         LPCOLESTR progId, LPCOLESTR modulePath) {
  if (modulePath == nullptr || modulePath[0] == 0) return E_INVALIDARG;
  std::u16string clsid = platform::formatGuid(rclsid);
  std::u16string key = clsidKey(rclsid);
  LSTATUS status = setDefault(key + u"\\InprocServer32", u"", modulePath);
  if (status == ERROR_SUCCESS) status = setDefault(key + u"\\InprocServer32", u"ThreadingModel", u"Apartment");
  if (status == ERROR_SUCCESS && description != nullptr) status = setDefault(key, u"", description);
  if (status == ERROR_SUCCESS && progId != nullptr) {
    status = setDefault(key + u"\\ProgID", u"", progId);
    if (status == ERROR_SUCCESS) status = setDefault(std::u16string(progId) + u"\\CLSID", u"", clsid);
  }
  if (status == ERROR_SUCCESS && versionIndependentProgId != nullptr) {
    status = setDefault(key + u"\\VersionIndependentProgID", u"", versionIndependentProgId);
    if (status == ERROR_SUCCESS)
      status = setDefault(std::u16string(versionIndependentProgId) + u"\\CLSID", u"", clsid);
  }
  return fromStatus(status);
}

HRESULT _XUnregisterServer(REFCLSID rclsid, LPCOLESTR versionIndependentProgId, LPCOLESTR progId) {
  LSTATUS status = RegDeleteTreeW(HKEY_CLASSES_ROOT, clsidKey(rclsid).c_str());
  if (status == ERROR_FILE_NOT_FOUND) status = ERROR_SUCCESS;  // nothing to remove is no failure
  for (LPCOLESTR id : {versionIndependentProgId, progId}) {
    if (id == nullptr || id[0] == 0) continue;
    LSTATUS s = RegDeleteTreeW(HKEY_CLASSES_ROOT, id);
    if (s != ERROR_SUCCESS && s != ERROR_FILE_NOT_FOUND && status == ERROR_SUCCESS) status = s;
  }
  return fromStatus(status);
}
