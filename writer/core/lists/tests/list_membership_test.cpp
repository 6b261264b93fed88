#include <gtest/gtest.h>

#include <vector>

#include "writer/core/lists/list_template.h"
#include "writer/core/lists/tests/lists_host.h"

namespace liststest {
namespace {

using vynlists::ListEntry;

std::vector<ListEntry*> entriesOf(ListHost& host, int paragraphs) {
  std::vector<ListEntry*> entries;
  for (int i = 0; i < paragraphs; ++i) entries.push_back(host.entryAt(i));
  return entries;
}

TEST(ListMembership, RemovingTheTemplateRemovesTheEntryAndRenumbersTheLevel) {
  ListHost host(4);
  Levels levels(1);
  auto list = host.create(levels);
  for (int i = 0; i < 4; ++i) host.number(i, list.get(), 0);
  EXPECT_EQ(host.shownAll(list.get(), 4), (std::vector<LONG>{1, 2, 3, 4}));
  ASSERT_EQ(host.format(1, ParaSet().set(VYN_PAP_LIST_TEMPLATE, 0)), S_OK);
  EXPECT_EQ(host.entryAt(1), nullptr);
  EXPECT_EQ(host.shownAll(list.get(), 4), (std::vector<LONG>{1, -2, 2, 3}));
}

TEST(ListMembership, ChangingOnlyTheLevelReplacesTheEntryOnTheSameTemplate) {
  ListHost host(3);
  Levels levels(2);
  auto list = host.create(levels);
  for (int i = 0; i < 3; ++i) host.number(i, list.get(), 0);
  ListEntry* before = host.entryAt(1);
  before->AddRef();
  ASSERT_EQ(host.format(1, ParaSet().set(VYN_PAP_LIST_LEVEL, 1)), S_OK);
  ListEntry* after = host.entryAt(1);
  ASSERT_NE(after, nullptr);
  EXPECT_NE(after, before);
  EXPECT_EQ(static_cast<IQVynListTemplate*>(after->owner), list.get());
  EXPECT_EQ(after->level, 1);
  EXPECT_EQ(host.shownAll(list.get(), 3), (std::vector<LONG>{1, 1, 2}));
  before->Release();
}

TEST(ListMembership, StartValuesAndModes) {
  struct Case {
    const char* name;
    std::vector<LONG> starts;
    std::vector<LONG> expected;
  } cases[] = {
      {"a start of 3 numbers 3", {-1, -1, 3, -1}, {1, 2, 3, 4}},
      {"a start of 7 after one", {-1, 7, -1}, {1, 7, 8}},
      {"continue", {-1, -1, -1}, {1, 2, 3}},
      {"restart the list", {-1, -1, -2, -1}, {1, 2, 1, 2}},
  };
  for (const Case& c : cases) {
    const int count = static_cast<int>(c.starts.size());
    ListHost host(count);
    Levels levels(1);
    auto list = host.create(levels);
    for (int i = 0; i < count; ++i) host.number(i, list.get(), 0, c.starts[i]);
    EXPECT_EQ(host.shownAll(list.get(), count), c.expected) << c.name;
  }
}

TEST(ListMembership, UnchangedListAttributesKeepTheEntry) {
  ListHost host(2);
  Levels levels(1);
  auto list = host.create(levels);
  host.number(0, list.get(), 0);
  ListEntry* before = host.entryAt(0);
  ASSERT_EQ(host.format(0, ParaSet().set(vyn::para::kAlignment, 2)), S_OK);
  host.number(0, list.get(), 0);
  EXPECT_EQ(host.entryAt(0), before);
}

class StyledHost : public ::testing::Test {
 protected:
  StyledHost() : host(4), levels(2) {
    list = host.create(levels);
    a = host.addStyle(u"A");
    b = host.addStyle(u"B", a);
    c = host.addStyle(u"C");
    IQStyle* styles[] = {a, b, c, a};
    for (int i = 0; i < 4; ++i) mustSucceed(host.format(i, ParaSet().style(styles[i])));
  }
  // Gives the style a new set and renumbers its paragraphs.
  HRESULT restyle(IQStyle* style, const ParaSet& next) {
    platform::ComPtr<QAttrBag> old(QSheetStyleLayoutOf(style)->bag);
    host.giveSet(style, next);
    return RenumberStyleParagraphs(&host, style, old.get(), next.get());
  }

  ListHost host;
  Levels levels;
  platform::ComPtr<IQVynListTemplate> list;
  IQStyle* a;
  IQStyle* b;
  IQStyle* c;
};

TEST_F(StyledHost, ParagraphsOfStylesBasedOnTheChangedOneRenumberOthersDoNot) {
  // Paragraph 2 (style C) is numbered directly.
  host.number(2, list.get(), 1);
  ListEntry* direct = host.entryAt(2);
  ASSERT_EQ(restyle(a, ParaSet().list(list.get(), 0)), S_OK);
  EXPECT_NE(host.entryAt(0), nullptr);
  EXPECT_NE(host.entryAt(1), nullptr);  // style B is based on A
  EXPECT_EQ(host.entryAt(2), direct);   // style C is not
  EXPECT_NE(host.entryAt(3), nullptr);
  EXPECT_EQ(host.shownAll(list.get(), 4), (std::vector<LONG>{1, 2, 1, 3}));
}

TEST_F(StyledHost, AStyleChangeOutsideTheListAttributesRenumbersNothing) {
  ASSERT_EQ(restyle(a, ParaSet().list(list.get(), 0)), S_OK);
  const std::vector<ListEntry*> before = entriesOf(host, 4);
  ASSERT_EQ(restyle(a, ParaSet().list(list.get(), 0).set(vyn::para::kAlignment, 1)), S_OK);
  EXPECT_EQ(entriesOf(host, 4), before);
  // The level is a list attribute: the same kind of change now renumbers.
  ASSERT_EQ(restyle(a, ParaSet().list(list.get(), 1)), S_OK);
  EXPECT_NE(host.entryAt(0), before[0]);
  EXPECT_EQ(host.entryAt(0)->level, 1);
}

TEST_F(StyledHost, AStyleThatStopsNumberingTakesItsParagraphsOutOfTheList) {
  ASSERT_EQ(restyle(a, ParaSet().list(list.get(), 0)), S_OK);
  ASSERT_NE(host.entryAt(1), nullptr);
  ASSERT_EQ(restyle(a, ParaSet()), S_OK);
  EXPECT_EQ(entriesOf(host, 4), (std::vector<ListEntry*>{nullptr, nullptr, nullptr, nullptr}));
}

TEST(ListMembership, MergeModes) {
  struct Case {
    const char* name;
    LONG mode;
    bool changeHoldsLevel;     // the change sets level 1
    bool changeHoldsTemplate;  // the change sets the template to null
    bool entryAfter;
    LONG levelAfter;
    bool sameEntry;
  } cases[] = {
      {"merge a level", 0, true, false, true, 1, false},
      {"merge nothing", 0, false, false, true, 0, true},
      {"merge no template", 0, false, true, false, 0, false},
      {"clear the template", 1, false, true, false, 0, false},
      {"clear the level", 1, true, false, true, -1, false},
      {"replace with an empty change", 2, false, false, false, 0, false},
      {"unknown mode", 7, true, true, true, 0, true},
  };
  for (const Case& c : cases) {
    ListHost host(1);
    Levels levels(2);
    auto list = host.create(levels);
    ParaSet current;
    current.list(list.get(), 0);
    ASSERT_EQ(ApplyListMembership(nullptr, current.get(), markOf(0)), S_OK) << c.name;
    ListEntry* before = host.entryAt(0);
    ParaSet change;
    if (c.changeHoldsLevel) change.set(VYN_PAP_LIST_LEVEL, 1);
    if (c.changeHoldsTemplate) change.set(VYN_PAP_LIST_TEMPLATE, 0);
    HRESULT hr = MergeListMembership(current.get(), change.get(), c.mode, markOf(0));
    ListEntry* after = host.entryAt(0);
    if (c.levelAfter < 0) {
      // The level's default (-1) is no level: the template refuses it.
      EXPECT_EQ(hr, E_FAIL) << c.name;
      continue;
    }
    EXPECT_EQ(hr, S_OK) << c.name;
    EXPECT_EQ(after != nullptr, c.entryAfter) << c.name;
    if (after) EXPECT_EQ(after->level, c.levelAfter) << c.name;
    EXPECT_EQ(after == before, c.sameEntry) << c.name;
  }
  EXPECT_EQ(MergeListMembership(nullptr, nullptr, 0, 1), E_FAIL);
}

class FallbackSource final : public StackCallback<IQVynBaseStyleSource> {
 public:
  HRESULT STDMETHODCALLTYPE GetBasedOnStyle(IUnknown* style, IUnknown** base) override {
    asked = style;
    *base = answer;
    if (answer) answer->AddRef();
    return answer ? S_OK : S_FALSE;
  }
  IUnknown* asked = nullptr;
  IUnknown* answer = nullptr;
};

TEST(ListMembership, BasedOnStylePassesOverForwardingStyles) {
  ListHost host;
  IQStyle* root = host.addStyle(u"Root");
  IQStyle* forwarding = host.addStyle(u"Forwarding", root);
  ASSERT_GE(_qmx_BeforeModifyAtom(forwarding), 0);
  QSheetStyleLayoutOf(forwarding)->flags |= QMX_STYLE_FORWARDING;
  IQStyle* child = host.addStyle(u"Child", forwarding);
  IQStyle* plain = host.addStyle(u"Plain", root);

  EXPECT_EQ(BasedOnStyle(child, nullptr), static_cast<IUnknown*>(root));
  EXPECT_EQ(BasedOnStyle(plain, nullptr), static_cast<IUnknown*>(root));
  EXPECT_EQ(BasedOnStyle(root, nullptr), nullptr);
  FallbackSource fallback;
  fallback.answer = plain;
  EXPECT_EQ(BasedOnStyle(root, &fallback), static_cast<IUnknown*>(plain));
  EXPECT_EQ(fallback.asked, static_cast<IUnknown*>(root));
  EXPECT_EQ(BasedOnStyle(nullptr, &fallback), nullptr);
}

}  // namespace
}  // namespace liststest
