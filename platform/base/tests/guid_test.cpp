#include <gtest/gtest.h>

#include <unordered_set>

#include "platform/windows.h"

TEST(GuidTest, ParsesAndFormatsBack) {
  const char16_t* text = u"{067229AD-4982-4025-B205-FF08392814EB}";
  GUID guid{};
  ASSERT_EQ(CLSIDFromString(text, &guid), S_OK);
  EXPECT_EQ(guid.Data1, 0x067229ADu);
  EXPECT_EQ(guid.Data2, 0x4982);
  EXPECT_EQ(guid.Data3, 0x4025);
  EXPECT_EQ(guid.Data4[0], 0xB2);
  EXPECT_EQ(guid.Data4[7], 0xEB);
  OLECHAR buffer[39];
  EXPECT_EQ(StringFromGUID2(guid, buffer, 39), 39);
  EXPECT_EQ(std::u16string(buffer), text);
  EXPECT_EQ(StringFromGUID2(guid, buffer, 38), 0);
}

TEST(GuidTest, LowerCaseDigitsAreAccepted) {
  auto guid = platform::parseGuid(std::string_view("{067229ad-4982-4025-b205-ff08392814eb}"));
  ASSERT_TRUE(guid);
  EXPECT_EQ(platform::formatGuidA(*guid), "{067229AD-4982-4025-B205-FF08392814EB}");
}

TEST(GuidTest, MalformedTextIsRefused) {
  const char* cases[] = {
      "",
      "067229AD-4982-4025-B205-FF08392814EB",     // no braces
      "{067229AD-4982-4025-B205-FF08392814E}",    // short
      "{067229AD-4982-4025-B205-FF08392814EBA}",  // long
      "{067229AD+4982-4025-B205-FF08392814EB}",   // wrong separator
      "{067229AD-4982-4025-B205FF08392814EB-}",   // dash misplaced
      "{0672G9AD-4982-4025-B205-FF08392814EB}",   // not hex
  };
  for (const char* text : cases) {
    EXPECT_FALSE(platform::parseGuid(std::string_view(text))) << text;
    GUID guid{};
    EXPECT_TRUE(FAILED(CLSIDFromString(platform::fromUtf8(text).c_str(), &guid))) << text;
  }
}

TEST(GuidTest, ComparesAndHashes) {
  GUID a = *platform::parseGuid(std::string_view("{00000000-0000-0000-C000-000000000046}"));
  EXPECT_EQ(a, IID_IUnknown);
  EXPECT_NE(a, GUID_NULL);
  std::unordered_set<GUID> set{a, GUID_NULL, a};
  EXPECT_EQ(set.size(), 2u);
}
