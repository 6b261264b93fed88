#include "writer/transfer/export/property_export.h"

#include <bitset>

LONG ExportNumbering::fontNumber(LONG index) const {
  auto it = fonts.find(index);
  return it == fonts.end() ? -1 : it->second;
}

bool ExportNumbering::listNumber(LONG id, LONG* number) const {
  auto it = lists.find(id);
  if (it == lists.end()) return false;
  *number = it->second;
  return true;
}

bool ExportNumbering::styleNumber(AttrValue style, LONG* number) const {
  auto it = styles.find(style);
  if (it == styles.end() || it->second == -1) return false;
  *number = it->second;
  return true;
}

const AttrValue* ConversionRecord::present(DWORD index) const { return AttrBagLookup(set, index); }

bool ConversionRecord::value(DWORD index, LONG* out) const {
  const AttrValue* slot = present(index);
  if (slot == nullptr) return false;
  *out = static_cast<LONG>(static_cast<DWORD>(*slot));
  return true;
}

ExportAttrList* CollectAttributes(const PropertyFamily& family, AttrListPool* pool, const ExportNumbering* numbering,
                                  QAttrBag* set, ExportAttrList* target) {
  if (target == nullptr) target = pool->newList();
  if (set == nullptr) return target;
  ConversionRecord record{numbering, pool, set, target};
  std::bitset<64> ran;
  const DWORD count = set->table->count;
  // Presence bits in index order; an index runs its converter the first time.
  for (DWORD g = 0; g < set->groupCount(); ++g) {
    const AttrGroup* group = set->groups[g];
    if (group == nullptr) continue;
    for (DWORD s = 0; s < 8; ++s) {
      if ((group->flags & (1u << s)) == 0) continue;
      const DWORD index = (g << 3) + s;
      if (index >= count || index >= family.indexCount) break;
      const int converter = family.converterOfIndex[index];
      if (converter < 0 || static_cast<DWORD>(converter) >= family.converterCount || ran[converter]) continue;
      if (family.converters[converter] == nullptr) continue;
      ran[converter] = true;
      family.converters[converter](record);
    }
  }
  return target;
}

ExportAttrList* CollectCharacterAttributes(AttrListPool* pool, const ExportNumbering* numbering, QAttrBag* set,
                                           ExportAttrList* target) {
  return CollectAttributes(kCharacterFamily, pool, numbering, set, target);
}

ExportAttrList* CollectParagraphAttributes(AttrListPool* pool, const ExportNumbering* numbering, QAttrBag* set,
                                           ExportAttrList* target) {
  return CollectAttributes(kParagraphFamily, pool, numbering, set, target);
}

ExportAttrList* CollectSectionAttributes(AttrListPool* pool, const ExportNumbering* numbering, QAttrBag* set,
                                         ExportAttrList* target) {
  return CollectAttributes(kSectionFamily, pool, numbering, set, target);
}

namespace property_export {

ExportAttrList* LazyNested::get() {
  if (m_list == nullptr) m_list = nestedList(m_record, m_parent, m_id);
  return m_list;
}

ExportAttrList* nestedList(const ConversionRecord& record, ExportAttrList* parent, DWORD id) {
  ExportAttrList* list = record.pool->newList();
  parent->addList(id, list);
  return list;
}

void convertStyle(const ConversionRecord& record) {
  const AttrValue* slot = record.present(0);
  LONG number;
  if (slot != nullptr && *slot != 0 && record.numbering->styleNumber(*slot, &number))
    record.target->addI4(kGenericStyle, number);
}

LONG borderStyleMap(LONG value) {
  switch (value) {
    case 0: return 0;
    case 2: return 6;
    case 3: return 22;
    case 4: return 7;
    case 5: return 8;
    case 6: return 9;
    case 7: return 3;
    default: break;
  }
  // 8 → 10 … 19 → 21, then 20 → 23 … 24 → 27.
  if (value >= 8 && value <= 19) return value + 2;
  if (value >= 20 && value <= 24) return value + 3;
  return 1;
}

LONG shadingMap(LONG value) {
  struct Pair {
    LONG from, to;
  };
  static constexpr Pair kMap[] = {{1, 1},   {8, 2},   {9, 3},   {10, 4},  {11, 5},  {12, 6},  {13, 7},  {14, 8},
                                  {15, 9},  {16, 10}, {17, 11}, {18, 12}, {19, 13}, {20, 22}, {21, 23}, {22, 16},
                                  {23, 17}, {26, 21}, {27, 20}, {30, 15}, {31, 14}, {48, 19}, {50, 24}, {51, 18}};
  for (const Pair& pair : kMap)
    if (pair.from == value) return pair.to;
  return 0;
}

void convertFill(const ConversionRecord& record, DWORD backIndex, DWORD foreIndex, DWORD patternIndex) {
  ExportAttrList* fill = nestedList(record, record.target, 0x0901000B);  // "draw:fill"
  fill->addI4(0x09FF0001, 1);                                            // "draw:on"
  fill->addI4(0x09FF0002, 1);                                            // "draw:fill-type"
  LazyNested pattern(record, fill, 0x09030001);                          // "draw:pattern"
  LONG v;
  if (record.value(backIndex, &v)) pattern.get()->addI4(0x09FF0006, exportColour(v));  // "draw:bk-color"
  if (record.value(foreIndex, &v)) pattern.get()->addI4(0x09FF0005, exportColour(v));  // "draw:color"
  if (record.value(patternIndex, &v)) pattern.get()->addI4(0x09030006, shadingMap(v));  // "draw:type"
}

}  // namespace property_export
