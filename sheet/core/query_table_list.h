#pragma once

// The database query tables of a worksheet: QueryTableList keeps its entries
// as atoms of the book's data layer, so adding, changing and removing query
// tables undoes and redoes with the book. A QueryTable (query_table.h) is a
// short-lived handle over one entry.
//
// Invariants:
//  1. The list atom holds one reference on every entry; a backup of it holds
//     its own (the grid's AtomVector copy rule).
//  2. Every write to an entry or to the list atom follows the modify protocol
//     first; a refused backup raises E_ACCESSDENIED before the write.
//  3. An entry's texts are counted blocks shared between the entry and its
//     backups; the last release frees a block.
//  4. So is its destination: the tracked area is given back to the book
//     operations when the last entry or backup naming it goes, so an undone
//     change or removal finds its area still tracked.

#include "office/data_layer.h"
#include "sheet/core.h"
#include "sheet/core/grid_records.h"

namespace nyxcore {

class CoreSheet;

// A counted wide text: reference count, byte length of the characters with
// the terminator, then the characters and a terminating 0.
struct CountedText {
  LONG refs;
  DWORD bytes;
  WCHAR chars[1];
};
// Null for null text; raises E_OUTOFMEMORY.
CountedText* MakeCountedText(const WCHAR* text);
void ReleaseCountedText(CountedText* text);

// A tracked area of the book operations, counted like the texts
// (invariant 4). Holds a reference on the operations.
struct TrackedDestination {
  LONG refs;
  void* tracked;
  INYX_BookOps* ops;
};
void ReleaseTrackedDestination(TrackedDestination* destination);

class QueryTableEntry final : public IQmxAtom {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override { return QueryAtom(this, iid, out); }
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override { return QmxReleaseAtom(this); }
  HRESULT STDMETHODCALLTYPE GetAtomClassInfo(AtomClassInfo* info) override;
  HRESULT STDMETHODCALLTYPE DestroyAtom() override;
  HRESULT STDMETHODCALLTYPE Dump(void*) override { return E_NOTIMPL; }

  // A new entry with the defaults (count 1); raises the allocator's code.
  static QueryTableEntry* Create(IQDataLayer* layer);

  // The writers follow the modify protocol (invariant 2).
  void setConnection(const WCHAR* text) { replaceText(&connection, text); }
  void setCommand(const WCHAR* text) { replaceText(&command, text); }
  void setWord(INT QueryTableEntry::*field, INT value);
  // Takes over tracked (an area tracked through ops) unless it raises.
  void setDestination(void* tracked, INYX_BookOps* ops);

  CountedText* connection = nullptr;
  CountedText* command = nullptr;
  INT optionC = 1;
  INT fieldNames = 1;
  INT rowNumbers = 0;
  INT optionD = 1;
  void* destination = nullptr;  // tracked-area entry of the book operations
  TrackedDestination* destinationHold = nullptr;  // what keeps it tracked

 private:
  friend HRESULT copyQueryTableEntry(void*, void*);
  void replaceText(CountedText** slot, const WCHAR* text);
};

class QueryTableList final : public INYX_QueryTableList {
 public:
  // Raises when the list atom cannot be made.
  QueryTableList(IQDataLayer* layer, INYX_BookOps* ops, CoreSheet* sheet);
  ~QueryTableList();

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  INT STDMETHODCALLTYPE GetCount() override { return m_entries->size(); }
  HRESULT STDMETHODCALLTYPE GetItem(INT index, INYX_QueryTable** table) override;
  HRESULT STDMETHODCALLTYPE Add(INYX_QueryTable** table) override;
  HRESULT STDMETHODCALLTYPE Remove(UINT index) override;

  INYX_BookOps* ops() const { return m_ops; }
  CoreSheet* sheet() const { return m_sheet; }

 private:
  AtomVector* m_entries;
  IQDataLayer* m_layer;
  INYX_BookOps* m_ops;
  CoreSheet* m_sheet;
};

}  // namespace nyxcore
