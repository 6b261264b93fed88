#pragma once

// The picture bullet of a list level: an inline object that decodes the
// level's picture data and draws it scaled to the number's font size.

#include "foundation/global_mem_blob.h"
#include "writer/layout.h"

namespace vynlayout {

// A picture bullet of the height (twips) over the picture data (may be null
// or undecodable: the object then keeps its height with width 0 and draws
// nothing). The blob is locked while the image is being decoded.
HRESULT createPictureBullet(IQGlobalMemBlob* picture, LONG height, IQInlineObject** out);

// A read-only stream over a blob's locked memory; the blob stays locked and
// referenced while the stream lives.
HRESULT createMemoryReadStream(IQGlobalMemBlob* blob, IStream** out);

}  // namespace vynlayout
