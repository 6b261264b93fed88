#pragma once

// The run adjuster that the render host creates for a document
// (IQRunAdjuster): measures the line engine's runs with the character-size
// calculators and applies the East Asian spacing rules, character borders
// and the character grid.

#include "writer/layout.h"

namespace vynlayout {

using CJKFaceTest = DWORD (*)(FontFace* face);

// An adjuster with one reference. The converter, both calculators and the
// font table are referenced (each may be null); the options are borrowed and
// must outlive the adjuster. isCJKFont decides whether a face of the other
// font is a CJK face (the office module's forward of the font engine).
HRESULT createRunAdjuster(IQCharUnitConverter* units, IQAttributeSet* options, IQCharSizeCalcer* western,
                          IQCharSizeCalcer* eastAsian, IQFontTable* fonts, CJKFaceTest isCJKFont,
                          IQRunAdjuster** out);

}  // namespace vynlayout
