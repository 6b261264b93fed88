#pragma once

// The base of every external book entry: each slot of the interface refused
// with E_ACCESSDENIED, so that an entry answers only what it supports.

#include "nyxalgo.h"
#include "sheet/core.h"
#include "sheet/core/core_classes.h"

namespace nyxcore {

// Rows and columns of a sheet that hold cells, inclusive; first > last for
// none.
struct UsedRange {
  INT firstRow = 0;
  INT lastRow = -1;
  INT firstColumn = 0;
  INT lastColumn = -1;
  bool empty() const { return firstRow > lastRow || firstColumn > lastColumn; }
};

// An entry that knows which cells of its sheets are used: the open book's
// grid, or a workbook file's DIMENSIONS (else INDEX) bounds.
class UsedRangeSource {
 public:
  // False when the sheet's range cannot be told.
  virtual bool usedRange(INT sheet, UsedRange* range) = 0;

 protected:
  ~UsedRangeSource() = default;
};

inline bool EntryUsedRange(INYX_ExternalBook* entry, INT sheet, UsedRange* range) {
  auto* source = dynamic_cast<UsedRangeSource*>(entry);
  return source != nullptr && range != nullptr && source->usedRange(sheet, range);
}

// Every slot refused; entries answer what they support.
class ExternalEntryBase : public INYX_ExternalBook {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    return queryOne(this, IID_INYX_ExternalBook, iid, out);
  }
  HRESULT STDMETHODCALLTYPE GetLinkState(INT*) override { return E_ACCESSDENIED; }
  HRESULT STDMETHODCALLTYPE SetLinkState(INT) override { return E_ACCESSDENIED; }
  HRESULT STDMETHODCALLTYPE GetPath(const WCHAR**) override { return E_ACCESSDENIED; }
  HRESULT STDMETHODCALLTYPE SetPath(const WCHAR*) override { return E_ACCESSDENIED; }
  HRESULT STDMETHODCALLTYPE Update() override { return E_ACCESSDENIED; }
  HRESULT STDMETHODCALLTYPE Lock() override { return E_ACCESSDENIED; }
  HRESULT STDMETHODCALLTYPE Unlock() override { return E_ACCESSDENIED; }
  HRESULT STDMETHODCALLTYPE GetBook(INYX_CoreBook**) override { return E_ACCESSDENIED; }
  HRESULT STDMETHODCALLTYPE SetSheetNames(INYX_ExternalBook*) override { return E_ACCESSDENIED; }
  HRESULT STDMETHODCALLTYPE GetSheetCount(INT*) override { return E_ACCESSDENIED; }
  HRESULT STDMETHODCALLTYPE GetSheetName(INT, const WCHAR**) override { return E_ACCESSDENIED; }
  HRESULT STDMETHODCALLTYPE FindSheet(const WCHAR*, INT*) override { return E_ACCESSDENIED; }
  HRESULT STDMETHODCALLTYPE AddSheet(const WCHAR*, INT*) override { return E_ACCESSDENIED; }
  HRESULT STDMETHODCALLTYPE SetSheetName(INT, const WCHAR*) override { return E_ACCESSDENIED; }
  HRESULT STDMETHODCALLTYPE GetRowCount(INT, INT*) override { return E_ACCESSDENIED; }
  HRESULT STDMETHODCALLTYPE GetColumnCount(INT, INT*) override { return E_ACCESSDENIED; }
  HRESULT STDMETHODCALLTYPE GetNameCount(INT*) override { return E_ACCESSDENIED; }
  HRESULT STDMETHODCALLTYPE FindName(INT, const WCHAR*, DWORD, INT*, INT) override { return E_ACCESSDENIED; }
  HRESULT STDMETHODCALLTYPE GetNameInfo(INT, INT*, const WCHAR**, DWORD*) override { return E_ACCESSDENIED; }
  HRESULT STDMETHODCALLTYPE SetName(INT, INT, const WCHAR*, const ExecToken*) override { return E_ACCESSDENIED; }
  HRESULT STDMETHODCALLTYPE GetNameValueRaw(INT, ExecToken**) override { return E_ACCESSDENIED; }
  HRESULT STDMETHODCALLTYPE GetNameValue(INT, ExecToken**, const INT*) override { return E_ACCESSDENIED; }
  HRESULT STDMETHODCALLTYPE CallFunction(INT, ExecToken*, ExecToken**, const INT*) override { return E_ACCESSDENIED; }
  HRESULT STDMETHODCALLTYPE FunctionCallerOf(void*, void*, const WCHAR*, IUnknown**) override { return E_ACCESSDENIED; }
  HRESULT STDMETHODCALLTYPE GetCellValue(INT, INT, INT, ExecToken**) override { return E_ACCESSDENIED; }
  HRESULT STDMETHODCALLTYPE SetCellValue(INT, INT, INT, const ExecToken*) override { return E_ACCESSDENIED; }
  void STDMETHODCALLTYPE DestroyEntry() override {}

 protected:
  ~ExternalEntryBase() = default;
};

}  // namespace nyxcore
