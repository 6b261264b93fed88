#pragma once

// QueryTable: a handle over one query-table entry, and the sink that the
// database exchange writes a refreshed result into. Refresh loads dbbridge
// for its run, writes field names, row numbers and values into the
// destination through the book operations, and moves the tracked destination
// onto the rows and columns written.
//
// The handle holds a reference to its entry only; the list and the sheet
// must outlive it.

#include "sheet/core.h"
#include "sheet/core/query_table_list.h"

namespace nyxcore {

class QueryTable final : public INYX_QueryTable, public IDBEDataSink {
 public:
  QueryTable(QueryTableList* list, QueryTableEntry* entry);
  ~QueryTable();

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  void* STDMETHODCALLTYPE GetEntry() override { return m_entry; }
  HRESULT STDMETHODCALLTYPE GetDestination(CellArea* area) override;
  HRESULT STDMETHODCALLTYPE SetDestination(const CellArea* area) override;
  HRESULT STDMETHODCALLTYPE GetConnection(BSTR* text) override;
  HRESULT STDMETHODCALLTYPE SetConnection(const WCHAR* text) override;
  HRESULT STDMETHODCALLTYPE GetCommandText(BSTR* text) override;
  HRESULT STDMETHODCALLTYPE SetCommandText(const WCHAR* text) override;
  INT STDMETHODCALLTYPE GetOptionC() override { return m_entry->optionC != 0 ? 1 : 0; }
  HRESULT STDMETHODCALLTYPE SetOptionC(INT value) override { return setWord(&QueryTableEntry::optionC, value); }
  INT STDMETHODCALLTYPE GetFieldNames() override { return m_entry->fieldNames; }
  HRESULT STDMETHODCALLTYPE SetFieldNames(INT value) override { return setWord(&QueryTableEntry::fieldNames, value); }
  INT STDMETHODCALLTYPE GetRowNumbers() override { return m_entry->rowNumbers; }
  HRESULT STDMETHODCALLTYPE SetRowNumbers(INT value) override { return setWord(&QueryTableEntry::rowNumbers, value); }
  INT STDMETHODCALLTYPE GetOptionD() override { return m_entry->optionD; }
  HRESULT STDMETHODCALLTYPE SetOptionD(INT value) override { return setWord(&QueryTableEntry::optionD, value); }
  HRESULT STDMETHODCALLTYPE GetList(INYX_QueryTableList** list) override;
  HRESULT STDMETHODCALLTYPE Refresh() override;

  // The data sink.
  HRESULT STDMETHODCALLTYPE BeginTables(INT) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE BeginTable(BSTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetColumnCount(INT count) override;
  HRESULT STDMETHODCALLTYPE AddColumn(BSTR name, INT type, INT size) override;
  HRESULT STDMETHODCALLTYPE SetRowCount(INT count) override;
  HRESULT STDMETHODCALLTYPE PutValue(INT row, INT column, VARIANT* value) override;

 private:
  HRESULT setWord(INT QueryTableEntry::*field, INT value);
  CellArea oneCell(INT row, INT column) const;
  // A failed write stops the transfer: the sink answers 1.
  HRESULT stop();

  QueryTableList* m_list;
  QueryTableEntry* m_entry;
  INYX_BookOps* m_ops;
  CellArea m_area{};
  SHORT m_nameCursor = 0;
  INT m_originRow = 0;
  SHORT m_originColumn = 0;
  bool m_failed = false;
};

}  // namespace nyxcore
