#include "writer/ui/content_commands/hyperlink_commands.h"

#include <gtest/gtest.h>

#include "writer/ui/content_commands/tests/content_rig.h"
#include "writer/ui/commands/insert_commands.h"
#include "writer/ui/service_registry.h"
#include "writer/view.h"

namespace {

constexpr DWORD kHyperlinkCommands[] = {kCmdSelectHyperlink, kCmdEditHyperlink, kCmdOpenHyperlink, kCmdCopyHyperlink,
                                        kCmdRemoveHyperlink};

struct LinkRig : CommandRig {
  explicit LinkRig(int count) {
    shell.dialog = static_cast<IShellDialog*>(&dialog);
    selection().objects[u"Range"] = &range;
    range.objects[u"Hyperlinks"] = &links;
    for (int i = 0; i < count; ++i) {
      FakeAutomation& link = pool.make();
      link.objects[u"Range"] = &pool.range(10 * i, 10 * i + 5);
      link.methods = {u"Delete"};
      links.items.push_back(&link);
    }
    links.longs[u"Count"] = count;
    FakeAutomation& field = pool.make();
    field.methods = {u"DoClick", u"Copy"};
    selection().objects[u"Fields"] = &pool.collection({&field});
    automation.objects[u"ActiveDocument"] = &document;
    document.objects[u"Paragraphs"] = &paragraphs;
    document.objects[u"Bookmarks"] = &bookmarks;
    document.objects[u"Hyperlinks"] = &allLinks;
    bookmarks.answersTo = {IID_VynBookmarks};
    selection().answersTo = {IID_VynSelection};
  }
  FakeAutomation& link(int i) { return *static_cast<FakeAutomation*>(links.items[i]); }
  FakePool pool;
  FakeDialog dialog;
  FakeAutomation range, links, document, paragraphs, bookmarks, allLinks;
};

TEST(HyperlinkCommands, EnabledForExactlyOneLinkAndAlwaysVisible) {
  for (int count : {0, 1, 2}) {
    LinkRig rig(count);
    for (DWORD command : kHyperlinkCommands) {
      ReportedState state = rig.state(HyperlinkCommandHandler(), command, {515, 514});
      EXPECT_EQ(state[515], count == 1 ? 1 : 0) << count;
      EXPECT_EQ(state[514], 1);
    }
  }
}

TEST(HyperlinkCommands, SelectOpenAndCopyReachTheirObjects) {
  LinkRig rig(1);
  EXPECT_EQ(rig.execute(HyperlinkCommandHandler(), kCmdSelectHyperlink), S_OK);
  FakeAutomation& linkRange = *static_cast<FakeAutomation*>(rig.link(0).objects[u"Range"]);
  EXPECT_EQ(linkRange.callsOf(u"Select").size(), 1u);
  EXPECT_EQ(rig.execute(HyperlinkCommandHandler(), kCmdOpenHyperlink), S_OK);
  EXPECT_EQ(rig.execute(HyperlinkCommandHandler(), kCmdCopyHyperlink), S_OK);
  FakeAutomation& field = *static_cast<FakeAutomation*>(
      static_cast<FakeAutomation*>(rig.selection().objects[u"Fields"])->items[0]);
  EXPECT_EQ(field.callsOf(u"DoClick").size(), 1u);
  EXPECT_EQ(field.callsOf(u"Copy").size(), 1u);
  EXPECT_TRUE(rig.tool.steps.empty());
  EXPECT_EQ(rig.execute(HyperlinkCommandHandler(), 41079), E_FAIL);
}

TEST(HyperlinkCommands, RemoveIsOneNamedStep) {
  LinkRig rig(1);
  EXPECT_EQ(rig.execute(HyperlinkCommandHandler(), kCmdRemoveHyperlink), S_OK);
  EXPECT_EQ(rig.link(0).callsOf(u"Delete").size(), 1u);
  EXPECT_EQ(Steps(rig), (std::vector<std::u16string>{u"删除超级链接"}));

  LinkRig failing(1);
  failing.link(0).answers[u"Delete"] = E_ACCESSDENIED;
  EXPECT_EQ(failing.execute(HyperlinkCommandHandler(), kCmdRemoveHyperlink), E_ACCESSDENIED);
  EXPECT_TRUE(failing.tool.steps.empty());
  EXPECT_EQ(failing.tool.depth, 0);

  LinkRig none(0);
  EXPECT_EQ(none.execute(HyperlinkCommandHandler(), kCmdRemoveHyperlink), S_OK);
  EXPECT_TRUE(none.tool.steps.empty());
}

TEST(HyperlinkCommands, EditingRunsTheDialogAsOneStep) {
  struct Case {
    LONG modal;
    std::vector<std::u16string> steps;
    int value;
  } cases[] = {{1, {u"插入超级链接"}, 5}, {6, {u"插入超级链接"}, 5}, {2, {}, 0}};
  for (const Case& c : cases) {
    LinkRig rig(1);
    rig.dialog.result = c.modal;
    IUnknown* registry = nullptr;
    rig.shell.onShowDialog = [&](INT, IGeneralEvent*) { registry = rig.shell.dialogRequests.back().dataObject; };
    rig.dialog.edit = [&] {
      // The dialog finds the document's objects through the registry.
      void* found = nullptr;
      ASSERT_NE(registry, nullptr);
      EXPECT_EQ(registry->QueryInterface(IID_VynBookmarks, &found), S_OK);
      EXPECT_EQ(found, static_cast<IDispatch*>(&rig.bookmarks));
      static_cast<IUnknown*>(found)->Release();
      EXPECT_EQ(registry->QueryInterface(IID_VynSelection, &found), S_OK);
      EXPECT_EQ(found, static_cast<IDispatch*>(&rig.selection()));
      static_cast<IUnknown*>(found)->Release();
      rig.tool.value = 5;
    };
    rig.execute(HyperlinkCommandHandler(), kCmdEditHyperlink);
    ASSERT_EQ(rig.shell.dialogRequests.size(), 1u);
    EXPECT_EQ(rig.shell.dialogRequests[0].id, 20484);
    EXPECT_EQ(rig.shell.dialogRequests[0].source, static_cast<IUnknown*>(&rig.allLinks));
    EXPECT_EQ(rig.tool.steps, c.steps);
    EXPECT_EQ(rig.tool.value, c.value);
  }
}

}  // namespace
