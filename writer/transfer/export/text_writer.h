#pragma once

// QTextWriter: an acceptor that keeps the text of the body's paragraphs (also
// inside table cells), one CR LF line per paragraph, and drops everything
// else: every element outside the chains document–body–paragraph–span and
// body–table–row–cell–paragraph is refused at its first level, so the source
// skips it whole.
//
// Output is UTF-16 little-endian ending in one NUL unit, or, for the ANSI
// writer, the same text converted to code page 936 ending in two zero bytes.
// EndDocument answers the first failure of the output stream, so truncated
// output is never reported as success.

#include <memory>
#include <vector>

#include "platform/storage/storage.h"
#include "transfer/word_export.h"
#include "writer/transfer/frame/acceptor_frame.h"

// A filter medium holding an IStream.
inline constexpr DWORD QMEDIUM_STREAM = 4;

// Buffers writes to a stream in 4096-byte blocks and keeps the first failure.
class BufferedStreamWriter {
 public:
  static constexpr size_t kBlockBytes = 4096;
  explicit BufferedStreamWriter(IStream* stream);
  ~BufferedStreamWriter();
  BufferedStreamWriter(const BufferedStreamWriter&) = delete;
  BufferedStreamWriter& operator=(const BufferedStreamWriter&) = delete;

  void write(const void* bytes, size_t count);
  // Writes what is buffered; the first failure of any write so far.
  HRESULT flush();

 private:
  void writeThrough(const BYTE* bytes, size_t count);

  IStream* m_stream;
  std::vector<BYTE> m_block;
  HRESULT m_firstFailure = S_OK;
};

class QTextWriter final : public IQFilter, public QAcceptorFrame {
 public:
  enum class Encoding { Ansi, Utf16 };
  static QTextWriter* create(Encoding encoding);

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE Open(const QFilterMedium* medium) override;
  HRESULT STDMETHODCALLTYPE BeginDocument(LONG reserved) override;
  HRESULT STDMETHODCALLTYPE EndDocument(LONG failed) override;

  // What the handlers share: the output and the carriage-return flag the
  // span handler sets and the paragraph handler reads.
  struct Output {
    BufferedStreamWriter* buffer = nullptr;
    bool endsWithCarriageReturn = false;
  };

 private:
  explicit QTextWriter(Encoding encoding);
  ~QTextWriter();
  void dropStreams();
  HRESULT convertToAnsi();

  LONG m_refs = 1;
  Encoding m_encoding;
  IStream* m_target = nullptr;     // the caller's stream
  IStream* m_temporary = nullptr;  // the ANSI writer's UTF-16 output
  std::unique_ptr<BufferedStreamWriter> m_buffer;
  Output m_output;
};
