// The entry points that create and open compound files on paths and on byte
// arrays.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/base/codepage.h"
#include "platform/storage/storage_objects.h"

using platform::ComPtr;
using platform::storage::CompoundFile;

namespace {

constexpr BYTE kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

HRESULT checkMode(DWORD mode) {
  if ((mode & 3) == 3) return STG_E_INVALIDFLAG;
  DWORD share = mode & 0x70;
  if (share != 0 && share != STGM_SHARE_DENY_NONE && share != STGM_SHARE_DENY_READ &&
      share != STGM_SHARE_DENY_WRITE && share != STGM_SHARE_EXCLUSIVE)
    return STG_E_INVALIDFLAG;
  if ((mode & STGM_CREATE) && (mode & STGM_CONVERT)) return STG_E_INVALIDFLAG;
  return S_OK;
}

HRESULT createOn(ILockBytes* bytes, DWORD mode, std::u16string name, IStorage** out) {
  std::shared_ptr<CompoundFile> file;
  HRESULT hr = CompoundFile::create(bytes, mode, file);
  if (FAILED(hr)) return hr;
  *out = platform::storage::makeRootStorage(std::move(file), std::move(name));
  return S_OK;
}

HRESULT openOn(ILockBytes* bytes, DWORD mode, std::u16string name, IStorage** out) {
  std::shared_ptr<CompoundFile> file;
  HRESULT hr = CompoundFile::open(bytes, mode, file);
  if (FAILED(hr)) return hr;
  *out = platform::storage::makeRootStorage(std::move(file), std::move(name));
  return S_OK;
}

HRESULT hasSignature(ILockBytes* bytes) {
  BYTE head[sizeof(kSignature)] = {};
  ULONG got = 0;
  HRESULT hr = bytes->ReadAt(ULARGE_INTEGER{}, head, sizeof(head), &got);
  if (FAILED(hr)) return hr;
  return got == sizeof(head) && std::memcmp(head, kSignature, sizeof(head)) == 0 ? S_OK : S_FALSE;
}

}  // namespace

HRESULT StgCreateDocfile(const OLECHAR* pwcsName, DWORD grfMode, DWORD, IStorage** ppstgOpen) {
  if (ppstgOpen == nullptr) return STG_E_INVALIDPOINTER;
  *ppstgOpen = nullptr;
  if (HRESULT hr = checkMode(grfMode); FAILED(hr)) return hr;
  if ((grfMode & 3) == STGM_READ) return STG_E_INVALIDFLAG;
  if (grfMode & STGM_CONVERT) return STG_E_UNIMPLEMENTEDFUNCTION;
  std::string path;
  if (pwcsName == nullptr) {
    // A scratch docfile: a unique temporary file that goes with the storage.
    const char* dir = std::getenv("TMPDIR");
    std::string pattern = std::string(dir != nullptr && dir[0] == '/' ? dir : "/tmp") + "/stgXXXXXX";
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) return STG_E_ACCESSDENIED;
    ::close(fd);
    path = pattern;
    grfMode |= STGM_CREATE | STGM_DELETEONRELEASE;
  } else {
    path = platform::toUtf8(pwcsName);
    if (path.empty()) return STG_E_INVALIDNAME;
    struct stat info {};
    if (!(grfMode & STGM_CREATE) && ::stat(path.c_str(), &info) == 0) return STG_E_FILEALREADYEXISTS;
  }
  ComPtr<ILockBytes> bytes;
  HRESULT hr = platform::createFileLockBytes(path, grfMode | STGM_CREATE, bytes.put());
  if (FAILED(hr)) return hr;
  return createOn(bytes.get(), grfMode & ~STGM_DELETEONRELEASE, platform::fromUtf8(path), ppstgOpen);
}

HRESULT StgOpenStorage(const OLECHAR* pwcsName, IStorage*, DWORD grfMode, SNB, DWORD, IStorage** ppstgOpen) {
  if (ppstgOpen == nullptr) return STG_E_INVALIDPOINTER;
  *ppstgOpen = nullptr;
  if (pwcsName == nullptr) return STG_E_INVALIDNAME;
  if (HRESULT hr = checkMode(grfMode); FAILED(hr)) return hr;
  std::string path = platform::toUtf8(pwcsName);
  ComPtr<ILockBytes> bytes;
  HRESULT hr = platform::createFileLockBytes(path, grfMode & ~(STGM_CREATE | STGM_DELETEONRELEASE), bytes.put());
  if (FAILED(hr)) return hr;
  return openOn(bytes.get(), grfMode, pwcsName, ppstgOpen);
}

HRESULT StgCreateDocfileOnILockBytes(ILockBytes* plkbyt, DWORD grfMode, DWORD, IStorage** ppstgOpen) {
  if (ppstgOpen == nullptr || plkbyt == nullptr) return STG_E_INVALIDPOINTER;
  *ppstgOpen = nullptr;
  if (HRESULT hr = checkMode(grfMode); FAILED(hr)) return hr;
  if ((grfMode & 3) == STGM_READ) return STG_E_INVALIDFLAG;
  if (!(grfMode & STGM_CREATE)) {
    STATSTG stat{};
    if (SUCCEEDED(plkbyt->Stat(&stat, STATFLAG_NONAME)) && stat.cbSize.QuadPart > 0 && hasSignature(plkbyt) == S_OK)
      return STG_E_FILEALREADYEXISTS;
  }
  return createOn(plkbyt, grfMode, {}, ppstgOpen);
}

HRESULT StgOpenStorageOnILockBytes(ILockBytes* plkbyt, IStorage*, DWORD grfMode, SNB, DWORD, IStorage** ppstgOpen) {
  if (ppstgOpen == nullptr || plkbyt == nullptr) return STG_E_INVALIDPOINTER;
  *ppstgOpen = nullptr;
  if (HRESULT hr = checkMode(grfMode); FAILED(hr)) return hr;
  return openOn(plkbyt, grfMode, {}, ppstgOpen);
}

HRESULT StgIsStorageFile(const OLECHAR* pwcsName) {
  if (pwcsName == nullptr) return STG_E_INVALIDNAME;
  ComPtr<ILockBytes> bytes;
  HRESULT hr = platform::createFileLockBytes(platform::toUtf8(pwcsName), STGM_READ, bytes.put());
  if (FAILED(hr)) return hr;
  return hasSignature(bytes.get());
}

HRESULT StgIsStorageILockBytes(ILockBytes* plkbyt) {
  if (plkbyt == nullptr) return STG_E_INVALIDPOINTER;
  return hasSignature(plkbyt);
}

HRESULT ReadClassStg(IStorage* pStg, CLSID* pclsid) {
  if (pStg == nullptr || pclsid == nullptr) return E_INVALIDARG;
  STATSTG stat{};
  HRESULT hr = pStg->Stat(&stat, STATFLAG_NONAME);
  *pclsid = SUCCEEDED(hr) ? stat.clsid : CLSID_NULL;
  return hr;
}

HRESULT WriteClassStg(IStorage* pStg, REFCLSID rclsid) {
  if (pStg == nullptr) return E_INVALIDARG;
  return pStg->SetClass(rclsid);
}
