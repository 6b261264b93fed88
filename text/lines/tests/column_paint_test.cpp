#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "graphics/qgdi.h"
#include "text/lines/line_painter.h"
#include "text/lines/line_record.h"
#include "text/lines/stream_page.h"
#include "text/lines/tests/kit/render_host_double.h"

using namespace textengine;

namespace {

constexpr ARGB kWhite = 0xFFFFFFFF;
constexpr ARGB kBlack = 0xFF000000;

class ColumnPaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(QGpStartup(0, &m_token), Ok);
    ASSERT_EQ(QGpCreateBitmapFromScan0(200, 200, 0, PixelFormat32bppARGB, nullptr, &bitmap), Ok);
    ASSERT_EQ(QGpGetImageGraphicsContext(bitmap, &g), Ok);
    ASSERT_EQ(QGpSetPageUnit(g, UnitPixel), Ok);
    QGpGraphicsClear(g, kWhite);
    host = new textkit::RenderHost();
    drawer = new textkit::RecordingCoreDrawer();
    host->RegisterService(IID_IQCoreDrawer, drawer);
    page = NewStreamPage();
    page->context = platform::ComPtr<IQRenderHost>(host);  // takes its own reference
    page->laidOut = true;
  }
  void TearDown() override {
    DestroyStreamPage(page);
    drawer->Release();
    host->Release();
    QGpDeleteGraphics(g);
    QGpDisposeImage(bitmap);
    QGpShutdown(m_token);
  }

  // A column at (10, 20), 100 wide and 150 high, in pixels.
  LinePainter* AddColumn(LONG direction = 0, LONG flags = 0, ColumnGroup* group = nullptr) {
    auto* column = new LinePainter(page, static_cast<LONG>(page->columns.size()));
    page->columns.push_back(column);
    page->cursor = page->columns.size();
    column->Reset(ColumnBox{10, 20, 100, 150, direction, 0, group, nullptr, flags}, nullptr);
    ColumnRect view{10, 20, 100, 150};
    column->SetViewRect(&view);
    column->laidOut = true;
    return column;
  }

  // A line of `text` at `top`, 10 pixels per character and 20 high.
  static LineRecord* Line(LONG top, const std::u16string& text) {
    LineInit init{};
    init.top = top;
    init.right = 100;
    init.height = 20;
    init.alignment = kAlignLeft;
    auto* line = new LineRecord(init);
    if (!text.empty()) {
      auto n = static_cast<LONG>(text.size());
      std::vector<LONG> advances(text.size(), 10);
      line->AppendRun(new TextRun(kRunAscii, n, n, nullptr, nullptr, 0, nullptr, text.data(), advances.data()));
    }
    return line;
  }

  // Paints a column holding one line at 30: "a", then the object in a run
  // 10 wide.
  void PaintObjectLine(LinePainter* column, IQFloatingObject* object) {
    LineRecord* line = Line(30, u"a");
    line->AppendRun(new ObjectRun(1, nullptr, nullptr, 0, object, 10));
    line->switches |= kSwitchHoldsType2Object;
    column->AppendLine(line);
    column->end = 2;
    PaintContext context{};
    column->Paint(g, 0, 0, &context);
  }

  ARGB Pixel(int x, int y) {
    ARGB c = 0;
    EXPECT_EQ(QGpBitmapGetPixel(bitmap, x, y, &c), Ok);
    return c;
  }
  int CountInverted() {
    int n = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x) n += Pixel(x, y) == kBlack;
    return n;
  }
  // The black pixels' bounds: left, top, right, bottom (exclusive).
  std::vector<int> InkBounds() {
    std::vector<int> b{200, 200, 0, 0};
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x)
        if (Pixel(x, y) == kBlack) b = {std::min(b[0], x), std::min(b[1], y), std::max(b[2], x + 1), std::max(b[3], y + 1)};
    return b;
  }

  QGpImage* bitmap = nullptr;
  QGpGraphics* g = nullptr;
  textkit::RenderHost* host = nullptr;
  textkit::RecordingCoreDrawer* drawer = nullptr;
  StreamPage* page = nullptr;

 private:
  ULONG_PTR m_token = 0;
};

TEST_F(ColumnPaintTest, LinesWithPositionsReachTheDrawerBetweenBeginAndEnd) {
  LinePainter* column = AddColumn();
  column->AppendLine(Line(0, u"abc"));
  column->AppendLine(Line(20, u""));
  LineRecord* third = Line(40, u"de");
  third->spaceBelow = 3;
  column->AppendLine(third);
  column->end = 5;
  PaintContext context{};
  EXPECT_EQ(column->Paint(g, 5, 7, &context), 0);
  EXPECT_EQ(drawer->calls, (std::vector<std::string>{"begin 15 27", "line", "line", "end"}));
  ASSERT_EQ(drawer->columnRecords.size(), 1u);
  // The records live only during the paint; what the drawer was told is
  // checked through a drawer that copies them.
}

// A drawer that copies what it is handed.
class CopyingDrawer final : public textkit::KitObject<IQCoreDrawer> {
 public:
  CopyingDrawer() : KitObject(IID_IQCoreDrawer) {}
  HRESULT STDMETHODCALLTYPE BeginColumn(void*, LONG, LONG, const void* record) override {
    column = *static_cast<const ColumnPaintRecord*>(record);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DrawLine(void*, const void* record) override {
    const auto* r = static_cast<const LineDrawRecord*>(record);
    lines.push_back(*r);
    xs.emplace_back(r->xs, r->xs + r->positions + 1);
    RunRecord run{};
    runCodes.push_back(r->runs != nullptr && r->runs->Next() == 0 && r->runs->Current(&run) == 0 ? run.code : -1);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE EndColumn(void*) override { return S_OK; }
  ColumnPaintRecord column{};
  std::vector<LineDrawRecord> lines;
  std::vector<std::vector<LONG>> xs;
  std::vector<LONG> runCodes;
};

TEST_F(ColumnPaintTest, LineDrawRecordCarriesTheLineBoxPositionsAndSpaces) {
  auto* copying = new CopyingDrawer();
  host->RegisterService(IID_IQCoreDrawer, copying);
  LinePainter* column = AddColumn();
  LineRecord* first = Line(0, u"ab");
  first->spaceBelow = 6;
  LineRecord* second = Line(26, u"cde");
  second->left = 4;
  column->AppendLine(first);
  column->AppendLine(second);
  column->end = 5;
  PaintContext context{};
  column->Paint(g, 0, 0, &context);
  ASSERT_EQ(copying->lines.size(), 2u);
  EXPECT_EQ(copying->column.column, column);
  EXPECT_EQ(copying->column.context, &context);
  const LineDrawRecord& r = copying->lines[1];
  EXPECT_EQ(r.positions, 3);
  EXPECT_EQ(r.spaceAbove, 6);  // taken from the line before, which has space below
  EXPECT_EQ(r.x, 4);
  EXPECT_EQ(r.y, 26);
  EXPECT_EQ(r.height, 20);
  EXPECT_EQ(r.columnWidth, 100);
  EXPECT_EQ(r.context, &context);
  EXPECT_EQ(copying->xs[1], (std::vector<LONG>{4, 14, 24, 34}));
  EXPECT_EQ(copying->runCodes, (std::vector<LONG>{kRunAscii, kRunAscii}));
  copying->Release();
}

// Lays out one line into the page's first column the first time it is asked.
class OneLineFormatter final : public LineFormatter {
 public:
  HRESULT Bind(StreamPage* bound) override {
    m_page = bound;
    return S_OK;
  }
  HRESULT LayOutFlow() override {
    ++runs;
    LinePainter* column = m_page->columns.front();
    LineInit init{};
    init.right = 100;
    init.height = 20;
    init.alignment = kAlignLeft;
    auto* line = new LineRecord(init);
    std::vector<LONG> advances{10, 10};
    line->AppendRun(new TextRun(kRunAscii, 2, 2, nullptr, nullptr, 0, nullptr, u"xy", advances.data()));
    column->AppendLine(line);
    column->end = 2;
    return S_OK;
  }
  int runs = 0;

 private:
  StreamPage* m_page = nullptr;
};

TEST_F(ColumnPaintTest, FirstPaintLaysANeverLaidOutPageOut) {
  LinePainter* column = AddColumn();
  auto* formatter = new OneLineFormatter();
  formatter->Bind(page);
  page->formatter = formatter;
  page->laidOut = false;
  PaintContext context{};
  column->Paint(g, 0, 0, &context);
  EXPECT_EQ(formatter->runs, 1);
  EXPECT_EQ(drawer->calls, (std::vector<std::string>{"begin 10 20", "line", "end"}));
  column->Paint(g, 0, 0, &context);
  EXPECT_EQ(formatter->runs, 1);
}

struct SelectionCase {
  const char* name;
  std::vector<SelectionRange> ranges;
  int inverted;             // pixels turned black
  std::vector<int> bounds;  // of the black pixels, when any
};

TEST_F(ColumnPaintTest, SelectionInvertsTheSelectedPartOfEachLine) {
  // Lines "abc" at 0 and "de" at 20 of a column at (10, 20) starting at 100.
  const SelectionCase cases[] = {
      {"inside the first line", {{101, 2}}, 20 * 20, {20, 20, 40, 40}},
      {"across both lines", {{102, 3}}, 10 * 20 + 20 * 20, {10, 20, 40, 60}},
      {"two ranges", {{100, 1}, {104, 1}}, 2 * 10 * 20, {10, 20, 30, 60}},
      {"ends at the column start", {{95, 5}}, 0, {}},
      {"starts at the column end", {{105, 3}}, 0, {}},
  };
  page->flowStart = 100;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LinePainter* column = AddColumn();
    column->AppendLine(Line(0, u"abc"));
    column->AppendLine(Line(20, u"de"));
    column->end = 5;
    std::vector<SelectionRange> ranges = c.ranges;
    LONG first = ranges.front().start, last = ranges.back().start + ranges.back().length;
    SelectionRecord selection{ranges.data(), static_cast<LONG>(ranges.size()), static_cast<LONG>(ranges.size()), first,
                              last};
    PaintContext context{};
    context.selection = &selection;
    QGpGraphicsClear(g, kWhite);
    column->Paint(g, 0, 0, &context);
    EXPECT_EQ(CountInverted(), c.inverted);
    if (!c.bounds.empty()) EXPECT_EQ(InkBounds(), c.bounds);
  }
}

TEST(SelectionRangesTest, MeetingRule) {
  struct Case {
    LONG aStart, aLength, bStart, bLength;
    bool meet;
  };
  // a is the column (100, 5).
  const Case cases[] = {
      {100, 5, 95, 5, false},   // ends exactly at the column start
      {100, 5, 100, 0, true},   // empty at the column start
      {100, 5, 105, 0, false},  // empty at the column end: the column is not empty
      {100, 5, 105, 2, false},  // starts at the column end
      {100, 5, 90, 5, false},   // ends before the start
      {100, 5, 99, 2, true},    // overlaps the start
      {100, 0, 100, 0, true},   // two empty ranges at one place
      {100, 5, 102, 1, true},   // inside
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RangesMeet(c.aStart, c.aLength, c.bStart, c.bLength), c.meet) << c.bStart << " " << c.bLength;
    EXPECT_EQ(RangesMeet(c.bStart, c.bLength, c.aStart, c.aLength), c.meet) << "swapped " << c.bStart;
  }
}

TEST_F(ColumnPaintTest, FlagSkipsInversionInPaintButNotInInvertSelection) {
  LinePainter* column = AddColumn(0, 0x1000);
  column->AppendLine(Line(0, u"abc"));
  column->end = 3;
  SelectionRange range{0, 3};
  SelectionRecord selection{&range, 1, 1, 0, 3};
  PaintContext context{};
  context.selection = &selection;
  column->Paint(g, 0, 0, &context);
  EXPECT_EQ(CountInverted(), 0);
  column->InvertSelection(g, 0, 0, &context);
  EXPECT_EQ(CountInverted(), 30 * 20);
}

TEST_F(ColumnPaintTest, VerticalSelectionCornersTurnByTheDirection) {
  // Direction 5: column point (x, y) lands at (height - y, x) before the
  // column origin is added; the column is 100 long and 150 across.
  LinePainter* column = AddColumn(5);
  column->AppendLine(Line(0, u"abc"));
  column->end = 3;
  SelectionRange range{1, 1};
  SelectionRecord selection{&range, 1, 1, 1, 2};
  PaintContext context{};
  context.selection = &selection;
  column->InvertSelection(g, 0, 0, &context);
  EXPECT_EQ(CountInverted(), 20 * 10);
  // x from 150 - 20 to 150, y from 10 to 20, plus the origin (10, 20).
  EXPECT_EQ(InkBounds(), (std::vector<int>{140, 30, 160, 40}));
}

// An inline object that fills its extent in black where it is drawn.
class FillingObject final : public textkit::KitObject<IQFloatingObject> {
 public:
  FillingObject(LONG width, LONG height) : KitObject(IID_IQFloatingObject), width(width), height(height) {}
  HRESULT STDMETHODCALLTYPE Draw(void* graphics, LONG x, LONG y, void*) override {
    QGpBrush* brush = nullptr;
    QGpCreateSolidFill(kBlack, &brush);
    QGpFillRectangleI(static_cast<QGpGraphics*>(graphics), brush, x, y, width, height);
    QGpDeleteBrush(brush);
    drawnAt = {x, y};
    QGpMatrix* m = nullptr;
    QGpCreateMatrix(&m);
    QGpGetWorldTransform(static_cast<QGpGraphics*>(graphics), m);
    QGpGetMatrixElements(m, transformAtDraw.data());
    QGpDeleteMatrix(m);
    return S_OK;
  }
  LONG STDMETHODCALLTYPE QueryPointKind(LONG, LONG, PointKindAnswer*) override { return 1; }
  LONG STDMETHODCALLTYPE PositionFromPoint(LONG, LONG, PointAnswer*) override { return 1; }
  LONG STDMETHODCALLTYPE CaretFromPosition(LONG, LONG, CaretRecord*) override { return 1; }
  HRESULT STDMETHODCALLTYPE GetExtent(LONG* x, LONG* y, LONG* w, LONG* h) override {
    *x = *y = 0;
    *w = width;
    *h = height;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetMargins(LONG*, LONG*, LONG*, LONG*) override { return E_NOTIMPL; }
  LONG STDMETHODCALLTYPE GetState() override { return 0; }
  HRESULT STDMETHODCALLTYPE GetLayoutRecord(FloatLayoutRecord*) override { return E_NOTIMPL; }
  LONG STDMETHODCALLTYPE GetKind() override { return 1; }
  HRESULT STDMETHODCALLTYPE SetPosition(LinePainter*, LONG x, LONG y) override {
    placedAt = {x, y};
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetPosition(LONG*, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetOriginOffset(LONG*, LONG*) override { return E_NOTIMPL; }
  LONG STDMETHODCALLTYPE GetWrapPolygon(WrapPoint*, LONG) override { return 0; }
  HRESULT STDMETHODCALLTYPE GetSize(LONG out[4]) override {
    out[0] = out[1] = 0;
    out[2] = width;
    out[3] = height;
    return S_OK;
  }
  LONG width, height;
  std::pair<LONG, LONG> drawnAt{-1, -1};
  std::pair<LONG, LONG> placedAt{-1, -1};
  std::array<float, 6> transformAtDraw{};
};

TEST_F(ColumnPaintTest, InlineObjectTallerThanItsLineIsClippedToTheLineBox) {
  struct Case {
    LONG objectHeight;
    int inked;
  };
  for (Case c : {Case{20, 10 * 20}, Case{15, 10 * 15}, Case{40, 10 * 20}}) {
    SCOPED_TRACE(c.objectHeight);
    QGpGraphicsClear(g, kWhite);
    LinePainter* column = AddColumn();
    auto* object = new FillingObject(10, c.objectHeight);
    PaintObjectLine(column, object);
    EXPECT_EQ(object->drawnAt, (std::pair<LONG, LONG>{10 + 10, 20 + 30}));
    EXPECT_EQ(object->placedAt, object->drawnAt);
    const std::vector<int> ink = InkBounds();
    EXPECT_EQ(CountInverted(), c.inked);
    EXPECT_EQ(ink[1], 50);
    EXPECT_EQ(ink[3], 50 + std::min<int>(c.objectHeight, 20));
    EXPECT_EQ(ink[0], 20);
    EXPECT_EQ(ink[2], 30);
    object->Release();
  }
}

// A page that answers a transformation, or none.
struct TransformingGroup final : ColumnGroup {
  explicit TransformingGroup(std::array<float, 6> e, HRESULT answer = S_OK) : elements(e), answer(answer) {}
  LONG Count() override { return 1; }
  void Size(LONG* w, LONG* h) override { *w = *h = 1000; }
  HRESULT Transform(float out[6]) override {
    std::copy(elements.begin(), elements.end(), out);
    return answer;
  }
  std::array<float, 6> elements;
  HRESULT answer;
};

// Objects in lines are drawn under the outermost column's group transform
// when it supplies one; the graphics' own transform comes back afterwards.
TEST_F(ColumnPaintTest, InlineObjectsTakeTheOutermostGroupsTransform) {
  constexpr std::array<float, 6> kIdentity{1, 0, 0, 1, 0, 0};
  constexpr std::array<float, 6> kPage{2, 0, 0, 2, 5, 7};
  TransformingGroup page(kPage);
  TransformingGroup other({0, 1, -1, 0, 9, 9});
  TransformingGroup none({3, 0, 0, 3, 0, 0}, E_NOTIMPL);
  struct Case {
    const char* name;
    ColumnGroup* outer;  // the outermost column's group, or null
    ColumnGroup* own;    // the drawn column's group when nested
    bool nested;
    std::array<float, 6> expected;
  };
  const Case cases[] = {
      {"no group", nullptr, nullptr, false, kIdentity},
      {"group", &page, nullptr, false, kPage},
      {"group without a transform", &none, nullptr, false, kIdentity},
      {"nested: the outermost group counts", &page, &other, true, kPage},
      {"nested under a column without a group", nullptr, &other, true, kIdentity},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LinePainter* outer = AddColumn(0, 0, c.outer);
    LinePainter* column = outer;
    if (c.nested) {
      column = AddColumn(0, 0, c.own);
      column->SetParent(outer);
    }
    auto* object = new FillingObject(10, 10);
    PaintObjectLine(column, object);
    EXPECT_EQ(object->transformAtDraw, c.expected);
    QGpMatrix* m = nullptr;
    QGpCreateMatrix(&m);
    QGpGetWorldTransform(g, m);
    std::array<float, 6> after{};
    QGpGetMatrixElements(m, after.data());
    QGpDeleteMatrix(m);
    EXPECT_EQ(after, kIdentity);
    object->Release();
  }
}

TEST_F(ColumnPaintTest, DecorationCallbackOnlyForFlaggedColumns) {
  struct Decoration final : textkit::KitObject<IQPaintDecoration> {
    Decoration() : KitObject(IID_IQPaintDecoration) {}
    HRESULT STDMETHODCALLTYPE Decorate(const DecorationRecord* record) override {
      records.push_back(*record);
      return S_OK;
    }
    std::vector<DecorationRecord> records;
  };
  auto* decoration = new Decoration();
  page->flowStart = 50;
  for (LONG flags : {0, 0x0100}) {
    LinePainter* column = AddColumn(0, flags);
    column->AppendLine(Line(0, u"abc"));
    column->end = 3;
    PaintContext context{};
    context.decoration = decoration;
    context.words[kPaintPreview] = 7;
    column->Paint(g, 0, 0, &context);
  }
  ASSERT_EQ(decoration->records.size(), 1u);
  EXPECT_EQ(decoration->records[0].graphics, g);
  EXPECT_EQ(decoration->records[0].start, 50);
  EXPECT_EQ(decoration->records[0].length, 3);
  EXPECT_EQ(decoration->records[0].context.words[kPaintPreview], 7);
  decoration->Release();
}

}  // namespace
