#pragma once

// System errors (a bad memory access, a bus error, an integer division by
// zero, an illegal instruction) caught on the user-interface thread and
// turned into a C++ exception back on the run loop's stack, so that they
// reach the exceptions manager like any other error of a message handler.
//
// Invariants:
//   1. The signal handlers run on an alternate stack, so a stack overflow
//      is caught too.
//   2. A signal outside a guarded pass is not ours to handle: the default
//      action runs (the process ends by the signal).
//   3. A signal while an error is being handled ends the process at once
//      with the fatal exit code.

#include <csetjmp>
#include <stdexcept>
#include <string>

#include "include/shell/exceptions_manager.h"

namespace shell {

// System exception codes of the signals.
inline constexpr DWORD kAccessViolation = 0xC0000005;
inline constexpr DWORD kInPageError = 0xC0000006;
inline constexpr DWORD kIntegerDivideByZero = 0xC0000094;
inline constexpr DWORD kIllegalInstruction = 0xC000001D;

struct SystemErrorData {
  int signal = 0;
  DWORD code = 0;
  DWORD flags = 0;
  void* address = nullptr;       // the instruction that failed
  void* faultAddress = nullptr;  // the memory it touched
};

class ESystemError : public std::runtime_error {
 public:
  explicit ESystemError(const SystemErrorData& data);
  const SystemErrorData& data() const { return m_data; }
  // The record as the manager keeps it: the fault address is parameter 0.
  TExceptionRecord record() const;

 private:
  SystemErrorData m_data;
};

DWORD systemErrorCodeOf(int signal);

// Installs the handlers for SIGSEGV, SIGBUS, SIGFPE and SIGILL with an
// alternate stack for the calling thread. Safe to call more than once.
void installSystemErrorHandlers();
// Puts the handlers back as they were before the first install.
void removeSystemErrorHandlers();
// Marks that an error is being handled (invariant 3).
void setSystemErrorHandling(bool handling);

namespace system_errors_detail {
struct Guard {
  sigjmp_buf buffer;
  Guard* outer;
};
Guard*& currentGuard();
const SystemErrorData& lastError();
}  // namespace system_errors_detail

// Runs the function; a system error inside it comes back as ESystemError.
template <typename F>
void guardSystemErrors(F&& function) {
  using namespace system_errors_detail;
  Guard guard;
  guard.outer = currentGuard();
  if (sigsetjmp(guard.buffer, 1) != 0) {
    currentGuard() = guard.outer;
    throw ESystemError(lastError());
  }
  currentGuard() = &guard;
  try {
    function();
  } catch (...) {
    currentGuard() = guard.outer;
    throw;
  }
  currentGuard() = guard.outer;
}

}  // namespace shell
