#include "writer/ui/commands/insert_commands.h"

#include <gtest/gtest.h>

#include "writer/ui/commands/dialog_exchange_objects.h"
#include "writer/ui/commands/tests/command_rig.h"
#include "writer/ui/commands/word_art_exchange_objects.h"
#include "writer/ui/service_registry.h"

namespace {

TEST(InsertCommandsTest, BreaksPassTheirTypeAndScroll) {
  struct Case {
    DWORD command;
    LONG type;
  };
  const Case cases[] = {{kCmdInsertPageBreak, 7}, {kCmdInsertColumnBreak, 8}, {kCmdInsertTextWrappingBreak, 11},
                        {kCmdInsertNextPageSectionBreak, 2}, {kCmdInsertContinuousSectionBreak, 3},
                        {kCmdInsertEvenPageSectionBreak, 4}, {kCmdInsertOddPageSectionBreak, 5}};
  for (const Case& c : cases) {
    CommandRig rig;
    rig.selection().methods = {u"InsertBreak"};
    rig.activeView.automation.methods = {u"ScrollIntoView"};
    EXPECT_EQ(rig.enabled(BreakCommandHandler(), c.command), 1);
    EXPECT_EQ(rig.execute(BreakCommandHandler(), c.command), S_OK);
    const auto breaks = rig.selection().callsOf(u"InsertBreak");
    ASSERT_EQ(breaks.size(), 1u);
    EXPECT_EQ(breaks[0].numbers, (std::vector<LONG>{c.type}));
    const auto scrolls = rig.activeView.automation.callsOf(u"ScrollIntoView");
    ASSERT_EQ(scrolls.size(), 1u);
    EXPECT_EQ(scrolls[0].numbers, (std::vector<LONG>{0}));
    EXPECT_EQ(rig.tool.steps, (std::vector<std::u16string>{u"插入分隔符"}));
  }
  CommandRig rig;
  rig.selection().answers[u"InsertBreak"] = E_ACCESSDENIED;
  EXPECT_EQ(rig.execute(BreakCommandHandler(), kCmdInsertPageBreak), E_ACCESSDENIED);
  EXPECT_TRUE(rig.tool.steps.empty());
  EXPECT_EQ(rig.tool.depth, 0);
}

TEST(InsertCommandsTest, BreaksAreDisabledWithAFloatingObject) {
  CommandRig rig;
  FakeAutomation shapes;
  shapes.longs[u"Count"] = 1;
  rig.selection().objects[u"ShapeRange"] = &shapes;
  EXPECT_EQ(rig.enabled(BreakCommandHandler(), kCmdInsertPageBreak), 0);
  shapes.longs[u"Count"] = 0;
  EXPECT_EQ(rig.enabled(BreakCommandHandler(), kCmdInsertPageBreak), 1);
  rig.selection().longs[u"StoryType"] = 2;  // a footnote
  EXPECT_EQ(rig.enabled(BreakCommandHandler(), kCmdInsertPageBreak), 0);
}

struct FieldRig : CommandRig {
  FieldRig() {
    shell.dialog = static_cast<IShellDialog*>(&dialog);
    dialog.edit = [this] { tool.value = 4; };
    selection().objects[u"Fields"] = &fields;
    fields.longs[u"Count"] = 0;
    fields.items = {&first, &last};
    last.objects[u"Result"] = &result;
    result.methods = {u"Collapse", u"Move", u"Select"};
  }
  FakeDialog dialog;
  FakeAutomation fields, first, last, result;
};

TEST(InsertCommandsTest, DateAndTimeLeavesTheCaretAfterTheField) {
  FieldRig rig;
  rig.fields.longs[u"Count"] = 2;
  EXPECT_EQ(rig.execute(InsertDialogCommandHandler(kCmdInsertDateTime), kCmdInsertDateTime), S_OK);
  ASSERT_EQ(rig.shell.dialogRequests.size(), 1u);
  EXPECT_EQ(rig.shell.dialogRequests[0].id, 16406);
  EXPECT_EQ(rig.shell.dialogRequests[0].source, static_cast<IUnknown*>(&rig.selection()));
  ASSERT_EQ(rig.result.calls.size(), 3u);
  EXPECT_EQ(rig.result.calls[0].method, u"Collapse");
  EXPECT_EQ(rig.result.calls[0].numbers, (std::vector<LONG>{0}));
  EXPECT_EQ(rig.result.calls[1].numbers, (std::vector<LONG>{1, 1}));
  EXPECT_EQ(rig.result.calls[2].method, u"Select");
  EXPECT_EQ(rig.tool.steps, (std::vector<std::u16string>{u"插入日期和时间"}));
}

TEST(InsertCommandsTest, DateAndTimeCancelledChangesNothing) {
  FieldRig rig;
  rig.dialog.result = 2;
  rig.fields.longs[u"Count"] = 2;
  EXPECT_EQ(rig.execute(InsertDialogCommandHandler(kCmdInsertDateTime), kCmdInsertDateTime), S_OK);
  EXPECT_TRUE(rig.result.calls.empty());
  EXPECT_TRUE(rig.tool.steps.empty());
  EXPECT_EQ(rig.tool.value, 0);
}

TEST(InsertCommandsTest, FieldWithoutFieldsKeepsTheCaret) {
  FieldRig rig;
  EXPECT_EQ(rig.execute(InsertDialogCommandHandler(kCmdInsertField), kCmdInsertField), S_OK);
  EXPECT_EQ(rig.shell.dialogRequests[0].userData, 4017);
  EXPECT_TRUE(rig.result.calls.empty());
  EXPECT_EQ(rig.tool.steps, (std::vector<std::u16string>{u"插入域"}));
}

TEST(InsertCommandsTest, SymbolStepIsKeptWhateverTheDialogAnswers) {
  for (HRESULT modal : {1, 2}) {
    FieldRig rig;
    rig.dialog.result = modal;
    rig.selection().methods = {u"InsertSymbol"};
    // The dialog inserts a symbol through its source before it closes.
    rig.dialog.edit = [&rig] {
      rig.tool.value = 4;
      ISymbolSelection* symbols = nullptr;
      ASSERT_EQ(rig.shell.dialogRequests.back().source->QueryInterface(IID_ISymbolSelection,
                                                                       reinterpret_cast<void**>(&symbols)),
                S_OK);
      symbols->InsertSymbol(u"Symbol", 0x41, 0);
      symbols->Release();
    };
    EXPECT_EQ(rig.execute(InsertDialogCommandHandler(kCmdInsertSymbol), kCmdInsertSymbol), S_OK);
    ASSERT_EQ(rig.shell.dialogRequests.size(), 1u);
    EXPECT_EQ(rig.shell.dialogRequests[0].id, kInsertSymbolDialog);
    EXPECT_EQ(rig.selection().callsOf(u"InsertSymbol").size(), 1u);
    EXPECT_EQ(rig.tool.steps, (std::vector<std::u16string>{u"插入符号"}));
    EXPECT_EQ(rig.tool.value, 4);
  }
}

TEST(InsertCommandsTest, BlankFieldPutsTheCaretInsideItsCode) {
  CommandRig rig;
  FakeAutomation fields, range, field, code;
  rig.selection().objects[u"Fields"] = &fields;
  rig.selection().objects[u"Range"] = &range;
  fields.results[u"Add"] = &field;
  field.longs[u"ShowCodes"] = 0;
  field.objects[u"Code"] = &code;
  code.methods = {u"Collapse", u"Move", u"Select"};
  EXPECT_EQ(rig.enabled(BlankFieldCommandHandler(), kCmdInsertBlankField), 1);
  EXPECT_EQ(rig.execute(BlankFieldCommandHandler(), kCmdInsertBlankField), S_OK);
  const auto adds = fields.callsOf(u"Add");
  ASSERT_EQ(adds.size(), 1u);
  EXPECT_EQ(adds[0].numbers, (std::vector<LONG>{-1, 0}));
  EXPECT_EQ(adds[0].texts, (std::vector<std::u16string>{u""}));
  EXPECT_EQ(field.longs[u"ShowCodes"], -1);
  ASSERT_EQ(code.calls.size(), 3u);
  EXPECT_EQ(code.calls[0].numbers, (std::vector<LONG>{1}));
  EXPECT_EQ(code.calls[1].numbers, (std::vector<LONG>{1, 1}));
  EXPECT_EQ(rig.tool.steps, (std::vector<std::u16string>{u"插入空域"}));
}

TEST(InsertCommandsTest, InsertObjectCancelledChangesNothing) {
  for (HRESULT modal : {2, 1}) {
    CommandRig rig;
    FakeDialog dialog;
    FakeAutomation inlineShapes;
    rig.view.selection.automation.objects[u"InlineShapes"] = &inlineShapes;
    inlineShapes.methods = {u"AddOLEObject"};
    dialog.result = modal;
    rig.shell.dialog = static_cast<IShellDialog*>(&dialog);
    dialog.edit = [&rig] {
      auto* data = static_cast<IInsertObject*>(rig.shell.dialogRequests.back().source);
      data->SetValues(0, 1, 1, -1, u"/tmp/x.nyx", u"Nyx.Sheet", nullptr, u"icon.png", u"Sheet", 2);
      rig.tool.value = 8;
    };
    EXPECT_EQ(rig.execute(InsertObjectCommandHandler(), kCmdInsertObject), S_OK);
    EXPECT_EQ(rig.shell.lastDialogId, kInsertObjectDialog);
    const auto adds = inlineShapes.callsOf(u"AddOLEObject");
    if (modal == 1) {
      ASSERT_EQ(adds.size(), 1u);
      EXPECT_EQ(adds[0].names, (std::vector<std::u16string>{u"ClassType", u"FileName", u"LinkToFile", u"DisplayAsIcon",
                                                             u"IconFileName", u"IconIndex", u"IconLabel"}));
      EXPECT_EQ(adds[0].texts, (std::vector<std::u16string>{u"Nyx.Sheet", u"/tmp/x.nyx", u"icon.png", u"Sheet"}));
      EXPECT_EQ(adds[0].numbers, (std::vector<LONG>{-1, -1, 2}));
      EXPECT_EQ(rig.tool.steps, (std::vector<std::u16string>{u"插入对象"}));
    } else {
      EXPECT_TRUE(adds.empty());
      EXPECT_TRUE(rig.tool.steps.empty());
      EXPECT_EQ(rig.tool.value, 0);
    }
    EXPECT_EQ(rig.tool.depth, 0);
  }
}

TEST(InsertCommandsTest, HyperlinkStateAndRegistry) {
  CommandRig rig;
  FakeAutomation range, links, documentObject, bookmarks, paragraphs, hyperlinks;
  rig.selection().objects[u"Range"] = &range;
  range.objects[u"Hyperlinks"] = &links;
  links.longs[u"Count"] = 2;
  ICommandHandler* handler = InsertDialogCommandHandler(kCmdInsertHyperlink);
  EXPECT_EQ(rig.enabled(handler, kCmdInsertHyperlink), 0);
  links.longs[u"Count"] = 1;
  EXPECT_EQ(rig.enabled(handler, kCmdInsertHyperlink), 1);
  links.longs[u"Count"] = 0;
  EXPECT_EQ(rig.enabled(handler, kCmdInsertHyperlink), 1);
  range.objects.erase(u"Hyperlinks");
  EXPECT_EQ(rig.enabled(handler, kCmdInsertHyperlink), 0);

  rig.automation.objects[u"ActiveDocument"] = &documentObject;
  documentObject.objects = {{u"Bookmarks", &bookmarks}, {u"Paragraphs", &paragraphs}, {u"Hyperlinks", &hyperlinks}};
  bookmarks.answersTo = {IID_VynBookmarks};
  FakeDialog dialog;
  rig.shell.dialog = static_cast<IShellDialog*>(&dialog);
  void* found = nullptr;
  dialog.edit = [&rig, &found] {
    rig.shell.dialogRequests.back().dataObject->QueryInterface(IID_VynBookmarks, &found);
  };
  EXPECT_EQ(rig.execute(handler, kCmdInsertHyperlink), S_OK);
  EXPECT_EQ(rig.shell.dialogRequests[0].source, static_cast<IUnknown*>(&hyperlinks));
  EXPECT_EQ(found, static_cast<void*>(static_cast<IDispatch*>(&bookmarks)));
  if (found) static_cast<IUnknown*>(found)->Release();
  EXPECT_EQ(rig.tool.steps, (std::vector<std::u16string>{u"插入超级链接"}));
}

TEST(InsertCommandsTest, OtherDialogsUseTheirObjects) {
  struct Case {
    DWORD command;
    INT dialogId;
    const char16_t* step;
  };
  const Case cases[] = {{kCmdInsertPageNumbers, 16409, u"插入页码"},
                        {kCmdInsertFootnote, 16396, u"编辑脚注尾注"},
                        {kCmdInsertCaption, 16402, u"插入题注"},
                        {kCmdInsertIndexTables, 16408, u"插入索引"},
                        {kCmdInsertBookmark, 16394, u"编辑书签"}};
  for (const Case& c : cases) {
    for (HRESULT modal : {1, 2}) {
      CommandRig rig;
      FakeAutomation range, sections, first, labels, documentObject, bookmarks;
      rig.selection().objects[u"Range"] = &range;
      range.methods = {u"WholeStory"};
      range.objects[u"Sections"] = &sections;
      sections.objects[u"First"] = &first;
      rig.automation.objects[u"CaptionLabels"] = &labels;
      rig.automation.objects[u"ActiveDocument"] = &documentObject;
      documentObject.objects[u"Bookmarks"] = &bookmarks;
      FakeDialog dialog;
      dialog.result = modal;
      rig.shell.dialog = static_cast<IShellDialog*>(&dialog);
      EXPECT_EQ(rig.execute(InsertDialogCommandHandler(c.command), c.command), S_OK);
      ASSERT_EQ(rig.shell.dialogRequests.size(), 1u);
      EXPECT_EQ(rig.shell.dialogRequests[0].id, c.dialogId);
      if (c.command == kCmdInsertPageNumbers) {
        EXPECT_EQ(rig.shell.dialogRequests[0].source, static_cast<IUnknown*>(&first));
        EXPECT_EQ(range.callsOf(u"WholeStory").size(), 1u);
      }
      if (c.command == kCmdInsertCaption) {
        EXPECT_EQ(rig.shell.dialogRequests[0].dataObject, static_cast<IUnknown*>(&labels));
      }
      if (c.command == kCmdInsertBookmark) {
        EXPECT_EQ(rig.shell.dialogRequests[0].source, static_cast<IUnknown*>(&bookmarks));
      }
      EXPECT_EQ(rig.tool.steps.size(), modal == 1 ? 1u : 0u);
      if (modal == 1) {
        EXPECT_EQ(rig.tool.steps[0], c.step);
      }
      EXPECT_EQ(rig.tool.depth, 0);
    }
  }
}

}  // namespace
