#pragma once

// DataLayer: the open transaction's log of backups, the atoms made since the
// last commit, and the committed records that undo and redo swap back and
// forth.
//
// Invariants:
//  1. Every pair {backup, live atom} in the open log or in a record holds one
//     reference on each side; the backup's is its only one.
//  2. The new-atom list holds one reference on each atom allocated since the
//     last commit or rollback; all chunks before the current one are full.
//  3. A commit and a join each leave exactly one record for the transaction,
//     also an empty one, so a transaction tool's steps and the records stay
//     in one-to-one order (trimming removes the same ones on both sides).
//  4. Records below m_position can be undone, records from it on redone.
//  5. An operation that fails for lack of memory changes nothing.

#include <cstddef>
#include <vector>

#include "office/data_layer.h"
#include "office/module_memory.h"

namespace qmx {

struct AtomPair {
  void* backup;
  void* live;
};

class DataLayer final : public IQDataLayer {
 public:
  // Null when memory runs out.
  static DataLayer* create();

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE CommitStep(DWORD flags) override;
  HRESULT STDMETHODCALLTYPE Step(LONG count) override;
  HRESULT STDMETHODCALLTYPE Reserved(void* argument) override;
  HRESULT STDMETHODCALLTYPE SetOption(DWORD option, DWORD value) override;
  BOOL STDMETHODCALLTYPE CanStep(LONG count) override;
  BOOL STDMETHODCALLTYPE HasPendingChanges() override;

  // Allocates an atom of size bytes (at most 0xFFFF) owned by this layer.
  HRESULT allocateAtom(DWORD size, void** atom);
  // Copies an owned atom into the open log (the modify protocol).
  HRESULT backUp(void* atom);

  std::size_t recordCount() const { return m_records.size(); }
  std::size_t position() const { return m_position; }
  std::size_t openLogSize() const { return m_openLog.size(); }
  std::size_t newAtomCount() const { return m_newAtomCount; }
  std::size_t recordSize(std::size_t index) const;
  DWORD undoLimit() const { return m_undoLimit; }

 private:
  struct Record;
  struct NewAtomChunk;
  static constexpr std::size_t kChunkSlots = 62;

  DataLayer(NewAtomChunk* firstChunk);
  ~DataLayer();

  HRESULT commit();
  HRESULT join();
  void forget();
  void rollBack();
  void releaseNewAtoms();
  void freeRecord(Record* record);
  void freeRecords(std::size_t first, std::size_t end);
  void trimToLimit();
  bool ensureLogSlot();
  bool ensureRecordSlot();

  std::vector<AtomPair, ModuleAllocator<AtomPair>> m_openLog;
  NewAtomChunk* m_firstChunk;
  NewAtomChunk* m_currentChunk;
  std::size_t m_chunkFill = 0;
  std::size_t m_newAtomCount = 0;
  std::vector<Record*, ModuleAllocator<Record*>> m_records;
  std::size_t m_position = 0;
  DWORD m_undoLimit = QMX_NO_UNDO_LIMIT;
  LONG m_refCount = 1;
};

}  // namespace qmx
