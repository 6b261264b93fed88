#pragma once

// The table of registered names that window messages and clipboard formats
// share: one number from 0xC000 to 0xFFFF per name, names compared without
// regard to case, numbers never reused.

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/types.h"

namespace platform::user {

// 0 when the name is empty or too long (over 255 units) or the table is full.
UINT registerName(std::u16string_view name);
std::optional<std::u16string> nameOf(UINT atom);

}  // namespace platform::user
