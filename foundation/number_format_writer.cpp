// Writing a compiled number format back as code text, in the format dialects.
//
// The written text compiles back to the same tokens:
//  1. A one-character literal that the compiler would read as a code, a
//     bracket, a quote, an escape or a section separator is written escaped
//     with '\'; a space literal read from "_c" is written as "_c" again.
//  2. Group separators are written only among the integer placeholders of a
//     number, never among those of an exponent or of a fraction's numerator
//     and denominator, where the compiler would not read them back as such.
//     A ',' that a date section keeps as a token is written as it shows. A
//     mantissa of fewer than four places gains no "#,##" (it would show more
//     digits before the point); its separators could not show anyway.
//  3. Two date codes that would read back as one ("y" then "yy") are kept
//     apart by an empty quote.
// The dialects differ only in the General keyword. Colours are written with
// their Chinese names and numbering systems with their DBNum names in every
// dialect.

#include <string>
#include <string_view>

#include "foundation/number_format.h"
#include "foundation/number_format_engine.h"
#include "foundation/numbering_systems.h"
#include "foundation/text_result.h"

namespace qjv {
namespace {

constexpr std::u16string_view kGeneralOwn = u"G/通用格式";
constexpr std::u16string_view kGeneralExcel = u"General";

// Characters that start something other than a plain literal when they stand
// bare in a code.
bool readAsCode(char16_t c) {
  static constexpr std::u16string_view kSpecial = u"!\\_*\"[];#0?.,%/+-@\u2030EeXxyYmMdDwWHhsSaAGg上";
  return kSpecial.find(c) != std::u16string_view::npos;
}

void writeLiteral(const FormatToken& token, std::u16string& out) {
  if (token.spacing != 0) {
    out += u'_';
    out += token.spacing;
    return;
  }
  const std::u16string& text = token.text;
  if (text.empty()) return;
  if (text.size() > 1) {
    out += u'"';
    out += text;
    out += u'"';
    return;
  }
  char16_t c = text[0];
  if (c == u' ') {
    out += u"_ ";
  } else if ((c & 0xFF) == 0) {
    out += u'"';
    out += c;
    out += u'"';
  } else {
    if (readAsCode(c)) out += u'\\';
    out += c;
  }
}

// Whether a date code written right after out would be read as part of the
// code before it ("y" and "yy" read back as "yyy"). An empty quote between
// them keeps them apart and reads as nothing.
bool wouldJoin(const std::u16string& out, std::u16string_view code) {
  if (out.empty() || code.empty()) return false;
  char16_t last = out.back();
  char16_t first = code.front();
  if (last == u'H' || last == u'h') return first == last;
  static constexpr std::u16string_view kRuns = u"yYmMdDwWsS";
  return kRuns.find(last) != std::u16string_view::npos && (last | 0x20) == (first | 0x20);
}

// Whether a leading placeholder below the fourth place may gain the "#,##"
// that shows the group separators. A mantissa may not: its placeholder count
// sets how many digits stand before the point.
enum class Widen { Yes, No };

void writePlaceholder(const FormatToken& token, bool grouping, Widen widen, std::u16string& out) {
  char16_t character;
  bool leading = false;
  switch (token.kind) {
    case TokenKind::LeadingHash: leading = true; [[fallthrough]];
    case TokenKind::Hash: character = u'#'; break;
    case TokenKind::LeadingZero: leading = true; [[fallthrough]];
    case TokenKind::Zero: character = u'0'; break;
    case TokenKind::LeadingQuestion: leading = true; [[fallthrough]];
    default: character = u'?'; break;
  }
  int32_t j = token.value;
  if (grouping && widen == Widen::Yes && leading && j >= 1 && j <= 3) {
    static constexpr std::u16string_view kPrefixes[3] = {u"#,##", u"#,#", u"#,"};
    out += kPrefixes[j - 1];
    out += character;
    return;
  }
  out += character;
  if (grouping && j > 3 && (j - 1) % 3 == 0) out += u',';
}

void writeSection(const FormatSection& section, Dialect dialect, std::u16string& out) {
  std::u16string_view colour = ChineseColourName(section.info.colour);
  if (!colour.empty()) {
    out += u'[';
    out += colour;
    out += u']';
  }
  if (section.info.numberingSystem != 0) {
    out += u'[';
    out += NumberingSystemName(section.info.numberingSystem);
    out += u']';
  }
  // The General format without codes (an empty code text) is written as the
  // General code; any other section that writes nothing as an empty quote,
  // which reads back as that section and shows nothing.
  if (section.tokens.empty() && section.type() == SectionTypeGeneral) {
    out += kGeneralOwn;
    return;
  }
  size_t start = out.size();
  static constexpr const char16_t* kCodes[] = {
      nullptr,   nullptr, nullptr, nullptr, nullptr, nullptr, u".",       nullptr,   nullptr,  u"X",      // 0-9
      nullptr,   u"%",    u"\u2030", u"/", u"yy",   u"yyyy", u"m",       u"mm",     u"mmm",   u"mmmm",   // 10-19
      u"mmmmm",  u"d",    u"dd",   u"ddd",  u"dddd", u"w",    u"ww",      u"www",    u"H",     u"HH",     // 20-29
      u"h",      u"hh",   u"m",    u"mm",   u"s",    u"ss",   u"[d]",     u"[h]",    u"[m]",   u"[s]",    // 30-39
      u"AM/PM",  u"A/P",  u"am/pm", u"a/p", u"上午/下午", u"+", u"-",     nullptr,   u"@",     nullptr,   // 40-49
  };
  bool grouping = section.info.thousands != 0;
  for (const FormatToken& token : section.tokens) {
    switch (token.kind) {
      case TokenKind::LeadingHash:
      case TokenKind::Hash:
      case TokenKind::LeadingZero:
      case TokenKind::Zero:
      case TokenKind::LeadingQuestion:
      case TokenKind::Question:
        writePlaceholder(token, grouping, section.type() == SectionTypeScientific ? Widen::No : Widen::Yes, out);
        continue;
      case TokenKind::Thousands:
        // Only a date section keeps a ',' token (one that came before its
        // first date code), and shows it.
        out += u',';
        continue;
      case TokenKind::AutoMinus:
        continue;
      case TokenKind::FractionIntegerEnd:
        grouping = false;
        continue;
      case TokenKind::General:
        out += dialect == Dialect::Excel ? kGeneralExcel : kGeneralOwn;
        continue;
      case TokenKind::Exponent: {
        // A fourth section keeps the codes of any type as they were read.
        if (section.type() != SectionTypeScientific) {
          out += token.text;
          continue;
        }
        static constexpr std::u16string_view kLetters[4] = {u"e-", u"e+", u"E-", u"E+"};
        out += kLetters[static_cast<const ScientificSection&>(section).exponentStyle & 3];
        grouping = false;
        continue;
      }
      case TokenKind::Literal:
        writeLiteral(token, out);
        continue;
      case TokenKind::FixedDenominator:
        out += token.text;
        continue;
      case TokenKind::Fill:
        out += u'*';
        out += section.info.fillCharacter;
        continue;
      default: {
        size_t kind = static_cast<size_t>(token.kind);
        if (kind < std::size(kCodes) && kCodes[kind] != nullptr) {
          std::u16string_view code = kCodes[kind];
          if (wouldJoin(out, code)) out += u"\"\"";
          out += code;
        }
        continue;
      }
    }
  }
  if (out.size() == start) out += u"\"\"";
}

HRESULT writeFormat(NumberFormat* format, BSTR* out, Dialect dialect) {
  if (out == nullptr) return S_OK;
  _XNFAddRef(format);
  try {
    std::u16string text = WriteNumberFormat(format, dialect);
    StoreText(text, out);
  } catch (...) {
    // Allocation failed; the text out stays unset.
  }
  _XNFRelease(format);
  return S_OK;
}

}  // namespace

std::u16string WriteNumberFormat(const NumberFormat* format, Dialect dialect) {
  std::u16string out;
  if (format == nullptr) return out;
  int32_t count = format->sectionCount;
  if (count < 1 || count > 4) count = 4;
  for (int32_t i = 0; i < count; ++i) {
    if (i > 0) out += u';';
    if (const FormatSection* section = format->sections[static_cast<size_t>(i)]) writeSection(*section, dialect, out);
  }
  return out;
}

}  // namespace qjv

QZ_EXPORT HRESULT _XNFUnCompile(NumberFormat* format, BSTR* text) {
  return qjv::writeFormat(format, text, qjv::Dialect::Own);
}

QZ_EXPORT HRESULT _XNFUnCompileForWord(NumberFormat* format, BSTR* text) {
  return qjv::writeFormat(format, text, qjv::Dialect::Word);
}

QZ_EXPORT HRESULT _XNFUnCompileForExcel(NumberFormat* format, BSTR* text) {
  return qjv::writeFormat(format, text, qjv::Dialect::Excel);
}

QZ_EXPORT HRESULT _XNF_NYX_IsSingleStringSect(NumberFormat* format, INT* result) {
  if (result == nullptr) return S_OK;
  *result = format != nullptr && format->sectionCount == 1 && format->sections[0] != nullptr &&
                    format->sections[0]->type() == SectionTypeText
                ? 1
                : 0;
  return S_OK;
}
