#include "writer/ui/commands/clipboard_commands.h"

#include <gtest/gtest.h>

#include "writer/ui/commands/dialog_exchange_objects.h"
#include "writer/ui/commands/tests/command_rig.h"

namespace {

ICommandHandler* clipboard() { return ClipboardCommandHandler(); }

TEST(ClipboardCommandsTest, CutAndCopyFollowTheSelection) {
  struct Case {
    const char* what;
    LONG start, end, type;
    DWORD kind;
    LONG_PTR expected;
  };
  const Case cases[] = {
      {"caret", 4, 4, 1, 4608, 0},
      {"caret with an inline shape", 4, 4, 7, 4608, 1},
      {"caret with a shape", 4, 4, 8, 4608, 1},
      {"selected text", 2, 9, 2, 512, 1},
      {"text at a row end mark", 2, 9, 2, 4357, 0},
      {"text in a cell", 2, 9, 2, 262, 1},
  };
  for (const Case& c : cases) {
    CommandRig rig;
    rig.selectText(c.start, c.end, c.kind);
    rig.selection().longs[u"Type"] = c.type;
    EXPECT_EQ(rig.enabled(clipboard(), kCmdCut), c.expected) << c.what;
    EXPECT_EQ(rig.enabled(clipboard(), kCmdCopy), c.expected) << c.what;
  }
}

TEST(ClipboardCommandsTest, CutAndCopyWithoutSelectionKeepTheDefault) {
  CommandRig rig;
  rig.automation.objects.erase(u"Selection");
  EXPECT_TRUE(rig.state(clipboard(), kCmdCut, {515}).empty());
}

TEST(ClipboardCommandsTest, PasteIsEnabledExactlyWhenTheClipboardCanBePasted) {
  struct Case {
    const char* what;
    bool withData;
    ULONG formats;
    DWORD kind;
    LONG_PTR expected;
  };
  const Case cases[] = {
      {"empty clipboard", false, 0, 512, 0},
      {"data without formats", true, 0, 512, 0},
      {"text on the clipboard", true, 1, 512, 1},
      {"text on the clipboard at a row end", true, 1, 4357, 0},
  };
  for (const Case& c : cases) {
    CommandRig rig;
    rig.selectText(1, 3, c.kind);
    rig.clipboardData.formats.offered = c.formats;
    if (c.withData) rig.shellObject.data = &rig.clipboardData;
    EXPECT_EQ(rig.enabled(clipboard(), kCmdPaste), c.expected) << c.what;
    EXPECT_EQ(rig.enabled(clipboard(), kCmdPasteSpecial), c.expected) << c.what;
  }
}

// A paste check that answers from a fixed verdict and counts its calls.
struct FixedPasteCheck final : IQVynPasteCheck {
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE CanPaste(IUnknown* data) override {
    ++calls;
    lastData = data;
    return verdict;
  }
  HRESULT verdict = S_OK;
  int calls = 0;
  IUnknown* lastData = reinterpret_cast<IUnknown*>(1);
};

TEST(ClipboardCommandsTest, TheApplicationsPasteCheckDecidesOverTheOfferedFormats) {
  const struct {
    HRESULT verdict;
    LONG_PTR expected;
  } cases[] = {{S_OK, 1}, {DV_E_FORMATETC, 0}};
  for (const auto& c : cases) {
    CommandRig rig;
    rig.selectText(1, 3, 512);
    rig.clipboardData.formats.offered = 1;  // the shell would say yes
    rig.shellObject.data = &rig.clipboardData;
    FixedPasteCheck check;
    check.verdict = c.verdict;
    rig.app.pasteCheck = &check;
    EXPECT_EQ(rig.enabled(clipboard(), kCmdPaste), c.expected);
    EXPECT_GE(check.calls, 1);
    EXPECT_EQ(check.lastData, nullptr);  // null asks about the clipboard
  }
}

TEST(ClipboardCommandsTest, FormatCommandsAreEnabledWithASelection) {
  CommandRig rig;
  EXPECT_EQ(rig.enabled(clipboard(), kCmdCopyFormat), 1);
  EXPECT_EQ(rig.enabled(clipboard(), kCmdPasteFormat), 1);
  EXPECT_EQ(rig.enabled(ClearCommandHandler(), kCmdClearContents), 1);
  rig.automation.objects.erase(u"Selection");
  EXPECT_TRUE(rig.state(clipboard(), kCmdCopyFormat, {515}).empty());
  EXPECT_TRUE(rig.state(ClearCommandHandler(), kCmdClearContents, {515}).empty());
  EXPECT_EQ(rig.enabled(SelectAllCommandHandler(), kCmdSelectAll), 1);
}

TEST(ClipboardCommandsTest, CutPasteAndPasteFormatAreOneNamedStepEach) {
  struct Case {
    DWORD command;
    const char16_t* method;
    const char16_t* step;
  };
  const Case cases[] = {{kCmdCut, u"Cut", u"剪切"}, {kCmdPaste, u"Paste", u"粘贴"}, {kCmdPasteFormat, u"PasteFormat", u"粘贴格式"}};
  for (const Case& c : cases) {
    CommandRig rig;
    rig.selection().methods = {c.method};
    rig.selection().onCall = [&rig](const std::u16string&) { rig.tool.value = 5; };
    EXPECT_EQ(rig.execute(clipboard(), c.command), S_OK);
    ASSERT_EQ(rig.tool.steps.size(), 1u);
    EXPECT_EQ(rig.tool.steps[0], c.step);
    EXPECT_EQ(rig.selection().callsOf(c.method).size(), 1u);
    EXPECT_EQ(rig.tool.depth, 0);

    // A failing core operation rolls its step back and is answered.
    rig.selection().answers[c.method] = E_ACCESSDENIED;
    rig.tool.value = 0;
    EXPECT_EQ(rig.execute(clipboard(), c.command), E_ACCESSDENIED);
    EXPECT_EQ(rig.tool.value, 0);
    EXPECT_EQ(rig.tool.steps.size(), 1u);
    EXPECT_EQ(rig.tool.depth, 0);
  }
}

TEST(ClipboardCommandsTest, CopyAndCopyFormatMakeNoStep) {
  CommandRig rig;
  rig.selection().methods = {u"Copy", u"CopyFormat"};
  EXPECT_EQ(rig.execute(clipboard(), kCmdCopy), S_OK);
  EXPECT_EQ(rig.execute(clipboard(), kCmdCopyFormat), S_OK);
  EXPECT_EQ(rig.selection().callsOf(u"Copy").size(), 1u);
  EXPECT_EQ(rig.selection().callsOf(u"CopyFormat").size(), 1u);
  EXPECT_TRUE(rig.tool.steps.empty());
  EXPECT_EQ(rig.execute(clipboard(), 1234), E_FAIL);
}

TEST(ClipboardCommandsTest, ClearAndSelectAllCallTheSelection) {
  CommandRig rig;
  rig.selection().methods = {u"Delete", u"ClearFormatting", u"WholeStory"};
  EXPECT_EQ(rig.execute(ClearCommandHandler(), kCmdClearContents), S_OK);
  const auto deletes = rig.selection().callsOf(u"Delete");
  ASSERT_EQ(deletes.size(), 1u);
  EXPECT_EQ(deletes[0].names, (std::vector<std::u16string>{u"Unit", u"Count"}));
  EXPECT_EQ(deletes[0].numbers, (std::vector<LONG>{1, 1}));
  EXPECT_EQ(rig.execute(ClearCommandHandler(), kCmdClearFormats), S_OK);
  EXPECT_EQ(rig.selection().callsOf(u"ClearFormatting").size(), 1u);
  EXPECT_EQ(rig.execute(SelectAllCommandHandler(), kCmdSelectAll), S_OK);
  EXPECT_EQ(rig.selection().callsOf(u"WholeStory").size(), 1u);
}

TEST(ClipboardCommandsTest, PasteSpecialRecordsAStepOnlyForOk) {
  struct Case {
    const char* what;
    HRESULT modal;
    std::size_t steps;
    int value;
  };
  const Case cases[] = {{"ok", 1, 1, 7}, {"cancel", 2, 0, 0}, {"closed", 0, 0, 0}};
  for (const Case& c : cases) {
    CommandRig rig;
    FakeDialog dialog;
    dialog.result = c.modal;
    dialog.edit = [&rig] { rig.tool.value = 7; };
    rig.shell.dialog = static_cast<IShellDialog*>(&dialog);
    EXPECT_EQ(rig.execute(clipboard(), kCmdPasteSpecial), S_OK) << c.what;
    EXPECT_EQ(rig.shell.lastDialogId, kPasteSpecialDialog);
    EXPECT_EQ(rig.tool.steps.size(), c.steps) << c.what;
    if (c.steps) {
      EXPECT_EQ(rig.tool.steps[0], u"选择性粘贴");
    }
    EXPECT_EQ(rig.tool.value, c.value) << c.what;
    EXPECT_EQ(rig.tool.depth, 0);
    EXPECT_EQ(dialog.refs, 1u);
  }
}

TEST(ClipboardCommandsTest, PasteSpecialDataListsOneTextFormat) {
  CommandRig rig;
  IPasteSpecial* data = CreatePasteSpecialData(rig.application(), &rig.selection());
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->GetFormatCount(), 0);
  rig.shellObject.data = &rig.clipboardData;
  EXPECT_EQ(data->GetFormatCount(), 1);

  EXPECT_EQ(data->GetFormat(0, nullptr), 0);
  PasteSpecialFormat format{};
  EXPECT_EQ(data->GetFormat(3, &format), 0);
  EXPECT_EQ(std::u16string(format.name), u"文本");
  EXPECT_EQ(std::u16string(format.description), u"以文本形式插入剪贴板的内容，但不包含格式。");
  EXPECT_EQ(format.first, 0);
  EXPECT_EQ(format.second, 0);
  EXPECT_EQ(format.third, 1);
  SysFreeString(format.name);
  SysFreeString(format.description);

  rig.selection().methods = {u"Paste"};
  EXPECT_EQ(data->Paste(0, 0, 0, 0, 0, 0), S_OK);
  EXPECT_EQ(rig.selection().callsOf(u"Paste").size(), 1u);
  void* other = nullptr;
  EXPECT_EQ(data->QueryInterface(IID_ISymbolSelection, &other), E_NOINTERFACE);
  EXPECT_EQ(data->Release(), 0u);
}

}  // namespace
