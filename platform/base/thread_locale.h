#pragma once

// Locale ids. The suite runs with the thread locale 2052 (Chinese, PRC); a
// thread may change its own.

#include <string>

#include "platform/base/types.h"

constexpr LCID LOCALE_ZH_CN = 2052;
constexpr LCID LOCALE_EN_US = 1033;
constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x0800;
constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
constexpr LCID LOCALE_NEUTRAL = 0;

QZ_EXPORT LCID GetThreadLocale();
QZ_EXPORT BOOL SetThreadLocale(LCID Locale);
QZ_EXPORT LCID GetUserDefaultLCID();
QZ_EXPORT LCID GetSystemDefaultLCID();
QZ_EXPORT LANGID GetUserDefaultLangID();
QZ_EXPORT LANGID GetSystemDefaultLangID();
QZ_EXPORT LANGID GetUserDefaultUILanguage();
// The login name; *pcbBuffer counts units with the terminator, in and out.
QZ_EXPORT BOOL GetUserNameW(LPWSTR lpBuffer, LPDWORD pcbBuffer);
QZ_EXPORT BOOL GetUserNameA(LPSTR lpBuffer, LPDWORD pcbBuffer);

namespace platform {
PLATFORM_API std::string loginName();
}
