#pragma once

// Reading the fields of a token block by their offsets (include/nyxalgo.h
// gives them), for the compiler's own readers and writers. Text fields are
// borrowed: they stay the token's.

#include <cstring>
#include <string_view>

#include "nyxalgo.h"

namespace nyxformula {

// The token's major type, kTokenTypeInvalid for null or an unreadable token.
inline DWORD TokenMajorType(const ExecToken* token) {
  DWORD type = kTokenTypeInvalid;
  if (token == nullptr || FAILED(GetExecTokenMajorType(token, &type))) return kTokenTypeInvalid;
  return type;
}

inline const OLECHAR* TokenText(const ExecToken* token, size_t offset) {
  BSTR text = nullptr;
  std::memcpy(&text, reinterpret_cast<const char*>(token) + offset, sizeof text);
  return text;
}

inline LONG TokenWord(const ExecToken* token, size_t offset) {
  LONG value = 0;
  std::memcpy(&value, reinterpret_cast<const char*>(token) + offset, sizeof value);
  return value;
}

inline void SetTokenWord(ExecToken* token, size_t offset, LONG value) {
  std::memcpy(reinterpret_cast<char*>(token) + offset, &value, sizeof value);
}

// Sheet names compare without regard to the case of ASCII letters.
inline bool SameIgnoringCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i], y = b[i];
    if (x >= u'a' && x <= u'z') x = static_cast<char16_t>(x - 32);
    if (y >= u'a' && y <= u'z') y = static_cast<char16_t>(y - 32);
    if (x != y) return false;
  }
  return true;
}

}  // namespace nyxformula
