#include <gtest/gtest.h>

#include <string>

#include "foundation/cleanup_lists.h"
#include "foundation/string_resources.h"

namespace {

TEST(StringResourcesTest, LookUpsAnswerTheDefaultText) {
  QStringResource handle = 0;
  EXPECT_EQ(_XLoadStringResource(nullptr, &handle), S_OK);
  EXPECT_EQ(handle, 1u);
  BSTR text = _XGetLocaleString(7, 9, u"x");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::u16string(text, SysStringLen(text)), u"x");
  SysFreeString(text);
  EXPECT_EQ(_XGetLocaleString(handle, 0, nullptr), nullptr);
  _XFreeStringResource(handle);
  _XClearLocaleStringCache();
}

// The default resource can be made once per process, so this is the only
// test that makes it.
TEST(StringResourcesTest, TheDefaultResourceIsMadeOnce) {
  ASSERT_EQ(_XQJVInitialize(), S_OK);
  EXPECT_EQ(_XInitDefaultStringResource(nullptr), S_OK);
  EXPECT_EQ(_XInitDefaultStringResource(nullptr), E_ACCESSDENIED);
  _XQJVTerminate();
  EXPECT_EQ(_XInitDefaultStringResource(nullptr), E_ACCESSDENIED) << "also after the stop";
}

}  // namespace
