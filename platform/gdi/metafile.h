#pragma once

// Windows metafiles (WMF, with or without the placeable header) and enhanced
// metafiles (EMF): validation, headers, and playback through GDI calls.
// Every record is bounded by the buffer and by its own size field, and every
// object index is checked against the object table before use.

#include <vector>

#include "platform/gdi/gdiplus.h"

namespace metafile {

// A metafile image (type Metafile) holding a copy of the bytes.
GpStatus imageFromBytes(const std::vector<BYTE>& bytes, GpImage** out);

// Plays a metafile image into the device rectangle of a device context.
bool playImage(HDC hdc, const GpImage& image, const RECT& deviceRect);

// The header a metafile image reports.
GpStatus headerOf(const std::vector<BYTE>& bytes, MetafileHeader& header);

}  // namespace metafile
