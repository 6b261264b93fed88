#include "shell/actions/units.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "shell/actions/action_error.h"

namespace qmx {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

char16_t foldCase(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

bool sameNoCase(const std::u16string& a, const std::u16string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char16_t x, char16_t y) { return foldCase(x) == foldCase(y); });
}

std::u16string trim(const std::u16string& text) {
  const size_t first = text.find_first_not_of(u" \t");
  if (first == std::u16string::npos) return {};
  return text.substr(first, text.find_last_not_of(u" \t") - first + 1);
}

std::u16string fromAscii(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// Splits "name=value" (the name and value trimmed); false without '='.
bool splitLine(const std::u16string& line, std::u16string& name, std::u16string& value) {
  const size_t equals = line.find(u'=');
  if (equals == std::u16string::npos) return false;
  name = trim(line.substr(0, equals));
  value = trim(line.substr(equals + 1));
  return true;
}

double numberOr(const std::u16string& text, double fallback) {
  double value = 0;
  return ParseFloatText(text, value) ? value : fallback;
}

// A comma text: fields separated by ',', blanks around them dropped, a field
// in double quotes taken as written (doubled quotes are one).
std::vector<std::u16string> splitCommaText(const std::u16string& text) {
  std::vector<std::u16string> fields;
  size_t i = 0;
  while (true) {
    while (i < text.size() && text[i] == u' ') ++i;
    std::u16string field;
    if (i < text.size() && text[i] == u'"') {
      ++i;
      while (i < text.size()) {
        if (text[i] == u'"') {
          if (i + 1 < text.size() && text[i + 1] == u'"') {
            field += u'"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        field += text[i++];
      }
      while (i < text.size() && text[i] != u',') ++i;
    } else {
      const size_t comma = text.find(u',', i);
      field = trim(text.substr(i, comma == std::u16string::npos ? std::u16string::npos : comma - i));
      i = comma == std::u16string::npos ? text.size() : comma;
    }
    fields.push_back(field);
    if (i >= text.size()) break;
    ++i;  // the comma
  }
  return fields;
}

std::u16string quoteName(const std::u16string& name) {
  const bool quote = std::any_of(name.begin(), name.end(), [](char16_t c) { return c <= u' ' || c == u'"' || c == u','; });
  if (!quote) return name;
  std::u16string text = u"\"";
  for (char16_t c : name) {
    if (c == u'"') text += u'"';
    text += c;
  }
  return text + u"\"";
}

bool sameRec(const TUnitDefineRecEx& a, const TUnitDefineRecEx& b) {
  return a.Family == b.Family && a.DefUnit == b.DefUnit && a.UnitName == b.UnitName && a.Dot == b.Dot &&
         a.MinValue == b.MinValue && a.MaxValue == b.MaxValue && a.Step == b.Step;
}

}  // namespace

double RoundToDot(double value, int dot) {
  const double scale = std::pow(10.0, std::abs(dot));
  if (dot < 0) return std::nearbyint(value * scale) / scale;
  return std::nearbyint(value / scale) * scale;
}

bool ParseFloatText(const std::u16string& text, double& value) {
  const std::u16string trimmed = trim(text);
  if (trimmed.empty()) return false;
  std::string ascii;
  bool digit = false;
  for (char16_t c : trimmed) {
    if (!((c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.' || c == u'e' || c == u'E')) return false;
    digit |= c >= u'0' && c <= u'9';
    ascii += static_cast<char>(c);
  }
  if (!digit) return false;
  char* end = nullptr;
  const double parsed = std::strtod(ascii.c_str(), &end);
  if (end != ascii.c_str() + ascii.size() || !std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

std::u16string FormatGeneral(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.15g", value == 0 ? 0.0 : value);
  return fromAscii(buffer);
}

// TNotifyHook ---------------------------------------------------------------------

void TNotifyHook::Add(Code code, void* object) { m_handlers.push_back({code, object}); }

bool TNotifyHook::Remove(Code code, void* object) {
  auto it = std::find_if(m_handlers.begin(), m_handlers.end(),
                         [&](const Handler& h) { return h.code == code && h.object == object; });
  if (it == m_handlers.end()) return false;
  m_handlers.erase(it);
  return true;
}

void TNotifyHook::Notify(void* sender) {
  if (m_lock > 0) {
    if (std::find(m_pending.begin(), m_pending.end(), sender) == m_pending.end()) m_pending.push_back(sender);
    return;
  }
  // A handler may register or remove handlers: walk a copy.
  const std::vector<Handler> handlers = m_handlers;
  for (auto it = handlers.rbegin(); it != handlers.rend(); ++it) it->code(it->object, sender);
}

void TNotifyHook::Unlock() {
  if (m_lock == 0 || --m_lock > 0) return;
  const std::vector<void*> pending = std::move(m_pending);
  m_pending.clear();
  for (void* sender : pending) Notify(sender);
}

// TUnitFamily ---------------------------------------------------------------------

int TUnitFamily::AddUnit(const std::u16string& name, double a, double b) {
  if (a == 0) throw EActionError("A cannot be 0");
  int index = IndexOf(name);
  if (index >= 0) {
    TUnitRec& unit = m_units[static_cast<size_t>(index)];
    if (unit.A == a && unit.B == b) return index;
    unit.A = a;
    unit.B = b;
  } else {
    m_units.push_back({name, a, b});
    index = Count() - 1;
  }
  m_hook.Notify(this);
  return index;
}

void TUnitFamily::Clear() {
  if (m_units.empty()) return;
  m_units.clear();
  m_hook.Notify(this);
}

void TUnitFamily::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  m_units.erase(m_units.begin() + index);
  m_hook.Notify(this);
}

int TUnitFamily::IndexOf(const std::u16string& name) const {
  for (int i = 0; i < Count(); ++i)
    if (sameNoCase(m_units[static_cast<size_t>(i)].Name, name)) return i;
  return -1;
}

double TUnitFamily::Convert(int from, int to, double x) const {
  if (from == to) return x;
  const TUnitRec& f = m_units.at(static_cast<size_t>(from));
  const TUnitRec& t = m_units.at(static_cast<size_t>(to));
  return (x - f.B) / f.A * t.A + t.B;
}

void TUnitFamily::LoadFromStrings(const std::vector<std::u16string>& lines) {
  m_hook.Lock();
  try {
    Clear();
    for (const std::u16string& line : lines) {
      std::u16string name, value;
      if (!splitLine(line, name, value) || name.empty()) continue;
      const size_t comma = value.find(u',');
      const std::u16string aText = trim(value.substr(0, comma));
      const std::u16string bText = comma == std::u16string::npos ? std::u16string() : trim(value.substr(comma + 1));
      AddUnit(name, aText.empty() ? 1.0 : numberOr(aText, 0.0), bText.empty() ? 0.0 : numberOr(bText, 0.0));
    }
  } catch (...) {
    m_hook.Unlock();
    throw;
  }
  m_hook.Unlock();
}

// TUnitPacket ---------------------------------------------------------------------

TUnitPacket::~TUnitPacket() = default;

void TUnitPacket::familyChanged(void* packet, void* sender) { static_cast<TUnitPacket*>(packet)->Changed(sender); }

TUnitFamily* TUnitPacket::AddFamily(const std::u16string& name) {
  m_families.push_back(std::make_unique<TUnitFamily>(name));
  TUnitFamily* family = m_families.back().get();
  family->Hook().Add(&TUnitPacket::familyChanged, this);
  m_hook.Notify(this);
  return family;
}

void TUnitPacket::DeleteFamily(int index) {
  if (index < 0 || index >= Count()) return;
  m_families.erase(m_families.begin() + index);
  m_hook.Notify(this);
}

void TUnitPacket::Clear() {
  if (m_families.empty()) return;
  m_families.clear();
  m_hook.Notify(this);
}

TUnitFamily* TUnitPacket::FindFamily(const std::u16string& name) const {
  for (const auto& family : m_families)
    if (family->Name() == name) return family.get();
  return nullptr;
}

TUnitFamily* TUnitPacket::FindUnit(const std::u16string& name, int& unitIndex) const {
  for (const auto& family : m_families) {
    unitIndex = family->IndexOf(name);
    if (unitIndex >= 0) return family.get();
  }
  unitIndex = -1;
  return nullptr;
}

namespace {

struct BuiltInFamily {
  const char16_t* name;
  std::vector<std::u16string> units;
  std::vector<std::u16string> texts;
};

// The built-in families. The lengths other than the point are added with
// their exact factors (72 points to the inch) by LoadDefault.
const std::vector<BuiltInFamily>& builtInFamilies() {
  static const std::vector<BuiltInFamily> families = {
      {u"设备单位",
       {u"pt="},
       {u"pt=磅;p", u"in=英寸;i", u"cm=厘米;c", u"mm=毫米;m"}},
      {u"百分比", {u"%="}, {u"%=%"}},
      {u"字符", {u"ch="}, {u"ch=字符"}},
      {u"角度", {u" °="}, {u"°="}},
      {u"行单位", {u"line ="}, {u"line = 行"}},
      {u"自动单位", {u"auto ="}, {u"auto = 自动"}},
      {u"倍", {u"multiple ="}, {u"multiple = 倍"}},
  };
  return families;
}

}  // namespace

bool TUnitPacket::LoadDefault() {
  m_hook.Lock();
  bool ok = true;
  try {
    for (const BuiltInFamily& builtIn : builtInFamilies()) {
      TUnitFamily* family = FindFamily(builtIn.name);
      if (!family) family = AddFamily(builtIn.name);
      family->LoadFromStrings(builtIn.units);
      if (family->Name() == u"设备单位") {
        family->AddUnit(u"in", 1.0 / 72.0);
        family->AddUnit(u"cm", 2.54 / 72.0);
        family->AddUnit(u"mm", 25.4 / 72.0);
      }
    }
  } catch (...) {
    ok = false;
  }
  m_hook.Unlock();
  return ok;
}

// Renderings ---------------------------------------------------------------------

int TFamilyRendering::IndexOf(const std::u16string& name) const {
  for (size_t i = 0; i < m_records.size(); ++i)
    if (m_records[i].Name == name) return static_cast<int>(i);
  return -1;
}

int TFamilyRendering::SetUnit(const std::u16string& name, const std::u16string& text, char16_t key) {
  int index = IndexOf(name);
  if (index < 0) {
    m_records.push_back({name, text, key});
    return static_cast<int>(m_records.size()) - 1;
  }
  m_records[static_cast<size_t>(index)].Text = text;
  m_records[static_cast<size_t>(index)].Key = key;
  return index;
}

void TFamilyRendering::LoadFromStrings(const std::vector<std::u16string>& lines) {
  for (const std::u16string& line : lines) {
    std::u16string name, value;
    if (!splitLine(line, name, value) || name.empty()) continue;
    const size_t semicolon = value.find(u';');
    std::u16string text = trim(value.substr(0, semicolon));
    const std::u16string key = semicolon == std::u16string::npos ? std::u16string() : trim(value.substr(semicolon + 1));
    if (text.empty()) text = name;
    SetUnit(name, text, key.empty() ? u'\0' : key[0]);
  }
}

TFamilyRendering* TRenderingPacket::AddFamily(const std::u16string& name) {
  m_families.push_back(std::make_unique<TFamilyRendering>(name));
  return m_families.back().get();
}

TFamilyRendering* TRenderingPacket::FindFamily(const std::u16string& name) const {
  for (const auto& family : m_families)
    if (family->Name() == name) return family.get();
  return nullptr;
}

const TRenderingRec* TRenderingPacket::FindUnit(const std::u16string& name) const {
  for (const auto& family : m_families)
    if (int index = family->IndexOf(name); index >= 0) return &family->Records()[static_cast<size_t>(index)];
  return nullptr;
}

bool TRenderingPacket::LoadDefault() {
  for (const BuiltInFamily& builtIn : builtInFamilies()) {
    TFamilyRendering* family = FindFamily(builtIn.name);
    if (!family) family = AddFamily(builtIn.name);
    family->LoadFromStrings(builtIn.texts);
  }
  return true;
}

// Program-wide objects -------------------------------------------------------------

TUnitPacket& UnitPacket() {
  static TUnitPacket packet;
  return packet;
}

TRenderingPacket& RenderingPacket() {
  static TRenderingPacket packet;
  return packet;
}

TUnitDefineEx& FavorUnits() {
  static TUnitDefineEx* favourites = [] {
    static TUnitDefineEx units;
    units.OnChange = [] { UnitPacket().Changed(&FavorUnits()); };
    return &units;
  }();
  return *favourites;
}

// TUnitDefineEx ---------------------------------------------------------------------

TUnitDefineEx::TUnitDefineEx() { UnitPacket().Hook().Add(&TUnitDefineEx::packetChanged, this); }

TUnitDefineEx::~TUnitDefineEx() { UnitPacket().Hook().Remove(&TUnitDefineEx::packetChanged, this); }

void TUnitDefineEx::packetChanged(void* self, void* sender) {
  auto* define = static_cast<TUnitDefineEx*>(self);
  if (sender == define) return;
  define->refreshFamilies();
  if (define->OnChange) define->OnChange();
}

void TUnitDefineEx::refreshFamilies() {
  for (TUnitDefineRecEx& item : m_items) item.Family = UnitPacket().FindUnit(item.UnitName, item.DefUnit);
}

void TUnitDefineEx::checkFamily(int index, int unit) const {
  const TUnitDefineRecEx& item = Items(index);
  if (!item.Family && unit != item.DefUnit) throw EActionError("DefUnit should be -1 while Family is nil.");
}

int TUnitDefineEx::GetDot(int index, int) const { return Items(index).Dot; }

double TUnitDefineEx::GetDefaultStep(int index) const {
  const TUnitDefineRecEx& item = Items(index);
  const double p = std::pow(10.0, item.Dot);
  if (item.Step != 0) return std::max(item.Step, p);
  const double range = item.MaxValue - item.MinValue + 1e-12;
  if (range >= 100 * p) return 10 * p;
  if (range >= 50 * p) return 5 * p;
  return p;
}

double TUnitDefineEx::GetStep(int index, int unit) const {
  const TUnitDefineRecEx& item = Items(index);
  if (unit == item.DefUnit) return GetDefaultStep(index);
  checkFamily(index, unit);
  const double aUnit = item.Family->GetUnit(unit).A;
  const double aDef = item.Family->GetUnit(item.DefUnit).A;
  const double l = std::log10(aUnit / aDef);
  const double e = std::floor(l + 1e-12);
  const double f = l - e;
  const double p = std::pow(10.0, e + item.Dot);
  constexpr double kT5 = 0.698970004335019;
  constexpr double kT2 = 0.301029995662981;
  if (item.Step == 0) {
    const double range = aUnit * (item.MaxValue - item.MinValue) / aDef + 1e-12;
    if (f >= kT5 && range >= 500 * p) return 50 * p;
    if (range >= 100 * p) return 10 * p;
    if (f >= kT5) return 5 * p;
    if (range >= 50 * p) return 5 * p;
    return p;
  }
  const double start = f >= kT5 ? 5 * p : p;
  double m = std::pow(10.0, e) * item.Step;
  const double logStep = std::log10(item.Step);
  const double s = logStep - std::floor(logStep + 1e-12);
  if (std::abs(s) <= 1e-12 && f >= kT5) {
    m *= 5;
  } else if (std::abs(s - 0.698970004336019) <= 1e-12 && f >= kT2) {
    m *= 2;
  }
  return std::max(m, start);
}

double TUnitDefineEx::ConvertFromDefault(int index, int unit, double x) const {
  const TUnitDefineRecEx& item = Items(index);
  if (unit == item.DefUnit) return x;
  checkFamily(index, unit);
  return item.Family->Convert(item.DefUnit, unit, x);
}

double TUnitDefineEx::ConvertToDefault(int index, int unit, double x) const {
  const TUnitDefineRecEx& item = Items(index);
  if (unit == item.DefUnit) return x;
  checkFamily(index, unit);
  return item.Family->Convert(unit, item.DefUnit, x);
}

std::u16string TUnitDefineEx::UnitNameOf(int index, int unit) const {
  const TUnitDefineRecEx& item = Items(index);
  if (unit == item.DefUnit) return item.UnitName;
  checkFamily(index, unit);
  return item.Family->GetUnit(unit).Name;
}

int TUnitDefineEx::IndexOfFamily(const TUnitFamily* family) const {
  for (int i = 0; i < Count(); ++i)
    if (m_items[static_cast<size_t>(i)].Family == family) return i;
  return -1;
}

int TUnitDefineEx::FindUnit(const std::u16string& name, int& unit) const {
  for (int i = 0; i < Count(); ++i) {
    if (sameNoCase(m_items[static_cast<size_t>(i)].UnitName, name)) {
      unit = m_items[static_cast<size_t>(i)].DefUnit;
      return i;
    }
  }
  for (int i = 0; i < Count(); ++i) {
    const TUnitFamily* family = m_items[static_cast<size_t>(i)].Family;
    if (family && (unit = family->IndexOf(name)) >= 0) return i;
  }
  unit = -1;
  return -1;
}

int TUnitDefineEx::AddUnitName(const std::u16string& name) {
  TUnitDefineRecEx item;
  item.UnitName = name;
  item.Family = UnitPacket().FindUnit(name, item.DefUnit);
  m_items.push_back(item);
  if (OnChange) OnChange();
  return Count() - 1;
}

void TUnitDefineEx::LoadFromStrings(const std::vector<std::u16string>& lines) {
  std::vector<TUnitDefineRecEx> items;
  items.reserve(lines.size());
  for (const std::u16string& line : lines) {
    const std::vector<std::u16string> fields = splitCommaText(line);
    auto field = [&](size_t i) { return i < fields.size() ? fields[i] : std::u16string(); };
    TUnitDefineRecEx item;
    item.UnitName = field(0);
    item.Family = UnitPacket().FindUnit(item.UnitName, item.DefUnit);
    double dot = 0;
    item.Dot = ParseFloatText(field(1), dot) && dot == std::floor(dot) && std::abs(dot) <= 1e6 ? static_cast<int>(dot) : 0;
    item.MinValue = numberOr(field(2), -kInfinity);
    item.MaxValue = numberOr(field(3), kInfinity);
    item.Step = numberOr(field(4), 0.0);
    if (item.Dot < -10 || item.Dot > 10) item.Dot = 0;
    if (item.MinValue > item.MaxValue) {
      item.MinValue = -kInfinity;
      item.MaxValue = kInfinity;
    }
    if (item.Step < 0 || item.Step > item.MaxValue - item.MinValue) item.Step = 0;
    items.push_back(item);
  }
  const bool same = items.size() == m_items.size() && std::equal(items.begin(), items.end(), m_items.begin(), sameRec);
  if (same) return;
  m_items = std::move(items);
  if (OnChange) OnChange();
}

std::vector<std::u16string> TUnitDefineEx::SaveToStrings() const {
  std::vector<std::u16string> lines;
  for (const TUnitDefineRecEx& item : m_items) {
    std::vector<std::u16string> fields = {
        quoteName(item.UnitName),
        item.Dot == 0 ? std::u16string() : FormatGeneral(item.Dot),
        item.MinValue == -kInfinity ? std::u16string() : FormatGeneral(item.MinValue),
        item.MaxValue == kInfinity ? std::u16string() : FormatGeneral(item.MaxValue),
        item.Step == 0 ? std::u16string() : FormatGeneral(item.Step),
    };
    while (fields.size() > 1 && fields.back().empty()) fields.pop_back();
    std::u16string line = fields[0];
    for (size_t i = 1; i < fields.size(); ++i) line += u", " + fields[i];
    lines.push_back(line);
  }
  return lines;
}

void TUnitDefineEx::Assign(const TUnitDefineEx& other) {
  if (other.m_items.size() == m_items.size() &&
      std::equal(other.m_items.begin(), other.m_items.end(), m_items.begin(), sameRec))
    return;
  m_items = other.m_items;
  if (OnChange) OnChange();
}

// TUnitLogic -------------------------------------------------------------------------

TUnitLogic::TUnitLogic() { m_define.OnChange = [this] { DefineChanged(); }; }

int TUnitLogic::ShownUnitIndex() const {
  if (m_define.Count() == 0) return m_unitIndex;
  const TUnitDefineRecEx& item = m_define.Items(m_familyIndex);
  if ((m_options & uoUseFavorUnit) && item.Family) {
    const int favourite = FavorUnits().IndexOfFamily(item.Family);
    if (favourite >= 0) return FavorUnits().Items(favourite).DefUnit;
  }
  if (m_options & uoUseDefUnit) return item.DefUnit;
  return m_unitIndex;
}

int TUnitLogic::GetDotOffset(int index, int unit) const {
  int dot = m_define.GetDot(index, unit);
  if (OnGetDotOffsetValue) {
    const TUnitDefineRecEx& item = m_define.Items(index);
    OnGetDotOffsetValue(const_cast<TUnitLogic&>(*this), item.Family ? item.Family->Name() : std::u16string(),
                        m_define.UnitNameOf(index, unit), dot);
  }
  return dot;
}

double TUnitLogic::GetStep(int index, int unit) const {
  double step = m_define.GetStep(index, unit);
  if (OnGetStepValue) {
    const TUnitDefineRecEx& item = m_define.Items(index);
    OnGetStepValue(const_cast<TUnitLogic&>(*this), item.Family ? item.Family->Name() : std::u16string(),
                   m_define.UnitNameOf(index, unit), step);
  }
  return m_define.ConvertToDefault(index, unit, step);
}

void TUnitLogic::FormatValue(std::u16string& text, double value) {
  if (m_define.Count() == 0) {
    text = FormatGeneral(value);
    return;
  }
  const int unit = ShownUnitIndex();
  double shown = m_define.ConvertFromDefault(m_familyIndex, unit, value);
  if (m_options & uoRoundToDot) shown = RoundToDot(shown, GetDotOffset(m_familyIndex, unit));
  text = FormatGeneral(shown);
  SelectUnit(m_familyIndex, unit);
}

void TUnitLogic::SelectUnit(int index, int unit) {
  bool force = false;
  if (index != m_familyIndex) {
    m_familyIndex = index;
    m_family = index >= 0 && index < m_define.Count() ? m_define.Items(index).Family : nullptr;
    force = true;
  }
  const bool valid = index >= 0 && index < m_define.Count();
  if (unit == -3) unit = valid ? m_define.Items(index).DefUnit : -1;
  if (unit == -2) unit = m_unitIndex;
  if (unit != m_unitIndex || force) {
    m_unitIndex = unit;
    m_unitName = valid ? m_define.UnitNameOf(index, unit) : std::u16string();
  }
}

void TUnitLogic::CheckValue(double& value, int index, bool& ok) {
  if (m_define.Count() == 0) {
    ok = true;
    return;
  }
  const TUnitDefineRecEx& item = m_define.Items(index);
  // Invariant 4: a value this close to a limit is the limit.
  const double lowTolerance = std::isfinite(item.MinValue) ? std::abs(item.MinValue) * 1e-9 : 0;
  const double highTolerance = std::isfinite(item.MaxValue) ? std::abs(item.MaxValue) * 1e-9 : 0;
  ok = value >= item.MinValue - lowTolerance && value <= item.MaxValue + highTolerance;
  if (ok) value = std::clamp(value, item.MinValue, item.MaxValue);
}

std::u16string TUnitLogic::valueText(int index, double value) const {
  if (m_define.Count() == 0) return FormatGeneral(value);
  const TUnitDefineRecEx& item = m_define.Items(index);
  const int unit = m_unitIndex >= 0 ? m_unitIndex : item.DefUnit;
  const double shown = RoundToDot(m_define.ConvertFromDefault(index, unit, value), item.Dot);
  const std::u16string name = m_define.UnitNameOf(index, unit);
  const TRenderingRec* rendering = nullptr;
  if (item.Family)
    if (const TFamilyRendering* family = RenderingPacket().FindFamily(item.Family->Name()))
      if (int at = family->IndexOf(name); at >= 0) rendering = &family->Records()[static_cast<size_t>(at)];
  return FormatGeneral(shown) + u" " + (rendering && !rendering->Text.empty() ? rendering->Text : name);
}

void TUnitLogic::SetRangeError(int index, double value) {
  if (!m_errorText.empty()) return;
  auto format = [](std::u16string pattern, const std::u16string& a, const std::u16string& b = {}) {
    const size_t first = pattern.find(u"%s");
    pattern.replace(first, 2, a);
    if (const size_t second = pattern.find(u"%s", first + a.size()); second != std::u16string::npos)
      pattern.replace(second, 2, b);
    return pattern;
  };
  if (m_define.Count() == 0) {
    m_errorText = format(u"%s is illegal floating value.", FormatGeneral(value));
    return;
  }
  const TUnitDefineRecEx& item = m_define.Items(index);
  const bool low = std::isfinite(item.MinValue);
  const bool high = std::isfinite(item.MaxValue);
  if (low && high) {
    m_errorText = format(u"Value should be between %s and %s.", valueText(index, item.MinValue),
                         valueText(index, item.MaxValue));
  } else if (low) {
    m_errorText = format(u"Value should not be less than %s.", valueText(index, item.MinValue));
  } else if (high) {
    m_errorText = format(u"Value should not be greater than %s.", valueText(index, item.MaxValue));
  } else {
    m_errorText = format(u"%s is illegal floating value.", valueText(index, value));
  }
}

bool TUnitLogic::SetValue(int index, bool check, double x) {
  if (check) {
    m_errorText.clear();
    bool ok = true;
    CheckValue(x, index, ok);
    if (!ok) {
      SetRangeError(index, x);
      return false;
    }
  }
  m_value = x;
  SelectUnit(index, -2);
  if (OnComboValueChanged) OnComboValueChanged(*this, x);
  return true;
}

void TUnitLogic::SetComboValue(double x) {
  SetValue(m_familyIndex, true, x);
  FormatValue(m_text, x);
}

bool TUnitLogic::ParseText(const std::u16string& text) {
  double number = 0;
  if (!ParseFloatText(text, number)) return false;
  int unit = -1;
  const int index = m_define.FindUnit(m_shownUnit, unit);
  if (index < 0) return SetValue(m_familyIndex, true, number);
  const double x = m_define.ConvertToDefault(index, unit, number);
  SelectUnit(index, unit);
  return SetValue(index, true, x);
}

bool TUnitLogic::SetComboText(const std::u16string& text) {
  m_text = text;
  m_errorText.clear();
  if (ParseText(text)) return true;
  if (m_errorText.empty()) m_errorText = u"\"" + text + u"\" is illegal floating text.";
  return false;
}

void TUnitLogic::SetUnitText(const std::u16string& name) {
  if (name == m_shownUnit) return;
  m_shownUnit = name;
  m_options &= ~(uoUseFavorUnit | uoUseDefUnit);
  m_errorText.clear();
  if (ParseText(m_text)) {
    UpdateUnitText();
  } else if (m_errorText.empty()) {
    m_errorText = u"\"" + m_text + u"\" is illegal floating text.";
  }
}

bool TUnitLogic::StepDown(bool query) {
  if (m_define.Count() == 0) return query;
  const TUnitDefineRecEx& item = m_define.Items(m_familyIndex);
  if (query) return m_value > item.MinValue;
  if (m_value <= item.MinValue) {
    SetComboValue(item.MinValue);
    return false;
  }
  if (m_value > item.MaxValue) {
    SetComboValue(item.MaxValue);
    return true;
  }
  const int unit = m_unitIndex >= 0 ? m_unitIndex : item.DefUnit;
  SetComboValue(std::max(item.MinValue, m_value - GetStep(m_familyIndex, unit)));
  return true;
}

bool TUnitLogic::StepUp(bool query) {
  if (m_define.Count() == 0) return query;
  const TUnitDefineRecEx& item = m_define.Items(m_familyIndex);
  if (query) return m_value < item.MaxValue;
  if (m_value >= item.MaxValue) return false;
  if (m_value < item.MinValue) {
    SetComboValue(item.MinValue);
    return true;
  }
  const int unit = m_unitIndex >= 0 ? m_unitIndex : item.DefUnit;
  SetComboValue(std::min(item.MaxValue, m_value + GetStep(m_familyIndex, unit)));
  return true;
}

void TUnitLogic::SetFamilyIndex(int index) {
  if (index != 0 && (index < 0 || index >= m_define.Count())) return;
  SelectUnit(index, -3);
  UpdateUnitText();
}

void TUnitLogic::SetOptions(TUnitOptionSet options) {
  if (options == m_options) return;
  m_options = options;
  UpdateUnitText();
  FormatValue(m_text, m_value);
}

void TUnitLogic::UpdateUnitText() {
  if (m_define.Count() == 0) return;
  const int unit = ShownUnitIndex();
  m_shownUnit = m_define.UnitNameOf(m_familyIndex, unit);
  std::u16string text = m_shownUnit;
  if (const TUnitFamily* family = m_define.Items(m_familyIndex).Family)
    if (const TFamilyRendering* rendering = RenderingPacket().FindFamily(family->Name()))
      if (int at = rendering->IndexOf(m_shownUnit); at >= 0) text = rendering->Records()[static_cast<size_t>(at)].Text;
  if (OnUnitText) OnUnitText(*this, text);
}

void TUnitLogic::FillUnitList() {
  m_unitList.clear();
  for (int i = 0; i < m_define.Count(); ++i) {
    const TUnitFamily* family = m_define.Items(i).Family;
    if (!family) break;
    if (const TFamilyRendering* rendering = RenderingPacket().FindFamily(family->Name()))
      for (const TRenderingRec& record : rendering->Records()) m_unitList.push_back(record.Text);
  }
}

void TUnitLogic::DefineChanged() {
  int unit = -1;
  const int index = m_define.FindUnit(m_unitName, unit);
  m_familyIndex = -1;  // forces the unit to be re-set
  if (index >= 0) {
    SelectUnit(index, unit);
  } else if (int previous = m_define.IndexOfFamily(m_family); m_family && previous >= 0) {
    SelectUnit(previous, -3);
  } else {
    SelectUnit(0, -3);
  }
  if (m_define.Count() == 0) {
    FormatValue(m_text, m_value);
  } else {
    double value = m_value;
    bool ok = true;
    CheckValue(value, m_familyIndex, ok);
    if (ok) {
      SetValue(m_familyIndex, false, value);
      FormatValue(m_text, value);
    } else {
      SetComboValue(m_value < m_define.Items(m_familyIndex).MinValue ? m_define.Items(m_familyIndex).MinValue
                                                                     : m_define.Items(m_familyIndex).MaxValue);
    }
  }
  FillUnitList();
  UpdateUnitText();
}

bool TUnitLogic::ParseNumber(const std::u16string& text, double& value) {
  const std::u16string s = trim(text);
  value = 0;
  if (s.empty()) return false;
  size_t start = std::u16string::npos;
  if (s[0] == u'$' || s[0] == u'#') start = 1;
  if (s.size() >= 2 && s[0] == u'0' && (s[1] == u'x' || s[1] == u'X')) start = 2;
  if (start != std::u16string::npos) {
    double number = 0;
    for (size_t i = start; i < s.size(); ++i) {
      const char16_t c = foldCase(s[i]);
      int digit = c >= u'0' && c <= u'9' ? c - u'0' : c >= u'a' && c <= u'f' ? c - u'a' + 10 : -1;
      if (digit < 0) break;
      number = number * 16 + digit;
    }
    value = number;
    return true;
  }
  std::string run;
  for (char16_t c : s) {
    if (!((c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.')) break;
    run += static_cast<char>(c);
  }
  value = run.empty() ? 0 : std::strtod(run.c_str(), nullptr);
  return true;
}

}  // namespace qmx
