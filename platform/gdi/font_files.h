#pragma once

// The installed font files, as the font library lists them: TrueType files
// and collections only (names ending ".ttf" or ".ttc"), each once, sorted.

#include <string>
#include <vector>

#include "platform/base/export.h"

namespace platform {

PLATFORM_API std::vector<std::string> installedFontFiles();

}  // namespace platform
