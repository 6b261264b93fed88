#pragma once

// Everything of the automation area in one include.

#include "platform/com/bstr.h"
#include "platform/com/class_registry.h"
#include "platform/com/connection_point.h"
#include "platform/com/dispatch.h"
#include "platform/com/dual_dispatch.h"
#include "platform/com/error_info.h"
#include "platform/com/invoker.h"
#include "platform/com/typeinfo.h"
#include "platform/com/variant.h"
