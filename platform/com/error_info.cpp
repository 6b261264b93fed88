#include "platform/com/error_info.h"

#include <string>

#include "platform/base/com_ptr.h"
#include "platform/com/ref_counted.h"

namespace {

std::u16string textOf(const OLECHAR* s) { return s != nullptr ? std::u16string(s) : std::u16string(); }

BSTR bstrOf(const std::u16string& s) { return SysAllocStringLen(s.data(), static_cast<UINT>(s.size())); }

class ErrorInfo final : public IErrorInfo, public ICreateErrorInfo {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IErrorInfo) {
      *ppv = static_cast<IErrorInfo*>(this);
    } else if (riid == IID_ICreateErrorInfo) {
      *ppv = static_cast<ICreateErrorInfo*>(this);
    } else {
      *ppv = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  QZ_IMPLEMENT_REFCOUNT;

  HRESULT STDMETHODCALLTYPE GetGUID(GUID* pGUID) override {
    if (pGUID == nullptr) return E_INVALIDARG;
    *pGUID = m_guid;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetSource(BSTR* out) override { return give(m_source, out); }
  HRESULT STDMETHODCALLTYPE GetDescription(BSTR* out) override { return give(m_description, out); }
  HRESULT STDMETHODCALLTYPE GetHelpFile(BSTR* out) override { return give(m_helpFile, out); }
  HRESULT STDMETHODCALLTYPE GetHelpContext(DWORD* out) override {
    if (out == nullptr) return E_INVALIDARG;
    *out = m_helpContext;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE SetGUID(REFGUID rguid) override {
    m_guid = rguid;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetSource(LPOLESTR s) override {
    m_source = textOf(s);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetDescription(LPOLESTR s) override {
    m_description = textOf(s);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetHelpFile(LPOLESTR s) override {
    m_helpFile = textOf(s);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetHelpContext(DWORD context) override {
    m_helpContext = context;
    return S_OK;
  }

 private:
  ~ErrorInfo() = default;
  static HRESULT give(const std::u16string& value, BSTR* out) {
    if (out == nullptr) return E_INVALIDARG;
    *out = bstrOf(value);
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
  }

  GUID m_guid = GUID_NULL;
  std::u16string m_source;
  std::u16string m_description;
  std::u16string m_helpFile;
  DWORD m_helpContext = 0;
};

// The error information of each thread; released when the thread ends.
thread_local platform::ComPtr<IErrorInfo> t_errorInfo;

}  // namespace

HRESULT CreateErrorInfo(ICreateErrorInfo** pperrinfo) {
  if (pperrinfo == nullptr) return E_INVALIDARG;
  *pperrinfo = new (std::nothrow) ErrorInfo();
  return *pperrinfo != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT SetErrorInfo(ULONG, IErrorInfo* perrinfo) {
  t_errorInfo = platform::ComPtr<IErrorInfo>(perrinfo);
  return S_OK;
}

HRESULT GetErrorInfo(ULONG, IErrorInfo** pperrinfo) {
  if (pperrinfo == nullptr) return E_INVALIDARG;
  *pperrinfo = t_errorInfo.detach();
  return *pperrinfo != nullptr ? S_OK : S_FALSE;
}

namespace platform {

HRESULT raiseError(HRESULT code, const OLECHAR* description, const OLECHAR* source, DWORD helpContext,
                   const OLECHAR* helpFile) {
  ComPtr<ICreateErrorInfo> create;
  if (FAILED(CreateErrorInfo(create.put()))) return code;
  create->SetDescription(const_cast<LPOLESTR>(description));
  create->SetSource(const_cast<LPOLESTR>(source));
  create->SetHelpContext(helpContext);
  create->SetHelpFile(const_cast<LPOLESTR>(helpFile));
  ComPtr<IErrorInfo> info;
  if (SUCCEEDED(create.queryInterface(IID_IErrorInfo, info))) SetErrorInfo(0, info.get());
  return code;
}

}  // namespace platform
