#pragma once

// Turns a property set (QAttrBag) into export attributes. The attributes the
// set itself holds (not inherited) are collected in index order; each one's
// converter runs at most once and reads every attribute of its group itself.
//
// Values that refer to fonts, lists and styles are written as the numbers the
// walk gave them (ExportNumbering): an unnumbered font becomes -1, an
// unnumbered list or style leaves its attribute out.

#include <unordered_map>

#include "office/attr_bag.h"
#include "writer/transfer/export/export_attr_list.h"

// The numbers under which the export writes fonts, lists and styles.
struct ExportNumbering {
  std::unordered_map<LONG, LONG> fonts;       // font-table index → number
  std::unordered_map<LONG, LONG> lists;       // list id → number
  std::unordered_map<AttrValue, LONG> styles;  // style (attribute 0 value) → number

  LONG fontNumber(LONG index) const;
  // False when the list or style has no number.
  bool listNumber(LONG id, LONG* number) const;
  bool styleNumber(AttrValue style, LONG* number) const;
};

// What every converter receives.
struct ConversionRecord {
  const ExportNumbering* numbering;
  AttrListPool* pool;
  QAttrBag* set;
  ExportAttrList* target;

  // The slot of an attribute the set itself holds, else null.
  const AttrValue* present(DWORD index) const;
  // A present attribute as a signed 32-bit number.
  bool value(DWORD index, LONG* out) const;
};

using PropertyConverter = void (*)(const ConversionRecord& record);

// A family's dispatch table: entry n is the converter of attribute index n
// (null for none); converterCount bounds the converter numbers.
struct PropertyFamily {
  const signed char* converterOfIndex;  // -1: none
  DWORD indexCount;
  const PropertyConverter* converters;
  DWORD converterCount;
};

extern const PropertyFamily kCharacterFamily;
extern const PropertyFamily kParagraphFamily;
extern const PropertyFamily kSectionFamily;

// The target list (a new one from the pool when target is null) with the
// set's attributes appended. A null set adds nothing.
ExportAttrList* CollectAttributes(const PropertyFamily& family, AttrListPool* pool, const ExportNumbering* numbering,
                                  QAttrBag* set, ExportAttrList* target);
ExportAttrList* CollectCharacterAttributes(AttrListPool* pool, const ExportNumbering* numbering, QAttrBag* set,
                                           ExportAttrList* target);
ExportAttrList* CollectParagraphAttributes(AttrListPool* pool, const ExportNumbering* numbering, QAttrBag* set,
                                           ExportAttrList* target);
ExportAttrList* CollectSectionAttributes(AttrListPool* pool, const ExportNumbering* numbering, QAttrBag* set,
                                         ExportAttrList* target);

// Shared by the converters.
namespace property_export {

// Generic attribute ids shared by every element.
inline constexpr DWORD kGenericId = 2;
inline constexpr DWORD kGenericType = 4;
inline constexpr DWORD kGenericStyle = 6;
inline constexpr DWORD kGenericFormat = 9;

// Colours below 32 are system references the export writes as 0.
inline LONG exportColour(LONG value) { return static_cast<ULONG>(value) < 32 ? 0 : value; }

// A nested list created on its first entry, so the element exists only with
// content.
class LazyNested {
 public:
  LazyNested(const ConversionRecord& record, ExportAttrList* parent, DWORD id)
      : m_record(record), m_parent(parent), m_id(id) {}
  ExportAttrList* get();
  bool made() const { return m_list != nullptr; }

 private:
  const ConversionRecord& m_record;
  ExportAttrList* m_parent;
  DWORD m_id;
  ExportAttrList* m_list = nullptr;
};

// A nested list taken from the pool and appended at once.
ExportAttrList* nestedList(const ConversionRecord& record, ExportAttrList* parent, DWORD id);

// Writes the style of attribute 0 (characters and paragraphs alike).
void convertStyle(const ConversionRecord& record);
LONG borderStyleMap(LONG value);
LONG shadingMap(LONG value);
// "draw:fill" with on and fill-type and a "draw:pattern" of the three indices.
void convertFill(const ConversionRecord& record, DWORD backIndex, DWORD foreIndex, DWORD patternIndex);

// Little-endian reads from a record a pointer-valued attribute points to.
inline LONG readI32(const BYTE* p) {
  return static_cast<LONG>(static_cast<DWORD>(p[0]) | static_cast<DWORD>(p[1]) << 8 | static_cast<DWORD>(p[2]) << 16 |
                           static_cast<DWORD>(p[3]) << 24);
}
inline WORD readU16(const BYTE* p) { return static_cast<WORD>(p[0] | p[1] << 8); }
inline SHORT readI16(const BYTE* p) { return static_cast<SHORT>(readU16(p)); }

}  // namespace property_export
