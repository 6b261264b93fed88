#include "writer/core/document/filters_service.h"

#include <algorithm>
#include <new>

#include "foundation/module_binding.h"
#include "office/attr_bag.h"
#include "platform/base/com_ptr.h"
#include "platform/com/variant.h"
#include "shell/ro_strings.h"
#include "shell/shell_application.h"
#include "writer/application.h"
#include "writer/core/document/filter_plugin.h"
#include "writer/core/document/vyn_document.h"
#include "writer/core/elapsed_trace.h"
#include "writer/model/options/file_dialogs.h"

namespace vyn::document {

namespace {

constexpr size_t kNameLimit = 255;

void copyName(const OLECHAR* name, OLECHAR* buffer) {
  if (buffer == nullptr) return;
  size_t n = 0;
  if (name != nullptr)
    while (n < kNameLimit && name[n] != 0) ++n;
  std::copy(name, name + n, buffer);
  buffer[n] = 0;
}

template <typename T>
void releasePart(T*& part) {
  if (T* p = part) {
    part = nullptr;
    p->Release();
  }
}

// ---- vynio, bound by name once per process (invariant 1) ----------------------

HMODULE g_documentIo = nullptr;

struct DocumentIoUnloader {
  ~DocumentIoUnloader() { releaseDocumentIoModule(); }
} g_documentIoUnloader;

FARPROC documentIoEntry(const char* name) {
  return g_documentIo != nullptr ? _XgetprocaddrA(g_documentIo, name, nullptr) : nullptr;
}

using ImportEntry = HRESULT (*)(IQVynDocument* document, IQImportTarget** target);
using ExportEntry = decltype(&_TxExport);
using RegisterEntry = decltype(&_TxCreateImportRegister);
using ExportRegisterEntry = decltype(&_TxCreateExportRegister);

// ---- Host options ----------------------------------------------------------------

// The shell application of the document's application, or null.
platform::ComPtr<IShellApplication> shellOf(QVynDocument* document) {
  platform::ComPtr<IShellApplication> shell;
  if (document == nullptr || document->application == nullptr) return shell;
  platform::ComPtr<IUnknown> object;
  if (SUCCEEDED(document->application->GetShell(object.put())) && object)
    object->QueryInterface(IID_IShellApplication, shell.putVoid());
  return shell;
}

platform::ComPtr<IQCryptDocument> cryptOf(QVynDocument* document) {
  platform::ComPtr<IQCryptDocument> crypt;
  if (document != nullptr) document->queryDocumentService(IID_IQCryptDocument, crypt.putVoid());
  return crypt;
}

class HostOptions final : public FilterHostOptions {
 public:
  HostOptions(QVynDocument* document, bool forImport) : m_document(document), m_import(forImport) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (iid != IID_IUnknown && iid != IID_FilterHostOptions) return E_NOINTERFACE;
    *object = static_cast<FilterHostOptions*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE GetOption(LONG option, LONG, VARIANT* value) override {
    return m_import ? importOption(option, value) : exportOption(option, value);
  }

 private:
  ~HostOptions() = default;

  HRESULT exportOption(LONG option, VARIANT* value) {
    if (option != 2 || value == nullptr) return E_FAIL;
    platform::ComPtr<IQCryptDocument> crypt = cryptOf(m_document);
    if (!crypt || !crypt->IsProtected()) return E_FAIL;
    platform::ComPtr<IQCryptProvider> provider;
    if (FAILED(crypt->GetSelectedProvider(provider.put())) || !provider) return E_FAIL;
    VariantClear(value);
    value->vt = VT_I8;
    value->llVal = static_cast<LONGLONG>(provider->GetSettings());
    return S_OK;
  }

  HRESULT importOption(LONG option, VARIANT* value) {
    if (option == 3) {
      platform::ComPtr<IQCryptDocument> crypt = cryptOf(m_document);
      if (!crypt || value == nullptr || value->vt != VT_I8 || value->llVal == 0) return E_FAIL;
      crypt->AdoptSettings(reinterpret_cast<EncryptionSettings*>(static_cast<ULONG_PTR>(value->llVal)), TRUE);
      return S_OK;
    }
    if (option != 0 || value == nullptr) return E_FAIL;
    platform::ComPtr<IQCryptDocument> crypt = cryptOf(m_document);
    if (crypt) {
      const WCHAR* stored = crypt->GetPassword();
      if (stored != nullptr && stored[0] != 0) return answerText(stored, value);
    }
    return askPassword(value);
  }

  // Dialog 12294 with "PathFileName"; its "Password" on confirmation.
  HRESULT askPassword(VARIANT* value) {
    platform::ComPtr<IShellApplication> shell = shellOf(m_document);
    if (!shell) return E_FAIL;
    QDialogPropertyBag bag;
    const DocumentFilters& filters = m_document->filters;
    std::u16string fullName = filters.hasFile() ? filters.fullPath() : filters.title();
    SetDialogProperty(bag, u"PathFileName", fullName.c_str());
    platform::ComPtr<IUnknown> result;
    if (shell->RunCommonDialog(kPasswordDialog, static_cast<IROStringsMap*>(&bag), result.put()) != 1 || !result)
      return E_FAIL;
    platform::ComPtr<IROStringsMap> answer;
    if (FAILED(result->QueryInterface(IID_IROStringsMap, answer.putVoid())) || !answer) return E_FAIL;
    BSTR name = SysAllocString(u"Password");
    BSTR password = nullptr;
    answer->GetValue(name, &password);
    SysFreeString(name);
    HRESULT hr = answerText(password != nullptr ? password : u"", value);
    SysFreeString(password);
    return hr;
  }

  static HRESULT answerText(const WCHAR* text, VARIANT* value) {
    BSTR copy = SysAllocString(text);
    if (copy == nullptr) return E_OUTOFMEMORY;
    VariantClear(value);
    value->vt = VT_BSTR;
    value->bstrVal = copy;
    return S_OK;
  }

  QVynDocument* m_document;  // not counted: the document owns the options
  bool m_import;
  ULONG m_refs = 1;
};

}  // namespace

HMODULE documentIoModule() { return g_documentIo; }

void releaseDocumentIoModule() {
  if (HMODULE module = g_documentIo) {
    g_documentIo = nullptr;
    _Xfreelibrary(module);
  }
}

// ---- QVynFiltersService -------------------------------------------------------------

QVynFiltersService& applicationFiltersService() {
  static QVynFiltersService service;
  return service;
}

void QVynFiltersService::Term() { releasePart(m_service); }

void QVynFiltersService::adoptService(IQFilterService* service) {
  if (service != nullptr) service->AddRef();
  releasePart(m_service);
  m_service = service;
}

HRESULT QVynFiltersService::GetFilterService(IQFilterService** service) {
  if (m_service == nullptr) {
    IQModule* module = nullptr;
    HRESULT hr = CreateBuiltinFilterModule(&module);
    if (FAILED(hr)) return hr;
    IQFilterService* created = nullptr;
    hr = _qmx_CreateFilterService(module, kFilterSection, &created);
    module->Release();
    if (FAILED(hr)) return hr;
    m_service = created;
  }
  if (m_service == nullptr) return E_FAIL;
  if (service != nullptr) {
    *service = m_service;
    m_service->AddRef();
  }
  return S_OK;
}

HRESULT QVynFiltersService::Load(const OLECHAR* format, FilterMedium* medium, IUnknown* options,
                                 IUnknown* acceptor, OLECHAR* nameBuffer) {
  if (medium == nullptr) return E_INVALIDARG;
  ElapsedTrace trace(u"QVynFiltersService::Load");
  platform::ComPtr<IQFilterService> service;
  HRESULT hr = GetFilterService(service.put());
  if (FAILED(hr)) return hr;
  platform::ComPtr<IQFilterEntry> entry;
  if (format != nullptr && SUCCEEDED(service->FindFilter(format, medium->kind, QFILTER_IMPORT, entry.put())) &&
      entry) {
    copyName(format, nameBuffer);
    return entry->Transfer(medium, options, acceptor);
  }
  entry.reset();
  if (FAILED(service->FindImporter(medium, entry.put())) || !entry) return VYN_E_NO_IMPORTER;
  BSTR name = nullptr;
  entry->GetName(&name);
  copyName(name, nameBuffer);
  SysFreeString(name);
  return entry->Transfer(medium, options, acceptor);
}

HRESULT QVynFiltersService::Save(const OLECHAR* format, FilterMedium* medium, IUnknown* options, IUnknown* source) {
  if (medium == nullptr) return E_INVALIDARG;
  platform::ComPtr<IQFilterService> service;
  HRESULT hr = GetFilterService(service.put());
  if (FAILED(hr)) return hr;
  platform::ComPtr<IQFilterEntry> entry;
  if (format == nullptr || FAILED(service->FindFilter(format, medium->kind, QFILTER_EXPORT, entry.put())) || !entry)
    return VYN_E_NO_IMPORTER;
  return entry->Transfer(medium, options, source);
}

// ---- DocumentFilterIo -----------------------------------------------------------------

HRESULT DocumentFilterIo::init(QVynFiltersService* service, IQVynApp* application, QVynDocument* document) {
  if (document == nullptr) return E_INVALIDARG;
  m_service = service;
  m_application = application;
  m_document = document;
  if (m_layer == nullptr) document->queryDocumentService(IID_IQDataLayer, reinterpret_cast<void**>(&m_layer));
  if (m_exportOptions == nullptr) m_exportOptions = new (std::nothrow) HostOptions(document, false);
  if (m_importOptions == nullptr) m_importOptions = new (std::nothrow) HostOptions(document, true);
  if (m_exportOptions == nullptr || m_importOptions == nullptr) return E_OUTOFMEMORY;
  if (g_documentIo == nullptr) g_documentIo = _XloadlibraryA("vynio", 0);
  return g_documentIo != nullptr ? S_OK : E_FAIL;
}

void DocumentFilterIo::release() {
  if (m_importTarget != nullptr) m_importTarget->EndImport();
  releasePart(m_importTarget);
  if (m_exportSource != nullptr) m_exportSource->Reset();
  m_exportSource = nullptr;
  releasePart(m_exportRegister);
  releasePart(m_importRegister);
  releasePart(m_exportOptions);
  releasePart(m_importOptions);
  releasePart(m_layer);
  m_application = nullptr;
  m_document = nullptr;
}

IQImportRegister* DocumentFilterIo::importRegister() {
  if (m_importRegister == nullptr)
    if (auto create = reinterpret_cast<RegisterEntry>(documentIoEntry("_TxCreateImportRegister")))
      create(&m_importRegister);
  return m_importRegister;
}

IQExportRegister* DocumentFilterIo::exportRegister() {
  if (m_exportRegister == nullptr)
    if (auto create = reinterpret_cast<ExportRegisterEntry>(documentIoEntry("_TxCreateExportRegister")))
      create(&m_exportRegister);
  return m_exportRegister;
}

HRESULT DocumentFilterIo::ensureImportTarget() {
  if (m_importTarget != nullptr) return S_OK;
  auto create = reinterpret_cast<ImportEntry>(documentIoEntry("_TxImport"));
  if (create == nullptr || m_document == nullptr) return E_FAIL;
  return create(m_document->document(), &m_importTarget);
}

HRESULT DocumentFilterIo::ensureExportSource() {
  if (m_exportSource != nullptr) return S_OK;
  auto create = reinterpret_cast<ExportEntry>(documentIoEntry("_TxExport"));
  if (create == nullptr || m_document == nullptr) return E_FAIL;
  return create(m_document->document(), &m_exportSource);
}

HRESULT DocumentFilterIo::load(const OLECHAR* format, FilterMedium* medium, std::u16string* used) {
  HRESULT hr = ensureImportTarget();
  if (FAILED(hr)) return hr;
  if (m_importTarget == nullptr || m_service == nullptr) return E_FAIL;
  platform::ComPtr<IQImportTarget> target(m_importTarget);
  target->BeginImport(0, 0, nullptr);
  platform::ComPtr<IQAcceptor> acceptor;
  target->QueryInterface(IID_IQAcceptor, acceptor.putVoid());
  OLECHAR name[kNameLimit + 1] = {};
  hr = acceptor ? m_service->Load(format, medium, m_importOptions, acceptor.get(), name) : E_NOINTERFACE;
  target->EndImport();
  if (SUCCEEDED(hr) && used != nullptr) *used = name;
  return hr;
}

HRESULT DocumentFilterIo::save(const OLECHAR* format, FilterMedium* medium) {
  HRESULT hr = ensureExportSource();
  if (FAILED(hr)) return hr;
  if (m_exportSource == nullptr || m_service == nullptr || m_document == nullptr) return E_FAIL;
  // The main text (story 0) as one range.
  TxSpan main{};
  if (m_document->stories != nullptr) m_document->stories->GetSubDocInfo(0, &main);
  QExportSpan span{main.gcp, main.ccp};
  QExportSpanGroup group{1, &span};
  hr = m_exportSource->Prepare(0, &group, 1, nullptr);
  if (FAILED(hr)) return hr;
  platform::ComPtr<IQSource> source;
  m_exportSource->QueryInterface(IID_IQSource, source.putVoid());
  hr = source ? m_service->Save(format, medium, m_exportOptions, source.get()) : E_NOINTERFACE;
  m_exportSource->Reset();
  return hr;
}

// ---- Clipboard entry points ------------------------------------------------------

HRESULT DocumentFilterIo::copy(const QExportSpanGroup* ranges, ULONG count, const QExportFormatting* value,
                               const std::function<HRESULT(ClipboardTransfer*, IQSource*)>& run) {
  if (ranges == nullptr && count != 0) return E_INVALIDARG;
  HRESULT hr = ensureExportSource();
  if (FAILED(hr)) return hr;
  ClipboardTransfer* clipboard = m_service != nullptr ? m_service->clipboardTransfer() : nullptr;
  if (m_exportSource == nullptr) return E_FAIL;
  if (clipboard == nullptr) return E_NOTIMPL;
  hr = m_exportSource->Prepare(0, ranges, count, value);
  if (SUCCEEDED(hr)) {
    platform::ComPtr<IQSource> source;
    m_exportSource->QueryInterface(IID_IQSource, source.putVoid());
    hr = source ? run(clipboard, source.get()) : E_NOINTERFACE;
  }
  m_exportSource->Reset();
  return hr;
}

HRESULT DocumentFilterIo::ExportThroughIo(const QExportSpanGroup* ranges, ULONG count) {
  return copy(ranges, count, nullptr, [](ClipboardTransfer* clipboard, IQSource* source) {
    return clipboard->CopyToClipboard(kClipboardMediumKind, source);
  });
}

HRESULT DocumentFilterIo::ExportToPrivateClipboard(const QExportSpanGroup* ranges, ULONG count) {
  return copy(ranges, count, nullptr, [](ClipboardTransfer* clipboard, IQSource* source) {
    return clipboard->CopyToPrivateClipboard(kClipboardMediumKind, source);
  });
}

HRESULT DocumentFilterIo::ExportValueToPrivateClipboard(const QExportFormatting* value) {
  if (value == nullptr) return E_INVALIDARG;
  return copy(nullptr, 0, value, [](ClipboardTransfer* clipboard, IQSource* source) {
    return clipboard->CopyToPrivateClipboard(kClipboardMediumKind, source);
  });
}

HRESULT DocumentFilterIo::CreateDragDataObject(IUnknown** dataObject, const QExportSpanGroup* ranges, ULONG count) {
  if (dataObject == nullptr) return E_POINTER;
  *dataObject = nullptr;
  const HRESULT hr = copy(ranges, count, nullptr, [dataObject](ClipboardTransfer* clipboard, IQSource* source) {
    return clipboard->CreateClipboardDataObject(kClipboardMediumKind, source, dataObject);
  });
  if (FAILED(hr) && *dataObject != nullptr) {
    (*dataObject)->Release();
    *dataObject = nullptr;
  }
  return hr;
}

HRESULT DocumentFilterIo::paste(LONG flags, LONG position, QAttrBag** result,
                                const std::function<HRESULT(ClipboardTransfer*, IQAcceptor*)>& run) {
  HRESULT hr = ensureImportTarget();
  if (FAILED(hr)) return hr;
  ClipboardTransfer* clipboard = m_service != nullptr ? m_service->clipboardTransfer() : nullptr;
  if (m_importTarget == nullptr) return E_FAIL;
  if (clipboard == nullptr) return E_NOTIMPL;
  platform::ComPtr<IQImportTarget> target(m_importTarget);
  hr = target->BeginImport(flags, position, result);
  if (FAILED(hr)) return hr;
  platform::ComPtr<IQAcceptor> acceptor;
  target->QueryInterface(IID_IQAcceptor, acceptor.putVoid());
  hr = acceptor ? run(clipboard, acceptor.get()) : E_NOINTERFACE;
  target->EndImport();
  return hr;
}

HRESULT DocumentFilterIo::ImportThroughIo(LONG position) {
  return paste(VYN_IMPORT_INSERT, position, nullptr,
               [](ClipboardTransfer* clipboard, IQAcceptor* acceptor) { return clipboard->PasteFromClipboard(acceptor); });
}

HRESULT DocumentFilterIo::ImportFromPrivateClipboard(LONG position) {
  return paste(VYN_IMPORT_INSERT, position, nullptr, [](ClipboardTransfer* clipboard, IQAcceptor* acceptor) {
    return clipboard->PasteFromPrivateClipboard(acceptor);
  });
}

HRESULT DocumentFilterIo::ImportDroppedData(IUnknown* dataObject, LONG position) {
  if (dataObject == nullptr) return E_INVALIDARG;
  return paste(VYN_IMPORT_INSERT_CLIPBOARD, position, nullptr,
               [dataObject](ClipboardTransfer* clipboard, IQAcceptor* acceptor) {
                 return clipboard->PasteFromDataObject(acceptor, dataObject);
               });
}

HRESULT DocumentFilterIo::ImportToPrivateRange(QAttrBag** characters, QAttrBag** paragraphs) {
  if (characters == nullptr || paragraphs == nullptr) return E_POINTER;
  *characters = *paragraphs = nullptr;
  QAttrBag* filled[2] = {nullptr, nullptr};
  HRESULT hr = paste(VYN_IMPORT_FORMAT_ONLY, -1, filled, [](ClipboardTransfer* clipboard, IQAcceptor* acceptor) {
    return clipboard->PasteFromPrivateClipboard(acceptor);
  });
  if (SUCCEEDED(hr)) {
    *characters = filled[0];
    *paragraphs = filled[1];
  } else {
    for (QAttrBag* bag : filled)
      if (bag != nullptr) AttrBagRelease(bag);
  }
  return hr;
}

}  // namespace vyn::document
