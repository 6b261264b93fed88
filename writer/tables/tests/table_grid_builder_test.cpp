#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/gdiplus_types.h"
#include "writer/tables/table_grid_builder.h"
#include "writer/tables/tests/document_fakes.h"

namespace vyntables {
namespace {

struct Drawn {
  std::string what;
  INT x, y, rows, columns;
  std::vector<GdiBorderLine> verticals, horizontals;
  std::vector<INT> widths, heights;
};
std::vector<Drawn>& drawn() {
  static std::vector<Drawn> calls;
  return calls;
}

HRESULT recordTable(QGpGraphics*, INT x, INT y, INT rows, INT columns, const GdiBorderLine* verticals,
                    const GdiBorderLine* horizontals, const INT* widths, const INT* heights) {
  Drawn d{"table", x, y, rows, columns, {}, {}, {}, {}};
  d.verticals.assign(verticals, verticals + rows * (columns + 1));
  d.horizontals.assign(horizontals, horizontals + (rows + 1) * columns);
  d.widths.assign(widths, widths + columns);
  d.heights.assign(heights, heights + rows);
  drawn().push_back(d);
  return S_OK;
}

HRESULT recordBorder(QGpGraphics*, const GdiBorder*, INT x, INT y, INT width, INT height) {
  drawn().push_back(Drawn{"border", x, y, width, height, {}, {}, {}, {}});
  return S_OK;
}

// A source of rows given by the test; counts its references and frees.
class Source final : public IQTableGridSource {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++refs); }
  ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--refs); }
  HRESULT STDMETHODCALLTYPE RowLineBorders(LONG index, TableGridRow* row) override {
    const Row& r = rows[static_cast<std::size_t>(index)];
    row->top = r.top;
    row->bottom = r.bottom;
    row->count = static_cast<LONG>(r.cells.size());
    row->cells = new TableGridCell[r.cells.size()];
    std::copy(r.cells.begin(), r.cells.end(), row->cells);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE TableOuter(TableOuterRecord* outer) override {
    *outer = TableOuterRecord{};
    outer->spaced = spaced;
    return S_OK;
  }
  LONG STDMETHODCALLTYPE RowLineCount() override { return static_cast<LONG>(rows.size()); }
  HRESULT STDMETHODCALLTYPE FreeBorders(TableGridRow* row) override {
    delete[] row->cells;
    ++freed;
    return S_OK;
  }
  struct Row {
    LONG top, bottom;
    std::vector<TableGridCell> cells;
  };
  std::vector<Row> rows;
  LONG spaced = 0;
  int refs = 1, freed = 0;
};

class GridBuilder : public ::testing::Test {
 protected:
  void SetUp() override {
    drawn().clear();
    ASSERT_EQ(QGpCreateBitmapFromScan0(8, 8, 0, PixelFormat32bppARGB, nullptr, &bitmap), 0);
    ASSERT_EQ(QGpGetImageGraphicsContext(bitmap, &graphics), 0);
    builder = QTableGridBuilder::create(GridDrawing{&recordTable, &recordBorder});
  }
  void TearDown() override {
    builder->Release();
    QGpDeleteGraphics(graphics);
    QGpDisposeImage(bitmap);
  }
  LONG graphicsRefs() {
    LONG count = QGpAddRef(graphics);
    QGpRelease(graphics);
    return count - 1;
  }

  QGpImage* bitmap = nullptr;
  QGpGraphics* graphics = nullptr;
  QTableGridBuilder* builder = nullptr;
  Source source;
  const BorderRecord a{10, 1, 0xFF0000AA}, b{20, 1, 0xFF0000BB}, c{30, 1, 0xFF0000CC}, d{40, 1, 0xFF0000DD};
};

TEST_F(GridBuilder, NoRowsDrawsNothingAndLetsGoOfTheGraphicsAndTheSource) {
  LONG before = graphicsRefs();
  EXPECT_EQ(builder->DrawGrid(graphics, 0, 0, &source), S_OK);
  EXPECT_TRUE(drawn().empty());
  EXPECT_EQ(graphicsRefs(), before);
  EXPECT_EQ(source.refs, 1);
}

TEST_F(GridBuilder, ACellSpanningThreeEdgesSetsTwoTopSegmentsAndItsOuterVerticals) {
  // Row 0: one cell over 0..200; row 1: two cells at 0..100 and 100..200.
  source.rows = {{0, 50, {TableGridCell{&a, &b, &c, &d, 0, 0, 200}}},
                 {50, 90, {TableGridCell{&a, &a, &a, &a, 0, 0, 100}, TableGridCell{&b, &b, &b, &b, 0, 100, 200}}}};
  EXPECT_EQ(builder->DrawGrid(graphics, 7, 9, &source), S_OK);
  ASSERT_EQ(drawn().size(), 1u);
  const Drawn& grid = drawn()[0];
  EXPECT_EQ(grid.rows, 2);
  EXPECT_EQ(grid.columns, 2);
  EXPECT_EQ(grid.x, 7);
  EXPECT_EQ(grid.y, 9);
  EXPECT_EQ(grid.widths, (std::vector<INT>{100, 100}));
  EXPECT_EQ(grid.heights, (std::vector<INT>{50, 40}));
  // Horizontal segment (edge h, column c) at h * columns + c.
  EXPECT_EQ(grid.horizontals[0].width, 30) << "top of the wide cell, first column";
  EXPECT_EQ(grid.horizontals[1].width, 30) << "and second column";
  // Row 1's tops overwrite the wide cell's bottom on edge 1.
  EXPECT_EQ(grid.horizontals[2].width, 10);
  EXPECT_EQ(grid.horizontals[3].width, 20);
  // Vertical segment (row r, edge v) at r * (columns + 1) + v.
  EXPECT_EQ(grid.verticals[0].width, 10) << "left of the wide cell";
  EXPECT_EQ(grid.verticals[1].style, 0) << "no line inside the wide cell";
  EXPECT_EQ(grid.verticals[2].width, 20) << "right of the wide cell";
  EXPECT_EQ(grid.verticals[3 + 1].width, 20) << "row 1: the second cell's left overwrites the first's right";
  EXPECT_EQ(source.freed, 2);
  EXPECT_EQ(source.refs, 1);
}

TEST_F(GridBuilder, MergeCodesKeepInnerTopsAndBottomsOfARun) {
  source.rows = {{0, 10, {TableGridCell{nullptr, nullptr, &a, &b, 2, 0, 100}}},
                 {10, 20, {TableGridCell{nullptr, nullptr, &c, &d, 3, 0, 100}}},
                 {20, 30, {TableGridCell{nullptr, nullptr, &c, &d, 2, 0, 100}}}};
  builder->DrawGrid(graphics, 0, 0, &source);
  ASSERT_EQ(drawn().size(), 1u);
  const Drawn& grid = drawn()[0];
  ASSERT_EQ(grid.horizontals.size(), 4u);
  EXPECT_EQ(grid.horizontals[0].width, 10) << "a code-2 cell's top is drawn in the first row";
  EXPECT_EQ(grid.horizontals[1].width, 20) << "the first row's bottom stays (code 2 has no bit 0)";
  EXPECT_EQ(grid.horizontals[2].style, 0) << "no line between two continuations of the run";
  EXPECT_EQ(grid.horizontals[3].width, 40) << "the last row's bottom";
}

TEST_F(GridBuilder, CellSpacingGoesThroughTheSpacedRouteWithoutATableCall) {
  source.spaced = 1;
  source.rows = {{0, 50, {TableGridCell{&a, &a, &a, &a, 0, 0, 100}, TableGridCell{&b, &b, &b, &b, 0, 100, 200}}}};
  builder->DrawGrid(graphics, 0, 0, &source);
  ASSERT_EQ(drawn().size(), 3u);
  for (const Drawn& call : drawn()) EXPECT_EQ(call.what, "border");
  EXPECT_EQ(source.freed, 1);
}

}  // namespace
}  // namespace vyntables
