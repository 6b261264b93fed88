#include "shell/dialogs/property_dialog.h"

#include "shell/dialogs/dialog_support.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <stdexcept>

#include "platform/base/codepage.h"
#include "platform/com/variant.h"
#include "platform/user/message_box.h"
#include "shell/app/message_box.h"
#include "shell/forms/form_registry.h"

namespace shell::dialogs {
namespace {

constexpr const char16_t* kTypeNames[4] = {u"Text", u"Date", u"Number", u"Yes or No"};
constexpr LONG kTypeCodes[4] = {kPropString, kPropDate, kPropNumber, kPropBoolean};
constexpr const char16_t* kSummaryNames[10] = {u"Title",    u"Subject",  u"Author",   u"Manager",        u"Company",
                                               u"Category", u"Keywords", u"Comments", u"Hyperlink base", u"Template"};
constexpr char16_t kCustomNames[] =
    u"Checked by;Client;Date completed;Department;Destination;Disposition;Division;Document number;Editor;Forward "
    u"to;Group;Language;Mailstop;Matter;Office;Owner;Project;Publisher;Purpose;Received from;Recorded by;Recorded "
    u"date;Reference;Source;Status;Telephone number;Typist";
constexpr char16_t kMismatch[] =
    u"The value entered does not match the specified type. The value will be stored as text.";
constexpr long long kUnixEpochOleDays = 25569;  // 1970-01-01 as an OLE date

// Days since 1970-01-01 of a civil date, and back.
long long daysFromCivil(long long y, unsigned m, unsigned d) {
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

void civilFromDays(long long z, int& y, unsigned& m, unsigned& d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long yy = static_cast<long long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y = static_cast<int>(yy + (m <= 2));
}

struct Fields {
  int year = 1899;
  unsigned month = 12, day = 30;
  int hour = 0, minute = 0, second = 0;
};

// Seconds since 1970 that the OLE date's fields spell, read as UTC.
long long oleSeconds(double date) { return std::llround((date - kUnixEpochOleDays) * 86400.0); }
double oleFromSeconds(long long seconds) { return static_cast<double>(seconds) / 86400.0 + kUnixEpochOleDays; }

Fields fieldsOf(double date) {
  const long long seconds = oleSeconds(date);
  long long days = seconds / 86400;
  long long rest = seconds % 86400;
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  Fields f;
  civilFromDays(days, f.year, f.month, f.day);
  f.hour = static_cast<int>(rest / 3600);
  f.minute = static_cast<int>(rest / 60 % 60);
  f.second = static_cast<int>(rest % 60);
  return f;
}

double dateOf(const Fields& f) {
  return oleFromSeconds(daysFromCivil(f.year, f.month, f.day) * 86400 + f.hour * 3600 + f.minute * 60 + f.second);
}

std::u16string widen(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// A whole number, or a real number, with nothing else around it.
bool parseNumber(const std::u16string& text, double& value, bool& whole) {
  const std::string narrow = platform::toUtf8(text);
  if (narrow.empty() || narrow.size() > 64) return false;
  char* end = nullptr;
  value = std::strtod(narrow.c_str(), &end);
  if (!end || *end != '\0' || !std::isfinite(value)) return false;
  whole = narrow.find_first_of(".eE") == std::string::npos && std::fabs(value) < 2147483648.0;
  return true;
}

std::u16string numberText(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.15g", value);
  return widen(buffer);
}

// The failure of a collection call, carried to the save's boundary.
class EPropertyCallFailed : public std::runtime_error {
 public:
  explicit EPropertyCallFailed(HRESULT code) : std::runtime_error("property call failed"), m_code(code) {}
  HRESULT code() const { return m_code; }

 private:
  HRESULT m_code;
};

void check(HRESULT hr) {
  if (FAILED(hr)) throw EPropertyCallFailed(hr);
}

qmxlib::DocumentProperty* itemOf(qmxlib::DocumentProperties* collection, VARIANT index) {
  IDispatch* item = nullptr;
  const HRESULT hr = collection->get_Item(index, &item);
  if (FAILED(hr) || !item) throw EPropertyCallFailed(FAILED(hr) ? hr : E_FAIL);
  void* property = nullptr;
  const HRESULT asked = item->QueryInterface(qmxlib::IID_DocumentProperty, &property);
  item->Release();
  if (FAILED(asked)) throw EPropertyCallFailed(asked);
  return static_cast<qmxlib::DocumentProperty*>(property);
}

qmxlib::DocumentProperty* itemNamed(qmxlib::DocumentProperties* collection, const std::u16string& name) {
  platform::Variant index;
  index->vt = VT_BSTR;
  index->bstrVal = SysAllocString(name.c_str());
  return itemOf(collection, *index.get());
}

qmxlib::DocumentProperty* itemAt(qmxlib::DocumentProperties* collection, LONG position) {
  VARIANT index = platform::makeI4(position);
  return itemOf(collection, index);
}

// One stored custom property: internal name, type code, value.
struct StoredProperty {
  LONG type = kPropString;
  platform::Variant value;
};

bool sameValue(const VARIANT& a, const VARIANT& b) {
  if (a.vt != b.vt) return false;
  switch (a.vt) {
    case VT_BSTR:
      return takeBstr(SysAllocStringLen(a.bstrVal, SysStringLen(a.bstrVal))) ==
             takeBstr(SysAllocStringLen(b.bstrVal, SysStringLen(b.bstrVal)));
    case VT_I4:
      return a.lVal == b.lVal;
    case VT_R8:
    case VT_DATE:
      return a.dblVal == b.dblVal;
    case VT_BOOL:
      return a.boolVal == b.boolVal;
    default:
      return false;
  }
}

qmxlib::DocumentProperties* propertiesOf(IDispatch* from) {
  if (!from) return nullptr;
  void* out = nullptr;
  if (FAILED(from->QueryInterface(qmxlib::IID_DocumentProperties, &out))) out = nullptr;
  return static_cast<qmxlib::DocumentProperties*>(out);
}

}  // namespace

bool LocalDateToUtc(double local, double& utc) {
  const Fields f = fieldsOf(local);
  std::tm tm{};
  tm.tm_year = f.year - 1900;
  tm.tm_mon = static_cast<int>(f.month) - 1;
  tm.tm_mday = static_cast<int>(f.day);
  tm.tm_hour = f.hour;
  tm.tm_min = f.minute;
  tm.tm_sec = f.second;
  tm.tm_isdst = -1;
  const std::time_t t = std::mktime(&tm);
  if (t == static_cast<std::time_t>(-1) && !(f.year == 1969 && f.month == 12 && f.day == 31)) return false;
  utc = oleFromSeconds(static_cast<long long>(t));
  return true;
}

bool UtcDateToLocal(double utc, double& local) {
  const std::time_t t = static_cast<std::time_t>(oleSeconds(utc));
  std::tm tm{};
  if (!localtime_r(&t, &tm)) return false;
  Fields f;
  f.year = tm.tm_year + 1900;
  f.month = static_cast<unsigned>(tm.tm_mon + 1);
  f.day = static_cast<unsigned>(tm.tm_mday);
  f.hour = tm.tm_hour;
  f.minute = tm.tm_min;
  f.second = tm.tm_sec;
  local = dateOf(f);
  return true;
}

bool ParseDateText(const std::u16string& text, double& date) {
  const std::string narrow = platform::toUtf8(text);
  int y = 0, m = 0, d = 0, h = 0, mi = 0, s = 0, used = 0;
  char sep1 = 0, sep2 = 0;
  if (std::sscanf(narrow.c_str(), "%4d%c%2d%c%2d%n", &y, &sep1, &m, &sep2, &d, &used) != 5 || sep1 != sep2 ||
      (sep1 != '-' && sep1 != '/'))
    return false;
  const char* rest = narrow.c_str() + used;
  if (*rest) {
    int more = 0;
    if (std::sscanf(rest, " %2d:%2d%n", &h, &mi, &more) != 2) return false;
    rest += more;
    if (*rest == ':') {
      if (std::sscanf(rest, ":%2d%n", &s, &more) != 1) return false;
      rest += more;
    }
    while (*rest == ' ') ++rest;
    if (*rest) return false;
  }
  if (y < 1900 || y > 9999 || m < 1 || m > 12 || d < 1 || h > 23 || mi > 59 || s > 59) return false;
  static constexpr int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  if (d > kDays[m - 1] || (m == 2 && d == 29 && !leap)) return false;
  Fields f;
  f.year = y;
  f.month = static_cast<unsigned>(m);
  f.day = static_cast<unsigned>(d);
  f.hour = h;
  f.minute = mi;
  f.second = s;
  date = dateOf(f);
  return true;
}

std::u16string FormatDate(double date) {
  const Fields f = fieldsOf(date);
  char buffer[40];
  if (f.hour == 0 && f.minute == 0 && f.second == 0)
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", f.year, f.month, f.day);
  else if (f.second == 0)
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u %02d:%02d", f.year, f.month, f.day, f.hour, f.minute);
  else
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u %02d:%02d:%02d", f.year, f.month, f.day, f.hour, f.minute,
                  f.second);
  return widen(buffer);
}

const std::vector<std::u16string>& BuiltInCustomNames() {
  static const std::vector<std::u16string> names = [] {
    std::vector<std::u16string> out;
    std::u16string all = kCustomNames;
    size_t start = 0;
    for (size_t semi = all.find(u';'); semi != std::u16string::npos; semi = all.find(u';', start)) {
      out.push_back(all.substr(start, semi - start));
      start = semi + 1;
    }
    out.push_back(all.substr(start));
    return out;
  }();
  return names;
}

// The internal and display names are the same texts in this build; the
// translation keeps the two lists' positions.
static std::u16string toDisplayName(const std::u16string& name) { return name; }
static std::u16string toInternalName(const std::u16string& name) { return name; }

// ---- dialog ----

TPropertyDlg::~TPropertyDlg() = default;

void TPropertyDlg::FormCreate() {
  m_caption = u"Properties";
  setCaption(m_caption);
  setBounds(160, 160, 420, 480);
  for (int i = 0; i < 4; ++i) cbxCustomType.Add(kTypeNames[i], kTypeCodes[i]);
  cbxCustomType.ItemIndex = 0;
  for (const auto& name : BuiltInCustomNames()) lbxNameList.Add(name);
  rbYes.Caption = u"&Yes";
  rbYes.Checked = true;
  rbNo.Caption = u"N&o";
  rbYes.Visible = rbNo.Visible = false;
  btnAdd.Caption = u"&Add";
  btnAdd.Enabled = false;
  btnDelete.Caption = u"&Delete";
  btnDelete.Enabled = false;
}

void TPropertyDlg::BeforeDestruction() {
  if (m_builtIn) m_builtIn->Release();
  if (m_custom) m_custom->Release();
  if (m_application) m_application->Release();
  m_builtIn = m_custom = nullptr;
  m_application = nullptr;
  TShellDialog::BeforeDestruction();
}

void TPropertyDlg::OnSourceChanged() {
  if (m_builtIn) m_builtIn->Release();
  if (m_custom) m_custom->Release();
  if (m_application) m_application->Release();
  m_builtIn = m_custom = nullptr;
  m_application = nullptr;
  void* application = nullptr;
  if (!source() || FAILED(source()->QueryInterface(IID_IShellCoreApplication, &application))) return;
  m_application = static_cast<IShellCoreApplication*>(application);
  IDispatch* active = nullptr;
  if (FAILED(m_application->get_ActivePresentation(&active)) || !active) return;
  void* document = nullptr;
  if (SUCCEEDED(active->QueryInterface(IID_IShellCoreDocument, &document))) {
    auto* doc = static_cast<IShellCoreDocument*>(document);
    IDispatch* collection = nullptr;
    if (SUCCEEDED(doc->get_BuiltInDocumentProperties(&collection)) && collection) {
      m_builtIn = propertiesOf(collection);
      collection->Release();
    }
    collection = nullptr;
    if (SUCCEEDED(doc->get_CustomDocumentProperties(&collection)) && collection) {
      m_custom = propertiesOf(collection);
      collection->Release();
    }
    doc->Release();
  }
  active->Release();
}

HRESULT TPropertyDlg::DoRefresh() {
  if (!m_application) return S_OK;
  IDispatch* active = nullptr;
  if (SUCCEEDED(m_application->get_ActivePresentation(&active)) && active) {
    void* document = nullptr;
    if (SUCCEEDED(active->QueryInterface(IID_IShellCoreDocument, &document))) {
      auto* doc = static_cast<IShellCoreDocument*>(document);
      BSTR name = nullptr, path = nullptr;
      doc->get_Name(&name);
      doc->get_Path(&path);
      m_name = takeBstr(name);
      m_location = takeBstr(path);
      doc->Release();
    }
    active->Release();
  }
  m_caption = m_name + u" 属性";
  setCaption(m_caption);
  m_hasLocation = !m_location.empty();
  LoadFileInformation();
  LoadSummary();
  LoadCustom();
  return S_OK;
}

void TPropertyDlg::LoadFileInformation() {
  if (!m_hasLocation) return;
  namespace fs = std::filesystem;
  std::u16string full = m_location;
  if (full.back() != u'/' && full.back() != u'\\') full += u'/';
  full += m_name;
  lbLocation.Text = m_location;
  lbDosName.Text = m_name;
  const fs::path path(platform::toUtf8(full));
  std::error_code error;
  const auto status = fs::status(path, error);
  if (error || !fs::exists(status)) return;
  const auto extension = path.extension().string();
  lbType.Text = extension.empty() ? u"File" : platform::fromUtf8(extension.substr(1)) + u" File";
  const auto size = fs::file_size(path, error);
  if (!error) {
    // "%n" with thousands separators and two decimals.
    std::string digits = std::to_string(size);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<size_t>(i), ",");
    lbSize.Text = widen(digits) + u".00 字节";
  }
  const auto perms = status.permissions();
  cbReadOnly.Checked = (perms & fs::perms::owner_write) == fs::perms::none;
  cbHidden.Checked = !m_name.empty() && m_name[0] == u'.';
}

void TPropertyDlg::LoadSummary() {
  if (!m_builtIn) return;
  TEditModel* targets[10] = {&edTitle,    &edSubject,  &edAuthor,   &edManager,       &edCompany,
                             &edCategory, &edKeyword,  &mmComments, &edHyperlinkBase, &lbTemplate};
  for (int i = 0; i < 10; ++i) {
    try {
      qmxlib::DocumentProperty* item = itemNamed(m_builtIn, kSummaryNames[i]);
      platform::Variant value;
      if (SUCCEEDED(item->get_Value(value.get()))) {
        platform::Variant text;
        if (SUCCEEDED(VariantChangeType(text.get(), value.get(), 0, VT_BSTR)) && text->vt == VT_BSTR)
          targets[i]->Text = std::u16string(text->bstrVal, SysStringLen(text->bstrVal));
      }
      item->Release();
    } catch (const EPropertyCallFailed&) {
      // A property the collection lacks stays empty.
    }
  }
}

void TPropertyDlg::LoadCustom() {
  ++m_mute;
  m_rows.clear();
  SelectedRow = -1;
  LONG count = 0;
  if (m_custom && SUCCEEDED(m_custom->get_Count(&count))) {
    for (LONG i = 1; i <= count; ++i) {
      try {
        qmxlib::DocumentProperty* item = itemAt(m_custom, i);
        BSTR name = nullptr;
        LONG type = kPropString;
        item->get_Name(&name);
        item->get_Type(&type);
        platform::Variant value;
        item->get_Value(value.get());
        item->Release();
        TCustomRow row{toDisplayName(takeBstr(name)), u"", u"Text"};
        switch (type) {
          case kPropNumber:
          case kPropFloat:
            row.TypeName = u"Number";
            row.Value = value->vt == VT_I4 ? numberText(value->lVal) : numberText(value->dblVal);
            break;
          case kPropBoolean:
            row.TypeName = u"Yes or No";
            row.Value = value->vt == VT_BOOL && value->boolVal != VARIANT_FALSE ? u"Yes" : u"No";
            break;
          case kPropDate: {
            row.TypeName = u"Date";
            double local = 0;
            if (value->vt == VT_DATE && UtcDateToLocal(value->dblVal, local)) row.Value = FormatDate(local);
            break;
          }
          default:
            if (value->vt == VT_BSTR) row.Value = std::u16string(value->bstrVal, SysStringLen(value->bstrVal));
            break;
        }
        m_rows.push_back(std::move(row));
      } catch (const EPropertyCallFailed&) {
      }
    }
  }
  --m_mute;
}

int TPropertyDlg::rowOf(const std::u16string& name) const {
  for (size_t i = 0; i < m_rows.size(); ++i) {
    if (m_rows[i].Name == name) return static_cast<int>(i);
  }
  return -1;
}

std::u16string TPropertyDlg::editedValue() const {
  if (cbxCustomType.Text() == u"Yes or No") return rbYes.Checked ? u"Yes" : u"No";
  return edCustomValue.Text;
}

void TPropertyDlg::UpdateButtons() {
  const std::u16string name = edCustomName.Text, type = cbxCustomType.Text(), value = editedValue();
  if (name.empty() || type.empty() || value.empty()) {
    btnAdd.Enabled = btnDelete.Enabled = false;
    return;
  }
  const int row = rowOf(name);
  if (row < 0) {
    btnAdd.Caption = u"&Add";
    btnAdd.Enabled = true;
    btnDelete.Enabled = false;
    return;
  }
  btnAdd.Caption = u"&Modify";
  const TCustomRow& existing = m_rows[static_cast<size_t>(row)];
  const bool same = existing.TypeName == type && existing.Value == value;
  btnAdd.Enabled = !same;
  btnDelete.Enabled = same;
}

void TPropertyDlg::NameListClick(int index) {
  if (index < 0 || index >= lbxNameList.Count()) return;
  lbxNameList.ItemIndex = index;
  NameEdited(lbxNameList.Items[static_cast<size_t>(index)].first);
}

void TPropertyDlg::NameEdited(const std::u16string& text) {
  edCustomName.Text = text;
  if (m_mute == 0) UpdateButtons();
}

void TPropertyDlg::ValueEdited(const std::u16string& text) {
  edCustomValue.Text = text;
  if (m_mute == 0) UpdateButtons();
}

void TPropertyDlg::TypeChosen(int index) {
  if (index < 0 || index >= cbxCustomType.Count()) return;
  cbxCustomType.ItemIndex = index;
  const bool yesNo = cbxCustomType.Text() == u"Yes or No";
  rbYes.Visible = rbNo.Visible = yesNo;
  edCustomValue.Visible = !yesNo;
  if (m_mute == 0) UpdateButtons();
}

void TPropertyDlg::YesNoChosen(bool yes) {
  rbYes.Checked = yes;
  rbNo.Checked = !yes;
  if (m_mute == 0) UpdateButtons();
}

void TPropertyDlg::RowSelected(int row) {
  if (row < 0 || row >= static_cast<int>(m_rows.size())) return;
  ++m_mute;
  SelectedRow = row;
  const TCustomRow& selected = m_rows[static_cast<size_t>(row)];
  edCustomName.Text = selected.Name;
  TypeChosen(cbxCustomType.IndexOf(selected.TypeName));
  if (selected.TypeName == u"Yes or No") YesNoChosen(selected.Value == u"Yes");
  else edCustomValue.Text = selected.Value;
  --m_mute;
  UpdateButtons();
}

void TPropertyDlg::btnAddClick() {
  if (!btnAdd.Enabled) return;
  std::u16string type = cbxCustomType.Text();
  const std::u16string value = editedValue();
  double parsed = 0;
  bool whole = false;
  const bool matches = type == u"Number"  ? parseNumber(value, parsed, whole)
                       : type == u"Date" ? ParseDateText(value, parsed)
                                          : true;
  if (!matches) {
    if (ShellMessageBox(kMismatch, u"", MB_OKCANCEL | MB_ICONWARNING) != IDOK) return;
    type = u"Text";
  }
  TCustomRow row{edCustomName.Text, value, type};
  const int existing = rowOf(row.Name);
  if (btnAdd.Caption == u"&Modify" && existing >= 0) m_rows[static_cast<size_t>(existing)] = row;
  else m_rows.push_back(row);
  edCustomName.Text.clear();
  edCustomValue.Text.clear();
  UpdateButtons();
}

void TPropertyDlg::btnDeleteClick() {
  if (SelectedRow < 0 || SelectedRow >= static_cast<int>(m_rows.size())) return;
  m_rows.erase(m_rows.begin() + SelectedRow);
  SelectedRow = -1;
  edCustomName.Text.clear();
  edCustomValue.Text.clear();
  TypeChosen(0);
}

void TPropertyDlg::SaveSummary() {
  if (!m_builtIn) return;
  const TEditModel* sources[10] = {&edTitle,    &edSubject, &edAuthor,   &edManager,       &edCompany,
                                   &edCategory, &edKeyword, &mmComments, &edHyperlinkBase, &lbTemplate};
  for (int i = 0; i < 10; ++i) {
    try {
      qmxlib::DocumentProperty* item = itemNamed(m_builtIn, kSummaryNames[i]);
      VARIANT value = platform::makeBstr(sources[i]->Text.c_str());
      item->put_Value(value);
      VariantClear(&value);
      item->Release();
    } catch (const EPropertyCallFailed&) {
    }
  }
}

// The rows become the custom set by difference: new names are added, changed
// ones rewritten, missing ones deleted. A failure undoes what this save did
// so far and answers false.
bool TPropertyDlg::SaveCustom() {
  if (!m_custom) return true;
  // The new set, built before anything is touched.
  std::map<std::u16string, StoredProperty> wanted;
  std::vector<std::u16string> order;
  for (const TCustomRow& row : m_rows) {
    StoredProperty stored;
    VARIANT& value = *stored.value.get();
    double number = 0;
    bool whole = false;
    if (row.TypeName == u"Date" && ParseDateText(row.Value, number)) {
      double utc = 0;
      if (!LocalDateToUtc(number, utc)) {
        ShellMessageBox(u"Error converting to UTC time. Time zone could not be determined", u"",
                        MB_OK | MB_ICONWARNING);
        return false;
      }
      stored.type = kPropDate;
      value.vt = VT_DATE;
      value.dblVal = utc;
    } else if (row.TypeName == u"Yes or No") {
      stored.type = kPropBoolean;
      value.vt = VT_BOOL;
      value.boolVal = row.Value == u"Yes" ? VARIANT_TRUE : VARIANT_FALSE;
    } else if (row.TypeName == u"Number" && parseNumber(row.Value, number, whole)) {
      stored.type = whole ? kPropNumber : kPropFloat;
      if (whole) {
        value.vt = VT_I4;
        value.lVal = static_cast<LONG>(number);
      } else {
        value.vt = VT_R8;
        value.dblVal = number;
      }
    } else {
      stored.type = kPropString;
      value = platform::makeBstr(row.Value.c_str());
    }
    const std::u16string name = toInternalName(row.Name);
    if (!wanted.count(name)) order.push_back(name);
    wanted[name] = std::move(stored);
  }
  // What is stored now.
  std::map<std::u16string, StoredProperty> present;
  try {
    LONG count = 0;
    check(m_custom->get_Count(&count));
    for (LONG i = 1; i <= count; ++i) {
      qmxlib::DocumentProperty* item = itemAt(m_custom, i);
      BSTR name = nullptr;
      StoredProperty stored;
      item->get_Name(&name);
      item->get_Type(&stored.type);
      item->get_Value(stored.value.get());
      item->Release();
      present[takeBstr(name)] = std::move(stored);
    }
  } catch (const EPropertyCallFailed&) {
    return false;
  }

  std::vector<std::u16string> added;
  std::vector<std::pair<std::u16string, const StoredProperty*>> changed;  // old values
  auto undo = [&] {
    for (const auto& name : added) {
      try {
        qmxlib::DocumentProperty* item = itemNamed(m_custom, name);
        item->Delete();
        item->Release();
      } catch (const EPropertyCallFailed&) {
      }
    }
    for (const auto& [name, old] : changed) {
      try {
        qmxlib::DocumentProperty* item = itemNamed(m_custom, name);
        item->put_Type(old->type);
        item->put_Value(*old->value.get());
        item->Release();
      } catch (const EPropertyCallFailed&) {
      }
    }
  };
  try {
    for (const auto& name : order) {
      const StoredProperty& want = wanted[name];
      const auto found = present.find(name);
      if (found == present.end()) {
        BSTR text = SysAllocString(name.c_str());
        VARIANT type = platform::makeI4(want.type);
        VARIANT none;
        VariantInit(&none);
        none.vt = VT_ERROR;
        none.scode = static_cast<SCODE>(0x80020004);  // parameter not given
        IDispatch* result = nullptr;
        const HRESULT hr = m_custom->Add(text, VARIANT_FALSE, type, *want.value.get(), none, &result);
        SysFreeString(text);
        if (result) result->Release();
        check(hr);
        added.push_back(name);
      } else if (found->second.type != want.type || !sameValue(*found->second.value.get(), *want.value.get())) {
        qmxlib::DocumentProperty* item = itemNamed(m_custom, name);
        HRESULT hr = item->put_Type(want.type);
        if (SUCCEEDED(hr)) hr = item->put_Value(*want.value.get());
        item->Release();
        changed.emplace_back(name, &found->second);
        check(hr);
      }
    }
    for (const auto& [name, old] : present) {
      if (wanted.count(name)) continue;
      qmxlib::DocumentProperty* item = itemNamed(m_custom, name);
      const HRESULT hr = item->Delete();
      item->Release();
      check(hr);
    }
  } catch (const EPropertyCallFailed&) {
    undo();
    return false;
  }
  return true;
}

void TPropertyDlg::btnOKClick() {
  SaveSummary();
  if (!SaveCustom()) {
    ShellMessageBox(u"The custom properties could not be saved.", u"", MB_OK | MB_ICONWARNING);
    return;
  }
  modalForm().modalResult = 1;
}

void TPropertyDlg::btnCancelClick() { modalForm().modalResult = kModalResultCancel; }

void RegisterPropertyDialog() { RegisterShellDialog(kPropertyDialogId, TPropertyDlg::newInstance); }

void UnregisterPropertyDialog() { UnregisterShellDialog(kPropertyDialogId); }

}  // namespace shell::dialogs
