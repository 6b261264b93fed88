// Wildcard search: "*" any run of units (possibly empty), "?" exactly one
// unit, "~" before "*", "?" or "~" makes that character literal (a "~"
// before anything else is itself literal). Units compare exactly.
//
// One attempt from a start index:
//  1. Leading "?" elements take the next units; a pattern of nothing else
//     matches when enough units remain.
//  2. When the rest begins with a literal, the attempt searches forward for
//     its first occurrence and anchors the match there; later literals must
//     follow without gaps except where a star absorbs units.
//  3. A star takes the shortest run after which the rest matches, trying
//     longer runs when the rest fails; a trailing star takes the rest of the
//     text. A match ends where the pattern ends; it need not reach the end
//     of the text.
//  4. The leading "?" units are then counted into the match, before it.

#include <vector>

#include "nyxalgo.h"

namespace nyxalgo {
namespace {

enum class ElementKind { Literal, AnyOne, AnyRun };

struct Element {
  ElementKind kind;
  char16_t unit;
};

std::vector<Element> parsePattern(const char16_t* pattern) {
  std::vector<Element> elements;
  for (const char16_t* p = pattern; *p != 0; ++p) {
    if (*p == u'~' && (p[1] == u'*' || p[1] == u'?' || p[1] == u'~')) {
      elements.push_back({ElementKind::Literal, *++p});
    } else if (*p == u'*') {
      elements.push_back({ElementKind::AnyRun, 0});
    } else if (*p == u'?') {
      elements.push_back({ElementKind::AnyOne, 0});
    } else {
      elements.push_back({ElementKind::Literal, *p});
    }
  }
  return elements;
}

size_t textLength(const char16_t* text) {
  size_t n = 0;
  while (text[n] != 0) ++n;
  return n;
}

constexpr long kFailedBeforeStar = -1;
// Failed after a star: no later anchor can match either, since that star
// could have absorbed the units up to it.
constexpr long kFailedAfterStar = -2;

// Matches elements[k..] anchored at text index i; the end index of the match
// or one of the two failures above. Backtracking returns only to the most recent star, which is enough:
// giving an earlier star more units only moves later segments right, where
// the later star could have reached as well.
long matchAnchored(const std::vector<Element>& elements, size_t k, const char16_t* text, size_t n, size_t i) {
  size_t starK = SIZE_MAX, starI = 0;
  for (;;) {
    if (k == elements.size()) return static_cast<long>(i);
    if (elements[k].kind == ElementKind::AnyRun) {
      while (k < elements.size() && elements[k].kind == ElementKind::AnyRun) ++k;
      if (k == elements.size()) return static_cast<long>(n);  // a trailing star takes the rest
      starK = k;
      starI = i;
      continue;
    }
    if (i < n && (elements[k].kind == ElementKind::AnyOne || elements[k].unit == text[i])) {
      ++k;
      ++i;
      continue;
    }
    if (starK == SIZE_MAX) return kFailedBeforeStar;
    if (starI >= n) return kFailedAfterStar;
    k = starK;
    i = ++starI;
  }
}

enum class Attempt { Found, NotHere, Never };

struct AttemptResult {
  Attempt outcome;
  long position = -1;
  long length = 0;
  size_t nextStart = 0;  // for NotHere: the first start that can differ
};

AttemptResult attempt(const std::vector<Element>& elements, const char16_t* text, size_t n, size_t start) {
  size_t m = 0;
  while (m < elements.size() && elements[m].kind == ElementKind::AnyOne) ++m;
  // Every "?" needs a unit of its own.
  if (start + m > n) return {Attempt::Never};
  size_t i = start + m;
  if (m == elements.size())
    return {Attempt::Found, static_cast<long>(start), static_cast<long>(m)};
  size_t anchor = i;
  if (elements[m].kind == ElementKind::Literal) {
    while (anchor < n && text[anchor] != elements[m].unit) ++anchor;
    if (anchor == n) return {Attempt::Never};
  } else if (i == n) {
    // The text ends right after the "?"s: only stars may be left, and a
    // pattern without "?"s has not started a match at all.
    if (m == 0) return {Attempt::Never};
    for (size_t k = m; k < elements.size(); ++k)
      if (elements[k].kind != ElementKind::AnyRun) return {Attempt::Never};
    return {Attempt::Found, static_cast<long>(start), static_cast<long>(n - start)};
  }
  long end = matchAnchored(elements, m, text, n, anchor);
  if (end < 0) {
    if (end == kFailedAfterStar) return {Attempt::Never};
    return {Attempt::NotHere, -1, 0, anchor - m + 1};
  }
  return {Attempt::Found, static_cast<long>(anchor - m), static_cast<long>(static_cast<size_t>(end) - anchor + m)};
}

BYTE report(const AttemptResult& result, LONG* position, LONG* length) {
  if (result.outcome != Attempt::Found) return 0;
  *position = static_cast<LONG>(result.position);
  *length = static_cast<LONG>(result.length);
  return 1;
}

}  // namespace
}  // namespace nyxalgo

using namespace nyxalgo;

BYTE FindWithWildChar2(const OLECHAR* pattern, const OLECHAR* text, LONG start, LONG* position, LONG* length) {
  if (position == nullptr || length == nullptr) return 0;
  *position = -1;
  if (pattern == nullptr || text == nullptr || pattern[0] == 0) return 0;
  size_t n = textLength(text);
  size_t from = start < 1 ? 0 : static_cast<size_t>(start);
  if (from > n) return 0;
  return report(attempt(parsePattern(pattern), text, n, from), position, length);
}

BYTE FindWithWildChar(const OLECHAR* pattern, const OLECHAR* text, LONG start, LONG* position, LONG* length) {
  if (position == nullptr || length == nullptr) return 0;
  *position = -1;
  if (pattern == nullptr || text == nullptr || pattern[0] == 0) return 0;
  size_t n = textLength(text);
  size_t from = start < 1 ? 0 : static_cast<size_t>(start);
  std::vector<Element> elements = parsePattern(pattern);
  // Attempts from start, start + 1, ...; starts that would repeat a failed
  // attempt's search are skipped.
  while (from < n) {
    AttemptResult result = attempt(elements, text, n, from);
    if (result.outcome == Attempt::Found) return report(result, position, length);
    if (result.outcome == Attempt::Never) return 0;
    from = result.nextStart > from ? result.nextStart : from + 1;
  }
  return 0;
}
