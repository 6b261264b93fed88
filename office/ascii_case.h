#pragma once

// Letter case as the office module's names compare it: ASCII letters only,
// so that names in other scripts compare exactly.

#include <string>
#include <string_view>

namespace qmx {

inline char16_t asciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c; }

inline bool asciiEqualIgnoringCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (asciiLower(a[i]) != asciiLower(b[i])) return false;
  return true;
}

inline std::u16string asciiFoldCase(std::u16string_view text) {
  std::u16string folded(text);
  for (char16_t& c : folded) c = asciiLower(c);
  return folded;
}

}  // namespace qmx
