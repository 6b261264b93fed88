#include "shell/app/system_errors.h"

#include <signal.h>
#include <ucontext.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace shell {
namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};
constexpr size_t kAltStackSize = 1 << 16;

struct sigaction g_previous[sizeof kSignals / sizeof kSignals[0]];
bool g_installed = false;
volatile sig_atomic_t g_handling = 0;
thread_local SystemErrorData t_lastError;
thread_local system_errors_detail::Guard* t_guard = nullptr;
thread_local void* t_altStack = nullptr;

void* instructionOf(void* context) {
#if defined(__x86_64__)
  return reinterpret_cast<void*>(static_cast<ucontext_t*>(context)->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
  return reinterpret_cast<void*>(static_cast<ucontext_t*>(context)->uc_mcontext.pc);
#else
  (void)context;
  return nullptr;
#endif
}

void onSignal(int signal, siginfo_t* info, void* context) {
  if (g_handling) _exit(SHELL_FATAL_EXIT_CODE);
  system_errors_detail::Guard* guard = t_guard;
  if (!guard) {
    // Not inside a guarded pass: let the signal take its default course.
    struct sigaction fallback{};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    raise(signal);
    return;
  }
  t_lastError.signal = signal;
  t_lastError.code = systemErrorCodeOf(signal);
  t_lastError.flags = 0;
  t_lastError.address = instructionOf(context);
  t_lastError.faultAddress = info ? info->si_addr : nullptr;
  siglongjmp(guard->buffer, 1);
}

std::string messageOf(const SystemErrorData& data) {
  char text[160];
  const char* what = "System error";
  switch (data.code) {
    case kAccessViolation:
      what = "Access violation";
      break;
    case kInPageError:
      what = "In-page error";
      break;
    case kIntegerDivideByZero:
      what = "Integer divide by zero";
      break;
    case kIllegalInstruction:
      what = "Illegal instruction";
      break;
    default:
      break;
  }
  snprintf(text, sizeof text, "%s at address %p; fault address %p", what, data.address, data.faultAddress);
  return text;
}

}  // namespace

namespace system_errors_detail {
Guard*& currentGuard() {
  return t_guard;
}
const SystemErrorData& lastError() {
  return t_lastError;
}
}  // namespace system_errors_detail

DWORD systemErrorCodeOf(int signal) {
  switch (signal) {
    case SIGSEGV:
      return kAccessViolation;
    case SIGBUS:
      return kInPageError;
    case SIGFPE:
      return kIntegerDivideByZero;
    case SIGILL:
      return kIllegalInstruction;
    default:
      return 0;
  }
}

ESystemError::ESystemError(const SystemErrorData& data) : std::runtime_error(messageOf(data)), m_data(data) {}

TExceptionRecord ESystemError::record() const {
  TExceptionRecord record{};
  record.ExceptionCode = m_data.code;
  record.ExceptionFlags = m_data.flags;
  record.ExceptionRecord = nullptr;
  record.ExceptionAddress = m_data.address;
  record.NumberParameters = 1;
  record.ExceptionInformation[0] = reinterpret_cast<ULONG_PTR>(m_data.faultAddress);
  return record;
}

void installSystemErrorHandlers() {
  if (!t_altStack) {
    t_altStack = std::malloc(kAltStackSize);
    if (t_altStack) {
      stack_t stack{};
      stack.ss_sp = t_altStack;
      stack.ss_size = kAltStackSize;
      sigaltstack(&stack, nullptr);
    }
  }
  if (g_installed) return;
  struct sigaction action{};
  action.sa_sigaction = onSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i) sigaction(kSignals[i], &action, &g_previous[i]);
  g_installed = true;
}

void removeSystemErrorHandlers() {
  if (!g_installed) return;
  for (size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i) sigaction(kSignals[i], &g_previous[i], nullptr);
  g_installed = false;
}

void setSystemErrorHandling(bool handling) {
  g_handling = handling ? 1 : 0;
}

}  // namespace shell
