#pragma once

// The attribute transfer tables: how the stream's attribute lists become
// character, paragraph and section bag values. Each table row maps a stream
// attribute id (also inside nested groups) to a bag attribute through a
// converter; groups travel as nested lists and are read through the row's
// nested table.
//
// A converter answers 0 (stored), 1 (ignored) or 102 (not handled by this
// row: the next row with the same id is tried). A converter that expects a
// number stores nothing for a value of another type; composite converters
// read a nested list and store nothing for anything else.

#include "writer/transfer/import/reader_state.h"

namespace vynimport {

inline constexpr LONG kTransferStored = 0;
inline constexpr LONG kTransferIgnored = 1;
inline constexpr LONG kTransferUnhandled = 102;

struct TransferRow;
using TransferConverter = LONG (*)(const TransferRow& row, ReaderState* state, const VARIANT* value, QAttrBag** bag);

struct TransferRow {
  DWORD source;
  DWORD target;
  TransferConverter convert;
  const TransferRow* nested;
  DWORD nestedCount;
  const LONG* map;  // for table maps: the value by index
  DWORD mapCount;
  LONG mapDefault;
};

// Applies the table to the list: the last converter status, or the first
// negative one, which ends the transfer (values stored before remain).
LONG TransferAttributes(const TransferRow* table, DWORD count, IQAttrList* list, QAttrBag** bag,
                        ReaderState* state);

// The three root tables with their closing steps: the character border flag
// and the paragraph list reference.
LONG TransferCharacter(IQAttrList* list, QAttrBag** bag, ReaderState* state);
LONG TransferParagraph(IQAttrList* list, QAttrBag** bag, ReaderState* state);
LONG TransferSection(IQAttrList* list, QAttrBag** bag, ReaderState* state);

// Row counts of the root tables.
DWORD CharacterRowCount();
DWORD ParagraphRowCount();
DWORD SectionRowCount();

// Record sizes and capacities.
inline constexpr DWORD kBorderRecordSize = 14;
inline constexpr DWORD kTabRecordSize = 518;
inline constexpr DWORD kTabCapacity = 64;
inline constexpr DWORD kColumnsRecordSize = 188;
inline constexpr DWORD kColumnItemCapacity = 44;
inline constexpr DWORD kColumnWidthSlots = 45;
// Byte offsets in the columns record.
inline constexpr DWORD kColumnsSpacingOffset = 2, kColumnsWidthOffset = 90, kColumnsLineOffset = 180,
                       kColumnsImportedOffset = 184;

}  // namespace vynimport
