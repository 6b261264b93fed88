#include "sheet/core/query_table_list.h"

#include <cstring>
#include <new>
#include <string>

#include "sheet/core/core_classes.h"
#include "sheet/core/query_table.h"

namespace nyxcore {

// --- Counted texts -------------------------------------------------------------

CountedText* MakeCountedText(const WCHAR* text) {
  if (text == nullptr) return nullptr;
  const std::size_t units = std::char_traits<WCHAR>::length(text) + 1;
  const std::size_t bytes = units * sizeof(WCHAR);
  auto* block = static_cast<CountedText*>(_XFastAllocate(static_cast<UINT>(offsetof(CountedText, chars) + bytes)));
  if (block == nullptr) raise(E_OUTOFMEMORY);
  block->refs = 1;
  block->bytes = static_cast<DWORD>(bytes);
  std::memcpy(block->chars, text, bytes);
  return block;
}

void ReleaseCountedText(CountedText* text) {
  if (text == nullptr || --text->refs != 0) return;
  _XFastDeallocate(text, static_cast<UINT>(offsetof(CountedText, chars) + text->bytes));
}

void ReleaseTrackedDestination(TrackedDestination* destination) {
  if (destination == nullptr || --destination->refs != 0) return;
  // After the book's Close the operations refuse; the area went with it.
  if (destination->ops != nullptr) {
    destination->ops->ReleaseTrackedArea(destination->tracked);
    destination->ops->Release();
  }
  delete destination;
}

// --- Entries -------------------------------------------------------------------

HRESULT copyQueryTableEntry(void* destination, void* source) {
  auto* from = static_cast<QueryTableEntry*>(source);
  auto* to = new (destination) QueryTableEntry();
  to->connection = from->connection;
  to->command = from->command;
  if (to->connection != nullptr) ++to->connection->refs;
  if (to->command != nullptr) ++to->command->refs;
  to->optionC = from->optionC;
  to->fieldNames = from->fieldNames;
  to->rowNumbers = from->rowNumbers;
  to->optionD = from->optionD;
  to->destination = from->destination;
  to->destinationHold = from->destinationHold;
  if (to->destinationHold != nullptr) ++to->destinationHold->refs;
  return S_OK;
}

QueryTableEntry* QueryTableEntry::Create(IQDataLayer* layer) {
  return new (AllocateAtomIn(sizeof(QueryTableEntry), layer)) QueryTableEntry();
}

ULONG QueryTableEntry::AddRef() { return static_cast<ULONG>(++QmxAtomHeaderOf(this)->count); }

HRESULT QueryTableEntry::GetAtomClassInfo(AtomClassInfo* info) {
  if (info == nullptr) return E_POINTER;
  *info = {sizeof(QueryTableEntry), sizeof(QueryTableEntry), 0, &copyQueryTableEntry};
  return S_OK;
}

HRESULT QueryTableEntry::DestroyAtom() {
  ReleaseCountedText(connection);
  ReleaseCountedText(command);
  connection = nullptr;
  command = nullptr;
  ReleaseTrackedDestination(destinationHold);
  destinationHold = nullptr;
  destination = nullptr;
  return S_OK;
}

void QueryTableEntry::replaceText(CountedText** slot, const WCHAR* text) {
  CountedText* made = MakeCountedText(text);
  try {
    ModifyAtom(this);
  } catch (...) {
    ReleaseCountedText(made);
    throw;
  }
  ReleaseCountedText(*slot);
  *slot = made;
}

void QueryTableEntry::setWord(INT QueryTableEntry::*field, INT value) {
  ModifyAtom(this);
  this->*field = value;
}

void QueryTableEntry::setDestination(void* tracked, INYX_BookOps* ops) {
  auto* made = new TrackedDestination{1, tracked, ops};
  try {
    ModifyAtom(this);
  } catch (...) {
    delete made;
    throw;
  }
  if (ops != nullptr) ops->AddRef();
  ReleaseTrackedDestination(destinationHold);
  destinationHold = made;
  destination = tracked;
}

// --- The list ------------------------------------------------------------------

QueryTableList::QueryTableList(IQDataLayer* layer, INYX_BookOps* ops, CoreSheet* sheet)
    : m_entries(AtomVector::Create(layer)), m_layer(layer), m_ops(ops), m_sheet(sheet) {}

QueryTableList::~QueryTableList() { m_entries->Release(); }

HRESULT QueryTableList::QueryInterface(REFIID iid, void** out) { return queryOne(this, IID_INYX_QueryTableList, iid, out); }
ULONG QueryTableList::AddRef() { return addRefCounted(this); }
ULONG QueryTableList::Release() { return releaseCounted(this); }

HRESULT QueryTableList::GetItem(INT index, INYX_QueryTable** table) {
  if (table == nullptr) return E_INVALIDARG;
  *table = nullptr;
  if (index < 0 || index >= GetCount()) return E_INVALIDARG;
  return guarded([&] {
    *table = createCounted<QueryTable>(this, static_cast<QueryTableEntry*>(m_entries->at(index)));
    return S_OK;
  });
}

HRESULT QueryTableList::Add(INYX_QueryTable** table) {
  if (table == nullptr) return E_INVALIDARG;
  *table = nullptr;
  return guarded([&] {
    QueryTableEntry* entry = QueryTableEntry::Create(m_layer);
    AtomHold hold(entry);
    const INT count = GetCount();
    m_entries->SizeFor(count + 1, count + 1);
    m_entries->set(count, entry);
    CellArea empty{};
    empty.firstSheet = empty.lastSheet = empty.firstRow = empty.lastRow = -1;
    empty.firstColumn = empty.lastColumn = 0xFFFF;
    empty.kind = 0;
    void* tracked = nullptr;
    if (m_ops != nullptr && SUCCEEDED(m_ops->TrackArea(&empty, &tracked, 0))) {
      try {
        entry->setDestination(tracked, m_ops);
      } catch (...) {
        m_ops->ReleaseTrackedArea(tracked);
        throw;
      }
    }
    *table = createCounted<QueryTable>(this, entry);
    return S_OK;
  });
}

HRESULT QueryTableList::Remove(UINT index) {
  return guarded([&] {
    if (index >= static_cast<UINT>(GetCount())) return S_OK;
    m_entries->erase(static_cast<INT>(index), 1);
    return S_OK;
  });
}

}  // namespace nyxcore
