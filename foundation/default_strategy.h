#pragma once

#include "foundation/diagnostics.h"

namespace qjv {

// The built-in strategy entry: answers the module's one static default
// strategy object (made on first call, never freed) whatever path it gets.
IQDiagStrategy* defaultStrategy(const WCHAR* modulePath);

}  // namespace qjv
