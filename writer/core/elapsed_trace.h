#pragma once

// Elapsed-time traces of long operations, written through the trace
// strategy of the foundation module: "---> End %s, Ellapse %d(0x%.4x)
// ticks.\n", or with a second text "---> End %s - %s, ...". The strategy is
// asked for once, with this library's path, and kept.

#include <string>

#include "foundation/diagnostics.h"

namespace vyn {

class ElapsedTrace {
 public:
  explicit ElapsedTrace(const WCHAR* name);
  ~ElapsedTrace();  // writes the end line
  ElapsedTrace(const ElapsedTrace&) = delete;
  ElapsedTrace& operator=(const ElapsedTrace&) = delete;
  void setSecondText(std::u16string text) { m_second = std::move(text); }

 private:
  const WCHAR* m_name;
  std::u16string m_second;
  DWORD m_start;
};

// Replaces the library's trace strategy (tests hand in their own; null
// returns to the foundation module's).
void setTraceStrategy(IQDiagStrategy* strategy);

}  // namespace vyn
