#include "shell/app/genius_message.h"

#include <algorithm>

#include "platform/base/sync.h"
#include "platform/user/metrics.h"
#include "platform/user/queue.h"
#include "shell/app/application.h"

namespace shell {
namespace {

constexpr char16_t kGeniusClass[] = u"TGeniusFm";
constexpr char16_t kGeniusHostClass[] = u"TGeniusHost";
constexpr UINT kShowOnThread = WM_USER + 1;
constexpr UINT_PTR kTimerId = 1;
constexpr UINT kTimerPeriodMs = 5;
constexpr int kRightMargin = 10;
constexpr int kWidth = 250;
constexpr int kSlideDivisor = 60;

struct ShowRequest {
  std::u16string_view text;
  std::u16string_view caption;
  UINT flags;
  IGeneralEvent* sink;
  int slot;
  int result;
};

}  // namespace

const char* geniusIconName(UINT flags) {
  switch (flags & kGeniusIconMask) {
    case kGeniusIconQuestion:
      return "IconQuestion";
    case kGeniusIconExclaim:
      return "IconExclaim";
    case kGeniusIconError:
      return "IconError";
    default:
      return "IconInfo";
  }
}

// One notification window; its IUnknown is the sender of its events.
struct GeniusNotifier::Window final : IUnknown {
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (iid != IID_IUnknown) return E_NOINTERFACE;
    *object = static_cast<IUnknown*>(this);
    return S_OK;
  }
  // The notifier owns the window; references do not keep it.
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }

  ~Window() {
    if (sink) sink->Release();
    if (IsWindow(handle)) DestroyWindow(handle);
  }

  HWND handle = nullptr;
  std::u16string text;
  std::u16string caption;
  const char* icon = "IconInfo";
  bool closeVisible = true;
  bool optionVisible = true;
  bool textClickable = true;
  IGeneralEvent* sink = nullptr;
  int top = 0;
  int height = 0;
  int baseLine = 0;
  bool fullyShown = false;
  DWORD shown = 0;
  DWORD periodStart = 0;
  DWORD hideStart = 0;
};

GeniusNotifier& GeniusNotifier::instance() {
  static GeniusNotifier notifier;
  return notifier;
}

GeniusNotifier::GeniusNotifier() : tickCount(GetTickCount), m_thread(GetCurrentThreadId()) {
  if (registerShellWindowClass(kGeniusHostClass, hostProc)) {
    m_host = CreateWindowExW(0, kGeniusHostClass, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    if (m_host) SetWindowLongPtrW(m_host, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
}

GeniusNotifier::~GeniusNotifier() {
  closeAll();
  if (m_host && IsWindow(m_host)) DestroyWindow(m_host);
}

LRESULT CALLBACK GeniusNotifier::hostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* notifier = reinterpret_cast<GeniusNotifier*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (notifier && message == kShowOnThread) {
    auto* request = reinterpret_cast<ShowRequest*>(lParam);
    request->result = notifier->showHere(request->text, request->caption, request->flags, request->sink,
                                         request->slot);
    return 0;
  }
  if (notifier && message == WM_TIMER && wParam == kTimerId) {
    notifier->step(notifier->tickCount());
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

int GeniusNotifier::Show(std::u16string_view text, std::u16string_view caption, UINT flags, IGeneralEvent* sink,
                         int slot) {
  if (GetCurrentThreadId() == m_thread || !m_host) return showHere(text, caption, flags, sink, slot);
  ShowRequest request{text, caption, flags, sink, slot, 0};
  SendMessageW(m_host, kShowOnThread, 0, reinterpret_cast<LPARAM>(&request));
  return request.result;
}

void GeniusNotifier::apply(Window& window, std::u16string_view text, std::u16string_view caption, UINT flags,
                           IGeneralEvent* sink) {
  window.icon = geniusIconName(flags);
  window.closeVisible = (flags & kGeniusHideClose) == 0;
  window.optionVisible = (flags & kGeniusHideOption) == 0;
  window.textClickable = (flags & kGeniusTextNotClickable) == 0;
  window.text.assign(text);
  window.caption.assign(caption);
  if (window.caption.empty()) {
    if (Application* application = currentApplication()) window.caption = application->title();
  }
  if (sink) sink->AddRef();
  if (window.sink) window.sink->Release();
  window.sink = sink;
  if (window.handle) SetWindowTextW(window.handle, window.text.c_str());
}

void GeniusNotifier::placeWindow(const Window& window) const {
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  SetWindowPos(window.handle, nullptr, work.right - kRightMargin - kWidth, window.top, kWidth, window.height,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

int GeniusNotifier::showHere(std::u16string_view text, std::u16string_view caption, UINT flags,
                             IGeneralEvent* sink, int slot) {
  const DWORD now = tickCount();
  if (slot >= 1 && slot <= kGeniusSlots && m_slots[slot]) {
    Window& window = *m_slots[slot];
    apply(window, text, caption, flags, sink);
    window.periodStart = now;
    window.hideStart = now + kGeniusPeriodMs;
    return slot;
  }
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  if (m_live > work.bottom / kGeniusHeight - 1) return 0;
  int free = 0;
  for (int i = 1; i <= kGeniusSlots && free == 0; ++i) {
    if (!m_slots[i]) free = i;
  }
  if (free == 0 || !registerShellWindowClass(kGeniusClass)) return 0;

  auto window = std::make_unique<Window>();
  // A top-level tool window: its parent is the desktop.
  window->handle = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kGeniusClass, nullptr, WS_POPUP, 0, 0, 0, 0,
                                   nullptr, nullptr, nullptr, nullptr);
  if (!window->handle) return 0;
  ++m_live;
  apply(*window, text, caption, flags, sink);
  window->height = 0;
  window->shown = now;
  window->baseLine = work.bottom - (free - 1) * kGeniusHeight;
  window->top = window->baseLine;
  placeWindow(*window);
  ShowWindow(window->handle, SW_SHOWNOACTIVATE);
  m_slots[free] = std::move(window);
  if (m_timer == 0 && m_host) m_timer = SetTimer(m_host, kTimerId, kTimerPeriodMs, nullptr);
  return free;
}

void GeniusNotifier::step(DWORD now) {
  for (int slot = 1; slot <= kGeniusSlots; ++slot) {
    Window* window = m_slots[slot].get();
    if (!window) continue;
    if (!window->fullyShown) {
      if (window->height < kGeniusHeight) {
        const int grow = static_cast<int>((now - window->shown) / kSlideDivisor);
        window->height = std::min(kGeniusHeight, window->height + grow);
        window->top = std::max(window->baseLine - kGeniusHeight, window->top - grow);
        placeWindow(*window);
      }
      if (window->height >= kGeniusHeight) {
        window->fullyShown = true;
        window->periodStart = now;
        window->hideStart = now + kGeniusPeriodMs;
      }
    } else if (now - window->periodStart >= kGeniusPeriodMs) {
      if (window->height > 0) {
        const int shrink = now >= window->hideStart ? static_cast<int>((now - window->hideStart) / kSlideDivisor) : 0;
        window->height = std::max(0, window->height - shrink);
        window->top = std::min(window->baseLine, window->top + shrink);
        placeWindow(*window);
      }
      if (window->height <= 0) {
        m_slots[slot].reset();
        --m_live;
      }
    }
  }
}

void GeniusNotifier::click(int slot, DWORD first) {
  if (slot < 1 || slot > kGeniusSlots || !m_slots[slot]) return;
  Window& window = *m_slots[slot];
  if (IGeneralEvent* sink = window.sink) {
    sink->AddRef();
    sink->OnEvent(&window, first, static_cast<ULONG_PTR>(slot), 0);
    sink->OnEvent(&window, kGeniusClosed, static_cast<ULONG_PTR>(slot), 0);
    sink->Release();
  }
  close(slot);
}

void GeniusNotifier::clickText(int slot) {
  if (slot >= 1 && slot <= kGeniusSlots && m_slots[slot] && m_slots[slot]->textClickable) click(slot, kGeniusText);
}

void GeniusNotifier::clickClose(int slot) {
  click(slot, kGeniusClose);
}

void GeniusNotifier::clickOption(int slot) {
  click(slot, kGeniusOption);
}

void GeniusNotifier::close(int slot) {
  if (!m_slots[slot]) return;
  m_slots[slot].reset();
  --m_live;
  if (m_live == 0 && m_timer != 0) {
    KillTimer(m_host, kTimerId);
    m_timer = 0;
  }
}

void GeniusNotifier::closeAll() {
  for (int slot = 1; slot <= kGeniusSlots; ++slot) close(slot);
  if (m_timer != 0) {
    KillTimer(m_host, kTimerId);
    m_timer = 0;
  }
}

bool GeniusNotifier::view(int slot, View* out) const {
  if (slot < 1 || slot > kGeniusSlots || !m_slots[slot]) return false;
  const Window& w = *m_slots[slot];
  *out = View{w.handle, w.text, w.caption, w.icon, w.closeVisible, w.optionVisible, w.textClickable,
              w.top,    w.height, w.baseLine, w.fullyShown, w.periodStart};
  return true;
}

int ShowGeniusMessage(std::u16string_view text, std::u16string_view caption, UINT flags, IGeneralEvent* sink,
                      int slot) {
  return GeniusNotifier::instance().Show(text, caption, flags, sink, slot);
}

}  // namespace shell
