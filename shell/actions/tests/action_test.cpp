#include "shell/actions/action.h"

#include <gtest/gtest.h>

#include "shell/actions/action_error.h"
#include "shell/actions/property_names.h"
#include "shell/actions/tests/action_fakes.h"
#include "shell/app/run_loop.h"

namespace qmx {
namespace {

using testing::FakeTarget;
using testing::TargetControl;

class ActionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ActionsUnitStart(&m_idle, nullptr);
    Actions().DoubleClickTime = 500;
    Actions().Clock = [this] { return m_now; };
    Screen() = TScreen{};
  }
  void TearDown() override {
    Screen() = TScreen{};
    Actions().Clock = nullptr;
    ActionsUnitEnd();
  }
  void idlePass() {
    bool done = true;
    m_idle.dispatch(nullptr, done);
  }
  // A form holding the target with the focus on it.
  void focus(TControl& control) { Screen().ActiveControl = &control; }

  shell::IdleHandlerList m_idle;
  DWORD m_now = 1000;
};

TEST_F(ActionTest, ActionsOfOneListShareOneQueryStatusPerIdlePass) {
  FakeTarget target;
  TargetControl form(&target);
  focus(form);
  QActionList list;
  QAction first, second;
  first.SetCmdID(10);
  second.SetCmdID(11);
  first.SetParentComponent(&list);
  second.SetParentComponent(&list);

  for (int pass = 1; pass <= 2; ++pass) {
    idlePass();
    list.UpdateActions();
    EXPECT_EQ(target.queries, pass) << "pass " << pass;
    EXPECT_TRUE(first.Enabled());
    EXPECT_TRUE(second.Enabled());
  }
  // An action in no list has its own cache and asks once for itself.
  QAction loose;
  loose.SetCmdID(12);
  loose.Update();
  EXPECT_EQ(target.queries, 3);
}

TEST_F(ActionTest, UnusableStatusFindsNoTarget) {
  struct Case {
    bool withOnExecute;
    bool enabled;
  };
  for (const Case& c : {Case{false, false}, Case{true, true}}) {
    FakeTarget target;
    target.status = QMX_STATUS_UNUSABLE | QMX_STATUS_HANDLED | QMX_STATUS_ENABLED;
    TargetControl form(&target);
    focus(form);
    QAction action;
    action.SetCmdID(20);
    if (c.withOnExecute) action.OnExecute = [](QCustomAction&) {};
    TComponent* found = &form;
    EXPECT_FALSE(action.FindTarget(found));
    EXPECT_EQ(found, nullptr);
    action.Update();
    EXPECT_EQ(action.Enabled(), c.enabled) << c.withOnExecute;
    Screen() = TScreen{};
  }
}

TEST_F(ActionTest, UnhandledVisibleFallsBackToStatusBit) {
  for (DWORD status : {DWORD{QMX_STATUS_HANDLED | QMX_STATUS_ENABLED}, DWORD{QMX_STATUS_HANDLED | QMX_STATUS_VISIBLE}}) {
    FakeTarget target;
    target.status = status;
    target.answerInteger(QMX_PROP_VISIBLE, -1);
    target.resultFor[QMX_PROP_VISIBLE] = SHELL_S_COMMANDNOTHANDLED;
    TargetControl form(&target);
    focus(form);
    QAction action;
    action.SetCmdID(30);
    action.SetUpdateFilter(QPropIDFilter{QMX_PROP_VISIBLE});
    idlePass();
    action.Update();
    EXPECT_EQ(action.Visible(), (status & QMX_STATUS_VISIBLE) != 0);
    EXPECT_EQ(action.Enabled(), (status & QMX_STATUS_ENABLED) != 0);
    Screen() = TScreen{};
  }
}

TEST_F(ActionTest, IdThePlainActionCannotTakeLeavesTheFilter) {
  FakeTarget target;
  target.answerString(QMX_PROP_CHANGEDURL, u"http://x");
  target.answerString(QMX_PROP_CAPTION, u"Open");
  TargetControl form(&target);
  focus(form);
  QAction action;
  action.SetCmdID(40);
  action.SetUpdateFilter(QPropIDFilter{QMX_PROP_CAPTION, QMX_PROP_CHANGEDURL});
  action.Update();
  EXPECT_EQ(action.UpdateFilter().IndexOf(QMX_PROP_CHANGEDURL), -1);
  EXPECT_EQ(action.Caption(), u"Open");
  target.transfers.clear();
  idlePass();
  action.Update();
  EXPECT_EQ(target.transfers, (std::vector<DWORD>{QMX_PROP_OPEN, QMX_PROP_CAPTION, QMX_PROP_CLOSE}));
}

TEST_F(ActionTest, ListOutOfNormalStateDoesNotExecute) {
  FakeTarget target;
  TargetControl form(&target);
  focus(form);
  for (auto state : {TActionListState::asNormal, TActionListState::asSuspended, TActionListState::asSuspendedEnabled}) {
    QActionList list;
    list.SetState(state);
    QAction action;
    action.SetCmdID(50);
    action.SetParentComponent(&list);
    target.executions.clear();
    EXPECT_EQ(action.Execute(), state == TActionListState::asNormal);
    EXPECT_EQ(target.executions.size(), state == TActionListState::asNormal ? 1u : 0u);
  }
}

TEST_F(ActionTest, FocusInAnActionBoundControlKeepsThePreviousTarget) {
  FakeTarget document, combo;
  TargetControl form(&document);
  TargetControl toolbar;
  TargetControl comboBox(&combo);
  comboBox.SetParent(&toolbar);
  QAction comboAction;
  comboAction.SetCmdID(61);
  comboBox.SetAction(&comboAction);

  QActionList list;
  QAction action;
  action.SetCmdID(60);
  action.SetParentComponent(&list);
  focus(form);
  TComponent* found = nullptr;
  ASSERT_TRUE(action.FindTarget(found));
  EXPECT_EQ(found, &form);

  idlePass();
  focus(comboBox);
  ASSERT_TRUE(action.FindTarget(found));
  EXPECT_EQ(found, &form);
  EXPECT_EQ(combo.queries, 0);
  EXPECT_EQ(document.queries, 2);
}

TEST_F(ActionTest, SearchOrderOverrideApplicationChildrenParentsMdiMainDefault) {
  FakeTarget mainTarget, childTarget, defaultTarget, overrideTarget;
  TargetControl mainForm(&mainTarget);
  mainForm.SetFormStyle(TFormStyle::fsMDIForm);
  TargetControl mdiChild;  // answers nothing itself
  mdiChild.SetFormStyle(TFormStyle::fsMDIChild);
  TargetControl panel;
  panel.SetParent(&mdiChild);
  TargetControl hidden(&childTarget);
  hidden.SetParent(&panel);
  hidden.SetVisible(false);
  Screen().Forms = {&mdiChild, &mainForm};
  focus(panel);

  QActionList list;
  TargetControl defaults(&defaultTarget);
  TargetControl overrides(&overrideTarget);
  list.SetDefaultTarget(&defaults);
  QAction action;
  action.SetCmdID(70);
  action.SetParentComponent(&list);
  TComponent* found = nullptr;
  ASSERT_TRUE(action.FindTarget(found));
  EXPECT_EQ(found, &mainForm);  // the hidden child is skipped

  mainTarget.status = 0;  // answers, but does not handle: the default target is last
  idlePass();
  ASSERT_TRUE(action.FindTarget(found));
  EXPECT_EQ(found, &defaults);
  defaultTarget.status = 0;
  idlePass();
  EXPECT_FALSE(action.FindTarget(found));
  EXPECT_EQ(found, &defaults);  // the cache is valid: it names the last one asked

  hidden.SetVisible(true);
  idlePass();
  ASSERT_TRUE(action.FindTarget(found));
  EXPECT_EQ(found, &hidden);

  list.SetOverrideTarget(&overrides);
  idlePass();
  ASSERT_TRUE(action.FindTarget(found));
  EXPECT_EQ(found, &overrides);
}

TEST_F(ActionTest, FreedTargetInvalidatesTheCache) {
  FakeTarget target;
  QActionList list;
  QAction action;
  action.SetCmdID(80);
  action.SetParentComponent(&list);
  {
    TargetControl form(&target);
    focus(form);
    TComponent* found = nullptr;
    ASSERT_TRUE(action.FindTarget(found));
    EXPECT_TRUE(list.QueryCache().valid());
  }
  EXPECT_FALSE(list.QueryCache().valid());
  EXPECT_EQ(list.QueryCache().Target, nullptr);
  EXPECT_EQ(list.QueryCache().TargetInterface, nullptr);
}

TEST_F(ActionTest, TransfersAreFramedInReverseFilterOrder) {
  FakeTarget target;
  target.answerInteger(QMX_PROP_VISIBLE, 0);
  target.answerInteger(QMX_PROP_ENABLED, -1);
  TargetControl form(&target);
  focus(form);
  QAction action;
  action.SetCmdID(90);
  action.SetUpdateFilter(QPropIDFilter{QMX_PROP_ENABLED, QMX_PROP_VISIBLE});
  action.Update();
  EXPECT_EQ(target.transfers, (std::vector<DWORD>{0, 514, 515, 0xFFFF}));
  EXPECT_FALSE(action.Visible());
  EXPECT_TRUE(action.Enabled());
}

TEST_F(ActionTest, RepeatFlagWithinTheDoubleClickTime) {
  FakeTarget target;
  TargetControl form(&target);
  focus(form);
  QAction action, other;
  action.SetCmdID(100);
  other.SetCmdID(101);
  struct Step {
    QAction* action;
    DWORD advance;
    DWORD flags;
  };
  const Step steps[] = {{&action, 0, 0},   {&action, 100, QMX_EXEC_REPEAT}, {&action, 100, 0},
                        {&action, 600, 0}, {&other, 10, 0},                 {&action, 10, 0}};
  for (const Step& step : steps) {
    m_now += step.advance;
    target.executions.clear();
    ASSERT_TRUE(step.action->Execute());
    ASSERT_EQ(target.executions.size(), 1u);
    EXPECT_EQ(target.executions[0].flags, step.flags);
    EXPECT_EQ(target.executions[0].source, static_cast<IDataPump*>(step.action));
  }
}

TEST_F(ActionTest, UnknownKindRaisesAndTheTransferIsStillClosed) {
  FakeTarget target;
  target.answerInteger(0x0501, 7);
  TargetControl form(&target);
  focus(form);
  QAction action;
  action.SetCmdID(110);
  action.SetUpdateFilter(QPropIDFilter{0x0501});
  try {
    action.Update();
    FAIL() << "no error";
  } catch (const EActionError& error) {
    EXPECT_STREQ(error.what(), "Unexpected data type, free fault!");
  }
  EXPECT_EQ(target.transfers, (std::vector<DWORD>{0, 0x0501, 0xFFFF}));
  EXPECT_FALSE(action.Updating());
}

TEST_F(ActionTest, CmdIdOutOfRange) {
  QAction action;
  EXPECT_THROW(action.SetCmdID(0x10000), EActionError);
  action.SetCmdID(0xFFFF);
  EXPECT_EQ(action.CmdID(), 0xFFFFu);
  try {
    action.SetCmdID(0x10000);
  } catch (const EActionError& error) {
    EXPECT_STREQ(error.what(), "CmdID out of range.");
  }
}

TEST_F(ActionTest, AutomaticHint) {
  struct Case {
    std::u16string caption;
    TShortCut shortCut;
    std::u16string description;
    TAutoHintOptions options;
    std::u16string hint;
  };
  const Case cases[] = {
      {u"Save &As...", scCtrl | 'S', u"Saves", ahoShowShortCut | ahoShowDescription, u"Save As... (Ctrl+S)|Saves"},
      {u"Print(&P)", 0, u"", ahoShowDescription, u"Print"},
      {u"Print(&P)...", scCtrl | 'P', u"", ahoShowShortCut, u"Print... (Ctrl+P)"},
      {u"  &Open  ", 0, u"Opens", ahoShowDescription, u"Open|Opens"},
      {u"Find(&", 0, u"", 0, u"Find"},
      {u"A(&BC)", 0, u"", 0, u"A(BC)"},
  };
  for (const Case& c : cases) {
    QAction action;
    action.SetAutoHintOptions(c.options);
    action.SetDescription(c.description);
    action.SetShortCut(c.shortCut);
    action.SetCaption(c.caption);
    EXPECT_EQ(action.Hint(), c.hint);
    EXPECT_TRUE(action.AutoHint());
  }
  QAction action;
  action.SetCaption(u"Open");
  action.SetHint(u"Mine");
  EXPECT_FALSE(action.AutoHint());
  action.SetCaption(u"Close");
  EXPECT_EQ(action.Hint(), u"Mine");
}

TEST_F(ActionTest, DataPumpAnswersOwnCommandOnly) {
  QAction action;
  action.SetCaption(u"Cut");
  action.SetChecked(true);
  VARIANT value;
  VariantInit(&value);
  EXPECT_EQ(action.TransferProperty(nullptr, qmxPackedId(5, QMX_PROP_CAPTION), 0, &value), SHELL_S_COMMANDNOTHANDLED);
  action.SetCmdID(5);
  EXPECT_EQ(action.TransferProperty(nullptr, qmxPackedId(6, QMX_PROP_CAPTION), 0, &value), SHELL_S_COMMANDNOTHANDLED);
  EXPECT_EQ(value.vt, VT_EMPTY);
  ASSERT_EQ(action.TransferProperty(nullptr, qmxPackedId(5, QMX_PROP_CAPTION), 0, &value), S_OK);
  ASSERT_EQ(value.vt, VT_BSTR);
  EXPECT_EQ(std::u16string(value.bstrVal), u"Cut");
  VariantClear(&value);
  ASSERT_EQ(action.TransferProperty(nullptr, qmxPackedId(5, QMX_PROP_CHECKED), 0, &value), S_OK);
  EXPECT_EQ(value.lVal, -1);
  EXPECT_EQ(action.TransferProperty(nullptr, qmxPackedId(5, QMX_PROP_CHANGEDURL), 0, &value),
            SHELL_S_COMMANDNOTHANDLED);
  // An empty VarParam clears what the slot held; a set one is copied.
  value = platform::makeI4(3);
  ASSERT_EQ(action.TransferProperty(nullptr, qmxPackedId(5, QMX_PROP_VARPARAM), 0, &value), S_OK);
  EXPECT_EQ(value.vt, VT_EMPTY);
  VARIANT param = platform::makeBstr(u"arg");
  action.SetVarParam(&param);
  VariantClear(&param);
  ASSERT_EQ(action.TransferProperty(nullptr, qmxPackedId(5, QMX_PROP_VARPARAM), 0, &value), S_OK);
  ASSERT_EQ(value.vt, VT_BSTR);
  EXPECT_EQ(std::u16string(value.bstrVal), u"arg");
  VariantClear(&value);
}

TEST_F(ActionTest, StagedEnabledDuringUpdate) {
  FakeTarget target;
  target.status = QMX_STATUS_HANDLED | QMX_STATUS_VISIBLE;
  TargetControl form(&target);
  focus(form);
  QAction action;
  action.SetCmdID(120);
  bool seenDuringUpdate = true;
  QActionList list;
  action.SetParentComponent(&list);
  list.OnUpdate = [&](QCustomAction& a) {
    seenDuringUpdate = a.Enabled();
    a.SetEnabled(false);
    return true;
  };
  struct Link : QActionLink {
    using QActionLink::QActionLink;
    void SetEnabled(bool enabled) override { calls.push_back(enabled); }
    std::vector<bool> calls;
  } link(&action);
  action.Update();
  EXPECT_TRUE(seenDuringUpdate);  // HasHandler found the target
  EXPECT_FALSE(action.Enabled());
  EXPECT_EQ(link.calls, std::vector<bool>{false});  // applied once, at the end
}

TEST_F(ActionTest, AutoCheckAndQueryEnabledBeforeExecuting) {
  FakeTarget target;
  target.answerInteger(QMX_PROP_ENABLED, 0);
  TargetControl form(&target);
  focus(form);
  QAction action;
  action.SetCmdID(130);
  action.SetAutoCheck(true);
  EXPECT_TRUE(action.Execute());  // a target was found, though it refused
  EXPECT_TRUE(action.Checked());
  EXPECT_TRUE(target.executions.empty());
  EXPECT_FALSE(action.Enabled());
  EXPECT_EQ(target.transfers, (std::vector<DWORD>{0, 515, 0xFFFF}));
}

TEST_F(ActionTest, PropertyNamesOneIdPerNameAndOneNamePerId) {
  RegisterActionPropertyNames();
  EXPECT_EQ(PropertyIdOfName(u"caption"), 257);
  EXPECT_EQ(PropertyNameOfId(1026), u"MapValues");
  RegisterPropertyName(u"Title", 257);
  EXPECT_EQ(PropertyIdOfName(u"Caption"), -1);
  EXPECT_EQ(PropertyIdOfName(u"TITLE"), 257);
  RegisterPropertyName(u"title", 258);
  EXPECT_EQ(PropertyNameOfId(257), u"");
  EXPECT_EQ(PropertyIdOfName(u"Tooltip"), -1);
  const auto names = PropertyNames();
  for (size_t i = 1; i < names.size(); ++i) EXPECT_LT(names[i - 1].first, names[i].first);
  RegisterPropertyName(u"Title", 0x7FFF);
  RegisterActionPropertyNames();
  EXPECT_EQ(PropertyIdOfName(u"Caption"), 257);
}

TEST(ShortCutText, Names) {
  struct Case {
    TShortCut shortCut;
    std::u16string text;
  };
  const Case cases[] = {{scCtrl | 'S', u"Ctrl+S"}, {scShift | 0x72, u"Shift+F3"}, {scCtrl | scAlt | 0x2E, u"Ctrl+Alt+Del"},
                        {0, u""}, {0x0D, u"Enter"}};
  for (const Case& c : cases) EXPECT_EQ(ShortCutToText(c.shortCut), c.text);
}

}  // namespace
}  // namespace qmx
