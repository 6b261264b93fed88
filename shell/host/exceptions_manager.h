#pragma once

// TExceptionsManager decides what happens to an error that nobody caught
// before it reached the run loop: nothing, a report in the log window, or
// the fatal notice after which the process ends (exit code 33335, which the
// system reports as 33335 & 0xFF). Before that it can ask the core to save
// the open documents, write a report file, tell listeners, freeze the
// program's windows and hand the error on.
//
// Invariants:
//   1. One handling runs at a time; errors raised while one runs are
//      dropped, and the running mark is cleared however the handling ends.
//   2. Frozen windows get their procedures back however the handling ends.
//   3. Reports go to "Log/" in the user configuration folder; the file name
//      holds only digits, '-', '_' and the fixed parts.

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "include/shell/exceptions_manager.h"
#include "platform/com/ref_counted.h"
#include "shell/app/application.h"

namespace shell {

// The shell's own extension, used by its hook.
struct IExceptionsManagerEx : IExceptionsManager {
  // 0 when a filter matched, 1 when a default handling was taken.
  virtual HRESULT STDMETHODCALLTYPE SelectHandling() = 0;  // slot 14
  virtual HRESULT STDMETHODCALLTYPE HandleException() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetExceptionInfo(TExceptionInfo* info) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetExceptionInfo(const TExceptionInfo* info) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetEmergencySave(TEmergencySaveProc* callback) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetEmergencySave(TEmergencySaveProc callback) = 0;  // slot 19

 protected:
  ~IExceptionsManagerEx() = default;
};

struct TExceptionFilter {
  INT code;
  INT kind;
  INT flags;
};

// Report labels.
inline constexpr char kFatalNoticeCaption[] = "VYN Office";
inline constexpr char kLogWindowCaption[] = "Exception Hint Log";

class TExceptionsManager final : public IExceptionsManagerEx {
 public:
  // Created with a reference count of 1, the defaults and the run's log
  // file name. The application (optional) is the one whose windows freeze.
  static TExceptionsManager* Create(Application* application);

  // Where reports go; defaults to "Log/" in the user configuration folder
  // of the office module.
  std::function<std::string()> reportFolder;
  // Shows the fatal notice; defaults to a message box with its texts.
  std::function<void()> showFatalNotice;
  // Ends the process; defaults to _exit.
  std::function<void(int code)> endProcess;
  // The error being handled, for handing it on (flag 8).
  std::exception_ptr currentError;

  // The report of the current info, line by line.
  std::vector<std::string> reportLines() const;
  // The log window's text so far (kind 1), and its window once made.
  const std::u16string& logText() const { return m_logText; }
  HWND logWindow() const { return m_logWindow; }
  INT matchedCode() const { return m_matchedCode; }
  void selectedHandling(INT* kind, INT* flags) const {
    *kind = m_selected.kind;
    *flags = m_selected.flags;
  }
  // The default log file name for a moment: "Expt_<date>_<time>.txt".
  static std::u16string defaultLogFileName(time_t moment);

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  QZ_IMPLEMENT_REFCOUNT;
  HRESULT STDMETHODCALLTYPE AddFilter(INT code, INT kind, INT flags) override;
  HRESULT STDMETHODCALLTYPE RemoveFilter(INT code) override;
  HRESULT STDMETHODCALLTYPE AddListener(IUnknown* listener) override;
  HRESULT STDMETHODCALLTYPE RemoveListener(IUnknown* listener) override;
  HRESULT STDMETHODCALLTYPE GetExceptionInfoPtr(TExceptionInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetSystemHandling(INT* kind, INT* flags) override;
  HRESULT STDMETHODCALLTYPE SetSystemHandling(INT kind, INT flags) override;
  HRESULT STDMETHODCALLTYPE GetLanguageHandling(INT* kind, INT* flags) override;
  HRESULT STDMETHODCALLTYPE SetLanguageHandling(INT kind, INT flags) override;
  HRESULT STDMETHODCALLTYPE GetLogFileName(BSTR* name) override;
  HRESULT STDMETHODCALLTYPE SetLogFileName(const OLECHAR* path) override;
  HRESULT STDMETHODCALLTYPE SelectHandling() override;
  HRESULT STDMETHODCALLTYPE HandleException() override;
  HRESULT STDMETHODCALLTYPE GetExceptionInfo(TExceptionInfo* info) override;
  HRESULT STDMETHODCALLTYPE SetExceptionInfo(const TExceptionInfo* info) override;
  HRESULT STDMETHODCALLTYPE GetEmergencySave(TEmergencySaveProc* callback) override;
  HRESULT STDMETHODCALLTYPE SetEmergencySave(TEmergencySaveProc callback) override;

 private:
  struct Handling {
    INT kind;
    INT flags;
  };
  explicit TExceptionsManager(Application* application);
  ~TExceptionsManager();
  void clearInfo();
  void writeReport();
  void showInLogWindow();
  void freezeWindows();
  void thawWindows();

  Application* m_application;
  std::vector<TExceptionFilter> m_filters;
  std::vector<IUnknown*> m_listeners;
  TExceptionInfo m_info{};
  INT m_matchedCode = 0;
  Handling m_selected{0, 0};
  Handling m_system{2, 5};
  Handling m_language{2, 1};
  std::u16string m_logFileName;
  std::u16string m_logText;
  HWND m_logWindow = nullptr;
  TEmergencySaveProc m_emergencySave = nullptr;
  std::vector<std::pair<HWND, LONG_PTR>> m_frozen;
  bool m_idleWasSuspended = false;
};

// The hook in the application's exception handling: builds the info of each
// error that reaches the run loop and lets the manager handle it.
class ExceptionHook {
 public:
  ExceptionHook(Application& application, TExceptionsManager* manager);
  ~ExceptionHook();
  ExceptionHook(const ExceptionHook&) = delete;
  ExceptionHook& operator=(const ExceptionHook&) = delete;

  void handle(std::exception_ptr error);
  bool running() const { return m_running; }

 private:
  Application& m_application;
  TExceptionsManager* m_manager;
  std::function<void(std::exception_ptr)> m_previous;
  bool m_running = false;
};

// The emergency save over the core application that the shell application
// keeps: binding asks it for IQEmergencySave; the callback answers whether
// SaveAllForRecovery succeeded (false when unbound).
void bindEmergencySave(IUnknown* coreApplication);
void unbindEmergencySave();
BOOL emergencySaveOverCore();

}  // namespace shell
