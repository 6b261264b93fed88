#pragma once

// Conversion between 8-bit text in the system code page (936) and wide
// (UTF-16) text. Counted inputs stop early at a zero; a negative count takes
// the text up to its terminator. Text the system cannot convert gives empty
// text. Buffers from the _alloc entries come from the module heap and go back
// through the matching _free entry; BSTRs are freed with SysFreeString.

#include "platform/com/bstr.h"

// New wide text from the first byteCount bytes; *wideLength (may be null)
// gets its length in characters, 0 when the result is null. Null text gives null.
QZ_EXPORT WCHAR* _Xu2_allocFromMBS(const char* text, int byteCount, int* wideLength);
// New 8-bit text from the first charCount characters; *byteLength (may be
// null) gets its length in bytes, 0 when the result is null. Null text gives null.
QZ_EXPORT char* _Xu2_allocMBS(const WCHAR* text, int charCount, int* byteLength);
QZ_EXPORT void _Xu2_free(WCHAR* text);
QZ_EXPORT void _Xu2_freeMBS(char* text);
// New BSTR from the first byteCount bytes; null for null text.
QZ_EXPORT BSTR _Xmb_allocBSTR(const char* text, int byteCount);

// Converts all of text (null counts as empty) and returns its length in bytes.
// With a buffer, copies like strncpy: at most bufferSize bytes, the rest of
// the buffer filled with zeros, and no terminator when the text has
// bufferSize bytes or more.
QZ_EXPORT int _Xucs2tombs(char* buffer, const WCHAR* text, int bufferSize);
// Converts all of text (null counts as empty) and returns its length in
// characters. With a buffer, copies at most count characters and a
// terminator, so the buffer holds count + 1 characters; a negative count
// writes nothing.
QZ_EXPORT int _Xmbstoucs2(WCHAR* buffer, const char* text, int count);

// A wide literal kept as 8-bit text until first used: a 16-bit flag (0 while
// the text is still 8-bit) followed by storage holding the 8-bit text, with
// room for the same text as wide characters plus a terminator (two bytes per
// 8-bit character, two more for the terminator). __Lstr converts the storage
// in place on its first call and answers the wide text from then on.
QZ_EXPORT const WCHAR* __Lstr(void* literal);

namespace qjv {

// A lazy wide literal for N-1 8-bit characters, laid out as __Lstr expects.
template <size_t N>
struct LazyWideLiteral {
  WORD converted = 0;
  alignas(WCHAR) char storage[2 * N] = {};

  explicit LazyWideLiteral(const char (&text)[N]) {
    for (size_t i = 0; i < N; ++i) storage[i] = text[i];
  }
  const WCHAR* text() { return __Lstr(this); }
};

}  // namespace qjv
