#include "platform/user/single_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/user/queue.h"

namespace platform {

namespace {

constexpr char kMagic[4] = {'Q', 'Z', 'S', 'I'};
constexpr int kReadTimeoutMs = 2000;
constexpr UINT kWindowTimeoutMs = 1500;

using Clock = std::chrono::steady_clock;

int remainingMs(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// Reads or writes exactly `size` bytes before the deadline.
bool transfer(int fd, void* data, size_t size, Clock::time_point deadline, bool writing) {
  auto* p = static_cast<char*>(data);
  while (size > 0) {
    pollfd pfd{fd, static_cast<short>(writing ? POLLOUT : POLLIN), 0};
    int ready = ::poll(&pfd, 1, remainingMs(deadline));
    if (ready <= 0) return false;
    ssize_t n = writing ? ::send(fd, p, size, MSG_NOSIGNAL) : ::recv(fd, p, size, 0);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// A folder only this user may enter: owned by us, a real folder, no access
// for group or others. Our own folder is made so; the runtime folder is the
// session's and only checked.
enum class FolderUse { CheckOnly, MakePrivate };
bool privateFolder(const std::string& path, FolderUse use) {
  if (use == FolderUse::MakePrivate) ::mkdir(path.c_str(), 0700);
  struct stat st{};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return false;
  if ((st.st_mode & 077) == 0) return true;
  return use == FolderUse::MakePrivate && ::chmod(path.c_str(), 0700) == 0;
}

// The private folders a socket may live in, best first.
std::vector<std::string> socketFolders() {
  std::vector<std::string> out;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && runtime[0] == '/') {
    if (privateFolder(runtime, FolderUse::CheckOnly)) out.push_back(runtime);
  }
  std::string cache;
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/') {
    cache = xdg;
  } else if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
    cache = std::string(home) + "/.cache";
  } else {
    return out;
  }
  ::mkdir(cache.c_str(), 0700);
  std::string folder = cache + "/qz-instances";
  if (privateFolder(folder, FolderUse::MakePrivate)) out.push_back(folder);
  return out;
}

sockaddr_un addressOf(const std::string& path) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  return addr;
}

int connectTo(const std::string& path, Clock::time_point deadline) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  sockaddr_un addr = addressOf(path);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
    if (errno != EINPROGRESS && errno != EAGAIN) {
      ::close(fd);
      return -1;
    }
    pollfd pfd{fd, POLLOUT, 0};
    int err = 0;
    socklen_t len = sizeof(err);
    if (::poll(&pfd, 1, remainingMs(deadline)) <= 0 || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0 ||
        err != 0) {
      ::close(fd);
      return -1;
    }
  }
  return fd;
}

}  // namespace

std::string singleInstanceSocketPath(std::u16string_view messageName) {
  if (messageName.empty()) return {};
  std::string name;
  for (char16_t c : messageName) {
    bool plain = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'{' ||
                 c == u'}' || c == u'-' || c == u'_' || c == u'.';
    name += plain ? static_cast<char>(c) : '_';
  }
  // A socket path has a short limit: a folder too deep for it is passed over.
  for (const std::string& folder : socketFolders()) {
    std::string path = folder + "/" + name + ".sock";
    if (path.size() < sizeof(sockaddr_un::sun_path)) return path;
  }
  return {};
}

std::string singleInstancePayload(const std::vector<std::u16string>& files) {
  std::string out;
  for (auto& f : files) out += toUtf8(f) + "\r\n";
  return out;
}

struct SingleInstanceListener::Impl {
  std::string path;
  HWND window = nullptr;
  UINT message = 0;
  int listenFd = -1;
  int stopPipe[2] = {-1, -1};
  std::thread thread;

  void serve(int fd) {
    ucred peer{};
    socklen_t len = sizeof(peer);
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &len) != 0 || peer.uid != ::geteuid()) return;
    auto deadline = Clock::now() + std::chrono::milliseconds(kReadTimeoutMs);
    unsigned char header[8];
    if (!transfer(fd, header, sizeof(header), deadline, false)) return;
    if (std::memcmp(header, kMagic, 4) != 0) return;
    uint32_t size = header[4] | (header[5] << 8) | (header[6] << 16) | (static_cast<uint32_t>(header[7]) << 24);
    if (size > kSingleInstanceMaxPayload) return;
    std::string payload(size, '\0');
    if (size > 0 && !transfer(fd, payload.data(), size, deadline, false)) return;
    unsigned char answer = 0;
    DWORD_PTR alive = 0;
    if (SendMessageTimeoutW(window, message, 0, 0, SMTO_ABORTIFHUNG, kWindowTimeoutMs, &alive) && alive != 0) {
      COPYDATASTRUCT cds{0, size, payload.data()};
      DWORD_PTR taken = 0;
      if (SendMessageTimeoutW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds), SMTO_ABORTIFHUNG,
                              kWindowTimeoutMs, &taken) &&
          taken == 1)
        answer = 1;
    }
    transfer(fd, &answer, 1, Clock::now() + std::chrono::milliseconds(kReadTimeoutMs), true);
  }

  void run() {
    for (;;) {
      pollfd fds[2] = {{listenFd, POLLIN, 0}, {stopPipe[0], POLLIN, 0}};
      if (::poll(fds, 2, -1) < 0) {
        if (errno == EINTR) continue;
        return;
      }
      if (fds[1].revents) return;
      if (!(fds[0].revents & POLLIN)) continue;
      int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
      if (fd < 0) continue;
      serve(fd);
      ::close(fd);
    }
  }
};

SingleInstanceListener::SingleInstanceListener() = default;
SingleInstanceListener::~SingleInstanceListener() { stop(); }

bool SingleInstanceListener::start(std::u16string_view messageName, HWND appWindow) {
  stop();
  std::string path = singleInstanceSocketPath(messageName);
  if (path.empty() || !IsWindow(appWindow)) return false;
  auto impl = std::make_unique<Impl>();
  impl->path = path;
  impl->window = appWindow;
  impl->message = RegisterWindowMessageW(std::u16string(messageName).c_str());
  impl->listenFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (impl->listenFd < 0) return false;
  sockaddr_un addr = addressOf(path);
  if (::bind(impl->listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
    // A socket left by an instance that died answers no connection: take its place.
    int probe = errno == EADDRINUSE ? connectTo(path, Clock::now() + std::chrono::milliseconds(200)) : -1;
    if (probe >= 0 || errno != ECONNREFUSED) {
      if (probe >= 0) ::close(probe);
      ::close(impl->listenFd);
      return false;
    }
    ::unlink(path.c_str());
    if (::bind(impl->listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
      ::close(impl->listenFd);
      return false;
    }
  }
  ::chmod(path.c_str(), 0600);
  if (::listen(impl->listenFd, 8) != 0 || ::pipe2(impl->stopPipe, O_CLOEXEC) != 0) {
    ::close(impl->listenFd);
    ::unlink(path.c_str());
    return false;
  }
  Impl* raw = impl.get();
  impl->thread = std::thread([raw] { raw->run(); });
  m_impl = std::move(impl);
  return true;
}

void SingleInstanceListener::stop() {
  if (!m_impl) return;
  char byte = 1;
  [[maybe_unused]] ssize_t n = ::write(m_impl->stopPipe[1], &byte, 1);
  if (m_impl->thread.joinable()) m_impl->thread.join();
  ::close(m_impl->listenFd);
  ::close(m_impl->stopPipe[0]);
  ::close(m_impl->stopPipe[1]);
  ::unlink(m_impl->path.c_str());
  m_impl.reset();
}

bool handOverToRunningInstance(std::u16string_view messageName, std::string_view payload, DWORD timeoutMs) {
  if (payload.size() > kSingleInstanceMaxPayload) return false;
  std::string path = singleInstanceSocketPath(messageName);
  if (path.empty()) return false;
  auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  int fd = connectTo(path, deadline);
  if (fd < 0) return false;
  std::string message(kMagic, 4);
  auto size = static_cast<uint32_t>(payload.size());
  for (int i = 0; i < 4; ++i) message += static_cast<char>((size >> (8 * i)) & 0xFF);
  message += payload;
  unsigned char answer = 0;
  bool ok = transfer(fd, message.data(), message.size(), deadline, true) &&
            transfer(fd, &answer, 1, deadline, false) && answer == 1;
  ::close(fd);
  return ok;
}

}  // namespace platform
