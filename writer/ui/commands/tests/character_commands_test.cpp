#include "writer/ui/commands/character_commands.h"

#include <gtest/gtest.h>

#include "writer/ui/commands/tests/command_rig.h"

namespace {

ICommandHandler* character() { return CharacterFormatCommandHandler(); }

struct CharacterRig : CommandRig {
  CharacterRig() {
    ResetRecentCharacterFormat();
    selectText(0, 10);
    font.longs = {{u"Bold", 0}, {u"Italic", 0}, {u"Underline", 0}, {u"UnderlineColor", kAutomaticColor},
                  {u"Color", kAutomaticColor}, {u"Scaling", 100}, {u"EmphasisMark", 0}, {u"DoubleStrikeThrough", 0}};
  }
  LONG_PTR checked(DWORD command) {
    ReportedState reported = state(character(), command, {515, 516});
    return reported.count(516) ? reported[516] : -100;
  }
  LONG_PTR value(DWORD command) {
    ReportedState reported = state(character(), command, {518, 515});
    return reported.count(518) ? reported[518] : -100;
  }
};

TEST(CharacterCommandsTest, TogglesTreatMixedAsOff) {
  struct Case {
    DWORD command;
    const char16_t* property;
    const char16_t* step;
  };
  const Case cases[] = {{kCmdBold, u"Bold", u"加粗"},
                        {kCmdItalic, u"Italic", u"倾斜"},
                        {kCmdDoubleStrikethrough, u"DoubleStrikeThrough", u"双删除线"}};
  for (const Case& c : cases) {
    CharacterRig rig;
    rig.font.longs[c.property] = kMixedValue;
    EXPECT_EQ(rig.checked(c.command), 0);
    EXPECT_EQ(rig.execute(character(), c.command), S_OK);
    EXPECT_EQ(rig.font.longs[c.property], -1);
    EXPECT_EQ(rig.checked(c.command), 1);
    EXPECT_EQ(rig.execute(character(), c.command), S_OK);
    EXPECT_EQ(rig.font.longs[c.property], 0);
    EXPECT_EQ(rig.tool.steps, (std::vector<std::u16string>{c.step, c.step}));
  }
}

TEST(CharacterCommandsTest, UnderlineFollowsTheRecentStyleAndColour) {
  CharacterRig rig;
  ValuePump up, down, wavy;
  up.longs[516] = 0;
  down.longs[516] = 1;
  wavy.longs[518] = 7;
  EXPECT_EQ(rig.value(kCmdUnderlinePalette), -1);
  EXPECT_EQ(rig.execute(character(), kCmdUnderline, &up), S_OK);
  EXPECT_EQ(rig.font.longs[u"Underline"], 1);
  EXPECT_EQ(rig.font.longs[u"UnderlineColor"], kAutomaticColor);
  EXPECT_EQ(rig.checked(kCmdUnderline), 1);
  EXPECT_EQ(rig.value(kCmdUnderlinePalette), 0);
  EXPECT_EQ(up.codes, (std::vector<DWORD>{516u << 16 | kCmdUnderline}));

  EXPECT_EQ(rig.execute(character(), kCmdUnderline, &down), S_OK);
  EXPECT_EQ(rig.font.longs[u"Underline"], 0);

  EXPECT_EQ(rig.execute(character(), kCmdUnderlinePalette, &wavy), S_OK);
  EXPECT_EQ(rig.font.longs[u"Underline"], 11);
  EXPECT_EQ(rig.value(kCmdUnderlinePalette), 7);
  rig.font.longs[u"Underline"] = 0;
  EXPECT_EQ(rig.execute(character(), kCmdUnderline, &up), S_OK);
  EXPECT_EQ(rig.font.longs[u"Underline"], 11);
  EXPECT_EQ(rig.tool.steps.size(), 4u);
  EXPECT_EQ(rig.tool.steps.back(), u"设置下划线线形");
}

TEST(CharacterCommandsTest, UnderlineColourAddsASingleUnderlineFirst) {
  CharacterRig rig;
  ValuePump blue, automatic;
  blue.longs[518] = 0xFF0000;
  automatic.longs[518] = 4;
  EXPECT_EQ(rig.value(kCmdUnderlineColor), 4);
  EXPECT_EQ(rig.execute(character(), kCmdUnderlineColor, &blue), S_OK);
  EXPECT_EQ(rig.font.longs[u"Underline"], 1);
  EXPECT_EQ(rig.font.longs[u"UnderlineColor"], 0xFF0000);
  EXPECT_EQ(rig.value(kCmdUnderlineColor), static_cast<LONG>(0xFFFF0000));
  EXPECT_EQ(RecentCharacterFormatValues().underlineColor, 0xFF0000);
  rig.font.longs[u"Underline"] = 3;
  EXPECT_EQ(rig.execute(character(), kCmdUnderlineColor, &automatic), S_OK);
  EXPECT_EQ(rig.font.longs[u"Underline"], 3);
  EXPECT_EQ(rig.font.longs[u"UnderlineColor"], kAutomaticColor);
  EXPECT_EQ(rig.tool.steps, (std::vector<std::u16string>{u"下划线颜色", u"下划线颜色"}));
}

TEST(CharacterCommandsTest, FontColourPaletteAndRecentButton) {
  CharacterRig rig;
  ValuePump automatic, green;
  automatic.longs[518] = 8;
  green.longs[518] = 0x00FF00;
  EXPECT_EQ(rig.value(kCmdRecentFontColor), static_cast<LONG>(0xFF0000FF));
  rig.font.longs[u"Color"] = 0x123456;
  EXPECT_EQ(rig.value(kCmdFontColor), static_cast<LONG>(0xFF123456));
  EXPECT_EQ(rig.execute(character(), kCmdFontColor, &automatic), S_OK);
  EXPECT_EQ(rig.font.longs[u"Color"], kAutomaticColor);
  EXPECT_EQ(rig.value(kCmdFontColor), 8);
  EXPECT_EQ(rig.execute(character(), kCmdFontColor, &green), S_OK);
  rig.font.longs[u"Color"] = 0;
  EXPECT_EQ(rig.execute(character(), kCmdRecentFontColor), S_OK);
  EXPECT_EQ(rig.font.longs[u"Color"], 0x00FF00);
  EXPECT_EQ(rig.tool.steps.size(), 3u);
  EXPECT_EQ(rig.tool.steps[0], u"字体颜色");
}

TEST(CharacterCommandsTest, ScalingToggleAndPalette) {
  struct Case {
    LONG before, after;
  };
  const Case cases[] = {{100, 200}, {kMixedValue, 200}, {150, 100}, {33, 100}};
  for (const Case& c : cases) {
    CharacterRig rig;
    rig.font.longs[u"Scaling"] = c.before;
    EXPECT_EQ(rig.checked(kCmdCharacterScaling), c.before == 150 || c.before == 33 ? 1 : 0);
    EXPECT_EQ(rig.execute(character(), kCmdCharacterScaling), S_OK);
    EXPECT_EQ(rig.font.longs[u"Scaling"], c.after) << c.before;
    EXPECT_EQ(rig.tool.steps, (std::vector<std::u16string>{u"字符缩放"}));
  }
  CharacterRig rig;
  ValuePump ninety;
  ninety.longs[518] = 90;
  EXPECT_EQ(rig.execute(character(), kCmdCharacterScalingPalette, &ninety), S_OK);
  EXPECT_EQ(rig.value(kCmdCharacterScalingPalette), 90);
  rig.font.longs[u"Scaling"] = 100;
  EXPECT_EQ(rig.execute(character(), kCmdCharacterScaling), S_OK);
  EXPECT_EQ(rig.font.longs[u"Scaling"], 90);
}

TEST(CharacterCommandsTest, EmphasisBorderAndShading) {
  CharacterRig rig;
  FakeAutomation borders, border, shading;
  rig.font.objects[u"Borders"] = &borders;
  borders.indexedItems[-1] = &border;
  border.longs = {{u"LineStyle", 0}, {u"LineWidth", 0}};
  rig.font.objects[u"Shading"] = &shading;
  shading.longs = {{u"Texture", 0}, {u"ForegroundPatternColor", 0}, {u"BackgroundPatternColor", 0}};

  EXPECT_EQ(rig.execute(character(), kCmdEmphasisMark), S_OK);
  EXPECT_EQ(rig.font.longs[u"EmphasisMark"], 4);
  EXPECT_EQ(rig.checked(kCmdEmphasisMark), 1);
  EXPECT_EQ(rig.execute(character(), kCmdEmphasisMark), S_OK);
  EXPECT_EQ(rig.font.longs[u"EmphasisMark"], 0);

  EXPECT_EQ(rig.checked(kCmdCharacterBorder), 0);
  EXPECT_EQ(rig.execute(character(), kCmdCharacterBorder), S_OK);
  EXPECT_EQ(border.longs[u"LineStyle"], 1);
  EXPECT_EQ(border.longs[u"LineWidth"], 4);
  EXPECT_EQ(rig.checked(kCmdCharacterBorder), 1);
  EXPECT_EQ(rig.execute(character(), kCmdCharacterBorder), S_OK);
  EXPECT_EQ(border.longs[u"LineStyle"], 0);

  EXPECT_EQ(rig.execute(character(), kCmdCharacterShading), S_OK);
  EXPECT_EQ(shading.longs[u"ForegroundPatternColor"], 0xFFFFFF);
  EXPECT_EQ(shading.longs[u"BackgroundPatternColor"], 0xD9D9D9);
  shading.longs[u"Texture"] = 200;
  EXPECT_EQ(rig.checked(kCmdCharacterShading), 1);
  EXPECT_EQ(rig.execute(character(), kCmdCharacterShading), S_OK);
  EXPECT_EQ(shading.longs[u"Texture"], 0);
  EXPECT_EQ(shading.longs[u"BackgroundPatternColor"], kAutomaticColor);
  EXPECT_EQ(rig.tool.steps, (std::vector<std::u16string>{u"着重号", u"着重号", u"加边框", u"加边框", u"字符底纹",
                                                         u"字符底纹"}));
}

TEST(CharacterCommandsTest, FailingChangeLeavesNoStep) {
  CharacterRig rig;
  EXPECT_EQ(rig.execute(character(), 4999), E_FAIL);
  rig.font.failures[u"Bold"] = E_ACCESSDENIED;
  rig.tool.value = 3;
  EXPECT_EQ(rig.execute(character(), kCmdBold), E_ACCESSDENIED);
  EXPECT_TRUE(rig.tool.steps.empty());
  EXPECT_EQ(rig.tool.depth, 0);
  rig.selection().objects.erase(u"Font");
  EXPECT_TRUE(FAILED(rig.execute(character(), kCmdItalic)));
  EXPECT_TRUE(rig.tool.steps.empty());
}

TEST(CharacterCommandsTest, DrawingObjectsWithoutTextDisableEverything) {
  const DWORD commands[] = {kCmdBold, kCmdItalic, kCmdUnderline, kCmdUnderlinePalette, kCmdMoreUnderlines,
                            kCmdUnderlineColor, kCmdRecentFontColor, kCmdFontColor, kCmdCharacterBorder,
                            kCmdCharacterShading, kCmdCharacterScaling, kCmdCharacterScalingPalette,
                            kCmdCharacterScalingMore, kCmdEmphasisMark, kCmdDoubleStrikethrough};
  for (bool hasText : {false, true}) {
    CharacterRig rig;
    FakeAutomation shapes, shape, frame;
    rig.selectionObject.kind = 1u << 16;
    rig.selection().objects[u"ShapeRange"] = &shapes;
    shapes.longs[u"Count"] = 1;
    shapes.items = {&shape};
    shape.objects[u"TextFrame"] = &frame;
    frame.longs[u"HasText"] = hasText ? -1 : 0;
    for (DWORD command : commands) EXPECT_EQ(rig.enabled(character(), command), hasText ? 1 : 0) << command;
  }
}

TEST(CharacterCommandsTest, MoreEntriesOpenTheFontDialogOnTheirPage) {
  struct Case {
    DWORD command;
    INT page;
    HRESULT modal;
    std::size_t steps;
  };
  const Case cases[] = {{kCmdMoreUnderlines, 0, 1, 1}, {kCmdCharacterScalingMore, 1, 1, 1}, {kCmdMoreUnderlines, 0, 2, 0}};
  for (const Case& c : cases) {
    CharacterRig rig;
    FakeDialog dialog;
    dialog.result = c.modal;
    rig.shell.dialog = static_cast<IShellDialog*>(&dialog);
    rig.execute(character(), c.command);
    ASSERT_EQ(rig.shell.dialogRequests.size(), 1u);
    EXPECT_EQ(rig.shell.dialogRequests[0].id, kFontDialog);
    EXPECT_EQ(rig.shell.dialogRequests[0].source, static_cast<IUnknown*>(&rig.font));
    EXPECT_EQ(dialog.runs, 1);
    EXPECT_EQ(rig.tool.steps.size(), c.steps);
    if (c.steps) {
      EXPECT_EQ(rig.tool.steps[0], u"设置字体格式");
    }
  }
}

}  // namespace
