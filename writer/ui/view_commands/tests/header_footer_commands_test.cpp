#include "writer/ui/view_commands/header_footer_commands.h"

#include <gtest/gtest.h>

#include "office/qmx_library.h"
#include "writer/ui/tests/shell_fakes.h"
#include "writer/ui/view_commands/tests/view_command_rig.h"

namespace {

ICommandHandler* bar() { return HeaderFooterBarCommandHandler(); }

struct HeaderRig : CommandRig {
  HeaderRig() {
    selection().longs[u"StoryType"] = 7;  // a header
    selection().objects[u"Fields"] = &fields;
    selection().objects[u"Range"] = &range;
    selection().objects[u"HeaderFooter"] = &headerFooter;
    selection().objects[u"Document"] = &document;
    fields.methods = {u"Add"};
    headerFooter.longs = {{u"IsHeader", -1}, {u"LinkToPrevious", 0}};
    headerFooter.objects[u"PageNumbers"] = &pageNumbers;
    activeView.automation.longs[u"SeekView"] = 9;
    activeView.automation.methods = {u"ScrollIntoView", u"PreviousHeaderFooter", u"NextHeaderFooter"};
    document.objects[u"Sections"] = &sections;
    sections.longs[u"Count"] = 2;
    document.results[u"Range"] = &pageRange;
    pageRange.objects[u"Sections"] = &pageSections;
    pageSections.items = {&section};
    section.longs[u"Index"] = 2;
    view.pageStarts = {0, 120};
    selectionObject.page = 1;
    automation.objects[u"CommandBars"] = &bars;
    bars.answersTo = {qmxlib::IID_ICommandBars};
    bars.namedItems[u"Header and Footer"] = &headerBar;
    headerBar.longs[u"Visible"] = -1;
  }
  FakeAutomation fields, range, headerFooter, pageNumbers, document, sections, pageRange, pageSections, section;
  FakeAutomation bars, headerBar;
};

TEST(HeaderFooterCommandsTest, FieldsAreOneStepEach) {
  struct Case {
    DWORD command;
    LONG type;
    const char16_t* step;
  };
  const Case cases[] = {{kCmdInsertPageNumber, 33, u"插入页号"},
                        {kCmdInsertNumberOfPages, 26, u"插入页数"},
                        {kCmdInsertDate, 31, u"插入日期"},
                        {kCmdInsertTime, 32, u"插入日期"}};
  for (const Case& c : cases) {
    HeaderRig rig;
    EXPECT_EQ(rig.execute(bar(), c.command), S_OK);
    const auto adds = rig.fields.callsOf(u"Add");
    ASSERT_EQ(adds.size(), 1u);
    EXPECT_EQ(adds[0].numbers, (std::vector<LONG>{c.type, 1}));
    EXPECT_EQ(adds[0].texts, (std::vector<std::u16string>{u""}));
    EXPECT_EQ(rig.tool.steps, (std::vector<std::u16string>{c.step}));
  }
  HeaderRig rig;
  rig.fields.answers[u"Add"] = E_ACCESSDENIED;
  EXPECT_EQ(rig.execute(bar(), kCmdInsertTime), E_ACCESSDENIED);
  EXPECT_TRUE(rig.tool.steps.empty());
  EXPECT_EQ(rig.tool.depth, 0);
}

TEST(HeaderFooterCommandsTest, EverythingIsDisabledInTheMainText) {
  HeaderRig rig;
  rig.selection().longs[u"StoryType"] = 1;
  for (DWORD command = kCmdInsertAutoText; command <= kCmdCloseHeaderFooter; ++command)
    EXPECT_EQ(rig.state(bar(), command, {515, 516}), (ReportedState{{515, 0}, {516, 0}})) << command;
  rig.selection().longs[u"StoryType"] = 6;
  for (DWORD command : {kCmdInsertAutoText, kCmdInsertDate, kCmdCloseHeaderFooter, kCmdShowHeaderOrFooter})
    EXPECT_EQ(rig.enabled(bar(), command), 1) << command;
}

TEST(HeaderFooterCommandsTest, LinkToPreviousFollowsTheEditedSection) {
  struct Case {
    LONG sectionCount;
    LONG sectionIndex;
    LONG linked;
    ReportedState expected;
  };
  const Case cases[] = {{1, 1, 0, {{515, 0}, {516, 0}}},
                        {2, 1, -1, {{515, 0}, {516, 0}}},
                        {2, 2, 0, {{515, 1}, {516, 0}}},
                        {2, 2, -1, {{515, 1}, {516, 1}}}};
  for (const Case& c : cases) {
    HeaderRig rig;
    rig.sections.longs[u"Count"] = c.sectionCount;
    rig.section.longs[u"Index"] = c.sectionIndex;
    rig.headerFooter.longs[u"LinkToPrevious"] = c.linked;
    EXPECT_EQ(rig.state(bar(), kCmdLinkToPrevious, {515, 516}), c.expected) << c.sectionIndex << c.linked;
    if (c.sectionCount > 1) {
      const auto ranges = rig.document.callsOf(u"Range");
      ASSERT_EQ(ranges.size(), 1u);
      EXPECT_EQ(ranges[0].numbers, (std::vector<LONG>{120, 121}));
    }
  }
}

TEST(HeaderFooterCommandsTest, LinkingAsksAndCancelKeepsTheHeader) {
  {
    HeaderRig rig;  // linked: unlinking asks nothing
    rig.headerFooter.longs[u"LinkToPrevious"] = -1;
    EXPECT_EQ(rig.execute(bar(), kCmdLinkToPrevious), S_OK);
    EXPECT_TRUE(rig.shell.messages.empty());
    EXPECT_EQ(rig.headerFooter.longs[u"LinkToPrevious"], 0);
    EXPECT_EQ(rig.tool.steps, (std::vector<std::u16string>{u"切换页眉/页脚链接"}));
    EXPECT_EQ(rig.activeView.automation.callsOf(u"ScrollIntoView").size(), 1u);
  }
  for (HRESULT answer : {2, 1}) {
    HeaderRig rig;
    rig.shell.messageAnswer = answer;
    EXPECT_EQ(rig.execute(bar(), kCmdLinkToPrevious), S_OK);
    ASSERT_EQ(rig.shell.messages.size(), 1u);
    EXPECT_EQ(rig.shell.messages[0].first, u"是否删除该页眉页脚，并链接到前一节？");
    EXPECT_EQ(rig.shell.messages[0].second, 1u);
    EXPECT_EQ(rig.headerFooter.longs[u"LinkToPrevious"], answer == 2 ? 0 : -1);
    EXPECT_EQ(rig.tool.steps.size(), answer == 2 ? 0u : 1u);
  }
}

TEST(HeaderFooterCommandsTest, ShowSwitchesBetweenHeaderAndFooter) {
  HeaderRig rig;
  EXPECT_EQ(rig.state(bar(), kCmdShowHeaderOrFooter, {515, 516}), (ReportedState{{515, 1}, {516, 0}}));
  EXPECT_EQ(rig.execute(bar(), kCmdShowHeaderOrFooter), S_OK);
  EXPECT_EQ(rig.activeView.automation.longs[u"SeekView"], 10);
  rig.headerFooter.longs[u"IsHeader"] = 0;
  EXPECT_EQ(rig.state(bar(), kCmdShowHeaderOrFooter, {515, 516})[516], 1);
  EXPECT_EQ(rig.execute(bar(), kCmdShowHeaderOrFooter), S_OK);
  EXPECT_EQ(rig.activeView.automation.longs[u"SeekView"], 9);
  EXPECT_EQ(rig.activeView.automation.callsOf(u"ScrollIntoView").size(), 2u);
  EXPECT_TRUE(rig.tool.steps.empty());
}

TEST(HeaderFooterCommandsTest, CloseReturnsToTheTextAndHidesTheBar) {
  HeaderRig rig;
  EXPECT_EQ(rig.execute(bar(), kCmdCloseHeaderFooter), S_OK);
  EXPECT_EQ(rig.activeView.automation.longs[u"SeekView"], 0);
  ASSERT_EQ(rig.headerBar.callsOf(u"Visible").size(), 1u);
  EXPECT_EQ(rig.headerBar.callsOf(u"Visible")[0].flags, (std::vector<VARIANT_BOOL>{0}));
  EXPECT_EQ(rig.execute(bar(), kCmdPreviousHeader), S_OK);
  EXPECT_EQ(rig.execute(bar(), kCmdNextHeader), S_OK);
  EXPECT_EQ(rig.activeView.automation.callsOf(u"PreviousHeaderFooter").size(), 1u);
  EXPECT_EQ(rig.activeView.automation.callsOf(u"NextHeaderFooter").size(), 1u);
}

TEST(HeaderFooterCommandsTest, PageNumberFormatKeepsOnlyOk) {
  for (HRESULT modal : {1, 6, 2}) {
    HeaderRig rig;
    FakeDialog dialog;
    dialog.result = modal;
    dialog.edit = [&rig] { rig.tool.value = 5; };
    rig.shell.dialog = static_cast<IShellDialog*>(&dialog);
    EXPECT_EQ(rig.execute(bar(), kCmdFormatPageNumber), S_OK);
    EXPECT_EQ(rig.shell.dialogRequests[0].id, kPageNumberFormatDialog);
    EXPECT_EQ(rig.shell.dialogRequests[0].source, static_cast<IUnknown*>(&rig.pageNumbers));
    EXPECT_EQ(rig.tool.steps.size(), modal == 1 ? 1u : 0u);
    EXPECT_EQ(rig.tool.value, modal == 1 ? 5 : 0);
  }
}

}  // namespace
