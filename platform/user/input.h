#pragma once

// Capture, focus and activation, the keyboard state, the caret and cursors,
// and the entry through which input reaches windows (from the shell's Qt
// binding, or from a test that scripts the pointer and keys).

#include <string_view>

#include "platform/user/window.h"

// Virtual keys.
constexpr int VK_LBUTTON = 0x01;
constexpr int VK_RBUTTON = 0x02;
constexpr int VK_CANCEL = 0x03;
constexpr int VK_MBUTTON = 0x04;
constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_CLEAR = 0x0C;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;
constexpr int VK_PAUSE = 0x13;
constexpr int VK_CAPITAL = 0x14;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_PRIOR = 0x21;
constexpr int VK_NEXT = 0x22;
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_SNAPSHOT = 0x2C;
constexpr int VK_INSERT = 0x2D;
constexpr int VK_DELETE = 0x2E;
constexpr int VK_HELP = 0x2F;
constexpr int VK_LWIN = 0x5B;
constexpr int VK_RWIN = 0x5C;
constexpr int VK_APPS = 0x5D;
constexpr int VK_NUMPAD0 = 0x60;
constexpr int VK_MULTIPLY = 0x6A;
constexpr int VK_ADD = 0x6B;
constexpr int VK_SUBTRACT = 0x6D;
constexpr int VK_DECIMAL = 0x6E;
constexpr int VK_DIVIDE = 0x6F;
constexpr int VK_F1 = 0x70;
constexpr int VK_F24 = 0x87;
constexpr int VK_NUMLOCK = 0x90;
constexpr int VK_SCROLL = 0x91;
constexpr int VK_LSHIFT = 0xA0;
constexpr int VK_RSHIFT = 0xA1;
constexpr int VK_LCONTROL = 0xA2;
constexpr int VK_RCONTROL = 0xA3;
constexpr int VK_LMENU = 0xA4;
constexpr int VK_RMENU = 0xA5;
constexpr int VK_PROCESSKEY = 0xE5;

// Capture, focus, activation (per thread, as each thread has its own input
// state).
QZ_EXPORT HWND SetCapture(HWND hWnd);
QZ_EXPORT BOOL ReleaseCapture();
QZ_EXPORT HWND GetCapture();
QZ_EXPORT HWND SetFocus(HWND hWnd);
QZ_EXPORT HWND GetFocus();
QZ_EXPORT HWND SetActiveWindow(HWND hWnd);
QZ_EXPORT HWND GetActiveWindow();
QZ_EXPORT BOOL SetForegroundWindow(HWND hWnd);
QZ_EXPORT HWND GetForegroundWindow();

// Keyboard state: the high bit of a key's state is set while it is down, the
// low bit toggles at each press (Caps Lock and the like).
QZ_EXPORT SHORT GetKeyState(int nVirtKey);
QZ_EXPORT SHORT GetAsyncKeyState(int vKey);
QZ_EXPORT BOOL GetKeyboardState(PBYTE lpKeyState);
QZ_EXPORT BOOL SetKeyboardState(PBYTE lpKeyState);

// The caret: one per thread, shown when its hide count is 0.
QZ_EXPORT BOOL CreateCaret(HWND hWnd, HBITMAP hBitmap, int nWidth, int nHeight);
QZ_EXPORT BOOL DestroyCaret();
QZ_EXPORT BOOL ShowCaret(HWND hWnd);
QZ_EXPORT BOOL HideCaret(HWND hWnd);
QZ_EXPORT BOOL SetCaretPos(int X, int Y);
QZ_EXPORT BOOL GetCaretPos(LPPOINT lpPoint);
QZ_EXPORT UINT GetCaretBlinkTime();
QZ_EXPORT BOOL SetCaretBlinkTime(UINT uMSeconds);

// Cursors: the standard ids, cursors made from masks or from an image with a
// hot spot, the show counter and the pointer position.
#define QZ_CURSOR_ID(n) (reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(n)))
#define IDC_ARROW QZ_CURSOR_ID(32512)
#define IDC_IBEAM QZ_CURSOR_ID(32513)
#define IDC_WAIT QZ_CURSOR_ID(32514)
#define IDC_CROSS QZ_CURSOR_ID(32515)
#define IDC_UPARROW QZ_CURSOR_ID(32516)
#define IDC_SIZE QZ_CURSOR_ID(32640)
#define IDC_ICON QZ_CURSOR_ID(32641)
#define IDC_SIZENWSE QZ_CURSOR_ID(32642)
#define IDC_SIZENESW QZ_CURSOR_ID(32643)
#define IDC_SIZEWE QZ_CURSOR_ID(32644)
#define IDC_SIZENS QZ_CURSOR_ID(32645)
#define IDC_SIZEALL QZ_CURSOR_ID(32646)
#define IDC_NO QZ_CURSOR_ID(32648)
#define IDC_HAND QZ_CURSOR_ID(32649)
#define IDC_APPSTARTING QZ_CURSOR_ID(32650)
#define IDC_HELP QZ_CURSOR_ID(32651)

QZ_EXPORT HCURSOR LoadCursorW(HINSTANCE hInstance, LPCWSTR lpCursorName);
QZ_EXPORT HCURSOR CreateCursor(HINSTANCE hInst, int xHotSpot, int yHotSpot, int nWidth, int nHeight,
                               const void* pvANDPlane, const void* pvXORPlane);
QZ_EXPORT BOOL DestroyCursor(HCURSOR hCursor);
QZ_EXPORT HCURSOR SetCursor(HCURSOR hCursor);
QZ_EXPORT HCURSOR GetCursor();
QZ_EXPORT int ShowCursor(BOOL bShow);
QZ_EXPORT BOOL GetCursorPos(LPPOINT lpPoint);
QZ_EXPORT BOOL SetCursorPos(int X, int Y);

// Input-method composition point of a window (client coordinates).
struct COMPOSITIONFORM {
  DWORD dwStyle;
  POINT ptCurrentPos;
  RECT rcArea;
};
QZ_DECLARE_HANDLE(HIMC);
constexpr DWORD CFS_DEFAULT = 0x0000;
constexpr DWORD CFS_RECT = 0x0001;
constexpr DWORD CFS_POINT = 0x0002;
constexpr DWORD CFS_FORCE_POSITION = 0x0020;
QZ_EXPORT HIMC ImmGetContext(HWND hWnd);
QZ_EXPORT BOOL ImmReleaseContext(HWND hWnd, HIMC hIMC);
QZ_EXPORT BOOL ImmSetCompositionWindow(HIMC hIMC, COMPOSITIONFORM* lpCompForm);
QZ_EXPORT BOOL ImmGetCompositionWindow(HIMC hIMC, COMPOSITIONFORM* lpCompForm);

namespace platform {

// What a cursor handle stands for: a standard id, or an image (32-bit
// premultiplied ARGB rows, top first) with its hot spot.
struct CursorShape {
  int standardId = 0;
  int width = 0;
  int height = 0;
  POINT hotSpot{};
  std::uint32_t* pixels = nullptr;  // width * height, owned by the cursor
};
PLATFORM_API HCURSOR createCursorFromImage(int width, int height, const std::uint32_t* argb, POINT hotSpot);
// False for a handle that is not a live cursor.
PLATFORM_API bool describeCursor(HCURSOR cursor, CursorShape* shape);

// The caret as a peer draws it.
struct CaretState {
  HWND window = nullptr;
  POINT position{};
  SIZE size{};
  int hideCount = 1;
  bool solid = true;  // created without a bitmap (or with bitmap 1: grey)
};
PLATFORM_API CaretState caretOf(DWORD threadId);
// Whether a shown caret is in the visible half of its blink at `tick`.
PLATFORM_API bool caretBlinkPhaseOn(ULONGLONG tick);

// Mouse input at a point of `window`'s client area: the message goes to the
// capture window when there is one (the point is mapped to its client area),
// a second press within the double-click time and distance becomes a
// double-click message for classes with CS_DBLCLKS, the key state is updated
// and the message is posted. Wheel messages carry screen coordinates and go to
// the focus window, as keyboard input does. Returns the window that gets it.
PLATFORM_API HWND deliverMouseInput(HWND window, UINT message, POINT clientPoint, WPARAM extraKeys = 0,
                                    int wheelDelta = 0);
// A key going down or up: posted to the focus window (or the active window).
PLATFORM_API HWND deliverKeyInput(int virtualKey, bool down, UINT scanCode = 0);
// The character a key gives with the calling thread's keyboard state (a US
// layout), 0 when it gives none; TranslateMessage makes its WM_CHAR from it.
PLATFORM_API char16_t characterForKey(int virtualKey);

// Text committed by an input method, or typed without a key code: one WM_CHAR
// per UTF-16 unit, posted to the focus window.
PLATFORM_API HWND deliverText(std::u16string_view text);

}  // namespace platform
