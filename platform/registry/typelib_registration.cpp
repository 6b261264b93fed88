#include "platform/registry/typelib_registration.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/base/com_ptr.h"
#include "platform/registry/registry.h"
#include "platform/registry/registry_store.h"

namespace {

using platform::ComPtr;
using platform::registry_detail::createKey;
using platform::registry_detail::findKey;
using platform::registry_detail::fold;
using platform::registry_detail::Key;
using platform::registry_detail::splitPath;

std::u16string hex(unsigned value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%x", value);
  return std::u16string(buffer, buffer + std::strlen(buffer));
}

std::u16string versionKey(WORD major, WORD minor) { return hex(major) + u"." + hex(minor); }

// Sets a string value; answers whether anything changed.
bool setString(Key& key, const std::u16string& name, const std::u16string& text) {
  std::string data(reinterpret_cast<const char*>(text.c_str()), (text.size() + 1) * sizeof(char16_t));
  auto& value = key.values[fold(name)];
  if (value.name == name && value.type == REG_SZ && value.data == data) return false;
  value.name = name;
  value.type = REG_SZ;
  value.data = std::move(data);
  return true;
}

bool setKeyDefault(Key& root, const std::u16string& path, const std::u16string& text) {
  bool created = false;
  Key* key = createKey(root, splitPath(path), &created);
  return setString(*key, u"", text) || created;
}

std::u16string stringValue(const Key& key, const std::u16string& name) {
  auto it = key.values.find(fold(name));
  if (it == key.values.end() || it->second.type != REG_SZ) return {};
  std::u16string text(it->second.data.size() / sizeof(char16_t), u'\0');
  std::memcpy(text.data(), it->second.data.data(), text.size() * sizeof(char16_t));
  while (!text.empty() && text.back() == 0) text.pop_back();
  return text;
}

bool parseVersion(const std::u16string& text, unsigned* major, unsigned* minor) {
  std::string ascii(text.begin(), text.end());
  char tail = 0;
  return std::sscanf(ascii.c_str(), "%x.%x%c", major, minor, &tail) == 2;
}

}  // namespace

HRESULT RegisterTypeLib(ITypeLib* ptlib, LPCOLESTR szFullPath, LPCOLESTR szHelpDir) {
  if (ptlib == nullptr || szFullPath == nullptr) return E_INVALIDARG;
  TLIBATTR* attr = nullptr;
  HRESULT hr = ptlib->GetLibAttr(&attr);
  if (FAILED(hr)) return hr;
  TLIBATTR lib = *attr;
  ptlib->ReleaseTLibAttr(attr);
  BSTR name = nullptr, doc = nullptr;
  ptlib->GetDocumentation(-1, &name, &doc, nullptr, nullptr);
  std::u16string title = doc != nullptr && doc[0] != 0 ? doc : (name != nullptr ? name : u"");
  SysFreeString(name);
  SysFreeString(doc);
  std::u16string libid = platform::formatGuid(lib.guid);

  // Interfaces the library describes, recorded with their library.
  struct InterfaceEntry {
    std::u16string iid;
    std::u16string name;
  };
  std::vector<InterfaceEntry> interfaces;
  for (UINT i = 0; i < ptlib->GetTypeInfoCount(); ++i) {
    TYPEKIND kind;
    if (FAILED(ptlib->GetTypeInfoType(i, &kind)) || (kind != TKIND_DISPATCH && kind != TKIND_INTERFACE)) continue;
    ComPtr<ITypeInfo> info;
    TYPEATTR* typeAttr = nullptr;
    if (FAILED(ptlib->GetTypeInfo(i, info.put())) || FAILED(info->GetTypeAttr(&typeAttr))) continue;
    GUID iid = typeAttr->guid;
    info->ReleaseTypeAttr(typeAttr);
    BSTR typeName = nullptr;
    ptlib->GetDocumentation(static_cast<INT>(i), &typeName, nullptr, nullptr, nullptr);
    interfaces.push_back({platform::formatGuid(iid), typeName != nullptr ? typeName : u""});
    SysFreeString(typeName);
  }

  std::u16string base = u"HKEY_CLASSES_ROOT\\TypeLib\\" + libid + u"\\" + versionKey(lib.wMajorVerNum, lib.wMinorVerNum);
  std::u16string fullPath = szFullPath;
  std::u16string helpDir = szHelpDir != nullptr ? szHelpDir : u"";
  LSTATUS status = platform::registry_detail::updateTree([&](Key& root, LSTATUS*) {
    bool changed = setKeyDefault(root, base, title);
    changed |= setKeyDefault(root, base + u"\\FLAGS", u"0");
    changed |= setKeyDefault(root, base + u"\\HELPDIR", helpDir);
    changed |= setKeyDefault(root, base + u"\\" + hex(lib.lcid) + u"\\win64", fullPath);
    for (const InterfaceEntry& entry : interfaces) {
      std::u16string key = u"HKEY_CLASSES_ROOT\\Interface\\" + entry.iid;
      changed |= setKeyDefault(root, key, entry.name);
      changed |= setKeyDefault(root, key + u"\\TypeLib", libid);
      bool created = false;
      Key* typeLibKey = createKey(root, splitPath(key + u"\\TypeLib"), &created);
      changed |= setString(*typeLibKey, u"Version", versionKey(lib.wMajorVerNum, lib.wMinorVerNum));
    }
    return changed;
  });
  return status == ERROR_SUCCESS ? S_OK : HRESULT_FROM_WIN32(status);
}

HRESULT UnRegisterTypeLib(REFGUID libID, WORD wVerMajor, WORD wVerMinor, LCID, SYSKIND) {
  std::u16string path = u"TypeLib\\" + platform::formatGuid(libID) + u"\\" + versionKey(wVerMajor, wVerMinor);
  LSTATUS status = RegDeleteTreeW(HKEY_CLASSES_ROOT, path.c_str());
  if (status == ERROR_FILE_NOT_FOUND) return TYPE_E_LIBNOTREGISTERED;
  return status == ERROR_SUCCESS ? S_OK : HRESULT_FROM_WIN32(status);
}

HRESULT LoadRegTypeLib(REFGUID rguid, WORD wVerMajor, WORD wVerMinor, LCID lcid, ITypeLib** pptlib) {
  if (pptlib == nullptr) return E_INVALIDARG;
  *pptlib = nullptr;
  std::u16string path;
  platform::registry_detail::readTree([&](Key& root) {
    Key* lib = findKey(root, splitPath(u"HKEY_CLASSES_ROOT\\TypeLib\\" + platform::formatGuid(rguid)));
    if (lib == nullptr) return;
    // The newest minor version of the requested major version.
    Key* best = nullptr;
    unsigned bestMinor = 0;
    for (auto& [folded, version] : lib->subkeys) {
      unsigned major = 0, minor = 0;
      if (!parseVersion(version->name, &major, &minor) || major != wVerMajor || minor < wVerMinor) continue;
      if (best == nullptr || minor > bestMinor) {
        best = version.get();
        bestMinor = minor;
      }
    }
    if (best == nullptr) return;
    // The locale's own entry, then the neutral one, then any.
    for (const std::u16string& locale : {hex(lcid), hex(lcid & 0x3FF), std::u16string(u"0")}) {
      if (Key* platformKey = findKey(*best, {locale, u"win64"})) {
        path = stringValue(*platformKey, u"");
        if (!path.empty()) return;
      }
    }
    for (auto& [folded, locale] : best->subkeys) {
      if (Key* platformKey = findKey(*locale, {u"win64"})) {
        path = stringValue(*platformKey, u"");
        if (!path.empty()) return;
      }
    }
  });
  if (path.empty()) return TYPE_E_LIBNOTREGISTERED;
  return LoadTypeLib(path.c_str(), pptlib);
}
