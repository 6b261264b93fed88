#include "platform/registry/registry.h"

#include <cstring>
#include <mutex>
#include <unordered_set>

#include "platform/registry/registry_store.h"

namespace {

using platform::registry_detail::createKey;
using platform::registry_detail::findKey;
using platform::registry_detail::fold;
using platform::registry_detail::Key;
using platform::registry_detail::splitPath;
using platform::registry_detail::Value;

// An open key remembers its full path; the key itself lives in the file.
struct OpenKey {
  std::u16string path;
};

struct Handles {
  std::mutex mutex;
  std::unordered_set<OpenKey*> live;
};

Handles& handles() {
  static Handles* instance = new Handles();
  return *instance;
}

const char16_t* rootName(HKEY key) {
  if (key == HKEY_CLASSES_ROOT) return u"HKEY_CLASSES_ROOT";
  if (key == HKEY_CURRENT_USER) return u"HKEY_CURRENT_USER";
  if (key == HKEY_LOCAL_MACHINE) return u"HKEY_LOCAL_MACHINE";
  if (key == HKEY_USERS) return u"HKEY_USERS";
  return nullptr;
}

// Full path of hKey plus subKey; false for a handle that is not open.
bool resolve(HKEY hKey, LPCWSTR subKey, std::u16string* path) {
  if (const char16_t* root = rootName(hKey)) {
    *path = root;
  } else {
    auto* open = reinterpret_cast<OpenKey*>(hKey);
    Handles& h = handles();
    std::lock_guard lock(h.mutex);
    if (h.live.count(open) == 0) return false;
    *path = open->path;
  }
  if (subKey != nullptr && subKey[0] != 0) *path += u"\\" + std::u16string(subKey);
  return true;
}

HKEY openHandle(const std::u16string& path) {
  auto* open = new OpenKey{path};
  Handles& h = handles();
  std::lock_guard lock(h.mutex);
  h.live.insert(open);
  return reinterpret_cast<HKEY>(open);
}

std::u16string valueName(LPCWSTR name) { return name != nullptr ? std::u16string(name) : std::u16string(); }

}  // namespace

LSTATUS RegOpenKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD, REGSAM, PHKEY phkResult) {
  if (phkResult == nullptr) return ERROR_INVALID_PARAMETER;
  *phkResult = nullptr;
  std::u16string path;
  if (!resolve(hKey, lpSubKey, &path)) return ERROR_INVALID_HANDLE;
  bool exists = false;
  platform::registry_detail::readTree([&](Key& root) { exists = findKey(root, splitPath(path)) != nullptr; });
  if (!exists) return ERROR_FILE_NOT_FOUND;
  *phkResult = openHandle(path);
  return ERROR_SUCCESS;
}

LSTATUS RegCreateKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD, LPWSTR, DWORD, REGSAM, void*, PHKEY phkResult,
                        LPDWORD lpdwDisposition) {
  if (phkResult == nullptr) return ERROR_INVALID_PARAMETER;
  *phkResult = nullptr;
  std::u16string path;
  if (!resolve(hKey, lpSubKey, &path)) return ERROR_INVALID_HANDLE;
  bool created = false;
  LSTATUS status = platform::registry_detail::updateTree([&](Key& root, LSTATUS*) {
    createKey(root, splitPath(path), &created);
    return created;
  });
  if (status != ERROR_SUCCESS) return status;
  if (lpdwDisposition != nullptr) *lpdwDisposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  *phkResult = openHandle(path);
  return ERROR_SUCCESS;
}

LSTATUS RegCloseKey(HKEY hKey) {
  if (rootName(hKey) != nullptr) return ERROR_SUCCESS;
  auto* open = reinterpret_cast<OpenKey*>(hKey);
  Handles& h = handles();
  {
    std::lock_guard lock(h.mutex);
    if (h.live.erase(open) == 0) return ERROR_INVALID_HANDLE;
  }
  delete open;
  return ERROR_SUCCESS;
}

LSTATUS RegSetValueExW(HKEY hKey, LPCWSTR lpValueName, DWORD, DWORD dwType, const BYTE* lpData, DWORD cbData) {
  if (lpData == nullptr && cbData != 0) return ERROR_INVALID_PARAMETER;
  std::u16string path;
  if (!resolve(hKey, nullptr, &path)) return ERROR_INVALID_HANDLE;
  Value value;
  value.name = valueName(lpValueName);
  value.type = dwType;
  value.data.assign(reinterpret_cast<const char*>(lpData), cbData);
  return platform::registry_detail::updateTree([&](Key& root, LSTATUS* status) {
    Key* key = findKey(root, splitPath(path));
    if (key == nullptr) {
      *status = ERROR_FILE_NOT_FOUND;  // the key was deleted meanwhile
      return false;
    }
    auto it = key->values.find(fold(value.name));
    if (it != key->values.end() && it->second.type == value.type && it->second.data == value.data &&
        it->second.name == value.name)
      return false;
    key->values[fold(value.name)] = value;
    return true;
  });
}

LSTATUS RegQueryValueExW(HKEY hKey, LPCWSTR lpValueName, LPDWORD, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
  if (lpData != nullptr && lpcbData == nullptr) return ERROR_INVALID_PARAMETER;
  std::u16string path;
  if (!resolve(hKey, nullptr, &path)) return ERROR_INVALID_HANDLE;
  LSTATUS status = ERROR_FILE_NOT_FOUND;
  platform::registry_detail::readTree([&](Key& root) {
    Key* key = findKey(root, splitPath(path));
    if (key == nullptr) return;
    auto it = key->values.find(fold(valueName(lpValueName)));
    if (it == key->values.end()) return;
    const Value& value = it->second;
    if (lpType != nullptr) *lpType = value.type;
    DWORD size = static_cast<DWORD>(value.data.size());
    status = ERROR_SUCCESS;
    if (lpData != nullptr) {
      if (*lpcbData < size)
        status = ERROR_MORE_DATA;
      else
        std::memcpy(lpData, value.data.data(), size);
    }
    if (lpcbData != nullptr) *lpcbData = size;
  });
  return status;
}

LSTATUS RegDeleteValueW(HKEY hKey, LPCWSTR lpValueName) {
  std::u16string path;
  if (!resolve(hKey, nullptr, &path)) return ERROR_INVALID_HANDLE;
  return platform::registry_detail::updateTree([&](Key& root, LSTATUS* status) {
    Key* key = findKey(root, splitPath(path));
    if (key == nullptr || key->values.erase(fold(valueName(lpValueName))) == 0) {
      *status = ERROR_FILE_NOT_FOUND;
      return false;
    }
    return true;
  });
}

namespace {

LSTATUS deleteKey(HKEY hKey, LPCWSTR lpSubKey, bool tree) {
  if (lpSubKey == nullptr) return ERROR_INVALID_PARAMETER;
  std::u16string path;
  if (!resolve(hKey, lpSubKey, &path)) return ERROR_INVALID_HANDLE;
  auto parts = splitPath(path);
  if (parts.size() < 2) return ERROR_ACCESS_DENIED;  // the roots stay
  return platform::registry_detail::updateTree([&](Key& root, LSTATUS* status) {
    std::u16string last = fold(parts.back());
    parts.pop_back();
    Key* parent = findKey(root, parts);
    auto it = parent != nullptr ? parent->subkeys.find(last) : decltype(parent->subkeys.end()){};
    if (parent == nullptr || it == parent->subkeys.end()) {
      *status = ERROR_FILE_NOT_FOUND;
      return false;
    }
    if (!tree && !it->second->subkeys.empty()) {
      *status = ERROR_ACCESS_DENIED;
      return false;
    }
    parent->subkeys.erase(it);
    return true;
  });
}

}  // namespace

LSTATUS RegDeleteKeyW(HKEY hKey, LPCWSTR lpSubKey) { return deleteKey(hKey, lpSubKey, false); }
LSTATUS RegDeleteTreeW(HKEY hKey, LPCWSTR lpSubKey) { return deleteKey(hKey, lpSubKey, true); }

LSTATUS RegEnumKeyExW(HKEY hKey, DWORD dwIndex, LPWSTR lpName, LPDWORD lpcchName, LPDWORD, LPWSTR, LPDWORD,
                      FILETIME*) {
  if (lpName == nullptr || lpcchName == nullptr) return ERROR_INVALID_PARAMETER;
  std::u16string path;
  if (!resolve(hKey, nullptr, &path)) return ERROR_INVALID_HANDLE;
  LSTATUS status = ERROR_NO_MORE_ITEMS;
  platform::registry_detail::readTree([&](Key& root) {
    Key* key = findKey(root, splitPath(path));
    if (key == nullptr) {
      status = ERROR_FILE_NOT_FOUND;
      return;
    }
    if (dwIndex >= key->subkeys.size()) return;
    auto it = key->subkeys.begin();
    std::advance(it, dwIndex);
    const std::u16string& name = it->second->name;
    if (name.size() + 1 > *lpcchName) {
      status = ERROR_MORE_DATA;
      return;
    }
    std::memcpy(lpName, name.c_str(), (name.size() + 1) * sizeof(char16_t));
    *lpcchName = static_cast<DWORD>(name.size());
    status = ERROR_SUCCESS;
  });
  return status;
}

namespace platform {

std::string registryFilePath() { return registry_detail::filePath(); }

bool registryReadString(HKEY root, const std::u16string& path, const std::u16string& name, std::u16string* value) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  DWORD type = 0, size = 0;
  bool found = RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
               (type == REG_SZ || type == REG_EXPAND_SZ);
  if (found) {
    std::u16string text(size / sizeof(char16_t), u'\0');
    found = RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size) ==
            ERROR_SUCCESS;
    while (!text.empty() && text.back() == 0) text.pop_back();
    *value = text;
  }
  RegCloseKey(key);
  return found;
}

}  // namespace platform
