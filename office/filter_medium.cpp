#include "office/filter_medium.h"

#include <string>

#include "office/filters.h"
#include "platform/base/file_system.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdiplus_image.h"
#include "platform/storage/global_memory.h"

namespace {

// The layout of a metafile picture in its global block.
struct MetafilePicture {
  LONG mapMode;
  LONG width;
  LONG height;
  HMETAFILE metafile;
};

void freeOwnedValue(FilterMedium& medium) {
  switch (medium.kind) {
    case QMEDIUM_GLOBAL:
      GlobalFree(static_cast<HGLOBAL>(medium.value));
      break;
    case QMEDIUM_FILE:
      SysFreeString(static_cast<BSTR>(medium.value));
      break;
    case QMEDIUM_BITMAP:
      DeleteObject(static_cast<HGDIOBJ>(medium.value));
      break;
    case QMEDIUM_METAFILEPICT:
      if (auto* picture = static_cast<MetafilePicture*>(GlobalLock(static_cast<HGLOBAL>(medium.value)))) {
        if (picture->metafile != nullptr) DeleteMetaFile(picture->metafile);
        GlobalUnlock(static_cast<HGLOBAL>(medium.value));
      }
      GlobalFree(static_cast<HGLOBAL>(medium.value));
      break;
    case QMEDIUM_ENHMETAFILE:
      DeleteEnhMetaFile(static_cast<HENHMETAFILE>(medium.value));
      break;
    default:
      return;  // other kinds are left as they are
  }
  medium.value = nullptr;
}

}  // namespace

void _qmx_ReleaseFilterMedium(FilterMedium* medium) {
  if (medium == nullptr || medium->kind == QMEDIUM_NONE) return;
  if (medium->kind == QMEDIUM_STREAM || medium->kind == QMEDIUM_STORAGE_OBJ) {
    if (medium->value != nullptr) static_cast<IUnknown*>(medium->value)->Release();
    medium->value = nullptr;
  }
  if (medium->releaser != nullptr) {
    if (medium->kind == QMEDIUM_FILE) {
      SysFreeString(static_cast<BSTR>(medium->value));
      medium->value = nullptr;
    }
    medium->releaser->Release();
    medium->releaser = nullptr;
    return;
  }
  if (medium->value != nullptr) freeOwnedValue(*medium);
}

namespace qmx {

HRESULT CreateTempMedium(DWORD kind, FilterMedium* medium) {
  if (medium == nullptr) return E_INVALIDARG;
  if (kind == QMEDIUM_STORAGE_OBJ) return E_NOTIMPL;
  if (kind != QMEDIUM_FILE) {
    medium->kind = QMEDIUM_NONE;
    return E_NOTIMPL;
  }
  WCHAR folder[MAX_PATH] = {};
  WCHAR name[MAX_PATH] = {};
  if (GetTempPathW(MAX_PATH, folder) == 0 || GetTempFileNameW(folder, u"qmx", 0, name) == 0) return E_FAIL;
  BSTR text = SysAllocString(name);
  if (text == nullptr) {
    DeleteFileW(name);
    return E_OUTOFMEMORY;
  }
  medium->kind = QMEDIUM_FILE;
  medium->value = text;
  return S_OK;
}

}  // namespace qmx
