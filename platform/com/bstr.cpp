#include "platform/com/bstr.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// The block holds the 32-bit byte length, the bytes, and two zero bytes (a
// third keeps an odd byte length terminated as a unit too).
constexpr size_t kPrefix = sizeof(DWORD);

BSTR allocateBytes(const void* source, size_t bytes) {
  if (bytes > std::numeric_limits<DWORD>::max() - 8) return nullptr;
  auto* block = static_cast<char*>(std::malloc(kPrefix + bytes + 3));
  if (block == nullptr) return nullptr;
  DWORD length = static_cast<DWORD>(bytes);
  std::memcpy(block, &length, kPrefix);
  char* text = block + kPrefix;
  if (source != nullptr)
    std::memcpy(text, source, bytes);
  else
    std::memset(text, 0, bytes);
  text[bytes] = text[bytes + 1] = text[bytes + 2] = 0;
  return reinterpret_cast<BSTR>(text);
}

char* blockOf(BSTR s) { return reinterpret_cast<char*>(s) - kPrefix; }

}  // namespace

BSTR SysAllocString(const OLECHAR* psz) {
  if (psz == nullptr) return nullptr;
  size_t n = 0;
  while (psz[n]) ++n;
  return allocateBytes(psz, n * sizeof(OLECHAR));
}

BSTR SysAllocStringLen(const OLECHAR* strIn, UINT ui) {
  return allocateBytes(strIn, static_cast<size_t>(ui) * sizeof(OLECHAR));
}

BSTR SysAllocStringByteLen(LPCSTR psz, UINT len) { return allocateBytes(psz, len); }

INT SysReAllocStringLen(BSTR* pbstr, const OLECHAR* psz, UINT len) {
  if (pbstr == nullptr) return FALSE;
  BSTR fresh = SysAllocStringLen(psz, len);
  if (fresh == nullptr) return FALSE;
  SysFreeString(*pbstr);
  *pbstr = fresh;
  return TRUE;
}

INT SysReAllocString(BSTR* pbstr, const OLECHAR* psz) {
  if (pbstr == nullptr) return FALSE;
  BSTR fresh = SysAllocString(psz);
  if (fresh == nullptr && psz != nullptr) return FALSE;
  SysFreeString(*pbstr);
  *pbstr = fresh;
  return TRUE;
}

void SysFreeString(BSTR bstrString) {
  if (bstrString != nullptr) std::free(blockOf(bstrString));
}

UINT SysStringByteLen(BSTR bstr) {
  if (bstr == nullptr) return 0;
  DWORD length;
  std::memcpy(&length, blockOf(bstr), kPrefix);
  return length;
}

UINT SysStringLen(BSTR pbstr) { return SysStringByteLen(pbstr) / sizeof(OLECHAR); }
