#pragma once

// The printer objects of the printing module: one installed printer
// (QPrinter), the placeholder that stands in when none is installed, and
// the paint device that wraps a printer's device context.

#include <atomic>
#include <string>

#include "graphics/print/paint_device.h"
#include "include/graphics/qprint.h"
#include "platform/gdi/printing.h"

namespace qprint {

// The module's live objects: sets, printers, placeholders, paint devices.
std::atomic<LONG>& liveObjects();

// The copy count a printer reports for its settings: a driver may leave the
// count at 0 or below, which prints one copy.
LONG copiesOf(const DEVMODEW& settings);

// A printer of the given name with the enumeration's attributes; one reference.
IQPrinter* createPrinter(const std::u16string& name, DWORD attributes);
IQPrinter* createPlaceholder();
// A paint device over the context into *out (cleared first); the query's result.
HRESULT createPaintDevice(HDC hdc, PaintDevice** out);

}  // namespace qprint
