#include "platform/user/clipboard.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <utility>

#include "platform/base/codepage.h"
#include "platform/base/error.h"
#include "platform/base/sync.h"
#include "platform/storage/global_memory.h"
#include "platform/user/atom_table.h"
#include "platform/user/queue.h"

namespace {

struct Entry {
  std::vector<BYTE> bytes;
  bool promised = false;         // delayed rendering: the owner renders on demand
  HGLOBAL handedOut = nullptr;   // the global block GetClipboardData gave, owned here
};

// Guarded by `mutex`; the owner's messages are sent without it.
struct Clipboard {
  std::mutex mutex;
  DWORD openerThread = 0;
  DWORD renderingThread = 0;  // the owner's thread while it renders a promised format
  HWND openerWindow = nullptr;
  HWND owner = nullptr;
  std::map<UINT, Entry> formats;
  DWORD sequence = 1;
  bool changedWhileOpen = false;
  platform::ClipboardBackend* backend = nullptr;
  platform::ClipboardRenderer* renderer = nullptr;  // renders promised formats when there is no owner
};

Clipboard& clipboard() {
  static Clipboard* c = new Clipboard;
  return *c;
}

void releaseHandles(std::map<UINT, Entry>& formats) {
  for (auto& [format, entry] : formats)
    if (entry.handedOut) GlobalFree(entry.handedOut);
}

bool openedByCaller(const Clipboard& c) { return c.openerThread == GetCurrentThreadId(); }

// Setting data needs the clipboard open, or a render request being answered.
bool mayWrite(const Clipboard& c) { return openedByCaller(c) || c.renderingThread == GetCurrentThreadId(); }

// Asks for a promised format: the owner window renders it on its thread
// (which may write without opening the clipboard); without one, the
// clipboard's renderer gives the bytes.
void render(Clipboard& c, UINT format) {
  HWND owner = nullptr;
  platform::ClipboardRenderer* renderer = nullptr;
  {
    std::lock_guard<std::mutex> lock(c.mutex);
    auto it = c.formats.find(format);
    if (it == c.formats.end() || !it->second.promised) return;
    owner = c.owner;
    renderer = c.renderer;
  }
  if (owner != nullptr && IsWindow(owner)) {
    {
      std::lock_guard<std::mutex> lock(c.mutex);
      c.renderingThread = GetWindowThreadProcessId(owner, nullptr);
    }
    SendMessageW(owner, WM_RENDERFORMAT, format, 0);
    std::lock_guard<std::mutex> lock(c.mutex);
    c.renderingThread = 0;
    return;
  }
  if (owner != nullptr || renderer == nullptr) return;
  auto bytes = renderer->render(format);
  if (!bytes) return;
  std::lock_guard<std::mutex> lock(c.mutex);
  auto it = c.formats.find(format);
  if (c.renderer != renderer || it == c.formats.end() || !it->second.promised) return;
  it->second.bytes = std::move(*bytes);
  it->second.promised = false;
}

// Takes the renderer off the contents; the caller calls its detached()
// without the lock.
platform::ClipboardRenderer* takeRenderer(Clipboard& c) { return std::exchange(c.renderer, nullptr); }

std::vector<BYTE> bytesOfWide(const std::u16string& text) {
  std::vector<BYTE> out((text.size() + 1) * sizeof(char16_t));
  std::memcpy(out.data(), text.c_str(), out.size());
  return out;
}

// Text up to its terminator (or the end of the bytes).
std::u16string wideOfBytes(const std::vector<BYTE>& bytes) {
  std::u16string text(bytes.size() / 2, u'\0');
  std::memcpy(text.data(), bytes.data(), text.size() * 2);
  text.resize(std::char_traits<char16_t>::length(text.c_str()));
  return text;
}

std::optional<std::vector<BYTE>> lookup(Clipboard& c, UINT format) {
  auto it = c.formats.find(format);
  if (it != c.formats.end() && !it->second.promised) return it->second.bytes;
  if (format == CF_TEXT || format == CF_OEMTEXT) {
    auto wide = c.formats.find(CF_UNICODETEXT);
    if (wide == c.formats.end() || wide->second.promised) return std::nullopt;
    std::string acp = platform::wideToAcp(wideOfBytes(wide->second.bytes));
    return std::vector<BYTE>(acp.c_str(), acp.c_str() + acp.size() + 1);
  }
  if (format == CF_UNICODETEXT) {
    auto narrow = c.formats.find(CF_TEXT);
    if (narrow == c.formats.end() || narrow->second.promised) return std::nullopt;
    std::string acp(narrow->second.bytes.begin(), narrow->second.bytes.end());
    acp.resize(std::strlen(acp.c_str()));
    return bytesOfWide(platform::acpToWide(acp));
  }
  return std::nullopt;
}

std::vector<UINT> availableFormats(const Clipboard& c) {
  std::vector<UINT> out;
  for (auto& [format, entry] : c.formats) out.push_back(format);
  bool wide = c.formats.count(CF_UNICODETEXT) != 0, narrow = c.formats.count(CF_TEXT) != 0;
  if (wide && !narrow) out.push_back(CF_TEXT);
  if (narrow && !wide) out.push_back(CF_UNICODETEXT);
  return out;
}

void storeBytes(Clipboard& c, UINT format, std::vector<BYTE> bytes) {
  Entry& e = c.formats[format];
  if (e.handedOut) GlobalFree(e.handedOut);
  e = Entry{std::move(bytes), false, nullptr};
  c.changedWhileOpen = true;
  ++c.sequence;
}

}  // namespace

BOOL OpenClipboard(HWND owner) {
  Clipboard& c = clipboard();
  platform::ClipboardBackend* backend = nullptr;
  {
    std::lock_guard<std::mutex> lock(c.mutex);
    if (c.openerThread != 0 && !openedByCaller(c)) {
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
    c.openerThread = GetCurrentThreadId();
    c.openerWindow = owner;
    c.changedWhileOpen = false;
    backend = c.backend;
  }
  platform::ClipboardContents newer;
  if (backend && backend->fetchIfChanged(&newer)) {
    platform::ClipboardRenderer* replaced = nullptr;
    {
      std::lock_guard<std::mutex> lock(c.mutex);
      releaseHandles(c.formats);
      c.formats.clear();
      for (auto& [format, bytes] : newer) c.formats[format].bytes = std::move(bytes);
      c.owner = nullptr;
      replaced = takeRenderer(c);
      ++c.sequence;
    }
    if (replaced) replaced->detached();
  }
  return TRUE;
}

BOOL CloseClipboard() {
  Clipboard& c = clipboard();
  platform::ClipboardBackend* backend = nullptr;
  platform::ClipboardContents published;
  {
    std::lock_guard<std::mutex> lock(c.mutex);
    if (!openedByCaller(c)) {
      SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
      return FALSE;
    }
    c.openerThread = 0;
    c.openerWindow = nullptr;
    if (c.changedWhileOpen && c.backend) {
      backend = c.backend;
      for (auto& [format, entry] : c.formats)
        if (!entry.promised) published[format] = entry.bytes;
    }
    c.changedWhileOpen = false;
  }
  if (backend) backend->publish(published);
  return TRUE;
}

BOOL EmptyClipboard() {
  Clipboard& c = clipboard();
  HWND previousOwner = nullptr;
  {
    std::lock_guard<std::mutex> lock(c.mutex);
    if (!openedByCaller(c)) {
      SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
      return FALSE;
    }
    previousOwner = c.owner;
  }
  if (previousOwner && IsWindow(previousOwner)) SendMessageW(previousOwner, WM_DESTROYCLIPBOARD, 0, 0);
  platform::ClipboardRenderer* replaced = nullptr;
  {
    std::lock_guard<std::mutex> lock(c.mutex);
    releaseHandles(c.formats);
    c.formats.clear();
    c.owner = c.openerWindow;
    c.changedWhileOpen = true;
    replaced = takeRenderer(c);
    ++c.sequence;
  }
  if (replaced) replaced->detached();
  return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
  Clipboard& c = clipboard();
  std::lock_guard<std::mutex> lock(c.mutex);
  if (!mayWrite(c)) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return nullptr;
  }
  if (format == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (data == nullptr) {
    // Promised: the owner renders it on WM_RENDERFORMAT when asked.
    c.formats[format] = Entry{{}, true, nullptr};
    c.changedWhileOpen = true;
    ++c.sequence;
    return nullptr;
  }
  SIZE_T size = GlobalSize(data);
  auto* p = static_cast<const BYTE*>(GlobalLock(data));
  if (p == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  std::vector<BYTE> bytes(p, p + size);
  GlobalUnlock(data);
  // The clipboard owns the block from now on and hands the same handle back
  // from GetClipboardData; it is freed when the format is replaced or the
  // clipboard emptied.
  storeBytes(c, format, std::move(bytes));
  c.formats[format].handedOut = data;
  return data;
}

HANDLE GetClipboardData(UINT format) {
  Clipboard& c = clipboard();
  {
    std::lock_guard<std::mutex> lock(c.mutex);
    if (!openedByCaller(c)) {
      SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
      return nullptr;
    }
  }
  render(c, format);
  std::lock_guard<std::mutex> lock(c.mutex);
  auto bytes = lookup(c, format);
  if (!bytes) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  Entry& e = c.formats[format];  // a converted text format gets its own entry for the handle
  if (e.bytes.empty() && !bytes->empty()) e.bytes = *bytes;
  if (e.handedOut == nullptr) {
    e.handedOut = GlobalAlloc(GMEM_MOVEABLE, bytes->size());
    if (e.handedOut == nullptr) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
    void* p = GlobalLock(e.handedOut);
    if (!bytes->empty()) std::memcpy(p, bytes->data(), bytes->size());
    GlobalUnlock(e.handedOut);
  }
  return e.handedOut;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  Clipboard& c = clipboard();
  std::lock_guard<std::mutex> lock(c.mutex);
  auto formats = availableFormats(c);
  return std::find(formats.begin(), formats.end(), format) != formats.end();
}

UINT EnumClipboardFormats(UINT format) {
  Clipboard& c = clipboard();
  std::lock_guard<std::mutex> lock(c.mutex);
  if (!openedByCaller(c)) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return 0;
  }
  SetLastError(ERROR_SUCCESS);
  auto formats = availableFormats(c);
  if (format == 0) return formats.empty() ? 0 : formats.front();
  auto it = std::find(formats.begin(), formats.end(), format);
  return (it == formats.end() || it + 1 == formats.end()) ? 0 : *(it + 1);
}

int CountClipboardFormats() {
  Clipboard& c = clipboard();
  std::lock_guard<std::mutex> lock(c.mutex);
  return static_cast<int>(availableFormats(c).size());
}

UINT RegisterClipboardFormatW(LPCWSTR name) {
  if (name == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return platform::user::registerName(name);
}

UINT RegisterClipboardFormatA(LPCSTR name) {
  if (name == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return platform::user::registerName(platform::acpToWide(name));
}

int GetClipboardFormatNameW(UINT format, LPWSTR buffer, int max) {
  auto name = platform::user::nameOf(format);
  if (!name || buffer == nullptr || max <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  size_t n = std::min<size_t>(name->size(), static_cast<size_t>(max - 1));
  std::copy_n(name->data(), n, buffer);
  buffer[n] = 0;
  return static_cast<int>(n);
}

HWND GetClipboardOwner() {
  Clipboard& c = clipboard();
  std::lock_guard<std::mutex> lock(c.mutex);
  return c.owner;
}

HWND GetOpenClipboardWindow() {
  Clipboard& c = clipboard();
  std::lock_guard<std::mutex> lock(c.mutex);
  return c.openerWindow;
}

DWORD GetClipboardSequenceNumber() {
  Clipboard& c = clipboard();
  std::lock_guard<std::mutex> lock(c.mutex);
  return c.sequence;
}

namespace platform {

bool setClipboardBytes(UINT format, const void* data, size_t size) {
  Clipboard& c = clipboard();
  std::lock_guard<std::mutex> lock(c.mutex);
  if (!mayWrite(c)) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return false;
  }
  if (format == 0 || (data == nullptr && size != 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  auto* p = static_cast<const BYTE*>(data);
  storeBytes(c, format, std::vector<BYTE>(p, p + size));
  return true;
}

std::optional<std::vector<BYTE>> clipboardBytes(UINT format) {
  Clipboard& c = clipboard();
  render(c, format);
  std::lock_guard<std::mutex> lock(c.mutex);
  return lookup(c, format);
}

void setClipboardBackend(ClipboardBackend* backend) {
  Clipboard& c = clipboard();
  std::lock_guard<std::mutex> lock(c.mutex);
  c.backend = backend;
}

std::vector<UINT> clipboardFormats() {
  Clipboard& c = clipboard();
  std::lock_guard<std::mutex> lock(c.mutex);
  return availableFormats(c);
}

bool setClipboardRenderer(ClipboardRenderer* renderer) {
  Clipboard& c = clipboard();
  std::lock_guard<std::mutex> lock(c.mutex);
  if (!openedByCaller(c)) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return false;
  }
  c.renderer = renderer;
  return true;
}

bool renderPromisedFormats(ClipboardRenderer* renderer) {
  Clipboard& c = clipboard();
  std::vector<UINT> promised;
  {
    std::lock_guard<std::mutex> lock(c.mutex);
    if (!openedByCaller(c)) {
      SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
      return false;
    }
    if (renderer == nullptr || c.renderer != renderer) return false;
    for (auto& [format, entry] : c.formats)
      if (entry.promised) promised.push_back(format);
  }
  for (UINT format : promised) render(c, format);
  {
    std::lock_guard<std::mutex> lock(c.mutex);
    if (c.renderer != renderer) return false;
    std::erase_if(c.formats, [](const auto& item) { return item.second.promised; });
    takeRenderer(c);
    c.changedWhileOpen = true;
    ++c.sequence;
  }
  renderer->detached();
  return true;
}

}  // namespace platform
