#include "writer/core/vyn_application.h"

#include <ctime>
#include <new>

#include "foundation/module_binding.h"
#include "office/folders.h"
#include "office/uil.h"
#include "platform/com/class_registry.h"
#include "platform/com/bstr.h"
#include "platform/qzxml/qzxml.h"
#include "shell/core_services.h"
#include "shell/task_pane.h"
#include "writer/components.h"
#include "writer/core/app_options.h"
#include "writer/core/core_module.h"
#include "writer/core/documents/documents.h"
#include "writer/core/elapsed_trace.h"
#include "writer/core/error_tables.h"
#include "writer/core/macro_link.h"
#include "writer/core/server/ref_object.h"
#include "writer/find.h"
#include "writer/ranges.h"
#include "writer/selection.h"

// The text line engine's start and end (text/lines.h, whose option-set view
// cannot share a translation unit with writer/core.h's).
QZ_EXPORT HRESULT _TxInitTextEngine(LONG reserved);
QZ_EXPORT HRESULT _TxTermTextEngine();

namespace vyn {

const CLSID kComponentClasses[9] = {
    {0x95146FA0, 0x52DB, 0x4AD6, {0xA7, 0x41, 0xFD, 0x54, 0xC6, 0xE4, 0xA8, 0x57}},  // comments
    {0x35C9D248, 0x2152, 0x4E30, {0xA8, 0x2F, 0x0C, 0x00, 0x7B, 0x0B, 0xF0, 0x3E}},  // bookmarks
    {0x84434E37, 0xFC97, 0x49DA, {0xBD, 0x96, 0x03, 0x09, 0x71, 0xE0, 0xE3, 0xD9}},  // notes
    {0xA01EC767, 0x5CE6, 0x4EAB, {0x8D, 0x89, 0x97, 0x66, 0x5A, 0x3F, 0xC9, 0xEB}},  // drawing objects
    {0xBE66BE70, 0x0F83, 0x4B28, {0x97, 0x5A, 0x9F, 0xA5, 0x26, 0x54, 0xF2, 0xC0}},  // fields
    {0xC30CC31F, 0xF904, 0x4145, {0x98, 0xE3, 0xF6, 0xAE, 0x12, 0xDF, 0x83, 0xF5}},  // tables
    {0xADC32106, 0xA0DE, 0x4D5E, {0xA9, 0x5A, 0xA8, 0x3A, 0x27, 0x58, 0x67, 0x12}},  // document state
    {0x30B64C6C, 0xF9E8, 0x4B10, {0xAD, 0xA5, 0x01, 0x82, 0x09, 0x0F, 0xBE, 0xD7}},  // drop caps, frames
    {0xA960A566, 0xB4B7, 0x4F89, {0xA7, 0x26, 0xBB, 0x14, 0xA4, 0xC7, 0xB9, 0x31}},  // ruler
};

namespace {

const IID kSlotIds[VYN_SERVICE_SLOT_COUNT] = {
    IID_IQVynBookmarks, IID_IQVynComments,       IID_IQVynNotes,  IID_IQVynShapesService, IID_IQVynTableModel,
    IID_IQVynFields,    IID_IQVynDropCapService, IID_IQVynFrames, IID_IQVynRuler,         IID_IQVynApiFactory,
};

comserver::TypeInfoHolder& applicationTypeInfo() {
  static comserver::TypeInfoHolder holder(coreModule(), IID__Application);
  return holder;
}

// Calls an entry of a module bound late by base name: CO_E_DLLNOTFOUND
// without the module, E_FAIL without the entry. Modules stay loaded.
template <typename Fn, typename... Args>
HRESULT callModule(const WCHAR* module, const WCHAR* entry, Args... args) {
  HMODULE handle = _Xloadlibrary(module, 0);
  if (handle == nullptr) return CO_E_DLLNOTFOUND;
  FARPROC proc = nullptr;
  if (_Xgetprocaddr(handle, entry, &proc) == nullptr || proc == nullptr) return E_FAIL;
  return reinterpret_cast<Fn>(proc)(args...);
}

// The automation-object factory of slot 9.
class ApiFactory final : public comserver::RefObject<IQVynApiFactory, IID_IQVynApiFactory> {
 public:
  HRESULT STDMETHODCALLTYPE CreateRange(IDispatch* parent, IQVynApplication* application, IQVynDocument* document,
                                        LONG start, LONG end, IDispatch** range) override {
    if (range == nullptr) return E_POINTER;
    *range = nullptr;
    Range* made = nullptr;
    HRESULT hr = CreateApiRange(parent, application, document, start, end, &made);
    *range = made;
    return hr;
  }
};

bool equalsIgnoringCase(const char* a, const char* b) {
  for (; *a != 0 && *b != 0; ++a, ++b) {
    char x = *a >= 'A' && *a <= 'Z' ? static_cast<char>(*a + 32) : *a;
    char y = *b >= 'A' && *b <= 'Z' ? static_cast<char>(*b + 32) : *b;
    if (x != y) return false;
  }
  return *a == *b;
}

}  // namespace

// ---- Life ------------------------------------------------------------------------

QVynApplication::QVynApplication() : m_documents(documents::QDocuments::create()) {}

QVynApplication::~QVynApplication() {
  // A half-started application still gives its documents back before the
  // services they use go.
  if (m_documents != nullptr) {
    m_documents->term();
    m_documents->release();
    m_documents = nullptr;
  }
  releaseMembers();
  if (m_eventsPoint) platform::detachConnectionPoint(m_eventsPoint.get());
}

HRESULT QVynApplication::create(QVynApplication** out) {
  *out = nullptr;
  auto* app = new (std::nothrow) QVynApplication();
  if (app == nullptr) return E_OUTOFMEMORY;
  if (app->m_documents == nullptr) {
    app->release();
    return E_OUTOFMEMORY;
  }
  HRESULT hr = platform::createConnectionPoint(&app->m_container, IID_ApplicationEvents, app->m_eventsPoint.put());
  if (FAILED(hr)) {
    app->release();
    return hr;
  }
  *out = app;
  return S_OK;
}

ULONG QVynApplication::release() {
  ULONG left = --m_refs;
  if (left == 0) {
    // The count stays above zero while the application goes: documents
    // shut down by the destructor still ask it for its faces.
    m_refs = 1;
    delete this;
  }
  return left;
}

HRESULT QVynApplication::queryInterface(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  void* face = nullptr;
  if (iid == IID_IUnknown)
    face = static_cast<IUnknown*>(&m_identity);
  else if (iid == IID_IDispatch || iid == IID__Application)
    face = static_cast<IDispatch*>(&m_automation);
  else if (iid == IID_IConnectionPointContainer)
    face = static_cast<IConnectionPointContainer*>(&m_container);
  else if (iid == IID_IQAppEvents)
    face = static_cast<IQAppEvents*>(&m_events);
  else if (iid == IID_IQApplication || iid == IID_IQVynApplication)
    face = static_cast<IQVynApp*>(&m_primary);
  else if (iid == IID_IExternalConnection)
    face = static_cast<IExternalConnection*>(&m_connection);
  else if (iid == IID_IQClassNameLookup)
    face = static_cast<IQClassNameLookup*>(&m_lookup);
  else if (iid == IID_IQEmergencySave)
    face = static_cast<IQEmergencySave*>(&m_emergency);
  *out = face;
  if (face == nullptr) return E_NOINTERFACE;
  addRef();
  return S_OK;
}

void QVynApplication::releaseMembers() {
  for (IQAppEvents* component : m_components) component->Release();
  m_components.clear();
  for (IUnknown*& slot : m_serviceSlots) {
    if (slot != nullptr) slot->Release();
    slot = nullptr;
  }
  if (m_macroLink != nullptr) m_macroLink->destroy();
  m_macroLink = nullptr;
  m_uilGlobal = {};
  m_apiOptions = {};
  m_recentFiles = {};
  m_segmentation = {};
  m_find = {};
  m_host = {};
  m_fontTable = {};
  m_options = {};
}

// ---- Start-up and shut-down ------------------------------------------------------

HRESULT QVynApplication::Init(const WCHAR* exePath, IShellApplication* shell) {
  ElapsedTrace trace(u"QVynApplication::Init");
  m_errorSource = kErrorSource;
  m_errorHelpFile = u"";

  m_appDirectory.clear();
  if (exePath != nullptr) {
    m_appDirectory = exePath;
    size_t cut = m_appDirectory.find_last_of(u"/\\");
    if (cut != std::u16string::npos) m_appDirectory.resize(cut);
  }

  if (shell == nullptr) return E_INVALIDARG;
  m_shell = shell;
  m_initShell = shell;

  // Only the font table's failure ends the start-up here. The Options
  // object reads MeasurementUnit and UseCharacterUnit and writes them back
  // once, which hands the stored settings to the main window; the outcome
  // is ignored.
  createOptionStore(&m_listener, m_options.put());
  CreateApiOptions(&m_automation, &m_primary, m_apiOptions.put());
  platform::ComPtr<Options> options;
  if (m_apiOptions && SUCCEEDED(m_apiOptions->QueryInterface(IID_Options, options.putVoid()))) {
    LONG unit = 0;
    if (SUCCEEDED(options->get_MeasurementUnit(&unit))) options->put_MeasurementUnit(unit);
    VARIANT_BOOL useCharacters = VARIANT_FALSE;
    if (SUCCEEDED(options->get_UseCharacterUnit(&useCharacters))) options->put_UseCharacterUnit(useCharacters);
  }
  HRESULT hr = createAppFontTable(m_fontTable.put());
  if (FAILED(hr)) return hr;

  hr = _TxInitTextEngine(0);
  if (FAILED(hr)) return hr;

  if (m_documents == nullptr) return E_UNEXPECTED;
  hr = m_documents->init(&m_primary);
  if (FAILED(hr)) return hr;

  platform::ComPtr<IQAppHost> host;
  if (SUCCEEDED(shell->QueryInterface(IID_IQAppHost, host.putVoid())) && host) {
    m_host = std::move(host);
    m_shell = nullptr;
  }

  m_slotIds.assign(std::begin(kSlotIds), std::end(kSlotIds));
  for (IUnknown*& slot : m_serviceSlots) slot = nullptr;

  loadAppComponents();

  using CreateUilGlobalFn = HRESULT (*)(IUnknown*, IQUilGlobal**);
  hr = callModule<CreateUilGlobalFn>(u"qmx10", u"_qmx_CreateUilGlobal", static_cast<IUnknown*>(&m_primary),
                                     reinterpret_cast<IQUilGlobal**>(m_uilGlobal.put()));
  if (FAILED(hr)) return hr;
  using UilGlobalFn = HRESULT (*)(IUnknown*);
  hr = callModule<UilGlobalFn>(u"vynui", u"_TxInitializeUilGbl", m_uilGlobal.get());
  if (FAILED(hr)) return hr;
  using ConnectFn = HRESULT (*)(IUnknown*, IUnknown*, DWORD*);
  DWORD cookie = 0;
  hr = callModule<ConnectFn>(u"vynui", u"_TxConnectAppEvent", static_cast<IUnknown*>(&m_primary),
                             m_uilGlobal.get(), &cookie);
  if (FAILED(hr)) return hr;

  hr = CreateApiRecentFiles(&m_automation, &m_primary, m_recentFiles.put());
  if (FAILED(hr)) return hr;
  WCHAR config[260] = {};
  _qmx_GetUserCfgInfo(1, 0, 1, config, 260);
  LoadRecentFiles(m_recentFiles.get(), config, u"File\\RecentFiles");

  hr = QVynMacroProjectLink::create(&m_macroLink);
  if (SUCCEEDED(hr)) hr = m_macroLink->SetOwner(&m_primary);
  if (FAILED(hr)) {
    if (m_macroLink != nullptr) m_macroLink->destroy();
    m_macroLink = nullptr;
    return E_FAIL;
  }

  shell->AttachCoreApplication(&m_automation);

  if (m_options && m_options->GetValue(kOptionDisplayTaskPaneAtStartup) != 0) {
    platform::ComPtr<IUnknown> panesObject;
    platform::ComPtr<IROShellTaskPanes> panes;
    if (SUCCEEDED(shell->GetTaskPanes(panesObject.put())) && panesObject &&
        SUCCEEDED(panesObject->QueryInterface(IID_IROShellTaskPanes, panes.putVoid()))) {
      shell->NotifyHook(1, VARIANT_TRUE);
      INT index = panes->IndexOfId(SHELL_TASKPANE_STARTUP);
      platform::ComPtr<IShellTaskPane> pane;
      if (index >= 0 && SUCCEEDED(panes->GetItem(index, pane.put())) && pane) pane->Show();
    }
  }

  platform::ComPtr<IShellMainForm> mainForm;
  if (SUCCEEDED(shell->GetMainFormInterface(mainForm.put())) && mainForm) {
    platform::ComPtr<IShellStatusBar> statusBar;
    if (SUCCEEDED(mainForm->QueryInterface(IID_IShellStatusBar, statusBar.putVoid()))) {
      platform::ComPtr<IShellStatusBarObject> bar;
      if (SUCCEEDED(statusBar->GetStatusBar(bar.put()))) m_statusBar = bar.get();  // borrowed: lives with the form
    }
  }
  // The automation-object factory goes into slot 9 with or without a main
  // form: the object model needs it either way.
  return putApiFactory();
}

HRESULT QVynApplication::loadAppComponents() {
  for (const CLSID& clsid : kComponentClasses) {
    IQAppEvents* component = nullptr;
    if (FAILED(_XCoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IQAppEvents,
                                  reinterpret_cast<void**>(&component))) ||
        component == nullptr)
      continue;
    if (component->Initialize(&m_primary) != S_OK) {
      component->Release();
      continue;
    }
    m_components.push_back(component);
  }
  return S_OK;
}

HRESULT QVynApplication::putApiFactory() {
  auto* factory = new (std::nothrow) ApiFactory();
  if (factory == nullptr) return E_INVALIDARG;
  HRESULT hr = m_slots.SetComponent(VYN_COMPONENT_API_FACTORY, IID_IQVynApiFactory, factory);
  factory->Release();
  return hr;
}

HRESULT QVynApplication::Term() {
  if (m_terminated) return S_OK;  // invariant 3
  ElapsedTrace trace(u"QVynApplication::Term");
  HRESULT first = S_OK;
  auto note = [&first](HRESULT hr) {
    if (FAILED(hr) && SUCCEEDED(first)) first = hr;
  };

  IShellApplication* shell = m_shell;
  if (shell != nullptr) {
    shell->AddRef();
    shell->AttachCoreApplication(nullptr);
  }
  // Every step runs even after a failure: components must hear Terminate
  // and the options and recent files must reach the disk.
  if (m_documents != nullptr) note(m_documents->term());

  for (IQAppEvents* component : m_components) {
    component->Terminate(&m_primary);
    component->Release();
  }
  m_components.clear();
  for (IUnknown*& slot : m_serviceSlots) {
    if (slot != nullptr) slot->Release();
    slot = nullptr;
  }
  m_slotIds.clear();

  if (m_macroLink != nullptr) m_macroLink->destroy();
  m_macroLink = nullptr;

  if (m_options) note(saveOptionStore(m_options.get()));

  if (m_recentFiles) {
    WCHAR config[260] = {};
    _qmx_GetUserCfgInfo(1, 0, 1, config, 260);
    SaveRecentFiles(m_recentFiles.get(), config, u"File\\RecentFiles");
    m_recentFiles = {};
  }
  m_fontTable = {};

  if (m_uilGlobal) {
    using UilGlobalFn = HRESULT (*)(IUnknown*);
    note(callModule<UilGlobalFn>(u"vynui", u"_TxTerminateUilGbl", m_uilGlobal.get()));
  }
  m_uilGlobal = {};
  m_apiOptions = {};
  if (m_documents != nullptr) m_documents->release();
  m_documents = nullptr;
  m_segmentation = {};
  m_find = {};
  if (m_options) m_options->SetListener(nullptr, nullptr);
  m_options = {};
  _TxTermTextEngine();

  if (shell != nullptr) {
    shell->Quit();
    shell->Release();
  }
  m_terminated = true;
  return first;
}

// ---- Errors and options ------------------------------------------------------------

HRESULT QVynApplication::ReportError(QApiErrorRecord* record) {
  if (record == nullptr) return E_INVALIDARG;
  return reportApiError(*record, m_errorSource != nullptr ? m_errorSource : kErrorSource,
                        m_errorHelpFile != nullptr ? m_errorHelpFile : u"");
}

HRESULT QVynApplication::OnOptionChanged(LONG scope) {
  // Each open document's text-edit listener hears the scope as an edit
  // state, in list order; the first failure ends the walk.
  if (m_documents == nullptr) return S_OK;
  for (LONG i = 1; i <= m_documents->count(); ++i) {
    VARIANT index;
    VariantInit(&index);
    index.vt = VT_I4;
    index.lVal = i;
    document::QVynDocument* d = nullptr;
    HRESULT hr = m_documents->item(index, &d);
    if (FAILED(hr)) return hr;
    platform::ComPtr<IQTextEditListener> listener;
    hr = d->queryDocumentService(IID_IQTextEditListener, listener.putVoid());
    d->release();
    if (FAILED(hr)) return hr;
    hr = listener->OnEditState(static_cast<DWORD>(scope));
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

// ---- Primary face --------------------------------------------------------------

HRESULT QVynApplication::Primary::QueryApplication(IUnknown** application) {
  if (application == nullptr) return E_POINTER;
  *application = this;
  AddRef();
  return S_OK;
}

HRESULT QVynApplication::Primary::GetShell(IUnknown** shell) {
  if (shell == nullptr) return E_POINTER;
  *shell = m_owner->m_shell;
  if (*shell == nullptr) return E_FAIL;
  (*shell)->AddRef();
  return S_OK;
}

HRESULT QVynApplication::Primary::QueryAppAutomation(IDispatch** application) {
  if (application == nullptr) return E_POINTER;
  *application = &m_owner->m_automation;
  AddRef();
  return S_OK;
}

HRESULT QVynApplication::Primary::GetAutomation(IDispatch** automation) { return QueryAppAutomation(automation); }

HRESULT QVynApplication::Primary::QueryService(REFIID iid, void** service) {
  if (service == nullptr) return E_POINTER;
  *service = nullptr;
  QVynApplication& app = *m_owner;
  if (iid == IID_IQFontTable && app.m_fontTable) return app.m_fontTable->QueryInterface(iid, service);
  if (iid == IID_IQAttributeSet && app.m_options) return app.m_options->QueryInterface(iid, service);
  if (iid == IID_IQSegmentation) {
    if (!app.m_segmentation) {
      HRESULT hr = _TxCreateSegmentation(app.m_segmentation.put());
      if (FAILED(hr)) return hr;
    }
    return app.m_segmentation->QueryInterface(iid, service);
  }
  if (iid == IID_Find) {
    // The one Find of the application, made on the first request.
    if (!app.m_find) {
      Find* made = nullptr;
      HRESULT hr = CreateApiFind(&app.m_automation, this, &made);
      if (FAILED(hr)) return hr;
      app.m_find = platform::ComPtr<IUnknown>::adopt(made);
    }
    return app.m_find->QueryInterface(iid, service);
  }
  if (app.m_host) {
    if (iid == IID_IQAppHost) return app.m_host->QueryInterface(iid, service);
    return app.m_host->QueryService(iid, service);
  }
  return E_NOINTERFACE;
}

HRESULT QVynApplication::Primary::GetActiveDocument(IQVynDocument** document) {
  if (document == nullptr) return E_POINTER;
  *document = nullptr;
  IShellApplication* shell = m_owner->m_shell;
  if (shell == nullptr || m_owner->m_documents == nullptr) return S_FALSE;
  platform::ComPtr<IShellWindow> window;
  if (FAILED(shell->GetActiveWindow(window.put())) || !window) return S_FALSE;
  // The document is found through the windows the collection made, never by
  // trusting the window's user data.
  document::QVynDocument* shown = nullptr;
  if (m_owner->m_documents->documentShowing(window.get(), &shown) != S_OK) return S_FALSE;
  *document = shown->document();
  return S_OK;  // the reference taken by documentShowing goes with the face
}

HRESULT QVynApplication::Primary::GetActiveView(IUnknown** view) {
  if (view == nullptr) return E_POINTER;
  *view = nullptr;
  return E_FAIL;
}

HRESULT QVynApplication::Primary::GetServiceSlots(IQVynServiceTable** slots) {
  if (slots == nullptr) return E_POINTER;
  *slots = &m_owner->m_slots;
  AddRef();
  return S_OK;
}

HRESULT QVynApplication::Primary::GetActiveViewSelection(IUnknown** selection) {
  if (selection == nullptr) return E_POINTER;
  *selection = nullptr;
  // The view's GetSelection answers once views exist; they come with the
  // documents collection.
  platform::ComPtr<IUnknown> view;
  GetActiveView(view.put());
  return E_ACCESSDENIED;
}

HRESULT QVynApplication::Primary::QueryUilGlobal(IUnknown** global) {
  if (global == nullptr) return E_POINTER;
  *global = m_owner->m_uilGlobal.get();
  if (*global == nullptr) return E_ACCESSDENIED;
  (*global)->AddRef();
  return S_OK;
}

HRESULT QVynApplication::Primary::PasteDataObject(IUnknown* dataObject) {
  platform::ComPtr<IUnknown> data(dataObject);
  if (!data) {
    IShellApplication* shell = m_owner->m_shell;
    platform::ComPtr<IQClipboardService> clipboard;
    if (shell == nullptr || FAILED(shell->QueryInterface(IID_IQClipboardService, clipboard.putVoid())) ||
        FAILED(clipboard->GetClipboard(data.put())) || !data)
      return E_FAIL;
  }
  if (m_owner->m_documents == nullptr) return E_FAIL;
  platform::ComPtr<IDataObject> offered;
  HRESULT hr = data->QueryInterface(IID_IDataObject, offered.putVoid());
  if (FAILED(hr)) return hr;
  // The documents collection's clipboard service judges the offered formats
  // first, so that an object it cannot read leaves every document alone.
  hr = m_owner->m_documents->clipboard.pasteFromDataObject(nullptr, offered.get());
  if (hr != S_OK) return hr;
  // The content goes into the active document where its selection starts.
  platform::ComPtr<IUnknown> selection;
  hr = GetActiveViewSelection(selection.put());
  if (FAILED(hr)) return hr;
  platform::ComPtr<IQVynSelection> own;
  platform::ComPtr<IDispatch> automation;
  if (!selection || FAILED(selection->QueryInterface(IID_IQVynSelection, own.putVoid())) ||
      FAILED(own->GetAutomation(automation.put())) || !automation)
    return E_FAIL;
  LPOLESTR names[] = {const_cast<LPOLESTR>(u"Start")};
  DISPID id = 0;
  VARIANT start;
  VariantInit(&start);
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  hr = automation->GetIDsOfNames(GUID_NULL, names, 1, 0, &id);
  if (SUCCEEDED(hr)) hr = automation->Invoke(id, GUID_NULL, 0, DISPATCH_PROPERTYGET, &none, &start, nullptr, nullptr);
  if (FAILED(hr)) return hr;
  if (start.vt != VT_I4) {
    VariantClear(&start);
    return E_FAIL;
  }
  platform::ComPtr<IQVynDocument> active;
  if (GetActiveDocument(active.put()) != S_OK || !active) return E_FAIL;
  platform::ComPtr<IQVynDocTransfer> transfer;
  hr = active->QueryDocumentService(IID_IQVynDocTransfer, transfer.putVoid());
  if (FAILED(hr)) return hr;
  return transfer->PasteFromClipboard(start.lVal, data.get());
}

// ---- Automation face -------------------------------------------------------------

HRESULT QVynApplication::Automation::GetTypeInfoCount(UINT* count) {
  if (count == nullptr) return E_POINTER;
  *count = 1;
  return S_OK;
}

HRESULT QVynApplication::Automation::GetTypeInfo(UINT, LCID lcid, ITypeInfo** info) {
  return applicationTypeInfo().GetTypeInfo(lcid, info);
}

HRESULT QVynApplication::Automation::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) {
  return applicationTypeInfo().GetIDsOfNames(names, count, lcid, ids);
}

HRESULT QVynApplication::Automation::Invoke(DISPID id, REFIID, LCID lcid, WORD flags, DISPPARAMS* params,
                                            VARIANT* result, EXCEPINFO* excepInfo, UINT* argErr) {
  return applicationTypeInfo().Invoke(static_cast<IVynApplicationAutomation*>(this), id, lcid, flags, params, result,
                                      excepInfo, argErr);
}

HRESULT QVynApplication::Automation::get_Application(IDispatch** application) {
  if (application == nullptr) return E_POINTER;
  *application = this;
  AddRef();
  return S_OK;
}

HRESULT QVynApplication::Automation::get_Creator(LONG* creator) {
  if (creator == nullptr) return E_POINTER;
  *creator = 0;
  return S_OK;
}

HRESULT QVynApplication::Automation::get_Parent(IDispatch** parent) { return get_Application(parent); }

HRESULT QVynApplication::Automation::get_Description(BSTR* description) {
  if (description == nullptr) return E_POINTER;
  *description = SysAllocString(u"VYN V6 API Application Object");
  return *description != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT QVynApplication::Automation::get_Name(BSTR* name) {
  if (name == nullptr) return E_POINTER;
  *name = nullptr;
  IShellApplication* shell = m_owner->m_shell;
  if (shell == nullptr) return E_ACCESSDENIED;
  return shell->GetTitle(name);
}

HRESULT QVynApplication::Automation::get_Options(IDispatch** options) {
  if (options == nullptr) return E_POINTER;
  *options = m_owner->m_apiOptions.get();
  if (*options == nullptr) return E_FAIL;
  (*options)->AddRef();
  return S_OK;
}

HRESULT QVynApplication::Automation::get_RecentFiles(IDispatch** list) {
  if (list == nullptr) return E_POINTER;
  *list = m_owner->m_recentFiles.get();
  if (*list == nullptr) return E_FAIL;
  (*list)->AddRef();
  return S_OK;
}

HRESULT QVynApplication::Automation::get_Documents(IDispatch** documents) {
  if (documents == nullptr) return E_POINTER;
  *documents = nullptr;
  if (m_owner->m_documents == nullptr) return E_FAIL;
  return m_owner->m_documents->queryInterface(IID_IDispatch, reinterpret_cast<void**>(documents));
}

HRESULT QVynApplication::Automation::get_Templates(IDispatch** templates) {
  if (templates == nullptr) return E_POINTER;
  *templates = nullptr;
  documents::QApiTemplates* all = m_owner->m_documents != nullptr ? m_owner->m_documents->templates() : nullptr;
  if (all == nullptr) return E_FAIL;
  *templates = all;
  all->AddRef();
  return S_OK;
}

HRESULT QVynApplication::Automation::get_NormalTemplate(IDispatch** normal) {
  if (normal == nullptr) return E_POINTER;
  *normal = nullptr;
  documents::QApiTemplates* all = m_owner->m_documents != nullptr ? m_owner->m_documents->templates() : nullptr;
  if (all == nullptr || all->item(1) == nullptr) return E_FAIL;
  *normal = all->item(1)->automation();
  (*normal)->AddRef();
  return S_OK;
}

HRESULT QVynApplication::Automation::get_FileConverters(IDispatch** converters) {
  if (converters == nullptr) return E_INVALIDARG;
  *converters = nullptr;
  if (m_owner->m_documents == nullptr) return E_FAIL;
  documents::FileConverters& list = m_owner->m_documents->converters;
  list.EnsureConverters();
  return list.queryInterface(IID_IDispatch, reinterpret_cast<void**>(converters));
}

// ---- Connection points -------------------------------------------------------------

HRESULT QVynApplication::Container::EnumConnectionPoints(IEnumConnectionPoints** out) {
  IConnectionPoint* point = m_owner->m_eventsPoint.get();
  return platform::createEnumConnectionPoints(&point, 1, out);
}

HRESULT QVynApplication::Container::FindConnectionPoint(REFIID iid, IConnectionPoint** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (iid != IID_ApplicationEvents) return CONNECT_E_NOCONNECTION;
  *out = m_owner->m_eventsPoint.get();
  (*out)->AddRef();
  return S_OK;
}

// ---- Server connection ------------------------------------------------------------

DWORD QVynApplication::Connection::AddConnection(DWORD, DWORD) { return static_cast<DWORD>(++m_owner->m_connections); }

DWORD QVynApplication::Connection::ReleaseConnection(DWORD, DWORD, BOOL) {
  QVynApplication& app = *m_owner;
  if (app.m_connections > 0) --app.m_connections;
  LONG left = app.m_connections;
  LONG documents = 0;
  if (left == 0 && SUCCEEDED(CountDocuments(&documents)) && documents == 0) {
    app.addRef();  // the quit may drop the module's last hold on the object
    if (userControl()) {
      CoDisconnectObject(&app.m_identity, 0);
    } else {
      if (SUCCEEDED(CloseAndHide())) {
        revokeServerRegistrations();
        app.Term();
      }
      clearServedApplication();
    }
    app.release();
  }
  return static_cast<DWORD>(left);
}

HRESULT QVynApplication::EmergencySave::SaveAll() {
  // The crash path: nothing may escape, and the answer is always S_OK.
  try {
    if (m_owner->m_documents == nullptr) return S_OK;
    WCHAR folder[260] = {};
    if (FAILED(_qmx_GetUserDirInfo(3, 0, folder, 260))) return S_OK;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return S_OK;
    m_owner->m_documents->emergencyBackup(folder, local);
  } catch (...) {
  }
  return S_OK;
}

HRESULT QVynApplication::Connection::CountDocuments(LONG* count) {
  if (count == nullptr) return E_POINTER;
  *count = m_owner->m_documents != nullptr ? m_owner->m_documents->count() : 0;
  return S_OK;
}

HRESULT QVynApplication::Connection::Quit() {
  HRESULT hr = CloseAndHide();
  if (FAILED(hr)) return hr;
  revokeServerRegistrations();
  return m_owner->Term();
}

HRESULT QVynApplication::Connection::HasConnections() { return m_owner->m_connections != 0 ? S_OK : S_FALSE; }

HRESULT QVynApplication::Connection::CloseAllDocuments() {
  if (m_owner->m_documents == nullptr) return S_OK;
  VARIANT prompt;
  VariantInit(&prompt);
  prompt.vt = VT_I4;
  prompt.lVal = documents::kPromptToSave;
  return m_owner->m_documents->close(prompt);
}

HRESULT QVynApplication::Connection::CloseAndHide() {
  HRESULT hr = CloseAllDocuments();
  if (FAILED(hr)) return hr;
  setUserControl(false);
  IShellApplication* shell = m_owner->m_shell;
  platform::ComPtr<IShellMainForm> form;
  if (shell != nullptr && SUCCEEDED(shell->GetMainFormInterface(form.put())) && form) form->SetVisible(VARIANT_FALSE);
  return hr;
}

// ---- Notifications ---------------------------------------------------------------

template <typename Call>
HRESULT QVynApplication::notifyComponents(Call call) {
  HRESULT last = S_OK;
  for (IQAppEvents* component : m_components) last = call(component);
  return last;
}

HRESULT QVynApplication::Events::NotifyDocumentCreated(IUnknown* document) {
  return m_owner->notifyComponents([&](IQAppEvents* c) { return c->NotifyDocumentCreated(document); });
}

HRESULT QVynApplication::Events::NotifyViewAttached(LONG mode, IUnknown* view) {
  return m_owner->notifyComponents([&](IQAppEvents* c) { return c->NotifyViewAttached(mode, view); });
}

HRESULT QVynApplication::Events::NotifyViewDetached(LONG mode, IUnknown* view) {
  return m_owner->notifyComponents([&](IQAppEvents* c) { return c->NotifyViewDetached(mode, view); });
}

HRESULT QVynApplication::Events::NotifyDocumentClosing(IUnknown* document) {
  return m_owner->notifyComponents([&](IQAppEvents* c) { return c->NotifyDocumentClosing(document); });
}

// ---- Service slots -------------------------------------------------------------------

HRESULT QVynApplication::Slots::SetComponent(LONG index, REFIID iid, IUnknown* object) {
  QVynApplication& app = *m_owner;
  if (index < 0 || index >= static_cast<LONG>(app.m_slotIds.size()) || object == nullptr) return E_INVALIDARG;
  if (app.m_serviceSlots[index] != nullptr) return VYN_E_SLOTTAKEN;
  if (iid != app.m_slotIds[index]) return E_ACCESSDENIED;
  return object->QueryInterface(iid, reinterpret_cast<void**>(&app.m_serviceSlots[index]));
}

HRESULT QVynApplication::Slots::GetComponent(LONG index, REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  QVynApplication& app = *m_owner;
  if (index < 0 || index >= static_cast<LONG>(app.m_slotIds.size())) return E_INVALIDARG;
  if (iid != app.m_slotIds[index]) return E_ACCESSDENIED;
  IUnknown* service = app.m_serviceSlots[index];
  if (service == nullptr) return E_NOINTERFACE;
  service->AddRef();
  *out = service;
  return S_OK;
}

void* QVynApplication::Lookup::LookupClass(const char* className) {
  if (className == nullptr || !equalsIgnoringCase(className, kClassName)) return nullptr;
  return m_owner;
}

// ---- _TxCreateVynApp ------------------------------------------------------------------

}  // namespace vyn

HRESULT _TxCreateVynApp(const WCHAR* exePath, IShellApplication* shell, IQVynApp** application) {
  if (application == nullptr) return E_POINTER;
  *application = nullptr;
  try {
    vyn::QVynApplication* app = nullptr;
    HRESULT hr = vyn::QVynApplication::create(&app);
    if (FAILED(hr)) return hr;
    hr = app->Init(exePath, shell);
    if (FAILED(hr)) {
      app->release();
      return hr;
    }
    *application = app->primary();
    return S_OK;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_FAIL;
  }
}
