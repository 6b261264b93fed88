#include "writer/model/find/search_pattern.h"

#include <algorithm>
#include <vector>

namespace vyn::find {
namespace {

// "[\s\S]" means any character, as "(\w|\W)" would, without the alternation
// that makes long repetitions backtrack heavily.
constexpr const char16_t* kAnyCharacter = u"[\\s\\S]";

struct Token {
  std::u16string text;
  bool literal;  // one character of the user's text
};

// The pattern of a caret code; false for a letter that is no code.
bool caretCode(char16_t code, SearchPattern* pattern, std::u16string* out) {
  switch (code) {
    case u'#': *out = u"\\d"; return true;
    case u'$': *out = u"[A-Za-z]"; return true;
    case u'?': *out = kAnyCharacter; return true;
    case u'b': case u'B': *out = u"\\x{c}"; return true;
    case u'g': case u'G': *out = u"\\x{1}"; return true;
    case u'l': case u'L': *out = u"\\x{b}"; return true;
    case u'm': case u'M': *out = u"\\x{f}"; return true;
    case u'n': case u'N': *out = u"\\x{e}"; return true;
    case u'p': case u'P': *out = u"\\r"; return true;
    case u't': case u'T': *out = u"\\t"; return true;
    case u'd': case u'D': pattern->specialKind = kFieldRangeClass; break;
    case u'e': case u'E': pattern->specialKind = kEndnoteRangeClass; break;
    case u'f': case u'F': pattern->specialKind = kFootnoteRangeClass; break;
    default: return false;
  }
  pattern->special = true;
  out->clear();
  return true;
}

std::u16string escaped(char16_t c) {
  if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) return std::u16string(1, c);
  static constexpr char16_t kHex[] = u"0123456789abcdef";
  std::u16string out = u"\\x{";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xF];
  out += u'}';
  return out;
}

}  // namespace

SearchPattern BuildSearchPattern(std::u16string_view searchText, PatternMode mode, PatternOrder order) {
  SearchPattern pattern;
  std::vector<Token> tokens;
  tokens.reserve(searchText.size());
  const bool wildcards = mode == PatternMode::Wildcards;
  for (size_t i = 0; i < searchText.size(); ++i) {
    const char16_t c = searchText[i];
    if (c == u'^') {
      if (i + 1 >= searchText.size()) break;
      std::u16string code;
      if (caretCode(searchText[i + 1], &pattern, &code)) {
        pattern.needsRegex = true;
        ++i;
        if (!code.empty()) tokens.push_back({std::move(code), false});
      }
      // A caret before a character that is no code is dropped; that
      // character starts the next token.
      continue;
    }
    if (wildcards && c == u'*') tokens.push_back({std::u16string(kAnyCharacter) + u"*", false});
    else if (wildcards && c == u'?') tokens.push_back({kAnyCharacter, false});
    else if (wildcards && c == u'<') tokens.push_back({u"^", false});
    else tokens.push_back({std::u16string(1, c), true});
  }
  if (order == PatternOrder::Reversed) std::reverse(tokens.begin(), tokens.end());
  const bool escape = pattern.needsRegex && !wildcards;
  for (const Token& token : tokens) pattern.text += escape && token.literal ? escaped(token.text[0]) : token.text;
  return pattern;
}

}  // namespace vyn::find
