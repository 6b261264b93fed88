#pragma once

// ViewHostWindow: the platform window of a view. Its messages go to the
// view's ViewInput (mouse, keys, characters, focus), its scroll bars'
// ViewScrollBars and its timers; the core's timers (IShellTimer) report 791
// with the id of the timer that fired, so two timers of one view (a tip's
// delay and a tool's repeat) are told apart. The hold timer of the extended
// drag runs under an id of its own (0xFFFF) that the core's ids never reach.

#include <functional>

#include "include/shell/shell_forms.h"
#include "shell/views/view_input.h"
#include "shell/views/view_scroll_bar.h"

namespace shell {

inline constexpr UINT_PTR kDragHoldTimerId = 0xFFFF;

class ViewHostWindow final : public IShellTimer {
 public:
  // Makes a child window of `parent` (a top-level window when null).
  ViewHostWindow(HWND parent, IUnknown* sender);
  ~ViewHostWindow();
  ViewHostWindow(const ViewHostWindow&) = delete;
  ViewHostWindow& operator=(const ViewHostWindow&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(-1); }
  ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(-1); }
  HRESULT STDMETHODCALLTYPE SetTimer(UINT* timerId, UINT interval) override;
  HRESULT STDMETHODCALLTYPE KillTimer(UINT* timerId) override;

  HWND handle() const { return m_window; }
  ViewInput& input() { return m_input; }
  ViewScrollBars& scrollBars() { return m_scrollBars; }
  // The sink of every view event; kept with a reference.
  void SetViewEvent(IViewEvent* sink);
  // Painting, before the core's PaintEvent.
  std::function<void(HDC dc)> OnPaint;

 private:
  static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

  IUnknown* m_sender;
  HWND m_window = nullptr;
  ViewInput m_input;
  ViewScrollBars m_scrollBars;
  UINT m_timerCounter = 0;
};

}  // namespace shell
