#pragma once

// Builds BIFF8 record bytes for tests and hands them out as a memory stream.

#include <cstring>
#include <string>
#include <vector>

#include "platform/storage/storage.h"

namespace biff::testing {

class RecordBytes {
 public:
  RecordBytes& record(unsigned id, const std::vector<unsigned char>& data) {
    put16(id);
    put16(static_cast<unsigned>(data.size()));
    m_bytes.insert(m_bytes.end(), data.begin(), data.end());
    return *this;
  }
  // A header whose length field claims more than follows.
  RecordBytes& raw(const std::vector<unsigned char>& bytes) {
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    return *this;
  }
  const std::vector<unsigned char>& bytes() const { return m_bytes; }
  std::size_t size() const { return m_bytes.size(); }

  // A new stream holding the bytes, positioned at 0.
  IStream* stream() const {
    IStream* made = nullptr;
    CreateStreamOnHGlobal(nullptr, TRUE, &made);
    ULONG written = 0;
    if (!m_bytes.empty()) made->Write(m_bytes.data(), static_cast<ULONG>(m_bytes.size()), &written);
    LARGE_INTEGER zero{};
    made->Seek(zero, STREAM_SEEK_SET, nullptr);
    return made;
  }

 private:
  void put16(unsigned v) {
    m_bytes.push_back(static_cast<unsigned char>(v & 0xFF));
    m_bytes.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
  }
  std::vector<unsigned char> m_bytes;
};

inline void append16(std::vector<unsigned char>& out, unsigned v) {
  out.push_back(static_cast<unsigned char>(v & 0xFF));
  out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}
inline void append32(std::vector<unsigned char>& out, unsigned v) {
  append16(out, v & 0xFFFF);
  append16(out, v >> 16);
}
inline void appendText8(std::vector<unsigned char>& out, const std::string& text) {
  out.insert(out.end(), text.begin(), text.end());
}
inline void appendText16(std::vector<unsigned char>& out, const std::u16string& text) {
  for (char16_t c : text) append16(out, c);
}

}  // namespace biff::testing
