#include <gtest/gtest.h>

#include <string>

#include "writer/model/find/search_matcher.h"

namespace vyn::find {
namespace {

using Span = std::pair<LONG, LONG>;

struct Options {
  bool wildcards = false;
  bool wholeWord = false;
  bool backward = false;
  bool matchCase = true;
};

// The match of search in text (positions from 0) searched from startPoint
// (-1: the window's start, or its end backward); {-1, -1} when none.
std::pair<LONG, LONG> match(const std::u16string& text, const std::u16string& search, Options options = {},
                            LONG startPoint = -1) {
  SearchRequest request;
  request.folds = FoldList::forSettings(options.matchCase, true);
  request.text = search;
  request.folds.apply(request.text.data(), request.text.size());
  request.direction = options.backward ? SearchDirection::Backward : SearchDirection::Forward;
  request.wildcards = options.wildcards;
  request.wholeWord = options.wholeWord;
  SearchMatcher matcher(std::move(request));
  auto source = SearchText::fromString(0, text);
  LONG start = 0, end = static_cast<LONG>(text.size());
  if (startPoint < 0) startPoint = options.backward ? end : 0;
  if (!matcher.searchSpan(source, nullptr, &start, &end, startPoint)) return {-1, -1};
  return {start, end};
}

TEST(SearchPattern, Translation) {
  struct Case {
    std::u16string text;
    PatternMode mode;
    PatternOrder order;
    std::u16string pattern;
    bool regex;
  };
  const Case cases[] = {
      {u"ab", PatternMode::Literal, PatternOrder::Forward, u"ab", false},
      {u"a^pb", PatternMode::Literal, PatternOrder::Forward, u"a\\rb", true},
      {u"(a)^p", PatternMode::Literal, PatternOrder::Forward, u"\\x{0028}a\\x{0029}\\r", true},
      {u"a.b^t", PatternMode::Literal, PatternOrder::Forward, u"a\\x{002e}b\\t", true},
      {u"a*b", PatternMode::Wildcards, PatternOrder::Forward, u"a[\\s\\S]*b", false},
      {u"a*b", PatternMode::Wildcards, PatternOrder::Reversed, u"b[\\s\\S]*a", false},
      {u"^xy^", PatternMode::Literal, PatternOrder::Forward, u"xy", false},
      {u"<a?", PatternMode::Wildcards, PatternOrder::Forward, u"^a[\\s\\S]", false},
      {u"a^p", PatternMode::Literal, PatternOrder::Reversed, u"\\ra", true},
  };
  for (const Case& c : cases) {
    const SearchPattern p = BuildSearchPattern(c.text, c.mode, c.order);
    EXPECT_EQ(p.text, c.pattern);
    EXPECT_EQ(p.needsRegex, c.regex);
    EXPECT_FALSE(p.special);
  }
  const SearchPattern field = BuildSearchPattern(u"x^f^d", PatternMode::Literal, PatternOrder::Forward);
  EXPECT_TRUE(field.special);
  EXPECT_EQ(field.specialKind, kFieldRangeClass);
}

TEST(SearchMatcher, PatternCases) {
  Options wild;
  wild.wildcards = true;
  Options back;
  back.backward = true;
  struct Case {
    std::u16string text, search;
    Options options;
    std::pair<LONG, LONG> expected;
  };
  const Case cases[] = {
      // A paragraph mark code joins the end of one paragraph and the next.
      {u"xone\rtwo", u"one^ptwo", {}, {1, 8}},
      {u"one two", u"one^ptwo", {}, {-1, -1}},
      // Any character, the paragraph mark among them.
      {u"\r", u"^?", {}, {0, 1}},
      // ASCII letters only.
      {u"\u4E2D\u00E9b", u"^$", {}, {2, 3}},
      {u"\u4E2D\u00E9", u"^$", {}, {-1, -1}},
      // The repetition is greedy: to the last b of the window.
      {u"xabcabcbz", u"a*b", wild, {1, 8}},
      // A period: any character with wildcards, only a period otherwise,
      // also when a caret code made the search a regular expression.
      {u"axb a.b", u"a.b", wild, {0, 3}},
      {u"axb a.b", u"a.b", {}, {4, 7}},
      {u"axb\r a.b\r", u"a.b^p", {}, {5, 9}},
      // Brackets typed without wildcards are characters.
      {u"x(a)\r", u"(a)^p", {}, {1, 5}},
      // A caret before a letter that is no code searches the letter; a
      // final caret is dropped.
      {u"xqz", u"^q", {}, {1, 2}},
      {u"xqz", u"qz^", {}, {1, 3}},
      // Backward: the last occurrence before the start point.
      {u"big cat big cat end", u"big cat", back, {8, 15}},
      {u"big cat big cat end", u"b^?g", back, {8, 11}},
      // An empty match stands for the whole window.
      {u"abc", u"<", wild, {0, 3}},
      // Digits.
      {u"ab12", u"^#^#", {}, {2, 4}},
  };
  for (const Case& c : cases) EXPECT_EQ(match(c.text, c.search, c.options), c.expected) << c.search.size();
}

TEST(SearchMatcher, BackwardStopsAtTheStartPoint) {
  Options back;
  back.backward = true;
  EXPECT_EQ(match(u"big cat big cat end", u"big cat", back, 14), (Span{0, 7}));
  EXPECT_EQ(match(u"big cat big cat end", u"big cat", {}, 1), (Span{8, 15}));
}

TEST(SearchMatcher, WholeWordsGoOnToTheNextOccurrence) {
  struct Case {
    bool wildcards, backward;
    std::u16string text, search;
    std::pair<LONG, LONG> expected;
  };
  const Case cases[] = {
      {false, false, u"concatenate cat", u"cat", {12, 15}},  // literal
      {false, false, u"concatenate cat\r", u"cat^p", {12, 16}},  // a paragraph mark in it: accepted
      {true, false, u"concatenate cat", u"cat", {12, 15}},  // regular expression
      {false, true, u"cat concatenate", u"cat", {0, 3}},
      {false, false, u"concatenate", u"cat", {-1, -1}},
      {false, false, u"a cat b", u"t b", {4, 7}},  // holds a space
      {false, false, u"x\u4E2Dcat", u"\u4E2Dcat", {1, 5}},  // holds a CJK character
      {false, false, u"(cat)", u"cat", {1, 4}},
  };
  for (const Case& c : cases) {
    Options options;
    options.wholeWord = true;
    options.wildcards = c.wildcards;
    options.backward = c.backward;
    EXPECT_EQ(match(c.text, c.search, options), c.expected) << c.wildcards << c.backward;
  }
}

TEST(SearchMatcher, FoldedSearchFindsEveryCase) {
  Options folded;
  folded.matchCase = false;
  EXPECT_EQ(match(u"xx WORD", u"word", folded), (Span{3, 7}));
  EXPECT_EQ(match(u"xx WORD", u"word"), (Span{-1, -1}));
}

TEST(SearchMatcher, InvalidPatternFindsNothing) {
  Options wild;
  wild.wildcards = true;
  EXPECT_EQ(match(u"a(b", u"(b", wild), (Span{-1, -1}));
}

}  // namespace
}  // namespace vyn::find
