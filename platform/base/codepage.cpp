#include "platform/base/codepage.h"

#include <errno.h>
#include <iconv.h>

#include <cstring>
#include <map>
#include <optional>

#include "platform/base/error.h"

namespace {

constexpr char16_t kReplacement = 0xFFFD;

UINT resolveCodePage(UINT codePage) {
  switch (codePage) {
    case CP_ACP:
    case CP_OEMCP:
    case CP_MACCP:
    case CP_THREAD_ACP:
      return CP_GBK;
    default:
      return codePage;
  }
}

const char* iconvName(UINT codePage) {
  switch (codePage) {
    case 936: return "CP936";
    case 54936: return "GB18030";
    case 950: return "CP950";
    case 932: return "CP932";
    case 949: return "CP949";
    case 874: return "CP874";
    case 437: return "CP437";
    case 850: return "CP850";
    case 866: return "CP866";
    case 1250: return "CP1250";
    case 1251: return "CP1251";
    case 1252: return "CP1252";
    case 1253: return "CP1253";
    case 1254: return "CP1254";
    case 1255: return "CP1255";
    case 1256: return "CP1256";
    case 1257: return "CP1257";
    case 1258: return "CP1258";
    case 10000: return "MACINTOSH";
    case 20127: return "ASCII";
    case 20936: return "GB2312";
    case 28591: return "ISO-8859-1";
    case 28592: return "ISO-8859-2";
    case 28605: return "ISO-8859-15";
    case 51936: return "EUC-CN";
    default: return nullptr;
  }
}

bool isDirect(UINT codePage) { return codePage == CP_UTF8 || codePage == 1200; }

bool isSupported(UINT codePage) { return isDirect(codePage) || iconvName(codePage) != nullptr; }

// One converter per thread and direction, opened on first use and closed when
// the thread ends; iconv descriptors keep state and must not be shared.
class ConverterCache {
 public:
  ~ConverterCache() {
    for (auto& entry : m_converters)
      if (entry.second != kInvalid) iconv_close(entry.second);
  }
  iconv_t get(UINT codePage, bool toWide) {
    auto key = std::make_pair(codePage, toWide);
    auto it = m_converters.find(key);
    if (it != m_converters.end()) {
      if (it->second != kInvalid) iconv(it->second, nullptr, nullptr, nullptr, nullptr);
      return it->second;
    }
    const char* name = iconvName(codePage);
    iconv_t cd = toWide ? iconv_open("UTF-16LE", name) : iconv_open(name, "UTF-16LE");
    m_converters.emplace(key, cd);
    return cd;
  }
  static inline const iconv_t kInvalid = reinterpret_cast<iconv_t>(-1);

 private:
  std::map<std::pair<UINT, bool>, iconv_t> m_converters;
};

iconv_t converter(UINT codePage, bool toWide) {
  thread_local ConverterCache t_cache;
  return t_cache.get(codePage, toWide);
}

bool allAscii(const char* bytes, size_t size) {
  for (size_t i = 0; i < size; ++i)
    if (static_cast<unsigned char>(bytes[i]) >= 0x80) return false;
  return true;
}

// Decodes UTF-8; an invalid or truncated sequence yields one replacement per
// maximal invalid prefix. Returns false on the first error when strict.
bool decodeUtf8(const unsigned char* s, size_t n, std::u16string& out, bool strict) {
  size_t i = 0;
  while (i < n) {
    unsigned c = s[i];
    if (c < 0x80) {
      out.push_back(static_cast<char16_t>(c));
      ++i;
      continue;
    }
    int extra = 0;
    unsigned lower = 0x80, upper = 0xBF;
    char32_t cp = 0;
    if (c >= 0xC2 && c <= 0xDF) {
      extra = 1;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2;
      cp = c & 0x0F;
      if (c == 0xE0) lower = 0xA0;
      if (c == 0xED) upper = 0x9F;  // no encoded surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
      cp = c & 0x07;
      if (c == 0xF0) lower = 0x90;
      if (c == 0xF4) upper = 0x8F;
    } else {
      if (strict) return false;
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    size_t j = i + 1;
    bool ok = true;
    for (int k = 0; k < extra; ++k, ++j) {
      unsigned b = j < n ? s[j] : 0;
      unsigned lo = k == 0 ? lower : 0x80, hi = k == 0 ? upper : 0xBF;
      if (j >= n || b < lo || b > hi) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (b & 0x3F);
    }
    if (!ok) {
      if (strict) return false;
      out.push_back(kReplacement);
      i = j;  // skip the maximal prefix that was still plausible
      continue;
    }
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
    i = j;
  }
  return true;
}

// Encodes UTF-8; a lone surrogate becomes U+FFFD unless strict.
bool encodeUtf8(const char16_t* s, size_t n, std::string& out, bool strict) {
  for (size_t i = 0; i < n; ++i) {
    char32_t cp = s[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      if (strict) return false;
      cp = kReplacement;
    }
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return true;
}

bool decodeIconv(UINT codePage, const char* s, size_t n, std::u16string& out, bool strict) {
  iconv_t cd = converter(codePage, true);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  char* in = const_cast<char*>(s);
  size_t inLeft = n;
  char16_t buffer[512];
  while (inLeft > 0) {
    char* outPtr = reinterpret_cast<char*>(buffer);
    size_t outLeft = sizeof buffer;
    size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer, (sizeof buffer - outLeft) / sizeof(char16_t));
    if (rc != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) continue;
    // EILSEQ: an invalid byte; EINVAL: a lead byte cut off at the end.
    if (strict) return false;
    out.push_back(kReplacement);
    ++in;
    --inLeft;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  return true;
}

bool encodeIconv(UINT codePage, const char16_t* s, size_t n, std::string& out, char defaultChar,
                 bool* usedDefault) {
  bool ascii = true;
  for (size_t i = 0; i < n && ascii; ++i) ascii = s[i] < 0x80;
  if (ascii) {
    out.append(s, s + n);
    return true;
  }
  iconv_t cd = converter(codePage, false);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  char* in = reinterpret_cast<char*>(const_cast<char16_t*>(s));
  size_t inLeft = n * sizeof(char16_t);
  char buffer[1024];
  while (inLeft > 0) {
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer, sizeof buffer - outLeft);
    if (rc != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) continue;
    // An unmappable character, a lone surrogate or a cut-off pair: one
    // default character stands for the whole code point.
    const char16_t* unit = reinterpret_cast<const char16_t*>(in);
    size_t units = 1;
    if (*unit >= 0xD800 && *unit <= 0xDBFF && inLeft >= 4 && unit[1] >= 0xDC00 && unit[1] <= 0xDFFF) units = 2;
    out.push_back(defaultChar);
    if (usedDefault) *usedDefault = true;
    in += units * sizeof(char16_t);
    inLeft -= units * sizeof(char16_t);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  return true;
}

// Converts into `out`; false with the last error set when the input is refused.
bool toWideImpl(UINT codePage, const char* s, size_t n, std::u16string& out, bool strict) {
  if (codePage != 1200 && allAscii(s, n)) {
    out.assign(s, s + n);
    return true;
  }
  bool ok = false;
  if (codePage == CP_UTF8) {
    ok = decodeUtf8(reinterpret_cast<const unsigned char*>(s), n, out, strict);
  } else if (codePage == 1200) {
    out.assign(reinterpret_cast<const char16_t*>(s), n / 2);
    ok = true;
  } else {
    ok = decodeIconv(codePage, s, n, out, strict);
  }
  if (!ok) SetLastError(ERROR_NO_UNICODE_TRANSLATION);
  return ok;
}

}  // namespace

UINT GetACP() { return CP_GBK; }
UINT GetOEMCP() { return CP_GBK; }
BOOL IsValidCodePage(UINT CodePage) { return isSupported(CodePage) ? TRUE : FALSE; }
BOOL IsDBCSLeadByteEx(UINT CodePage, BYTE TestChar) {
  switch (resolveCodePage(CodePage)) {
    case 936:
    case 949:
    case 950:
      return TestChar >= 0x81 && TestChar <= 0xFE;
    case 932:
      return (TestChar >= 0x81 && TestChar <= 0x9F) || (TestChar >= 0xE0 && TestChar <= 0xFC);
    default:
      return FALSE;
  }
}
BOOL IsDBCSLeadByte(BYTE TestChar) { return IsDBCSLeadByteEx(CP_ACP, TestChar); }

int lstrlenW(LPCWSTR lpString) {
  if (lpString == nullptr) return 0;
  int n = 0;
  while (lpString[n]) ++n;
  return n;
}
int lstrlenA(LPCSTR lpString) { return lpString == nullptr ? 0 : static_cast<int>(std::strlen(lpString)); }

int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte, LPWSTR lpWideCharStr,
                        int cchWideChar) {
  UINT codePage = resolveCodePage(CodePage);
  if (lpMultiByteStr == nullptr || cbMultiByte == 0 || cbMultiByte < -1 || cchWideChar < 0 ||
      (lpWideCharStr == nullptr && cchWideChar != 0) ||
      (lpWideCharStr != nullptr && static_cast<const void*>(lpWideCharStr) == lpMultiByteStr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (!isSupported(codePage)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  size_t length = cbMultiByte == -1 ? std::strlen(lpMultiByteStr) + 1 : static_cast<size_t>(cbMultiByte);
  std::u16string wide;
  wide.reserve(length);
  if (!toWideImpl(codePage, lpMultiByteStr, length, wide, (dwFlags & MB_ERR_INVALID_CHARS) != 0)) return 0;
  if (cchWideChar == 0) return static_cast<int>(wide.size());
  if (wide.size() > static_cast<size_t>(cchWideChar)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(lpWideCharStr, wide.data(), wide.size() * sizeof(char16_t));
  return static_cast<int>(wide.size());
}

int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr, int cchWideChar, LPSTR lpMultiByteStr,
                        int cbMultiByte, LPCSTR lpDefaultChar, LPBOOL lpUsedDefaultChar) {
  UINT codePage = resolveCodePage(CodePage);
  if (lpWideCharStr == nullptr || cchWideChar == 0 || cchWideChar < -1 || cbMultiByte < 0 ||
      (lpMultiByteStr == nullptr && cbMultiByte != 0) || !isSupported(codePage) ||
      (codePage == CP_UTF8 && (lpDefaultChar != nullptr || lpUsedDefaultChar != nullptr))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (lpUsedDefaultChar) *lpUsedDefaultChar = FALSE;
  size_t length = cchWideChar == -1 ? static_cast<size_t>(lstrlenW(lpWideCharStr)) + 1 : static_cast<size_t>(cchWideChar);
  std::string bytes;
  bytes.reserve(length);
  bool ok = true;
  if (codePage == CP_UTF8) {
    ok = encodeUtf8(lpWideCharStr, length, bytes, (dwFlags & WC_ERR_INVALID_CHARS) != 0);
  } else if (codePage == 1200) {
    bytes.assign(reinterpret_cast<const char*>(lpWideCharStr), length * 2);
  } else {
    bool used = false;
    ok = encodeIconv(codePage, lpWideCharStr, length, bytes, lpDefaultChar ? *lpDefaultChar : '?', &used);
    if (lpUsedDefaultChar) *lpUsedDefaultChar = used ? TRUE : FALSE;
  }
  if (!ok) {
    SetLastError(ERROR_NO_UNICODE_TRANSLATION);
    return 0;
  }
  if (cbMultiByte == 0) return static_cast<int>(bytes.size());
  if (bytes.size() > static_cast<size_t>(cbMultiByte)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(lpMultiByteStr, bytes.data(), bytes.size());
  return static_cast<int>(bytes.size());
}

namespace platform {

std::u16string toWide(std::string_view bytes, UINT codePage) {
  std::u16string out;
  UINT cp = resolveCodePage(codePage);
  if (bytes.empty() || !isSupported(cp)) return out;
  out.reserve(bytes.size());
  toWideImpl(cp, bytes.data(), bytes.size(), out, false);
  return out;
}

std::string fromWide(std::u16string_view text, UINT codePage) {
  std::string out;
  UINT cp = resolveCodePage(codePage);
  if (text.empty() || !isSupported(cp)) return out;
  out.reserve(text.size());
  if (cp == CP_UTF8) {
    encodeUtf8(text.data(), text.size(), out, false);
  } else if (cp == 1200) {
    out.assign(reinterpret_cast<const char*>(text.data()), text.size() * 2);
  } else {
    encodeIconv(cp, text.data(), text.size(), out, '?', nullptr);
  }
  return out;
}

}  // namespace platform
