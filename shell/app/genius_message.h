#pragma once

// Notification windows: small panels that slide up from the bottom-right
// corner of the work area without taking the focus, stay five seconds and
// slide away. Six slots, numbered 1 to 6, each hold at most one window;
// slot n sits (n - 1) * 122 pixels above the work area's bottom. Clicks go
// to the caller's sink as (sender, event, slot, 0).
//
// Invariants:
//   1. The slot table, the live count and the 5 ms timer are touched only on
//      the user-interface thread; calls from other threads are carried over
//      to it and wait.
//   2. A new window is refused while the live count exceeds the work area's
//      bottom / 122 - 1, or all six slots are taken.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "include/shell/shell_application.h"

namespace shell {

// Notification flags (the icon nibble is the reverse of the message box's).
inline constexpr UINT kGeniusIconMask = 0xF0;
inline constexpr UINT kGeniusIconQuestion = 0x20;
inline constexpr UINT kGeniusIconExclaim = 0x30;
inline constexpr UINT kGeniusIconError = 0x40;
inline constexpr UINT kGeniusHideClose = 0x100;
inline constexpr UINT kGeniusHideOption = 0x200;
inline constexpr UINT kGeniusTextNotClickable = 0x400;

// Events sent to the sink: a click on the text sends 4 then 2, on the close
// image 1 then 2, on the option label 3 then 2.
inline constexpr DWORD kGeniusClose = 1;
inline constexpr DWORD kGeniusClosed = 2;
inline constexpr DWORD kGeniusOption = 3;
inline constexpr DWORD kGeniusText = 4;

inline constexpr int kGeniusSlots = 6;
inline constexpr int kGeniusHeight = 122;
inline constexpr DWORD kGeniusPeriodMs = 5000;

// The bitmap resource of the icon the flags select.
const char* geniusIconName(UINT flags);

class GeniusNotifier {
 public:
  // The program's notifier, made on first use on the calling thread, which
  // must be the user-interface thread.
  static GeniusNotifier& instance();

  GeniusNotifier();
  ~GeniusNotifier();

  // Shows or updates a notification; answers the slot used, 0 when nothing
  // was shown. An empty caption shows the application's title.
  int Show(std::u16string_view text, std::u16string_view caption, UINT flags, IGeneralEvent* sink, int slot);

  // One step of the slide timer at tick `now`.
  void step(DWORD now);
  // Clicks on a slot's window parts.
  void clickText(int slot);
  void clickClose(int slot);
  void clickOption(int slot);

  struct View {
    HWND window;
    std::u16string text;
    std::u16string caption;
    std::string icon;
    bool closeVisible;
    bool optionVisible;
    bool textClickable;
    int top;
    int height;
    int baseLine;
    bool fullyShown;
    DWORD periodStart;
  };
  // What a slot shows, or false when it is empty.
  bool view(int slot, View* out) const;
  int liveCount() const { return m_live; }
  bool timerRunning() const { return m_timer != 0; }
  // Closes every window at once (program end, tests).
  void closeAll();

  std::function<DWORD()> tickCount;

 private:
  struct Window;
  int showHere(std::u16string_view text, std::u16string_view caption, UINT flags, IGeneralEvent* sink, int slot);
  void apply(Window& window, std::u16string_view text, std::u16string_view caption, UINT flags,
             IGeneralEvent* sink);
  void click(int slot, DWORD first);
  void close(int slot);
  void placeWindow(const Window& window) const;
  static LRESULT CALLBACK hostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  std::array<std::unique_ptr<Window>, kGeniusSlots + 1> m_slots;  // index 0 unused
  int m_live = 0;
  UINT_PTR m_timer = 0;
  HWND m_host = nullptr;
  DWORD m_thread = 0;
};

// ShowGeniusMessage of the shell application: the program's notifier.
int ShowGeniusMessage(std::u16string_view text, std::u16string_view caption, UINT flags, IGeneralEvent* sink,
                      int slot);

}  // namespace shell
