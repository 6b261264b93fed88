#pragma once

// The format table of a filter service: one record per format name (names
// compare without regard to ASCII letter case), in the order the names were
// first seen, each with nine slots of importer and exporter entries.
//
// Invariants:
//  1. Records are only appended, except that rollBack() drops the records
//     appended since begin(); a record's index never changes otherwise, so
//     enumerators keep their positions as plain indices.
//  2. Every entry that a slot names is also in the entry list, which holds
//     one reference to it; replaced entries stay in the list until the table
//     is destroyed or a rollback removes them.
//  3. Between begin() and commit()/rollBack() every slot change is logged
//     with what it replaced, so that a module whose registration fails can be
//     taken out again without a trace.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "office/filters.h"

namespace qmx {

class FilterEntry;

inline constexpr int kSlotCount = 9;
// The medium kind of each enumerated slot; slot 8 collects every other kind.
inline constexpr DWORD kSlotKinds[8] = {0, 1, 2, 4, 8, 16, 32, 64};

// The slot of a medium kind: 0 to 7 for the kinds 0, 1, 2, 4, ... 64, else 8.
int slotOfKind(DWORD kind);

enum class Direction : DWORD { Import = 1, Export = 2 };

struct FilterSlot {
  FilterEntry* importer = nullptr;
  FilterEntry* exporter = nullptr;
  DWORD importerQualifiers = 0;
  DWORD exporterQualifiers = 0;
};

struct FormatRecord {
  std::u16string name;
  FilterSlot slots[kSlotCount];
};

class FormatTable {
 public:
  FormatTable() = default;
  FormatTable(const FormatTable&) = delete;
  FormatTable& operator=(const FormatTable&) = delete;
  ~FormatTable();

  // The record of name, appended empty when the name is new. Throws
  // std::bad_alloc.
  size_t findOrAppend(std::u16string_view name);
  size_t size() const { return m_records.size(); }
  const FormatRecord& record(size_t index) const { return m_records[index]; }

  // The entry of the slot for the direction when its qualifiers match:
  // without qualifiers asked the entry must have none, with qualifiers it
  // must share one of them. Null otherwise.
  FilterEntry* match(size_t record, int slot, Direction direction, DWORD qualifiers) const;

  // Puts entry into the slot (replacing what was there) and takes over the
  // caller's reference into the entry list (invariant 2).
  void install(size_t record, int slot, Direction direction, FilterEntry* entry, DWORD qualifiers);

  // Registrations of one module: begin(), then install() calls, then commit()
  // to keep them or rollBack() to restore the table as it was at begin().
  void begin();
  void commit();
  void rollBack();

  // Releases every entry (the modules they name may be unloaded afterwards).
  void releaseEntries();

 private:
  struct Change {
    size_t record;
    int slot;
    Direction direction;
    FilterEntry* previous;
    DWORD previousQualifiers;
  };

  std::vector<FormatRecord> m_records;
  std::unordered_map<std::u16string, size_t> m_index;  // folded name -> record
  std::vector<FilterEntry*> m_entries;
  std::vector<Change> m_changes;
  size_t m_stagedRecords = 0;
  size_t m_stagedEntries = 0;
  bool m_staging = false;
};

}  // namespace qmx
