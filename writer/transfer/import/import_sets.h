#pragma once

// The word processor's character, paragraph and section attribute sets as
// this library makes its bags. The definitions are the core's; bags made over
// these tables are read by the core through the same indexes and kinds.

#include "office/attr_bag.h"

namespace vynimport {

const AttrDefTable* charSet();
const AttrDefTable* paraSet();
const AttrDefTable* sectSet();

// A plain (kind 0xE) attribute id of any set.
constexpr DWORD plain(DWORD index) { return 0xE0000000u | index; }

// Attributes the import reads or writes by index.
namespace chp {
inline constexpr DWORD kSpecial = plain(7), kBorderLine = plain(32), kBorderFlag = plain(31),
                       kRevision41 = plain(41), kRevision42 = plain(42);
}  // namespace chp
namespace pap {
inline constexpr DWORD kTableContext = 0xA0000004, kTableBuffer = 0x00000005, kValue = plain(6),
                       kLevel = plain(7), kTabStops = 0x0000000F, kList = plain(36), kListLevel = plain(37),
                       kListRestart = plain(38);
}  // namespace pap
namespace sep {
inline constexpr DWORD kTextFlow = plain(9), kPageWidth = plain(11), kPageHeight = plain(12),
                       kTopMargin = plain(13), kBottomMargin = plain(14), kLeftMargin = plain(15),
                       kRightMargin = plain(16), kGutter = plain(17), kGutterPosition = plain(18),
                       kColumns = 0x00000015;
}  // namespace sep

// A new empty bag of the set; null when memory runs out.
QAttrBag* newBag(const AttrDefTable* set);
// True when the bag holds no attribute at all, not even a parent.
bool bagEmpty(const QAttrBag* bag);
// Removes the attribute when the bag itself holds it (the variable is made
// unshared first).
void removeOwn(QAttrBag** bag, DWORD id);

}  // namespace vynimport
