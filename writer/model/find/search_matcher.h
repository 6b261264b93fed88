#pragma once

// SearchMatcher: the first match of one search in a window of document
// text. It is made once per search with the search's settings (its pattern
// is translated and, for a regular expression, compiled once) and asked
// for any number of windows.
//
// A forward search looks in [start point, window end), a backward one in
// [window start, start point); both see only that stretch, so its ends are
// the ends of the text for the pattern and for the whole-word test.
//
// The matchers scan a folded copy of the text, built once per SearchText
// and kept while the matcher is asked about windows of that same text: a
// run of searches over a long story folds it once and never re-reads it.
//
// Whole words (MatchWholeWord): a match made only of ASCII letters and
// digits is rejected when a neighbour just outside it is an ASCII letter or
// digit, and the search goes on with the next occurrence; any other match
// is accepted. An empty match stands for the whole stretch searched.

#include <memory>
#include <string>

#include "text/store.h"
#include "writer/model/find/search_folds.h"
#include "writer/model/find/search_pattern.h"
#include "writer/model/find/search_text.h"

namespace vyn::find {

enum class SearchDirection { Forward, Backward };

struct SearchRequest {
  std::u16string text;  // the search text, already folded by folds
  SearchDirection direction = SearchDirection::Forward;
  bool wildcards = false;
  bool wholeWord = false;
  FoldList folds;
};

class SearchMatcher {
 public:
  explicit SearchMatcher(SearchRequest request);
  ~SearchMatcher();
  SearchMatcher(const SearchMatcher&) = delete;
  SearchMatcher& operator=(const SearchMatcher&) = delete;

  // text must cover the window; classes (may be null) answers the
  // special-item codes. True with *windowStart and *windowEnd set to the
  // match; false (window untouched) when nothing matches or anything fails.
  bool searchSpan(const std::shared_ptr<const SearchText>& text, IQRangeClassMgr* classes, LONG* windowStart,
                  LONG* windowEnd, LONG startPoint);

  const SearchPattern& pattern() const { return m_pattern; }
  const SearchRequest& request() const { return m_request; }

 private:
  struct Compiled;

  // The stretch searched: document positions [from, to).
  bool literalSearch(LONG from, LONG to, LONG* start, LONG* end);
  bool regexSearch(LONG from, LONG to, LONG* start, LONG* end);
  bool specialItem(IQRangeClassMgr* classes, LONG from, LONG to, LONG* start, LONG* end) const;
  // 0 accepted (the span then holds the match), 1 rejected.
  int checkWholeWord(LONG from, LONG to, LONG* start, LONG* end) const;
  void prepare(const std::shared_ptr<const SearchText>& text);

  SearchRequest m_request;
  SearchPattern m_pattern;
  std::wstring m_literal;  // the literal pattern in document order
  std::unique_ptr<Compiled> m_compiled;
  bool m_compileFailed = false;
  std::shared_ptr<const SearchText> m_text;
  std::wstring m_folded;    // m_text folded, in document order
  std::wstring m_reversed;  // the same, reversed (backward searches)
};

}  // namespace vyn::find
