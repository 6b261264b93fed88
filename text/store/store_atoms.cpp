// The text buffer atom.

#include "text/store/store_atoms.h"

namespace txstore {

TextBuffer* TextBuffer::create(void* sibling) {
  void* payload = nullptr;
  if (FAILED(_qmx_AllocAtom2(sizeof(TextBuffer), sibling, &payload))) fail(E_FAIL);
  return new (payload) TextBuffer();
}

HRESULT TextBuffer::GetAtomClassInfo(AtomClassInfo* info) {
  if (!info) return E_POINTER;
  *info = {sizeof(TextBuffer), sizeof(TextBuffer), 0, &TextBuffer::copy};
  return S_OK;
}

HRESULT TextBuffer::copy(void* destination, void* source) {
  auto* from = static_cast<TextBuffer*>(source);
  auto* to = new (destination) TextBuffer();
  if (from->m_size) {
    to->m_data = static_cast<WCHAR*>(std::malloc(sizeof(WCHAR) * static_cast<std::size_t>(from->m_size)));
    if (!to->m_data) return E_OUTOFMEMORY;
    std::memcpy(to->m_data, from->m_data, sizeof(WCHAR) * from->m_size);
    to->m_size = to->m_capacity = from->m_size;
  }
  return S_OK;
}

HRESULT TextBuffer::DestroyAtom() {
  std::free(m_data);
  m_data = nullptr;
  m_size = m_capacity = 0;
  return S_OK;
}

FC TextBuffer::append(const WCHAR* text, LONG count) {
  if (count < 0 || count > 0x7FFFFFFF - 1024 - m_size) fail(E_INVALIDARG);
  if (m_capacity - m_size < count || (count == 0 && m_size == m_capacity)) {
    // Capacity grows to the next multiple of 1024 units that fits: typing
    // reallocates once per 1024 units.
    LONG capacity = (m_size + count + 1023) / 1024 * 1024;
    if (capacity == m_size) capacity += 1024;
    void* grown = std::realloc(m_data, sizeof(WCHAR) * static_cast<std::size_t>(capacity));
    if (!grown) fail(E_OUTOFMEMORY);
    m_data = static_cast<WCHAR*>(grown);
    m_capacity = capacity;
  }
  FC fc = m_size;
  if (count) std::memcpy(m_data + m_size, text, sizeof(WCHAR) * count);
  m_size += count;
  return fc;
}

}  // namespace txstore
