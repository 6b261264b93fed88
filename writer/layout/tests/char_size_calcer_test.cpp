#include "writer/layout/char_size_calcer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "writer/layout/layout_attributes.h"
#include "writer/layout/tests/layout_test_support.h"
#include "writer/layout_font_classes.h"

namespace vynlayout::test {
namespace {
namespace lfc = layout_font_classes;

// ---- Font classes -------------------------------------------------------------

TEST(FontClasses, EveryCharacterTakesItsBlocksClass) {
  struct Case {
    char16_t ch;
    int block;
    int fontClass;
  };
  const Case cases[] = {
      {0x0041, 0, lfc::kFontClassAscii},       {0x07C0, 18, lfc::kFontClassOther},  // gap before block 18
      {0xFFFE, -1, lfc::kFontClassNone},       {0xFFFF, -1, lfc::kFontClassNone},
      {0x00E9, 1, lfc::kFontClassOther},       {0x00D7, 1, lfc::kFontClassAmbiguous},
      {0x0085, 1, lfc::kFontClassOther},       {0x0080, 1, lfc::kFontClassOther},
      {0x009F, 1, lfc::kFontClassOther},       {0x0261, 4, lfc::kFontClassAmbiguous},
      {0x02AF, 4, lfc::kFontClassOther},       {0x0391, 7, lfc::kFontClassAmbiguous},
      {0x4E00, 85, lfc::kFontClassEastAsian},  {0x3001, 74, lfc::kFontClassEastAsian},
      {0x2800, 67, lfc::kFontClassNotEastAsian}, {0xFFFD, 102, lfc::kFontClassOther},
      {0x1E00, 46, lfc::kFontClassAmbiguous},  {0x18B0, 46, lfc::kFontClassAmbiguous},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lfc::UnicodeBlockOf(c.ch), c.block) << std::hex << int(c.ch);
    EXPECT_EQ(lfc::FontClassOf(c.ch), c.fontClass) << std::hex << int(c.ch);
  }
  EXPECT_TRUE(lfc::IsFullEmChar(0x4E00));
  EXPECT_TRUE(lfc::IsFullEmChar(0xAC00));
  EXPECT_FALSE(lfc::IsFullEmChar(0x3001));
  EXPECT_FALSE(lfc::IsFullEmChar(0x3400));
}

// ---- A font table and a font engine whose answers the tests choose ------------

constexpr LONG kUnitsPerEm = 1000;

struct EngineState {
  std::map<DWORD, LONG> advances;  // code -> advance; missing codes are not found
  std::map<std::pair<WORD, WORD>, LONG> kerning;
  int glyphCalls = 0;
  int kerningCalls = 0;
  DWORD cjk = 0;
};
EngineState g_engine;

LONG fakeGetGlyph(FontFace*, DWORD code, FontGlyph* glyph) {
  ++g_engine.glyphCalls;
  auto it = g_engine.advances.find(code);
  if (it == g_engine.advances.end()) return 0;
  *glyph = FontGlyph{};
  glyph->code = static_cast<WORD>(code);
  glyph->advanceWidth = it->second;
  glyph->unitsPerEm = kUnitsPerEm;
  glyph->left = 100;
  glyph->glyphIndex = code;
  return 1;
}
LONG fakeKerning(FontFace*, const FontGlyph* left, const FontGlyph* right) {
  ++g_engine.kerningCalls;
  auto it = g_engine.kerning.find({left->code, right->code});
  return it == g_engine.kerning.end() ? 0 : it->second;
}
DWORD fakeIsCJK(FontFace*) { return g_engine.cjk; }
const GlyphEngine kFakeEngine = {fakeGetGlyph, fakeKerning, fakeIsCJK};

class FakeFontTable final : public IQFontTable {
 public:
  FakeFontTable() {
    face.unitsPerEm = kUnitsPerEm;
    face.averageWidth = 600;
    face.ascent = 800;
    face.descent = 200;
    face.height = 1100;
    face.externalLeading = 100;
  }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references); }
  ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--references); }
  HRESULT STDMETHODCALLTYPE GetFontCount(LONG* count) override {
    *count = 100;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE FindFont(const FontDescription*, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetFontInfo(LONG, FontDescription*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetGraphicsFont(const FontRequest*, QGpFont**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetFontMetrics(const FontRequest* request, FontMetrics* metrics) override {
    metricsKeys.push_back(*request);
    *metrics = FontMetrics{};
    metrics->size = request->size;
    metrics->ascent = request->size * 8 / 10;
    metrics->descent = request->size * 2 / 10;
    metrics->lineHeight = request->size * 11 / 10;
    metrics->externalLeading = request->size / 10;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetFontFace(LONG index, LONG style, FontFaceRecord** out) override {
    faceKeys.push_back({0, index, style});
    if (!hasFace) return E_FAIL;
    *out = &face;
    return S_OK;
  }

  LONG references = 1;
  bool hasFace = true;
  FontFace face = {};
  std::vector<FontRequest> metricsKeys;
  std::vector<FontRequest> faceKeys;
};

constexpr LONG kAsciiFont = 10, kEastAsianFont = 20, kOtherFont = 30;

class FakeCalcerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_engine = EngineState{};
    for (DWORD code = 0x20; code < 0x7F; ++code) g_engine.advances[code] = 500 + static_cast<LONG>(code);
    g_engine.advances[0x0391] = 700;
    g_engine.advances[0x3001] = 1000;
    ASSERT_EQ(createCharSizeCalcer(CalcerKind::Western, &fonts, kFakeEngine, &western), S_OK);
    ASSERT_EQ(createCharSizeCalcer(CalcerKind::EastAsian, &fonts, kFakeEngine, &eastAsian), S_OK);
    EXPECT_EQ(fonts.references, 3);
  }
  void TearDown() override {
    EXPECT_EQ(western->Release(), 0u);
    EXPECT_EQ(eastAsian->Release(), 0u);
    EXPECT_EQ(fonts.references, 1);
  }
  std::vector<int> widths(IQCharSizeCalcer* calcer, QAttrBag* bag, const std::u16string& text,
                          HRESULT expected = S_OK) {
    std::vector<int> out(text.size(), -7);
    EXPECT_EQ(calcer->GetCharWidths(bag, text.data(), static_cast<int>(text.size()), out.data()), expected);
    return out;
  }

  FakeFontTable fonts;
  IQCharSizeCalcer* western = nullptr;
  IQCharSizeCalcer* eastAsian = nullptr;
  Bag bag{charTable(),
          {{kChpFontAscii, kAsciiFont}, {kChpFontEastAsian, kEastAsianFont}, {kChpFontOther, kOtherFont},
           {kChpSize, 200}}};
};

TEST_F(FakeCalcerTest, TheFontSlotFollowsTheFontClassOfTheCharacter) {
  struct Case {
    char16_t ch;
    LONG hint;
    LONG font;
  };
  const Case cases[] = {
      {0x0041, 0, kAsciiFont}, {0x07C0, 0, kOtherFont},     {0xFFFE, 0, kAsciiFont},
      {0x00E9, 0, kOtherFont}, {0x00D7, 0, kOtherFont},     {0x00D7, 1, kEastAsianFont},
      {0x0085, 0, kOtherFont}, {0x4E00, 0, kAsciiFont},     {0x2800, 0, kAsciiFont},
  };
  for (const Case& c : cases) {
    bag.set(kChpEastAsianHint, static_cast<AttrValue>(c.hint));
    fonts.metricsKeys.clear();
    LayoutFontMetrics metrics = {};
    EXPECT_EQ(western->GetFontMetrics(bag, c.ch, &metrics), S_OK);
    ASSERT_EQ(fonts.metricsKeys.size(), 1u);
    EXPECT_EQ(fonts.metricsKeys[0].index, c.font) << std::hex << int(c.ch);
    EXPECT_EQ(fonts.metricsKeys[0].size, 200);
  }
}

TEST_F(FakeCalcerTest, ARunIsMeasuredWithTheFontOfItsFirstCharacter) {
  const std::vector<int> w = widths(western, bag, u"A\u0391\u0392");
  for (const FontRequest& key : fonts.faceKeys) EXPECT_EQ(key.index, kAsciiFont);
  EXPECT_EQ(w[0], MulDiv(200, 500 + 'A', kUnitsPerEm));
  EXPECT_EQ(w[1], MulDiv(200, 700, kUnitsPerEm));
  EXPECT_EQ(w[2], 200) << "a glyph the face lacks is one em";
  fonts.faceKeys.clear();
  widths(western, bag, u"\u0391A");
  EXPECT_EQ(fonts.faceKeys.at(0).index, kOtherFont);
}

TEST_F(FakeCalcerTest, StyleBitsComeFromBoldAndItalic) {
  struct Case {
    LONG bold, italic, style;
  };
  for (const Case& c : {Case{0, 0, 0}, Case{1, 0, 1}, Case{0, 1, 2}, Case{1, 1, 3}}) {
    bag.set(kChpBold, static_cast<AttrValue>(c.bold)).set(kChpItalic, static_cast<AttrValue>(c.italic));
    fonts.metricsKeys.clear();
    LayoutFontMetrics metrics = {};
    western->GetFontMetrics(bag, u'a', &metrics);
    EXPECT_EQ(fonts.metricsKeys.at(0).style, c.style);
  }
}

TEST_F(FakeCalcerTest, TheEastAsianCalculatorTakesFontOneForANonCJKFace) {
  struct Case {
    DWORD cjk;
    LONG font;
  };
  for (const Case& c : {Case{0, 1}, Case{0x20000, kEastAsianFont}}) {
    g_engine.cjk = c.cjk;
    fonts.metricsKeys.clear();
    LayoutFontMetrics metrics = {};
    EXPECT_EQ(eastAsian->GetFontMetrics(bag, u'A', &metrics), S_OK);
    EXPECT_EQ(fonts.metricsKeys.at(0).index, c.font);
  }
}

TEST_F(FakeCalcerTest, FixedPitchFacesReportTheirAverageWidth) {
  LayoutFontMetrics metrics = {};
  metrics.fixedPitchWidth = -5;
  EXPECT_EQ(western->GetFontMetrics(bag, u'A', &metrics), S_OK);
  EXPECT_EQ(metrics.isFixedPitch, 0);
  EXPECT_EQ(metrics.fixedPitchWidth, -5);
  EXPECT_EQ(metrics.metrics.ascent, 160);
  fonts.face.faceFlags = 0x4;
  EXPECT_EQ(western->GetFontMetrics(bag, u'A', &metrics), S_OK);
  EXPECT_EQ(metrics.isFixedPitch, 4);
  EXPECT_EQ(metrics.fixedPitchWidth, 120);
  fonts.hasFace = false;
  metrics.isFixedPitch = -9;
  EXPECT_EQ(western->GetFontMetrics(bag, u'A', &metrics), S_OK) << "without a face the added values stay";
  EXPECT_EQ(metrics.isFixedPitch, -9);
}

TEST_F(FakeCalcerTest, ASymbolFaceIsAskedAgainInThePrivateArea) {
  g_engine.advances.erase(0x41);
  g_engine.advances[0xF041] = 400;
  EXPECT_EQ(widths(western, bag, u"A")[0], 80);
}

TEST_F(FakeCalcerTest, LatinTextAsksTheEngineOncePerCodeAndFont) {
  const std::u16string text = u"Hello, hello";
  const std::vector<int> first = widths(western, bag, text);
  EXPECT_EQ(g_engine.glyphCalls, 7);  // H e l o , space h
  const std::vector<int> second = widths(western, bag, text);
  EXPECT_EQ(g_engine.glyphCalls, 7);
  EXPECT_EQ(first, second);
  bag.set(kChpSize, 400);
  widths(western, bag, text);
  EXPECT_EQ(g_engine.glyphCalls, 7) << "records are in font units and serve every size";
  bag.set(kChpBold, 1);
  widths(western, bag, text);
  EXPECT_EQ(g_engine.glyphCalls, 14) << "another style is another key";
  // Codes from U+0100 up are asked every time; codes the face lacks too.
  widths(western, bag, u"\u0391\u0391\u0001\u0001");
  EXPECT_EQ(g_engine.glyphCalls, 14 + 2 + 2 * 2);
}

TEST_F(FakeCalcerTest, KerningNeedsAThresholdAProportionalFaceAndASecondCharacter) {
  g_engine.kerning[{'A', 'V'}] = -100;
  fonts.face.faceFlags = 0x40;
  const int a = MulDiv(200, 500 + 'A', kUnitsPerEm), v = MulDiv(200, 500 + 'V', kUnitsPerEm);
  struct Case {
    LONG threshold;
    DWORD flags;
    std::u16string text;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {0, 0x40, u"AV", {a, v}},        // threshold 0: no kerning
      {1, 0x40, u"AV", {a - 20, v}},   // kerned into the first character's advance
      {200, 0x40, u"AV", {a - 20, v}}, // the size reaches the threshold
      {201, 0x40, u"AV", {a, v}},      // too small
      {1, 0x44, u"AV", {a, v}},        // fixed pitch
      {1, 0x00, u"AV", {a, v}},        // the face has no pairs
      {1, 0x40, u"A", {a}},            // nothing before the first character
      {1, 0x40, u"VA", {v, a}},
  };
  for (const Case& c : cases) {
    bag.set(kChpKerning, static_cast<AttrValue>(c.threshold));
    fonts.face.faceFlags = c.flags;
    EXPECT_EQ(widths(western, bag, c.text), c.expected) << c.threshold << " " << c.flags;
  }
}

TEST_F(FakeCalcerTest, KerningPairsBelow128AreAskedOnce) {
  g_engine.kerning[{'A', 'V'}] = -100;
  fonts.face.faceFlags = 0x40;
  bag.set(kChpKerning, 1);
  widths(western, bag, u"AV");
  EXPECT_EQ(g_engine.kerningCalls, 1);
  widths(western, bag, u"AVAV");
  // A-V twice from the row; V-A answers 0 and V gets no row.
  EXPECT_EQ(g_engine.kerningCalls, 2);
  widths(western, bag, u"VA");
  EXPECT_EQ(g_engine.kerningCalls, 3) << "a zero answer without a row is not remembered";
  widths(western, bag, u"AB");
  EXPECT_EQ(g_engine.kerningCalls, 4) << "a new column of a known row is asked once";
  widths(western, bag, u"AB");
  EXPECT_EQ(g_engine.kerningCalls, 4);
  widths(western, bag, u"A\u0391");
  widths(western, bag, u"A\u0391");
  EXPECT_EQ(g_engine.kerningCalls, 6) << "second characters from 128 up are never cached";
}

TEST_F(FakeCalcerTest, TheBearingIsAPercentOfTheEm) {
  int percent = -1;
  EXPECT_EQ(western->GetGlyphBearing(bag, u'A', &percent), S_OK);
  EXPECT_EQ(percent, 10);
  EXPECT_EQ(western->GetGlyphBearing(bag, 0x4E01, &percent), E_FAIL);
  fonts.hasFace = false;
  EXPECT_EQ(western->GetGlyphBearing(bag, u'A', &percent), E_FAIL);
}

TEST_F(FakeCalcerTest, NoFaceFailsTheWidths) {
  fonts.hasFace = false;
  std::vector<int> w = widths(western, bag, u"ab", E_FAIL);
  EXPECT_EQ(w, std::vector<int>({-7, -7}));
}

TEST(CharSizeCalcer, WithoutAFontTableOnlyTheWidthsSucceedAndWriteNothing) {
  for (auto create : {_TxCreateCharSizeCalcer, _TxCreateAsiaCharSizeCalcer}) {
    IQCharSizeCalcer* calcer = nullptr;
    ASSERT_EQ(create(nullptr, nullptr, &calcer), S_OK);
    Bag bag(charTable(), {{kChpSize, 200}});
    LayoutFontMetrics metrics = {};
    EXPECT_EQ(calcer->GetFontMetrics(bag, u'a', &metrics), E_FAIL);
    int widths[2] = {-1, -1};
    EXPECT_EQ(calcer->GetCharWidths(bag, u"ab", 2, widths), S_OK);
    EXPECT_EQ(widths[0], -1);
    EXPECT_EQ(widths[1], -1);
    int percent = -1;
    EXPECT_EQ(calcer->GetGlyphBearing(bag, u'a', &percent), E_FAIL);
    void* object = nullptr;
    EXPECT_EQ(calcer->QueryInterface(IID_IQCharSizeCalcer, &object), S_OK);
    EXPECT_EQ(object, calcer);
    calcer->Release();
    EXPECT_EQ(calcer->Release(), 0u);
  }
  EXPECT_EQ(_TxCreateCharSizeCalcer(nullptr, nullptr, nullptr), E_POINTER);
}

// ---- Real faces -------------------------------------------------------------------

FontDescription describe(const std::u16string& name) {
  FontDescription description = {};
  std::copy(name.begin(), name.end(), description.name);
  return description;
}

class RealFaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(QGpStartup(0, &m_token), Ok);
    ASSERT_EQ(_qmx_CreateFontTable(&m_fonts), S_OK);
    m_latin = find(u"DejaVu Sans");
    m_cjk = find(u"Noto Sans CJK SC");
    if (!faceOf(m_latin) || !faceOf(m_cjk)) GTEST_SKIP() << "DejaVu Sans or Noto Sans CJK SC not installed";
    ASSERT_EQ(_TxCreateCharSizeCalcer(nullptr, m_fonts, &m_western), S_OK);
    ASSERT_EQ(_TxCreateAsiaCharSizeCalcer(nullptr, m_fonts, &m_eastAsian), S_OK);
  }
  void TearDown() override {
    for (IQCharSizeCalcer* calcer : {m_western, m_eastAsian}) {
      if (calcer) {
        EXPECT_EQ(calcer->Release(), 0u);
      }
    }
    if (m_fonts) {
      EXPECT_EQ(m_fonts->Release(), 0u);
    }
    QGpShutdown(m_token);
  }
  LONG find(const std::u16string& name) {
    const FontDescription description = describe(name);
    LONG index = -1;
    EXPECT_EQ(m_fonts->FindFont(&description, &index), S_OK);
    return index;
  }
  FontFace* faceOf(LONG index) {
    FontFaceRecord* face = nullptr;
    return SUCCEEDED(m_fonts->GetFontFace(index, 0, &face)) ? face : nullptr;
  }
  // The unkerned, unscaled width of a code at a size, straight from the engine.
  int engineWidth(LONG font, DWORD code, LONG size) {
    FontGlyph glyph = {};
    EXPECT_EQ(QFT_GetGlyph(faceOf(font), code, &glyph), 1) << code;
    return MulDiv(size, glyph.advanceWidth, glyph.unitsPerEm);
  }
  std::vector<int> widths(IQCharSizeCalcer* calcer, QAttrBag* bag, const std::u16string& text) {
    std::vector<int> out(text.size(), -7);
    EXPECT_EQ(calcer->GetCharWidths(bag, text.data(), static_cast<int>(text.size()), out.data()), S_OK);
    return out;
  }

  ULONG_PTR m_token = 0;
  IQFontTable* m_fonts = nullptr;
  IQCharSizeCalcer* m_western = nullptr;
  IQCharSizeCalcer* m_eastAsian = nullptr;
  LONG m_latin = -1, m_cjk = -1;
};

TEST_F(RealFaceTest, IdeographsAreOneEmAndOtherEastAsianCharactersComeFromTheirGlyphs) {
  struct Case {
    LONG scaling;
    int ideograph;
  };
  for (const Case& c : {Case{0, 200}, Case{100, 200}, Case{150, 300}}) {
    Bag bag(charTable(), {{kChpFontEastAsian, static_cast<AttrValue>(m_cjk)}, {kChpSize, 200},
                          {kChpScaling, static_cast<AttrValue>(c.scaling)}});
    const std::vector<int> w = widths(m_eastAsian, bag, u"\u4E00\u3001");
    EXPECT_EQ(w[0], c.ideograph);
    const int comma = engineWidth(m_cjk, 0x3001, 200);
    EXPECT_EQ(w[1], static_cast<int>(std::trunc(comma * (c.scaling ? c.scaling / 100.0 : 1.0))));
  }
}

TEST_F(RealFaceTest, SmallCapitalsAndScaling) {
  const int upperA = engineWidth(m_latin, 'A', 200), upperB = engineWidth(m_latin, 'B', 200);
  struct Case {
    LONG caps, scaling;
    std::vector<int> expected;
  };
  const int smallA = static_cast<int>(std::trunc(0.8 * upperA)), smallB = static_cast<int>(std::trunc(0.8 * upperB));
  const Case cases[] = {
      {1, 0, {smallA, smallB, upperA}},
      {1, 100, {smallA, smallB, upperA}},
      {1, 150, {static_cast<int>(smallA * 1.5), static_cast<int>(smallB * 1.5), static_cast<int>(upperA * 1.5)}},
      {0, 0, {engineWidth(m_latin, 'a', 200), engineWidth(m_latin, 'b', 200), upperA}},
  };
  for (const Case& c : cases) {
    Bag bag(charTable(), {{kChpFontAscii, static_cast<AttrValue>(m_latin)}, {kChpSize, 200},
                          {kChpCaps, static_cast<AttrValue>(c.caps)}, {kChpScaling, static_cast<AttrValue>(c.scaling)}});
    EXPECT_EQ(widths(m_western, bag, u"abA"), c.expected) << c.caps << " " << c.scaling;
  }
}

TEST_F(RealFaceTest, SuperscriptAndSubscriptMeasureAtAReducedSize) {
  Bag bag(charTable(), {{kChpFontAscii, static_cast<AttrValue>(m_latin)},
                        {kChpFontEastAsian, static_cast<AttrValue>(m_cjk)}, {kChpSize, 200}, {kChpSuperSub, 1}});
  EXPECT_EQ(widths(m_western, bag, u"M")[0], engineWidth(m_latin, 'M', 130));
  EXPECT_EQ(widths(m_eastAsian, bag, u"\u4E00")[0], 100);
}

TEST_F(RealFaceTest, DejaVuKernsAVOnlyAboveTheThreshold) {
  FontFace* face = faceOf(m_latin);
  ASSERT_TRUE(face->faceFlags & 0x40) << "DejaVu Sans carries kerning pairs";
  FontGlyph a = {}, v = {};
  QFT_GetGlyph(face, 'A', &a);
  QFT_GetGlyph(face, 'V', &v);
  const LONG pair = QFT_Kerning(face, &a, &v);
  ASSERT_NE(pair, 0);
  Bag bag(charTable(), {{kChpFontAscii, static_cast<AttrValue>(m_latin)}, {kChpSize, 240}});
  const std::vector<int> plain = widths(m_western, bag, u"AV");
  bag.set(kChpKerning, 20);
  const std::vector<int> kerned = widths(m_western, bag, u"AV");
  EXPECT_EQ(kerned[0], plain[0] + MulDiv(240, pair, static_cast<int>(face->unitsPerEm)));
  EXPECT_EQ(kerned[1], plain[1]);
}

TEST_F(RealFaceTest, MetricsAndBearingOfARealFace) {
  Bag bag(charTable(), {{kChpFontAscii, static_cast<AttrValue>(m_latin)}, {kChpSize, 200}});
  LayoutFontMetrics metrics = {};
  ASSERT_EQ(m_western->GetFontMetrics(bag, u'A', &metrics), S_OK);
  EXPECT_EQ(metrics.metrics.size, 200);
  EXPECT_GT(metrics.metrics.ascent, 100);
  EXPECT_EQ(metrics.isFixedPitch, 0);
  int percent = -1;
  EXPECT_EQ(m_western->GetGlyphBearing(bag, u'A', &percent), S_OK);
  FontGlyph glyph = {};
  QFT_GetGlyph(faceOf(m_latin), 'A', &glyph);
  EXPECT_EQ(percent, static_cast<int>(std::trunc(100.0 * glyph.left / glyph.unitsPerEm)));
}

}  // namespace
}  // namespace vynlayout::test
