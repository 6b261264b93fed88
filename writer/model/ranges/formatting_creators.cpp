// Creators of the formatting objects that a Range hands out over its
// attribute sources. Each answers E_NOTIMPL until the object it makes is
// built; the getters and shortcuts of the Range call them already. The font's
// creator lives with the font object, the page setup's with the page objects.

#include "writer/ranges.h"

namespace vyn {

namespace {
template <class T>
HRESULT notBuilt(T** out) {
  if (out != nullptr) *out = nullptr;
  return E_NOTIMPL;
}
}  // namespace

HRESULT CreateApiStyle(IDispatch*, IQVynApplication*, IQVynDocument*, IUnknown*, IDispatch** out) {
  return notBuilt(out);
}

}  // namespace vyn
