#pragma once

// The library's count of live engine objects: every reference-counted object
// raises it when created and lowers it when destroyed, so a test or the
// unload path can see what was not released. User-interface thread only.

#include <cstddef>

std::size_t& vynuiLiveObjects();
