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
    TxSpan range = {0, 0};
    source->GetRange(&range);
    text.resize(static_cast<size_t>(range.ccp > 0 ? range.ccp : 0));
    LONG got = 0;
    source->Seek(0);
    source->ReadText(reinterpret_cast<WCHAR*>(text.data()), static_cast<LONG>(text.size()), &got);
    text.resize(static_cast<size_t>(got));
  }
  *out = new textkit::RenderIterator(text);
  return S_OK;
}
