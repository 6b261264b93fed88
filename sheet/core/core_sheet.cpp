#include "sheet/core/core_sheet.h"

#include <algorithm>

#include "sheet/core/cell_area.h"
#include "sheet/core/cell_navigator.h"
#include "sheet/core/core_book.h"
#include "sheet/core/core_classes.h"
#include "sheet/core/core_object.h"
#include "sheet/core/formula_bindings.h"
#include "sheet/core/query_table_list.h"
#include "sheet/core/sheet_outline.h"

namespace nyxcore {
namespace {

constexpr std::size_t kMaxSheetName = 31;

// The book's operations object without a reference of the caller's (the book
// holds it for its life), or null.
INYX_BookOps* operationsOf(CoreBook* book) {
  INYX_BookOps* ops = nullptr;
  if (FAILED(book->GetOperations(&ops)) || ops == nullptr) return nullptr;
  ops->Release();
  return ops;
}

}  // namespace

HRESULT MakeSheet(CoreBook* book, CellGrid* grid, INYX_CoreSheet** out) {
  return guarded([&] {
    if (out == nullptr) raise(E_INVALIDARG);
    CoreSheet* sheet = createCounted<CoreSheet>(book, grid);
    if (book != nullptr && book->dataLayer() != nullptr) {
      try {
        sheet->m_queryTables = createCounted<QueryTableList>(book->dataLayer(), operationsOf(book), sheet);
      } catch (...) {
        sheet->Release();
        throw;
      }
    }
    *out = sheet;
    return S_OK;
  });
}

CoreSheet::CoreSheet(CoreBook* book, CellGrid* grid)
    : m_book(book),
      m_grid(grid),
      m_structure(book != nullptr ? book->structure() : nullptr),
      m_outline(std::make_unique<Outline>(this)) {}

CoreSheet::~CoreSheet() { DestroySheet(); }

void STDMETHODCALLTYPE CoreSheet::DestroySheet() {
  if (m_queryTables != nullptr) m_queryTables->Release();
  m_queryTables = nullptr;
  m_book = nullptr;
  m_grid = nullptr;
  m_structure = nullptr;
}

HRESULT CoreSheet::QueryInterface(REFIID iid, void** out) {
  if (out == nullptr) return E_INVALIDARG;
  if (iid == IID_INYX_OutlineService) {
    *out = static_cast<INYX_OutlineService*>(m_outline.get());
    AddRef();
    return S_OK;
  }
  return queryOne(this, IID_INYX_CoreSheet, iid, out);
}
ULONG CoreSheet::AddRef() { return addRefCounted(this); }
ULONG CoreSheet::Release() { return releaseCounted(this); }

CellGrid& CoreSheet::bound() const {
  if (m_book == nullptr || m_grid == nullptr) raise(E_FAIL);
  return *m_grid;
}

INT CoreSheet::sheetIndex() const { return m_grid != nullptr ? m_grid->position : -1; }

RowColInfo* CoreSheet::rowRecord(INT row) const {
  if (m_grid == nullptr || row < 0 || row >= m_grid->rowRecordCount()) return nullptr;
  return m_grid->FindRowRecord(row);
}

RowColInfo* CoreSheet::columnRecord(INT column) const {
  column = static_cast<WORD>(column);
  if (m_grid == nullptr || column >= m_grid->columnRecordCount()) return nullptr;
  return m_grid->FindColumnRecord(column);
}

HRESULT CoreSheet::GetSheetId(INT* id) {
  if (id == nullptr) return E_INVALIDARG;
  *id = m_grid != nullptr ? m_grid->id : -1;
  return S_OK;
}

HRESULT CoreSheet::SetService(DWORD index, IUnknown* service) {
  return guarded([&] {
    CellGrid& grid = bound();
    if (index >= grid.slots.size()) raise(NYX_E_OUTOFRANGE);
    grid.slots.SetSlot(static_cast<INT>(index), service);
    return S_OK;
  });
}

HRESULT CoreSheet::GetService(DWORD index, IUnknown** service) {
  return guarded([&] {
    if (service == nullptr) raise(E_INVALIDARG);
    *service = nullptr;
    CellGrid& grid = bound();
    if (index >= grid.slots.size()) raise(NYX_E_OUTOFRANGE);
    *service = grid.slots.GetSlot(static_cast<INT>(index));
    return *service != nullptr ? S_OK : E_FAIL;
  });
}

HRESULT CoreSheet::GetName(const WCHAR** name) {
  return guarded([&] {
    if (name == nullptr) raise(E_INVALIDARG);
    *name = bound().name.c_str();
    return S_OK;
  });
}

HRESULT CoreSheet::SetName(const WCHAR* name) {
  return guarded([&] {
    CellGrid& grid = bound();
    if (name == nullptr) raise(E_INVALIDARG);
    if (std::char_traits<char16_t>::length(name) > kMaxSheetName) raise(NYX_E_OUTOFRANGE);
    // The sheet's own name counts as taken too.
    if (m_book->findSheetByName(name) >= 0) raise(NYX_E_NAMEUSED);
    if (!IsValidSheetNameBinding(name)) raise(NYX_E_SHEETNAME);
    grid.name = name;
    return S_OK;
  });
}

HRESULT CoreSheet::CreateNavigator(INT kind, IUnknown** navigator) {
  return guarded([&] {
    if (kind != 1) return E_FAIL;
    if (navigator == nullptr) raise(E_INVALIDARG);
    if (m_grid == nullptr || LastOccupiedRow() < 0 || LastOccupiedColumn() < 0) return S_FALSE;
    CellNavigator* made = createCounted<CellNavigator>(m_grid);
    HRESULT hr = made->QueryInterface(IID_INYX_CellNavigator, reinterpret_cast<void**>(navigator));
    made->Release();
    return hr;
  });
}

HRESULT CoreSheet::GetBook(INYX_CoreBook** book) {
  if (book == nullptr) return E_INVALIDARG;
  *book = withReference(static_cast<INYX_CoreBook*>(m_book));
  return m_book != nullptr ? S_OK : E_ACCESSDENIED;
}

HRESULT CoreSheet::GetOutline(INYX_OutlineService** outline) {
  if (outline == nullptr) return E_INVALIDARG;
  *outline = withReference(static_cast<INYX_OutlineService*>(m_outline.get()));
  return S_OK;
}

HRESULT CoreSheet::GetSheetIndex(INT* index) {
  return guarded([&] {
    if (index == nullptr) raise(E_INVALIDARG);
    *index = sheetIndex();
    return S_OK;
  });
}

HRESULT CoreSheet::GetKind(INT* kind) {
  if (kind == nullptr) return E_INVALIDARG;
  *kind = m_grid != nullptr ? m_grid->kind : 0;
  return S_OK;
}

HRESULT CoreSheet::GetPropertyByte(INT* value) {
  if (value == nullptr) return E_INVALIDARG;
  *value = m_grid != nullptr ? m_grid->property : 0;
  return S_OK;
}

HRESULT CoreSheet::SetPropertyByte(INT value) {
  if (m_grid != nullptr) m_grid->property = static_cast<BYTE>(value);
  return S_OK;
}

HRESULT CoreSheet::GetPropertyA(INT* value) {
  if (value == nullptr) return E_INVALIDARG;
  *value = m_grid != nullptr ? m_grid->propertyWord : 0;
  return S_OK;
}

HRESULT CoreSheet::SetPropertyA(INT value) {
  if (m_grid != nullptr) m_grid->propertyWord = static_cast<WORD>(value);
  return S_OK;
}

HRESULT CoreSheet::SetPropertyB(INT value) {
  if (m_grid != nullptr) m_grid->propertyWordB = value;
  return S_OK;
}

INT CoreSheet::IsCellOccupied(INT row, INT column) {
  if (m_grid == nullptr || row < 0 || row >= kSheetRows) return 0;
  const CellRecord* cell = m_grid->FindCellRecord(row, static_cast<WORD>(column));
  if (cell == nullptr) return 0;
  return cell->content() != nullptr || (cell->flags() & 0x7) != 0 || cell->format() != nullptr ? 1 : 0;
}

INT CoreSheet::ColumnFirstUsedRow(INT column) {
  const RowColInfo* record = columnRecord(column);
  return record != nullptr ? record->firstUsed() : -1;
}
SHORT CoreSheet::RowFirstUsedColumn(INT row) {
  const RowColInfo* record = rowRecord(row);
  return record != nullptr ? low(record->firstUsed()) : SHORT(-1);
}
SHORT CoreSheet::RowLastUsedColumn(INT row) {
  const RowColInfo* record = rowRecord(row);
  return record != nullptr ? low(record->lastUsed()) : SHORT(-2);
}
INT CoreSheet::ColumnLastUsedRow(INT column) {
  const RowColInfo* record = columnRecord(column);
  return record != nullptr ? record->lastUsed() : -2;
}
INT CoreSheet::RowHasFormat(INT row) {
  const RowColInfo* record = rowRecord(row);
  return record != nullptr && record->format() != nullptr ? 1 : 0;
}
INT CoreSheet::ColumnHasFormat(INT column) {
  const RowColInfo* record = columnRecord(column);
  return record != nullptr && record->format() != nullptr ? 1 : 0;
}

HRESULT CoreSheet::GetRowHeight(INT row, INT* height) {
  return guarded([&] {
    if (height == nullptr) raise(E_INVALIDARG);
    *height = bound().GetRowHeightOrDefault(row);
    return S_OK;
  });
}

HRESULT CoreSheet::SetRowHeights(INT first, INT last, INT height) {
  return guarded([&] {
    CellGrid& grid = bound();
    for (INT row = first; row <= last; ++row) grid.SetRowHeight(row, height);
    return m_outline->MarkRows(first, last, 1);
  });
}

HRESULT CoreSheet::GetColumnWidth(INT column, INT* width) {
  return guarded([&] {
    if (width == nullptr) raise(E_INVALIDARG);
    *width = bound().GetColumnWidthOrDefault(static_cast<WORD>(column));
    return S_OK;
  });
}

HRESULT CoreSheet::SetColumnWidths(INT first, INT last, INT width) {
  return guarded([&] {
    CellGrid& grid = bound();
    for (SHORT column = low(first); column <= low(last); ++column) grid.SetColumnWidth(column, width);
    return m_outline->MarkColumns(first, last, 1);
  });
}

HRESULT CoreSheet::GetDefaultRowHeight(INT* height) {
  if (height == nullptr) return E_INVALIDARG;
  *height = extent(SheetProps::kStdH);
  return S_OK;
}

HRESULT CoreSheet::SetDefaultRowHeight(INT height) {
  return guarded([&] {
    bound().SetDefaultRowHeight(height);
    return S_OK;
  });
}

HRESULT CoreSheet::GetDefaultColumnWidth(INT* width) {
  if (width == nullptr) return E_INVALIDARG;
  *width = extent(SheetProps::kStdW);
  return S_OK;
}

HRESULT CoreSheet::SetDefaultColumnWidth(INT width) {
  return guarded([&] {
    bound().SetDefaultColumnWidth(width);
    return S_OK;
  });
}

// The whole rectangle is checked before anything is cleared, so a refused
// merge leaves every value in place.
HRESULT CoreSheet::MergeCells(INT firstRow, INT firstColumn, INT lastRow, INT lastColumn) {
  return guarded([&] {
    CellGrid& grid = bound();
    if (m_structure == nullptr) raise(E_FAIL);
    INT top, bottom;
    OrderBounds(firstRow, lastRow, &top, &bottom);
    SHORT left, right;
    OrderBounds(low(firstColumn), low(lastColumn), &left, &right);
    CheckRow(top);
    CheckRow(bottom);
    CheckColumn(left);
    CheckColumn(right);
    CellArea rect{};
    rect.firstSheet = rect.lastSheet = sheetIndex();
    rect.firstRow = top;
    rect.lastRow = bottom;
    rect.firstColumn = static_cast<WORD>(left);
    rect.lastColumn = static_cast<WORD>(right);
    rect.kind = kAreaRect;
    std::vector<CellArea> meeting;
    m_structure->ArrayBlocksMeeting(rect, &meeting);
    if (!meeting.empty()) raise(NYX_E_ARRAYBLOCK);
    m_structure->MergedBlocksMeeting(rect, &meeting);
    if (!meeting.empty()) raise(NYX_E_MERGEDBLOCK);
    // TODO: clear through the book operations' ClearContents once they
    // exist; until then the grid's values go and the formats stay.
    for (INT row = top; row <= bottom; ++row)
      for (INT column = left; column <= right; ++column) {
        if (row == top && column == left) continue;
        CellRecord* cell = grid.FindCellRecord(row, column);
        if (cell != nullptr && cell->content() != nullptr) grid.SetCellValue(row, column, nullptr);
      }
    m_structure->RegisterMerged(rect);
    return S_OK;
  });
}

HRESULT CoreSheet::UnmergeCells(INT row, INT column) {
  return guarded([&] {
    bound();
    if (m_structure == nullptr) raise(E_FAIL);
    CellArea area{};
    if (!m_structure->LookupAreaAt(sheetIndex(), row, static_cast<WORD>(column), &area)) raise(NYX_E_NOTFOUND);
    m_structure->RemoveMerged(area);
    return S_OK;
  });
}

HRESULT CoreSheet::IsCellMerged(INT row, INT column, INT* merged) {
  return guarded([&] {
    bound();
    if (merged == nullptr) raise(E_INVALIDARG);
    CellArea area{};
    *merged = m_structure != nullptr && m_structure->LookupAreaAt(sheetIndex(), row, static_cast<WORD>(column), &area)
                  ? 1
                  : 0;
    return S_OK;
  });
}

HRESULT CoreSheet::GetMergedArea(INT row, INT column, CellArea* area) {
  return guarded([&] {
    bound();
    if (area == nullptr) raise(E_INVALIDARG);
    if (m_structure == nullptr) raise(E_FAIL);
    return m_structure->LookupAreaAt(sheetIndex(), row, static_cast<WORD>(column), area) ? S_OK : S_FALSE;
  });
}

HRESULT CoreSheet::GetMergedAreasIn(const CellArea* area, INT, INYX_CoreUtility** list) {
  return guarded([&] {
    bound();
    if (list == nullptr || area == nullptr) raise(E_INVALIDARG);
    *list = nullptr;
    if (m_structure == nullptr) raise(E_FAIL);
    std::vector<CellArea> found;
    m_structure->MergedBlocksMeeting(*area, &found);
    CoreUtility* made = CreateCoreUtility();
    for (const CellArea& each : found) made->Append(&each);
    *list = made;
    return S_OK;
  });
}

HRESULT CoreSheet::EnumerateMergedAreas(INYX_AreaEnumerator** areas) {
  if (areas == nullptr) return E_INVALIDARG;
  // TODO: the registry's enumerator over all merged blocks comes with the
  // calculation half.
  *areas = nullptr;
  return E_NOTIMPL;
}

INT CoreSheet::CellHasComment(INT row, INT column) {
  if (m_grid == nullptr || row < 0 || row >= kSheetRows) return 0;
  const CellRecord* cell = m_grid->FindCellRecord(row, static_cast<WORD>(column));
  return cell != nullptr && (cell->flags() & frCell_HasComment) != 0 ? 1 : 0;
}

HRESULT CoreSheet::SetCellComment(INT row, INT column, INT flag) {
  return guarded([&] {
    CellRecord* cell = bound().GetOrCreateCell(row, column);
    DWORD flags = cell->flags();
    cell->setFlags(flag > 0 ? flags | frCell_HasComment : flags & ~frCell_HasComment);
    return S_OK;
  });
}

HRESULT CoreSheet::GetOutlineSettings(WORD** settings) {
  if (settings == nullptr) return E_INVALIDARG;
  *settings = m_grid != nullptr ? &m_grid->outline : nullptr;
  return S_OK;
}

HRESULT CoreSheet::GetQueryTables(IUnknown** tables) {
  if (tables == nullptr) return E_INVALIDARG;
  *tables = withReference(static_cast<IUnknown*>(m_queryTables));
  return m_queryTables != nullptr ? S_OK : E_FAIL;
}

}  // namespace nyxcore
