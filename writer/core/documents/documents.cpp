#include "writer/core/documents/documents.h"

#include <cstdio>
#include <new>

#include "platform/base/codepage.h"
#include "platform/base/com_ptr.h"
#include "platform/com/bstr.h"
#include "platform/com/connection_point.h"
#include "platform/com/variant.h"
#include "shell/core_services.h"
#include "shell/shell_application.h"
#include "writer/core/document/document_init.h"
#include "writer/core/document/document_load.h"
#include "writer/core/documents/document_automation.h"
#include "writer/core/documents/save_names.h"
#include "writer/model/options/template_paths.h"
#include "writer/core/vyn_application.h"
#include "writer/options.h"

namespace vyn::documents {

using document::FinishDocumentLoad;
using document::ImportTemplate;
using document::InitDocument;
using document::LoadDocumentFile;
using document::VYN_E_TEMPLATE_FAILED;

namespace {

constexpr LONG kYes = 6;
constexpr LONG kCancel = 2;
constexpr UINT kSaveQuestionFlags = 51;
constexpr char16_t kSaveQuestion[] = u"是否保存对 \"%s\" 的更改?";
constexpr UINT kNativeQuestionFlags = 52;
constexpr char16_t kNativeQuestion[] = u"文档将存为 “%s” 格式，是否继续？\n(%s)";
constexpr char16_t kNativeFileKind[] = u"VYN 2005 文件";
constexpr UINT kSaveFailedFlags = 48;
constexpr char16_t kSaveFailed[] = u"VYN无法保存或创建此文件。请确定需要将文件保存到的磁盘未满或未被破坏。\n(%s)";
constexpr UINT kRetryFlags = 68;
constexpr char16_t kRetryQuestion[] = u"是否重试保存？\n(%s)";
// A medium the backup writes: created, write access.
constexpr DWORD kCopySaveMode = 0x1012;

std::u16string fromBstr(BSTR text) {
  return text ? std::u16string(reinterpret_cast<const char16_t*>(text), SysStringLen(text)) : std::u16string();
}

platform::ComPtr<IShellApplication> shellOf(IQVynApp* application) {
  platform::ComPtr<IShellApplication> shell;
  if (application == nullptr) return shell;
  platform::ComPtr<IUnknown> unknown;
  if (FAILED(application->GetShell(unknown.put())) || !unknown) return shell;
  unknown->QueryInterface(IID_IShellApplication, shell.putVoid());
  return shell;
}

// The Close event of DocumentEvents, sent to every connected sink before
// the document leaves the list.
constexpr DISPID kCloseEvent = 6;
constexpr LCID kEventLocale = 1024;

void fireClose(QVynDocument* d) {
  IConnectionPoint* point = d->eventsPoint();
  if (point == nullptr) return;
  platform::ComPtr<IEnumConnections> sinks;
  if (FAILED(point->EnumConnections(sinks.put())) || !sinks) return;
  CONNECTDATA data{};
  while (sinks->Next(1, &data, nullptr) == S_OK) {
    platform::ComPtr<IDispatch> sink;
    if (data.pUnk != nullptr) {
      data.pUnk->QueryInterface(IID_IDispatch, sink.putVoid());
      data.pUnk->Release();
    }
    if (!sink) continue;
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    sink->Invoke(kCloseEvent, GUID_NULL, kEventLocale, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr);
  }
}

LONG saveChangesValue(const VARIANT& v) {
  if (v.vt == VT_EMPTY || v.vt == VT_ERROR) return kDoNotSave;
  VARIANT converted;
  VariantInit(&converted);
  if (FAILED(VariantChangeType(&converted, &v, 0, VT_I4))) return kDoNotSave;
  return converted.lVal;
}

}  // namespace

std::u16string fullNameOf(QVynDocument* document) {
  if (document->filters.hasFile()) return document->filters.fullPath();
  return document->filters.title();
}

std::function<void(QDocuments*)>& QDocuments::creationHook() {
  static std::function<void(QDocuments*)> hook;
  return hook;
}

QDocuments* QDocuments::create() {
  auto* made = new (std::nothrow) QDocuments();
  if (made != nullptr && creationHook()) creationHook()(made);
  return made;
}

QDocuments::QDocuments()
    : converters([](IQFilterService** registry) {
        return document::applicationFiltersService().GetFilterService(registry);
      }) {
  templatePath = [this](LONG kind, std::u16string* path) {
    BSTR text = nullptr;
    HRESULT hr = GetTemplatePath(kind, m_application, &text);
    if (SUCCEEDED(hr)) *path = fromBstr(text);
    SysFreeString(text);
    return hr;
  };
  saveDialog = [this](std::u16string* name, std::u16string* format) {
    BSTR file = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(name->data()), static_cast<UINT>(name->size()));
    BSTR kind =
        SysAllocStringLen(reinterpret_cast<const OLECHAR*>(format->data()), static_cast<UINT>(format->size()));
    bool chosen = ShowSaveFileDialog(m_application, &file, &kind);
    if (chosen) {
      *name = fromBstr(file);
      *format = fromBstr(kind);
    }
    SysFreeString(file);
    SysFreeString(kind);
    return chosen;
  };
  converters.setOwner(static_cast<::Documents*>(&m_automation));
  showCursor = [this](INT cursor) {
    if (auto shell = shellOf(m_application)) shell->SetCursor(cursor);
  };
  statusBar = [this]() -> IShellStatusBarObject* {
    if (m_application == nullptr) return nullptr;
    platform::ComPtr<IQClassNameLookup> lookup;
    if (FAILED(m_application->QueryInterface(IID_IQClassNameLookup, lookup.putVoid())) || !lookup) return nullptr;
    auto* app = static_cast<QVynApplication*>(lookup->LookupClass(QVynApplication::kClassName));
    return app != nullptr ? app->GetStatusBar() : nullptr;
  };
  openDialog = [this](std::u16string* names) {
    BSTR text = nullptr;
    bool chosen = ShowOpenFileDialog(m_application, &text);
    if (chosen) *names = fromBstr(text);
    SysFreeString(text);
    return chosen;
  };
}

QDocuments::~QDocuments() {
  // Documents still listed (and the blank one) are shut down here so none
  // outlives its list.
  term();
}

ULONG QDocuments::release() {
  ULONG left = --m_refs;
  if (left == 0) delete this;
  return left;
}

HRESULT QDocuments::init(IQVynApp* application) {
  if (application == nullptr) return E_INVALIDARG;
  m_application = application;
  platform::ComPtr<IUnknown> shell;
  HRESULT hr = application->GetShell(shell.put());
  if (FAILED(hr)) return hr;
  // A shell without a clipboard service leaves copies to the system
  // clipboard failing; the rest of the collection works.
  platform::ComPtr<IQClipboardService> system;
  if (shell) shell->QueryInterface(IID_IQClipboardService, system.putVoid());
  hr = clipboard.init(
      [](IQFilterService** registry) { return document::applicationFiltersService().GetFilterService(registry); },
      system.get());
  if (FAILED(hr)) return hr;
  if (m_templates == nullptr) {
    m_templates = QApiTemplates::create(application);
    if (m_templates == nullptr) return E_OUTOFMEMORY;
    // Without a normal template the collection still works; new documents
    // then have no template to attach.
    createNormalTemplate();
  }
  return S_OK;
}

HRESULT QDocuments::loadNormalTemplate(const std::u16string& path, const std::u16string& builtin,
                                       QApiTemplate** made) {
  *made = nullptr;
  QApiTemplate* t = QApiTemplate::create();
  if (t == nullptr) return E_OUTOFMEMORY;
  HRESULT hr = t->createModel(m_application);
  if (SUCCEEDED(hr) && prepareDocument) prepareDocument(t->model());
  if (SUCCEEDED(hr)) hr = t->load(nullptr, path, builtin);
  if (FAILED(hr)) {
    t->terminate();
    t->release();
    return hr;
  }
  *made = t;
  return hr;
}

HRESULT QDocuments::createNormalTemplate() {
  std::u16string path, builtin;
  HRESULT hr = templatePath(0, &path);
  if (FAILED(hr)) return hr;
  hr = templatePath(1, &builtin);
  if (FAILED(hr)) return hr;
  QApiTemplate* t = nullptr;
  hr = loadNormalTemplate(path, builtin, &t);
  if (hr == VYN_E_TEMPLATE_FAILED) {
    // A damaged normal template is replaced once by the installation's
    // copy and read again.
    restoreNormalTemplate(path);
    hr = loadNormalTemplate(path, builtin, &t);
  }
  if (FAILED(hr) || t == nullptr) return E_ABORT;
  t->setType(kNormalTemplateType);
  m_templates->append(t);
  return S_OK;
}

HRESULT QDocuments::restoreNormalTemplate(const std::u16string& path) {
  if (path.empty()) return E_INVALIDARG;
  if (path == installationTemplateFolder() + u"/normal.xmt") return E_ACCESSDENIED;
  std::u16string backup = path + u".bak";
  ::rename(platform::toUtf8(path).c_str(), platform::toUtf8(backup).c_str());
  return InstallNormalTemplate(m_application, reinterpret_cast<const WCHAR*>(path.c_str()));
}

HRESULT QDocuments::term() {
  clipboard.term();
  if (m_templates != nullptr) {
    m_templates->term();
    m_templates->Release();
    m_templates = nullptr;
  }
  std::vector<QVynDocument*> documents;
  documents.swap(m_documents);
  for (QVynDocument* d : documents) {
    d->closeHandler = nullptr;
    d->openHandler = nullptr;
    if (DocumentAutomation* face = DocumentAutomation::of(d)) face->forgetCollection();
    d->terminate();
    d->release();
  }
  if (m_blank != nullptr) {
    m_blank->release();
    m_blank = nullptr;
  }
  return S_OK;
}

HRESULT QDocuments::item(const VARIANT& index, QVynDocument** document) {
  if (document == nullptr) return E_POINTER;
  *document = nullptr;
  LONG at = 0;
  if (FAILED(ItemPosition(index, &at))) return E_FAIL;
  if (at < 1 || at > count()) return VYN_E_INDEX_OUT_OF_RANGE;
  *document = m_documents[at - 1];
  (*document)->addRef();
  return S_OK;
}

void QDocuments::adopt(QVynDocument* d) {
  d->closeHandler = [this, d](const VARIANT& saveChanges) { return closeDocument(d, saveChanges); };
  // IPersistFile::Load opens the file as a document of this collection.
  d->openHandler = [this](const OLECHAR* fileName, QVynDocument** opened) {
    return open(fileName, VARIANT_FALSE, nullptr, 0, opened);
  };
  m_documents.push_back(d);
}

HRESULT QDocuments::newDocument(QVynDocument** out) {
  *out = nullptr;
  QVynDocument* d = QVynDocument::create();
  if (d == nullptr) return E_OUTOFMEMORY;
  HRESULT hr = DocumentAutomation::attach(d, this);
  if (FAILED(hr)) {
    d->release();
    return hr;
  }
  std::u16string builtin;
  hr = templatePath(1, &builtin);
  if (SUCCEEDED(hr)) hr = InitDocument(d, nullptr, m_application, reinterpret_cast<const WCHAR*>(builtin.c_str()));
  if (FAILED(hr)) {
    d->terminate();
    d->release();
    return hr;
  }
  if (prepareDocument) prepareDocument(d);
  *out = d;
  return S_OK;
}

HRESULT QDocuments::add(const OLECHAR* templateName, VARIANT_BOOL newTemplate, QVynDocument** out) {
  if (out != nullptr) *out = nullptr;
  QVynDocument* d = nullptr;
  HRESULT hr = newDocument(&d);
  if (FAILED(hr)) return hr;
  if (!converters.EnsureConverters()) {
    d->terminate();
    d->release();
    return E_FAIL;
  }
  const bool named = templateName != nullptr && templateName[0] != 0;
  std::u16string path;
  if (named) {
    path = reinterpret_cast<const char16_t*>(templateName);
  } else {
    hr = templatePath(0, &path);
  }
  if (SUCCEEDED(hr)) {
    const OLECHAR* p = reinterpret_cast<const OLECHAR*>(path.c_str());
    hr = ImportTemplate(d, p, newTemplate != VARIANT_FALSE, m_templateCounter);
    if (hr == VYN_E_TEMPLATE_FAILED && !named) {
      // The normal template is damaged: put the installation's copy in its
      // place once, keeping the damaged file beside it, and try again.
      restoreNormalTemplate(path);
      d->terminate();
      d->release();
      d = nullptr;
      hr = newDocument(&d);
      if (SUCCEEDED(hr)) hr = ImportTemplate(d, p, newTemplate != VARIANT_FALSE, m_templateCounter);
      if (hr != S_OK) hr = E_ABORT;
    } else if (hr != S_OK) {
      hr = E_ABORT;
    }
  }
  if (hr != S_OK) {
    if (d != nullptr) {
      d->terminate();
      d->release();
    }
    return FAILED(hr) ? hr : E_ABORT;
  }
  ++m_templateCounter;
  // Every new document records the normal template as its template.
  if (m_templates != nullptr && m_templates->count() >= 1) {
    VARIANT normal;
    VariantInit(&normal);
    normal.vt = VT_DISPATCH;
    normal.pdispVal = m_templates->item(1)->automation();
    DocumentAutomation* face = DocumentAutomation::of(d);
    hr = face != nullptr ? face->put_AttachedTemplate(normal) : E_FAIL;
    if (FAILED(hr)) {
      d->terminate();
      d->release();
      return hr;
    }
  }
  if (out != nullptr) {
    d->addRef();
    *out = d;
  }
  adopt(d);
  return S_OK;
}

void QDocuments::setCursor(INT cursor) { showCursor(cursor); }

bool QDocuments::animateIndicator(INT number, LONG run) {
  IShellStatusBarObject* bar = statusBar();
  if (bar == nullptr) return false;
  VARIANT_BOOL visible = VARIANT_FALSE;
  if (FAILED(bar->GetVisible(&visible)) || visible == VARIANT_FALSE) return false;
  platform::ComPtr<IShellStatusIndicator> indicator;
  if (FAILED(bar->GetIndicator(number, indicator.put())) || !indicator) return false;
  // Frames 1 and 2, turned every 500 ms.
  SAFEARRAYBOUND bound{2, 0};
  SAFEARRAY* frames = SafeArrayCreate(VT_I4, 1, &bound);
  if (frames == nullptr) return false;
  for (LONG i = 0; i < 2; ++i) {
    LONG frame = i + 1;
    SafeArrayPutElement(frames, &i, &frame);
  }
  VARIANT list;
  VariantInit(&list);
  list.vt = VT_ARRAY | VT_I4;
  list.parray = frames;
  indicator->Animate(run, list, 500, 1);
  VariantClear(&list);
  return true;
}

LONG QDocuments::ask(const std::u16string& text, UINT flags) {
  auto shell = shellOf(m_application);
  if (!shell) return 0;
  return static_cast<LONG>(shell->ShowMessageBox(reinterpret_cast<const OLECHAR*>(text.c_str()), nullptr, flags));
}

HRESULT QDocuments::openOne(const std::u16string& name, VARIANT_BOOL readOnly, const OLECHAR* password, LONG format,
                            QVynDocument** out, bool* busy) {
  *out = nullptr;
  if (findOpen(name, out) == S_OK) return S_OK;
  if (!*busy) {
    *busy = true;
    m_indicatorRunning = animateIndicator(kOpenIndicator, 1);
    setCursor(kBusyCursor);
  }
  QVynDocument* d = nullptr;
  HRESULT hr = newDocument(&d);
  if (FAILED(hr)) return hr;
  if (password != nullptr && d->crypt != nullptr) d->crypt->SetPassword(password);
  std::u16string converter;
  const bool named = converters.GetOpenFilterName(format, &converter);
  hr = LoadDocumentFile(d, readOnly, named ? reinterpret_cast<const OLECHAR*>(converter.c_str()) : nullptr,
                        reinterpret_cast<const OLECHAR*>(name.c_str()));
  if (hr != S_OK) {
    // The load has shut the document down already.
    d->release();
    return hr;
  }
  d->addRef();
  adopt(d);
  *out = d;
  return S_OK;
}

HRESULT QDocuments::open(const OLECHAR* fileName, VARIANT_BOOL readOnly, const OLECHAR* password, LONG format,
                         QVynDocument** out) {
  if (out != nullptr) *out = nullptr;
  std::u16string names;
  if (fileName == nullptr) {
    if (!openDialog(&names)) return S_FALSE;
  } else {
    names = reinterpret_cast<const char16_t*>(fileName);
  }
  if (names.empty()) {
    setCursor(kDefaultCursor);
    return E_FAIL;
  }
  bool busy = false;
  HRESULT result = S_OK;
  size_t start = 0;
  while (start < names.size()) {
    size_t bar = names.find(u'|', start);
    size_t end = bar == std::u16string::npos ? names.size() : bar;
    QVynDocument* d = nullptr;
    result = openOne(names.substr(start, end - start), readOnly, password, format, &d, &busy);
    if (result != S_OK) break;
    if (DocumentAutomation* face = DocumentAutomation::of(d)) face->Activate();
    closeUntouchedBlank();
    // Only the last document stays with the caller; the earlier ones'
    // references are given back as the next replaces them.
    if (out != nullptr) {
      if (*out != nullptr) (*out)->release();
      *out = d;
    } else {
      d->release();
    }
    if (bar == std::u16string::npos) break;
    start = bar + 1;
  }
  if (result != S_OK && out != nullptr && *out != nullptr) {
    (*out)->release();
    *out = nullptr;
  }
  if (m_indicatorRunning) animateIndicator(kOpenIndicator, 0);
  m_indicatorRunning = false;
  setCursor(kDefaultCursor);
  return result;
}

HRESULT QDocuments::close(const VARIANT& saveChanges) {
  if (m_documents.empty()) return S_FALSE;
  // Documents leave the list as they close; one the user keeps stays
  // behind and the walk goes on before it.
  for (size_t i = m_documents.size(); i-- > 0;) {
    if (i >= m_documents.size()) continue;
    QVynDocument* d = m_documents[i];
    d->addRef();
    HRESULT hr = d->close(saveChanges);
    d->release();
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

HRESULT QDocuments::save() {
  if (m_documents.empty()) return E_FAIL;
  std::vector<QVynDocument*> documents = m_documents;
  for (QVynDocument* d : documents) {
    HRESULT hr = saveDocument(d);
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

void QDocuments::reportSaveFailure() {
  if (m_application == nullptr) return;
  QApiErrorRecord record{nullptr, 0, kSaveFailedError};
  m_application->ReportError(&record);
}

HRESULT QDocuments::saveDocument(QVynDocument* d) {
  // The saving indicator runs for the whole save, dialogs included.
  const bool running = animateIndicator(kSaveIndicator, 1);
  HRESULT hr = saveInPlaceOrAs(d);
  if (running) animateIndicator(kSaveIndicator, 0);
  return hr;
}

HRESULT QDocuments::saveInPlaceOrAs(QVynDocument* d) {
  // A document without a file, or a read-only one, is saved under a name
  // the user picks.
  if (!d->filters.hasFile())
    return saveDocumentAs(d, nullptr, reinterpret_cast<const OLECHAR*>(kNativeFormat), true);
  if (d->filters.readOnly()) {
    std::u16string format = d->filters.formatName();
    return saveDocumentAs(d, nullptr, reinterpret_cast<const OLECHAR*>(format.c_str()), true);
  }
  HRESULT hr = d->filters.SaveDocumentFile(nullptr, nullptr);
  if (FAILED(hr)) reportSaveFailure();
  return hr;
}

HRESULT QDocuments::saveDocumentAs(QVynDocument* d, const OLECHAR* fileName, const OLECHAR* formatName,
                                   bool addToRecentFiles) {
  std::u16string name, format;
  if (fileName != nullptr) {
    name = reinterpret_cast<const char16_t*>(fileName);
  } else if (d->filters.hasFile()) {
    name = fullNameOf(d);
  } else {
    name = ProposedFileName(d);
  }
  if (formatName != nullptr) {
    format = reinterpret_cast<const char16_t*>(formatName);
  } else {
    format = d->filters.hasFile() ? d->filters.formatName() : std::u16string(kNativeFormat);
  }
  if (fileName == nullptr && !saveDialog(&name, &format)) return S_FALSE;
  HRESULT hr = d->filters.SaveDocumentFile(reinterpret_cast<const OLECHAR*>(format.c_str()),
                                           reinterpret_cast<const OLECHAR*>(name.c_str()));
  while (FAILED(hr)) {
    if (hr == document::VYN_E_NO_IMPORTER) {
      std::u16string text(kNativeQuestion);
      text.replace(text.find(u"%s"), 2, kNativeFileKind);
      text.replace(text.find(u"%s"), 2, name);
      if (ask(text, kNativeQuestionFlags) != kYes || !saveDialog(&name, &format)) {
        hr = E_FAIL;
        break;
      }
    } else if (hr == document::VYN_E_FILE_UNREADABLE || hr == document::VYN_E_FILE_NOT_FOUND) {
      hr = E_ABORT;
      break;
    } else {
      std::u16string text(kSaveFailed);
      text.replace(text.find(u"%s"), 2, name);
      ask(text, kSaveFailedFlags);
      std::u16string retry(kRetryQuestion);
      retry.replace(retry.find(u"%s"), 2, name);
      if (ask(retry, kRetryFlags) != kYes || !saveDialog(&name, &format)) {
        hr = E_FAIL;
        break;
      }
    }
    hr = d->filters.SaveDocumentFile(reinterpret_cast<const OLECHAR*>(format.c_str()),
                                     reinterpret_cast<const OLECHAR*>(name.c_str()));
  }
  if (SUCCEEDED(hr) && addToRecentFiles)
    hr = document::AddToRecentFiles(d, reinterpret_cast<const OLECHAR*>(name.c_str()));
  if (FAILED(hr)) reportSaveFailure();
  return hr;
}

HRESULT QDocuments::closeDocument(QVynDocument* d, const VARIANT& saveChanges) {
  const LONG how = saveChangesValue(saveChanges);
  if (how != kDoNotSave && d->modified()) {
    if (how == kPromptToSave) {
      std::u16string text(kSaveQuestion);
      text.replace(text.find(u"%s"), 2, d->filters.title());
      LONG answer = ask(text, kSaveQuestionFlags);
      if (answer == kCancel) return S_FALSE;
      if (answer == kYes) {
        HRESULT hr = saveDocument(d);
        // A failed save keeps the document and its changes.
        if (hr != S_OK) return hr;
      }
    } else if (how == kSaveChanges) {
      HRESULT hr = saveDocument(d);
      if (hr != S_OK) return hr;
    }
  }
  fireClose(d);
  return remove(d);
}

std::u16string emergencyBackupName(const std::u16string& name, const std::tm& when) {
  char stamp[64] = {};
  std::strftime(stamp, sizeof stamp, ".%m%d%H%M%S", &when);
  size_t dot = name.find_last_of(u'.');
  std::u16string base = name, extension = u".vyn";
  if (dot != std::u16string::npos && dot > 0) {
    base = name.substr(0, dot);
    extension = name.substr(dot);
  }
  return base + extension + platform::fromUtf8(stamp) + u".vyn";
}

LONG QDocuments::emergencyBackup(const std::u16string& folder, const std::tm& when) {
  LONG written = 0;
  for (QVynDocument* d : m_documents) {
    try {
      if (!d->modified()) continue;
      document::FileTransfer* transfer = d->filters.transfer();
      if (transfer == nullptr) continue;
      std::u16string target = folder;
      if (!target.empty() && target.back() != u'/' && target.back() != u'\\') target += u'/';
      target += emergencyBackupName(d->filters.title(), when);
      FilterMedium medium{};
      medium.kind = QMEDIUM_FILE;
      medium.value = SysAllocString(reinterpret_cast<const OLECHAR*>(target.c_str()));
      medium.mode = kCopySaveMode;
      HRESULT hr = transfer->save(reinterpret_cast<const OLECHAR*>(kNativeFormat), &medium);
      _qmx_ReleaseFilterMedium(&medium);
      if (SUCCEEDED(hr)) ++written;
    } catch (...) {
      // The backup runs on the crash path: one document's failure never
      // stops the others.
    }
  }
  return written;
}

HRESULT QDocuments::remove(QVynDocument* d) {
  for (auto it = m_documents.begin(); it != m_documents.end(); ++it) {
    if (*it != d) continue;
    m_documents.erase(it);
    d->closeHandler = nullptr;
    d->openHandler = nullptr;
    if (DocumentAutomation* face = DocumentAutomation::of(d)) face->forgetCollection();
    d->terminate();
    forgetBlankDocument(d);
    d->release();
    return S_OK;
  }
  return E_INVALIDARG;
}

HRESULT QDocuments::findOpen(const std::u16string& name, QVynDocument** out) {
  *out = nullptr;
  for (QVynDocument* d : m_documents) {
    if (d == nullptr || fullNameOf(d) != name) continue;
    d->addRef();
    *out = d;
    return S_OK;
  }
  return S_FALSE;
}

HRESULT QDocuments::documentShowing(IShellWindow* window, QVynDocument** out) {
  *out = nullptr;
  if (window == nullptr) return S_FALSE;
  for (QVynDocument* d : m_documents) {
    if (d == nullptr || d->windows == nullptr) continue;
    for (LONG i = 1; i <= d->windows->count(); ++i) {
      document::QWindow* shown = d->windows->item(i);
      if (shown == nullptr || shown->shellWindow() != window) continue;
      d->addRef();
      *out = d;
      return S_OK;
    }
  }
  return S_FALSE;
}

void QDocuments::setBlankDocument(QVynDocument* d) {
  if (d != nullptr) d->addRef();
  if (m_blank != nullptr) m_blank->release();
  m_blank = d;
}

void QDocuments::forgetBlankDocument(QVynDocument* d) {
  if (m_blank == nullptr || m_blank != d) return;
  m_blank = nullptr;
  d->release();
}

void QDocuments::closeUntouchedBlank() {
  QVynDocument* d = m_blank;
  if (d == nullptr || d->modified() || d->filters.hasFile()) return;
  d->addRef();
  VARIANT no;
  VariantInit(&no);
  no.vt = VT_I4;
  no.lVal = kDoNotSave;
  d->close(no);
  forgetBlankDocument(d);
  d->release();
}

}  // namespace vyn::documents
