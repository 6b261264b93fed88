#include <string>

#include "shell/actions/action.h"

namespace qmx {
namespace {

// Names of the keys that are neither letters, digits nor function keys.
std::u16string keyName(unsigned key) {
  static const std::pair<unsigned, const char16_t*> kNames[] = {
      {0x08, u"BkSp"},  {0x09, u"Tab"},    {0x0D, u"Enter"}, {0x1B, u"Esc"},   {0x20, u"Space"},
      {0x21, u"PgUp"},  {0x22, u"PgDn"},   {0x23, u"End"},   {0x24, u"Home"},  {0x25, u"Left"},
      {0x26, u"Up"},    {0x27, u"Right"},  {0x28, u"Down"},  {0x2D, u"Ins"},   {0x2E, u"Del"},
      {0x6A, u"Num *"}, {0x6B, u"Num +"},  {0x6D, u"Num -"}, {0x6F, u"Num /"},
  };
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return std::u16string(1, static_cast<char16_t>(key));
  if (key >= 0x70 && key <= 0x87) {
    const std::string digits = std::to_string(key - 0x70 + 1);
    return u"F" + std::u16string(digits.begin(), digits.end());
  }
  if (key >= 0x60 && key <= 0x69) return u"Num " + std::u16string(1, static_cast<char16_t>(u'0' + key - 0x60));
  for (const auto& [code, name] : kNames)
    if (code == key) return name;
  return {};
}

}  // namespace

std::u16string ShortCutToText(TShortCut shortCut) {
  const std::u16string name = keyName(shortCut & 0xFF);
  if (name.empty()) return {};
  std::u16string text;
  if (shortCut & scShift) text += u"Shift+";
  if (shortCut & scCtrl) text += u"Ctrl+";
  if (shortCut & scAlt) text += u"Alt+";
  return text + name;
}

}  // namespace qmx
