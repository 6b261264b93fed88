#include "shell/actions/value_actions.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/user/message_box.h"

#include "shell/actions/action_error.h"
#include "shell/actions/name_tables.h"
#include "shell/actions/tests/action_fakes.h"
#include "shell/app/run_loop.h"

namespace qmx {
namespace {

using testing::FakeTarget;
using testing::TargetControl;

class ValueActionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ActionsUnitStart(&m_idle, nullptr);
    Screen() = TScreen{};
    ASSERT_TRUE(UnitPacket().LoadDefault());
    ASSERT_TRUE(RenderingPacket().LoadDefault());
    FavorUnits().LoadFromStrings({});
    Actions().MessageBox = [this](const std::u16string& text, const std::u16string&, UINT flags) {
      m_messages.push_back(text);
      m_flags = flags;
      return 1;
    };
  }
  void TearDown() override {
    Actions().MessageBox = nullptr;
    Screen() = TScreen{};
    ActionsUnitEnd();
  }
  static LONG get518(QCustomAction& action) {
    VARIANT value;
    VariantInit(&value);
    bool unHandled = false;
    action.GetPropertyValue(QMX_PROP_VALUE, &value, unHandled);
    EXPECT_FALSE(unHandled);
    return integerOf(&value);
  }
  static void set(QCustomAction& action, DWORD id, LONG number) {
    VARIANT value = platform::makeI4(number);
    bool unHandled = false;
    action.SetPropertyValue(id, &value, unHandled);
    EXPECT_FALSE(unHandled);
  }

  shell::IdleHandlerList m_idle;
  std::vector<std::u16string> m_messages;
  UINT m_flags = 0;
};

TEST_F(ValueActionTest, TriggerFollowsTheTargetsValue) {
  for (LONG answer : {2, 1}) {
    FakeTarget target;
    target.answerInteger(QMX_PROP_VALUE, answer);
    TargetControl form(&target);
    Screen().ActiveControl = &form;
    QTriggerAction action;
    action.SetCmdID(5);
    action.SetTriggerValue(2);
    action.Update();
    EXPECT_EQ(action.Checked(), answer == 2);
    EXPECT_EQ(get518(action), 2);
    Screen() = TScreen{};
  }
}

TEST_F(ValueActionTest, IntegerComboLimits) {
  QComboAction plain;
  struct Probe : QCustomIntValCmbAction {};
  Probe combo;
  combo.SetLimits(1, 10);
  struct Case {
    std::u16string typed;
    bool ok;
    LONG value;
    std::u16string error;
  };
  const Case cases[] = {{u"5", true, 5, u""},
                        {u"11", false, 5, u"Value should be between 1 and 10."},
                        {u"$A", true, 10, u""},
                        {u"0x3", true, 3, u""},
                        {u"", false, 3, u"\"\" is illegal integer text."}};
  for (const Case& c : cases) {
    EXPECT_EQ(combo.SetComboText(c.typed), c.ok) << std::string(c.typed.begin(), c.typed.end());
    EXPECT_EQ(combo.ComboValue(), c.value);
    EXPECT_EQ(combo.LastError(), c.error);
  }
  EXPECT_EQ(combo.ComboText(), u"3");
  EXPECT_THROW(combo.SetLimits(5, 4), EActionError);
  EXPECT_THROW(combo.SetBaseStep(100), EActionError);
  combo.SetLimits(4, 8);
  EXPECT_EQ(combo.ComboValue(), 4);
  combo.SetBaseStep(3);
  EXPECT_TRUE(combo.StepUp(false));
  EXPECT_TRUE(combo.StepUp(false));
  EXPECT_EQ(combo.ComboValue(), 8);
  EXPECT_FALSE(combo.StepUp(false));
}

TEST_F(ValueActionTest, RealComboInCentimetres) {
  QDblValCmbAction combo;
  combo.UnitDefine().LoadFromStrings({u"cm, -2, 0, 55.88"});
  combo.SetComboValue(2.54);
  EXPECT_EQ(combo.ComboText(), u"2.54 cm");
  EXPECT_EQ(get518(combo), 254);
  set(combo, QMX_PROP_VALUE, 300);
  EXPECT_EQ(combo.ComboValue(), 3);
  EXPECT_EQ(combo.ComboText(), u"3 cm");
  EXPECT_TRUE(combo.SetComboText(u"72 pt"));
  EXPECT_NEAR(combo.ComboValue(), 2.54, 1e-12);
  EXPECT_EQ(combo.ComboText(), u"2.54 cm");
  EXPECT_FALSE(combo.SetComboText(u"3 furlongs"));
  EXPECT_EQ(combo.LastError(), u"\"3 furlongs\" is illegal floating text.");
  EXPECT_FALSE(combo.SetComboText(u"60"));
  EXPECT_EQ(combo.LastError(), u"Value should be between 0 cm and 55.88 cm.");
  EXPECT_NEAR(combo.ComboValue(), 2.54, 1e-12);
  EXPECT_THROW(combo.SetFamilyIndex(3), EActionError);
}

TEST_F(ValueActionTest, RealComboLimitIgnoresConversionNoise) {
  QDblValCmbAction combo;
  combo.UnitDefine().LoadFromStrings({u"pt, -2, 0, 1584, 0.25"});
  EXPECT_TRUE(combo.SetComboText(u"55.88 cm"));
  EXPECT_EQ(combo.ComboValue(), 1584);
  EXPECT_FALSE(combo.SetComboText(u"55.9 cm"));
  EXPECT_EQ(combo.LastError(), u"Value should be between 0 pt and 1584 pt.");
}

TEST_F(ValueActionTest, ZoomComboRoundsAndWarns) {
  QZoomCmbAction zoom;
  zoom.UnitDefine().LoadFromStrings({u"%, , 10, 500, 1"});
  zoom.MapDefine().Set(u"整页", 1);
  EXPECT_TRUE(zoom.SetComboText(u"75.5%"));
  EXPECT_EQ(zoom.ComboValue(), 76);
  EXPECT_EQ(zoom.ComboText(), u"76%");
  EXPECT_EQ(get518(zoom), 76);
  struct Case {
    std::u16string typed;
    double value;
    std::u16string text;
  };
  const Case cases[] = {{u" 120 % ", 120, u"120%"}, {u".5", 1, u"1%"}, {u"200.", 200, u"200%"}, {u"50.44%", 50, u"50%"}};
  for (const Case& c : cases) {
    EXPECT_TRUE(zoom.SetComboText(c.typed));
    EXPECT_EQ(zoom.ComboValue(), c.value);
    EXPECT_EQ(zoom.ComboText(), c.text);
  }
  EXPECT_TRUE(zoom.SetComboText(u"75.5%"));
  EXPECT_TRUE(zoom.SetComboText(u"Widest"));
  EXPECT_EQ(zoom.ComboText(), u"Widest");
  EXPECT_EQ(zoom.ComboValue(), 76);
  ASSERT_EQ(m_messages.size(), 1u);
  EXPECT_EQ(m_messages[0], u"度量单位无效。");
  EXPECT_EQ(m_flags, MB_ICONWARNING);
  EXPECT_TRUE(zoom.SetComboText(u"整页"));
  EXPECT_EQ(zoom.ComboValue(), 1);
}

TEST_F(ValueActionTest, FontSizeCombo) {
  SetFontSizeNamesEnabled(false);
  QFontSizeCmbAction size;
  EXPECT_TRUE(size.SetComboText(u"10.5"));
  EXPECT_EQ(get518(size), 210);
  EXPECT_EQ(size.ComboText(), u"10.5");
  set(size, QMX_PROP_VALUE, QFontSizeCmbAction::kNoUniformSize);
  EXPECT_EQ(size.ComboText(), u"");
  EXPECT_EQ(get518(size), 9999999);
  EXPECT_EQ(size.ComboItems().size(), 22u);
  SetFontSizeNamesEnabled(true);
}

TEST_F(ValueActionTest, MapStreamsSortedNames) {
  TDblMapDefine map;
  map.LoadFromStrings({u"Page width, 2", u"\"a, b\", 3.5", u"zero"});
  EXPECT_EQ(map.SaveToStrings(), (std::vector<std::u16string>{u"\"a, b\", 3.5", u"\"Page width\", 2", u"zero"}));
  EXPECT_EQ(map.ValueOf(u"PAGE WIDTH"), 2);
  EXPECT_TRUE(std::isnan(map.ValueOf(u"none")));
  EXPECT_EQ(map.IndexOfLargestBelow(3), map.IndexOf(u"page width"));
}

TEST_F(ValueActionTest, UserActionHandlesItsOwnIds) {
  QUserAction action;
  action.SetCmdID(3);
  action.OnGetProp = [](QUserAction&, DWORD id, VARIANT* value, bool& unHandled) {
    if (id == 0x0230) {
      putInteger(value, 42);
    } else {
      unHandled = true;
    }
  };
  VARIANT value;
  VariantInit(&value);
  EXPECT_EQ(action.TransferProperty(nullptr, qmxPackedId(3, 0x0230), 0, &value), S_OK);
  EXPECT_EQ(value.lVal, 42);
  action.SetCaption(u"x");
  EXPECT_EQ(action.TransferProperty(nullptr, qmxPackedId(3, QMX_PROP_CAPTION), 0, &value), S_OK);
  EXPECT_EQ(stringOf(&value), u"x");
  VariantClear(&value);
}

}  // namespace
}  // namespace qmx
