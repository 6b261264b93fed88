#include <gtest/gtest.h>

#include <string>

#include "platform/windows.h"

namespace {

std::u16string toWide(UINT cp, const std::string& bytes, DWORD flags = 0) {
  int n = MultiByteToWideChar(cp, flags, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::u16string out(static_cast<size_t>(n), u'\0');
  if (n > 0) MultiByteToWideChar(cp, flags, bytes.data(), static_cast<int>(bytes.size()), out.data(), n);
  return out;
}

std::string toBytes(UINT cp, const std::u16string& text, BOOL* usedDefault = nullptr) {
  int n = WideCharToMultiByte(cp, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, usedDefault);
  std::string out(static_cast<size_t>(n), '\0');
  if (n > 0) WideCharToMultiByte(cp, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, usedDefault);
  return out;
}

}  // namespace

TEST(CodePageTest, RoundTrips) {
  struct Case {
    UINT codePage;
    std::string bytes;
    std::u16string text;
  };
  const Case cases[] = {
      {936, "\xD6\xD0\xCE\xC4", u"\u4E2D\u6587"},
      {CP_ACP, "\xD6\xD0\xCE\xC4", u"\u4E2D\u6587"},
      {1252, "\x80", u"\u20AC"},
      {936, "\x80", u"\u20AC"},
      {CP_UTF8, "\xF0\x9F\x98\x80", u"\U0001F600"},
      {CP_UTF8, "a\xE4\xB8\xAD", u"a\u4E2D"},
      {936, "plain ascii", u"plain ascii"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(toWide(c.codePage, c.bytes), c.text) << c.codePage;
    EXPECT_EQ(toBytes(c.codePage, c.text), c.bytes) << c.codePage;
  }
}

TEST(CodePageTest, MinusOneCountsTheTerminator) {
  EXPECT_EQ(MultiByteToWideChar(936, 0, "\xD6\xD0", -1, nullptr, 0), 2);
  WCHAR buffer[4] = {1, 1, 1, 1};
  EXPECT_EQ(MultiByteToWideChar(936, 0, "\xD6\xD0", -1, buffer, 4), 2);
  EXPECT_EQ(buffer[0], 0x4E2D);
  EXPECT_EQ(buffer[1], 0);
  EXPECT_EQ(WideCharToMultiByte(936, 0, u"\u4E2D", -1, nullptr, 0, nullptr, nullptr), 3);
}

TEST(CodePageTest, ShortBufferFails) {
  WCHAR wide[1];
  SetLastError(0);
  EXPECT_EQ(MultiByteToWideChar(936, 0, "abc", 3, wide, 1), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  char narrow[2];
  EXPECT_EQ(WideCharToMultiByte(936, 0, u"\u4E2D\u6587", 2, narrow, 2, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
}

TEST(CodePageTest, BadArgumentsFail) {
  WCHAR wide[4];
  EXPECT_EQ(MultiByteToWideChar(936, 0, nullptr, 3, wide, 4), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(MultiByteToWideChar(936, 0, "abc", 0, wide, 4), 0);
  EXPECT_EQ(MultiByteToWideChar(12345, 0, "abc", 3, wide, 4), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  BOOL used = FALSE;
  char narrow[4];
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"a", 1, narrow, 4, nullptr, &used), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(CodePageTest, InvalidInputIsReplacedOrRefused) {
  // A lone continuation byte and a truncated sequence each become U+FFFD.
  EXPECT_EQ(toWide(CP_UTF8, "a\x80z"), u"a\uFFFDz");
  EXPECT_EQ(toWide(CP_UTF8, "a\xE4\xB8"), u"a\uFFFD");
  // Encoded surrogates are not UTF-8.
  EXPECT_EQ(toWide(CP_UTF8, "\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD");
  // A GBK lead byte cut off at the end.
  EXPECT_EQ(toWide(936, "a\xD6"), u"a\uFFFD");
  WCHAR wide[8];
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "a\x80", 2, wide, 8), 0);
  EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
  // A lone surrogate becomes U+FFFD in UTF-8 and the default character in GBK.
  EXPECT_EQ(toBytes(CP_UTF8, std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
  BOOL used = FALSE;
  EXPECT_EQ(toBytes(936, u"x\u00E9\U0001F600y", &used), "x\xA8\xA6?y");
  EXPECT_TRUE(used);
  used = FALSE;
  EXPECT_EQ(toBytes(1252, u"\u4E2D", &used), "?");
  EXPECT_TRUE(used);
}

TEST(CodePageTest, HelpersConvertWholeStrings) {
  EXPECT_EQ(platform::fromUtf8("\xE4\xB8\xAD\xE6\x96\x87"), u"\u4E2D\u6587");
  EXPECT_EQ(platform::utf8ToAcp("\xE4\xB8\xAD"), "\xD6\xD0");
  EXPECT_EQ(platform::acpToUtf8("\xD6\xD0"), "\xE4\xB8\xAD");
  EXPECT_TRUE(IsDBCSLeadByte(0xD6));
  EXPECT_FALSE(IsDBCSLeadByte('a'));
}
