// Small helpers the shared dialogs share: strings out of BSTRs, ASCII case
// folding, and interface queries that answer null.
#pragma once

#include <string>

#include "platform/base/unknown.h"
#include "platform/com/bstr.h"

namespace shell::dialogs {

// The text of a BSTR handed out to the caller, which is freed.
inline std::u16string takeBstr(BSTR text) {
  std::u16string value = text ? std::u16string(text, SysStringLen(text)) : std::u16string();
  SysFreeString(text);
  return value;
}

inline char16_t asciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }
inline char16_t asciiUpper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

inline std::u16string asciiLower(std::u16string text) {
  for (char16_t& c : text) c = asciiLower(c);
  return text;
}

inline std::u16string asciiUpper(std::u16string text) {
  for (char16_t& c : text) c = asciiUpper(c);
  return text;
}

// Equal but for the case of ASCII letters.
inline bool sameText(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (asciiLower(a[i]) != asciiLower(b[i])) return false;
  return true;
}

// The interface with a reference, or null.
template <typename T>
T* queryAs(IUnknown* from, REFIID iid) {
  void* out = nullptr;
  if (!from || FAILED(from->QueryInterface(iid, &out))) return nullptr;
  return static_cast<T*>(out);
}

}  // namespace shell::dialogs
