#pragma once

// A window class for tests that records every message its windows receive
// and answers what a test scripts.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/user/queue.h"

namespace testing_user {

struct Received {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

struct Recorder {
  std::vector<Received> log;
  std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)> handler;
  std::vector<UINT> messages() const {
    std::vector<UINT> out;
    for (auto& r : log) out.push_back(r.message);
    return out;
  }
  std::vector<UINT> only(std::initializer_list<UINT> wanted) const {
    std::vector<UINT> out;
    for (auto& r : log)
      for (UINT w : wanted)
        if (r.message == w) out.push_back(r.message);
    return out;
  }
};

// One recorder per thread, so that windows of other threads log apart.
inline Recorder*& currentRecorder() {
  static Recorder* shared = nullptr;
  return shared;
}

inline LRESULT CALLBACK recordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* rec = reinterpret_cast<Recorder*>(GetWindowLongPtrW(hwnd, 0));
  if (rec == nullptr) rec = currentRecorder();
  if (rec) {
    rec->log.push_back(Received{hwnd, msg, wParam, lParam});
    LRESULT result = 0;
    if (rec->handler && rec->handler(hwnd, msg, wParam, lParam, &result)) return result;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

inline const char16_t* registerRecordingClass(const char16_t* name, UINT style = 0) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = style;
  wc.lpfnWndProc = recordingProc;
  wc.cbWndExtra = sizeof(LONG_PTR);
  wc.lpszClassName = name;
  RegisterClassExW(&wc);  // a second registration of the same name fails harmlessly
  return name;
}

// Makes a window whose messages go to `rec` (set in the extra bytes before
// anything but creation arrives).
inline HWND makeWindow(Recorder* rec, DWORD style = WS_OVERLAPPEDWINDOW, HWND parent = nullptr,
                       RECT r = RECT{10, 20, 210, 170}, const char16_t* cls = nullptr) {
  if (cls == nullptr) cls = registerRecordingClass(u"TestRecording");
  Recorder* saved = currentRecorder();
  currentRecorder() = rec;
  HWND hwnd = CreateWindowExW(0, cls, u"test", style, r.left, r.top, r.right - r.left, r.bottom - r.top, parent,
                              nullptr, nullptr, nullptr);
  currentRecorder() = saved;
  if (hwnd) SetWindowLongPtrW(hwnd, 0, reinterpret_cast<LONG_PTR>(rec));
  return hwnd;
}

// Takes every message that is ready and dispatches it.
inline int pumpAll() {
  MSG msg;
  int n = 0;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) break;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    ++n;
  }
  return n;
}

}  // namespace testing_user
