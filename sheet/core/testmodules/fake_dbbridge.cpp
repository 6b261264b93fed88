// A stand-in database exchange: the twelve DBE_ entries over a fixed result
// of three columns and two rows, with switches that make a step fail and a
// count of the handles still alive. Tests keep the module loaded with a
// handle of their own to set the switches and read the count.
#include <set>

#include "sheet/core.h"

namespace {

using Handle = void*;

int g_lastError = 0;
int g_mode = 0;
std::set<int*> g_live;

Handle makeHandle() {
  int* handle = new int(0);
  g_live.insert(handle);
  return handle;
}

VARIANT makeValue(VARTYPE type) {
  VARIANT value{};
  value.vt = type;
  return value;
}

}  // namespace

// Modes: 0 the full result; 1 an error after the connection was made; 2 an
// error after the query was made; 3 an error after the names and the first
// row; 4 a value addressed to row 70,000 after the first row.
QZ_EXPORT void FakeDbe_SetMode(int mode) { g_mode = mode; }
QZ_EXPORT int FakeDbe_LiveHandles() { return static_cast<int>(g_live.size()); }

QZ_EXPORT Handle DBE_CreateConnectIndirect(const WCHAR*, INT) {
  Handle handle = makeHandle();
  g_lastError = g_mode == 1 ? -4 : 0;
  return handle;
}

QZ_EXPORT Handle DBE_CreateQueryIndirect(Handle connection, const WCHAR*, INT) {
  if (g_live.count(static_cast<int*>(connection)) == 0) {
    g_lastError = -3;
    return nullptr;
  }
  Handle handle = makeHandle();
  g_lastError = g_mode == 2 ? -6 : 0;
  return handle;
}

QZ_EXPORT INT DBE_GetData(Handle query, IDBEDataSink* sink, INT) {
  if (g_live.count(static_cast<int*>(query)) == 0) return g_lastError = -3;
  g_lastError = 0;
  WCHAR table[] = u"result";
  WCHAR names[3][4] = {u"id", u"day", u"sum"};
  auto stopped = [](HRESULT answer) { return answer == 1 ? (g_lastError = 1, true) : false; };
  if (stopped(sink->BeginTables(1)) || stopped(sink->BeginTable(table)) || stopped(sink->SetColumnCount(3))) return g_lastError;
  for (auto& name : names) {
    if (stopped(sink->AddColumn(name, 3, 4))) return g_lastError;
  }
  if (stopped(sink->SetRowCount(2))) return g_lastError;
  for (INT row = 0; row < 2; ++row) {
    if (row == 1 && g_mode == 3) return g_lastError = -6;
    if (row == 1 && g_mode == 4) {
      VARIANT far = makeValue(VT_I4);
      far.lVal = 9;
      if (stopped(sink->PutValue(70000, 0, &far))) return g_lastError;
    }
    VARIANT number = makeValue(VT_I4);
    number.lVal = 10 + row;
    VARIANT day = makeValue(VT_DATE);
    day.date = 45000.0 + row;
    VARIANT sum = makeValue(VT_CY);
    sum.cyVal.int64 = 12345;  // 1.2345
    if (stopped(sink->PutValue(row, 0, &number)) || stopped(sink->PutValue(row, 1, &day))) return g_lastError;
    // The second row's sum is a null value.
    if (stopped(sink->PutValue(row, 2, row == 0 ? &sum : nullptr))) return g_lastError;
  }
  return g_lastError;
}

QZ_EXPORT INT DBE_GetLastError() { return g_lastError; }

QZ_EXPORT INT DBE_ReleaseHandle(Handle handle) {
  auto found = g_live.find(static_cast<int*>(handle));
  if (found == g_live.end()) return g_lastError = -3;
  delete *found;
  g_live.erase(found);
  return g_lastError = 0;
}

// Bound by callers but not used by a refresh.
QZ_EXPORT Handle DBE_GetConnect(Handle) { return nullptr; }
QZ_EXPORT HRESULT DBE_GetSQLString(Handle, BSTR*) { return E_FAIL; }
QZ_EXPORT Handle DBE_CreateQuery(Handle, INT, INT) { return nullptr; }
QZ_EXPORT Handle DBE_CreateConnect() { return nullptr; }
QZ_EXPORT INT DBE_GetConnectString(Handle, BSTR*) { return -1; }
QZ_EXPORT INT DBE_CreateTextSchemaInfo(const char*, void**) { return -1; }
QZ_EXPORT Handle DBE_CreateConnectByFileName(const WCHAR*, const WCHAR*, const WCHAR*, INT) { return nullptr; }
