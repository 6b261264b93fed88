#include "writer/ui/content_commands/table_palettes.h"

#include <gtest/gtest.h>

#include "writer/ui/content_commands/tests/content_rig.h"

namespace {

constexpr DWORD kCaretInCell = 3u << 16 | kKindCaretInCell;
constexpr DWORD kWholeTable = 3u << 16 | kKindWholeTable;
constexpr DWORD kTextInCell = 3u << 16 | 262;

struct PaletteRig : CommandRig {
  PaletteRig() {
    selectionObject.kind = kCaretInCell;
    automation.objects[u"Options"] = &options;
    options.longs = {{u"DefaultBorderLineStyle", 1}, {u"DefaultBorderLineWidth", 4}, {u"DefaultBorderColor", 0x00112233}};
    selection().objects[u"Borders"] = &borders;
    selection().objects[u"Rows"] = &rows;
    selection().objects[u"Cells"] = &cells;
    selection().objects[u"Tables"] = &tables;
    selection().objects[u"ParagraphFormat"] = &paragraphs;
    rows.methods = {u"Select"};
    tables.items = {&table};
    for (int i = 0; i < 6; ++i) {
      side[i].longs = {{u"LineStyle", 0}, {u"LineWidth", 0}, {u"Color", 0}};
      borders.indexedItems[-(i + 1)] = &side[i];
    }
    for (FakeAutomation* owner : {&cells, &table, &font}) owner->objects[u"Shading"] = &pool.make();
    for (FakeAutomation* owner : {&cells, &table, &font}) {
      FakeAutomation& shading = *static_cast<FakeAutomation*>(owner->objects[u"Shading"]);
      shading.longs = {{u"Texture", 5}, {u"ForegroundPatternColor", 7}, {u"BackgroundPatternColor", kAutomaticColor}};
    }
    cells.longs[u"VerticalAlignment"] = 0;
    paragraphs.longs[u"Alignment"] = 0;
    auto mark = [this](const std::u16string&) { tool.value = 1; };
    for (FakeAutomation& s : side) s.onCall = mark;
    cells.onCall = paragraphs.onCall = mark;
  }
  FakeAutomation& shadingOf(FakeAutomation& owner) { return *static_cast<FakeAutomation*>(owner.objects[u"Shading"]); }
  HRESULT run(DWORD command, LONG value, DWORD property = 518) {
    ValuePump pump;
    pump.longs[property] = value;
    return execute(TablePaletteCommandHandler(command), command, &pump);
  }
  void setDefaults(int count) {
    for (int i = 0; i < count; ++i) side[i].longs = {{u"LineStyle", 1}, {u"LineWidth", 4}, {u"Color", 9}};
  }
  LONG style(int i) { return side[i].longs[u"LineStyle"]; }
  FakePool pool;
  FakeAutomation options, borders, rows, cells, tables, table, paragraphs;
  FakeAutomation side[6];
};

TEST(TablePalettes, WidthsFollowTheStyleRows) {
  struct Case {
    LONG style, index, width;
  } cases[] = {{18, 0, 6}, {18, 1, 12}, {18, 2, 4}, {1, 8, 48}, {9, 0, 12}, {19, 0, 6}, {20, 0, 24},
               {14, 7, 36}, {14, 8, 4}, {0, 0, 4}, {25, 0, 4}, {7, 5, 24}, {22, 5, 48}, {3, -1, 4}};
  for (const Case& c : cases) EXPECT_EQ(BorderWidthForStyle(c.style, c.index), c.width) << c.style << "/" << c.index;

  // Through the width palette, with the default style 18.
  for (const Case& c : {Case{18, 1, 12}, Case{18, 2, 4}}) {
    PaletteRig rig;
    rig.options.longs[u"DefaultBorderLineStyle"] = c.style;
    EXPECT_EQ(rig.run(kCmdBorderWidth, c.index, 517), S_OK);
    EXPECT_EQ(rig.options.longs[u"DefaultBorderLineWidth"], c.width);
  }
}

TEST(TablePalettes, ChoosingAStyleSetsItsDefaultWidth) {
  struct Case {
    LONG style, width;
  } cases[] = {{9, 24}, {3, 4}, {0, 77}, {8, 4}, {18, 6}, {24, 6}, {20, 24}, {30, 77}};
  for (const Case& c : cases) {
    PaletteRig rig;
    rig.options.longs[u"DefaultBorderLineWidth"] = 77;
    EXPECT_EQ(rig.run(kCmdBorderStyle, c.style, 517), S_OK);
    EXPECT_EQ(rig.options.longs[u"DefaultBorderLineStyle"], c.style);
    EXPECT_EQ(rig.options.longs[u"DefaultBorderColor"], kAutomaticColor);
    EXPECT_EQ(rig.options.longs[u"DefaultBorderLineWidth"], c.width) << c.style;
    EXPECT_TRUE(rig.tool.steps.empty());
  }
}

TEST(TablePalettes, BorderColourTranslatesTheAutomaticEntry) {
  PaletteRig rig;
  EXPECT_EQ(rig.state(TablePaletteCommandHandler(kCmdBorderColor), kCmdBorderColor, {515, 518}),
            (ReportedState{{515, 1}, {518, static_cast<LONG>(0xFF112233)}}));
  EXPECT_EQ(rig.run(kCmdBorderColor, kAutomaticBorderEntry), S_OK);
  EXPECT_EQ(rig.options.longs[u"DefaultBorderColor"], kAutomaticColor);
  EXPECT_EQ(rig.state(TablePaletteCommandHandler(kCmdBorderColor), kCmdBorderColor, {515, 518}),
            (ReportedState{{515, 1}, {518, kAutomaticBorderEntry}}));
  EXPECT_EQ(rig.run(kCmdBorderColor, 0x0000FF), S_OK);
  EXPECT_EQ(rig.options.longs[u"DefaultBorderColor"], 0x0000FF);
  // Without a line style the colour palette reports nothing.
  rig.options.longs[u"DefaultBorderLineStyle"] = 0;
  EXPECT_EQ(rig.state(TablePaletteCommandHandler(kCmdBorderColor), kCmdBorderColor, {515, 518}), ReportedState{});
  EXPECT_EQ(rig.state(TablePaletteCommandHandler(kCmdBorderWidth), kCmdBorderWidth, {515}), ReportedState{});
  // A failing pump ends the command with its failure.
  ValuePump* none = nullptr;
  EXPECT_EQ(rig.execute(TablePaletteCommandHandler(kCmdBorderColor), kCmdBorderColor, none), E_POINTER);
}

TEST(TablePalettes, OutsideBordersToggleBetweenClearAndDefault) {
  PaletteRig rig;
  rig.setDefaults(4);
  EXPECT_EQ(rig.run(kCmdBorders, 0), S_OK);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(rig.style(i), 0) << i;
  EXPECT_EQ(Steps(rig), (std::vector<std::u16string>{u"修改框线"}));
  // The recent button repeats the outside borders: now they come back in the
  // default colour.
  EXPECT_EQ(rig.state(TablePaletteCommandHandler(kCmdRecentBorders), kCmdRecentBorders, {515, 513}),
            (ReportedState{{515, 1}, {513, 0}}));
  EXPECT_EQ(rig.execute(TablePaletteCommandHandler(kCmdRecentBorders), kCmdRecentBorders), S_OK);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(rig.style(i), 1);
    EXPECT_EQ(rig.side[i].longs[u"LineWidth"], 4);
    EXPECT_EQ(rig.side[i].longs[u"Color"], 0x00112233);
  }
  EXPECT_EQ(rig.style(4), 0);
  EXPECT_EQ(rig.tool.steps.size(), 2u);
  EXPECT_TRUE(rig.rows.calls.empty());  // the caret in a cell needs no rows selected
}

TEST(TablePalettes, BorderEntriesActOnTheirSides) {
  struct Case {
    LONG entry;
    int matching;               // sides 0.. that already have the defaults
    std::vector<LONG> styles;   // afterwards: top, left, bottom, right, inside h, inside v
  } cases[] = {
      {6, 6, {0, 0, 0, 0, 0, 0}},
      {6, 0, {0, 0, 0, 0, 0, 0}},
      {1, 0, {1, 1, 1, 1, 1, 1}},
      {1, 6, {0, 0, 0, 0, 0, 0}},
      {2, 0, {1, 0, 0, 0, 0, 0}},
      {3, 6, {1, 0, 1, 1, 1, 1}},
      {5, 4, {1, 1, 1, 1, 1, 1}},
      {7, 0, {0, 0, 1, 0, 0, 0}},
      {8, 0, {0, 0, 0, 1, 0, 0}},
      {9, 0, {0, 0, 0, 0, 0, 1}},
      {4, 0, {0, 0, 0, 0, 1, 0}},
  };
  for (const Case& c : cases) {
    PaletteRig rig;
    rig.setDefaults(c.matching);
    EXPECT_EQ(rig.run(kCmdBorders, c.entry), S_OK);
    std::vector<LONG> styles;
    for (int i = 0; i < 6; ++i) styles.push_back(rig.style(i));
    EXPECT_EQ(styles, c.styles) << c.entry;
  }
  PaletteRig bad;
  EXPECT_EQ(bad.run(kCmdBorders, 10), E_FAIL);
  EXPECT_TRUE(bad.tool.steps.empty());
  EXPECT_EQ(bad.tool.depth, 0);
}

TEST(TablePalettes, AFailingBorderRollsTheStepBack) {
  PaletteRig rig;
  rig.side[2].answers[u"LineStyle"] = E_ACCESSDENIED;
  EXPECT_EQ(rig.run(kCmdBorders, 1), E_ACCESSDENIED);
  EXPECT_TRUE(rig.tool.steps.empty());
  EXPECT_EQ(rig.tool.depth, 0);
  EXPECT_EQ(rig.tool.value, 0);
  EXPECT_TRUE(rig.side[3].calls.empty());  // nothing after the failure
}

TEST(TablePalettes, BordersNeedTheFourOutsideSides) {
  PaletteRig rig;
  rig.selectionObject.kind = kTextInCell;
  rig.borders.indexedItems.erase(-3);
  EXPECT_EQ(rig.run(kCmdBorders, 1), S_OK);
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(rig.side[i].calls.empty());
  EXPECT_TRUE(rig.tool.steps.empty());
  EXPECT_EQ(rig.rows.callsOf(u"Select").size(), 1u);  // text in a cell selects its rows first
  // Missing inside borders count as matching and are left alone.
  PaletteRig outside;
  outside.setDefaults(4);
  outside.borders.indexedItems.erase(-5);
  outside.borders.indexedItems.erase(-6);
  EXPECT_EQ(outside.run(kCmdBorders, 1), S_OK);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(outside.style(i), 0);
}

TEST(TablePalettes, ShadingWhiteRemovesItAndReadsBackWhite) {
  struct Case {
    DWORD kind;
    int target;  // 0 cells, 1 table, 2 characters
  } cases[] = {{kCaretInCell, 0}, {kWholeTable, 1}, {3u << 16 | 258, 0}, {kTextInCell, 2}, {3u << 16 | 512, 2}};
  for (const Case& c : cases) {
    PaletteRig rig;
    rig.selectionObject.kind = c.kind;
    FakeAutomation* owners[] = {&rig.cells, &rig.table, &rig.font};
    FakeAutomation& shading = rig.shadingOf(*owners[c.target]);
    EXPECT_EQ(rig.run(kCmdShading, 0x00FF00), S_OK);
    EXPECT_EQ(shading.longs[u"BackgroundPatternColor"], 0x00FF00);
    EXPECT_EQ(shading.longs[u"Texture"], 0);
    EXPECT_EQ(shading.longs[u"ForegroundPatternColor"], kAutomaticColor);
    EXPECT_EQ(rig.state(TablePaletteCommandHandler(kCmdShading), kCmdShading, {515, 518}),
              (ReportedState{{515, 1}, {518, static_cast<LONG>(0xFF00FF00)}}));
    EXPECT_EQ(rig.run(kCmdShading, kNoShadingEntry), S_OK);
    EXPECT_EQ(shading.longs[u"BackgroundPatternColor"], kAutomaticColor);
    EXPECT_EQ(rig.state(TablePaletteCommandHandler(kCmdShading), kCmdShading, {515, 518}),
              (ReportedState{{515, 1}, {518, kNoShadingEntry}}));
    EXPECT_EQ(Steps(rig), (std::vector<std::u16string>(2, u"底纹颜色")));
  }
  // The palette's automatic entry means black; the recent button repeats it.
  PaletteRig rig;
  EXPECT_EQ(rig.run(kCmdShading, kAutomaticColor), S_OK);
  FakeAutomation& shading = rig.shadingOf(rig.cells);
  EXPECT_EQ(shading.longs[u"BackgroundPatternColor"], 0);
  shading.longs[u"BackgroundPatternColor"] = 0x123456;
  EXPECT_EQ(rig.execute(TablePaletteCommandHandler(kCmdRecentShading), kCmdRecentShading), S_OK);
  EXPECT_EQ(shading.longs[u"BackgroundPatternColor"], 0);
}

TEST(TablePalettes, AlignmentIndexFiveAndTheRecentButton) {
  PaletteRig rig;
  EXPECT_EQ(rig.run(kCmdCellAlignment, 5), S_OK);
  EXPECT_EQ(rig.cells.longs[u"VerticalAlignment"], 1);
  EXPECT_EQ(rig.paragraphs.longs[u"Alignment"], 2);
  EXPECT_EQ(Steps(rig), (std::vector<std::u16string>{u"设置单元格对齐方式"}));
  EXPECT_EQ(rig.state(TablePaletteCommandHandler(kCmdCellAlignment), kCmdCellAlignment, {515, 518}),
            (ReportedState{{515, 1}, {518, 5}}));
  EXPECT_EQ(rig.state(TablePaletteCommandHandler(kCmdRecentCellAlignment), kCmdRecentCellAlignment, {515, 513}),
            (ReportedState{{515, 1}, {513, 5}}));
  rig.cells.longs[u"VerticalAlignment"] = 3;
  rig.paragraphs.longs[u"Alignment"] = 0;
  EXPECT_EQ(rig.execute(TablePaletteCommandHandler(kCmdRecentCellAlignment), kCmdRecentCellAlignment), S_OK);
  EXPECT_EQ(rig.cells.longs[u"VerticalAlignment"], 1);
  EXPECT_EQ(rig.paragraphs.longs[u"Alignment"], 2);
  EXPECT_EQ(rig.tool.steps.size(), 2u);

  struct Case {
    LONG index, vertical, horizontal;
  } cases[] = {{0, 0, 0}, {1, 0, 1}, {3, 1, 0}, {7, 3, 1}, {8, 3, 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(rig.run(kCmdCellAlignment, c.index), S_OK);
    EXPECT_EQ(rig.cells.longs[u"VerticalAlignment"], c.vertical);
    EXPECT_EQ(rig.paragraphs.longs[u"Alignment"], c.horizontal);
  }
  const size_t steps = rig.tool.steps.size();
  EXPECT_EQ(rig.run(kCmdCellAlignment, 9), E_INVALIDARG);
  EXPECT_EQ(rig.tool.steps.size(), steps);
  // A value outside the palette reads as index 0 and fails.
  rig.cells.longs[u"VerticalAlignment"] = 2;
  EXPECT_EQ(rig.state(TablePaletteCommandHandler(kCmdCellAlignment), kCmdCellAlignment, {515, 518}),
            (ReportedState{{515, 1}, {518, 0}}));
  // Outside a table the alignment commands are disabled.
  rig.selectionObject.kind = 3u << 16 | 4608;
  EXPECT_EQ(rig.enabled(TablePaletteCommandHandler(kCmdCellAlignment), kCmdCellAlignment), 0);
}

TEST(TablePalettes, DrawingObjectsAndTheRowEndDisableBordersAndShading) {
  const DWORD commands[] = {kCmdBorderStyle, kCmdBorderWidth, kCmdBorderColor, kCmdRecentBorders, kCmdBorders,
                            kCmdRecentShading, kCmdShading};
  for (DWORD kind : {1u << 16 | 1, 3u << 16 | kKindRowEnd}) {
    PaletteRig rig;
    rig.selectionObject.kind = kind;
    for (DWORD command : commands) EXPECT_EQ(rig.enabled(TablePaletteCommandHandler(command), command), 0) << command;
  }
  PaletteRig text;
  text.selectionObject.kind = 3u << 16 | 4608;
  for (DWORD command : commands) EXPECT_EQ(text.enabled(TablePaletteCommandHandler(command), command), 1) << command;
}

TEST(TablePalettes, TheBorderDialogIsOneStep) {
  for (LONG modal : {1, 2}) {
    PaletteRig rig;
    FakeDialog dialog;
    dialog.result = modal;
    rig.shell.dialog = static_cast<IShellDialog*>(&dialog);
    rig.execute(TablePaletteCommandHandler(kCmdBorderColorDialog), kCmdBorderColorDialog);
    ASSERT_EQ(rig.shell.dialogRequests.size(), 1u);
    EXPECT_EQ(rig.shell.dialogRequests[0].id, kBordersAndShadingDialog);
    EXPECT_EQ(rig.shell.dialogRequests[0].dataObject, static_cast<IUnknown*>(&rig.options));
    EXPECT_EQ(rig.tool.steps.size(), modal == 1 ? 1u : 0u);
  }
}

}  // namespace
