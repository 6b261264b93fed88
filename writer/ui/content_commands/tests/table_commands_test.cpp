#include "writer/ui/content_commands/table_commands.h"

#include <gtest/gtest.h>

#include "writer/tables.h"
#include "writer/ui/content_commands/tests/content_rig.h"

namespace {

constexpr DWORD kCellsInTable = 3u << 16 | 257;
constexpr DWORD kCaretInCell = 3u << 16 | kKindCaretInCell;
constexpr DWORD kWholeTable = 3u << 16 | kKindWholeTable;
constexpr DWORD kCaretInText = 3u << 16 | kKindCaretOutsideTables;

// The selection's Cells, answering whether they form one region.
class RegionCells final : public IDispatch, public IQCellRegionHelper {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IQCellRegionHelper) {
      *out = static_cast<IQCellRegionHelper*>(this);
      AddRef();
      return S_OK;
    }
    if (iid == IID_IUnknown || iid == IID_IDispatch) {
      *out = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override { return automation.GetTypeInfoCount(n); }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT i, LCID l, ITypeInfo** t) override { return automation.GetTypeInfo(i, l, t); }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT n, LCID l, DISPID* ids) override {
    return automation.GetIDsOfNames(iid, names, n, l, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID l, WORD f, DISPPARAMS* p, VARIANT* r, EXCEPINFO* e,
                                   UINT* a) override {
    return automation.Invoke(id, iid, l, f, p, r, e, a);
  }
  HRESULT STDMETHODCALLTYPE GetRegion(LONG* value, LONG* count, LONG* flag) override {
    *value = region;
    if (count) *count = 0;
    if (flag) *flag = 0;
    return S_OK;
  }
  FakeAutomation automation;
  LONG region = -1;
  ULONG refs = 1;
};

struct TableRig : CommandRig {
  TableRig() {
    shell.dialog = static_cast<IShellDialog*>(&dialog);
    selectionObject.kind = kCaretInCell;
    selection().objects[u"Rows"] = &rows;
    selection().objects[u"Columns"] = &columns;
    selection().objects[u"Cells"] = &cells;
    selection().objects[u"Tables"] = &tables;
    selection().objects[u"Range"] = &range;
    selection().methods = {u"InsertColumns", u"InsertColumnsRight", u"InsertRowsAbove", u"InsertRowsBelow",
                           u"SplitTable"};
    automation.objects[u"ActiveDocument"] = &documentObject;
    rows.longs[u"Count"] = 1;
    rows.methods = rows.methods = {u"Select", u"Delete", u"HeadingFormat"};
    columns.methods = {u"Select", u"Delete"};
    cells.automation.longs[u"Count"] = 1;
    cells.automation.methods = {u"Merge", u"DistributeHeight", u"DistributeWidth"};
    tables.items = {&table};
    tables.methods = {u"Add"};
    table.methods = {u"Select", u"Delete", u"AutoFitBehavior"};
    // Every change to the table marks the document.
    auto mark = [this](const std::u16string&) { tool.value = 1; };
    selection().onCall = rows.onCall = columns.onCall = cells.automation.onCall = tables.onCall = table.onCall = mark;
  }
  FakeDialog dialog;
  FakeAutomation rows, columns, tables, table, range, documentObject;
  RegionCells cells;
};

constexpr DWORD kEditCommands[] = {6002, 6003, 6004, 6005, 6006, 6017, 6018, 6019, 6020, 6021};
constexpr DWORD kDeleteCommands[] = {6007, 6008, 6009, 6010};
constexpr DWORD kInTableCommands[] = {6011, 6012, 6013, 6014, 6024, 6036};

TEST(TableCommands, StateRulesInAndOutsideTables) {
  TableRig text;
  text.selectionObject.kind = kCaretInText;
  for (DWORD command : kEditCommands) EXPECT_EQ(text.enabled(TableCommandHandler(command), command), -100) << command;
  for (DWORD command : kDeleteCommands)
    EXPECT_TRUE(text.state(TableCommandHandler(command), command, {515, 514}).empty()) << command;
  for (DWORD command : kInTableCommands) EXPECT_EQ(text.enabled(TableCommandHandler(command), command), 0) << command;

  TableRig cell;
  for (DWORD command : kEditCommands) EXPECT_EQ(cell.enabled(TableCommandHandler(command), command), 1) << command;
  for (DWORD command : kInTableCommands) EXPECT_EQ(cell.enabled(TableCommandHandler(command), command), 1) << command;
  EXPECT_EQ(cell.state(TableCommandHandler(6010), 6010, {515, 514}), (ReportedState{{515, 1}, {514, 1}}));
  EXPECT_EQ(cell.state(TableCommandHandler(6009), 6009, {515, 514}), (ReportedState{{515, 1}}));

  // Two ranges: in the table but without flags1 bit 0x1.
  TableRig multi;
  multi.selectionObject.set.count = 2;
  EXPECT_EQ(multi.enabled(TableCommandHandler(6004), 6004), 0);
  // The caret at a row's end mark is not in the table.
  TableRig rowEnd;
  rowEnd.selectionObject.kind = 3u << 16 | kKindRowEnd;
  EXPECT_EQ(rowEnd.enabled(TableCommandHandler(6011), 6011), 0);
}

TEST(TableCommands, InsertingRowsInsertsAsManyAsSelected) {
  struct Case {
    DWORD command;
    std::u16string method;
    std::vector<LONG> numbers;
  } cases[] = {{6004, u"InsertRowsAbove", {3}}, {6005, u"InsertRowsBelow", {3}}, {6002, u"InsertColumns", {}},
               {6003, u"InsertColumnsRight", {}}};
  for (const Case& c : cases) {
    TableRig rig;
    rig.rows.longs[u"Count"] = 3;
    EXPECT_EQ(rig.execute(TableCommandHandler(c.command), c.command), S_OK);
    const auto calls = rig.selection().callsOf(c.method);
    ASSERT_EQ(calls.size(), 1u) << c.command;
    EXPECT_EQ(calls[0].numbers, c.numbers);
    EXPECT_EQ(Steps(rig), (std::vector<std::u16string>{u"插入表格单元"}));
    EXPECT_EQ(rig.tool.Undo(1), S_OK);
    EXPECT_TRUE(rig.tool.steps.empty());
  }
  TableRig none;
  none.rows.longs[u"Count"] = 0;
  EXPECT_EQ(none.execute(TableCommandHandler(6004), 6004), S_OK);
  EXPECT_TRUE(none.selection().calls.empty());
  EXPECT_TRUE(none.tool.steps.empty());

  TableRig failing;
  failing.selection().answers[u"InsertRowsAbove"] = E_ACCESSDENIED;
  EXPECT_EQ(failing.execute(TableCommandHandler(6004), 6004), E_ACCESSDENIED);
  EXPECT_TRUE(failing.tool.steps.empty());
  EXPECT_EQ(failing.tool.value, 0);
  EXPECT_EQ(failing.tool.depth, 0);
}

TEST(TableCommands, DeletingAndSelectingReachTheirObjects) {
  TableRig rig;
  EXPECT_EQ(rig.execute(TableCommandHandler(6007), 6007), S_OK);
  EXPECT_EQ(rig.table.callsOf(u"Delete").size(), 1u);
  EXPECT_EQ(rig.execute(TableCommandHandler(6008), 6008), S_OK);
  EXPECT_EQ(rig.columns.callsOf(u"Delete").size(), 1u);
  EXPECT_EQ(rig.execute(TableCommandHandler(6009), 6009), S_OK);
  EXPECT_EQ(rig.rows.callsOf(u"Delete").size(), 1u);
  EXPECT_EQ(rig.execute(TableCommandHandler(6010), 6010), S_OK);
  ASSERT_EQ(rig.shell.dialogRequests.size(), 1u);
  EXPECT_EQ(rig.shell.dialogRequests[0].id, kDeleteCellsDialog);
  EXPECT_EQ(rig.shell.dialogRequests[0].source, static_cast<IUnknown*>(static_cast<IDispatch*>(&rig.cells)));
  EXPECT_EQ(Steps(rig), (std::vector<std::u16string>(4, u"删除表格单元")));

  EXPECT_EQ(rig.execute(TableCommandHandler(6011), 6011), S_OK);
  EXPECT_EQ(rig.execute(TableCommandHandler(6012), 6012), S_OK);
  EXPECT_EQ(rig.execute(TableCommandHandler(6013), 6013), S_OK);
  EXPECT_EQ(rig.table.callsOf(u"Select").size(), 1u);
  EXPECT_EQ(rig.columns.callsOf(u"Select").size(), 1u);
  EXPECT_EQ(rig.rows.callsOf(u"Select").size(), 1u);
  EXPECT_EQ(rig.tool.steps.size(), 4u);

  // A cell is selected only when exactly one is.
  FakeAutomation cell;
  cell.methods = {u"Select"};
  rig.cells.automation.items = {&cell};
  rig.cells.automation.longs[u"Count"] = 2;
  EXPECT_EQ(rig.execute(TableCommandHandler(6014), 6014), S_OK);
  EXPECT_TRUE(cell.calls.empty());
  rig.cells.automation.longs[u"Count"] = 1;
  EXPECT_EQ(rig.execute(TableCommandHandler(6014), 6014), S_OK);
  EXPECT_EQ(cell.callsOf(u"Select").size(), 1u);
}

TEST(TableCommands, MergeNeedsOneRegionOfSeveralCells) {
  struct Case {
    DWORD kind;
    LONG count;
    LONG region;
    LONG ranges;
    LONG shown;
  } cases[] = {
      {kCaretInCell, 1, -1, 1, 0},   // one cell
      {kCellsInTable, 2, -1, 1, 1},  // two adjacent cells of a row
      {kCellsInTable, 2, 0, 1, 0},   // not one region
      {kCellsInTable, 2, -1, 2, 0},  // flags1 without 0x1
      {kCaretInText, 2, -1, 1, 0},   // not in a table
  };
  for (const Case& c : cases) {
    TableRig rig;
    rig.selectionObject.kind = c.kind;
    rig.selectionObject.set.count = c.ranges;
    rig.cells.automation.longs[u"Count"] = c.count;
    rig.cells.region = c.region;
    EXPECT_EQ(rig.state(TableCommandHandler(6015), 6015, {515, 514}), (ReportedState{{515, c.shown}, {514, c.shown}}))
        << c.count << " " << c.region;
  }
  TableRig rig;
  rig.selectionObject.kind = kCellsInTable;
  EXPECT_EQ(rig.execute(TableCommandHandler(6015), 6015), S_OK);
  EXPECT_EQ(rig.cells.automation.callsOf(u"Merge").size(), 1u);
  EXPECT_EQ(Steps(rig), (std::vector<std::u16string>{u"合并单元格"}));
  rig.selection().objects[u"Cells"] = nullptr;
  EXPECT_EQ(rig.execute(TableCommandHandler(6015), 6015), CMDRES_NOT_HANDLED);
  EXPECT_EQ(rig.state(TableCommandHandler(6015), 6015, {515, 514}), ReportedState{});
}

TEST(TableCommands, SplitCellsShowsForExactlyOneCell) {
  struct Case {
    DWORD kind;
    LONG count;
    ReportedState state;
  } cases[] = {
      {kCaretInCell, 1, {{515, 1}, {514, 1}}},
      {kCellsInTable, 2, {{515, 1}, {514, 0}}},
      {kWholeTable, 1, {{515, 1}, {514, 0}}},
      {kCaretInText, 1, {}},
  };
  for (const Case& c : cases) {
    TableRig rig;
    rig.selectionObject.kind = c.kind;
    rig.cells.automation.longs[u"Count"] = c.count;
    EXPECT_EQ(rig.state(TableCommandHandler(6016), 6016, {515, 514}), c.state) << c.kind;
  }
}

TEST(TableCommands, DistributingOneRowWarnsAndChangesNothing) {
  struct Case {
    DWORD command;
    HRESULT answer;
    std::vector<std::u16string> messages;
    int value;
  } cases[] = {
      {6020, S_FALSE, {kSelectMoreRows}, 0},
      {6021, S_FALSE, {kSelectMoreColumns}, 0},
      {6020, S_OK, {}, 1},
      {6021, E_ACCESSDENIED, {}, 0},
  };
  for (const Case& c : cases) {
    TableRig rig;
    const std::u16string method = c.command == 6020 ? u"DistributeHeight" : u"DistributeWidth";
    rig.cells.automation.onCall = [&rig, &c](const std::u16string&) {
      if (c.answer == S_OK) rig.tool.value = 1;
    };
    rig.cells.automation.answers[method] = c.answer;
    EXPECT_EQ(rig.execute(TableCommandHandler(c.command), c.command), c.answer);
    std::vector<std::u16string> shown;
    for (const auto& [text, flags] : rig.shell.messages) {
      shown.push_back(text);
      EXPECT_EQ(flags, 0u);
    }
    EXPECT_EQ(shown, c.messages);
    EXPECT_EQ(rig.tool.value, c.value);
    EXPECT_EQ(rig.tool.depth, 0);
    EXPECT_EQ(rig.tool.steps.size(), FAILED(c.answer) ? 0u : 1u);
  }
}

TEST(TableCommands, FittingNeedsATable) {
  TableRig rig;
  EXPECT_EQ(rig.execute(TableCommandHandler(6018), 6018), S_OK);
  EXPECT_EQ(rig.execute(TableCommandHandler(6019), 6019), S_OK);
  const auto fits = rig.table.callsOf(u"AutoFitBehavior");
  ASSERT_EQ(fits.size(), 2u);
  EXPECT_EQ(fits[0].numbers, (std::vector<LONG>{2}));
  EXPECT_EQ(fits[1].numbers, (std::vector<LONG>{0}));
  EXPECT_EQ(Steps(rig), (std::vector<std::u16string>{u"自动调整根据窗口调整", u"自动调整固定列宽"}));
  rig.tables.items.clear();
  EXPECT_EQ(rig.execute(TableCommandHandler(6018), 6018), CMDRES_NOT_HANDLED);
  EXPECT_EQ(rig.tool.steps.size(), 2u);
  EXPECT_EQ(rig.execute(TableCommandHandler(6017), 6017), S_OK);
  EXPECT_EQ(rig.tool.steps.back(), u"拆分表格");
}

TEST(TableCommands, HeadingRowsFollowTheRowsAbove) {
  struct Case {
    LONG count;
    LONG isFirst;
    LONG previousHeading;  // -2: no previous row
    LONG heading;          // of the row (one row) or the rows (several)
    ReportedState state;
  } cases[] = {
      {1, -1, -2, -1, {{515, 1}, {516, 1}}},  // first row, a heading row
      {1, -1, -2, 0, {{515, 1}, {516, 0}}},   // first row, not one
      {1, 0, 0, 0, {{515, 0}, {516, 0}}},     // third row below a plain second row
      {1, 0, -1, -1, {{515, 1}, {516, 1}}},   // below a heading row
      {2, -1, -2, -1, {{515, 1}, {516, 1}}},  // two rows from the first
      {0, -1, -2, -1, {{515, 0}, {516, 0}}},
  };
  for (const Case& c : cases) {
    TableRig rig;
    FakeAutomation row, previous;
    row.longs[u"IsFirst"] = c.isFirst;
    row.longs[u"HeadingFormat"] = c.count == 1 ? c.heading : 0;
    if (c.previousHeading != -2) {
      previous.longs[u"HeadingFormat"] = c.previousHeading;
      row.objects[u"Previous"] = &previous;
    }
    rig.rows.items = {&row};
    rig.rows.longs[u"Count"] = c.count;
    rig.rows.longs[u"HeadingFormat"] = c.count == 1 ? 0 : c.heading;
    EXPECT_EQ(rig.state(TableCommandHandler(6022), 6022, {515, 516}), c.state) << c.count << c.isFirst;
  }
  TableRig rig;
  EXPECT_EQ(rig.execute(TableCommandHandler(6022), 6022), S_OK);
  EXPECT_EQ(rig.rows.longs[u"HeadingFormat"], 9999998);
  EXPECT_EQ(Steps(rig), (std::vector<std::u16string>{u"重复标题行"}));
  EXPECT_EQ(rig.execute(TableCommandHandler(6022), 6023), CMDRES_NOT_HANDLED);
}

TEST(TableCommands, GridlinesToggleWithoutAnUndoEntry) {
  TableRig rig;
  FakeAutomation& view = rig.activeView.automation;
  view.longs[u"TableGridlines"] = 0;
  EXPECT_EQ(rig.state(TableCommandHandler(6023), 6023, {515, 516}), (ReportedState{{515, 1}, {516, 0}}));
  EXPECT_EQ(rig.execute(TableCommandHandler(6023), 6023), S_OK);
  EXPECT_EQ(view.longs[u"TableGridlines"], -1);
  EXPECT_EQ(rig.state(TableCommandHandler(6023), 6023, {515, 516}), (ReportedState{{515, 1}, {516, 1}}));
  EXPECT_EQ(rig.execute(TableCommandHandler(6023), 6023), S_OK);
  EXPECT_EQ(view.longs[u"TableGridlines"], 0);
  EXPECT_TRUE(rig.tool.steps.empty());
  EXPECT_EQ(rig.tool.depth, 0);
  EXPECT_EQ(rig.execute(TableCommandHandler(6023), 6022), CMDRES_NOT_HANDLED);
}

TEST(TableCommands, ThePaletteInsertsRowsByColumns) {
  struct Case {
    LONG value;
    std::vector<LONG> numbers;  // rows, columns and both behaviours; empty: nothing
  } cases[] = {{0x00040003, {3, 4, 0, 0}}, {0x00040000, {}}, {0x00000003, {}}, {0x00020005, {5, 2, 0, 0}}};
  for (const Case& c : cases) {
    TableRig rig;
    rig.selectionObject.kind = kCaretInText;
    ValuePump pump;
    pump.longs[518] = c.value;
    EXPECT_EQ(rig.execute(TableCommandHandler(6037), 6037, &pump), S_OK);
    ASSERT_FALSE(pump.codes.empty());
    EXPECT_EQ(pump.codes[0], 518u << 16 | 6037);
    const auto adds = rig.tables.callsOf(u"Add");
    if (c.numbers.empty()) {
      EXPECT_TRUE(adds.empty());
      EXPECT_TRUE(rig.tool.steps.empty());
    } else {
      ASSERT_EQ(adds.size(), 1u);
      EXPECT_EQ(adds[0].numbers, c.numbers);
      EXPECT_EQ(Steps(rig), (std::vector<std::u16string>{u"插入表格"}));
    }
  }
}

TEST(TableCommands, InsertTableIsDisabledOnVerticalText) {
  struct Case {
    LONG orientation;
    LONG enabled;
  } cases[] = {{1, 1}, {5, 0}};
  for (const Case& c : cases) {
    TableRig rig;
    FakeAutomation shapes, shape, frame;
    frame.longs = {{u"HasText", -1}, {u"Orientation", c.orientation}};
    shape.objects[u"TextFrame"] = &frame;
    shapes.items = {&shape};
    shapes.longs[u"Count"] = 1;
    shapes.objects[u"TextFrame"] = &frame;
    rig.selection().objects[u"ShapeRange"] = &shapes;
    rig.selectionObject.kind = 1u << 16 | 1;
    EXPECT_EQ(rig.state(TableCommandHandler(6001), 6001, {515, 514}), (ReportedState{{515, c.enabled}, {514, 1}}));
  }
  TableRig text;
  text.selectionObject.kind = kCaretInText;
  EXPECT_EQ(text.state(TableCommandHandler(6001), 6001, {515, 514}), (ReportedState{{515, 1}, {514, 1}}));
  EXPECT_EQ(text.enabled(TableCommandHandler(6037), 6037), 1);
  // The palette needs a selection that is not a table structure.
  TableRig whole;
  whole.selectionObject.kind = kWholeTable;
  EXPECT_EQ(whole.state(TableCommandHandler(6037), 6037, {515}), ReportedState{});
}

TEST(TableCommands, CancellingADialogAddsNoEntry) {
  struct Case {
    DWORD command;
    INT dialog;
    std::u16string step;
  } cases[] = {{6024, kTablePropertiesDialog, u"表格属性"}, {6016, kSplitCellsDialog, u"拆分表元"},
               {6036, kDiagonalCellDialog, u"斜线表元"}, {6001, kInsertTableDialog, u"插入表格"}};
  for (const Case& c : cases) {
    for (LONG modal : {2, 1}) {
      TableRig rig;
      rig.dialog.result = modal;
      rig.dialog.edit = [&rig] { rig.tool.value = 8; };
      rig.execute(TableCommandHandler(c.command), c.command);
      ASSERT_EQ(rig.shell.dialogRequests.size(), 1u);
      EXPECT_EQ(rig.shell.dialogRequests[0].id, c.dialog);
      if (modal == 2) {
        EXPECT_TRUE(rig.tool.steps.empty());
        EXPECT_EQ(rig.tool.value, 0);
      } else {
        EXPECT_EQ(Steps(rig), (std::vector<std::u16string>{c.step}));
      }
    }
  }
  TableRig rig;
  rig.automation.objects[u"ActiveDocument"] = nullptr;
  EXPECT_EQ(rig.execute(TableCommandHandler(6001), 6001), E_FAIL);
  EXPECT_TRUE(rig.shell.dialogRequests.empty());
}

}  // namespace
