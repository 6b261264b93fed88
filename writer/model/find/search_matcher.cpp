#include "writer/model/find/search_matcher.h"

#include <boost/regex.hpp>

#include <algorithm>
#include <locale>
#include <stdexcept>
#include <string_view>

#include "platform/base/com_ptr.h"

namespace vyn::find {
namespace {

bool isAsciiAlnum(wchar_t c) { return (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

// Character classes (\w, \s, \d) cover every script with a UTF-8 locale.
const std::locale& searchLocale() {
  static const std::locale locale = [] {
    try {
      return std::locale("C.UTF-8");
    } catch (const std::runtime_error&) {
      return std::locale::classic();
    }
  }();
  return locale;
}

std::wstring widen(std::u16string_view text) {
  std::wstring out(text.size(), L'\0');
  std::transform(text.begin(), text.end(), out.begin(), [](char16_t c) { return static_cast<wchar_t>(c); });
  return out;
}

}  // namespace

struct SearchMatcher::Compiled {
  boost::wregex regex;
};

SearchMatcher::SearchMatcher(SearchRequest request) : m_request(std::move(request)) {
  m_pattern = BuildSearchPattern(m_request.text,
                                 m_request.wildcards ? PatternMode::Wildcards : PatternMode::Literal,
                                 m_request.direction == SearchDirection::Backward ? PatternOrder::Reversed
                                                                                  : PatternOrder::Forward);
  // The literal matcher scans the text in document order in both
  // directions, so it takes the pattern in document order.
  if (!m_pattern.needsRegex && !m_request.wildcards)
    m_literal = widen(BuildSearchPattern(m_request.text, PatternMode::Literal, PatternOrder::Forward).text);
}

SearchMatcher::~SearchMatcher() = default;

void SearchMatcher::prepare(const std::shared_ptr<const SearchText>& text) {
  if (m_text == text) return;
  m_text = text;
  const size_t count = static_cast<size_t>(text->length());
  const WCHAR* units = text->data(text->start());
  m_folded.resize(count);
  for (size_t i = 0; i < count; ++i) m_folded[i] = static_cast<wchar_t>(m_request.folds.fold(units[i]));
  m_reversed.clear();
  if (m_request.direction == SearchDirection::Backward) m_reversed.assign(m_folded.rbegin(), m_folded.rend());
}

bool SearchMatcher::searchSpan(const std::shared_ptr<const SearchText>& text, IQRangeClassMgr* classes,
                               LONG* windowStart, LONG* windowEnd, LONG startPoint) {
  if (!text || windowStart == nullptr || windowEnd == nullptr) return false;
  const bool forward = m_request.direction == SearchDirection::Forward;
  const LONG from = forward ? startPoint : *windowStart;
  const LONG to = forward ? *windowEnd : startPoint;
  if (from >= to || !text->covers(from, to)) return false;
  LONG start = 0, end = 0;
  bool found = false;
  try {
    if (m_pattern.needsRegex && m_pattern.special) {
      found = specialItem(classes, from, to, &start, &end);
    } else {
      prepare(text);
      found = m_pattern.needsRegex || m_request.wildcards ? regexSearch(from, to, &start, &end)
                                                          : literalSearch(from, to, &start, &end);
    }
  } catch (...) {
    // A pattern the engine gives up on (too complex) finds nothing.
    found = false;
  }
  if (!found) return false;
  *windowStart = start;
  *windowEnd = end;
  return true;
}

bool SearchMatcher::literalSearch(LONG from, LONG to, LONG* start, LONG* end) {
  if (m_literal.empty()) return false;
  const std::wstring_view window(m_folded.data() + (from - m_text->start()), static_cast<size_t>(to - from));
  const auto length = static_cast<LONG>(m_literal.size());
  if (m_request.direction == SearchDirection::Forward) {
    for (size_t at = window.find(m_literal); at != std::wstring_view::npos; at = window.find(m_literal, at + 1)) {
      *start = from + static_cast<LONG>(at);
      *end = *start + length;
      if (checkWholeWord(from, to, start, end) == 0) return true;
    }
    return false;
  }
  for (size_t limit = std::wstring_view::npos;;) {
    const size_t at = window.rfind(m_literal, limit);
    if (at == std::wstring_view::npos) return false;
    *start = from + static_cast<LONG>(at);
    *end = *start + length;
    if (checkWholeWord(from, to, start, end) == 0) return true;
    if (at == 0) return false;
    limit = at - 1;
  }
}

bool SearchMatcher::regexSearch(LONG from, LONG to, LONG* start, LONG* end) {
  if (m_compileFailed) return false;
  if (!m_compiled) {
    try {
      auto compiled = std::make_unique<Compiled>();
      compiled->regex.imbue(searchLocale());
      compiled->regex.assign(widen(m_pattern.text), boost::regex_constants::perl);
      m_compiled = std::move(compiled);
    } catch (...) {
      m_compileFailed = true;
      return false;
    }
  }
  using Iterator = std::wstring::const_iterator;
  const bool forward = m_request.direction == SearchDirection::Forward;
  const std::wstring& text = forward ? m_folded : m_reversed;
  // The stretch in the searched text's own order.
  const LONG first = forward ? from - m_text->start() : m_text->end() - to;
  const Iterator begin = text.begin() + first;
  const Iterator stop = begin + (to - from);
  for (boost::regex_iterator<Iterator> it(begin, stop, m_compiled->regex), none; it != none; ++it) {
    const auto offset = static_cast<LONG>(it->position());
    const auto length = static_cast<LONG>(it->length());
    if (forward) {
      *start = from + offset;
      *end = *start + length;
    } else {
      *end = to - offset;
      *start = *end - length;
    }
    if (checkWholeWord(from, to, start, end) == 0) return true;
  }
  return false;
}

bool SearchMatcher::specialItem(IQRangeClassMgr* classes, LONG from, LONG to, LONG* start, LONG* end) const {
  if (classes == nullptr) return false;
  platform::ComPtr<IQRangeSet> set;
  if (FAILED(classes->GetClass(m_pattern.specialKind, set.put())) || !set) return false;
  LONG count = 0;
  platform::ComPtr<IQRangeClass> first;
  if (FAILED(set->FindOverlapping(from, to - from, &count, first.put())) || count <= 0 || !first) return false;
  TxSpan span{0, 0};
  if (FAILED(first->GetSpan(&span))) return false;
  *start = span.gcp;
  *end = span.gcp + span.ccp;
  return true;
}

int SearchMatcher::checkWholeWord(LONG from, LONG to, LONG* start, LONG* end) const {
  LONG lo = *start, hi = *end;
  if (lo == hi) {
    lo = from;
    hi = to;
  }
  *start = lo;
  *end = hi;
  if (!m_request.wholeWord) return 0;
  const wchar_t* folded = m_folded.data() - m_text->start();
  for (LONG p = lo; p < hi; ++p)
    if (!isAsciiAlnum(folded[p])) return 0;
  // The neighbours are the document's own characters, inside the stretch.
  const wchar_t before = lo - 1 >= from ? static_cast<wchar_t>(m_text->at(lo - 1)) : 0;
  const wchar_t after = hi < to ? static_cast<wchar_t>(m_text->at(hi)) : 0;
  return isAsciiAlnum(before) || isAsciiAlnum(after) ? 1 : 0;
}

}  // namespace vyn::find
