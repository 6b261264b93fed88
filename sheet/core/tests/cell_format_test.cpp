#include "sheet/core/tests/format_fixture.h"

namespace nyxcore {
namespace {

using CellFormatTest = TablesFixture;

TEST_F(CellFormatTest, BuildFormatWithoutFontMaskPoolsTheDefaultFontAndGeneralFormat) {
  CellFormat d;
  CellFormat record;
  ASSERT_EQ(BuildFormat(0, 0, d, record, &tables->numberFormats, &tables->fonts), S_OK);
  ASSERT_NE(record.font, nullptr);
  EXPECT_EQ(record.font->height, 240);
  EXPECT_EQ(record.font->charset, 134);
  EXPECT_EQ(record.font->colour, 255);
  EXPECT_EQ(std::u16string(record.font->face), u"宋体");
  EXPECT_EQ(record.font, tables->fonts.InternFont(defaultFont()));
  ASSERT_NE(record.numberFormat, nullptr);
  EXPECT_EQ(record.numberFormat, tables->numberFormats.Register(kGeneralFormatText));
  EXPECT_EQ(tables->fonts.count(), 1u);
}

TEST_F(CellFormatTest, ApplyingBoldChangesOnlyTheBoldBit) {
  CellFormat* base = baseFormat();
  ASSERT_NE(base, nullptr);
  FontFormat bold;
  bold.style = 1;
  CellFormat d;
  d.font = &bold;
  d.fontMask = kFontBold;
  CellFormat* result = ApplyFormatDescription(*base, d, *tables, 0);
  ASSERT_NE(result, nullptr);
  FontFormat expected = *base->font;
  expected.style |= 1;
  EXPECT_EQ(*result->font, expected);
  EXPECT_EQ(result->fontMask, base->fontMask | 0x2000000);
  EXPECT_EQ(result->attributeMask, base->attributeMask);
  EXPECT_EQ(result->textControl, base->textControl);
  EXPECT_EQ(result->numberFormat, base->numberFormat);
  // The same change again gives the same pooled record.
  EXPECT_EQ(ApplyFormatDescription(*base, d, *tables, 0), result);
}

TEST_F(CellFormatTest, LeavingBordersOutTakesOnlyTheWrapFlag) {
  CellFormat* base = baseFormat();
  CellFormat d;
  d.borderColour[0] = 10;
  d.borderStyle[0] = 0x21;
  d.textControl = 0x1;
  d.attributeMask = kAttrWrap | 0x200 | 0x8000 | 0x10000;
  CellFormat* result = ApplyFormatDescription(*base, d, *tables, kOptionNoBorders);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->attributeMask, base->attributeMask | 0x10);
  EXPECT_EQ(result->textControl, base->textControl | 1);
  EXPECT_EQ(result->borderColour[0], 0);
  EXPECT_EQ(result->borderStyle[0], 0);
  CellFormat* withBorders = ApplyFormatDescription(*base, d, *tables, 0);
  EXPECT_EQ(withBorders->borderStyle[0], 0x21);
}

TEST_F(CellFormatTest, AStyleWithANumberFormatTakesThatBitFromTheRecord) {
  CellFormat* base = baseFormat();
  CellFormat own = *base;
  own.attributeMask |= kAttrNumberFormat;
  own.numberFormat = tables->numberFormats.Register(u"0.00");
  CellFormat* withOwn = tables->formats.InternFormat(own);
  StyleRecord style;
  style.format.numberFormat = tables->numberFormats.Register(u"0%");
  style.format.attributeMask = kAttrNumberFormat;
  CellFormat* result = ApplyStyleToFormat(*withOwn, style, *tables);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->attributeMask, kAttrIndent);
  EXPECT_EQ(result->numberFormat, style.format.numberFormat);
  EXPECT_EQ(result->style, &style);
}

TEST_F(CellFormatTest, CopyBorderAttributesTakesTheNamedBordersAndTheWholeMask) {
  CellFormat source;
  source.borderStyle[0] = 0x53;  // left 3, right 5
  source.borderStyle[1] = 0x22;
  source.borderColour[0] = 9;
  source.textControl = 1;
  source.attributeMask = 0x8010;
  CellFormat target;
  target.borderStyle[0] = 0x40;
  CopyBorderAttributes(target, source);
  EXPECT_EQ(target.borderStyle[0], 0x43);
  EXPECT_EQ(target.borderStyle[1], 0);
  EXPECT_EQ(target.borderColour[0], 0);
  EXPECT_EQ(target.textControl, 0);
  EXPECT_EQ(target.attributeMask, 0x8010u);

  CellFormat untouched;
  untouched.attributeMask = kAttrWrap;
  CellFormat noBorders;
  noBorders.attributeMask = kAttrLocked;
  CopyBorderAttributes(untouched, noBorders);
  EXPECT_EQ(untouched.attributeMask, kAttrWrap);
}

TEST_F(CellFormatTest, MergeTakesTheFaceNameOnlyWhenTheMaskNamesIt) {
  FontFormat arial = font(u"Arial", 300);
  FontFormat times = font(u"Times New Roman", 200);
  CellFormat source;
  source.font = &arial;
  struct Case {
    DWORD fontMask;
    const char16_t* face;
    WORD height;
  };
  const Case cases[] = {
      {kFontHeight, u"Times New Roman", 300},
      {kFontHeight | kFontFace, u"Arial", 300},
      {kFontFace, u"Arial", 200},
      {kFontAll, u"Arial", 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fontMask);
    CellFormat target;
    target.font = tables->fonts.InternFont(times);
    ASSERT_EQ(MergeFormatMasked(0, c.fontMask, source, target, &tables->numberFormats, tables->fonts), S_OK);
    ASSERT_NE(target.font, nullptr);
    EXPECT_EQ(std::u16string(target.font->face), c.face);
    EXPECT_EQ(target.font->height, c.height);
    EXPECT_EQ(target.fontMask, c.fontMask);
    EXPECT_EQ(target.style, nullptr);
  }
}

TEST_F(CellFormatTest, MergeRefusesANumberFormatThatDoesNotRegister) {
  CellFormat source;
  CellFormat target;
  EXPECT_EQ(MergeFormatMasked(kAttrNumberFormat, 0, source, target, &tables->numberFormats, tables->fonts),
            NYX_E_NUMBERFORMAT);
}

TEST_F(CellFormatTest, NormaliseFillTurnsABackgroundIntoASolidPattern) {
  struct Case {
    DWORD mask;
    BYTE pattern, patternColour, background;
    DWORD expectedMask;
    BYTE expectedPattern, expectedPatternColour, expectedBackground;
  };
  const Case cases[] = {
      {0x800000, 0, 0, 254, 0x600000, 1, 255, 0},
      {0x800000, 0, 0, 12, 0x600000, 1, 12, 0},
      {0xC00000, 0, 5, 12, 0xE00000, 1, 5, 12},   // has a pattern colour: only the pattern is set
      {0xA00000, 3, 0, 12, 0xA00000, 3, 0, 12},   // a patterned fill stays
      {0x400000, 0, 7, 0, 0x400000, 0, 7, 0},     // no background: untouched
  };
  for (const Case& c : cases) {
    CellFormat d;
    d.attributeMask = c.mask;
    d.pattern = c.pattern;
    d.patternColour = c.patternColour;
    d.background = c.background;
    NormaliseFill(d);
    EXPECT_EQ(d.attributeMask, c.expectedMask);
    EXPECT_EQ(d.pattern, c.expectedPattern);
    EXPECT_EQ(d.patternColour, c.expectedPatternColour);
    EXPECT_EQ(d.background, c.expectedBackground);
  }
}

TEST_F(CellFormatTest, InheritFillsOnlyWhatTheTargetLacks) {
  FontFormat parentFont = font(u"Arial", 300);
  parentFont.style = 1;
  CellFormat parent;
  parent.font = tables->fonts.InternFont(parentFont);
  parent.fontMask = kFontAll;
  parent.protection = 0x8;  // horizontal centre... in bits 2-4: value 2
  parent.textControl = 0x1;
  parent.attributeMask = kAttrHorizontal | kAttrWrap;
  FontFormat ownFont = font(u"Times New Roman", 200);
  CellFormat t;
  t.font = tables->fonts.InternFont(ownFont);
  t.fontMask = kFontHeight;
  t.attributeMask = kAttrWrap;
  InheritMissingAttributes(t, parent, tables->fonts);
  EXPECT_EQ(t.font->height, 200);
  EXPECT_EQ(std::u16string(t.font->face), u"Arial");
  EXPECT_EQ(t.font->style & 1, 1);
  EXPECT_EQ(t.protection, 0x8);
  EXPECT_EQ(t.textControl, 0);  // its own wrap flag stays
  EXPECT_EQ(t.attributeMask, kAttrWrap);
}

TEST_F(CellFormatTest, InterningTellsRecordsApartAndKeepsTheDefault) {
  CellFormat copy = tables->formats.defaultFormat();
  EXPECT_EQ(tables->formats.InternFormat(copy), &tables->formats.defaultFormat());
  EXPECT_EQ(tables->formats.count(), 0u);

  CellFormat left;
  left.protection = 1 << 2;
  left.attributeMask = kAttrHorizontal;
  CellFormat right = left;
  right.protection = 3 << 2;
  CellFormat* a = tables->formats.InternFormat(left);
  CellFormat* b = tables->formats.InternFormat(right);
  EXPECT_NE(a, b);
  EXPECT_EQ(tables->formats.InternFormat(left), a);
  EXPECT_EQ(tables->formats.count(), 2u);
  EXPECT_NE(tables->formats.FindFormat(right), nullptr);
}

TEST_F(CellFormatTest, TheFormatPoolHoldsFourThousandRecords) {
  auto distinct = [](std::size_t i) {
    CellFormat f;
    f.rotation = static_cast<BYTE>(i & 0xFF);
    f.pattern = static_cast<BYTE>(i >> 8);
    f.attributeMask = kAttrRotation | kAttrPattern;
    return f;
  };
  for (std::size_t i = 0; i < kFormatPoolCapacity; ++i) ASSERT_NE(tables->formats.InternFormat(distinct(i)), nullptr);
  EXPECT_EQ(tables->formats.count(), kFormatPoolCapacity);
  CellFormat* last = tables->formats.record(kFormatPoolCapacity - 1);
  EXPECT_EQ(tables->formats.InternFormat(distinct(kFormatPoolCapacity)), nullptr);
  EXPECT_EQ(tables->formats.count(), kFormatPoolCapacity);
  EXPECT_EQ(*last, distinct(kFormatPoolCapacity - 1));
  EXPECT_EQ(tables->formats.InternFormat(distinct(17)), tables->formats.record(17));
}

TEST_F(CellFormatTest, AFullFontPoolRefusesNewFonts) {
  CellFormat* base = baseFormat();
  for (WORD h = 1; tables->fonts.count() < kFontPoolCapacity; ++h)
    ASSERT_NE(tables->fonts.InternFont(font(u"Arial", h)), nullptr);
  EXPECT_EQ(tables->fonts.InternFont(font(u"Arial", 5000)), nullptr);
  EXPECT_NE(tables->fonts.InternFont(font(u"Arial", 7)), nullptr);  // pooled ones still found

  FontFormat fresh = font(u"Calibri", 220);
  CellFormat d;
  d.font = &fresh;
  d.fontMask = kFontAll;
  std::size_t formats = tables->formats.count();
  EXPECT_EQ(ApplyFormatDescription(*base, d, *tables, 0), nullptr);
  EXPECT_EQ(tables->formats.count(), formats);
  CellFormat target;
  EXPECT_EQ(BuildFormat(0, kFontAll, d, target, &tables->numberFormats, &tables->fonts), NYX_E_POOLFULL);
}

}  // namespace
}  // namespace nyxcore
