#include "shell/controls/integer_edit.h"

#include <algorithm>
#include <cstdio>

#include "shell/controls/format_util.h"

namespace shell {

namespace {

std::u16string intText(long long value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%lld", value);
  return std::u16string(buffer, buffer + std::char_traits<char>::length(buffer));
}

bool readInt(const std::u16string& text, int& value) { return FormatUtil().TryTextToInt(text, value); }

int clampInt(long long v) {
  return static_cast<int>(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

int TIntegerComboEdit::Value() const {
  int v = 0;
  if (!readInt(Text(), v)) v = DefaultValue;
  return std::max(MinValue, std::min(v, MaxValue));
}

void TIntegerComboEdit::SetValue(int value) { SetText(intText(value)); }

bool TIntegerComboEdit::AcceptsKey(char16_t key) {
  return key == 8 || key == 13 || key == u'+' || key == u'-' || (key >= u'0' && key <= u'9');
}

void TIntegerComboEdit::DoGoBackward() {
  long long v = (static_cast<long long>(Value()) - 1) / m_increment * m_increment;
  SetValue(clampInt(std::max<long long>(v, MinValue)));
  SelectAll();
  TComboEdit::DoGoBackward();
}

void TIntegerComboEdit::DoGoForward() {
  long long v = static_cast<long long>(Value()) / m_increment * m_increment + m_increment;
  SetValue(clampInt(std::min<long long>(v, MaxValue)));
  SelectAll();
  TComboEdit::DoGoForward();
}

void TIntComboEdit::SetTextValue(int value) {
  value = std::max(m_min, std::min(value, m_max));
  if (value == m_value && !Text().empty()) return;
  m_value = value;
  SetText(intText(value));
}

void TIntComboEdit::SetMaxValue(int value) {
  if (value == m_max) return;
  m_max = value;
  if (m_value > value) SetTextValue(value);
}

void TIntComboEdit::SetMinValue(int value) {
  if (value == m_min) return;
  m_min = value;
  if (m_value < value) SetTextValue(value);
}

void TIntComboEdit::step(int direction) {
  if (Text().empty() && SpaceToValue != svDef) {
    int target = m_min;
    if (direction > 0 && SpaceToValue == svMinvalueAdd1) target = clampInt(static_cast<long long>(m_min) + 1);
    m_value = target - 1;  // so the text is written even when the value is unchanged
    SetTextValue(target);
    return;
  }
  int typed = 0;
  if (!Text().empty() && readInt(Text(), typed)) SetTextValue(typed);
  SetTextValue(clampInt(static_cast<long long>(m_value) + static_cast<long long>(direction) * m_increment));
}

void TIntComboEdit::DoGoForward() {
  TComboEdit::DoGoForward();
  step(+1);
}

void TIntComboEdit::DoGoBackward() {
  TComboEdit::DoGoBackward();
  step(-1);
}

void TIntComboEdit::Exit() {
  int v = 0;
  if (!readInt(Text(), v)) {
    m_error = u"\"" + Text() + u"\" is illegal integer text.";
  } else if (v < m_min || v > m_max) {
    m_error = u"Value should be between " + intText(m_min) + u" and " + intText(m_max) + u".";
  } else {
    SetTextValue(v);
    m_error.clear();
  }
}

}  // namespace shell
