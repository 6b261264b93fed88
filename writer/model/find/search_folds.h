#pragma once

// The character folds of a search. A fold rewrites one UTF-16 unit in place;
// a fold list applies its folds in order. The same list runs over the search
// text and over every document character the search reads, so only
// equality after folding matters.
//
// A FoldList keeps, beside its functions, a table of all 65536 units folded
// through the whole list, built once per distinct list: folding a character
// in the search loops is one table read.

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/base/types.h"

namespace vyn::find {

using FoldFunction = void (*)(WCHAR* unit);

// "a" to "z" and the full-width U+FF41 to U+FF5A become upper case.
void FoldCase(WCHAR* unit);
// A unit becomes its half-width form (the width conversion of a Range's
// Case); the two won signs fold to one form.
void FoldWidth(WCHAR* unit);

class FoldList {
 public:
  FoldList() = default;
  // The case fold when caseSensitive is false, then the width fold when
  // widthSensitive is false.
  static FoldList forSettings(bool caseSensitive, bool widthSensitive);

  void add(FoldFunction fold);
  bool empty() const { return m_folds.empty(); }
  size_t size() const { return m_folds.size(); }
  const std::vector<FoldFunction>& functions() const { return m_folds; }

  WCHAR fold(WCHAR unit) const { return m_table ? (*m_table)[unit] : unit; }
  void apply(WCHAR* units, size_t count) const;

 private:
  using Table = std::array<WCHAR, 65536>;
  std::vector<FoldFunction> m_folds;
  std::shared_ptr<const Table> m_table;  // null for an empty list
};

}  // namespace vyn::find
