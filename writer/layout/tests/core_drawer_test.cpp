#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "text/lines/line_painter.h"
#include "text/lines/stream_page.h"
#include "text/lines/tests/floating_object_double.h"
#include "writer/layout/core_drawer.h"
#include "writer/layout/layout_attributes.h"
#include "writer/layout.h"
#include "writer/layout/tests/drawer_doubles.h"
#include "writer/layout/tests/fake_options.h"

using namespace vynlayout;

namespace {

using vynlayout::test::ListedRun;
using vynlayout::test::ListedRuns;
using TestRun = ListedRun;

class Bag {
 public:
  Bag(std::initializer_list<std::pair<DWORD, AttrValue>> values) {
    AttrBagCreate(vynlayout::test::drawerBagTable(), &m_bag);
    for (const auto& [id, value] : values) AttrBagSet(m_bag, id, value);
  }
  ~Bag() { AttrBagRelease(m_bag); }
  Bag& SetBorder(DWORD id, LONG width, LONG style, LONG colour, WORD spacing) {
    const Border border{width, style, colour, spacing};
    void* buffer = QCountedBufferAlloc(sizeof border);
    std::memcpy(buffer, &border, sizeof border);
    EXPECT_EQ(AttrBagSet(m_bag, id, reinterpret_cast<AttrValue>(buffer)), S_OK);
    QCountedBufferRelease(buffer);
    return *this;
  }
  Bag(const Bag&) = delete;
  Bag& operator=(const Bag&) = delete;
  operator QAttrBag*() const { return m_bag; }

 private:
  QAttrBag* m_bag = nullptr;
};

// Fonts by index: 0 "Tahoma", 1 "SimSun", 2 "Courier"; metrics proportional
// to the size; no graphics fonts and no faces.
class FontTable final : public IQFontTable {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE GetFontCount(LONG* count) override {
    *count = 3;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE FindFont(const FontDescription* description, LONG* index) override {
    for (LONG i = 0; i < 3; ++i)
      if (std::u16string(description->name) == kNames[i]) *index = i;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetFontInfo(LONG index, FontDescription* description) override {
    if (index < 0 || index > 2) return E_INVALIDARG;
    *description = FontDescription{};
    std::u16string name = kNames[index];
    std::copy(name.begin(), name.end(), description->name);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetGraphicsFont(const FontRequest*, QGpFont** font) override {
    *font = nullptr;
    return E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE GetFontMetrics(const FontRequest* request, FontMetrics* m) override {
    const LONG z = request->size;
    *m = FontMetrics{z, z * 8 / 10, z * 2 / 10, z, z / 10, z / 20, 0, z * 3 / 10, z / 20};
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetFontFace(LONG, LONG, FontFaceRecord** face) override {
    *face = nullptr;
    return E_FAIL;
  }

 private:
  const std::u16string kNames[3] = {u"Tahoma", u"SimSun", u"Courier"};
};

struct GlyphCall {
  LONG x, y;
  WCHAR ch;
  LONG height, width;
  LONG escapement;
  std::u16string face;
  COLORREF colour;
};

// Records what would reach the device context.
class RecordingOutput final : public GlyphOutput {
 public:
  explicit RecordingOutput(std::vector<GlyphCall>* calls, std::vector<GlyphFont>* fonts) : m_calls(calls), m_fonts(fonts) {}
  bool Open(QGpGraphics*) override { return true; }
  void ClipTo(const RECT& r) override {
    Log() << "clip " << r.left << " " << r.top << " " << r.right << " " << r.bottom;
  }
  void SelectFont(const GlyphFont& font) override {
    m_font = font;
    m_fonts->push_back(font);
  }
  LONG AverageCharWidth() override { return 90; }
  void SetTextColour(COLORREF colour) override { m_colour = colour; }
  void Glyph(LONG x, LONG y, WCHAR ch) override {
    m_calls->push_back({x, y, ch, m_font.height, m_font.width, m_font.escapement, m_font.face, m_colour});
  }
  void Close() override {}

  void Fill(QGpGraphics*, const FillStyle& f, LONG x, LONG y, LONG w, LONG h) override {
    Log() << "fill " << (f.hatch ? "hatch " + std::to_string(f.hatchStyle) + " " : std::string()) << std::hex
          << f.fore << (f.hatch ? " " : "") << (f.hatch ? Hex(f.back) : std::string()) << std::dec << " " << x << " "
          << y << " " << w << " " << h;
  }
  void Underline(QGpGraphics*, INT style, ARGB colour, INT thickness, INT x1, INT x2, INT y) override {
    Log() << "underline " << style << " " << Hex(colour) << " " << thickness << " " << x1 << " " << x2 << " " << y;
  }
  void Rectangle(QGpGraphics*, INT style, ARGB colour, INT width, INT x, INT y, INT w, INT h) override {
    Log() << "rectangle " << style << " " << Hex(colour) << " " << width << " " << x << " " << y << " " << w << " " << h;
  }
  void Border(QGpGraphics*, const GdiBorder& b, INT x, INT y, INT w, INT h) override {
    Log() << "border " << b.left.style << b.right.style << b.top.style << b.bottom.style << " " << x << " " << y << " "
          << w << " " << h;
  }
  void HoriLine(QGpGraphics*, INT style, ARGB colour, INT width, INT x, INT y, INT length) override {
    Log() << "hline " << style << " " << Hex(colour) << " " << width << " " << x << " " << y << " " << length;
  }
  void Picture(QGpGraphics*, QGpImage* picture, LONG x, LONG y) override {
    Log() << "picture " << (picture == nullptr ? "none" : "set") << " " << x << " " << y;
  }
  LONG PictureHeight(QGpImage*) override { return 0; }
  void SquareOutline(QGpGraphics*, ARGB colour, LONG x, LONG y, LONG side) override {
    Log() << "square " << Hex(colour) << " " << x << " " << y << " " << side;
  }
  void Dot(QGpGraphics*, ARGB colour, LONG x, LONG y, LONG diameter) override {
    Log() << "dot " << Hex(colour) << " " << x << " " << y << " " << diameter;
  }
  double MeasureText(QGpGraphics*, const std::u16string& text, QGpFont*) override {
    return 90.0 * static_cast<double>(text.size());
  }
  void Text(QGpGraphics*, const std::u16string& text, QGpFont*, ARGB colour, LONG x, LONG y) override {
    std::string utf8;
    for (char16_t c : text) utf8 += c < 0x80 ? std::string(1, static_cast<char>(c)) : "U+" + std::to_string(c);
    Log() << "text " << utf8 << " " << Hex(colour) << " " << x << " " << y;
  }

  static inline std::vector<std::string>* log = nullptr;

 private:
  struct Line {
    std::ostringstream out;
    ~Line() {
      if (log) log->push_back(out.str());
    }
    template <typename T>
    Line& operator<<(const T& v) {
      out << v;
      return *this;
    }
    Line& operator<<(std::ios_base& (*f)(std::ios_base&)) {
      out << f;
      return *this;
    }
  };
  static Line Log() { return Line{}; }
  static std::string Hex(ARGB v) {
    std::ostringstream o;
    o << std::hex << v;
    return o.str();
  }
  std::vector<GlyphCall>* m_calls;
  std::vector<GlyphFont>* m_fonts;
  GlyphFont m_font;
  COLORREF m_colour = 0;
};

class CoreDrawerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(QGpStartup(0, &m_token), Ok);
    ASSERT_EQ(QGpCreateBitmapFromScan0(100, 100, 0, PixelFormat32bppARGB, nullptr, &bitmap), Ok);
    ASSERT_EQ(QGpGetImageGraphicsContext(bitmap, &g), Ok);
    ASSERT_EQ(QGpSetPageUnit(g, UnitPixel), Ok);
    page = textengine::NewStreamPage();
    column = new LinePainter(page, 0);
    page->columns.push_back(column);
    page->cursor = 1;
    SetColumn(0, 9000, 9000);
    RecordingOutput::log = &log;
    ASSERT_EQ(CreateCoreDrawer(nullptr, nullptr, &fonts, std::make_unique<RecordingOutput>(&glyphs, &selected),
                               &drawer),
              S_OK);
  }
  void TearDown() override {
    RecordingOutput::log = nullptr;
    drawer->Release();
    textengine::DestroyStreamPage(page);
    QGpDeleteGraphics(g);
    QGpDisposeImage(bitmap);
    QGpShutdown(m_token);
  }

  void SetColumn(LONG direction, LONG width, LONG height) {
    column->Reset(ColumnBox{0, 0, width, height, direction, 0, nullptr, nullptr, 0}, nullptr);
    ColumnRect view{0, 0, width, height};
    column->SetViewRect(&view);
  }

  struct TestLine {
    std::vector<TestRun> runs;
    QAttrBag* paragraph = nullptr;
    LONG lineKind = 0;
    LONG y = 0;
    LONG spaceBelow = 0;
    LONG width = 9000;
  };
  // Draws lines of runs 400 high whose boundaries step by 200 from 100 in one
  // column; the line box is 9000 wide.
  void DrawLines(std::vector<TestLine> lines, PaintContext* context = nullptr) {
    ColumnPaintRecord record{column, nullptr, context};
    drawer->BeginColumn(g, 0, 0, &record);
    for (TestLine& l : lines) {
      LONG n = 0;
      for (const auto& r : l.runs) n += static_cast<LONG>(r.text.size());
      xs.clear();
      for (LONG i = 0; i <= n; ++i) xs.push_back(100 + 200 * i);
      ListedRuns list(&l.runs, l.paragraph);
      LineDrawRecord line{&list, n, 0, l.spaceBelow, 0, l.y, l.width, 400, xs.data(), l.lineKind, 0, 9000, context};
      drawer->DrawLine(g, &line);
    }
    drawer->EndColumn(g);
  }
  void DrawLine(std::vector<TestRun> runs, PaintContext* context = nullptr) {
    std::vector<TestLine> lines(1);
    lines[0].runs = std::move(runs);
    DrawLines(std::move(lines), context);
  }
  // The recorded calls that start with a word.
  std::vector<std::string> Calls(const std::string& word) const {
    std::vector<std::string> out;
    for (const auto& c : log)
      if (c.rfind(word + " ", 0) == 0) out.push_back(c);
    return out;
  }

  QGpImage* bitmap = nullptr;
  QGpGraphics* g = nullptr;
  StreamPage* page = nullptr;
  LinePainter* column = nullptr;
  FontTable fonts;
  std::vector<GlyphCall> glyphs;
  std::vector<GlyphFont> selected;
  std::vector<LONG> xs;
  std::vector<std::string> log;
  IQCoreDrawer* drawer = nullptr;

 private:
  ULONG_PTR m_token = 0;
};

using vynlayout::test::worldTransform;

TEST(ColumnMatrixTest, SixDirections) {
  struct Case {
    LONG direction, flags;
    std::array<float, 6> matrix;
  };
  // Begun at (100, 200) with W 20000 and H 3000.
  const Case cases[] = {
      {0, 0, {1, 0, 0, 1, 100, 200}},          {1, 0, {0, 1, -1, 0, 3100, 200}},
      {5, 0, {0, 1, -1, 0, 3100, 200}},        {2, 0, {-1, 0, 0, 1, 20100, 200}},
      {3, 0, {0, -1, 1, 0, 100, 20200}},       {7, 0, {0, -1, -1, 0, 3100, 20200}},
      {9, 0, {0, 1, -1, 0, 3100, 200}},        {1, 0x200000, {1, 0, 0, 1, 100, 200}},
      {4, 0, {1, 0, 0, 1, 100, 200}},
  };
  for (const Case& c : cases) {
    std::array<float, 6> m{};
    ColumnMatrix(c.direction, c.flags, 100, 200, 20000, 3000, m.data());
    EXPECT_EQ(m, c.matrix) << c.direction << " " << c.flags;
  }
}

TEST_F(CoreDrawerTest, VerticalColumnMatrixOnTheGraphicsAndBack) {
  SetColumn(1, 3000, 20000);
  ColumnPaintRecord record{column, nullptr, nullptr};
  drawer->BeginColumn(g, 100, 200, &record);
  const auto e = worldTransform(g);
  EXPECT_EQ(e, (std::array<float, 6>{0, 1, -1, 0, 3100, 200}));
  // Column point (0, 0) and (0, 1000).
  EXPECT_EQ(0 * e[0] + 0 * e[2] + e[4], 3100);
  EXPECT_EQ(0 * e[0] + 1000 * e[2] + e[4], 2100);
  EXPECT_EQ(0 * e[1] + 1000 * e[3] + e[5], 200);
  drawer->EndColumn(g);
  EXPECT_EQ(worldTransform(g), (std::array<float, 6>{1, 0, 0, 1, 0, 0}));
}

TEST_F(CoreDrawerTest, EveryCharacterOnceAtItsBoundaryOnTheBaseline) {
  SetColumn(0, 9000, 9000);
  Bag latin{{kChpFontAscii, 0}, {kChpSize, 200}};
  Bag chinese{{kChpFontEastAsian, 1}, {kChpSize, 200}};
  DrawLine({{kRunAscii, u"ab", latin}, {kRunEastAsian, u"汉字", chinese}});
  ASSERT_EQ(glyphs.size(), 4u);
  const std::u16string chars = u"ab汉字";
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(glyphs[i].ch, chars[i]);
    EXPECT_EQ(glyphs[i].x, 100 + 200 * static_cast<LONG>(i));
    EXPECT_EQ(glyphs[i].y, 160);  // ascent 200 - 40 from the line top
    EXPECT_EQ(glyphs[i].height, -200);
    EXPECT_EQ(glyphs[i].escapement, 0);
  }
  EXPECT_EQ(glyphs[0].face, u"Tahoma");
  EXPECT_EQ(glyphs[2].face, u"SimSun");
}

TEST_F(CoreDrawerTest, SuperscriptAndSmallCapitalSizes) {
  SetColumn(0, 9000, 9000);
  struct Case {
    const char* name;
    LONG code;
    std::u16string text;
    DWORD id;
    AttrValue value;
    std::u16string drawn;
    std::vector<LONG> heights;
  };
  const Case cases[] = {
      {"East Asian superscript", kRunEastAsian, u"汉", kChpSuperSub, 1, u"汉", {-100}},
      {"Latin superscript", kRunAscii, u"x", kChpSuperSub, 1, u"x", {-130}},
      {"Latin subscript", kRunAscii, u"x", kChpSuperSub, static_cast<AttrValue>(-1), u"x", {-130}},
      {"small capitals from a small letter", kRunAscii, u"b", kChpCaps, 1, u"B", {-160}},
      {"small capitals keep a capital", kRunAscii, u"A", kChpCaps, 1, u"A", {-200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    glyphs.clear();
    Bag bag{{kChpSize, 200}, {kChpFontEastAsian, 1}, {c.id, c.value}};
    DrawLine({{c.code, c.text, bag}});
    ASSERT_EQ(glyphs.size(), c.drawn.size());
    for (size_t i = 0; i < glyphs.size(); ++i) {
      EXPECT_EQ(glyphs[i].ch, c.drawn[i]);
      EXPECT_EQ(glyphs[i].height, c.heights[i]);
    }
  }
}

TEST_F(CoreDrawerTest, ScriptRunsMoveTheirBaseline) {
  SetColumn(0, 9000, 9000);
  // Ascent word 160 of a 200 font: superscript Latin rises by 35 % of it,
  // subscript falls by 65 %; the ascent of the run loses 35 % of 200 for a
  // subscript.
  Bag up{{kChpSize, 200}, {kChpSuperSub, 1}};
  Bag down{{kChpSize, 200}, {kChpSuperSub, static_cast<AttrValue>(-1)}};
  DrawLine({{kRunAscii, u"u", up}, {kRunAscii, u"d", down}});
  ASSERT_EQ(glyphs.size(), 2u);
  EXPECT_EQ(glyphs[0].y, 160 - 56);
  EXPECT_EQ(glyphs[1].y, 160 - 70 + 104);
}

TEST_F(CoreDrawerTest, TextColours) {
  SetColumn(0, 9000, 9000);
  struct Case {
    DWORD colour;
    LONG dimmed;
    COLORREF device;
  };
  const Case cases[] = {
      {8, 0, GetSysColor(8) & 0xFFFFFF},
      {0xFF000000, 1, 0x7F7F7F},
      {0xFF0000FF, 0, 0xFF0000},  // blue in ARGB is the high byte for the device
      {0xFF123456, 0, 0x563412},
  };
  for (const Case& c : cases) {
    glyphs.clear();
    Bag bag{{kChpSize, 200}, {0xE000000C, c.colour}};
    PaintContext context{};
    context.words[kPaintDimming] = c.dimmed;
    DrawLine({{kRunAscii, u"c", bag}}, &context);
    ASSERT_EQ(glyphs.size(), 1u);
    EXPECT_EQ(glyphs[0].colour, c.device) << std::hex << c.colour;
  }
}

TEST_F(CoreDrawerTest, HorizontalScaleRemakesTheFontOnlyWhenNot100) {
  SetColumn(0, 9000, 9000);
  for (LONG scale : {0, 100, 50, 200}) {
    selected.clear();
    Bag bag{{kChpSize, 200}, {kChpScaling, static_cast<AttrValue>(scale)}};
    DrawLine({{kRunAscii, u"s", bag}});
    const bool scaled = scale != 0 && scale != 100;
    ASSERT_EQ(selected.size(), scaled ? 2u : 1u) << scale;
    EXPECT_EQ(selected.back().width, scaled ? 90 * scale / 100 : 0) << scale;
  }
}

TEST_F(CoreDrawerTest, VerticalEastAsianRunsAskForTheTurnedFace) {
  struct Case {
    LONG direction;
    LONG code;
    std::u16string face;
  };
  for (Case c : {Case{1 | 8, kRunEastAsian, u"@SimSun"}, Case{1, kRunEastAsian, u"SimSun"},
                 Case{1 | 8, kRunAscii, u"Tahoma"}, Case{5 | 8, kRunAmbiguous, u"@SimSun"}}) {
    SetColumn(c.direction, 9000, 9000);
    glyphs.clear();
    Bag bag{{kChpSize, 200}, {kChpFontEastAsian, 1}};
    DrawLine({{c.code, c.code == kRunAscii ? u"a" : u"汉", bag}});
    ASSERT_EQ(glyphs.size(), 1u);
    EXPECT_EQ(glyphs[0].face, c.face) << c.direction;
    // A turned column's transform draws with an escapement of -900.
    EXPECT_EQ(glyphs[0].escapement, -900);
  }
}

TEST(CoreDrawerRules, AscentsAndBaselines) {
  const FontMetrics m{200, 160, 40, 200, 20, 10, 10, 60, 10};
  EXPECT_EQ(AlignedAscent(m, 0), 160);
  EXPECT_EQ(AlignedAscent(m, 4), 160);
  EXPECT_EQ(AlignedAscent(m, 1), 0);
  EXPECT_EQ(AlignedAscent(m, 2), 105);
  EXPECT_EQ(AlignedAscent(m, 3), 182);  // 200 + 10 - 25 - 2.1
  EXPECT_EQ(AlignedAscent(m, 9), 0);
  EXPECT_EQ(LineBaseline(400, 300, 240, 0), 240);
  EXPECT_EQ(LineBaseline(400, 300, 240, 1), 290);
  EXPECT_EQ(LineBaseline(400, 300, 240, 2), 340);
  EXPECT_EQ(LineBaseline(400, 300, 240, 3), 80);
  EXPECT_EQ(LineBaseline(400, 300, 240, 4), 200);
  EXPECT_EQ(LineBaseline(400, 300, 240, 5), 320);
  EXPECT_EQ(LineBaseline(400, 300, 240, 6), 0);
}

TEST(CoreDrawerRules, DimmedFillColours) {
  EXPECT_EQ(DimmedColour(nullptr, 0xFF0000FF, true), 0x7F0000FFu);
  EXPECT_EQ(DimmedColour(nullptr, 0x010000FF, true), 0x010000FFu);
  EXPECT_EQ(DimmedColour(nullptr, 0xFF0000FF, false), 0xFF0000FFu);
}

TEST(CoreDrawerRules, ExportMakesACountedDrawer) {
  IQCoreDrawer* drawer = nullptr;
  ASSERT_EQ(_TxCreateCoreDrawer(nullptr, nullptr, nullptr, &drawer), S_OK);
  ASSERT_NE(drawer, nullptr);
  void* same = nullptr;
  EXPECT_EQ(drawer->QueryInterface(IID_IQCoreDrawer, &same), S_OK);
  EXPECT_EQ(same, drawer);
  EXPECT_EQ(drawer->Release(), 1u);
  EXPECT_EQ(drawer->Release(), 0u);
}

TEST_F(CoreDrawerTest, EmphasisMarksBySizeAgainstThePixel) {
  // With twips as the page unit one pixel of the 96-dpi image is 15 twips.
  ASSERT_EQ(QGpSetPageUnit(g, UnitPoint), Ok);
  ASSERT_EQ(QGpSetPageScale(g, 0.05f), Ok);
  struct Case {
    LONG size;
    std::vector<std::string> marks;
  };
  // Metrics of size z: ascent 0.8z, descent 0.2z, line height z, underline
  // position 0.1z and thickness 0.05z. The mark's y is e / 2 + 2 × 0.8z +
  // 0.1z + 0.05z - 0.8z below the reference y (0).
  const Case cases[] = {
      {100, {"square ff0000ff 194 98 15", "square ff0000ff 394 98 15"}},
      {400, {"dot ff0000ff 148 367 52", "dot ff0000ff 348 367 52"}},
  };
  for (const Case& c : cases) {
    log.clear();
    Bag bag{{kChpSize, static_cast<AttrValue>(c.size)}, {0xE0000013, 3}, {0xE0000015, 0xFF0000FF}};
    DrawLine({{kRunAscii, u"ab", bag}});
    EXPECT_EQ(Calls("square").size() + Calls("dot").size(), 2u);
    std::vector<std::string> marks = Calls("square");
    for (const auto& d : Calls("dot")) marks.push_back(d);
    EXPECT_EQ(marks, c.marks) << c.size;
  }
}

// ---- Decorations -------------------------------------------------------------

constexpr AttrValue kWhiteNone = 0x00FFFFFF;

TEST_F(CoreDrawerTest, AdjacentUnderlinesMergeUntilTheColourChanges) {
  struct Case {
    const char* name;
    AttrValue secondColour;
    LONG kind;
    std::vector<std::string> underlines;
  };
  const Case cases[] = {
      {"same colour", 0, 1, {"underline 1 ff000000 10 100 900 180"}},
      {"colour change", 0xFFFF0000, 1, {"underline 1 ff000000 10 100 500 180", "underline 1 ffff0000 10 500 900 180"}},
      {"double", 0, 3, {"underline 3 ff000000 10 100 900 180"}},
      {"thick, higher and doubled", 0, 6, {"underline 6 ff000000 20 100 900 165"}},
      {"beyond the table", 0, 25, {"underline 0 ff000000 10 100 900 180"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    Bag first{{kChpSize, 200}, {0xE000000C, 0xFF000000}, {0xE000000F, 1}, {0xE0000010, static_cast<AttrValue>(c.kind)}};
    Bag second{{kChpSize, 200},
               {0xE000000C, 0xFF000000},
               {0xE000000F, 1},
               {0xE0000010, static_cast<AttrValue>(c.kind)},
               {0xE0000011, c.secondColour}};
    DrawLine({{kRunAscii, u"ab", first}, {kRunAscii, u"cd", second}});
    EXPECT_EQ(Calls("underline"), c.underlines);
  }
}

TEST_F(CoreDrawerTest, WordUnderlineLeavesSpacesAndTabsOut) {
  Bag words{{kChpSize, 200}, {0xE000000C, 0xFF000000}, {0xE000000F, 2}, {0xE0000010, 2}};
  DrawLine({{kRunAscii, u"ab", words}, {kRunSpace, u" ", words}, {kRunAscii, u"cd", words}, {kRunTab, u"\t", words},
            {kRunAscii, u"e", words}});
  EXPECT_EQ(Calls("underline"), (std::vector<std::string>{"underline 1 ff000000 10 100 500 180",
                                                          "underline 1 ff000000 10 700 1100 180",
                                                          "underline 1 ff000000 10 1300 1500 180"}));
}

TEST_F(CoreDrawerTest, HighlightAndCharacterShading) {
  vynlayout::test::FakeOptions view;
  view.values[0xE0030004] = 1;
  struct Case {
    const char* name;
    AttrValue highlight;
    LONG pattern;
    LONG dimmed;
    std::vector<std::string> fills;
  };
  const Case cases[] = {
      {"highlight", 0xFFFFFF00, 1, 0, {"fill ffffff00 100 0 400 200"}},
      {"no highlight lets the shading show", kWhiteNone, 1, 0, {"fill ff00ff00 100 0 400 200"}},
      {"pattern 0 on no colour draws nothing", kWhiteNone, 0, 0, {}},
      {"pattern 7 is hatch style 5", kWhiteNone, 7, 0, {"fill hatch 5 ff00ff00 ffffff 100 0 400 200"}},
      {"dimmed shading", kWhiteNone, 1, 1, {"fill 7f00ff00 100 0 400 200"}},
  };
  Bag paragraph{{0xE0000032, kWhiteNone}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    Bag bag{{kChpSize, 200},
            {0xE0000024, c.highlight},
            {0xE0000027, static_cast<AttrValue>(c.pattern)},
            {0xE0000028, kWhiteNone},
            {0xE0000026, 0xFF00FF00}};
    PaintContext context{};
    context.viewAttributes = &view;
    context.words[kPaintDimming] = c.dimmed;
    std::vector<TestLine> lines(1);
    lines[0].runs = {{kRunAscii, u"ab", bag}};
    lines[0].paragraph = paragraph;
    DrawLines(std::move(lines), &context);
    EXPECT_EQ(Calls("fill"), c.fills);
  }
}

TEST_F(CoreDrawerTest, ParagraphBordersJoinIntoBoxes) {
  struct Case {
    const char* name;
    LONG secondTopStyle;
    LONG secondLeftWidth;
    size_t boxes;
  };
  const Case cases[] = {
      {"top styles differ", 3, 10, 1},
      {"left widths differ", 1, 20, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    Bag first{{0xE0000032, kWhiteNone}};
    first.SetBorder(51, 10, 1, 8, 0).SetBorder(53, 10, 1, 8, 0);
    Bag second{{0xE0000032, kWhiteNone}};
    second.SetBorder(51, 10, static_cast<LONG>(c.secondTopStyle), 8, 0).SetBorder(53, c.secondLeftWidth, 1, 8, 0);
    Bag text{{kChpSize, 200}, {0xE0000028, kWhiteNone}};
    std::vector<TestLine> lines(2);
    lines[0] = {{{kRunAscii, u"a", text}}, first, 0xC, 0};
    lines[1] = {{{kRunAscii, u"b", text}}, second, 0xC, 400};
    DrawLines(std::move(lines));
    EXPECT_EQ(Calls("border").size(), c.boxes);
  }
}

TEST_F(CoreDrawerTest, BetweenLinesAtEachParagraphEndOfOneBox) {
  Bag paragraph{{0xE0000032, kWhiteNone}};
  paragraph.SetBorder(53, 10, 1, 0xFF000000, 0).SetBorder(54, 10, 1, 0xFF000000, 0).SetBorder(55, 10, 1, 0xFF000000, 0);
  Bag text{{kChpSize, 200}, {0xE0000028, kWhiteNone}};
  std::vector<TestLine> lines(3);
  for (LONG i = 0; i < 3; ++i) lines[static_cast<size_t>(i)] = {{{kRunAscii, u"p", text}}, paragraph, 0xC, 400 * i};
  DrawLines(std::move(lines));
  EXPECT_EQ(Calls("border"), (std::vector<std::string>{"border 1100 -5 -10 9010 1210"}));
  EXPECT_EQ(Calls("hline"), (std::vector<std::string>{"hline 1 ff000000 10 -5 395 9010", "hline 1 ff000000 10 -5 795 9010",
                                                      "hline 1 ff000000 10 -5 1195 9010"}));
}

TEST(CoreDrawerRules, UnderlineTableAndBorderRoom) {
  const INT styles[20] = {0, 1, 1, 3, 4, 0, 6, 7, 4, 9, 10, 11, 20, 23, 39, 55, 25, 26, 27, 43};
  for (LONG kind = 0; kind < 20; ++kind) EXPECT_EQ(UnderlineStyle(kind), styles[kind]) << kind;
  EXPECT_EQ(UnderlineStyle(-1), 0);
  EXPECT_EQ(UnderlineStyle(20), 0);
  struct Case {
    LONG style, width, extra;
  };
  for (Case c : {Case{9, 10, 30}, Case{11, 10, 60}, Case{12, 15, 14}, Case{14, 15, 28}, Case{16, 10, 45},
                 Case{19, 10, 90}, Case{20, 10, 0}, Case{21, 59, 15}, Case{22, 60, 30}, Case{1, 10, 0}}) {
    EXPECT_EQ(BorderExtra(c.style, c.width), c.extra) << c.style;
  }
}

// ---- Marks ---------------------------------------------------------------------

std::string Label(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) out += c < 0x80 ? std::string(1, static_cast<char>(c)) : "U+" + std::to_string(c);
  return out;
}

// Answers the section start of every position, or fails.
class DrawSupport final : public IQDrawSupport {
 public:
  explicit DrawSupport(LONG start, HRESULT result = S_OK) : m_start(start), m_result(result) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE SectionEndingAt(LONG, LONG record[4]) override {
    record[3] = m_start;
    return m_result;
  }

 private:
  LONG m_start;
  HRESULT m_result;
};

TEST_F(CoreDrawerTest, MarksByOptionAndPreview) {
  vynlayout::test::FakeOptions view;
  Bag bag{{kChpSize, 200}, {0xE0000028, kWhiteNone}};
  struct Case {
    const char* name;
    AttrValue marks;
    LONG preview;
    std::vector<std::string> pictures;
    size_t leaders;
    size_t dots;
    size_t breakLines;
  };
  const Case cases[] = {
      {"preview", 0x3F, 1, {}, 2, 0, 0},
      {"no marks", 0, 0, {}, 2, 0, 0},
      {"paragraph marks only", 4, 0, {"picture none 500 150"}, 2, 0, 2},
      {"everything", 0x3F, 0, {"picture none 200 118", "picture none 500 150"}, 2, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    view.values[0xE0030005] = c.marks;
    PaintContext context{};
    context.viewAttributes = &view;
    context.words[kPaintPreview] = c.preview;
    DrawLine({{kRunTab, u"\t", bag, u'.'},
              {kRunSpace, u" ", bag},
              {kRunParagraphEnd, u"\r", bag},
              {kRunBreakChar, u"\x0F", bag}},
             &context);
    EXPECT_EQ(Calls("picture"), c.pictures);
    size_t leaders = 0, labels = 0;
    for (const auto& t : Calls("text")) {
      leaders += t.rfind("text . ", 0) == 0;
      labels += t.rfind("text " + Label(u"分页符") + " 8 ", 0) == 0;
    }
    EXPECT_EQ(leaders, c.leaders);
    EXPECT_EQ(labels, c.breakLines == 0 ? 0u : 1u);
    size_t dots = 0;
    for (const auto& f : Calls("fill")) dots += f == "fill ff9b9b9b 390 90 20 20";
    EXPECT_EQ(dots, c.dots);
    EXPECT_EQ(Calls("hline").size(), c.breakLines);
  }
}

TEST_F(CoreDrawerTest, SectionBreakLabels) {
  vynlayout::test::FakeOptions view;
  view.values[0xE0030005] = 0x20;
  Bag bag{{kChpSize, 200}, {0xE0000028, kWhiteNone}};
  struct Case {
    LONG start;
    HRESULT result;
    std::u16string label;
  };
  for (Case c : {Case{0, S_OK, u"分节符(连续)"}, Case{1, S_OK, u"节的结尾"}, Case{2, S_OK, u"分节符(下一页)"},
                 Case{3, S_OK, u"分节符(偶数页)"}, Case{4, S_OK, u"分节符(奇数页)"}, Case{2, E_FAIL, u"节的结尾"}}) {
    log.clear();
    DrawSupport support(c.start, c.result);
    PaintContext context{};
    context.viewAttributes = &view;
    ColumnPaintRecord record{column, &support, &context};
    std::u16string text = u"\x0C";
    const std::vector<ListedRun> runs{{kRunBreakChar, text, bag}};
    ListedRuns list(&runs, nullptr);
    LONG bounds[2] = {100, 300};
    LineDrawRecord line{&list, 1, 0, 0, 0, 0, 9000, 400, bounds, 0, 0, 9000, &context};
    drawer->BeginColumn(g, 0, 0, &record);
    drawer->DrawLine(g, &line);
    drawer->EndColumn(g);
    const auto texts = Calls("text");
    ASSERT_EQ(texts.size(), 1u) << c.start;
    EXPECT_EQ(texts[0].rfind("text " + Label(c.label) + " ", 0), 0u) << c.start;
    EXPECT_EQ(Calls("hline").size(), 4u);  // two on each side
  }
}

TEST_F(CoreDrawerTest, ColumnBreakLabelThatDoesNotFitLeavesOneLine) {
  vynlayout::test::FakeOptions view;
  view.values[0xE0030005] = 0x3F;
  Bag bag{{kChpSize, 200}, {0xE0000028, kWhiteNone}};
  PaintContext context{};
  context.viewAttributes = &view;
  for (LONG width : {300, 9000}) {
    log.clear();
    std::vector<TestLine> lines(1);
    lines[0].runs = {{kRunBreakChar, u"\x0E", bag}};
    lines[0].width = width;
    DrawLines(std::move(lines), &context);
    if (width == 300) {
      EXPECT_EQ(Calls("hline"), (std::vector<std::string>{"hline 2 ff000000 1 100 400 200"}));
      EXPECT_TRUE(Calls("text").empty());
    } else {
      EXPECT_EQ(Calls("hline").size(), 2u);
      EXPECT_EQ(Calls("text").size(), 1u);
    }
  }
}

}  // namespace

namespace {

TEST(CoreDrawerRules, DeviceClipRectFollowsTheWorldTransform) {
  struct Case {
    const char* name;
    GpRect bounds;
    std::array<float, 6> e;
    RECT expected;
  };
  const Case cases[] = {
      {"identity", {10, 20, 300, 400}, {1, 0, 0, 1, 0, 0}, {10, 20, 310, 420}},
      {"moved", {10, 20, 300, 400}, {1, 0, 0, 1, 100, 200}, {110, 220, 410, 620}},
      // Direction 1 begun at (100, 200) in a column 3000 high: (x, y) lands at
      // (3100 - y, 200 + x).
      {"turned", {0, 0, 1000, 500}, {0, 1, -1, 0, 3100, 200}, {2600, 200, 3100, 1200}},
      {"mirrored", {0, 0, 100, 50}, {-1, 0, 0, 1, 500, 0}, {400, 0, 500, 50}},
      {"scaled up past the limit", {-4194304, -4194304, 8388608, 8388608}, {1000, 0, 0, 1000, 0, 0},
       {-(1 << 30), -(1 << 30), 1 << 30, 1 << 30}},
  };
  for (const Case& c : cases) {
    const RECT r = DeviceClipRect(c.bounds, c.e.data());
    EXPECT_EQ(r.left, c.expected.left) << c.name;
    EXPECT_EQ(r.top, c.expected.top) << c.name;
    EXPECT_EQ(r.right, c.expected.right) << c.name;
    EXPECT_EQ(r.bottom, c.expected.bottom) << c.name;
  }
}

// Each run's characters narrow the device context to the graphics clip seen
// through the column's transform.
TEST_F(CoreDrawerTest, CharactersKeepToTheGraphicsClip) {
  SetColumn(0, 9000, 9000);
  ASSERT_EQ(QGpSetClipRectI(g, 150, 0, 500, 300, CombineModeReplace), Ok);
  Bag latin{{kChpFontAscii, 0}, {kChpSize, 200}, {kPapLineSpacing, 0x800 | 2}};
  ColumnPaintRecord record{column, nullptr, nullptr};
  drawer->BeginColumn(g, 100, 0, &record);
  xs = {100, 300, 500};
  std::vector<TestRun> runs{{kRunAscii, u"ab", latin}};
  ListedRuns list(&runs, latin);
  LineDrawRecord line{&list, 2, 0, 0, 0, 0, 9000, 400, xs.data(), 0, 0, 9000, nullptr};
  drawer->DrawLine(g, &line);
  drawer->EndColumn(g);
  // The clip (150, 0)-(650, 300) is (50, 0)-(550, 300) in the column, and
  // the device context takes it back through the column's move by 100.
  EXPECT_EQ(Calls("clip"), (std::vector<std::string>{"clip 150 0 650 300"}));
  EXPECT_EQ(glyphs.size(), 2u);
}

TEST(CoreDrawerRules, FontQualityFromTheSmoothingSettings) {
  struct Case {
    BOOL smoothing;
    UINT type;
    BYTE quality;
  };
  const Case cases[] = {{FALSE, 0, 3}, {FALSE, kFontSmoothingClearType, 3}, {TRUE, 0, 4}, {TRUE, 1, 4},
                        {TRUE, kFontSmoothingClearType, 5}};
  for (const Case& c : cases) EXPECT_EQ(FontQualityFor(c.smoothing, c.type), c.quality) << c.smoothing << " " << c.type;
  // This system smooths fonts and names no ClearType.
  EXPECT_EQ(SystemFontQuality(), 4);
}

TEST_F(CoreDrawerTest, FontsTakeTheSystemsQuality) {
  Bag latin{{kChpFontAscii, 0}, {kChpSize, 200}, {0xE000001A, 50}};
  DrawLine({{kRunAscii, u"ab", latin}});
  ASSERT_EQ(selected.size(), 2u);  // made again for the scale
  for (const GlyphFont& font : selected) EXPECT_EQ(font.quality, SystemFontQuality());
}

// An object in a line draws itself at its run's start and reference y unless
// it reports state 1 or 2.
TEST_F(CoreDrawerTest, ObjectsInLinesDrawByTheirState) {
  struct Case {
    LONG state;
    bool drawn;
  };
  const Case cases[] = {{0, true}, {1, false}, {2, false}, {3, true}, {-1, true}};
  for (const Case& c : cases) {
    enginetest::FloatingObject object("inline", 2, 200, 300);
    object.state = c.state;
    Bag latin{{kChpFontAscii, 0}, {kChpSize, 200}};
    std::vector<TestLine> lines(1);
    lines[0].runs = {{kRunAscii, u"a", latin}, {kRunObject, u"\u0001", latin, 0, 0, &object}};
    lines[0].y = 1000;
    DrawLines(std::move(lines));
    if (c.drawn) {
      EXPECT_EQ(object.draws, (std::vector<std::pair<LONG, LONG>>{{300, 1000}})) << c.state;
    } else {
      EXPECT_TRUE(object.draws.empty()) << c.state;
    }
  }
}

// The mark pictures are the module's mark images while the render host's
// module is started, and none after it ends.
TEST_F(CoreDrawerTest, MarkPicturesComeFromTheModuleStart) {
  vynlayout::test::FakeOptions view;
  view.values[0xE0030005] = 0x3F;
  PaintContext context{};
  context.viewAttributes = &view;
  Bag bag{{kChpSize, 200}};
  struct Case {
    bool started;
    std::vector<std::string> pictures;
  };
  const Case cases[] = {{true, {"picture set 200 118", "picture set 500 150"}},
                        {false, {"picture none 200 118", "picture none 500 150"}}};
  for (const Case& c : cases) {
    log.clear();
    if (c.started) ASSERT_EQ(_TxInitRenderHost(0), S_OK);
    DrawLine({{kRunTab, u"\t", bag, u'.'}, {kRunSpace, u" ", bag}, {kRunParagraphEnd, u"\r", bag}}, &context);
    if (c.started) ASSERT_EQ(_TxTermRenderHost(), S_OK);
    EXPECT_EQ(Calls("picture"), c.pictures) << c.started;
  }
}

}  // namespace
