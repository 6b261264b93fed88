#include "writer/core/core_module.h"

#include <cstring>

#include "office/drawing.h"
#include "platform/base/codepage.h"
#include "platform/base/loader.h"
#include "platform/com/class_registry.h"
#include "platform/com/registrar.h"
#include "platform/com/running_objects.h"
#include "platform/qzxml/qzxml.h"
#include "shell/core_services.h"
#include "writer/core/documents/documents.h"
#include "writer/core/vyn_application.h"

// Module state of libvyncore.so.
//
// Invariants:
//  1. The owned application lives from a successful QZDllInitialize to
//     QZDllTerminate; the served application is the same object until it
//     quits on its own, then null.
//  2. The class objects are static, live for the process and keep a plain
//     reference count that starts at 1.
//  3. QZDllTerminate undoes what QZDllInitialize did and nothing more; a
//     second call finds nothing to undo.

namespace vyn {
namespace {

enum class ClassKind { Application, Document };

class ClassObject final : public IClassFactory {
 public:
  explicit ClassObject(ClassKind kind) : m_kind(kind) {}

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
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --m_refs; }  // invariant 2

  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown*, REFIID iid, void** out) override;
  HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

 private:
  ClassKind m_kind;
  ULONG m_refs = 1;
};

struct ModuleState {
  QVynApplication* application = nullptr;  // owned (invariant 1)
  QVynApplication* served = nullptr;
  bool userControl = false;
  IShellApplication* shell = nullptr;  // not owned
  DWORD applicationCookie = 0;
  DWORD documentCookie = 0;
  DWORD runningCookie = 0;
  ULONG_PTR graphicsToken = 0;
  bool coreStarted = false;
};

ModuleState g_state;
ClassObject g_applicationClass(ClassKind::Application);
ClassObject g_documentClass(ClassKind::Document);

HRESULT ClassObject::CreateInstance(IUnknown*, REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  QVynApplication* app = g_state.served;
  if (app == nullptr) return E_FAIL;
  if (m_kind == ClassKind::Application) return app->queryInterface(iid, out);
  // Every client creating the document class gets a new document, made as
  // Documents.Add without a template makes it.
  vyn::documents::QDocuments* documents = app->documents();
  if (documents == nullptr) return E_FAIL;
  vyn::document::QVynDocument* made = nullptr;
  HRESULT hr = documents->add(nullptr, VARIANT_FALSE, &made);
  if (FAILED(hr)) return hr;
  hr = made->queryInterface(iid, out);
  made->release();
  return hr;
}

HRESULT registerApplicationClass(BOOL reg) { return coreModule().registryScriptStep(101, reg, executablePath()); }
HRESULT registerDocumentClass(BOOL reg) { return coreModule().registryScriptStep(102, reg, executablePath()); }

const comserver::ObjectMapEntry kObjectMap[] = {
    {&CLSID_VynApplication, registerApplicationClass},
    {&CLSID_VynDocument, registerDocumentClass},
};

// The library entry point: attach when the library loads, detach when it
// unloads.
struct LibraryEntry {
  LibraryEntry() { coreModule().entry(platform::moduleOfAddress(this), comserver::kProcessAttach); }
  ~LibraryEntry() { coreModule().entry(coreModule().instance(), comserver::kProcessDetach); }
} g_libraryEntry;

}  // namespace

comserver::ServerModule& coreModule() {
  static comserver::ServerModule module(LIBID_Vyn, 2, 0);
  return module;
}

bool userControl() { return g_state.userControl; }
void setUserControl(bool on) { g_state.userControl = on; }
QVynApplication* servedApplication() { return g_state.served; }
void clearServedApplication() { g_state.served = nullptr; }

void revokeServerRegistrations() {
  if (g_state.documentCookie != 0) CoRevokeClassObject(g_state.documentCookie);
  // A single-use registration that no client took is taken off as well.
  if (g_state.applicationCookie != 0) CoRevokeClassObject(g_state.applicationCookie);
  g_state.documentCookie = 0;
  g_state.applicationCookie = 0;
  if (g_state.runningCookie != 0) RevokeActiveObject(g_state.runningCookie, nullptr);
  g_state.runningCookie = 0;
}

std::u16string executablePath() {
  char path[260] = {};
  DWORD length = GetModuleFileNameA(nullptr, path, 260);
  if (length == 0 || length >= 260) return {};
  WCHAR wide[260] = {};
  int units = MultiByteToWideChar(CP_ACP, 0, path, static_cast<int>(length), wide, 260);
  return std::u16string(wide, units > 0 ? static_cast<size_t>(units) : 0);
}

}  // namespace vyn

using vyn::g_state;

HRESULT _TxInitVynCore() {
  HRESULT hr = _XCoInitialize(nullptr);
  if (FAILED(hr)) return hr;
  hr = GdiInitialize(0, &g_state.graphicsToken);
  g_state.coreStarted = true;
  return hr;
}

HRESULT _TxTermVynCore() {
  GdiTerminate(g_state.graphicsToken);
  g_state.graphicsToken = 0;
  _XCoUninitialize();
  g_state.coreStarted = false;
  return S_OK;
}

HRESULT QZDllUpdateRegistry(LONG, BOOL registerServer) {
  return vyn::coreModule().updateRegistry(vyn::kObjectMap, std::size(vyn::kObjectMap), registerServer);
}

HRESULT QZDllInitialize(const WCHAR* exePath, LONG mode, IShellApplication* shell) {
  QZDllUpdateRegistry(0, TRUE);
  HRESULT hr = _TxInitVynCore();
  if (FAILED(hr)) return hr;
  if (shell != nullptr) {
    platform::ComPtr<IExceptionsManager> exceptions;
    if (SUCCEEDED(shell->QueryInterface(IID_IExceptionsManager, exceptions.putVoid())) && exceptions)
      exceptions->SetOptionPair(2, 4);
  }
  IQVynApp* primary = nullptr;
  hr = _TxCreateVynApp(exePath, shell, &primary);
  if (FAILED(hr)) return hr;
  platform::ComPtr<IQClassNameLookup> lookup;
  primary->QueryInterface(IID_IQClassNameLookup, lookup.putVoid());
  auto* app = static_cast<vyn::QVynApplication*>(lookup->LookupClass(vyn::QVynApplication::kClassName));
  g_state.application = app;
  g_state.served = app;
  g_state.shell = shell;
  comserver::ServerModule::registerRunningObject(app->identity(), CLSID_VynApplication, &g_state.runningCookie);

  if (mode == 1) {
    g_state.userControl = false;
    CoRegisterClassObject(CLSID_VynApplication, &vyn::g_applicationClass, CLSCTX_LOCAL_SERVER, REGCLS_SINGLEUSE,
                          &g_state.applicationCookie);
  } else if (mode == 0) {
    g_state.userControl = true;
  }
  hr = CoRegisterClassObject(CLSID_VynDocument, &vyn::g_documentClass, CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE,
                             &g_state.documentCookie);
  if (FAILED(hr)) {
    vyn::g_documentClass.Release();
    return hr;
  }
  // A user start opens a blank document, which closes by itself when the
  // user opens a file before typing; failures here are not reported.
  if (mode == 0) {
    if (vyn::documents::QDocuments* documents = app->documents()) {
      vyn::document::QVynDocument* blank = nullptr;
      if (SUCCEEDED(documents->add(nullptr, VARIANT_FALSE, &blank)) && blank != nullptr) {
        documents->setBlankDocument(blank);
        blank->release();
      }
    }
  }
  return S_OK;
}

HRESULT QZDllTerminate() {
  vyn::revokeServerRegistrations();
  if (g_state.application != nullptr) {
    g_state.application->Term();
    g_state.application->release();
    g_state.application = nullptr;
  }
  g_state.served = nullptr;
  g_state.shell = nullptr;
  if (g_state.coreStarted) _TxTermVynCore();  // invariant 3
  return S_OK;
}

HRESULT QZDllGetApplication(IQVynApp** application) {
  if (application == nullptr) return E_POINTER;
  *application = nullptr;
  if (g_state.application == nullptr) return E_UNEXPECTED;
  *application = g_state.application->primary();
  (*application)->AddRef();
  return S_OK;
}

QZ_EXPORT const void* QzFindResource(LPCOLESTR type, UINT id, DWORD* size) {
  if (size != nullptr) *size = 0;
  if (type == nullptr || std::u16string_view(type) != u"REGISTRY") return nullptr;
  return vyn::registryScript(id, size);
}
