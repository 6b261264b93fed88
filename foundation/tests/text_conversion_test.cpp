#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/text_conversion.h"

namespace {

TEST(TextConversionTest, CountedConversionsToWide) {
  struct Case {
    const char* text;
    int count;
    std::u16string expected;
  };
  const Case cases[] = {
      {"abcd", 3, u"abc"},
      {"ab\0cd", 5, u"ab"},  // stops early at a zero byte
      {"abcd", -1, u"abcd"},
      {"", 4, u""},
      {"abc", 0, u""},
      {"\xD6\xD0\xCE\xC4", 4, u"\u4E2D\u6587"},
  };
  for (const Case& c : cases) {
    int length = -7;
    WCHAR* wide = _Xu2_allocFromMBS(c.text, c.count, &length);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(std::u16string(wide), c.expected) << c.text;
    EXPECT_EQ(length, static_cast<int>(c.expected.size())) << c.text;
    _Xu2_free(wide);

    BSTR bstr = _Xmb_allocBSTR(c.text, c.count);
    ASSERT_NE(bstr, nullptr);
    EXPECT_EQ(std::u16string(bstr, SysStringLen(bstr)), c.expected) << c.text;
    SysFreeString(bstr);
  }
  int length = -7;
  EXPECT_EQ(_Xu2_allocFromMBS(nullptr, 3, &length), nullptr);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(_Xmb_allocBSTR(nullptr, 3), nullptr);
  _Xu2_free(nullptr);
  _Xu2_freeMBS(nullptr);
}

TEST(TextConversionTest, ChineseRoundTripsThroughTheSystemCodePage) {
  int length = 0;
  WCHAR* wide = _Xu2_allocFromMBS("\xD6\xD0", 2, &length);
  ASSERT_EQ(length, 1);
  EXPECT_EQ(wide[0], 0x4E2D);
  char* bytes = _Xu2_allocMBS(wide, length, &length);
  EXPECT_EQ(length, 2);
  EXPECT_STREQ(bytes, "\xD6\xD0");
  _Xu2_freeMBS(bytes);
  _Xu2_free(wide);

  BSTR single = _Xmb_allocBSTR("\xD6\xD0", 2);
  EXPECT_EQ(SysStringLen(single), 1u);
  EXPECT_EQ(single[0], 0x4E2D);
  SysFreeString(single);

  bytes = _Xu2_allocMBS(u"x\u4E2Dyz", 3, &length);
  EXPECT_EQ(length, 4);
  EXPECT_STREQ(bytes, "x\xD6\xD0y");
  _Xu2_freeMBS(bytes);
  EXPECT_EQ(_Xu2_allocMBS(nullptr, 2, &length), nullptr);
  EXPECT_EQ(length, 0);
}

TEST(TextConversionTest, WideToBufferCopiesLikeStrncpy) {
  struct Case {
    const char16_t* text;
    int bufferSize;
    int expectedResult;
    const char* expectedBytes;  // bufferSize bytes
  };
  const Case cases[] = {
      {u"abc", 2, 3, "ab"},               // no terminator
      {u"abc", 3, 3, "abc"},              // exactly full: still none
      {u"abc", 5, 3, "abc\0\0"},          // the rest filled with zeros
      {u"\u4E2D", 4, 2, "\xD6\xD0\0\0"},  // lengths count bytes
      {nullptr, 2, 0, "\0\0"},
  };
  for (const Case& c : cases) {
    char buffer[8];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(_Xucs2tombs(buffer, c.text, c.bufferSize), c.expectedResult);
    EXPECT_EQ(std::memcmp(buffer, c.expectedBytes, static_cast<size_t>(c.bufferSize)), 0);
    EXPECT_EQ(buffer[c.bufferSize], '#') << "wrote past the buffer";
  }
  EXPECT_EQ(_Xucs2tombs(nullptr, u"\u4E2Dab", 0), 4) << "measuring only";
}

TEST(TextConversionTest, BytesToBufferAddATerminatorAfterCount) {
  struct Case {
    const char* text;
    int count;
    int expectedResult;
    std::u16string written;  // including the terminator
  };
  const Case cases[] = {
      {"abcd", 3, 4, std::u16string(u"abc") + u'\0'},
      {"ab", 5, 2, std::u16string(u"ab") + u'\0'},
      {"\xD6\xD0z", 1, 2, std::u16string(u"\u4E2D") + u'\0'},
      {nullptr, 2, 0, std::u16string(1, u'\0')},
      {"abc", -1, 3, u""},  // a negative count writes nothing
  };
  for (const Case& c : cases) {
    WCHAR buffer[8];
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    EXPECT_EQ(_Xmbstoucs2(buffer, c.text, c.count), c.expectedResult);
    EXPECT_EQ(std::u16string(buffer, c.written.size()), c.written);
    EXPECT_EQ(buffer[c.written.size()], u'#') << "wrote past the count";
  }
  EXPECT_EQ(_Xmbstoucs2(nullptr, "\xD6\xD0" "ab", 0), 3);
}

TEST(TextConversionTest, LazyLiteralConvertsOnce) {
  qjv::LazyWideLiteral literal("Ab\xD6\xD0");
  EXPECT_EQ(literal.converted, 0);
  const WCHAR* first = literal.text();
  EXPECT_EQ(std::u16string(first), u"Ab\u4E2D");
  EXPECT_EQ(literal.converted, 1);
  // Converting again would read the wide units as bytes and cut the text at
  // the first zero byte.
  const WCHAR* second = __Lstr(&literal);
  EXPECT_EQ(second, first);
  EXPECT_EQ(std::u16string(second), u"Ab\u4E2D");
  EXPECT_EQ(__Lstr(nullptr), nullptr);
}

}  // namespace
