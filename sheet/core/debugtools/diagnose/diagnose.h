#pragma once

// The core's self-check: checker groups run over every open book of an
// application, reporting each check to the token library's counters. It
// changes nothing in a book apart from what evaluating a formula a second
// time touches (precedents brought up to date).
//
// Each check goes through report(), which also tells the observer a test may
// set, so the lines and texts of failed checks can be read back.

#include <memory>
#include <vector>

#include "sheet/core.h"

namespace nyxcore {

class CoreBook;

inline constexpr int kSeverityError = 4;
inline constexpr int kSeverityWarning = 2;

// Told of every failed check.
class DiagnoseObserver {
 public:
  virtual void Failed(const char* source, int line, int severity, const char* text) = 0;

 protected:
  ~DiagnoseObserver() = default;
};
// Sets the process-wide observer (null: none).
void SetDiagnoseObserver(DiagnoseObserver* observer);

// Reports one check; returns passed.
bool report(bool passed, const char* source, int line, int severity, const char* text);

// One checker of a group: runs over a book with the caller's strict flag.
class BookChecker {
 public:
  virtual ~BookChecker() = default;
  virtual void Run(CoreBook* book, const BYTE* strict) = 0;
};

std::unique_ptr<BookChecker> MakeCellChecker();
std::unique_ptr<BookChecker> MakeCalcCtrlChecker();
std::unique_ptr<BookChecker> MakeAreaChecker();

// A list of checkers run in order on each book.
using CheckerGroup = std::vector<std::unique_ptr<BookChecker>>;

// The module's checker groups: one group of the cell, calculation-control
// and area checkers, made on first use.
class DiagnoseManager {
 public:
  DiagnoseManager();
  // Runs every group over the application's open books; an exception that
  // leaves a group is reported once and stops the run.
  void Run(INYX_CoreApplication* application, const BYTE* strict);
  std::vector<CheckerGroup>& groups() { return m_groups; }

 private:
  std::vector<CheckerGroup> m_groups;
};

DiagnoseManager& diagnoseManager();

}  // namespace nyxcore

// The self-check exports: Diagnose always answers 0 and leaves its findings
// in the token library's counters; the other two are not implemented.
QZ_EXPORT HRESULT Diagnose(IUnknown* application, BYTE* strict);
QZ_EXPORT HRESULT DumpData(void* argument, void* reserved);
QZ_EXPORT HRESULT DoSomething(void* argument, void* reserved);
