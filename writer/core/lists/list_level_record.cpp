// Copying, freeing and comparing list level records. A record owns its two
// strings, its linked object and its two bags, so a copy duplicates the
// strings and takes references, and two records are equal when their plain
// fields and texts agree and they name the very same objects.

#include <cstring>

#include "writer/lists.h"

namespace {

bool sameText(BSTR first, BSTR second) {
  UINT length = first ? SysStringLen(first) : 0;
  if (length != (second ? SysStringLen(second) : 0)) return false;
  return length == 0 || std::memcmp(first, second, length * sizeof(OLECHAR)) == 0;
}

// A copy of a string with its length; null stays null.
bool duplicate(BSTR source, BSTR* target) {
  *target = nullptr;
  if (!source) return true;
  *target = SysAllocStringLen(source, SysStringLen(source));
  return *target != nullptr;
}

}  // namespace

HRESULT VynCopyListLevelRecord(ListLevelRecord* target, const ListLevelRecord* source) {
  if (!target || !source) return E_INVALIDARG;
  ListLevelRecord copy = *source;
  copy.text = nullptr;
  copy.linkedStyle = nullptr;
  copy.pictureBullet = nullptr;
  copy.charBag = nullptr;
  copy.paraBag = nullptr;
  if (!duplicate(source->text, &copy.text) || !duplicate(source->linkedStyle, &copy.linkedStyle)) {
    VynFreeListLevelRecords(&copy, 1);
    *target = copy;
    return E_OUTOFMEMORY;
  }
  copy.pictureBullet = source->pictureBullet;
  if (copy.pictureBullet) copy.pictureBullet->AddRef();
  copy.charBag = source->charBag;
  if (copy.charBag) copy.charBag->AddRef();
  copy.paraBag = source->paraBag;
  if (copy.paraBag) copy.paraBag->AddRef();
  *target = copy;
  return S_OK;
}

void VynFreeListLevelRecords(ListLevelRecord* records, UINT count) {
  if (!records) return;
  for (UINT i = 0; i < count; ++i) {
    ListLevelRecord& record = records[i];
    SysFreeString(record.text);
    SysFreeString(record.linkedStyle);
    if (record.pictureBullet) record.pictureBullet->Release();
    if (record.charBag) record.charBag->Release();
    if (record.paraBag) record.paraBag->Release();
    record = ListLevelRecord{};
  }
}

BOOL VynListLevelRecordsEqual(const ListLevelRecord* first, const ListLevelRecord* second) {
  if (!first || !second) return first == second;
  const ListLevelRecord& a = *first;
  const ListLevelRecord& b = *second;
  return a.startAt == b.startAt && a.styleWord == b.styleWord &&
         std::memcmp(a.placeholders, b.placeholders, sizeof(a.placeholders)) == 0 && sameText(a.text, b.text) &&
         a.pictureBullet == b.pictureBullet && a.linkValue == b.linkValue && a.follower == b.follower &&
         a.alignment == b.alignment && a.reserved32 == b.reserved32 && a.charBag == b.charBag &&
         a.paraBag == b.paraBag && sameText(a.linkedStyle, b.linkedStyle) && a.reserved44 == b.reserved44;
}
