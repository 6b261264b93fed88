#include "writer/transfer/import/import_target.h"

#include <new>

#include "platform/base/com_ptr.h"
#include "writer/transfer/export/live_objects.h"
#include "writer/transfer/import/import_sets.h"
#include "writer/transfer/import/story_writer.h"
#include "writer/transfer/import/transfer_tables.h"

namespace vynimport {

using platform::ComPtr;

namespace {
constexpr DWORD kDocument = 0x01000000, kStyles = 0x01010009, kBody = 0x0101000B, kParagraph = 0x02000009,
                kSpan = 0x0200000E;
}  // namespace

// ---- Formatting-only tree ---------------------------------------------------------

void FormatResult::put(int slot, QAttrBag* bag) {
  if (!record) {
    bag->Release();
    return;
  }
  if (stored[slot] && record[slot]) record[slot]->Release();
  record[slot] = bag;
  stored[slot] = true;
}

HRESULT FormatBagHandler::Begin(DWORD, IQAttrList* attributes) {
  if (!attributes || attributes->GetCount() == 0 || !m_state) return S_OK;
  bool paragraph = m_kind == Kind::Paragraph;
  QAttrBag* bag = newBag(paragraph ? paraSet() : charSet());
  if (!bag) return E_OUTOFMEMORY;
  if (IQStyle* style = useStyle(paragraph ? m_state->maps.paraStyles : m_state->maps.charStyles, attributes))
    AttrBagSet(bag, kAttrBaseId, reinterpret_cast<AttrValue>(style));
  if (paragraph)
    TransferParagraph(attributes, &bag, m_state);
  else
    TransferCharacter(attributes, &bag, m_state);
  m_result->put(paragraph ? 1 : 0, bag);
  return S_OK;
}

HRESULT FormatDocumentHandler::End(DWORD) {
  if (m_state) m_state->maps.clear();
  return S_OK;
}

// ---- Target -----------------------------------------------------------------------

QImportTarget* QImportTarget::create(IQVynDocument* document) {
  QImportTarget* target = new (std::nothrow) QImportTarget(document);
  if (target) target->attachReaders();
  return target;
}

QImportTarget::QImportTarget(IQVynDocument* document) {
  initImportContext(&m_context);
  m_context.document = document;
  m_formatState.context = &m_context;
  m_formatDocument.addChild(kStyles, &m_formatStyles.styles);
  m_formatDocument.addChild(kBody, &m_formatBody);
  m_formatBody.addChild(kParagraph, &m_formatParagraph);
  m_formatParagraph.addChild(kSpan, &m_formatSpan);
  resetFormatTree();
  VynioObjectCreated();
}

QImportTarget::~QImportTarget() {
  for (StoryContext& c : m_context.contexts) clearStoryContext(&c);
  VynioObjectDestroyed();
}

void QImportTarget::resetFormatTree() {
  for (ElementNode* node : std::initializer_list<ElementNode*>{&m_formatDocument, &m_formatBody, &m_formatParagraph,
                                                               &m_formatSpan})
    node->reset(&m_formatState);
  m_formatStyles.reset(&m_formatState);
}

void QImportTarget::attachReaders() {
  IQVynDocument* document = m_context.document;
  ComPtr<IQDataLayer> layer;
  document->QueryDocumentService(IID_IQDataLayer, layer.putVoid());
  m_context.dataLayer = layer.get();  // the document keeps it
  ComPtr<IQImportRegister> importRegister;
  document->QueryDocumentService(IID_IQImportRegister, importRegister.putVoid());
  for (LONG i = 0; i < VYN_IMPORT_SLOTS; ++i) {
    ComPtr<IQImportReader> reader;
    if (importRegister) importRegister->GetHandler(i, reader.put());
    // The register keeps the reader; the context holds it without a reference.
    m_context.readers[i] = reader.get();
    if (reader) reader->Attach(&m_context);
  }
  for (LONG i = 0; i < kImportStories; ++i) m_context.stories[i].story = i;
}

HRESULT QImportTarget::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IQImportTarget) {
    *object = static_cast<IQImportTarget*>(this);
  } else if (iid == IID_IQAcceptor) {
    *object = static_cast<IQAcceptor*>(this);
  } else {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

ULONG QImportTarget::AddRef() { return static_cast<ULONG>(__atomic_add_fetch(&m_refs, 1, __ATOMIC_SEQ_CST)); }

ULONG QImportTarget::Release() {
  LONG left = __atomic_sub_fetch(&m_refs, 1, __ATOMIC_SEQ_CST);
  if (left == 0) delete this;
  return static_cast<ULONG>(left);
}

HRESULT QImportTarget::BeginDocument(LONG) { return S_OK; }

HRESULT QImportTarget::EndDocument(LONG failed) { return failed ? E_ACCESSDENIED : S_OK; }

HRESULT QImportTarget::BeginImport(LONG flags, LONG position, QAttrBag** result) {
  m_context.flags = flags;
  m_flags = flags;
  for (IQImportReader* reader : m_context.readers)
    if (reader) reader->BeginDocument(flags);
  ComPtr<IQTextStream> stream;
  m_context.document->QueryDocumentService(IID_IQTextStream, stream.putVoid());
  for (StoryContext& c : m_context.contexts) {
    clearStoryContext(&c);
    c.document = m_context.document;
    c.stream = stream.get();  // the document keeps it
    c.sections = nullptr;
  }
  m_context.importActive = 1;
  if (flags & VYN_IMPORT_FORMAT_ONLY) {
    m_formatState.maps.clear();
    resetFormatTree();
    m_result = FormatResult{};
    m_result.record = result;
    setRoot(kDocument, &m_formatDocument);
    return S_OK;
  }
  HRESULT hr = openStory(&m_context, VYN_IMPORT_STORY_AT,
                         (static_cast<DWORD>(flags) & VYN_IMPORT_POSITION_BITS) ? position : -1);
  if (FAILED(hr)) return hr;
  IQImportReader* main = m_context.readers[VYN_IMPORT_MAIN];
  IQElementHandler* handler = main ? main->GetElementHandler(kDocument) : nullptr;
  if (!handler) return E_INVALIDARG;
  setRoot(kDocument, handler);
  return S_OK;
}

HRESULT QImportTarget::EndImport() {
  if (!(m_flags & VYN_IMPORT_FORMAT_ONLY) && m_context.importActive && m_context.storyTop >= 0) closeStory(&m_context);
  for (StoryContext& c : m_context.contexts) {
    clearStoryContext(&c);
    c.document = nullptr;
    c.stream = nullptr;
    c.sections = nullptr;
  }
  for (IQImportReader* reader : m_context.readers)
    if (reader) reader->EndDocument();
  m_context.storyTop = -1;
  m_context.importActive = 0;
  m_result = FormatResult{};
  resetStream();
  setRoot(QELEMENT_NONE, nullptr);
  return S_OK;
}

}  // namespace vynimport

HRESULT _TxImport(IQVynDocument* document, IQImportTarget** target) {
  if (!document || !target) return E_INVALIDARG;
  *target = nullptr;
  vynimport::QImportTarget* created = vynimport::QImportTarget::create(document);
  if (!created) return E_OUTOFMEMORY;
  *target = created;
  return S_OK;
}
