#pragma once

// Integer edits with spin buttons and limits. TIntegerComboEdit reads its
// value from the text (DefaultValue when the text is not a number, then
// clamped) and steps to multiples of Increment. TIntComboEdit keeps a value
// within its limits, fills an empty text on a spin as SpaceToValue says
// and validates its text when the focus leaves. Increment is at least 1:
// the steps divide by it.

#include <string>

#include "shell/controls/combo_ctrl.h"

namespace shell {

class TIntegerComboEdit : public TComboEdit {
 public:
  using TComboEdit::TComboEdit;
  int MaxValue = 100;
  int MinValue = 0;
  int DefaultValue = 0;
  int Increment() const { return m_increment; }
  void SetIncrement(int value) { m_increment = value < 1 ? 1 : value; }

  int Value() const;
  // Writes the number as text, without clamping.
  void SetValue(int value);
  // False for a key the edit discards.
  static bool AcceptsKey(char16_t key);

 protected:
  void DoGoForward() override;
  void DoGoBackward() override;

 private:
  int m_increment = 1;
};

enum TSpaceToValueMode { svMinvalue, svMinvalueAdd1, svDef };

class TIntComboEdit : public TComboEdit {
 public:
  using TComboEdit::TComboEdit;
  TSpaceToValueMode SpaceToValue = svDef;

  int TextValue() const { return m_value; }
  void SetTextValue(int value);
  int MaxValue() const { return m_max; }
  void SetMaxValue(int value);
  int MinValue() const { return m_min; }
  void SetMinValue(int value);
  int Increment() const { return m_increment; }
  void SetIncrement(int value) { m_increment = value < 1 ? 1 : value; }
  // Empty while the last exit found the text valid.
  const std::u16string& ErrorText() const { return m_error; }
  // The focus leaves the control.
  void Exit();

 protected:
  void DoGoForward() override;
  void DoGoBackward() override;

 private:
  void step(int direction);
  int m_value = 0, m_min = 0, m_max = 100, m_increment = 1;
  std::u16string m_error;
};

}  // namespace shell
