#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "graphics/fonts/font_library.h"
#include "graphics/fonts/tests/font_test_support.h"
#include "graphics/fonts/tests/sfnt_builder.h"

using fonttest::freshFolder;
using fonttest::LibraryScope;

namespace {

// A folder with the two default files and a family outside them.
std::string writeFonts() {
  const std::string folder = freshFolder();
  sfnt::Face cjk = sfnt::namedFace(u"TestSong", {{0x5B8B, 20, -120, 980, 840, 1000}, {'A', 10, 0, 600, 700, 620}});
  cjk.winAscent = 859;
  cjk.winDescent = 141;
  cjk.codePage1 = 0x00040000;  // simplified Chinese only
  cjk.names.push_back({3, 1, 0x0804, 1, sfnt::utf16be(u"测试宋体")});
  sfnt::write(folder + "/simsun.ttc", sfnt::collection({cjk}));

  // Western: FreeType's ascender (hhea) equals usWinAscent; the larger descent wins.
  auto western = [](uint16_t fsSelection) {
    sfnt::Face f = sfnt::namedFace(u"TestRoman", {{'A', 10, -5, 610, 700, 650},
                                                  {'V', 0, 0, 640, 700, 640},
                                                  {0xF600, 0, 0, 100, 100, 200},
                                                  {0x00C0, 10, 0, 610, 900, 650}});
    f.ascender = 800;
    f.descender = -180;
    f.lineGap = 90;
    f.winAscent = 800;
    f.winDescent = 230;
    f.fsSelection = fsSelection;
    f.kerning = {{1, 2, -74}};
    f.underlinePosition = -120;
    return f;
  };
  sfnt::write(folder + "/times.ttf", sfnt::font(western(0x40)));
  sfnt::write(folder + "/timesbd.ttf", sfnt::font(western(0x20)));
  sfnt::write(folder + "/timesi.ttf", sfnt::font(western(0x01)));

  // Ten segments: nine codes and the final one.
  std::vector<sfnt::Glyph> nine;
  for (uint32_t c : {0x20u, 0x22u, 0x24u, 0x41u, 0x43u, 0x61u, 0x63u, 0x100u, 0x4E00u})
    nine.push_back({c, 0, 0, 100, 100, 300});
  sfnt::write(folder + "/ranges.ttf", sfnt::font(sfnt::namedFace(u"Ranges", nine)));
  return folder;
}

}  // namespace

TEST(FontLibraryTest, CreationIsCounted) {
  EXPECT_EQ(QFT_CreateLibrary(nullptr), E_FAIL);
  EXPECT_EQ(qfreetype::currentLibrary(), nullptr);
  ::setenv("OFFICE_FONTS_DIR", freshFolder().c_str(), 1);
  QFT_Library a = nullptr, b = nullptr;
  ASSERT_EQ(QFT_CreateLibrary(&a), S_OK);
  ASSERT_EQ(QFT_CreateLibrary(&b), S_OK);
  EXPECT_EQ(a, b);
  EXPECT_EQ(QFT_DestroyLibrary(), 0);
  EXPECT_EQ(qfreetype::currentLibrary(), a);
  EXPECT_EQ(QFT_DestroyLibrary(), 0);
  EXPECT_EQ(qfreetype::currentLibrary(), nullptr);
  EXPECT_EQ(QFT_GetFamilyCount(), 0);
  EXPECT_EQ(QFT_GetFamily(0), nullptr);
  EXPECT_EQ(QFT_DestroyLibrary(), 0);
  ::unsetenv("OFFICE_FONTS_DIR");
}

TEST(FontLibraryTest, DefaultFontsFirstThenOneFullScan) {
  LibraryScope library(writeFonts());
  // Before the count only the two default files are read.
  std::vector<std::u16string> names;
  for (LONG i = 0; QFT_GetFamily(i) != nullptr; ++i) names.push_back(QFT_GetFamily(i)->name);
  EXPECT_EQ(names, (std::vector<std::u16string>{u"测试宋体", u"TestRoman"}));
  EXPECT_EQ(QFT_GetFamily(-1), nullptr);
  FontFamilyEntry* first = QFT_GetFamily(0);

  const LONG count = QFT_GetFamilyCount();
  EXPECT_GT(count, 3);  // the folder's families and the installed ones
  EXPECT_EQ(qfreetype::currentLibrary()->fullScan, 1);
  const size_t faces = qfreetype::currentLibrary()->scanner.faces().size();
  EXPECT_EQ(QFT_GetFamilyCount(), count);
  EXPECT_EQ(qfreetype::currentLibrary()->scanner.faces().size(), faces);  // no second scan
  EXPECT_EQ(QFT_GetFamily(0), first);  // entries do not move
  EXPECT_NE(qfreetype::currentLibrary()->scanner.familyIndex(u"Ranges"), -1);
}

TEST(FontFaceTest, CjkMetrics) {
  LibraryScope library(writeFonts());
  FontFace face{};
  ASSERT_EQ(QFT_GetFace(u"测试宋体", 0, &face), 1);
  EXPECT_EQ(+face.unitsPerEm, 1000u);
  EXPECT_EQ(face.ascent, 859);
  EXPECT_EQ(face.descent, 141);
  EXPECT_EQ(face.externalLeading, 149);
  EXPECT_EQ(face.height, 1149);
  EXPECT_EQ(face.underlineThickness, 50);
  EXPECT_EQ(face.underlinePosition, 94);
  EXPECT_EQ(face.averageWidth, 1000);
  EXPECT_EQ(QFT_Is_CJKFont(&face), 0x00040000u);
  EXPECT_EQ(QFT_ReleaseFace(&face), S_OK);
  EXPECT_EQ(face.face, nullptr);
  EXPECT_EQ(QFT_ReleaseFace(&face), S_OK);  // already closed
  EXPECT_EQ(QFT_ReleaseFace(nullptr), E_FAIL);
  EXPECT_EQ(QFT_Is_CJKFont(nullptr), 0u);
}

TEST(FontFaceTest, WesternMetricsAndStyles) {
  LibraryScope library(writeFonts());
  // Before the full scan only times.ttf of the family is known: it answers
  // every style.
  FontFace early{};
  ASSERT_EQ(QFT_GetFace(u"TestRoman", 1, &early), 1);
  EXPECT_EQ(+early.os2.fsSelection, 0x40);
  QFT_ReleaseFace(&early);
  ASSERT_GT(QFT_GetFamilyCount(), 0);
  struct Case {
    const char16_t* name;
    LONG style;
    WORD fsSelection;
  };
  // Style 3 is not there: the family's last face (italic) answers.
  const Case cases[] = {{u"TestRoman", 0, 0x40}, {u"testroman", 1, 0x20}, {u"TESTROMAN", 2, 0x01}, {u"TestRoman", 3, 0x01}};
  for (const Case& c : cases) {
    FontFace face{};
    ASSERT_EQ(QFT_GetFace(c.name, c.style, &face), 1) << c.style;
    EXPECT_EQ(+face.os2.fsSelection, c.fsSelection) << c.style;
    EXPECT_EQ(face.ascent, 800);
    EXPECT_EQ(face.descent, 230);  // the larger of 180 and 230
    EXPECT_EQ(face.height, 800 + 180 + 90 - 800 - 180 + 800 + 230);
    EXPECT_EQ(face.underlinePosition, 120 + 50 / 2);  // FreeType centres the post table's line
    EXPECT_EQ(face.externalLeading, 0);
    EXPECT_EQ(face.averageWidth, 500);
    EXPECT_EQ(face.strikeoutPosition, 250);
    EXPECT_EQ(QFT_Is_CJKFont(&face), 0u);
    EXPECT_EQ(QFT_ReleaseFace(&face), S_OK);
  }
  FontFace none{};
  EXPECT_EQ(QFT_GetFace(u"No Such Family", 0, &none), 0);
  EXPECT_EQ(none.face, nullptr);
  EXPECT_EQ(QFT_GetFace(u"TestRoman", 0, nullptr), 0);
}

TEST(FontFaceTest, GlyphsAndKerning) {
  LibraryScope library(writeFonts());
  FontFace face{};
  ASSERT_EQ(QFT_GetFace(u"TestRoman", 0, &face), 1);
  struct Case {
    DWORD code;
    LONG loaded;
    FontGlyph expected;
  };
  const Case cases[] = {
      {'A', 1, {'A', 650, 0, 1000, 10, 700, 705, -5, 1}},
      {'V', 1, {'V', 640, 0, 1000, 0, 700, 700, 0, 2}},
      {0xF600, 1, {0xF600, 200, 0, 1000, 0, 100, 100, 0, 3}},
      {0x1F600, 0, {}},  // not U+F600's glyph
      {'Z', 0, {}},
      {0x110000, 0, {}},
  };
  for (const Case& c : cases) {
    FontGlyph glyph;
    std::memset(&glyph, 0xAB, sizeof glyph);
    FontGlyph before = glyph;
    for (int round = 0; round < 2; ++round) {  // the second answer comes from the cache
      ASSERT_EQ(QFT_GetGlyph(&face, c.code, &glyph), c.loaded) << c.code;
      if (c.loaded) {
        EXPECT_EQ(+glyph.code, +c.expected.code);
        EXPECT_EQ(+glyph.advanceWidth, +c.expected.advanceWidth);
        EXPECT_EQ(+glyph.unitsPerEm, +c.expected.unitsPerEm);
        EXPECT_EQ(+glyph.left, +c.expected.left);
        EXPECT_EQ(+glyph.top, +c.expected.top);
        EXPECT_EQ(+glyph.boxHeight, +c.expected.boxHeight);
        EXPECT_EQ(+glyph.bottom, +c.expected.bottom);
        EXPECT_EQ(+glyph.glyphIndex, +c.expected.glyphIndex);
      } else {
        EXPECT_EQ(std::memcmp(&glyph, &before, sizeof glyph), 0) << c.code;
      }
    }
  }
  FontGlyph a, v;
  ASSERT_EQ(QFT_GetGlyph(&face, 'A', &a), 1);
  ASSERT_EQ(QFT_GetGlyph(&face, 'V', &v), 1);
  EXPECT_EQ(QFT_Kerning(&face, &a, &v), -74);
  EXPECT_EQ(QFT_Kerning(&face, &a, &v), -74);
  EXPECT_EQ(QFT_Kerning(&face, &v, &a), 0);
  EXPECT_EQ(QFT_Kerning(nullptr, &v, &a), 0);
  EXPECT_EQ(QFT_ReleaseFace(&face), S_OK);
  EXPECT_EQ(QFT_GetGlyph(&face, 'A', &a), 0);
}

TEST(FontFaceTest, UnicodeRanges) {
  LibraryScope library(writeFonts());
  EXPECT_EQ(QFT_GetFontUnicodeRanges(u"Ranges", nullptr), 52u);
  struct Case {
    DWORD size;
    DWORD result;
    DWORD ranges;
  };
  const Case cases[] = {{28, 28, 3}, {30, 28, 3}, {52, 52, 9}, {100, 52, 9}, {16, 16, 0}, {15, 0, 0}};
  for (const Case& c : cases) {
    std::vector<DWORD> buffer(32, 0xCDCDCDCD);
    auto* r = reinterpret_cast<FontUnicodeRanges*>(buffer.data());
    r->size = c.size;
    EXPECT_EQ(QFT_GetFontUnicodeRanges(u"Ranges", r), c.result) << c.size;
    if (c.result == 0) continue;
    EXPECT_EQ(r->rangeCount, c.ranges) << c.size;
    EXPECT_EQ(r->flags, 0u);
    if (c.ranges >= 3) {
      EXPECT_EQ(r->ranges[0].first, 0x20);
      EXPECT_EQ(r->ranges[0].count, 1);
      EXPECT_EQ(r->ranges[2].first, 0x24);
      EXPECT_EQ(r->glyphCount, c.ranges);
    }
  }
  EXPECT_EQ(QFT_GetFontUnicodeRanges(u"No Such Family", nullptr), 0u);
}

TEST(FontFaceTest, FamilyInfo) {
  LibraryScope library(writeFonts());
  const LONG count = QFT_GetFamilyCount();
  FontFamilyInfo info;
  std::memset(&info, 0xEE, sizeof info);
  const FontFamilyInfo untouched = info;
  EXPECT_EQ(QFT_EnumFontFamInfo(static_cast<DWORD>(count), &info), 1);
  EXPECT_EQ(QFT_EnumFontFamInfo(static_cast<DWORD>(-1), &info), 1);
  EXPECT_EQ(std::memcmp(&info, &untouched, sizeof info), 0);
  EXPECT_EQ(QFT_EnumFontFamInfo(0, nullptr), 1);
  ASSERT_EQ(QFT_EnumFontFamInfo(0, &info), 0);
  EXPECT_EQ(+info.fontType, 4u);
  EXPECT_EQ(std::u16string(info.name), u"测试宋体");
  EXPECT_EQ(+info.signature[0], 1u);
  EXPECT_EQ(+info.signature[4], 0x00040000u);

  // A long name is cut to 63 units.
  auto& scanner = qfreetype::currentLibrary()->scanner;
  FontFaceInfo face{};
  scanner.AddFace(std::u16string(100, u'L'), u"/nowhere/long.ttf", face);
  const LONG longIndex = scanner.familyIndex(std::u16string(100, u'L'));
  ASSERT_GE(longIndex, 0);
  ASSERT_EQ(QFT_EnumFontFamInfo(static_cast<DWORD>(longIndex), &info), 0);
  EXPECT_EQ(std::u16string(info.name), std::u16string(63, u'L'));
}

TEST(FontFaceTest, InstalledCjkFacesAreCjk) {
  LibraryScope library(freshFolder());
  ASSERT_GT(QFT_GetFamilyCount(), 0);
  int cjk = 0;
  for (const FontFaceInfo& f : qfreetype::currentLibrary()->scanner.faces()) {
    const std::u16string name = qfreetype::currentLibrary()->scanner.families()[f.familyIndex].name;
    if (name.find(u"CJK") == std::u16string::npos) continue;
    FontFace face{};
    ASSERT_EQ(QFT_GetFace(name.c_str(), static_cast<LONG>(f.style), &face), 1);
    EXPECT_NE(QFT_Is_CJKFont(&face), 0u) << std::string(name.begin(), name.end());
    FontGlyph glyph{};
    EXPECT_EQ(QFT_GetGlyph(&face, 0x5B8B, &glyph), 1);  // 宋
    EXPECT_GT(+glyph.advanceWidth, 0);
    QFT_ReleaseFace(&face);
    ++cjk;
  }
  EXPECT_GT(cjk, 0);
}

TEST(FontFaceTest, PanoseMatching) {
  LibraryScope library(freshFolder());
  WORD best[4] = {}, values[4] = {};
  const BYTE wanted[10] = {2, 2, 6, 3, 5, 4, 5, 2, 3, 4};
  EXPECT_EQ(QFT_PanoseMatch(nullptr, wanted, 1, wanted, best, values, 4), 0);
  PanoseMatcher* matcher = nullptr;
  ASSERT_EQ(QFT_CreatePanoseMatcher(library.get(), &matcher), S_OK);
  ASSERT_NE(matcher, nullptr);
  const BYTE candidates[30] = {2, 11, 6, 4, 2, 2, 2, 2, 2, 4, 2, 2, 6, 3, 5, 4, 5, 2, 3, 4, 3, 2, 6, 3, 5, 4, 5, 2, 3, 4};
  const LONG n = QFT_PanoseMatch(matcher, candidates, 3, wanted, best, values, 4);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(best[0], 1);
  EXPECT_EQ(values[0], 0);
  EXPECT_EQ(best[1], 0);
  EXPECT_EQ(QFT_DestoryPanoseMatcher(matcher), S_OK);
  EXPECT_EQ(QFT_DestoryPanoseMatcher(nullptr), S_OK);
  EXPECT_EQ(QFT_CreatePanoseMatcher(library.get(), nullptr), E_FAIL);
}

TEST(FontFaceTest, RecordLayouts) {
  EXPECT_EQ(sizeof(FontFace), 160u);
  EXPECT_EQ(sizeof(FontOs2Info), 104u);
  EXPECT_EQ(sizeof(FontFaceInfo), 124u);
  EXPECT_EQ(sizeof(FontGlyph), 34u);
  EXPECT_EQ(sizeof(FontFamilyInfo), 156u);
  EXPECT_EQ(offsetof(FontGlyph, advanceWidth), 2u);
}
