#include "sheet/core/book_name_table.h"

#include "sheet/core/name_variable.h"

namespace nyxcore {
namespace {

// Callers name the book's own scope -1 or -2; entries give -2, as the
// formula service reads them.
INT toStore(INT scope) { return scope < 0 ? kBookScope : scope; }

}  // namespace

BookNameTable::BookNameTable(IQDataLayer* layer) : m_list(std::make_unique<NameList>(layer)) {}

BookNameTable::~BookNameTable() = default;

void BookNameTable::Destroy() {
  m_store = nullptr;
  m_list.reset();
}

NameVarStore& BookNameTable::store() const {
  if (m_store == nullptr) raise(E_NOTIMPL);
  return *m_store;
}

INT BookNameTable::Count() const { return m_list != nullptr ? m_list->Count() : 0; }

bool BookNameTable::Entry(INT index, NameEntry* entry) const {
  if (entry == nullptr) raise(E_INVALIDARG);
  if (index < 0 || index >= Count()) return false;
  *entry = NameEntry{};
  const NameRecord* record = m_list->At(index);
  if (record == nullptr || record->m_text.empty()) return true;
  entry->scope = record->m_scope;
  entry->name = record->m_text.c_str();
  entry->hidden = record->m_kind != 0;
  entry->definition = record->formula();
  entry->info = record->flags();
  return true;
}

INT BookNameTable::Add(INT scope, const WCHAR* name) {
  if (name == nullptr || name[0] == 0) raise(E_INVALIDARG);
  return store().FindOrAddName(toStore(scope), name, 0, true);
}

INT BookNameTable::Find(INT scope, const WCHAR* name, DWORD) const {
  if (name == nullptr || m_list == nullptr) return -1;
  if (m_store != nullptr) return m_store->FindName(toStore(scope), name, 0);
  return -1;
}

void BookNameTable::SetDefinition(INT index, void* definition) {
  auto* tokens = static_cast<IExecTokenVector*>(definition);
  struct Drop {
    IExecTokenVector* tokens;
    ~Drop() {
      if (tokens != nullptr) tokens->Release();
    }
  } drop{tokens};
  store().SetNameFormula(index, tokens);
}

NameTable* MakeBookNameTable(IQDataLayer* layer) { return new BookNameTable(layer); }

BookNameTable* BookNameTableOf(NameTable* names) { return dynamic_cast<BookNameTable*>(names); }

}  // namespace nyxcore
