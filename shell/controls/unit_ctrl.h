#pragma once

// TUnitCtrl: a number edit with spin buttons and a unit selector beside it,
// driven by the unit logic. Validation never raises: the logic keeps the
// first message since its value was set, and leaving the control records
// it with the owning dialog (or shows it, or ignores it, as ErrorHandler
// says). Text written back from the logic goes into the edit with its
// change event detached.

#include <functional>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "shell/actions/units.h"
#include "shell/controls/combo_ctrl.h"
#include "shell/controls/label_combo.h"

namespace shell {

// The list of control errors of a shell dialog.
class ControlErrorList {
 public:
  virtual ~ControlErrorList() = default;
  virtual void SetControlError(HWND control, std::u16string_view message) = 0;
  virtual void ClearControlError(HWND control) = 0;
};

// Binds a dialog class with SetControlError/ClearControlError (the shell
// dialog) as a unit edit's owner without linking it here.
template <typename Dialog>
class DialogControlErrors final : public ControlErrorList {
 public:
  explicit DialogControlErrors(Dialog& dialog) : m_dialog(dialog) {}
  void SetControlError(HWND control, std::u16string_view message) override {
    m_dialog.SetControlError(control, message);
  }
  void ClearControlError(HWND control) override { m_dialog.ClearControlError(control); }

 private:
  Dialog& m_dialog;
};

enum TErrorHandler { ehNone, ehShowErrorOnExit, ehAddErrorToDialog };

class TCustomUnitCtrl {
 public:
  TCustomUnitCtrl();
  virtual ~TCustomUnitCtrl() = default;
  TCustomUnitCtrl(const TCustomUnitCtrl&) = delete;
  TCustomUnitCtrl& operator=(const TCustomUnitCtrl&) = delete;

  TLabelComboBox& Selector() { return m_selector; }
  TComboEdit& Edit() { return m_edit; }
  qmx::TUnitLogic& Logic() { return m_logic; }

  bool CanReversed = false;
  int LabelWidth = 20;
  int EditWidth() const { return m_editWidth; }
  void SetEditWidth(int width) { m_editWidth = width; }
  // Left edge of the unit selector: the edit's width plus 3.
  int SelectorLeft() const { return m_editWidth + 3; }

  std::u16string ComboText() const { return m_logic.Text(); }
  void SetComboText(const std::u16string& text);
  double ComboValue() const { return m_logic.Value(); }
  void SetComboValue(double value);
  int FamilyIndex() const { return m_logic.FamilyIndex(); }
  void SetFamilyIndex(int index);
  void SetUnitOptions(qmx::TUnitOptionSet options);
  // Reads the streamed definitions, then shows the value in their unit.
  void SetUnitDefine(const std::vector<std::u16string>& items);
  const std::u16string& ComboEditText() const { return m_edit.Text(); }
  void SetComboEditText(const std::u16string& text) { m_edit.SetTextSilently(text); }
  std::u16string GetErrorText() const { return m_logic.ErrorText(); }
  bool Enabled() const { return m_edit.Enabled(); }
  void SetEnabled(bool value) { m_edit.SetEnabled(value); }

  std::function<void()> OnGoBackward, OnGoForward, OnBeforeGoBackward, OnBeforeGoForward, OnComboEditEnter,
      OnComboEditExit, OnComboEditChange, OnUnitChange;

  // Input from the number edit. KeyPress answers whether the character goes
  // on into the edit.
  bool KeyPress(char16_t key);
  void EditEnter();
  virtual void EditExit();
  // The user typed into the edit.
  void EditTextTyped(const std::u16string& text);

 protected:
  void refresh();
  void unitChanged();
  void fillUnits();
  virtual void ComboEditChange() {
    if (OnComboEditChange) OnComboEditChange();
  }

 private:
  void spinDown();
  void spinUp();

  TLabelComboBox m_selector;
  TComboEdit m_edit;
  qmx::TUnitLogic m_logic;
  std::vector<std::u16string> m_unitNames;  // unit name of each selector item
  int m_editWidth = 60;
  bool m_settingUnit = false;
};

class TUnitCtrl : public TCustomUnitCtrl {
 public:
  TErrorHandler ErrorHandler = ehAddErrorToDialog;
  bool AutoUpdateText = true;
  // The shell dialog that owns the control, and the control's window.
  ControlErrorList* OwnerDialog = nullptr;
  HWND Handle = nullptr;
  // Shows a message with the shell message box (no caption, OK).
  std::function<void(const std::u16string&)> ShowMessage;

  void EditExit() override;
};

}  // namespace shell
