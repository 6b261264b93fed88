#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "floating_object_double.h"
#include "text/lines/float_manager.h"
#include "text/lines/line_painter.h"
#include "text/lines/line_record.h"
#include "text/lines/stream_page.h"

using namespace textengine;

namespace {

ColumnBox Box(LONG width = 9000, LONG height = 13000, LONG flags = 0, LONG direction = 0) {
  return ColumnBox{100, 200, width, height, direction, 0, nullptr, nullptr, flags};
}

LineRecord* Line(LONG top, const std::u16string& text, LONG advance = 200) {
  LineInit init{};
  init.top = top;
  init.right = 9000;
  init.height = 240;
  init.alignment = kAlignLeft;
  auto* line = new LineRecord(init);
  if (!text.empty()) {
    auto n = static_cast<LONG>(text.size());
    std::vector<LONG> advances(text.size(), advance);
    line->AppendRun(new TextRun(kRunAscii, n, n, nullptr, nullptr, 0, nullptr, text.data(), advances.data()));
  }
  return line;
}

// A page whose columns are made here; the page destroys them.
struct Page {
  explicit Page(size_t columns, LONG flowStart = 0) : page(NewStreamPage()) {
    page->flowStart = flowStart;
    for (size_t i = 0; i < columns; ++i) Add(new LinePainter(page, static_cast<LONG>(i)));
  }
  ~Page() { DestroyStreamPage(page); }
  LinePainter* Add(LinePainter* column) {
    page->columns.push_back(column);
    page->cursor = page->columns.size();
    column->Reset(Box(), nullptr);
    return column;
  }
  LinePainter* operator[](size_t i) const { return page->columns[i]; }
  StreamPage* page;
};

TEST(LinePainterTest, NeighbouringColumns) {
  Page p(3);
  LinePainter* out = reinterpret_cast<LinePainter*>(0x1);
  EXPECT_EQ(p[0]->GetPrecedingColumn(1, &out), 1);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(p[2]->GetPrecedingColumn(2, &out), 0);
  EXPECT_EQ(out, p[0]);
  EXPECT_EQ(p[0]->GetFollowingColumn(2, &out), 0);
  EXPECT_EQ(out, p[2]);
  EXPECT_EQ(p[1]->GetFollowingColumn(2, &out), 1);
  EXPECT_EQ(out, nullptr);
  p.page->cursor = 2;  // the third is pooled
  EXPECT_EQ(p[0]->GetFollowingColumn(2, &out), 1);
}

TEST(LinePainterTest, HoldsPosition) {
  Page p(1, 1000);
  LinePainter* c = p[0];
  c->start = 10;
  c->end = 20;
  struct Case {
    LONG position;
    LONG expected;
  };
  for (const Case& k : {Case{1009, 0}, Case{1010, 1}, Case{1015, 1}, Case{1019, 1}, Case{1020, 0}}) {
    EXPECT_EQ(c->HoldsPosition(k.position), k.expected) << "no lines " << k.position;
  }
  // A first line without content, then one with: the empty line's position
  // is held only when the float list places a caret there.
  LineRecord* empty = Line(0, u"");
  empty->countedChars = 2;
  c->AppendLine(empty);
  c->AppendLine(Line(240, u"abcdefgh"));
  EXPECT_EQ(c->HoldsPosition(1010), 1);  // no float places a caret there
  EXPECT_EQ(c->HoldsPosition(1012), 1);
  enginetest::FloatingObject* frame = new enginetest::FloatingObject("f", 3, 100, 100);
  frame->record.anchor = 1011;
  frame->record.wrapType = kWrapNone;
  c->Manager()->Place(frame, c, frame->record, 0, 0, -1, nullptr, nullptr, nullptr);
  EXPECT_EQ(c->HoldsPosition(1011), 0);
  EXPECT_EQ(c->HoldsPosition(1010), 1);
  frame->Release();
}

// A formatter filling a given column.
class FillingFormatter : public LineFormatter {
 public:
  LinePainter* CurrentColumn() const override { return column; }
  LONG CurrentPosition() const override { return position; }
  LONG PendingLineChars() const override { return pending; }
  LinePainter* column = nullptr;
  LONG position = 0;
  LONG pending = 0;
};

TEST(LinePainterTest, ExtentOfTheColumnBeingFilled) {
  Page p(1);
  auto* formatter = new FillingFormatter();
  p.page->formatter = formatter;
  LinePainter* c = p[0];
  c->start = c->end = 40;
  formatter->column = c;
  formatter->position = 70;
  formatter->pending = 5;
  ColumnExtent extent{};
  c->GetExtent(&extent);
  EXPECT_EQ(extent.length, 0);  // nothing laid out yet: fill height 0
  c->fillHeight = 480;
  c->GetExtent(&extent);
  EXPECT_EQ(extent.length, 35);
  EXPECT_EQ(extent.roomLeft, 13000 - 480);
  EXPECT_EQ(extent.x, 100);
  formatter->column = nullptr;
  c->GetExtent(&extent);
  EXPECT_EQ(extent.length, 0);
  c->end = 52;
  c->GetExtent(&extent);
  EXPECT_EQ(extent.length, 12);
}

TEST(LinePainterTest, ViewRectSwapsForVerticalText) {
  for (LONG direction : {0, 1, 2, 3, 5, 7}) {
    Page p(1);
    LinePainter* c = p[0];
    c->Reset(Box(9000, 13000, 0, direction), nullptr);
    ColumnRect rect{0, 0, 3000, 5000};
    EXPECT_EQ(c->SetViewRect(&rect), 0);
    const bool odd = direction % 2 == 1;
    EXPECT_EQ(c->view.width, odd ? 5000 : 3000) << direction;
    EXPECT_EQ(c->view.height, odd ? 3000 : 5000) << direction;
  }
}

TEST(LinePainterTest, ViewRectAnswer) {
  Page p(1);
  LinePainter* c = p[0];
  ColumnRect out{};
  c->GetViewRect(&out);
  EXPECT_EQ(out.x, 100);  // the view covers the column: the column's rectangle
  EXPECT_EQ(out.width, 9000);
  ColumnRect part{0, 0, 3000, 5000};
  c->SetViewRect(&part);
  c->GetViewRect(&out);
  EXPECT_EQ(out.x, 100);
  EXPECT_EQ(out.y, 200);
  EXPECT_EQ(out.width, 3000);
  EXPECT_EQ(out.height, 5000);
}

TEST(LinePainterTest, BoxLimitedByContentAndFill) {
  struct Case {
    LONG flags;
    LONG width, height;
  };
  const Case cases[] = {
      {0, 9000, 13000},
      {kColumnSizedByContent, 1600 + 300, 13000},
      {kColumnHeightByFill, 9000, 480},
      {kColumnSizedByContent | kColumnHeightByFill, 1900, 480},
  };
  for (const Case& k : cases) {
    Page p(1);
    LinePainter* c = p[0];
    c->Reset(Box(9000, 13000, k.flags), nullptr);
    LineRecord* line = Line(0, u"abcdefgh");
    line->left = 300;
    c->AppendLine(line);
    c->fillHeight = 480;
    ColumnBox out{};
    EXPECT_EQ(c->GetBox(&out), 0);
    EXPECT_EQ(out.width, k.width) << k.flags;
    EXPECT_EQ(out.height, k.height) << k.flags;
  }
}

TEST(LinePainterTest, PooledColumnSetUpAgain) {
  Page p(1);
  LinePainter* c = p[0];
  c->AppendLine(Line(0, u"abc"));
  c->start = 5;
  c->end = 9;
  c->fillHeight = 240;
  c->laidOut = true;
  IQFloatList* before = c->floatList;
  c->Reset(Box(4000, 5000), nullptr);
  EXPECT_TRUE(c->lines.empty());
  EXPECT_EQ(c->start, 0);
  EXPECT_EQ(c->end, 0);
  EXPECT_EQ(c->fillHeight, 0);
  EXPECT_FALSE(c->laidOut);
  ASSERT_NE(c->floatList, nullptr);
  EXPECT_NE(c->floatList, before);
  EXPECT_TRUE(c->ownsFloatList);
  EXPECT_EQ(c->Manager()->Geometry().textWidth, 4000);
  EXPECT_EQ(c->Manager()->Columns(), (std::vector<LinePainter*>{c}));
  EXPECT_EQ(c->bottomLimit, 5000);

  FloatManager* shared = CreateFloatManager(FloatGeometry{});
  c->Reset(Box(), shared);
  EXPECT_FALSE(c->ownsFloatList);
  EXPECT_EQ(c->floatList, shared->List());
  IQFloatManager* got = nullptr;
  EXPECT_EQ(c->GetFloatManager(&got), 0);
  EXPECT_EQ(got, shared);
  got->Release();
  shared->Release();  // the column still holds it
  EXPECT_EQ(c->Manager(), shared);
}

TEST(LinePainterTest, ClearEmptiesTheColumn) {
  Page p(1);
  LinePainter* c = p[0];
  c->AppendLine(Line(0, u"abc"));
  c->start = 5;
  c->end = 9;
  c->fillHeight = 240;
  EXPECT_EQ(c->Clear(), 1);
  EXPECT_TRUE(c->lines.empty());
  EXPECT_EQ(c->fillHeight, 0);
  EXPECT_EQ(c->end, c->start);
  EXPECT_EQ(c->IsEmpty(), 1);
}

std::vector<LONG> g_reported;
void Record(StreamPage*, LONG position) { g_reported.push_back(position); }

TEST(LinePainterTest, EmptyingForRelayoutRemovesTheColumnsFloats) {
  Page p(2, 1000);
  // One manager for both columns, as a flow site hands it out.
  FloatManager* shared = CreateFloatManager(FloatGeometry{0, 0, 9000, 13000, 0, 0, 9000, 13000, 1, 1, 1});
  for (size_t i = 0; i < 2; ++i) {
    p[i]->Reset(Box(), shared);
    shared->AttachColumn(p[i]);
  }
  shared->Release();
  p[1]->start = 10;
  p[1]->end = 30;
  p[1]->laidOut = true;
  LineRecord* previous = Line(0, u"abc");
  p[0]->AppendLine(previous);
  for (LONG i = 0; i < 4; ++i) p[1]->AppendLine(Line(240 * i, u"abcde"));
  std::vector<enginetest::FloatingObject*> made;
  for (LONG anchor : {1012, 1020}) {
    auto* o = new enginetest::FloatingObject("o", anchor == 1012 ? 3 : 1, 500, 100);
    o->record.anchor = anchor;
    o->record.horizontalReference = o->record.verticalReference = 2;
    o->record.overlapAllowed = 1;
    p[1]->Manager()->Place(o, p[1], o->record, 0, 100, -1, nullptr, nullptr, nullptr);
    made.push_back(o);
  }
  EXPECT_EQ(p[1]->IsEmpty(), 0);
  EXPECT_EQ(p[0]->IsEmpty(), 0);  // it has a line
  EXPECT_EQ(p[1]->HasFloatBeforeStart(), 0);
  g_reported.clear();
  SetInvalidateHook(&Record);
  int owner = 0;
  p.page->owner = reinterpret_cast<RenderEngine*>(&owner);
  LONG start = 0;
  LineRecord* last = nullptr;
  p[1]->EmptyForRelayout(&start, &last);
  p.page->owner = nullptr;
  SetInvalidateHook(nullptr);
  EXPECT_EQ(start, 1010);
  EXPECT_EQ(last, previous);
  EXPECT_TRUE(p[1]->lines.empty());
  EXPECT_EQ(shared->List()->GetEntryCount(), 0);
  // The removed objects displaced text of the first column's line.
  EXPECT_EQ(g_reported, (std::vector<LONG>{1000}));
  EXPECT_EQ(p[1]->IsEmpty(), 1);
  for (auto* o : made) {
    EXPECT_EQ(o->count, 1);
    o->Release();
  }
}

TEST(LinePainterTest, StretchedLastLineAndMovedOrigin) {
  Page p(1);
  LinePainter* c = p[0];
  c->Reset(Box(9000, 13000, kColumnStretchLastLine), nullptr);
  c->AppendLine(Line(0, u"abc"));
  c->fillHeight = 240;
  ColumnRect rect{0, 0, 9000, 1000};
  c->SetViewRect(&rect);
  EXPECT_EQ(c->lines.back()->height, 240 + 760);
  c->MoveTo(500, 600);
  EXPECT_EQ(c->box.originX, 500);
  ColumnExtent extent{};
  c->GetExtent(&extent);
  EXPECT_EQ(extent.y, 600);
}

TEST(LinePainterTest, LastLineLooksOneColumnBack) {
  Page p(3);
  LineRecord* last = nullptr;
  EXPECT_EQ(p[2]->GetLastLine(&last), 1);
  EXPECT_EQ(last, nullptr);
  LineRecord* line = Line(0, u"abc");
  p[1]->AppendLine(line);
  EXPECT_EQ(p[2]->GetLastLine(&last), 0);
  EXPECT_EQ(last, line);
  p[0]->AppendLine(Line(0, u"x"));
  p[1]->RemoveLine(line);
  EXPECT_EQ(p[2]->GetLastLine(&last), 1);  // only one column back
}

TEST(LinePainterTest, EmptyForLayoutWithAndWithoutGroup) {
  struct Group final : ColumnGroup {
    LONG Count() override { return 2; }
    void Size(LONG* w, LONG* h) override { *w = *h = 0; }
    HRESULT Transform(float*) override { return E_NOTIMPL; }
  } group;
  Page p(2);
  EXPECT_EQ(p[1]->ColumnIsEmptyForLayout(0), 1);
  p[1]->AppendLine(Line(0, u"a"));
  EXPECT_EQ(p[1]->ColumnIsEmptyForLayout(0), 0);
  EXPECT_EQ(p[1]->ColumnIsEmptyForLayout(1), 1);
  ColumnBox grouped = Box();
  grouped.group = &group;
  p[0]->Reset(grouped, nullptr);
  p[1]->Reset(grouped, nullptr);
  EXPECT_EQ(p[1]->PageNumber(), 2);
  EXPECT_EQ(p[1]->ColumnIsEmptyForLayout(0), 1);
  p[0]->end = 4;
  EXPECT_EQ(p[1]->ColumnIsEmptyForLayout(0), 0);  // an earlier column of the group holds text
}

TEST(LinePainterTest, NestingAndTheOutermostColumn) {
  Page outer(1);
  Page inner(1);
  ColumnBox nested = Box();
  nested.parent = outer[0];
  inner[0]->Reset(nested, nullptr);
  LinePainter* owner = nullptr;
  EXPECT_EQ(inner[0]->GetOwnerColumn(&owner), 0);
  EXPECT_EQ(owner, outer[0]);
  EXPECT_EQ(outer[0]->children, (std::vector<LinePainter*>{inner[0]}));
  EXPECT_EQ(outer[0]->GetOwnerColumn(&owner), 0);
  EXPECT_EQ(owner, outer[0]);
}

// Records where the note area was trimmed.
struct TrimmingColumn final : LinePainter {
  using LinePainter::LinePainter;
  HRESULT TrimNoteArea(LONG position) override {
    trims.push_back(position);
    return LinePainter::TrimNoteArea(position);
  }
  std::vector<LONG> trims;
};

TEST(LinePainterTest, TrimSoleColumn) {
  Page outer(0);
  auto* top = new TrimmingColumn(outer.page, 0);
  outer.Add(top);
  Page inner(0, 500);
  auto* nestedColumn = new LinePainter(inner.page, 0);
  inner.Add(nestedColumn);
  ColumnBox nested = Box();
  nested.parent = top;
  nestedColumn->Reset(nested, nullptr);
  nestedColumn->start = 20;
  top->trims.clear();
  TrimSoleColumn(inner.page);
  EXPECT_EQ(top->trims, (std::vector<LONG>{520}));
  inner.Add(new LinePainter(inner.page, 1));
  TrimSoleColumn(inner.page);  // two columns: nothing trimmed
  EXPECT_EQ(top->trims.size(), 1u);
}

TEST(LinePainterTest, LineMetricsAndUserValue) {
  Page p(1);
  LinePainter* c = p[0];
  c->AppendLine(Line(0, u"abc"));
  c->AppendLine(Line(240, u"de"));
  EXPECT_EQ(c->GetLineMetrics(nullptr, 0), 2);
  LONG values[26] = {};
  EXPECT_EQ(c->GetLineMetrics(values, 1), 2);  // too little room: nothing written
  EXPECT_EQ(values[1], 0);
  EXPECT_EQ(c->GetLineMetrics(values, 2), 2);
  EXPECT_EQ(values[13 + 1], 240);  // second line's top
  EXPECT_EQ(values[5], 600);       // first line's used width
  EXPECT_EQ(values[13 + 11], 2);   // counted characters
  c->SetUserValue(77);
  LONG v = 0;
  c->GetUserValue(&v);
  EXPECT_EQ(v, 77);
  c->SetHeight(4000);
  EXPECT_EQ(c->box.height, 4000);
  EXPECT_EQ(c->maximumHeight, 4000);
}

TEST(LinePainterTest, FactoryMakesFloatManagersAndColumnsGetThem) {
  IQColumnFactory* factory = StaticColumnFactory();
  const LONG geometry[11] = {1, 2, 12000, 16000, 1800, 1440, 9000, 13000, 4, 0, 1};
  IQFloatManager* manager = nullptr;
  EXPECT_EQ(factory->CreateFloatManager(nullptr, &manager), E_INVALIDARG);
  EXPECT_EQ(manager, nullptr);
  ASSERT_EQ(factory->CreateFloatManager(geometry, &manager), S_OK);
  LONG back[11] = {};
  manager->GetGeometry(back);
  EXPECT_TRUE(std::equal(geometry, geometry + 11, back));
  StreamPage* page = NewStreamPage();
  LinePainter* column = nullptr;
  ColumnBox box = Box();
  ASSERT_EQ(factory->NextColumn(&box, page, manager, &column), S_OK);
  EXPECT_EQ(column->PageNumber(), 4);
  IQFloatList* list = nullptr;
  EXPECT_EQ(column->GetFloatList(&list), 0);
  IQFloatList* own = nullptr;
  manager->GetFloatList(&own);
  EXPECT_EQ(list, own);
  list->Release();
  own->Release();
  manager->Release();
  DestroyStreamPage(page);
}

}  // namespace
