// Stands in for the page-layout library behind the text line engine's
// start: only the entry that the engine binds.
#include "platform/base/hresult.h"
#include "platform/base/unknown.h"

QZ_EXPORT HRESULT _TxCreateSimpleRenderIterator(IUnknown*, IUnknown*, IUnknown** out) {
  if (out != nullptr) *out = nullptr;
  return E_NOTIMPL;
}
