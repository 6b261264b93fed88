// Movement by table columns, rows and cells, through the table objects
// that the tables component makes for the range.

#include <algorithm>
#include <cstdlib>

#include "platform/com/variant.h"
#include "writer/model/ranges/api_range.h"

namespace vyn {

namespace {

constexpr LONG kColumn = 9, kRow = 10, kCell = 12;

// The row or cell before or after item; null when there is none (the
// member answers S_FALSE then).
IDispatch* neighbour(IDispatch* item, bool forward) {
  IDispatch* next = nullptr;
  if (FAILED(dispatchObject(item, forward ? u"Next" : u"Previous", nullptr, 0, &next))) return nullptr;
  return next;
}

IDispatch* itemAt(IDispatch* collection, LONG index) {
  VARIANT at;
  at.vt = VT_I4;
  at.lVal = index;
  IDispatch* item = nullptr;
  if (FAILED(dispatchObject(collection, u"Item", &at, 1, &item))) return nullptr;
  return item;
}

// Holds one reference on the item it currently points at.
class Held {
 public:
  Held() = default;
  explicit Held(IDispatch* item) : m_item(item) {}
  ~Held() { reset(nullptr); }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  void reset(IDispatch* item) {
    if (m_item != nullptr) m_item->Release();
    m_item = item;
  }
  IDispatch* get() const { return m_item; }
  explicit operator bool() const { return m_item != nullptr; }

 private:
  IDispatch* m_item = nullptr;
};

// Start and End of an item's Range.
bool itemSpan(IDispatch* item, LONG* start, LONG* end) {
  Held range;
  IDispatch* got = nullptr;
  if (FAILED(dispatchObject(item, u"Range", nullptr, 0, &got))) return false;
  range.reset(got);
  return SUCCEEDED(readRangeEnds(range.get(), start, end));
}

}  // namespace

HRESULT QVynRange::get_Cells(IDispatch** cells) {
  if (cells == nullptr) return E_INVALIDARG;
  *cells = nullptr;
  IQVynTableModel* tables = nullptr;
  HRESULT hr = component(VYN_COMPONENT_TABLES, IID_IQVynTableModel, reinterpret_cast<void**>(&tables));
  if (FAILED(hr)) return hr;
  IDispatch* self = static_cast<Range*>(this);
  hr = tables->CreateCells(parent(), document(), &self, 1, cells);
  tables->Release();
  return hr;
}

HRESULT QVynRange::addRowForNextCell() {
  // One undo step: the row is added or nothing is.
  HRESULT hr = S_OK;
  UndoStepGuard step(undo(), &hr, u"NextCell");
  IDispatch* rows = nullptr;
  hr = get_Rows(&rows);
  if (FAILED(hr)) return hr;
  VARIANT before;
  before.vt = VT_ERROR;
  before.scode = DISP_E_PARAMNOTFOUND;
  platform::Variant added;
  hr = invokeByName(rows, u"Add", DISPATCH_METHOD, &before, 1, added.get());
  rows->Release();
  return hr;
}

LONG QVynRange::moveInTable(LONG pos, LONG unit, LONG* count, LONG* end) {
  const LONG wanted = *count;
  *count = 0;
  const bool forward = wanted > 0;
  if (wanted == 0) return pos;
  if (unit == kCell) {
    IDispatch* got = nullptr;
    if (FAILED(get_Cells(&got)) || got == nullptr) return pos;
    Held cells(got);
    Held cell(itemAt(cells.get(), 1));
    if (!cell) return pos;
    LONG steps = 0;
    while (steps < std::abs(wanted)) {
      IDispatch* next = neighbour(cell.get(), forward);
      // Past the table's last cell a new row is added first.
      if (next == nullptr && forward && SUCCEEDED(addRowForNextCell())) next = neighbour(cell.get(), true);
      if (next == nullptr) break;
      cell.reset(next);
      ++steps;
    }
    *count = forward ? steps : -steps;
    LONG s = pos, e = pos + 1;
    if (!itemSpan(cell.get(), &s, &e)) return pos;
    if (end != nullptr) *end = e - 1;
    return s;
  }
  IDispatch* got = nullptr;
  if (FAILED(get_Rows(&got)) || got == nullptr) return pos;
  Held rows(got);
  Held row(itemAt(rows.get(), 1));
  if (!row) return pos;
  if (unit == kRow) {
    LONG steps = 0;
    while (steps < std::abs(wanted)) {
      IDispatch* next = neighbour(row.get(), forward);
      if (next == nullptr) break;
      row.reset(next);
      ++steps;
    }
    *count = forward ? steps : -steps;
    LONG s = pos, e = pos + 1;
    if (!itemSpan(row.get(), &s, &e)) return pos;
    if (steps == 0) return forward ? e - 1 : s;
    return s;
  }
  if (unit != kColumn) return pos;
  // Columns: the cell of the first row in the column count columns away.
  if (FAILED(get_Cells(&got)) || got == nullptr) return pos;
  Held cells(got);
  Held first(itemAt(cells.get(), 1));
  LONG column = 0, width = 0;
  if (!first || FAILED(dispatchNumber(first.get(), u"ColumnIndex", &column))) return pos;
  if (FAILED(dispatchObject(row.get(), u"Cells", nullptr, 0, &got))) return pos;
  Held rowCells(got);
  if (FAILED(dispatchNumber(rowCells.get(), u"Count", &width)) || width < 1) return pos;
  const LONG target = std::clamp(column + wanted, LONG{1}, width);
  *count = target - column;
  if (target == column) return pos;
  Held cell(itemAt(rowCells.get(), target));
  LONG s = pos, e = pos;
  if (!cell || !itemSpan(cell.get(), &s, &e)) return pos;
  return s;
}

}  // namespace vyn
