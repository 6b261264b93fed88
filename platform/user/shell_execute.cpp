#include "platform/user/shell_execute.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>
#include <thread>

#include "platform/base/codepage.h"

extern char** environ;

namespace {

struct ShellState {
  std::mutex mutex;
  platform::ShellExecuteMode mode = platform::ShellExecuteMode::Automatic;
  std::vector<platform::ShellExecuteCall> calls;
};

ShellState& shell() {
  static ShellState* s = new ShellState;
  return *s;
}

HINSTANCE result(INT_PTR code) { return reinterpret_cast<HINSTANCE>(code); }

bool startsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char16_t c = text[i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

bool isAddress(std::u16string_view target) {
  return startsWithNoCase(target, u"http://") || startsWithNoCase(target, u"https://") ||
         startsWithNoCase(target, u"mailto:");
}

bool shouldRun(platform::ShellExecuteMode mode) {
  if (mode == platform::ShellExecuteMode::Record) return false;
  if (mode == platform::ShellExecuteMode::Run) return true;
  const char* qpa = std::getenv("QT_QPA_PLATFORM");
  if (qpa && std::strcmp(qpa, "offscreen") == 0) return false;
  return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

}  // namespace

HINSTANCE ShellExecuteW(HWND, LPCWSTR verb, LPCWSTR file, LPCWSTR, LPCWSTR, INT) {
  std::u16string verbText = verb ? verb : u"open";
  if (!verbText.empty() && !(verbText.size() == 4 && startsWithNoCase(verbText, u"open")))
    return result(SE_ERR_NOASSOC);
  if (file == nullptr || *file == 0) return result(SE_ERR_FNF);
  std::u16string target = file;
  // Control characters never reach the handler's command line.
  for (char16_t c : target)
    if (c < 0x20 || c == 0x7F) return result(SE_ERR_ACCESSDENIED);
  std::string utf8 = platform::toUtf8(target);
  if (!isAddress(target)) {
    struct stat st{};
    if (::stat(utf8.c_str(), &st) != 0) return result(SE_ERR_FNF);
    if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) return result(SE_ERR_ACCESSDENIED);
  }
  ShellState& s = shell();
  platform::ShellExecuteMode mode;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    mode = s.mode;
  }
  platform::ShellExecuteCall call{u"open", target, false};
  if (shouldRun(mode)) {
    // A leading '-' would read as an option of the handler.
    if (!utf8.empty() && utf8[0] == '-') utf8 = "./" + utf8;
    std::string program = "xdg-open";
    char* argv[] = {program.data(), utf8.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return result(SE_ERR_NOASSOC);
    std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
    call.ran = true;
  }
  std::lock_guard<std::mutex> lock(s.mutex);
  s.calls.push_back(call);
  return result(42);
}

namespace platform {

void setShellExecuteMode(ShellExecuteMode mode) {
  std::lock_guard<std::mutex> lock(shell().mutex);
  shell().mode = mode;
}

std::vector<ShellExecuteCall> takeShellExecuteCalls() {
  std::lock_guard<std::mutex> lock(shell().mutex);
  return std::exchange(shell().calls, {});
}

}  // namespace platform
