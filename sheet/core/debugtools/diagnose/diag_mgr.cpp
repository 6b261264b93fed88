#include "sheet/core/debugtools/diagnose/diagnose.h"

#include <atomic>

#include "nyxalgo.h"
#include "sheet/core/core_book.h"

namespace nyxcore {
namespace {

std::atomic<DiagnoseObserver*> g_observer{nullptr};

}  // namespace

void SetDiagnoseObserver(DiagnoseObserver* observer) { g_observer = observer; }

bool report(bool passed, const char* source, int line, int severity, const char* text) {
  _diagnose_report(passed ? 1 : 0, source, line, severity, text);
  if (!passed)
    if (DiagnoseObserver* observer = g_observer.load()) observer->Failed(source, line, severity, text);
  return passed;
}

DiagnoseManager::DiagnoseManager() {
  CheckerGroup group;
  group.push_back(MakeCellChecker());
  group.push_back(MakeCalcCtrlChecker());
  group.push_back(MakeAreaChecker());
  m_groups.push_back(std::move(group));
}

void DiagnoseManager::Run(INYX_CoreApplication* application, const BYTE* strict) {
  for (CheckerGroup& group : m_groups) {
    try {
      INT count = 0;
      application->GetBookCount(&count);
      for (INT i = 0; i < count; ++i) {
        INYX_CoreBook* book = nullptr;
        if (FAILED(application->GetBook(i, &book)) || book == nullptr) continue;
        // The application keeps the book open while the checkers run.
        book->Release();
        for (auto& checker : group) checker->Run(static_cast<CoreBook*>(book), strict);
      }
    } catch (...) {
      report(false, "diag_mgr", 75, kSeverityError, "Error: Exception raised during self diagnosing.");
      return;
    }
  }
}

DiagnoseManager& diagnoseManager() {
  static DiagnoseManager manager;
  return manager;
}

}  // namespace nyxcore

HRESULT Diagnose(IUnknown* application, BYTE* strict) {
  INYX_CoreApplication* books = nullptr;
  if (application == nullptr ||
      FAILED(application->QueryInterface(IID_INYX_CoreApplication, reinterpret_cast<void**>(&books))) ||
      books == nullptr)
    return 0;
  static const BYTE kLenient = 0;
  _diagnose_begin();
  try {
    nyxcore::diagnoseManager().Run(books, strict != nullptr ? strict : &kLenient);
  } catch (...) {
    // Building the manager failed: nothing ran.
  }
  _diagnose_end();
  books->Release();
  return 0;
}

HRESULT DumpData(void*, void*) { return E_NOTIMPL; }
HRESULT DoSomething(void*, void*) { return E_NOTIMPL; }
