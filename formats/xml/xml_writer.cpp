#include "formats/xml/xml_writer.h"

#include <new>
#include <string>

#include "formats/xml/element_handlers.h"
#include "foundation/file_stream.h"
#include "platform/base/sync.h"

namespace {

constexpr UINT kTranscoderBlock = 0x4000;

std::string namespaceDeclarations() {
  std::string text;
  for (const char* prefix : {"office", "text", "draw", "ss", "pres"}) {
    const std::string_view path = std::string_view(prefix) == "ss" ? "table" : prefix;
    text.append(" xmlns:").append(prefix).append("=\"").append(kXmlNamespaceHost);
    text.append("/schema/2004/").append(path).append("\"");
  }
  return text;
}

}  // namespace

std::string_view XmlNamespaceDeclarations() {
  static const std::string declarations = namespaceDeclarations();
  return declarations;
}

QXmlOutWriter::QXmlOutWriter() {
  XTRANSCODER transcoder = nullptr;
  _XMakeNewTranscoderA("UTF-8", kTranscoderBlock, &transcoder);
  m_text.transcoder = transcoder;
  transcoder = nullptr;
  _XMakeNewTranscoderA("UTf8", kTranscoderBlock, &transcoder);
  m_context.contentTranscoder = transcoder;
  XmlOutObjectCreated();
}

QXmlOutWriter::~QXmlOutWriter() {
  _XDeleteTranscoder(m_text.transcoder);
  _XDeleteTranscoder(m_context.contentTranscoder);
  if (m_out.stream() != nullptr) m_out.Flush();
  m_out.setStream(nullptr);
  XmlOutObjectDestroyed();
}

HRESULT QXmlOutWriter::create(const ElementEntry* root, IQAcceptor** acceptor) {
  if (acceptor == nullptr || root == nullptr) return E_INVALIDARG;
  *acceptor = nullptr;
  auto* writer = new (std::nothrow) QXmlOutWriter();
  if (writer == nullptr) return E_OUTOFMEMORY;
  WriterParts parts{&writer->m_out, &writer->m_text, &writer->m_context, &writer->m_written};
  XmlElementHandler* handler = XmlElementHandler::createRoot(root, parts, XmlNamespaceDeclarations());
  if (handler == nullptr) {
    writer->Release();
    return E_OUTOFMEMORY;
  }
  writer->setRoot(root->id, handler);
  handler->Release();
  writer->m_currentId = root->id;
  *acceptor = static_cast<IQAcceptor*>(writer);
  return S_OK;
}

HRESULT QXmlOutWriter::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IQAcceptor)
    *object = static_cast<IQAcceptor*>(this);
  else if (iid == IID_IQOutputFile)
    *object = static_cast<IQOutputFile*>(this);
  else if (iid == IID_IQOutputStream)
    *object = static_cast<IQOutputStream*>(this);
  else if (iid == IID_IQFilter)
    *object = static_cast<IQFilter*>(this);
  else {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

ULONG QXmlOutWriter::AddRef() { return InterlockedIncrement(&m_refs); }

ULONG QXmlOutWriter::Release() {
  const LONG refs = InterlockedDecrement(&m_refs);
  if (refs == 0) delete this;
  return refs;
}

HRESULT QXmlOutWriter::BeginElement(DWORD id) {
  try {
    m_ids.push_back(m_currentId);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  HRESULT hr = QAcceptorFrame::BeginElement(id);
  if (FAILED(hr)) {
    m_ids.pop_back();
    return hr;
  }
  m_currentId = id;
  return hr;
}

HRESULT QXmlOutWriter::AddValue(VARIANT* value) {
  if (m_currentId != kElementSpan) return QAcceptorFrame::AddValue(value);
  // Text given to a span travels as a "text:text" child, which splits it
  // into runs; the id stack does not see that child.
  if (depth() == 0) return E_UNEXPECTED;
  HRESULT hr = QAcceptorFrame::BeginElement(kElementText);
  if (FAILED(hr)) return hr;
  QAcceptorFrame::SetAttributes(emptyList());
  hr = QAcceptorFrame::AddValue(value);
  HRESULT ended = QAcceptorFrame::EndElement(kElementText);
  return FAILED(hr) ? hr : ended;
}

HRESULT QXmlOutWriter::EndElement(DWORD id) {
  const size_t open = depth();
  if (open == 0) return E_UNEXPECTED;
  HRESULT hr = QAcceptorFrame::EndElement(id);
  // The id stack follows the handler stack, also when the id was refused.
  if (depth() < open && !m_ids.empty()) {
    m_currentId = m_ids.back();
    m_ids.pop_back();
  }
  return hr;
}

HRESULT QXmlOutWriter::BeginDocument(LONG) {
  m_out.Write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  return S_OK;
}

HRESULT QXmlOutWriter::EndDocument(LONG) {
  m_out.Flush();
  const HRESULT status = m_out.status();
  m_out.setStream(nullptr);
  return status;
}

HRESULT QXmlOutWriter::SetFile(const WCHAR* path, DWORD mode) {
  if (m_out.stream() != nullptr) return E_ACCESSDENIED;
  if (path == nullptr) return E_INVALIDARG;
  IStream* stream = nullptr;
  HRESULT hr = _XCreateStreamOnFile(path, mode, &stream);
  if (FAILED(hr)) return hr;
  m_out.setStream(stream);
  stream->Release();
  return hr;
}

HRESULT QXmlOutWriter::SetStream(IUnknown* object) {
  if (object == nullptr) return E_INVALIDARG;
  if (m_out.stream() != nullptr) return E_ACCESSDENIED;
  IStream* stream = nullptr;
  HRESULT hr = object->QueryInterface(IID_IStream, reinterpret_cast<void**>(&stream));
  if (FAILED(hr)) return hr;
  m_out.setStream(stream);
  stream->Release();
  return S_OK;
}

HRESULT QXmlOutWriter::Open(const QFilterMedium* medium) {
  if (medium == nullptr) return E_INVALIDARG;
  switch (medium->kind) {
    case QMEDIUM_FILE_NAME:
      // The medium carries no open mode: an exported file is created anew.
      return SetFile(static_cast<const WCHAR*>(medium->data), STGM_CREATE | STGM_WRITE);
    case 4:
      return SetStream(static_cast<IUnknown*>(medium->data));
    default:
      return E_FAIL;
  }
}
