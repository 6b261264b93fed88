#include "writer/tables/table_document_parts.h"

#include "platform/base/com_ptr.h"
#include "text/store.h"
#include "writer/tables.h"

namespace vyntables {

// ---- QTableElementWriter ----------------------------------------------------

QTableElementWriter::~QTableElementWriter() { Detach(); }

HRESULT QTableElementWriter::QueryInterface(REFIID iid, void** out) { return answer(iid, IID_IQExportWriter, out); }

HRESULT QTableElementWriter::Attach(DWORD, IQExportContext* context) {
  if (context == nullptr) return E_INVALIDARG;
  context->AddRef();
  Detach();
  m_context = context;
  return S_OK;
}

HRESULT QTableElementWriter::SetRanges(ULONG, const QExportSpan*) { return S_OK; }

HRESULT QTableElementWriter::Write(ULONG, const QExportSpan*, IQAcceptor*) { return S_OK; }

HRESULT QTableElementWriter::Detach() {
  if (m_context) m_context->Release();
  m_context = nullptr;
  return S_OK;
}

// ---- QTableSpanHandler ------------------------------------------------------

QTableSpanHandler::~QTableSpanHandler() {
  if (m_stream) m_stream->Release();
}

HRESULT QTableSpanHandler::Initialize(IQVynDocument* document) {
  if (document == nullptr) return E_INVALIDARG;
  IQTextStream* stream = nullptr;
  HRESULT hr = document->QueryDocumentService(IID_IQTextStream, reinterpret_cast<void**>(&stream));
  if (FAILED(hr) || stream == nullptr) return E_UNEXPECTED;
  if (m_stream) m_stream->Release();
  m_stream = stream;
  m_document = document;
  return S_OK;
}

HRESULT QTableSpanHandler::QueryInterface(REFIID iid, void** out) { return answer(iid, IID_IQVynEditSpanHandler, out); }

LONG QTableSpanHandler::Filter(const TxSpan* in, TxSpan* out, DWORD) {
  if (in && out) *out = *in;
  return 0;
}

LONG QTableSpanHandler::Ask(LONG) { return 0; }

// ---- QTableTextChangeHook ---------------------------------------------------

HRESULT QTableTextChangeHook::QueryInterface(REFIID iid, void** out) { return answer(iid, IID_IQVynTextChangeHook, out); }

// ---- Attaching to a document ------------------------------------------------

namespace {

template <class Object>
struct Made {
  Object* p;
  explicit Made(Object* object) : p(object) {}
  ~Made() { p->Release(); }
};

// The document's edit-handler chain: a document service, or a face of the
// document itself where the core hands it out that way.
HRESULT editHandlerChain(IQVynDocument* document, IQVynEditHandlerChain** chain) {
  HRESULT hr = document->QueryDocumentService(IID_IQVynEditHandlerChain2, reinterpret_cast<void**>(chain));
  if (SUCCEEDED(hr) && *chain) return S_OK;
  *chain = nullptr;
  hr = document->QueryInterface(IID_IQVynEditHandlerChain2, reinterpret_cast<void**>(chain));
  if (SUCCEEDED(hr) && *chain) return S_OK;
  *chain = nullptr;
  return FAILED(hr) ? hr : E_NOINTERFACE;
}

}  // namespace

HRESULT AttachDocumentParts(IQVynDocument* document) {
  if (document == nullptr) return E_INVALIDARG;
  platform::ComPtr<IQExportRegister> exportRegister;
  if (SUCCEEDED(document->QueryDocumentService(IID_IQExportRegister, exportRegister.putVoid())) && exportRegister) {
    Made<QTableElementWriter> writer(QTableElementWriter::create());
    HRESULT hr = exportRegister->Add(writer.p);
    if (FAILED(hr)) return hr;
  }

  platform::ComPtr<IQVynEditHandlerChain> chain;
  HRESULT hr = editHandlerChain(document, chain.put());
  if (FAILED(hr)) return hr;
  Made<QTableSpanHandler> handler(QTableSpanHandler::create());
  hr = handler.p->Initialize(document);
  if (FAILED(hr)) return hr;
  hr = chain->AddHandler(handler.p);
  if (FAILED(hr)) return hr;

  platform::ComPtr<IQVynComponentNotifier> notifier;
  hr = document->QueryDocumentService(IID_IQVynComponentNotifier, notifier.putVoid());
  if (FAILED(hr) || !notifier) return FAILED(hr) ? hr : E_NOINTERFACE;
  Made<QTableTextChangeHook> hook(QTableTextChangeHook::create());
  hook.p->setDocument(document);
  return notifier->Add(hook.p);
}

}  // namespace vyntables
