#include "shell/actions/value_actions.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/base/com_ptr.h"
#include "platform/com/bstr.h"
#include "platform/com/variant.h"
#include "platform/user/message_box.h"
#include "shell/actions/action_error.h"
#include "shell/actions/name_tables.h"
#include "shell/app/message_box.h"
#include "shell/app/string_list.h"

namespace qmx {
namespace {

std::u16string trimmed(const std::u16string& text) {
  const size_t first = text.find_first_not_of(u" \t");
  if (first == std::u16string::npos) return {};
  return text.substr(first, text.find_last_not_of(u" \t") - first + 1);
}

std::u16string trimLeft(const std::u16string& text) {
  const size_t first = text.find_first_not_of(u" \t");
  return first == std::u16string::npos ? std::u16string() : text.substr(first);
}

std::u16string number(long long value) {
  const std::string text = std::to_string(value);
  return std::u16string(text.begin(), text.end());
}

std::string narrow(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

std::u16string replaceArgs(std::u16string pattern, std::initializer_list<std::u16string> args) {
  size_t at = 0;
  for (const std::u16string& arg : args) {
    at = pattern.find(u"%s", at);
    if (at == std::u16string::npos) break;
    pattern.replace(at, 2, arg);
    at += arg.size();
  }
  return pattern;
}

// Reads a hexadecimal start ('$', '#', "0x"): the value and where the digits
// stopped; false when the text has no such start.
bool readHex(const std::u16string& text, double& value, size_t& stop) {
  size_t start = 0;
  if (!text.empty() && (text[0] == u'$' || text[0] == u'#')) {
    start = 1;
  } else if (text.size() >= 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')) {
    start = 2;
  } else {
    return false;
  }
  value = 0;
  stop = start;
  for (; stop < text.size(); ++stop) {
    const char16_t c = text[stop];
    const int digit = c >= u'0' && c <= u'9'   ? c - u'0'
                      : c >= u'a' && c <= u'f' ? c - u'a' + 10
                      : c >= u'A' && c <= u'F' ? c - u'A' + 10
                                               : -1;
    if (digit < 0) break;
    value = value * 16 + digit;
  }
  return true;
}

// x scaled by 10^power, dividing for negative powers so that hundredths stay
// exact.
double scaleByDecades(double x, int power) {
  const double factor = std::pow(10.0, std::abs(power));
  return power < 0 ? x / factor : x * factor;
}

char16_t foldCase(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

int compareNoCase(const std::u16string& a, const std::u16string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const char16_t x = foldCase(a[i]);
    const char16_t y = foldCase(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int showMessage(const std::u16string& text, UINT flags) {
  if (Actions().MessageBox) return Actions().MessageBox(text, u"", flags);
  return shell::ShellMessageBox(text, u"", flags);
}

}  // namespace

// QTriggerAction, QUserAction, QGroupPopupAction -------------------------------------------

void QTriggerAction::GetPropertyValue(DWORD id, VARIANT* value, bool& unHandled) {
  if (id == QMX_PROP_VALUE) return putInteger(value, m_triggerValue);
  QCustomAction::GetPropertyValue(id, value, unHandled);
}

void QTriggerAction::SetPropertyValue(DWORD id, const VARIANT* value, bool& unHandled) {
  if (id == QMX_PROP_VALUE) return SetChecked(integerOf(value) == m_triggerValue);
  QCustomAction::SetPropertyValue(id, value, unHandled);
}

void QUserAction::GetPropertyValue(DWORD id, VARIANT* value, bool& unHandled) {
  if (OnGetProp) {
    bool notDone = false;
    OnGetProp(*this, id, value, notDone);
    if (!notDone) return;
  }
  QCustomAction::GetPropertyValue(id, value, unHandled);
}

void QUserAction::SetPropertyValue(DWORD id, const VARIANT* value, bool& unHandled) {
  if (OnSetProp) {
    bool notDone = false;
    OnSetProp(*this, id, const_cast<VARIANT*>(value), notDone);
    if (!notDone) return;
  }
  QCustomAction::SetPropertyValue(id, value, unHandled);
}

HRESULT QUserAction::TransferTargetProperty(const GUID* group, DWORD packedId, DWORD, VARIANT* value) {
  return QCustomAction::TransferTargetProperty(group, packedId, TransferParam, value);
}

void QGroupPopupAction::GetPropertyValue(DWORD id, VARIANT* value, bool& unHandled) {
  if (id == QMX_PROP_GROUPINDEX) return putInteger(value, m_groupValue);
  QPopupAction::GetPropertyValue(id, value, unHandled);
}

void QGroupPopupAction::SetPropertyValue(DWORD id, const VARIANT* value, bool& unHandled) {
  if (id == QMX_PROP_GROUPINDEX) {
    m_groupValue = integerOf(value);
    return;
  }
  QPopupAction::SetPropertyValue(id, value, unHandled);
}

// Integer value combo ---------------------------------------------------------------------------

QCustomIntValCmbAction::QCustomIntValCmbAction() {
  InitUpdateFilter();
  afterConstruction();
}

void QCustomIntValCmbAction::afterConstruction() { encodeText(); }

void QCustomIntValCmbAction::encodeText() {
  std::u16string text;
  FormatComboValue(text);
  changeText(text, true, true);
}

void QCustomIntValCmbAction::SetLimits(LONG minValue, LONG maxValue) {
  if (maxValue < minValue)
    throw EActionError("MinValue " + std::to_string(minValue) + " is larger than MaxValue " +
                       std::to_string(maxValue) + ". MinValue & MaxValue will be ignored.");
  m_min = minValue;
  m_max = maxValue;
  if (m_value < m_min) {
    SetComboValue(m_min);
  } else if (m_value > m_max) {
    SetComboValue(m_max);
  } else {
    encodeText();
  }
}

void QCustomIntValCmbAction::SetBaseStep(LONG step) {
  const long long range = static_cast<long long>(m_max) - m_min;
  if (step < 0 || step > range)
    throw EActionError("BaseStep " + std::to_string(step) + " should be between 0 and " + std::to_string(range) +
                       ". BaseStep will be automatic.");
  m_step = step;
}

bool QCustomIntValCmbAction::storeValue(LONG value) {
  if (value == m_value) return true;
  setLastError(u"");
  bool ok = true;
  CheckValue(value, ok);
  if (!ok) {
    ValueRejected(value);
    return false;
  }
  m_value = value;
  return true;
}

void QCustomIntValCmbAction::SetComboValue(LONG value) {
  if (storeValue(value)) encodeText();
}

void QCustomIntValCmbAction::CheckValue(LONG& value, bool& ok) { ok = value >= m_min && value <= m_max; }

void QCustomIntValCmbAction::ValueRejected(LONG) {
  if (LastError().empty())
    setLastError(replaceArgs(u"Value should be between %s and %s.", {number(m_min), number(m_max)}));
}

bool QCustomIntValCmbAction::DecodeText(const std::u16string& text, LONG& value) {
  const std::u16string s = trimmed(text);
  if (s.empty()) return false;
  double hex = 0;
  size_t stop = 0;
  if (readHex(s, hex, stop)) {
    value = static_cast<LONG>(static_cast<unsigned long long>(hex) & 0xFFFFFFFF);
    return true;
  }
  value = static_cast<LONG>(std::strtol(narrow(s).c_str(), nullptr, 10));
  return true;
}

bool QCustomIntValCmbAction::EncodeText(LONG value, std::u16string& text) {
  text = number(value);
  return true;
}

void QCustomIntValCmbAction::FormatComboValue(std::u16string& text) {
  if (!EncodeText(m_value, text)) throw EActionError("EncodeText(" + std::to_string(m_value) + ") fail!");
}

bool QCustomIntValCmbAction::ValidateText(std::u16string& text) {
  LONG value = 0;
  if (!DecodeText(text, value)) return false;
  if (!storeValue(value)) return false;
  if (m_recode) FormatComboValue(text);
  return true;
}

void QCustomIntValCmbAction::TextRejected(const std::u16string& text) {
  if (LastError().empty()) setLastError(u"\"" + text + u"\" is illegal integer text.");
}

bool QCustomIntValCmbAction::StepDown(bool checkOnly) {
  if (checkOnly) return m_value > m_min;
  if (m_value <= m_min) return false;
  SetComboValue(m_value > m_max ? m_max : static_cast<LONG>(std::max<long long>(m_min, 0LL + m_value - m_step)));
  return true;
}

bool QCustomIntValCmbAction::StepUp(bool checkOnly) {
  if (checkOnly) return m_value < m_max;
  if (m_value >= m_max) return false;
  SetComboValue(m_value < m_min ? m_min : static_cast<LONG>(std::min<long long>(m_max, 0LL + m_value + m_step)));
  return true;
}

void QCustomIntValCmbAction::GetPropertyValue(DWORD id, VARIANT* value, bool& unHandled) {
  if (id == QMX_PROP_VALUE) return putInteger(value, m_value);
  QCustomComboAction::GetPropertyValue(id, value, unHandled);
}

void QCustomIntValCmbAction::SetPropertyValue(DWORD id, const VARIANT* value, bool& unHandled) {
  if (id == QMX_PROP_VALUE) return SetComboValue(integerOf(value));
  QCustomComboAction::SetPropertyValue(id, value, unHandled);
}

// Real value combo ---------------------------------------------------------------------------

QCustomDblValCmbAction::QCustomDblValCmbAction() {
  InitUpdateFilter();
  m_define.OnChange = [this] { definitionsChanged(); };
  encodeText();
}

int QCustomDblValCmbAction::GetDot(int index, int unit) const {
  const TUnitDefineRecEx& item = m_define.Items(index);
  if (unit == item.DefUnit) return item.Dot;
  if (!item.Family) throw EActionError("DefUnit should be -1 while Family is nil.");
  const double ratio = item.Family->GetUnit(unit).A / item.Family->GetUnit(item.DefUnit).A;
  return item.Dot + static_cast<int>(std::floor(std::log10(ratio) + 1e-12));
}

void QCustomDblValCmbAction::selectUnit(int index, int unit) {
  const bool valid = index >= 0 && index < m_define.Count();
  if (index != m_familyIndex) {
    m_familyIndex = index;
    m_family = valid ? m_define.Items(index).Family : nullptr;
    m_unitIndex = INT_MIN;  // forgotten: the unit is taken afresh
    if (unit == -2) unit = -3;
  }
  if (unit == -3) unit = valid ? m_define.Items(index).DefUnit : -1;
  if (unit == -2) unit = m_unitIndex;
  if (unit != m_unitIndex) {
    m_unitIndex = unit;
    m_unitName = valid ? m_define.UnitNameOf(index, unit) : std::u16string();
  }
}

bool QCustomDblValCmbAction::SetValueEx(int index, bool skipValidation, double x) {
  if (x == m_value && index == m_familyIndex) return true;
  if (!skipValidation) {
    setLastError(u"");
    bool ok = true;
    CheckValue(x, index, ok);
    if (!ok) {
      ValueRejected(index, x);
      return false;
    }
  }
  m_value = x;
  selectUnit(index, -2);
  return true;
}

void QCustomDblValCmbAction::CheckValue(double& value, int index, bool& ok) {
  if (m_define.Count() == 0) {
    ok = true;
    return;
  }
  const TUnitDefineRecEx& item = m_define.Items(index);
  // As in the unit logic: less than 1e-9 of a limit beyond it is conversion
  // noise, and the value becomes the limit.
  const double low = std::isfinite(item.MinValue) ? std::abs(item.MinValue) * 1e-9 : 0;
  const double high = std::isfinite(item.MaxValue) ? std::abs(item.MaxValue) * 1e-9 : 0;
  ok = value >= item.MinValue - low && value <= item.MaxValue + high;
  if (ok) value = std::clamp(value, item.MinValue, item.MaxValue);
}

std::u16string QCustomDblValCmbAction::defaultUnitText(int index, double x) const {
  if (m_define.Count() == 0) return FormatGeneral(x);
  const TUnitDefineRecEx& item = m_define.Items(index);
  return FormatGeneral(RoundToDot(x, item.Dot)) + u" " + item.UnitName;
}

void QCustomDblValCmbAction::ValueRejected(int index, double value) {
  if (!LastError().empty()) return;
  if (m_define.Count() == 0) {
    setLastError(replaceArgs(u"%s is illegal floating value.", {FormatGeneral(value)}));
    return;
  }
  const TUnitDefineRecEx& item = m_define.Items(index);
  const bool low = std::isfinite(item.MinValue);
  const bool high = std::isfinite(item.MaxValue);
  if (low && high) {
    setLastError(replaceArgs(u"Value should be between %s and %s.",
                             {defaultUnitText(index, item.MinValue), defaultUnitText(index, item.MaxValue)}));
  } else if (low) {
    setLastError(replaceArgs(u"Value should be not less than %s.", {defaultUnitText(index, item.MinValue)}));
  } else if (high) {
    setLastError(replaceArgs(u"Value should be not greater than %s.", {defaultUnitText(index, item.MaxValue)}));
  } else {
    setLastError(replaceArgs(u"%s is illegal floating value.", {defaultUnitText(index, value)}));
  }
}

bool QCustomDblValCmbAction::DecodeText(const std::u16string& text, double& value, std::u16string& unitText) {
  const std::u16string s = trimmed(text);
  if (s.empty()) return false;
  size_t stop = 0;
  if (readHex(s, value, stop)) {
    unitText = trimLeft(s.substr(stop));
    return true;
  }
  size_t run = 0;
  while (run < s.size() && ((s[run] >= u'0' && s[run] <= u'9') || s[run] == u'+' || s[run] == u'-' || s[run] == u'.'))
    ++run;
  value = run == 0 ? 0.0 : std::strtod(narrow(s.substr(0, run)).c_str(), nullptr);
  unitText = trimLeft(s.substr(run));
  return true;
}

bool QCustomDblValCmbAction::EncodeText(double value, const std::u16string& unitText, std::u16string& text) {
  if (!std::isfinite(value)) return false;
  text = FormatGeneral(value);
  if (!unitText.empty()) text += u" " + unitText;
  return true;
}

void QCustomDblValCmbAction::FormatComboValue(std::u16string& text) {
  if (m_define.Count() == 0) {
    text = FormatGeneral(m_value);
    return;
  }
  const int index = m_familyIndex;
  const TUnitDefineRecEx& item = m_define.Items(index);
  int favourite = -1;
  if ((m_options & (uoUseFavorUnit | uoHideFavorUnitWDF)) && item.Family)
    favourite = FavorUnits().IndexOfFamily(item.Family);
  const int favouriteUnit = favourite >= 0 ? FavorUnits().Items(favourite).DefUnit : INT_MIN;
  int unit = m_unitIndex;
  if ((m_options & uoUseFavorUnit) && favourite >= 0) {
    unit = favouriteUnit;
  } else if (m_options & uoUseDefUnit) {
    unit = item.DefUnit;
  }
  double x = m_define.ConvertFromDefault(index, unit, m_value);
  std::u16string unitText = m_define.UnitNameOf(index, unit);
  if (index == 0 && (((m_options & uoHideFavorUnitWDF) && unit == favouriteUnit) ||
                     ((m_options & uoHideDefUnitWDF) && unit == item.DefUnit)))
    unitText.clear();
  if (m_options & uoRoundToDot) x = RoundToDot(x, GetDot(index, unit));
  if (!EncodeText(x, unitText, text)) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%f", x);
    throw EActionError(std::string("EncodeText(") + buffer + ", '" + narrow(unitText) + "') fail!");
  }
  selectUnit(index, unit);
}

void QCustomDblValCmbAction::encodeText() {
  std::u16string text;
  FormatComboValue(text);
  changeText(text, true, false);
}

bool QCustomDblValCmbAction::ValidateText(std::u16string& text) {
  double x = 0;
  std::u16string unitText;
  if (!DecodeText(text, x, unitText)) return false;
  int index = 0;
  int unit = -1;
  if (m_define.Count() == 0) {
    if (!unitText.empty()) return false;
  } else if (!unitText.empty()) {
    index = m_define.FindUnit(unitText, unit);
    if (index < 0) return false;
    x = m_define.ConvertToDefault(index, unit, x);
  } else {
    index = -1;
    if (m_options & uoUseFavorUnit) {
      for (int f = 0; f < FavorUnits().Count() && index < 0; ++f)
        if (const TUnitFamily* family = FavorUnits().Items(f).Family) index = m_define.IndexOfFamily(family);
    }
    if (index < 0) {
      if (!(m_options & uoUseDefUnit)) return false;
      index = 0;
    }
    unit = m_define.Items(index).DefUnit;
  }
  if (!SetValueEx(index, false, x)) return false;
  selectUnit(index, unit);
  if (m_options & uoRecodeTextWC) FormatComboValue(text);
  return true;
}

void QCustomDblValCmbAction::TextRejected(const std::u16string& text) {
  if (LastError().empty()) setLastError(u"\"" + text + u"\" is illegal floating text.");
}

void QCustomDblValCmbAction::SetComboValue(double value) {
  SetValueEx(m_familyIndex, false, value);
  encodeText();
}

void QCustomDblValCmbAction::SetFamilyIndex(int index) {
  if (index == m_familyIndex) return;
  if (index != 0 && (index < 0 || index >= m_define.Count())) throw EActionError("FamilyIndex out of range");
  if (SetValueEx(index, false, m_value)) encodeText();
}

void QCustomDblValCmbAction::SetOptions(TUnitOptionSet options) {
  if (options == m_options) return;
  m_options = options;
  encodeText();
}

bool QCustomDblValCmbAction::StepDown(bool checkOnly) {
  if (m_define.Count() == 0) return checkOnly;
  const TUnitDefineRecEx& item = m_define.Items(m_familyIndex);
  if (checkOnly) return m_value > item.MinValue;
  if (m_value <= item.MinValue) return false;
  const int unit = m_unitIndex == INT_MIN ? item.DefUnit : m_unitIndex;
  const double step = m_define.ConvertToDefault(m_familyIndex, unit, m_define.GetStep(m_familyIndex, unit));
  SetComboValue(m_value > item.MaxValue ? item.MaxValue : std::max(item.MinValue, m_value - step));
  return true;
}

bool QCustomDblValCmbAction::StepUp(bool checkOnly) {
  if (m_define.Count() == 0) return checkOnly;
  const TUnitDefineRecEx& item = m_define.Items(m_familyIndex);
  if (checkOnly) return m_value < item.MaxValue;
  if (m_value >= item.MaxValue) return false;
  const int unit = m_unitIndex == INT_MIN ? item.DefUnit : m_unitIndex;
  const double step = m_define.ConvertToDefault(m_familyIndex, unit, m_define.GetStep(m_familyIndex, unit));
  SetComboValue(m_value < item.MinValue ? item.MinValue : std::min(item.MaxValue, m_value + step));
  return true;
}

void QCustomDblValCmbAction::definitionsChanged() {
  int unit = -1;
  int index = m_define.FindUnit(m_unitName, unit);
  const int previous = m_familyIndex;
  m_familyIndex = INT_MIN;  // forces the unit to be taken afresh
  if (index < 0 && m_family && (index = m_define.IndexOfFamily(m_family)) >= 0) {
    unit = -3;
  } else if (index < 0) {
    index = 0;
    unit = -3;
  }
  (void)previous;
  selectUnit(index, unit);
  if (m_define.Count() > 0) {
    double value = m_value;
    bool ok = true;
    CheckValue(value, m_familyIndex, ok);
    if (!ok) {
      const TUnitDefineRecEx& item = m_define.Items(m_familyIndex);
      m_value = m_value < item.MinValue ? item.MinValue : item.MaxValue;
    }
  }
  encodeText();
}

void QCustomDblValCmbAction::GetPropertyValue(DWORD id, VARIANT* value, bool& unHandled) {
  if (id == QMX_PROP_VALUE) {
    const int dot = m_define.Count() == 0 ? 0 : m_define.Items(m_familyIndex).Dot;
    const double scaled = std::nearbyint(scaleByDecades(m_value, -dot));
    if (!(scaled >= INT_MIN && scaled <= INT_MAX)) {
      char buffer[96];
      std::snprintf(buffer, sizeof buffer, "GetProp ($%8.8x) Value (%f) out of int32 range.",
                    static_cast<unsigned>(id), m_value);
      throw EActionError(buffer);
    }
    return putInteger(value, static_cast<LONG>(scaled));
  }
  if (id == QMX_PROP_FAMILYINDEX) return putInteger(value, m_familyIndex);
  QCustomComboAction::GetPropertyValue(id, value, unHandled);
}

void QCustomDblValCmbAction::SetPropertyValue(DWORD id, const VARIANT* value, bool& unHandled) {
  if (id == QMX_PROP_VALUE) {
    const int dot = m_define.Count() == 0 ? 0 : m_define.Items(m_familyIndex).Dot;
    return SetComboValue(scaleByDecades(integerOf(value), dot));
  }
  if (id == QMX_PROP_FAMILYINDEX) return SetFamilyIndex(integerOf(value));
  QCustomComboAction::SetPropertyValue(id, value, unHandled);
}

// Map ------------------------------------------------------------------------------------------

int TDblMapDefine::IndexOf(const std::u16string& name) const {
  auto it = std::lower_bound(m_pairs.begin(), m_pairs.end(), name,
                             [](const auto& pair, const std::u16string& key) { return compareNoCase(pair.first, key) < 0; });
  return it != m_pairs.end() && compareNoCase(it->first, name) == 0 ? static_cast<int>(it - m_pairs.begin()) : -1;
}

void TDblMapDefine::Set(const std::u16string& name, double value) {
  auto it = std::lower_bound(m_pairs.begin(), m_pairs.end(), name,
                             [](const auto& pair, const std::u16string& key) { return compareNoCase(pair.first, key) < 0; });
  if (it != m_pairs.end() && compareNoCase(it->first, name) == 0) {
    it->second = value;
  } else {
    m_pairs.insert(it, {name, value});
  }
}

double TDblMapDefine::ValueOf(const std::u16string& name) const {
  const int index = IndexOf(name);
  return index < 0 ? std::numeric_limits<double>::quiet_NaN() : Value(index);
}

int TDblMapDefine::IndexOfLargestBelow(double x) const {
  int found = -1;
  for (int i = 0; i < Count(); ++i)
    if (Value(i) < x && (found < 0 || Value(i) > Value(found))) found = i;
  return found;
}

int TDblMapDefine::IndexOfSmallestAbove(double x) const {
  int found = -1;
  for (int i = 0; i < Count(); ++i)
    if (Value(i) > x && (found < 0 || Value(i) < Value(found))) found = i;
  return found;
}

int TDblMapDefine::LastIndexOfValue(double x) const {
  for (int i = Count() - 1; i >= 0; --i)
    if (Value(i) == x) return i;
  return -1;
}

std::vector<std::u16string> TDblMapDefine::SaveToStrings() const {
  std::vector<std::u16string> lines;
  for (const auto& [name, value] : m_pairs) {
    std::u16string line = name;
    if (std::any_of(name.begin(), name.end(), [](char16_t c) { return c <= u' ' || c == u'"' || c == u','; })) {
      line = u"\"";
      for (char16_t c : name) {
        if (c == u'"') line += u'"';
        line += c;
      }
      line += u"\"";
    }
    if (value != 0) line += u", " + FormatGeneral(value);
    lines.push_back(line);
  }
  return lines;
}

void TDblMapDefine::LoadFromStrings(const std::vector<std::u16string>& lines) {
  Clear();
  for (const std::u16string& line : lines) {
    std::u16string name;
    size_t i = 0;
    const std::u16string s = trimLeft(line);
    if (!s.empty() && s[0] == u'"') {
      for (i = 1; i < s.size(); ++i) {
        if (s[i] == u'"') {
          if (i + 1 < s.size() && s[i + 1] == u'"') {
            name += u'"';
            ++i;
            continue;
          }
          ++i;
          break;
        }
        name += s[i];
      }
    } else {
      i = std::min(s.find(u','), s.size());
      name = trimmed(s.substr(0, i));
    }
    const size_t comma = s.find(u',', i);
    double value = 0;
    if (comma != std::u16string::npos && !ParseFloatText(s.substr(comma + 1), value)) value = 0;
    Set(name, value);
  }
}

void QCustomDblMapCmbAction::FormatComboValue(std::u16string& text) {
  const int index = m_map.LastIndexOfValue(ComboValue());
  if (index >= 0) {
    text = m_map.Name(index);
    return;
  }
  QCustomDblValCmbAction::FormatComboValue(text);
}

bool QCustomDblMapCmbAction::ValidateText(std::u16string& text) {
  const int index = m_map.IndexOf(trimmed(text));
  if (index < 0) return QCustomDblValCmbAction::ValidateText(text);
  if (!SetValueEx(0, false, m_map.Value(index))) return false;
  if (Options() & uoRecodeTextWC) FormatComboValue(text);
  return true;
}

void QCustomDblMapCmbAction::CheckValue(double& value, int index, bool& ok) {
  QCustomDblValCmbAction::CheckValue(value, index, ok);
  if (!ok && index == 0 && m_map.LastIndexOfValue(value) >= 0) ok = true;
}

bool QCustomDblMapCmbAction::StepDown(bool checkOnly) {
  if (QCustomDblValCmbAction::StepDown(true)) return QCustomDblValCmbAction::StepDown(checkOnly);
  const int below = m_map.IndexOfLargestBelow(ComboValue());
  if (below < 0 || FamilyIndex() != 0) return false;
  if (!checkOnly) SetComboValue(m_map.Value(below));
  return true;
}

bool QCustomDblMapCmbAction::StepUp(bool checkOnly) {
  if (QCustomDblValCmbAction::StepUp(true)) return QCustomDblValCmbAction::StepUp(checkOnly);
  const int above = m_map.IndexOfSmallestAbove(ComboValue());
  if (above < 0 || FamilyIndex() != 0) return false;
  if (!checkOnly) SetComboValue(m_map.Value(above));
  return true;
}

// Zoom -----------------------------------------------------------------------------------------

bool QCustomZoomCmbAction::ValidateText(std::u16string& text) {
  if (!Enabled()) return true;
  // A number with an optional percent sign: digits with at most one point
  // and at least one digit, blanks around.
  std::u16string body = trimmed(text);
  if (!body.empty() && body.back() == u'%') body = trimmed(body.substr(0, body.size() - 1));
  const size_t point = body.find(u'.');
  const bool numeric = !body.empty() && body.find_first_not_of(u"0123456789.") == std::u16string::npos &&
                       body.find(u'.', point == std::u16string::npos ? body.size() : point + 1) == std::u16string::npos &&
                       body.find_first_of(u"0123456789") != std::u16string::npos;
  if (numeric) {
    long long value = 0;
    for (size_t i = 0; i < std::min(point, body.size()) && value < 1000000000; ++i) value = value * 10 + (body[i] - u'0');
    if (point != std::u16string::npos && point + 1 < body.size() && body[point + 1] >= u'5') ++value;
    if (SetValueEx(0, false, static_cast<double>(value))) text = FormatGeneral(static_cast<double>(value)) + u"%";
    return true;
  }
  const int index = MapDefine().IndexOf(trimmed(text));
  if (index >= 0) {
    SetValueEx(0, false, MapDefine().Value(index));
  } else {
    showMessage(u"度量单位无效。", MB_ICONWARNING);
  }
  return true;
}

void QCustomZoomCmbAction::GetPropertyValue(DWORD id, VARIANT* value, bool& unHandled) {
  if (id == QMX_PROP_VALUE) return putInteger(value, static_cast<LONG>(std::lround(ComboValue())));
  if (id == QMX_PROP_MAPVALUES) {
    auto* strings = new shell::TROStringsAdapter();
    for (const std::u16string& line : MapDefine().SaveToStrings()) strings->list().Add(line);
    VariantClear(value);
    value->vt = VT_UNKNOWN;
    value->punkVal = strings;
    return;
  }
  QCustomDblMapCmbAction::GetPropertyValue(id, value, unHandled);
}

void QCustomZoomCmbAction::SetPropertyValue(DWORD id, const VARIANT* value, bool& unHandled) {
  if (id == QMX_PROP_VALUE) return SetComboValue(integerOf(value));
  if (id == QMX_PROP_MAPVALUES) {
    IUnknown* object = value && value->vt == VT_UNKNOWN ? value->punkVal : nullptr;
    platform::ComPtr<IROStrings> strings;
    if (!object || FAILED(object->QueryInterface(IID_IROStrings, strings.putVoid()))) return;
    LONG count = 0;
    strings->GetCount(&count);
    std::vector<std::u16string> lines;
    for (LONG i = 0; i < count; ++i) {
      BSTR item = nullptr;
      if (SUCCEEDED(strings->GetItem(i, &item)) && item) lines.emplace_back(item, SysStringLen(item));
      SysFreeString(item);
    }
    MapDefine().LoadFromStrings(lines);
    return;
  }
  QCustomDblMapCmbAction::SetPropertyValue(id, value, unHandled);
  if (id == QMX_PROP_ENABLED && !Enabled()) changeText(u"", true, false);
}

// Font size and font name ----------------------------------------------------------------------

QFontSizeCmbAction::QFontSizeCmbAction() {
  SetLimits(20, 32760);
  SetComboItems({u"8", u"9", u"10", u"12", u"14", u"16", u"18", u"20", u"24", u"28", u"32",
                 u"36", u"40", u"44", u"48", u"54", u"60", u"66", u"72", u"80", u"88", u"96"});
}

bool QFontSizeCmbAction::DecodeText(const std::u16string& text, LONG& value) {
  int size = 0;
  if (!TextToFontSize(trimmed(text), size)) return false;
  value = size;
  return true;
}

bool QFontSizeCmbAction::EncodeText(LONG value, std::u16string& text) { return FontSizeToText(value, text); }

void QFontSizeCmbAction::GetPropertyValue(DWORD id, VARIANT* value, bool& unHandled) {
  if (id == QMX_PROP_VALUE && ComboText().empty()) return putInteger(value, kNoUniformSize);
  QCustomIntValCmbAction::GetPropertyValue(id, value, unHandled);
}

void QFontSizeCmbAction::SetPropertyValue(DWORD id, const VARIANT* value, bool& unHandled) {
  if (id == QMX_PROP_VALUE && integerOf(value) == kNoUniformSize) {
    changeText(u"", true, false);
    return;
  }
  if (id == QMX_PROP_ENABLED && integerOf(value) == 0) changeText(u"", true, false);
  QCustomIntValCmbAction::SetPropertyValue(id, value, unHandled);
}

bool QFontNameCmbAction::ValidateText(std::u16string& text) {
  if (!text.empty() && std::find(m_names1.begin(), m_names1.end(), text) == m_names1.end() &&
      std::find(m_names2.begin(), m_names2.end(), text) == m_names2.end())
    m_names2.push_back(text);
  return true;
}

}  // namespace qmx
