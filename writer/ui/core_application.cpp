#include "writer/ui/core_application.h"

HRESULT GetShellApplication(IUnknown* application, IShellApplication** shell) {
  if (shell == nullptr) return E_POINTER;
  *shell = nullptr;
  if (application == nullptr) return E_INVALIDARG;
  IUnknown* object = nullptr;
  HRESULT hr = coreApplication(application)->GetShell(&object);
  if (FAILED(hr) || object == nullptr) {
    if (object) object->Release();
    return FAILED(hr) ? hr : E_FAIL;
  }
  hr = object->QueryInterface(IID_IShellApplication, reinterpret_cast<void**>(shell));
  object->Release();
  if (FAILED(hr) || *shell == nullptr) {
    *shell = nullptr;
    return FAILED(hr) ? hr : E_FAIL;
  }
  return S_OK;
}

HRESULT GetApplicationAutomation(IUnknown* application, IDispatch** automation) {
  if (automation == nullptr) return E_POINTER;
  *automation = nullptr;
  if (application == nullptr) return E_INVALIDARG;
  HRESULT hr = coreApplication(application)->QueryAppAutomation(automation);
  if (FAILED(hr) || *automation == nullptr) {
    if (*automation) (*automation)->Release();
    *automation = nullptr;
    return FAILED(hr) ? hr : E_FAIL;
  }
  return S_OK;
}
