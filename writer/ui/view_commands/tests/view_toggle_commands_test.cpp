#include "writer/ui/view_commands/view_toggle_commands.h"

#include <gtest/gtest.h>

#include "writer/ui/tests/shell_fakes.h"
#include "writer/ui/view_commands/tests/view_command_rig.h"

namespace {

ICommandHandler* handler(DWORD command) { return ViewToggleCommandHandler(command); }

struct ToggleRig : CommandRig {
  ToggleRig() {
    automation.objects[u"ActiveWindow"] = &window;
    automation.objects[u"Options"] = &options;
    automation.objects[u"ActiveDocument"] = &activeDocument;
    window.objects[u"ActivePane"] = &pane;
    pane.objects[u"View"] = &paneView;
    paneView.objects[u"Zoom"] = &zoom;
    window.longs[u"DisplayRulers"] = -1;
    paneView.longs[u"ShowParagraphs"] = 0;
    options.longs[u"DisplayGridLines"] = 0;
    activeView.automation.longs = {{u"Type", 1}, {u"SeekView", 0}, {u"ShowComments", -1}};
    activeDocument.objects[u"Footnotes"] = &footnotes;
    activeDocument.objects[u"Endnotes"] = &endnotes;
    footnotes.longs[u"Count"] = 0;
    endnotes.longs[u"Count"] = 0;
  }
  FakeAutomation window, options, activeDocument, pane, paneView, zoom, footnotes, endnotes;
};

TEST(ViewToggleCommandsTest, ChecksFlipTheirSetting) {
  struct Case {
    DWORD command;
    FakeAutomation ToggleRig::*object;
    const char16_t* flag;
  };
  const Case cases[] = {{kCmdRuler, &ToggleRig::window, u"DisplayRulers"},
                        {kCmdShowParagraphMarks, &ToggleRig::paneView, u"ShowParagraphs"},
                        {kCmdGridlines, &ToggleRig::options, u"DisplayGridLines"}};
  for (const Case& c : cases) {
    ToggleRig rig;
    FakeAutomation& object = rig.*c.object;
    const LONG before = object.longs[c.flag];
    EXPECT_EQ(rig.state(handler(c.command), c.command, {515, 516})[516], before == -1 ? 1 : 0) << c.command;
    EXPECT_EQ(rig.execute(handler(c.command), c.command), S_OK);
    EXPECT_EQ(object.longs[c.flag], before == -1 ? 0 : -1) << c.command;
    EXPECT_EQ(rig.execute(handler(c.command), c.command), S_OK);
    EXPECT_EQ(object.longs[c.flag], before);
    EXPECT_TRUE(rig.tool.steps.empty());
  }
  // Markup works on the active view's own View.
  ToggleRig rig;
  EXPECT_EQ(rig.state(handler(kCmdMarkup), kCmdMarkup, {515, 516}), (ReportedState{{515, 1}, {516, 1}}));
  EXPECT_EQ(rig.execute(handler(kCmdMarkup), kCmdMarkup), S_OK);
  EXPECT_EQ(rig.activeView.automation.longs[u"ShowComments"], 0);
}

TEST(ViewToggleCommandsTest, MarksAndGridlinesAreDisabledInPreview) {
  for (DWORD command : {kCmdShowParagraphMarks, kCmdGridlines}) {
    ToggleRig rig;
    EXPECT_EQ(rig.enabled(handler(command), command), 1);
    rig.activeView.automation.longs[u"Type"] = 4;
    EXPECT_EQ(rig.enabled(handler(command), command), 0);
  }
}

TEST(ViewToggleCommandsTest, UnreadableFlagWritesNothing) {
  ToggleRig rig;
  rig.window.longs.erase(u"DisplayRulers");
  rig.window.failures[u"DisplayRulers"] = E_ACCESSDENIED;
  EXPECT_EQ(rig.execute(handler(kCmdRuler), kCmdRuler), E_ACCESSDENIED);
  EXPECT_TRUE(rig.window.calls.empty());
  EXPECT_EQ(rig.state(handler(kCmdRuler), kCmdRuler, {515, 516}).count(516), 0u);
}

TEST(ViewToggleCommandsTest, HeaderAndFooterGoesThereAndBackAsSteps) {
  ToggleRig rig;
  rig.selection().longs[u"StoryType"] = 1;
  EXPECT_EQ(rig.state(handler(kCmdHeaderFooter), kCmdHeaderFooter, {515, 516}), (ReportedState{{515, 1}, {516, 0}}));
  EXPECT_EQ(rig.execute(handler(kCmdHeaderFooter), kCmdHeaderFooter), S_OK);
  EXPECT_EQ(rig.activeView.automation.longs[u"SeekView"], kSeekCurrentPageHeader);
  rig.activeView.automation.longs[u"SeekView"] = 1;  // the core reports the header it opened
  rig.selection().longs[u"StoryType"] = 7;
  EXPECT_EQ(rig.state(handler(kCmdHeaderFooter), kCmdHeaderFooter, {515, 516})[516], 1);
  EXPECT_EQ(rig.execute(handler(kCmdHeaderFooter), kCmdHeaderFooter), S_OK);
  EXPECT_EQ(rig.activeView.automation.longs[u"SeekView"], kSeekMainDocument);
  EXPECT_EQ(rig.tool.steps, (std::vector<std::u16string>{u"添加页眉页脚", u"添加页眉页脚"}));
  rig.activeView.automation.answers[u"SeekView"] = E_FAIL;
  EXPECT_EQ(rig.execute(handler(kCmdHeaderFooter), kCmdHeaderFooter), E_FAIL);
  EXPECT_EQ(rig.tool.steps.size(), 2u);
  EXPECT_EQ(rig.tool.depth, 0);
}

TEST(ViewToggleCommandsTest, FootnotesGoesWhereTheNotesAre) {
  struct Case {
    LONG footnotes;
    LONG endnotes;
    LONG seekBefore;
    LONG seekAfter;
    bool dialog;
  };
  const Case cases[] = {{0, 2, 0, kSeekEndnotes, false},   {3, 0, 0, kSeekFootnotes, false},
                        {3, 2, 0, 0, true},                {3, 2, kSeekFootnotes, 0, false},
                        {0, 2, kSeekEndnotes, 0, false}};
  for (const Case& c : cases) {
    ToggleRig rig;
    FakeDialog dialog;
    rig.shell.dialog = static_cast<IShellDialog*>(&dialog);
    rig.footnotes.longs[u"Count"] = c.footnotes;
    rig.endnotes.longs[u"Count"] = c.endnotes;
    rig.activeView.automation.longs[u"SeekView"] = c.seekBefore;
    EXPECT_EQ(rig.enabled(handler(kCmdFootnotes), kCmdFootnotes), 1);
    EXPECT_EQ(rig.execute(handler(kCmdFootnotes), kCmdFootnotes), S_OK);
    EXPECT_EQ(rig.activeView.automation.longs[u"SeekView"], c.seekAfter);
    ASSERT_EQ(rig.shell.dialogRequests.size(), c.dialog ? 1u : 0u);
    if (c.dialog) {
      EXPECT_EQ(rig.shell.dialogRequests[0].id, kViewFootnotesDialog);
      EXPECT_EQ(rig.shell.dialogRequests[0].source, static_cast<IUnknown*>(&rig.activeView.automation));
    }
  }
}

TEST(ViewToggleCommandsTest, FootnotesIsDisabledWithoutNotesOutsideANote) {
  ToggleRig rig;
  EXPECT_EQ(rig.state(handler(kCmdFootnotes), kCmdFootnotes, {515, 516}), (ReportedState{{515, 0}, {516, 0}}));
  rig.selection().longs[u"StoryType"] = 3;
  EXPECT_EQ(rig.state(handler(kCmdFootnotes), kCmdFootnotes, {515, 516}), (ReportedState{{515, 1}, {516, 1}}));
}

TEST(ViewToggleCommandsTest, TaskPaneShowsAndHidesTheArea) {
  ToggleRig rig;
  rig.shell.hook = -1;
  EXPECT_EQ(rig.state(handler(kCmdTaskPane), kCmdTaskPane, {515, 516}), (ReportedState{{515, 1}, {516, 1}}));
  EXPECT_EQ(rig.execute(handler(kCmdTaskPane), kCmdTaskPane), S_OK);
  rig.shell.hook = 0;
  EXPECT_EQ(rig.execute(handler(kCmdTaskPane), kCmdTaskPane), S_OK);
  EXPECT_EQ(rig.shell.notified, (std::vector<VARIANT_BOOL>{0, -1}));
}

TEST(ViewToggleCommandsTest, ZoomDialogRunsOnThePaneZoom) {
  ToggleRig rig;
  FakeDialog dialog;
  dialog.result = 2;
  rig.shell.dialog = static_cast<IShellDialog*>(&dialog);
  EXPECT_EQ(rig.execute(handler(kCmdZoomDialog), kCmdZoomDialog), S_OK);
  ASSERT_EQ(rig.shell.dialogRequests.size(), 1u);
  EXPECT_EQ(rig.shell.dialogRequests[0].id, kZoomDialog);
  EXPECT_EQ(rig.shell.dialogRequests[0].source, static_cast<IUnknown*>(&rig.zoom));
  EXPECT_EQ(dialog.runs, 1);
  EXPECT_TRUE(rig.tool.steps.empty());
}

TEST(ViewToggleCommandsTest, StylesAndFormattingTwiceShowsThenHides) {
  ToggleRig rig;
  FakePane newDocument(8193), styles(kStylesAndFormattingPane);
  rig.shell.list.panes = {&newDocument, &styles};
  rig.shell.list.current = 0;
  rig.shell.hook = 0;
  EXPECT_EQ(rig.state(handler(kCmdStylesAndFormatting), kCmdStylesAndFormatting, {516, 515}),
            (ReportedState{{515, 1}, {516, 0}}));
  EXPECT_EQ(rig.execute(handler(kCmdStylesAndFormatting), kCmdStylesAndFormatting), S_OK);
  EXPECT_EQ(styles.shows, 1);
  EXPECT_EQ(rig.shell.notified, (std::vector<VARIANT_BOOL>{1}));
  // The shell made the pane current and showed the area.
  rig.shell.list.current = 1;
  rig.shell.hook = -1;
  EXPECT_EQ(rig.state(handler(kCmdStylesAndFormatting), kCmdStylesAndFormatting, {516, 515})[516], 1);
  EXPECT_EQ(rig.execute(handler(kCmdStylesAndFormatting), kCmdStylesAndFormatting), S_OK);
  EXPECT_EQ(styles.shows, 1);
  EXPECT_EQ(rig.shell.notified, (std::vector<VARIANT_BOOL>{1, 0}));
  EXPECT_EQ(styles.refs, 1u);
  EXPECT_EQ(newDocument.refs, 1u);
}

}  // namespace
