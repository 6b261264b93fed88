#include "formats/xml/output_buffer.h"

#include <cstring>

OutputBuffer::OutputBuffer(size_t size)
    : m_size(size), m_base(new char[size]), m_cur(m_base), m_end(m_base + size) {}

OutputBuffer::~OutputBuffer() {
  setStream(nullptr);
  delete[] m_base;
}

void OutputBuffer::setStream(IStream* stream) {
  if (stream != nullptr) stream->AddRef();
  if (m_stream != nullptr) m_stream->Release();
  m_stream = stream;
  if (stream != nullptr) m_status = S_OK;
}

size_t OutputBuffer::WriteToStream(const void* data, size_t n) {
  if (FAILED(m_status) || n == 0) return 0;
  if (m_stream == nullptr) {
    m_status = E_FAIL;
    return 0;
  }
  ULONG written = 0;
  HRESULT hr = m_stream->Write(data, static_cast<ULONG>(n), &written);
  if (FAILED(hr))
    m_status = hr;
  else if (written != n)
    m_status = E_FAIL;
  return written;
}

void OutputBuffer::flushFull() {
  WriteToStream(m_base, m_size);
  m_cur = m_base;
}

void OutputBuffer::Flush() {
  WriteToStream(m_base, buffered());
  m_cur = m_base;
}

size_t OutputBuffer::WriteBytes(const void* data, size_t n) {
  const auto* bytes = static_cast<const char*>(data);
  const size_t room = static_cast<size_t>(m_end - m_cur);
  if (n <= room) {
    std::memcpy(m_cur, bytes, n);
    m_cur += n;
    return n;
  }
  std::memcpy(m_cur, bytes, room);
  WriteToStream(m_base, m_size);
  const size_t rest = n - room;
  const size_t tail = rest % m_size;
  if (rest > tail) WriteToStream(bytes + room, rest - tail);
  std::memcpy(m_base, bytes + n - tail, tail);
  m_cur = m_base + tail;
  return n;
}

namespace {

// The reference for a byte that must be escaped, or null.
const char* escapeOf(char c) {
  switch (c) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '"':
      return "&quot;";
    case '\n':
      return "&#10;";
    default:
      return nullptr;
  }
}

}  // namespace

void OutputBuffer::WriteEscaped(std::string_view text) {
  size_t runStart = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char* replacement = escapeOf(text[i]);
    if (replacement == nullptr) continue;
    if (i > runStart) WriteBytes(text.data() + runStart, i - runStart);
    WriteBytes(replacement, std::strlen(replacement));
    runStart = i + 1;
  }
  if (text.size() > runStart) WriteBytes(text.data() + runStart, text.size() - runStart);
}
