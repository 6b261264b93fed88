#pragma once

// The writer's reusable value buffer: value writers leave the UTF-8 text of
// one value here. Its capacity grows in steps of 128 bytes and never shrinks,
// so writing attribute after attribute allocates only while values grow.

#include <string>
#include <string_view>

#include "platform/qzxml/qzxml.h"

// Appends the UTF-8 form of n UTF-16 units to out through the transcoder, in
// steps of at most 256 bytes. An unpaired surrogate becomes U+FFFD, so the
// result is always valid UTF-8; without a transcoder nothing is appended.
void AppendUtf8(XTRANSCODER transcoder, const WCHAR* text, size_t n, std::string& out);

class ValueText {
 public:
  explicit ValueText(XTRANSCODER transcoder = nullptr) : transcoder(transcoder) {}

  std::string_view view() const { return m_text; }
  const char* data() const { return m_text.c_str(); }
  size_t size() const { return m_text.size(); }
  size_t capacity() const { return m_text.capacity(); }

  void clear() { m_text.clear(); }
  void assign(std::string_view text) {
    reserve(text.size());
    m_text.assign(text);
  }
  // The UTF-8 form of the UTF-16 text up to n units (or its NUL when n is
  // npos).
  void assignUtf16(const WCHAR* text, size_t n = std::string::npos);
  // Room for n bytes of text; the capacity grows to a multiple of 128.
  void reserve(size_t n) {
    if (n + 1 > m_text.capacity()) m_text.reserve(((n + 1 + 127) / 128) * 128 - 1);
  }
  std::string& text() { return m_text; }

  XTRANSCODER transcoder;

 private:
  std::string m_text;
};
