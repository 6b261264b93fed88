#include <gtest/gtest.h>

#include <vector>

#include "platform/base/com_ptr.h"
#include "writer/tables/table_attrs.h"
#include "writer/tables/table_cell_list.h"
#include "writer/tables/table_row_ops.h"
#include "writer/tables/tests/table_text.h"

namespace vyntables {
namespace {

using Edges = std::vector<std::int32_t>;

// A row bag with its cell list (in the layer, or the library's own), edges
// and preferred width; cell widths as stored (bit 31 for percentages).
QAttrBag* makeRow(const Edges& edges, const std::vector<DWORD>& widths, DWORD preferred,
                  IQDataLayer* layer = nullptr) {
  QAttrBag* row = testing::bagOf(rowAttrDefs(), {{row::kPreferredWidth, static_cast<LONG>(preferred)}});
  testing::setBuffer(row, row::kEdges, testing::edgesBuffer(edges));
  QTableCellList* list = QTableCellList::create(layer);
  for (std::size_t i = 0; i < widths.size(); ++i) {
    QAttrBag* cellBag = testing::bagOf(cellAttrDefs(), {{cell::kWidth, static_cast<LONG>(widths[i])}});
    EXPECT_EQ(list->setCell(i, cellBag), S_OK);
    AttrBagRelease(cellBag);
  }
  AttrBagSet(row, row::kCellList, reinterpret_cast<AttrValue>(static_cast<IUnknown*>(static_cast<IQmxAtom*>(list))));
  list->Release();
  return row;
}

Edges edgesOf(QAttrBag* row) {
  std::int32_t e[64];
  std::size_t n = readEdges(row, e, 64);
  return Edges(e, e + std::min<std::size_t>(n, 64));
}

std::vector<DWORD> widthsOf(QAttrBag* row) {
  std::vector<DWORD> out;
  QTableCellList* list = cellListOf(row);
  for (std::size_t i = 0; list && i < list->count(); ++i) out.push_back(static_cast<DWORD>(readInt(list->cell(i), cell::kWidth)));
  return out;
}

DWORD preferredOf(QAttrBag* row) { return static_cast<DWORD>(readInt(row, row::kPreferredWidth)); }

constexpr DWORD pct(DWORD p) { return kPercentFlag | p; }

struct Case {
  const char* name;
  Edges edges;
  std::vector<DWORD> widths;
  DWORD preferred;
  HRESULT (*edit)(QAttrBag** row);
  HRESULT result;
  Edges expectedEdges;
  std::vector<DWORD> expectedWidths;
  DWORD expectedPreferred;
};

TEST(RowOps, EditsOfWidthsEdgesAndPreferredWidth) {
  const Case cases[] = {
      {"a 1440-twip cell set to 50 gets 90", {0, 1440, 2880, 4000}, {1440, 1440, 1120}, 4000,
       [](QAttrBag** r) { return SetCellWidth(r, 0, 50, 0); }, S_OK, {0, 90, 1530, 2650}, {90, 1440, 1120}, 2650},
      {"proportional resize of cell 0", {0, 1000, 2000, 3000}, {1000, 1000, 1000}, 3000,
       [](QAttrBag** r) {
         BOOL changed = 0;
         LONG first = -1, last = -1;
         return SetCellWidthRuler(r, 0, 1500, RulerStyle::Proportional, 0, &changed, &first, &last, -1);
       },
       S_OK, {0, 1500, 2250, 3000}, {1500, 750, 750}, 3000},
      {"distributing three cells", {0, 1000, 1500, 3000}, {1000, 500, 1500}, 3000,
       [](QAttrBag** r) { return DistributeCellWidths(r, 0, 3, nullptr, nullptr, nullptr); }, S_OK,
       {0, 1000, 2000, 3000}, {1000, 1000, 1000}, 3000},
      {"two cells spanning 175 get 90 each", {0, 100, 175}, {100, 75}, 175,
       [](QAttrBag** r) { return DistributeCellWidths(r, 0, -1, nullptr, nullptr, nullptr); }, S_OK, {0, 90, 180},
       {90, 90}, 180},
      {"row width 1200 on a 50-percent row", {0, 1000, 2000}, {1000, 1000}, pct(50),
       [](QAttrBag** r) { return SetRowWidth(r, 1200); }, S_OK, {0, 1200, 2400}, {1000, 1000}, pct(60)},
      {"row width in twips", {0, 1000, 2000}, {1000, 1000}, 2000, [](QAttrBag** r) { return SetRowWidth(r, 3000); },
       S_OK, {0, 1500, 3000}, {1500, 1500}, 3000},
      {"a 25-percent cell inserted into 4000 twips", {0, 2000, 4000}, {2000, 2000}, 4000,
       [](QAttrBag** r) {
         QAttrBag* c = testing::bagOf(cellAttrDefs(), {{cell::kWidth, static_cast<LONG>(pct(25))}});
         HRESULT hr = InsertCell(r, 1, c);
         AttrBagRelease(c);
         return hr;
       },
       S_OK, {0, 2000, 3000, 5000}, {2000, pct(25), 2000}, 5000},
      {"deleting the middle cell", {0, 1000, 1500, 3000}, {1000, 500, 1500}, 3000,
       [](QAttrBag** r) { return DeleteCell(r, 1); }, S_OK, {0, 1000, 2500}, {1000, 1500}, 2500},
      {"percentage cells absorb from the last", {0, 1000, 2000, 4000}, {pct(25), pct(25), pct(50)}, pct(100),
       [](QAttrBag** r) { return SetCellWidth(r, 0, 40, 4000); }, S_OK, {0, 1600, 2600, 4000},
       {pct(40), pct(25), pct(35)}, pct(100)},
      // Divisions by zero and late checks: nothing changes.
      {"row width on a row without extent", {100, 100}, {0}, 0, [](QAttrBag** r) { return SetRowWidth(r, 500); },
       E_FAIL, {100, 100}, {0}, 0},
      {"row width on a zero percentage", {0, 1000}, {1000}, pct(0), [](QAttrBag** r) { return SetRowWidth(r, 500); },
       E_FAIL, {0, 1000}, {1000}, pct(0)},
      {"a percentage cell in a row without extent", {0, 0}, {pct(50)}, 0,
       [](QAttrBag** r) { return SetCellWidth(r, 0, 40, 100); }, E_FAIL, {0, 0}, {pct(50)}, 0},
      {"deleting past the list", {0, 1000}, {1000}, 1000, [](QAttrBag** r) { return DeleteCell(r, 1); }, E_FAIL,
       {0, 1000}, {1000}, 1000},
      {"inserting past the list", {0, 1000}, {1000}, 1000,
       [](QAttrBag** r) {
         QAttrBag* c = testing::bagOf(cellAttrDefs(), {{cell::kWidth, 500}});
         HRESULT hr = InsertCell(r, 2, c);
         AttrBagRelease(c);
         return hr;
       },
       E_FAIL, {0, 1000}, {1000}, 1000},
      {"proportional with nothing after the cell resizes it alone", {0, 1000, 2000}, {1000, 1000}, 2000,
       [](QAttrBag** r) {
         BOOL changed = 0;
         LONG first = -1, last = -1;
         return SetCellWidthRuler(r, 1, 1500, RulerStyle::Proportional, 0, &changed, &first, &last, 1);
       },
       S_OK, {0, 1000, 2500}, {1000, 1500}, 2500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QAttrBag* original = makeRow(c.edges, c.widths, c.preferred);
    QAttrBag* row = original;
    row->AddRef();
    EXPECT_EQ(c.edit(&row), c.result);
    EXPECT_EQ(edgesOf(row), c.expectedEdges);
    EXPECT_EQ(widthsOf(row), c.expectedWidths);
    EXPECT_EQ(preferredOf(row), c.expectedPreferred);
    if (c.result == S_OK) EXPECT_EQ(edgesOf(original), c.edges) << "the caller's bag was changed copy-on-write";
    AttrBagRelease(row);
    AttrBagRelease(original);
  }
}

TEST(RowOps, CellAtAnEdgeNeverTheLastByItsLeftEdge) {
  QAttrBag* row = makeRow({0, 100, 200}, {100, 100}, 200);
  EXPECT_EQ(SetCellWidthAtEdge(&row, 100, 150, 0, 1), S_FALSE) << "cell 1 is the last cell";
  EXPECT_EQ(SetCellWidthAtEdge(&row, 150, 150, 0, 0), S_FALSE);
  EXPECT_EQ(SetCellWidthAtEdge(&row, 200, 150, 0, 0), S_OK);
  EXPECT_EQ(edgesOf(row), (Edges{0, 100, 250}));
  EXPECT_EQ(SetCellWidthAtEdge(&row, 0, 300, 0, 1), S_OK);
  EXPECT_EQ(edgesOf(row), (Edges{0, 300, 450}));
  AttrBagRelease(row);
}

TEST(RowOps, MergeStates) {
  QAttrBag* row = makeRow({0, 10, 20, 30}, {10, 10, 10}, 30);
  EXPECT_EQ(SetCellsMergeState(&row, 2, 1, -1), S_OK);
  EXPECT_EQ(SetCellsMergeState(&row, 1, 0, 0), S_FALSE);
  struct Query {
    LONG value, first, count;
    LONG all, any;
  };
  const Query queries[] = {{2, 1, 2, 1, 1}, {2, 0, 3, 0, 1}, {0, 0, 1, 1, 1}, {1, 0, -1, 0, 0},
                           {2, 1, 0, 0, 1}, {2, 2, 4, 0, 1}, {5, 1, 2, 0, 0}};
  for (const Query& q : queries) {
    EXPECT_EQ(AllCellsMergeState(row, q.value, q.first, q.count), q.all) << q.value << " " << q.first << " " << q.count;
    EXPECT_EQ(AnyCellMergeState(row, q.value, q.first, q.count), q.any) << q.value << " " << q.first << " " << q.count;
  }
  // A range past the list changes the cells before the end, then fails.
  EXPECT_EQ(SetCellsMergeState(&row, 1, 2, 5), E_FAIL);
  EXPECT_EQ(AllCellsMergeState(row, 1, 2, 1), 1);
  AttrBagRelease(row);
}

TEST(RowOps, InsertCellBagMakesTheListWhenTheRowHasNone) {
  QAttrBag* row = testing::bagOf(rowAttrDefs(), {});
  QAttrBag* c = testing::bagOf(cellAttrDefs(), {});
  EXPECT_EQ(InsertCellBag(&row, 1, c), E_FAIL);
  EXPECT_EQ(InsertCellBag(&row, 0, c), S_OK);
  ASSERT_NE(cellListOf(row), nullptr);
  EXPECT_EQ(cellListOf(row)->cell(0), c);
  EXPECT_EQ(InsertCellBag(&row, 2, c), E_FAIL);
  AttrBagRelease(c);
  AttrBagRelease(row);
}

TEST(RowOps, AnUndoRestoresTheCellListAndARefusalLeavesTheDocumentAlone) {
  platform::ComPtr<IQDataLayer> layer;
  ASSERT_EQ(_qmx_CreateDataLayer(layer.put()), S_OK);
  platform::ComPtr<IQTransactionTool> tool;
  ASSERT_EQ(_qmx_CreateTransactionTool(tool.put(), layer.get(), nullptr), S_OK);
  ASSERT_EQ(tool->BeginTransaction(), S_OK);
  QAttrBag* document = makeRow({0, 1440, 2880}, {1440, 1440}, 2880, layer.get());
  ASSERT_EQ(tool->EndTransaction(u"made", QMX_END_NEW_STEP), S_OK);

  ASSERT_EQ(tool->BeginTransaction(), S_OK);
  QAttrBag* row = document;
  row->AddRef();
  ASSERT_EQ(SetCellWidth(&row, 0, 50, 0), S_OK);
  ASSERT_EQ(tool->EndTransaction(u"width", QMX_END_NEW_STEP), S_OK);
  EXPECT_EQ(widthsOf(document), (std::vector<DWORD>{90, 1440}));
  ASSERT_EQ(tool->Undo(1), S_OK);
  EXPECT_EQ(widthsOf(document), (std::vector<DWORD>{1440, 1440})) << "the old list is back";
  AttrBagRelease(row);

  // The list refuses write access: the operation says so and the
  // document's row keeps its cells and edges.
  QTableCellList* list = cellListOf(document);
  QmxAtomHeader* header = QmxAtomHeaderOf(list);
  const DWORD flags = header->flags;
  header->flags = (flags & ~QMX_ATOM_OWNED) | QMX_ATOM_BACKUP_PENDING;
  row = document;
  row->AddRef();
  EXPECT_EQ(SetCellWidth(&row, 0, 50, 0), E_ACCESSDENIED);
  AttrBagRelease(row);  // the caller discards its variable
  header->flags = flags;
  EXPECT_EQ(widthsOf(document), (std::vector<DWORD>{1440, 1440}));
  EXPECT_EQ(edgesOf(document), (Edges{0, 1440, 2880}));
  AttrBagRelease(document);
  tool.reset();
}

}  // namespace
}  // namespace vyntables
