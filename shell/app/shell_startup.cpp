#include "shell/app/shell_startup.h"

#include "platform/base/codepage.h"
#include "platform/user/queue.h"
#include "platform/user/single_instance.h"
#include "shell/app/shell_application.h"

namespace shell {
namespace {

ShellStartup* g_startup = nullptr;

class PlatformChannel final : public SingleInstanceChannel {
 public:
  explicit PlatformChannel(std::u16string name) : m_name(std::move(name)) {}
  bool handOver(std::string_view payload) override { return platform::handOverToRunningInstance(m_name, payload); }
  // Another instance that already listens keeps the channel; this one then
  // simply runs on its own.
  void listen(HWND applicationWindow) override { m_listener.start(m_name, applicationWindow); }
  void stop() override { m_listener.stop(); }

 private:
  std::u16string m_name;
  platform::SingleInstanceListener m_listener;
};

}  // namespace

std::unique_ptr<SingleInstanceChannel> platformSingleInstanceChannel(const std::string& messageName) {
  return std::make_unique<PlatformChannel>(platform::fromUtf8(messageName));
}

ShellStartup::ShellStartup(const ProgramProfile& profile, Application& application, SingleInstanceChannel& channel)
    : m_profile(profile), m_application(application), m_channel(channel) {
  m_message = RegisterWindowMessageW(platform::fromUtf8(profile.singleInstanceMessage).c_str());
  g_startup = this;
}

ShellStartup::~ShellStartup() {
  if (m_installed) {
    SetWindowLongPtrW(m_application.handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_savedProcedure));
    m_installed = false;
  }
  m_channel.stop();
  if (g_startup == this) g_startup = nullptr;
}

void ShellStartup::installProcedure() {
  if (m_installed || !m_application.handle()) return;
  m_savedProcedure = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(m_application.handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ShellAppWndProc)));
  m_installed = true;
  m_channel.listen(m_application.handle());
}

void ShellStartup::sendToOwnWindow(const std::string& payload) {
  COPYDATASTRUCT data{0, static_cast<DWORD>(payload.size()), const_cast<char*>(payload.data())};
  SendMessageW(m_application.handle(), WM_COPYDATA, reinterpret_cast<WPARAM>(m_application.handle()),
               reinterpret_cast<LPARAM>(&data));
}

StartupExit ShellStartup::SingleInstanceCheck(const std::vector<std::string>& parameters,
                                              const StartupMessageFn& showMessage) {
  m_parsed = ParsedCommandLine();
  if (parameters.empty()) {
    installProcedure();
    return {};
  }
  m_registerState = registerStateOf(parameters);
  StartupExit registered = CheckRegisterSwitches(m_profile, parameters, showMessage);
  if (registered.endProcess) return registered;
  m_parsed = parseCommandLine(parameters);
  // Switches that keep the instance to itself, or no file names at all:
  // nothing is handed over and the program starts on its own.
  if (!wantsHandOver(m_parsed)) {
    installProcedure();
    return {};
  }
  const std::string payload = handOverPayload(m_parsed.files);
  if (m_channel.handOver(payload)) return {true, 0};
  installProcedure();
  sendToOwnWindow(payload);
  return {};
}

bool ShellStartup::HandPendingFiles(std::string_view utf8Text) {
  return m_shellApplication && m_shellApplication->sendOpenFiles(fileListNames(utf8Text));
}

CoreStartResult ShellStartup::InitCore(const std::u16string& programPath, const StartupMessageFn& showMessage) {
  const StartMode mode = startModeOf(m_parsed);
  if (mode == StartMode::Automation || mode == StartMode::Embedding) {
    m_application.processMessages();
    m_application.showMainForm = false;
    ShowWindow(m_application.handle(), SW_HIDE);
  }
  CoreStartResult result = InitCoreFromCommandLine(m_profile, programPath, m_parsed, m_pending.pending(),
                                                   m_shellApplication, showMessage);
  if (result.outcome == CoreStart::Running) {
    m_coreStarted = true;
    if (m_pending.pending() && m_shellApplication) m_shellApplication->sendOpenFiles(m_pending.take());
  }
  return result;
}

void ShellStartup::ShutdownShell() {
  if (m_shutDown) return;
  m_shutDown = true;
  if (m_installed) {
    SetWindowLongPtrW(m_application.handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_savedProcedure));
    m_installed = false;
  }
  m_channel.stop();
  // A core that declined was terminated already; one that never came up is
  // not terminated.
  if (m_registerState == RegisterState::None && m_coreStarted && m_profile.QZDllTerminate) {
    m_profile.QZDllTerminate();
  }
}

LRESULT CALLBACK ShellStartup::ShellAppWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ShellStartup* startup = g_startup;
  if (!startup) return DefWindowProcW(window, message, wParam, lParam);
  if (message == startup->m_message && message != 0) {
    return startup->m_application.terminated() ? 0 : reinterpret_cast<LRESULT>(window);
  }
  if (message == WM_COPYDATA) {
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    std::string_view text;
    if (data && data->lpData && data->cbData > 0) {
      text = std::string_view(static_cast<const char*>(data->lpData), data->cbData);
    }
    if (!startup->HandPendingFiles(text)) startup->m_pending.receive(text);
    return 1;
  }
  return CallWindowProcW(startup->m_savedProcedure, window, message, wParam, lParam);
}

}  // namespace shell
