#pragma once

// Call-trace records around the find's operations. Both do nothing unless
// tracing is switched on, so a search with tracing off pays one flag test
// per record.

#include <exception>

#include "foundation/call_trace.h"
#include "foundation/call_trace_writer.h"
#include "platform/base/sync.h"

namespace qjv {

// A function record from construction to destruction, with its duration in
// milliseconds.
class TraceFunction {
 public:
  explicit TraceFunction(const char* name) {
    if (callTracingEnabled()) {
      m_depth = _XDiagEnterFunction(name);
      m_start = GetTickCount();
    }
  }
  ~TraceFunction() {
    if (m_depth != 0) _XDiagLeaveFunction(m_depth, static_cast<LONG>(GetTickCount() - m_start));
  }
  TraceFunction(const TraceFunction&) = delete;
  TraceFunction& operator=(const TraceFunction&) = delete;

 private:
  LONG m_depth = 0;
  DWORD m_start = 0;
};

// An expression record for one traced statement; an exception leaving the
// statement marks it aborted with the source reference and line.
class TraceCall {
 public:
  TraceCall(const char* statement, LONG line) : m_line(line) {
    if (callTracingEnabled()) m_depth = _XDiagCall(statement);
  }
  ~TraceCall() {
    if (m_depth == 0) return;
    if (std::uncaught_exceptions() > m_uncaught) {
      _XDiagAbortCall(m_depth, "findreplace/find", m_line);
    } else {
      _XDiagLeaveCall(m_depth);
    }
  }
  TraceCall(const TraceCall&) = delete;
  TraceCall& operator=(const TraceCall&) = delete;

 private:
  LONG m_depth = 0;
  LONG m_line;
  int m_uncaught = std::uncaught_exceptions();
};

}  // namespace qjv
