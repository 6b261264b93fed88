// Level sets: list types of records, document lists and templates, and the
// equality rules by which levels, level sets and lists are matched.

#include <cstring>

#include "writer/list_levels.h"
#include "writer/model/lists/list_level_codes.h"

namespace vyn {
namespace {

constexpr DWORD kBulletStyle = 23;

bool isBullet(LONG type) { return type == vynListBullet || type == vynListPictureBullet; }
bool isNumbered(LONG type) {
  return type == vynListListNumOnly || type == vynListSimpleNumbering || type == vynListOutlineNumbering;
}

LONG levelCount(ListLevels* levels) {
  LONG count = 0;
  if (levels == nullptr || FAILED(levels->get_Count(&count))) return -1;
  return count;
}

// The record of level index (1-based) of a set, or null.
ListLevelRecord* setRecord(ListLevels* levels, LONG index) {
  ListLevel* level = nullptr;
  if (FAILED(levels->Item(index, &level)) || level == nullptr) return nullptr;
  ListLevelRecord* record = ListLevelRecordOf(level);
  level->Release();  // the collection keeps the level alive
  return record;
}

// Copies of the list's first count levels (zeroed records past a failure).
class ListLevelCopies {
 public:
  ListLevelCopies() = default;
  ~ListLevelCopies() { VynFreeListLevelRecords(m_records, kListLevelCount); }
  HRESULT read(IQVynListTemplate* list, UINT count) {
    if (count > static_cast<UINT>(kListLevelCount)) count = kListLevelCount;
    if (count == 0) return S_FALSE;
    return list->GetLevels(0, count, m_records);
  }
  const ListLevelRecord& operator[](int i) const { return m_records[i]; }

 private:
  ListLevelRecord m_records[kListLevelCount] = {};
};

}  // namespace

HRESULT GetLevelListType(const ListLevelRecord* record, LONG* type) {
  if (record == nullptr || type == nullptr) return E_INVALIDARG;
  if (record->pictureBullet != nullptr) {
    *type = vynListPictureBullet;
  } else {
    *type = numberStyleCodeOf(*record) == kBulletStyle ? vynListBullet : vynListSimpleNumbering;
  }
  return S_OK;
}

HRESULT GetListType(IQVynListTemplate* list, LONG* type) {
  if (type == nullptr) return E_INVALIDARG;
  *type = vynListSimpleNumbering;
  if (list == nullptr) return S_OK;
  if (list->GetLevelCount() >= 2) {
    *type = vynListOutlineNumbering;
    return S_OK;
  }
  ListLevelCopies first;
  first.read(list, 1);
  GetLevelListType(&first[0], type);
  return S_OK;
}

HRESULT GetTemplateListType(ListLevels* levels, LONG* type) {
  if (type == nullptr) return E_INVALIDARG;
  *type = vynListNoNumbering;
  LONG count = levelCount(levels);
  if (count < 0) return E_FAIL;
  if (count > 1) {
    *type = vynListOutlineNumbering;
  } else if (count == 1) {
    const ListLevelRecord* record = setRecord(levels, 1);
    if (record == nullptr) return E_FAIL;
    return GetLevelListType(record, type);
  }
  return S_OK;
}

BOOL ListFitsGallery(LONG galleryType, IQVynListTemplate* list) {
  if (list == nullptr) return FALSE;
  LONG type = 0;
  GetListType(list, &type);
  if (galleryType == 1) return isBullet(type);
  if (galleryType == 2 || galleryType == 3) return isNumbered(type);
  return FALSE;
}

BOOL CanContinueList(ListLevels* levels, IQVynListTemplate* list) {
  if (levels == nullptr) return TRUE;
  if (list == nullptr) return FALSE;
  LONG templateType = 0;
  GetTemplateListType(levels, &templateType);
  LONG listType = 0;
  GetListType(list, &listType);
  return (isBullet(templateType) && isBullet(listType)) || (isNumbered(templateType) && isNumbered(listType));
}

BOOL TemplateMatchesList(ListLevels* levels, IQVynListTemplate* list) {
  if (levels == nullptr || list == nullptr) return levels == nullptr && list == nullptr;
  LONG count = levelCount(levels);
  LONG listCount = static_cast<LONG>(list->GetLevelCount());
  if (listCount != count) return FALSE;
  if (count > kListLevelCount) count = kListLevelCount;
  if (count <= 0) return TRUE;
  ListLevelCopies copies;
  if (copies.read(list, static_cast<UINT>(count)) != S_OK) return FALSE;
  for (LONG i = 0; i < count; ++i) {
    const ListLevelRecord* record = setRecord(levels, i + 1);
    if (record == nullptr || !LevelRecordsEqual(record, &copies[i])) return FALSE;
  }
  return TRUE;
}

BOOL LevelSetsEqual(ListLevels* first, ListLevels* second) {
  if (first == nullptr || second == nullptr) return first == second;
  if (first == second) return TRUE;
  LONG count = levelCount(first);
  if (count != levelCount(second)) return FALSE;
  for (LONG i = 1; i <= count; ++i) {
    const ListLevelRecord* a = setRecord(first, i);
    const ListLevelRecord* b = setRecord(second, i);
    if (a == nullptr || b == nullptr || !LevelRecordsEqual(a, b)) return FALSE;
  }
  return TRUE;
}

BOOL LevelRecordsEqual(const ListLevelRecord* first, const ListLevelRecord* second) {
  if (first == nullptr || second == nullptr) return FALSE;
  if (first == second) return TRUE;
  const ListLevelRecord& a = *first;
  const ListLevelRecord& b = *second;
  return ListTextEqual(a.text, b.text) && ListTextEqual(a.linkedStyle, b.linkedStyle) &&
         LevelBagsEqual(a.charBag, b.charBag) && LevelBagsEqual(a.paraBag, b.paraBag) &&
         std::memcmp(a.placeholders, b.placeholders, sizeof(a.placeholders)) == 0 &&
         (a.styleWord & ~0xFF00u) == (b.styleWord & ~0xFF00u) && a.pictureBullet == b.pictureBullet &&
         a.startAt == b.startAt && a.follower == b.follower && a.alignment == b.alignment;
}

BOOL AttrBagIsEmpty(QAttrBag* bag) {
  if (bag == nullptr) return TRUE;
  for (DWORD index = 0; index < bag->table->count; ++index) {
    if (AttrBagLookup(bag, bag->table->entries[index].id) != nullptr) return FALSE;
  }
  return TRUE;
}

BOOL LevelBagsEqual(QAttrBag* first, QAttrBag* second) {
  if (first == second) return TRUE;
  bool firstEmpty = AttrBagIsEmpty(first), secondEmpty = AttrBagIsEmpty(second);
  if (firstEmpty != secondEmpty) return FALSE;
  if (firstEmpty) return TRUE;
  if (first->table->count != second->table->count) return FALSE;
  // One walk over the table: the same attributes present, each with the
  // same resolved value.
  for (DWORD index = 0; index < first->table->count; ++index) {
    DWORD id = first->table->entries[index].id;
    bool inFirst = AttrBagLookup(first, id) != nullptr;
    if (inFirst != (AttrBagLookup(second, id) != nullptr)) return FALSE;
    if (!inFirst) continue;
    DWORD unused = 0;
    if (static_cast<DWORD>(AttrBagGetInherited(first, id, &unused)) !=
        static_cast<DWORD>(AttrBagGetInherited(second, id, &unused))) {
      return FALSE;
    }
  }
  return TRUE;
}

BOOL ListTextEqual(BSTR first, BSTR second) {
  if (first == second) return TRUE;
  UINT length = first != nullptr ? SysStringLen(first) : 0;
  if (length != (second != nullptr ? SysStringLen(second) : 0)) return FALSE;
  return length == 0 || std::memcmp(first, second, length * sizeof(OLECHAR)) == 0;
}

}  // namespace vyn
