#pragma once

#include "office/filters.h"

namespace qmx {

// For kind 2: a new empty file "qmx…" in the temporary folder, named in the
// medium as a BSTR (mode and releaser untouched). Kind 8 gives E_NOTIMPL and
// leaves the medium; any other kind sets the kind to 0 and gives E_NOTIMPL.
HRESULT CreateTempMedium(DWORD kind, FilterMedium* medium);

}  // namespace qmx
