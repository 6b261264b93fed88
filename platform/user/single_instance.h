#pragma once

// The single-instance channel. The first instance of a program listens on a
// Unix-domain socket whose name comes from the program's registered message
// name; a later instance hands it its file list and ends.
//
// What the channel guarantees:
//  - the socket lives in $XDG_RUNTIME_DIR when that is a private folder of the
//    user, else in a folder of the user's cache that is made private (0700);
//  - the listener accepts only peers of its own user, at most 1 MiB of
//    payload, and reads it within a time limit;
//  - the payload is UTF-8 bytes (each file name followed by CR LF), handed to
//    the application window as WM_COPYDATA on that window's own thread;
//  - the sender waits at most its time limit and answers false when nobody
//    took the list, so a hung first instance never hangs a new one.
//
// Wire format, sender to listener: "QZSI", the payload length (32 bits, little
// endian), the payload. Listener to sender: one byte, 1 when the application
// window took the list (answered 1), else 0.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/user/window.h"

namespace platform {

constexpr size_t kSingleInstanceMaxPayload = 1 << 20;

// The socket's path for a registered message name, or "" when no private
// folder can be had.
PLATFORM_API std::string singleInstanceSocketPath(std::u16string_view messageName);

// The hand-over payload of a file list: each name in UTF-8, then CR LF.
PLATFORM_API std::string singleInstancePayload(const std::vector<std::u16string>& files);

class PLATFORM_API SingleInstanceListener {
 public:
  SingleInstanceListener();
  ~SingleInstanceListener();
  SingleInstanceListener(const SingleInstanceListener&) = delete;
  SingleInstanceListener& operator=(const SingleInstanceListener&) = delete;

  // Listens for `messageName`. Each received list is first offered as the
  // registered message (a window that answers 0 is terminating and the
  // sender is told no), then sent as WM_COPYDATA. False when another instance
  // already listens or the socket cannot be made.
  bool start(std::u16string_view messageName, HWND appWindow);
  void stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

// Hands a payload to the running instance. True when it took the list.
PLATFORM_API bool handOverToRunningInstance(std::u16string_view messageName, std::string_view payload,
                                            DWORD timeoutMs = 2000);

}  // namespace platform
