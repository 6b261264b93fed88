// A diagnostics library for the tests: it answers what the test sets
// through its control entries and counts the calls it gets.

#include "foundation/default_strategy.h"

namespace {

HRESULT g_startResult = S_OK;
int g_starts = 0;
int g_stops = 0;
DWORD g_dumpTargets = 0;

// Counts and traces differently from the default, so the tests see which
// strategy answers.
class TracingStrategy final : public qjv::DefaultStrategy {
 public:
  ULONG STDMETHODCALLTYPE AddRef() override { return 7; }
  ULONG STDMETHODCALLTYPE Release() override { return 6; }
  LONG STDMETHODCALLTYPE Trace(LONG, const WCHAR*, va_list) override { return 42; }
};

}  // namespace

QZ_EXPORT HRESULT _dbgInitialize() {
  ++g_starts;
  return g_startResult;
}
QZ_EXPORT void _dbgTerminate() { ++g_stops; }
QZ_EXPORT IQDiagStrategy* _dbgStrategy(const WCHAR*) {
  static TracingStrategy strategy;
  return &strategy;
}
QZ_EXPORT void _dbgSetDisabledDumpTargets(DWORD targets) { g_dumpTargets = targets; }
QZ_EXPORT BOOL _dbgIsInAssertDlg() { return TRUE; }

// Control and inspection entries of the tests.
QZ_EXPORT void probeSetStartResult(HRESULT result) { g_startResult = result; }
QZ_EXPORT int probeStarts() { return g_starts; }
QZ_EXPORT int probeStops() { return g_stops; }
QZ_EXPORT DWORD probeDumpTargets() { return g_dumpTargets; }
