#pragma once

// Dump writers of the text store.

#include <string>

#include "platform/storage/storage.h"
#include "text/store.h"

namespace txstore {

// Formats with the foundation's wide printer into a string.
std::u16string formatWide(const WCHAR* format, ...);

// A writer that sends every request as UTF-16LE (no byte-order mark) to the
// stream, committing after each request so that it reaches its target at
// once. Takes a reference on the stream.
HRESULT createStreamDumpWriter(IStream* stream, IQDumpWriter** writer);

// A 32-bit number that names one live object in dumps (addresses do not fit
// in 32 bits). An address that is freed and reused keeps its number, which
// stays unique among live objects.
DWORD dumpIdentity(const void* object);

// Live writers of this library (both kinds).
LONG liveDumpWriters();

}  // namespace txstore
