// A filter plug-in for the office module's tests, exporting all nine entry
// points. Every call that matters appends a line "<file name> <what>" to the
// file named by QMX_TEST_FILTER_LOG, so that tests can load several copies
// of it and tell them apart. A file "<library path>.mode" holding the word
// "fail" makes "filterpluginRegister" fail after it registered its formats.
//
// Its documents are files starting with "QMXTEST" followed by a text, which
// travels as the attribute kTextAttribute of one document element. Its
// conversion format keeps the same text after "QMXCONV".
#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "office/filters.h"
#include "platform/base/codepage.h"
#include "platform/com/variant.h"

#define FILTER_ENTRY extern "C" __attribute__((visibility("default")))

namespace {

constexpr DWORD kDocumentFormat = 0x20100001;
constexpr DWORD kWordFormat = 0x20100004;
constexpr DWORD kNoSourceFormat = 0x20100005;
constexpr DWORD kEmptyFormat = 0x20100006;
constexpr DWORD kNoAcceptorFormat = 0x20100007;
constexpr DWORD kConvertedFormat = 0x00000001;
constexpr DWORD kBuiltinFormat = 0x30000001;
constexpr DWORD kTextAttribute = 0x01000001;
constexpr char kDocumentMagic[] = "QMXTEST";
constexpr char kConvertedMagic[] = "QMXCONV";
constexpr size_t kMagicLength = 7;

std::string ownPath() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&ownPath), &info) == 0 || info.dli_fname == nullptr) return {};
  return info.dli_fname;
}

std::string ownName() {
  const std::string path = ownPath();
  return path.substr(path.rfind('/') + 1);
}

void note(const std::string& what) {
  const char* path = std::getenv("QMX_TEST_FILTER_LOG");
  if (path == nullptr) return;
  if (FILE* file = std::fopen(path, "a")) {
    std::fputs((ownName() + " " + what + "\n").c_str(), file);
    std::fclose(file);
  }
}

bool failsRegistration() {
  std::ifstream mode(ownPath() + ".mode");
  std::string word;
  return mode >> word && word == "fail";
}

bool readFile(const FilterMedium* medium, std::string* content) {
  if (medium == nullptr || medium->kind != QMEDIUM_FILE || medium->value == nullptr) return false;
  std::ifstream in(platform::toUtf8(static_cast<const WCHAR*>(medium->value)), std::ios::binary);
  if (!in) return false;
  std::stringstream text;
  text << in.rdbuf();
  *content = text.str();
  return true;
}

bool writeFile(const std::u16string& path, const std::string& content) {
  std::ofstream out(platform::toUtf8(path), std::ios::binary | std::ios::trunc);
  out << content;
  return static_cast<bool>(out);
}

bool startsWith(const std::string& text, const char* magic) { return text.compare(0, kMagicLength, magic) == 0; }

// Reference counting shared by the objects below.
template <typename Interface>
class Counted : public Interface {
 public:
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }
  virtual ~Counted() = default;

 private:
  std::atomic<ULONG> m_refs{1};
};

// One attribute: the document's text.
class TextAttributes final : public Counted<IQAttrList> {
 public:
  explicit TextAttributes(const std::u16string& text) {
    VariantInit(&m_value);
    m_value.vt = VT_BSTR;
    m_value.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  }
  ~TextAttributes() override { VariantClear(&m_value); }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (riid == IID_IUnknown || riid == IID_IQAttrList) {
      *ppv = static_cast<IQAttrList*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE GetCount() override { return 1; }
  HRESULT STDMETHODCALLTYPE GetAt(ULONG index, LONG* id, VARIANT** value) override {
    if (index >= 1) return QATTRLIST_E_INDEX;
    if (id != nullptr) *id = static_cast<LONG>(kTextAttribute);
    if (value != nullptr) *value = &m_value;
    return S_OK;
  }
  LONG STDMETHODCALLTYPE Find(DWORD id, VARIANT** value) override {
    if (id != kTextAttribute) return -1;
    if (value != nullptr) *value = &m_value;
    return 0;
  }

 private:
  VARIANT m_value;
};

// Opens a file medium: the reader checks and keeps the text, the writer the path.
class FilterBase : public IQFilter {
 protected:
  std::u16string m_path;
  std::string m_content;
  HRESULT openMedium(const QFilterMedium* medium) {
    if (medium == nullptr || medium->kind != QMEDIUM_FILE || medium->data == nullptr) return E_INVALIDARG;
    m_path = static_cast<const WCHAR*>(medium->data);
    return S_OK;
  }
};

// Answers IQFilter only, for the formats whose filter lacks its stream side.
class BareFilter final : public Counted<FilterBase> {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (riid == IID_IUnknown || riid == IID_IQFilter) {
      *ppv = static_cast<IQFilter*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE Open(const QFilterMedium* medium) override { return openMedium(medium); }
};

class Reader final : public Counted<FilterBase>, public IQSource {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (riid == IID_IUnknown || riid == IID_IQFilter) {
      *ppv = static_cast<IQFilter*>(this);
    } else if (riid == IID_IQSource) {
      *ppv = static_cast<IQSource*>(this);
    } else {
      *ppv = nullptr;
      return E_NOINTERFACE;
    }
    Counted<FilterBase>::AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return Counted<FilterBase>::AddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return Counted<FilterBase>::Release(); }

  HRESULT STDMETHODCALLTYPE Open(const QFilterMedium* medium) override {
    HRESULT hr = openMedium(medium);
    if (FAILED(hr)) return hr;
    FilterMedium file{QMEDIUM_FILE, const_cast<WCHAR*>(m_path.c_str()), 0, nullptr};
    if (!readFile(&file, &m_content) || !startsWith(m_content, kDocumentMagic)) return E_FAIL;
    note("open " + platform::toUtf8(m_path));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Transfer(IQAcceptor* acceptor) override {
    if (acceptor == nullptr) return E_INVALIDARG;
    HRESULT hr = acceptor->BeginElement(QELEMENT_DOCUMENT);
    if (FAILED(hr)) return hr;
    auto* attributes = new TextAttributes(platform::fromUtf8(m_content.substr(kMagicLength)));
    hr = acceptor->SetAttributes(attributes);
    attributes->Release();
    if (hr == E_ABORT || hr == E_ACCESSDENIED) return hr;
    return acceptor->EndElement(QELEMENT_DOCUMENT);
  }
  HRESULT STDMETHODCALLTYPE Close() override {
    note("close");
    return S_OK;
  }
};

class Writer final : public Counted<FilterBase>, public IQAcceptor {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (riid == IID_IUnknown || riid == IID_IQFilter) {
      *ppv = static_cast<IQFilter*>(this);
    } else if (riid == IID_IQAcceptor) {
      *ppv = static_cast<IQAcceptor*>(this);
    } else {
      *ppv = nullptr;
      return E_NOINTERFACE;
    }
    Counted<FilterBase>::AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return Counted<FilterBase>::AddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return Counted<FilterBase>::Release(); }

  HRESULT STDMETHODCALLTYPE Open(const QFilterMedium* medium) override { return openMedium(medium); }
  HRESULT STDMETHODCALLTYPE BeginElement(DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetAttributes(IQAttrList* list) override {
    VARIANT* value = nullptr;
    if (list == nullptr || list->Find(kTextAttribute, &value) < 0 || value == nullptr || value->vt != VT_BSTR)
      return E_INVALIDARG;
    m_content = platform::toUtf8(value->bstrVal != nullptr ? value->bstrVal : u"");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE AddValue(VARIANT*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE EndElement(DWORD id) override {
    if (id != QELEMENT_DOCUMENT) return S_OK;
    return writeFile(m_path, kDocumentMagic + m_content) ? S_OK : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE BeginDocument(LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE EndDocument(LONG) override { return S_OK; }
};

}  // namespace

FILTER_ENTRY HRESULT filterpluginInitialize(DWORD reserved) {
  note(reserved == 0 ? "init 0" : "init other");
  return S_OK;
}

FILTER_ENTRY HRESULT filterpluginTerminate() {
  note("term");
  return S_OK;
}

FILTER_ENTRY HRESULT filterpluginRegister(FilterRegistrar* registrar) {
  if (registrar == nullptr) return E_INVALIDARG;
  note("register");
  registrar->Register(kDocumentFormat, u"QmxTest.Document", 3, QMEDIUM_FILE, u"*.qtd", u"Test document", nullptr);
  registrar->Register(kWordFormat, u"MSWord8", 1, QMEDIUM_FILE, u"*.doc", u"Test Word reader", nullptr);
  registrar->Register(kNoSourceFormat, u"QmxTest.NoSource", 1, QMEDIUM_FILE, u"*.qns", u"No source", nullptr);
  registrar->Register(kEmptyFormat, u"QmxTest.Empty", 1, QMEDIUM_FILE, u"*.qte", u"No filter", nullptr);
  registrar->Register(kNoAcceptorFormat, u"QmxTest.NoAcceptor", 2, QMEDIUM_FILE, u"*.qna", u"No acceptor", nullptr);
  registrar->Register(kConvertedFormat, u"QmxTest.Converted", 3, QMEDIUM_FILE, u"*.qtc", u"Converted document",
                      u"QmxTest.Document");
  registrar->Register(kBuiltinFormat, u"QmxTest.Builtin", 3, QMEDIUM_FILE, u"*.qtb", u"Built-in document", nullptr);
  return failsRegistration() ? E_FAIL : S_OK;
}

FILTER_ENTRY HRESULT filterpluginFormatCorrect(FilterMedium* medium, DWORD formatId) {
  switch (formatId) {
    case kDocumentFormat: {
      std::string content;
      return readFile(medium, &content) && startsWith(content, kDocumentMagic) ? S_OK : S_FALSE;
    }
    case kWordFormat:
    case kNoSourceFormat:
    case kEmptyFormat:
    case kConvertedFormat:
    case kBuiltinFormat:
      return S_FALSE;
    default:
      return E_FAIL;
  }
}

FILTER_ENTRY HRESULT filterpluginImportCreate(DWORD formatId, IUnknown*, IUnknown** filter) {
  if (filter == nullptr) return E_INVALIDARG;
  *filter = nullptr;
  note("import-create");
  switch (formatId) {
    case kDocumentFormat:
      *filter = static_cast<IQFilter*>(new Reader());
      return S_OK;
    case kNoSourceFormat:
      *filter = new BareFilter();
      return S_OK;
    case kEmptyFormat:
      return S_FALSE;
    default:
      return E_FAIL;
  }
}

FILTER_ENTRY HRESULT filterpluginExportCreate(DWORD formatId, IUnknown*, IUnknown** filter) {
  if (filter == nullptr) return E_INVALIDARG;
  *filter = nullptr;
  note("export-create");
  switch (formatId) {
    case kDocumentFormat:
      *filter = static_cast<IQFilter*>(new Writer());
      return S_OK;
    case kNoAcceptorFormat:
      *filter = new BareFilter();
      return S_OK;
    default:
      return E_FAIL;
  }
}

// Turns a converted file into a document and back, by its first bytes.
FILTER_ENTRY HRESULT filterpluginTransfer(DWORD formatId, IUnknown*, FilterMedium* source,
                                          FilterMedium* destination) {
  if (formatId != kConvertedFormat) return E_FAIL;
  std::string content;
  if (!readFile(source, &content) || destination == nullptr || destination->kind != QMEDIUM_FILE ||
      destination->value == nullptr)
    return E_INVALIDARG;
  const std::u16string target = static_cast<const WCHAR*>(destination->value);
  note("transfer " + platform::toUtf8(static_cast<const WCHAR*>(source->value)) + " -> " + platform::toUtf8(target));
  const char* magic = nullptr;
  if (startsWith(content, kConvertedMagic))
    magic = kDocumentMagic;
  else if (startsWith(content, kDocumentMagic))
    magic = kConvertedMagic;
  else
    return E_FAIL;
  return writeFile(target, magic + content.substr(kMagicLength)) ? S_OK : E_FAIL;
}

FILTER_ENTRY HRESULT filterpluginBuiltinImport(DWORD formatId, IUnknown*, FilterMedium* medium, IUnknown*) {
  if (formatId != kBuiltinFormat) return E_FAIL;
  note("builtin-import");
  return medium != nullptr && medium->kind == QMEDIUM_FILE ? S_OK : E_INVALIDARG;
}

FILTER_ENTRY HRESULT filterpluginBuiltinExport(DWORD formatId, IUnknown*, FilterMedium* medium, IUnknown*) {
  if (formatId != kBuiltinFormat) return E_FAIL;
  note("builtin-export");
  return medium != nullptr && medium->kind == QMEDIUM_FILE ? S_OK : E_INVALIDARG;
}
