#include "platform/base/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <string_view>

#include "platform/base/codepage.h"
#include "platform/base/error.h"

namespace platform {

std::string systemPath(LPCWSTR path) {
  if (path == nullptr) return {};
  std::string utf8 = toUtf8(path);
  for (char& ch : utf8) {
    if (ch == '\\') ch = '/';
  }
  return utf8;
}

FILETIME fileTimeFromUnix(long long seconds, long nanoseconds) {
  // 11644473600 seconds lie between 1 January 1601 and 1 January 1970.
  const ULONGLONG ticks = static_cast<ULONGLONG>(seconds + 11644473600LL) * 10000000ULL +
                          static_cast<ULONGLONG>(nanoseconds / 100);
  return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

}  // namespace platform

namespace {

DWORD win32Error(int error) {
  switch (error) {
    case ENOENT:
      return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
      return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return ERROR_ACCESS_DENIED;
    case EEXIST:
      return ERROR_ALREADY_EXISTS;
    case ENOMEM:
      return ERROR_NOT_ENOUGH_MEMORY;
    case ENAMETOOLONG:
    case EINVAL:
      return ERROR_INVALID_PARAMETER;
    case ENOTEMPTY:
      return 145;  // ERROR_DIR_NOT_EMPTY
    case ENOSPC:
      return 112;  // ERROR_DISK_FULL
    default:
      return ERROR_ACCESS_DENIED;
  }
}

BOOL failWithErrno() {
  SetLastError(win32Error(errno));
  return FALSE;
}

bool isDotName(std::string_view name) { return name == "." || name == ".."; }

DWORD attributesOf(const struct stat& st, std::string_view name) {
  DWORD attributes = 0;
  if (S_ISDIR(st.st_mode)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
  if ((st.st_mode & 0222) == 0) attributes |= FILE_ATTRIBUTE_READONLY;
  if (!name.empty() && name[0] == '.' && !isDotName(name)) attributes |= FILE_ATTRIBUTE_HIDDEN;
  return attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
}

std::string_view lastComponent(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Copies text and a terminator when it fits; answers the Win32 length rule.
DWORD copyOut(const std::u16string& text, DWORD size, LPWSTR buffer) {
  if (buffer == nullptr || text.size() + 1 > size) return static_cast<DWORD>(text.size() + 1);
  std::copy(text.begin(), text.end(), buffer);
  buffer[text.size()] = 0;
  return static_cast<DWORD>(text.size());
}

// A running search: the folder, the name pattern and the open folder stream.
struct FindHandle {
  DIR* dir = nullptr;
  std::string folder;
  std::string pattern;
};

bool nextMatch(FindHandle& find, WIN32_FIND_DATAW& data) {
  while (dirent* entry = readdir(find.dir)) {
    if (fnmatch(find.pattern.c_str(), entry->d_name, FNM_CASEFOLD) != 0) continue;
    struct stat st {};
    if (stat((find.folder + entry->d_name).c_str(), &st) != 0 &&
        lstat((find.folder + entry->d_name).c_str(), &st) != 0)
      continue;
    std::u16string name = platform::fromUtf8(entry->d_name);
    if (name.size() >= MAX_PATH) continue;
    std::memset(&data, 0, sizeof data);
    data.dwFileAttributes = attributesOf(st, entry->d_name);
    data.ftCreationTime = platform::fileTimeFromUnix(st.st_ctim.tv_sec, st.st_ctim.tv_nsec);
    data.ftLastAccessTime = platform::fileTimeFromUnix(st.st_atim.tv_sec, st.st_atim.tv_nsec);
    data.ftLastWriteTime = platform::fileTimeFromUnix(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
    const auto size = static_cast<ULONGLONG>(S_ISDIR(st.st_mode) ? 0 : st.st_size);
    data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    data.nFileSizeLow = static_cast<DWORD>(size);
    std::copy(name.begin(), name.end(), data.cFileName);
    return true;
  }
  return false;
}

bool exists(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

bool copyContents(const std::string& from, const std::string& to, int createFlags) {
  const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  struct stat st {};
  if (fstat(in, &st) != 0 || S_ISDIR(st.st_mode)) {
    if (S_ISDIR(st.st_mode)) errno = EISDIR;
    close(in);
    return false;
  }
  const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | createFlags, st.st_mode & 07777);
  if (out < 0) {
    const int saved = errno;
    close(in);
    errno = saved;
    return false;
  }
  char buffer[65536];
  bool ok = true;
  for (;;) {
    const ssize_t n = read(in, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = write(out, buffer + done, static_cast<size_t>(n - done));
      if (w < 0) {
        if (errno == EINTR) continue;
        ok = false;
        break;
      }
      done += w;
    }
    if (!ok) break;
  }
  const int saved = errno;
  close(in);
  if (close(out) != 0) ok = false;
  if (!ok) {
    unlink(to.c_str());
    errno = saved;
  }
  return ok;
}

}  // namespace

DWORD GetFileAttributesW(LPCWSTR lpFileName) {
  const std::string path = platform::systemPath(lpFileName);
  struct stat st {};
  if (path.empty() || stat(path.c_str(), &st) != 0) {
    SetLastError(path.empty() ? ERROR_INVALID_PARAMETER : win32Error(errno));
    return INVALID_FILE_ATTRIBUTES;
  }
  return attributesOf(st, lastComponent(path));
}

BOOL SetFileAttributesW(LPCWSTR lpFileName, DWORD dwFileAttributes) {
  const std::string path = platform::systemPath(lpFileName);
  struct stat st {};
  if (path.empty() || stat(path.c_str(), &st) != 0) return failWithErrno();
  mode_t mode = st.st_mode & 07777;
  if (dwFileAttributes & FILE_ATTRIBUTE_READONLY) {
    mode &= ~static_cast<mode_t>(0222);
  } else if ((mode & 0222) == 0) {
    const mode_t mask = umask(0);
    umask(mask);
    mode |= 0222 & ~mask;
    mode |= 0200;
  }
  return chmod(path.c_str(), mode) == 0 ? TRUE : failWithErrno();
}

HANDLE FindFirstFileW(LPCWSTR lpFileName, LPWIN32_FIND_DATAW lpFindFileData) {
  const std::string path = platform::systemPath(lpFileName);
  if (path.empty() || lpFindFileData == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  auto* find = new (std::nothrow) FindHandle;
  if (find == nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return INVALID_HANDLE_VALUE;
  }
  const size_t slash = path.rfind('/');
  find->folder = slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
  find->pattern = slash == std::string::npos ? path : path.substr(slash + 1);
  if (find->pattern == "*.*") find->pattern = "*";
  find->dir = opendir(find->folder.c_str());
  if (find->dir == nullptr) {
    SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : win32Error(errno));
    delete find;
    return INVALID_HANDLE_VALUE;
  }
  if (!nextMatch(*find, *lpFindFileData)) {
    closedir(find->dir);
    delete find;
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  return find;
}

BOOL FindNextFileW(HANDLE hFindFile, LPWIN32_FIND_DATAW lpFindFileData) {
  if (hFindFile == nullptr || hFindFile == INVALID_HANDLE_VALUE || lpFindFileData == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!nextMatch(*static_cast<FindHandle*>(hFindFile), *lpFindFileData)) {
    SetLastError(18);  // ERROR_NO_MORE_FILES
    return FALSE;
  }
  return TRUE;
}

BOOL FindClose(HANDLE hFindFile) {
  if (hFindFile == nullptr || hFindFile == INVALID_HANDLE_VALUE) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  auto* find = static_cast<FindHandle*>(hFindFile);
  closedir(find->dir);
  delete find;
  return TRUE;
}

namespace {

constexpr LONGLONG kTicksPerSecond = 10000000;
constexpr LONGLONG kUnixEpochSeconds = 11644473600LL;

LONGLONG ticksOf(const FILETIME& time) {
  return static_cast<LONGLONG>((static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
}

}  // namespace

BOOL FileTimeToLocalFileTime(const FILETIME* lpFileTime, FILETIME* lpLocalFileTime) {
  if (lpFileTime == nullptr || lpLocalFileTime == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const LONGLONG ticks = ticksOf(*lpFileTime);
  const time_t unixSeconds = static_cast<time_t>(ticks / kTicksPerSecond - kUnixEpochSeconds);
  struct tm local {};
  if (localtime_r(&unixSeconds, &local) == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const auto shifted = static_cast<ULONGLONG>(ticks + static_cast<LONGLONG>(local.tm_gmtoff) * kTicksPerSecond);
  *lpLocalFileTime = FILETIME{static_cast<DWORD>(shifted), static_cast<DWORD>(shifted >> 32)};
  return TRUE;
}

BOOL FileTimeToDosDateTime(const FILETIME* lpFileTime, WORD* lpFatDate, WORD* lpFatTime) {
  if (lpFileTime == nullptr || lpFatDate == nullptr || lpFatTime == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The file time is taken as it stands (it is usually local already).
  const time_t seconds = static_cast<time_t>(ticksOf(*lpFileTime) / kTicksPerSecond - kUnixEpochSeconds);
  struct tm fields {};
  if (gmtime_r(&seconds, &fields) == nullptr || fields.tm_year < 80 || fields.tm_year > 207) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *lpFatDate = static_cast<WORD>(((fields.tm_year - 80) << 9) | ((fields.tm_mon + 1) << 5) | fields.tm_mday);
  *lpFatTime = static_cast<WORD>((fields.tm_hour << 11) | (fields.tm_min << 5) | (fields.tm_sec / 2));
  return TRUE;
}

BOOL CopyFileW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName, BOOL bFailIfExists) {
  const std::string from = platform::systemPath(lpExistingFileName);
  const std::string to = platform::systemPath(lpNewFileName);
  if (from.empty() || to.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!exists(from)) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  if (bFailIfExists && exists(to)) {
    SetLastError(ERROR_FILE_EXISTS);
    return FALSE;
  }
  return copyContents(from, to, bFailIfExists ? O_EXCL : 0) ? TRUE : failWithErrno();
}

BOOL CreateDirectoryW(LPCWSTR lpPathName, void*) {
  const std::string path = platform::systemPath(lpPathName);
  if (path.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (mkdir(path.c_str(), 0777) == 0) return TRUE;
  if (errno == ENOENT) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  return failWithErrno();
}

BOOL DeleteFileW(LPCWSTR lpFileName) {
  const std::string path = platform::systemPath(lpFileName);
  struct stat st {};
  if (path.empty() || lstat(path.c_str(), &st) != 0) return failWithErrno();
  if (S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  return unlink(path.c_str()) == 0 ? TRUE : failWithErrno();
}

BOOL MoveFileW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName) {
  const std::string from = platform::systemPath(lpExistingFileName);
  const std::string to = platform::systemPath(lpNewFileName);
  if (from.empty() || to.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!exists(from)) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  if (exists(to)) {
    SetLastError(ERROR_ALREADY_EXISTS);
    return FALSE;
  }
  if (rename(from.c_str(), to.c_str()) == 0) return TRUE;
  if (errno != EXDEV) return failWithErrno();
  // Another file system: copy, then remove the original.
  if (!copyContents(from, to, O_EXCL)) return failWithErrno();
  return unlink(from.c_str()) == 0 ? TRUE : failWithErrno();
}

BOOL RemoveDirectoryW(LPCWSTR lpPathName) {
  const std::string path = platform::systemPath(lpPathName);
  if (path.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return rmdir(path.c_str()) == 0 ? TRUE : failWithErrno();
}

DWORD GetCurrentDirectoryW(DWORD nBufferLength, LPWSTR lpBuffer) {
  char buffer[PATH_MAX];
  if (getcwd(buffer, sizeof buffer) == nullptr) {
    failWithErrno();
    return 0;
  }
  return copyOut(platform::fromUtf8(buffer), nBufferLength, lpBuffer);
}

BOOL SetCurrentDirectoryW(LPCWSTR lpPathName) {
  const std::string path = platform::systemPath(lpPathName);
  if (path.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (chdir(path.c_str()) == 0) return TRUE;
  if (errno == ENOENT) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  return failWithErrno();
}

DWORD GetTempPathW(DWORD nBufferLength, LPWSTR lpBuffer) {
  const char* tmp = std::getenv("TMPDIR");
  std::string folder = tmp != nullptr && tmp[0] != 0 ? tmp : "/tmp";
  if (folder.back() != '/') folder += '/';
  return copyOut(platform::fromUtf8(folder), nBufferLength, lpBuffer);
}

UINT GetTempFileNameW(LPCWSTR lpPathName, LPCWSTR lpPrefixString, UINT uUnique, LPWSTR lpTempFileName) {
  if (lpPathName == nullptr || lpTempFileName == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::u16string base = lpPathName;
  if (!base.empty() && base.back() != u'/' && base.back() != u'\\') base += u'/';
  if (lpPrefixString != nullptr) base += std::u16string(lpPrefixString).substr(0, 3);
  auto nameFor = [&](UINT number) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%X", number & 0xFFFF);
    return base + platform::fromUtf8(hex) + u".tmp";
  };
  std::u16string name;
  UINT number = uUnique & 0xFFFF;
  if (uUnique != 0) {
    name = nameFor(number);
  } else {
    // Start from a time-dependent number and take the first free name.
    const UINT start = static_cast<UINT>(static_cast<unsigned long>(time(nullptr)) ^ static_cast<UINT>(getpid()));
    for (UINT i = 0; i < 0x10000; ++i) {
      number = (start + i) & 0xFFFF;
      if (number == 0) continue;
      name = nameFor(number);
      if (name.size() >= MAX_PATH) break;
      const int fd = open(platform::systemPath(name.c_str()).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd >= 0) {
        close(fd);
        break;
      }
      if (errno != EEXIST) {
        failWithErrno();
        return 0;
      }
      name.clear();
    }
    if (name.empty()) {
      SetLastError(ERROR_FILE_EXISTS);
      return 0;
    }
  }
  if (name.size() >= MAX_PATH) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::copy(name.begin(), name.end(), lpTempFileName);
  lpTempFileName[name.size()] = 0;
  return number;
}
