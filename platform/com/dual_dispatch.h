#pragma once

// DualDispatch<Interface>: the IDispatch half of an object with a dual
// interface, answered by the generic Invoke over the interface's type info.
// The object derives from DualDispatch<IMyInterface>, implements the
// interface's own members and IUnknown, and hands its type info to
// setTypeInfo; until then the dispatch calls answer E_UNEXPECTED.

#include "platform/base/com_ptr.h"
#include "platform/com/typeinfo.h"

namespace platform {

template <typename Interface>
class DualDispatch : public Interface {
 public:
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (count == nullptr) return E_POINTER;
    *count = m_typeInfo ? 1 : 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID, ITypeInfo** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (index != 0 || !m_typeInfo) return DISP_E_BADINDEX;
    *out = m_typeInfo.get();
    m_typeInfo->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    return dispatchGetIDsOfNames(m_typeInfo.get(), names, count, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO* excepInfo, UINT* argErr) override {
    return dispatchInvoke(m_typeInfo.get(), static_cast<Interface*>(this), id, flags, params, result, excepInfo,
                          argErr);
  }

 protected:
  DualDispatch() = default;
  ~DualDispatch() = default;
  void setTypeInfo(ITypeInfo* typeInfo) { m_typeInfo = ComPtr<ITypeInfo>(typeInfo); }

 private:
  ComPtr<ITypeInfo> m_typeInfo;
};

}  // namespace platform
