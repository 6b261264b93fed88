#pragma once

// The clipboard: formats with their data, one opener at a time, registered
// format names shared with registered window messages. The data of each
// format is kept as bytes the clipboard owns. SetClipboardData and
// GetClipboardData move those bytes through global memory (the storage
// area's GlobalAlloc family); our own code may use the byte calls in
// namespace platform directly.

#include <map>
#include <optional>
#include <vector>

#include "platform/user/window.h"

constexpr UINT CF_TEXT = 1;
constexpr UINT CF_BITMAP = 2;
constexpr UINT CF_METAFILEPICT = 3;
constexpr UINT CF_OEMTEXT = 7;
constexpr UINT CF_DIB = 8;
constexpr UINT CF_UNICODETEXT = 13;
constexpr UINT CF_ENHMETAFILE = 14;
constexpr UINT CF_HDROP = 15;
constexpr UINT CF_LOCALE = 16;
constexpr UINT CF_DIBV5 = 17;

QZ_EXPORT BOOL OpenClipboard(HWND hWndNewOwner);
QZ_EXPORT BOOL CloseClipboard();
QZ_EXPORT BOOL EmptyClipboard();
QZ_EXPORT HANDLE SetClipboardData(UINT uFormat, HANDLE hMem);
QZ_EXPORT HANDLE GetClipboardData(UINT uFormat);
QZ_EXPORT BOOL IsClipboardFormatAvailable(UINT format);
QZ_EXPORT UINT EnumClipboardFormats(UINT format);
QZ_EXPORT int CountClipboardFormats();
QZ_EXPORT UINT RegisterClipboardFormatW(LPCWSTR lpszFormat);
QZ_EXPORT UINT RegisterClipboardFormatA(LPCSTR lpszFormat);
QZ_EXPORT int GetClipboardFormatNameW(UINT format, LPWSTR lpszFormatName, int cchMaxCount);
QZ_EXPORT HWND GetClipboardOwner();
QZ_EXPORT HWND GetOpenClipboardWindow();
QZ_EXPORT DWORD GetClipboardSequenceNumber();

namespace platform {

using ClipboardContents = std::map<UINT, std::vector<BYTE>>;

// Sets one format's bytes; the caller's thread must have the clipboard open
// (and have emptied it to own it, as with SetClipboardData).
PLATFORM_API bool setClipboardBytes(UINT format, const void* data, size_t size);
// A format's bytes, CF_TEXT and CF_UNICODETEXT made from each other when
// only one was set. The clipboard need not be open.
PLATFORM_API std::optional<std::vector<BYTE>> clipboardBytes(UINT format);

// The system clipboard beyond this process (the shell's Qt binding). On
// CloseClipboard after a change the contents are published; on OpenClipboard
// the backend may hand in newer contents that another program set.
class ClipboardBackend {
 public:
  virtual ~ClipboardBackend() = default;
  virtual void publish(const ClipboardContents& contents) = 0;
  virtual bool fetchIfChanged(ClipboardContents* contents) = 0;
};
PLATFORM_API void setClipboardBackend(ClipboardBackend* backend);

// The formats on the clipboard now (the clipboard need not be open).
PLATFORM_API std::vector<UINT> clipboardFormats();

// Renders formats promised without an owner window (the OLE clipboard
// renders from its data object). render runs on the thread that asks for the
// data; detached is called once, when the contents the renderer served are
// emptied or replaced, or after renderPromisedFormats.
class ClipboardRenderer {
 public:
  virtual ~ClipboardRenderer() = default;
  virtual std::optional<std::vector<BYTE>> render(UINT format) = 0;
  virtual void detached() = 0;
};
// Installs the renderer of the current contents; the caller must have the
// clipboard open (and have emptied it). False when it is not open.
PLATFORM_API bool setClipboardRenderer(ClipboardRenderer* renderer);
// Renders every promised format now (dropping those that cannot be
// rendered) and detaches the renderer; the caller must have the clipboard
// open. False when the renderer is not the current one.
PLATFORM_API bool renderPromisedFormats(ClipboardRenderer* renderer);

}  // namespace platform
