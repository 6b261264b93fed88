// A stand-in for the layout library: its render-iterator factory makes the
// test kit's render iterator over the read iterator's text.

#include <string>

#include "text/lines/tests/kit/render_host_double.h"

namespace {
long g_calls = 0;
}

QZ_EXPORT long TxLayoutDoubleCalls() { return g_calls; }

QZ_EXPORT HRESULT _TxCreateSimpleRenderIterator(IQReadIterator* source, IQAttributeSet*, IQRenderIterator** out) {
  ++g_calls;
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  std::u16string text;
  if (source != nullptr) {
    int range[2] = {0, 0};
    source->GetRange(range);
    text.resize(static_cast<size_t>(range[1] > 0 ? range[1] : 0));
    unsigned got = 0;
    source->Seek(0);
    source->GetText(reinterpret_cast<WCHAR*>(text.data()), static_cast<unsigned>(text.size()), &got);
    text.resize(got);
  }
  *out = new textkit::RenderIterator(text);
  return S_OK;
}
