#pragma once

// What the single-level preview shows, for the dialogs and the tests.

#include <string>
#include <vector>

#include "writer/list_levels.h"

namespace vyn {

// The number texts of the preview's three items: the level's start number
// and the two after it.
std::vector<std::u16string> SingleLevelPreviewTexts(ListLevels* levels);

}  // namespace vyn
