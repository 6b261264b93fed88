#include "platform/registry/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <random>

namespace platform {

bool writeFileAtomically(const std::string& path, std::string_view bytes) {
  // The temporary name is unique per process and call, so concurrent writers
  // never share one.
  static thread_local std::mt19937_64 random{std::random_device{}()};
  std::string temporary = path + ".tmp." + std::to_string(getpid()) + "." + std::to_string(random() % 1000000);
  int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  size_t written = 0;
  while (written < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  bool good = written == bytes.size() && fsync(fd) == 0;
  good = close(fd) == 0 && good;
  if (!good || rename(temporary.c_str(), path.c_str()) != 0) {
    unlink(temporary.c_str());
    return false;
  }
  return true;
}

FileLock::FileLock(const std::string& path, Mode mode) {
  m_fd = open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (m_fd < 0) return;
  int operation = mode == Mode::Shared ? LOCK_SH : LOCK_EX;
  while (flock(m_fd, operation) != 0) {
    if (errno != EINTR) {
      close(m_fd);
      m_fd = -1;
      return;
    }
  }
}

FileLock::~FileLock() {
  if (m_fd >= 0) close(m_fd);  // closing drops the lock
}

}  // namespace platform
