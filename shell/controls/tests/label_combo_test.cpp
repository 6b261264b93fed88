#include "shell/controls/label_combo.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

TEST(LabelComboBox, OneItemNeverOpens) {
  TLabelComboBox label;
  label.Items = {u"cm"};
  label.SetItemIndex(0);
  label.Click();
  label.KeyPress(LabelKey::Down);
  EXPECT_FALSE(label.ListOpen());
  EXPECT_FALSE(label.ShowsMark(true, true));
  label.Items.push_back(u"mm");
  EXPECT_TRUE(label.ShowsMark(true, false));
  EXPECT_FALSE(label.ShowsMark(false, false));
}

TEST(LabelComboBox, EscapeRestoresTheSelectionAndKeepsTheCaption) {
  TLabelComboBox label;
  label.Items = {u"cm", u"mm", u"in"};
  label.SetItemIndex(1);
  int changes = 0;
  label.OnChange = [&] { ++changes; };
  label.KeyPress(LabelKey::Down);  // opens and moves on
  ASSERT_TRUE(label.ListOpen());
  EXPECT_EQ(label.ListSelection(), 2);
  label.KeyPress(LabelKey::Escape);
  EXPECT_FALSE(label.ListOpen());
  EXPECT_EQ(label.Caption(), u"mm");
  EXPECT_EQ(label.ListSelection(), 1);
  EXPECT_EQ(changes, 0);
  label.Click();
  label.ListClick(0);
  EXPECT_EQ(label.Caption(), u"cm");
  EXPECT_EQ(changes, 1);
}

TEST(LabelComboBox, OpensAboveNearTheBottomOfTheDesktop) {
  struct Case {
    int labelTop;
    int listTop;
  } cases[] = {{100, 117}, {740, 740 - 48}};
  for (const Case& c : cases) {
    TLabelComboBox label;
    label.Items = {u"a", u"b", u"c"};
    label.ScreenRect = {10, c.labelTop, 30, c.labelTop + 17};
    label.DesktopBottom = 768;
    label.Click();
    ASSERT_TRUE(label.ListOpen());
    EXPECT_EQ(label.ListRect().top, c.listTop);
    EXPECT_EQ(label.ListRect().bottom - label.ListRect().top, 48);
    EXPECT_EQ(label.ListRect().right - label.ListRect().left, 14);
  }
}

}  // namespace
}  // namespace shell
