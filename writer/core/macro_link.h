#pragma once

// QVynMacroProjectLink: the application's link to the macro environment. The
// host module "qde" is loaded only when macros are first needed; the link
// then gives the environment the application's automation object, name and
// locale, installs the environment's loop hook in the shell and keeps one
// macro project per linked document, tagged with the document.
//
// The tag of a project and its document item is a VT_I8 holding the
// document's interface pointer (pointers never travel in 32-bit variants).
//
// Invariants:
//  1. The link is initialised when environment, projects and editor are all
//     held; operations on an uninitialised link do nothing and succeed,
//     except ShowMacroEditor (E_FAIL).
//  2. The loop hook is installed only together with the three pointers of
//     invariant 1, and removed by destroy.

#include "writer/application.h"
#include "writer/macro_host.h"

namespace vyn {

class QVynMacroProjectLink {
 public:
  static HRESULT create(QVynMacroProjectLink** out);

  // E_INVALIDARG for null; the owner is not referenced.
  HRESULT SetOwner(IQVynApp* application);
  // The environment without a reference, or null when the host cannot be
  // started.
  IQMacroEnvironment* GetMacroEnvironment();
  HRESULT ShowMacroEditor();
  HRESULT HideMacroEditor();
  // E_INVALIDARG for a null name on an initialised link; the result of
  // adding the project.
  HRESULT LinkDocumentProject(const OLECHAR* name, IUnknown* document);
  // E_FAIL when no project carries the document's tag.
  HRESULT FindDocumentProject(IUnknown* document, IQMacroProject** project);
  HRESULT UnlinkDocumentProject(IUnknown* document);
  bool initialised() const { return m_environment && m_projects && m_editor; }
  // Removes the loop hook, releases everything, unloads the host and frees
  // the link.
  void destroy();

 private:
  QVynMacroProjectLink() = default;
  ~QVynMacroProjectLink();
  void setLoopHook(IUnknown* hook);

  IQVynApp* m_owner = nullptr;
  IQMacroEnvironment* m_environment = nullptr;
  IQMacroProjectCollection* m_projects = nullptr;
  IQMacroEditor* m_editor = nullptr;
  bool m_hookInstalled = false;
};

// Starts the host module (freeing one loaded before) and asks its
// CreateQdeObject; E_FAIL without the module or the entry.
HRESULT LoadMacroProject(const QdeModuleDescriptor* descriptor, REFIID iid, void** out);

// What documents call after loading and at shutdown. A null link does
// nothing and answers S_OK.
HRESULT LinkMacroProject(QVynMacroProjectLink* link, const OLECHAR* name, IUnknown* document);
HRESULT UnlinkMacroProject(QVynMacroProjectLink* link, IUnknown* document);

}  // namespace vyn
