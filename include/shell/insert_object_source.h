#pragma once

// What the insert object dialog (shell dialog 20489) hands a core: the
// choice of a new object or an object from a file, and its icon.

#include "platform/base/unknown.h"

namespace shell {

// {9583A1E7-A2BD-4B9C-A833-1741D2A50BEA}
inline constexpr IID IID_IInsertObject = {0x9583A1E7, 0xA2BD, 0x4B9C, {0xA8, 0x33, 0x17, 0x41, 0xD2, 0xA5, 0x0B, 0xEA}};

struct IInsertObject : IUnknown {
  // Flags as -1 (true) or 0; classId null for an object from a file.
  virtual HRESULT STDMETHODCALLTYPE InsertObject(SHORT newObject, SHORT embedFromFile, SHORT linkToFile,
                                                 SHORT displayAsIcon, const OLECHAR* fileName, const OLECHAR* progId,
                                                 const CLSID* classId, const OLECHAR* iconFile,
                                                 const OLECHAR* iconCaption, LONG iconIndex) = 0;  // slot 3

 protected:
  ~IInsertObject() = default;
};

}  // namespace shell
