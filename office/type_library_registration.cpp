#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "office/shared_type_library.h"
#include "platform/base/com_ptr.h"
#include "platform/base/guid.h"
#include "platform/registry/atomic_file.h"
#include "platform/registry/registry.h"
#include "platform/registry/typelib_registration.h"

namespace qmx {

namespace {

// The help folder travels in a buffer of this many units, the path cut to fit.
constexpr size_t kHelpDirUnits = 260;

std::u16string hex(unsigned value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%x", value);
  return std::u16string(buffer, buffer + std::strlen(buffer));
}

bool registryNames(const std::u16string& path, const std::u16string& expected) {
  std::u16string value;
  return platform::registryReadString(HKEY_CLASSES_ROOT, path, u"", &value) && value == expected;
}

// Whether the registry holds table's library as the one at modulePath: the
// path under its version and locale, and every interface linked to it.
bool isRegistered(const platform::TypeLibDesc& table, const std::u16string& modulePath) {
  const std::u16string libid = platform::formatGuid(table.libid);
  const std::u16string version = hex(table.majorVersion) + u"." + hex(table.minorVersion);
  if (!registryNames(u"TypeLib\\" + libid + u"\\" + version + u"\\" + hex(table.lcid) + u"\\win64", modulePath))
    return false;
  for (const platform::TypeDesc& type : table.types) {
    if (type.kind != TKIND_DISPATCH && type.kind != TKIND_INTERFACE) continue;
    if (!registryNames(u"Interface\\" + platform::formatGuid(type.guid) + u"\\TypeLib", libid)) return false;
  }
  return true;
}

// Serialises the check and the registration among processes. The registry's
// own lock cannot be held across them: each registry call takes it itself,
// and a second lock on the same file would wait for this one.
class RegistrationLock {
 public:
  RegistrationLock() : m_lock(prepare(), platform::FileLock::Mode::Exclusive) {}

 private:
  static std::string prepare() {
    std::string registry = platform::registryFilePath();
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(registry).parent_path(), ignored);
    return registry + "-typelibs";
  }
  // Without the lock (an unwritable folder) the registration goes ahead:
  // the registry still makes each write whole, and fails it there.
  platform::FileLock m_lock;
};

}  // namespace

HRESULT registerTypeLibrary(const platform::TypeLibDesc& table, const WCHAR* modulePath) {
  if (modulePath == nullptr || modulePath[0] == 0) return E_INVALIDARG;
  try {
    const std::u16string path = modulePath;
    RegistrationLock lock;
    if (isRegistered(table, path)) return S_FALSE;

    platform::ComPtr<ITypeLib> library;
    HRESULT hr = platform::createTypeLib(&table, library.put());
    if (FAILED(hr)) return hr;
    BSTR fullPath = SysAllocStringLen(path.data(), static_cast<UINT>(path.size()));
    if (fullPath == nullptr) return E_OUTOFMEMORY;
    WCHAR helpDir[kHelpDirUnits] = {};
    path.copy(helpDir, kHelpDirUnits - 1);
    hr = RegisterTypeLib(library.get(), fullPath, helpDir);
    SysFreeString(fullPath);
    return hr;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

}  // namespace qmx
