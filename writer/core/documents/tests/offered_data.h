#pragma once

// A clipboard data object offering the formats given, each as an empty
// stream: what the paste tests hand to the clipboard transfer.

#include <vector>

#include "platform/base/com_ptr.h"
#include "platform/storage/storage.h"
#include "writer/core/documents/clip_data_object.h"

namespace doctest {

inline platform::ComPtr<IDataObject> offeredData(const std::vector<UINT>& formats) {
  vyn::documents::ClipDataObject* data = vyn::documents::ClipDataObject::create();
  for (UINT id : formats) {
    platform::ComPtr<IStream> stream;
    CreateStreamOnHGlobal(nullptr, TRUE, stream.put());
    STGMEDIUM medium{};
    medium.tymed = TYMED_ISTREAM;
    medium.pstm = stream.get();
    data->cacheData(static_cast<CLIPFORMAT>(id), medium);
  }
  return platform::ComPtr<IDataObject>::adopt(data);
}

}  // namespace doctest
