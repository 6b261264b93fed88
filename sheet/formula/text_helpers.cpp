#include "sheet/formula/text_helpers.h"

#include <iterator>

#include "sheet/formula/half_width_fold.h"

namespace nyxformula {
namespace {

constexpr std::u16string_view kErrorLiterals[] = {u"#NULL!", u"#DIV/0!", u"#VALUE!", u"#REF!",
                                                  u"#NAME?", u"#NUM!",   u"#N/A"};

char16_t upper(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c; }

int32_t letterValue(char16_t c) { return upper(c) - u'A' + 1; }

}  // namespace

bool ErrorCodeToText(DWORD code, std::u16string& text) {
  if (code < 1 || code > std::size(kErrorLiterals)) return false;
  text = kErrorLiterals[code - 1];
  return true;
}

bool ErrorTextToCode(std::u16string_view text, DWORD& code) {
  for (DWORD i = 0; i < std::size(kErrorLiterals); ++i) {
    const std::u16string_view literal = kErrorLiterals[i];
    if (literal.size() != text.size()) continue;
    bool same = true;
    for (size_t k = 0; k < literal.size() && same; ++k) same = upper(text[k]) == literal[k];
    if (same) {
      code = i + 1;
      return true;
    }
  }
  return false;
}

void TrimBlanks(std::u16string& text) {
  const size_t first = text.find_first_not_of(u' ');
  if (first == std::u16string::npos) {
    text.clear();
    return;
  }
  text.erase(text.find_last_not_of(u' ') + 1);
  text.erase(0, first);
}

void UndoubleApostrophes(std::u16string& text) {
  // Each pair gives one apostrophe and the pass goes on after the pair, so a
  // run of 2n apostrophes gives n; searching again from the start after each
  // removal would shrink every run to one.
  size_t out = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    text[out++] = text[i];
    if (text[i] == u'\'' && i + 1 < text.size() && text[i + 1] == u'\'') ++i;
  }
  text.resize(out);
}

int32_t ColumnLettersToIndex(std::u16string_view letters) {
  if (letters.empty()) return -2;
  int32_t number = 0;
  for (char16_t c : letters) number = number * 26 + letterValue(c);
  return number - 1;
}

bool IsGroupedNumberText(std::u16string_view text) {
  const std::u16string folded = FoldToHalfWidth(text);
  std::u16string_view part = folded;
  if (part.find(u',') == std::u16string_view::npos) return false;
  if (const size_t point = part.find(u'.'); point != std::u16string_view::npos) {
    if (part.find(u',', point) != std::u16string_view::npos) return false;
    part = part.substr(0, point);
  }
  size_t comma = part.find(u',');
  for (size_t next = part.find(u',', comma + 1); next != std::u16string_view::npos;
       comma = next, next = part.find(u',', comma + 1)) {
    if ((next - comma - 1) % 3 != 0) return false;
  }
  return part.size() - comma - 1 >= 3;
}

}  // namespace nyxformula
