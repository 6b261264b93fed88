#pragma once

#include <string>
#include <string_view>

namespace nyxformula {

// Folds full-width forms to their half-width twins before a recognised
// constant or a function name is read: U+FF01-U+FF5E to ASCII, the ideographic
// space to U+0020, ideographic punctuation and katakana to the half-width
// katakana block (a voiced katakana becomes its base and a sound mark), the
// Hangul compatibility jamo to the half-width jamo, and the full-width signs
// U+FFE0-U+FFE6 to their ordinary forms. Every other character stays.
std::u16string FoldToHalfWidth(std::u16string_view text);

}  // namespace nyxformula
