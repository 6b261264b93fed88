#pragma once

// QXmlOutWriter: turns an element stream into a document in the suite's XML
// format, UTF-8, with no whitespace of its own, written to a file or to a
// caller's stream. It knows no document: the vocabulary says which elements
// exist, what they are called and which attributes and properties they
// write. One writer serves one transfer on one thread.

#include <string_view>
#include <vector>

#include "formats/xml/output_buffer.h"
#include "formats/xml/value_text.h"
#include "formats/xml/vocabulary.h"
#include "transfer/output_target.h"
#include "writer/transfer/frame/acceptor_frame.h"

// The host of the format's namespace URIs.
inline constexpr std::string_view kXmlNamespaceHost = "http://schemas.velmarin.com";
// The namespace declarations of the root's start tag.
std::string_view XmlNamespaceDeclarations();

class QXmlOutWriter final : public QAcceptorFrame, public IQOutputFile, public IQOutputStream, public IQFilter {
 public:
  // A writer whose top element is root (the document's entry for the
  // product; test vocabularies elsewhere), its IQAcceptor in *acceptor.
  static HRESULT create(const ElementEntry* root, IQAcceptor** acceptor);

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  HRESULT STDMETHODCALLTYPE BeginElement(DWORD id) override;
  HRESULT STDMETHODCALLTYPE AddValue(VARIANT* value) override;
  HRESULT STDMETHODCALLTYPE EndElement(DWORD id) override;
  HRESULT STDMETHODCALLTYPE BeginDocument(LONG reserved) override;
  // Writes what is buffered and lets the target go; the first failure of
  // the target, so that a full disk is not reported as a saved file.
  HRESULT STDMETHODCALLTYPE EndDocument(LONG failed) override;

  HRESULT STDMETHODCALLTYPE SetFile(const WCHAR* path, DWORD mode) override;
  HRESULT STDMETHODCALLTYPE SetStream(IUnknown* stream) override;
  // Kind 2: a file name (created or truncated); kind 4: an IStream.
  HRESULT STDMETHODCALLTYPE Open(const QFilterMedium* medium) override;

 private:
  QXmlOutWriter();
  ~QXmlOutWriter();

  LONG m_refs = 1;
  OutputBuffer m_out;
  ValueText m_text;
  WriterContext m_context;
  std::vector<const char*> m_written;
  // The ids of the enclosing elements and of the innermost one, for the
  // rule that text given to a span becomes text runs.
  std::vector<DWORD> m_ids;
  DWORD m_currentId = QELEMENT_DOCUMENT;
};
