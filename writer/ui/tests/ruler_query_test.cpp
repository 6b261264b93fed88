// The rulers' queries answered on a stand-in view.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "writer/ui/ruler_query.h"
#include "writer/ui/tests/view_fakes.h"

namespace {

template <typename T>
T at(const unsigned char* record, std::size_t offset) {
  T value;
  std::memcpy(&value, record + offset, sizeof value);
  return value;
}

class FakeOptions final : public IQAttributeSet {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override { return *out = nullptr, E_NOINTERFACE; }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  ULONG_PTR STDMETHODCALLTYPE GetValue(DWORD id) override { return values[id]; }
  HRESULT STDMETHODCALLTYPE SetValue(DWORD, ULONG_PTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Clone(IQAttributeSet**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SaveTo(IUnknown*, const WCHAR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE LoadFrom(IUnknown*, const WCHAR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetListener(IQOptionListener*, IQOptionListener**) override { return E_NOTIMPL; }
  std::map<DWORD, ULONG_PTR> values;
};

struct RulerRig {
  RulerRig() {
    app.options = &options;
    view.application = static_cast<IQVynApp*>(&app);
    selection().longs = {{u"Start", 30}, {u"End", 30}, {u"StartIsActive", 0}, {u"StoryType", 1}, {u"Type", 2}};
  }
  HRESULT ask(DWORD code, void* out) { return AnswerRulerQuery(static_cast<IQView*>(&view), code, 0, out); }
  FakeAutomation& selection() { return view.selection.automation; }
  FakeApplication app;
  FakeOptions options;
  FakeCoreView view;
};

TEST(RulerQueries, IdsOutsideTheRangeChangeNothing) {
  RulerRig rig;
  for (DWORD code : {0u, 10100u, 10116u, 20000u, 0x10000u | 10100u}) {
    unsigned char record[16];
    std::memset(record, 0xAB, sizeof record);
    EXPECT_EQ(rig.ask(code, record), S_OK);
    for (unsigned char byte : record) EXPECT_EQ(byte, 0xAB);
  }
}

TEST(RulerQueries, TheUnitFollowsTheOptions) {
  struct Case {
    ULONG_PTR characterUnits;
    ULONG_PTR unit;
    LONG answer;
  } cases[] = {{0, 1, 1}, {0, 3, 3}, {1, 1, 5}};
  for (const Case& c : cases) {
    RulerRig rig;
    rig.options.values = {{0xE0010016, c.characterUnits}, {0xE0010008, c.unit}};
    LONG unit = 9999999;
    EXPECT_EQ(rig.ask(10101, &unit), S_OK);
    EXPECT_EQ(unit, c.answer);
  }
}

struct Columns {
  explicit Columns(RulerRig& rig, LONG count) {
    rig.selection().longs[u"End"] = 100;
    rig.selection().objects[u"Document"] = &document;
    document.results[u"Range"] = &range;
    document.methods = {u"Range"};
    range.objects[u"PageSetup"] = &setup;
    setup.objects[u"TextColumns"] = &columns;
    columns.longs = {{u"Count", count}, {u"EvenlySpaced", -1}, {u"LineBetween", -1}};
    column.floats = {{u"Width", 12.0f}, {u"SpaceAfter", 1.5f}};
    for (LONG i = 0; i < count; ++i) columns.items.push_back(&column);
  }
  FakeAutomation document, range, setup, columns, column;
};

TEST(RulerQueries, EvenColumnsInTwips) {
  RulerRig rig;
  Columns columns(rig, 3);
  unsigned char record[RULER_COLUMNS_SIZE] = {};
  EXPECT_EQ(rig.ask(10106, record), S_OK);
  EXPECT_EQ(record[0], 3);
  EXPECT_EQ(record[1], 1);
  EXPECT_EQ(at<int16_t>(record, 2), 30);
  EXPECT_EQ(at<int16_t>(record, 4), 30);
  EXPECT_EQ(at<int16_t>(record, 6), 0);  // no space after the last column
  EXPECT_EQ(at<int16_t>(record, 90), 240);
  EXPECT_EQ(at<int16_t>(record, 92), 240);
  EXPECT_EQ(at<int16_t>(record, 94), 240);
  EXPECT_EQ(at<int32_t>(record, 180), 1);
  const auto ranges = columns.document.callsOf(u"Range");
  ASSERT_EQ(ranges.size(), 1u);
  EXPECT_EQ(ranges[0].numbers, (std::vector<LONG>{100, 100}));
}

// A column count beyond the record's room is cut to 44; nothing is written
// past the record.
TEST(RulerQueries, ColumnCountIsClampedToTheRecord) {
  RulerRig rig;
  Columns columns(rig, 200);
  std::vector<unsigned char> record(RULER_COLUMNS_SIZE + 64, 0xCD);
  std::memset(record.data(), 0, RULER_COLUMNS_SIZE);
  EXPECT_EQ(rig.ask(10106, record.data()), S_OK);
  EXPECT_EQ(record[0], RULER_MAX_COLUMNS);
  for (std::size_t i = RULER_COLUMNS_SIZE; i < record.size(); ++i) EXPECT_EQ(record[i], 0xCD) << i;
  EXPECT_EQ(at<int16_t>(record.data(), 90 + 2 * 43), 240);
}

struct Paragraphs {
  explicit Paragraphs(RulerRig& rig) {
    rig.selection().objects[u"ParagraphFormat"] = &format;
    rig.selection().objects[u"Range"] = &range;
    range.objects[u"Paragraphs"] = &paragraphs;
    paragraphs.items = {&paragraph};
    paragraph.objects[u"Format"] = &first;
    format.floats = {{u"FirstLineIndent", 0}, {u"LeftIndent", 9999999.0f}, {u"RightIndent", 4.5f}};
    first.floats = {{u"FirstLineIndent", 0}, {u"LeftIndent", 18.0f}, {u"RightIndent", 4.5f}};
    format.objects[u"TabStops"] = &stops;
    first.objects[u"TabStops"] = &firstStops;
  }
  FakeAutomation format, range, paragraphs, paragraph, first, stops, firstStops;
};

TEST(RulerQueries, MixedIndentsTakeTheFirstParagraphs) {
  RulerRig rig;
  Paragraphs p(rig);
  LONG record[6] = {};
  EXPECT_EQ(rig.ask(10105, record), S_FALSE);
  EXPECT_EQ(record[0], 0);
  EXPECT_EQ(record[1], 360);
  EXPECT_EQ(record[2], 90);
  EXPECT_EQ(record[3], 0);
  EXPECT_EQ(record[4], 1);
  EXPECT_EQ(record[5], 0);
  p.format.floats[u"LeftIndent"] = 7.0f;
  EXPECT_EQ(rig.ask(10105, record), S_OK);
  EXPECT_EQ(record[1], 140);
  EXPECT_EQ(record[4], 0);
}

TEST(RulerQueries, DifferingTabStopsTakeTheFirstParagraphs) {
  RulerRig rig;
  Paragraphs p(rig);
  FakeAutomation document, stop1, stop2;
  document.floats[u"DefaultTabStop"] = 21.0f;
  rig.selection().objects[u"Document"] = &document;
  p.stops.failures[u"Count"] = E_FAIL;
  stop1.floats[u"Position"] = 36.0f;
  stop1.longs = {{u"Leader", 1}, {u"Alignment", 2}};
  stop2.floats[u"Position"] = 72.5f;
  stop2.longs = {{u"Leader", 0x030201}, {u"Alignment", 0}};
  p.firstStops.longs[u"Count"] = 2;
  p.firstStops.items = {&stop1, &stop2};
  unsigned char record[RULER_TABS_SIZE];
  std::memset(record, 0xEE, sizeof record);
  EXPECT_EQ(rig.ask(10107, record), S_FALSE);
  EXPECT_EQ(at<int32_t>(record, 0), 420);
  EXPECT_EQ(at<int16_t>(record, 4), 2);
  EXPECT_EQ(at<int16_t>(record, 6), 720);
  EXPECT_EQ(at<int16_t>(record, 8), 1450);
  EXPECT_EQ(at<uint16_t>(record, 134), 0x42);
  EXPECT_EQ(record[136], 1);
  EXPECT_EQ(record[139], 0xEE);  // the last byte of a description stays
  EXPECT_EQ(at<uint16_t>(record, 140), 0x40);
  EXPECT_EQ(record[142], 1);
  EXPECT_EQ(record[143], 2);
  EXPECT_EQ(record[144], 3);
}

TEST(RulerQueries, TabCountIsClampedToTheRecord) {
  RulerRig rig;
  Paragraphs p(rig);
  FakeAutomation stop;
  stop.floats[u"Position"] = 1.0f;
  stop.longs = {{u"Leader", 0}, {u"Alignment", 1}};
  p.stops.longs[u"Count"] = -2;  // a damaged count
  std::vector<unsigned char> record(RULER_TABS_SIZE + 32, 0xCD);
  EXPECT_EQ(rig.ask(10107, record.data()), S_OK);
  EXPECT_EQ(at<int16_t>(record.data(), 4), 0);
  p.stops.longs[u"Count"] = 30000;
  p.stops.items.assign(64, &stop);
  EXPECT_EQ(rig.ask(10107, record.data()), S_OK);
  EXPECT_EQ(at<int16_t>(record.data(), 4), RULER_MAX_TABS);
  EXPECT_EQ(at<int16_t>(record.data(), 6 + 2 * 63), 20);
  for (std::size_t i = RULER_TABS_SIZE; i < record.size(); ++i) EXPECT_EQ(record[i], 0xCD) << i;
}

TEST(RulerQueries, TheTableGridIsReusedForEqualDimensions) {
  RulerRig rig;
  FakeTable table;
  rig.view.hitAt = [&](LONG, LONG) { return QViewHit{0x10008, 0, &table}; };
  TableGrid* grid = nullptr;
  EXPECT_EQ(rig.ask(10108, &grid), S_OK);
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->rows, 2);
  EXPECT_EQ(grid->cells, 3);
  EXPECT_EQ(grid->bounds.left, 58);  // the table's x plus the page's
  EXPECT_EQ(grid->bounds.top, 68);
  EXPECT_EQ(grid->bounds.right, 3058);
  EXPECT_EQ(grid->cellEdges[0], 58);
  EXPECT_EQ(grid->cellWidths[2], 1000);
  EXPECT_EQ(grid->cellRects[1].left, 1058);
  EXPECT_EQ(grid->rowHeights[1], 400);
  EXPECT_EQ(grid->rowSpans[1], 68);
  EXPECT_EQ(grid->rowSpans[3], 368);  // the next row's top minus 100
  EXPECT_EQ(grid->rowSpans[7], 868);  // the last row's top plus its height
  TableGrid* first = grid;
  EXPECT_EQ(rig.ask(10108, &grid), S_OK);
  EXPECT_EQ(grid, first);
  table.cells = 4;
  EXPECT_EQ(rig.ask(10108, &grid), S_OK);
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->cells, 4);
  EXPECT_EQ(grid->cellWidths[3], 1000);
  // Failing cells on a reused grid leave it as it was.
  table.failCells = true;
  table.cellWidth = 10;
  EXPECT_EQ(rig.ask(10108, &grid), S_OK);
  EXPECT_EQ(grid->cellWidths[3], 1000);
  delete grid;
}

TEST(RulerQueries, NoTableLeavesTheGrid) {
  RulerRig rig;
  TableGrid* grid = nullptr;
  EXPECT_EQ(rig.ask(10108, &grid), S_OK);
  EXPECT_EQ(grid, nullptr);
}

TEST(RulerQueries, ACaretInACommentTakesTheScopeInTheMainText) {
  RulerRig rig;
  FakeAutomation comments, comment, scope;
  scope.longs = {{u"Start", 500}, {u"End", 520}};
  comment.objects[u"Scope"] = &scope;
  comments.items = {&comment};
  rig.selection().objects[u"Comments"] = &comments;
  rig.selection().longs[u"StoryType"] = 4;
  RECT rect{};
  EXPECT_EQ(rig.ask(10104, &rect), S_OK);
  ASSERT_FALSE(rig.view.boxRequests.empty());
  EXPECT_EQ(rig.view.boxRequests[0].first, 520);
  EXPECT_EQ(rig.view.boxRequests[0].second, 4096u);
  EXPECT_EQ(rect.left, 520);
  EXPECT_EQ(rect.top, 100);
  EXPECT_EQ(rect.right, 700);   // clamped to the visible area plus 300
  EXPECT_EQ(rect.bottom, 600);
}

TEST(RulerQueries, PageRectanglesOfTheCaretsPage) {
  RulerRig rig;
  rig.view.pages = {{0, 0, 100, 200}, {0, 300, 100, 200}};
  rig.view.selection.page = 1;
  RECT first{}, second{};
  EXPECT_EQ(rig.ask(10102, &first), S_OK);
  EXPECT_EQ(rig.ask(10103, &second), S_OK);
  EXPECT_EQ(first.top, 300);
  EXPECT_EQ(first.bottom, 500);
  EXPECT_EQ(second.left, 100);
  EXPECT_EQ(second.bottom, 400);
}

TEST(RulerQueries, OrientationAndSelectionKind) {
  struct Case {
    LONG orientation;
    LONG answer;
  } orientations[] = {{0, 1}, {1, -1}, {2, -1}, {3, -1}, {4, 1}, {10, -1}, {11, -1}};
  for (const Case& c : orientations) {
    RulerRig rig;
    FakeAutomation selection;
    selection.longs[u"Orientation"] = c.orientation;
    rig.view.automationView.objects[u"Selection"] = &selection;
    LONG answer = 9999999;
    EXPECT_EQ(rig.ask(10109, &answer), S_OK);
    EXPECT_EQ(answer, c.answer);
  }
  {
    RulerRig rig;  // the view cannot answer
    LONG answer = 9999999;
    EXPECT_EQ(rig.ask(10109, &answer), S_OK);
    EXPECT_EQ(answer, 1);
  }
  struct Kind {
    DWORD kind;
    LONG answer;
  } kinds[] = {{0x30100, 3}, {0x30103, 3}, {0x30106, 3}, {0x31104, 3}, {0x30400, 2},
               {0x31105, 0}, {0x20000, 0}, {0x10000, 0}};
  for (const Kind& k : kinds) {
    RulerRig rig;
    rig.view.selection.kind = k.kind;
    LONG answer = 9999999;
    EXPECT_EQ(rig.ask(10110, &answer), S_OK);
    EXPECT_EQ(answer, k.answer) << std::hex << k.kind;
  }
}

}  // namespace
