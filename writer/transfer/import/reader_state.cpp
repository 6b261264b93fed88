#include "writer/transfer/import/reader_state.h"

#include "platform/storage/storage.h"

namespace vynimport {

namespace {
constexpr DWORD kStyleAttribute = 6;  // "text:style"
constexpr DWORD kStyleInUse = 0x4;
}  // namespace

void ImportIdMaps::clear() {
  fonts.clear();
  charStyles.clear();
  paraStyles.clear();
  lists.clear();
  pendingPictures.clear();
  for (auto& [id, entry] : pictures)
    if (entry.data) entry.data->Release();
  pictures.clear();
  for (auto& [id, storage] : oleData)
    if (storage) storage->Release();
  oleData.clear();
}

IQStyle* useStyle(std::unordered_map<LONG, StyleEntry>& styles, IQAttrList* attributes) {
  LONG id = 0;
  if (!findNumber(attributes, kStyleAttribute, &id)) return nullptr;
  auto it = styles.find(id);
  if (it == styles.end() || !it->second.style) return nullptr;
  IQStyle* style = it->second.style;
  QSheetStyleLayout* layout = QSheetStyleLayoutOf(style);
  if (!(layout->flags & QMX_STYLE_FORWARDING) && !(layout->flags & kStyleInUse) &&
      _qmx_BeforeModifyAtom(style) >= 0)
    layout->flags |= kStyleInUse;
  return style;
}

bool numberOf(const VARIANT* value, LONG* number) {
  if (!value) return false;
  switch (value->vt) {
    case VT_I4:
    case VT_UI4:
    case VT_INT:
      *number = value->lVal;
      return true;
    case VT_I2:
      *number = value->iVal;
      return true;
    case VT_UI2:
      *number = value->uiVal;
      return true;
    case VT_BOOL:
      *number = value->boolVal ? 1 : 0;
      return true;
    default:
      return false;
  }
}

bool findNumber(IQAttrList* list, DWORD id, LONG* number) {
  if (!list) return false;
  VARIANT* value = nullptr;
  if (list->Find(id, &value) < 0) return false;
  return numberOf(value, number);
}

}  // namespace vynimport
