#include "office/tests/filter_hosts.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <utility>

#include "platform/base/codepage.h"
#include "platform/com/variant.h"

namespace qmx_test {
namespace {

struct ProcEntry {
  const char* name;
  void* address;
};

// An in-process module object over a fixed table of entry points.
class HostModule final : public IQModule {
 public:
  explicit HostModule(std::vector<ProcEntry> procs) : m_procs(std::move(procs)) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (riid == IID_IUnknown || riid == IID_IQModule) {
      *ppv = static_cast<IQModule*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE GetProc(const char* name, void** entry) override {
    for (const ProcEntry& proc : m_procs) {
      if (std::strcmp(proc.name, name) == 0) {
        *entry = proc.address;
        return S_OK;
      }
    }
    *entry = nullptr;
    return E_FAIL;
  }

 private:
  ~HostModule() = default;
  ULONG m_refs = 1;
  std::vector<ProcEntry> m_procs;
};

template <typename Function>
void* address(Function function) {
  return reinterpret_cast<void*>(function);
}

bool fileStartsWith(const FilterMedium* medium, const std::string& prefix) {
  if (medium == nullptr || medium->kind != QMEDIUM_FILE || medium->value == nullptr) return false;
  std::ifstream in(platform::toUtf8(static_cast<const WCHAR*>(medium->value)), std::ios::binary);
  std::string head(prefix.size(), '\0');
  return in.read(head.data(), static_cast<std::streamsize>(head.size())) && head == prefix;
}

// ---- Word-processor host ----------------------------------------------------

constexpr DWORD kWordNames = 0x2010FFFE;
constexpr DWORD kWordXml = 0x20100001;
constexpr DWORD kWordText = 0x20100002;
constexpr DWORD kWordAnsiText = 0x20100003;

HRESULT wordRegister(FilterRegistrar* registrar) {
  if (registrar == nullptr) return E_INVALIDARG;
  const Registration registrations[] = {
      {kWordNames, u"Velmarin.VYN.V6", 3, 0, nullptr, nullptr, nullptr},
      {kWordNames, u"Velmarin.VYN.Template.V6", 3, 0, nullptr, nullptr, nullptr},
      {kWordNames, u"MSWord8", 3, 0, nullptr, nullptr, nullptr},
      {kWordNames, u"MSWord.Template.V8", 3, 0, nullptr, nullptr, nullptr},
      {kWordNames, u"Velmarin.XML.v6", 3, 0, nullptr, nullptr, nullptr},
      {kWordNames, u"Velmarin.XML.Template.v6", 3, 0, nullptr, nullptr, nullptr},
      {kWordNames, u"RTF16", 3, 0, nullptr, nullptr, nullptr},
      {kWordXml, u"Velmarin.XML.v6", 3, 6, u"*.xml", u"Velmarin XML Document", nullptr},
      {kWordXml, u"Velmarin.XML.Template.v6", 3, 6, u"*.xmt", u"Velmarin XML Template", nullptr},
      {kWordXml, u"Velmarin.XML.Clipboard.v6", 7, 4, u"Velmarin XML V6", u"Velmarin XML Clipboard Format", nullptr},
      {kWordText, u"Text.Clipboard", 5, 5, u"CF_UNICODETEXT", u"Velmarin Text Clipboard Format", nullptr},
      {kWordText, u"Text.Clipboard", 6, 4, u"CF_UNICODETEXT", u"Velmarin Text Clipboard Format", nullptr},
      {kWordAnsiText, u"AnsiText.Clipboard", 6, 4, u"CF_TEXT", u"Velmarin Ansi Text Clipboard Format", nullptr},
      {kWordAnsiText, u"AnsiText.Clipboard", 5, 5, u"CF_TEXT", u"Velmarin Ansi Text Clipboard Format", nullptr},
  };
  HRESULT hr = S_OK;
  for (const Registration& r : registrations) {
    hr = registrar->Register(r.formatId, r.name, r.flags, r.mask, r.pattern, r.description, r.baseName);
    if (FAILED(hr)) return hr;
  }
  return hr;
}

HRESULT wordFormatCorrect(FilterMedium* medium, DWORD formatId) {
  if (formatId != kWordXml) return E_FAIL;
  return fileStartsWith(medium, "<?xml") ? S_OK : S_FALSE;
}

// The XML reader and writer belong to the word processor; this host has none.
HRESULT wordCreate(DWORD formatId, IUnknown*, IUnknown** filter) {
  if (filter != nullptr) *filter = nullptr;
  return formatId == kWordXml || formatId == kWordText || formatId == kWordAnsiText ? E_NOTIMPL : E_FAIL;
}

// ---- Spreadsheet host --------------------------------------------------------

HRESULT sheetRegister(FilterRegistrar* registrar) {
  if (registrar == nullptr) return E_INVALIDARG;
  const Registration registrations[] = {
      {0xFFF00001, u"NYX", 3, 6, u"*.nyx", u"Nyx Workbook", nullptr},
      {0xFFF00002, u"NYXT", 3, 6, u"*.nyxt", u"Nyx Template", nullptr},
      {0xFFF00003, u"XLS", 3, 6, u"*.xls", u"Excel Workbook", nullptr},
      {0xFFF00004, u"XLT", 3, 6, u"*.xlt", u"Excel Template", nullptr},
      {0x20000005, u"Nyx.Clipboard.Native", 7, 4, u"Nyx Native Format", u"Nyx Clipboard Format", nullptr},
      {0x20000007, u"Nyx.Clipboard.UnicodeText", 5, 1, u"CF_UNICODETEXT", u"Nyx Text Clipboard Format", nullptr},
      {0x20000008, u"Nyx.Clipboard.Text", 6, 4, u"CF_TEXT", u"Nyx Ansi Text Clipboard Format", nullptr},
      {0x20000008, u"Nyx.Clipboard.Text", 5, 1, u"CF_TEXT", u"Nyx Ansi Text Clipboard Format", nullptr},
  };
  for (const Registration& r : registrations)
    registrar->Register(r.formatId, r.name, r.flags, r.mask, r.pattern, r.description, r.baseName);
  return S_OK;
}

// Answers "recognised" (0) for every file format, as the spreadsheet does.
HRESULT sheetFormatCorrect(FilterMedium*, DWORD formatId) {
  return formatId == 0x20000007 || formatId == 0x20000005 ? S_FALSE : S_OK;
}

HRESULT sheetCreate(DWORD, IUnknown*, IUnknown** filter) {
  if (filter != nullptr) *filter = nullptr;
  return E_NOTIMPL;
}

HRESULT sheetBuiltin(const char* what, DWORD formatId) {
  if (formatId < 0xFFF00001 || formatId > 0xFFF00004) return S_OK;
  char line[32];
  std::snprintf(line, sizeof line, "%s %08X", what, static_cast<unsigned>(formatId));
  sheetHostCalls().push_back(line);
  return S_OK;
}

HRESULT sheetBuiltinImport(DWORD formatId, IUnknown*, FilterMedium*, IUnknown*) {
  return sheetBuiltin("import", formatId);
}
HRESULT sheetBuiltinExport(DWORD formatId, IUnknown*, FilterMedium*, IUnknown*) {
  return sheetBuiltin("export", formatId);
}

// ---- Scripted host ---------------------------------------------------------------

std::vector<Registration> g_scripted;
HRESULT g_scriptedResult = S_OK;

HRESULT scriptedRegister(FilterRegistrar* registrar) {
  for (const Registration& r : g_scripted)
    registrar->Register(r.formatId, r.name, r.flags, r.mask, r.pattern, r.description, r.baseName);
  return g_scriptedResult;
}

std::string hex(DWORD id) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(id));
  return text;
}

// A one-entry attribute list holding text.
class TextList final : public IQAttrList {
 public:
  explicit TextList(const std::u16string& text) {
    VariantInit(&m_value);
    m_value.vt = VT_BSTR;
    m_value.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  }
  ~TextList() { VariantClear(&m_value); }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** ppv) override {
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  ULONG STDMETHODCALLTYPE GetCount() override { return 1; }
  HRESULT STDMETHODCALLTYPE GetAt(ULONG index, LONG* id, VARIANT** value) override {
    if (index != 0) return QATTRLIST_E_INDEX;
    if (id) *id = static_cast<LONG>(kTextAttribute);
    if (value) *value = &m_value;
    return S_OK;
  }
  LONG STDMETHODCALLTYPE Find(DWORD id, VARIANT** value) override {
    if (id != kTextAttribute) return -1;
    if (value) *value = &m_value;
    return 0;
  }

 private:
  VARIANT m_value;
};

}  // namespace

IQModule* createWordHost() {
  return new HostModule({{"filterpluginRegister", address(&wordRegister)},
                         {"filterpluginFormatCorrect", address(&wordFormatCorrect)},
                         {"filterpluginImportCreate", address(&wordCreate)},
                         {"filterpluginExportCreate", address(&wordCreate)}});
}

IQModule* createSheetHost() {
  return new HostModule({{"filterpluginImportCreate", address(&sheetCreate)},
                         {"filterpluginExportCreate", address(&sheetCreate)},
                         {"filterpluginBuiltinExport", address(&sheetBuiltinExport)},
                         {"filterpluginBuiltinImport", address(&sheetBuiltinImport)},
                         {"filterpluginFormatCorrect", address(&sheetFormatCorrect)},
                         {"filterpluginRegister", address(&sheetRegister)}});
}

void setScriptedRegistrations(std::vector<Registration> registrations, HRESULT result) {
  g_scripted = std::move(registrations);
  g_scriptedResult = result;
}

IQModule* createScriptedHost() { return new HostModule({{"filterpluginRegister", address(&scriptedRegister)}}); }

std::vector<std::string>& sheetHostCalls() {
  static std::vector<std::string> calls;
  return calls;
}

HRESULT RecordingAcceptor::QueryInterface(REFIID riid, void** ppv) {
  if (riid == IID_IUnknown || riid == IID_IQAcceptor) {
    *ppv = static_cast<IQAcceptor*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

HRESULT RecordingAcceptor::BeginElement(DWORD id) {
  events.push_back("begin " + hex(id));
  return S_OK;
}

HRESULT RecordingAcceptor::SetAttributes(IQAttrList* list) {
  VARIANT* value = nullptr;
  std::string text = "(none)";
  if (list != nullptr && list->Find(kTextAttribute, &value) >= 0 && value != nullptr && value->vt == VT_BSTR)
    text = platform::toUtf8(value->bstrVal);
  events.push_back("attributes " + text);
  return S_OK;
}

HRESULT RecordingAcceptor::EndElement(DWORD id) {
  events.push_back("end " + hex(id));
  return S_OK;
}

HRESULT TextSource::QueryInterface(REFIID riid, void** ppv) {
  if (riid == IID_IUnknown || riid == IID_IQSource) {
    *ppv = static_cast<IQSource*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

HRESULT TextSource::Transfer(IQAcceptor* acceptor) {
  if (acceptor == nullptr) return E_INVALIDARG;
  HRESULT hr = acceptor->BeginElement(QELEMENT_DOCUMENT);
  if (FAILED(hr)) return hr;
  TextList list(text);
  hr = acceptor->SetAttributes(&list);
  if (FAILED(hr)) return hr;
  return acceptor->EndElement(QELEMENT_DOCUMENT);
}

HRESULT PlainObject::QueryInterface(REFIID riid, void** ppv) {
  if (riid == IID_IUnknown) {
    *ppv = this;
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

}  // namespace qmx_test
