#pragma once

// A stream on a disk file for callers that need an IStream on a path.
//
// Open mode from the storage flags: STGM_CREATE creates or truncates for
// writing; STGM_READWRITE opens an existing file for reading and writing
// without truncating it, or creates a missing one; STGM_WRITE creates or
// truncates for writing; otherwise the file is opened for reading. Other
// flags have no effect.
//
// Sizes and positions are 64-bit. Write answers STG_E_WRITEFAULT when fewer
// bytes were written or the file cannot be flushed, Commit when the flush
// fails. SetSize, Revert, LockRegion, UnlockRegion and Clone are E_NOTIMPL;
// Stat fills only the size.

#include "platform/storage/storage.h"

// S_OK, or E_ACCESSDENIED with null stored when the file cannot be opened
// (E_INVALIDARG for a null out pointer).
QZ_EXPORT HRESULT _XCreateStreamOnFile(const WCHAR* path, DWORD mode, IStream** stream);
