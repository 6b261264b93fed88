#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "office/plugin_list.h"
#include "platform/base/codepage.h"

namespace {

std::vector<std::string> readList(const std::string& listPath, const std::string& text, const char16_t* section) {
  {
    std::ofstream out(listPath, std::ios::binary | std::ios::trunc);
    out << text;
  }
  std::vector<std::u16string> libraries;
  EXPECT_TRUE(qmx::readPluginList(platform::fromUtf8(listPath), section, &libraries));
  std::vector<std::string> result;
  for (const std::u16string& library : libraries) result.push_back(platform::toUtf8(library));
  return result;
}

TEST(PluginListTest, SectionsTokensAndEnd) {
  char pattern[] = "/tmp/qmxlistXXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string folder = pattern;
  const std::string list = folder + "/plugin.ini";
  const std::string longName(1500, 'x');
  struct Case {
    std::string text;
    std::vector<std::string> expected;  // below the list's folder
  } cases[] = {
      {"[VYNV6-TEXT]\nlibone.so\nlibtwo.so\n", {"libone.so", "libtwo.so"}},
      {"liblead.so\n[VYNV6-TEXT]\nlibone.so\n", {"libone.so"}},
      {"[VYNV6-TEXT]\nlibone.so\n[OTHER]\nlibx.so\n[VYNV6-TEXT]\nlibtwo.so\n", {"libone.so", "libtwo.so"}},
      {"[vynv6-text]\nlibone.so\n", {}},
      {"[VYNV6-TEXT]\r\n  libone.so  extra words\r\n\t\r\n", {"libone.so"}},
      {"[VYNV6-TEXT]\nlibone.so\n[\nlibtwo.so\n", {"libone.so"}},
      {"[VYNV6-TEXT]\nlibone.so\n[]\nlibtwo.so\n", {"libone.so"}},
      // A name ends at the first "]" or space.
      {"[VYNV6-TEXT]]\nlibone.so\n[VYNV6-TEXT nope]\nlibtwo.so\n[VYNV6-TEXTS]\nlibx.so\n", {"libone.so", "libtwo.so"}},
      {"[VYNV6-TEXT]junk\n../../libup.so\nsub\\lib.so", {"../../libup.so", "sub\\lib.so"}},
      // A line longer than the reading buffer continues as further lines.
      {"[VYNV6-TEXT]\n" + longName + "\n", {std::string(1023, 'x'), std::string(477, 'x')}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 80));
    std::vector<std::string> expected;
    for (const std::string& name : c.expected) expected.push_back(folder + "/" + name);
    EXPECT_EQ(readList(list, c.text, u"VYNV6-TEXT"), expected);
  }
  EXPECT_EQ(readList(list, "[VYNV6-NYX]\nlibsheet.so\n[VYNV6-TEXT]\nlibone.so\n", u"VYNV6-NYX"),
            std::vector<std::string>{folder + "/libsheet.so"});

  std::vector<std::u16string> libraries;
  EXPECT_FALSE(qmx::readPluginList(platform::fromUtf8(folder + "/missing.ini"), u"VYNV6-TEXT", &libraries));
  EXPECT_TRUE(libraries.empty());
  unlink(list.c_str());
  rmdir(folder.c_str());
}

}  // namespace
