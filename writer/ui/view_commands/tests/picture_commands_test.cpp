#include "writer/ui/view_commands/picture_commands.h"

#include <gtest/gtest.h>

#include <map>

#include "shell/ro_strings.h"
#include "writer/ranges.h"
#include "writer/ui/commands/dialog_exchange_objects.h"
#include "writer/ui/string_list.h"
#include "writer/ui/tests/automation_fakes.h"
#include "writer/ui/tests/shell_fakes.h"
#include "writer/ui/view_commands/tests/view_command_rig.h"

namespace {

// Reads every pair of an options map.
std::map<std::u16string, std::u16string> pairsOf(IUnknown* argument) {
  std::map<std::u16string, std::u16string> pairs;
  IROStringsMap* map = nullptr;
  if (FAILED(argument->QueryInterface(IID_IROStringsMap, reinterpret_cast<void**>(&map)))) return pairs;
  LONG count = 0;
  map->GetCount(&count);
  for (LONG i = 0; i < count; ++i) {
    BSTR name = nullptr, value = nullptr;
    map->GetName(i, &name);
    map->GetValueFromIndex(i, &value);
    pairs[name ? name : u""] = value ? value : u"";
    SysFreeString(name);
    SysFreeString(value);
  }
  map->Release();
  return pairs;
}

struct PictureRig : CommandRig {
  PictureRig() {
    selection().objects[u"InlineShapes"] = &inlineShapes;
    inlineShapes.methods = {u"AddPicture"};
    shell.onCommonDialog = [this](INT id, IUnknown* argument, IUnknown** result) -> HRESULT {
      ids.push_back(id);
      options = pairsOf(argument);
      *result = nullptr;
      if (answer != 1) return answer;
      *result = static_cast<IROStringsMap*>(&chosen);
      return 1;
    };
  }
  FakeAutomation inlineShapes;
  StringMap chosen;
  HRESULT answer = 1;
  std::vector<INT> ids;
  std::map<std::u16string, std::u16string> options;
};

TEST(PictureCommandsTest, InsertPictureRunsTheOpenDialogAndInsertsTheFile) {
  PictureRig rig;
  rig.chosen.AddText(u"FileNames", u"/home/user/photo.png");
  EXPECT_EQ(rig.enabled(InsertPictureCommandHandler(), kCmdInsertPicture), 1);
  EXPECT_EQ(rig.execute(InsertPictureCommandHandler(), kCmdInsertPicture), S_OK);
  EXPECT_EQ(rig.ids, (std::vector<INT>{kOpenFileDialog}));
  const std::map<std::u16string, std::u16string> expected = {
      {u"Title", u"插入图片"},
      {u"Options", u"548870"},
      {u"FilterIndex", u"1"},
      {u"FileName", u""},
      {u"DefaultExt", u"*"},
      {u"Ctl3D", u"False"},
      {u"Filter",
       u"所有图片(*.emf;*.wmf;*.jpg;*.jpeg;*.jpe;*.png;*.bmp;*.gif)|*.emf;*.wmf;*.jpg;*.jpeg;*.jpe;*.png;*.bmp;*.gif|||"},
      {u"InitialDir", u""}};
  EXPECT_EQ(rig.options, expected);
  const auto adds = rig.inlineShapes.callsOf(u"AddPicture");
  ASSERT_EQ(adds.size(), 1u);
  EXPECT_EQ(adds[0].texts, (std::vector<std::u16string>{u"/home/user/photo.png"}));
  EXPECT_EQ(adds[0].flags, (std::vector<VARIANT_BOOL>{0, 0}));
  EXPECT_EQ(rig.tool.steps, (std::vector<std::u16string>{u"插入图片"}));
}

TEST(PictureCommandsTest, SeveralPicturesGoInOneByOneAsOneStep) {
  PictureRig rig;
  rig.chosen.AddText(u"FileNames", u"/a/one.png|/a/two.jpg||/a/three.gif");
  EXPECT_EQ(rig.execute(InsertPictureCommandHandler(), kCmdInsertPicture), S_OK);
  const auto adds = rig.inlineShapes.callsOf(u"AddPicture");
  ASSERT_EQ(adds.size(), 3u);
  EXPECT_EQ(adds[0].texts[0], u"/a/one.png");
  EXPECT_EQ(adds[1].texts[0], u"/a/two.jpg");
  EXPECT_EQ(adds[2].texts[0], u"/a/three.gif");
  EXPECT_EQ(rig.tool.steps, (std::vector<std::u16string>{u"插入图片"}));
  // A picture that cannot be read takes the others back with it.
  PictureRig failing;
  failing.chosen.AddText(u"FileNames", u"/a/one.png|/a/broken.png");
  int added = 0;
  failing.inlineShapes.onCall = [&](const std::u16string&) {
    failing.tool.value = ++added;
    if (added == 2) failing.inlineShapes.answers[u"AddPicture"] = E_FAIL;
  };
  EXPECT_EQ(failing.execute(InsertPictureCommandHandler(), kCmdInsertPicture), E_FAIL);
  EXPECT_TRUE(failing.tool.steps.empty());
  EXPECT_EQ(failing.tool.value, 0);
}

TEST(PictureCommandsTest, CancelledOpenDialogChangesNothing) {
  for (HRESULT answer : {2, 0, static_cast<HRESULT>(E_FAIL)}) {
    PictureRig rig;
    rig.answer = answer;
    EXPECT_EQ(rig.execute(InsertPictureCommandHandler(), kCmdInsertPicture), S_OK);
    EXPECT_TRUE(rig.inlineShapes.calls.empty());
    EXPECT_TRUE(rig.tool.steps.empty());
  }
  EXPECT_EQ(SplitFileNames(u""), std::vector<std::u16string>{});
  EXPECT_EQ(SplitFileNames(u"|x|"), std::vector<std::u16string>{u"x"});
}

struct WordArtRig : CommandRig {
  WordArtRig() {
    shell.dialog = static_cast<IShellDialog*>(&dialog);
    shell.onShowDialog = [this](INT id, IGeneralEvent*) {
      dialog.result = id == kWordArtTextDialog ? textAnswer : 1;
      dialog.edit = [this, id] {
        if (id != kWordArtGalleryDialog) return;
        IWordArtTextEffect* effect = nullptr;
        ASSERT_EQ(shell.dialogRequests.back().source->QueryInterface(IID_IWordArtTextEffect,
                                                                      reinterpret_cast<void**>(&effect)),
                  S_OK);
        effect->SetEffect(3);
        effect->Release();
      };
    };
    automation.objects[u"ActiveDocument"] = &document;
    document.objects[u"InlineShapes"] = &inlineShapes;
    inlineShapes.methods = {u"AddTextEffect"};
    inlineShapes.onCall = [this](const std::u16string&) { tool.value = 6; };
    selection().texts[u"Text"] = u"Hello world";
    selection().methods = {u"Collapse"};
    selectText(10, 21);
    selection().longs[u"Type"] = 2;
  }
  FakeDialog dialog;
  FakeAutomation document, inlineShapes;
  HRESULT textAnswer = 1;
};

TEST(PictureCommandsTest, WordArtReplacesTheSelectedPhrase) {
  WordArtRig rig;
  EXPECT_EQ(rig.execute(InsertWordArtCommandHandler(), kCmdInsertWordArt), S_OK);
  ASSERT_EQ(rig.shell.dialogRequests.size(), 2u);
  EXPECT_EQ(rig.shell.dialogRequests[0].id, kWordArtGalleryDialog);
  EXPECT_EQ(rig.shell.dialogRequests[1].id, kWordArtTextDialog);
  const auto effects = rig.inlineShapes.callsOf(u"AddTextEffect");
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0].numbers[0], 3);
  EXPECT_EQ(effects[0].texts[0], u"Hello world");
  ASSERT_EQ(rig.selection().callsOf(u"Text").size(), 1u);
  EXPECT_EQ(rig.selection().callsOf(u"Text")[0].texts, (std::vector<std::u16string>{u""}));
  EXPECT_EQ(rig.tool.steps, (std::vector<std::u16string>{u"插入艺术字"}));
}

TEST(PictureCommandsTest, CancelledWordArtTextLeavesNoChange) {
  WordArtRig rig;
  rig.textAnswer = 2;
  EXPECT_EQ(rig.execute(InsertWordArtCommandHandler(), kCmdInsertWordArt), S_OK);
  EXPECT_TRUE(rig.inlineShapes.calls.empty());
  EXPECT_TRUE(rig.selection().callsOf(u"Text").empty());
  EXPECT_TRUE(rig.tool.steps.empty());
  EXPECT_EQ(rig.tool.depth, 0);
  EXPECT_EQ(rig.tool.value, 0);
}

struct TextBoxRig : CommandRig {
  TextBoxRig() {
    selection().answersTo = {IID_IQSelection};
    selection().methods = {u"CreateTextbox"};
    selection().objects[u"Range"] = &range;
    range.objects[u"ShapeRange"] = &rangeShapes;
    rangeShapes.longs[u"Count"] = 0;
    global.entries[1000] = static_cast<IActionTarget*>(&target);
    target.AddRef();
    app.uilGlobal = global.self();
    target.answer = S_OK;
  }
  FakeAutomation range, rangeShapes;
  FakeUilGlobal global;
  FakeTarget target;
};

TEST(PictureCommandsTest, TextBoxWrapsSelectedTextOrStartsTheTool) {
  {
    TextBoxRig rig;
    rig.selectText(3, 9);
    rig.selection().longs[u"Type"] = 2;
    EXPECT_EQ(rig.enabled(TextBoxCommandHandler(), kCmdHorizontalTextBox), 1);
    EXPECT_EQ(rig.execute(TextBoxCommandHandler(), kCmdHorizontalTextBox), S_OK);
    ASSERT_EQ(rig.selection().callsOf(u"CreateTextbox").size(), 1u);
    EXPECT_EQ(rig.selection().callsOf(u"CreateTextbox")[0].numbers, (std::vector<LONG>{1}));
    EXPECT_EQ(rig.target.executions, 0);
  }
  {
    TextBoxRig rig;  // a caret: the drawing tool
    rig.selection().longs[u"Type"] = 1;
    EXPECT_EQ(rig.execute(TextBoxCommandHandler(), kCmdVerticalTextBox), S_OK);
    EXPECT_TRUE(rig.selection().callsOf(u"CreateTextbox").empty());
    EXPECT_EQ(rig.target.executions, 1);
    EXPECT_EQ(rig.target.lastCode, kDrawVerticalTextBox);
  }
  TextBoxRig rig;
  rig.selection().longs[u"StoryType"] = 2;
  EXPECT_EQ(rig.enabled(TextBoxCommandHandler(), kCmdHorizontalTextBox), 0);
}

struct LinkRig : CommandRig {
  LinkRig() {
    selection().objects[u"ShapeRange"] = &shapes;
    shapes.longs[u"Count"] = 1;
    shapes.items = {&shape};
    shape.objects[u"TextFrame"] = &frame;
    frame.longs[u"HasText"] = -1;
    frame.objects[u"Next"] = &nextFrame;
    frame.objects[u"Previous"] = nullptr;
    nextFrame.objects[u"Parent"] = &nextShape;
    nextShape.methods = {u"Select"};
  }
  FakeAutomation shapes, shape, frame, nextFrame, nextShape;
};

TEST(PictureCommandsTest, NextTextBoxSelectsTheFollowingBox) {
  LinkRig rig;
  const ReportedState off{{515, 0}, {514, 0}}, on{{515, 1}, {514, 1}};
  EXPECT_EQ(rig.state(TextBoxLinkCommandHandler(), kCmdCreateTextBoxLink, {515, 514}), off);
  EXPECT_EQ(rig.state(TextBoxLinkCommandHandler(), kCmdCreateTextBoxLinkOnToolbar, {515, 514}), off);
  EXPECT_EQ(rig.state(TextBoxLinkCommandHandler(), kCmdNextTextBox, {515, 514}), on);
  EXPECT_EQ(rig.state(TextBoxLinkCommandHandler(), kCmdBreakForwardLinkOnToolbar, {515, 514}), on);
  EXPECT_EQ(rig.state(TextBoxLinkCommandHandler(), kCmdPreviousTextBox, {515, 514}), off);
  EXPECT_EQ(rig.execute(TextBoxLinkCommandHandler(), kCmdNextTextBox), S_OK);
  ASSERT_EQ(rig.nextShape.callsOf(u"Select").size(), 1u);
  EXPECT_EQ(rig.nextShape.callsOf(u"Select")[0].numbers, (std::vector<LONG>{-1}));
  EXPECT_EQ(rig.execute(TextBoxLinkCommandHandler(), kCmdBreakForwardLink), S_OK);
  EXPECT_EQ(rig.frame.callsOf(u"Next").size(), 1u);
  // Without text in the box nothing is offered.
  rig.frame.longs[u"HasText"] = 0;
  EXPECT_EQ(rig.state(TextBoxLinkCommandHandler(), kCmdNextTextBox, {515, 514}), off);
}

}  // namespace
