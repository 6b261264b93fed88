#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <cstdint>
#include <vector>

#include "foundation/number_format.h"
#include "foundation/number_format_engine.h"
#include "foundation/number_format_model.h"
#include "foundation/tests/number_format_test_support.h"
#include "foundation/tests/repeatable_random.h"

namespace {

std::string utf8(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

using qjv::testing::FormatPtr;

FormatPtr compile(const char16_t* text) { return qjv::testing::CompileOrFail(text); }

using Writer = HRESULT (*)(NumberFormat*, BSTR*);

std::u16string write(NumberFormat* format, Writer writer) {
  BSTR text = nullptr;
  EXPECT_EQ(writer(format, &text), S_OK);
  EXPECT_NE(text, nullptr);
  std::u16string result = text != nullptr ? std::u16string(text, SysStringLen(text)) : u"<null>";
  SysFreeString(text);
  return result;
}

// Everything that formatting reads of a section.
std::u16string describe(const NumberFormat& format) {
  std::u16string out;
  out += static_cast<char16_t>(u'0' + format.sectionCount);
  for (const qjv::FormatSection* section : format.sections) {
    out += u'|';
    if (section == nullptr) continue;
    const SectionInfo& info = section->info;
    for (int32_t field : {static_cast<int32_t>(info.colour), static_cast<int32_t>(info.colour >> 16),
                          static_cast<int32_t>(info.isText), info.numberingSystem, static_cast<int32_t>(info.hasGeneral),
                          static_cast<int32_t>(info.thousands), info.sectionType, static_cast<int32_t>(info.fillCharacter),
                          info.dateParts, section->decimals}) {
      out += static_cast<char16_t>(field & 0xFFFF);
    }
    for (const qjv::FormatToken& token : section->tokens) {
      out += u'<';
      out += static_cast<char16_t>(static_cast<int32_t>(token.kind));
      out += static_cast<char16_t>(token.value & 0xFFFF);
      out += token.text;
      out += token.spacing;
      out += u'>';
    }
  }
  return out;
}

enum class Tokens { Same, Regrouped };

struct Case {
  const char16_t* code;
  const char16_t* own;    // dialect 3
  const char16_t* excel;  // dialect 0
  Tokens tokens = Tokens::Same;
};

TEST(NumberFormatWriterTest, WritesFormatsBackInEachDialect) {
  const Case cases[] = {
      {u"[Red]0.00", u"[红色]0.00", u"[红色]0.00"},
      {u"[蓝色]#,##0;[red]-#,##0", u"[蓝色]#,##0;[红色]-#,##0", u"[蓝色]#,##0;[红色]-#,##0"},
      {u"[DBNum1]G", u"[DBNum1]G/通用格式", u"[DBNum1]General"},
      {u"general", u"G/通用格式", u"General"},
      {u"#,##0.00", u"#,##0.00", u"#,##0.00"},
      {u"#,0", u"#,##0", u"#,##0", Tokens::Regrouped},
      {u"0,000", u"0,000", u"0,000"},
      {u"0.0E+00", u"0.0E+00", u"0.0E+00"},
      {u"0.0e0", u"0.0e-0", u"0.0e-0"},
      {u"#,##0.0E+0", u"#,##0.0E+0", u"#,##0.0E+0"},
      {u"hh:mm:ss", u"hh:mm:ss", u"hh:mm:ss"},
      {u"[h]:mm", u"[h]:mm", u"[h]:mm"},
      {u"aaaa", u"www", u"www"},
      {u"yyy", u"yyyy", u"yyyy"},
      {u"yyyy/m/d AM/PM", u"yyyy/m/d_ AM/PM", u"yyyy/m/d_ AM/PM"},
      {u"0;;0", u"0;;0", u"0;;0"},
      {u"", u"G/通用格式", u"G/通用格式", Tokens::Regrouped},
      {u"0\"mm\"", u"0\"mm\"", u"0\"mm\""},
      {u"0\\d", u"0\\d", u"0\\d"},
      {u"0\\q", u"0q", u"0q"},
      {u"0_)", u"0_)", u"0_)"},
      {u"#,##0_);[Red](#,##0)", u"#,##0_);[红色](#,##0)", u"#,##0_);[红色](#,##0)"},
      {u"0\\;0", u"0\\;0", u"0\\;0"},
      {u"0\\\"", u"0\\\"", u"0\\\""},
      {u"0\\[", u"0\\[", u"0\\["},
      {u"\\a\\a\\a0", u"\\a\\a\\a0", u"\\a\\a\\a0"},
      {u"0 ", u"0_ ", u"0_ "},
      {u"# ?/8", u"#_ ?/8", u"#_ ?/8"},
      {u"#,### ?/?", u"#,###_ ?/?", u"#,###_ ?/?"},
      {u"0.00%", u"0.00%", u"0.00%"},
      {u"@*-", u"@*-", u"@*-"},
      {u"0;0;0;@", u"0;0;0;@", u"0;0;0;@"},
      {u"上午/下午h\"时\"", u"上午/下午h时", u"上午/下午h时"},
      {u"0\"\u4E00\"", u"0\"\u4E00\"", u"0\"\u4E00\""},
      {u"0\\上", u"0\\上", u"0\\上"},
  };
  for (const Case& c : cases) {
    FormatPtr format = compile(c.code);
    ASSERT_NE(format, nullptr);
    std::u16string own = write(format.get(), _XNFUnCompile);
    EXPECT_EQ(own, c.own);
    EXPECT_EQ(write(format.get(), _XNFUnCompileForWord), c.own);
    EXPECT_EQ(write(format.get(), _XNFUnCompileForExcel), c.excel);
    // The written text compiles back to the same format; where the writer
    // adds group placeholders or the General code, to one that it writes the
    // same way again.
    for (const std::u16string& written : {own, write(format.get(), _XNFUnCompileForExcel)}) {
      FormatPtr again = compile(written.c_str());
      ASSERT_NE(again, nullptr);
      if (c.tokens == Tokens::Same) {
        EXPECT_EQ(describe(*again), describe(*format)) << "round trip of case";
      } else {
        EXPECT_EQ(write(again.get(), _XNFUnCompile), own);
      }
    }
  }
}

TEST(NumberFormatWriterTest, FormattingAfterWritingBackShowsTheSame) {
  const char16_t* codes[] = {u"#,##0.0E+0", u"#,##0_);(#,##0)", u"0\\d", u"#,### ?/?", u"0.0%"};
  for (const char16_t* code : codes) {
    FormatPtr original = compile(code);
    std::u16string written = qjv::WriteNumberFormat(original.get(), qjv::Dialect::Own);
    FormatPtr again = compile(written.c_str());
    ASSERT_NE(again, nullptr);
    for (double value : {12345.678, -0.5, 0.0, 1234567.25}) {
      qjv::FormattedText first;
      qjv::FormattedText second;
      ASSERT_EQ(qjv::FormatNumber(original.get(), qjv::FormatInput::fromNumber(value), &first, nullptr), S_OK);
      ASSERT_EQ(qjv::FormatNumber(again.get(), qjv::FormatInput::fromNumber(value), &second, nullptr), S_OK);
      EXPECT_EQ(first.text, second.text) << value;
    }
  }
}

// Random codes over the format alphabet: whatever compiles is written back
// as a text that compiles again, shows every value the same way and is
// written back the same way once more.
TEST(NumberFormatWriterTest, RandomFormatsSurviveWritingBack) {
  const std::u16string alphabet =
      u"#0?.,%/+-@EeXxyYmMdDwWHhsSaApPGg[]!\\_*\";;\"  上午/下午通用格式红色DBNum1\u2030()q:";
  const qjv::FormatInput values[] = {qjv::FormatInput::fromNumber(1234.5), qjv::FormatInput::fromNumber(-0.25),
                                     qjv::FormatInput::fromNumber(0), qjv::FormatInput::fromNumber(38711.75),
                                     qjv::FormatInput::fromText(u"ab"), qjv::FormatInput::fromUnsigned(12),
                                     qjv::FormatInput::fromNumber(-1234567.891), qjv::FormatInput::fromNumber(0.03125)};
  qjv::testing::RepeatableRandom random(4242);
  auto next = [&] { return random.next(); };
  int checked = 0;
  for (int round = 0; round < 100000; ++round) {
    std::u16string text;
    size_t length = next() % 20;
    for (size_t i = 0; i < length; ++i) text += alphabet[next() % alphabet.size()];
    NumberFormat* raw = nullptr;
    if (_XNFCompile(text.c_str(), &raw) != S_OK) continue;
    FormatPtr original(raw);
    if (original->sections[0] != nullptr && original->sections[0]->tokens.empty()) continue;  // written as General
    std::u16string written = qjv::WriteNumberFormat(original.get(), qjv::Dialect::Own);
    NumberFormat* rawAgain = nullptr;
    ASSERT_EQ(_XNFCompile(written.c_str(), &rawAgain), S_OK) << "code of " << text.size() << " units";
    FormatPtr again(rawAgain);
    EXPECT_EQ(qjv::WriteNumberFormat(again.get(), qjv::Dialect::Own), written);
    for (const qjv::FormatInput& value : values) {
      qjv::FormattedText first;
      qjv::FormattedText second;
      HRESULT firstResult = qjv::FormatNumber(original.get(), value, &first, nullptr);
      HRESULT secondResult = qjv::FormatNumber(again.get(), value, &second, nullptr);
      EXPECT_EQ(firstResult, secondResult);
      EXPECT_EQ(first.text, second.text);
      EXPECT_EQ(first.isNull, second.isNull);
    }
    if (::testing::Test::HasFailure()) {
      ADD_FAILURE() << "code " << utf8(text) << " written back as " << utf8(written);
      break;
    }
    ++checked;
  }
  EXPECT_GT(checked, 1000);
}

TEST(NumberFormatWriterTest, NullArguments) {
  EXPECT_EQ(write(nullptr, _XNFUnCompile), u"");
  FormatPtr format = compile(u"0");
  EXPECT_EQ(_XNFUnCompile(format.get(), nullptr), S_OK);
  EXPECT_EQ(format->referenceCount, 1);
}

TEST(NumberFormatWriterTest, SingleTextSection) {
  struct SingleCase {
    const char16_t* code;
    INT expected;
  };
  const SingleCase cases[] = {
      {u"@", 1}, {u"\"abc\"@", 1}, {u"0;@", 0}, {u"General", 0}, {u";0", 0}, {u"0;0;0;@", 0},
  };
  for (const SingleCase& c : cases) {
    FormatPtr format = compile(c.code);
    INT result = -1;
    EXPECT_EQ(_XNF_NYX_IsSingleStringSect(format.get(), &result), S_OK);
    EXPECT_EQ(result, c.expected);
  }
  INT result = -1;
  EXPECT_EQ(_XNF_NYX_IsSingleStringSect(nullptr, &result), S_OK);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(_XNF_NYX_IsSingleStringSect(nullptr, nullptr), S_OK);
}

}  // namespace
