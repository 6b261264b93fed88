// The list template: its level records, the restart dependencies between
// levels, the chain of entries and the numbering walk. Invariants are
// numbered in list_template.h.

#include "writer/core/lists/list_template.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace vynlists {

namespace {

// The closing entry lies past any real text.
constexpr GCP kClosingPosition = 0x3FFFFFFF;

DWORD mirrorOf(const ListEntry* entry) { return entry ? (entry->state & kEntryOwnBits) | kEntryMirrorSet : 0; }

// The level a level restarts after (bit 0 of its flags) and the level that
// the quick walk compares (bits 1-7).
bool restartsAfterNamedLevel(const ListLevelRecord& level) { return (level.styleWord & 1) != 0; }
LONG namedRestartLevel(const ListLevelRecord& level) { return static_cast<LONG>((level.styleWord >> 8) & 0xFF); }
LONG quickWalkLevel(const ListLevelRecord& level) { return static_cast<LONG>((level.styleWord >> 1) & 0x7F); }

}  // namespace

HRESULT ComputeListDependants(const ListLevelRecord* levels, UINT first, UINT count, WORD* dependants) {
  std::fill(dependants, dependants + kListLevelCount, WORD{0});
  UINT end = std::min<UINT>(first + count, kListLevelCount);
  for (UINT i = std::max<UINT>(first, 1); i < end; ++i) {
    if (restartsAfterNamedLevel(levels[i])) {
      LONG after = namedRestartLevel(levels[i]);
      if (after >= static_cast<LONG>(i)) return E_FAIL;
      dependants[after] |= static_cast<WORD>(1u << i);
    } else {
      dependants[i - 1] |= static_cast<WORD>(1u << i);
    }
  }
  return S_OK;
}

HRESULT ListTemplate::create(IQRangeSet* entries, IUnknown* hub, DWORD id, ListTemplate** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!entries) return E_INVALIDARG;
  ListTemplate* created = nullptr;
  try {
    created = new ListTemplate();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  created->m_entries = platform::ComPtr<IQRangeSet>(entries);
  created->m_hub = hub;
  created->m_id = id;
  HRESULT hr = guarded([&] {
    platform::ComPtr<IQmxAtom> atom;
    check(entries->QueryInterface(IID_IQmxAtom, reinterpret_cast<void**>(atom.put())));
    created->m_entriesAtom = atom.get();  // the template's reference on the class keeps it
    // Invariant 1: the closing entry stays with the template, in no range.
    created->m_closing = ListEntry::create(created->m_entriesAtom, created, 0, 0, 0);
    created->m_closing->head = created->m_closing;
    return S_OK;
  });
  if (FAILED(hr)) {
    created->Release();
    return hr;
  }
  *out = created;
  return S_OK;
}

ListTemplate::~ListTemplate() {
  VynFreeListLevelRecords(m_levels, kListLevelCount);
  if (m_closing) m_closing->Release();
}

// ---- Levels -----------------------------------------------------------------

HRESULT ListTemplate::GetLevels(UINT start, UINT count, ListLevelRecord* records) {
  if (!records || count == 0 || definedEnd() > kListLevelCount) return E_FAIL;
  if (m_levelCount == 0) return S_FALSE;
  UINT last = definedEnd() - 1;
  for (UINT i = 0; i < count; ++i) {
    UINT level = start + i;
    const ListLevelRecord& source = m_levels[level <= last && level >= m_first ? level : last];
    HRESULT hr = VynCopyListLevelRecord(&records[i], &source);
    if (FAILED(hr)) {
      VynFreeListLevelRecords(records, i);
      return hr;
    }
  }
  return S_OK;
}

HRESULT ListTemplate::SetLevels(UINT start, UINT count, const ListLevelRecord* records) {
  if (!records || count == 0 || definedEnd() > kListLevelCount || start >= kListLevelCount) return E_FAIL;
  const HRESULT answer = start + count > kListLevelCount ? S_FALSE : S_OK;
  const UINT end = std::min<UINT>(start + count, kListLevelCount);
  if (start >= m_first && count <= m_levelCount) {
    bool equal = true;
    for (UINT level = start; level < end && equal; ++level)
      equal = VynListLevelRecordsEqual(&m_levels[level], &records[level - start]) != FALSE;
    if (equal) return answer;
  }
  return guarded([&]() -> HRESULT {
    // The records as they will stand, checked before anything changes.
    const UINT newFirst = std::min(start, m_first);
    const UINT oldEnd = m_levelCount ? definedEnd() : newFirst;
    const UINT newEnd = std::max(oldEnd, end);
    ListLevelRecord updated[kListLevelCount];
    std::copy(m_levels, m_levels + kListLevelCount, updated);
    for (UINT level = oldEnd; level < start; ++level) updated[level] = records[0];
    for (UINT level = start; level < end; ++level) updated[level] = records[level - start];
    WORD dependants[kListLevelCount];
    check(ComputeListDependants(updated, newFirst, newEnd - newFirst, dependants));

    ListLevelRecord copies[kListLevelCount] = {};
    struct Copies {
      ListLevelRecord* records;
      ~Copies() { VynFreeListLevelRecords(records, kListLevelCount); }
    } guard{copies};
    for (UINT level = std::min(oldEnd, start); level < end; ++level) check(VynCopyListLevelRecord(&copies[level], &updated[level]));
    for (UINT level = std::min(oldEnd, start); level < end; ++level) std::swap(m_levels[level], copies[level]);
    m_first = newFirst;
    m_levelCount = newEnd - newFirst;
    std::copy(dependants, dependants + kListLevelCount, m_dependants);
    rebuild();
    return answer;
  });
}

HRESULT ListTemplate::RefreshLinkedStyle(UINT level, IQVynLinkedStyleSource* source) {
  if (level >= m_levelCount) return S_FALSE;
  if (!source) return E_INVALIDARG;
  BSTR& field = m_levels[level].linkedStyle;
  SysFreeString(field);
  field = nullptr;
  return source->StoreLinkedStyle(&field);
}

HRESULT ListTemplate::GetId(DWORD* id) {
  if (!id) return E_INVALIDARG;
  *id = m_id;
  return S_OK;
}

HRESULT ListTemplate::SetLevelLink(UINT level, DWORD value, IUnknown* object) {
  if (level >= kListLevelCount) return E_INVALIDARG;
  ListLevelRecord& record = m_levels[level];
  if (object) object->AddRef();
  if (record.pictureBullet) record.pictureBullet->Release();
  record.pictureBullet = object;
  record.linkValue = value;
  return S_OK;
}

// ---- The chain --------------------------------------------------------------

void ListTemplate::setState(ListEntry* entry, DWORD state) {
  if (entry->state != state) entry->modify().state = state;
}

void ListTemplate::refreshMirrors(ListEntry* entry) {
  if (!entry) return;
  DWORD state = (entry->state & ~kEntryMirrorMask) | (mirrorOf(entry->prev) << kEntryPrevShift) |
                (mirrorOf(entry->next) << kEntryNextShift);
  setState(entry, state);
}

void ListTemplate::invalidateFrom(ListEntry* entry) {
  m_countersAfter = nullptr;
  setState(entry, entry->state & ~DWORD{0x3});
  refreshMirrors(entry);
  refreshMirrors(entry->prev);
  // Invariant 3: behind the first entry that has nothing to lose, nothing
  // has.
  for (ListEntry* follower = entry->next; follower; follower = follower->next) {
    DWORD state = follower->state & ~kEntryInvalidBits;
    if (state == follower->state) break;
    setState(follower, state);
  }
}

void ListTemplate::invalidateAll() {
  m_countersAfter = nullptr;
  for (ListEntry* entry = head(); entry; entry = entry->next) setState(entry, entry->state & ~kEntryInvalidBits);
}

void ListTemplate::rebuild() {
  m_countersAfter = nullptr;
  for (ListEntry* entry = head(); entry; entry = entry->next) setState(entry, 0);
  resetCounters();
}

ListEntry* ListTemplate::nextOfThisTemplate(IQRangeClass* range) {
  ListEntry* found = nullptr;
  walkRangesAfter(range, [&](IQRangeClass* candidate) {
    ListEntry* entry = ListEntry::fromRange(candidate);
    if (entry && entry->owner == this) found = entry;
    return found == nullptr;
  });
  return found;
}

void ListTemplate::insertBefore(ListEntry* entry, ListEntry* next) {
  ListEntry* prev = next->prev;
  ListEntry& fresh = entry->modify();
  fresh.prev = prev;
  fresh.next = next;
  next->modify().prev = entry;
  if (prev) {
    prev->modify().next = entry;
  } else {
    m_closing->modify().head = entry;
  }
  refreshMirrors(entry);
  refreshMirrors(prev);
  refreshMirrors(next);
}

void ListTemplate::unlink(ListEntry* entry) {
  if (!entry || entry == m_closing) return;
  ListEntry* prev = entry->prev;
  ListEntry* next = entry->next;
  if (prev) {
    if (prev->next != entry) return;  // no longer in the chain
    prev->modify().next = next;
  } else {
    if (head() != entry) return;
    m_closing->modify().head = next;
  }
  if (next) next->modify().prev = prev;
  refreshMirrors(prev);
  refreshMirrors(next);
  if (next) invalidateFrom(next);
}

HRESULT ListTemplate::AddEntry(GCP position, UINT level, LONG mode, LONG value) {
  if (level >= kListLevelCount) return E_FAIL;
  if (position < 0) return E_INVALIDARG;
  if (value < 0) value = 0;
  return guarded([&]() -> HRESULT {
    platform::ComPtr<IQmxAtom> held;
    ListEntry* entry = ListEntry::create(m_entriesAtom, this, static_cast<LONG>(level), mode, value);
    held = platform::ComPtr<IQmxAtom>::adopt(entry);
    platform::ComPtr<IQRangeClass> range;
    check(m_entries->FindRangeAt(position, range.put()));
    ListEntry* former = ListEntry::fromRange(range.get());
    // Keep the former entry readable after its range lets go of it.
    platform::ComPtr<IQmxAtom> keepFormer(former);
    if (former && former->owner) former->owner->unlink(former);
    if (range) {
      check(range->SetData(static_cast<IQmxAtom*>(entry)));
    } else {
      check(m_entries->AddRange(position, 1, static_cast<IQmxAtom*>(entry), range.put()));
    }
    entry->modify().range = range.get();
    // Invariant 2: the former entry's place, or in front of the next entry
    // of this template in the class, or at the end.
    ListEntry* next = nullptr;
    if (former && former->owner == this && former->next) {
      next = former->next;
    } else {
      next = nextOfThisTemplate(range.get());
    }
    if (!next) next = m_closing;
    insertBefore(entry, next);
    invalidateFrom(entry);
    return S_OK;
  });
}

HRESULT ListTemplate::RemoveEntry(GCP position) {
  return guarded([&]() -> HRESULT {
    platform::ComPtr<IQRangeClass> range;
    HRESULT hr = m_entries->FindRangeAt(position, range.put());
    if (hr != S_OK) return hr;
    ListEntry* entry = ListEntry::fromRange(range.get());
    if (entry && entry->owner) entry->owner->unlink(entry);
    return m_entries->RemoveRange(range.get());
  });
}

HRESULT ListTemplate::CollectEntries(LONG* count, IQVynListCollector* collector, const LONG* levelFilter) {
  if (!count) return E_INVALIDARG;
  *count = 0;
  const LONG filter = levelFilter ? *levelFilter : -1;
  std::unordered_set<IQRangeClass*> seen;
  try {
    // The closing entry has no next entry and is never gathered.
    for (ListEntry* entry = head(); entry && entry->next; entry = entry->next) {
      if (filter >= 0 && entry->level != filter) continue;
      if (!entry->range || !seen.insert(entry->range).second) continue;
      if (collector) {
        HRESULT hr = collector->Collect(entry->range);
        if (FAILED(hr)) return hr;
      }
    }
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  *count = static_cast<LONG>(seen.size());
  return S_OK;
}

// ---- Numbers ----------------------------------------------------------------

void ListTemplate::resetCounters() { std::fill(m_counters, m_counters + kListLevelCount, -1); }

// The number vector of an entry whose number and whose previous entry's
// number are valid, from the numbers kept in the entries before it: the
// entry's own number at its level, and for the levels above it the number
// of the nearest earlier entry that still counts.
void ListTemplate::quickNumber(const ListEntry* entry, LONG* vector) const {
  std::fill(vector, vector + kListLevelCount, -1);
  const LONG level = entry->level;
  vector[level] = entry->number;
  LONG lowest = level;
  LONG taken = 1;
  for (const ListEntry* prev = entry->prev; prev && taken < level + 1; prev = prev->prev) {
    const LONG at = prev->level;
    if (at >= 0 && at < kListLevelCount && vector[at] == -1 &&
        (at < lowest || (at < level && quickWalkLevel(m_levels[at]) < lowest))) {
      vector[at] = prev->number;
      ++taken;
      lowest = std::min(lowest, at);
    }
    if (at == 0) break;
  }
  for (LONG l = static_cast<LONG>(m_first); l < level; ++l)
    if (vector[l] == -1) vector[l] = startOf(l);
}

// One counter step of an entry: its level advances by its start mode, the
// levels that restart after it stop, and the levels above it that have not
// started take their start values.
void ListTemplate::advance(LONG* counters, const ListEntry* entry) const {
  const LONG v = entry->level;
  if (v < 0 || v >= kListLevelCount) fail(E_FAIL);
  const LONG first = static_cast<LONG>(m_first);
  auto stopDependants = [&](LONG level) {
    for (LONG d = 0; d < kListLevelCount; ++d)
      if (m_dependants[level] & (1u << d)) counters[d] = -1;
  };
  switch (entry->mode) {
    case VYN_LIST_RESTART_LIST:
      for (LONG l = first; l < v; ++l) counters[l] = startOf(l);
      counters[v] = startOf(v);
      break;
    case VYN_LIST_CONTINUE:
      counters[v] = counters[v] == -1 ? startOf(v) : counters[v] + 1;
      break;
    case VYN_LIST_START_AT:
      counters[v] = entry->value;
      break;
    default:
      break;
  }
  const LONG kept = counters[v];
  stopDependants(v);
  for (LONG l = first; l < v; ++l)
    if (counters[l] == -1) stopDependants(l);
  for (LONG l = first; l < v; ++l)
    if (counters[l] == -1) counters[l] = startOf(l);
  counters[v] = kept;
}

// Invariant 4: the counters after a numbered entry. Kept ones are used when
// they belong to that entry and still agree with its number; otherwise the
// chain is stepped through again up to the entry, which gives every level's
// counter, not only those the kept numbers show.
void ListTemplate::countersAfter(ListEntry* entry) {
  if (m_countersAfter == entry && m_counters[entry->level] == entry->number) return;
  resetCounters();
  for (ListEntry* at = head(); at; at = at->next) {
    advance(m_counters, at);
    if (at == entry) break;
  }
  m_countersAfter = entry;
}

void ListTemplate::stepCounters(ListEntry* entry) {
  advance(m_counters, entry);
  const LONG number = m_counters[entry->level];
  if (entry->number != number) entry->modify().number = number;
  if (!entry->computed()) {
    setState(entry, entry->state | kEntryComputed);
    refreshMirrors(entry->prev);
    refreshMirrors(entry->next);
  }
  m_countersAfter = entry;
}

// The number vector of an entry. A kept number is read back from the
// entries before it; otherwise the entries without a valid number are
// numbered from the last valid one on (invariant 3), walking back to it and
// then forward, so that a long chain needs no deep recursion.
void ListTemplate::numberOf(ListEntry* entry, LONG* vector) {
  const UINT end = std::min<UINT>(definedEnd(), kListLevelCount);
  if (entry->computed() && (!entry->prev || entry->prev->computed())) {
    LONG quick[kListLevelCount];
    quickNumber(entry, quick);
    std::fill(vector, vector + kListLevelCount, -1);
    std::copy(quick, quick + end, vector);
    return;
  }
  std::vector<ListEntry*> pending{entry};
  ListEntry* at = entry->prev;
  while (at && !at->computed()) {
    pending.push_back(at);
    at = at->prev;
  }
  if (at) {
    countersAfter(at);
  } else {
    resetCounters();
    m_countersAfter = nullptr;
  }
  for (auto it = pending.rbegin(); it != pending.rend(); ++it) stepCounters(*it);
  std::fill(vector, vector + kListLevelCount, -1);
  std::copy(m_counters, m_counters + end, vector);
}

HRESULT ListTemplate::GetEntryNumber(GCP position, ListNumberInfo* info) {
  if (!info) return E_INVALIDARG;
  return guarded([&]() -> HRESULT {
    platform::ComPtr<IQRangeClass> range;
    HRESULT hr = m_entries->FindRangeAt(position, range.put());
    if (hr != S_OK) return hr;
    ListEntry* entry = ListEntry::fromRange(range.get());
    if (!entry || !entry->owner) return E_FAIL;
    if (entry->owner != this) return entry->owner->GetEntryNumber(position, info);
    LONG vector[kListLevelCount];
    numberOf(entry, vector);
    info->level = entry->level;
    std::copy(vector, vector + kListLevelCount, info->counters);
    info->levels = m_levels;
    return S_OK;
  });
}

}  // namespace vynlists
