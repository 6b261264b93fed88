#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/base/com_ptr.h"
#include "writer/tables/counted_object.h"
#include "writer/tables/table_painter.h"
#include "writer/tables/tests/content_fake.h"
#include "writer/tables/tests/document_fakes.h"
#include "writer/tables/tests/table_text.h"

namespace vyntables {
namespace {

using testing::Cell;
using testing::Ints;
using testing::TableText;

// What reached the canvas, one line per call.
class RecordingCanvas final : public TableCanvas {
 public:
  QGpGraphics* graphics() override { return nullptr; }
  void fillSolid(DWORD colour, LONG x, LONG y, LONG w, LONG h) override {
    calls.push_back("solid " + hex(colour) + rect(x, y, w, h));
  }
  void fillHatch(LONG style, DWORD fore, DWORD back, LONG x, LONG y, LONG w, LONG h) override {
    calls.push_back("hatch " + std::to_string(style) + " " + hex(fore) + " " + hex(back) + rect(x, y, w, h));
  }
  void invert(LONG x, LONG y, LONG w, LONG h) override { calls.push_back("invert" + rect(x, y, w, h)); }
  void clipTo(LONG x, LONG y, LONG w, LONG h) override { calls.push_back("clip" + rect(x, y, w, h)); }
  void restoreClip() override { calls.push_back("restore"); }

  std::vector<std::string> only(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& call : calls)
      if (call.rfind(prefix, 0) == 0) out.push_back(call);
    return out;
  }
  static std::string hex(DWORD v) {
    char b[16];
    std::snprintf(b, sizeof b, "%08X", v);
    return b;
  }
  static std::string rect(LONG x, LONG y, LONG w, LONG h) {
    return " " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(w) + "x" + std::to_string(h);
  }
  std::vector<std::string> calls;
};

// The instantiable painter of the tests: counted like the library's objects.
class TestPainter final : public QTablePainter {
 public:
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override {
    if (--m_refs == 0) {
      delete this;
      return 0;
    }
    return m_refs;
  }

 private:
  ~TestPainter() override = default;
  ULONG m_refs = 1;
};

using fakes::Options;

class Painter : public ::testing::Test {
 protected:
  void TearDown() override {
    if (painter) painter->Release();
  }
  IQTextStream* stream() { return document.stream.get(); }

  // A model of what was written and a painter over it with one row line
  // per row, cells at their edges, lines 300 high, 20 apart.
  void paint(std::vector<IQLaidOutContent*> contents = {}) {
    auto cursor = platform::ComPtr<IQTextReader>::adopt(testing::cursorAt(stream(), 0));
    ASSERT_EQ(CreateTableModel(cursor.get(), 1, nullptr, &options, table.put()), S_OK);
    painter = new TestPainter();
    painter->SetTable(table.get());
    painter->SetOptions(&options);
    LONG y = 1000;
    std::size_t next = 0;
    for (QRowRecord* row : table->rows) {
      QRowLine* line = RowLineCreate();
      for (QCellRecord* cell : row->cells) {
        RowLineEntry entry;
        entry.cell = cell;
        entry.leftEdge = row->edges[cell->index] - row->edges[0];
        entry.rightEdge = row->edges[cell->index + 1] - row->edges[0];
        entry.content = next < contents.size() ? contents[next] : nullptr;
        ++next;
        RowLineAppend(line, entry);
      }
      SetRowLineOrigin(line, 500, y);
      SetRowLineSize(line, row->edges.back() - row->edges.front(), 300);
      EXPECT_EQ(painter->AddRowLine(line), 2);
      y += 320;
    }
  }

  fakes::Document document;
  Options options;
  platform::ComPtr<QTableModel> table;
  TestPainter* painter = nullptr;
  RecordingCanvas canvas;
};

TEST_F(Painter, ShadingPatternsPickTheirColoursAndAContinuationCellIsNotFilled) {
  const auto shaded = [](LONG pattern, LONG merge) {
    Cell c;
    c.ints = {{cell::kVerticalMerge, merge}};
    return c;
  };
  TableText text(stream());
  std::vector<Cell> first{shaded(0, 0), shaded(1, 0), shaded(5, 1)};
  std::vector<Cell> second{shaded(0, 0), shaded(0, 0), shaded(0, 2)};
  text.row(1, first, {0, 100, 200, 300});
  text.row(1, second, {0, 100, 200, 300});
  paint();
  // Shading records go into the cell bags after the fact, as the import
  // would have stored them.
  const LONG patterns[2][3] = {{0, 1, 5}, {-1, -1, 1}};
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < 3; ++c) {
      if (patterns[r][c] < 0) continue;
      QCellRecord* cell = table->rows[r]->cells[c];
      ASSERT_EQ(AttrBagMakeUnique(&cell->bag), S_OK);
      testing::setBuffer(cell->bag, cell::kShading,
                         makeShadingBuffer({static_cast<std::int32_t>(0xFF0000AA), static_cast<std::int32_t>(0xFF0000BB),
                                            patterns[r][c]}));
    }
  }
  ASSERT_EQ(painter->drawOn(canvas, 0, 0, nullptr), S_OK);
  EXPECT_EQ(canvas.calls, (std::vector<std::string>{"solid FF0000BB 0,0 100x300", "solid FF0000AA 100,0 100x300",
                                                     "hatch 3 FF0000AA FF0000BB 200,0 100x300"}));
}

TEST_F(Painter, WithoutRowLinesNothingIsPainted) {
  painter = new TestPainter();
  EXPECT_EQ(painter->drawOn(canvas, 0, 0, nullptr), E_FAIL);
  EXPECT_EQ(painter->Draw(nullptr, 0, 0, nullptr), E_FAIL);
  EXPECT_TRUE(canvas.calls.empty());
  LONG extent[4] = {1, 1, 1, 1};
  EXPECT_EQ(painter->Extent(extent), S_OK);
  EXPECT_EQ(extent[3], 0);
}

TEST_F(Painter, AWideRowPaintsEveryCell) {
  TableText text(stream());
  std::vector<Cell> cells(70);
  std::vector<std::int32_t> edges;
  for (int i = 0; i <= 70; ++i) edges.push_back(10 * i);
  text.row(1, cells, edges);
  paint();
  for (QCellRecord* cell : table->rows[0]->cells) {
    ASSERT_EQ(AttrBagMakeUnique(&cell->bag), S_OK);
    testing::setBuffer(cell->bag, cell::kShading, makeShadingBuffer({0, 0x123456, 0}));
  }
  ASSERT_EQ(painter->drawOn(canvas, 0, 0, nullptr), S_OK);
  EXPECT_EQ(canvas.only("solid").size(), 70u);
}

TEST_F(Painter, GridlinesStandInForMissingBordersOnlyWithTheOption) {
  TableText text(stream());
  const BorderRecord real{15, 1, 0xFF000000};
  text.row(1, {{u"a"}, {u"b", {}, {{cell::kBorderLeft, real}}}}, {0, 100, 200});
  paint();
  for (ULONG_PTR option : {ULONG_PTR{0}, ULONG_PTR{0x40}}) {
    options.values[kOptionGridlines] = option;
    TableGridRow row;
    ASSERT_EQ(painter->RowLineBorders(0, &row), S_OK);
    ASSERT_EQ(row.count, 2);
    if (option) {
      for (const BorderRecord* b : {row.cells[0].left, row.cells[0].top, row.cells[0].bottom, row.cells[1].right}) {
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->width, 1);
        EXPECT_EQ(b->style, 1);
        EXPECT_EQ(b->color, 0xFFD3D3D3u);
      }
    } else {
      EXPECT_EQ(row.cells[0].left, nullptr);
      EXPECT_EQ(row.cells[0].top, nullptr);
    }
    ASSERT_NE(row.cells[1].left, nullptr);
    EXPECT_EQ(row.cells[1].left->width, 15) << "a real border stays";
    EXPECT_EQ(row.cells[0].x1, 0);
    EXPECT_EQ(row.cells[1].x2, 200);
    EXPECT_EQ(painter->FreeBorders(&row), S_OK);
    EXPECT_EQ(row.cells, nullptr);
  }
  TableOuterRecord outer;
  ASSERT_EQ(painter->TableOuter(&outer), S_OK);
  EXPECT_EQ(outer.spaced, 0);
}

TEST_F(Painter, AWhollySelectedCellIsInvertedBandByBandAPartlySelectedOneByItsContent) {
  TableText text(stream());
  text.row(1, {{u"abcd"}, {u"efgh"}}, {0, 1000, 2000});
  fakes::Content whole(0, 5, 0), part(5, 5, 0);
  // Two lines of text: one box on the first line, two on the second.
  whole.boxes = {{100, 10, 300, 50, 40, 10, 1, {}}, {100, 60, 200, 50, 40, 10, 1, {}}, {300, 60, 100, 50, 40, 10, 1, {}}};
  paint({&whole, &part});
  SelectionRange ranges[1] = {{0, 7}};
  SelectionRecord selection{ranges, 1, 1, 0, 7};
  PaintContext context{};
  context.selection = &selection;
  ASSERT_EQ(painter->drawOn(canvas, 0, 0, &context), S_OK);
  EXPECT_EQ(canvas.only("invert"), (std::vector<std::string>{"invert 0,0 1000x60",  // to the left, right and top
                                                              "invert 0,60 300x50",   // begins the second line
                                                              "invert 300,60 700x50"}));  // ends it
  EXPECT_EQ(whole.ownSelections, 0);
  EXPECT_EQ(part.ownSelections, 1);
  EXPECT_EQ(canvas.only("clip").size(), 2u);
  EXPECT_EQ(canvas.only("restore").size(), 2u);
  ASSERT_EQ(whole.draws.size(), 1u);
  painter->Release();  // before the contents it holds go
  painter = nullptr;
}

TEST_F(Painter, HitAreas) {
  TableText text(stream());
  text.row(1, {{u"a"}, {u"b"}, {u"c"}}, {0, 1000, 2000, 3000});
  text.row(1, {{u"d"}, {u"e"}, {u"f"}}, {0, 1000, 2000, 3000});
  fakes::Content content(0, 2, 0);
  content.extent[0] = 1100;  // the second cell's text starts 100 in
  paint({nullptr, &content});
  struct Case {
    LONG x, y;
    LONG kind, line, cell;
  };
  const Case cases[] = {
      {-41, 500, VYN_HIT_LEFT_OF_TABLE, 0, 0},
      {500, 40, VYN_HIT_ABOVE_TABLE, 0, 0},
      {500, 600, VYN_HIT_CELL_TEXT, 1, 0},        // second line (320..620)
      {500, 355, VYN_HIT_ROW_BOUNDARY, 0, 0},     // below line 0's inner rectangle, within 40
      {1010, 200, VYN_HIT_COLUMN_BOUNDARY, 0, 1}, // the second cell's left band
      {1060, 200, VYN_HIT_CELL_MARGIN, 0, 1},     // before its text start (1100 + 20)
      {1500, 200, VYN_HIT_CELL_TEXT, 0, 1},
      {2990, 200, VYN_HIT_COLUMN_BOUNDARY, 0, 3}, // beyond every cell: the cell count
      {3100, 200, VYN_HIT_ROW_END, 0, 0},
      {500, 5000, VYN_HIT_TABLE, 1, 0},           // below every line: the last one
  };
  for (const Case& c : cases) {
    TableHitArea hit = painter->hitArea(c.x, c.y);
    EXPECT_EQ(hit.kind, c.kind) << c.x << "," << c.y;
    EXPECT_EQ(hit.line, c.line) << c.x << "," << c.y;
    if (c.kind != VYN_HIT_ROW_END && c.kind != VYN_HIT_LEFT_OF_TABLE && c.kind != VYN_HIT_TABLE)
      EXPECT_EQ(hit.cell, c.cell) << c.x << "," << c.y;
  }
  QRenderHit hit{0, nullptr};
  EXPECT_EQ(painter->HitTest(1500, 200, &hit), S_OK);
  EXPECT_EQ(hit.kind, VYN_HIT_CELL_TEXT);
  LONG position = -1;
  EXPECT_EQ(painter->HitTestText(1500, 200, &position), S_OK);
  EXPECT_EQ(position, 0) << "the content answers";
  painter->Release();  // before the content it holds goes
  painter = nullptr;
}

TEST_F(Painter, TextDistancesFollowThePlacement) {
  struct Case {
    LONG placement;
    LONG left, right, top, bottom;
  };
  const Case cases[] = {
      {0, 100, 200, 0, 0},                                        // inline in the text: the row's sides
      {1, kUnboundedDistance, kUnboundedDistance, 70, 80},        // floating, one column
      {4, kUnboundedDistance, kUnboundedDistance, 40, 40},
  };
  for (const Case& c : cases) {
    fakes::Document doc;
    TableText text(doc.stream.get());
    text.row(1, {{u"a"}}, {0, 1000},
             {{row::kPlacement, c.placement},
              {row::kTextDistanceLeft, 100},
              {row::kTextDistanceRight, 200},
              {row::kTextDistanceTop, 30},
              {row::kTextDistanceBottom, 40}});
    auto cursor = platform::ComPtr<IQTextReader>::adopt(testing::cursorAt(doc.stream.get(), 0));
    platform::ComPtr<QTableModel> model;
    ASSERT_EQ(CreateTableModel(cursor.get(), 1, nullptr, nullptr, model.put()), S_OK);
    TestPainter* p = new TestPainter();
    p->SetTable(model.get());
    LONG l = -1, t = -1, r = -1, b = -1;
    EXPECT_EQ(p->TextDistances(&l, &t, &r, &b), S_OK);
    EXPECT_EQ(l, c.left) << c.placement;
    EXPECT_EQ(r, c.right) << c.placement;
    EXPECT_EQ(t, c.top) << c.placement;
    EXPECT_EQ(b, c.bottom) << c.placement;
    p->SetFrameFlags(1);
    EXPECT_EQ(p->TextDistances(&l, &t, &r, &b), S_OK);
    EXPECT_EQ(l, 182);
    EXPECT_EQ(t, 0);
    p->Release();
  }
}

TEST_F(Painter, BlockInfoForTheTableTools) {
  TableText text(stream());
  const LONG merges[4] = {0, 1, 2, 2};
  for (LONG merge : merges) text.row(1, {{u"m", {{cell::kVerticalMerge, merge}}}, {u"n"}}, {0, 1000, 2000});
  paint();
  platform::ComPtr<IQTableBlockInfo> info;
  ASSERT_EQ(painter->QueryInterface(IID_IQTableBlockInfo, info.putVoid()), S_OK);
  LONG here = 0, all = 0, rows = 0;
  EXPECT_EQ(info->Counts(&here, &all, &rows), S_OK);
  EXPECT_EQ(here, 4);
  EXPECT_EQ(all, 4);
  EXPECT_EQ(rows, 4);
  LONG start = 0, length = 0;
  EXPECT_EQ(info->CellTextRange(1, 1, &start, &length), S_OK);
  EXPECT_EQ(start, 7);
  EXPECT_EQ(length, 2);
  EXPECT_EQ(info->CellTextRange(4, 0, &start, &length), E_FAIL);
  LONG ranges[8] = {}, cells[4] = {}, count = 4;
  EXPECT_EQ(info->CellRegion(2, 0, ranges, cells, &count), S_OK);
  ASSERT_EQ(count, 3) << "rows 1 to 3 of the run";
  EXPECT_EQ(ranges[0], table->rows[1]->cells[0]->start);
  EXPECT_EQ(ranges[4], table->rows[3]->cells[0]->start);
  count = 2;
  EXPECT_EQ(info->CellRegion(2, 0, ranges, cells, &count), S_OK);
  EXPECT_EQ(count, 2) << "no more than the room given";
  count = 4;
  EXPECT_EQ(info->CellRegion(0, 1, ranges, cells, &count), S_FALSE);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(cells[0], 1);
  QRenderHit hit{0, nullptr};
  ASSERT_EQ(painter->HitTest(1500, 200, &hit), S_OK);
  EXPECT_EQ(hit.info, static_cast<IUnknown*>(info.get()));
  QTableLastHit last{};
  EXPECT_EQ(info->LastHit(&last), S_OK);
  EXPECT_EQ(last.cell, static_cast<IUnknown*>(table->rows[0]->cells[1]));
  LONG rect[4] = {};
  EXPECT_EQ(info->LastHitRect(rect), S_OK);
  EXPECT_EQ(rect[0], 1000);
  EXPECT_EQ(rect[2], 1000);
  EXPECT_EQ(info->LastHit(nullptr), E_FAIL);
  // Two pieces of one table count their lines together.
  TestPainter* next = new TestPainter();
  QRowLine* line = RowLineCreate();
  next->AddRowLine(line);
  painter->SetPieces(nullptr, next);
  next->SetPieces(painter, nullptr);
  EXPECT_EQ(next->Counts(&here, &all, &rows), S_OK);
  EXPECT_EQ(here, 1);
  EXPECT_EQ(all, 5);
  next->Release();
  painter->SetPieces(nullptr, nullptr);
}

TEST_F(Painter, RowLinesAreTakenOnceAndChained) {
  TableText text(stream());
  text.row(1, {{u"a"}}, {0, 100});
  text.row(1, {{u"b"}}, {0, 100});
  fakes::Content a(0, 2, 0), b(3, 2, 0);
  paint({&a, &b});
  // A line added later follows the row-end line of the last one.
  fakes::Content end(2, 1, 0), c(6, 1, 0);
  SetRowLineEnd(painter->rowLines()[1], &end);
  QRowLine* third = RowLineCreate();
  RowLineEntry entry;
  entry.cell = table->rows[1]->cells[0];
  entry.content = &c;
  RowLineAppend(third, entry);
  EXPECT_EQ(painter->AddRowLine(third), 2);
  EXPECT_EQ(end.linked, &c);
  EXPECT_EQ(painter->AddRowLine(painter->rowLines()[0]), 0) << "a line is taken only once";
  painter->ShiftRowLines(10, 20);
  EXPECT_EQ(painter->rowLines()[0]->x, 510);
  LONG record[19] = {};
  painter->SetLayoutRecord(record);
  LONG out[19] = {};
  ASSERT_EQ(painter->GetLayoutRecord(out), S_OK);
  EXPECT_EQ(out[18], 0) << "the text start of the first line";
  platform::ComPtr<IUnknown> face;
  EXPECT_EQ(painter->QueryInterface(IID_IQTableGridSource, face.putVoid()), S_OK);
  EXPECT_EQ(painter->RowLineCount(), 3);
  face.reset();
  painter->Release();
  painter = nullptr;
  for (fakes::Content* content : {&a, &b, &end, &c}) EXPECT_EQ(content->refs, 1) << "the painter cleared its lines";
}

}  // namespace
}  // namespace vyntables
