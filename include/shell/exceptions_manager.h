#pragma once

// The shell's exceptions manager as the cores reach it through the shell
// application (QueryInterface for IExceptionsManager): filters by exception
// code, listeners, and the default handlings of system and language errors.
//
// A handling is (kind, flags). Kinds: 0 no visible reaction, 1 a report in
// the log window, 2 the fatal notice and the end of the process (exit code
// 33335); other kinds act as 0. Flags: 1 tell the listeners, 2 write the
// report file, 4 freeze the program's windows while handling, 8 hand the
// error on afterwards. Operations answer 0 unless said otherwise.

#include "platform/base/unknown.h"
#include "platform/com/bstr.h"
#include "platform/com/variant.h"

// {69FD9A76-7B58-4551-99D1-E20CE5F13874}
inline constexpr IID IID_IExceptionsManager = {
    0x69FD9A76, 0x7B58, 0x4551, {0x99, 0xD1, 0xE2, 0x0C, 0xE5, 0xF1, 0x38, 0x74}};
// {CBF0C2CF-8C5D-4CBF-A8AC-A2F89F387DCF}
inline constexpr IID IID_IQEmergencySave = {
    0xCBF0C2CF, 0x8C5D, 0x4CBF, {0xA8, 0xAC, 0xA2, 0xF8, 0x9F, 0x38, 0x7D, 0xCF}};

inline constexpr INT SHELL_HANDLING_NONE = 0;
inline constexpr INT SHELL_HANDLING_LOG = 1;
inline constexpr INT SHELL_HANDLING_FATAL = 2;
inline constexpr INT SHELL_HANDLE_NOTIFY = 1;
inline constexpr INT SHELL_HANDLE_REPORT = 2;
inline constexpr INT SHELL_HANDLE_FREEZE = 4;
inline constexpr INT SHELL_HANDLE_PASS_ON = 8;
// Matched codes besides a system exception's own code.
inline constexpr INT SHELL_EXCEPTION_LANGUAGE = -1;
inline constexpr INT SHELL_EXCEPTION_ANY = -2;
// The exit code of the fatal notice.
inline constexpr int SHELL_FATAL_EXIT_CODE = 33335;

// A system error as the shell captured it: our signal data in the layout of
// a system exception record (code, flags, nested record, address, then the
// fault address as the first parameter).
struct TExceptionRecord {
  DWORD ExceptionCode;
  DWORD ExceptionFlags;
  TExceptionRecord* ExceptionRecord;
  void* ExceptionAddress;
  DWORD NumberParameters;
  ULONG_PTR ExceptionInformation[15];
};

struct TExceptionInfo {
  BSTR ClassName;
  BSTR Message;
  void* Address;
  BSTR ModuleName;
  INT_PTR ModuleOffset;
  // A copy owned by the info's holder; null for a language error.
  TExceptionRecord* ExceptionRecord;
};

// A listener's first own operation; its result is ignored. Setting *stop
// keeps the later listeners from being called.
struct IExceptionListener : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE OnException(INT code, TExceptionInfo* info, VARIANT_BOOL* stop) = 0;

 protected:
  ~IExceptionListener() = default;
};

// Answers true when the open documents were saved for recovery.
using TEmergencySaveProc = BOOL (*)();

struct IExceptionsManager : IUnknown {
  // Replaces the newest filter for the code and answers 101, else appends one.
  virtual HRESULT STDMETHODCALLTYPE AddFilter(INT code, INT kind, INT flags) = 0;  // slot 3
  // 1 when no filter has the code.
  virtual HRESULT STDMETHODCALLTYPE RemoveFilter(INT code) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddListener(IUnknown* listener) = 0;
  // 1 when the listener was not in the list.
  virtual HRESULT STDMETHODCALLTYPE RemoveListener(IUnknown* listener) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetExceptionInfoPtr(TExceptionInfo** info) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetSystemHandling(INT* kind, INT* flags) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetSystemHandling(INT kind, INT flags) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetLanguageHandling(INT* kind, INT* flags) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetLanguageHandling(INT kind, INT flags) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetLogFileName(BSTR* name) = 0;
  // Keeps only the last component of the path.
  virtual HRESULT STDMETHODCALLTYPE SetLogFileName(const OLECHAR* path) = 0;  // slot 13

 protected:
  ~IExceptionsManager() = default;
};

// Answered by a core's application object.
struct IQEmergencySave : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SaveAllForRecovery() = 0;

 protected:
  ~IQEmergencySave() = default;
};
