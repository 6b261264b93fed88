#include "writer/core/macro_link.h"

#include <new>

#include "foundation/module_binding.h"
#include "platform/base/com_ptr.h"
#include "platform/base/loader.h"
#include "shell/core_services.h"

namespace vyn {
namespace {

QdeModuleDescriptor g_descriptor{};  // filled when an owner is set
HMODULE g_module = nullptr;          // the host module; freed when this library unloads

struct ModuleRelease {
  ~ModuleRelease() {
    if (g_module != nullptr) FreeLibrary(g_module);
  }
} g_moduleRelease;

VARIANT documentTag(IUnknown* document) {
  VARIANT tag;
  VariantInit(&tag);
  tag.vt = VT_I8;
  tag.llVal = static_cast<LONGLONG>(reinterpret_cast<intptr_t>(document));
  return tag;
}

// The document counts by its identity, whatever face the caller holds.
IUnknown* identityOf(IUnknown* object) {
  if (object == nullptr) return nullptr;
  IUnknown* identity = nullptr;
  if (FAILED(object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity)))) return object;
  identity->Release();
  return identity;
}

template <typename T>
void releaseAndClear(T*& p) {
  if (p != nullptr) p->Release();
  p = nullptr;
}

}  // namespace

HRESULT LoadMacroProject(const QdeModuleDescriptor* descriptor, REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (g_module != nullptr) FreeLibrary(g_module);
  g_module = _Xloadlibrary(u"qde", 0);
  if (g_module == nullptr) return E_FAIL;
  FARPROC proc = nullptr;
  if (_Xgetprocaddr(g_module, u"CreateQdeObject", &proc) == nullptr || proc == nullptr) return E_FAIL;
  return reinterpret_cast<CreateQdeObjectFunction>(proc)(descriptor, iid, out);
}

HRESULT QVynMacroProjectLink::create(QVynMacroProjectLink** out) {
  *out = new (std::nothrow) QVynMacroProjectLink();
  return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

QVynMacroProjectLink::~QVynMacroProjectLink() = default;

HRESULT QVynMacroProjectLink::SetOwner(IQVynApp* application) {
  if (application == nullptr) return E_INVALIDARG;
  m_owner = application;
  g_descriptor = {CLSID_QdeMacroHost, GUID_QdeMacroHostId, u"qde"};
  return S_OK;
}

void QVynMacroProjectLink::setLoopHook(IUnknown* hook) {
  if (m_owner == nullptr) return;
  platform::ComPtr<IUnknown> shell;
  platform::ComPtr<IShellLoopHookHost> host;
  if (SUCCEEDED(m_owner->GetShell(shell.put())) && shell &&
      SUCCEEDED(shell->QueryInterface(IID_IShellLoopHookHost, host.putVoid())))
    host->SetLoopHook(hook);
}

IQMacroEnvironment* QVynMacroProjectLink::GetMacroEnvironment() {
  if (initialised()) return m_environment;
  if (m_owner == nullptr) return nullptr;
  platform::ComPtr<IQMacroEnvironment> environment;
  if (FAILED(LoadMacroProject(&g_descriptor, IID_IQMacroEnvironment, environment.putVoid())) || !environment)
    return nullptr;

  platform::ComPtr<IUnknown> shellObject;
  platform::ComPtr<IDispatch> automation;
  m_owner->GetShell(shellObject.put());
  m_owner->QueryAppAutomation(automation.put());
  BSTR name = nullptr;
  platform::ComPtr<IShellApplication> shell;
  if (shellObject && SUCCEEDED(shellObject->QueryInterface(IID_IShellApplication, shell.putVoid())))
    shell->GetName(&name);
  environment->SetAutomationObject(automation.get());
  environment->SetFlags(0);
  environment->SetApplicationName(name);
  environment->SetLocale(2052);
  SysFreeString(name);

  platform::ComPtr<IUnknown> hook;
  platform::ComPtr<IShellLoopHookHost> hookHost;
  if (SUCCEEDED(environment->QueryInterface(IID_IQMacroLoopHook, hook.putVoid())) && shellObject &&
      SUCCEEDED(shellObject->QueryInterface(IID_IShellLoopHookHost, hookHost.putVoid()))) {
    platform::ComPtr<IQMacroEditor> editor;
    platform::ComPtr<IQMacroProjectCollection> projects;
    environment->GetEditor(editor.put());
    environment->GetProjects(projects.put());
    if (editor && projects) {
      hookHost->SetLoopHook(hook.get());
      m_hookInstalled = true;
      m_editor = editor.detach();
      m_projects = projects.detach();
      m_environment = environment.detach();
      // Documents opened before the environment existed get their projects
      // now; the documents collection lists none until it lands.
    }
  }
  return m_environment;
}

HRESULT QVynMacroProjectLink::ShowMacroEditor() {
  GetMacroEnvironment();
  if (m_editor == nullptr) return E_FAIL;
  return m_editor->Show(1);
}

HRESULT QVynMacroProjectLink::HideMacroEditor() { return m_editor != nullptr ? m_editor->Show(0) : S_OK; }

HRESULT QVynMacroProjectLink::LinkDocumentProject(const OLECHAR* name, IUnknown* document) {
  if (!initialised()) return S_OK;
  if (name == nullptr) return E_INVALIDARG;
  BSTR projectName = SysAllocString(u"VBAProject");
  platform::ComPtr<IQMacroProject> project;
  HRESULT hr = m_projects->Add(projectName, project.put());
  SysFreeString(projectName);
  if (FAILED(hr) || !project) return hr;
  VARIANT tag = documentTag(identityOf(document));
  platform::ComPtr<IQMacroComponentList> components;
  if (SUCCEEDED(project->GetComponents(components.put())) && components) {
    BSTR itemName = SysAllocString(u"ThisDocument");
    platform::ComPtr<IQMacroItem> item;
    if (SUCCEEDED(components->AddDocumentItem(document, itemName, item.put())) && item) item->SetTag(tag);
    SysFreeString(itemName);
  }
  project->SetTag(tag);
  BSTR documentName = SysAllocString(name);
  project->SetName(documentName);
  SysFreeString(documentName);
  return hr;
}

HRESULT QVynMacroProjectLink::FindDocumentProject(IUnknown* document, IQMacroProject** project) {
  if (project == nullptr) return E_POINTER;
  *project = nullptr;
  if (!initialised()) return E_FAIL;
  const LONGLONG wanted = static_cast<LONGLONG>(reinterpret_cast<intptr_t>(identityOf(document)));
  LONG count = 0;
  m_projects->GetCount(&count);
  for (LONG i = 1; i <= count; ++i) {
    platform::ComPtr<IQMacroProject> candidate;
    if (FAILED(m_projects->GetItem(i, candidate.put())) || !candidate) continue;
    VARIANT tag;
    VariantInit(&tag);
    if (FAILED(candidate->GetTag(&tag))) continue;
    bool match = tag.vt == VT_I8 && tag.llVal == wanted;
    VariantClear(&tag);
    if (match) {
      *project = candidate.detach();
      return S_OK;
    }
  }
  return E_FAIL;
}

HRESULT QVynMacroProjectLink::UnlinkDocumentProject(IUnknown* document) {
  if (!initialised()) return S_OK;
  platform::ComPtr<IQMacroProject> project;
  if (FAILED(FindDocumentProject(document, project.put()))) return S_OK;
  return project->Close(0);
}

void QVynMacroProjectLink::destroy() {
  if (m_hookInstalled) setLoopHook(nullptr);
  m_hookInstalled = false;
  releaseAndClear(m_projects);
  releaseAndClear(m_editor);
  releaseAndClear(m_environment);
  if (g_module != nullptr) FreeLibrary(g_module);
  g_module = nullptr;
  delete this;
}

HRESULT LinkMacroProject(QVynMacroProjectLink* link, const OLECHAR* name, IUnknown* document) {
  return link != nullptr ? link->LinkDocumentProject(name, document) : S_OK;
}

HRESULT UnlinkMacroProject(QVynMacroProjectLink* link, IUnknown* document) {
  return link != nullptr ? link->UnlinkDocumentProject(document) : S_OK;
}

}  // namespace vyn
