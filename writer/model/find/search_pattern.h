#pragma once

// Translation of a search text into the pattern a matcher runs.
//
// The text is cut into tokens: a caret and the character after it form a
// caret code (^p paragraph mark, ^t tab, ^? any character, ^# digit, ^$
// ASCII letter, ^d field, ...); a caret before anything else is dropped;
// every other character is a token of its own. With wildcards, * ? and <
// become their pattern forms and every other character keeps its meaning in
// the pattern syntax. Without wildcards the text is literal: once a caret
// code makes the search a regular expression, every character that did not
// come from a caret code is escaped, so it still stands for itself.
//
// A backward search reads the document in reverse; its pattern lists the
// tokens in reverse order, each token kept whole.

#include <string>
#include <string_view>

#include "platform/base/types.h"

namespace vyn::find {

// Range-class types that the special-item codes name.
inline constexpr LONG kFieldRangeClass = 0x10000B;
inline constexpr LONG kEndnoteRangeClass = 9;
inline constexpr LONG kFootnoteRangeClass = 7;

struct SearchPattern {
  std::u16string text;      // literal text, or a regular expression when needsRegex or wildcards
  bool needsRegex = false;  // a caret code was translated
  bool special = false;     // a field, footnote or endnote code: the kind decides the search
  LONG specialKind = 0;
};

enum class PatternMode { Literal, Wildcards };
enum class PatternOrder { Forward, Reversed };

SearchPattern BuildSearchPattern(std::u16string_view searchText, PatternMode mode, PatternOrder order);

}  // namespace vyn::find
