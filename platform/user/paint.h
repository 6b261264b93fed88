#pragma once

// Invalidation and the paint bookkeeping: each window keeps an update
// rectangle (the bounding box of what was invalidated) and an erase flag.
// WM_PAINT is made for a window whose update rectangle is not empty when its
// thread's queue is otherwise empty; BeginPaint hands out that rectangle and
// validates the window. Its device context draws on the window's surface
// (window_surface.h), clipped to the update rectangle.

#include "platform/user/window.h"

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
};
using LPPAINTSTRUCT = PAINTSTRUCT*;

constexpr UINT RDW_INVALIDATE = 0x0001;
constexpr UINT RDW_INTERNALPAINT = 0x0002;
constexpr UINT RDW_ERASE = 0x0004;
constexpr UINT RDW_VALIDATE = 0x0008;
constexpr UINT RDW_NOINTERNALPAINT = 0x0010;
constexpr UINT RDW_NOERASE = 0x0020;
constexpr UINT RDW_NOCHILDREN = 0x0040;
constexpr UINT RDW_ALLCHILDREN = 0x0080;
constexpr UINT RDW_UPDATENOW = 0x0100;
constexpr UINT RDW_ERASENOW = 0x0200;
constexpr UINT RDW_FRAME = 0x0400;
constexpr UINT RDW_NOFRAME = 0x0800;

constexpr UINT SW_SCROLLCHILDREN = 0x0001;
constexpr UINT SW_INVALIDATE = 0x0002;
constexpr UINT SW_ERASE = 0x0004;

// Region results, as the drawing layer answers them too.
constexpr int QZ_REGION_ERROR = 0;
constexpr int QZ_NULLREGION = 1;
constexpr int QZ_SIMPLEREGION = 2;

QZ_EXPORT BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase);
QZ_EXPORT BOOL ValidateRect(HWND hWnd, const RECT* lpRect);
QZ_EXPORT BOOL GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL bErase);
QZ_EXPORT BOOL UpdateWindow(HWND hWnd);
QZ_EXPORT BOOL RedrawWindow(HWND hWnd, const RECT* lprcUpdate, HRGN hrgnUpdate, UINT flags);
QZ_EXPORT HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint);
QZ_EXPORT BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint);
// Scrolls a window's client area: the bits move (through the window's peer
// when it has one), the uncovered part is invalidated with SW_INVALIDATE, and
// children move with SW_SCROLLCHILDREN. Answers the region kind of what was
// uncovered.
// The older form: the uncovered part is invalidated and erased; without a
// scroll rectangle the children move too.
QZ_EXPORT BOOL ScrollWindow(HWND hWnd, int XAmount, int YAmount, const RECT* lpRect, const RECT* lpClipRect);
QZ_EXPORT int ScrollWindowEx(HWND hWnd, int dx, int dy, const RECT* prcScroll, const RECT* prcClip, HRGN hrgnUpdate,
                             LPRECT prcUpdate, UINT flags);
