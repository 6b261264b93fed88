#pragma once

// The COM-server module code that the document cores share: the module's
// exit callbacks and lock, its own path, its type library and the
// type-information holders over it, the registry-script step, the
// registration walk over an object map and the running-object registration.
//
// Invariants:
//  1. The module lock guards only the exit-callback list and the cached type
//     library; everything else is touched from the user-interface thread.
//  2. Exit callbacks run once, at process detach, most recently added first;
//     a callback added while they run waits for the next detach.
//  3. The module path is the module's own file name with every backslash
//     made a forward slash; it is cached and the cache is cleared on every
//     call of entry().

#include <mutex>
#include <string>

#include "platform/com/typeinfo.h"

namespace comserver {

constexpr DWORD kProcessDetach = 0;
constexpr DWORD kProcessAttach = 1;

// An exit callback takes a pointer-sized value.
using ExitCallback = void (*)(ULONG_PTR data);

// One class of the server: its id and the registry function that applies
// the class's registry script (reg 1 registers, 0 removes).
struct ObjectMapEntry {
  const CLSID* clsid;
  HRESULT (*registryFunction)(BOOL reg);
};

class ServerModule {
 public:
  ServerModule(const GUID& libid, WORD major, WORD minor);
  ~ServerModule();
  ServerModule(const ServerModule&) = delete;
  ServerModule& operator=(const ServerModule&) = delete;

  // The library entry point: records the module and clears the path cache on
  // every reason; at attach sets the library id, at detach releases the
  // type library and runs the exit callbacks. Always TRUE.
  BOOL entry(HMODULE module, DWORD reason);
  HMODULE instance() const { return m_instance; }

  // ModuleTermList: S_OK, E_OUTOFMEMORY when no node can be made.
  HRESULT addExitCallback(ExitCallback callback, ULONG_PTR data);
  void runExitCallbacks();

  // ModuleTypeLibLoader: E_NOTIMPL (out cleared) for another library id;
  // otherwise the registered library, else the one the module carries, with
  // a reference.
  HRESULT loadTypeLib(REFGUID libid, WORD major, WORD minor, LCID lcid, ITypeLib** out);
  void releaseTypeLib();

  // Empty when the module's file cannot be had.
  std::u16string modulePath();

  // The registrar applies script `scriptId` of this module with the
  // replacements "Module" (the module path) and "APPLICATION" (exePath),
  // apostrophes doubled in both. The registrar's answer.
  HRESULT registryScriptStep(UINT scriptId, BOOL reg, const std::u16string& exePath);

  // Runs the map's registry functions in order inside a nested class-support
  // bracket, stopping at the first failure; then registers the module's type
  // library, or removes its registration. Always S_OK.
  HRESULT updateRegistry(const ObjectMapEntry* map, size_t count, BOOL reg);

  // Probes the running-object table for the class (the answer is dropped)
  // and registers identity weakly; the cookie or 0.
  static HRESULT registerRunningObject(IUnknown* identity, REFCLSID clsid, DWORD* cookie);

  const GUID& libid() const { return m_libid; }

 private:
  struct ExitNode {
    ExitCallback callback;
    ULONG_PTR data;
    ExitNode* next;
  };

  std::recursive_mutex m_lock;  // invariant 1
  ExitNode* m_exitHead = nullptr;
  GUID m_libid = GUID_NULL;
  const GUID m_ownLibid;
  WORD m_major;
  WORD m_minor;
  ITypeLib* m_typeLib = nullptr;
  HMODULE m_instance = nullptr;
  std::u16string m_path;  // invariant 3
  bool m_pathCached = false;
};

// The type information of one dispatch interface of the module's library,
// cached on first use and released by an exit callback.
class TypeInfoHolder {
 public:
  TypeInfoHolder(ServerModule& module, const IID& iid, WORD major = 2, WORD minor = 0)
      : m_module(module), m_iid(iid), m_major(major), m_minor(minor) {}

  // E_POINTER for a null out; otherwise the type information with a
  // reference, or the loading failure with null.
  HRESULT GetTypeInfo(LCID lcid, ITypeInfo** info);
  HRESULT GetIDsOfNames(LPOLESTR* names, UINT count, LCID lcid, DISPID* ids);
  HRESULT Invoke(void* instance, DISPID id, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* excepInfo, UINT* argErr);

 private:
  static void clear(ULONG_PTR holder);

  ServerModule& m_module;
  const IID m_iid;
  WORD m_major;
  WORD m_minor;
  ITypeInfo* m_cached = nullptr;
};

// Forward slashes for backslashes.
std::u16string forwardSlashes(std::u16string path);
// Every apostrophe doubled, as registry scripts need inside quoted text.
std::u16string doubleApostrophes(const std::u16string& text);

}  // namespace comserver
