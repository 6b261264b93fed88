#pragma once

// Files dropped from the desktop on a window that accepts them: the window
// (or its nearest ancestor with WS_EX_ACCEPTFILES) receives WM_DROPFILES with
// a drop handle whose names are UTF-16, and frees it with DragFinish.

#include <string>
#include <vector>

#include "platform/user/window.h"

QZ_DECLARE_HANDLE(HDROP);

QZ_EXPORT void DragAcceptFiles(HWND hWnd, BOOL fAccept);
// With index 0xFFFFFFFF answers the number of names; with no buffer the
// length of a name (without its terminator); otherwise copies the name (cut
// to cch - 1 units and terminated) and answers the units copied.
QZ_EXPORT UINT DragQueryFileW(HDROP hDrop, UINT iFile, LPWSTR lpszFile, UINT cch);
// The 8-bit form converts to the system code page at this boundary only:
// a name that code page cannot hold comes back with '?' in its place.
QZ_EXPORT UINT DragQueryFileA(HDROP hDrop, UINT iFile, LPSTR lpszFile, UINT cch);
QZ_EXPORT BOOL DragQueryPoint(HDROP hDrop, LPPOINT ppt);
QZ_EXPORT void DragFinish(HDROP hDrop);

namespace platform {

// Posts WM_DROPFILES for names dropped at a point of `window`'s client area.
// Answers the window that will receive them, nullptr when none accepts files.
PLATFORM_API HWND deliverFileDrop(HWND window, POINT clientPoint, const std::vector<std::u16string>& files);

}  // namespace platform
