#pragma once

// QTextReader: turns plain text into the element stream of a minimal
// document: one body, one paragraph per line, each paragraph's text as one
// span. A carriage return ends a line and stays its last character; a line
// feed is dropped, so CR LF and a lone CR end a line alike and a lone LF
// joins the lines around it. Text after a NUL within a line is not passed on.
//
// Input in caller memory is copied at Open, so the caller may free its block
// before Transfer. UTF-16 input from a stream is read at every Transfer from
// the stream's start; 8-bit input (code page 936) is converted at Open.

#include "platform/storage/storage.h"
#include "transfer/word_export.h"

class QTextReader final : public IQFilter, public IQSource {
 public:
  enum class Encoding { Ansi, Utf16 };
  static QTextReader* create(Encoding encoding);

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  // Kind 1 (global memory) or 4 (IStream); other kinds E_FAIL.
  HRESULT STDMETHODCALLTYPE Open(const QFilterMedium* medium) override;
  HRESULT STDMETHODCALLTYPE Transfer(IQAcceptor* acceptor) override;
  HRESULT STDMETHODCALLTYPE Close() override;

 private:
  explicit QTextReader(Encoding encoding);
  ~QTextReader();
  void hold(IStream* stream);
  HRESULT openBytes(const BYTE* bytes, size_t count);

  LONG m_refs = 1;
  Encoding m_encoding;
  IStream* m_input = nullptr;
};
