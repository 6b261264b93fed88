// The four entry points of libvyntables.so and its object map.

#include "platform/base/export.h"
#include "platform/base/guid.h"
#include "platform/qzxml/qzxml.h"
#include "writer/tables/tables_component.h"
#include "writer/tables/tables_entry.h"
#include "writer/tables/tables_module.h"

namespace vyntables {
namespace {

struct ObjectMapEntry {
  const CLSID* clsid;
  HRESULT (*getClassObject)(REFIID iid, void** out);
  HRESULT (*registerClass)(BOOL install);
};

HRESULT registerTables(BOOL install) {
  if (install) return _XRegisterServer(CLSID_VynTables, nullptr, nullptr, nullptr, modulePath());
  return _XUnregisterServer(CLSID_VynTables, nullptr, nullptr);
}

const ObjectMapEntry kObjectMap[] = {
    {&CLSID_VynTables, &getTablesClassObject, &registerTables},
    {nullptr, nullptr, nullptr},
};

HRESULT registerAll(BOOL install) {
  _XCoInitialize(nullptr);
  HRESULT hr = S_OK;
  for (const ObjectMapEntry* entry = kObjectMap; entry->clsid; ++entry) {
    hr = entry->registerClass(install);
    if (FAILED(hr)) break;
  }
  _XCoUninitialize();
  return hr;
}

}  // namespace
}  // namespace vyntables

QZ_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, LPVOID* out) {
  for (const vyntables::ObjectMapEntry* entry = vyntables::kObjectMap; entry->clsid; ++entry) {
    if (*entry->clsid == clsid) return entry->getClassObject(iid, out);
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}

QZ_EXPORT HRESULT DllCanUnloadNow() { return vyntables::moduleLockCount() == 0 ? S_OK : S_FALSE; }

QZ_EXPORT HRESULT DllRegisterServer() { return vyntables::registerAll(TRUE); }

QZ_EXPORT HRESULT DllUnregisterServer() { return vyntables::registerAll(FALSE); }
