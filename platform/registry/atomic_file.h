#pragma once

// Whole-file replacement and advisory locks for the files that several
// processes share (the registry file, registration files).

#include <string>
#include <string_view>

#include "platform/base/types.h"

namespace platform {

// Writes bytes to a temporary file beside path, flushes it and renames it
// over path: after a crash the old or the new content is there, never a mix.
PLATFORM_API bool writeFileAtomically(const std::string& path, std::string_view bytes);

// Holds an advisory lock (flock) on the companion file path + ".lock" from
// construction to destruction; shared or exclusive.
class FileLock {
 public:
  enum class Mode { Shared, Exclusive };
  PLATFORM_API FileLock(const std::string& path, Mode mode);
  PLATFORM_API ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  bool held() const { return m_fd >= 0; }

 private:
  int m_fd = -1;
};

}  // namespace platform
