#include "shell/controls/unit_ctrl.h"

#include <gtest/gtest.h>

#include <map>

namespace shell {
namespace {

// The two calls of the shell dialog's control-error list.
class FakeDialog {
 public:
  void SetControlError(HWND control, std::u16string_view message) { errors[control] = message; }
  void ClearControlError(HWND control) { errors.erase(control); }
  std::map<HWND, std::u16string> errors;
};

class UnitCtrlTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(qmx::UnitPacket().LoadDefault());
    ASSERT_TRUE(qmx::RenderingPacket().LoadDefault());
  }
  void SetUp() override {
    ctrl.OwnerDialog = &owner;
    ctrl.Handle = reinterpret_cast<HWND>(0x1234);
    ctrl.SetUnitDefine({u"cm, -2, 0, 55.88"});
  }
  FakeDialog dialog;
  DialogControlErrors<FakeDialog> owner{dialog};
  TUnitCtrl ctrl;
};

TEST_F(UnitCtrlTest, ShowsTheValueInItsUnit) {
  ctrl.SetComboValue(2.54);
  EXPECT_EQ(ctrl.ComboEditText(), u"2.54");
  EXPECT_EQ(ctrl.Selector().Caption(), u"厘米");
  EXPECT_GE(ctrl.Selector().Items.size(), 2u);
}

TEST_F(UnitCtrlTest, RecordsAndClearsTheMessageOnTheDialog) {
  ctrl.EditTextTyped(u"99");
  ctrl.EditExit();
  ASSERT_EQ(dialog.errors.size(), 1u);
  EXPECT_EQ(dialog.errors[ctrl.Handle], u"Value should be between 0 厘米 and 55.88 厘米.");
  // Leaving an empty edit keeps the value and records the message again.
  dialog.errors.clear();
  ctrl.EditTextTyped(u"");
  ctrl.EditExit();
  EXPECT_EQ(dialog.errors.size(), 1u);
  ctrl.EditTextTyped(u"12");
  ctrl.EditExit();
  EXPECT_TRUE(dialog.errors.empty());
  EXPECT_DOUBLE_EQ(ctrl.ComboValue(), 12);
  EXPECT_EQ(ctrl.ComboEditText(), u"12");
}

TEST_F(UnitCtrlTest, LettersOtherThanCChangeNothing) {
  ctrl.SetComboValue(3);
  int unitChanges = 0;
  ctrl.OnUnitChange = [&] { ++unitChanges; };
  ctrl.Selector().SetItemIndex(1);
  std::u16string caption = ctrl.Selector().Caption();
  for (char16_t key : {u'x', u'C', u'm', u' '}) EXPECT_FALSE(ctrl.KeyPress(key));
  EXPECT_EQ(ctrl.Selector().Caption(), caption);
  EXPECT_EQ(ctrl.ComboEditText(), u"3");
  for (char16_t key : {u'5', u'.', u'-', char16_t{8}}) EXPECT_TRUE(ctrl.KeyPress(key));
  EXPECT_FALSE(ctrl.KeyPress(u'c'));
  EXPECT_EQ(ctrl.Selector().ItemIndex(), 0);
  EXPECT_EQ(ctrl.Selector().Caption(), ctrl.Selector().Items[0]);
  EXPECT_EQ(unitChanges, 1);
}

TEST_F(UnitCtrlTest, SpinsThroughTheLogic) {
  ctrl.SetComboValue(2);
  int before = 0, after = 0;
  ctrl.OnBeforeGoForward = [&] { ++before; };
  ctrl.OnGoForward = [&] { ++after; };
  ctrl.Edit().KeyDown(ComboKey::Up, false);
  EXPECT_GT(ctrl.ComboValue(), 2);
  EXPECT_EQ(before, 1);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(ctrl.ComboEditText(), ctrl.ComboText());
}

}  // namespace
}  // namespace shell

#include "shell/forms/shell_dialog.h"

namespace shell {
namespace {

class UnitDialog final : public TShellDialog {
 public:
  INT dialogId() const override { return 16385; }
};

// The unit edit on a real shell dialog: its message is the dialog's record
// for the control until a valid text leaves it again.
TEST_F(UnitCtrlTest, OnAShellDialog) {
  auto* form = new UnitDialog;
  DialogControlErrors<TShellDialog> errors(*form);
  TUnitCtrl edit;
  edit.OwnerDialog = &errors;
  edit.Handle = reinterpret_cast<HWND>(0x77);
  edit.SetUnitDefine({u"cm, -2, 0, 55.88"});
  edit.EditTextTyped(u"99");
  edit.EditExit();
  ASSERT_EQ(form->controlErrors().size(), 1u);
  EXPECT_EQ(form->controlErrors()[0].first, edit.Handle);
  EXPECT_EQ(form->controlErrors()[0].second, u"Value should be between 0 厘米 and 55.88 厘米.");
  edit.EditTextTyped(u"20");
  edit.EditExit();
  EXPECT_TRUE(form->controlErrors().empty());
  form->Release();
}

}  // namespace
}  // namespace shell
