#pragma once

// Builds member descriptions of a dual interface from its member pointers:
//
//   platform::method<&ICalc::Add>(u"Add", 1, {platform::param(u"a"), platform::optional(u"b", 5)})
//   platform::propertyGet<&ICalc::get_Name>(u"Name", 2)
//   platform::propertyPut<&ICalc::put_Name>(u"Name", 2)
//
// Parameter types come from the member's signature unless a ParamDesc names
// one (VARIANT_BOOL and SHORT are one C++ type, so booleans say VT_BOOL). A
// final pointer parameter (other than a BSTR or an interface pointer) is the
// retval; pointer parameters before it are by reference (out, in out). The vtable slot is read from the member pointer, so the invoker
// reaches exactly the member the interface declares.

#include <cstring>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/com/typeinfo.h"

namespace platform {
namespace invoker_detail {

template <typename T>
struct Arg;
#define QZ_INVOKER_ARG(Type, Vt, Field)                          \
  template <>                                                     \
  struct Arg<Type> {                                              \
    static constexpr VARTYPE vt = Vt;                             \
    static Type read(VARIANT& v) { return v.Field; }              \
    static void store(Type value, VARIANT* out) {                 \
      out->vt = Vt;                                               \
      out->Field = value;                                         \
    }                                                             \
  }
QZ_INVOKER_ARG(LONG, VT_I4, lVal);
QZ_INVOKER_ARG(SHORT, VT_I2, iVal);
QZ_INVOKER_ARG(BYTE, VT_UI1, bVal);
QZ_INVOKER_ARG(CHAR, VT_I1, cVal);
QZ_INVOKER_ARG(USHORT, VT_UI2, uiVal);
QZ_INVOKER_ARG(ULONG, VT_UI4, ulVal);
QZ_INVOKER_ARG(LONGLONG, VT_I8, llVal);
QZ_INVOKER_ARG(ULONGLONG, VT_UI8, ullVal);
QZ_INVOKER_ARG(FLOAT, VT_R4, fltVal);
QZ_INVOKER_ARG(DOUBLE, VT_R8, dblVal);
QZ_INVOKER_ARG(BSTR, VT_BSTR, bstrVal);
QZ_INVOKER_ARG(IDispatch*, VT_DISPATCH, pdispVal);
QZ_INVOKER_ARG(IUnknown*, VT_UNKNOWN, punkVal);
QZ_INVOKER_ARG(CY, VT_CY, cyVal);
#undef QZ_INVOKER_ARG

template <>
struct Arg<VARIANT> {
  static constexpr VARTYPE vt = VT_VARIANT;
  // The callee receives the caller's value and owns nothing of it.
  static VARIANT read(VARIANT& v) { return v; }
  static void store(VARIANT value, VARIANT* out) { *out = value; }
};

// A pointer parameter before the last is passed by reference: the caller's
// argument must be VT_BYREF of the pointee's type, and the member reads and
// writes the caller's storage.
template <typename T>
struct Arg<T*> {
  static constexpr VARTYPE vt = VT_BYREF | Arg<T>::vt;
  static T* read(VARIANT& v) { return static_cast<T*>(v.byref); }
};

template <typename T>
constexpr bool isRetval() {
  if constexpr (!std::is_pointer_v<T>) {
    return false;
  } else {
    using Pointee = std::remove_cv_t<std::remove_pointer_t<T>>;
    return !std::is_same_v<Pointee, OLECHAR> && !std::is_base_of_v<IUnknown, Pointee>;
  }
}

template <typename F>
struct Signature;
template <typename C, typename... A>
struct Signature<HRESULT (C::*)(A...)> {
  using Class = C;
  using Args = std::tuple<A...>;
  static constexpr size_t kCount = sizeof...(A);
  static constexpr bool kHasRetval = [] {
    if constexpr (sizeof...(A) == 0)
      return false;
    else
      return isRetval<std::tuple_element_t<sizeof...(A) - 1, std::tuple<A...>>>();
  }();
  static constexpr size_t kInputs = kCount - (kHasRetval ? 1 : 0);
};

template <auto M, size_t... I>
HRESULT call(void* instance, VARIANT* args, VARIANT* result, std::index_sequence<I...>) {
  using S = Signature<decltype(M)>;
  auto* object = static_cast<typename S::Class*>(instance);
  if constexpr (S::kHasRetval) {
    using Out = std::remove_pointer_t<std::tuple_element_t<S::kCount - 1, typename S::Args>>;
    if constexpr (std::is_same_v<Out, VARIANT>) {
      return (object->*M)(Arg<std::tuple_element_t<I, typename S::Args>>::read(args[I])..., result);
    } else {
      Out out{};
      HRESULT hr = (object->*M)(Arg<std::tuple_element_t<I, typename S::Args>>::read(args[I])..., &out);
      if (SUCCEEDED(hr)) Arg<Out>::store(out, result);
      return hr;
    }
  } else {
    return (object->*M)(Arg<std::tuple_element_t<I, typename S::Args>>::read(args[I])...);
  }
}

template <auto M>
HRESULT invoke(void* instance, VARIANT* args, VARIANT* result) {
  return call<M>(instance, args, result, std::make_index_sequence<Signature<decltype(M)>::kInputs>{});
}

// Under the Itanium C++ ABI a pointer to a virtual member holds 1 plus the
// member's byte offset in the vtable.
template <auto M>
int vtableSlot() {
  struct Representation {
    std::uintptr_t pointer;
    std::ptrdiff_t adjustment;
  };
  static_assert(sizeof(M) == sizeof(Representation));
  auto member = M;
  Representation r;
  std::memcpy(&r, &member, sizeof r);
  if ((r.pointer & 1) == 0) return -1;
  return static_cast<int>((r.pointer - 1) / sizeof(void*));
}

template <auto M, size_t... I>
void fillTypes(std::vector<ParamDesc>& params, std::index_sequence<I...>) {
  using S = Signature<decltype(M)>;
  constexpr VARTYPE types[] = {VT_EMPTY, Arg<std::tuple_element_t<I, typename S::Args>>::vt...};
  params.resize(S::kInputs);
  for (size_t i = 0; i < S::kInputs; ++i) {
    if (params[i].vt == VT_EMPTY) params[i].vt = types[i + 1];
  }
}

template <auto M>
MemberDesc describe(std::u16string name, DISPID id, INVOKEKIND kind, std::vector<ParamDesc> params,
                    VARTYPE resultType, WORD flags) {
  using S = Signature<decltype(M)>;
  MemberDesc member;
  member.name = std::move(name);
  member.id = id;
  member.kind = kind;
  member.params = std::move(params);
  fillTypes<M>(member.params, std::make_index_sequence<S::kInputs>{});
  if constexpr (S::kHasRetval) {
    using Out = std::remove_pointer_t<std::tuple_element_t<S::kCount - 1, typename S::Args>>;
    member.result = resultType != VT_EMPTY ? resultType : Arg<Out>::vt;
  }
  member.invoker = &invoke<M>;
  member.vtableSlot = vtableSlot<M>();
  member.flags = flags;
  return member;
}

}  // namespace invoker_detail

inline ParamDesc param(std::u16string name, VARTYPE vt = VT_EMPTY) {
  ParamDesc p;
  p.name = std::move(name);
  p.vt = vt;
  return p;
}

// An optional parameter without a default: a VARIANT parameter then receives
// VT_ERROR/DISP_E_PARAMNOTFOUND, any other the zero of its type.
inline ParamDesc optional(std::u16string name, VARTYPE vt = VT_EMPTY) {
  ParamDesc p = param(std::move(name), vt);
  p.flags |= PARAMFLAG_FOPT;
  return p;
}

inline ParamDesc optional(std::u16string name, LONG defaultValue, VARTYPE vt = VT_EMPTY) {
  ParamDesc p = optional(std::move(name), vt);
  p.flags |= PARAMFLAG_FHASDEFAULT;
  p.defaultValue->vt = VT_I4;
  p.defaultValue->lVal = defaultValue;
  return p;
}

inline ParamDesc optional(std::u16string name, const OLECHAR* defaultValue, VARTYPE vt = VT_EMPTY) {
  ParamDesc p = optional(std::move(name), vt);
  p.flags |= PARAMFLAG_FHASDEFAULT;
  p.defaultValue->vt = VT_BSTR;
  p.defaultValue->bstrVal = SysAllocString(defaultValue);
  return p;
}

template <auto M>
MemberDesc method(std::u16string name, DISPID id, std::vector<ParamDesc> params = {}, VARTYPE resultType = VT_EMPTY,
                  WORD flags = 0) {
  return invoker_detail::describe<M>(std::move(name), id, INVOKE_FUNC, std::move(params), resultType, flags);
}

template <auto M>
MemberDesc propertyGet(std::u16string name, DISPID id, std::vector<ParamDesc> params = {},
                       VARTYPE resultType = VT_EMPTY, WORD flags = 0) {
  return invoker_detail::describe<M>(std::move(name), id, INVOKE_PROPERTYGET, std::move(params), resultType, flags);
}

// The last parameter is the value put.
template <auto M>
MemberDesc propertyPut(std::u16string name, DISPID id, std::vector<ParamDesc> params = {}, WORD flags = 0) {
  return invoker_detail::describe<M>(std::move(name), id, INVOKE_PROPERTYPUT, std::move(params), VT_EMPTY, flags);
}

template <auto M>
MemberDesc propertyPutRef(std::u16string name, DISPID id, std::vector<ParamDesc> params = {}, WORD flags = 0) {
  return invoker_detail::describe<M>(std::move(name), id, INVOKE_PROPERTYPUTREF, std::move(params), VT_EMPTY,
                                     flags);
}

}  // namespace platform
