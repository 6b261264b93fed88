#pragma once

// The pieces a render host is made of, for the host itself and the tests:
// the core drawer's maker, the filter list with its built-in filters, the
// section grid and the formatting-mark images.

#include "graphics/qgdi.h"
#include "writer/layout.h"

namespace vynlayout {

// Makes the core drawer of a host from its two calculators and font table.
using CoreDrawerFactory = HRESULT (*)(IQCharSizeCalcer* western, IQCharSizeCalcer* eastAsian, IQFontTable* fonts,
                                      IQCoreDrawer** out);
// Installs the drawer's maker (null: hosts are made without a drawer).
// Returns the previous one. Until one is installed hosts make their drawer
// with _TxCreateCoreDrawer.
CoreDrawerFactory setCoreDrawerFactory(CoreDrawerFactory factory);

// An empty filter list with one reference.
HRESULT createEmptyParaFilterList(IQParaFilterList** out);
// A host's filter list: kind 1 holds a new border-group filter, then a new
// automatic-spacing filter.
HRESULT createParaFilterList(IQParaFilterList** out);

// The paragraph-property filters (para_filters.cpp).
HRESULT createBorderGroupFilter(IQParaFilter** out);
HRESULT createAutoSpacingFilter(IQParaFilter** out);
// The width a border of that width and line style occupies.
LONG lineStyleExtraWidth(LONG width, LONG style);

// A grid over the sections and the converter (both referenced; either may be
// null).
HRESULT createSectionGrid(IQVynSections* sections, IQCharUnitConverter* units, IQSectionGrid** out);

// The three 8 x 8 formatting-mark images while the module is started, else
// null; and the number of start-ups not yet matched by shut-downs.
struct MarkImages {
  QGpImage* tab;
  QGpImage* paragraph;
  QGpImage* lineBreak;
};
MarkImages markImages();
LONG markImageUsers();

}  // namespace vynlayout
