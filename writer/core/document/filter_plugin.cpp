#include "writer/core/document/filter_plugin.h"

#include <cstring>
#include <new>

#include "foundation/module_binding.h"
#include "platform/base/com_ptr.h"
#include "transfer/element_stream.h"
#include "transfer/word_export.h"

namespace vyn::document {

namespace {

// One process-wide binding of a module by base name (invariant 1).
struct ModuleCache {
  const char* name;
  HMODULE handle;
};

ModuleCache g_xmlin{"xmlin", nullptr};
ModuleCache g_xmlout{"xmlout", nullptr};
ModuleCache g_textio{"vynio", nullptr};

HMODULE loadCached(ModuleCache& cache) {
  if (cache.handle == nullptr) cache.handle = _XloadlibraryA(cache.name, 0);
  return cache.handle;
}

void freeCached(ModuleCache& cache) {
  if (HMODULE handle = cache.handle) {
    cache.handle = nullptr;
    _Xfreelibrary(handle);
  }
}

// The entry, or null with the module freed so that the next call loads it
// again.
FARPROC bindEntry(ModuleCache& cache, const char* entry) {
  HMODULE module = loadCached(cache);
  if (module == nullptr) return nullptr;
  FARPROC proc = _XgetprocaddrA(module, entry, nullptr);
  if (proc == nullptr) freeCached(cache);
  return proc;
}

// The caches are freed when the core library unloads.
struct ModuleUnloader {
  ~ModuleUnloader() { releasePluginModules(); }
} g_unloader;

using CreateObject = HRESULT (*)(DWORD reserved, IUnknown** object);
using CreateTextReader = decltype(&_TxCreateTextReader);
using CreateTextWriter = decltype(&_TxCreateTextWriter);

// Asks the created object for IQFilter; the creation result is the answer.
HRESULT handOutFilter(HRESULT created, IUnknown* object, IUnknown** filter) {
  if (object != nullptr) {
    IUnknown* face = nullptr;
    if (SUCCEEDED(object->QueryInterface(IID_IQFilter, reinterpret_cast<void**>(&face)))) *filter = face;
    object->Release();
  }
  return created;
}

HRESULT createXml(IUnknown** filter, ModuleCache& xml, const char* entry) {
  auto create = reinterpret_cast<CreateObject>(bindEntry(xml, entry));
  if (create == nullptr) return E_FAIL;
  IUnknown* object = nullptr;
  HRESULT hr = create(0, &object);
  return handOutFilter(hr, object, filter);
}

bool isTextFormat(DWORD formatId) { return formatId == kFormatUnicodeText || formatId == kFormatAnsiText; }

struct Registration {
  DWORD id;
  const char16_t* name;
  DWORD flags;
  DWORD categories;
  const char16_t* pattern;
  const char16_t* description;
};

// Rows 0 to 6 only declare names; their results are not judged.
constexpr int kDeclarations = 7;
const Registration kRegistrations[] = {
    {kFormatDeclaredOnly, u"Velmarin.VYN.V6", 3, 0, nullptr, nullptr},
    {kFormatDeclaredOnly, u"Velmarin.VYN.Template.V6", 3, 0, nullptr, nullptr},
    {kFormatDeclaredOnly, u"MSWord8", 3, 0, nullptr, nullptr},
    {kFormatDeclaredOnly, u"MSWord.Template.V8", 3, 0, nullptr, nullptr},
    {kFormatDeclaredOnly, u"Velmarin.XML.v6", 3, 0, nullptr, nullptr},
    {kFormatDeclaredOnly, u"Velmarin.XML.Template.v6", 3, 0, nullptr, nullptr},
    {kFormatDeclaredOnly, u"RTF16", 3, 0, nullptr, nullptr},
    {kFormatXmlDocument, u"Velmarin.XML.v6", 3, 6, u"*.xml", u"XML 文件"},
    {kFormatXmlDocument, u"Velmarin.XML.Template.v6", 3, 6, u"*.xmt", u"XML 文件模板"},
    {kFormatXmlDocument, u"Velmarin.XML.Clipboard.v6", 7, 4, u"Velmarin XML V6", u"Velmarin XML Clipboard Format"},
    {kFormatUnicodeText, u"Text.Clipboard", 5, 5, u"CF_UNICODETEXT", u"Velmarin Text Clipboard Format"},
    {kFormatUnicodeText, u"Text.Clipboard", 6, 4, u"CF_UNICODETEXT", u"Velmarin Text Clipboard Format"},
    {kFormatAnsiText, u"AnsiText.Clipboard", 6, 4, u"CF_TEXT", u"Velmarin Ansi Text Clipboard Format"},
    {kFormatAnsiText, u"AnsiText.Clipboard", 5, 5, u"CF_TEXT", u"Velmarin Ansi Text Clipboard Format"},
};

const PluginEntry kEntries[] = {
    {"filterpluginRegister", reinterpret_cast<void*>(&filterpluginRegister)},
    {"filterpluginFormatCorrect", reinterpret_cast<void*>(&filterpluginFormatCorrect)},
    {"filterpluginImportCreate", reinterpret_cast<void*>(&filterpluginImportCreate)},
    {"filterpluginExportCreate", reinterpret_cast<void*>(&filterpluginExportCreate)},
};

// BuiltinFilterModule: the entry table as a module object. Its count is a
// plain counter: the office module uses it on the user-interface thread.
class BuiltinFilterModule final : public IQModule {
 public:
  BuiltinFilterModule(const PluginEntry* entries, ULONG count) : m_entries(entries), m_count(count) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (iid != IID_IUnknown && iid != IID_IQModule) return E_NOINTERFACE;
    *object = static_cast<IQModule*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE GetProc(const char* name, void** entry) override {
    if (entry != nullptr) *entry = nullptr;
    if (name == nullptr || entry == nullptr) return E_FAIL;
    for (ULONG i = 0; i < m_count; ++i) {
      if (std::strcmp(m_entries[i].name, name) == 0) {
        *entry = m_entries[i].entry;
        return S_OK;
      }
    }
    return E_FAIL;
  }

 private:
  ~BuiltinFilterModule() = default;

  const PluginEntry* m_entries;
  ULONG m_count;
  ULONG m_refs = 1;
};

}  // namespace

HRESULT filterpluginRegister(FilterRegistrar* registrar) {
  if (registrar == nullptr) return E_INVALIDARG;
  // The Unicode text rows are for the NT family only, which this platform
  // always is.
  HRESULT result = S_OK;
  int row = 0;
  for (const Registration& r : kRegistrations) {
    result = registrar->Register(r.id, r.name, r.flags, r.categories, r.pattern, r.description, nullptr);
    if (row++ >= kDeclarations && FAILED(result)) return result;
  }
  return result;
}

HRESULT filterpluginFormatCorrect(FilterMedium* medium, DWORD formatId) {
  if (formatId != kFormatXmlDocument) return E_FAIL;
  HMODULE module = loadCached(g_xmlin);
  if (module == nullptr) return E_FAIL;
  // A missing check keeps the module: the reader may still be there.
  auto check = reinterpret_cast<FilterPluginFormatCorrect>(_XgetprocaddrA(module, "filterpluginFormatCorrect", nullptr));
  if (check == nullptr) return E_FAIL;
  return check(medium, kFormatXmlDocument);
}

HRESULT filterpluginImportCreate(DWORD formatId, IUnknown*, IUnknown** filter) {
  if (filter == nullptr) return E_POINTER;
  *filter = nullptr;
  if (formatId == kFormatXmlDocument) return createXml(filter, g_xmlin, "_qmx_CreateXmlIn");
  if (!isTextFormat(formatId)) return E_FAIL;
  auto create = reinterpret_cast<CreateTextReader>(bindEntry(g_textio, "_TxCreateTextReader"));
  if (create == nullptr) return E_FAIL;
  IQSource* reader = nullptr;
  HRESULT hr = create(&reader, formatId == kFormatUnicodeText ? 1 : 0);
  return handOutFilter(hr, reader, filter);
}

HRESULT filterpluginExportCreate(DWORD formatId, IUnknown*, IUnknown** filter) {
  if (filter == nullptr) return E_POINTER;
  *filter = nullptr;
  if (formatId == kFormatXmlDocument) return createXml(filter, g_xmlout, "_qmx_CreateXmlOut");
  if (!isTextFormat(formatId)) return E_FAIL;
  auto create = reinterpret_cast<CreateTextWriter>(bindEntry(g_textio, "_TxCreateTextWriter"));
  if (create == nullptr) return E_FAIL;
  IQAcceptor* writer = nullptr;
  HRESULT hr = create(&writer, formatId == kFormatUnicodeText ? 1 : 0);
  return handOutFilter(hr, writer, filter);
}

const PluginEntry* builtinPluginEntries(ULONG* count) {
  if (count != nullptr) *count = static_cast<ULONG>(std::size(kEntries));
  return kEntries;
}

HRESULT CreateBuiltinFilterModule(IQModule** module) {
  if (module == nullptr) return E_POINTER;
  ULONG count = 0;
  const PluginEntry* entries = builtinPluginEntries(&count);
  *module = new (std::nothrow) BuiltinFilterModule(entries, count);
  return *module ? S_OK : E_OUTOFMEMORY;
}

void releasePluginModules() {
  freeCached(g_xmlin);
  freeCached(g_xmlout);
  freeCached(g_textio);
}

bool pluginModuleLoaded(const char* name) {
  for (const ModuleCache* cache : {&g_xmlin, &g_xmlout, &g_textio})
    if (std::strcmp(cache->name, name) == 0) return cache->handle != nullptr;
  return false;
}

}  // namespace vyn::document
