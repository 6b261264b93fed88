// The context menu that fits the selection and its story, and where it
// pops up.

#include <gtest/gtest.h>

#include "office/qmx_library.h"
#include "writer/ui/context_menu.h"
#include "writer/ui/tests/view_rig.h"

namespace {

struct MenuRig : ViewRig {
  std::u16string choose() {
    std::u16string name = u"untouched";
    EXPECT_EQ(ChooseContextMenu(&view.document, &view.selection, &name), S_OK);
    return name;
  }
  void story(LONG type) { selection().longs[u"StoryType"] = type; }
};

TEST(ContextMenu, TableStructuresAndFramesNeedNoQueries) {
  struct Case {
    DWORD kind;
    const char16_t* name;
  } cases[] = {{0x30100, u"Whole Table Popup Menu"},
               {0x30101, u"Table Cells Popup Menu"},
               {0x30102, u"Table Row Popup Menu"},
               {0x30103, u"Table Column Popup Menu"},
               {0x30400, u"Text Popup Menu"}};
  for (const Case& c : cases) {
    MenuRig rig;
    rig.view.selection.kind = c.kind;
    rig.fields.holds = [](LONG, LONG) { return true; };
    rig.comments.touches = true;
    EXPECT_EQ(rig.choose(), c.name);
    EXPECT_TRUE(rig.fields.queries.empty());
    EXPECT_TRUE(rig.comments.queries.empty());
  }
}

TEST(ContextMenu, TableTextFollowsTheStory) {
  struct Case {
    DWORD kind;
    LONG story;
    const char16_t* name;
  } cases[] = {{0x31104, 1, u"Table Text Popup Menu"},
               {0x30106, 1, u"Table Text Popup Menu"},
               {0x31104, 2, u"Footnotes Table Popup Menu"},
               {0x31104, 3, u"Endnotes Table Popup Menu"},
               {0x31104, 4, u"Comment Table Popup Menu"}};
  for (const Case& c : cases) {
    MenuRig rig;
    rig.view.selection.kind = c.kind;
    rig.story(c.story);
    EXPECT_EQ(rig.choose(), c.name);
    EXPECT_EQ(rig.fields.queries, (std::vector<LONG>{5, 4}));
    EXPECT_EQ(rig.comments.queries, std::vector<LONG>{1});
  }
}

TEST(ContextMenu, HyperlinksInsideATableOfContentsAreFields) {
  struct Case {
    LONG story;
    std::vector<LONG> fieldTypes;
    const char16_t* name;
    std::vector<LONG> queries;
  } cases[] = {
      {1, {88, 13}, u"Field Popup Menu", {5, 5}},
      {1, {88}, u"Hyperlink Popup Menu", {5, 5}},
      {3, {13}, u"Endnotes Hyperlink Popup Menu", {5}},
      {2, {13}, u"Footnotes Hyperlink Popup Menu", {5}},
      {4, {13}, u"Comment Hyperlink Popup Menu", {5}},
  };
  for (const Case& c : cases) {
    MenuRig rig;
    rig.story(c.story);
    rig.fields.holds = [](LONG kind, LONG) { return kind == 5; };
    rig.comments.touches = true;  // a hyperlink in a comment still wins
    FakeAutomation fields;
    std::vector<FakeAutomation> items(c.fieldTypes.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
      items[i].longs[u"Type"] = c.fieldTypes[i];
      fields.items.push_back(&items[i]);
    }
    fields.longs[u"Count"] = static_cast<LONG>(items.size());
    rig.selection().objects[u"Fields"] = &fields;
    EXPECT_EQ(rig.choose(), c.name);
    EXPECT_EQ(rig.fields.queries, c.queries);
    EXPECT_TRUE(rig.comments.queries.empty());
  }
}

TEST(ContextMenu, FieldsCommentsStoriesAndLists) {
  struct Case {
    LONG story;
    LONG fieldKind;  // 0: none
    bool comment;
    LONG listType;
    const char16_t* name;
  } cases[] = {{1, 4, false, 0, u"Field Popup Menu"},
               {2, 4, false, 0, u"Footnotes Field Popup Menu"},
               {4, 4, false, 0, u"Comment Field Popup Menu"},
               {1, 0, true, 0, u"Comment Popup Menu"},
               {2, 0, false, 0, u"Footnotes Text Popup Menu"},
               {3, 0, false, 2, u"Endnotes Text Popup Menu"},
               {1, 0, false, 0, u"Text Popup Menu"},
               {1, 0, false, 2, u"Bulleted Popup Menu"},
               {1, 0, false, 6, u"Bulleted Popup Menu"},
               {1, 0, false, 4, u"Numbered Popup Menu"},
               {1, 0, false, 1, u"Numbered Popup Menu"}};
  for (const Case& c : cases) {
    MenuRig rig;
    rig.story(c.story);
    const LONG kind = c.fieldKind;
    rig.fields.holds = [kind](LONG asked, LONG) { return asked == kind; };
    rig.comments.touches = c.comment;
    rig.selection().longs[u"ListType"] = c.listType;
    EXPECT_EQ(rig.choose(), c.name);
  }
}

TEST(ContextMenu, DrawingObjectsAndFailuresGetNoMenu) {
  {
    MenuRig rig;
    rig.view.selection.kind = 0x10000;
    EXPECT_EQ(rig.choose(), u"");
  }
  {
    MenuRig rig;
    rig.view.selection.kindAnswer = E_FAIL;
    std::u16string name = u"untouched";
    EXPECT_EQ(ChooseContextMenu(&rig.view.document, &rig.view.selection, &name), E_FAIL);
    EXPECT_EQ(name, u"");
  }
  {
    MenuRig rig;  // without components nothing is found
    rig.app.components = nullptr;
    rig.selection().longs[u"ListType"] = 0;
    EXPECT_EQ(rig.choose(), u"Text Popup Menu");
  }
}

struct PopupRig : MenuRig {
  PopupRig() {
    bars.answersTo = {qmxlib::IID_ICommandBars};
    bars.namedItems[u"Text Popup Menu"] = &bar;
    bar.methods = {u"ShowPopup"};
    view.automationApplication.objects[u"CommandBars"] = &bars;
    selection().longs[u"ListType"] = 0;
    selection().longs[u"Start"] = 30;
    EXPECT_EQ(connect(), S_OK);
  }
  FakeAutomation bars, bar;
};

TEST(ContextMenu, TheApplicationsKeyOpensTheMenuBelowTheCaret) {
  PopupRig rig;
  EXPECT_EQ(rig.events()->KeyEvent(rig.sender(), 513, 93, 0), S_OK);
  EXPECT_TRUE(rig.bar.calls.empty());  // on release only
  EXPECT_EQ(rig.events()->KeyEvent(rig.sender(), 514, 93, 0), S_OK);
  ASSERT_EQ(rig.bar.calls.size(), 1u);
  // The caret box at 30 is at (30, 100) with a line 240 high; the client
  // lies at (1000, 2000) on the screen.
  EXPECT_EQ(rig.bar.calls[0].numbers, (std::vector<LONG>{1030, 2340}));
  EXPECT_EQ(rig.bars.itemNames, std::vector<std::u16string>{u"Text Popup Menu"});
}

TEST(ContextMenu, ARightReleaseOpensTheMenuAtThePointer) {
  PopupRig rig;
  rig.view.geometry.scale = 2;  // document units are twice the pixels
  EXPECT_EQ(rig.events()->MouseEvent(rig.sender(), 258, 1, 0, 15, 25), S_OK);
  ASSERT_EQ(rig.bar.calls.size(), 1u);
  EXPECT_EQ(rig.bar.calls[0].numbers, (std::vector<LONG>{1015, 2025}));
}

TEST(ContextMenu, NoFittingMenuShowsNothing) {
  PopupRig rig;
  rig.view.selection.kind = 0x10000;
  rig.events()->KeyEvent(rig.sender(), 514, 93, 0);
  EXPECT_TRUE(rig.bar.calls.empty());
  EXPECT_EQ(rig.bars.itemNames, std::vector<std::u16string>{u""});
}

}  // namespace
