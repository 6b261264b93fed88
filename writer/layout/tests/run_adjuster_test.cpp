#include "writer/layout/run_adjuster.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "text/lines.h"
#include "writer/layout/border_extent.h"
#include "writer/layout/layout_attributes.h"
#include "writer/layout/tests/fake_options.h"
#include "writer/layout/tests/layout_test_support.h"
#include "writer/layout_font_classes.h"

namespace vynlayout::test {
namespace {

// Measures full-em characters one em wide and everything else 100 twips;
// metrics for a size of 200.
class FakeCalcer final : public IQCharSizeCalcer {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references); }
  ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--references); }
  HRESULT STDMETHODCALLTYPE GetFontMetrics(QAttrBag*, WCHAR, LayoutFontMetrics* out) override {
    out->metrics = FontMetrics{};
    out->metrics.size = 200;
    out->metrics.ascent = 160;
    out->metrics.descent = 40;
    out->metrics.lineHeight = 220;
    out->metrics.externalLeading = 20;
    ++metricsCalls;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetCharWidths(QAttrBag* bag, const WCHAR* text, int count, int* widths) override {
    const LONG size = readLong(bag, kChpSize);
    for (int i = 0; i < count; ++i) {
      const int fontClass = layout_font_classes::FontClassOf(text[i]);
      widths[i] = fontClass == layout_font_classes::kFontClassEastAsian ? size : 100;
    }
    ++widthCalls;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetGlyphBearing(QAttrBag*, WCHAR, int*) override { return E_NOTIMPL; }

  LONG references = 1;
  int metricsCalls = 0;
  int widthCalls = 0;
};

// A run of the line engine over its own text and records.
struct TestRun {
  TestRun(LONG kind, std::u16string characters, QAttrBag* bag, std::vector<LONG> advances = {})
      : text(std::move(characters)), records(text.size()) {
    run.kind = kind;
    run.text = text.data();
    run.count = static_cast<LONG>(text.size());
    run.properties = bag;
    run.metrics = records.data();
    for (std::size_t i = 0; i < advances.size() && i < records.size(); ++i) {
      const auto v = static_cast<uint16_t>(advances[i]);
      records[i] = CharMetrics{v, v, v, v, 0, 0, {}};
    }
  }
  std::vector<LONG> word(int n) const {
    std::vector<LONG> out;
    for (const CharMetrics& m : records) {
      const LONG values[6] = {m.advance, m.squeeze, m.startAdvance, m.endAdvance, m.offset, m.startOffset};
      out.push_back(values[n]);
    }
    return out;
  }
  std::u16string text;
  std::vector<CharMetrics> records;
  LayoutRun run = {};
};

class RunAdjusterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_units = makeFixedCharUnits(210);
    create(nullptr);
  }
  void TearDown() override {
    EXPECT_EQ(adjuster->Release(), 0u);
    EXPECT_EQ(western.references, 1);
    EXPECT_EQ(eastAsian.references, 1);
    releaseCharUnits(m_units);
  }
  void create(IQAttributeSet* options) {
    if (adjuster) adjuster->Release();
    ASSERT_EQ(createRunAdjuster(m_units, options, &western, &eastAsian, nullptr, nullptr, &adjuster), S_OK);
  }
  void section(LONG type, LONG charSpacing = 0) {
    Bag bag(sectionTable(), {{kSepGridType, static_cast<AttrValue>(type)},
                             {kSepGridCharSpacing, static_cast<AttrValue>(charSpacing)},
                             {kSepLinePitch, 312}});
    EXPECT_EQ(adjuster->SetSection(bag), S_OK);
  }

  FakeCalcer western, eastAsian;
  IQCharUnitConverter* m_units = nullptr;
  IQRunAdjuster* adjuster = nullptr;
  ParagraphFormat paragraph = {};
};

Bag chineseBag(std::initializer_list<std::pair<DWORD, AttrValue>> more = {}) {
  Bag bag(charTable(), {{kChpSize, 210}, {kChpEastAsianLanguage, 2052}, {kChpKerning, 1}});
  for (const auto& [id, value] : more) bag.set(id, value);
  return bag;
}

TEST(BorderTypeExtent, OneSideOfEachType) {
  struct Case {
    LONG type, width, expected;
  };
  const Case cases[] = {{19, 0, 90},  {19, 999, 90}, {21, 59, 15}, {21, 60, 30}, {22, 10, 15}, {14, 15, 28},
                        {12, 15, 14}, {13, 16, 16},  {9, 5, 30},   {10, 5, 30},  {11, 1, 60},  {17, 1, 60},
                        {15, 1, 45},  {16, 1, 45},   {18, 1, 45},  {1, 15, 0},   {20, 15, 0},  {0, 15, 0}};
  for (const Case& c : cases) EXPECT_EQ(BorderTypeExtent(c.type, c.width), c.expected) << c.type << "," << c.width;
}

TEST_F(RunAdjusterTest, SpecialRunsMeasureLineAndParagraphEndsOnly) {
  Bag bag(charTable(), {{kChpSize, 200}});
  struct Case {
    LONG kind;
    char16_t ch;
    LONG width;
  };
  for (const Case& c : {Case{0x1100, 13, 120}, Case{0x1100, 9, 0}, Case{0x1200, 11, 120}, Case{0x1300, 13, 120}}) {
    TestRun run(c.kind, std::u16string(1, c.ch), bag, {77});
    run.records[0].offset = 9;
    EXPECT_EQ(adjuster->MeasureRun(&run.run, &paragraph), S_OK);
    for (int w = 0; w < 4; ++w) EXPECT_EQ(run.word(w)[0], c.width) << c.kind << " " << int(c.ch);
    EXPECT_EQ(run.word(4)[0], 0);
  }
  EXPECT_EQ(western.widthCalls, 0);
}

TEST_F(RunAdjusterTest, CharacterSpacingCountsTwiceForEastAsianText) {
  struct Case {
    LONG kind;
    std::u16string text;
    LONG spacing;
    std::vector<LONG> expected;
  };
  const Case cases[] = {
      {1, u"\u4E2D\u6587", 20, {250, 250}},  // 210 + 2 × 20
      {3, u"ab", 20, {140, 140}},            // measured by the Western calculator, spaced as East Asian
      {0, u"ab", 20, {120, 120}},
      {2, u"ab", 20, {120, 120}},            // the other font has no CJK face here
      {0, u"ab", -150, {1, 1}},              // never below 1
      {0x1400, u" ", 0, {100}},
  };
  for (const Case& c : cases) {
    Bag bag(charTable(), {{kChpSize, 210}, {kChpSpacing, static_cast<AttrValue>(c.spacing)}});
    TestRun run(c.kind, c.text, bag);
    run.records[0].offset = 5;
    run.records[0].startOffset = 6;
    EXPECT_EQ(adjuster->MeasureRun(&run.run, &paragraph), S_OK);
    for (int w = 0; w < 4; ++w) EXPECT_EQ(run.word(w), c.expected) << c.kind << " w" << w;
    EXPECT_EQ(run.word(4)[0], 0);
    EXPECT_EQ(run.word(5)[0], 0);
  }
  EXPECT_EQ(eastAsian.widthCalls, 1);
}

TEST_F(RunAdjusterTest, HeightsFollowTheBaselineAlignment) {
  struct Case {
    LONG baseline;
    LONG above, below;
  };
  // Metrics: ascent 160, descent 40, height 220, external leading 20.
  const Case cases[] = {{0, 180, 60}, {4, 180, 60}, {1, 20, 220}, {2, 120, 120}, {3, 205, 35}, {7, 0, 240}};
  Bag bag(charTable(), {{kChpSize, 200}});
  for (const Case& c : cases) {
    paragraph.values[24] = c.baseline;
    TestRun run(0, u"a", bag);
    adjuster->MeasureRun(&run.run, &paragraph);
    EXPECT_EQ(run.run.metricValues[0], c.above) << c.baseline;
    EXPECT_EQ(run.run.metricValues[1], c.below) << c.baseline;
    EXPECT_EQ(run.run.metricValues[2], 240);
  }
}

TEST_F(RunAdjusterTest, RaisedTextAndCharacterBordersChangeTheExtents) {
  paragraph.values[24] = 4;
  struct Case {
    LONG kind, raise, borderType, borderWidth;
    LONG above, below, height;
  };
  const Case cases[] = {
      {0, 30, 0, 0, 210, 30, 240},    {0, -100, 0, 0, 80, 160, 240},  {0, 500, 0, 0, 680, 0, 240},
      {0x1400, 30, 0, 0, 180, 60, 240}, {0x1100, 30, 0, 0, 180, 60, 240},
      {0, 0, 19, 20, 200, 80, 240 + 2 * (90 + 20)},
      {1, 0, 21, 59, 239, 119, 240 + 2 * (15 + 59)},
  };
  for (const Case& c : cases) {
    Bag bag(charTable(), {{kChpSize, 200}, {kChpRaise, static_cast<AttrValue>(c.raise)}});
    if (c.borderType) {
      bag.set(kChpBorder, 1)
          .set(kChpBorderType, static_cast<AttrValue>(c.borderType))
          .set(kChpBorderWidth, static_cast<AttrValue>(c.borderWidth));
    }
    TestRun run(c.kind, c.kind == 0x1100 ? u"\t" : u"a", bag);
    adjuster->MeasureRun(&run.run, &paragraph);
    EXPECT_EQ(run.run.metricValues[0], c.above) << c.kind << " " << c.raise;
    EXPECT_EQ(run.run.metricValues[1], c.below);
    EXPECT_EQ(run.run.metricValues[2], c.height);
  }
  EXPECT_GT(eastAsian.metricsCalls, 0);
}

// An inline object of a given height.
class FakeObject final : public IQFloatingObject {
 public:
  explicit FakeObject(LONG height) : m_height(height) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (iid == IID_IQFloatingObject) {
      *object = static_cast<IQFloatingObject*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references); }
  ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--references); }
  HRESULT STDMETHODCALLTYPE Draw(void*, LONG, LONG, void*) override { return E_NOTIMPL; }
  LONG STDMETHODCALLTYPE QueryPointKind(LONG, LONG, PointKindAnswer*) override { return 1; }
  LONG STDMETHODCALLTYPE PositionFromPoint(LONG, LONG, PointAnswer*) override { return 1; }
  LONG STDMETHODCALLTYPE CaretFromPosition(LONG, LONG, CaretRecord*) override { return 1; }
  HRESULT STDMETHODCALLTYPE GetExtent(LONG* x, LONG* y, LONG* width, LONG* height) override {
    *x = 1;
    *y = 2;
    *width = 3;
    *height = m_height;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetMargins(LONG*, LONG*, LONG*, LONG*) override { return E_NOTIMPL; }
  LONG STDMETHODCALLTYPE GetState() override { return 0; }
  HRESULT STDMETHODCALLTYPE GetLayoutRecord(FloatLayoutRecord*) override { return E_NOTIMPL; }
  LONG STDMETHODCALLTYPE GetKind() override { return 1; }
  HRESULT STDMETHODCALLTYPE SetPosition(LinePainter*, LONG, LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetPosition(LONG*, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetOriginOffset(LONG*, LONG*) override { return E_NOTIMPL; }
  LONG STDMETHODCALLTYPE GetWrapPolygon(WrapPoint*, LONG) override { return 0; }
  HRESULT STDMETHODCALLTYPE GetSize(LONG out[4]) override { return E_NOTIMPL; }

  LONG references = 1;

 private:
  LONG m_height;
};

TEST_F(RunAdjusterTest, ObjectExtentsFollowTheBaselineAlignment) {
  FakeObject object(300);
  Bag bag(charTable(), {{kChpRaise, 40}});
  struct Case {
    LONG baseline, above, below;
  };
  for (const Case& c : {Case{0, 340, -40}, Case{1, 40, 260}, Case{2, 190, 110}, Case{3, 340, -40}, Case{4, 340, -40},
                        Case{5, 40, -40}}) {
    paragraph.values[24] = c.baseline;
    int above = -1, below = -1;
    EXPECT_EQ(adjuster->GetObjectExtents(bag, &object, &above, &below, &paragraph), S_OK);
    EXPECT_EQ(above, c.above) << c.baseline;
    EXPECT_EQ(below, c.below) << c.baseline;
  }
  EXPECT_EQ(object.references, 1);
}

TEST_F(RunAdjusterTest, ObjectExtentsWithoutAnObjectAreTheRaiseOnly) {
  Bag bag(charTable(), {{kChpRaise, 40}});
  int above = -1, below = -1;
  EXPECT_EQ(adjuster->GetObjectExtents(bag, nullptr, &above, &below, &paragraph), S_OK);
  EXPECT_EQ(above, 40);
  EXPECT_EQ(below, -40);
}

TEST_F(RunAdjusterTest, ClosingMarksBeforePunctuationAreHalved) {
  Bag bag = chineseBag();
  TestRun run(1, u"\u3002\uFF0C", bag, {210, 210});
  EXPECT_EQ(adjuster->AdjustRun(nullptr, &run.run, nullptr, &paragraph), S_OK);
  for (int w = 0; w < 4; ++w) EXPECT_EQ(run.word(w)[0], 105) << "w" << w;
  // The last one has no next character: only its further widths narrow.
  EXPECT_EQ(run.word(0)[1], 210);
  EXPECT_EQ(run.word(1)[1], 105);
  EXPECT_EQ(run.word(3)[1], 105);
}

TEST_F(RunAdjusterTest, CompressionNeedsChineseKernedEastAsianText) {
  struct Case {
    DWORD language;
    LONG kerning;
    LONG expectedW0;
  };
  for (const Case& c : {Case{2052, 1, 105}, Case{1041, 1, 210}, Case{2052, 0, 210}, Case{4, 1, 105}}) {
    Bag bag = chineseBag({{kChpEastAsianLanguage, c.language}, {kChpKerning, static_cast<AttrValue>(c.kerning)}});
    TestRun run(1, u"\u3002\uFF0C", bag, {210, 210});
    adjuster->AdjustRun(nullptr, &run.run, nullptr, &paragraph);
    EXPECT_EQ(run.word(0)[0], c.expectedW0) << c.language << " " << c.kerning;
  }
}

TEST_F(RunAdjusterTest, AnOpeningMarkAfterAnotherMovesLeft) {
  Bag bag = chineseBag();
  for (const std::u16string& text : {std::u16string(u"\u300C\u300C"), std::u16string(u"\u300C\u300C\u4E2D")}) {
    TestRun run(1, text, bag, {210, 210, 210});
    adjuster->AdjustRun(nullptr, &run.run, nullptr, &paragraph);
    EXPECT_EQ(run.word(0)[1], 105);
    EXPECT_EQ(run.word(1)[1], 105);
    EXPECT_EQ(run.word(1)[0], 105);
    EXPECT_EQ(run.word(3)[1], 105);
    EXPECT_EQ(run.word(4)[1], -105);
    EXPECT_EQ(run.word(5)[1], -105);
    EXPECT_EQ(run.word(0)[0], 210) << "the first has no opening mark before it";
  }
  // Across runs: the previous run's last character and bag.
  TestRun previous(1, u"\u300C", bag, {210});
  TestRun run(1, u"\u300C", bag, {210});
  adjuster->AdjustRun(&previous.run, &run.run, nullptr, &paragraph);
  EXPECT_EQ(run.word(0)[0], 105);
  Bag unkerned = chineseBag({{kChpKerning, 0}});
  TestRun other(1, u"\u300C", unkerned, {210});
  TestRun again(1, u"\u300C", bag, {210});
  adjuster->AdjustRun(&other.run, &again.run, nullptr, &paragraph);
  EXPECT_EQ(again.word(0)[0], 210) << "a different bag before must be kerned too";
}

TEST_F(RunAdjusterTest, ClosingMarkBeforeTheNextRunsPunctuation) {
  Bag bag = chineseBag();
  TestRun run(1, u"\u4E2D\u3002", bag, {210, 210});
  TestRun next(1, u"\u300C", bag, {210});
  adjuster->AdjustRun(nullptr, &run.run, &next.run, &paragraph);
  EXPECT_EQ(run.word(0)[1], 105);
  EXPECT_EQ(run.word(2)[1], 105);
}

TEST_F(RunAdjusterTest, RoomBetweenIdeographsAndLatinLettersOrDigits) {
  struct Case {
    int field;
    std::u16string first, second;
    LONG spacing;
    LONG grid;
    LONG w0, w1, w2;
  };
  const Case cases[] = {
      {21, u"\u4E2D", u"A", 0, 0, 262, 236, 262},   // 210 / 4 = 52, w1 grows by 26
      {21, u"A", u"\u4E2D", 0, 0, 262, 236, 262},
      {21, u"\u4E2D", u"1", 0, 0, 210, 210, 210},   // digits need field 22
      {22, u"\u4E2D", u"1", 0, 0, 262, 236, 262},
      {21, u"\u4E2D", u"A", 7, 0, 266, 240, 266},   // + ceil(3.5) = 4
      {21, u"\u4E2D", u"A", 0, 7, 210, 210, 210},   // skipped on grid type 7
      {21, u"\u3002", u"A", 0, 0, 210, 210, 210},   // U+3002 is not a full-em block
  };
  for (const Case& c : cases) {
    create(nullptr);
    section(c.grid);
    ParagraphFormat format = {};
    format.values[c.field] = 1;
    Bag bag(charTable(), {{kChpSize, 210}, {kChpSpacing, static_cast<AttrValue>(c.spacing)}});
    TestRun run(c.first[0] == u'A' ? 0 : 1, c.first, bag, {210});
    TestRun next(c.second[0] == u'A' || c.second[0] == u'1' ? 0 : 1, c.second, bag, {210});
    adjuster->AdjustRun(nullptr, &run.run, &next.run, &format);
    EXPECT_EQ(run.word(0)[0], c.w0) << c.field << " " << c.spacing << " " << c.grid;
    EXPECT_EQ(run.word(1)[0], c.w1);
    EXPECT_EQ(run.word(2)[0], c.w2);
  }
}

TEST_F(RunAdjusterTest, CharacterBordersWidenTheRunEnds) {
  Bag bag(charTable(), {{kChpSize, 200}, {kChpBorder, 1}, {kChpBorderType, 1}, {kChpBorderWidth, 10}});
  TestRun run(0, u"abc", bag, {100, 100, 100});
  adjuster->AdjustRun(nullptr, &run.run, nullptr, &paragraph);
  EXPECT_EQ(run.word(0), (std::vector<LONG>{110, 100, 110}));
  EXPECT_EQ(run.word(1), (std::vector<LONG>{110, 100, 110}));
  EXPECT_EQ(run.word(2), (std::vector<LONG>{110, 110, 120}));
  EXPECT_EQ(run.word(3), (std::vector<LONG>{120, 110, 110}));
  EXPECT_EQ(run.word(4), (std::vector<LONG>{10, 0, 0}));
  EXPECT_EQ(run.word(5), (std::vector<LONG>{10, 10, 10}));
  // The same border on both sides: the ends stay open.
  TestRun before(0, u"x", bag, {100});
  TestRun middle(0, u"y", bag, {100});
  TestRun after(0, u"z", bag, {100});
  adjuster->AdjustRun(&before.run, &middle.run, &after.run, &paragraph);
  EXPECT_EQ(middle.word(0)[0], 100);
  // A single record closed on both sides.
  TestRun single(0, u"q", bag, {100});
  adjuster->AdjustRun(nullptr, &single.run, nullptr, &paragraph);
  EXPECT_EQ(single.word(0)[0], 120);
  EXPECT_EQ(single.word(2)[0], 120);
  EXPECT_EQ(single.word(3)[0], 120);
}

TEST_F(RunAdjusterTest, GridType7SnapsEastAsianCharactersToCells) {
  section(7);
  Bag bag = chineseBag({{kChpSnapToCharGrid, 1}});
  TestRun run(1, u"\u4E2D\u3002", bag, {200, 210});
  run.records[0].offset = 3;
  adjuster->AdjustRun(nullptr, &run.run, nullptr, &paragraph);
  EXPECT_EQ(run.word(0)[0], 210);
  EXPECT_EQ(run.word(1)[0], 210);
  EXPECT_EQ(run.word(2)[0], 210);
  EXPECT_EQ(run.word(4)[0], 8);
  EXPECT_EQ(run.word(5)[0], 5);
  EXPECT_EQ(run.word(1)[1], 210) << "no compression on grid type 7";
  TestRun western(0, u"ab", bag, {200, 200});
  adjuster->AdjustRun(nullptr, &western.run, nullptr, &paragraph);
  EXPECT_EQ(western.word(0)[0], 200);
}

TEST_F(RunAdjusterTest, GridType3WidensByTheShareOfEachKind) {
  struct Case {
    LONG kind, scaling;
    LONG w0, w1;
    LONG expected, expectedW1;
  };
  // Pitch 230 over a unit of 210: delta = trunc((230 / 210 - 1) × share) is
  // 20 for a unit, 10 for half a unit, 4 for a quarter.
  const Case cases[] = {
      {1, 100, 210, 210, 230, 230},  {0, 100, 100, 100, 110, 110},  {2, 100, 100, 50, 110, 55},
      {0x1100, 100, 0, 0, 20, 20},
      // Space runs are narrowed to half an em first; at its own scaling that is half a unit.
      {0x1400, 100, 300, 300, 115, 300 * 115 / 105}, {0x1400, 0, 300, 300, 109, 300 * 109 / 105},
  };
  for (const Case& c : cases) {
    create(nullptr);
    section(3, 4096);
    Bag bag(charTable(), {{kChpSize, 210}, {kChpSnapToCharGrid, 1}, {kChpScaling, static_cast<AttrValue>(c.scaling)}});
    TestRun run(c.kind, c.kind == 0x1400 ? u" " : u"x", bag, {c.w0});
    run.records[0].squeeze = static_cast<uint16_t>(c.w1);
    adjuster->AdjustRun(nullptr, &run.run, nullptr, &paragraph);
    EXPECT_EQ(run.word(0)[0], c.expected) << c.kind << " " << c.scaling;
    EXPECT_EQ(run.word(1)[0], c.expectedW1) << c.kind << " " << c.scaling;
    EXPECT_EQ(run.word(2)[0], c.w0 + c.expected - (c.kind == 0x1400 ? 105 : c.w0)) << c.kind;
  }
  // Without the snap attribute nothing moves.
  Bag loose(charTable(), {{kChpSize, 210}});
  TestRun run(1, u"x", loose, {210});
  adjuster->AdjustRun(nullptr, &run.run, nullptr, &paragraph);
  EXPECT_EQ(run.word(0)[0], 210);
}

TEST_F(RunAdjusterTest, SpaceRunsNarrowToHalfAnEm) {
  struct Case {
    LONG optionAllSpaces;
    LONG hint;
    std::u16string text;
    LONG scaling;
    LONG previousKind, nextKind;
    LONG expected;
  };
  const Case cases[] = {
      {1, 0, u" ", 0, 1, 1, 105},     {1, 0, u" ", 150, 1, 1, 157},   {1, 0, u"\u3000", 0, 1, 1, 300},
      {1, 0, u" ", 0, 0, 2, 300},     {1, 0, u" ", 0, 0, 1, 105},     {0, 0, u" ", 0, 1, 1, 300},
      {0, 1, u" ", 0, 1, 1, 105},
  };
  for (const Case& c : cases) {
    FakeOptions options;
    options.values[kOptionNarrowAllSpaces] = static_cast<AttrValue>(c.optionAllSpaces);
    options.values[kOptionCompressPunctuation] = 1;
    create(&options);
    Bag bag(charTable(), {{kChpSize, 210}, {kChpScaling, static_cast<AttrValue>(c.scaling)},
                          {kChpEastAsianHint, static_cast<AttrValue>(c.hint)}});
    TestRun previous(c.previousKind, u"a", bag, {100});
    TestRun space(0x1400, c.text, bag, {300});
    TestRun next(c.nextKind, u"b", bag, {100});
    adjuster->AdjustRun(&previous.run, &space.run, &next.run, &paragraph);
    EXPECT_EQ(space.word(0)[0], c.expected) << c.optionAllSpaces << c.hint << c.scaling << c.previousKind;
    create(nullptr);
  }
}

TEST_F(RunAdjusterTest, TheCompressionOptionSwitchesCompressionOff) {
  FakeOptions options;
  options.values[kOptionNarrowAllSpaces] = 1;
  options.values[kOptionCompressPunctuation] = 0;
  create(&options);
  Bag bag = chineseBag();
  TestRun run(1, u"\u3002\uFF0C", bag, {210, 210});
  adjuster->AdjustRun(nullptr, &run.run, nullptr, &paragraph);
  EXPECT_EQ(run.word(0)[0], 210);
  create(nullptr);
}

TEST_F(RunAdjusterTest, EmptyRunsAreLeftAlone) {
  Bag bag(charTable(), {{kChpSize, 210}});
  LayoutRun empty = {};
  empty.properties = bag;
  EXPECT_EQ(adjuster->MeasureRun(&empty, &paragraph), S_OK);
  EXPECT_EQ(adjuster->AdjustRun(nullptr, &empty, nullptr, &paragraph), S_OK);
  EXPECT_EQ(adjuster->MeasureRun(nullptr, &paragraph), E_POINTER);
}

}  // namespace
}  // namespace vynlayout::test
