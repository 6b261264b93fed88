#include "office/module_start.h"

#include "foundation/folders.h"
#include "office/module.h"
#include "office/module_state.h"
#include "office/shared_type_library.h"
#include "platform/qzxml/qzxml.h"

namespace qmx {

namespace {
constexpr DWORD kProcessAttach = 1;
}  // namespace

XmlClassSupport& xmlClassSupport() {
  static XmlClassSupport calls{&_XCoInitialize, &_XCoUninitialize};
  return calls;
}

void attachModule(HMODULE module) {
  InitPathHelpers(module, kProcessAttach, nullptr);
  moduleState().setLibraryId(LIBID_QMX);
  // The module registers no classes of its own between the two calls.
  xmlClassSupport().initialize(nullptr);
  xmlClassSupport().uninitialize();
  try {
    registerTypeLibrary(sharedTypeLibrary(), GetOwnModulePath());
  } catch (...) {
    // Loading succeeds whatever happened to the registration.
  }
}

void detachModule() {
  ModuleState& state = moduleState();
  state.releaseTypeLib();
  state.runCleanups();
}

}  // namespace qmx

HRESULT _qmx_Initialize() {
  qmx::xmlClassSupport().initialize(nullptr);
  return S_OK;
}

HRESULT _qmx_Terminate() { return qmx::xmlClassSupport().uninitialize(); }
