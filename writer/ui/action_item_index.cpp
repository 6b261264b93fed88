#include "writer/ui/action_item_index.h"

#include "writer/ui/command_dispatcher.h"

HRESULT ReadActionItemIndex(IDataPump* source, const GUID* group, DWORD commandId, LONG* index) {
  if (index == nullptr) return E_POINTER;
  *index = 0;
  if (source == nullptr) return E_POINTER;
  VARIANT value;
  VariantInit(&value);
  HRESULT hr = source->TransferProperty(group, kPropItemIndex << 16 | commandId, 0, &value);
  if (SUCCEEDED(hr)) {
    if (value.vt == VT_I4 || value.vt == VT_INT)
      *index = value.lVal;
    else if (value.vt == VT_I2)
      *index = value.iVal;
    else
      hr = DISP_E_TYPEMISMATCH;
  }
  VariantClear(&value);
  return hr;
}
