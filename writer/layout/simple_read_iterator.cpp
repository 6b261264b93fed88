// SimpleReadIterator: a read iterator over one private string with one
// character bag and one paragraph bag, so that a short text outside any
// document (a list number, a note reference, a frame's single line) is laid
// out by the same line engine as document text.
//
// The whole text is one character run and one paragraph. The position stays
// within 0 to count; Next jumps to the end, Seek moves anywhere inside.

#include <algorithm>
#include <vector>

#include "writer/layout.h"
#include "writer/layout/layout_object.h"

namespace vynlayout {
namespace {

class SimpleReadIterator final : public LayoutObject<IQTextReader, IID_IQTextReader> {
 public:
  SimpleReadIterator(const WCHAR* text, unsigned count, QAttrBag* charBag, QAttrBag* paraBag)
      : m_text(text, text + count), m_charBag(charBag), m_paraBag(paraBag) {
    if (m_charBag) m_charBag->AddRef();
    if (m_paraBag) m_paraBag->AddRef();
  }
  ~SimpleReadIterator() override {
    if (m_charBag) m_charBag->Release();
    if (m_paraBag) m_paraBag->Release();
  }

  HRESULT STDMETHODCALLTYPE Seek(GCP position) override {
    if (position < 0 || position > count()) return E_FAIL;
    m_position = position;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Next(DWORD) override {
    if (m_position == count()) return S_FALSE;
    m_position = count();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Prev(DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetCurrentSpan(TxSpan* span, DWORD, BOOL) override {
    if (!span) return E_POINTER;
    *span = {m_position, count() - m_position};
    return m_position == count() ? S_FALSE : S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetProps(QAttrBag** bag, DWORD kind, BOOL) override {
    if (kind > TX_READ_PARAGRAPH) return E_FAIL;
    if (!bag) return E_POINTER;
    QAttrBag* held = kind == TX_READ_RUN ? m_charBag : m_paraBag;
    if (!held) return S_FALSE;
    held->AddRef();
    *bag = held;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ReadText(WCHAR* buffer, LONG max, LONG* copied) override {
    if (copied) *copied = 0;
    if (max < 0) return E_INVALIDARG;
    const LONG n = std::min(max, count() - m_position);
    if (n > 0 && !buffer) return E_POINTER;
    std::copy_n(m_text.begin() + m_position, n, buffer);
    if (copied) *copied = n;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetRange(TxSpan* span) override {
    if (!span) return E_POINTER;
    *span = {0, count()};
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(IQTextReader** reader) override {
    return createObject<SimpleReadIterator>(reader, m_text.data(), static_cast<unsigned>(m_text.size()), m_charBag,
                                            m_paraBag);
  }
  HRESULT STDMETHODCALLTYPE Reserved() override { return E_NOTIMPL; }
  LONG STDMETHODCALLTYPE IsAtStart(DWORD) override { return S_OK; }
  LONG STDMETHODCALLTYPE IsAtEnd(DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetRange(const TxSpan*) override { return E_NOTIMPL; }

 private:
  LONG count() const { return static_cast<LONG>(m_text.size()); }

  std::vector<WCHAR> m_text;
  QAttrBag* m_charBag;
  QAttrBag* m_paraBag;
  LONG m_position = 0;
};

}  // namespace
}  // namespace vynlayout

HRESULT _TxCreateSimpleReadIterator(const WCHAR* text, unsigned count, QAttrBag* charBag, QAttrBag* paraBag,
                                    IQTextReader** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  // Positions are signed 32-bit.
  if ((count != 0 && !text) || count > 0x7FFFFFFFu) return E_INVALIDARG;
  return vynlayout::createObject<vynlayout::SimpleReadIterator>(out, text, count, charBag, paraBag);
}
