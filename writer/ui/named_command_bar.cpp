#include "writer/ui/named_command_bar.h"

#include "office/qmx_library.h"
#include "platform/base/com_ptr.h"
#include "writer/ui/automation_call.h"

using platform::ComPtr;

HRESULT GetNamedCommandBar(IDispatch* application, const OLECHAR* name, IDispatch** bar) {
  if (bar == nullptr) return E_POINTER;
  *bar = nullptr;
  if (application == nullptr) return E_FAIL;
  ComPtr<IDispatch> barsObject;
  if (FAILED(GetAutomationObject(application, u"CommandBars", barsObject.put())) || !barsObject) return E_FAIL;
  // The collection must be the shared command-bar collection; its Item is
  // reached through the dispatch part of that interface.
  ComPtr<IDispatch> bars;
  if (FAILED(barsObject->QueryInterface(qmxlib::IID_ICommandBars, bars.putVoid())) || !bars) return E_FAIL;
  VARIANT index;
  VariantInit(&index);
  index.vt = VT_BSTR;
  index.bstrVal = SysAllocString(name);
  if (index.bstrVal == nullptr) return E_OUTOFMEMORY;
  HRESULT hr = GetAutomationItem(bars.get(), index, bar);
  VariantClear(&index);
  return hr;
}

HRESULT GetPrintPreviewCommandBar(IDispatch* application, IDispatch** bar) {
  return GetNamedCommandBar(application, kPrintPreviewBar, bar);
}
HRESULT GetHeaderFooterCommandBar(IDispatch* application, IDispatch** bar) {
  return GetNamedCommandBar(application, kHeaderFooterBar, bar);
}
HRESULT GetTextBoxCommandBar(IDispatch* application, IDispatch** bar) {
  return GetNamedCommandBar(application, kTextBoxBar, bar);
}
HRESULT GetWordArtCommandBar(IDispatch* application, IDispatch** bar) {
  return GetNamedCommandBar(application, kWordArtBar, bar);
}
