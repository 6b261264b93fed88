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

// The border group and its comparison are shared with the core.
using writercommon::BorderGroup;
using writercommon::borderGroupOf;
using writercommon::kBorderGroupIds;

// The tab list of attribute 15 with its count bounded by the list's
// capacity; none without a list.
std::optional<TabList> tabListOf(QAttrBag* paraBag);

}  // namespace vynlayout
