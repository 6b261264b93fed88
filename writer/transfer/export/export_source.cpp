#include "writer/transfer/export/export_source.h"

#include <new>

#include "office/document_properties.h"
#include "platform/base/com_ptr.h"
#include "platform/base/sync.h"
#include "writer/transfer/export/live_objects.h"

namespace {

constexpr DWORD kUsers = 0x01010004, kUser = 0x01030000;
constexpr DWORD kBookmarks = 0x01010005, kHyperlinks = 0x01010006, kAnnotations = 0x0101000A;
constexpr DWORD kMediums = 0x01010008, kImages = 0x01071000, kOleDatas = 0x01072000;
constexpr DWORD kBody = 0x0101000B, kParagraph = 0x02000009, kSpan = 0x0200000E;
constexpr DWORD kWholeDocument = 1;

}  // namespace

QExportSource* QExportSource::create(IQVynDocument* document) { return new (std::nothrow) QExportSource(document); }

QExportSource::QExportSource(IQVynDocument* document) : m_document(document) {
  m_context.setNumbering(&m_styles.numbering());
  m_context.setTextHost(this);
  VynioObjectCreated();
}

QExportSource::~QExportSource() {
  detachWriters();
  VynioObjectDestroyed();
}

HRESULT QExportSource::QueryInterface(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  if (iid == IID_IQSource) {
    *object = static_cast<IQSource*>(this);
  } else if (iid == IID_IUnknown || iid == IID_IQExportSetup) {
    *object = static_cast<IQExportSetup*>(this);
  } else {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

ULONG QExportSource::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&m_refs)); }

ULONG QExportSource::Release() {
  LONG count = InterlockedDecrement(&m_refs);
  if (count == 0) delete this;
  return static_cast<ULONG>(count);
}

void QExportSource::attachWriters() {
  platform::ComPtr<IQExportRegister> exportRegister;
  if (m_document == nullptr ||
      FAILED(m_document->QueryDocumentService(IID_IQExportRegister, exportRegister.putVoid())) || !exportRegister)
    return;
  ULONG count = 0;
  if (FAILED(exportRegister->GetCount(&count)) || count == 0) return;
  const size_t first = m_writers.size();
  m_writers.resize(first + count, nullptr);
  ULONG copied = 0;
  if (FAILED(exportRegister->GetEntries(m_writers.data() + first, count, &copied))) copied = 0;
  m_writers.resize(first + std::min(copied, count));
  for (size_t i = first; i < m_writers.size(); ++i) m_writers[i]->Attach(m_flags, &m_context);
}

void QExportSource::detachWriters() {
  for (IQExportWriter* writer : m_writers) writer->Detach();
  for (IQExportWriter* writer : m_writers) writer->Release();
  m_writers.clear();
}

HRESULT QExportSource::Prepare(DWORD flags, const QExportSpanGroup* groups, ULONG groupCount,
                               const QExportFormatting* formatting) {
  if (formatting != nullptr) {
    m_mode = 2;
    m_flags = flags;
    m_formatting = formatting;
    return S_OK;
  }
  if (groupCount > 0 && groups == nullptr) return E_INVALIDARG;
  try {
    for (ULONG g = 0; g < groupCount; ++g) {
      const ULONG count = groups[g].spans != nullptr ? groups[g].count : 0;
      m_groups.push_back({m_spans.size(), count});
      m_spans.insert(m_spans.end(), groups[g].spans, groups[g].spans + count);
    }
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  m_mode = 1;
  m_flags = flags;
  m_collectedAll = false;
  m_containers.clear();
  m_levels.clear();
  m_marks.clear();
  m_marksSorted = false;
  m_context.reopen(flags);
  attachWriters();
  return S_OK;
}

HRESULT QExportSource::Reset() {
  const int mode = m_mode;
  m_mode = 0;
  if (mode == 0) return E_ACCESSDENIED;
  m_flags = 0;
  if (mode == 2) {
    m_formatting = nullptr;
    return S_OK;
  }
  detachWriters();
  m_groups.clear();
  m_spans.clear();
  m_context.clear();
  m_styles.clear();
  m_collectedAll = false;
  m_containers.clear();
  m_levels.clear();
  m_marks.clear();
  m_marksSorted = false;
  return S_OK;
}

HRESULT QExportSource::Close() { return m_mode == 0 ? E_ACCESSDENIED : S_OK; }

HRESULT QExportSource::Transfer(IQAcceptor* acceptor) {
  if (m_mode == 0) return E_ACCESSDENIED;
  if (acceptor == nullptr) return E_INVALIDARG;
  return m_mode == 1 ? transferSpans(acceptor) : transferFormatting(acceptor);
}

void QExportSource::includeFormatting(ULONG count, const QExportSpan* spans) {
  for (ULONG i = 0; i < count; ++i) m_styles.collectSpan(m_document, spans[i]);
}

void QExportSource::writeText(const QExportSpan& span, IQAcceptor* acceptor) { writeSpanText(span, acceptor); }

HRESULT QExportSource::transferSpans(IQAcceptor* acceptor) {
  HRESULT hr = acceptor->BeginDocument(0);
  if (FAILED(hr)) return hr;
  m_styles.collectFonts(m_document);
  bool first = true;
  for (const QExportSpan& span : m_spans) {
    if (first && m_flags == kWholeDocument) {
      if (!m_collectedAll) m_styles.collectAll(m_document);
      m_collectedAll = true;
    } else {
      m_styles.collectSpan(m_document, span);
    }
    first = false;
  }
  for (const Group& group : m_groups)
    for (IQExportWriter* writer : m_writers) writer->SetRanges(group.count, m_spans.data() + group.first);
  m_context.close();
  hr = writeDocument(acceptor);
  acceptor->EndDocument(FAILED(hr) ? 1 : 0);
  return hr;
}

HRESULT QExportSource::writeElementWriter(DWORD id, IQAcceptor* acceptor) {
  IQExportElementWriter* writer = m_context.elementWriter(id);
  if (writer == nullptr) return S_OK;
  return writer->Write(acceptor) == E_ABORT ? E_ABORT : S_OK;
}

HRESULT QExportSource::writeUsers(IQAcceptor* acceptor) {
  if (FAILED(acceptor->BeginElement(kUsers))) return S_OK;
  if (SUCCEEDED(acceptor->BeginElement(kUser))) {
    ExportAttrList* list = m_pool.newList();
    list->addText(3, u"Unknown");
    list->addI4(property_export::kGenericId, 0);
    HRESULT hr = acceptor->SetAttributes(list);
    m_pool.reset();
    if (hr == E_ABORT) return hr;
    acceptor->EndElement(kUser);
  }
  acceptor->EndElement(kUsers);
  return S_OK;
}

HRESULT QExportSource::writeDocument(IQAcceptor* acceptor) {
  HRESULT hr = acceptor->BeginElement(QELEMENT_DOCUMENT);
  if (FAILED(hr)) return hr;
  if (m_flags == kWholeDocument && _qmx_SaveDocumentproperties(m_document, acceptor) == E_ABORT) return E_ABORT;
  // Each step answers E_ABORT only when the walk must end at once, with the
  // open elements left open.
  if (writeUsers(acceptor) == E_ABORT || writeElementWriter(kBookmarks, acceptor) == E_ABORT ||
      writeElementWriter(kHyperlinks, acceptor) == E_ABORT || m_styles.write(acceptor, m_pool) == E_ABORT ||
      writeElementWriter(kAnnotations, acceptor) == E_ABORT || writeBody(acceptor) == E_ABORT)
    return E_ABORT;
  if (SUCCEEDED(acceptor->BeginElement(kMediums))) {
    if (writeElementWriter(kImages, acceptor) == E_ABORT || m_styles.writePictures(acceptor, m_pool) == E_ABORT ||
        writeElementWriter(kOleDatas, acceptor) == E_ABORT)
      return E_ABORT;
    acceptor->EndElement(kMediums);
  }
  return acceptor->EndElement(QELEMENT_DOCUMENT);
}

HRESULT QExportSource::transferFormatting(IQAcceptor* acceptor) {
  QAttrBag* characters = m_formatting->characters;
  QAttrBag* paragraphs = m_formatting->paragraphs;
  m_styles.collectPair(m_document, characters, paragraphs);
  HRESULT hr = acceptor->BeginDocument(0);
  if (FAILED(hr)) {
    m_styles.clear();
    return hr;
  }
  if (SUCCEEDED(acceptor->BeginElement(QELEMENT_DOCUMENT))) {
    m_styles.write(acceptor, m_pool);
    if (SUCCEEDED(acceptor->BeginElement(kBody))) {
      if (SUCCEEDED(acceptor->BeginElement(kParagraph))) {
        if (paragraphs != nullptr)
          acceptor->SetAttributes(
              CollectParagraphAttributes(&m_pool, &m_styles.numbering(), paragraphs, nullptr));
        m_pool.reset();
        if (SUCCEEDED(acceptor->BeginElement(kSpan))) {
          if (characters != nullptr)
            acceptor->SetAttributes(
                CollectCharacterAttributes(&m_pool, &m_styles.numbering(), characters, nullptr));
          m_pool.reset();
          acceptor->EndElement(kSpan);
        }
        acceptor->EndElement(kParagraph);
      }
      acceptor->EndElement(kBody);
    }
    acceptor->EndElement(QELEMENT_DOCUMENT);
  }
  hr = acceptor->EndDocument(0);
  m_styles.clear();
  return hr;
}

extern "C" HRESULT _TxExport(IQVynDocument* document, IQExportSetup** setup) {
  if (setup == nullptr) return E_POINTER;
  QExportSource* source = QExportSource::create(document);
  *setup = source;  // null when memory ran out
  return source != nullptr ? S_OK : E_OUTOFMEMORY;
}
