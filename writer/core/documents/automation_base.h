#pragma once

// AutomationBase<Interface>: what the automation faces of the documents
// area share. IDispatch runs over the type information that the word
// processor's type library registers for the interface; Creator answers 0,
// the five reserved members E_NOTIMPL and Description the object text. The
// derived face keeps IUnknown, Application and Parent.

#include "office/disp_obj.h"
#include "platform/base/com_ptr.h"
#include "platform/com/bstr.h"
#include "platform/com/invoker.h"
#include "writer/model/formatting/type_library.h"

namespace vyn::documents {

inline constexpr OLECHAR kAutomationDescription[] = u"VYN V6 API Object";

template <typename Interface>
class AutomationBase : public Interface {
 public:
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (count == nullptr) return E_POINTER;
    *count = 1;
    return S_OK;
  }
  // The index is ignored: every index answers the interface's information.
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID lcid, ITypeInfo** info) override {
    if (info == nullptr) return E_POINTER;
    return classTypeInfo(m_holder, lcid, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override {
    platform::ComPtr<ITypeInfo> info;
    HRESULT hr = classTypeInfo(m_holder, lcid, info.put());
    if (FAILED(hr)) return hr;
    return info->GetIDsOfNames(names, count, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO* excepInfo, UINT* argErr) override {
    platform::ComPtr<ITypeInfo> info;
    HRESULT hr = classTypeInfo(m_holder, lcid, info.put());
    if (FAILED(hr)) return hr;
    return info->Invoke(static_cast<Interface*>(this), id, flags, params, result, excepInfo, argErr);
  }
  HRESULT STDMETHODCALLTYPE get_Creator(LONG* creator) override {
    if (creator == nullptr) return E_INVALIDARG;
    *creator = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Reserved1() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved2() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved3() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved4() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved5() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Description(BSTR* description) override {
    if (description == nullptr) return E_INVALIDARG;
    *description = SysAllocString(kAutomationDescription);
    return *description != nullptr ? S_OK : E_OUTOFMEMORY;
  }

 protected:
  explicit AutomationBase(TypeInfoHolder& holder) : m_holder(holder) {}
  ~AutomationBase() = default;

 private:
  TypeInfoHolder& m_holder;
};

// The frame of a dual dispatch interface deriving from _IQmxDispObj; the
// caller adds the members.
inline platform::TypeDesc automationType(const IID& iid, const char16_t* name) {
  platform::TypeDesc type;
  type.kind = TKIND_DISPATCH;
  type.guid = iid;
  type.name = name;
  type.base = u"_IQmxDispObj";
  type.flags = TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE;
  return type;
}

// A collection's interface: Count, _NewEnum and Item.
template <typename Collection>
platform::TypeDesc collectionType(const IID& iid, const char16_t* name) {
  platform::TypeDesc type = automationType(iid, name);
  type.members = {
      platform::propertyGet<&Collection::get_Count>(u"Count", 1),
      platform::propertyGet<&Collection::get__NewEnum>(u"_NewEnum", DISPID_NEWENUM),
      platform::method<&Collection::Item>(u"Item", DISPID_VALUE, {platform::param(u"Index", VT_VARIANT)}),
  };
  return type;
}

}  // namespace vyn::documents
