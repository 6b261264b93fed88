#pragma once

// Buffered byte output of the XML writer. Small appends are copied into one
// block; a run longer than the free room tops the block up, goes to the
// target in whole multiples of the block size straight from the caller's
// memory, and only the remainder is copied. The target therefore sees few,
// large writes.
//
// The first failed or short write is kept; later writes are skipped, so a
// full disk ends the document with that failure instead of a truncated file
// reported as saved.

#include <string_view>
#include <vector>

#include "platform/storage/storage.h"

class OutputBuffer {
 public:
  explicit OutputBuffer(size_t size = 4096);
  ~OutputBuffer();
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;

  // The target (a reference is taken); null drops it. The kept failure is
  // cleared with a new target.
  void setStream(IStream* stream);
  IStream* stream() const { return m_stream; }

  size_t WriteBytes(const void* data, size_t n);
  size_t PutChar(char c) {
    if (m_cur == m_end) flushFull();
    *m_cur++ = c;
    return 1;
  }
  // Replaces & < > " and line feed by their references; every other byte
  // (apostrophe, carriage return, tab, UTF-8 sequences) passes unchanged.
  void WriteEscaped(std::string_view text);
  void Write(std::string_view text) { WriteBytes(text.data(), text.size()); }
  // One Write call on the target, bypassing the buffer; the count written.
  size_t WriteToStream(const void* data, size_t n);
  // Writes the buffered bytes to the target.
  void Flush();

  size_t size() const { return m_size; }
  size_t buffered() const { return static_cast<size_t>(m_cur - m_base); }
  // S_OK, or the first failure of the target (E_FAIL for a short write, or
  // for bytes that found no target).
  HRESULT status() const { return m_status; }

  // Set while the last start tag written still lacks its ">".
  bool startTagOpen = false;
  // Closes an open start tag with ">".
  void closeStartTag() {
    if (startTagOpen) {
      PutChar('>');
      startTagOpen = false;
    }
  }

 private:
  // Writes the full block and starts it again.
  void flushFull();

  size_t m_size;
  char* m_base;
  char* m_cur;
  char* m_end;
  IStream* m_stream = nullptr;
  HRESULT m_status = S_OK;
};
