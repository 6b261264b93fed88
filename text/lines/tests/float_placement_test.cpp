#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "floating_object_double.h"
#include "text/lines/float_manager.h"
#include "text/lines/float_placement.h"
#include "text/lines/stream_page.h"

using namespace textengine;
using enginetest::FloatingObject;

namespace {

LineRecord* Line(LONG top, const std::u16string& text, LONG lineKind = 0, LONG textLeft = 0, LONG firstLine = 0) {
  LineInit init{};
  init.top = top;
  init.right = 9000;
  init.height = 240;
  init.alignment = kAlignLeft;
  init.lineKind = lineKind;
  init.layoutOffsets[kTextLeftOffset] = textLeft;
  init.layoutOffsets[kFirstLineOffset] = firstLine;
  auto* line = new LineRecord(init);
  if (!text.empty()) {
    auto n = static_cast<LONG>(text.size());
    std::vector<LONG> advances(text.size(), 200);
    line->AppendRun(new TextRun(kRunAscii, n, n, nullptr, nullptr, 0, nullptr, text.data(), advances.data()));
  }
  return line;
}

// A page of `n` columns 9000 by 13000 (page number 3 unless told).
struct Page {
  explicit Page(size_t n, LONG pageNumber = 3) : page(NewStreamPage()) {
    for (size_t i = 0; i < n; ++i) {
      auto* column = new LinePainter(page, static_cast<LONG>(i));
      page->columns.push_back(column);
      FloatManager* manager =
          CreateFloatManager(FloatGeometry{0, 0, 9000, 13000, 0, 0, 9000, 13000, pageNumber, 1, 1});
      column->Reset(ColumnBox{0, 0, 9000, 13000, 0, 0, nullptr, nullptr, 0}, manager);
      manager->AttachColumn(column);
      manager->Release();
    }
    page->cursor = n;
  }
  ~Page() {
    DestroyStreamPage(page);
    for (FloatingObject* o : objects) o->Release();
  }
  LinePainter* operator[](size_t i) const { return page->columns[i]; }
  // Places a square object at (x, y) in column i.
  FloatingObject* Square(size_t i, LONG x, LONG y, LONG w, LONG h, LONG wrapType = kWrapSquare) {
    auto* o = new FloatingObject("o", 1, w, h);
    o->record.wrapType = wrapType;
    o->record.horizontalReference = o->record.verticalReference = 2;  // keep the hint
    o->record.overlapAllowed = 1;
    objects.push_back(o);
    page->columns[i]->Manager()->Place(o, page->columns[i], o->record, x, y, -1, nullptr, nullptr, nullptr);
    return o;
  }
  StreamPage* page;
  std::vector<FloatingObject*> objects;
};

TEST(FloatPlacementTest, BandRoomBesideTheColumnsFloats) {
  const WrapRect band{0, 1200, 9000, 300};
  struct Case {
    const char* name;
    std::vector<WrapRect> squares;
    std::vector<Interval> expected;
  };
  const Case cases[] = {
      {"no floats", {}, {{0, 9000}}},
      {"square in the middle", {{3000, 1000, 2000, 1000}}, {{0, 3000}, {5000, 9000}}},
      {"square at the left edge", {{0, 1000, 2000, 1000}}, {{2000, 9000}}},
      {"two squares", {{1000, 1000, 1000, 1000}, {6000, 1000, 1000, 1000}}, {{0, 1000}, {2000, 6000}, {7000, 9000}}},
  };
  for (const Case& c : cases) {
    Page p(1);
    for (const WrapRect& r : c.squares) p.Square(0, r.x, r.y, r.width, r.height);
    std::vector<Interval> got;
    FreeSegmentsInBand(p[0], band, &got);
    EXPECT_EQ(got, c.expected) << c.name;
  }
  Page ignoring(1);
  ignoring.Square(0, 3000, 1000, 2000, 1000);
  ignoring[0]->box.flags |= kColumnIgnoresFloats;
  std::vector<Interval> got;
  FreeSegmentsInBand(ignoring[0], band, &got);
  EXPECT_EQ(got, (std::vector<Interval>{{0, 9000}}));
}

TEST(FloatPlacementTest, HundredFloatsInOneBand) {
  Page p(1);
  // 100 narrow objects 40 apart leave 100 gaps and the room after the last.
  for (LONG i = 0; i < 100; ++i) p.Square(0, 40 + 80 * i, 1000, 40, 1000);
  std::vector<Interval> got;
  FreeSegmentsInBand(p[0], WrapRect{0, 1200, 9000, 300}, &got);
  ASSERT_EQ(got.size(), 101u);
  EXPECT_EQ(got.front(), (Interval{0, 40}));
  EXPECT_EQ(got[50], (Interval{4000, 4040}));
  EXPECT_EQ(got.back(), (Interval{8000, 9000}));
}

class SpacingSite final : public TopSpacingSite {
 public:
  bool AtParagraphStart() override { return first; }
  const ParagraphFormat& Format() override { return format; }
  LONG PendingSpaceAbove() override { return pendingAbove; }
  LONG PendingSpaceBelow() override { return pendingBelow; }
  LinePainter* CurrentColumn() override { return column; }
  LONG MoveToNextColumn() override {
    ++moves;
    return 1;
  }
  bool first = true;
  ParagraphFormat format{};
  LONG pendingAbove = 0, pendingBelow = 0;
  LinePainter* column = nullptr;
  int moves = 0;
};

TEST(FloatPlacementTest, LineTopSpacing) {
  struct Case {
    const char* name;
    char16_t previousEnd;  // last character of the first column; 0: second column is the first one used
    LONG fill;
    bool first;
    LONG lineTop, above, below;
  };
  const Case cases[] = {
      {"top of a column after a page break", 12, 0, true, 50 + 300 + 20, 300 - 100 + 20, 400 + 30},
      {"top of a column that follows a full one", u'a', 0, true, 50 + 20, 20, 30},
      {"inside a column", u'a', 1000, true, 50 + 1000 + 300 + 20 + 60, 200 + 20, 400 + 30},
      {"not a paragraph's first line", 12, 1000, false, 50, 0, 0},
  };
  for (const Case& c : cases) {
    Page p(2);
    p[0]->AppendLine(Line(0, std::u16string(u"ab") + c.previousEnd));
    SpacingSite site;
    site.first = c.first;
    site.column = p[1];
    site.format.values[kFormatSpaceBefore] = 300;
    site.format.values[kFormatSpaceAfter] = 400;
    site.format.values[kFormatRoomAbove] = 20;
    site.format.values[kFormatRoomBelow] = 30;
    site.pendingAbove = 100;
    site.pendingBelow = 60;
    TopSpacing out{};
    EXPECT_EQ(LineTopSpacing(&site, c.fill, 50, &out), 0) << c.name;
    EXPECT_EQ(out.lineTop, c.lineTop) << c.name;
    EXPECT_EQ(out.spaceAbove, c.above) << c.name;
    EXPECT_EQ(out.spaceBelow, c.below) << c.name;
  }
  // Past the bottom limit of a column that holds lines: on to the next column.
  Page p(1);
  p[0]->AppendLine(Line(0, u"ab"));
  SpacingSite site;
  site.column = p[0];
  site.format.values[kFormatSpaceBefore] = 300;
  TopSpacing out{};
  EXPECT_EQ(LineTopSpacing(&site, 12900, 0, &out), 1);
  EXPECT_EQ(site.moves, 1);
}

LONG Placement(LONG values[19], LONG hRef, LONG hAlign, LONG vRef, LONG vAlign) {
  std::fill(values, values + 19, 0);
  values[kPlaceHorizontalReference] = hRef;
  values[kPlaceHorizontalAlignment] = hAlign;
  values[kPlaceVerticalReference] = vRef;
  values[kPlaceVerticalAlignment] = vAlign;
  return 0;
}

TEST(FloatPlacementTest, AnchoringHorizontally) {
  struct Case {
    const char* name;
    LONG pageNumber;
    LONG align;
    LONG width;
    LONG x;
  };
  // The anchor's paragraph starts 900 in (text left 1260, first-line 360).
  const LONG g = 900, W = 9000;
  const Case cases[] = {
      {"inside on page 3", 3, 4, 2000, g},
      {"inside on page 4", 4, 4, 2000, W - 2000 - g},
      {"outside on page 3", 3, 5, 2000, W - 2000 - g},
      {"centred", 3, 2, 2000, (W - 2000 - g) / 2},
      {"centred, wider than the column", 3, 2, 12000, (W - 12000 - g) / 2},
  };
  for (const Case& c : cases) {
    Page p(1, c.pageNumber);
    p[0]->AppendLine(Line(0, u"abc", kLineFirstOfParagraph, 1260, 360));
    LineRecord* anchor = Line(240, u"def", 0, 900, 0);
    p[0]->AppendLine(anchor);
    LONG placement[19];
    Placement(placement, 2, c.align, 3, 1);
    LONG x = 1, y = 1;
    AnchorContext context{p[0], false, 0, false};
    PlaceAnchoredObject(context, 1, placement, c.width, 500, anchor, 1, &x, &y);
    EXPECT_EQ(x, c.x) << c.name;
  }
}

TEST(FloatPlacementTest, AnchoringVertically) {
  Page p(1);
  p[0]->AppendLine(Line(0, u"abc", kLineFirstOfParagraph));
  LineRecord* anchor = Line(240, u"def");
  p[0]->AppendLine(anchor);
  LONG placement[19];
  Placement(placement, 3, 1, 3, 1);
  AnchorContext context{p[0], false, 0, false};
  LONG x = 0, y = 0;
  PlaceAnchoredObject(context, 1, placement, 100, 100, anchor, 1, &x, &y);
  EXPECT_EQ(y, 240);  // the line's band top
  EXPECT_EQ(x, 200);  // the anchor character's left boundary
  PlaceAnchoredObject(context, 1, placement, 100, 100, anchor, 3, &x, &y);
  EXPECT_EQ(y, 480);  // beyond the last position: the line's bottom
  EXPECT_EQ(x, 600);
  placement[kPlaceVerticalAlignment] = 3;
  PlaceAnchoredObject(context, 1, placement, 100, 100, anchor, 1, &x, &y);
  EXPECT_EQ(y, 240 - 100);
  context.addColumnOrigin = true;
  p[0]->box.originX = 1000;
  p[0]->box.originY = 2000;
  PlaceAnchoredObject(context, 1, placement, 100, 100, anchor, 1, &x, &y);
  EXPECT_EQ(x, 1200);
  EXPECT_EQ(y, 2140);
}

TEST(FloatPlacementTest, AnchoringInTurnedColumns) {
  // The anchor character's boundary lies 200 along the line, the line's top
  // 240 across the lines; the column is 9000 along and 13000 across.
  struct Case {
    LONG direction;
    LONG hAlign;
    LONG x, y;
  };
  const Case cases[] = {
      {1, 1, 240, 200},
      {2, 1, 8800, 240},
      {3, 1, 240, 8800},
      {5, 1, 12760, 200},
      {7, 1, 12760, 8800},
      {9, 1, 240, 200},         // bit 0x08 is ignored
      {1, 3, 240 - 100, 200},   // right of the character: back by the width
  };
  for (const Case& c : cases) {
    Page p(1);
    p[0]->box.direction = c.direction;
    p[0]->AppendLine(Line(0, u"abc", kLineFirstOfParagraph));
    LineRecord* anchor = Line(240, u"def");
    p[0]->AppendLine(anchor);
    LONG placement[19];
    Placement(placement, 3, c.hAlign, 3, 1);
    AnchorContext context{p[0], false, 0, false};
    LONG x = 0, y = 0;
    PlaceAnchoredObject(context, 1, placement, 100, 100, anchor, 1, &x, &y);
    EXPECT_EQ(x, c.x) << c.direction << " " << c.hAlign;
    EXPECT_EQ(y, c.y) << c.direction << " " << c.hAlign;
  }
}

TEST(FloatPlacementTest, FrameMovesDownToTheFirstGapTallEnough) {
  Page p(1);
  p[0]->AppendLine(Line(0, u"abc", kLineFirstOfParagraph));
  LineRecord* anchor = Line(240, u"def");
  p[0]->AppendLine(anchor);
  p.Square(0, 0, 200, 4000, 1000);  // covers y 200..1200 where the frame would go
  LONG placement[19];
  Placement(placement, 3, 1, 3, 1);
  AnchorContext context{p[0], false, 0, false};
  LONG x = 0, y = 0;
  PlaceAnchoredObject(context, 3, placement, 500, 500, anchor, 1, &x, &y);
  EXPECT_EQ(y, 1200);
  PlaceAnchoredObject(context, 1, placement, 500, 500, anchor, 1, &x, &y);
  EXPECT_EQ(y, 240);  // other object types stay
}

TEST(FloatPlacementTest, FreeVerticalGap) {
  struct Case {
    const char* name;
    std::vector<WrapRect> squares;
    LONG wrapType;
    LONG left, right, y;
    LONG answer, top, bottom;
  };
  const Case cases[] = {
      {"no floats", {}, kWrapSquare, 0, 1000, 100, 0, 480, 13000},
      {"a float covers the top", {{0, 0, 2000, 1000}}, kWrapSquare, 0, 1000, 100, 0, 1000, 13000},
      {"a float below", {{0, 3000, 2000, 1000}}, kWrapSquare, 0, 1000, 100, 0, 100, 3000},
      {"beside the float", {{5000, 0, 2000, 1000}}, kWrapSquare, 0, 1000, 100, 0, 100, 13000},
      {"top and bottom blocks across", {{5000, 0, 2000, 1000}}, kWrapTopBottom, 0, 1000, 100, 0, 1000, 13000},
      {"no wrap is ignored", {{0, 0, 2000, 1000}}, kWrapNone, 0, 1000, 100, 0, 100, 13000},
      {"covered to the bottom", {{0, 0, 2000, 13000}}, kWrapSquare, 0, 1000, 100, 1, 13000, 13000},
  };
  for (const Case& c : cases) {
    Page p(1);
    p[0]->fillHeight = 480;
    for (const WrapRect& r : c.squares) p.Square(0, r.x, r.y, r.width, r.height, c.wrapType);
    LONG top = -1, bottom = -1;
    EXPECT_EQ(p[0]->FindFreeTop(c.left, c.right, c.y, &top, &bottom), c.answer) << c.name;
    EXPECT_EQ(top, c.top) << c.name;
    EXPECT_EQ(bottom, c.bottom) << c.name;
  }
}

}  // namespace
