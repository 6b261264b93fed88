#pragma once

// Module-wide state of the text line engine.

#include "platform/base/types.h"
#include "text/lines.h"

namespace textengine {

// Counts the module's counted engine objects (formatters, cursors, engines).
extern LONG volatile g_liveObjects;
// Bytes held by content-item payloads and glyph runs (accounting units).
extern LONG g_runBytes;

void AddLiveObjects(LONG n);
void AddRunBytes(LONG n);

// The bound layout library and its render-iterator factory.
struct LayoutBinding {
  HMODULE library = nullptr;
  CreateSimpleRenderIteratorFn createRenderIterator = nullptr;
};
LayoutBinding& Binding();

}  // namespace textengine
