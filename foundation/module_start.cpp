#include "foundation/cleanup_list_set.h"
#include "foundation/diagnostics.h"

namespace {
// Starts not yet matched by a stop; below 0 after surplus stops.
LONG g_startCount = 0;
}  // namespace

HRESULT _XQJVInitialize() {
  if (++g_startCount == 1) _XdbgInitialize();
  return S_OK;
}

void _XQJVTerminate() {
  if (--g_startCount != 0) return;
  qjv::moduleCleanupLists().run();
  _XdbgTerminate();
}
