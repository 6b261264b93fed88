#include "shell/actions/combo_action.h"

#include <gtest/gtest.h>

#include <functional>

#include "shell/actions/tests/action_fakes.h"
#include "shell/app/run_loop.h"
#include "shell/app/string_list.h"

namespace qmx {
namespace {

using testing::FakeTarget;
using testing::TargetControl;

class ComboActionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ActionsUnitStart(&m_idle, nullptr);
    Screen() = TScreen{};
  }
  void TearDown() override {
    Screen() = TScreen{};
    ActionsUnitEnd();
  }
  void idlePass() {
    bool done = true;
    m_idle.dispatch(nullptr, done);
  }
  shell::IdleHandlerList m_idle;
};

using Items = std::vector<std::u16string>;

TEST_F(ComboActionTest, HistoryOfTypedTexts) {
  struct Case {
    TWhileTextChanged mode;
    std::u16string typed;
    Items items;
    int index;
  };
  const Case cases[] = {
      {wtcSelectOrAddToUDB, u"c", {u"c", u"a", u"x"}, 0},
      {wtcSelectOrAddToUDB, u"b", {u"b", u"a", u"x"}, 0},
      {wtcSelectOrAddToUDB, u"x", {u"a", u"b", u"x"}, 2},
      {wtcAddToUDB, u"x", {u"x", u"a", u"x"}, 0},
      {wtcSelect, u"c", {u"a", u"b", u"x"}, -1},
      {wtcNone, u"b", {u"a", u"b", u"x"}, -1},
  };
  for (const Case& c : cases) {
    QComboAction combo;
    combo.SetComboItems({u"a", u"b", u"x"});
    combo.SetUDB_ItemLimit(2);
    combo.SetUDB_ItemCount(2);
    combo.SetWhileTextChanged(c.mode);
    EXPECT_TRUE(combo.SetComboText(c.typed));
    EXPECT_EQ(combo.ComboItems(), c.items) << c.mode << " " << std::string(c.typed.begin(), c.typed.end());
    EXPECT_EQ(combo.ItemIndex(), c.index);
    EXPECT_EQ(combo.ComboText(), c.typed);
  }
}

TEST_F(ComboActionTest, TypingCThenA) {
  QComboAction combo;
  combo.SetComboItems({u"a", u"b"});
  combo.SetUDB_ItemLimit(2);
  combo.SetUDB_ItemCount(2);
  combo.SetWhileTextChanged(wtcSelectOrAddToUDB);
  combo.SetComboText(u"c");
  EXPECT_EQ(combo.ComboItems(), (Items{u"c", u"a"}));
  EXPECT_EQ(combo.ItemIndex(), 0);
  combo.SetComboText(u"a");
  EXPECT_EQ(combo.ComboItems(), (Items{u"a", u"c"}));
  EXPECT_EQ(combo.ItemIndex(), 0);
  EXPECT_EQ(combo.UDB_ItemCount(), 2);
}

TEST_F(ComboActionTest, DropDownListIgnoresTypedText) {
  QComboAction combo;
  combo.SetComboItems({u"a", u"b"});
  combo.SetComboStyle(qmxcsDropDownList);
  EXPECT_FALSE(combo.SetComboText(u"a"));
  EXPECT_EQ(combo.ComboText(), u"");
  combo.SetItemIndex(1);
  EXPECT_EQ(combo.ComboText(), u"b");
  combo.SetItemIndex(5);
  EXPECT_EQ(combo.ItemIndex(), 1);
}

TEST_F(ComboActionTest, LimitsAndCounts) {
  QComboAction combo;
  combo.SetComboItems({u"a", u"b", u"c", u"d"});
  combo.SetUDB_ItemLimit(3);
  combo.SetUDB_ItemCount(3);
  combo.SetUDB_ItemLimit(1);
  EXPECT_EQ(combo.ComboItems(), (Items{u"a", u"d"}));
  EXPECT_EQ(combo.UDB_ItemCount(), 1);
  combo.SetUDB_ItemLimit(-4);
  EXPECT_EQ(combo.UDB_ItemLimit(), 0);
  combo.SetUDB_ItemCount(5);
  EXPECT_EQ(combo.UDB_ItemCount(), 0);
}

TEST_F(ComboActionTest, StringsAndIndexStayAwayWithoutAutoUpdate) {
  for (bool autoUpdate : {true, false}) {
    FakeTarget target;
    auto* strings = new shell::TROStringsAdapter();
    strings->list().Add(u"10");
    strings->list().Add(u"12");
    VARIANT list;
    list.vt = VT_UNKNOWN;
    list.punkVal = strings;  // the fake's answers own this reference
    target.answers[QMX_PROP_STRINGS] = list;
    target.answerInteger(QMX_PROP_ITEMINDEX, 1);
    TargetControl form(&target);
    Screen().ActiveControl = &form;
    QComboAction combo;
    combo.SetCmdID(7);
    combo.SetAutoUpdateStrings(autoUpdate);
    combo.SetUpdateFilter(QPropIDFilter{QMX_PROP_TEXT, QMX_PROP_STRINGS, QMX_PROP_ITEMINDEX});
    combo.Update();
    combo.RefreshListProperties();
    const bool heard = std::count(target.transfers.begin(), target.transfers.end(), QMX_PROP_STRINGS) +
                       std::count(target.transfers.begin(), target.transfers.end(), QMX_PROP_ITEMINDEX);
    EXPECT_EQ(heard, autoUpdate);
    EXPECT_EQ(combo.ComboItems(), autoUpdate ? (Items{u"10", u"12"}) : Items{});
    EXPECT_EQ(combo.ItemIndex(), autoUpdate ? 1 : -1);
    EXPECT_EQ(combo.ComboText(), autoUpdate ? u"12" : u"");
    Screen() = TScreen{};
  }
}

TEST_F(ComboActionTest, ChangedExecutesWithFlagTwoThroughTheLink) {
  FakeTarget target;
  TargetControl form(&target);
  Screen().ActiveControl = &form;
  QActionList list;
  QComboAction combo;
  combo.SetCmdID(8);
  combo.SetParentComponent(&list);
  QActionLink link(&combo);
  TargetControl box;
  EXPECT_TRUE(link.ExecuteChanged(&box));
  EXPECT_EQ(combo.ActionComponent(), &box);
  ASSERT_EQ(target.executions.size(), 1u);
  EXPECT_EQ(target.executions[0].flags, QMX_EXEC_CHANGED);
  list.SetState(TActionListState::asSuspended);
  EXPECT_FALSE(combo.Changed());
  EXPECT_EQ(target.executions.size(), 1u);
}

TEST_F(ComboActionTest, DataPumpHandsOutTextAndList) {
  QComboAction combo;
  combo.SetCmdID(9);
  combo.SetComboItems({u"x", u"y"});
  combo.SetComboText(u"typed");
  VARIANT value;
  VariantInit(&value);
  ASSERT_EQ(combo.TransferProperty(nullptr, qmxPackedId(9, QMX_PROP_TEXT), 0, &value), S_OK);
  EXPECT_EQ(stringOf(&value), u"typed");
  VariantClear(&value);
  ASSERT_EQ(combo.TransferProperty(nullptr, qmxPackedId(9, QMX_PROP_STRINGS), 0, &value), S_OK);
  ASSERT_EQ(value.vt, VT_UNKNOWN);
  LONG count = 0;
  static_cast<IROStrings*>(value.punkVal)->GetCount(&count);
  EXPECT_EQ(count, 2);
  VariantClear(&value);
}

TEST_F(ComboActionTest, PopupValueTravelsAs518) {
  FakeTarget target;
  target.answerInteger(QMX_PROP_VALUE, 0x01000000 | 0xFF);
  TargetControl form(&target);
  Screen().ActiveControl = &form;
  QPopupAction popup;
  popup.SetCmdID(11);
  popup.SetUpdateFilter(QPropIDFilter{QMX_PROP_VALUE});
  popup.Update();
  EXPECT_EQ(popup.PopupValue(), 0x010000FF);
  EXPECT_EQ(popup.UpdateFilter().Count(), 1);
}

TEST_F(ComboActionTest, NewValuesRaiseTheChangeNotificationOnce) {
  QPopupAction popup;
  QComboAction combo;
  combo.SetComboItems({u"a", u"b"});
  QControlAction control;
  TControl bar;
  int changes = 0;
  for (QCustomAction* action : {static_cast<QCustomAction*>(&popup), static_cast<QCustomAction*>(&combo),
                                static_cast<QCustomAction*>(&control)})
    action->OnChange = [&](QCustomAction&) { ++changes; };
  struct Case {
    const char* what;
    std::function<void()> change;
    int expected;
  };
  const Case cases[] = {
      {"popup value", [&] { popup.SetPopupValue(5); }, 1},
      {"same popup value", [&] { popup.SetPopupValue(5); }, 0},
      {"popup style", [&] { popup.SetPopupStyle(qmxpsDropOnly); }, 1},
      {"popup menu", [&] { popup.SetPopupDrop(&bar); }, 1},
      {"visible", [&] { popup.SetVisible(false); }, 1},
      {"checked", [&] { popup.SetChecked(true); }, 1},
      {"combo text", [&] { combo.SetComboText(u"x"); }, 1},
      {"item index", [&] { combo.SetItemIndex(1); }, 1},
      {"same item index", [&] { combo.SetItemIndex(1); }, 0},
      {"combo caption", [&] { combo.SetComboCaption(u"Font"); }, 1},
      {"combo style", [&] { combo.SetComboStyle(qmxcsEdit); }, 1},
      {"control", [&] { control.SetControl(&bar); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    changes = 0;
    c.change();
    EXPECT_EQ(changes, c.expected);
  }
  control.SetControl(nullptr);
}

TEST_F(ComboActionTest, FreedControlClearsTheControlAction) {
  QControlAction action;
  {
    TargetControl bar;
    action.SetControl(&bar);
    EXPECT_EQ(action.Control(), &bar);
  }
  EXPECT_EQ(action.Control(), nullptr);
}

}  // namespace
}  // namespace qmx
