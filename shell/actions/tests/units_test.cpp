#include "shell/actions/units.h"

#include <gtest/gtest.h>

#include "shell/actions/action_error.h"

namespace qmx {
namespace {

class UnitsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(UnitPacket().LoadDefault());
    ASSERT_TRUE(RenderingPacket().LoadDefault());
  }
  // A logic over one definition, showing values in `shown` (a favourite).
  void define(TUnitLogic& logic, const std::u16string& items) { logic.UnitDefine().LoadFromStrings({items}); }
};

TEST_F(UnitsTest, BuiltInFamiliesAndTexts) {
  EXPECT_EQ(UnitPacket().Count(), 7);
  int unit = -1;
  TUnitFamily* lengths = UnitPacket().FindUnit(u"CM", unit);
  ASSERT_NE(lengths, nullptr);
  EXPECT_EQ(lengths->Name(), u"设备单位");
  EXPECT_EQ(unit, 2);
  EXPECT_DOUBLE_EQ(lengths->Convert(0, 1, 72), 1.0);
  EXPECT_EQ(lengths->Convert(0, 1, 72), 1.0);  // exact: 72 pt are one inch
  EXPECT_NE(UnitPacket().FindUnit(u"°", unit), nullptr);
  EXPECT_NE(UnitPacket().FindUnit(u"line", unit), nullptr);
  const TRenderingRec* cm = RenderingPacket().FindUnit(u"cm");
  ASSERT_NE(cm, nullptr);
  EXPECT_EQ(cm->Text, u"厘米");
  EXPECT_EQ(cm->Key, u'c');
  EXPECT_EQ(RenderingPacket().FindUnit(u"°")->Text, u"°");
  EXPECT_EQ(RenderingPacket().FindUnit(u"line")->Text, u"行");
}

TEST_F(UnitsTest, AddUnitRefusesZeroScale) {
  TUnitFamily family(u"test");
  try {
    family.AddUnit(u"x", 0);
    FAIL();
  } catch (const EActionError& error) {
    EXPECT_STREQ(error.what(), "A cannot be 0");
  }
  EXPECT_EQ(family.AddUnit(u"x", 2, 1), 0);
  EXPECT_EQ(family.AddUnit(u"X", 2, 1), 0);
  EXPECT_DOUBLE_EQ(family.Convert(0, 0, 5), 5);
  family.LoadFromStrings({u" a = 2 , 3 ", u"b=", u"=4"});
  ASSERT_EQ(family.Count(), 2);
  EXPECT_EQ(family.GetUnit(0).A, 2);
  EXPECT_EQ(family.GetUnit(0).B, 3);
  EXPECT_EQ(family.GetUnit(1).A, 1);
  EXPECT_DOUBLE_EQ(family.Convert(0, 1, 7), 2);
}

TEST_F(UnitsTest, ItemsLoadValidateAndStreamBack) {
  struct Case {
    std::u16string line;
    int dot;
    double minValue, maxValue, step;
    std::u16string written;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {u"cm, -2, 0, 5963.92, 0.1", -2, 0, 5963.92, 0.1, u"cm, -2, 0, 5963.92, 0.1"},
      {u"%, , 0, , 1", 0, 0, inf, 1, u"%, , 0, , 1"},
      {u"cm, -2, 0, 55.88", -2, 0, 55.88, 0, u"cm, -2, 0, 55.88"},
      {u"°, , -3600, 3600, 1", 0, -3600, 3600, 1, u"°, , -3600, 3600, 1"},
      {u"pt, 11, 0, 10", 0, 0, 10, 0, u"pt, , 0, 10"},
      {u"pt, 0, 0, 10, -1", 0, 0, 10, 0, u"pt, , 0, 10"},
      {u"pt, 0, 0, 10, 11", 0, 0, 10, 0, u"pt, , 0, 10"},
      {u"pt, 1, 20, 10, 5", 1, -inf, inf, 5, u"pt, 1, , , 5"},
      {u"\"a, b\", x", 0, -inf, inf, 0, u"\"a, b\""},
  };
  for (const Case& c : cases) {
    TUnitDefineEx define;
    define.LoadFromStrings({c.line});
    ASSERT_EQ(define.Count(), 1);
    const TUnitDefineRecEx& item = define.Items(0);
    EXPECT_EQ(item.Dot, c.dot) << std::string(c.line.begin(), c.line.end());
    EXPECT_EQ(item.MinValue, c.minValue);
    EXPECT_EQ(item.MaxValue, c.maxValue);
    EXPECT_EQ(item.Step, c.step);
    EXPECT_EQ(define.SaveToStrings(), std::vector<std::u16string>{c.written});
  }
}

TEST_F(UnitsTest, StepsInOtherUnits) {
  struct Case {
    std::u16string line;
    std::u16string unit;
    double step;
  };
  const Case cases[] = {
      {u"cm, -2, 0, 5963.92, 0.1", u"pt", 1},    {u"cm, -2, 0, 5963.92, 0.1", u"mm", 1},
      {u"cm, -2, 0, 5963.92, 0.1", u"in", 0.01}, {u"pt, -2, 0, 1584, 0.25", u"cm", 0.0025},
      {u"cm, -2, 0, 55.88", u"cm", 0.1},         {u"cm, -2, 0, 55.88", u"pt", 1},
      {u"%, , 0, , 1", u"%", 1},                 {u"%, -1, 0, 100", u"%", 1},
  };
  for (const Case& c : cases) {
    TUnitDefineEx define;
    define.LoadFromStrings({c.line});
    int unit = -1;
    ASSERT_EQ(define.FindUnit(c.unit, unit), 0);
    EXPECT_NEAR(define.GetStep(0, unit), c.step, 1e-12) << std::string(c.line.begin(), c.line.end());
  }
}

TEST_F(UnitsTest, ShownInInchesAndTypedInCentimetres) {
  TUnitDefineEx& favourites = FavorUnits();
  favourites.AddUnitName(u"in");
  {
    TUnitLogic logic;
    define(logic, u"pt, -2, 0, 1584, 0.25");
    logic.SetComboValue(72);
    EXPECT_EQ(logic.Text(), u"1");
    EXPECT_EQ(logic.ShownUnit(), u"in");
  }
  favourites.LoadFromStrings({u"cm"});
  TUnitLogic logic;
  std::u16string shownText;
  logic.OnUnitText = [&](TUnitLogic&, const std::u16string& text) { shownText = text; };
  define(logic, u"pt, -2, 0, 1584, 0.25");
  EXPECT_EQ(shownText, u"厘米");
  EXPECT_TRUE(logic.SetComboText(u"55.88"));
  EXPECT_EQ(logic.ErrorText(), u"");
  EXPECT_EQ(logic.Value(), 1584);
  EXPECT_FALSE(logic.SetComboText(u"56"));
  EXPECT_EQ(logic.ErrorText(), u"Value should be between 0 厘米 and 55.88 厘米.");
  EXPECT_EQ(logic.Value(), 1584);
  favourites.LoadFromStrings({});
}

TEST_F(UnitsTest, IllegalTextKeepsTheValue) {
  TUnitLogic logic;
  define(logic, u"cm, -2, 0, 55.88");
  ASSERT_TRUE(logic.SetComboText(u"12"));
  struct Case {
    std::u16string text;
    std::u16string error;
  };
  const Case cases[] = {{u"12cm", u"\"12cm\" is illegal floating text."},
                        {u"", u"\"\" is illegal floating text."},
                        {u"-1", u"Value should be between 0 厘米 and 55.88 厘米."},
                        {u" 3.5 ", u""}};
  for (const Case& c : cases) {
    const double before = logic.Value();
    const bool ok = logic.SetComboText(c.text);
    EXPECT_EQ(logic.ErrorText(), c.error);
    EXPECT_EQ(ok, c.error.empty());
    if (!ok) {
      EXPECT_EQ(logic.Value(), before);
    }
  }
  EXPECT_EQ(logic.Value(), 3.5);
  // Picking millimetres keeps the text and reads it in the new unit.
  logic.SetUnitText(u"mm");
  EXPECT_EQ(logic.Text(), u" 3.5 ");
  EXPECT_NEAR(logic.Value(), 0.35, 1e-12);
}

TEST_F(UnitsTest, SteppingStopsAtTheLimits) {
  TUnitLogic logic;
  define(logic, u"%, , 0, , 1");
  logic.SetComboValue(0);
  EXPECT_FALSE(logic.StepDown(true));
  EXPECT_FALSE(logic.StepDown(false));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(logic.StepUp(false));
  EXPECT_EQ(logic.Value(), 3);
  EXPECT_TRUE(logic.StepUp(true));

  TUnitLogic bounded;
  define(bounded, u"cm, -2, 0, 55.88");
  bounded.SetComboValue(55.88);
  EXPECT_FALSE(bounded.StepUp(false));
  EXPECT_EQ(bounded.Value(), 55.88);
  bounded.SetComboValue(55.85);
  EXPECT_TRUE(bounded.StepUp(false));
  EXPECT_EQ(bounded.Value(), 55.88);
  EXPECT_TRUE(bounded.StepDown(false));
  EXPECT_NEAR(bounded.Value(), 55.78, 1e-9);
}

TEST_F(UnitsTest, LockedHookDeliversOncePerObject) {
  TNotifyHook hook;
  std::vector<void*> heard;
  hook.Add([](void* list, void* sender) { static_cast<std::vector<void*>*>(list)->push_back(sender); }, &heard);
  int a = 0, b = 0;
  hook.Lock();
  for (int i = 0; i < 10; ++i) hook.Notify(i % 2 ? &a : &b);
  EXPECT_TRUE(heard.empty());
  hook.Unlock();
  EXPECT_EQ(heard, (std::vector<void*>{&b, &a}));
  hook.Lock();
  hook.Unlock();
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(UnitsTest, ParseNumberIsTolerant) {
  struct Case {
    std::u16string text;
    bool ok;
    double value;
  };
  const Case cases[] = {{u"$A", true, 10}, {u"#ff", true, 255}, {u"0x10", true, 16}, {u"12abc", true, 12},
                        {u"abc", true, 0}, {u"  ", false, 0},   {u"-2.5", true, -2.5}};
  TUnitLogic logic;
  for (const Case& c : cases) {
    double value = -1;
    EXPECT_EQ(logic.ParseNumber(c.text, value), c.ok);
    EXPECT_EQ(value, c.value);
  }
}

}  // namespace
}  // namespace qmx
