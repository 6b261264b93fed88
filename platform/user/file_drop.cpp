#include "platform/user/file_drop.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>

#include "platform/base/codepage.h"
#include "platform/user/queue.h"

namespace {

struct Drop {
  std::vector<std::u16string> files;
  POINT point{};
};

struct Drops {
  std::mutex mutex;
  std::set<Drop*> live;
};

Drops& drops() {
  static Drops* d = new Drops;
  return *d;
}

// The drop behind a handle, only while it is live.
template <typename F>
auto withDrop(HDROP handle, F f) -> decltype(f(std::declval<Drop&>())) {
  Drops& d = drops();
  std::lock_guard<std::mutex> lock(d.mutex);
  auto* drop = reinterpret_cast<Drop*>(handle);
  if (!d.live.count(drop)) return decltype(f(*drop)){};
  return f(*drop);
}

}  // namespace

void DragAcceptFiles(HWND hwnd, BOOL accept) {
  LONG_PTR ex = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
  SetWindowLongPtrW(hwnd, GWL_EXSTYLE, accept ? (ex | WS_EX_ACCEPTFILES) : (ex & ~LONG_PTR{WS_EX_ACCEPTFILES}));
}

UINT DragQueryFileW(HDROP handle, UINT index, LPWSTR buffer, UINT cch) {
  return withDrop(handle, [&](Drop& drop) -> UINT {
    if (index == 0xFFFFFFFF) return static_cast<UINT>(drop.files.size());
    if (index >= drop.files.size()) return 0;
    const std::u16string& name = drop.files[index];
    if (buffer == nullptr) return static_cast<UINT>(name.size());
    if (cch == 0) return 0;
    size_t n = std::min<size_t>(name.size(), cch - 1);
    std::copy_n(name.data(), n, buffer);
    buffer[n] = 0;
    return static_cast<UINT>(n);
  });
}

UINT DragQueryFileA(HDROP handle, UINT index, LPSTR buffer, UINT cch) {
  if (index == 0xFFFFFFFF) return DragQueryFileW(handle, index, nullptr, 0);
  UINT length = DragQueryFileW(handle, index, nullptr, 0);
  std::u16string wide(length, u'\0');
  if (length == 0 || DragQueryFileW(handle, index, wide.data(), length + 1) != length) return 0;
  std::string acp = platform::wideToAcp(wide);
  if (buffer == nullptr) return static_cast<UINT>(acp.size());
  if (cch == 0) return 0;
  size_t n = std::min<size_t>(acp.size(), cch - 1);
  std::memcpy(buffer, acp.data(), n);
  buffer[n] = 0;
  return static_cast<UINT>(n);
}

BOOL DragQueryPoint(HDROP handle, LPPOINT point) {
  return withDrop(handle, [&](Drop& drop) -> BOOL {
    if (point) *point = drop.point;
    return TRUE;
  });
}

void DragFinish(HDROP handle) {
  Drops& d = drops();
  std::lock_guard<std::mutex> lock(d.mutex);
  auto* drop = reinterpret_cast<Drop*>(handle);
  if (d.live.erase(drop)) delete drop;
}

namespace platform {

HWND deliverFileDrop(HWND window, POINT clientPoint, const std::vector<std::u16string>& files) {
  HWND target = window;
  while (target != nullptr && !(GetWindowLongPtrW(target, GWL_EXSTYLE) & WS_EX_ACCEPTFILES)) {
    if (!(GetWindowLongPtrW(target, GWL_STYLE) & WS_CHILD)) return nullptr;
    target = GetParent(target);
  }
  if (target == nullptr || files.empty()) return nullptr;
  auto drop = std::make_unique<Drop>();
  drop->files = files;
  drop->point = clientPoint;
  MapWindowPoints(window, target, &drop->point, 1);
  Drop* raw = drop.get();
  {
    std::lock_guard<std::mutex> lock(drops().mutex);
    drops().live.insert(drop.release());
  }
  if (!PostMessageW(target, WM_DROPFILES, reinterpret_cast<WPARAM>(raw), 0)) {
    DragFinish(reinterpret_cast<HDROP>(raw));
    return nullptr;
  }
  return target;
}

}  // namespace platform
