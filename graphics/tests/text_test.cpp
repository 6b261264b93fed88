// Fonts, families, collections, string formats and text on a graphics,
// including the GDI text path of the vertical ('@') families.

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "graphics/text_support.h"
#include "graphics/tests/qgdi_test_support.h"

namespace {

using qgdi_test::Canvas;

constexpr ARGB kWhite = 0xFFFFFFFF;

BYTE red(ARGB c) { return static_cast<BYTE>(c >> 16); }
BYTE green(ARGB c) { return static_cast<BYTE>(c >> 8); }
BYTE blue(ARGB c) { return static_cast<BYTE>(c); }

// The bounding box of the pixels that match, or an empty box.
struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  bool empty() const { return right < 0; }
  int count = 0;
};

Box boxOf(const Canvas& c, const std::function<bool(ARGB)>& match, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) {
  if (x1 < 0) x1 = c.width();
  if (y1 < 0) y1 = c.height();
  const std::vector<ARGB> px = c.pixels();
  Box b;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (match(px[static_cast<size_t>(y) * c.width() + x])) {
        b.left = std::min(b.left, x);
        b.top = std::min(b.top, y);
        b.right = std::max(b.right, x);
        b.bottom = std::max(b.bottom, y);
        ++b.count;
      }
  return b;
}

bool inked(ARGB c) { return c != kWhite; }

struct Handle {
  QGpObject* h = nullptr;
  ~Handle() { QGpRelease(h); }
  QGpObject** operator&() { return &h; }
  operator QGpObject*() const { return h; }
};

QGpFont* fontFrom(const char16_t* name, REAL size = 12, INT style = 0, GpUnit unit = UnitPoint) {
  QGpFont* f = nullptr;
  EXPECT_EQ(QGpCreateFontFromFamilyName(name, size, style, unit, nullptr, &f), Ok);
  return f;
}

std::u16string familyName(QGpFontFamily* family) {
  WCHAR name[LF_FACESIZE] = {};
  EXPECT_EQ(QGpGetFamilyName(family, name, 0), Ok);
  return name;
}

TEST(VerticalFont, KeepsLogicalFontSizeAndUnitWithoutNativeFont) {
  struct Case {
    INT style;
    LONG weight;
    BYTE italic, underline, strikeOut;
  };
  const Case cases[] = {{0, 400, 0, 0, 0}, {1, 700, 0, 0, 0}, {2, 0, 1, 0, 0},
                        {3, 700, 1, 0, 0}, {4, 0, 0, 1, 0},   {8, 0, 0, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    Handle f;
    ASSERT_EQ(QGpCreateFontFromFamilyName(u"@DejaVu Sans", 12, c.style, UnitPoint, nullptr, &f), Ok);
    ASSERT_NE(f.h, nullptr);
    EXPECT_EQ(f.h->native, nullptr);
    REAL size = 0;
    GpUnit unit = UnitWorld;
    EXPECT_EQ(QGpGetFontSize(f, &size), Ok);
    EXPECT_EQ(QGpGetFontUnit(f, &unit), Ok);
    EXPECT_EQ(size, 12.0f);
    EXPECT_EQ(unit, UnitPoint);
    const LOGFONTW& lf = qgdi::fontOf(f)->logfont;
    EXPECT_EQ(std::u16string(lf.lfFaceName), u"@DejaVu Sans");
    EXPECT_EQ(lf.lfHeight, 0);
    EXPECT_EQ(lf.lfCharSet, DEFAULT_CHARSET);
    EXPECT_EQ(lf.lfQuality, PROOF_QUALITY);
    EXPECT_EQ(lf.lfWeight, c.weight);
    EXPECT_EQ(lf.lfItalic, c.italic);
    EXPECT_EQ(lf.lfUnderline, c.underline);
    EXPECT_EQ(lf.lfStrikeOut, c.strikeOut);
  }
}

TEST(VerticalFont, DrawsInsideTheLayoutBoxThroughGdi) {
  Canvas c(200, 80);
  ASSERT_EQ(QGpSetPageUnit(c.graphics(), UnitPixel), Ok);
  Handle f, brush;
  f.h = fontFrom(u"@DejaVu Sans", 20);
  ASSERT_EQ(QGpCreateSolidFill(0xFF000000, &brush), Ok);
  const GpRectF box{20, 10, 120, 50};
  EXPECT_EQ(QGpDrawString(c.graphics(), u"中文Ab", -1, f, &box, nullptr, brush), Ok);
  const Box ink = boxOf(c, inked);
  ASSERT_FALSE(ink.empty());
  EXPECT_GE(ink.left, 20);
  EXPECT_GE(ink.top, 10);
  EXPECT_LT(ink.right, 140);
  EXPECT_LT(ink.bottom, 60);
  EXPECT_GT(ink.count, 40);
}

TEST(VerticalFont, BlendsWithTheBrushAlpha) {
  Canvas c(160, 60);
  ASSERT_EQ(QGpSetPageUnit(c.graphics(), UnitPixel), Ok);
  Handle f, brush;
  f.h = fontFrom(u"@DejaVu Sans", 28, FontStyleBold);
  ASSERT_EQ(QGpCreateSolidFill(0x80FF0000, &brush), Ok);
  const GpRectF box{10, 5, 140, 50};
  ASSERT_EQ(QGpDrawString(c.graphics(), u"HI", 2, f, &box, nullptr, brush), Ok);
  // The most covered glyph pixels are half red over white, never opaque red.
  const std::vector<ARGB> px = c.pixels();
  const ARGB darkest = *std::min_element(px.begin(), px.end(), [](ARGB a, ARGB b) { return green(a) < green(b); });
  EXPECT_GE(red(darkest), 250);
  EXPECT_NEAR(green(darkest), 127, 4);
  EXPECT_NEAR(blue(darkest), 127, 4);
  for (ARGB p : px) {
    EXPECT_GE(red(p), 250);
    EXPECT_GE(green(p), 120);
    EXPECT_EQ(green(p), blue(p));
  }
  // Outside the box nothing changes.
  EXPECT_TRUE(boxOf(c, inked, 0, 0, 160, 5).empty());
  EXPECT_TRUE(boxOf(c, inked, 0, 55, 160, 60).empty());
  EXPECT_FALSE(boxOf(c, inked).empty());
}

TEST(VerticalFont, MeasuresExactlyTheGivenLength) {
  // The text ends where the caller said: the buffer holds no terminator,
  // so a read past it would be caught.
  auto text = std::make_unique<WCHAR[]>(1);
  text[0] = u'W';
  Canvas c(120, 60);
  ASSERT_EQ(QGpSetPageUnit(c.graphics(), UnitPixel), Ok);
  Handle f, brush;
  f.h = fontFrom(u"@DejaVu Sans", 20);
  ASSERT_EQ(QGpCreateSolidFill(0xFF000000, &brush), Ok);
  const GpRectF origin{10, 10, 0, 0};
  GpRectF measured{};
  ASSERT_EQ(QGpMeasureString(c.graphics(), text.get(), 1, f, &origin, nullptr, &measured, nullptr, nullptr), Ok);
  ASSERT_EQ(QGpDrawString(c.graphics(), text.get(), 1, f, &origin, nullptr, brush), Ok);
  const Box ink = boxOf(c, inked);
  ASSERT_FALSE(ink.empty());
  EXPECT_GE(ink.left, 10);
  EXPECT_LE(ink.right, 10 + static_cast<int>(std::ceil(measured.Width)));
}

TEST(VerticalFont, MeasuresLikeTheHorizontalFamily) {
  Canvas c(300, 100);
  Handle vertical, horizontal;
  vertical.h = fontFrom(u"@DejaVu Sans", 12);
  horizontal.h = fontFrom(u"DejaVu Sans", 12);
  const GpRectF origin{5, 7, 0, 0};
  for (const char16_t* text : {u"Ab", u"中文字", u"mixed 中文 text "}) {
    SCOPED_TRACE(std::string(text, text + std::char_traits<char16_t>::length(text)));
    GpRectF a{}, b{};
    INT fitted = 0, lines = 0;
    ASSERT_EQ(QGpMeasureString(c.graphics(), text, -1, vertical, &origin, nullptr, &a, &fitted, &lines), Ok);
    ASSERT_EQ(QGpMeasureString(c.graphics(), text, -1, horizontal, &origin, nullptr, &b, nullptr, nullptr), Ok);
    EXPECT_EQ(a.X, 5.0f);
    EXPECT_EQ(a.Y, 7.0f);
    EXPECT_NEAR(a.Width, b.Width, 1.0f);
    EXPECT_NEAR(a.Height, b.Height, 1.0f);
    EXPECT_EQ(fitted, static_cast<INT>(std::char_traits<char16_t>::length(text)));
    EXPECT_EQ(lines, 1);
  }
}

TEST(Fonts, UnknownFamilyFallsBackToGenericSansSerif) {
  Handle f, family;
  ASSERT_EQ(QGpCreateFontFromFamilyName(u"No Such Family 42", 10, 0, UnitPoint, nullptr, &f), Ok);
  ASSERT_NE(f.h->native, nullptr);
  ASSERT_EQ(QGpGetFamily(f, &family), Ok);
  QGpFontFamily* generic = nullptr;
  ASSERT_EQ(QGpGetGenericFontFamilySansSerif(&generic), Ok);
  EXPECT_EQ(familyName(family), familyName(generic));
}

TEST(Fonts, GenericFamiliesAreSharedAndDistinct) {
  QGpFontFamily *sans = nullptr, *sans2 = nullptr, *serif = nullptr, *mono = nullptr;
  ASSERT_EQ(QGpGetGenericFontFamilySansSerif(&sans), Ok);
  ASSERT_EQ(QGpGetGenericFontFamilySansSerif(&sans2), Ok);
  ASSERT_EQ(QGpGetGenericFontFamilySerif(&serif), Ok);
  ASSERT_EQ(QGpGetGenericFontFamilyMonospace(&mono), Ok);
  EXPECT_EQ(sans, sans2);
  EXPECT_NE(familyName(sans), familyName(serif));
  EXPECT_NE(familyName(sans), familyName(mono));
  EXPECT_EQ(QGpGetGenericFontFamilySerif(nullptr), InvalidParameter);
}

TEST(Fonts, CreationStylesAndArguments) {
  Handle noDevice;
  LOGFONTW lf{};
  EXPECT_EQ(QGpCreateFontFromLogfontW(nullptr, &lf, &noDevice), InvalidParameter);
  ASSERT_NE(noDevice.h, nullptr);
  EXPECT_EQ(noDevice.h->native, nullptr);
  Handle fromDevice;
  EXPECT_EQ(QGpCreateFontFromDevice(nullptr, &fromDevice), InvalidParameter);
  EXPECT_NE(fromDevice.h, nullptr);
  EXPECT_EQ(QGpCreateFontFromLogfontA(nullptr, nullptr, nullptr), NotImplemented);
  EXPECT_EQ(QGpCreateFontFromFamilyName(u"DejaVu Sans", 12, 0, UnitPoint, nullptr, nullptr), InvalidParameter);
  EXPECT_EQ(QGpDeleteFont(nullptr), Ok);
  EXPECT_EQ(QGpDeleteFontFamily(nullptr), Ok);

  Handle vertical, family;
  vertical.h = fontFrom(u"@DejaVu Sans");
  EXPECT_EQ(QGpGetFamily(vertical, &family), InvalidParameter);
  EXPECT_EQ(family.h, nullptr);

  // A clone starts with size 0 and takes its size from the native font.
  Handle original, clone;
  original.h = fontFrom(u"DejaVu Sans", 15);
  ASSERT_EQ(QGpCloneFont(original, &clone), Ok);
  EXPECT_EQ(qgdi::fontOf(clone)->size, 0.0f);
  REAL size = 0;
  ASSERT_EQ(QGpGetFontSize(clone, &size), Ok);
  EXPECT_EQ(size, 15.0f);
  INT style = -1;
  EXPECT_EQ(QGpGetFontStyle(clone, &style), Ok);
  EXPECT_EQ(style, 0);
  EXPECT_EQ(QGpGetFontStyle(clone, nullptr), InvalidParameter);
}

TEST(Fonts, FamilyMetricsNeedTheirResultPointer) {
  Handle family;
  ASSERT_EQ(QGpCreateFontFamilyFromName(u"DejaVu Sans", nullptr, &family), Ok);
  USHORT em = 0, ascent = 0;
  EXPECT_EQ(QGpGetEmHeight(family, 0, &em), Ok);
  EXPECT_EQ(QGpGetCellAscent(family, 0, &ascent), Ok);
  EXPECT_GT(em, 0);
  EXPECT_GT(ascent, 0);
  EXPECT_EQ(QGpGetLineSpacing(family, 0, nullptr), InvalidParameter);
  Handle missing;
  EXPECT_NE(QGpCreateFontFamilyFromName(u"No Such Family 42", nullptr, &missing), Ok);
  EXPECT_NE(missing.h, nullptr);  // lenient: the handle is given anyway
}

TEST(Fonts, WidthWithoutGraphicsAndOnAnImage) {
  Handle f;
  f.h = fontFrom(u"DejaVu Sans", 12);
  REAL w = 0;
  EXPECT_EQ(QGpGetFontWidth(f, nullptr, &w), Ok);
  EXPECT_EQ(w, 2.0f);

  // An image graphics measures at 96 dpi, as a memory device of 96 dpi does.
  Canvas c(10, 10);
  REAL onImage = 0;
  ASSERT_EQ(QGpGetFontWidth(f, c.graphics(), &onImage), Ok);
  qgdi_test::MemoryDC dc(10, 10);
  PaintDevice* device = nullptr;
  ASSERT_EQ(QGpCreatePaintDevice(dc.hdc(), &device), S_OK);
  QGpGraphics* onDevice = nullptr;
  ASSERT_EQ(QGpCreateFromDevice(device, &onDevice), Ok);
  device->Release();
  REAL viaDevice = 0;
  ASSERT_EQ(QGpGetFontWidth(f, onDevice, &viaDevice), Ok);
  QGpDeleteGraphics(onDevice);
  EXPECT_GT(onImage, 4.0f);
  EXPECT_EQ(onImage, viaDevice);

  // In points the width shrinks by 72/96.
  ASSERT_EQ(QGpSetPageUnit(c.graphics(), UnitPoint), Ok);
  REAL inPoints = 0;
  ASSERT_EQ(QGpGetFontWidth(f, c.graphics(), &inPoints), Ok);
  EXPECT_NEAR(inPoints, onImage * 72.0f / 96.0f, 0.01f);
}

TEST(FontCollections, InstalledAndPrivate) {
  QGpFontCollection* installed = nullptr;
  ASSERT_EQ(QGpNewInstalledFontCollection(&installed), Ok);
  INT count = 0;
  ASSERT_EQ(QGpGetFontCollectionFamilyCount(installed, &count), Ok);
  ASSERT_GT(count, 1);
  QGpFontFamily* families[2] = {};
  INT found = -1;
  EXPECT_EQ(QGpGetFontCollectionFamilyList(installed, 0, families, &found), InvalidParameter);
  EXPECT_EQ(QGpGetFontCollectionFamilyList(installed, 2, nullptr, &found), InvalidParameter);
  ASSERT_EQ(QGpGetFontCollectionFamilyList(installed, 2, families, &found), Ok);
  EXPECT_EQ(found, 2);
  for (QGpFontFamily* f : families) {
    EXPECT_FALSE(familyName(f).empty());
    QGpDeleteFontFamily(f);
  }
  EXPECT_EQ(QGpDeleteInstalledFontCollection(&installed), Ok);
  EXPECT_EQ(installed, nullptr);

  QGpFontCollection* priv = nullptr;
  ASSERT_EQ(QGpNewPrivateFontCollection(&priv), Ok);
  ASSERT_EQ(QGpGetFontCollectionFamilyCount(priv, &count), Ok);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(QGpDeletePrivateFontCollection(&priv), Ok);
  EXPECT_EQ(priv, nullptr);
}

TEST(StringFormats, DefaultFlagsAndGenericFormats) {
  struct Case {
    INT flags;
    INT expected;
  };
  for (const Case& c : {Case{0, 0x800}, Case{0x1000, 0x1800}, Case{0x4000, 0x4800}}) {
    Handle sf;
    ASSERT_EQ(QGpCreateStringFormat(c.flags, 0, &sf), Ok);
    INT flags = 0;
    ASSERT_EQ(QGpGetStringFormatFlags(sf, &flags), Ok);
    EXPECT_EQ(flags & c.expected, c.expected) << c.flags;
  }
  QGpStringFormat* out = nullptr;
  EXPECT_EQ(QGpStringFormatGetGenericDefault(&out), NotImplemented);
  EXPECT_EQ(QGpStringFormatGetGenericTypographic(&out), NotImplemented);
  EXPECT_EQ(QGpCreateStringFormat(0, 0, nullptr), InvalidParameter);
  EXPECT_EQ(QGpDeleteStringFormat(nullptr), Ok);
}

TEST(StringFormats, CloneAndAccessors) {
  Handle sf, clone;
  ASSERT_EQ(QGpCreateStringFormat(0, 0, &sf), Ok);
  ASSERT_EQ(QGpSetStringFormatAlign(sf, StringAlignmentCenter), Ok);
  ASSERT_EQ(QGpCloneStringFormat(sf, &clone), Ok);
  GpStringAlignment align = StringAlignmentNear;
  EXPECT_EQ(QGpGetStringFormatAlign(clone, &align), Ok);
  EXPECT_EQ(align, StringAlignmentCenter);
  QGpStringFormat* untouched = reinterpret_cast<QGpStringFormat*>(0x1);
  EXPECT_EQ(QGpCloneStringFormat(nullptr, &untouched), InvalidParameter);
  EXPECT_EQ(untouched, reinterpret_cast<QGpStringFormat*>(0x1));
  const REAL stops[] = {20, 40};
  EXPECT_EQ(QGpSetStringFormatTabStops(sf, 0, 2, nullptr), InvalidParameter);
  ASSERT_EQ(QGpSetStringFormatTabStops(sf, 0, 2, stops), Ok);
  INT count = 0;
  EXPECT_EQ(QGpGetStringFormatTabStopCount(sf, &count), Ok);
  EXPECT_EQ(count, 2);
  LANGID language = 0;
  GpStringDigitSubstitute method{};
  EXPECT_EQ(QGpGetStringFormatDigitSubstitution(sf, &language, nullptr), InvalidParameter);
  EXPECT_EQ(QGpGetStringFormatDigitSubstitution(sf, &language, &method), Ok);
}

TEST(Text, MeasuringWithoutFormatCountsTrailingSpaces) {
  Canvas c(10, 10);
  Handle f;
  f.h = fontFrom(u"DejaVu Sans", 12);
  const GpRectF origin{0, 0, 0, 0};
  GpRectF plain{}, spaced{};
  ASSERT_EQ(QGpMeasureString(c.graphics(), u"ab", 2, f, &origin, nullptr, &plain, nullptr, nullptr), Ok);
  ASSERT_EQ(QGpMeasureString(c.graphics(), u"ab ", 3, f, &origin, nullptr, &spaced, nullptr, nullptr), Ok);
  EXPECT_GT(spaced.Width, plain.Width + 2.0f);
  EXPECT_EQ(QGpMeasureString(nullptr, u"ab", 2, f, &origin, nullptr, &plain, nullptr, nullptr), InvalidParameter);
}

TEST(Text, DrawStringsPutsOneCharacterAtEachPosition) {
  Canvas c(240, 40);
  Handle f, brush;
  f.h = fontFrom(u"DejaVu Sans", 14);
  ASSERT_EQ(QGpCreateSolidFill(0xFF000000, &brush), Ok);
  const GpPointF at[] = {{5, 5}, {65, 5}, {125, 5}, {185, 5}};
  ASSERT_EQ(QGpDrawStrings(c.graphics(), u"ABCDE", 5, f, 3, at, nullptr, brush, 0), Ok);
  for (int i = 0; i < 4; ++i) {
    const Box cell = boxOf(c, inked, i * 60, 0, i * 60 + 60, 40);
    if (i < 3) {
      ASSERT_FALSE(cell.empty()) << i;
      EXPECT_LT(cell.right - cell.left, 20) << "one glyph only at " << i;
    } else {
      EXPECT_TRUE(cell.empty());
    }
  }
  EXPECT_EQ(QGpDrawStrings(c.graphics(), u"ABCDE", 5, f, 0, at, nullptr, brush, 0), InvalidParameter);
  EXPECT_EQ(QGpDrawStrings(c.graphics(), u"ABCDE", 5, f, 3, nullptr, nullptr, brush, 0), InvalidParameter);
  EXPECT_EQ(QGpDrawStrings(c.graphics(), nullptr, 5, f, 3, at, nullptr, brush, 0), InvalidParameter);
}

// Effect 1 puts an opaque black copy one device pixel right of and below
// the text, drawn before it: the same pixels as black text at the shifted
// place under the text in the caller's brush.
TEST(Text, ShadowEffectDrawsBlackOnePixelRightAndDown) {
  struct Case {
    const char16_t* family;
    GpUnit pageUnit;
    REAL onePixel;  // one device pixel in the page unit
  };
  const Case cases[] = {{u"DejaVu Sans", UnitPixel, 1.0f},
                        {u"@DejaVu Sans", UnitPixel, 1.0f},
                        {u"DejaVu Sans", UnitPoint, 0.75f},
                        {u"@DejaVu Sans", UnitPoint, 0.75f}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << (k.family[0] == u'@' ? "vertical" : "native") << " unit " << k.pageUnit);
    Canvas shadowed(200, 60), reference(200, 60), plain(200, 60);
    Handle f, redBrush, blackBrush;
    f.h = fontFrom(k.family, 20, FontStyleBold);
    ASSERT_EQ(QGpCreateSolidFill(0xFFFF0000, &redBrush), Ok);
    ASSERT_EQ(QGpCreateSolidFill(0xFF000000, &blackBrush), Ok);
    for (const Canvas* c : {&shadowed, &reference, &plain}) ASSERT_EQ(QGpSetPageUnit(c->graphics(), k.pageUnit), Ok);
    const GpRectF box{8, 8, 0, 0};
    const GpRectF shifted{8 + k.onePixel, 8 + k.onePixel, 0, 0};
    ASSERT_EQ(QGpDrawEffectString(shadowed.graphics(), u"TEXT", 4, f, &box, nullptr, redBrush, QGP_TEXT_EFFECT_SHADOW), Ok);
    ASSERT_EQ(QGpDrawString(reference.graphics(), u"TEXT", 4, f, &shifted, nullptr, blackBrush), Ok);
    ASSERT_EQ(QGpDrawString(reference.graphics(), u"TEXT", 4, f, &box, nullptr, redBrush), Ok);
    ASSERT_EQ(QGpDrawString(plain.graphics(), u"TEXT", 4, f, &box, nullptr, redBrush), Ok);
    EXPECT_EQ(shadowed.pixels(), reference.pixels());
    EXPECT_NE(shadowed.pixels(), plain.pixels());
    // The black copy sticks out one pixel beyond the red text.
    const Box redInk = boxOf(plain, inked);
    const Box all = boxOf(shadowed, inked);
    EXPECT_EQ(all.right, redInk.right + 1);
    EXPECT_EQ(all.bottom, redInk.bottom + 1);
    const ARGB corner = shadowed.at(all.right, all.bottom);
    EXPECT_EQ(red(corner), green(corner)) << "the shadow is grey or black, never red";
  }
}

TEST(Text, OtherEffectsDrawNothing) {
  Canvas c(100, 40);
  Handle f, brush;
  f.h = fontFrom(u"DejaVu Sans", 14);
  ASSERT_EQ(QGpCreateSolidFill(0xFF000000, &brush), Ok);
  const GpRectF box{5, 5, 0, 0};
  for (INT effect : {2, 3, -1}) {
    EXPECT_EQ(QGpDrawEffectString(c.graphics(), u"Ab", 2, f, &box, nullptr, brush, effect), NotImplemented);
  }
  EXPECT_TRUE(boxOf(c, inked).empty());
  EXPECT_EQ(QGpDrawEffectString(c.graphics(), u"Ab", 2, f, &box, nullptr, brush, 0), Ok);
  EXPECT_FALSE(boxOf(c, inked).empty());
  EXPECT_EQ(QGpDrawEffectString(nullptr, u"Ab", 2, f, &box, nullptr, brush, 0), InvalidParameter);
}

TEST(Text, DrawStringChecksItsHandles) {
  Canvas c(50, 20);
  Handle f, brush;
  f.h = fontFrom(u"DejaVu Sans", 10);
  ASSERT_EQ(QGpCreateSolidFill(0xFF000000, &brush), Ok);
  const GpRectF box{0, 0, 50, 20};
  EXPECT_EQ(QGpDrawString(nullptr, u"a", 1, f, &box, nullptr, brush), InvalidParameter);
  EXPECT_EQ(QGpDrawString(c.graphics(), u"a", 1, nullptr, &box, nullptr, brush), InvalidParameter);
  EXPECT_EQ(QGpDrawString(c.graphics(), u"a", 1, f, &box, nullptr, nullptr), InvalidParameter);
  Handle vertical;
  vertical.h = fontFrom(u"@DejaVu Sans", 10);
  EXPECT_EQ(QGpDrawString(c.graphics(), u"a", 1, vertical, nullptr, nullptr, brush), InvalidParameter);
  EXPECT_EQ(QGpDrawString(c.graphics(), nullptr, 3, vertical, &box, nullptr, brush), InvalidParameter);
}

TEST(Text, UnofferedMembersAnswerNotImplemented) {
  Canvas c(10, 10);
  EXPECT_EQ(QGpMeasureCharacterRanges(c.graphics(), u"a", 1, nullptr, nullptr, nullptr, 0, nullptr), NotImplemented);
  EXPECT_EQ(QGpDrawDriverString(c.graphics(), nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr), NotImplemented);
  EXPECT_EQ(QGpMeasureDriverString(c.graphics(), nullptr, 0, nullptr, nullptr, 0, nullptr, nullptr), NotImplemented);
}

}  // namespace

namespace {

// Chinese text through a native font: each ideograph advances one em
// (16 pixels at 12 points and 96 dpi), and the glyphs are drawn.
TEST(Text, ChineseTextMeasuresAndDraws) {
  Canvas c(120, 40);
  ASSERT_EQ(QGpSetPageUnit(c.graphics(), UnitPixel), Ok);
  Handle f, brush;
  f.h = fontFrom(u"SimSun", 12);
  ASSERT_NE(f.h->native, nullptr);
  ASSERT_EQ(QGpCreateSolidFill(0xFF000000, &brush), Ok);
  const GpRectF origin{4, 4, 0, 0};
  struct Case {
    const char16_t* text;
    REAL width;
  };
  for (const Case& k : {Case{u"中", 16}, Case{u"中文", 32}, Case{u"中文字体", 64}}) {
    GpRectF box{};
    INT fitted = 0;
    ASSERT_EQ(QGpMeasureString(c.graphics(), k.text, -1, f, &origin, nullptr, &box, &fitted, nullptr), Ok);
    EXPECT_NEAR(box.Width, k.width, 1.0f);
    EXPECT_EQ(fitted, static_cast<INT>(std::char_traits<char16_t>::length(k.text)));
  }
  ASSERT_EQ(QGpDrawString(c.graphics(), u"中文", 2, f, &origin, nullptr, brush), Ok);
  const Box ink = boxOf(c, inked);
  ASSERT_FALSE(ink.empty());
  EXPECT_GE(ink.left, 4);
  EXPECT_LE(ink.right, 4 + 32);
  EXPECT_GT(ink.count, 60);
}

}  // namespace
