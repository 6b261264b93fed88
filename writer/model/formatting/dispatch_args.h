#pragma once

// How the type library's invoker passes the formatting interfaces: an
// interface result travels as VT_DISPATCH, as IDispatch does.

#include "platform/com/invoker.h"
#include "writer/formatting.h"

namespace vyn {
// The interface of a dispatch argument, borrowed: the caller's VARIANT keeps
// the object alive for the call. Null when the object does not answer it.
template <typename Type>
Type* dispatchAs(IDispatch* object, REFIID iid) {
  void* face = nullptr;
  if (object == nullptr || FAILED(object->QueryInterface(iid, &face)) || face == nullptr) return nullptr;
  static_cast<IUnknown*>(face)->Release();
  return static_cast<Type*>(face);
}
}  // namespace vyn

#define VYN_DISPATCH_ARG(Type)                                   \
  namespace platform::invoker_detail {                           \
  template <>                                                    \
  struct Arg<Type*> {                                            \
    static constexpr VARTYPE vt = VT_DISPATCH;                   \
    static Type* read(VARIANT& v) {                              \
      return vyn::dispatchAs<Type>(v.pdispVal, IID_##Type);      \
    }                                                            \
    static void store(Type* value, VARIANT* out) {               \
      out->vt = VT_DISPATCH;                                     \
      out->pdispVal = value;                                     \
    }                                                            \
  };                                                             \
  }

VYN_DISPATCH_ARG(Border)
VYN_DISPATCH_ARG(Borders)
VYN_DISPATCH_ARG(Shading)
VYN_DISPATCH_ARG(_Font)
