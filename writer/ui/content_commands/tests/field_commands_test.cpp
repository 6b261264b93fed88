#include "writer/ui/content_commands/field_commands.h"

#include <gtest/gtest.h>

#include "writer/ui/content_commands/tests/content_rig.h"

namespace {

struct FieldsRig : CommandRig {
  FieldsRig() {
    shell.dialog = static_cast<IShellDialog*>(&dialog);
    selection().objects[u"Fields"] = &fields;
    fields.longs[u"Count"] = 0;
    fields.methods = {u"ToggleShowCodes", u"Unlink"};
  }
  // The selection's fields, in document order.
  void select(LONG start, LONG end, std::vector<FakeField*> list) {
    selectText(start, end);
    fields.items.clear();
    for (FakeField* f : list) fields.items.push_back(&f->object);
    fields.longs[u"Count"] = static_cast<LONG>(list.size());
  }
  FakePool pool;
  FakeDialog dialog;
  FakeAutomation fields;
};

TEST(FieldCommands, PositionTestsIncludeTheBeginMark) {
  const FieldSpan f{11, 20};  // begin mark at 10
  EXPECT_TRUE(SelectionInsideField(10, 10, f));
  EXPECT_TRUE(SelectionInsideField(15, 20, f));
  EXPECT_FALSE(SelectionInsideField(9, 12, f));
  EXPECT_FALSE(SelectionInsideField(12, 21, f));
  EXPECT_TRUE(SelectionCoversField(10, 20, f));
  EXPECT_TRUE(SelectionCoversField(0, 30, f));
  EXPECT_FALSE(SelectionCoversField(11, 20, f));
  EXPECT_FALSE(SelectionCoversField(10, 19, f));
}

TEST(FieldCommands, UpdateIsDisabledOnATableOfContentsEntry) {
  struct Case {
    std::vector<LONG> types;
    LONG enabled;
  } cases[] = {{{}, 0}, {{33}, 1}, {{33, 9}, 0}, {{9, 33}, 1}, {{9}, 0}};
  for (const Case& c : cases) {
    FieldsRig rig;
    std::vector<std::unique_ptr<FakeField>> owned;
    std::vector<FakeField*> list;
    for (LONG type : c.types) {
      owned.push_back(std::make_unique<FakeField>(rig.pool, 0, 5, type));
      list.push_back(owned.back().get());
    }
    rig.select(0, 0, list);
    EXPECT_EQ(rig.enabled(FieldPopupCommandHandler(), kCmdUpdateField), c.enabled);
    EXPECT_EQ(rig.enabled(FieldPopupCommandHandler(), kCmdToggleFieldCodes), c.types.empty() ? 0 : 1);
  }
}

TEST(FieldCommands, TableOfContentsAsksBeforeUpdating) {
  struct Case {
    LONG answer;
    size_t tocUpdates;
    size_t pageRefUpdates;
    HRESULT result;
    std::vector<std::u16string> steps;
  } cases[] = {
      {1, 0, 2, S_OK, {u"编辑域"}},
      {6, 1, 0, S_OK, {u"编辑域"}},
      {2, 0, 0, E_FAIL, {}},
      {0, 0, 0, E_FAIL, {}},
  };
  for (const Case& c : cases) {
    FieldsRig rig;
    FakeField toc(rig.pool, 0, 100, kFieldToc), ref1(rig.pool, 10, 20, kFieldPageRef),
        entry(rig.pool, 30, 40, kFieldTocEntry), ref2(rig.pool, 50, 60, kFieldPageRef);
    FakeAutomation& inner = rig.pool.collection({&ref1.object, &entry.object, &ref2.object});
    toc.result.objects[u"Fields"] = &inner;
    rig.select(5, 5, {&toc});
    rig.dialog.result = c.answer;
    rig.dialog.edit = [&rig] { rig.tool.value = 9; };
    EXPECT_EQ(rig.execute(FieldPopupCommandHandler(), kCmdUpdateField), c.result) << c.answer;
    ASSERT_EQ(rig.shell.dialogRequests.size(), 1u);
    EXPECT_EQ(rig.shell.dialogRequests[0].id, kUpdateTableOfContentsDialog);
    EXPECT_EQ(rig.shell.dialogRequests[0].source, nullptr);
    EXPECT_EQ(toc.calls(u"Update"), c.tocUpdates);
    EXPECT_EQ(ref1.calls(u"Update") + ref2.calls(u"Update"), c.pageRefUpdates);
    EXPECT_EQ(entry.calls(u"Update"), 0u);
    EXPECT_EQ(rig.tool.steps, c.steps);
    EXPECT_EQ(rig.tool.depth, 0);
  }
}

TEST(FieldCommands, ATableOfContentsWithoutPageReferencesUpdatesWithoutAsking) {
  FieldsRig rig;
  FakeField toc(rig.pool, 0, 100, kFieldToc), entry(rig.pool, 30, 40, kFieldTocEntry);
  toc.result.objects[u"Fields"] = &rig.pool.collection({&entry.object});
  rig.select(5, 5, {&toc});
  EXPECT_EQ(rig.execute(FieldPopupCommandHandler(), kCmdUpdateField), S_OK);
  EXPECT_TRUE(rig.shell.dialogRequests.empty());
  EXPECT_EQ(toc.calls(u"Update"), 1u);
}

TEST(FieldCommands, ASelectionUpdatesOuterFieldsOnce) {
  FieldsRig rig;
  FakeField outer(rig.pool, 10, 50), nested(rig.pool, 20, 30), deeper(rig.pool, 22, 28), after(rig.pool, 60, 70);
  rig.select(0, 80, {&outer, &nested, &deeper, &after});
  EXPECT_EQ(rig.execute(FieldPopupCommandHandler(), kCmdUpdateField), S_OK);
  EXPECT_EQ(outer.calls(u"Update"), 1u);
  EXPECT_EQ(nested.calls(u"Update"), 0u);
  EXPECT_EQ(deeper.calls(u"Update"), 0u);
  EXPECT_EQ(after.calls(u"Update"), 1u);
  EXPECT_EQ(Steps(rig), (std::vector<std::u16string>{u"编辑域"}));

  // A caret updates only the last field touching it.
  FieldsRig caret;
  FakeField a(caret.pool, 10, 50), b(caret.pool, 20, 30);
  caret.select(25, 25, {&a, &b});
  EXPECT_EQ(caret.execute(FieldPopupCommandHandler(), kCmdUpdateField), S_OK);
  EXPECT_EQ(a.calls(u"Update"), 0u);
  EXPECT_EQ(b.calls(u"Update"), 1u);
}

TEST(FieldCommands, AFailingUpdateLeavesNoStep) {
  FieldsRig rig;
  FakeField f(rig.pool, 0, 10);
  f.object.answers[u"Update"] = E_ACCESSDENIED;
  rig.select(3, 3, {&f});
  EXPECT_EQ(rig.execute(FieldPopupCommandHandler(), kCmdUpdateField), E_ACCESSDENIED);
  EXPECT_TRUE(rig.tool.steps.empty());
  EXPECT_EQ(rig.tool.depth, 0);
}

TEST(FieldCommands, EditIsDisabledForANestedCode) {
  struct Case {
    std::u16string code;
    bool withField;
    LONG ranges;
    LONG enabled;
  } cases[] = {
      {u" PAGE ", true, 1, 1},
      {u" IF \x13 PAGE \x15 ", true, 1, 0},
      {u"", false, 1, 1},
      {u" PAGE ", true, 2, 0},
  };
  for (const Case& c : cases) {
    FieldsRig rig;
    FakeField f(rig.pool, 0, 10);
    f.code.texts[u"Text"] = c.code;
    FakeAutomation& range = rig.pool.range(3, 3);
    FakeAutomation& start = rig.pool.range(3, 3);
    range.objects[u"Duplicate"] = &start;
    start.objects[u"Fields"] = c.withField ? &rig.pool.collection({&f.object}) : &rig.pool.collection({});
    rig.selection().objects[u"Range"] = &range;
    rig.selectionObject.set.count = c.ranges;
    EXPECT_EQ(rig.enabled(FieldPopupCommandHandler(), kCmdEditField), c.enabled) << c.ranges;
    if (c.ranges == 1) {
      const auto collapses = start.callsOf(u"Collapse");
      ASSERT_EQ(collapses.size(), 1u);
      EXPECT_EQ(collapses[0].numbers, (std::vector<LONG>{1}));
    }
  }
}

TEST(FieldCommands, EditOpensTheFieldDialogAsOneStep) {
  struct Case {
    LONG modal;
    std::vector<std::u16string> steps;
    int value;
  } cases[] = {{1, {u"编辑域"}, 7}, {2, {}, 0}};
  for (const Case& c : cases) {
    FieldsRig rig;
    FakeField a(rig.pool, 0, 10), b(rig.pool, 20, 30);
    rig.select(25, 25, {&a, &b});
    rig.dialog.result = c.modal;
    rig.dialog.edit = [&rig] { rig.tool.value = 7; };
    rig.execute(FieldPopupCommandHandler(), kCmdEditField);
    ASSERT_EQ(rig.shell.dialogRequests.size(), 1u);
    EXPECT_EQ(rig.shell.dialogRequests[0].id, kFieldDialog);
    EXPECT_EQ(rig.shell.dialogRequests[0].dataObject, static_cast<IUnknown*>(&b.object));
    EXPECT_EQ(rig.shell.dialogRequests[0].userData, 9001);
    EXPECT_EQ(rig.tool.steps, c.steps);
    EXPECT_EQ(rig.tool.value, c.value);
  }
}

TEST(FieldCommands, ToggleCodesInTheSecondOfTwoAdjacentFields) {
  FieldsRig rig;
  FakeField first(rig.pool, 0, 10), second(rig.pool, 10, 20);
  rig.select(10, 10, {&first, &second});
  EXPECT_EQ(rig.execute(FieldPopupCommandHandler(), kCmdToggleFieldCodes), S_OK);
  EXPECT_EQ(first.object.longs[u"ShowCodes"], 0);
  EXPECT_EQ(second.object.longs[u"ShowCodes"], -1);
  EXPECT_TRUE(rig.fields.callsOf(u"ToggleShowCodes").empty());
  EXPECT_EQ(rig.execute(FieldPopupCommandHandler(), kCmdToggleFieldCodes), S_OK);
  EXPECT_EQ(second.object.longs[u"ShowCodes"], 0);
  EXPECT_TRUE(rig.tool.steps.empty());

  // Outside every field all of them toggle together.
  rig.select(30, 40, {&first, &second});
  EXPECT_EQ(rig.execute(FieldPopupCommandHandler(), kCmdToggleFieldCodes), S_OK);
  EXPECT_EQ(rig.fields.callsOf(u"ToggleShowCodes").size(), 1u);
}

TEST(FieldCommands, LockUnlockAndUnlinkAreNamedSteps) {
  struct Case {
    DWORD command;
    std::u16string step;
    LONG locked;  // -2: unlink
  } cases[] = {{kCmdLockFields, u"锁定域", -1}, {kCmdUnlockFields, u"解除域锁定", 0}, {kCmdUnlinkFields, u"断开域链接", -2}};
  for (const Case& c : cases) {
    ICommandHandler* handler = c.command == kCmdUnlinkFields ? FieldUnlinkCommandHandler() : FieldLockCommandHandler();
    // The caret outside every field: the whole collection.
    FieldsRig rig;
    FakeField a(rig.pool, 10, 20), b(rig.pool, 30, 40);
    rig.select(0, 50, {&a, &b});
    rig.fields.longs[u"Locked"] = 5;
    EXPECT_EQ(rig.enabled(handler, c.command), 1);
    EXPECT_EQ(rig.execute(handler, c.command), S_OK);
    if (c.locked == -2) {
      EXPECT_EQ(rig.fields.callsOf(u"Unlink").size(), 1u);
    } else {
      EXPECT_EQ(rig.fields.longs[u"Locked"], c.locked);
    }
    EXPECT_EQ(rig.tool.steps, (std::vector<std::u16string>{c.step}));

    // The selection in a field and covering the one after it: both, and
    // no other.
    FieldsRig inside;
    FakeField x(inside.pool, 10, 40), y(inside.pool, 20, 30), z(inside.pool, 50, 60);
    inside.select(10, 30, {&x, &y, &z});
    EXPECT_EQ(inside.execute(handler, c.command), S_OK);
    for (FakeField* f : {&x, &y, &z}) {
      const bool touched = c.locked == -2 ? f->calls(u"Unlink") == 1 : f->calls(u"Locked") == 1;
      EXPECT_EQ(touched, f != &z) << c.command;
    }
  }
}

TEST(FieldCommands, AFailingLockCancelsItsStep) {
  FieldsRig rig;
  FakeField a(rig.pool, 0, 10);
  a.object.answers[u"Unlink"] = E_ACCESSDENIED;
  rig.select(4, 4, {&a});
  EXPECT_EQ(rig.execute(FieldUnlinkCommandHandler(), kCmdUnlinkFields), E_ACCESSDENIED);
  EXPECT_TRUE(rig.tool.steps.empty());
  EXPECT_EQ(rig.tool.depth, 0);
  EXPECT_EQ(rig.execute(FieldLockCommandHandler(), 8999), E_FAIL);
  EXPECT_EQ(rig.tool.depth, 0);
}

TEST(FieldCommands, ViewFieldCodesFlipsTheViewSetting) {
  struct Case {
    LONG before, after;
  } cases[] = {{0, -1}, {-1, 0}, {0x10000, -1}};
  for (const Case& c : cases) {
    FieldsRig rig;
    FakeAutomation& window = rig.pool.make();
    FakeAutomation& view = rig.pool.make();
    rig.automation.objects[u"ActiveWindow"] = &window;
    window.objects[u"View"] = &view;
    view.longs[u"ShowFieldCodes"] = c.before;
    rig.view.host = &rig.host;
    EXPECT_EQ(rig.enabled(ViewFieldCodesCommandHandler(), kCmdViewFieldCodes), 1);
    EXPECT_EQ(rig.execute(ViewFieldCodesCommandHandler(), kCmdViewFieldCodes), S_OK);
    EXPECT_EQ(view.longs[u"ShowFieldCodes"], c.after);
    EXPECT_TRUE(rig.tool.steps.empty());
  }
}

}  // namespace
