#pragma once

// Code-page conversion with the counting rules of the interfaces we mirror:
// a source length of -1 takes the text up to and including its terminator, a
// destination size of 0 asks for the size needed, a destination too small
// fails with ERROR_INSUFFICIENT_BUFFER, and invalid input is replaced (U+FFFD
// inward, the default character outward) unless the caller asks for an error.
// The system code page is 936 (GBK); UTF-8 and UTF-16 are handled directly,
// every other code page through iconv.

#include <string>
#include <string_view>

#include "platform/base/types.h"

constexpr UINT CP_ACP = 0;
constexpr UINT CP_OEMCP = 1;
constexpr UINT CP_MACCP = 2;
constexpr UINT CP_THREAD_ACP = 3;
constexpr UINT CP_UTF7 = 65000;
constexpr UINT CP_UTF8 = 65001;
constexpr UINT CP_GBK = 936;

constexpr DWORD MB_PRECOMPOSED = 0x1;
constexpr DWORD MB_COMPOSITE = 0x2;
constexpr DWORD MB_USEGLYPHCHARS = 0x4;
constexpr DWORD MB_ERR_INVALID_CHARS = 0x8;
constexpr DWORD WC_COMPOSITECHECK = 0x200;
constexpr DWORD WC_DEFAULTCHAR = 0x40;
constexpr DWORD WC_NO_BEST_FIT_CHARS = 0x400;
constexpr DWORD WC_ERR_INVALID_CHARS = 0x80;

QZ_EXPORT UINT GetACP();
QZ_EXPORT UINT GetOEMCP();
QZ_EXPORT BOOL IsValidCodePage(UINT CodePage);
QZ_EXPORT BOOL IsDBCSLeadByte(BYTE TestChar);
QZ_EXPORT BOOL IsDBCSLeadByteEx(UINT CodePage, BYTE TestChar);
QZ_EXPORT int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte,
                                  LPWSTR lpWideCharStr, int cchWideChar);
QZ_EXPORT int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr, int cchWideChar,
                                  LPSTR lpMultiByteStr, int cbMultiByte, LPCSTR lpDefaultChar,
                                  LPBOOL lpUsedDefaultChar);
QZ_EXPORT int lstrlenW(LPCWSTR lpString);
QZ_EXPORT int lstrlenA(LPCSTR lpString);

namespace platform {

// Convenience forms for our own code. Invalid input is replaced, never fatal.
PLATFORM_API std::u16string toWide(std::string_view bytes, UINT codePage);
PLATFORM_API std::string fromWide(std::u16string_view text, UINT codePage);
inline std::u16string fromUtf8(std::string_view utf8) { return toWide(utf8, CP_UTF8); }
inline std::string toUtf8(std::u16string_view text) { return fromWide(text, CP_UTF8); }
inline std::u16string acpToWide(std::string_view acp) { return toWide(acp, CP_ACP); }
inline std::string wideToAcp(std::u16string_view text) { return fromWide(text, CP_ACP); }
inline std::string acpToUtf8(std::string_view acp) { return toUtf8(acpToWide(acp)); }
inline std::string utf8ToAcp(std::string_view utf8) { return wideToAcp(fromUtf8(utf8)); }

}  // namespace platform
