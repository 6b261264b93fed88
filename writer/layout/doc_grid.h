#pragma once

// The document grid and line-spacing calculator that the render host creates
// for a document (IQDocGrid).

#include <functional>

#include "writer/layout.h"

namespace vynlayout {

// The paragraph bag of a list level (borrowed), or null: where indents that
// a paragraph leaves unset come from when the paragraph is in a list.
using ListLevelBags = std::function<QAttrBag*(AttrValue list, LONG level)>;

// A grid with one reference; the converter (may be null: 210 twips per
// character) is referenced.
HRESULT createDocGrid(IQCharUnitConverter* units, ListLevelBags listLevels, IQDocGrid** out);

}  // namespace vynlayout
