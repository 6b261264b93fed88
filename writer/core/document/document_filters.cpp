#include "writer/core/document/document_filters.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "platform/base/codepage.h"
#include "platform/com/bstr.h"

namespace vyn::document {

namespace {

constexpr DWORD kLoadMode = 0x10;
constexpr DWORD kSaveMode = 0x1012;

// A file medium over a name; freed on every path.
struct FileMedium {
  explicit FileMedium(const std::u16string& name, DWORD mode) {
    medium.kind = QMEDIUM_FILE;
    medium.value = SysAllocString(reinterpret_cast<const OLECHAR*>(name.c_str()));
    medium.mode = mode;
  }
  ~FileMedium() { _qmx_ReleaseFilterMedium(&medium); }
  FilterMedium medium{};
};

// Whether a writable file can be opened for appending while denying other
// writers: a non-blocking read lock on an open file description fails while
// another description holds a write lock.
bool canDenyWriters(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CLOEXEC);
  if (fd < 0) return false;
  struct flock lock {};
  lock.l_type = F_RDLCK;
  lock.l_whence = SEEK_SET;
  bool ok = ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
  if (ok) {
    lock.l_type = F_UNLCK;
    ::fcntl(fd, F_OFD_SETLK, &lock);
  }
  ::close(fd);
  return ok;
}

// The absolute path and its file-name part.
void splitFilePath(const std::string& path, std::u16string* full, std::u16string* title) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(path, ec).lexically_normal();
  if (ec) absolute = path;
  *full = platform::fromUtf8(absolute.string());
  *title = platform::fromUtf8(absolute.filename().string());
}

// Creates a new empty file exclusively next to the target; empty on failure.
std::string createTemporary(const std::string& target) {
  std::filesystem::path folder = std::filesystem::path(target).parent_path();
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (int attempt = 0; attempt < 16; ++attempt) {
    std::string name = ".~tmp" + std::to_string(random() % 1000000000ULL);
    std::string path = (folder.empty() ? std::filesystem::path(name) : folder / name).string();
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) {
      ::close(fd);
      return path;
    }
    if (errno != EEXIST) break;
  }
  return {};
}

bool flushToDisk(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

void DocumentFilters::closeLock() {
  if (m_lock != nullptr) {
    std::fclose(m_lock);
    m_lock = nullptr;
  }
}

void DocumentFilters::reopenLock() {
  closeLock();
  if (!m_lockPath.empty() && ::access(m_lockPath.c_str(), F_OK) == 0) m_lock = std::fopen(m_lockPath.c_str(), "re");
}

void DocumentFilters::setFormat(const std::u16string& name) { m_format = name.substr(0, 255); }

void DocumentFilters::setModified(bool modified) {
  if (modified == m_modified) return;
  m_modified = modified;
  updateCaptions();
}

void DocumentFilters::setReadOnly(bool readOnly) {
  if (readOnly == m_readOnly) return;
  m_readOnly = readOnly;
  updateCaptions();
}

std::u16string DocumentFilters::caption() const {
  std::u16string caption = m_title;
  if (m_modified) caption += u" *";
  if (m_readOnly) caption += u" (只读)";
  return caption;
}

HRESULT DocumentFilters::ImportDocumentFile(BOOL readOnly, const OLECHAR* format, const OLECHAR* fileName) {
  if (fileName == nullptr) return E_INVALIDARG;
  closeLock();
  const std::string previousLock = m_lockPath;
  m_lockPath = platform::toUtf8(reinterpret_cast<const char16_t*>(fileName));
  const char* path = m_lockPath.c_str();
  HRESULT check = S_OK;
  if (::access(path, F_OK) != 0) {
    check = VYN_E_FILE_NOT_FOUND;
  } else if (::access(path, R_OK) != 0) {
    check = VYN_E_FILE_UNREADABLE;
  } else if (FILE* trial = std::fopen(path, "re")) {
    std::fclose(trial);
    if (!readOnly) {
      if (::access(path, W_OK) != 0)
        check = VYN_E_FILE_READONLY;
      else if (!canDenyWriters(m_lockPath))
        check = VYN_E_FILE_LOCKED;
    }
  } else {
    check = VYN_E_FILE_UNREADABLE;
  }
  if (FAILED(check)) {
    // The binding stays with the file the document had (guarantee 2).
    m_lockPath = previousLock;
    reopenLock();
    return check;
  }
  if (m_transfer == nullptr) {
    m_lockPath = previousLock;
    reopenLock();
    return E_FAIL;
  }
  std::u16string full, title;
  splitFilePath(m_lockPath, &full, &title);
  FileMedium medium(platform::fromUtf8(m_lockPath), kLoadMode);
  std::u16string used;
  HRESULT hr;
  try {
    hr = m_transfer->load(format, &medium.medium, &used);
  } catch (...) {
    hr = VYN_E_TRANSFER_INTERRUPTED;
  }
  if (FAILED(hr)) {
    m_lockPath = previousLock;
    reopenLock();
    return hr;
  }
  setFormat(used);
  m_fullPath = full;
  m_title = title;
  reopenLock();
  m_readOnly = readOnly != FALSE;
  updateCaptions();
  return S_OK;
}

HRESULT DocumentFilters::SaveDocumentFile(const OLECHAR* format, const OLECHAR* fileName) {
  closeLock();
  const std::string previousLock = m_lockPath;
  auto giveBack = [&](HRESULT hr) {
    m_lockPath = previousLock;
    reopenLock();
    return hr;
  };
  std::string target;
  if (fileName == nullptr) {
    target = platform::toUtf8(m_fullPath);
    if (target.empty() || ::access(target.c_str(), F_OK) != 0) return giveBack(VYN_E_FILE_NOT_FOUND);
    if (::access(target.c_str(), W_OK) != 0) return giveBack(VYN_E_FILE_READONLY);
    if (!canDenyWriters(target)) return giveBack(VYN_E_FILE_LOCKED);
  } else {
    target = platform::toUtf8(reinterpret_cast<const char16_t*>(fileName));
    if (::access(target.c_str(), F_OK) == 0) {
      if (::access(target.c_str(), W_OK) != 0) return giveBack(VYN_E_FILE_READONLY);
      if (!canDenyWriters(target)) return giveBack(VYN_E_FILE_LOCKED);
    }
  }
  std::u16string used = format != nullptr ? std::u16string(reinterpret_cast<const char16_t*>(format)) : m_format;
  if (m_transfer == nullptr) return giveBack(E_FAIL);
  // Guarantee 1: write a fresh file beside the target, then replace.
  std::string temporary = createTemporary(target);
  if (temporary.empty()) return giveBack(E_ACCESSDENIED);
  HRESULT hr;
  {
    FileMedium medium(platform::fromUtf8(temporary), kSaveMode);
    try {
      hr = m_transfer->save(reinterpret_cast<const OLECHAR*>(used.c_str()), &medium.medium);
    } catch (...) {
      hr = VYN_E_TRANSFER_INTERRUPTED;
    }
  }
  if (SUCCEEDED(hr) && !flushToDisk(temporary)) hr = E_ABORT;
  if (FAILED(hr)) {
    ::unlink(temporary.c_str());
    return giveBack(hr);
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return giveBack(E_ABORT);
  }
  setFormat(used);
  m_hasFile = true;
  m_lockPath = target;
  reopenLock();
  if (fileName != nullptr) {
    splitFilePath(target, &m_fullPath, &m_title);
    m_readOnly = false;
    updateCaptions();
  }
  setModified(false);
  return hr;
}

HRESULT DocumentFilters::SetUntitledName(LONG number, BOOL isTemplate) {
  m_hasFile = false;
  m_readOnly = false;
  if (!m_format.empty()) m_format = isTemplate ? u"Velmarin.XML.Template.v6" : u"Velmarin.XML.v6";
  m_title = u"文档" + platform::fromUtf8(std::to_string(number));
  updateCaptions();
  return S_OK;
}

}  // namespace vyn::document
