#include "shell/controls/mru_list.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

std::vector<std::u16string> texts(const TMRUStringList& list) {
  std::vector<std::u16string> out;
  for (int i = 0; i < list.ItemsCount(); ++i) {
    std::u16string text;
    list.Item(i, text);
    out.push_back(text);
  }
  return out;
}

TEST(MRUStringList, AddKeepsNewestFirst) {
  struct Case {
    std::u16string add;
    std::vector<std::u16string> expected;
  } cases[] = {
      {u"f", {u"f", u"e", u"d", u"c", u"b"}},  // full: the oldest goes
      {u"C", {u"c", u"f", u"e", u"d", u"b"}},  // present in other case: moved, own case kept
      {u"b", {u"b", u"c", u"f", u"e", u"d"}},
  };
  TMRUStringList list;
  for (const char16_t* t : {u"a", u"b", u"c", u"d", u"e"}) list.Add(t, t[0]);
  for (const Case& c : cases) {
    list.Add(c.add, 500);
    EXPECT_EQ(texts(list), c.expected);
  }
  int32_t data = 0;
  list.Data(1, data);
  EXPECT_EQ(data, u'c');
  int index = 0;
  list.IndexOfData(500, index);
  EXPECT_EQ(index, 2);
}

TEST(MRUStringList, LoweringMaxItemsKeepsTheNewestInOneChange) {
  TMRUStringList list;
  for (const char16_t* t : {u"a", u"b", u"c", u"d", u"e"}) list.Add(t, 0);
  int changes = 0;
  list.OnItemsChange = [&](TMRUStringList&) { ++changes; };
  list.SetMaxItems(2);
  EXPECT_EQ(texts(list), (std::vector<std::u16string>{u"e", u"d"}));
  EXPECT_EQ(changes, 1);
  list.SetMaxItems(0);
  EXPECT_EQ(list.MaxItems(), 1);
}

TEST(MRUStringList, IndexOperationsAnswerOneOutOfRange) {
  TMRUStringList list;
  list.Add(u"x", 1);
  std::u16string text;
  EXPECT_EQ(list.Item(1, text), E_UNEXPECTED);
  EXPECT_EQ(list.MoveToTop(1), 1);
  EXPECT_EQ(list.Delete(5), 1);
  EXPECT_EQ(list.SetItem(1, u"y", 0), 1);
  EXPECT_EQ(list.SetItem(0, u"y", 2), 0);
  EXPECT_EQ(texts(list), std::vector<std::u16string>{u"y"});
}

TEST(MRUComboBox, EnterAddsOnlyWhenClosed) {
  TMRUStringList list;
  TMRUComboBox combo;
  combo.SetMRUList(&list);
  combo.Text = u"find me";
  combo.DroppedDown = true;
  combo.KeyDown(TMRUKey::Enter, ssNone);
  EXPECT_EQ(list.ItemsCount(), 0);
  combo.DroppedDown = false;
  combo.KeyDown(TMRUKey::Enter, ssCtrl);
  EXPECT_EQ(list.ItemsCount(), 0);
  combo.KeyDown(TMRUKey::Enter, ssNone);
  EXPECT_EQ(list.ItemsCount(), 1);
  EXPECT_EQ(combo.Items, std::vector<std::u16string>{u"find me"});
  EXPECT_EQ(combo.SelStart, 7);
  EXPECT_TRUE(combo.KeyDown(TMRUKey::Down, ssNone));
  EXPECT_TRUE(combo.DroppedDown);
}

}  // namespace
}  // namespace shell
