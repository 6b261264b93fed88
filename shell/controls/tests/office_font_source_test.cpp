#include "shell/controls/office_font_source.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

// The installed fonts through the office module's font functions.
TEST(OfficeFontSource, ListsTheInstalledFamilies) {
  OfficeFontSource source;
  ASSERT_TRUE(source.Available());
  ASSERT_GT(source.FamilyCount(), 0);
  TFontInfos infos(&source);
  EXPECT_EQ(infos.Refresh(), 0);
  ASSERT_NE(infos.FindFontInfo(u"DejaVu Sans"), nullptr);
  // A face whose selected character map lists its ranges.
  TFontInfo* dejavu = infos.FindFontInfo(u"Liberation Sans");
  ASSERT_NE(dejavu, nullptr);
  EXPECT_EQ(dejavu->FontType() & 4, 4);
  WORD code = 0;
  EXPECT_EQ(dejavu->FirstCharIn(0x41, 0x41, code), 0);
  EXPECT_EQ(code, 0x41);
  EXPECT_GT(dejavu->SubsetCount(), 3);
  FontFamilyRecord record;
  EXPECT_FALSE(source.Family(-1, record));
}

}  // namespace
}  // namespace shell
