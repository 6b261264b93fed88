#pragma once

// The printer helper the print and page-setup commands hand to the shell's
// dialogs: the printer list of the shared printer set, a printer's details,
// the application's active printer, the copies, collate and manual-duplex
// settings that survive a printer's own properties dialog, and the page-range
// check. The settings belong to the helper and live as long as it does.

#include "graphics/qprint.h"
#include "shell/print_helper.h"

// Where the helper takes the shared printer set from: one new reference, or
// a failure. The default is the graphics device layer's QGpGetPrinterSet.
using PrinterSetSource = HRESULT (*)(IQPrinterSet** set);

// A new helper with one reference, not yet attached; null without memory.
IPrintHelper* CreatePrintHelper(PrinterSetSource source = nullptr);

// The source of helpers created without one; null restores the default.
void SetDefaultPrinterSetSource(PrinterSetSource source);
