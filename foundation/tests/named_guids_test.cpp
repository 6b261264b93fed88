#include <gtest/gtest.h>

#include <string>

#include "foundation/named_guids.h"

namespace {

TEST(NamedGuidsTest, TheNameIsTheBracedText) {
  struct Case {
    GUID guid;
    int bufferSize;
    int expectedResult;
    std::u16string expectedText;
  };
  const GUID sample = {0x4E590001, 0x5659, 0x4E00, {0x56, 0x45, 0x4C, 0x4D, 0x41, 0x52, 0x49, 0x4E}};
  const Case cases[] = {
      {GUID_NULL, 39, 39, u"{00000000-0000-0000-0000-000000000000}"},
      {GUID_NULL, 38, 0, u""},
      {sample, 64, 39, u"{4E590001-5659-4E00-5645-4C4D4152494E}"},
  };
  for (const Case& c : cases) {
    WCHAR buffer[64] = {};
    EXPECT_EQ(_XGetNamedGUID(c.guid, buffer, c.bufferSize), c.expectedResult);
    if (c.expectedResult > 0) {
      EXPECT_EQ(std::u16string(buffer), c.expectedText);
    }
  }
  EXPECT_EQ(_XGetNamedGUID(GUID_NULL, nullptr, 39), 0);
  EXPECT_EQ(_XRegisterNamedGUID(sample, u"Sample"), E_NOTIMPL);
}

}  // namespace
