#pragma once

// One seam through which the drawing code reports the calls whose exact
// arguments matter (band rectangles, pens, dash and compound arrays, curve
// points, path figures, brushes). Nothing is kept unless a test installs a
// log; the calls themselves always go to the graphics layer.

#include <initializer_list>
#include <string>
#include <vector>

namespace qmx_draw {

struct TraceCall {
  std::string op;
  std::vector<double> args;
};

// The current log, or null (the default).
std::vector<TraceCall>*& traceLog();

inline void trace(const char* op, std::initializer_list<double> args) {
  if (auto* log = traceLog()) log->push_back({op, std::vector<double>(args)});
}
inline void traceList(const char* op, std::vector<double> args) {
  if (auto* log = traceLog()) log->push_back({op, std::move(args)});
}

}  // namespace qmx_draw
