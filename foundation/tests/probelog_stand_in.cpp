// A diagnostics library for the tests: it answers what the test sets
// through its control entries and counts the calls it gets.

#include "foundation/diagnostics.h"

namespace {

HRESULT g_startResult = S_OK;
int g_starts = 0;
int g_stops = 0;
DWORD g_dumpTargets = 0;

class TracingStrategy final : public IQDiagStrategy {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG STDMETHODCALLTYPE AddRef() override { return 7; }
  ULONG STDMETHODCALLTYPE Release() override { return 6; }
  LONG STDMETHODCALLTYPE Trace(LONG, const WCHAR*, va_list) override { return 42; }
  LONG STDMETHODCALLTYPE Reserved4(LONG_PTR, LONG_PTR, LONG_PTR) override { return 0; }
  LONG STDMETHODCALLTYPE Reserved5(LONG_PTR, LONG_PTR, LONG_PTR) override { return 0; }
  LONG STDMETHODCALLTYPE Reserved6(LONG_PTR, LONG_PTR, LONG_PTR) override { return 0; }
  LONG STDMETHODCALLTYPE Reserved7(LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR) override {
    return 0;
  }
  LONG STDMETHODCALLTYPE Reserved8(LONG_PTR, LONG_PTR, LONG_PTR) override { return 0; }
  LONG STDMETHODCALLTYPE Reserved9(LONG_PTR) override { return 0; }
  LONG STDMETHODCALLTYPE Reserved10() override { return 0; }
  LONG STDMETHODCALLTYPE Reserved11(LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR) override { return 0; }
  LONG STDMETHODCALLTYPE Reserved12(LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR) override { return 0; }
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
