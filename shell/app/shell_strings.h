#pragma once

// The shell's own resource strings: the built-in text of each id, replaced by
// the language catalogue's text while a catalogue is active.

#include <cstdint>
#include <optional>
#include <string>

#include "shell/app/language_catalogue.h"

namespace shell {

// "An error occurred while initialising the application."
inline constexpr uint32_t kInitErrorString = 65123;

// Makes the catalogue the source of every later lookup (none: built-in texts).
void setActiveLanguageCatalogue(std::optional<LanguageCatalogue> catalogue);
const LanguageCatalogue* activeLanguageCatalogue();

// The catalogue's text for the id, else the built-in one, else "".
std::string shellString(uint32_t id);

}  // namespace shell
