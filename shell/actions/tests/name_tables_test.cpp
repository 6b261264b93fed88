#include "shell/actions/name_tables.h"

#include <gtest/gtest.h>

namespace qmx {
namespace {

TEST(NameTables, FontSizeTexts) {
  struct Case {
    bool names;
    int value;
    std::u16string text;
  };
  const Case cases[] = {{true, 210, u"五号"}, {false, 210, u"10.5"}, {true, 840, u"初号"}, {true, 200, u"10"},
                        {true, 100, u"八号"}, {false, 240, u"12"}};
  for (const Case& c : cases) {
    SetFontSizeNamesEnabled(c.names);
    std::u16string text;
    EXPECT_TRUE(FontSizeToText(c.value, text));
    EXPECT_EQ(text, c.text) << c.value;
  }
  SetFontSizeNamesEnabled(true);
}

TEST(NameTables, TextsToFontSizes) {
  struct Case {
    std::u16string text;
    bool ok;
    int value;
  };
  const Case cases[] = {{u"小四", true, 240}, {u"12", true, 240}, {u"10.5", true, 210}, {u"", false, -1},
                        {u"abc", false, -1}, {u" 9 ", true, 180}};
  for (bool names : {true, false}) {
    SetFontSizeNamesEnabled(names);
    for (const Case& c : cases) {
      int value = -1;
      EXPECT_EQ(TextToFontSize(c.text, value), c.ok);
      EXPECT_EQ(value, c.value);
    }
  }
  SetFontSizeNamesEnabled(true);
}

TEST(NameTables, ColourNamesAreTColors) {
  EXPECT_EQ(ColorNames().size(), 191u);
  struct Case {
    uint32_t color;
    std::u16string name;
  };
  const Case cases[] = {{0xFF0000, u"蓝色"}, {0x0000FF, u"纯红"}, {0xC1B6FF, u"浅粉红"}, {0x1FFFFFFF, u"(无)"},
                        {0xFF000018, u"信息背景"}, {0x000000, u"纯黑"}};
  for (const Case& c : cases) {
    const char16_t* name = ColorNameOf(c.color);
    ASSERT_NE(name, nullptr) << std::hex << c.color;
    EXPECT_EQ(std::u16string(name), c.name);
  }
  EXPECT_EQ(ColorNameOf(0x123457), nullptr);
}

TEST(NameTables, CustomCursorsShareMoveToLinkedArea) {
  EXPECT_EQ(CustomCursors().size(), 82u);
  std::map<int, HCURSOR> table;
  std::vector<std::string> loaded;
  RegisterCustomCursors(table, [&](const char* name) {
    loaded.emplace_back(name);
    return reinterpret_cast<HCURSOR>(static_cast<uintptr_t>(loaded.size()));
  });
  EXPECT_EQ(loaded.size(), 82u);
  EXPECT_EQ(table.size(), 83u);
  EXPECT_EQ(table[69], table[-21]);
  EXPECT_NE(table[69], table[68]);
  EXPECT_EQ(loaded.front(), "CURSOR_PressObject");
}

}  // namespace
}  // namespace qmx
