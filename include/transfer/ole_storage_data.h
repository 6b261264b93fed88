#pragma once

// The data of an embedded OLE object as it travels in an element stream: an
// object that can copy the object's compound-file storage into another one.

#include "platform/storage/storage.h"

inline constexpr IID IID_IQOleStorageData = {
    0x12F48220, 0xA3E2, 0x4F24, {0x95, 0x2F, 0x84, 0x23, 0x0F, 0xAF, 0x11, 0xE1}};

struct IQOleStorageData : IUnknown {
  // E_ACCESSDENIED when the object holds no storage.
  virtual HRESULT STDMETHODCALLTYPE GetClassId(CLSID* classId) = 0;  // slot 3
  virtual HRESULT STDMETHODCALLTYPE CopyTo(IStorage* destination) = 0;  // slot 4

 protected:
  ~IQOleStorageData() = default;
};
