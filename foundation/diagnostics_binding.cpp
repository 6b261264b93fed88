#include "foundation/default_strategy.h"
#include "platform/base/loader.h"

// Binding of the optional diagnostics library. Invariants:
//   1. g_strategyEntry is the default whenever the library is not bound and
//      started; it points into the library only between a successful start
//      of "_dbgInitialize" and the outermost stop.
//   2. The cached dump-targets and assert-dialog entries belong to the
//      loaded library and are forgotten together with it.
namespace {

using StartEntry = HRESULT (*)();
using StopEntry = void (*)();
using DumpTargetsEntry = void (*)(DWORD);
using AssertDialogEntry = BOOL (*)();

LONG g_diagnosticsStartCount = 0;
HMODULE g_library = nullptr;
QDiagStrategyEntry g_strategyEntry = qjv::defaultStrategy;
DumpTargetsEntry g_dumpTargetsEntry = nullptr;
AssertDialogEntry g_assertDialogEntry = nullptr;

BOOL notInAssertDialog() { return FALSE; }

template <typename Entry>
Entry lookUp(const char* name) {
  return g_library == nullptr ? nullptr : reinterpret_cast<Entry>(GetProcAddress(g_library, name));
}

}  // namespace

HRESULT _XdbgInitialize() {
  if (++g_diagnosticsStartCount > 1) return S_OK;
  g_library = LoadLibraryA("probelog");
  if (g_library == nullptr) return CO_E_DLLNOTFOUND;
  auto start = lookUp<StartEntry>("_dbgInitialize");
  auto strategy = lookUp<QDiagStrategyEntry>("_dbgStrategy");
  if (start == nullptr || strategy == nullptr) {
    g_strategyEntry = qjv::defaultStrategy;
    return E_FAIL;
  }
  g_strategyEntry = strategy;
  HRESULT hr = start();
  if (hr == S_OK) return S_OK;
  g_strategyEntry = qjv::defaultStrategy;
  return hr;
}

void _XdbgTerminate() {
  if (--g_diagnosticsStartCount != 0 || g_library == nullptr) return;
  g_strategyEntry = qjv::defaultStrategy;
  if (auto stop = lookUp<StopEntry>("_dbgTerminate")) stop();
  FreeLibrary(g_library);
  g_library = nullptr;
  g_dumpTargetsEntry = nullptr;
  g_assertDialogEntry = nullptr;
}

IQDiagStrategy* _Xstrategy(const WCHAR* modulePath) { return g_strategyEntry(modulePath); }

HRESULT _XSetDisabledDumpTargets(DWORD targets) {
  if (g_dumpTargetsEntry == nullptr) g_dumpTargetsEntry = lookUp<DumpTargetsEntry>("_dbgSetDisabledDumpTargets");
  if (g_dumpTargetsEntry == nullptr) return E_NOTIMPL;
  g_dumpTargetsEntry(targets);
  return S_OK;
}

BOOL _XdbgIsInAssertDlg() {
  if (g_assertDialogEntry == nullptr) {
    g_assertDialogEntry = notInAssertDialog;
    if (auto entry = lookUp<AssertDialogEntry>("_dbgIsInAssertDlg")) g_assertDialogEntry = entry;
  }
  return g_assertDialogEntry();
}
