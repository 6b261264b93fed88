#include <gtest/gtest.h>

#include <cstring>

#include "platform/com/bstr.h"

TEST(BstrTest, LengthPrefixAndTerminator) {
  BSTR s = SysAllocStringLen(u"abc", 2);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(SysStringLen(s), 2u);
  EXPECT_EQ(SysStringByteLen(s), 4u);
  DWORD prefix;
  std::memcpy(&prefix, reinterpret_cast<char*>(s) - 4, 4);
  EXPECT_EQ(prefix, 4u);
  EXPECT_EQ(s[0], u'a');
  EXPECT_EQ(s[1], u'b');
  EXPECT_EQ(s[2], 0);
  SysFreeString(s);
}

TEST(BstrTest, NullsAndEmbeddedZeros) {
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  SysFreeString(nullptr);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  BSTR zeros = SysAllocStringLen(nullptr, 3);
  ASSERT_NE(zeros, nullptr);
  EXPECT_EQ(SysStringLen(zeros), 3u);
  EXPECT_EQ(zeros[0], 0);
  SysFreeString(zeros);
  const OLECHAR embedded[] = {u'a', 0, u'b'};
  BSTR s = SysAllocStringLen(embedded, 3);
  EXPECT_EQ(SysStringLen(s), 3u);
  EXPECT_EQ(s[2], u'b');
  SysFreeString(s);
}

TEST(BstrTest, ByteLengthAndReallocation) {
  BSTR bytes = SysAllocStringByteLen("abc", 3);
  EXPECT_EQ(SysStringByteLen(bytes), 3u);
  EXPECT_EQ(SysStringLen(bytes), 1u);
  EXPECT_EQ(reinterpret_cast<char*>(bytes)[3], 0);
  EXPECT_TRUE(SysReAllocString(&bytes, u"hello"));
  EXPECT_EQ(SysStringLen(bytes), 5u);
  EXPECT_TRUE(SysReAllocStringLen(&bytes, u"hi", 1));
  EXPECT_EQ(SysStringLen(bytes), 1u);
  SysFreeString(bytes);
}
