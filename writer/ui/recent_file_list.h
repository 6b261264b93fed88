#pragma once

// The display text of one recent-file menu entry from the file's folder
// (ending in a separator) and its name. Lengths are UTF-16 code units.
// Entries of up to 44 units show whole; longer ones are shortened with
// ".../" in the folder and "..." in a long name.

#include <string>
#include <string_view>

inline constexpr std::size_t kRecentFileWholeLength = 44;

std::u16string RecentFileDisplayText(std::u16string_view folder, std::u16string_view name);
