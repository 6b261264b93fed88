// The data layer: backups before writes, commits, joins, rollbacks, undo and
// redo by swapping payload bytes, and the undo limit. Invariants are numbered
// in data_layer_object.h.

#include "office/data_layer_object.h"

#include <algorithm>
#include <new>

#include "office/atom_block.h"
#include "office/module_state.h"

namespace qmx {

// One committed transaction: its pairs in log order, in one block.
struct DataLayer::Record {
  std::size_t count;
  AtomPair* pairs() { return reinterpret_cast<AtomPair*>(this + 1); }

  static Record* make(const AtomPair* first, std::size_t firstCount, const AtomPair* second, std::size_t secondCount) {
    void* block = allocateMemory(sizeof(Record) + (firstCount + secondCount) * sizeof(AtomPair));
    if (!block) return nullptr;
    auto* record = static_cast<Record*>(block);
    record->count = firstCount + secondCount;
    std::copy_n(first, firstCount, record->pairs());
    std::copy_n(second, secondCount, record->pairs() + firstCount);
    return record;
  }
};

// 512 bytes: the links and 62 atom pointers.
struct DataLayer::NewAtomChunk {
  NewAtomChunk* previous;
  NewAtomChunk* next;
  void* atoms[kChunkSlots];
};


DataLayer* DataLayer::create() {
  static_assert(sizeof(void*) != 8 || sizeof(NewAtomChunk) == 512);
  auto* chunk = static_cast<NewAtomChunk*>(allocateMemory(sizeof(NewAtomChunk)));
  if (!chunk) return nullptr;
  chunk->previous = nullptr;
  chunk->next = nullptr;
  void* block = allocateMemory(sizeof(DataLayer));
  if (!block) {
    freeMemory(chunk);
    return nullptr;
  }
  return new (block) DataLayer(chunk);
}

DataLayer::DataLayer(NewAtomChunk* firstChunk) : m_firstChunk(firstChunk), m_currentChunk(firstChunk) {
  objectCreated();
}

DataLayer::~DataLayer() {
  freeRecords(0, m_records.size());
  for (std::size_t i = m_openLog.size(); i-- > 0;) {
    headerOf(m_openLog[i].live)->flags |= QMX_ATOM_BACKUP_PENDING;
    releaseHeldAtom(m_openLog[i].backup);
    releaseHeldAtom(m_openLog[i].live);
  }
  m_openLog.clear();
  releaseNewAtoms();
  freeMemory(m_firstChunk);
  objectDestroyed();
}

HRESULT DataLayer::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IID_IQDataLayer || iid == IID_IUnknown) {
    *object = static_cast<IQDataLayer*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG DataLayer::AddRef() { return static_cast<ULONG>(++m_refCount); }

ULONG DataLayer::Release() {
  LONG count = --m_refCount;
  if (count != 0) return static_cast<ULONG>(count);
  // A release from inside the clean-up (an atom holding this layer) must not
  // start the destruction a second time.
  m_refCount = 0x7FFFFFFF;
  this->~DataLayer();
  freeMemory(this);
  return 0;
}

HRESULT DataLayer::allocateAtom(DWORD size, void** atom) {
  // Make room in the new-atom list first, so that a failure leaves no atom
  // the list does not know.
  if (m_chunkFill == kChunkSlots) {
    NewAtomChunk* next = m_currentChunk->next;
    if (!next) {
      next = static_cast<NewAtomChunk*>(allocateMemory(sizeof(NewAtomChunk)));
      if (!next) return E_OUTOFMEMORY;
      next->previous = m_currentChunk;
      next->next = nullptr;
      m_currentChunk->next = next;
    }
    m_currentChunk = next;
    m_chunkFill = 0;
  }
  void* payload = allocateAtomBlock(size, this, size | QMX_ATOM_ALLOCATED | QMX_ATOM_OWNED, 2);
  if (!payload) return E_OUTOFMEMORY;
  m_currentChunk->atoms[m_chunkFill++] = payload;
  ++m_newAtomCount;
  *atom = payload;
  return S_OK;
}

bool DataLayer::ensureLogSlot() {
  if (m_openLog.size() < m_openLog.capacity()) return true;
  try {
    m_openLog.reserve(m_openLog.size() + std::max<std::size_t>(m_openLog.size(), 1));
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool DataLayer::ensureRecordSlot() {
  if (m_records.size() < m_records.capacity()) return true;
  try {
    m_records.reserve(m_records.size() + std::max<std::size_t>(m_records.size(), 1));
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

HRESULT DataLayer::backUp(void* atom) {
  // Without undo there is nothing to keep; the pending bit stays set, so every
  // later write comes here again.
  if (m_undoLimit == 0) return S_OK;
  AtomClassInfo info{};
  HRESULT hr = atomInterface(atom)->GetAtomClassInfo(&info);
  if (FAILED(hr)) return hr;
  DWORD swapBytes = info.headerWord & QMX_ATOM_SIZE_MASK;
  if (!info.copy || swapBytes > info.size || swapBytes > (headerOf(atom)->flags & QMX_ATOM_SIZE_MASK))
    return E_INVALIDARG;
  if (!ensureLogSlot()) return E_OUTOFMEMORY;
  void* backup = allocateAtomBlock(info.size, nullptr, info.headerWord | QMX_ATOM_BACKUP_PENDING, 1);
  if (!backup) return E_OUTOFMEMORY;
  hr = info.copy(backup, atom);
  if (FAILED(hr)) {
    freeAtomBlock(backup);
    return hr;
  }
  QmxAtomHeader* header = headerOf(atom);
  header->flags &= ~QMX_ATOM_BACKUP_PENDING;
  ++header->count;
  m_openLog.push_back({backup, atom});
  return S_OK;
}

void DataLayer::releaseNewAtoms() {
  // Every chunk before the current one is full (invariant 2).
  for (NewAtomChunk* chunk = m_firstChunk;; chunk = chunk->next) {
    std::size_t used = chunk == m_currentChunk ? m_chunkFill : kChunkSlots;
    for (std::size_t i = 0; i < used; ++i) {
      headerOf(chunk->atoms[i])->flags |= QMX_ATOM_BACKUP_PENDING;
      releaseHeldAtom(chunk->atoms[i]);
    }
    if (chunk == m_currentChunk) break;
  }
  // Keep the first chunk for the next transaction.
  for (NewAtomChunk* chunk = m_firstChunk->next; chunk;) {
    NewAtomChunk* next = chunk->next;
    freeMemory(chunk);
    chunk = next;
  }
  m_firstChunk->next = nullptr;
  m_currentChunk = m_firstChunk;
  m_chunkFill = 0;
  m_newAtomCount = 0;
}

void DataLayer::freeRecord(Record* record) {
  AtomPair* pairs = record->pairs();
  for (std::size_t i = 0; i < record->count; ++i) {
    releaseHeldAtom(pairs[i].backup);
    releaseHeldAtom(pairs[i].live);
  }
  freeMemory(record);
}

void DataLayer::freeRecords(std::size_t first, std::size_t end) {
  if (first >= end) return;
  // Take the records out before releasing anything: an atom's clean-up may
  // reach this layer again.
  std::vector<Record*, ModuleAllocator<Record*>> doomed;
  std::size_t count = end - first;
  Record* local[16];
  Record** taken = local;
  if (count > 16) {
    try {
      doomed.assign(m_records.begin() + first, m_records.begin() + end);
      taken = doomed.data();
    } catch (const std::bad_alloc&) {
      // Fall back to freeing in place.
      for (std::size_t i = first; i < end; ++i) freeRecord(m_records[i]);
      m_records.erase(m_records.begin() + first, m_records.begin() + end);
      return;
    }
  } else {
    std::copy(m_records.begin() + first, m_records.begin() + end, local);
  }
  m_records.erase(m_records.begin() + first, m_records.begin() + end);
  for (std::size_t i = 0; i < count; ++i) freeRecord(taken[i]);
}

void DataLayer::trimToLimit() {
  std::size_t n = m_records.size();
  std::size_t limit = m_undoLimit;
  if (n <= limit) return;
  std::size_t redo = n - m_position;
  if (redo < limit) {
    freeRecords(0, n - limit);
    m_position = limit - redo;
  } else {
    // Keep the limit records from the position on, as redo records.
    std::size_t keepEnd = m_position + limit;
    freeRecords(keepEnd, n);
    freeRecords(0, m_position);
    m_position = 0;
  }
}

HRESULT DataLayer::commit() {
  if (!ensureRecordSlot()) return E_OUTOFMEMORY;
  Record* record = Record::make(m_openLog.data(), m_openLog.size(), nullptr, 0);
  if (!record) return E_OUTOFMEMORY;
  for (const AtomPair& pair : m_openLog) headerOf(pair.live)->flags |= QMX_ATOM_BACKUP_PENDING;
  m_openLog.clear();
  releaseNewAtoms();
  freeRecords(m_position, m_records.size());
  m_records.push_back(record);  // capacity was reserved above
  m_position = m_records.size();
  trimToLimit();
  return S_OK;
}

HRESULT DataLayer::join() {
  if (m_position == 0) return commit();
  Record* previous = m_records[m_position - 1];
  Record* joined = Record::make(previous->pairs(), previous->count, m_openLog.data(), m_openLog.size());
  if (!joined) return E_OUTOFMEMORY;
  for (const AtomPair& pair : m_openLog) headerOf(pair.live)->flags |= QMX_ATOM_BACKUP_PENDING;
  m_openLog.clear();
  releaseNewAtoms();
  freeRecords(m_position, m_records.size());
  // The previous record's pairs now belong to the joined one.
  freeMemory(previous);
  m_records[m_position - 1] = joined;
  trimToLimit();
  return S_OK;
}

void DataLayer::forget() {
  for (std::size_t i = m_openLog.size(); i-- > 0;) {
    headerOf(m_openLog[i].live)->flags |= QMX_ATOM_BACKUP_PENDING;
    releaseHeldAtom(m_openLog[i].backup);
    releaseHeldAtom(m_openLog[i].live);
  }
  m_openLog.clear();
  releaseNewAtoms();
  freeRecords(0, m_records.size());
  m_position = 0;
}

void DataLayer::rollBack() {
  for (std::size_t i = m_openLog.size(); i-- > 0;) {
    AtomPair pair = m_openLog[i];
    swapPayloads(pair.backup, pair.live, payloadSize(pair.backup));
    headerOf(pair.live)->flags |= QMX_ATOM_BACKUP_PENDING;
    // The backup now holds the abandoned state; its clean-up drops what that
    // state held.
    releaseHeldAtom(pair.backup);
    releaseHeldAtom(pair.live);
  }
  m_openLog.clear();
  releaseNewAtoms();
}

HRESULT DataLayer::CommitStep(DWORD flags) {
  if ((flags & 7) == 0) return commit();
  if (flags & QMX_COMMIT_JOIN) return join();
  if (flags & QMX_COMMIT_FORGET) {
    forget();
    return S_OK;
  }
  rollBack();
  return S_OK;
}

HRESULT DataLayer::Step(LONG count) {
  // Moving by nothing changes nothing, an open transaction included.
  if (count == 0) return S_OK;
  if (!CanStep(count)) return E_INVALIDARG;
  if (HasPendingChanges()) rollBack();
  if (count > 0) {
    for (std::size_t r = m_position; r < m_position + static_cast<std::size_t>(count); ++r) {
      Record* record = m_records[r];
      AtomPair* pairs = record->pairs();
      for (std::size_t i = 0; i < record->count; ++i)
        swapPayloads(pairs[i].backup, pairs[i].live, payloadSize(pairs[i].backup));
    }
    m_position += static_cast<std::size_t>(count);
  } else {
    std::size_t steps = static_cast<std::size_t>(-static_cast<std::int64_t>(count));
    for (std::size_t r = m_position; r-- > m_position - steps;) {
      Record* record = m_records[r];
      AtomPair* pairs = record->pairs();
      for (std::size_t i = record->count; i-- > 0;)
        swapPayloads(pairs[i].backup, pairs[i].live, payloadSize(pairs[i].backup));
    }
    m_position -= steps;
  }
  return S_OK;
}

HRESULT DataLayer::Reserved(void*) { return E_NOTIMPL; }

HRESULT DataLayer::SetOption(DWORD option, DWORD value) {
  if (option != QMX_OPTION_UNDO_LIMIT) return E_NOTIMPL;
  m_undoLimit = value;
  if (!m_records.empty()) trimToLimit();
  return S_OK;
}

BOOL DataLayer::CanStep(LONG count) {
  // Computed in 32 bits: a step below 0 wraps round and fails the same test.
  DWORD target = static_cast<DWORD>(m_position) + static_cast<DWORD>(count);
  return target <= m_records.size() ? 1 : 0;
}

BOOL DataLayer::HasPendingChanges() { return !m_openLog.empty() || m_newAtomCount != 0 ? 1 : 0; }

std::size_t DataLayer::recordSize(std::size_t index) const {
  return index < m_records.size() ? m_records[index]->count : 0;
}

}  // namespace qmx

HRESULT _qmx_CreateDataLayer(IQDataLayer** layer) {
  if (!layer) return E_POINTER;
  *layer = qmx::DataLayer::create();
  return *layer ? S_OK : E_OUTOFMEMORY;
}
