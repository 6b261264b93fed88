// Display names of bars and the dock that a command-bar position means.
#pragma once

#include <string>

namespace shell::toolbars {

// "tbTablesAndBorders" -> "Tables And Borders": the component name split
// before capitals and carriage returns, its lower-case prefix dropped, runs
// of one-character pieces joined into one word ("tbABC" -> "ABC"), digits
// kept with the word they start ("tb3DSettings" -> "3D Settings"). A name
// without capitals gives "".
std::u16string BarDisplayName(const std::u16string& componentName);

// The dock of a command-bar position: 0 left, 1 top, 2 right, 3 bottom;
// every other value floats (answers nullptr).
const char* DockNameForPosition(long position);

}  // namespace shell::toolbars
