#include "writer/ui/view_commands/view_command_support.h"

#include "shell/dialog.h"
#include "writer/ui/core_application.h"
#include "writer/view.h"

using platform::ComPtr;

HRESULT RunPlainDialog(IUnknown* application, INT dialogId, IUnknown* source, IUnknown* dataObject,
                       LONG* modalResult) {
  if (modalResult) *modalResult = 0;
  ComPtr<IShellApplication> shell;
  HRESULT hr = GetShellApplication(application, shell.put());
  if (FAILED(hr)) return hr;
  ComPtr<IUnknown> dialogObject;
  hr = shell->ShowDialog(dialogId, source, dataObject, nullptr, 0, dialogObject.put());
  if (FAILED(hr)) return hr;
  ComPtr<IShellDialog> dialog;
  hr = dialogObject ? dialogObject.queryInterface(IID_IShellDialog, dialog) : E_FAIL;
  if (FAILED(hr)) return hr;
  const LONG result = dialog->ShowModal();
  if (modalResult) *modalResult = result;
  return S_OK;
}

VARIANT TextArgument(const std::u16string& text) {
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_BSTR;
  value.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return value;
}

VARIANT DispatchArgument(IDispatch* object) {
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_DISPATCH;
  value.pdispVal = object;
  return value;
}

HRESULT ScrollSelectionIntoView(IDispatch* view, IDispatch* selection) {
  if (!view) return E_POINTER;
  VARIANT args[2] = {DispatchArgument(selection), AutomationLong(0)};
  return CallAutomationMethod(view, u"ScrollIntoView", args, 2, nullptr, nullptr, 0, nullptr);
}

HRESULT ReadApplicationPath(IUnknown* application, const std::vector<const OLECHAR*>& path,
                            ComPtr<IDispatch>* object) {
  ComPtr<IDispatch> current;
  HRESULT hr = GetAutomation(application, &current);
  for (const OLECHAR* name : path) {
    if (FAILED(hr)) return hr;
    ComPtr<IDispatch> next;
    hr = ReadObject(current.get(), name, &next);
    current = next;
  }
  if (SUCCEEDED(hr)) *object = current;
  return hr;
}

HRESULT AddToolToActiveView(IUnknown* application, ViewToolFactory create) {
  ComPtr<IUnknown> view;
  HRESULT hr = GetActiveCoreView(application, view.put());
  if (FAILED(hr)) return hr;
  ComPtr<IQUilControl> control;
  hr = static_cast<IQView*>(view.get())->GetInterfaceControl(control.put());
  if (FAILED(hr) || !control) return FAILED(hr) ? hr : E_FAIL;
  ComPtr<IQHookMsgHandler> tool;
  hr = create(control.get(), tool.put());
  if (SUCCEEDED(hr)) hr = control->AddHandler(tool.get());
  return hr;
}
