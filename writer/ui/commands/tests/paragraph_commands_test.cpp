#include "writer/ui/commands/paragraph_commands.h"

#include <gtest/gtest.h>

#include "writer/ui/commands/tests/command_rig.h"

namespace {

struct ParagraphRig : CommandRig {
  ParagraphRig() {
    ResetRecentLineSpacing();
    selectText(2, 12);
    selection().objects[u"ParagraphFormat"] = &format;
    format.longs[u"Alignment"] = kAlignLeft;
    format.floats[u"LineSpacingRelative"] = 1.0f;
  }
  FakeAutomation format;
};

TEST(ParagraphCommandsTest, AlignmentOfParagraphs) {
  struct Case {
    const char* what;
    LONG current, requested, applied;
    const char16_t* step;
  };
  const Case cases[] = {
      {"centre on centred", kAlignCenter, kAlignCenter, kAlignJustify, u"两端对齐"},
      {"justify on justified", kAlignJustify, kAlignJustify, kAlignLeft, u"左对齐"},
      {"centre on left", kAlignLeft, kAlignCenter, kAlignCenter, u"居中"},
      {"right on centred", kAlignCenter, kAlignRight, kAlignRight, u"右对齐"},
      {"distribute", kAlignLeft, kAlignDistribute, kAlignDistribute, u"分散对齐"},
  };
  for (const Case& c : cases) {
    ParagraphRig rig;
    ValuePump pump;
    pump.longs[518] = c.requested;
    rig.format.longs[u"Alignment"] = c.current;
    EXPECT_EQ(rig.state(AlignmentCommandHandler(), kCmdAlignment, {518, 515})[518], c.current) << c.what;
    EXPECT_EQ(rig.execute(AlignmentCommandHandler(), kCmdAlignment, &pump), S_OK) << c.what;
    EXPECT_EQ(rig.format.longs[u"Alignment"], c.applied) << c.what;
    EXPECT_EQ(rig.tool.steps, (std::vector<std::u16string>{c.step})) << c.what;
  }
}

TEST(ParagraphCommandsTest, AlignmentOfAWholeTable) {
  ParagraphRig rig;
  FakeAutomation tables, table, rows;
  rig.selectionObject.kind = 3u << 16 | 256;
  rig.selection().objects[u"Tables"] = &tables;
  tables.items = {&table};
  table.objects[u"Rows"] = &rows;
  rows.longs[u"Alignment"] = kAlignLeft;
  ValuePump center, justify;
  center.longs[518] = kAlignCenter;
  justify.longs[518] = kAlignJustify;
  EXPECT_EQ(rig.execute(AlignmentCommandHandler(), kCmdAlignment, &center), S_OK);
  EXPECT_EQ(rows.longs[u"Alignment"], kAlignCenter);
  EXPECT_EQ(rig.state(AlignmentCommandHandler(), kCmdAlignment, {518})[518], kAlignCenter);
  EXPECT_EQ(rig.execute(AlignmentCommandHandler(), kCmdAlignment, &center), S_OK);
  EXPECT_EQ(rows.longs[u"Alignment"], kAlignLeft);
  rows.longs[u"Alignment"] = kAlignRight;
  EXPECT_EQ(rig.execute(AlignmentCommandHandler(), kCmdAlignment, &justify), S_OK);
  EXPECT_EQ(rows.longs[u"Alignment"], kAlignLeft);
  EXPECT_EQ(rig.format.longs[u"Alignment"], kAlignLeft);
  EXPECT_EQ(rig.tool.steps, (std::vector<std::u16string>{u"居中", u"左对齐", u"左对齐"}));
}

TEST(ParagraphCommandsTest, LineSpacingButtonAndPalette) {
  ParagraphRig rig;
  ValuePump up, down, oneAndAHalf;
  up.longs[516] = 0;
  down.longs[516] = 1;
  oneAndAHalf.longs[518] = 15;
  EXPECT_EQ(rig.state(LineSpacingCommandHandler(), kCmdLineSpacing, {518, 516, 515})[516], 0);
  EXPECT_EQ(rig.execute(LineSpacingCommandHandler(), kCmdLineSpacing, &up), S_OK);
  EXPECT_FLOAT_EQ(rig.format.floats[u"LineSpacingRelative"], 2.0f);
  EXPECT_EQ(rig.state(LineSpacingCommandHandler(), kCmdLineSpacing, {518, 516, 515})[516], 1);
  EXPECT_EQ(rig.execute(LineSpacingCommandHandler(), kCmdLineSpacing, &down), S_OK);
  EXPECT_FLOAT_EQ(rig.format.floats[u"LineSpacingRelative"], 1.0f);

  EXPECT_EQ(rig.execute(LineSpacingCommandHandler(), kCmdLineSpacingPalette, &oneAndAHalf), S_OK);
  EXPECT_FLOAT_EQ(rig.format.floats[u"LineSpacingRelative"], 1.5f);
  EXPECT_EQ(rig.state(LineSpacingCommandHandler(), kCmdLineSpacingPalette, {515, 518})[518], 15);
  rig.format.floats[u"LineSpacingRelative"] = 1.0f;
  EXPECT_EQ(rig.execute(LineSpacingCommandHandler(), kCmdLineSpacing, &up), S_OK);
  EXPECT_FLOAT_EQ(rig.format.floats[u"LineSpacingRelative"], 1.5f);
  rig.format.floats[u"LineSpacingRelative"] = static_cast<float>(kMixedValue);
  EXPECT_EQ(rig.state(LineSpacingCommandHandler(), kCmdLineSpacingPalette, {515, 518})[518], kMixedValue);
  EXPECT_EQ(rig.tool.steps.size(), 4u);
  EXPECT_EQ(rig.tool.steps[0], u"行间距");
}

TEST(ParagraphCommandsTest, LineSpacingDialogCancelledLeavesNoEntry) {
  for (HRESULT modal : {1, 2}) {
    ParagraphRig rig;
    FakeDialog dialog;
    dialog.result = modal;
    rig.shell.dialog = static_cast<IShellDialog*>(&dialog);
    EXPECT_EQ(rig.execute(LineSpacingCommandHandler(), kCmdLineSpacingMore), S_OK);
    ASSERT_EQ(rig.shell.dialogRequests.size(), 1u);
    EXPECT_EQ(rig.shell.dialogRequests[0].id, kParagraphDialog);
    EXPECT_EQ(rig.shell.dialogRequests[0].source, static_cast<IUnknown*>(&rig.format));
    EXPECT_EQ(rig.shell.dialogRequests[0].dataObject, static_cast<IUnknown*>(&rig.automation));
    EXPECT_EQ(rig.tool.steps.size(), modal == 1 ? 1u : 0u);
    EXPECT_EQ(rig.tool.depth, 0);
  }
}

struct ListRig : ParagraphRig {
  ListRig() {
    automation.objects[u"ListGalleries"] = &galleries;
    galleries.items = {&bulletGallery, &numberGallery};
    numberGallery.objects[u"ListTemplates"] = &numberTemplates;
    bulletGallery.objects[u"ListTemplates"] = &bulletTemplates;
    selection().objects[u"Range"] = &range;
    range.objects[u"ParagraphFormat"] = &rangeFormat;
    rangeFormat.longs[u"CharacterUnitFirstLineIndent"] = 0;
    selection().methods = {u"ApplyListTemplate", u"RemoveNumbers"};
    selection().longs[u"ListType"] = 0;
  }
  FakeAutomation galleries, numberGallery, bulletGallery, numberTemplates, bulletTemplates, listTemplate, range,
      rangeFormat;
};

TEST(ParagraphCommandsTest, NumberingPaletteAppliesItsTemplate) {
  struct Case {
    DWORD command;
    LONG item, templateIndex, indent;
    bool numbering;
  };
  const Case cases[] = {{kCmdNumberingPalette, 0, 1, 2, true},
                        {kCmdNumberingPalette, 4, 3, 0, true},
                        {kCmdNumberingPalette, 3, 6, 2, true},
                        {kCmdBulletsPalette, 2, 3, 0, false}};
  for (const Case& c : cases) {
    ListRig rig;
    (c.numbering ? rig.numberTemplates : rig.bulletTemplates).indexedItems[c.templateIndex] = &rig.listTemplate;
    ValuePump pump;
    pump.longs[518] = c.item;
    EXPECT_EQ(rig.state(ListCommandHandler(), c.command, {515, 518})[518], -1);
    EXPECT_EQ(rig.execute(ListCommandHandler(), c.command, &pump), S_OK);
    const auto applied = rig.selection().callsOf(u"ApplyListTemplate");
    ASSERT_EQ(applied.size(), 1u) << c.item;
    EXPECT_EQ(applied[0].numbers, (std::vector<LONG>{2, 2, 0x40000, 4}));
    EXPECT_EQ(rig.rangeFormat.longs[u"CharacterUnitFirstLineIndent"], c.indent) << c.item;
    EXPECT_EQ(rig.tool.steps, (std::vector<std::u16string>{u"编号"}));
  }
}

TEST(ParagraphCommandsTest, ListButtons) {
  ListRig rig;
  ValuePump up, down;
  down.longs[516] = 1;
  rig.selection().longs[u"ListType"] = 3;
  EXPECT_EQ(rig.state(ListCommandHandler(), kCmdNumbering, {515, 516})[516], 1);
  EXPECT_EQ(rig.state(ListCommandHandler(), kCmdBullets, {515, 516})[516], 0);
  EXPECT_EQ(rig.execute(ListCommandHandler(), kCmdNumbering, &down), S_OK);
  ASSERT_EQ(rig.selection().callsOf(u"RemoveNumbers").size(), 1u);
  EXPECT_EQ(rig.selection().callsOf(u"RemoveNumbers")[0].numbers, (std::vector<LONG>{1}));
  EXPECT_EQ(rig.execute(ListCommandHandler(), kCmdBullets, &up), S_OK);
  ASSERT_EQ(rig.selection().callsOf(u"ApplyListTemplate").size(), 1u);
  EXPECT_EQ(rig.selection().callsOf(u"ApplyListTemplate")[0].numbers, (std::vector<LONG>{2, 2, 0x40000, 1}));
  EXPECT_EQ(rig.tool.steps, (std::vector<std::u16string>{u"编号", u"编号"}));
  // Without the view's host control nothing happens.
  rig.view.host = nullptr;
  EXPECT_EQ(rig.execute(ListCommandHandler(), kCmdBullets, &up), E_ACCESSDENIED);
  EXPECT_EQ(rig.tool.steps.size(), 2u);
}

TEST(ParagraphCommandsTest, IndentInAndOutsideLists) {
  for (bool inList : {true, false}) {
    ParagraphRig rig;
    FakeAutomation range, listFormat, list;
    rig.selection().objects[u"Range"] = &range;
    range.objects[u"ListFormat"] = &listFormat;
    listFormat.objects[u"List"] = inList ? &list : nullptr;
    listFormat.methods = {u"ListIndent", u"ListOutdent"};
    rig.format.methods = {u"IndentCharWidth"};
    EXPECT_EQ(rig.enabled(IndentCommandHandler(), kCmdIncreaseIndent), 1);
    EXPECT_EQ(rig.execute(IndentCommandHandler(), kCmdIncreaseIndent), S_OK);
    EXPECT_EQ(rig.execute(IndentCommandHandler(), kCmdDecreaseIndent), S_OK);
    if (inList) {
      EXPECT_EQ(listFormat.callsOf(u"ListIndent").size(), 1u);
      EXPECT_EQ(listFormat.callsOf(u"ListOutdent").size(), 1u);
      EXPECT_TRUE(rig.format.callsOf(u"IndentCharWidth").empty());
    } else {
      const auto widths = rig.format.callsOf(u"IndentCharWidth");
      ASSERT_EQ(widths.size(), 2u);
      EXPECT_EQ(widths[0].numbers, (std::vector<LONG>{1}));
      EXPECT_EQ(widths[1].numbers, (std::vector<LONG>{-1}));
    }
    EXPECT_EQ(rig.tool.steps, (std::vector<std::u16string>{u"增加缩进量", u"减少缩进量"}));
  }
}

TEST(ParagraphCommandsTest, TextDirectionTwiceRestoresTheOrientation) {
  ParagraphRig rig;
  rig.selection().longs[u"Orientation"] = 0;
  EXPECT_EQ(rig.enabled(TextDirectionToggleHandler(), kCmdChangeTextDirection), 1);
  EXPECT_EQ(rig.execute(TextDirectionToggleHandler(), kCmdChangeTextDirection), S_OK);
  EXPECT_EQ(rig.selection().longs[u"Orientation"], 1);
  EXPECT_EQ(rig.execute(TextDirectionToggleHandler(), kCmdChangeTextDirection), S_OK);
  EXPECT_EQ(rig.selection().longs[u"Orientation"], 0);
  EXPECT_EQ(rig.tool.steps, (std::vector<std::u16string>{u"设置文字方向", u"设置文字方向"}));
  rig.selection().longs[u"StoryType"] = 7;  // a header
  EXPECT_EQ(rig.enabled(TextDirectionToggleHandler(), kCmdChangeTextDirection), 0);
}

}  // namespace
