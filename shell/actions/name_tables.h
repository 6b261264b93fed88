#pragma once

// Shared vocabulary of the actions and dialogs: the Chinese font-size names
// with the conversion between a size in twentieths of a point and its text,
// the colour-name table and the table of the programs' custom cursors.

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>

#include "platform/base/types.h"

namespace qmx {

// The names are on unless a program turns them off.
bool FontSizeNamesEnabled();
void SetFontSizeNamesEnabled(bool enabled);
// The size name when the names are on and the value has one, else value / 20
// in general form. Always true.
bool FontSizeToText(int value, std::u16string& text);
// A size name, or a number read as points (× 20, rounded); false for an
// empty text or one that is not a number.
bool TextToFontSize(const std::u16string& text, int& value);

struct TColorName {
  uint32_t color;  // a TColor (0x00BBGGRR), or a system colour (0xFF0000nn)
  const char16_t* name;
};
// The 191 pairs in table order.
std::span<const TColorName> ColorNames();
// The first name of a colour, or null.
const char16_t* ColorNameOf(uint32_t color);

struct CustomCursor {
  int number;
  const char* resource;  // the cursor's resource name (its PNG file's base name)
};
// The 82 custom cursors in registration order.
std::span<const CustomCursor> CustomCursors();
// Loads every custom cursor into `table` by its number; cursor -21 then
// shares the cursor of "CURSOR_MoveToLinkedArea".
void RegisterCustomCursors(std::map<int, HCURSOR>& table, const std::function<HCURSOR(const char* name)>& load);

}  // namespace qmx
