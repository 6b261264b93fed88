#include "writer/ui/commands/highlight_script_commands.h"

#include <gtest/gtest.h>

#include "writer/ui/commands/tests/command_rig.h"

namespace {

constexpr LONG kYellow = 0x0000FFFF;
constexpr LONG kGreen = 0x0000FF00;

struct HighlightRig : CommandRig {
  HighlightRig() {
    ResetRecentHighlightColor();
    selectText(3, 8);
    selection().longs[u"HighlightColor"] = kAutomaticColor;
  }
  LONG highlight() { return selection().longs[u"HighlightColor"]; }
};

TEST(HighlightCommandsTest, ButtonTogglesTheRecentColour) {
  struct Case {
    const char* what;
    LONG before, after;
  };
  const Case cases[] = {{"unhighlighted", kAutomaticColor, kYellow},
                        {"yellow", kYellow, kAutomaticColor},
                        {"green", kGreen, kYellow}};
  for (const Case& c : cases) {
    HighlightRig rig;
    rig.selection().longs[u"HighlightColor"] = c.before;
    EXPECT_EQ(rig.execute(HighlightCommandHandler(), kCmdHighlight), S_OK) << c.what;
    EXPECT_EQ(rig.highlight(), c.after) << c.what;
    EXPECT_EQ(rig.tool.steps, (std::vector<std::u16string>{u"突出显示"})) << c.what;
  }
}

TEST(HighlightCommandsTest, PaletteRemovesThePresentColourAndNone) {
  HighlightRig rig;
  ValuePump green, none;
  green.longs[518] = static_cast<LONG>(0xFF00FF00);
  none.longs[518] = kPaletteNoColor;

  ReportedState reported = rig.state(HighlightCommandHandler(), kCmdHighlightPalette, {518, 515});
  EXPECT_EQ(reported[518], kPaletteNoColor);
  EXPECT_EQ(reported[515], 1);
  EXPECT_EQ(rig.execute(HighlightCommandHandler(), kCmdHighlightPalette, &green), S_OK);
  EXPECT_EQ(rig.highlight(), static_cast<LONG>(0xFF00FF00));
  rig.selection().longs[u"HighlightColor"] = kGreen;
  EXPECT_EQ(rig.state(HighlightCommandHandler(), kCmdHighlightPalette, {518})[518], static_cast<LONG>(0xFF00FF00));
  green.longs[518] = kGreen;
  EXPECT_EQ(rig.execute(HighlightCommandHandler(), kCmdHighlightPalette, &green), S_OK);
  EXPECT_EQ(rig.highlight(), kAutomaticColor);

  rig.selection().longs[u"HighlightColor"] = kYellow;
  EXPECT_EQ(rig.execute(HighlightCommandHandler(), kCmdHighlightPalette, &none), S_OK);
  EXPECT_EQ(rig.highlight(), kAutomaticColor);
  EXPECT_EQ(rig.state(HighlightCommandHandler(), kCmdHighlight, {518})[518], kPaletteNoColor);
  // From then on the button removes highlights.
  for (LONG before : {kYellow, kAutomaticColor}) {
    rig.selection().longs[u"HighlightColor"] = before;
    EXPECT_EQ(rig.execute(HighlightCommandHandler(), kCmdHighlight), S_OK);
    EXPECT_EQ(rig.highlight(), kAutomaticColor);
  }
  EXPECT_EQ(rig.tool.steps.size(), 5u);
}

TEST(HighlightCommandsTest, WithoutHostControlNothingChanges) {
  HighlightRig rig;
  rig.view.host = nullptr;
  EXPECT_EQ(rig.execute(HighlightCommandHandler(), kCmdHighlight), E_ACCESSDENIED);
  EXPECT_EQ(rig.highlight(), kAutomaticColor);
  EXPECT_TRUE(rig.tool.steps.empty());
  EXPECT_EQ(rig.tool.depth, 0);
}

TEST(ScriptCommandsTest, SuperscriptTwiceReturnsToNormal) {
  struct Case {
    ICommandHandler* handler;
    DWORD command;
    const char16_t* property;
    const char16_t* step;
  };
  const Case cases[] = {{SuperscriptCommandHandler(), kCmdSuperscript, u"Superscript", u"上标"},
                        {SubscriptCommandHandler(), kCmdSubscript, u"Subscript", u"下标"}};
  for (const Case& c : cases) {
    CommandRig rig;
    rig.selectText(0, 4);
    rig.font.longs[c.property] = 0;
    EXPECT_EQ(rig.execute(c.handler, c.command), S_OK);
    EXPECT_EQ(rig.font.longs[c.property], -1);
    EXPECT_EQ(rig.state(c.handler, c.command, {515, 516})[516], 1);
    EXPECT_EQ(rig.execute(c.handler, c.command), S_OK);
    EXPECT_EQ(rig.font.longs[c.property], 0);
    EXPECT_EQ(rig.tool.steps, (std::vector<std::u16string>{c.step, c.step}));
  }
}

TEST(ScriptCommandsTest, GrowAndShrinkCallTheFont) {
  CommandRig rig;
  rig.font.methods = {u"Grow", u"Shrink"};
  EXPECT_EQ(rig.enabled(GrowFontCommandHandler(), kCmdGrowFont), 1);
  EXPECT_EQ(rig.execute(GrowFontCommandHandler(), kCmdGrowFont), S_OK);
  EXPECT_EQ(rig.execute(ShrinkFontCommandHandler(), kCmdShrinkFont), S_OK);
  EXPECT_EQ(rig.font.callsOf(u"Grow").size(), 1u);
  EXPECT_EQ(rig.font.callsOf(u"Shrink").size(), 1u);
  EXPECT_EQ(rig.tool.steps, (std::vector<std::u16string>{u"字体增大", u"字体减小"}));
  rig.font.answers[u"Grow"] = E_FAIL;
  EXPECT_EQ(rig.execute(GrowFontCommandHandler(), kCmdGrowFont), E_FAIL);
  EXPECT_EQ(rig.tool.steps.size(), 2u);
}

TEST(AsianLayoutCommandsTest, PhoneticGuideIsAlwaysDisabled) {
  CommandRig rig;
  rig.selectText(0, 4);
  EXPECT_EQ(rig.enabled(AsianLayoutCommandHandler(), kCmdEncloseCharacters), 1);
  EXPECT_EQ(rig.enabled(AsianLayoutCommandHandler(), kCmdCombineCharacters), 1);
  EXPECT_EQ(rig.enabled(AsianLayoutCommandHandler(), kCmdPhoneticGuide), 0);
  rig.selectionObject.kind = 3u << 16 | 256;  // a whole table
  EXPECT_EQ(rig.enabled(AsianLayoutCommandHandler(), kCmdEncloseCharacters), 0);
}

TEST(AsianLayoutCommandsTest, EncloseKeepsTheSelectionInsideItsParagraph) {
  struct Case {
    LONG end;
    bool trimmed;
  };
  for (const Case& c : {Case{20, true}, Case{21, true}, Case{12, false}}) {
    CommandRig rig;
    FakeAutomation paragraphs, paragraph, range;
    FakeDialog dialog;
    rig.shell.dialog = static_cast<IShellDialog*>(&dialog);
    rig.selectText(5, c.end);
    rig.selection().objects[u"Paragraphs"] = &paragraphs;
    rig.selection().methods = {u"SetRange"};
    paragraphs.items = {&paragraph};
    paragraph.objects[u"Range"] = &range;
    range.longs[u"End"] = 20;
    EXPECT_EQ(rig.execute(AsianLayoutCommandHandler(), kCmdEncloseCharacters), S_OK);
    const auto ranges = rig.selection().callsOf(u"SetRange");
    if (c.trimmed) {
      ASSERT_EQ(ranges.size(), 1u);
      EXPECT_EQ(ranges[0].numbers, (std::vector<LONG>{5, 19}));
    } else {
      EXPECT_TRUE(ranges.empty());
    }
    ASSERT_EQ(rig.shell.dialogRequests.size(), 1u);
    EXPECT_EQ(rig.shell.dialogRequests[0].id, kEncloseCharactersDialog);
    EXPECT_EQ(rig.shell.dialogRequests[0].source, static_cast<IUnknown*>(&rig.selection()));
    EXPECT_EQ(rig.shell.dialogRequests[0].dataObject, static_cast<IUnknown*>(&rig.document));
    EXPECT_EQ(rig.tool.steps, (std::vector<std::u16string>{u"设置字体格式"}));
  }
}

}  // namespace
