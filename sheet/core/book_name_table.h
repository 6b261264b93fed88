#pragma once

// BookNameTable: the book's defined names as the book operations and the
// formula compiler see them (NameTable), kept in the name list of the
// book's variable manager. The tables make it before the manager; the
// manager takes its list and attaches its name store, through which every
// change goes (so names link, calculate and undo like the rest of the
// book). Until then the table answers reads only.
//
// Scopes: -2 (and, as callers give it, -1) is the whole book, 0 and up a
// sheet.

#include <memory>

#include "sheet/core/calc_services.h"

namespace nyxcore {

class NameList;
class NameVarStore;

class BookNameTable final : public NameTable {
 public:
  explicit BookNameTable(IQDataLayer* layer);
  ~BookNameTable() override;
  BookNameTable(const BookNameTable&) = delete;
  BookNameTable& operator=(const BookNameTable&) = delete;

  NameList& list() { return *m_list; }
  // The manager's store over list() (null: detached).
  void Attach(NameVarStore* store) { m_store = store; }

  void Destroy() override;
  INT Count() const override;
  bool Entry(INT index, NameEntry* entry) const override;
  INT Add(INT scope, const WCHAR* name) override;
  INT Find(INT scope, const WCHAR* name, DWORD flags) const override;
  // Takes the caller's reference on a bound token vector (null clears).
  void SetDefinition(INT index, void* definition) override;

 private:
  NameVarStore& store() const;

  std::unique_ptr<NameList> m_list;
  NameVarStore* m_store = nullptr;
};

// The maker the book tables call.
NameTable* MakeBookNameTable(IQDataLayer* layer);
// The table behind a book's names when it is a BookNameTable; else null.
BookNameTable* BookNameTableOf(NameTable* names);

}  // namespace nyxcore
