#include "writer/ui/recent_file_list.h"

#include <gtest/gtest.h>

namespace {

// A folder of n units ending in "/", and a name of n units ending in ".vyn".
std::u16string folderOf(std::size_t n) { return std::u16string(n - 1, u'd') + u"/"; }
std::u16string nameOf(std::size_t n) { return std::u16string(n - 4, u'n') + u".vyn"; }

TEST(RecentFileListTest, DisplayText) {
  struct Case {
    const char* what;
    std::u16string folder, name, expected;
  };
  const Case cases[] = {
      {"short", u"/home/a/", u"report.vyn", u"/home/a/report.vyn"},
      {"44 units whole", folderOf(30), nameOf(14), folderOf(30) + nameOf(14)},
      {"45 units shortened", folderOf(31), nameOf(14), folderOf(31).substr(0, 30) + u".../" + nameOf(14)},
      {"30-unit name, long folder", folderOf(20), nameOf(30),
       folderOf(20).substr(0, 10) + u".../" + nameOf(30).substr(0, 27) + u"..."},
      {"30-unit name, 10-unit folder", folderOf(10), nameOf(35), folderOf(10) + nameOf(35).substr(0, 27) + u"..."},
      {"29-unit name", folderOf(20), nameOf(29), folderOf(20).substr(0, 15) + u".../" + nameOf(29)},
      {"60-unit folder, 12-unit name", folderOf(60), nameOf(12), folderOf(60).substr(0, 32) + u".../" + nameOf(12)},
      {"11-unit folder is cut", folderOf(11), nameOf(40),
       folderOf(11).substr(0, 10) + u".../" + nameOf(40).substr(0, 27) + u"..."},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, RecentFileDisplayText(c.folder, c.name)) << c.what;
}

TEST(RecentFileListTest, Lengths) {
  EXPECT_EQ(44u, RecentFileDisplayText(folderOf(30), nameOf(14)).size());
  EXPECT_EQ(48u, RecentFileDisplayText(folderOf(60), nameOf(12)).size());
  EXPECT_EQ(44u, RecentFileDisplayText(folderOf(20), nameOf(35)).size());  // 10 + 4 + 27 + 3
  EXPECT_EQ(48u, RecentFileDisplayText(folderOf(20), nameOf(29)).size());  // 15 + 4 + 29
}

}  // namespace
