#pragma once

// WorkbookFileReader: a closed BIFF8 workbook file read for external
// references. Open scans the globals of the "Workbook" stream once (sheets,
// defined names, sheet references, the shared-string table's position);
// afterwards sheet, name and cell questions read the stream on demand.
//
// Invariants:
//  1. Every field of the file is read explicitly in little-endian and checked
//     against the record it stands in; damaged data ends the one operation
//     with E_FAIL (or an empty value) and the reader stays usable.
//  2. The value GetCellValue hands out is the reader's and lives until the
//     next GetCellValue or the reader's end; callers that keep it copy it.
//  3. One caller at a time: every read moves the stream position.

#include "platform/storage/storage.h"
#include "sheet/core.h"
#include "sheet/core/external_entry.h"

namespace nyxcore {

// Makes a reader (count 1) and opens path with it; on failure nothing is
// handed out and the open's result (E_FAIL) is returned.
HRESULT OpenWorkbookFileReader(const WCHAR* path, INYX_ExternalBook** reader);

// The same over a "Workbook" stream of the caller's (read from its current
// position to its end).
HRESULT OpenWorkbookStreamReader(IStream* stream, INYX_ExternalBook** reader);

// The used range of a sheet of a reader: the sheet's DIMENSIONS record, else
// its INDEX bounds with every column. False for anything but a reader or a
// sheet it cannot read.
bool WorkbookFileUsedRange(INYX_ExternalBook* reader, INT sheet, UsedRange* range);

}  // namespace nyxcore
