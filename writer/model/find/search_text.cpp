#include "writer/model/find/search_text.h"

#include <algorithm>

#include "platform/base/com_ptr.h"

namespace vyn::find {

HRESULT SearchText::read(IQTextStream* store, LONG start, LONG length, std::shared_ptr<const SearchText>* out) {
  if (out == nullptr) return E_POINTER;
  out->reset();
  if (store == nullptr || start < 0 || length < 0) return E_FAIL;
  std::u16string units(static_cast<size_t>(length), u'\0');
  if (length > 0) {
    TxSpan span{start, length};
    platform::ComPtr<IQTextReader> reader;
    if (FAILED(store->CreateReader(&span, reader.put())) || !reader) return E_FAIL;
    LONG copied = 0;
    if (FAILED(reader->ReadText(units.data(), length, &copied))) return E_FAIL;
    units.resize(static_cast<size_t>(std::clamp<LONG>(copied, 0, length)));
  }
  *out = std::shared_ptr<const SearchText>(new SearchText(start, std::move(units)));
  return S_OK;
}

std::shared_ptr<const SearchText> SearchText::fromString(LONG start, std::u16string text) {
  return std::shared_ptr<const SearchText>(new SearchText(start, std::move(text)));
}

HRESULT SearchCursor::setPosition(LONG position) {
  if (position < m_spanStart || position > m_spanEnd) return E_FAIL;
  m_pos = position;
  return S_OK;
}

HRESULT SearchCursor::next() {
  if (m_pos >= m_spanEnd) return E_FAIL;
  ++m_pos;
  return S_OK;
}

HRESULT SearchCursor::previous() {
  if (m_pos <= m_spanStart) return E_FAIL;
  --m_pos;
  return S_OK;
}

HRESULT SearchCursor::read(LONG count, WCHAR* buffer) const {
  if (!m_text || count < 0 || m_pos < m_spanStart || m_pos + count > m_spanEnd) return E_FAIL;
  if (!m_text->covers(m_pos, m_pos + count)) return E_FAIL;
  std::copy_n(m_text->data(m_pos), count, buffer);
  return S_OK;
}

bool SearchCursor::unitAt(LONG position, WCHAR* unit) const {
  if (!m_text || position < m_spanStart || position >= m_spanEnd || !m_text->covers(position, position + 1))
    return false;
  *unit = m_text->at(position);
  return true;
}

}  // namespace vyn::find
