#include "writer/transfer/export/export_context.h"

#include <new>

ExportContext::~ExportContext() { clear(); }

HRESULT ExportContext::QueryInterface(REFIID, void** object) {
  if (object != nullptr) *object = nullptr;
  return E_NOTIMPL;
}

template <typename Map, typename Writer>
HRESULT ExportContext::put(Map& map, typename Map::key_type key, Writer* writer) {
  if (m_closed) return E_ACCESSDENIED;  // invariant 1
  // A null writer would be called by the walk.
  if (writer == nullptr) return E_INVALIDARG;
  try {
    auto [it, inserted] = map.try_emplace(key, writer);
    writer->AddRef();
    if (!inserted) {
      it->second->Release();  // invariant 2: the later registration wins
      it->second = writer;
    }
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

HRESULT ExportContext::RegisterElementWriter(DWORD elementId, IQExportElementWriter* writer) {
  return put(m_elementWriters, elementId, writer);
}

HRESULT ExportContext::RegisterObjectWriter(DWORD kind, IQExportWriter* writer) {
  return put(m_objectWriters, kind, writer);
}

HRESULT ExportContext::RegisterCharacterWriter(WCHAR character, IQExportWriter* writer) {
  return put(m_characterWriters, character, writer);
}

HRESULT ExportContext::RegisterRange(const QExportSpan* span, IQExportWriter* writer) {
  if (m_closed) return E_ACCESSDENIED;
  if (span == nullptr || writer == nullptr) return E_INVALIDARG;
  try {
    m_marks.emplace(span->gcp, ExportRangeMark{ExportRangeMark::Kind::Start, writer});
    writer->AddRef();
    if (span->ccp != 0) {
      m_marks.emplace(span->gcp + span->ccp, ExportRangeMark{ExportRangeMark::Kind::End, writer});
      writer->AddRef();
    }
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

LONG ExportContext::LookupValue(LONG fontIndex) {
  return m_numbering != nullptr ? m_numbering->fontNumber(fontIndex) : -1;
}

HRESULT ExportContext::GetTextServices(IQExportTextServices** services) {
  if (services != nullptr) *services = &m_services;
  return S_OK;
}

void ExportContext::clear() {
  for (auto& [id, writer] : m_elementWriters) writer->Release();
  for (auto& [kind, writer] : m_objectWriters) writer->Release();
  for (auto& [character, writer] : m_characterWriters) writer->Release();
  for (auto& [position, mark] : m_marks) mark.writer->Release();
  m_elementWriters.clear();
  m_objectWriters.clear();
  m_characterWriters.clear();
  m_marks.clear();
  m_flags = 0;
}

IQExportElementWriter* ExportContext::elementWriter(DWORD elementId) const {
  auto it = m_elementWriters.find(elementId);
  return it == m_elementWriters.end() ? nullptr : it->second;
}

IQExportWriter* ExportContext::objectWriter(DWORD kind) const {
  auto it = m_objectWriters.find(kind);
  return it == m_objectWriters.end() ? nullptr : it->second;
}

IQExportWriter* ExportContext::characterWriter(WCHAR character) const {
  auto it = m_characterWriters.find(character);
  return it == m_characterWriters.end() ? nullptr : it->second;
}

HRESULT ExportContext::TextServices::QueryInterface(REFIID, void** object) {
  if (object != nullptr) *object = nullptr;
  return E_NOTIMPL;
}

HRESULT ExportContext::TextServices::IncludeFormatting(ULONG count, const QExportSpan* spans) {
  if (m_context.m_host != nullptr && spans != nullptr) m_context.m_host->includeFormatting(count, spans);
  return S_OK;
}

HRESULT ExportContext::TextServices::WriteText(LONG, const QExportSpan* span, IQAcceptor* acceptor) {
  // A span the text cannot give writes nothing; the answer is S_OK either way.
  if (m_context.m_host != nullptr && span != nullptr && acceptor != nullptr) m_context.m_host->writeText(*span, acceptor);
  return S_OK;
}
