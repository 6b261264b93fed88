#include "shell/controls/integer_edit.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

TEST(IntegerComboEdit, ValueAndSteps) {
  struct Case {
    std::u16string text;
    int increment, def;
    int value, down, up;
  } cases[] = {
      {u"x", 1, 5, 5, 4, 6},   {u"7", 5, 0, 7, 5, 10}, {u"5", 5, 0, 5, 0, 10},
      {u"200", 1, 0, 100, 99, 100}, {u"0", 1, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    for (int direction : {-1, 1}) {
      TIntegerComboEdit edit;
      edit.SetIncrement(c.increment);
      edit.DefaultValue = c.def;
      edit.SetText(c.text);
      EXPECT_EQ(edit.Value(), c.value);
      if (direction < 0)
        edit.KeyDown(ComboKey::Down, false);
      else
        edit.KeyDown(ComboKey::Up, false);
      EXPECT_EQ(edit.Value(), direction < 0 ? c.down : c.up) << std::string(c.text.begin(), c.text.end());
      EXPECT_EQ(edit.SelLength, static_cast<int>(edit.Text().size()));
    }
  }
  TIntegerComboEdit edit;
  edit.DefaultValue = 5;
  edit.SetText(u"x");
  edit.SetIncrement(5);
  edit.KeyDown(ComboKey::Up, false);
  EXPECT_EQ(edit.Text(), u"10");
}

TEST(IntegerComboEdit, IncrementBelowOneIsStoredAsOne) {
  TIntegerComboEdit edit;
  edit.SetIncrement(0);
  EXPECT_EQ(edit.Increment(), 1);
  edit.SetText(u"3");
  edit.KeyDown(ComboKey::Down, false);
  EXPECT_EQ(edit.Value(), 2);
  TIntComboEdit other;
  other.SetIncrement(-4);
  EXPECT_EQ(other.Increment(), 1);
  EXPECT_TRUE(TIntegerComboEdit::AcceptsKey(u'+'));
  EXPECT_FALSE(TIntegerComboEdit::AcceptsKey(u'a'));
}

TEST(IntComboEdit, EmptyTextSpins) {
  struct Case {
    TSpaceToValueMode mode;
    ComboKey key;
    std::u16string expected;
  } cases[] = {{svMinvalueAdd1, ComboKey::Up, u"2"},
               {svMinvalueAdd1, ComboKey::Down, u"1"},
               {svMinvalue, ComboKey::Up, u"1"},
               {svDef, ComboKey::Up, u"2"}};
  for (const Case& c : cases) {
    TIntComboEdit edit;
    edit.SetMinValue(1);
    edit.SpaceToValue = c.mode;
    edit.SetText(u"");
    edit.KeyDown(c.key, false);
    EXPECT_EQ(edit.Text(), c.expected) << c.mode;
  }
}

TEST(IntComboEdit, LimitsAndValidation) {
  TIntComboEdit edit;
  edit.SetTextValue(80);
  EXPECT_EQ(edit.Text(), u"80");
  edit.SetMaxValue(50);
  EXPECT_EQ(edit.Text(), u"50");
  EXPECT_EQ(edit.TextValue(), 50);
  struct Case {
    std::u16string text;
    std::u16string error;
  } cases[] = {{u"abc", u"\"abc\" is illegal integer text."},
               {u"70", u"Value should be between 0 and 50."},
               {u"20", u""}};
  for (const Case& c : cases) {
    edit.SetText(c.text);
    edit.Exit();
    EXPECT_EQ(edit.ErrorText(), c.error);
  }
  EXPECT_EQ(edit.TextValue(), 20);
  edit.SetText(u"30");
  edit.KeyDown(ComboKey::Up, false);
  EXPECT_EQ(edit.Text(), u"31");
}

}  // namespace
}  // namespace shell
