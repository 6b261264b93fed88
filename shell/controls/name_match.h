#pragma once

// Names of shell objects (windows, panes, views, pages) are found ignoring
// the case of ASCII letters, as the component library compares them.

#include <algorithm>
#include <string_view>

namespace shell {

inline bool sameNameIgnoringCase(std::u16string_view a, std::u16string_view b) {
  auto fold = [](char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 0x20) : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char16_t x, char16_t y) { return fold(x) == fold(y); });
}

}  // namespace shell
