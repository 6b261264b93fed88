#include "writer/tables/tables_component.h"

#include "foundation/allocator.h"
#include "foundation/module_binding.h"
#include "platform/base/com_ptr.h"
#include "platform/base/guid.h"
#include "platform/base/sync.h"
#include "writer/tables/table_document_parts.h"
#include "writer/tables/table_element_reader.h"
#include "writer/tables/table_layout_handler.h"
#include "writer/tables/tables_module.h"
#include "office/uil.h"
#include "writer/view.h"

namespace vyntables {

// ---- QVynTables ----------------------------------------------------------

void* QVynTables::operator new(std::size_t size) { return _XFastAllocate(static_cast<UINT>(size)); }
void QVynTables::operator delete(void* block, std::size_t size) { _XFastDeallocate(block, static_cast<UINT>(size)); }

QVynTables::QVynTables(IUnknown* outer) : m_controlling(outer ? outer : &m_inner) {
  m_inner.owner = this;
  moduleLock();
}

QVynTables::~QVynTables() {
  moduleUnlock();
  if (m_shared) {
    m_shared->Release();
    m_shared = nullptr;
  }
  delete m_documents;
}

QVynTables* QVynTables::create(IUnknown* outer) { return new QVynTables(outer); }

HRESULT QVynTables::lookup(REFIID iid, void** out) {
  IUnknown* found = nullptr;
  if (iid == IID_IQAppEvents || iid == IID_IUnknown) {
    found = static_cast<IQAppEvents*>(this);
  } else if (iid == IID_IQVynTablePreview) {
    found = static_cast<IQVynTablePreview*>(this);
  } else if (iid == IID_IQVynTableModel) {
    found = static_cast<IQVynTableModel*>(this);
  }
  *out = found;
  if (found == nullptr) return E_NOINTERFACE;
  found->AddRef();
  return S_OK;
}

ULONG QVynTables::releaseOwn() {
  if (m_refs != 1) {
    LONG remaining = InterlockedDecrement(&m_refs);
    if (remaining != 0) return static_cast<ULONG>(remaining);
  }
  delete this;
  return 0;
}

HRESULT QVynTables::Inner::QueryInterface(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  return owner->lookup(iid, out);
}
ULONG QVynTables::Inner::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&owner->m_refs)); }
ULONG QVynTables::Inner::Release() { return owner->releaseOwn(); }

HRESULT QVynTables::QueryInterface(REFIID iid, void** out) { return m_controlling->QueryInterface(iid, out); }
ULONG QVynTables::AddRef() { return m_controlling->AddRef(); }
ULONG QVynTables::Release() { return m_controlling->Release(); }

// ---- IQAppEvents ---------------------------------------------------------

HRESULT QVynTables::Initialize(IUnknown* application) {
  if (application == nullptr) return E_INVALIDARG;
  m_application = application;
  HRESULT result = S_OK;
  platform::ComPtr<IQVynApp> app;
  HRESULT hr = application->QueryInterface(IID_IQApplication, app.putVoid());
  if (FAILED(hr) || !app) {
    result = FAILED(hr) ? hr : E_NOINTERFACE;
  } else {
    // An application without a command service has no categories to list
    // the table commands under; a refused registration is passed on.
    platform::ComPtr<IQVynCommandService> commands;
    if (SUCCEEDED(app->QueryService(IID_IQVynCommandService, commands.putVoid())) && commands) {
      hr = commands->RegisterCategory(VYN_COMMAND_CATEGORY_TABLES, u"&Vyntables");
      if (FAILED(hr)) result = hr;
    }
    platform::ComPtr<IQVynServiceTable> slots;
    hr = app->GetServiceSlots(slots.put());
    if (SUCCEEDED(hr) && slots)
      hr = slots->SetComponent(VYN_COMPONENT_TABLES, IID_IQVynTableModel, static_cast<IQVynTableModel*>(this));
    if (FAILED(hr) && SUCCEEDED(result)) result = hr;
  }
  if (m_documents == nullptr) m_documents = new std::unordered_set<IUnknown*>();
  return result;
}

HRESULT QVynTables::NotifyDocumentCreated(IUnknown* document) {
  if (document == nullptr) return E_INVALIDARG;
  // The table element reader goes into the document's import register; the
  // writer, the span handler and the text hook follow.
  platform::ComPtr<IQVynDocument> vynDocument;
  HRESULT hr = document->QueryInterface(IID_IQVynDocument, vynDocument.putVoid());
  if (FAILED(hr) || !vynDocument) return E_UNEXPECTED;
  platform::ComPtr<IQImportRegister> importRegister;
  hr = vynDocument->QueryDocumentService(IID_IQImportRegister, importRegister.putVoid());
  if (FAILED(hr) || !importRegister) return E_UNEXPECTED;
  hr = RegisterTableReader(importRegister.get());
  if (FAILED(hr)) return hr;
  if (m_documents) m_documents->insert(document);
  return AttachDocumentParts(vynDocument.get());
}

HRESULT QVynTables::NotifyViewAttached(LONG layoutMode, IUnknown* view) {
  HRESULT hr = AttachViewLayout(view, &m_shared);
  if (FAILED(hr)) return hr;
  // The table tools live in their own module, loaded by name for every view
  // and never unloaded here; the loader keeps one copy in the process.
  HMODULE tools = _Xloadlibrary(u"vyntableui", 0);
  if (tools == nullptr) return CO_E_DLLNOTFOUND;
  FARPROC entry = _Xgetprocaddr(tools, u"_TxInitializeUil", nullptr);
  if (entry == nullptr) return E_FAIL;
  platform::ComPtr<IQView> viewFace;
  platform::ComPtr<IQUilControl> control;
  if (SUCCEEDED(view->QueryInterface(IID_IQView, viewFace.putVoid())) && viewFace)
    viewFace->GetInterfaceControl(control.put());
  // The tools' own answer is theirs to act on.
  reinterpret_cast<HRESULT (*)(LONG, IUnknown*, IUnknown*)>(entry)(layoutMode, view, control.get());
  return S_OK;
}

HRESULT QVynTables::NotifyViewDetached(LONG, IUnknown*) { return S_OK; }

HRESULT QVynTables::NotifyDocumentClosing(IUnknown* document) {
  if (m_documents) m_documents->erase(document);
  return S_OK;
}

HRESULT QVynTables::Terminate(IUnknown*) {
  delete m_documents;
  m_documents = nullptr;
  return S_OK;
}

// ---- The class factory ---------------------------------------------------

namespace {

class TablesClassFactory final : public IClassFactory {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IClassFactory) {
      *out = static_cast<IClassFactory*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  // The module holds the first reference for good, so the count never
  // reaches zero and the factory is never destroyed.
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_count; }
  ULONG STDMETHODCALLTYPE Release() override { return --m_count; }

  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (outer != nullptr) {
      if (iid != IID_IUnknown) return CLASS_E_NOAGGREGATION;
      *out = QVynTables::create(outer)->nonDelegating();
      return S_OK;
    }
    QVynTables* object = QVynTables::create(nullptr);
    HRESULT hr = object->lookup(iid, out);
    object->releaseOwn();
    return hr;
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
    if (lock) {
      moduleLock();
    } else {
      moduleUnlock();
    }
    return S_OK;
  }

 private:
  ULONG m_count = 1;
};

}  // namespace

HRESULT getTablesClassObject(REFIID iid, void** out) {
  static TablesClassFactory factory;
  if (iid == IID_IClassFactory || iid == IID_IUnknown) {
    *out = static_cast<IClassFactory*>(&factory);
    factory.AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

}  // namespace vyntables
