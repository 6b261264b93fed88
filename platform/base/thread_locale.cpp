#include "platform/base/thread_locale.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/base/codepage.h"
#include "platform/base/error.h"

namespace {
thread_local LCID t_threadLocale = LOCALE_ZH_CN;

template <typename Char>
BOOL copyName(const std::basic_string<Char>& name, Char* buffer, LPDWORD size) {
  if (size == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  DWORD needed = static_cast<DWORD>(name.size()) + 1;
  if (buffer == nullptr || *size < needed) {
    *size = needed;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(buffer, name.c_str(), needed * sizeof(Char));
  *size = needed;
  return TRUE;
}
}  // namespace

LCID GetThreadLocale() { return t_threadLocale; }
BOOL SetThreadLocale(LCID Locale) {
  if (Locale == LOCALE_USER_DEFAULT || Locale == LOCALE_SYSTEM_DEFAULT) Locale = LOCALE_ZH_CN;
  t_threadLocale = Locale;
  return TRUE;
}
LCID GetUserDefaultLCID() { return LOCALE_ZH_CN; }
LCID GetSystemDefaultLCID() { return LOCALE_ZH_CN; }
LANGID GetUserDefaultLangID() { return static_cast<LANGID>(LOCALE_ZH_CN); }
LANGID GetSystemDefaultLangID() { return static_cast<LANGID>(LOCALE_ZH_CN); }
LANGID GetUserDefaultUILanguage() { return static_cast<LANGID>(LOCALE_ZH_CN); }

namespace platform {
std::string loginName() {
  passwd entry{};
  passwd* result = nullptr;
  char buffer[4096];
  if (getpwuid_r(geteuid(), &entry, buffer, sizeof buffer, &result) == 0 && result != nullptr && result->pw_name)
    return result->pw_name;
  if (const char* user = std::getenv("USER")) return user;
  return {};
}
}  // namespace platform

BOOL GetUserNameW(LPWSTR lpBuffer, LPDWORD pcbBuffer) {
  return copyName(platform::fromUtf8(platform::loginName()), lpBuffer, pcbBuffer);
}
BOOL GetUserNameA(LPSTR lpBuffer, LPDWORD pcbBuffer) {
  return copyName(platform::utf8ToAcp(platform::loginName()), lpBuffer, pcbBuffer);
}
