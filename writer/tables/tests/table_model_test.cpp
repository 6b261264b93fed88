#include <gtest/gtest.h>

#include <map>

#include "platform/base/com_ptr.h"
#include "writer/tables/table_model.h"
#include "writer/tables/tests/document_fakes.h"
#include "writer/tables/tests/table_text.h"

namespace vyntables {
namespace {

using testing::Cell;
using testing::Ints;
using testing::TableText;

using fakes::Options;

class StoryOf final : public fakes::Fixed<IQVynSubDocuments> {
 public:
  explicit StoryOf(LONG kind) : m_kind(kind) {}
  HRESULT STDMETHODCALLTYPE GetSubDocInfo(LONG, TxSpan*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE FindSubDoc(GCP, LONG* index) override {
    *index = m_kind;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE EnsureSubDoc(LONG, TxSpan*) override { return E_NOTIMPL; }

 private:
  LONG m_kind;
};

class Model : public ::testing::Test {
 protected:
  IQTextStream* stream() { return document.stream.get(); }

  platform::ComPtr<QTableModel> build(LONG at, DWORD depth = 1, IQVynSubDocuments* stories = nullptr) {
    auto cursor = platform::ComPtr<IQTextReader>::adopt(testing::cursorAt(stream(), at));
    platform::ComPtr<QTableModel> table;
    EXPECT_EQ(CreateTableModel(cursor.get(), depth, stories, &options, table.put()), S_OK);
    return table;
  }

  fakes::Document document;
  Options options;
};

TEST_F(Model, RowsCellsAndPositionsOfATableBetweenParagraphs) {
  TableText text(stream());
  text.paragraph(u"before");
  LONG start = text.position();
  text.row(1, {{u"ab"}, {u"cde"}}, {100, 1100, 3100}, {{row::kPreferredWidth, 3000}});
  text.row(1, {{u"f"}, {u"g"}}, {100, 1100, 3100});
  LONG end = text.position();
  text.paragraph(u"after");

  platform::ComPtr<QTableModel> table = build(start);
  ASSERT_EQ(table->rows.size(), 2u);
  EXPECT_EQ(table->start, start);
  EXPECT_EQ(table->length, end - start);
  EXPECT_EQ(table->depth, 1);
  QRowRecord* first = table->rows[0];
  EXPECT_EQ(first->bounds, (std::vector<LONG>{start, start + 3, start + 7}));
  ASSERT_EQ(first->cells.size(), 2u);
  EXPECT_EQ(first->cells[1]->start, start + 3);
  EXPECT_EQ(first->cells[1]->length, 4);
  EXPECT_EQ(table->rows[1]->bounds.front(), start + 8) << "the second row starts after the first row's mark";
  EXPECT_EQ(table->rows[1]->index, 1);
  EXPECT_EQ(table->widestRow, 3000);
  QRowRecord* row = nullptr;
  EXPECT_EQ(TableRowAt(table.get(), 2, &row), E_FAIL);
  EXPECT_EQ(row, nullptr);
  EXPECT_EQ(TableRowAt(table.get(), 1, &row), S_OK);
  EXPECT_EQ(row, table->rows[1]);
}

TEST_F(Model, AHiddenRowIsLeftOutUnlessTheOptionShowsIt) {
  TableText text(stream());
  text.row(1, {{u"a"}}, {0, 1000});
  text.row(1, {{u"b"}}, {0, 1000}, {{para::kHidden, 1}});
  text.row(1, {{u"c"}}, {0, 1000});
  struct Case {
    ULONG_PTR option;
    std::size_t rows;
  };
  for (const Case& c : {Case{0, 2}, Case{0x20, 2}, Case{0x10, 3}}) {
    options.values[kOptionHiddenRows] = c.option;
    platform::ComPtr<QTableModel> table = build(0);
    ASSERT_EQ(table->rows.size(), c.rows) << c.option;
    EXPECT_EQ(table->rows.back()->index, static_cast<LONG>(c.rows) - 1);
    EXPECT_EQ(table->rows.back()->cells[0]->start, 6) << "the last row still starts after the hidden one";
  }
}

TEST_F(Model, RowsDifferingInTextDistanceAreTwoTablesOnlyInTheMainStory) {
  TableText text(stream());
  text.row(1, {{u"a"}}, {0, 1000}, {{row::kTextDistanceLeft, 100}});
  text.row(1, {{u"b"}}, {0, 1000}, {{row::kTextDistanceLeft, 200}});
  StoryOf main(0), header(1);
  EXPECT_EQ(build(0, 1, &main)->rows.size(), 1u);
  EXPECT_EQ(build(0, 1, &main)->length, 3);
  EXPECT_EQ(build(0, 1, &header)->rows.size(), 2u);
  EXPECT_EQ(build(0, 1, &header)->placementMode, 4);
}

TEST_F(Model, NestedTablesBelongToTheirOwnDepth) {
  TableText text(stream());
  text.paragraph(u"x", nestingWord(1));
  text.row(2, {{u"i"}, {u"j"}}, {0, 500, 1000});
  text.paragraph(u"y", nestingWord(1), 1);
  text.rowMark(1, 1, {0, 2000});
  text.row(1, {{u"z"}}, {0, 2000});
  platform::ComPtr<QTableModel> outer = build(0, 1);
  ASSERT_EQ(outer->rows.size(), 2u);
  EXPECT_EQ(outer->rows[0]->cells.size(), 1u) << "the inner row's marks are not the outer row's cells";
  EXPECT_EQ(outer->rows[0]->cells[0]->length, 2 + 5 + 2);
  platform::ComPtr<QTableModel> inner = build(2, 2);
  ASSERT_EQ(inner->rows.size(), 1u);
  EXPECT_EQ(inner->rows[0]->cells.size(), 2u);
  EXPECT_EQ(inner->start, 2);
  EXPECT_EQ(inner->length, 5);
}

TEST(TableBorders, WidthsAreNormalisedByStyle) {
  struct Case {
    std::uint16_t style, width, expected;
  };
  const Case cases[] = {{0, 40, 0},    {1, 40, 40},   {20, 40, 40},  {7, 10, 30},  {14, 10, 30},
                        {8, 10, 50},   {9, 10, 40},   {10, 10, 40},  {11, 10, 70}, {12, 10, 20},
                        {13, 10, 20},  {15, 10, 55},  {16, 10, 55},  {18, 10, 55}, {17, 10, 80},
                        {19, 10, 100}, {21, 60, 120}, {21, 50, 80},  {22, 59, 89}, {23, 10, 10},
                        {8, 0x4000, 0x4000}};
  for (const Case& c : cases) {
    BorderRecord border{c.width, c.style, 0xFF000000};
    EXPECT_EQ(normaliseBorder(border).width, c.expected) << "style " << c.style << " width " << c.width;
  }
}

TEST_F(Model, CellsTakeTheRowSetWhereTheyHaveNoBorderAndShareTheWiderFacingOne) {
  const BorderRecord thin{10, 1, 0}, doubled{10, 7, 0}, left{20, 1, 0}, inside{5, 1, 0};
  TableText text(stream());
  // Row set: top, left, bottom, right, inside horizontal, inside vertical.
  text.row(1,
           {{u"a", {}, {}}, {u"b", {}, {{cell::kBorderRight, doubled}}}, {u"c", {}, {{cell::kBorderLeft, thin}}}},
           {0, 100, 200, 300}, {}, {thin, left, thin, thin, thin, inside});
  platform::ComPtr<QTableModel> table = build(0);
  ASSERT_EQ(table->rows.size(), 1u);
  const std::vector<QCellRecord*>& cells = table->rows[0]->cells;
  EXPECT_EQ(CellLeftBorder(cells[0])->width, 20) << "the first cell takes the set's left";
  EXPECT_EQ(CellLeftBorder(cells[1])->width, 5) << "the others take inside vertical";
  EXPECT_EQ(CellRightBorder(cells[1])->width, 30) << "style 7 counts three times";
  struct Widths {
    LONG left, right;
  };
  const Widths expected[] = {{20, 5}, {5, 30}, {30, 10}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(cells[i]->leftBorderWidth, expected[i].left) << i;
    EXPECT_EQ(cells[i]->rightBorderWidth, expected[i].right) << i;
  }
  EXPECT_EQ(CellTopBorder(cells[0], false)->width, 10);
  ASSERT_TRUE(table->borders.has_value());
  EXPECT_EQ((*table->borders)[kBorderLeft].width, 20);
}

TEST_F(Model, PaddingsAndWidths) {
  TableText text(stream());
  text.row(1,
           {{u"a", {{cell::kTextFlow, 1}, {cell::kPaddingTop, 20}, {cell::kWidth, static_cast<LONG>(kPercentFlag | 50)}}},
            {u"b", {{cell::kWidth, 40}}},
            {u"c", {{cell::kWidth, 2000}}}},
           {0, 3000, 3040, 6000}, {{row::kPreferredWidth, 6000}, {row::kPaddingLeft, 77}});
  platform::ComPtr<QTableModel> table = build(0);
  ASSERT_EQ(table->rows.size(), 1u);
  QCellRecord* a = table->rows[0]->cells[0];
  QCellRecord* b = table->rows[0]->cells[1];
  EXPECT_EQ(CellPaddingTop(a), 108);
  EXPECT_EQ(CellTopPaddingRaw(a), 20);
  EXPECT_EQ(CellPaddingTop(b), readInt(table->rows[0]->bag, row::kPaddingTop));
  EXPECT_EQ(CellPaddingLeft(a), 77) << "an absent cell padding is the row's";
  EXPECT_EQ(CellWidth(a), 3000);
  EXPECT_EQ(CellWidth(b), 90);
  EXPECT_EQ(CellWidth(table->rows[0]->cells[2]), 2000);
  EXPECT_EQ(table->rows[0]->topPadding, 20);
  EXPECT_TRUE(table->rows[0]->vertical);
}

TEST_F(Model, APercentRowOverAGridWithoutExtentGivesTheMinimumWidth) {
  TableText text(stream());
  text.row(1, {{u"a", {{cell::kWidth, 500}}}}, {100, 100}, {{row::kPreferredWidth, static_cast<LONG>(kPercentFlag | 50)}});
  platform::ComPtr<QTableModel> table = build(0);
  ASSERT_EQ(table->rows.size(), 1u);
  EXPECT_EQ(CellWidth(table->rows[0]->cells[0]), 90);
}

TEST_F(Model, VerticalMergeRunsAreFoundThroughTheLeftEdges) {
  TableText text(stream());
  const std::vector<std::int32_t> edges{0, 1000, 2000};
  const LONG merges[5] = {0, 1, 2, 2, 0};
  for (LONG merge : merges) text.row(1, {{u"m", {{cell::kVerticalMerge, merge}}}, {u"n"}}, edges);
  platform::ComPtr<QTableModel> table = build(0);
  ASSERT_EQ(table->rows.size(), 5u);
  auto cellOf = [&](int r) { return table->rows[r]->cells[0]; };
  QCellRecord* found = nullptr;
  LONG rowIndex = -1;
  EXPECT_EQ(MergeFirstCell(cellOf(3), &found, &rowIndex), S_OK);
  EXPECT_EQ(found, cellOf(1));
  EXPECT_EQ(rowIndex, 1);
  EXPECT_EQ(MergeLastCell(cellOf(2), &found, &rowIndex), S_OK);
  EXPECT_EQ(found, cellOf(3));
  EXPECT_EQ(rowIndex, 3);
  EXPECT_EQ(MergeLastCell(cellOf(1), &found, &rowIndex), S_OK);
  EXPECT_EQ(rowIndex, 3);
  EXPECT_EQ(MergeSpanBelow(cellOf(1)), 2);
  EXPECT_EQ(MergeSpanBelow(cellOf(2)), 0);
  EXPECT_EQ(MergeFirstCell(cellOf(0), &found, &rowIndex), S_FALSE);
  EXPECT_EQ(found, cellOf(0));
  struct Bottom {
    int row;
    bool bottom;
  };
  for (Bottom b : {Bottom{0, true}, Bottom{1, false}, Bottom{2, false}, Bottom{3, true}, Bottom{4, true}})
    EXPECT_EQ(IsMergeBottom(cellOf(b.row)), b.bottom) << b.row;
  QCellRecord* atEdge = nullptr;
  EXPECT_EQ(CellAtEdge(table->rows[0], 1000, &atEdge), S_OK);
  EXPECT_EQ(atEdge, table->rows[0]->cells[1]);
  EXPECT_EQ(CellAtEdge(table->rows[0], 500, &atEdge), S_FALSE);
  EXPECT_EQ(CellAtEdge(table->rows[0], 2000, &atEdge), E_FAIL) << "the last edge has no cell";
}

TEST_F(Model, HeadingRowsAndRowFlags) {
  TableText text(stream());
  text.row(1, {{u"h"}}, {0, 10}, {{row::kHeading, 1}}, {}, {{para::kKeepWithNext, 1}});
  text.row(1, {{u"h"}}, {0, 10}, {{row::kHeading, 1}}, {}, {{para::kPageBreakBefore, 1}});
  text.row(1, {{u"b"}}, {0, 10});
  text.row(1, {{u"h"}}, {0, 10}, {{row::kHeading, 1}});
  platform::ComPtr<QTableModel> table = build(0);
  ASSERT_EQ(table->rows.size(), 4u);
  EXPECT_EQ(HeadingRowCount(table.get()), 2);
  EXPECT_EQ(table->rows[0]->flags, 2u);
  EXPECT_EQ(table->rows[1]->flags, 1u | 4u);
  EXPECT_EQ(table->rows[2]->flags, 0u);
}

TEST_F(Model, PartsOfADiagonalCellAndBagsOfTheList) {
  TableText text(stream());
  // Cell 0: "ab" | separator | "cd" ends the cell; cell 1 "e".
  text.paragraph(u"ab", nestingWord(1), 4);
  text.row(1, {{u"cd"}, {u"e"}}, {0, 100, 200});
  platform::ComPtr<QTableModel> table = build(0);
  ASSERT_EQ(table->rows.size(), 1u);
  QCellRecord* diagonal = table->rows[0]->cells[0];
  EXPECT_EQ(diagonal->length, 6);
  struct Case {
    LONG part, start, length;
  };
  for (Case c : {Case{0, 0, 3}, Case{1, 3, 3}}) {
    LONG start = -1, length = -1;
    EXPECT_EQ(CellPartRange(diagonal, c.part, &start, &length), S_OK);
    EXPECT_EQ(start, c.start) << c.part;
    EXPECT_EQ(length, c.length) << c.part;
  }
  LONG start = -1, length = -1;
  EXPECT_EQ(CellPartRange(table->rows[0]->cells[1], 0, &start, &length), S_OK);
  EXPECT_EQ(start, 6);
  EXPECT_EQ(length, 2);
  QAttrBag* bag = nullptr;
  EXPECT_EQ(GetAttrBagAt(table->rows[0]->bag, 1, &bag), S_OK);
  EXPECT_EQ(bag, table->rows[0]->cells[1]->bag);
  AttrBagRelease(bag);
  EXPECT_EQ(GetAttrBagAt(table->rows[0]->bag, 2, &bag), E_FAIL);
  EXPECT_EQ(bag, nullptr);
  EXPECT_EQ(GetAttrBagAt(table->rows[0]->bag, 0, nullptr), E_FAIL);
}

TEST_F(Model, MissingArgumentsAndTheLiveCount) {
  QTableModel* out = nullptr;
  EXPECT_EQ(CreateTableModel(nullptr, 1, nullptr, nullptr, &out), E_FAIL);
  auto cursor = platform::ComPtr<IQTextReader>::adopt(testing::cursorAt(stream(), 0));
  EXPECT_EQ(CreateTableModel(cursor.get(), 1, nullptr, nullptr, nullptr), E_FAIL);
  TableText text(stream());
  text.row(1, {{u"a"}, {u"b"}}, {0, 1, 2});
  LONG before = moduleLockCount();
  {
    platform::ComPtr<QTableModel> table = build(0);
    EXPECT_EQ(moduleLockCount(), before + 3) << "the model and its two cells";
  }
  EXPECT_EQ(moduleLockCount(), before);
  platform::ComPtr<QTableModel> plain = build(0, 2);
  EXPECT_TRUE(plain->rows.empty()) << "no paragraph of depth 2";
}

}  // namespace
}  // namespace vyntables
