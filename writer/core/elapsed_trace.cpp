#include "writer/core/elapsed_trace.h"

#include <cstdarg>

#include "platform/base/sync.h"
#include "writer/core/core_module.h"

namespace vyn {
namespace {

IQDiagStrategy* g_strategy = nullptr;
bool g_overridden = false;

IQDiagStrategy* strategy() {
  if (g_strategy == nullptr && !g_overridden) {
    std::u16string path = coreModule().modulePath();
    g_strategy = _Xstrategy(path.c_str());
  }
  return g_strategy;
}

void trace(const WCHAR* format, ...) {
  IQDiagStrategy* s = strategy();
  if (s == nullptr) return;
  va_list args;
  va_start(args, format);
  s->Trace(0, format, args);
  va_end(args);
}

}  // namespace

ElapsedTrace::ElapsedTrace(const WCHAR* name) : m_name(name), m_start(GetTickCount()) {}

ElapsedTrace::~ElapsedTrace() {
  int ticks = static_cast<int>(GetTickCount() - m_start);
  if (m_second.empty())
    trace(u"---> End %s, Ellapse %d(0x%.4x) ticks.\n", m_name, ticks, ticks);
  else
    trace(u"---> End %s - %s, Ellapse %d(0x%.4x) ticks.\n", m_name, m_second.c_str(), ticks, ticks);
}

void setTraceStrategy(IQDiagStrategy* strategy) {
  g_strategy = strategy;
  g_overridden = strategy != nullptr;
}

}  // namespace vyn
