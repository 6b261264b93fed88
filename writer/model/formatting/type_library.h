#pragma once

// The word processor's type library {00020905-0000-4B30-A977-D214852036FE}
// 2.0 (locale 0x409). Each automation class registers its dispinterface from
// its own file with a static TypeRegistration; the library's table is built
// from the registrations on first use, after the base interface
// _IQmxDispObj, and exported as QzTypeLibTable so that LoadTypeLib finds it
// in libvyncore.so.

#include "platform/com/typeinfo.h"

namespace vyn {

using TypeDescFactory = platform::TypeDesc (*)();

struct TypeRegistration {
  explicit TypeRegistration(TypeDescFactory factory);
};

const platform::TypeLibDesc* vynTypeLibDesc();

// The module's type library with a reference: the registered library first
// (LoadRegTypeLib), else the module's own table. E_NOTIMPL for another
// library id. The library is cached under the module's lock.
HRESULT loadVynTypeLib(REFGUID libid, LCID lcid, ITypeLib** library);

// One per class: its interface id and the type information cached on first
// use (released when the module unloads).
struct TypeInfoHolder {
  const IID* iid;
  ITypeInfo* cached = nullptr;
};

// The class's type information with a reference; on failure null and the
// loading failure.
HRESULT classTypeInfo(TypeInfoHolder& holder, LCID lcid, ITypeInfo** info);

}  // namespace vyn
