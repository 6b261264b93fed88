#include "foundation/text_conversion.h"

#include <cstring>
#include <string_view>

#include "foundation/allocator.h"
#include "platform/base/codepage.h"

namespace {

// The bytes of a counted input up to its first zero.
std::string_view countedBytes(const char* text, int count) {
  if (count < 0) return text;
  return {text, strnlen(text, static_cast<size_t>(count))};
}

std::u16string_view countedChars(const WCHAR* text, int count) {
  std::u16string_view all(text);
  if (count >= 0 && static_cast<size_t>(count) < all.size()) all = all.substr(0, static_cast<size_t>(count));
  return all;
}

// Converted length without terminator; 0 for empty text and for text the
// system refuses.
int wideLength(std::string_view bytes) {
  if (bytes.empty() || bytes.size() > INT32_MAX) return 0;
  return MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
}

int byteLength(std::u16string_view chars) {
  if (chars.empty() || chars.size() > INT32_MAX) return 0;
  return WideCharToMultiByte(CP_ACP, 0, chars.data(), static_cast<int>(chars.size()), nullptr, 0, nullptr, nullptr);
}

// Converts into a new module-heap buffer of length + 1 characters ending in
// a zero; null only when the heap is exhausted.
WCHAR* allocateWide(std::string_view bytes, int* length) {
  int n = wideLength(bytes);
  auto* wide = static_cast<WCHAR*>(_XFastAllocate(static_cast<UINT>((n + 1) * sizeof(WCHAR))));
  if (wide == nullptr) {
    n = 0;
  } else {
    if (n > 0 && MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), wide, n) != n) n = 0;
    wide[n] = 0;
  }
  if (length != nullptr) *length = n;
  return wide;
}

char* allocateBytes(std::u16string_view chars, int* length) {
  int n = byteLength(chars);
  auto* bytes = static_cast<char*>(_XFastAllocate(static_cast<UINT>(n + 1)));
  if (bytes == nullptr) {
    n = 0;
  } else {
    if (n > 0 && WideCharToMultiByte(CP_ACP, 0, chars.data(), static_cast<int>(chars.size()), bytes, n, nullptr,
                                     nullptr) != n)
      n = 0;
    bytes[n] = 0;
  }
  if (length != nullptr) *length = n;
  return bytes;
}

}  // namespace

WCHAR* _Xu2_allocFromMBS(const char* text, int byteCount, int* wideLength) {
  if (text == nullptr) {
    if (wideLength != nullptr) *wideLength = 0;
    return nullptr;
  }
  return allocateWide(countedBytes(text, byteCount), wideLength);
}

char* _Xu2_allocMBS(const WCHAR* text, int charCount, int* byteLength) {
  if (text == nullptr) {
    if (byteLength != nullptr) *byteLength = 0;
    return nullptr;
  }
  return allocateBytes(countedChars(text, charCount), byteLength);
}

void _Xu2_free(WCHAR* text) { _XFastDeallocate(text, 0); }

void _Xu2_freeMBS(char* text) { _XFastDeallocate(text, 0); }

BSTR _Xmb_allocBSTR(const char* text, int byteCount) {
  if (text == nullptr) return nullptr;
  int length = 0;
  WCHAR* wide = allocateWide(countedBytes(text, byteCount), &length);
  if (wide == nullptr) return nullptr;
  BSTR result = SysAllocStringLen(wide, static_cast<UINT>(length));
  _XFastDeallocate(wide, 0);
  return result;
}

int _Xucs2tombs(char* buffer, const WCHAR* text, int bufferSize) {
  int length = 0;
  char* bytes = allocateBytes(text == nullptr ? std::u16string_view() : std::u16string_view(text), &length);
  if (buffer != nullptr && bufferSize > 0) {
    size_t copied = std::min(static_cast<size_t>(length), static_cast<size_t>(bufferSize));
    if (copied > 0) std::memcpy(buffer, bytes, copied);
    std::memset(buffer + copied, 0, static_cast<size_t>(bufferSize) - copied);
  }
  _XFastDeallocate(bytes, 0);
  return length;
}

int _Xmbstoucs2(WCHAR* buffer, const char* text, int count) {
  int length = 0;
  WCHAR* wide = allocateWide(text == nullptr ? std::string_view() : std::string_view(text), &length);
  if (buffer != nullptr && count >= 0) {
    size_t copied = std::min(static_cast<size_t>(length), static_cast<size_t>(count));
    if (copied > 0) std::memcpy(buffer, wide, copied * sizeof(WCHAR));
    buffer[copied] = 0;
  }
  _XFastDeallocate(wide, 0);
  return length;
}

const WCHAR* __Lstr(void* literal) {
  if (literal == nullptr) return nullptr;
  auto* flag = static_cast<WORD*>(literal);
  auto* text = reinterpret_cast<WCHAR*>(flag + 1);
  if (*flag != 0) return text;
  *flag = 1;
  int length = 0;
  WCHAR* wide = allocateWide(reinterpret_cast<const char*>(text), &length);
  // The storage holds two bytes per 8-bit character and a terminator, and
  // the wide form never has more characters than the 8-bit form has bytes.
  if (wide != nullptr) std::memcpy(text, wide, static_cast<size_t>(length) * sizeof(WCHAR));
  text[wide != nullptr ? length : 0] = 0;
  _XFastDeallocate(wide, 0);
  return text;
}
