#include "writer/transfer/import/tests/import_host.h"

#include <cstdio>

#include "writer/transfer/import/import_sets.h"
#include "writer/transfer/import/import_target.h"

namespace importtest {

RecordingSettings::~RecordingSettings() {
  for (auto& [id, value] : values)
    if ((id >> 28) == 0xF) QCountedBufferRelease(reinterpret_cast<void*>(value));
}

ULONG_PTR RecordingSettings::GetValue(DWORD id) {
  auto it = values.find(id);
  return it == values.end() ? 0 : it->second;
}

HRESULT RecordingSettings::SetValue(DWORD id, ULONG_PTR value) {
  bool counted = (id >> 28) == 0xF;
  if (counted) QCountedBufferAddRef(reinterpret_cast<void*>(value));
  auto it = values.find(id);
  if (it != values.end() && counted) QCountedBufferRelease(reinterpret_cast<void*>(it->second));
  values[id] = value;
  return S_OK;
}

ImportHost::ImportHost() = default;

ImportHost::~ImportHost() {
  if (m_acceptor) m_acceptor->Release();
  if (m_target) m_target->Release();
  if (m_register) m_register->Release();
}

HRESULT ImportHost::QueryDocumentService(REFIID iid, void** service) {
  if (iid == IID_IQImportRegister) {
    *service = nullptr;
    IQImportRegister* found = importRegister();
    if (!found) return E_NOINTERFACE;
    found->AddRef();
    *service = found;
    return S_OK;
  }
  if (iid == IID_IQAttributeSet) {
    *service = static_cast<IQAttributeSet*>(&settings);
    return S_OK;
  }
  return StoryHost::QueryDocumentService(iid, service);
}

IQImportRegister* ImportHost::importRegister() {
  if (!m_register) {
    EXPECT_EQ(_TxCreateImportRegister(&m_register), S_OK);
  }
  return m_register;
}

IQImportTarget* ImportHost::target() {
  if (!m_target) {
    EXPECT_EQ(_TxImport(this, &m_target), S_OK);
    EXPECT_EQ(m_target->QueryInterface(IID_IQAcceptor, reinterpret_cast<void**>(&m_acceptor)), S_OK);
  }
  return m_target;
}

IQAcceptor* ImportHost::acceptor() {
  target();
  return m_acceptor;
}

vynimport::QMainReader* ImportHost::mainReader() {
  target();
  IQImportReader* main = nullptr;
  importRegister()->GetHandler(0, &main);
  if (main) main->Release();
  return static_cast<vynimport::QMainReader*>(main);
}

TxSpan ImportHost::story(LONG index) {
  TxSpan span{-1, 0};
  stories->GetSubDocInfo(index, &span);
  return span;
}

std::u16string ImportHost::storyText(LONG index) {
  TxSpan span = story(index);
  return span.gcp < 0 ? std::u16string() : text(span.gcp, span.ccp);
}

QAttrBag* ImportHost::propsAt(GCP at, DWORD kind) {
  TxSpan span{at, 0};
  IQTextReader* reader = nullptr;
  QAttrBag* bag = nullptr;
  if (SUCCEEDED(stream->CreateReader(&span, &reader))) {
    reader->Seek(at);
    reader->GetProps(&bag, kind, FALSE);
    reader->Release();
  }
  return bag;
}

QPlainAttrList* makeList(const std::vector<Attr>& attributes) {
  QPlainAttrList* list = QPlainAttrList::create();
  for (const Attr& a : attributes) {
    if (const LONG* n = std::get_if<LONG>(&a.value)) {
      list->addLong(a.id, *n);
    } else if (const std::u16string* s = std::get_if<std::u16string>(&a.value)) {
      list->addString(a.id, s->c_str());
    } else {
      QPlainAttrList* nested = makeList(std::get<std::vector<Attr>>(a.value));
      list->addList(a.id, nested);
      nested->Release();
    }
  }
  return list;
}

HRESULT Script::begin(DWORD id, const std::vector<Attr>* attributes) {
  HRESULT hr = m_acceptor->BeginElement(id);
  if (FAILED(hr) || !attributes) return hr;
  QPlainAttrList* list = makeList(*attributes);
  m_acceptor->SetAttributes(list);
  list->Release();
  return hr;
}

HRESULT Script::text(const std::u16string& text) {
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_BSTR;
  value.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  HRESULT hr = m_acceptor->AddValue(&value);
  VariantClear(&value);
  return hr;
}

HRESULT Script::end(DWORD id) { return m_acceptor->EndElement(id); }

HRESULT Script::span(const std::u16string& content, const std::vector<Attr>* attributes) {
  HRESULT hr = begin(0x0200000E, attributes);
  if (FAILED(hr)) return hr;
  hr = text(content);
  end(0x0200000E);
  return hr;
}

namespace {
std::string hex(DWORD id) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%X", id);
  return buffer;
}
}  // namespace

HRESULT RecordingHandler::Begin(DWORD id, IQAttrList* attributes) {
  lines.push_back("B " + hex(id) + " " + std::to_string(attributes ? attributes->GetCount() : 0));
  return S_OK;
}
HRESULT RecordingHandler::AddValue(VARIANT*) {
  lines.push_back("V");
  return S_OK;
}
HRESULT RecordingHandler::End(DWORD id) {
  lines.push_back("E " + hex(id));
  return S_OK;
}
HRESULT RecordingHandler::GetChild(DWORD, IQElementHandler** child) {
  *child = nullptr;
  return E_UNEXPECTED;
}

HRESULT RecordingReader::QueryInterface(REFIID iid, void** object) {
  if (iid == IID_IUnknown || iid == IID_IQImportReader) {
    *object = this;
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}
HRESULT RecordingReader::Attach(ImportContext* c) {
  context = c;
  calls.push_back("Attach");
  return S_OK;
}
HRESULT RecordingReader::Reset() {
  calls.push_back("Reset");
  return S_OK;
}
HRESULT RecordingReader::BeginDocument(LONG flags) {
  calls.push_back("BeginDocument " + hex(static_cast<DWORD>(flags)));
  return S_OK;
}
IQElementHandler* RecordingReader::GetElementHandler(DWORD id) {
  calls.push_back("GetElementHandler " + hex(id));
  for (DWORD a : answers)
    if (a == id) return &handler;
  return nullptr;
}
HRESULT RecordingReader::QueryService(REFIID, void** object) {
  *object = nullptr;
  return E_NOINTERFACE;
}
HRESULT RecordingReader::EndDocument() {
  calls.push_back("EndDocument");
  return S_OK;
}

void OpenTransfer::SetUp() {
  target = host.target();
  ASSERT_EQ(target->BeginImport(0, -1, nullptr), S_OK);
  context = static_cast<vynimport::QImportTarget*>(target)->context();
  reader = host.mainReader();
  s.begin(0x01000000);
  s.begin(0x0101000B);
}

void OpenTransfer::finish() {
  if (done) return;
  done = true;
  s.end(0x0101000B);
  s.end(0x01000000);
  target->EndImport();
}

QAttrBag* charBag() { return vynimport::newBag(vynimport::charSet()); }
QAttrBag* paraBag() { return vynimport::newBag(vynimport::paraSet()); }
QAttrBag* sectBag() { return vynimport::newBag(vynimport::sectSet()); }

AttrValue own(QAttrBag* bag, DWORD id) {
  AttrValue* slot = bag ? AttrBagLookup(bag, id) : nullptr;
  return slot ? *slot : kAbsent;
}

}  // namespace importtest
