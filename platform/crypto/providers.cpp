// Providers: enumeration, contexts with their key containers, parameters and
// random bytes.

#include <sys/random.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <mutex>
#include <set>

#include "platform/base/codepage.h"
#include "platform/base/error.h"
#include "platform/base/thread_locale.h"
#include "platform/crypto/crypto_objects.h"
#include "platform/shell/special_folders.h"

using namespace platform::crypto;

namespace {

// Key containers are remembered by name, one per line, in a file under the
// user's configuration folder. The three providers share them, as providers
// of one type share their key storage.
class ContainerStore {
 public:
  bool exists(const std::string& name) { return load().count(name) > 0; }

  HRESULT add(const std::string& name) {
    std::lock_guard lock(m_mutex);
    std::set<std::string> names = load();
    if (names.count(name)) return NTE_EXISTS;
    names.insert(name);
    return save(names);
  }

  HRESULT remove(const std::string& name) {
    std::lock_guard lock(m_mutex);
    std::set<std::string> names = load();
    if (names.erase(name) == 0) return NTE_BAD_KEYSET;
    return save(names);
  }

 private:
  static std::string folder() { return platform::specialFolder(CSIDL_APPDATA) + "/velmarin/crypto"; }

  std::set<std::string> load() {
    std::set<std::string> names;
    std::ifstream in(folder() + "/keysets");
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) names.insert(line);
    return names;
  }

  HRESULT save(const std::set<std::string>& names) {
    std::string dir = folder();
    for (size_t pos = 1; pos <= dir.size(); ++pos)
      if (pos == dir.size() || dir[pos] == '/') ::mkdir(dir.substr(0, pos).c_str(), 0700);
    std::string path = dir + "/keysets";
    std::string temp = path + ".new";
    {
      std::ofstream out(temp, std::ios::trunc);
      for (const std::string& name : names) out << name << '\n';
      if (!out) return NTE_FAIL;
    }
    return std::rename(temp.c_str(), path.c_str()) == 0 ? S_OK : NTE_FAIL;
  }

  std::mutex m_mutex;
};

ContainerStore& containers() {
  static auto* store = new ContainerStore;
  return *store;
}

const ProviderInfo* findProvider(std::u16string_view name) {
  size_t count = 0;
  const ProviderInfo* list = providers(&count);
  if (name.empty()) return &list[0];
  for (size_t i = 0; i < count; ++i)
    if (name == list[i].name) return &list[i];
  return nullptr;
}

// Container names may not hold the store's line separator.
bool validContainerName(const std::string& name) { return name.find('\n') == std::string::npos; }

template <typename Char>
BOOL enumProviders(DWORD index, DWORD* reserved, DWORD flags, DWORD* type, Char* name, DWORD* bytes) {
  if (reserved != nullptr || flags != 0) return failWin32(ERROR_INVALID_PARAMETER);
  if (bytes == nullptr || type == nullptr) return failWin32(ERROR_INVALID_PARAMETER);
  size_t count = 0;
  const ProviderInfo* list = providers(&count);
  if (index >= count) return failWin32(ERROR_NO_MORE_ITEMS);
  std::basic_string<Char> text;
  if constexpr (sizeof(Char) == 2)
    text = list[index].name;
  else
    text = platform::wideToAcp(list[index].name);
  DWORD needed = static_cast<DWORD>((text.size() + 1) * sizeof(Char));
  *type = PROV_RSA_FULL;
  if (name == nullptr) {
    *bytes = needed;
    return TRUE;
  }
  if (*bytes < needed) {
    *bytes = needed;
    return failWin32(ERROR_MORE_DATA);
  }
  std::memcpy(name, text.c_str(), needed);
  *bytes = needed;
  return TRUE;
}

// Copies a fixed-size answer of CryptGetProvParam, following the size protocol.
BOOL answer(const void* data, DWORD size, BYTE* out, DWORD* outSize) {
  if (out == nullptr) {
    *outSize = size;
    return TRUE;
  }
  if (*outSize < size) {
    *outSize = size;
    return failWin32(ERROR_MORE_DATA);
  }
  std::memcpy(out, data, size);
  *outSize = size;
  return TRUE;
}

void copyName(CHAR* out, size_t capacity, DWORD* length, const char* text) {
  size_t n = std::min(std::strlen(text), capacity - 1);
  std::memcpy(out, text, n);
  out[n] = 0;
  *length = static_cast<DWORD>(n + 1);
}

}  // namespace

BOOL CryptEnumProvidersW(DWORD dwIndex, DWORD* pdwReserved, DWORD dwFlags, DWORD* pdwProvType, LPWSTR szProvName,
                         DWORD* pcbProvName) {
  return enumProviders(dwIndex, pdwReserved, dwFlags, pdwProvType, szProvName, pcbProvName);
}

BOOL CryptEnumProvidersA(DWORD dwIndex, DWORD* pdwReserved, DWORD dwFlags, DWORD* pdwProvType, LPSTR szProvName,
                         DWORD* pcbProvName) {
  return enumProviders(dwIndex, pdwReserved, dwFlags, pdwProvType, szProvName, pcbProvName);
}

BOOL CryptAcquireContextW(HCRYPTPROV* phProv, LPCWSTR szContainer, LPCWSTR szProvider, DWORD dwProvType,
                          DWORD dwFlags) {
  if (phProv == nullptr) return failWin32(ERROR_INVALID_PARAMETER);
  *phProv = 0;
  constexpr DWORD kKnownFlags =
      CRYPT_VERIFYCONTEXT | CRYPT_NEWKEYSET | CRYPT_DELETEKEYSET | CRYPT_MACHINE_KEYSET | CRYPT_SILENT;
  if (dwFlags & ~kKnownFlags) return fail(NTE_BAD_FLAGS);
  if (dwProvType != PROV_RSA_FULL) return fail(dwProvType == 0 ? NTE_BAD_PROV_TYPE : NTE_PROV_TYPE_NOT_DEF);
  const ProviderInfo* info = findProvider(szProvider != nullptr ? std::u16string_view(szProvider) : u"");
  if (info == nullptr) return fail(NTE_KEYSET_NOT_DEF);

  const bool verify = (dwFlags & CRYPT_VERIFYCONTEXT) == CRYPT_VERIFYCONTEXT;
  std::string container;
  if (!verify) {
    container = szContainer != nullptr && szContainer[0] != 0 ? platform::toUtf8(szContainer) : platform::loginName();
    if (!validContainerName(container)) return fail(NTE_BAD_KEYSET);
    if (dwFlags & CRYPT_MACHINE_KEYSET) container = "machine:" + container;
  } else if (szContainer != nullptr && szContainer[0] != 0) {
    return fail(NTE_BAD_FLAGS);
  }

  if (dwFlags & CRYPT_DELETEKEYSET) {
    if (verify) return fail(NTE_BAD_FLAGS);
    HRESULT hr = containers().remove(container);
    return SUCCEEDED(hr) ? TRUE : fail(hr);
  }
  if (dwFlags & CRYPT_NEWKEYSET) {
    if (verify) return fail(NTE_BAD_FLAGS);
    HRESULT hr = containers().add(container);
    if (FAILED(hr)) return fail(hr);
  } else if (!verify && !containers().exists(container)) {
    return fail(NTE_BAD_KEYSET);
  }
  auto* context = new ProviderContext;
  context->info = info;
  context->container = verify ? std::string() : container;
  *phProv = registerObject(context);
  return TRUE;
}

BOOL CryptAcquireContextA(HCRYPTPROV* phProv, LPCSTR szContainer, LPCSTR szProvider, DWORD dwProvType,
                          DWORD dwFlags) {
  std::u16string container = szContainer != nullptr ? platform::acpToWide(szContainer) : std::u16string();
  std::u16string provider = szProvider != nullptr ? platform::acpToWide(szProvider) : std::u16string();
  return CryptAcquireContextW(phProv, szContainer != nullptr ? container.c_str() : nullptr,
                              szProvider != nullptr ? provider.c_str() : nullptr, dwProvType, dwFlags);
}

BOOL CryptReleaseContext(HCRYPTPROV hProv, DWORD dwFlags) {
  if (lookup(hProv, Kind::Provider) == nullptr) return fail(NTE_BAD_UID);
  if (dwFlags != 0) return fail(NTE_BAD_FLAGS);
  return destroy(hProv, Kind::Provider) ? TRUE : fail(NTE_BAD_UID);
}

BOOL CryptGetProvParam(HCRYPTPROV hProv, DWORD dwParam, BYTE* pbData, DWORD* pdwDataLen, DWORD dwFlags) {
  auto* context = static_cast<ProviderContext*>(lookup(hProv, Kind::Provider));
  if (context == nullptr) return fail(NTE_BAD_UID);
  if (pdwDataLen == nullptr) return failWin32(ERROR_INVALID_PARAMETER);
  switch (dwParam) {
    case PP_ENUMALGS:
    case PP_ENUMALGS_EX: {
      if (dwFlags & CRYPT_FIRST) context->nextAlgorithm = 0;
      bool exists = false;
      AlgorithmInfo info = algorithm(*context->info, context->nextAlgorithm, &exists);
      if (!exists) return failWin32(ERROR_NO_MORE_ITEMS);
      BOOL ok;
      if (dwParam == PP_ENUMALGS_EX) {
        PROV_ENUMALGS_EX entry{};
        entry.aiAlgid = info.id;
        entry.dwDefaultLen = info.defaultBits;
        entry.dwMinLen = info.minBits;
        entry.dwMaxLen = info.maxBits;
        copyName(entry.szName, sizeof(entry.szName), &entry.dwNameLen, info.name);
        copyName(entry.szLongName, sizeof(entry.szLongName), &entry.dwLongNameLen, info.longName);
        ok = answer(&entry, sizeof(entry), pbData, pdwDataLen);
      } else {
        PROV_ENUMALGS entry{};
        entry.aiAlgid = info.id;
        entry.dwBitLen = info.defaultBits;
        copyName(entry.szName, sizeof(entry.szName), &entry.dwNameLen, info.name);
        ok = answer(&entry, sizeof(entry), pbData, pdwDataLen);
      }
      // Only a delivered entry moves the enumeration on.
      if (ok && pbData != nullptr) ++context->nextAlgorithm;
      return ok;
    }
    case PP_NAME: {
      std::string name = platform::wideToAcp(context->info->name);
      return answer(name.c_str(), static_cast<DWORD>(name.size() + 1), pbData, pdwDataLen);
    }
    case PP_CONTAINER: {
      const std::string& name = context->container;
      return answer(name.c_str(), static_cast<DWORD>(name.size() + 1), pbData, pdwDataLen);
    }
    case PP_PROVTYPE: {
      DWORD type = PROV_RSA_FULL;
      return answer(&type, sizeof(type), pbData, pdwDataLen);
    }
    case PP_VERSION: {
      DWORD version = 0x200;
      return answer(&version, sizeof(version), pbData, pdwDataLen);
    }
    default: return fail(NTE_BAD_TYPE);
  }
}

BOOL CryptGenRandom(HCRYPTPROV hProv, DWORD dwLen, BYTE* pbBuffer) {
  if (lookup(hProv, Kind::Provider) == nullptr) return fail(NTE_BAD_UID);
  if (pbBuffer == nullptr && dwLen > 0) return failWin32(ERROR_INVALID_PARAMETER);
  DWORD done = 0;
  while (done < dwLen) {
    ssize_t n = ::getrandom(pbBuffer + done, dwLen - done, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return fail(NTE_FAIL);
    done += static_cast<DWORD>(n);
  }
  return TRUE;
}
