#include "platform/user/metrics.h"

#include <algorithm>
#include <climits>
#include <mutex>

#include "platform/base/error.h"

namespace {

constexpr UINT kDefaultDoubleClickTime = 500;

// Screen state, with its own lock so that the window manager may read it
// while it holds its own.
struct Screen {
  std::mutex mutex;
  std::vector<platform::MonitorDescription> monitors;
  UINT doubleClickTime = kDefaultDoubleClickTime;
};

std::vector<platform::MonitorDescription> headlessMonitors() {
  return {platform::MonitorDescription{RECT{0, 0, 1280, 800}, RECT{0, 0, 1280, 760}}};
}

Screen& screen() {
  static Screen* s = [] {
    auto* fresh = new Screen;
    fresh->monitors = headlessMonitors();
    return fresh;
  }();
  return *s;
}

// Monitor handles are 1-based indexes into the list.
HMONITOR handleOf(size_t index) { return reinterpret_cast<HMONITOR>(static_cast<UINT_PTR>(index + 1)); }

long distanceTo(const RECT& r, POINT p) {
  long dx = p.x < r.left ? r.left - p.x : (p.x >= r.right ? p.x - r.right + 1 : 0);
  long dy = p.y < r.top ? r.top - p.y : (p.y >= r.bottom ? p.y - r.bottom + 1 : 0);
  return dx + dy;
}

long overlap(const RECT& a, const RECT& b) {
  long w = std::min(a.right, b.right) - std::max(a.left, b.left);
  long h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return (w > 0 && h > 0) ? w * h : 0;
}

RECT virtualScreen(const std::vector<platform::MonitorDescription>& monitors) {
  RECT r = monitors.front().bounds;
  for (auto& m : monitors) {
    r.left = std::min(r.left, m.bounds.left);
    r.top = std::min(r.top, m.bounds.top);
    r.right = std::max(r.right, m.bounds.right);
    r.bottom = std::max(r.bottom, m.bounds.bottom);
  }
  return r;
}

}  // namespace

int GetSystemMetrics(int index) {
  Screen& s = screen();
  std::lock_guard<std::mutex> lock(s.mutex);
  const RECT& primary = s.monitors.front().bounds;
  const RECT& work = s.monitors.front().workArea;
  RECT virt = virtualScreen(s.monitors);
  switch (index) {
    case SM_CXSCREEN: return primary.right - primary.left;
    case SM_CYSCREEN: return primary.bottom - primary.top;
    case SM_CXFULLSCREEN: return work.right - work.left;
    case SM_CYFULLSCREEN: return work.bottom - work.top - 23;
    case SM_CXMAXIMIZED: return work.right - work.left + 8;
    case SM_CYMAXIMIZED: return work.bottom - work.top + 8;
    case SM_CXVSCROLL: case SM_CYHSCROLL: case SM_CYVSCROLL: case SM_CXHSCROLL: return 17;
    case SM_CYVTHUMB: case SM_CXHTHUMB: return 17;
    case SM_CYCAPTION: return 23;
    case SM_CYSMCAPTION: return 19;
    case SM_CYMENU: return 20;
    case SM_CXMENUSIZE: case SM_CYMENUSIZE: return 19;
    case SM_CXSIZE: case SM_CYSIZE: return 18;
    case SM_CXBORDER: case SM_CYBORDER: return 1;
    case SM_CXEDGE: case SM_CYEDGE: return 2;
    case SM_CXDLGFRAME: case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME: case SM_CYFRAME: return 4;
    case SM_CXFOCUSBORDER: case SM_CYFOCUSBORDER: return 1;
    case SM_CXICON: case SM_CYICON: case SM_CXCURSOR: case SM_CYCURSOR: return 32;
    case SM_CXSMICON: case SM_CYSMICON: return 16;
    case SM_CXICONSPACING: case SM_CYICONSPACING: return 75;
    case SM_CXMENUCHECK: case SM_CYMENUCHECK: return 13;
    case SM_CXMIN: return 112;
    case SM_CYMIN: return 27;
    case SM_CXMINTRACK: return 112;
    case SM_CYMINTRACK: return 27;
    case SM_CXDOUBLECLK: case SM_CYDOUBLECLK: return 4;
    case SM_CXDRAG: case SM_CYDRAG: return 4;
    case SM_MOUSEPRESENT: case SM_MOUSEWHEELPRESENT: return 1;
    case SM_CMOUSEBUTTONS: return 3;
    case SM_SWAPBUTTON: case SM_MENUDROPALIGNMENT: case SM_REMOTESESSION: return 0;
    case SM_DBCSENABLED: case SM_IMMENABLED: return 1;
    case SM_XVIRTUALSCREEN: return virt.left;
    case SM_YVIRTUALSCREEN: return virt.top;
    case SM_CXVIRTUALSCREEN: return virt.right - virt.left;
    case SM_CYVIRTUALSCREEN: return virt.bottom - virt.top;
    case SM_CMONITORS: return static_cast<int>(s.monitors.size());
    default: return 0;
  }
}

BOOL SystemParametersInfoW(UINT action, UINT, PVOID param, UINT) {
  auto put = [param](auto value) {
    if (param == nullptr) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    *static_cast<decltype(value)*>(param) = value;
    return TRUE;
  };
  switch (action) {
    case SPI_GETWORKAREA: {
      Screen& s = screen();
      std::lock_guard<std::mutex> lock(s.mutex);
      return put(s.monitors.front().workArea);
    }
    case SPI_GETKEYBOARDDELAY: return put(UINT{1});      // 0 (250 ms) to 3 (1 s)
    case SPI_GETKEYBOARDSPEED: return put(DWORD{31});    // 0 (2.5/s) to 31 (30/s)
    case SPI_GETWHEELSCROLLLINES: return put(UINT{3});
    case SPI_GETWHEELSCROLLCHARS: return put(UINT{3});
    case SPI_GETMOUSEHOVERTIME: return put(UINT{400});
    case SPI_GETMOUSEHOVERWIDTH: case SPI_GETMOUSEHOVERHEIGHT: return put(UINT{4});
    case SPI_GETMENUSHOWDELAY: return put(UINT{400});
    case SPI_GETDRAGFULLWINDOWS: return put(BOOL{TRUE});
    case SPI_GETFONTSMOOTHING: return put(BOOL{TRUE});
    case SPI_GETFLATMENU: return put(BOOL{FALSE});
    case SPI_GETCARETWIDTH: return put(DWORD{1});
    default: SetLastError(ERROR_INVALID_PARAMETER); return FALSE;
  }
}

UINT GetDoubleClickTime() {
  Screen& s = screen();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.doubleClickTime;
}

BOOL SetDoubleClickTime(UINT interval) {
  Screen& s = screen();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.doubleClickTime = interval == 0 ? kDefaultDoubleClickTime : std::min<UINT>(interval, 5000);
  return TRUE;
}

HMONITOR MonitorFromRect(LPCRECT rect, DWORD flags) {
  if (rect == nullptr) return nullptr;
  Screen& s = screen();
  std::lock_guard<std::mutex> lock(s.mutex);
  long best = 0;
  size_t bestIndex = SIZE_MAX;
  for (size_t i = 0; i < s.monitors.size(); ++i) {
    long o = overlap(*rect, s.monitors[i].bounds);
    if (o > best) best = o, bestIndex = i;
  }
  if (bestIndex != SIZE_MAX) return handleOf(bestIndex);
  if (flags == MONITOR_DEFAULTTONULL) return nullptr;
  if (flags == MONITOR_DEFAULTTOPRIMARY) return handleOf(0);
  POINT centre{(rect->left + rect->right) / 2, (rect->top + rect->bottom) / 2};
  long nearest = LONG_MAX;
  for (size_t i = 0; i < s.monitors.size(); ++i) {
    long d = distanceTo(s.monitors[i].bounds, centre);
    if (d < nearest) nearest = d, bestIndex = i;
  }
  return handleOf(bestIndex);
}

HMONITOR MonitorFromPoint(POINT p, DWORD flags) {
  RECT r{p.x, p.y, p.x + 1, p.y + 1};
  return MonitorFromRect(&r, flags);
}

HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags) {
  RECT r{};
  if (!GetWindowRect(hwnd, &r)) return flags == MONITOR_DEFAULTTONULL ? nullptr : MonitorFromPoint(POINT{0, 0}, flags);
  if (r.right <= r.left) r.right = r.left + 1;
  if (r.bottom <= r.top) r.bottom = r.top + 1;
  return MonitorFromRect(&r, flags);
}

BOOL GetMonitorInfoW(HMONITOR monitor, LPMONITORINFO info) {
  if (info == nullptr || (info->cbSize != sizeof(MONITORINFO) && info->cbSize != sizeof(MONITORINFOEXW))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Screen& s = screen();
  std::lock_guard<std::mutex> lock(s.mutex);
  auto index = reinterpret_cast<UINT_PTR>(monitor);
  if (index == 0 || index > s.monitors.size()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const auto& m = s.monitors[index - 1];
  info->rcMonitor = m.bounds;
  info->rcWork = m.workArea;
  info->dwFlags = index == 1 ? MONITORINFOF_PRIMARY : 0;
  if (info->cbSize == sizeof(MONITORINFOEXW)) {
    auto* ex = static_cast<MONITORINFOEXW*>(info);
    std::u16string name = u"\\\\.\\DISPLAY" + std::u16string(1, static_cast<char16_t>(u'0' + std::min<UINT_PTR>(index, 9)));
    std::fill(std::begin(ex->szDevice), std::end(ex->szDevice), 0);
    std::copy(name.begin(), name.end(), ex->szDevice);
  }
  return TRUE;
}

BOOL EnumDisplayMonitors(HDC, LPCRECT clip, MONITORENUMPROC proc, LPARAM data) {
  if (proc == nullptr) return FALSE;
  std::vector<platform::MonitorDescription> copy;
  {
    Screen& s = screen();
    std::lock_guard<std::mutex> lock(s.mutex);
    copy = s.monitors;
  }
  for (size_t i = 0; i < copy.size(); ++i) {
    RECT r = copy[i].bounds;
    if (clip && overlap(r, *clip) == 0) continue;
    if (!proc(handleOf(i), nullptr, &r, data)) return FALSE;
  }
  return TRUE;
}

namespace platform {

void setMonitors(const std::vector<MonitorDescription>& monitors) {
  Screen& s = screen();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.monitors = monitors.empty() ? headlessMonitors() : monitors;
}

}  // namespace platform
