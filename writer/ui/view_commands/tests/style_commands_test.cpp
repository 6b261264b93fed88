#include "writer/ui/view_commands/style_commands.h"

#include <gtest/gtest.h>

#include "writer/ui/commands/dialog_exchange_objects.h"
#include "writer/ui/tests/shell_fakes.h"
#include "writer/ui/view_commands/tests/view_command_rig.h"

namespace {

ICommandHandler* handler(DWORD command) { return StyleCommandHandler(command); }

struct StyleRig : CommandRig {
  StyleRig() {
    shell.dialog = static_cast<IShellDialog*>(&dialog);
    automation.objects[u"ActiveDocument"] = &document;
    automation.objects[u"Documents"] = &documents;
    selection().objects[u"Document"] = &document;
    selection().methods = {u"ClearFormatting"};
    document.objects[u"Styles"] = &styles;
    styles.namedItems[u"Heading 1"] = &heading;
    styles.namedItems[u"标题 𠀀"] = &heading;
    heading.methods = {u"Delete"};
    heading.onCall = [this](const std::u16string&) { tool.value = 9; };
    documents.methods = {u"Add"};
  }
  FakeDialog dialog;
  FakeAutomation document, documents, styles, heading;
};

TEST(StyleCommandsTest, DeleteAsksWithTheNameAndNoKeepsTheStyle) {
  for (const char16_t* name : {u"Heading 1", u"标题 𠀀"}) {
    StyleRig rig;
    ValuePump pump;
    pump.texts[260] = name;
    rig.shell.messageAnswer = 7;  // No
    EXPECT_EQ(rig.execute(handler(kCmdPaneDeleteStyle), kCmdPaneDeleteStyle, &pump), S_OK);
    ASSERT_EQ(rig.shell.messages.size(), 1u);
    EXPECT_EQ(rig.shell.messages[0].first, u"确认要删除样式 \"" + std::u16string(name) + u" \" ?");
    EXPECT_EQ(rig.shell.messages[0].second, 36u);
    EXPECT_TRUE(rig.heading.calls.empty());
    EXPECT_TRUE(rig.tool.steps.empty());
    EXPECT_EQ(pump.codes, (std::vector<DWORD>{260u << 16 | kCmdPaneDeleteStyle}));

    rig.shell.messageAnswer = 6;  // Yes
    EXPECT_EQ(rig.execute(handler(kCmdPaneDeleteStyle), kCmdPaneDeleteStyle, &pump), S_OK);
    EXPECT_EQ(rig.heading.callsOf(u"Delete").size(), 1u);
    EXPECT_EQ(rig.tool.steps, (std::vector<std::u16string>{u"删除样式"}));
  }
}

TEST(StyleCommandsTest, DeleteFollowsTheActiveDocument) {
  StyleRig rig;
  EXPECT_EQ(rig.enabled(handler(kCmdPaneDeleteStyle), kCmdPaneDeleteStyle), 1);
  rig.app.document = nullptr;
  EXPECT_EQ(rig.enabled(handler(kCmdPaneDeleteStyle), kCmdPaneDeleteStyle), 0);
}

TEST(StyleCommandsTest, RefusedDeletionCancelsItsStep) {
  StyleRig rig;
  ValuePump pump;
  pump.texts[260] = u"Heading 1";
  rig.shell.messageAnswer = 6;
  rig.heading.answers[u"Delete"] = E_ACCESSDENIED;
  EXPECT_EQ(rig.execute(handler(kCmdPaneDeleteStyle), kCmdPaneDeleteStyle, &pump), E_ACCESSDENIED);
  EXPECT_TRUE(rig.tool.steps.empty());
  EXPECT_EQ(rig.tool.value, 0);
}

TEST(StyleCommandsTest, ApplyUsesTheNameAndAMissingStyleLeavesNoEntry) {
  StyleRig rig;
  ValuePump pump;
  pump.texts[260] = u"Heading 1";
  rig.selection().texts[u"Style"] = u"Normal";
  EXPECT_EQ(rig.execute(handler(kCmdPaneApplyStyle), kCmdPaneApplyStyle, &pump), S_OK);
  ASSERT_EQ(rig.selection().callsOf(u"Style").size(), 1u);
  EXPECT_EQ(rig.selection().callsOf(u"Style")[0].texts, (std::vector<std::u16string>{u"Heading 1"}));
  EXPECT_EQ(rig.tool.steps, (std::vector<std::u16string>{u"应用样式"}));
  rig.selection().answers[u"Style"] = static_cast<HRESULT>(0x800A1390);
  pump.texts[260] = u"No such style";
  EXPECT_EQ(rig.execute(handler(kCmdPaneApplyStyle), kCmdPaneApplyStyle, &pump), static_cast<HRESULT>(0x800A1390));
  EXPECT_EQ(rig.tool.steps.size(), 1u);
  EXPECT_EQ(rig.tool.depth, 0);
}

TEST(StyleCommandsTest, NewAndModifyAreDialogSteps) {
  struct Case {
    DWORD command;
    INT dialog;
    HRESULT modal;
    std::vector<std::u16string> steps;
  };
  const Case cases[] = {{kCmdPaneNewStyle, kNewStyleDialog, 1, {u"新建样式"}},
                        {kCmdPaneNewStyle, kNewStyleDialog, 2, {}},
                        {kCmdPaneModifyStyle, kModifyStyleDialog, 6, {u"修改样式"}},
                        {kCmdPaneModifyStyle, kModifyStyleDialog, 2, {}}};
  for (const Case& c : cases) {
    StyleRig rig;
    ValuePump pump;
    pump.texts[260] = u"Heading 1";
    rig.dialog.result = c.modal;
    rig.dialog.edit = [&rig] { rig.tool.value = 4; };
    EXPECT_EQ(rig.execute(handler(c.command), c.command, &pump), S_OK);
    ASSERT_EQ(rig.shell.dialogRequests.size(), 1u);
    EXPECT_EQ(rig.shell.dialogRequests[0].id, c.dialog);
    if (c.command == kCmdPaneModifyStyle) {
      EXPECT_EQ(rig.shell.dialogRequests[0].source, static_cast<IUnknown*>(&rig.heading));
      EXPECT_EQ(rig.shell.dialogRequests[0].dataObject, static_cast<IUnknown*>(&rig.styles));
    } else {
      EXPECT_EQ(rig.shell.dialogRequests[0].source, static_cast<IUnknown*>(&rig.styles));
    }
    EXPECT_EQ(rig.tool.steps, c.steps);
    EXPECT_EQ(rig.tool.value, c.steps.empty() ? 0 : 4);
  }
  StyleRig rig;
  ValuePump pump;
  pump.texts[260] = u"Missing";
  EXPECT_TRUE(FAILED(rig.execute(handler(kCmdPaneModifyStyle), kCmdPaneModifyStyle, &pump)));
  EXPECT_TRUE(rig.shell.dialogRequests.empty());
}

TEST(StyleCommandsTest, ClearFormattingAndFormatNewStyle) {
  StyleRig rig;
  EXPECT_EQ(rig.execute(handler(kCmdPaneClearFormatting), kCmdPaneClearFormatting), S_OK);
  EXPECT_EQ(rig.selection().callsOf(u"ClearFormatting").size(), 1u);
  EXPECT_EQ(rig.tool.steps, (std::vector<std::u16string>{u"清除格式"}));
  rig.dialog.edit = [&rig] { rig.tool.value = 4; };
  EXPECT_EQ(rig.execute(handler(kCmdFormatNewStyle), kCmdFormatNewStyle), S_OK);
  EXPECT_EQ(rig.shell.dialogRequests[0].id, kNewStyleDialog);
  EXPECT_EQ(rig.shell.dialogRequests[0].dataObject, static_cast<IUnknown*>(&rig.selection()));
  EXPECT_EQ(rig.tool.steps.size(), 1u);
}

TEST(StyleCommandsTest, NewFromTemplateMakesADocumentOnlyOnOk) {
  for (HRESULT modal : {2, 1}) {
    StyleRig rig;
    rig.dialog.result = modal;
    rig.dialog.edit = [&rig] {
      INewTemplate* chosen = nullptr;
      ASSERT_EQ(rig.shell.dialogRequests[0].source->QueryInterface(IID_INewTemplate, reinterpret_cast<void**>(&chosen)),
                S_OK);
      chosen->SetName(u"/templates/vyn/letter.vyt");
      chosen->Release();
    };
    EXPECT_EQ(rig.enabled(handler(kCmdNewFromTemplate), kCmdNewFromTemplate), 1);
    EXPECT_EQ(rig.execute(handler(kCmdNewFromTemplate), kCmdNewFromTemplate), S_OK);
    EXPECT_EQ(rig.shell.dialogRequests[0].id, kNewFromTemplateDialog);
    const auto adds = rig.documents.callsOf(u"Add");
    ASSERT_EQ(adds.size(), modal == 1 ? 1u : 0u);
    if (modal == 1) {
      EXPECT_EQ(adds[0].texts, (std::vector<std::u16string>{u"/templates/vyn/letter.vyt"}));
      EXPECT_EQ(adds[0].numbers, (std::vector<LONG>{0, 0, -1}));
    }
  }
}

}  // namespace
