#pragma once

// One message queue per thread, made on the thread's first call. Posted
// messages keep their order; WM_PAINT and WM_TIMER are made when the queue
// holds nothing else, and WM_QUIT only when nothing else is left. A message
// sent from another thread runs on the receiving thread inside its
// PeekMessageW, GetMessageW, WaitMessage or a SendMessageW of its own.

#include "platform/user/window.h"

using TIMERPROC = void(CALLBACK*)(HWND, UINT, UINT_PTR, DWORD);
using SENDASYNCPROC = void(CALLBACK*)(HWND, UINT, ULONG_PTR, LRESULT);

constexpr UINT USER_TIMER_MINIMUM = 0x0000000A;
constexpr UINT USER_TIMER_MAXIMUM = 0x7FFFFFFF;

QZ_EXPORT BOOL PostMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
QZ_EXPORT BOOL PostMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
QZ_EXPORT BOOL PostThreadMessageW(DWORD idThread, UINT Msg, WPARAM wParam, LPARAM lParam);
QZ_EXPORT LRESULT SendMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
QZ_EXPORT LRESULT SendMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
QZ_EXPORT LRESULT SendMessageTimeoutW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam, UINT fuFlags, UINT uTimeout,
                                      PDWORD_PTR lpdwResult);
QZ_EXPORT BOOL SendNotifyMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
QZ_EXPORT BOOL PeekMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg);
QZ_EXPORT BOOL PeekMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg);
QZ_EXPORT BOOL GetMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax);
QZ_EXPORT BOOL GetMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax);
QZ_EXPORT BOOL WaitMessage();
QZ_EXPORT BOOL TranslateMessage(const MSG* lpMsg);
QZ_EXPORT LRESULT DispatchMessageW(const MSG* lpMsg);
QZ_EXPORT LRESULT DispatchMessageA(const MSG* lpMsg);
QZ_EXPORT void PostQuitMessage(int nExitCode);
QZ_EXPORT BOOL InSendMessage();
QZ_EXPORT BOOL ReplyMessage(LRESULT lResult);
QZ_EXPORT DWORD GetQueueStatus(UINT flags);
QZ_EXPORT LONG GetMessageTime();
QZ_EXPORT DWORD GetMessagePos();

// Registered messages and clipboard formats share one table of names: each
// name (compared without regard to case) has one number from 0xC000 to 0xFFFF.
QZ_EXPORT UINT RegisterWindowMessageW(LPCWSTR lpString);
QZ_EXPORT UINT RegisterWindowMessageA(LPCSTR lpString);

// Window timers: WM_TIMER arrives when the queue is otherwise empty and the
// period has passed; a late timer gives one message, not a burst.
QZ_EXPORT UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc);
QZ_EXPORT BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent);

namespace platform {

// What a thread's queue asks of an outside event loop (the shell's Qt loop):
// PeekMessageW lets it run the events it has ready, WaitMessage lets it wait
// for its own events or a wake-up, whichever comes first. `wake` is called
// from any thread when a message arrives for this thread.
class MessagePump {
 public:
  virtual ~MessagePump() = default;
  virtual void processPending() = 0;
  virtual void waitForMore(DWORD timeoutMs) = 0;
  virtual void wake() = 0;
};

// Installs (or with nullptr removes) the pump of the calling thread. The pump
// must outlive its installation.
PLATFORM_API void setThreadMessagePump(MessagePump* pump);

}  // namespace platform
