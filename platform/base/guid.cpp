#include "platform/base/guid.h"

namespace platform {
namespace {

template <typename Char>
int hexValue(Char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

template <typename Char>
std::optional<GUID> parseAny(std::basic_string_view<Char> text) {
  // Positions of the dashes in the braced form; every other inner character is a hex digit.
  if (text.size() != 38 || text.front() != '{' || text.back() != '}') return std::nullopt;
  BYTE bytes[16];
  size_t pos = 1;
  int byteIndex = 0;
  for (; pos < 37;) {
    if (pos == 9 || pos == 14 || pos == 19 || pos == 24) {
      if (text[pos] != '-') return std::nullopt;
      ++pos;
      continue;
    }
    int hi = hexValue(text[pos]);
    int lo = hexValue(text[pos + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes[byteIndex++] = static_cast<BYTE>(hi << 4 | lo);
    pos += 2;
  }
  if (byteIndex != 16) return std::nullopt;
  GUID g;
  g.Data1 = static_cast<DWORD>(bytes[0]) << 24 | bytes[1] << 16 | bytes[2] << 8 | bytes[3];
  g.Data2 = static_cast<WORD>(bytes[4] << 8 | bytes[5]);
  g.Data3 = static_cast<WORD>(bytes[6] << 8 | bytes[7]);
  std::memcpy(g.Data4, bytes + 8, 8);
  return g;
}

template <typename String>
String formatAny(const GUID& g) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  String out;
  out.reserve(38);
  auto put = [&](std::uint64_t value, int digits) {
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out.push_back(kDigits[(value >> shift) & 0xF]);
  };
  out.push_back('{');
  put(g.Data1, 8);
  out.push_back('-');
  put(g.Data2, 4);
  out.push_back('-');
  put(g.Data3, 4);
  out.push_back('-');
  put(g.Data4[0], 2);
  put(g.Data4[1], 2);
  out.push_back('-');
  for (int i = 2; i < 8; ++i) put(g.Data4[i], 2);
  out.push_back('}');
  return out;
}

}  // namespace

std::optional<GUID> parseGuid(std::u16string_view text) { return parseAny(text); }
std::optional<GUID> parseGuid(std::string_view text) { return parseAny(text); }
std::u16string formatGuid(const GUID& guid) { return formatAny<std::u16string>(guid); }
std::string formatGuidA(const GUID& guid) { return formatAny<std::string>(guid); }

}  // namespace platform

int StringFromGUID2(REFGUID rguid, LPOLESTR lpsz, int cchMax) {
  if (lpsz == nullptr || cchMax < 39) return 0;
  std::u16string text = platform::formatGuid(rguid);
  std::memcpy(lpsz, text.data(), 38 * sizeof(OLECHAR));
  lpsz[38] = 0;
  return 39;
}

HRESULT CLSIDFromString(LPCOLESTR lpsz, LPCLSID pclsid) {
  constexpr HRESULT kClassString = static_cast<HRESULT>(0x800401F3u);  // CO_E_CLASSSTRING
  if (pclsid == nullptr) return E_INVALIDARG;
  if (lpsz == nullptr) {
    *pclsid = GUID_NULL;
    return S_OK;
  }
  auto parsed = platform::parseGuid(std::u16string_view(lpsz));
  if (!parsed) return kClassString;
  *pclsid = *parsed;
  return S_OK;
}

HRESULT IIDFromString(LPCOLESTR lpsz, IID* lpiid) {
  if (lpiid == nullptr || lpsz == nullptr) return E_INVALIDARG;
  auto parsed = platform::parseGuid(std::u16string_view(lpsz));
  if (!parsed) return E_INVALIDARG;
  *lpiid = *parsed;
  return S_OK;
}
