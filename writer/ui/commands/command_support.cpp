#include "writer/ui/commands/command_support.h"

#include "platform/user/data_object.h"
#include "shell/clipboard_service.h"
#include "shell/view_host.h"
#include "writer/application.h"
#include "writer/ranges.h"
#include "writer/view.h"
#include "writer/ui/core_application.h"
#include "writer/ui/selection_command_flags.h"

using platform::ComPtr;

HRESULT GetAutomation(IUnknown* application, ComPtr<IDispatch>* automation) {
  return GetApplicationAutomation(application, automation->put());
}

HRESULT GetAutomationSelection(IUnknown* application, ComPtr<IDispatch>* selection) {
  ComPtr<IDispatch> automation;
  HRESULT hr = GetAutomation(application, &automation);
  if (FAILED(hr)) return hr;
  return RequireAutomationObject(automation.get(), u"Selection", selection->put());
}

HRESULT GetSelectionFont(IUnknown* application, ComPtr<IDispatch>* selection, ComPtr<IDispatch>* font) {
  HRESULT hr = GetAutomationSelection(application, selection);
  if (FAILED(hr)) return hr;
  return RequireAutomationObject(selection->get(), u"Font", font->put());
}

DWORD GetSelectionKind(IUnknown* application) {
  if (!application) return 0;
  ComPtr<IUnknown> object;
  if (FAILED(coreApplication(application)->GetActiveViewSelection(object.put())) || !object) return 0;
  ComPtr<IQVynSelection> selection;
  if (FAILED(object.queryInterface(IID_IQVynSelection, selection)) || !selection) return 0;
  DWORD kind = 0;
  if (FAILED(selection->GetSelectionMode(&kind))) return 0;
  return kind;
}

namespace {

HRESULT transfer(IDataPump* source, const GUID* group, DWORD property, DWORD commandId, VARIANT* value) {
  VariantInit(value);
  if (!source) return E_POINTER;
  return source->TransferProperty(group, property << 16 | (commandId & 0xFFFF), 0, value);
}

}  // namespace

LONG ReadActionLong(IDataPump* source, const GUID* group, DWORD property, DWORD commandId, LONG preset) {
  VARIANT value;
  LONG result = preset;
  if (SUCCEEDED(transfer(source, group, property, commandId, &value))) {
    switch (value.vt) {
      case VT_I4:
        result = value.lVal;
        break;
      case VT_UI4:
        result = static_cast<LONG>(value.ulVal);
        break;
      case VT_I2:
        result = value.iVal;
        break;
      case VT_BOOL:
        result = value.boolVal;
        break;
      default:
        break;
    }
  }
  VariantClear(&value);
  return result;
}

std::u16string ReadActionText(IDataPump* source, const GUID* group, DWORD commandId) {
  VARIANT value;
  std::u16string text;
  if (SUCCEEDED(transfer(source, group, 260, commandId, &value)) && value.vt == VT_BSTR && value.bstrVal)
    text = value.bstrVal;
  VariantClear(&value);
  return text;
}

HRESULT CanPasteClipboard(IUnknown* application) {
  if (!application) return E_INVALIDARG;
  // The application's own paste check knows which formats the word
  // processor takes; without one, any offered format will do.
  ComPtr<IQVynPasteCheck> check;
  if (SUCCEEDED(application->QueryInterface(IID_IQVynPasteCheck, check.putVoid())) && check)
    return check->CanPaste(nullptr);
  ComPtr<IUnknown> shell;
  HRESULT hr = coreApplication(application)->GetShell(shell.put());
  if (FAILED(hr)) return hr;
  if (!shell) return E_FAIL;
  ComPtr<IQClipboardService> clipboard;
  hr = shell.queryInterface(IID_IQClipboardService, clipboard);
  if (FAILED(hr)) return hr;
  ComPtr<IDataObject> data;
  hr = clipboard->GetClipboard(data.put());
  if (FAILED(hr)) return hr;
  if (!data) return E_FAIL;
  ComPtr<IEnumFORMATETC> formats;
  hr = data->EnumFormatEtc(DATADIR_GET, formats.put());
  if (FAILED(hr)) return hr;
  if (!formats) return E_FAIL;
  FORMATETC format{};
  ULONG fetched = 0;
  hr = formats->Next(1, &format, &fetched);
  if (format.ptd) CoTaskMemFree(format.ptd);
  return hr == S_OK && fetched == 1 ? S_OK : E_FAIL;
}

HRESULT TextSelectionStateSlot(IUnknown* application, CommandState* state) {
  state->SetEnabled((GetSelectionCommandFlags(application, 0) & 0x20) ? 1 : 0);
  return S_OK;
}

LONG ReadLong(IDispatch* object, const OLECHAR* name, LONG preset) {
  LONG value = preset;
  if (!object || FAILED(GetAutomationLong(object, name, &value))) return preset;
  return value;
}

HRESULT PutLong(IDispatch* object, const OLECHAR* name, LONG value) {
  if (!object) return E_POINTER;
  return PutAutomationProperty(object, name, AutomationLong(value));
}

HRESULT ReadObject(IDispatch* object, const OLECHAR* name, ComPtr<IDispatch>* value) {
  if (!object) return E_POINTER;
  return RequireAutomationObject(object, name, value->put());
}

HRESULT CallMethod(IDispatch* object, const OLECHAR* name) {
  if (!object) return E_POINTER;
  return CallAutomationMethod(object, name, nullptr, 0, nullptr, nullptr, 0, nullptr);
}

HRESULT CallForObject(IDispatch* object, const OLECHAR* name, std::initializer_list<LONG> arguments,
                      ComPtr<IDispatch>* value) {
  if (!object) return E_POINTER;
  VARIANT result;
  VariantInit(&result);
  HRESULT hr = CallAutomationLongs(object, name, arguments, &result);
  if (SUCCEEDED(hr)) {
    if (result.vt == VT_DISPATCH && result.pdispVal) {
      *value->put() = result.pdispVal;
      result.pdispVal->AddRef();
    } else {
      hr = E_FAIL;
    }
  }
  VariantClear(&result);
  return hr;
}

HRESULT GetActiveCoreView(IUnknown* application, IUnknown** view) {
  *view = nullptr;
  if (!application) return E_INVALIDARG;
  ComPtr<IUnknown> object;
  HRESULT hr = coreApplication(application)->GetActiveView(object.put());
  if (FAILED(hr)) return hr;
  if (!object) return E_FAIL;
  return object->QueryInterface(IID_IQView, reinterpret_cast<void**>(view));
}

HRESULT RequireActiveHostControl(IUnknown* application) {
  ComPtr<IUnknown> object;
  HRESULT hr = GetActiveCoreView(application, object.put());
  if (FAILED(hr)) return hr;
  ComPtr<IShellControlHost> host;
  hr = static_cast<IQView*>(object.get())->GetHostControl(host.put());
  if (FAILED(hr)) return hr;
  return host ? S_OK : E_FAIL;
}

// ---- Fields, comments, notes, hyperlinks and tables ----
HRESULT ReadActionValue(IDataPump* source, const GUID* group, DWORD property, DWORD commandId, LONG preset,
                        LONG* value) {
  *value = preset;
  VARIANT answer;
  HRESULT hr = transfer(source, group, property, commandId, &answer);
  if (SUCCEEDED(hr)) {
    if (answer.vt == VT_UI4) {
      *value = static_cast<LONG>(answer.ulVal);
    } else if ((answer.vt == VT_I4 || answer.vt == VT_I2 || answer.vt == VT_BOOL) &&
               SUCCEEDED(VariantChangeType(&answer, &answer, 0, VT_I4))) {
      *value = answer.lVal;
    }
    hr = S_OK;
  }
  VariantClear(&answer);
  return hr;
}
