#include "shell/app/application.h"

#include <map>
#include <mutex>

#include "platform/user/queue.h"

namespace shell {
namespace {

constexpr char16_t kApplicationClass[] = u"TApplication";

Application* g_current = nullptr;

}  // namespace

bool registerShellWindowClass(const char16_t* className, WNDPROC procedure) {
  static std::mutex lock;
  static std::map<std::u16string, bool> registered;
  std::lock_guard<std::mutex> guard(lock);
  auto found = registered.find(className);
  if (found != registered.end()) return found->second;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = procedure;
  wc.lpszClassName = className;
  const bool ok = RegisterClassExW(&wc) != 0;
  registered.emplace(className, ok);
  return ok;
}

void Application::processMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      m_loop.terminate();
      return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

Application* currentApplication() {
  return g_current;
}

Application::Application() {
  if (!g_current) g_current = this;
  if (registerShellWindowClass(kApplicationClass)) {
    m_window = CreateWindowExW(WS_EX_TOOLWINDOW, kApplicationClass, u"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                               nullptr, nullptr);
  }
}

Application::~Application() {
  if (g_current == this) g_current = nullptr;
  if (m_window) DestroyWindow(m_window);
}

std::u16string Application::title() const {
  if (!m_window) return {};
  const int length = GetWindowTextLengthW(m_window);
  std::u16string text(static_cast<size_t>(length) + 1, u'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(m_window, text.data(), length + 1)));
  return text;
}

void Application::setTitle(std::u16string_view title) {
  if (m_window) SetWindowTextW(m_window, std::u16string(title).c_str());
}

void Application::activate() {
  if (m_active) return;
  m_active = true;
  if (events.OnActivate) events.OnActivate();
}

void Application::deactivate() {
  if (!m_active) return;
  m_active = false;
  if (events.OnDeactivate) events.OnDeactivate();
}

void Application::minimize() {
  if (m_minimized) return;
  m_minimized = true;
  if (events.OnMinimize) events.OnMinimize();
}

void Application::restore() {
  if (!m_minimized) return;
  m_minimized = false;
  if (events.OnRestore) events.OnRestore();
}

bool Application::callTerminateProcs() const {
  for (const auto& proc : terminateProcs) {
    if (proc && !proc()) return false;
  }
  return true;
}

}  // namespace shell
