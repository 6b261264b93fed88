#include <gtest/gtest.h>

#include <cstring>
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

TEST_F(Painter, TextDistancesOfColumnsAndOfNestedTables) {
  // A floating main-story table in the first or second of two columns of
  // 4000 with a 720 gap; a nested table inside its enclosing frame.
  struct Case {
    DWORD depth;
    LONG frameOffset;
    bool enclosing;
    LONG left, right;
  };
  const Case cases[] = {
      {1, 0, false, kUnboundedDistance, 360},
      {1, 5000, false, 360, kUnboundedDistance},
      {2, 0, true, 200, 1800},  // the frame runs from 300 to 4300, the table from 500 to 2500
      {2, 0, false, kUnboundedDistance, kUnboundedDistance},
  };
  for (const Case& c : cases) {
    fakes::Document doc;
    TableText text(doc.stream.get());
    text.row(c.depth, {{u"a"}}, {0, 2000}, {{row::kPlacement, 1}, {row::kTextDistanceTop, 10}});
    auto cursor = platform::ComPtr<IQTextReader>::adopt(testing::cursorAt(doc.stream.get(), 0));
    platform::ComPtr<QTableModel> model;
    ASSERT_EQ(CreateTableModel(cursor.get(), c.depth, nullptr, nullptr, model.put()), S_OK);
    ASSERT_EQ(model->depth, c.depth);
    auto* columns = static_cast<std::uint8_t*>(QCountedBufferAlloc(94));
    std::memset(columns, 0, 94);
    columns[0] = 2;
    writeU16(columns + 2, 720);
    writeU16(columns + 90, 4000);
    writeU16(columns + 92, 4000);
    ASSERT_NE(model->startParagraphBag, nullptr);
    ASSERT_EQ(AttrBagMakeUnique(&model->startParagraphBag), S_OK);
    ASSERT_EQ(AttrBagSet(model->startParagraphBag, 0x00000015, reinterpret_cast<AttrValue>(columns)), S_OK);
    QCountedBufferRelease(columns);
    TestPainter* p = new TestPainter();
    p->SetTable(model.get());
    QRowLine* line = RowLineCreate();
    SetRowLineSize(line, 2000, 300);
    p->AddRowLine(line);
    p->SetFrameOffset(c.frameOffset);
    p->MoveTo(500, 0);
    const LONG frame[4] = {300, 0, 4000, 9000};
    if (c.enclosing) p->SetEnclosingExtent(frame);
    LONG l = -1, t = -1, r = -1, b = -1;
    EXPECT_EQ(p->TextDistances(&l, &t, &r, &b), S_OK);
    EXPECT_EQ(l, c.left) << c.depth << " " << c.frameOffset;
    EXPECT_EQ(r, c.right) << c.depth << " " << c.frameOffset;
    EXPECT_EQ(t, 50);
    EXPECT_EQ(b, 40);
    // The paragraph table keeps 0x15 as a plain value, so its bag would not
    // release the record: it is taken out again before the bag goes.
    ASSERT_EQ(AttrBagSet(model->startParagraphBag, 0x00000015, 0), S_OK);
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


// ---- Carets, decorations, continuation, embedded objects and the tools ----

// An object in a cell's text: its kind and place, and the moves it was told.
class Item final : public fakes::Fixed<IQRenderBlock> {
 public:
  Item(LONG kind, LONG x, LONG y) : kind(kind), at{x, y} {}
  HRESULT STDMETHODCALLTYPE Draw(QGpObject*, LONG, LONG, PaintContext*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE HitTest(LONG, LONG, QRenderHit*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE HitTestText(LONG, LONG, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CaretInfo(LONG, DWORD, void*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Extent(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE TextDistances(LONG*, LONG*, LONG*, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved9() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetLayoutRecord(LONG*) override { return E_NOTIMPL; }
  LONG STDMETHODCALLTYPE GetState() override { return kind; }
  HRESULT STDMETHODCALLTYPE MoveTo(LONG x, LONG y) override {
    at[0] = x;
    at[1] = y;
    ++moves;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetWords(LONG* pair) override {
    pair[0] = at[0];
    pair[1] = at[1];
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Reserved14(LONG*, LONG*) override { return S_OK; }
  LONG kind;
  LONG at[2];
  int moves = 0;
};

class Decoration final : public fakes::Fixed<IQContentDecoration> {
 public:
  HRESULT STDMETHODCALLTYPE Reserved3() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved4() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Paint(QGpObject*, LONG, LONG, PaintContext*, LONG phase) override {
    phases.push_back(phase);
    return S_OK;
  }
  std::vector<LONG> phases;
};

// The view host's answer for the item under a point, by point.
class Locator final : public fakes::Fixed<IQTableItemLocator> {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    *out = nullptr;
    if (iid != IID_IQTableItemLocator && iid != IID_IUnknown) return E_NOINTERFACE;
    *out = static_cast<IQTableItemLocator*>(this);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ItemAt(LONG x, LONG y, QTableItemAtPoint* out) override {
    auto it = items.find({x, y});
    if (it == items.end()) return E_FAIL;
    *out = it->second;
    if (out->item) out->item->AddRef();
    return S_OK;
  }
  std::map<std::pair<LONG, LONG>, QTableItemAtPoint> items;
};

TEST_F(Painter, RowInfoAndCellGeometryCountLinesOverAllPieces) {
  TableText text(stream());
  for (int r = 0; r < 3; ++r) text.row(1, {{u"a"}, {u"b"}}, {0, 1000, 2000});
  fakes::Content tall(0, 2, 0);
  // Two text lines: two boxes on the first, one on the second.
  tall.boxes = {{0, 0, 100, 200, 150, 50, 1, {}}, {100, 0, 100, 200, 150, 50, 1, {}}, {0, 200, 100, 200, 150, 50, 1, {}}};
  paint({nullptr, nullptr, nullptr, &tall});
  painter->rowLines()[1]->entries[0].contentHeight = 300;
  painter->rowLines()[1]->entries[1].contentHeight = 400;
  // A second piece holds one more line of the last row.
  TestPainter* next = new TestPainter();
  QRowLine* more = RowLineCreate();
  RowLineEntry entry;
  entry.cell = table->rows[2]->cells[0];
  entry.rightEdge = 1000;
  RowLineAppend(more, entry);
  SetRowLineOrigin(more, 0, 0);
  SetRowLineSize(more, 1000, 100);
  next->AddRowLine(more);
  painter->SetPieces(nullptr, next);
  next->SetPieces(painter, nullptr);

  struct Case {
    LONG index;
    BOOL global;
    HRESULT result;
    LONG y, row, globalLine, localLine, height, lineHeight, cells;
  };
  const Case cases[] = {
      {1, FALSE, S_OK, 320, 1, 1, 1, 400, 200, 2},  // the tall cell's two text lines
      {0, TRUE, S_OK, 0, 0, 0, 0, 0, 0, 2},
      {3, TRUE, S_OK, 0, 2, 3, 0, 0, 0, 1},         // in the second piece
      {3, FALSE, E_FAIL, 0, 0, 0, 0, 0, 0, 0},
      {4, TRUE, E_FAIL, 0, 0, 0, 0, 0, 0, 0},
      {-1, TRUE, E_FAIL, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    QTableRowInfo info{};
    ASSERT_EQ(painter->RowInfo(c.index, c.global, &info), c.result) << c.index;
    if (c.result != S_OK) continue;
    EXPECT_EQ(info.y, c.y) << c.index;
    EXPECT_EQ(info.row, c.row) << c.index;
    EXPECT_EQ(info.globalLine, c.globalLine) << c.index;
    EXPECT_EQ(info.localLine, c.localLine) << c.index;
    EXPECT_EQ(info.contentHeight, c.height) << c.index;
    EXPECT_EQ(info.lineHeight, c.lineHeight) << c.index;
    EXPECT_EQ(info.cellCount, c.cells) << c.index;
    EXPECT_EQ(info.outer[3], (c.index == 3 ? 100 : 300) + kHitTolerance) << "a thin band counts 40";
  }
  QTableRowInfo info{};
  ASSERT_EQ(painter->RowInfo(2, FALSE, &info), S_OK);
  EXPECT_EQ(info.firstEdge, 0);
  EXPECT_EQ(info.gridWidth, 2001);
  EXPECT_EQ(info.outer[2], 2000);
  EXPECT_EQ(painter->RowInfo(0, FALSE, nullptr), E_FAIL);

  LONG cell = 7, values[4] = {};
  QTableLastHit record{};
  ASSERT_EQ(painter->CellGeometry(1, &cell, values, &record, FALSE), S_OK);
  EXPECT_EQ(cell, 1) << "clamped to the last cell";
  EXPECT_EQ((std::vector<LONG>(values, values + 4)), (std::vector<LONG>{1000, 320, 1000, 300}));
  EXPECT_EQ(record.cell, static_cast<IUnknown*>(table->rows[1]->cells[1]));
  EXPECT_EQ(record.contentHeight, 400);
  cell = -3;
  ASSERT_EQ(next->CellGeometry(0, &cell, values, nullptr, TRUE), S_OK);
  EXPECT_EQ(cell, 0);
  EXPECT_EQ(values[1], 0) << "line 0 of all pieces is the first piece's";
  EXPECT_EQ(next->CellGeometry(3, &cell, values, nullptr, FALSE), E_FAIL);
  next->Release();
  painter->Release();
  painter = nullptr;
}

TEST_F(Painter, CaretRecordsComeFromTheContentHoldingThePosition) {
  TableText text(stream());
  text.row(1, {{u"a"}, {u"b"}}, {0, 1000, 2000});
  fakes::Content a(0, 2, 0), b(2, 2, 0), end(4, 1, 0);
  paint({&a, &b});
  SetRowLineEnd(painter->rowLines()[0], &end);
  struct Case {
    LONG position;
    DWORD flags;
    HRESULT result;
    LONG answeredBy;  // the start of the answering content, -1 none
  };
  const Case cases[] = {
      {0, 0, S_OK, 0},      {1, 0x1000, S_OK, 0}, {2, 0, S_OK, 2}, {2, 0x2000, S_OK, 0},
      {4, 0, S_OK, 4},      {5, 0, S_FALSE, -1},  {-1, 0, S_FALSE, -1},
  };
  for (const Case& c : cases) {
    LONG record[22];
    std::fill(std::begin(record), std::end(record), 0x55);
    EXPECT_EQ(painter->CaretInfo(c.position, c.flags, record), c.result) << c.position;
    EXPECT_EQ(record[0], c.answeredBy < 0 ? 0 : c.answeredBy) << c.position;
    EXPECT_EQ(record[21], 0) << "the whole record is cleared";
  }
  ASSERT_EQ(b.carets.size(), 1u);
  EXPECT_EQ(a.carets.back(), (std::pair<LONG, DWORD>{2, 0x2000}));
  EXPECT_EQ(painter->CaretInfo(0, 0, nullptr), E_FAIL);
  painter->Release();
  painter = nullptr;
}

TEST_F(Painter, DecorationPhasesFrameTheTextWhenTheTableAsksForThem) {
  for (bool asked : {false, true}) {
    fakes::Document doc;
    TableText text(doc.stream.get());
    text.row(1, {{u"a"}}, {0, 1000});
    auto cursor = platform::ComPtr<IQTextReader>::adopt(testing::cursorAt(doc.stream.get(), 0));
    platform::ComPtr<QTableModel> model;
    ASSERT_EQ(CreateTableModel(cursor.get(), 1, nullptr, nullptr, model.put()), S_OK);
    if (asked) {
      const DWORD nesting = static_cast<DWORD>(readInt(model->firstRowBag, para::kNesting));
      AttrBagSet(model->firstRowBag, para::kNesting, static_cast<AttrValue>(nesting | 0x10000));
    }
    Decoration decoration;
    fakes::Content content(0, 2, 0), end(2, 1, 0);
    content.decoration = &decoration;
    TestPainter* p = new TestPainter();
    p->SetTable(model.get());
    QRowLine* line = RowLineCreate();
    RowLineEntry entry;
    entry.cell = model->rows[0]->cells[0];
    entry.rightEdge = 1000;
    RowLineAppend(line, entry);
    RowLineSetContent(line, 0, &content);
    SetRowLineEnd(line, &end);
    p->AddRowLine(line);
    RecordingCanvas recorded;
    ASSERT_EQ(p->drawOn(recorded, 0, 0, nullptr), S_OK);
    EXPECT_EQ(decoration.phases, asked ? (std::vector<LONG>{1, 4, 2}) : std::vector<LONG>{});
    EXPECT_EQ(end.draws.size(), 1u);
    EXPECT_EQ(end.ownSelections, 1) << "the row-end line's second paint";
    p->Release();
    EXPECT_EQ(content.refs, 1);
  }
}

TEST_F(Painter, AContinuingPieceCountsItsOffsetBackFromItsEnd) {
  TableText text(stream());
  for (int r = 0; r < 3; ++r) text.row(1, {{u"a"}}, {0, 1000});
  fakes::Content first(0, 2, 0), second(2, 2, 0), third(4, 2, 0);
  paint({&first, &second, &third});
  painter->rowLines()[0]->copyFlag = 1;  // a repeated heading row
  struct Case {
    DWORD flags;
    LONG start, offset, firstWord, state;
  };
  const Case cases[] = {
      {0, 2, 100, 7, 0},      // the first own line is the second
      {1, 0, 100, 7, 0},      // bit 0: the first line whatever its flag
      {4, 2, -100 - 940, 0, 4},
  };
  for (const Case& c : cases) {
    painter->SetPieceFlags(c.flags);
    LONG record[19] = {};
    record[0] = 7;
    record[5] = 100;
    painter->SetLayoutRecord(record);
    LONG out[19] = {};
    ASSERT_EQ(painter->GetLayoutRecord(out), S_OK);
    EXPECT_EQ(out[18], c.start) << c.flags;
    EXPECT_EQ(out[5], c.offset) << c.flags;
    EXPECT_EQ(out[0], c.firstWord) << c.flags;
    EXPECT_EQ(painter->GetState(), c.state) << c.flags;
  }
  painter->Release();
  painter = nullptr;
}

TEST_F(Painter, MovingAnOuterTableMovesTheObjectsInItsCellsAndInItsNestedTables) {
  TableText text(stream());
  text.row(1, {{u"a"}, {u"b"}}, {0, 1000, 2000});
  Item picture(1, 100, 200), other(2, 300, 300), deep(1, 50, 60);
  fakes::Content a(0, 2, 0), b(2, 2, 0), inner(1, 1, 0);
  a.items = {&picture, &other};
  inner.items = {&deep};
  // A nested table's painter sits in the second cell's text.
  TestPainter* nested = new TestPainter();
  auto nestedTable = platform::ComPtr<QTableModel>::adopt(QTableModel::create());
  nestedTable->depth = 2;
  nested->SetTable(nestedTable.get());
  QRowLine* line = RowLineCreate();
  RowLineAppend(line, RowLineEntry{});
  RowLineSetContent(line, 0, &inner);
  nested->AddRowLine(line);
  b.items = {nested};
  paint({&a, &b});
  ASSERT_EQ(painter->MoveTo(10, 20), S_OK);
  EXPECT_EQ((std::vector<LONG>{picture.at[0], picture.at[1]}), (std::vector<LONG>{110, 220}));
  EXPECT_EQ((std::vector<LONG>{deep.at[0], deep.at[1]}), (std::vector<LONG>{60, 80}));
  EXPECT_EQ(other.moves, 0) << "only objects of kind 1 move";
  LONG origin[2] = {};
  ASSERT_EQ(painter->GetWords(origin), S_OK);
  EXPECT_EQ(origin[1], 20);
  ASSERT_EQ(painter->MoveTo(10, 20), S_OK);
  EXPECT_EQ(picture.moves, 1) << "no move, nothing told";
  // A nested table's own move leaves the objects to its outer table.
  ASSERT_EQ(nested->MoveTo(500, 500), S_OK);
  EXPECT_EQ(deep.moves, 1);
  nestedTable->depth = 1;
  ASSERT_EQ(nested->MoveTo(510, 500), S_OK);
  EXPECT_EQ(deep.moves, 2) << "as an outer table it moves its own";
  EXPECT_EQ(deep.at[0], 70);
  painter->Release();
  painter = nullptr;
  nested->Release();
}

TEST_F(Painter, TextColumnOfThePiece) {
  TableText text(stream());
  text.row(1, {{u"a"}}, {0, 1000});
  text.row(1, {{u"b"}}, {0, 1000});
  paint();
  LONG rect[4] = {};
  ASSERT_EQ(painter->TextColumnInfo(rect), S_OK);
  EXPECT_EQ((std::vector<LONG>(rect, rect + 4)), (std::vector<LONG>{0, 320, 1000, 340})) << "the last line's outer box";
  EXPECT_EQ(painter->TextColumnInfo(nullptr), E_FAIL);
  // With cell spacing the frame's column is reported, once it is known.
  ASSERT_EQ(AttrBagMakeUnique(&table->firstRowBag), S_OK);
  testing::setBuffer(table->firstRowBag, row::kSpacing, makeSpacingBuffer({20, 20}));
  EXPECT_EQ(painter->TextColumnInfo(rect), E_FAIL);
  const LONG column[4] = {1440, 720, 9000, 12000};
  painter->SetTextColumn(column);
  ASSERT_EQ(painter->TextColumnInfo(rect), S_OK);
  EXPECT_EQ((std::vector<LONG>(rect, rect + 4)), (std::vector<LONG>(column, column + 4)));
  painter->Release();
  painter = nullptr;
}

TEST_F(Painter, RangesBetweenTwoPointsOfOneTable) {
  TableText text(stream());
  for (int r = 0; r < 3; ++r) text.row(1, {{u"a"}, {u"b"}, {u"c"}}, {0, 1000, 2000, 3000});
  paint();
  Locator locator;
  painter->Bind(&locator);
  IUnknown* self = static_cast<IQRenderBlock*>(painter);
  // A painter of another table.
  TestPainter* stranger = new TestPainter();
  QRowLine* line = RowLineCreate();
  RowLineAppend(line, RowLineEntry{});
  stranger->AddRowLine(line);
  const QCellRecord* c12 = table->rows[1]->cells[2];
  locator.items[{1, 1}] = {VYN_HIT_CELL_TEXT, 0, self, 1500, 200};    // row 0, cell 1
  locator.items[{2, 2}] = {VYN_HIT_CELL_TEXT, 0, self, 2500, 500};    // row 1, cell 2
  locator.items[{3, 3}] = {VYN_HIT_TABLE_TEXT, table->rows[1]->cells[0]->start, nullptr, 0, 0};
  locator.items[{4, 4}] = {12, 0, nullptr, 0, 0};                     // outside any table
  locator.items[{5, 5}] = {VYN_HIT_CELL_TEXT, 0, static_cast<IQRenderBlock*>(stranger), 10, 200};
  locator.items[{6, 6}] = {VYN_HIT_TABLE_TEXT, 10000, nullptr, 0, 0};  // beyond the table
  auto cellsOf = [&](std::initializer_list<std::pair<int, int>> at) {
    std::vector<LONG> out;
    for (auto [r, c] : at) {
      out.push_back(table->rows[r]->cells[c]->start);
      out.push_back(table->rows[r]->cells[c]->length);
    }
    return out;
  };
  const QCellRecord* c01 = table->rows[0]->cells[1];
  struct Case {
    LONG first, second;
    DWORD mode;
    HRESULT result;
    std::vector<LONG> ranges;
  };
  const Case cases[] = {
      {1, 2, 0, S_OK, cellsOf({{0, 1}, {0, 2}, {1, 1}, {1, 2}})},
      {2, 1, 0, S_OK, cellsOf({{0, 1}, {0, 2}, {1, 1}, {1, 2}})},
      {1, 3, 0, S_OK, cellsOf({{0, 0}, {0, 1}, {1, 0}, {1, 1}})},  // a text point stands at its cell's left edge
      {1, 2, VYN_RANGES_COLUMN, S_OK, cellsOf({{0, 1}, {0, 2}, {1, 1}, {1, 2}, {2, 1}, {2, 2}})},
      {1, 2, VYN_RANGES_BOUNDARY, S_OK, {c01->start, c12->start + c12->length - c01->start}},
      {1, 4, 0, VYN_S_NOT_TABLE_SELECTION, {}},
      {5, 1, 0, VYN_S_NOT_TABLE_SELECTION, {}},
      {1, 6, 0, VYN_S_NOT_TABLE_SELECTION, {}},
      {1, 9, 0, VYN_S_NOT_TABLE_SELECTION, {}},  // the layout knows no item there
  };
  for (const Case& c : cases) {
    const LONG a[2] = {c.first, c.first}, b[2] = {c.second, c.second};
    LONG* ranges = nullptr;
    LONG count = -1;
    EXPECT_EQ(painter->CollectRanges(a, b, c.mode, &ranges, &count), c.result) << c.first << " " << c.second;
    EXPECT_EQ(count, static_cast<LONG>(c.ranges.size() / 2)) << c.first << " " << c.second;
    EXPECT_EQ(std::vector<LONG>(ranges, ranges + 2 * std::max<LONG>(count, 0)), c.ranges) << c.first << " " << c.second;
    CoTaskMemFree(ranges);
  }
  stranger->Release();
  painter->Release();
  painter = nullptr;
}

}  // namespace
}  // namespace vyntables
