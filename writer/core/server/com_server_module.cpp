#include "writer/core/server/com_server_module.h"

#include <new>

#include "platform/base/codepage.h"
#include "platform/base/com_ptr.h"
#include "platform/base/loader.h"
#include "platform/com/class_registry.h"
#include "platform/com/registrar.h"
#include "platform/com/running_objects.h"
#include "platform/qzxml/qzxml.h"
#include "platform/registry/typelib_registration.h"

namespace comserver {

std::u16string forwardSlashes(std::u16string path) {
  for (char16_t& c : path)
    if (c == u'\\') c = u'/';
  return path;
}

std::u16string doubleApostrophes(const std::u16string& text) {
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    out.push_back(c);
    if (c == u'\'') out.push_back(u'\'');
  }
  return out;
}

ServerModule::ServerModule(const GUID& libid, WORD major, WORD minor)
    : m_ownLibid(libid), m_major(major), m_minor(minor) {}

ServerModule::~ServerModule() {
  // Nodes left when the process ends without a detach are freed unrun.
  while (m_exitHead != nullptr) {
    ExitNode* next = m_exitHead->next;
    delete m_exitHead;
    m_exitHead = next;
  }
}

BOOL ServerModule::entry(HMODULE module, DWORD reason) {
  m_instance = module;
  m_pathCached = false;
  m_path.clear();
  if (reason == kProcessAttach) {
    DisableThreadLibraryCalls(module);
    m_libid = m_ownLibid;
  } else if (reason == kProcessDetach) {
    releaseTypeLib();
    runExitCallbacks();
  }
  return TRUE;
}

HRESULT ServerModule::addExitCallback(ExitCallback callback, ULONG_PTR data) {
  auto* node = new (std::nothrow) ExitNode{callback, data, nullptr};
  if (node == nullptr) return E_OUTOFMEMORY;
  std::lock_guard guard(m_lock);
  node->next = m_exitHead;
  m_exitHead = node;
  return S_OK;
}

void ServerModule::runExitCallbacks() {
  std::lock_guard guard(m_lock);
  ExitNode* list = m_exitHead;  // invariant 2: later additions wait
  m_exitHead = nullptr;
  while (list != nullptr) {
    ExitNode* node = list;
    list = node->next;
    if (node->callback != nullptr) node->callback(node->data);
    delete node;
  }
}

void ServerModule::releaseTypeLib() {
  std::lock_guard guard(m_lock);
  if (m_typeLib != nullptr) m_typeLib->Release();
  m_typeLib = nullptr;
}

std::u16string ServerModule::modulePath() {
  if (!m_pathCached) {
    WCHAR buffer[260] = {};
    DWORD length = GetModuleFileNameW(m_instance, buffer, 260);
    m_path = length == 0 || length >= 260 ? std::u16string() : forwardSlashes(std::u16string(buffer, length));
    m_pathCached = true;
  }
  return m_path;
}

HRESULT ServerModule::loadTypeLib(REFGUID libid, WORD major, WORD minor, LCID lcid, ITypeLib** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  std::lock_guard guard(m_lock);
  if (libid != m_ownLibid) return E_NOTIMPL;
  if (m_typeLib == nullptr) {
    ITypeLib* loaded = nullptr;
    HRESULT hr = LoadRegTypeLib(libid, major, minor, lcid, &loaded);
    if (FAILED(hr)) {
      std::u16string path = modulePath();
      if (path.empty()) return E_NOTIMPL;
      hr = LoadTypeLib(path.c_str(), &loaded);
      if (FAILED(hr)) return hr;
    }
    m_typeLib = loaded;
  }
  m_typeLib->AddRef();
  *out = m_typeLib;
  return S_OK;
}

HRESULT ServerModule::registryScriptStep(UINT scriptId, BOOL reg, const std::u16string& exePath) {
  platform::ComPtr<IRegistrar> registrar;
  HRESULT hr = CoCreateInstance(CLSID_Registrar, nullptr, CLSCTX_INPROC_SERVER, IID_IRegistrar, registrar.putVoid());
  if (FAILED(hr)) return hr;
  std::u16string module = modulePath();
  registrar->AddReplacement(u"Module", doubleApostrophes(module).c_str());
  registrar->AddReplacement(u"APPLICATION", doubleApostrophes(exePath).c_str());
  return reg ? registrar->ResourceRegister(module.c_str(), scriptId, u"REGISTRY")
             : registrar->ResourceUnregister(module.c_str(), scriptId, u"REGISTRY");
}

HRESULT ServerModule::updateRegistry(const ObjectMapEntry* map, size_t count, BOOL reg) {
  _XCoInitialize(nullptr);
  HRESULT walk = S_OK;
  _XCoInitialize(nullptr);
  for (size_t i = 0; i < count && SUCCEEDED(walk); ++i)
    if (map[i].registryFunction != nullptr) walk = map[i].registryFunction(reg);
  _XCoUninitialize();

  if (SUCCEEDED(walk)) {
    std::u16string path = modulePath();
    platform::ComPtr<ITypeLib> library;
    if (!path.empty() && SUCCEEDED(LoadTypeLib(path.c_str(), library.put()))) {
      if (reg) {
        RegisterTypeLib(library.get(), path.c_str(), path.c_str());
      } else {
        TLIBATTR* attr = nullptr;
        if (SUCCEEDED(library->GetLibAttr(&attr)) && attr != nullptr) {
          // The removal is looked up by name in the platform's automation
          // library; without it the registration stays.
          HMODULE automation = LoadLibraryA("platform_registry");
          using UnRegisterFn = HRESULT (*)(REFGUID, WORD, WORD, LCID, SYSKIND);
          auto unregister =
              automation != nullptr ? reinterpret_cast<UnRegisterFn>(GetProcAddress(automation, "UnRegisterTypeLib"))
                                    : nullptr;
          if (unregister != nullptr)
            unregister(attr->guid, attr->wMajorVerNum, attr->wMinorVerNum, attr->lcid, attr->syskind);
          if (automation != nullptr) FreeLibrary(automation);
          library->ReleaseTLibAttr(attr);
        }
      }
    }
  }
  _XCoUninitialize();
  return S_OK;
}

HRESULT ServerModule::registerRunningObject(IUnknown* identity, REFCLSID clsid, DWORD* cookie) {
  *cookie = 0;
  platform::ComPtr<IUnknown> previous;
  GetActiveObject(clsid, nullptr, previous.put());
  return RegisterActiveObject(identity, clsid, ACTIVEOBJECT_WEAK, cookie);
}

void TypeInfoHolder::clear(ULONG_PTR holder) {
  auto* self = reinterpret_cast<TypeInfoHolder*>(holder);
  if (self->m_cached != nullptr) self->m_cached->Release();
  self->m_cached = nullptr;
}

HRESULT TypeInfoHolder::GetTypeInfo(LCID lcid, ITypeInfo** info) {
  if (info == nullptr) return E_POINTER;
  *info = nullptr;
  if (m_cached == nullptr) {
    platform::ComPtr<ITypeLib> library;
    HRESULT hr = m_module.loadTypeLib(m_module.libid(), m_major,
                                      m_minor, lcid, library.put());
    if (FAILED(hr)) return hr;
    ITypeInfo* loaded = nullptr;
    hr = library->GetTypeInfoOfGuid(m_iid, &loaded);
    if (FAILED(hr)) return hr;
    m_cached = loaded;
    m_module.addExitCallback(&TypeInfoHolder::clear, reinterpret_cast<ULONG_PTR>(this));
  }
  m_cached->AddRef();
  *info = m_cached;
  return S_OK;
}

HRESULT TypeInfoHolder::GetIDsOfNames(LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) {
  platform::ComPtr<ITypeInfo> info;
  HRESULT hr = GetTypeInfo(lcid, info.put());
  if (FAILED(hr)) return hr;
  return info->GetIDsOfNames(names, count, ids);
}

HRESULT TypeInfoHolder::Invoke(void* instance, DISPID id, LCID lcid, WORD flags, DISPPARAMS* params,
                               VARIANT* result, EXCEPINFO* excepInfo, UINT* argErr) {
  platform::ComPtr<ITypeInfo> info;
  HRESULT hr = GetTypeInfo(lcid, info.put());
  if (FAILED(hr)) return hr;
  return info->Invoke(instance, id, flags, params, result, excepInfo, argErr);
}

}  // namespace comserver
