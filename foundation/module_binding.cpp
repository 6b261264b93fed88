#include "foundation/module_binding.h"

#include "platform/base/codepage.h"
#include "platform/base/error.h"
#include "platform/base/loader.h"

namespace {

// Library names are converted into a buffer of this many bytes, terminator
// included; longer names are refused.
constexpr int kLibraryNameBytes = 260;
// Entry names keep one byte per unit in a buffer of this size, terminator
// included; longer names are refused rather than cut.
constexpr int kEntryNameBytes = 64;

}  // namespace

HMODULE _Xloadlibrary(const WCHAR* name, DWORD) {
  if (name == nullptr) return nullptr;
  char narrow[kLibraryNameBytes];
  if (WideCharToMultiByte(CP_ACP, 0, name, -1, narrow, kLibraryNameBytes, nullptr, nullptr) == 0) return nullptr;
  return LoadLibraryA(narrow);
}

HMODULE _XloadlibraryA(const char* name, DWORD) {
  if (name == nullptr) return nullptr;
  for (int i = 0; i < kLibraryNameBytes; ++i) {
    if (name[i] == 0) return LoadLibraryA(name);
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return nullptr;
}

void _Xfreelibrary(HMODULE module) {
  if (module != nullptr) FreeLibrary(module);
}

FARPROC _XgetprocaddrA(HMODULE module, const char* name, FARPROC* entry) {
  if (module == nullptr || name == nullptr) return nullptr;
  int length = 0;
  while (name[length] != 0) {
    if (++length >= kEntryNameBytes) return nullptr;
  }
  FARPROC address = GetProcAddress(module, name);
  if (address != nullptr && entry != nullptr) *entry = address;
  return address;
}

FARPROC _Xgetprocaddr(HMODULE module, const WCHAR* name, FARPROC* entry) {
  if (module == nullptr || name == nullptr) return nullptr;
  char narrow[kEntryNameBytes];
  int length = 0;
  for (; name[length] != 0; ++length) {
    if (length + 1 >= kEntryNameBytes) return nullptr;
    narrow[length] = static_cast<char>(name[length] & 0xFF);
  }
  narrow[length] = 0;
  return _XgetprocaddrA(module, narrow, entry);
}
