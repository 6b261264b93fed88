// ILockBytes over a file descriptor: positioned reads and writes, so the
// compound-file layer never shares a file position between objects.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/base/codepage.h"
#include "platform/storage/com_object.h"

namespace platform::storage {
namespace {

HRESULT errnoToResult(int error, HRESULT fallback) {
  switch (error) {
    case ENOENT: return STG_E_FILENOTFOUND;
    case ENOTDIR: return STG_E_PATHNOTFOUND;
    case EACCES:
    case EPERM:
    case EROFS: return STG_E_ACCESSDENIED;
    case EEXIST: return STG_E_FILEALREADYEXISTS;
    case EMFILE:
    case ENFILE: return STG_E_TOOMANYOPENFILES;
    case ENOMEM: return STG_E_INSUFFICIENTMEMORY;
    default: return fallback;
  }
}

class FileLockBytes final : public RefCounted<ILockBytes> {
 public:
  FileLockBytes(int fd, std::string path, bool deleteOnRelease)
      : m_fd(fd), m_path(std::move(path)), m_deleteOnRelease(deleteOnRelease) {}
  ~FileLockBytes() override {
    ::close(m_fd);
    if (m_deleteOnRelease) ::unlink(m_path.c_str());
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    return answer(riid, ppv, {IID_ILockBytes});
  }
  HRESULT STDMETHODCALLTYPE ReadAt(ULARGE_INTEGER offset, void* pv, ULONG cb, ULONG* pcbRead) override {
    if (pcbRead) *pcbRead = 0;
    if (pv == nullptr && cb > 0) return STG_E_INVALIDPOINTER;
    ULONG done = 0;
    while (done < cb) {
      ssize_t n = ::pread(m_fd, static_cast<BYTE*>(pv) + done, cb - done, static_cast<off_t>(offset.QuadPart + done));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        if (pcbRead) *pcbRead = done;
        return STG_E_READFAULT;
      }
      if (n == 0) break;
      done += static_cast<ULONG>(n);
    }
    if (pcbRead) *pcbRead = done;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE WriteAt(ULARGE_INTEGER offset, const void* pv, ULONG cb, ULONG* pcbWritten) override {
    if (pcbWritten) *pcbWritten = 0;
    if (pv == nullptr && cb > 0) return STG_E_INVALIDPOINTER;
    ULONG done = 0;
    while (done < cb) {
      ssize_t n = ::pwrite(m_fd, static_cast<const BYTE*>(pv) + done, cb - done,
                           static_cast<off_t>(offset.QuadPart + done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        if (pcbWritten) *pcbWritten = done;
        return errno == EACCES || errno == EBADF ? STG_E_ACCESSDENIED : STG_E_WRITEFAULT;
      }
      done += static_cast<ULONG>(n);
    }
    if (pcbWritten) *pcbWritten = done;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Flush() override { return ::fsync(m_fd) == 0 || errno == EINVAL ? S_OK : STG_E_WRITEFAULT; }
  HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER cb) override {
    struct stat info {};
    if (::fstat(m_fd, &info) == 0 && !S_ISREG(info.st_mode)) return S_OK;  // devices have no size to set
    return ::ftruncate(m_fd, static_cast<off_t>(cb.QuadPart)) == 0 ? S_OK : STG_E_WRITEFAULT;
  }
  HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
    return STG_E_INVALIDFUNCTION;
  }
  HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
    return STG_E_INVALIDFUNCTION;
  }
  HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD flags) override {
    if (stat == nullptr) return STG_E_INVALIDPOINTER;
    std::memset(stat, 0, sizeof(*stat));
    struct stat info {};
    if (::fstat(m_fd, &info) != 0) return STG_E_ACCESSDENIED;
    stat->type = STGTY_LOCKBYTES;
    stat->cbSize.QuadPart = S_ISREG(info.st_mode) ? static_cast<ULONGLONG>(info.st_size) : 0;
    if (!(flags & STATFLAG_NONAME)) {
      stat->pwcsName = copyName(fromUtf8(m_path));
      if (stat->pwcsName == nullptr) return STG_E_INSUFFICIENTMEMORY;
    }
    return S_OK;
  }

 private:
  int m_fd;
  std::string m_path;
  bool m_deleteOnRelease;
};

// The sharing flags become advisory locks on the open file, so that two
// openers (in this process or another) that exclude each other conflict:
// exclusive and deny-read openers and writers that deny writing take the
// exclusive lock; readers that deny writing and writers that deny nothing
// take the shared lock; readers that deny nothing take none.
int lockFor(DWORD mode) {
  const bool writes = (mode & 3) != STGM_READ;
  switch (mode & 0x70) {
    case STGM_SHARE_EXCLUSIVE:
    case STGM_SHARE_DENY_READ: return LOCK_EX;
    case STGM_SHARE_DENY_WRITE: return writes ? LOCK_EX : LOCK_SH;
    default: return writes ? LOCK_SH : 0;
  }
}

}  // namespace
}  // namespace platform::storage

namespace platform {

HRESULT createFileLockBytes(const std::string& path, DWORD grfMode, ILockBytes** pplkbyt) {
  if (pplkbyt == nullptr) return STG_E_INVALIDPOINTER;
  *pplkbyt = nullptr;
  if (path.empty()) return STG_E_INVALIDNAME;
  int access = grfMode & 3;
  int flags = O_CLOEXEC;
  if (access == STGM_READ) {
    flags |= O_RDONLY;
  } else {
    flags |= O_RDWR;
    if (grfMode & STGM_CREATE) flags |= O_CREAT;
  }
  int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0) return storage::errnoToResult(errno, STG_E_ACCESSDENIED);
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    return STG_E_ACCESSDENIED;
  }
  // Lock before truncating, so that a file another opener holds is not cut.
  // Devices are shared as they are.
  if (int lock = storage::lockFor(grfMode);
      lock != 0 && S_ISREG(info.st_mode) && ::flock(fd, lock | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    ::close(fd);
    return STG_E_SHAREVIOLATION;
  }
  if ((grfMode & STGM_CREATE) && (grfMode & 3) != STGM_READ && S_ISREG(info.st_mode) && ::ftruncate(fd, 0) != 0) {
    ::close(fd);
    return STG_E_ACCESSDENIED;
  }
  *pplkbyt = new storage::FileLockBytes(fd, path, (grfMode & STGM_DELETEONRELEASE) != 0);
  return S_OK;
}

}  // namespace platform
