#include "writer/ui/uil_controls.h"

#include "platform/base/com_ptr.h"
#include "writer/ui/text_edit_tool.h"
#include "writer/ui/view_tools.h"

using platform::ComPtr;

HRESULT _TxCreateUilControl(IUnknown*, IUnknown* view, IUnknown* global, IQUilControl** control) {
  if (!global || !control) return E_INVALIDARG;
  ComPtr<IQUilGlobal> uilGlobal;
  HRESULT hr = global->QueryInterface(IID_IQUilGlobal, uilGlobal.putVoid());
  if (FAILED(hr)) return hr;
  ComPtr<IQUilServiceSlots> slots;
  hr = uilGlobal->QueryService(IID_IQUilServiceSlots, slots.putVoid());
  if (FAILED(hr)) return hr;
  ComPtr<IQHookMsgHandler> handler;
  hr = _qmx_CreateHookMsgHandler(slots.get(), kViewHookServiceIds, 6, handler.put());
  if (FAILED(hr)) return hr;
  IQUilControl* created = nullptr;
  hr = _qmx_CreateUilControlEx(&created, handler.get(), view);
  if (FAILED(hr)) return hr;
  *control = created;
  return hr;
}

HRESULT _TxInitializeUilControl(IUnknown* application, IUnknown* view, IQUilControl* control) {
  if (!control) return E_INVALIDARG;
  ComPtr<IQUilIdMap> map;
  HRESULT hr = control->QueryService(IID_IQUilIdMap, map.putVoid());
  if (FAILED(hr)) return hr;
  ComPtr<IQView> coreView;
  if (view) view->QueryInterface(IID_IQView, coreView.putVoid());
  ComPtr<IQUilHandlerTable> registry;
  if (SUCCEEDED(control->QueryService(IID_IQUilHandlerTable, registry.putVoid())) && registry && coreView)
    RegisterViewTools(application, coreView.get(), registry.get());
  TextEditTool* tool = nullptr;
  hr = CreateTextEditTool(coreView.get(), control, &tool);
  if (tool) {
    map->Add(3, tool->handler());
    map->Select(0x30000, 0);
    tool->Release();
  }
  return hr;
}

HRESULT _TxTerminateUilControl(IQUilControl*) { return S_OK; }
