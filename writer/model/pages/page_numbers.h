#pragma once

// Page numbers: PAGE fields in frames of a header or footer.

#include "writer/pages.h"

namespace vyn {

inline constexpr LONG kFieldPage = 33;

// Stored page-number format <-> VynPageNumberStyle (first matching row;
// unknown values give 0).
DWORD pageNumberStyleToStored(LONG style);
LONG pageNumberStyleFromStored(DWORD stored);
// VynPageNumberAlignment <-> the frame's special horizontal positions.
LONG pageNumberPosition(LONG alignment);
LONG pageNumberAlignment(LONG position);

// range: the header/footer's range (may be null: Add makes it exist);
// section: its automation Section (Index, PageSetup).
HRESULT CreateApiPageNumbers(IDispatch* parent, IQVynApplication* application, IQVynDocument* document,
                             IDispatch* range, IDispatch* section, IDispatch** out);
HRESULT CreateApiPageNumber(IDispatch* parent, IQVynApplication* application, IQVynDocument* document,
                            IDispatch* frame, IDispatch* field, LONG index, PageNumber** out);

}  // namespace vyn
