#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdiplus.h"
#include "platform/gdi/gdiplus_text.h"

namespace {

// The file fontconfig serves for a family, read directly with FreeType.
struct FileMetrics {
  int unitsPerEm = 0, winAscent = 0, winDescent = 0;
};

FileMetrics metricsOfFile(const char* family) {
  FileMetrics m;
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(family));
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult r;
  FcPattern* match = FcFontMatch(nullptr, pat, &r);
  FcChar8* file = nullptr;
  int index = 0;
  FcPatternGetString(match, FC_FILE, 0, &file);
  FcPatternGetInteger(match, FC_INDEX, 0, &index);
  FT_Library lib;
  FT_Init_FreeType(&lib);
  FT_Face face;
  if (FT_New_Face(lib, reinterpret_cast<const char*>(file), index, &face) == 0) {
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    m.unitsPerEm = face->units_per_EM;
    m.winAscent = os2->usWinAscent;
    m.winDescent = os2->usWinDescent;
    FT_Done_Face(face);
  }
  FT_Done_FreeType(lib);
  FcPatternDestroy(match);
  FcPatternDestroy(pat);
  return m;
}

struct Canvas {
  GpBitmap* bitmap = nullptr;
  GpGraphics* graphics = nullptr;
  Canvas(INT w, INT h) {
    GdipCreateBitmapFromScan0(w, h, 0, PixelFormat32bppARGB, nullptr, &bitmap);
    GdipGetImageGraphicsContext(bitmap, &graphics);
  }
  ~Canvas() {
    GdipDeleteGraphics(graphics);
    GdipDisposeImage(bitmap);
  }
  int inked() {
    UINT w = 0, h = 0;
    GdipGetImageWidth(bitmap, &w);
    GdipGetImageHeight(bitmap, &h);
    int n = 0;
    for (UINT y = 0; y < h; ++y)
      for (UINT x = 0; x < w; ++x) {
        ARGB c = 0;
        GdipBitmapGetPixel(bitmap, static_cast<INT>(x), static_cast<INT>(y), &c);
        n += (c >> 24) != 0;
      }
    return n;
  }
};

TEST(Text, FamiliesByNameAndTheirDesignMetrics) {
  GpFontFamily* family = nullptr;
  ASSERT_EQ(GdipCreateFontFamilyFromName(u"DejaVu Sans", nullptr, &family), Ok);
  const FileMetrics file = metricsOfFile("DejaVu Sans");
  USHORT em = 0, ascent = 0, descent = 0, spacing = 0;
  ASSERT_EQ(GdipGetEmHeight(family, FontStyleRegular, &em), Ok);
  ASSERT_EQ(GdipGetCellAscent(family, FontStyleRegular, &ascent), Ok);
  ASSERT_EQ(GdipGetCellDescent(family, FontStyleRegular, &descent), Ok);
  ASSERT_EQ(GdipGetLineSpacing(family, FontStyleRegular, &spacing), Ok);
  EXPECT_EQ(em, file.unitsPerEm);
  EXPECT_EQ(ascent, file.winAscent);
  EXPECT_EQ(descent, file.winDescent);
  EXPECT_GE(spacing, ascent + descent);
  WCHAR name[LF_FACESIZE];
  GdipGetFamilyName(family, name, 0);
  EXPECT_EQ(std::u16string(name), u"DejaVu Sans");
  GdipDeleteFontFamily(family);
  GpFontFamily* missing = nullptr;
  EXPECT_EQ(GdipCreateFontFamilyFromName(u"No Such Family Anywhere", nullptr, &missing), FontFamilyNotFound);
  EXPECT_EQ(missing, nullptr);
}

TEST(Text, WindowsFamiliesHaveStandIns) {
  for (const char16_t* name : {u"Times New Roman", u"Arial", u"SimSun", u"\u5b8b\u4f53", u"@SimSun"}) {
    GpFontFamily* family = nullptr;
    EXPECT_EQ(GdipCreateFontFamilyFromName(name, nullptr, &family), Ok) << std::string(name, name + 3);
    GdipDeleteFontFamily(family);
  }
  GpFontFamily* sans = nullptr;
  ASSERT_EQ(GdipGetGenericFontFamilySansSerif(&sans), Ok);
  GdipDeleteFontFamily(sans);
}

TEST(Text, MeasureStringWrapsAtWords) {
  Canvas c(10, 10);
  GpFontFamily* family = nullptr;
  GdipCreateFontFamilyFromName(u"DejaVu Sans", nullptr, &family);
  GpFont* font = nullptr;
  ASSERT_EQ(GdipCreateFont(family, 12, FontStyleRegular, UnitPixel, &font), Ok);
  GpRectF none{0, 0, 0, 0}, box{};
  INT fitted = 0, lines = 0;
  ASSERT_EQ(GdipMeasureString(c.graphics, u"Hello world", -1, font, &none, nullptr, &box, &fitted, &lines), Ok);
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(fitted, 11);
  GpRectF hello{};
  GdipMeasureString(c.graphics, u"Hello ", -1, font, &none, nullptr, &hello, nullptr, nullptr);
  GpStringFormat* trailing = nullptr;
  GdipCreateStringFormat(StringFormatFlagsMeasureTrailingSpaces, 0, &trailing);
  GpRectF helloSpace{};
  GdipMeasureString(c.graphics, u"Hello ", -1, font, &none, trailing, &helloSpace, nullptr, nullptr);
  EXPECT_GT(helloSpace.Width, hello.Width);
  GpRectF narrow{0, 0, (helloSpace.Width + box.Width) / 2, 0};
  ASSERT_EQ(GdipMeasureString(c.graphics, u"Hello world", -1, font, &narrow, nullptr, &box, &fitted, &lines), Ok);
  EXPECT_EQ(lines, 2);
  EXPECT_EQ(fitted, 11);
  GdipDeleteStringFormat(trailing);
  GdipDeleteFont(font);
  GdipDeleteFontFamily(family);
}

TEST(Text, ChineseInALatinFaceInksThroughFallback) {
  Canvas c(80, 40);
  GpFontFamily* family = nullptr;
  GdipCreateFontFamilyFromName(u"DejaVu Sans", nullptr, &family);
  GpFont* font = nullptr;
  GdipCreateFont(family, 20, FontStyleRegular, UnitPixel, &font);
  GpSolidFill* black = nullptr;
  GdipCreateSolidFill(0xFF000000, &black);
  GpRectF r{0, 0, 80, 40};
  ASSERT_EQ(GdipDrawString(c.graphics, u"\u4e2d\u6587", -1, font, &r, nullptr, black), Ok);
  EXPECT_GT(c.inked(), 40);
  GpStringFormat* noFallback = nullptr;
  GdipCreateStringFormat(StringFormatFlagsNoFontFallback, 0, &noFallback);
  Canvas d(80, 40);
  GdipDrawString(d.graphics, u"\u4e2d\u6587", -1, font, &r, noFallback, black);
  EXPECT_LT(d.inked(), c.inked());
  GdipDeleteStringFormat(noFallback);
  GdipDeleteBrush(black);
  GdipDeleteFont(font);
  GdipDeleteFontFamily(family);
}

TEST(Text, PathStringHasOutlines) {
  GpFontFamily* family = nullptr;
  GdipCreateFontFamilyFromName(u"DejaVu Sans", nullptr, &family);
  GpPath* path = nullptr;
  GdipCreatePath(FillModeAlternate, &path);
  GpRectF r{10, 10, 0, 0};
  ASSERT_EQ(GdipAddPathString(path, u"O", 1, family, 0, 40, &r, nullptr), Ok);
  INT n = 0;
  GdipGetPointCount(path, &n);
  EXPECT_GT(n, 8);
  GpRectF b;
  GdipGetPathWorldBounds(path, &b, nullptr, nullptr);
  EXPECT_GT(b.Width, 20);
  EXPECT_GT(b.Y, 10);
  GdipDeletePath(path);
  GdipDeleteFontFamily(family);
}

TEST(Text, GdiExtentsMetricsAndTextOut) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bmp = CreateCompatibleBitmap(screen, 120, 40);
  SelectObject(dc, bmp);
  RECT all{0, 0, 120, 40};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  LOGFONTW lf{};
  lf.lfHeight = -20;
  lf.lfWeight = FW_NORMAL;
  const std::u16string face = u"@Arial";
  std::copy(face.begin(), face.end(), lf.lfFaceName);
  HFONT font = CreateFontIndirectW(&lf);
  LOGFONTW back{};
  GetObjectW(font, sizeof back, &back);
  EXPECT_EQ(std::u16string(back.lfFaceName), u"Arial");
  HGDIOBJ old = SelectObject(dc, font);
  SIZE w{}, i{};
  ASSERT_TRUE(GetTextExtentPoint32W(dc, u"WWW", 3, &w));
  ASSERT_TRUE(GetTextExtentPoint32W(dc, u"iii", 3, &i));
  EXPECT_GT(w.cx, i.cx);
  EXPECT_EQ(w.cy, i.cy);
  TEXTMETRICA tm{};
  ASSERT_TRUE(GetTextMetricsA(dc, &tm));
  EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
  EXPECT_GE(tm.tmHeight, 20);
  EXPECT_EQ(tm.tmHeight, w.cy);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  ASSERT_TRUE(TextOutW(dc, 2, 2, u"Hi", 2));
  int dark = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 120; ++x) dark += (GetPixel(dc, x, y) & 0xFF) < 0x80;
  EXPECT_GT(dark, 10);
  SelectObject(dc, old);
  DeleteObject(font);
  DeleteDC(dc);
  DeleteObject(bmp);
  ReleaseDC(nullptr, screen);
}

// The ink of one TextOutW at the middle of a white 120 x 120 device, with
// baseline alignment: its bounds (right and bottom outside).
struct Ink {
  int left = 1000, top = 1000, right = -1, bottom = -1;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
};

Ink inkOfTurnedText(const char16_t* face, int escapement, const std::u16string& text) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bmp = CreateCompatibleBitmap(screen, 120, 120);
  HGDIOBJ oldBitmap = SelectObject(dc, bmp);
  RECT all{0, 0, 120, 120};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  HFONT font = CreateFontW(-40, 0, escapement, escapement, FW_NORMAL, 0, 0, 0, 1, 4, 0, 4, 0, face);
  HGDIOBJ oldFont = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextAlign(dc, TA_BASELINE);
  EXPECT_TRUE(TextOutW(dc, 60, 60, text.c_str(), static_cast<int>(text.size())));
  Ink ink;
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 120; ++x)
      if ((GetPixel(dc, x, y) & 0xFF) < 0x80) {
        ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x + 1);
        ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y + 1);
      }
  SelectObject(dc, oldFont);
  DeleteObject(font);
  SelectObject(dc, oldBitmap);
  DeleteObject(bmp);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return ink;
}

// The escapement turns the baseline about the reference point (60, 60): the
// tall letter "l" lies along the turned "up" of the line, and the text runs
// from the point in the baseline's direction.
TEST(Text, EscapementTurnsTheBaselineAboutTheReferencePoint) {
  struct Case {
    int escapement;
    bool lying;  // "l" wider than tall
    // Where the ink lies against the reference point: -1 before, 1 after.
    int side, across;
  };
  const Case cases[] = {
      {0, false, 1, -1},      // right of the point, above the baseline
      {900, true, -1, -1},    // up the page: left of the point, above it
      {-900, true, 1, 1},     // down the page: right of the point, below it
      {1800, false, -1, 1},   // upside down: left of the point, below it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.escapement);
    const Ink ink = inkOfTurnedText(u"DejaVu Sans", c.escapement, u"ll");
    ASSERT_GT(ink.right, ink.left);
    EXPECT_EQ(ink.width() > ink.height(), c.lying) << ink.width() << " x " << ink.height();
    if (c.side > 0) EXPECT_GE(ink.left, 58);
    if (c.side < 0) EXPECT_LE(ink.right, 62);
    if (c.across > 0) EXPECT_GE(ink.top, 58);
    if (c.across < 0) EXPECT_LE(ink.bottom, 62);
  }
}

// A vertical ('@') family turns East Asian glyphs a quarter left against the
// baseline: in a line running down (-900) the horizontal stroke of "一"
// stays horizontal, while Latin letters lie on their side as in any turned
// line.
TEST(Text, VerticalFamiliesTurnEastAsianGlyphsUpright) {
  struct Case {
    const char16_t* face;
    std::u16string text;
    int escapement;
    bool wide;  // ink wider than tall
  };
  const Case cases[] = {
      {u"Noto Sans CJK SC", u"一", 0, true},
      {u"Noto Sans CJK SC", u"一", -900, false},
      {u"@Noto Sans CJK SC", u"一", -900, true},
      {u"@Noto Sans CJK SC", u"一", 0, false},
      {u"@Noto Sans CJK SC", u"l", -900, true},
      {u"@Noto Sans CJK SC", u"l", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.escapement) + (c.face[0] == u'@' ? " vertical" : " horizontal"));
    const Ink ink = inkOfTurnedText(c.face, c.escapement, c.text);
    ASSERT_GT(ink.right, ink.left);
    EXPECT_EQ(ink.width() > ink.height(), c.wide) << ink.width() << " x " << ink.height();
  }
}

TEST(Text, StringFormatsKeepTheirSettings) {
  GpStringFormat* f = nullptr;
  ASSERT_EQ(GdipCreateStringFormat(0x800, 0, &f), Ok);
  GdipSetStringFormatAlign(f, StringAlignmentCenter);
  REAL tabs[2] = {10, 20};
  GdipSetStringFormatTabStops(f, 5, 2, tabs);
  GpStringFormat* clone = nullptr;
  ASSERT_EQ(GdipCloneStringFormat(f, &clone), Ok);
  INT flags = 0, count = 0;
  GpStringAlignment align;
  GdipGetStringFormatFlags(clone, &flags);
  GdipGetStringFormatAlign(clone, &align);
  GdipGetStringFormatTabStopCount(clone, &count);
  EXPECT_EQ(flags, 0x800);
  EXPECT_EQ(align, StringAlignmentCenter);
  EXPECT_EQ(count, 2);
  GpStringFormat* typo = nullptr;
  GdipStringFormatGetGenericTypographic(&typo);
  GdipGetStringFormatFlags(typo, &flags);
  EXPECT_EQ(flags, 0x6004);
  EXPECT_EQ(GdipSetStringFormatFlags(typo, 0), InvalidParameter);
  EXPECT_EQ(GdipDeleteStringFormat(typo), Ok);
  GdipDeleteStringFormat(clone);
  GdipDeleteStringFormat(f);
}

}  // namespace

namespace {

TEST(Text, TrimmingCutsTheLastLine) {
  Canvas c(10, 10);
  GpFontFamily* family = nullptr;
  GdipCreateFontFamilyFromName(u"DejaVu Sans", nullptr, &family);
  GpFont* font = nullptr;
  GdipCreateFont(family, 12, FontStyleRegular, UnitPixel, &font);
  struct Case {
    GpStringTrimming trimming;
    bool shorter;
  } cases[] = {{StringTrimmingNone, false}, {StringTrimmingCharacter, true}, {StringTrimmingEllipsisCharacter, true},
               {StringTrimmingEllipsisWord, true}};
  const char16_t* text = u"A long line that cannot fit";
  for (const auto& k : cases) {
    GpStringFormat* f = nullptr;
    GdipCreateStringFormat(StringFormatFlagsNoWrap, 0, &f);
    GdipSetStringFormatTrimming(f, k.trimming);
    GpRectF layout{0, 0, 80, 0}, box{};
    INT fitted = 0, lines = 0;
    ASSERT_EQ(GdipMeasureString(c.graphics, text, -1, font, &layout, f, &box, &fitted, &lines), Ok);
    EXPECT_EQ(lines, 1);
    if (k.shorter) {
      EXPECT_LT(fitted, 27) << k.trimming;
      EXPECT_LE(box.Width, 80.5f) << k.trimming;
    } else {
      EXPECT_EQ(fitted, 27);
      EXPECT_GT(box.Width, 80.0f);
    }
    GdipDeleteStringFormat(f);
  }
  GdipDeleteFont(font);
  GdipDeleteFontFamily(family);
}

}  // namespace

namespace {

TEST(Text, PrivateCollectionsHoldTheirOwnFamilies) {
  GpFontCollection* c = nullptr;
  ASSERT_EQ(GdipNewPrivateFontCollection(&c), Ok);
  EXPECT_EQ(GdipPrivateAddFontFile(c, u"/no/such/font.ttf"), FileNotFound);
  ASSERT_EQ(GdipPrivateAddFontFile(c, u"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), Ok);
  INT count = 0;
  GdipGetFontCollectionFamilyCount(c, &count);
  EXPECT_EQ(count, 1);
  GpFontFamily* family = nullptr;
  ASSERT_EQ(GdipCreateFontFamilyFromName(u"DejaVu Sans", c, &family), Ok);
  GpFontFamily* other = nullptr;
  EXPECT_EQ(GdipCreateFontFamilyFromName(u"Liberation Serif", c, &other), FontFamilyNotFound);
  GpFontFamily* list[4] = {};
  INT found = 0;
  ASSERT_EQ(GdipGetFontCollectionFamilyList(c, 4, list, &found), Ok);
  ASSERT_EQ(found, 1);
  GdipDeleteFontFamily(list[0]);
  GdipDeleteFontFamily(family);
  ASSERT_EQ(GdipDeletePrivateFontCollection(&c), Ok);
  EXPECT_EQ(c, nullptr);
  GpFontCollection* installed = nullptr;
  ASSERT_EQ(GdipNewInstalledFontCollection(&installed), Ok);
  GdipGetFontCollectionFamilyCount(installed, &count);
  EXPECT_GE(count, 3);
}

TEST(Text, CharacterRangesCoverTheirGlyphs) {
  Canvas c(10, 10);
  GpFontFamily* family = nullptr;
  GdipCreateFontFamilyFromName(u"DejaVu Sans", nullptr, &family);
  GpFont* font = nullptr;
  GdipCreateFont(family, 20, FontStyleRegular, UnitPixel, &font);
  GpStringFormat* f = nullptr;
  GdipCreateStringFormat(0, 0, &f);
  CharacterRange ranges[2] = {{0, 2}, {4, 2}};
  ASSERT_EQ(GdipSetStringFormatMeasurableCharacterRanges(f, 2, ranges), Ok);
  GpRegion* regions[2] = {};
  GdipCreateRegion(&regions[0]);
  GdipCreateRegion(&regions[1]);
  GpRectF layout{0, 0, 0, 0};
  ASSERT_EQ(GdipMeasureCharacterRanges(c.graphics, u"abcdef", 6, font, &layout, f, 2, regions), Ok);
  GpRectF a{}, b{};
  GdipGetRegionBounds(regions[0], c.graphics, &a);
  GdipGetRegionBounds(regions[1], c.graphics, &b);
  EXPECT_GT(a.Width, 0);
  EXPECT_GT(b.X, a.X + a.Width);
  EXPECT_EQ(GdipMeasureCharacterRanges(c.graphics, u"abcdef", 6, font, &layout, f, 1, regions), InvalidParameter);
  GdipDeleteRegion(regions[0]);
  GdipDeleteRegion(regions[1]);
  GdipDeleteStringFormat(f);
  GdipDeleteFont(font);
  GdipDeleteFontFamily(family);
}

}  // namespace

namespace {

TEST(Text, HotKeyPrefixesHideAndUnderline) {
  GpFontFamily* family = nullptr;
  GdipCreateFontFamilyFromName(u"DejaVu Sans", nullptr, &family);
  GpFont* font = nullptr;
  GdipCreateFont(family, 20, FontStyleRegular, UnitPixel, &font);
  GpSolidFill* black = nullptr;
  GdipCreateSolidFill(0xFF000000, &black);
  struct Case {
    INT prefix;
  } cases[] = {{HotkeyPrefixNone}, {HotkeyPrefixHide}, {HotkeyPrefixShow}};
  int inked[3] = {};
  REAL widths[3] = {};
  for (int k = 0; k < 3; ++k) {
    Canvas c(60, 30);
    GpStringFormat* f = nullptr;
    GdipCreateStringFormat(0, 0, &f);
    GdipSetStringFormatHotkeyPrefix(f, cases[k].prefix);
    GpRectF r{0, 0, 60, 30}, box{};
    GdipDrawString(c.graphics, u"&ab", 3, font, &r, f, black);
    GdipMeasureString(c.graphics, u"&ab", 3, font, &r, f, &box, nullptr, nullptr);
    inked[k] = c.inked();
    widths[k] = box.Width;
    GdipDeleteStringFormat(f);
  }
  EXPECT_LT(widths[1], widths[0]);     // the prefix takes no room when hidden
  EXPECT_EQ(widths[1], widths[2]);
  EXPECT_GT(inked[2], inked[1]);       // shown: the hot key is underlined
  GdipDeleteBrush(black);
  GdipDeleteFont(font);
  GdipDeleteFontFamily(family);
}

}  // namespace

#include "platform/gdi/font_files.h"

namespace {

TEST(Text, InstalledFontFilesAreTrueTypeOnly) {
  const auto files = platform::installedFontFiles();
  bool dejavu = false, collection = false;
  for (const auto& f : files) {
    const std::string ext = f.substr(f.size() - 4);
    EXPECT_TRUE(ext == ".ttf" || ext == ".ttc") << f;
    dejavu |= f.find("DejaVuSans.ttf") != std::string::npos;
    collection |= ext == ".ttc";
  }
  EXPECT_TRUE(dejavu);
  EXPECT_TRUE(collection);
  EXPECT_TRUE(std::is_sorted(files.begin(), files.end()));
}

}  // namespace
