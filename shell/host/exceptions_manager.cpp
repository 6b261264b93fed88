#include "shell/host/exceptions_manager.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/base/codepage.h"
#include "platform/base/loader.h"
#include "platform/base/sync.h"
#include "platform/user/message_box.h"
#include "platform/user/queue.h"
#include "shell/app/message_box.h"
#include "shell/app/system_errors.h"
#include "shell/host/folder_helpers.h"

namespace shell {
namespace {

constexpr HRESULT kFilterReplaced = 101;
constexpr char16_t kLogWindowClass[] = u"TDlgLogException";
constexpr char16_t kHintWindowClass[] = u"THintWindow";

std::u16string_view bstrView(BSTR text) {
  return text ? std::u16string_view(text, SysStringLen(text)) : std::u16string_view();
}

BSTR copyBstr(BSTR text) {
  return text ? SysAllocStringLen(text, SysStringLen(text)) : nullptr;
}

BSTR allocUtf8(const std::string& text) {
  const std::u16string wide = platform::fromUtf8(text);
  return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

std::string hex8(unsigned long long value) {
  char text[24];
  snprintf(text, sizeof text, "%08llX", value);
  return text;
}

std::string demangle(const char* name) {
  int status = 0;
  char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  std::string result = status == 0 && readable ? readable : name;
  std::free(readable);
  return result;
}

const char* systemErrorClass(DWORD code) {
  switch (code) {
    case kAccessViolation:
      return "EAccessViolation";
    case kInPageError:
      return "EInPageError";
    case kIntegerDivideByZero:
      return "EDivByZero";
    case kIllegalInstruction:
      return "EIllegalInstruction";
    default:
      return "ESystemError";
  }
}

int signalOfCode(DWORD code) {
  switch (code) {
    case kAccessViolation:
      return SIGSEGV;
    case kInPageError:
      return SIGBUS;
    case kIntegerDivideByZero:
      return SIGFPE;
    case kIllegalInstruction:
      return SIGILL;
    default:
      return SIGABRT;
  }
}

// Keeps digits and '-' of a date or time text.
std::string digitsAndDashes(const char* text) {
  std::string kept;
  for (const char* p = text; *p; ++p) {
    if ((*p >= '0' && *p <= '9') || *p == '-') kept.push_back(*p);
  }
  return kept;
}

std::string defaultReportFolder() {
  return platform::toUtf8(GetShellUserDirectory(1, false)) + "Log/";
}

void defaultFatalNotice() {
  std::u16string text =
      u"VYN Office \u9047\u5230\u95EE\u9898\u9700\u8981\u5173\u95ED\uFF0C\u5BF9\u4E8E\u7ED9\u60A8\u9020\u6210"
      u"\u7684\u4E0D\u4FBF\u6211\u4EEC\u6DF1\u8868\u6B49\u610F\u3002\n"
      u"\u5DF2\u5BF9\u6B63\u5728\u64CD\u4F5C\u7684\u6587\u4EF6\u8FDB\u884C\u4E86\u6700\u5927\u7A0B\u5EA6\u7684"
      u"\u6062\u590D\uFF0C\u8BF7\u67E5\u770B \u5907\u4EFD\u6587\u4EF6\u5939";
  try {
    text += u": " + GetShellUserDirectory(3, false);
  } catch (...) {
    // Without the office module the notice names no folder.
  }
  ShellMessageBox(text, platform::fromUtf8(kFatalNoticeCaption), MB_OK | MB_ICONERROR);
}

LRESULT CALLBACK frozenProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window, message, wParam, lParam);
}

struct FreezeContext {
  HWND except;
  std::vector<std::pair<HWND, LONG_PTR>>* saved;
};

// Gives one window a procedure that only does the default processing; the
// application window and hint windows keep theirs.
void freezeSingle(HWND window, FreezeContext& context) {
  if (window == context.except) return;
  char16_t className[32] = {};
  GetClassNameW(window, className, 32);
  if (std::u16string_view(className) == kHintWindowClass) return;
  const LONG_PTR old = SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&frozenProc));
  if (old) context.saved->emplace_back(window, old);
}

BOOL CALLBACK freezeChild(HWND window, LPARAM parameter) {
  freezeSingle(window, *reinterpret_cast<FreezeContext*>(parameter));
  return TRUE;
}

// A top-level window and, through EnumChildWindows, its whole tree.
BOOL CALLBACK freezeTopLevel(HWND window, LPARAM parameter) {
  freezeSingle(window, *reinterpret_cast<FreezeContext*>(parameter));
  EnumChildWindows(window, freezeChild, parameter);
  return TRUE;
}

IQEmergencySave* g_emergencySave = nullptr;

}  // namespace

// TExceptionsManager ---------------------------------------------------------

TExceptionsManager* TExceptionsManager::Create(Application* application) {
  return new TExceptionsManager(application);
}

TExceptionsManager::TExceptionsManager(Application* application)
    : reportFolder(defaultReportFolder),
      showFatalNotice(defaultFatalNotice),
      endProcess([](int code) { _exit(code); }),
      m_application(application),
      m_logFileName(defaultLogFileName(time(nullptr))) {}

TExceptionsManager::~TExceptionsManager() {
  clearInfo();
  for (IUnknown* listener : m_listeners) listener->Release();
  if (m_logWindow && IsWindow(m_logWindow)) DestroyWindow(m_logWindow);
}

std::u16string TExceptionsManager::defaultLogFileName(time_t moment) {
  tm local{};
  localtime_r(&moment, &local);
  char date[32], clock[32];
  strftime(date, sizeof date, "%Y-%m-%d", &local);
  strftime(clock, sizeof clock, "%H-%M-%S", &local);
  return platform::fromUtf8("Expt_" + digitsAndDashes(date) + "_" + digitsAndDashes(clock) + ".txt");
}

void TExceptionsManager::clearInfo() {
  SysFreeString(m_info.ClassName);
  SysFreeString(m_info.Message);
  SysFreeString(m_info.ModuleName);
  delete m_info.ExceptionRecord;
  m_info = TExceptionInfo{};
}

HRESULT TExceptionsManager::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (iid != IID_IUnknown && iid != IID_IExceptionsManager) return E_NOINTERFACE;
  *object = static_cast<IExceptionsManager*>(this);
  AddRef();
  return S_OK;
}

HRESULT TExceptionsManager::AddFilter(INT code, INT kind, INT flags) {
  for (auto it = m_filters.rbegin(); it != m_filters.rend(); ++it) {
    if (it->code == code) {
      it->kind = kind;
      it->flags = flags;
      return kFilterReplaced;
    }
  }
  m_filters.push_back({code, kind, flags});
  return S_OK;
}

HRESULT TExceptionsManager::RemoveFilter(INT code) {
  for (size_t i = m_filters.size(); i-- > 0;) {
    if (m_filters[i].code == code) {
      m_filters.erase(m_filters.begin() + static_cast<std::ptrdiff_t>(i));
      return S_OK;
    }
  }
  return 1;
}

HRESULT TExceptionsManager::AddListener(IUnknown* listener) {
  if (!listener) return E_POINTER;
  listener->AddRef();
  m_listeners.push_back(listener);
  return S_OK;
}

HRESULT TExceptionsManager::RemoveListener(IUnknown* listener) {
  for (auto it = m_listeners.begin(); it != m_listeners.end(); ++it) {
    if (*it == listener) {
      m_listeners.erase(it);
      listener->Release();
      return S_OK;
    }
  }
  return 1;
}

HRESULT TExceptionsManager::GetExceptionInfoPtr(TExceptionInfo** info) {
  if (!info) return E_POINTER;
  *info = &m_info;
  return S_OK;
}

HRESULT TExceptionsManager::GetSystemHandling(INT* kind, INT* flags) {
  if (!kind || !flags) return E_POINTER;
  *kind = m_system.kind;
  *flags = m_system.flags;
  return S_OK;
}

HRESULT TExceptionsManager::SetSystemHandling(INT kind, INT flags) {
  m_system = {kind, flags};
  return S_OK;
}

HRESULT TExceptionsManager::GetLanguageHandling(INT* kind, INT* flags) {
  if (!kind || !flags) return E_POINTER;
  *kind = m_language.kind;
  *flags = m_language.flags;
  return S_OK;
}

HRESULT TExceptionsManager::SetLanguageHandling(INT kind, INT flags) {
  m_language = {kind, flags};
  return S_OK;
}

HRESULT TExceptionsManager::GetLogFileName(BSTR* name) {
  if (!name) return E_POINTER;
  *name = SysAllocStringLen(m_logFileName.data(), static_cast<UINT>(m_logFileName.size()));
  return S_OK;
}

HRESULT TExceptionsManager::SetLogFileName(const OLECHAR* path) {
  try {
    std::u16string_view text = path ? std::u16string_view(path) : std::u16string_view();
    const size_t slash = text.find_last_of(u"/\\");
    m_logFileName.assign(slash == std::u16string_view::npos ? text : text.substr(slash + 1));
    return S_OK;
  } catch (...) {
    return E_UNEXPECTED;
  }
}

HRESULT TExceptionsManager::GetExceptionInfo(TExceptionInfo* info) {
  if (!info) return E_POINTER;
  *info = m_info;
  return S_OK;
}

HRESULT TExceptionsManager::SetExceptionInfo(const TExceptionInfo* info) {
  if (!info) return E_POINTER;
  TExceptionInfo copy{};
  copy.ClassName = copyBstr(info->ClassName);
  copy.Message = copyBstr(info->Message);
  copy.Address = info->Address;
  copy.ModuleName = copyBstr(info->ModuleName);
  copy.ModuleOffset = info->ModuleOffset;
  copy.ExceptionRecord = info->ExceptionRecord ? new TExceptionRecord(*info->ExceptionRecord) : nullptr;
  clearInfo();
  m_info = copy;
  return S_OK;
}

HRESULT TExceptionsManager::GetEmergencySave(TEmergencySaveProc* callback) {
  if (!callback) return E_POINTER;
  *callback = m_emergencySave;
  return S_OK;
}

HRESULT TExceptionsManager::SetEmergencySave(TEmergencySaveProc callback) {
  m_emergencySave = callback;
  return S_OK;
}

HRESULT TExceptionsManager::SelectHandling() {
  if (!m_info.ExceptionRecord) {
    m_matchedCode = SHELL_EXCEPTION_LANGUAGE;
    m_selected = m_language;
    return 1;
  }
  const INT code = static_cast<INT>(m_info.ExceptionRecord->ExceptionCode);
  for (INT wanted : {code, SHELL_EXCEPTION_ANY}) {
    for (auto it = m_filters.rbegin(); it != m_filters.rend(); ++it) {
      if (it->code == wanted) {
        m_matchedCode = wanted;
        m_selected = {it->kind, it->flags};
        return S_OK;
      }
    }
  }
  m_matchedCode = code;
  m_selected = m_system;
  return 1;
}

std::vector<std::string> TExceptionsManager::reportLines() const {
  std::vector<std::string> lines;
  auto add = [&lines](const char* label, const std::string& value) {
    lines.emplace_back(label);
    lines.push_back("  " + value);
  };
  add("Exception ClassName:", platform::toUtf8(bstrView(m_info.ClassName)));
  add("Exception Message:", platform::toUtf8(bstrView(m_info.Message)));
  add("Exception Address:", hex8(reinterpret_cast<uintptr_t>(m_info.Address)));
  add("Exception Module:", platform::toUtf8(bstrView(m_info.ModuleName)));
  add("Exception Offset of Module:", hex8(static_cast<unsigned long long>(m_info.ModuleOffset)));
  if (const TExceptionRecord* record = m_info.ExceptionRecord) {
    add("Exception Recode - Code:", hex8(record->ExceptionCode));
    add("Exception Recode - Flags:", hex8(record->ExceptionFlags));
    add("Exception Recode - ExceptionRecord:", hex8(reinterpret_cast<uintptr_t>(record->ExceptionRecord)));
    add("Exception Recode - Address:", hex8(reinterpret_cast<uintptr_t>(record->ExceptionAddress)));
    add("Exception Recode - NumberParameters:", hex8(record->NumberParameters));
    std::string information;
    for (int i = 0; i < 15; ++i) {
      char word[24];
      snprintf(word, sizeof word, "%llx", static_cast<unsigned long long>(record->ExceptionInformation[i]));
      information += word;
      information += i < 14 ? ", " : ".";
    }
    add("Exception Recode - Information:", information);
  }
  for (int i = 0; i < 4; ++i) lines.emplace_back();
  return lines;
}

void TExceptionsManager::writeReport() {
  const std::filesystem::path folder = reportFolder ? reportFolder() : defaultReportFolder();
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  const std::filesystem::path file = folder / platform::toUtf8(m_logFileName);
  std::string content;
  if (std::filesystem::exists(file)) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot read the exception report " + file.string());
    content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!content.empty() && content.back() != '\n') content += '\n';
  }
  for (const std::string& line : reportLines()) content += line + "\n";
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  if (!out) throw std::runtime_error("Cannot write the exception report " + file.string());
}

void TExceptionsManager::showInLogWindow() {
  for (const std::string& line : reportLines()) {
    m_logText += platform::fromUtf8(line);
    m_logText += u"\r\n";
  }
  if (!m_logWindow && registerShellWindowClass(kLogWindowClass)) {
    m_logWindow = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kLogWindowClass, u"Exception Hint Log",
                                  WS_POPUP | WS_CAPTION | WS_THICKFRAME, 0, 0, 480, 320, nullptr, nullptr, nullptr,
                                  nullptr);
  }
  if (m_logWindow) ShowWindow(m_logWindow, SW_SHOWNOACTIVATE);
}

void TExceptionsManager::freezeWindows() {
  FreezeContext context{m_application ? m_application->handle() : nullptr, &m_frozen};
  EnumThreadWindows(GetCurrentThreadId(), freezeTopLevel, reinterpret_cast<LPARAM>(&context));
  if (m_application) {
    m_idleWasSuspended = m_application->loop().idleHandlersSuspended();
    m_application->loop().setIdleHandlersSuspended(true);
  }
}

void TExceptionsManager::thawWindows() {
  for (auto it = m_frozen.rbegin(); it != m_frozen.rend(); ++it) {
    if (IsWindow(it->first)) SetWindowLongPtrW(it->first, GWLP_WNDPROC, it->second);
  }
  m_frozen.clear();
  if (m_application) m_application->loop().setIdleHandlersSuspended(m_idleWasSuspended);
}

HRESULT TExceptionsManager::HandleException() {
  const Handling handling = m_selected;
  if (handling.kind == SHELL_HANDLING_NONE && handling.flags == 0) return S_OK;
  const bool freeze = (handling.flags & SHELL_HANDLE_FREEZE) != 0;
  struct Thaw {
    TExceptionsManager* manager;
    bool active;
    ~Thaw() {
      if (active) manager->thawWindows();
    }
  } thaw{this, freeze};
  if (freeze) freezeWindows();
  if (m_emergencySave) m_emergencySave();
  if (handling.flags & SHELL_HANDLE_REPORT) writeReport();
  if (handling.flags & SHELL_HANDLE_NOTIFY) {
    VARIANT_BOOL stop = VARIANT_FALSE;
    const std::vector<IUnknown*> listeners = m_listeners;
    for (IUnknown* listener : listeners) {
      reinterpret_cast<IExceptionListener*>(listener)->OnException(m_matchedCode, &m_info, &stop);
      if (stop != VARIANT_FALSE) break;
    }
  }
  if (handling.kind == SHELL_HANDLING_LOG) showInLogWindow();
  if (handling.kind == SHELL_HANDLING_FATAL) {
    if (showFatalNotice) showFatalNotice();
    if (endProcess) endProcess(SHELL_FATAL_EXIT_CODE);
  }
  if (handling.flags & SHELL_HANDLE_PASS_ON) {
    if (freeze) thawWindows();
    thaw.active = false;
    removeSystemErrorHandlers();
    if (m_info.ExceptionRecord) {
      const int signal = signalOfCode(m_info.ExceptionRecord->ExceptionCode);
      struct sigaction fallback{};
      fallback.sa_handler = SIG_DFL;
      sigemptyset(&fallback.sa_mask);
      sigaction(signal, &fallback, nullptr);
      raise(signal);
    } else if (currentError) {
      // Raised again with no handler left: the run time ends the program.
      const std::exception_ptr error = currentError;
      [error]() noexcept { std::rethrow_exception(error); }();
    }
  }
  return S_OK;
}

// ExceptionHook ----------------------------------------------------------------

ExceptionHook::ExceptionHook(Application& application, TExceptionsManager* manager)
    : m_application(application), m_manager(manager) {
  m_manager->AddRef();
  m_previous = application.loop().handleException;
  application.loop().handleException = [this](std::exception_ptr error) { handle(error); };
}

ExceptionHook::~ExceptionHook() {
  m_application.loop().handleException = m_previous;
  m_manager->Release();
}

void ExceptionHook::handle(std::exception_ptr error) {
  if (m_running) return;  // invariant 1: dropped while a handling runs
  m_running = true;
  setSystemErrorHandling(true);
  struct Clear {
    ExceptionHook* hook;
    ~Clear() {
      hook->m_running = false;
      setSystemErrorHandling(false);
      hook->m_manager->currentError = nullptr;
    }
  } clear{this};

  std::string className = "Exception", message;
  TExceptionRecord record{};
  bool system = false;
  try {
    std::rethrow_exception(error);
  } catch (const ESystemError& e) {
    className = systemErrorClass(e.data().code);
    message = e.what();
    record = e.record();
    system = true;
  } catch (const std::exception& e) {
    className = demangle(typeid(e).name());
    message = e.what();
  } catch (...) {
    message = "Unknown error";
  }

  TExceptionInfo info{};
  info.ClassName = allocUtf8(className);
  info.Message = allocUtf8(message);
  info.Address = system ? record.ExceptionAddress : nullptr;
  Dl_info where{};
  if (info.Address && dladdr(info.Address, &where) && where.dli_fname && where.dli_fbase) {
    info.ModuleName = allocUtf8(where.dli_fname);
    info.ModuleOffset = static_cast<INT_PTR>(static_cast<char*>(info.Address) - static_cast<char*>(where.dli_fbase));
  } else {
    info.ModuleName = allocUtf8(platform::modulePath(GetModuleHandleW(nullptr)));
    info.ModuleOffset = info.Address ? reinterpret_cast<INT_PTR>(info.Address) - 0x1000 : 0;
  }
  info.ExceptionRecord = system ? &record : nullptr;
  m_manager->SetExceptionInfo(&info);
  SysFreeString(info.ClassName);
  SysFreeString(info.Message);
  SysFreeString(info.ModuleName);
  m_manager->currentError = error;
  m_manager->SelectHandling();
  m_manager->HandleException();
}

// Emergency save -------------------------------------------------------------------

void bindEmergencySave(IUnknown* coreApplication) {
  unbindEmergencySave();
  if (coreApplication) {
    coreApplication->QueryInterface(IID_IQEmergencySave, reinterpret_cast<void**>(&g_emergencySave));
  }
}

void unbindEmergencySave() {
  if (g_emergencySave) g_emergencySave->Release();
  g_emergencySave = nullptr;
}

BOOL emergencySaveOverCore() {
  return g_emergencySave && SUCCEEDED(g_emergencySave->SaveAllForRecovery()) ? TRUE : FALSE;
}

}  // namespace shell
