#pragma once

// GUIDs: the 16-byte identifiers of interfaces and classes, their text form
// "{8-4-4-4-12}", comparison and hashing.

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/hresult.h"

struct GUID {
  DWORD Data1;
  WORD Data2;
  WORD Data3;
  BYTE Data4[8];
};
using IID = GUID;
using CLSID = GUID;
using FMTID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;
using LPGUID = GUID*;
using LPCLSID = CLSID*;

inline bool operator==(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }
inline bool operator!=(const GUID& a, const GUID& b) { return !(a == b); }
inline bool operator<(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) < 0; }
inline bool IsEqualGUID(REFGUID a, REFGUID b) { return a == b; }
inline bool IsEqualIID(REFIID a, REFIID b) { return a == b; }
inline bool IsEqualCLSID(REFCLSID a, REFCLSID b) { return a == b; }

inline constexpr GUID GUID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
#define IID_NULL GUID_NULL
#define CLSID_NULL GUID_NULL

template <>
struct std::hash<GUID> {
  size_t operator()(const GUID& g) const noexcept {
    std::uint64_t a, b;
    std::memcpy(&a, &g, 8);
    std::memcpy(&b, reinterpret_cast<const char*>(&g) + 8, 8);
    return std::hash<std::uint64_t>()(a * 0x9E3779B97F4A7C15ull ^ b);
  }
};

namespace platform {

// Parses "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (braces required, hex digits
// in either case); nothing else is accepted.
PLATFORM_API std::optional<GUID> parseGuid(std::u16string_view text);
PLATFORM_API std::optional<GUID> parseGuid(std::string_view text);
// Formats with upper-case digits and braces, 38 characters.
PLATFORM_API std::u16string formatGuid(const GUID& guid);
PLATFORM_API std::string formatGuidA(const GUID& guid);

}  // namespace platform

// Writes the braced text and a terminator; returns 39, or 0 when cchMax is short.
QZ_EXPORT int StringFromGUID2(REFGUID rguid, LPOLESTR lpsz, int cchMax);
// Parse the braced text; malformed text gives CO_E_CLASSSTRING / E_INVALIDARG.
QZ_EXPORT HRESULT CLSIDFromString(LPCOLESTR lpsz, LPCLSID pclsid);
QZ_EXPORT HRESULT IIDFromString(LPCOLESTR lpsz, IID* lpiid);
