#include "shell/actions/property_names.h"

#include <algorithm>

#include "include/shell/action_properties.h"

namespace qmx {
namespace {

char16_t foldCase(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

bool lessNoCase(const std::u16string& a, const std::u16string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char16_t x, char16_t y) { return foldCase(x) < foldCase(y); });
}

using Table = std::vector<std::pair<std::u16string, DWORD>>;

Table& table() {
  static Table pairs;
  return pairs;
}

Table::iterator findName(const std::u16string& name) {
  Table& pairs = table();
  auto it = std::lower_bound(pairs.begin(), pairs.end(), name,
                             [](const auto& entry, const std::u16string& key) { return lessNoCase(entry.first, key); });
  if (it != pairs.end() && !lessNoCase(name, it->first)) return it;
  return pairs.end();
}

}  // namespace

void RegisterPropertyName(const std::u16string& name, DWORD id) {
  Table& pairs = table();
  auto sameName = [&](const std::u16string& other) { return !lessNoCase(name, other) && !lessNoCase(other, name); };
  std::erase_if(pairs, [&](const auto& entry) { return entry.second == id && !sameName(entry.first); });
  auto found = findName(name);
  if (found != pairs.end()) {
    found->second = id;
    return;
  }
  auto at = std::lower_bound(pairs.begin(), pairs.end(), name,
                             [](const auto& entry, const std::u16string& key) { return lessNoCase(entry.first, key); });
  pairs.insert(at, {name, id});
}

int PropertyIdOfName(const std::u16string& name) {
  auto it = findName(name);
  return it == table().end() ? -1 : static_cast<int>(it->second);
}

std::u16string PropertyNameOfId(DWORD id) {
  for (const auto& entry : table())
    if (entry.second == id) return entry.first;
  return {};
}

std::vector<std::pair<std::u16string, DWORD>> PropertyNames() { return table(); }

void RegisterActionPropertyNames() {
  static const std::pair<const char16_t*, DWORD> kNames[] = {
      {u"Caption", QMX_PROP_CAPTION},       {u"Tooltip", QMX_PROP_TOOLTIP},
      {u"Description", QMX_PROP_DESCRIPTION}, {u"Text", QMX_PROP_TEXT},
      {u"ExecuteURL", QMX_PROP_EXECUTEURL}, {u"ChangedURL", QMX_PROP_CHANGEDURL},
      {u"ImageIndex", QMX_PROP_IMAGEINDEX}, {u"Visible", QMX_PROP_VISIBLE},
      {u"Enabled", QMX_PROP_ENABLED},       {u"Checked", QMX_PROP_CHECKED},
      {u"ItemIndex", QMX_PROP_ITEMINDEX},   {u"Value", QMX_PROP_VALUE},
      {u"FamilyIndex", QMX_PROP_FAMILYINDEX}, {u"GroupIndex", QMX_PROP_GROUPINDEX},
      {u"VarParam", QMX_PROP_VARPARAM},     {u"Strings", QMX_PROP_STRINGS},
      {u"MapValues", QMX_PROP_MAPVALUES},
  };
  for (const auto& [name, id] : kNames) RegisterPropertyName(name, id);
}

}  // namespace qmx
