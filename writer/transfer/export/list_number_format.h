#pragma once

// The number text of a list level as the style section writes it.

#include <string>

#include "platform/base/types.h"

// The level text with the character at each level's 1-based position replaced
// by "%" and that level's number (1 to 9): positions[k] belongs to level k + 1.
// A position of 0 or beyond the text is ignored; null text gives "".
std::u16string ListLevelNumberFormat(const char16_t* text, const BYTE positions[9]);
