#pragma once

// The core's loop hook: the run loop offers it every message first, gives it
// three idle passes and tells it before the thread waits. Flags are
// VARIANT_BOOLs that the shell presets before each call and reads after it;
// the HRESULTs are not examined. The core installs its hook through the shell
// application's IShellLoopHookHost.

#include "platform/base/unknown.h"
#include "platform/com/variant.h"
#include "platform/user/messages.h"

// {82499F40-222E-47C8-A9E1-8B738609F2DA}
inline constexpr IID IID_IShellLoopHookHost = {
    0x82499F40, 0x222E, 0x47C8, {0xA9, 0xE1, 0x8B, 0x73, 0x86, 0x09, 0xF2, 0xDA}};
// {5B0E4C7A-2D1F-4E8B-9A63-7C1D2E3F4A5B}
inline constexpr IID IID_IShellLoopHook = {0x5B0E4C7A, 0x2D1F, 0x4E8B, {0x9A, 0x63, 0x7C, 0x1D, 0x2E, 0x3F, 0x4A, 0x5B}};

// Idle kinds of OnIdle, in the order the shell calls them.
inline constexpr INT SHELL_IDLE_FIRST = 0;
inline constexpr INT SHELL_IDLE_SECOND = 2;
inline constexpr INT SHELL_IDLE_LAST = 1;

struct IShellLoopHook : IUnknown {
  // Asked before each message; *continueLoop 0 ends the run loop (loop id -1).
  virtual HRESULT STDMETHODCALLTYPE ContinueLoop(INT loopId, VARIANT_BOOL* continueLoop) = 0;  // slot 3
  // Idle pass of a kind; *more 0 stops the later kinds of this pass.
  virtual HRESULT STDMETHODCALLTYPE OnIdle(INT kind, VARIANT_BOOL* more) = 0;  // slot 4
  virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0;                            // slot 5, not called
  virtual HRESULT STDMETHODCALLTYPE OnAppActivate() = 0;                        // slot 6
  // *handled non-zero: the message goes nowhere else.
  virtual HRESULT STDMETHODCALLTYPE PreTranslateMessage(MSG* message, VARIANT_BOOL* handled) = 0;  // slot 7
  virtual HRESULT STDMETHODCALLTYPE OnModalState(INT entering) = 0;  // slot 8: -1 entering, 0 leaving
  virtual HRESULT STDMETHODCALLTYPE BeforeWait() = 0;                // slot 9

 protected:
  ~IShellLoopHook() = default;
};

struct IShellLoopHookHost : IUnknown {
  // The installed hook with a reference, or null.
  virtual HRESULT STDMETHODCALLTYPE GetLoopHook(IShellLoopHook** hook) = 0;  // slot 3
  // Replaces the hook; null removes it.
  virtual HRESULT STDMETHODCALLTYPE SetLoopHook(IShellLoopHook* hook) = 0;  // slot 4

 protected:
  ~IShellLoopHookHost() = default;
};
