#include "writer/ui/view_commands/print_commands.h"

#include <gtest/gtest.h>

#include "writer/ui/view_commands/print_helper.h"
#include "writer/ui/view_commands/tests/printer_fakes.h"
#include "writer/ui/view_commands/tests/view_command_rig.h"

namespace {

struct PrintRig : CommandRig {
  PrintRig() {
    FakePrinterSet::current() = &printers;
    SetDefaultPrinterSetSource(&FakePrinterSet::source);
    automation.objects[u"ActiveDocument"] = &activeDocument;
    shell.dialog = static_cast<IShellDialog*>(&dialog);
  }
  ~PrintRig() {
    SetDefaultPrinterSetSource(nullptr);
    FakePrinterSet::current() = nullptr;
    EXPECT_EQ(printers.refs, 1u);
  }
  FakePrinterSet printers;
  FakePrinter laser{u"Laser"};
  FakeAutomation activeDocument;
  FakeTabbedDialog dialog;
};

TEST(PrintCommandsTest, PrintWithoutPrintersShowsTheMessageOnly) {
  PrintRig rig;
  EXPECT_EQ(rig.enabled(PrintCommandHandler(), kCmdPrint), 1);
  EXPECT_EQ(rig.execute(PrintCommandHandler(), kCmdPrint), S_OK);
  ASSERT_EQ(rig.shell.messages.size(), 1u);
  EXPECT_EQ(rig.shell.messages[0].first, u"尚未安装打印机");
  EXPECT_EQ(rig.shell.messages[0].second, 0u);
  EXPECT_TRUE(rig.shell.dialogRequests.empty());
  EXPECT_TRUE(rig.tool.steps.empty());
}

TEST(PrintCommandsTest, PrintRunsTheDialogWithTheHelper) {
  PrintRig rig;
  rig.printers.printers = {&rig.laser};
  rig.dialog.edit = [&rig] {
    IPrintHelper* helper = nullptr;
    ASSERT_EQ(rig.shell.dialogRequests[0].dataObject->QueryInterface(IID_IPrintHelper, reinterpret_cast<void**>(&helper)),
              S_OK);
    LONG count = 0;
    helper->GetPrinterCount(&count);
    EXPECT_EQ(count, 1);
    helper->Release();
  };
  EXPECT_EQ(rig.execute(PrintCommandHandler(), kCmdPrint), S_OK);
  ASSERT_EQ(rig.shell.dialogRequests.size(), 1u);
  EXPECT_EQ(rig.shell.dialogRequests[0].id, kPrintDialog);
  EXPECT_EQ(rig.shell.dialogRequests[0].source, static_cast<IUnknown*>(&rig.automation));
  EXPECT_EQ(rig.dialog.runs, 1);
  EXPECT_EQ(rig.printers.refreshes, 1);
  EXPECT_TRUE(rig.shell.messages.empty());
  EXPECT_TRUE(rig.tool.steps.empty());
}

TEST(PrintCommandsTest, PrintWithoutADocumentFails) {
  PrintRig rig;
  rig.printers.printers = {&rig.laser};
  rig.automation.objects[u"ActiveDocument"] = nullptr;
  EXPECT_TRUE(FAILED(rig.execute(PrintCommandHandler(), kCmdPrint)));
  EXPECT_TRUE(rig.shell.dialogRequests.empty());
  rig.app.document = nullptr;
  EXPECT_EQ(rig.enabled(PrintCommandHandler(), kCmdPrint), 0);
}

struct PageSetupRig : CommandRig {
  PageSetupRig() {
    shell.dialog = static_cast<IShellDialog*>(&dialog);
    selection().objects[u"PageSetup"] = &pageSetup;
    selection().objects[u"Document"] = &document;
    document.objects[u"Styles"] = &styles;
    styles.indexedItems[-1] = &normal;
    normal.objects[u"LinkStyle"] = &linked;
    linked.objects[u"Font"] = &normalFont;
  }
  FakeTabbedDialog dialog;
  FakeAutomation pageSetup, document, styles, normal, linked, normalFont;
};

TEST(PrintCommandsTest, PageSetupOpensOnTheTabOfItsCommand) {
  struct Case {
    DWORD command;
    INT tab;
  };
  for (const Case& c : {Case{kCmdPageSetup, 0}, Case{kCmdPageSetupOnToolbar, 2}}) {
    PageSetupRig rig;
    rig.dialog.edit = [&rig] { rig.tool.value = 7; };
    EXPECT_EQ(rig.execute(PageSetupCommandHandler(), c.command), S_OK);
    ASSERT_EQ(rig.shell.dialogRequests.size(), 1u);
    EXPECT_EQ(rig.shell.dialogRequests[0].id, kPageSetupDialog);
    EXPECT_EQ(rig.shell.dialogRequests[0].source, static_cast<IUnknown*>(&rig.selection()));
    EXPECT_EQ(rig.shell.dialogRequests[0].dataObject, static_cast<IUnknown*>(&rig.normalFont));
    EXPECT_EQ(rig.dialog.tabWhenRun, c.tab);
    EXPECT_EQ(rig.tool.steps, (std::vector<std::u16string>{u"页面设置"}));
    EXPECT_EQ(rig.tool.value, 7);
  }
}

TEST(PrintCommandsTest, PageSetupCancelledRollsBack) {
  PageSetupRig rig;
  rig.dialog.result = 2;
  rig.dialog.edit = [&rig] { rig.tool.value = 7; };
  rig.execute(PageSetupCommandHandler(), kCmdPageSetup);
  EXPECT_TRUE(rig.tool.steps.empty());
  EXPECT_EQ(rig.tool.value, 0);
  EXPECT_EQ(rig.tool.depth, 0);
  // A dialog the shell cannot make leaves no open step.
  rig.shell.dialog = nullptr;
  rig.shell.dialogFailure = E_UNEXPECTED;
  EXPECT_EQ(rig.execute(PageSetupCommandHandler(), kCmdPageSetup), E_UNEXPECTED);
  EXPECT_EQ(rig.tool.depth, 0);
}

TEST(PrintCommandsTest, PageSetupIsDisabledInNotesCommentsFramesAndWithObjects) {
  struct Case {
    LONG story;
    DWORD kind;
    LONG_PTR enabled;
  };
  const Case cases[] = {{1, 3u << 16 | 4608, 1}, {2, 3u << 16 | 4608, 0}, {3, 3u << 16 | 4608, 0},
                        {4, 3u << 16 | 4608, 0}, {5, 3u << 16 | 4608, 0}, {1, 1u << 16 | 1, 0},
                        {7, 3u << 16 | 512, 1}};
  for (const Case& c : cases) {
    PageSetupRig rig;
    rig.selection().longs[u"StoryType"] = c.story;
    rig.selectionObject.kind = c.kind;
    EXPECT_EQ(rig.enabled(PageSetupCommandHandler(), kCmdPageSetup), c.enabled) << c.story << " " << c.kind;
  }
  PageSetupRig rig;
  rig.selection().objects.erase(u"PageSetup");
  EXPECT_EQ(rig.enabled(PageSetupCommandHandler(), kCmdPageSetup), 0);
  rig.app.document = nullptr;
  rig.selection().objects[u"PageSetup"] = &rig.pageSetup;
  EXPECT_EQ(rig.enabled(PageSetupCommandHandler(), kCmdPageSetupOnToolbar), 1);
}

struct GridRig : CommandRig {
  GridRig() {
    shell.dialog = static_cast<IShellDialog*>(&dialog);
    automation.objects[u"ActiveDocument"] = &activeDocument;
    selection().objects[u"Range"] = &range;
    selection().objects[u"ShapeRange"] = &shapes;
    shapes.longs[u"Count"] = 0;
    shapes.items = {&shape};
    shape.objects[u"Anchor"] = &anchor;
    anchor.objects[u"PageSetup"] = &anchorSetup;
    range.methods = {u"Collapse", u"SetRange"};
    range.objects[u"PageSetup"] = &rangeSetup;
  }
  FakeTabbedDialog dialog;
  FakeAutomation activeDocument, range, shapes, shape, anchor, anchorSetup, rangeSetup;
};

TEST(PrintCommandsTest, GridWorksOnTheSelectionsPageSetup) {
  GridRig rig;
  rig.dialog.edit = [&rig] { rig.tool.value = 3; };
  EXPECT_EQ(rig.enabled(DrawingGridCommandHandler(), kCmdDrawingGrid), 1);
  EXPECT_EQ(rig.execute(DrawingGridCommandHandler(), kCmdDrawingGrid), S_OK);
  ASSERT_EQ(rig.shell.dialogRequests.size(), 1u);
  EXPECT_EQ(rig.shell.dialogRequests[0].id, kDrawingGridDialog);
  EXPECT_EQ(rig.shell.dialogRequests[0].source, static_cast<IUnknown*>(&rig.activeDocument));
  EXPECT_EQ(rig.shell.dialogRequests[0].dataObject, static_cast<IUnknown*>(&rig.rangeSetup));
  EXPECT_EQ(rig.range.callsOf(u"Collapse")[0].numbers, (std::vector<LONG>{1}));
  EXPECT_EQ(rig.tool.steps, (std::vector<std::u16string>{u"对齐网格"}));
}

TEST(PrintCommandsTest, GridUsesTheFirstObjectsAnchor) {
  GridRig rig;
  rig.shapes.longs[u"Count"] = 2;
  rig.dialog.result = 2;
  rig.dialog.edit = [&rig] { rig.tool.value = 3; };
  EXPECT_EQ(rig.execute(DrawingGridCommandHandler(), kCmdDrawingGrid), S_OK);
  EXPECT_EQ(rig.shell.dialogRequests[0].dataObject, static_cast<IUnknown*>(&rig.anchorSetup));
  EXPECT_TRUE(rig.range.calls.empty());
  EXPECT_TRUE(rig.tool.steps.empty());
  EXPECT_EQ(rig.tool.value, 0);
}

TEST(PrintCommandsTest, GridIsDisabledWithoutAPageSetup) {
  GridRig rig;
  rig.range.objects.erase(u"PageSetup");
  EXPECT_EQ(rig.enabled(DrawingGridCommandHandler(), kCmdDrawingGrid), 0);
  GridRig empty;
  empty.selectionObject.set.count = 0;
  EXPECT_EQ(empty.enabled(DrawingGridCommandHandler(), kCmdDrawingGrid), 0);
  EXPECT_TRUE(FAILED(empty.execute(DrawingGridCommandHandler(), kCmdDrawingGrid)));
  EXPECT_TRUE(empty.shell.dialogRequests.empty());
}

}  // namespace
