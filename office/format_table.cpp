#include "office/format_table.h"

#include "office/ascii_case.h"
#include "office/filter_entry.h"

namespace qmx {
namespace {

template <typename T>
void reserveOneMore(std::vector<T>& list) {
  if (list.size() == list.capacity()) list.reserve(list.capacity() < 16 ? 16 : list.capacity() * 2);
}

}  // namespace

int slotOfKind(DWORD kind) {
  for (int slot = 0; slot < 8; ++slot)
    if (kSlotKinds[slot] == kind) return slot;
  return 8;
}

FormatTable::~FormatTable() { releaseEntries(); }

size_t FormatTable::findOrAppend(std::u16string_view name) {
  std::u16string key = asciiFoldCase(name);
  if (auto found = m_index.find(key); found != m_index.end()) return found->second;
  m_records.push_back(FormatRecord{std::u16string(name), {}});
  try {
    m_index.emplace(std::move(key), m_records.size() - 1);
  } catch (...) {
    m_records.pop_back();
    throw;
  }
  return m_records.size() - 1;
}

FilterEntry* FormatTable::match(size_t record, int slot, Direction direction, DWORD qualifiers) const {
  const FilterSlot& held = m_records[record].slots[slot];
  FilterEntry* entry = direction == Direction::Import ? held.importer : held.exporter;
  DWORD own = direction == Direction::Import ? held.importerQualifiers : held.exporterQualifiers;
  if (entry == nullptr) return nullptr;
  if (qualifiers == 0) return own == 0 ? entry : nullptr;
  return (own & qualifiers) != 0 ? entry : nullptr;
}

void FormatTable::install(size_t record, int slot, Direction direction, FilterEntry* entry, DWORD qualifiers) {
  // Make room first (growing geometrically) so that nothing below can throw
  // after the slot changed.
  reserveOneMore(m_entries);
  if (m_staging) reserveOneMore(m_changes);
  FilterSlot& held = m_records[record].slots[slot];
  FilterEntry*& place = direction == Direction::Import ? held.importer : held.exporter;
  DWORD& placeQualifiers = direction == Direction::Import ? held.importerQualifiers : held.exporterQualifiers;
  if (m_staging) m_changes.push_back(Change{record, slot, direction, place, placeQualifiers});
  place = entry;
  placeQualifiers = qualifiers;
  m_entries.push_back(entry);
}

void FormatTable::begin() {
  m_changes.clear();
  m_stagedRecords = m_records.size();
  m_stagedEntries = m_entries.size();
  m_staging = true;
}

void FormatTable::commit() {
  m_changes.clear();
  m_staging = false;
}

void FormatTable::rollBack() {
  if (!m_staging) return;
  // Undo the slot changes newest first, so each slot ends with what it held
  // at begin() (invariant 3).
  for (auto change = m_changes.rbegin(); change != m_changes.rend(); ++change) {
    FilterSlot& held = m_records[change->record].slots[change->slot];
    if (change->direction == Direction::Import) {
      held.importer = change->previous;
      held.importerQualifiers = change->previousQualifiers;
    } else {
      held.exporter = change->previous;
      held.exporterQualifiers = change->previousQualifiers;
    }
  }
  m_changes.clear();
  while (m_records.size() > m_stagedRecords) {
    m_index.erase(asciiFoldCase(m_records.back().name));
    m_records.pop_back();
  }
  while (m_entries.size() > m_stagedEntries) {
    m_entries.back()->Release();
    m_entries.pop_back();
  }
  m_staging = false;
}

void FormatTable::releaseEntries() {
  for (FilterEntry* entry : m_entries) entry->Release();
  m_entries.clear();
  for (FormatRecord& record : m_records)
    for (FilterSlot& slot : record.slots) slot = FilterSlot{};
}

}  // namespace qmx
