#include "writer/model/formatting/type_library.h"

#include <mutex>
#include <vector>

#include "platform/base/com_ptr.h"
#include "platform/com/invoker.h"
#include "platform/registry/typelib_registration.h"
#include "writer/formatting.h"

namespace vyn {
namespace {

std::vector<TypeDescFactory>& factories() {
  static std::vector<TypeDescFactory> list;
  return list;
}

std::mutex& moduleLock() {
  static std::mutex lock;
  return lock;
}

// Releases the cached library and type information when the module unloads.
struct ModuleCache {
  ITypeLib* library = nullptr;
  std::vector<TypeInfoHolder*> holders;
  ~ModuleCache() {
    for (TypeInfoHolder* holder : holders) {
      if (holder->cached != nullptr) holder->cached->Release();
      holder->cached = nullptr;
    }
    if (library != nullptr) library->Release();
  }
};

ModuleCache& cache() {
  static ModuleCache instance;
  return instance;
}

platform::TypeDesc dispObjType() {
  platform::TypeDesc type;
  type.kind = TKIND_DISPATCH;
  type.guid = IID_IQmxDispObj;
  type.name = u"_IQmxDispObj";
  type.flags = TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE | TYPEFLAG_FHIDDEN;
  constexpr WORD kHidden = FUNCFLAG_FHIDDEN | FUNCFLAG_FRESTRICTED;
  type.members = {
      platform::propertyGet<&IQmxDispObj::get_Application>(u"Application", QMX_DISPID_APPLICATION),
      platform::propertyGet<&IQmxDispObj::get_Creator>(u"Creator", QMX_DISPID_CREATOR),
      platform::propertyGet<&IQmxDispObj::get_Parent>(u"Parent", QMX_DISPID_PARENT),
      platform::method<&IQmxDispObj::Reserved1>(u"Reserved1", QMX_DISPID_RESERVED1, {}, VT_EMPTY, kHidden),
      platform::method<&IQmxDispObj::Reserved2>(u"Reserved2", QMX_DISPID_RESERVED1 + 1, {}, VT_EMPTY, kHidden),
      platform::method<&IQmxDispObj::Reserved3>(u"Reserved3", QMX_DISPID_RESERVED1 + 2, {}, VT_EMPTY, kHidden),
      platform::method<&IQmxDispObj::Reserved4>(u"Reserved4", QMX_DISPID_RESERVED1 + 3, {}, VT_EMPTY, kHidden),
      platform::method<&IQmxDispObj::Reserved5>(u"Reserved5", QMX_DISPID_RESERVED1 + 4, {}, VT_EMPTY, kHidden),
      platform::propertyGet<&IQmxDispObj::get_Description>(u"Description", QMX_DISPID_DESCRIPTION),
  };
  return type;
}

}  // namespace

TypeRegistration::TypeRegistration(TypeDescFactory factory) { factories().push_back(factory); }

const platform::TypeLibDesc* vynTypeLibDesc() {
  static const platform::TypeLibDesc library = [] {
    platform::TypeLibDesc lib;
    lib.libid = LIBID_Vyn;
    lib.name = u"VYN";
    lib.doc = u"Velmarin VYN 2.0 Object Library";
    lib.majorVersion = 2;
    lib.minorVersion = 0;
    lib.lcid = 0x0409;
    lib.types.push_back(dispObjType());
    for (TypeDescFactory factory : factories()) lib.types.push_back(factory());
    return lib;
  }();
  return &library;
}

HRESULT loadVynTypeLib(REFGUID libid, LCID lcid, ITypeLib** library) {
  if (library == nullptr) return E_POINTER;
  *library = nullptr;
  if (libid != LIBID_Vyn) return E_NOTIMPL;
  std::lock_guard<std::mutex> guard(moduleLock());
  ModuleCache& state = cache();
  if (state.library == nullptr) {
    ITypeLib* loaded = nullptr;
    HRESULT hr = LoadRegTypeLib(LIBID_Vyn, 2, 0, lcid, &loaded);
    // The library travels inside this module: its own table stands in for
    // the resource when nothing is registered.
    if (FAILED(hr)) hr = platform::createTypeLib(vynTypeLibDesc(), &loaded);
    if (FAILED(hr)) return hr;
    state.library = loaded;
  }
  state.library->AddRef();
  *library = state.library;
  return S_OK;
}

HRESULT classTypeInfo(TypeInfoHolder& holder, LCID lcid, ITypeInfo** info) {
  *info = nullptr;
  if (holder.cached == nullptr) {
    platform::ComPtr<ITypeLib> library;
    HRESULT hr = loadVynTypeLib(LIBID_Vyn, lcid, library.put());
    if (FAILED(hr)) return hr;
    ITypeInfo* loaded = nullptr;
    hr = library->GetTypeInfoOfGuid(*holder.iid, &loaded);
    if (FAILED(hr)) return hr;
    std::lock_guard<std::mutex> guard(moduleLock());
    if (holder.cached == nullptr) {
      holder.cached = loaded;
      cache().holders.push_back(&holder);
    } else {
      loaded->Release();
    }
  }
  holder.cached->AddRef();
  *info = holder.cached;
  return S_OK;
}

}  // namespace vyn

QZ_EXPORT const platform::TypeLibDesc* QzTypeLibTable() { return vyn::vynTypeLibDesc(); }
