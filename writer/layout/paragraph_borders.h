#pragma once

// Reading the paragraph borders and tab stops that a paragraph bag holds as
// counted buffers. A buffer too short for its record counts as absent, so a
// damaged bag never makes a reader look past its end.

#include <optional>

#include "writer/layout.h"

namespace vynlayout {

// The border of attribute id (51 to 55) when one is present (line style
// non-zero).
std::optional<Border> presentBorder(QAttrBag* paraBag, DWORD id);

// The five borders of a paragraph (top, bottom, left, right, between) as
// they are stored, 70 bytes compared as a whole; an absent one reads as
// zeros.
struct BorderGroup {
  Border borders[5];
  bool operator==(const BorderGroup& other) const;
};
inline constexpr DWORD kBorderGroupIds[5] = {51, 52, 53, 54, 55};

// The group when at least one of the five attributes is present (whatever
// its line style), else none.
std::optional<BorderGroup> borderGroupOf(QAttrBag* paraBag);

// The tab list of attribute 15 with its count bounded by the list's
// capacity; none without a list.
std::optional<TabList> tabListOf(QAttrBag* paraBag);

}  // namespace vynlayout
