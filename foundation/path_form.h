#pragma once

// The standard form of paths, shared by the path exports and their tests.

#include <optional>
#include <string>

#include "platform/base/types.h"

namespace qjv {

struct PathForm {
  std::u16string text;
  bool absolute = false;
};

// Null when the path has no standard form (null, two separators in a row, a
// ".." above the root of an absolute path). Any length; callers check it.
std::optional<PathForm> standardForm(const WCHAR* path);
// Copies text with its terminator into a MAX_PATH buffer; false, writing
// nothing, when it does not fit.
bool writePath(const std::u16string& text, WCHAR* out);
// Equal length and equal units, ASCII letters without case.
bool samePathText(const std::u16string& a, const std::u16string& b);
// The relative text from base to path (both standard and absolute).
std::optional<std::u16string> relativeFrom(const std::u16string& base, const std::u16string& path);

}  // namespace qjv
