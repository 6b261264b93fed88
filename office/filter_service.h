#pragma once

#include <string>
#include <vector>

#include "office/filters.h"

namespace qmx {

// The format names of a service made by _qmx_CreateFilterService, in table
// order; for tests and diagnostics.
std::vector<std::u16string> formatNamesOf(IQFilterService* service);

}  // namespace qmx
