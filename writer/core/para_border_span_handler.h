#pragma once

// The core's paragraph-border span handler (CreateParaBorderSpanHandler and
// BindDocument in writer/core.h): what the tests see of it.

#include "platform/base/types.h"

namespace vyncore {

// Handlers alive now.
LONG liveParaBorderSpanHandlers();

}  // namespace vyncore
