#include "writer/ui/view_commands/page_ranges.h"

#include <limits>

namespace {

constexpr char16_t kFullWidthComma = u'\uFF0C';
constexpr char16_t kFullWidthDash = u'\uFF0D';
constexpr char16_t kIdeographicSpace = u'\u3000';

constexpr long long kLongMax = std::numeric_limits<LONG>::max();

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// A cursor over one item's text.
class ItemScanner {
 public:
  explicit ItemScanner(std::u16string_view text) : m_text(text) {}

  bool atEnd() const { return m_pos >= m_text.size(); }
  char16_t peek() const { return atEnd() ? 0 : m_text[m_pos]; }

  void skipBlanks() {
    while (!atEnd() && (peek() == u' ' || peek() == kIdeographicSpace)) ++m_pos;
  }

  bool takeDash() {
    if (peek() == u'-' || peek() == kFullWidthDash) {
      ++m_pos;
      return true;
    }
    return false;
  }

  // A part at the cursor: a page with an optional section, or a section with
  // an optional page. The cursor stays where it was when there is no part.
  bool takePart(LONG* section, LONG* page) {
    const std::size_t start = m_pos;
    if (takePage(page)) {
      takeSection(section);
      return true;
    }
    m_pos = start;
    if (takeSection(section)) {
      takePage(page);
      return true;
    }
    m_pos = start;
    return false;
  }

 private:
  // Base-10 digits, saturating at the largest LONG like the platform's conversion.
  bool takeNumber(LONG* value) {
    if (!isDigit(peek())) return false;
    long long n = 0;
    while (isDigit(peek())) {
      if (n <= kLongMax) n = n * 10 + (peek() - u'0');
      ++m_pos;
    }
    *value = n > kLongMax ? kLongMax : static_cast<LONG>(n);
    return true;
  }

  bool takePage(LONG* page) {
    const std::size_t start = m_pos;
    if (peek() == u'p' || peek() == u'P') ++m_pos;
    LONG value = 0;
    if (!takeNumber(&value)) {
      m_pos = start;
      return false;
    }
    *page = value;
    return true;
  }

  // Sections are written from 1 and kept from 0; "s0" is no section.
  bool takeSection(LONG* section) {
    const std::size_t start = m_pos;
    if (peek() != u's' && peek() != u'S') return false;
    ++m_pos;
    LONG value = 0;
    if (!takeNumber(&value) || value < 1) {
      m_pos = start;
      return false;
    }
    *section = value - 1;
    return true;
  }

  std::u16string_view m_text;
  std::size_t m_pos = 0;
};

bool parseItem(std::u16string_view item, PageRange* range) {
  ItemScanner scan(item);
  scan.skipBlanks();
  scan.takePart(&range->startSection, &range->startPage);
  scan.skipBlanks();
  if (scan.takeDash()) {
    scan.skipBlanks();
    scan.takePart(&range->endSection, &range->endPage);
    scan.skipBlanks();
  }
  return scan.atEnd();
}

bool isSeparator(char16_t c) { return c == u',' || c == kFullWidthComma; }

}  // namespace

bool ParsePageRanges(std::u16string_view text, std::vector<PageRange>* ranges) {
  if (text.empty()) return false;
  // The text ends at its first terminating zero.
  if (std::size_t nul = text.find(u'\0'); nul != std::u16string_view::npos) text = text.substr(0, nul);
  std::vector<PageRange> found;
  std::size_t pos = 0;
  // Items are taken while characters remain; a trailing separator leaves
  // none and so adds no item.
  do {
    std::size_t end = pos;
    while (end < text.size() && !isSeparator(text[end])) ++end;
    PageRange range;
    if (!parseItem(text.substr(pos, end - pos), &range)) return false;
    found.push_back(range);
    pos = end < text.size() ? end + 1 : end;
  } while (pos < text.size());
  if (ranges) *ranges = std::move(found);
  return true;
}
