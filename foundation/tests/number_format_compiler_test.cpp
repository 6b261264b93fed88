#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "foundation/number_format.h"
#include "foundation/number_format_model.h"
#include "foundation/tests/repeatable_random.h"

namespace {

using qjv::FormatSection;
using qjv::TokenKind;

struct FormatDeleter {
  void operator()(NumberFormat* format) const { _XNFRelease(format); }
};
using FormatPtr = std::unique_ptr<NumberFormat, FormatDeleter>;

FormatPtr compile(const char16_t* text) {
  NumberFormat* format = reinterpret_cast<NumberFormat*>(0x1);
  HRESULT hr = _XNFCompile(text, &format);
  EXPECT_EQ(hr, S_OK) << "compiling case failed";
  return FormatPtr(hr == S_OK ? format : nullptr);
}

std::vector<int32_t> kinds(const FormatSection& section) {
  std::vector<int32_t> result;
  for (const auto& token : section.tokens) result.push_back(static_cast<int32_t>(token.kind));
  return result;
}

std::vector<int32_t> values(const FormatSection& section) {
  std::vector<int32_t> result;
  for (const auto& token : section.tokens) result.push_back(token.value);
  return result;
}

// The layout other modules read by offset.
static_assert(sizeof(SectionInfo) == 32);
static_assert(offsetof(SectionInfo, colour) == 0);
static_assert(offsetof(SectionInfo, isText) == 4);
static_assert(offsetof(SectionInfo, numberingSystem) == 8);
static_assert(offsetof(SectionInfo, hasGeneral) == 12);
static_assert(offsetof(SectionInfo, thousands) == 13);
static_assert(offsetof(SectionInfo, sectionType) == 16);
static_assert(offsetof(SectionInfo, fillPosition) == 20);
static_assert(offsetof(SectionInfo, fillCharacter) == 24);
static_assert(offsetof(SectionInfo, dateParts) == 28);

TEST(NumberFormatCompilerTest, FreshSectionInfoHoldsTheDefaults) {
  SectionInfo info;
  EXPECT_EQ(info.colour, 0x00FFFFFEu);
  EXPECT_EQ(info.fillPosition, -2);
  EXPECT_EQ(info.sectionType, 0);
  EXPECT_EQ(info.numberingSystem, 0);
  EXPECT_EQ(info.dateParts, 0);
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&info);
  for (size_t reserved : {5u, 6u, 7u, 14u, 15u, 26u, 27u}) EXPECT_EQ(bytes[reserved], 0) << reserved;
}

TEST(NumberFormatCompilerTest, EmptyAndNullTextGiveOneGeneralSection) {
  for (const char16_t* text : {static_cast<const char16_t*>(nullptr), u""}) {
    FormatPtr format = compile(text);
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->sectionCount, 1);
    const FormatSection* first = format->sections[0];
    ASSERT_NE(first, nullptr);
    for (const FormatSection* entry : format->sections) EXPECT_EQ(entry, first);
    EXPECT_EQ(first->type(), SectionTypeGeneral);
    EXPECT_TRUE(first->tokens.empty());
    EXPECT_EQ(first->info.colour, 0x00FFFFFEu);
    EXPECT_EQ(first->info.isText, 0);
    EXPECT_EQ(first->info.fillPosition, -2);
  }
}

TEST(NumberFormatCompilerTest, EmptySections) {
  FormatPtr twoSeparators = compile(u";;");
  ASSERT_NE(twoSeparators, nullptr);
  EXPECT_EQ(twoSeparators->sectionCount, 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(twoSeparators->sections[i], nullptr) << i;
  ASSERT_NE(twoSeparators->sections[3], nullptr);
  EXPECT_EQ(twoSeparators->sections[3]->type(), SectionTypeGeneral);
  EXPECT_EQ(twoSeparators->sections[3]->info.isText, 1);

  FormatPtr threeSeparators = compile(u";;;");
  ASSERT_NE(threeSeparators, nullptr);
  EXPECT_EQ(threeSeparators->sectionCount, 4);
  for (const FormatSection* entry : threeSeparators->sections) EXPECT_EQ(entry, nullptr);

  FormatPtr emptyQuote = compile(u"\"\"");
  ASSERT_NE(emptyQuote, nullptr);
  EXPECT_EQ(emptyQuote->sections[0]->type(), SectionTypeNumber);
  EXPECT_EQ(kinds(*emptyQuote->sections[0]), std::vector<int32_t>{49});
}

TEST(NumberFormatCompilerTest, SectionsAreAssignedToTheFourEntries) {
  struct Case {
    const char16_t* text;
    int32_t count;
    int entries[4];  // index of the section each entry shows, -1 for null
  };
  const Case cases[] = {
      {u"0", 1, {0, 0, 0, 0}},
      {u"0;-0", 2, {0, 1, 0, 0}},
      {u"0;-0;\"zero\"", 3, {0, 1, 2, 0}},
      {u"0;-0;\"zero\";@", 4, {0, 1, 2, 3}},
      {u"0;;0", 3, {0, -1, 2, 0}},
      {u"0.00;@", 2, {0, 1, 0, 0}},
  };
  for (const Case& c : cases) {
    FormatPtr format = compile(c.text);
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->sectionCount, c.count);
    for (int entry = 0; entry < 4; ++entry) {
      const FormatSection* expected = c.entries[entry] < 0 ? nullptr : format->sections[c.entries[entry]];
      EXPECT_EQ(format->sections[entry], expected) << "entry " << entry;
    }
  }
  FormatPtr textSecond = compile(u"0.00;@");
  EXPECT_EQ(textSecond->sections[1]->type(), SectionTypeText);
  EXPECT_EQ(textSecond->sections[1]->info.isText, 1);
  FormatPtr fourth = compile(u"0;0;0;0");
  EXPECT_EQ(fourth->sections[3]->type(), SectionTypeText);
}

TEST(NumberFormatCompilerTest, RefusesInvalidCodes) {
  const char16_t* const invalid[] = {
      u"0;0;0;0;0",  u"@;0",   u"[Red][Blue]0", u"[DBNum1][dbnum2]0", u"0[h]",   u"0%%",
      u"0.0E+",      u"\"abc", u"0\\",          u"0_",                u"0*",     u"0!",
      u"[Red",       u"[!x",   u"G0",           u"0@",                u"@@",     u"0.0E+0%",
      u"yyyy%",      u"#/#%",  u"@;@",          u"0;@;0",             u"yyyyE",  u"0.0e",
      u"hh:mm @",
  };
  for (const char16_t* text : invalid) {
    NumberFormat* format = reinterpret_cast<NumberFormat*>(0x1);
    EXPECT_EQ(_XNFCompile(text, &format), static_cast<HRESULT>(0x80070057)) << std::string(text, text + 0);
    EXPECT_EQ(format, nullptr);
  }
  EXPECT_EQ(_XNFCompile(u"0", nullptr), E_INVALIDARG);
}

TEST(NumberFormatCompilerTest, EveryDialectCompilesTheSameGrammar) {
  using Compile = HRESULT (*)(const WCHAR*, NumberFormat**);
  for (Compile fn : {_XNFCompileForExcel, _XNFCompileForWord, _XNFCompileForVyn, _XNFCompileForNYX}) {
    NumberFormat* format = nullptr;
    ASSERT_EQ(fn(u"#,##0.00;[Red]-0.00", &format), S_OK);
    EXPECT_EQ(format->sectionCount, 2);
    EXPECT_EQ(format->sections[1]->info.colour, 0xFFFF0000u);
    _XNFRelease(format);
    EXPECT_EQ(fn(u"0%%", &format), E_INVALIDARG);
    EXPECT_EQ(format, nullptr);
  }
}

TEST(NumberFormatCompilerTest, ReferencesKeepTheFormatAlive) {
  NumberFormat* format = nullptr;
  ASSERT_EQ(_XNFCompile(u"0.00", &format), S_OK);
  EXPECT_EQ(format->referenceCount, 1);
  EXPECT_EQ(_XNFAddRef(format), S_OK);
  EXPECT_EQ(format->referenceCount, 2);
  EXPECT_EQ(_XNFRelease(format), S_OK);
  EXPECT_EQ(format->referenceCount, 1);
  EXPECT_EQ(_XNFRelease(format), S_OK);  // destroys; ASan reports any leak
  EXPECT_EQ(_XNFAddRef(nullptr), S_OK);
  EXPECT_EQ(_XNFRelease(nullptr), S_OK);
}

TEST(NumberFormatCompilerTest, Brackets) {
  struct Case {
    const char16_t* text;
    DWORD colour;
    int32_t system;
    SectionType type;
    std::vector<int32_t> kinds;
  };
  const Case cases[] = {
      {u"[red]0", 0xFFFF0000, 0, SectionTypeNumber, {49, 2}},
      {u"[红色]0", 0xFFFF0000, 0, SectionTypeNumber, {49, 2}},
      {u"[Magenta]0", 0xFFFF00FF, 0, SectionTypeNumber, {49, 2}},
      {u"[绿色]@", 0xFF008000, 0, SectionTypeText, {48}},
      {u"[>100]0", 0x00FFFFFE, 0, SectionTypeNumber, {49, 2}},
      {u"[$-804]0", 0x00FFFFFE, 0, SectionTypeNumber, {49, 2}},
      {u"[x]", 0x00FFFFFE, 0, SectionTypeNumber, {49}},
      {u"[]0", 0x00FFFFFE, 0, SectionTypeNumber, {49, 2}},
      {u"[!Red]0", 0x00FFFFFE, 0, SectionTypeNumber, {49, 2}},
      {u"[DBNum1]G/通用格式", 0x00FFFFFE, 1, SectionTypeGeneral, {8}},
      {u"[dbnum19]#", 0x00FFFFFE, 19, SectionTypeNumber, {49, 0}},
      {u"[DBNum20]0", 0x00FFFFFE, 0, SectionTypeNumber, {49, 2}},
      {u"[Blue]", 0xFF0000FF, 0, SectionTypeGeneral, {}},
      {u"[DBNum2]", 0x00FFFFFE, 2, SectionTypeGeneral, {}},
  };
  for (const Case& c : cases) {
    FormatPtr format = compile(c.text);
    ASSERT_NE(format, nullptr);
    const FormatSection& section = *format->sections[0];
    EXPECT_EQ(section.info.colour, c.colour) << &c - cases;
    EXPECT_EQ(section.info.numberingSystem, c.system) << &c - cases;
    EXPECT_EQ(section.type(), c.type) << &c - cases;
    EXPECT_EQ(kinds(section), c.kinds) << &c - cases;
  }
}

TEST(NumberFormatCompilerTest, DatesAndTimes) {
  struct Case {
    const char16_t* text;
    std::vector<int32_t> kinds;
    int32_t dateParts;
  };
  const Case cases[] = {
      {u"[h]:mm:ss", {37, 47, 33, 47, 35}, 2},
      {u"yyyy.mm.dd", {15, 17, 22}, 1},
      {u"yyyy\".\"mm", {15, 47, 17}, 1},
      {u"h:mm", {30, 47, 33}, 2},
      {u"mm:ss", {33, 47, 35}, 2},
      {u"m/d", {16, 13, 21}, 1},
      {u"hh mmm", {31, 47, 18}, 3},
      {u"yyyy-m-d h:mm AM/PM", {15, 46, 16, 46, 21, 47, 30, 47, 33, 47, 40}, 3},
      {u"yyyyy", {15, 14}, 1},
      {u"YY MMMMM DDDD ww", {14, 47, 20, 47, 24, 47, 26}, 1},
      {u"aaa aaaa a/p A/P am/pm", {25, 47, 27, 47, 43, 47, 41, 47, 42}, 1},
      {u"上午/下午h时mm分", {44, 30, 47, 33, 47}, 2},
      {u"HH:MM", {29, 47, 33}, 2},
      {u"hH", {30, 28}, 2},
      {u"[s].00", {39}, 1},
      {u"[d] [M]", {36, 47, 38}, 1},
      {u"\"x\"", {49, 47}, 0},
  };
  for (const Case& c : cases) {
    FormatPtr format = compile(c.text);
    ASSERT_NE(format, nullptr);
    const FormatSection& section = *format->sections[0];
    EXPECT_EQ(kinds(section), c.kinds) << &c - cases;
    if (c.dateParts != 0) {
      EXPECT_EQ(section.type(), SectionTypeDateTime) << &c - cases;
      EXPECT_EQ(section.info.dateParts, c.dateParts) << &c - cases;
    }
  }
}

TEST(NumberFormatCompilerTest, GeneralSections) {
  struct Case {
    const char16_t* text;
    std::vector<int32_t> kinds;
  };
  const Case cases[] = {
      {u"General", {8}}, {u"general", {8}}, {u"G", {8}},           {u"G/通用格式", {8}},
      {u"GG", {8}},      {u"g/通用格式 \"x\"", {8, 47, 47}}, {u"+G", {45, 8}},
  };
  for (const Case& c : cases) {
    FormatPtr format = compile(c.text);
    ASSERT_NE(format, nullptr);
    const FormatSection& section = *format->sections[0];
    EXPECT_EQ(section.type(), SectionTypeGeneral) << &c - cases;
    EXPECT_EQ(section.info.hasGeneral, 1) << &c - cases;
    EXPECT_EQ(kinds(section), c.kinds) << &c - cases;
  }
}

TEST(NumberFormatCompilerTest, NumberSections) {
  struct Case {
    const char16_t* text;
    SectionType type;
    std::vector<int32_t> kinds;
    std::vector<int32_t> values;
    int32_t decimals;
    bool thousands;
  };
  const Case cases[] = {
      {u"#,##0", SectionTypeNumber, {49, 0, 1, 1, 3}, {0, 4, 3, 2, 1}, 0, true},
      {u"#,##0.00", SectionTypeNumber, {49, 0, 1, 1, 3, 6, 3, 3}, {0, 4, 3, 2, 1, 0, -1, -2}, 2, true},
      {u"0.0#", SectionTypeNumber, {49, 2, 6, 3, 1}, {0, 1, 0, -1, -2}, 2, false},
      {u".##", SectionTypeNumber, {49, 6, 1, 1}, {0, 0, -1, -2}, 2, false},
      {u"?0", SectionTypeNumber, {49, 4, 3}, {0, 2, 1}, 0, false},
      {u"XX", SectionTypeNumber, {49, 9, 1}, {0, 2, 1}, 0, false},
      {u"0X", SectionTypeNumber, {49, 2, 1}, {0, 2, 1}, 0, false},
      {u"X.X", SectionTypeNumber, {49, 9, 6, 1}, {0, 1, 0, -1}, 1, false},
      {u"0%", SectionTypePercent, {49, 2, 11}, {0, 1, 0}, 0, false},
      {u"0.0\u2030", SectionTypePerMille, {49, 2, 6, 3, 12}, {0, 1, 0, -1, 0}, 1, false},
      {u"*-0", SectionTypeNumber, {49, 51, 2}, {0, 0, 1}, 0, false},
      {u"0 \"kg\"", SectionTypeNumber, {49, 2, 47, 47}, {0, 1, 0, 0}, 0, false},
      {u"\\+0_)", SectionTypeNumber, {49, 47, 2, 47}, {0, 0, 1, 0}, 0, false},
  };
  for (const Case& c : cases) {
    FormatPtr format = compile(c.text);
    ASSERT_NE(format, nullptr);
    const FormatSection& section = *format->sections[0];
    EXPECT_EQ(section.type(), c.type) << &c - cases;
    EXPECT_EQ(kinds(section), c.kinds) << &c - cases;
    EXPECT_EQ(values(section), c.values) << &c - cases;
    EXPECT_EQ(section.decimals, c.decimals) << &c - cases;
    EXPECT_EQ(section.info.thousands, c.thousands ? 1 : 0) << &c - cases;
  }
  FormatPtr fill = compile(u"*-0");
  EXPECT_EQ(fill->sections[0]->info.fillCharacter, u'-');
  EXPECT_TRUE(fill->sections[0]->tokens[1].text == u"-");
}

TEST(NumberFormatCompilerTest, AutomaticMinusOnlyWhereTheSignIsNotWritten) {
  struct Case {
    const char16_t* text;
    bool firstHasMinus;
  };
  const Case cases[] = {
      {u"0", true},    {u"0;0", false},  {u"0%;0", true},      {u"0.0E+0;0", true},
      {u"# ?/?;0", true}, {u"yyyy", false}, {u"General", false}, {u"0;;", false},
  };
  for (const Case& c : cases) {
    FormatPtr format = compile(c.text);
    ASSERT_NE(format, nullptr);
    const FormatSection& section = *format->sections[0];
    bool hasMinus = !section.tokens.empty() && section.tokens[0].kind == TokenKind::AutoMinus;
    EXPECT_EQ(hasMinus, c.firstHasMinus) << &c - cases;
    if (format->sectionCount > 1 && format->sections[1] != nullptr) {
      EXPECT_NE(format->sections[1]->tokens.empty() ? TokenKind::Literal : format->sections[1]->tokens[0].kind,
                TokenKind::AutoMinus);
    }
  }
}

TEST(NumberFormatCompilerTest, ScientificSections) {
  struct Case {
    const char16_t* text;
    int32_t style;
    int32_t mantissaDigits;
    int32_t decimals;
    std::vector<int32_t> kinds;
    std::vector<int32_t> values;
  };
  const Case cases[] = {
      {u"0.0E+00", 3, 1, 1, {49, 2, 6, 3, 10, 2, 3}, {0, 1, 0, -1, 0, 2, 1}},
      {u"0.0e0", 0, 1, 1, {49, 2, 6, 3, 10, 2}, {0, 1, 0, -1, 0, 1}},
      {u"##0.0E-0", 2, 3, 1, {49, 0, 1, 3, 6, 3, 10, 2}, {0, 3, 2, 1, 0, -1, 0, 1}},
      {u"0e+-X", 1, 1, 0, {49, 2, 10, 0}, {0, 1, 0, 1}},
      {u".0E+0", 3, 1, 1, {49, 6, 3, 10, 2}, {0, 0, -1, 0, 1}},
      {u"#,##0.0E+0", 3, 4, 1, {49, 0, 1, 1, 3, 6, 3, 10, 2}, {0, 4, 3, 2, 1, 0, -1, 0, 1}},
      {u"0E+#,0", 3, 1, 0, {49, 2, 10, 0, 3}, {0, 1, 0, 2, 1}},
  };
  for (const Case& c : cases) {
    FormatPtr format = compile(c.text);
    ASSERT_NE(format, nullptr);
    auto* section = dynamic_cast<const qjv::ScientificSection*>(format->sections[0]);
    ASSERT_NE(section, nullptr) << &c - cases;
    EXPECT_EQ(section->type(), SectionTypeScientific);
    EXPECT_EQ(section->exponentStyle, c.style) << &c - cases;
    EXPECT_EQ(section->mantissaIntegerDigits, c.mantissaDigits) << &c - cases;
    EXPECT_EQ(section->decimals, c.decimals) << &c - cases;
    EXPECT_EQ(kinds(*section), c.kinds) << &c - cases;
    EXPECT_EQ(values(*section), c.values) << &c - cases;
  }
  FormatPtr grouped = compile(u"#,##0.0E+0");
  EXPECT_EQ(grouped->sections[0]->info.thousands, 1);
  FormatPtr exponentComma = compile(u"0E+#,0");
  EXPECT_EQ(exponentComma->sections[0]->info.thousands, 0);
}

TEST(NumberFormatCompilerTest, FractionSections) {
  struct Case {
    const char16_t* text;
    int32_t mode;
    double denominator;
    const char16_t* denominatorText;
    int32_t denominatorDigits;
    int32_t integerPlaceholders;
    std::vector<int32_t> kinds;
    std::vector<int32_t> values;
  };
  const Case cases[] = {
      {u"# ?/?", 1, 0, u"", 1, 1, {49, 0, 47, 52, 4, 13, 4}, {0, 1, 0, 0, 1, 0, 1}},
      {u"?/8", 2, 8, u"8", 0, 0, {49, 4, 13, 50}, {0, 1, 0, 0}},
      {u"# ?/100", 0, 100, u"100", 0, 1, {49, 0, 47, 52, 4, 13, 50}, {0, 1, 0, 0, 1, 0, 0}},
      {u"0/", 3, 0, u"", 0, 0, {49, 2, 13}, {0, 1, 0}},
      {u"#_ ?\?/??", 1, 0, u"", 2, 1, {49, 0, 47, 52, 4, 5, 13, 4, 5}, {0, 1, 0, 0, 2, 1, 0, 2, 1}},
      {u"?\?/???????", 3, 0, u"", 6, 0, {49, 4, 5, 13, 4, 5, 5, 5, 5, 5, 5}, {0, 2, 1, 0, 7, 6, 5, 4, 3, 2, 1}},
      {u"?/ 12345678", 2, 1234567, u"1234567", 0, 0, {49, 4, 13, 47, 50, 47}, {0, 1, 0, 0, 0, 0}},
      {u"?/2\\0", 2, 20, u"20", 0, 0, {49, 4, 13, 50}, {0, 1, 0, 0}},
  };
  for (const Case& c : cases) {
    FormatPtr format = compile(c.text);
    ASSERT_NE(format, nullptr);
    auto* section = dynamic_cast<const qjv::FractionSection*>(format->sections[0]);
    ASSERT_NE(section, nullptr) << &c - cases;
    EXPECT_EQ(section->type(), SectionTypeFraction);
    EXPECT_EQ(section->mode, c.mode) << &c - cases;
    EXPECT_EQ(section->fixedDenominator, c.denominator) << &c - cases;
    EXPECT_TRUE(section->denominatorText == c.denominatorText) << &c - cases;
    EXPECT_EQ(section->denominatorDigits, c.denominatorDigits) << &c - cases;
    EXPECT_EQ(section->integerPlaceholders, c.integerPlaceholders) << &c - cases;
    EXPECT_EQ(kinds(*section), c.kinds) << &c - cases;
    EXPECT_EQ(values(*section), c.values) << &c - cases;
  }
  FormatPtr grouped = compile(u"#,# ?/?");
  EXPECT_EQ(grouped->sections[0]->info.thousands, 1);
  FormatPtr noInteger = compile(u"?,/?");
  EXPECT_EQ(noInteger->sections[0]->info.thousands, 0);
}

// Random texts over the format alphabet: every one compiles or is refused
// cleanly, and what compiles keeps the format's invariants. Under the
// sanitizer build this also shows that refusals leak nothing.
TEST(NumberFormatCompilerTest, RandomTextsCompileOrAreRefused) {
  const std::u16string alphabet = u"#0?.,%/+-@EeXxyYmMdDwWHhsSaApPGg[]!\\_*\";;\"  上午/下午通用格式红色DBNum1\u2030";
  qjv::testing::RepeatableRandom random(12345);
  auto next = [&] { return random.next(); };
  int compiled = 0;
  for (int round = 0; round < 20000; ++round) {
    std::u16string text;
    size_t length = next() % 16;
    for (size_t i = 0; i < length; ++i) text += alphabet[next() % alphabet.size()];
    NumberFormat* format = reinterpret_cast<NumberFormat*>(0x1);
    HRESULT hr = _XNFCompile(text.c_str(), &format);
    ASSERT_TRUE(hr == S_OK || hr == E_INVALIDARG);
    if (hr != S_OK) {
      ASSERT_EQ(format, nullptr);
      continue;
    }
    ++compiled;
    ASSERT_GE(format->sectionCount, 1);
    ASSERT_LE(format->sectionCount, 4);
    for (const FormatSection* section : format->sections) {
      if (section == nullptr) continue;
      EXPECT_GE(section->type(), SectionTypeGeneral);
      EXPECT_LE(section->type(), SectionTypeText);
      EXPECT_LT(section->info.numberingSystem, 20);
      for (const auto& token : section->tokens) {
        EXPECT_GE(static_cast<int32_t>(token.kind), 0);
        EXPECT_LE(static_cast<int32_t>(token.kind), 52);
      }
    }
    _XNFRelease(format);
  }
  EXPECT_GT(compiled, 1000);
}

// Codes that the programs offer or read from other programs' files.
TEST(NumberFormatCompilerTest, EverydayCodesCompile) {
  struct Case {
    const char16_t* text;
    int32_t count;
    SectionType types[4];
  };
  constexpr SectionType kNone = SectionTypeNone;
  const Case cases[] = {
      {u"0.00_ ;[红色]!(0.00!)", 2, {SectionTypeNumber, SectionTypeNumber, kNone, kNone}},
      {u"￥#,##0.00_ ;[红色]!(￥#,##0.00!)", 2, {SectionTypeNumber, SectionTypeNumber, kNone, kNone}},
      {u"_ ￥* #,##0.00_ ;_ ￥* -#,##0.00_ ;_ ￥* -?\?_ ;_ @_ ",
       4,
       {SectionTypeNumber, SectionTypeNumber, SectionTypeNumber, SectionTypeText}},
      {u"[DBNum1]yyyy年m月d日", 1, {SectionTypeDateTime}},
      {u"yyyy-m-d_ h:mm AM/PM", 1, {SectionTypeDateTime}},
      {u"上午/下午h时mm分ss秒", 1, {SectionTypeDateTime}},
      {u"[DBNum1][$-804]yyyy年m月d日www", 1, {SectionTypeDateTime}},
      {u"yyyy-mm-dd!THH:mm:ss;@", 2, {SectionTypeDateTime, SectionTypeText}},
      {u"0.00‰", 1, {SectionTypePerMille}},
      {u"#_ ?/16", 1, {SectionTypeFraction}},
      {u"000000", 1, {SectionTypeNumber}},
      {u"[DBNum2]G/通用格式", 1, {SectionTypeGeneral}},
      {u"#,##0.00_);[Red](#,##0.00)", 2, {SectionTypeNumber, SectionTypeNumber}},
      {u"[<=9999999]###-####;(###) ###-####", 2, {SectionTypeNumber, SectionTypeNumber}},
      {u"mm:ss.0", 1, {SectionTypeDateTime}},
      {u"[$-F800]dddd, mmmm dd, yyyy", 1, {SectionTypeDateTime}},
  };
  for (const Case& c : cases) {
    FormatPtr format = compile(c.text);
    ASSERT_NE(format, nullptr) << &c - cases;
    EXPECT_EQ(format->sectionCount, c.count) << &c - cases;
    for (int i = 0; i < c.count; ++i) {
      ASSERT_NE(format->sections[i], nullptr);
      EXPECT_EQ(format->sections[i]->type(), c.types[i]) << &c - cases << " section " << i;
    }
  }
  FormatPtr chinese = compile(u"[DBNum1]yyyy年m月d日");
  EXPECT_EQ(chinese->sections[0]->info.numberingSystem, 1);
  EXPECT_EQ(kinds(*chinese->sections[0]), (std::vector<int32_t>{15, 47, 16, 47, 21, 47}));
  FormatPtr currency = compile(u"_ ￥* #,##0.00_ ;_ ￥* -#,##0.00_ ;_ ￥* -?\?_ ;_ @_ ");
  EXPECT_EQ(currency->sections[0]->info.fillCharacter, u' ');
  EXPECT_EQ(currency->sections[0]->info.thousands, 1);
}

}  // namespace
