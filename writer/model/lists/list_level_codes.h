#pragma once

// The codes of a list level record and the type-library enumerations they
// stand for, the number format with its level placeholders, and the level's
// indents.
//
// Code tables are lists of {enumeration value, internal code} pairs: writing
// stores the code of the first pair with that value (0 when none), reading
// answers the value of the first pair with that code (0 when none). The
// number style table is not one-to-one, so some styles read back as another.
//
// The flags word (styleWord): bit 0 restart flag, bits 1-7 restart level,
// bits 8-15 kept, bits 16-30 number style code, bit 31 legal numbering.

#include "writer/lists.h"

namespace vyn {

DWORD trailingCharacterToCode(LONG value);
LONG trailingCharacterFromCode(DWORD code);
DWORD listAlignmentToCode(LONG value);
LONG listAlignmentFromCode(DWORD code);
DWORD numberStyleToCode(LONG value);
LONG numberStyleFromCode(DWORD code);

inline DWORD numberStyleCodeOf(const ListLevelRecord& record) { return (record.styleWord >> 16) & 0x7FFF; }
inline void setNumberStyleCode(ListLevelRecord* record, DWORD code) {
  record->styleWord = (record->styleWord & 0x8000FFFFu) | ((code & 0x7FFF) << 16);
}

// Stores format as the record's number text: "%n" (n = 1..9) becomes one
// character of code n whose 1-based position goes to placeholder byte n-1
// (a later one of the same level wins). A "%" before anything else, "%0"
// included, is copied as text. A null or empty format drops the text and
// keeps the placeholder bytes. E_OUTOFMEMORY leaves the record without text.
HRESULT ParseNumberText(ListLevelRecord* record, const OLECHAR* format);
// The number text with every placeholder written back as "%n"; null when
// the record has no text. E_OUTOFMEMORY.
HRESULT BuildNumberFormat(const ListLevelRecord& record, BSTR* format);

// Twips of the level's left indent (paragraph attribute 8): characters at
// 210 twips each. present is set when the bag or its based-on chain holds
// the value (not only the table default). 0 without a paragraph bag.
LONG levelLeftIndentTwips(const ListLevelRecord& record, bool* present);
// Twips of the level's first-line indent (attribute 25): characters at the
// number font's size, 210 twips without a character bag.
LONG levelFirstIndentTwips(const ListLevelRecord& record, bool* present);
// An absolute measure of twips (bit 31 set, bit 30 clear).
inline DWORD absoluteTwips(LONG twips) { return 0x80000000u | (static_cast<DWORD>(twips) & 0x3FFFFFFFu); }
// value * 20 + 0.01 truncated toward zero.
LONG levelPointsToTwips(float points);

// Makes the record's paragraph (or character) bag one of its own to write:
// unshared, or a new empty bag over the set's table when it has none.
HRESULT ownParagraphBag(ListLevelRecord* record);
HRESULT ownCharacterBag(ListLevelRecord* record);

// The script class of a character as the number font choice needs it: 0
// Latin, 1 East Asian, 2 other scripts, 3 characters whose width depends on
// the language (quotes, dashes, some symbols).
int numberScriptClass(WCHAR ch);

}  // namespace vyn
