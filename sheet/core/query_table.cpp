#include "sheet/core/query_table.h"

#include <string>

#include "nyxalgo.h"
#include "platform/base/loader.h"
#include "sheet/core/cell_area.h"
#include "sheet/core/cell_format.h"
#include "sheet/core/core_classes.h"

namespace nyxcore {
namespace {

constexpr INT kLastRow = 65535;
constexpr INT kLastColumn = 255;
constexpr HRESULT kSinkStop = 1;
constexpr VARTYPE kVariantCurrency = 6;
constexpr VARTYPE kVariantDate = 7;
const WCHAR kDateFormat[] = u"yyyy-m-d";
const WCHAR kCurrencyFormat[] = u"\uFFE5#,##0.00;\uFFE5-#,##0.00";

using DbeHandle = void*;
using CreateConnectIndirectFn = DbeHandle (*)(const WCHAR*, INT);
using CreateQueryIndirectFn = DbeHandle (*)(DbeHandle, const WCHAR*, INT);
using GetDataFn = INT (*)(DbeHandle, IDBEDataSink*, INT);
using GetLastErrorFn = INT (*)();
using ReleaseHandleFn = INT (*)(DbeHandle);

// CellArea equality by kind: the rows of a row area, the columns of a column
// area, both of a rectangle, the cell of a cell area.
bool SameArea(const CellArea& a, const CellArea& b) {
  if (a.kind != b.kind || a.book != b.book || a.firstSheet != b.firstSheet || a.lastSheet != b.lastSheet) return false;
  const bool rows = a.firstRow == b.firstRow && a.lastRow == b.lastRow;
  const bool columns = a.firstColumn == b.firstColumn && a.lastColumn == b.lastColumn;
  switch (a.kind) {
    case kAreaRows: return rows;
    case kAreaColumns: return columns;
    case kAreaRect: return rows && columns;
    case kAreaCell: return a.firstRow == b.firstRow && a.firstColumn == b.firstColumn;
    default: return true;
  }
}

BSTR copyText(const CountedText* text) {
  if (text == nullptr) return nullptr;
  BSTR copy = SysAllocStringLen(text->chars, text->bytes / sizeof(WCHAR) - 1);
  if (copy == nullptr) raise(E_OUTOFMEMORY);
  return copy;
}

// The module of one refresh with the entries it uses; frees the module, after
// releasing every handle made, when it goes.
class Bridge {
 public:
  Bridge() : m_module(LoadLibraryW(u"dbbridge")) {
    if (m_module == nullptr) return;
    m_connect = reinterpret_cast<CreateConnectIndirectFn>(GetProcAddress(m_module, "DBE_CreateConnectIndirect"));
    m_query = reinterpret_cast<CreateQueryIndirectFn>(GetProcAddress(m_module, "DBE_CreateQueryIndirect"));
    m_getData = reinterpret_cast<GetDataFn>(GetProcAddress(m_module, "DBE_GetData"));
    m_lastError = reinterpret_cast<GetLastErrorFn>(GetProcAddress(m_module, "DBE_GetLastError"));
    m_release = reinterpret_cast<ReleaseHandleFn>(GetProcAddress(m_module, "DBE_ReleaseHandle"));
  }
  ~Bridge() {
    if (m_module == nullptr) return;
    if (m_release != nullptr) {
      if (query != nullptr) m_release(query);
      if (connection != nullptr) m_release(connection);
    }
    FreeLibrary(m_module);
  }
  Bridge(const Bridge&) = delete;
  Bridge& operator=(const Bridge&) = delete;

  bool failed() const { return m_lastError == nullptr || m_lastError() != 0; }
  void connect(const WCHAR* text) { connection = m_connect != nullptr ? m_connect(text, 0) : nullptr; }
  void makeQuery(const WCHAR* text) { query = m_query != nullptr ? m_query(connection, text, 0) : nullptr; }
  void getData(IDBEDataSink* sink) {
    if (m_getData != nullptr) m_getData(query, sink, 0);
  }

  DbeHandle connection = nullptr;
  DbeHandle query = nullptr;

 private:
  HMODULE m_module;
  CreateConnectIndirectFn m_connect = nullptr;
  CreateQueryIndirectFn m_query = nullptr;
  GetDataFn m_getData = nullptr;
  GetLastErrorFn m_lastError = nullptr;
  ReleaseHandleFn m_release = nullptr;
};

}  // namespace

QueryTable::QueryTable(QueryTableList* list, QueryTableEntry* entry) : m_list(list), m_entry(entry), m_ops(list->ops()) {
  m_entry->AddRef();
}

QueryTable::~QueryTable() { m_entry->Release(); }

HRESULT QueryTable::QueryInterface(REFIID iid, void** out) {
  if (out == nullptr) return E_INVALIDARG;
  if (iid == IID_IDBEDataSink) {
    *out = static_cast<IDBEDataSink*>(this);
    AddRef();
    return S_OK;
  }
  return queryOne(static_cast<INYX_QueryTable*>(this), IID_INYX_QueryTable, iid, out);
}
ULONG QueryTable::AddRef() { return addRefCounted(this); }
ULONG QueryTable::Release() { return releaseCounted(this); }

HRESULT QueryTable::setWord(INT QueryTableEntry::*field, INT value) {
  return guarded([&] {
    m_entry->setWord(field, value);
    return S_OK;
  });
}

HRESULT QueryTable::GetDestination(CellArea* area) {
  if (area == nullptr) return E_INVALIDARG;
  if (m_ops == nullptr || m_entry->destination == nullptr) return E_FAIL;
  return m_ops->GetTrackedArea(m_entry->destination, area);
}

HRESULT QueryTable::SetDestination(const CellArea* area) {
  if (area == nullptr) return E_INVALIDARG;
  if (m_ops == nullptr) return E_FAIL;
  return guarded([&] {
    void* tracked = nullptr;
    HRESULT hr = m_ops->TrackArea(area, &tracked, 0);
    if (FAILED(hr)) return hr;
    // The old area stays tracked while an undo step may bring it back.
    try {
      m_entry->setDestination(tracked, m_ops);
    } catch (...) {
      m_ops->ReleaseTrackedArea(tracked);
      throw;
    }
    return S_OK;
  });
}

HRESULT QueryTable::GetConnection(BSTR* text) {
  if (text == nullptr) return E_INVALIDARG;
  return guarded([&] {
    *text = copyText(m_entry->connection);
    return S_OK;
  });
}

HRESULT QueryTable::SetConnection(const WCHAR* text) {
  return guarded([&] {
    m_entry->setConnection(text);
    return S_OK;
  });
}

HRESULT QueryTable::GetCommandText(BSTR* text) {
  if (text == nullptr) return E_INVALIDARG;
  return guarded([&] {
    *text = copyText(m_entry->command);
    return S_OK;
  });
}

HRESULT QueryTable::SetCommandText(const WCHAR* text) {
  return guarded([&] {
    m_entry->setCommand(text);
    return S_OK;
  });
}

HRESULT QueryTable::GetList(INYX_QueryTableList** list) {
  if (list == nullptr) return E_INVALIDARG;
  *list = withReference(static_cast<INYX_QueryTableList*>(m_list));
  return S_OK;
}

// --- Refresh -------------------------------------------------------------------

HRESULT QueryTable::Refresh() {
  if (m_ops == nullptr || m_entry->destination == nullptr) return E_FAIL;
  return guarded([&] {
    Bridge bridge;
    bridge.connect(m_entry->connection != nullptr ? m_entry->connection->chars : nullptr);
    if (bridge.failed()) return E_FAIL;
    bridge.makeQuery(m_entry->command != nullptr ? m_entry->command->chars : nullptr);
    if (bridge.failed()) return E_FAIL;
    HRESULT hr = m_ops->GetTrackedArea(m_entry->destination, &m_area);
    if (FAILED(hr)) return hr;
    m_nameCursor = static_cast<SHORT>(m_area.firstColumn + (m_entry->rowNumbers != 0 ? 1 : 0));
    m_originRow = m_area.firstRow;
    m_originColumn = static_cast<SHORT>(m_area.firstColumn);
    m_failed = false;
    const CellArea before = m_area;
    bridge.getData(static_cast<IDBEDataSink*>(this));
    if (m_failed || bridge.failed()) return E_FAIL;
    if (!SameArea(m_area, before)) {
      void* tracked = nullptr;
      hr = m_ops->TrackArea(&m_area, &tracked, 0);
      if (FAILED(hr)) return hr;
      try {
        m_entry->setDestination(tracked, m_ops);
      } catch (...) {
        m_ops->ReleaseTrackedArea(tracked);
        throw;
      }
    }
    return S_OK;
  });
}

// --- The sink --------------------------------------------------------------------

HRESULT QueryTable::stop() {
  m_failed = true;
  return kSinkStop;
}

CellArea QueryTable::oneCell(INT row, INT column) const {
  CellArea cell = m_area;
  cell.kind = kAreaCell;
  cell.firstRow = cell.lastRow = row;
  cell.firstColumn = cell.lastColumn = static_cast<WORD>(column);
  return cell;
}

HRESULT QueryTable::SetColumnCount(INT count) {
  if (count < 0) return S_OK;
  const INT last = m_area.firstColumn + count - 1 + (m_entry->rowNumbers != 0 ? 1 : 0);
  if (last > kLastColumn) return stop();
  m_area.lastColumn = static_cast<WORD>(last < m_area.firstColumn ? m_area.firstColumn : last);
  m_area.kind = kAreaRect;
  return S_OK;
}

HRESULT QueryTable::AddColumn(BSTR name, INT, INT) {
  if (m_entry->fieldNames == 0) return S_OK;
  if (m_nameCursor < 0 || m_nameCursor > kLastColumn) return stop();
  const CellArea cell = oneCell(m_area.firstRow, m_nameCursor);
  if (FAILED(m_ops->SetCellText(&cell, name != nullptr ? name : u"", 1))) return stop();
  ++m_nameCursor;
  return S_OK;
}

HRESULT QueryTable::SetRowCount(INT count) {
  if (count < 0) return S_OK;
  const bool names = m_entry->fieldNames != 0;
  const bool numbers = m_entry->rowNumbers != 0;
  const INT last = m_area.firstRow + count - 1 + (names ? 1 : 0);
  if (last > kLastRow) return stop();
  m_area.lastRow = last < m_area.firstRow ? m_area.firstRow : last;
  m_area.kind = kAreaRect;
  const INT firstDataRow = m_area.firstRow + (names ? 1 : 0);
  if (numbers) {
    for (INT i = 0; i < count; ++i) {
      const std::string digits = std::to_string(i);
      const std::u16string text(digits.begin(), digits.end());
      const CellArea cell = oneCell(firstDataRow + i, m_area.firstColumn);
      if (FAILED(m_ops->SetCellText(&cell, text.c_str(), 1))) return stop();
    }
  }
  m_originRow = firstDataRow;
  m_originColumn = static_cast<SHORT>(m_area.firstColumn + (numbers ? 1 : 0));
  return S_OK;
}

HRESULT QueryTable::PutValue(INT row, INT column, VARIANT* value) {
  if (value == nullptr) return S_OK;
  const long long targetRow = static_cast<long long>(m_originRow) + row;
  const long long targetColumn = static_cast<long long>(m_originColumn) + column;
  if (row < 0 || column < 0 || targetRow > kLastRow || targetColumn > kLastColumn) return stop();
  ExecToken* token = nullptr;
  if (FAILED(VariantToToken(value, &token)) || token == nullptr) return stop();
  const CellArea cell = oneCell(static_cast<INT>(targetRow), static_cast<INT>(targetColumn));
  HRESULT hr = m_ops->SetCellContent(&cell, token, 0);
  DestroyExecToken(token);
  if (FAILED(hr)) return stop();
  const VARTYPE type = value->vt;
  if (type == kVariantDate || type == kVariantCurrency) {
    NumberFormatRecord format;
    std::char_traits<WCHAR>::copy(format.text, type == kVariantDate ? kDateFormat : kCurrencyFormat,
                                  std::char_traits<WCHAR>::length(type == kVariantDate ? kDateFormat : kCurrencyFormat));
    CellFormat description;
    description.numberFormat = &format;
    if (FAILED(m_ops->SetFormat(&cell, kAttrNumberFormat, 0, &description))) return stop();
  }
  return S_OK;
}

}  // namespace nyxcore
