#pragma once

// Building level records for templates and galleries: indents, the level's
// tab stop, the bullet font, and a buffer of nine records that frees what
// they own.

#include "writer/list_levels.h"

namespace vyn {

// Nine zeroed records, freed (strings, pictures, bags) with the buffer.
struct LevelBuffer {
  ListLevelRecord records[kListLevelCount] = {};
  LevelBuffer() = default;
  LevelBuffer(const LevelBuffer&) = delete;
  LevelBuffer& operator=(const LevelBuffer&) = delete;
  ~LevelBuffer() { VynFreeListLevelRecords(records, kListLevelCount); }
};

// The index of the bullet font "Wingdings" in the application's font table,
// added there when missing. Looked up once and kept for the process; -1
// while no font table could be asked.
LONG bulletFontIndex(IQVynApplication* application);

// Left and first-line indent (absolute twips) in the record's own paragraph
// bag; with tab >= 0 the level's tab stops become exactly one stop at tab.
HRESULT setLevelIndents(ListLevelRecord* record, LONG left, LONG first, LONG tab);
// Character attributes 8 and 10 to fontIndex and 44 to 0 in the record's
// own character bag.
HRESULT setBulletFont(ListLevelRecord* record, LONG fontIndex);

// The levels of a ListLevels collection deep-copied into records (nine
// capacity); *count the number copied. A level that cannot be reached
// leaves a zero record with start number 1.
HRESULT copyLevels(ListLevels* levels, ListLevelRecord* records, unsigned* startNumbers, LONG* count);

}  // namespace vyn
