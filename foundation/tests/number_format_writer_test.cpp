#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/number_format.h"
#include "foundation/number_format_engine.h"
#include "foundation/number_format_model.h"
#include "foundation/tests/number_format_test_support.h"

namespace {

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
