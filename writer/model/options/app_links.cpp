#include "writer/model/options/app_links.h"

#include "platform/base/com_ptr.h"
#include "writer/model/formatting/api_errors.h"

namespace vyn {

bool appAutomation(IQVynApp* application, IDispatch** automation) {
  *automation = nullptr;
  if (application == nullptr) return false;
  if (FAILED(application->QueryAppAutomation(automation)) || *automation == nullptr) {
    if (*automation != nullptr) (*automation)->Release();
    *automation = nullptr;
    return false;
  }
  return true;
}

bool appShell(IQVynApp* application, IShellApplication** shell) {
  *shell = nullptr;
  if (application == nullptr) return false;
  platform::ComPtr<IUnknown> object;
  if (FAILED(application->GetShell(object.put())) || !object) return false;
  return SUCCEEDED(object->QueryInterface(IID_IShellApplication, reinterpret_cast<void**>(shell))) &&
         *shell != nullptr;
}

bool mainWindowUnits(IQVynApp* application, IUnitsController** units) {
  *units = nullptr;
  platform::ComPtr<IShellApplication> shell;
  if (!appShell(application, shell.put())) return false;
  platform::ComPtr<IShellMainForm> form;
  if (FAILED(shell->GetMainFormInterface(form.put())) || !form) return false;
  platform::ComPtr<IUnitsControllerProvider> provider;
  if (FAILED(form->QueryInterface(IID_IUnitsControllerProvider, provider.putVoid())) || !provider) return false;
  return SUCCEEDED(provider->GetUnitsController(units)) && *units != nullptr;
}

HRESULT reportAppError(IQVynApp* application, LONG code) {
  QApiErrorRecord record{nullptr, 0, code};
  if (application != nullptr) return application->ReportError(&record);
  return raiseApiErrorFromTables(&record);
}

std::u16string formatWithPath(std::u16string_view format, std::u16string_view argument) {
  std::u16string text(format);
  size_t at = text.find(u"%s");
  if (at != std::u16string::npos) text.replace(at, 2, argument);
  return text;
}

}  // namespace vyn
