#include "render_engine.h"

namespace textengine {

HRESULT CreateLineCursor(StreamPage*, LONG, LONG, IQLineCursor** out) {
  if (out) *out = nullptr;
  return E_NOTIMPL;
}

}  // namespace textengine
