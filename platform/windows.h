#pragma once

// Everything of the platform base in one include, for code that mirrors
// callers of the original interfaces.

#include "platform/base/codepage.h"
#include "platform/base/com_ptr.h"
#include "platform/base/error.h"
#include "platform/base/guid.h"
#include "platform/base/hresult.h"
#include "platform/base/loader.h"
#include "platform/base/sync.h"
#include "platform/base/thread_locale.h"
#include "platform/base/types.h"
#include "platform/base/unknown.h"
