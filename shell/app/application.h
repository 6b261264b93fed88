#pragma once

// The program's application object: the hidden application window (owner of
// message boxes and target of the single-instance channel), its title, the
// run loop, the terminate procedures, the main form and the four application
// events that the shell application takes over. One per program, on the
// user-interface thread.

#include <functional>
#include <string>
#include <vector>

#include "platform/user/window.h"
#include "shell/app/run_loop.h"

namespace shell {

// Screen cursor ids.
inline constexpr int kCursorDefault = 0;
inline constexpr int kCursorAppStart = -19;

// Registers a window class of the shell's own (once per name; later calls
// answer the first result). Classes without a procedure of their own take
// the default processing.
bool registerShellWindowClass(const char16_t* className, WNDPROC procedure = DefWindowProcW);

// The program's application object while one exists (the first made).
class Application;
Application* currentApplication();

class Application {
 public:
  Application();
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  HWND handle() const { return m_window; }
  std::u16string title() const;
  void setTitle(std::u16string_view title);

  ShellRunLoop& loop() { return m_loop; }
  // Routes every queued message; a WM_QUIT among them terminates.
  void processMessages();
  bool terminated() const { return m_loop.terminated(); }

  // Handlers of the application events; the shell application saves the
  // ones it finds and installs its own.
  struct Events {
    std::function<void()> OnActivate;
    std::function<void()> OnDeactivate;
    std::function<void()> OnMinimize;
    std::function<void()> OnRestore;
  };
  Events events;

  bool active() const { return m_active; }
  bool minimized() const { return m_minimized; }
  // Each changes the state and fires its event when the state changed.
  void activate();
  void deactivate();
  void minimize();
  void restore();

  // Procedures asked before the program quits; one answering false refuses.
  std::vector<std::function<bool()>> terminateProcs;
  bool callTerminateProcs() const;

  // The main form's window; releaseMainForm frees it later (the front end
  // sets both).
  HWND mainForm = nullptr;
  std::function<void()> releaseMainForm;
  // Automation and embedding starts do not show the main form.
  bool showMainForm = true;
  int screenCursor = kCursorDefault;

 private:
  HWND m_window = nullptr;
  ShellRunLoop m_loop;
  bool m_active = false;
  bool m_minimized = false;
};

}  // namespace shell
