#pragma once

// The balloon column that a page object of the layout creates.

#include "writer/layout_balloons.h"

namespace vynlayout {

// A column with one reference, its spacing 40 twips and a default painter;
// it also answers IQBalloonPainterRegistry.
HRESULT createBalloonArea(IQBalloonArea** out);

}  // namespace vynlayout
