#include "foundation/string_resources.h"

#include "foundation/cleanup_lists.h"

namespace {
// Set once for the life of the process: the last stop frees the resource but
// leaves the handle, so the default can be made only once.
QStringResource g_defaultResource = 0;
}  // namespace

HRESULT _XLoadStringResource(HINSTANCE, QStringResource* resource) {
  if (resource != nullptr) *resource = 1;
  return S_OK;
}

BSTR _XGetLocaleString(QStringResource, UINT, const WCHAR* defaultText) { return SysAllocString(defaultText); }

void _XFreeStringResource(QStringResource) {}

HRESULT _XInitDefaultStringResource(HINSTANCE source) {
  if (g_defaultResource != 0) return E_ACCESSDENIED;
  HRESULT hr = _XLoadStringResource(source, &g_defaultResource);
  if (SUCCEEDED(hr)) {
    HRESULT added = _XAddTermFunction(_XFreeStringResource, g_defaultResource);
    if (FAILED(added)) return added;
  }
  return hr;
}

void _XClearLocaleStringCache() {}
