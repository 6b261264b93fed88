#pragma once

// What the office module does when a process loads and unloads it. The
// shared library's load entry (module_entry.cpp) calls attachModule and
// detachModule; nothing else in the module does.

#include "platform/base/types.h"

namespace qmx {

// The XML library's class support as the module calls it. Tests replace the
// two calls; the module itself never changes them.
struct XmlClassSupport {
  HRESULT (*initialize)(LPVOID reserved);
  HRESULT (*uninitialize)();
};
XmlClassSupport& xmlClassSupport();

// The load steps, in this order: the folder helpers record module; the module
// state takes the shared type library's id; the XML library's class support
// is started and ended once; the shared type library is registered as the
// module's own file unless it is registered so already. Every failure is
// silent: loading always succeeds.
void attachModule(HMODULE module);

// The unload steps: the cached type library is released, then the clean-up
// list runs, newest callback first.
void detachModule();

}  // namespace qmx
