#include "writer/ui/view_commands/help_tools_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "office/crypt_document.h"
#include "platform/base/codepage.h"
#include "platform/user/shell_execute.h"
#include "writer/ui/tests/shell_fakes.h"
#include "writer/ui/view_commands/tests/view_command_rig.h"

namespace {

ICommandHandler* handler(DWORD command) { return HelpToolsCommandHandler(command); }

struct RecordedShellExecute {
  RecordedShellExecute() {
    platform::setShellExecuteMode(platform::ShellExecuteMode::Record);
    platform::takeShellExecuteCalls();
  }
  ~RecordedShellExecute() {
    platform::takeShellExecuteCalls();
    platform::setShellExecuteMode(platform::ShellExecuteMode::Automatic);
  }
};

TEST(HelpToolsCommandsTest, HelpWithoutItsPagesShowsTheMessage) {
  RecordedShellExecute recorded;
  const std::filesystem::path page(platform::toUtf8(HelpStartPage()));
  if (std::filesystem::exists(page)) GTEST_SKIP() << "help pages are installed";
  CommandRig rig;
  EXPECT_EQ(rig.enabled(handler(kCmdHelp), kCmdHelp), 1);
  EXPECT_EQ(rig.execute(handler(kCmdHelp), kCmdHelp), S_OK);
  ASSERT_EQ(rig.shell.messages.size(), 1u);
  EXPECT_EQ(rig.shell.messages[0].first, u"没有找到帮助文件或帮助文件出错！");
  EXPECT_EQ(rig.shell.messages[0].second, 16u);
  EXPECT_TRUE(platform::takeShellExecuteCalls().empty());
}

TEST(HelpToolsCommandsTest, HelpOpensItsStartPage) {
  RecordedShellExecute recorded;
  const std::filesystem::path page(platform::toUtf8(HelpStartPage()));
  std::error_code error;
  const bool existed = std::filesystem::exists(page);
  if (!existed) {
    std::filesystem::create_directories(page.parent_path(), error);
    std::ofstream(page) << "<html></html>\n";
  }
  if (!std::filesystem::exists(page)) GTEST_SKIP() << "the help folder cannot be written";
  CommandRig rig;
  EXPECT_EQ(rig.execute(handler(kCmdHelp), kCmdHelp), S_OK);
  EXPECT_TRUE(rig.shell.messages.empty());
  const auto calls = platform::takeShellExecuteCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].target, HelpStartPage());
  if (!existed) {
    std::filesystem::remove(page, error);
    std::filesystem::remove(page.parent_path(), error);  // only when it is empty
  }
}

TEST(HelpToolsCommandsTest, WordCountChoosesWhatToCount) {
  struct Case {
    const char* what;
    LONG start, end;
    LONG shapes;
    LONG hasText;
    bool selection;
  };
  const Case cases[] = {{"caret", 4, 4, 0, 0, false},
                        {"text", 4, 9, 0, 0, true},
                        {"picture without text", 4, 5, 1, 0, false},
                        {"text box with text", 4, 5, 1, -1, true}};
  for (const Case& c : cases) {
    CommandRig rig;
    FakeDialog dialog;
    FakeAutomation document, documentStat, selectionStat, shapes, shape, frame;
    rig.shell.dialog = static_cast<IShellDialog*>(&dialog);
    rig.automation.objects[u"ActiveDocument"] = &document;
    document.objects[u"WordStat"] = &documentStat;
    rig.selection().objects[u"WordStat"] = &selectionStat;
    rig.selection().objects[u"ShapeRange"] = &shapes;
    shapes.longs[u"Count"] = c.shapes;
    shapes.items = {&shape};
    shape.objects[u"TextFrame"] = &frame;
    frame.longs[u"HasText"] = c.hasText;
    rig.selectText(c.start, c.end);
    for (DWORD command : {kCmdWordCount, kCmdWordCountList}) {
      rig.shell.dialogRequests.clear();
      EXPECT_EQ(rig.execute(handler(command), command), S_OK) << c.what;
      ASSERT_EQ(rig.shell.dialogRequests.size(), 1u);
      EXPECT_EQ(rig.shell.dialogRequests[0].id, kWordCountDialog);
      EXPECT_EQ(rig.shell.dialogRequests[0].source, nullptr);
      EXPECT_EQ(rig.shell.dialogRequests[0].dataObject,
                c.selection ? static_cast<IUnknown*>(&selectionStat) : static_cast<IUnknown*>(&documentStat))
          << c.what;
    }
  }
}

TEST(HelpToolsCommandsTest, TrackChangesIsAlwaysDisabled) {
  CommandRig rig;
  EXPECT_EQ(rig.state(handler(kCmdTrackChanges), kCmdTrackChanges, {515, 516}), (ReportedState{{515, 0}}));
  rig.app.document = nullptr;
  EXPECT_EQ(rig.enabled(handler(kCmdTrackChanges), kCmdTrackChanges), 0);
  EXPECT_EQ(rig.execute(handler(kCmdTrackChanges), kCmdTrackChanges), S_OK);
}

TEST(HelpToolsCommandsTest, OptionsRunOnTheApplicationAndScrollBack) {
  CommandRig rig;
  FakeDialog dialog;
  FakeAutomation crypt, window, view;
  rig.shell.dialog = static_cast<IShellDialog*>(&dialog);
  rig.document.serviceIid = IID_IQCryptDocument;
  rig.document.service = static_cast<IDispatch*>(&crypt);
  rig.automation.objects[u"ActiveWindow"] = &window;
  window.objects[u"View"] = &view;
  view.methods = {u"ScrollIntoView"};
  EXPECT_EQ(rig.enabled(handler(kCmdOptions), kCmdOptions), 1);
  EXPECT_EQ(rig.execute(handler(kCmdOptions), kCmdOptions), S_OK);
  ASSERT_EQ(rig.shell.dialogRequests.size(), 1u);
  EXPECT_EQ(rig.shell.dialogRequests[0].id, kOptionsDialog);
  EXPECT_EQ(rig.shell.dialogRequests[0].source, rig.application());
  EXPECT_EQ(rig.shell.dialogRequests[0].dataObject, static_cast<IUnknown*>(static_cast<IDispatch*>(&crypt)));
  EXPECT_EQ(view.callsOf(u"ScrollIntoView").size(), 1u);
  rig.app.document = nullptr;
  EXPECT_EQ(rig.enabled(handler(kCmdOptions), kCmdOptions), 0);
  EXPECT_EQ(rig.enabled(handler(kCmdWordCount), kCmdWordCount), 0);
}

TEST(HelpToolsCommandsTest, AboutAndMacroEditor) {
  CommandRig rig;
  FakeDialog dialog;
  rig.shell.dialog = static_cast<IShellDialog*>(&dialog);
  EXPECT_EQ(rig.execute(handler(kCmdAbout), kCmdAbout), S_OK);
  EXPECT_EQ(rig.shell.dialogRequests[0].id, kAboutDialog);
  EXPECT_EQ(dialog.runs, 1);
  rig.automation.longs[u"ShowVisualBasicEditor"] = 0;
  EXPECT_EQ(rig.enabled(handler(kCmdMacroEditor), kCmdMacroEditor), 1);
  EXPECT_EQ(rig.execute(handler(kCmdMacroEditor), kCmdMacroEditor), S_OK);
  EXPECT_EQ(rig.automation.longs[u"ShowVisualBasicEditor"], 1);
}

}  // namespace
