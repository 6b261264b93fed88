#pragma once

// The section list, its section objects and the header and footer stories
// they refer to; private to the story and section services.

#include "writer/core.h"
#include "writer/pages.h"
#include "writer/core/stories/story_atoms.h"

namespace vynstories {

// Section attributes these services read and write (index n has id
// kind | n; the kinds are those of the section definition table).
inline constexpr DWORD kSectPageWidth = 11, kSectLeftMargin = 15, kSectRightMargin = 16, kSectColumns = 21,
                       kSectFirstPageSwitch = 48, kSectOddEvenSwitch = 49;
// The column record: 188 bytes, the column count in byte 0 and the column
// width as a 16-bit little-endian value at byte 90.
inline constexpr DWORD kColumnRecordSize = 188;
inline constexpr DWORD kColumnWidthOffset = 90;
// Built-in styles of new header and footer paragraphs.
inline constexpr DWORD kHeaderStyleId = 31, kFooterStyleId = 32;
// The style flag set on a style that a new header or footer takes, unless
// the style forwards to its base.
inline constexpr DWORD kStyleInUse = 0x4;

// The section definition table and the full id of one of its attributes.
const AttrDefTable* sectionTable();
DWORD sectionId(DWORD index);

// The attribute that holds the story of a header or footer kind: 0 to 5 by
// the kinds table, any other kind the attribute of that index when it holds
// references. False for a kind without such an attribute.
bool storyAttribute(LONG kind, DWORD* id);
// Style 31 for the header kinds 0 to 2, 32 for every other kind.
DWORD storyStyle(LONG kind);

// A header or footer story: a counted reference to its range in the class of
// headers and footers. A range that is no longer in the class (its text was
// deleted) reads as no story: GetSpan answers E_FAIL with (-1, 0).
HRESULT createHeaderStory(IQRangeClass* range, IQRangeSet* headers, IQVynStory** story);
// The story a bag refers to for the attribute (own value, based-on chain,
// default), without a reference; null when none or when it is gone.
IQVynStory* storyInBag(QAttrBag* bag, DWORD id);
// The span of a story that exists.
HRESULT storySpan(IQVynStory* story, TxSpan* span);

class QVynSectionList;

// What the section objects use of their list.
struct SectionServices {
  IQTextStream* stream;
  IQRangeSet* headers;
  IQVynSubDocuments* stories;
  IQStyleSheet* styles;
};

// A section object over section index of the list (one reference).
HRESULT createSectionItem(IQVynSections* list, const SectionServices& services, LONG index,
                          IQVynHeaderFooterSet** item);

// Deletes text now, or, while the text store is telling of a deletion,
// registers it to be deleted when that notification is over.
HRESULT deleteText(IQTextStream* stream, const TxSpan& span);

// One property bag with a reference: what a section range carries.
HRESULT sectionBag(IQRangeClass* range, QAttrBag** bag);

// A bag that sets the attribute id to value (references taken by kind).
QAttrBag* bagWith(DWORD id, AttrValue value);

}  // namespace vynstories
