#include "sheet/core/book_ops.h"

#include <cstring>
#include <vector>

#include "nyxalgo.h"
#include "sheet/core/book_tables.h"
#include "sheet/core/cell_enumeration.h"
#include "sheet/core/cell_grid.h"
#include "sheet/core/core_book.h"
#include "sheet/core/core_classes.h"
#include "sheet/core/core_sheet.h"

namespace nyxcore {
namespace {

// Operation codes.
constexpr DWORD kOpInsertRows = 0x11;
constexpr DWORD kOpInsertColumns = 0x12;
constexpr DWORD kOpInsertSheets = 0x13;
constexpr DWORD kOpDeleteRows = 0x21;
constexpr DWORD kOpDeleteColumns = 0x22;
constexpr DWORD kOpDeleteSheets = 0x23;
constexpr DWORD kOpMoveRows = 0x31;
constexpr DWORD kOpMoveColumns = 0x32;
constexpr DWORD kOpMoveSheets = 0x33;
constexpr DWORD kOpHorizontal = 0x100;
constexpr DWORD kOpVertical = 0x200;
constexpr DWORD kOpInsertCells = 0x10;
constexpr DWORD kOpDeleteCells = 0x20;
constexpr DWORD kOpMoveCells = 0x30;
constexpr DWORD kOpArea80 = 0x50;
constexpr DWORD kOpArea96 = 0x60;

constexpr DWORD kRefWholeRowsAbsolute = 0x8005;
constexpr DWORD kRefWholeColumnsAbsolute = 0x400A;

void writeTokenWord(ExecToken* token, std::size_t offset, INT value) {
  std::memcpy(reinterpret_cast<unsigned char*>(token) + offset, &value, sizeof value);
}

CellArea sheetsArea(INT first, INT last) {
  CellArea area{};
  area.firstSheet = first;
  area.lastSheet = last;
  area.firstRow = 0;
  area.lastRow = -1;
  area.firstColumn = 0;
  area.lastColumn = 0xFFFF;
  area.kind = kAreaSheets;
  return area;
}

// The target of a move: offset + first for offsets up to 0, offset + last
// above.
INT moveTarget(INT first, INT last, INT offset) { return offset <= 0 ? offset + first : offset + last; }

bool isBlock(const CellArea& area) { return area.kind == kAreaRect || area.kind == kAreaCell; }

}  // namespace

// --- Value holder ---------------------------------------------------------------

CellValueHolder::~CellValueHolder() {
  if (m_token != nullptr) DestroyExecToken(m_token);
}

HRESULT CellValueHolder::QueryInterface(REFIID, void** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = static_cast<INYX_ValueHolder*>(this);
  AddRef();
  return S_OK;
}

ULONG CellValueHolder::AddRef() { return addRefCounted(this); }

ULONG CellValueHolder::Release() {
  LONG& count = referenceCount(this);
  if (count != 1) return static_cast<ULONG>(--count);
  count = 0x10000000;
  destroyCounted(this);
  return 0;
}

HRESULT CellValueHolder::SetToken(ExecToken* token) {
  m_token = token;
  return S_OK;
}

HRESULT CellValueHolder::GetToken(ExecToken** token) {
  if (token == nullptr) return E_INVALIDARG;
  *token = m_token;
  return S_OK;
}

HRESULT CellValueHolder::TakeToken(ExecToken** token) {
  if (token == nullptr) return E_INVALIDARG;
  *token = m_token;
  m_token = nullptr;
  return S_OK;
}

// --- The object -----------------------------------------------------------------

BookOps* CreateBookOps(CoreBook* book) { return createCounted<BookOps>(book); }

BookOps::BookOps(CoreBook* book) : m_book(book) {}

BookOps::~BookOps() { DestroyOps(); }

void STDMETHODCALLTYPE BookOps::DestroyOps() { Detach(); }

void BookOps::Detach() { m_book = nullptr; }

HRESULT BookOps::QueryInterface(REFIID iid, void** out) { return queryOne(this, IID_INYX_BookOps, iid, out); }

CalcCtrl& BookOps::ctrl() const {
  if (m_book == nullptr || m_book->varMgr() == nullptr) raise(E_ACCESSDENIED);
  return m_book->varMgr()->calcCtrl();
}

BookTables& BookOps::tables() const {
  if (m_book == nullptr || m_book->tables() == nullptr) raise(E_ACCESSDENIED);
  return *m_book->tables();
}

SheetStructure& BookOps::structure() const {
  if (m_book == nullptr || m_book->structure() == nullptr) raise(E_ACCESSDENIED);
  return *m_book->structure();
}

CellGrid* BookOps::gridOf(INT sheet) const {
  BookTables& book = tables();
  if (sheet < 0 || sheet >= book.sheetCount()) return nullptr;
  return GridOfSheet(&book, sheet);
}

HRESULT BookOps::GetBook(INYX_CoreBook** book) {
  if (book == nullptr) return E_INVALIDARG;
  *book = withReference(static_cast<INYX_CoreBook*>(m_book));
  return m_book != nullptr ? S_OK : E_ACCESSDENIED;
}

HRESULT BookOps::GetSheet(INT index, INYX_CoreSheet** sheet) {
  if (sheet == nullptr) return E_INVALIDARG;
  *sheet = nullptr;
  if (m_book == nullptr) return E_ACCESSDENIED;
  return m_book->GetSheet(index, sheet);
}

// --- Structure operations ---------------------------------------------------------

void BookOps::applyBatched(const SheetOperation& operation) {
  CalcBatch batch(ctrl());
  structure().ApplySheetOperation(operation);
}

HRESULT BookOps::InsertSheet(INT position, INT, INYX_CoreSheet** sheet) {
  if (sheet == nullptr) return E_INVALIDARG;
  *sheet = nullptr;
  return guarded([&] {
    BookTables& book = tables();
    // A book not yet registered holds its grid's used ranges until it is.
    CellGrid* grid = CellGrid::CreateCellGrid(m_book->dataLayer(), m_book->registered() ? 0 : 1);
    try {
      book.InsertSheet(grid, position == -2 ? 0 : position);
    } catch (...) {
      grid->Delete();
      throw;
    }
    const INT index = book.FindSheet(grid);
    HRESULT made = m_book->sheetObject(grid, sheet);
    if (FAILED(made)) return made;
    SheetOperation operation;
    operation.code = kOpInsertSheets;
    operation.area = sheetsArea(index, index);
    applyBatched(operation);
    return S_OK;
  });
}

HRESULT BookOps::DeleteSheets(INT first, INT last) {
  return guarded([&] {
    SheetOperation operation;
    operation.code = kOpDeleteSheets;
    operation.area = sheetsArea(first, last);
    applyBatched(operation);
    return S_OK;
  });
}

HRESULT BookOps::MoveSheets(INT first, INT last, INT offset) {
  return guarded([&] {
    if (offset == 0) raise(NYX_E_STRUCTURE);
    SheetOperation operation;
    operation.code = kOpMoveSheets;
    operation.area = sheetsArea(first, last);
    operation.arguments[0] = moveTarget(first, last, offset);
    applyBatched(operation);
    return S_OK;
  });
}

void BookOps::vetoPushedOffCells(const CellArea& block) const {
  AreaBounds bounds{};
  GetCellAreaBounds(block, &bounds);
  CellEnumerator* walk = CreateCellEnumerator(&tables(), &bounds, CellWalk::kWithContent);
  const bool occupied = walk->Valid() != 0;
  walk->Delete();
  if (occupied) raise(NYX_E_CELLSPUSHEDOFF);
}

// The checkers see the insertion first; then the block at the far edge that
// the shift would push past the last row or column is deleted, so that no
// cell leaves the sheet, and the insertion follows. A pushed-off block that
// holds cells refuses the insertion before anything is sent.
HRESULT BookOps::InsertCells(const CellArea* area, INT direction) {
  if (area == nullptr) return E_INVALIDARG;
  return guarded([&] {
    SheetOperation insert;
    insert.area = *area;
    bool vertical;
    if (area->kind == kAreaRows) {
      insert.code = kOpInsertRows;
      vertical = true;
    } else if (area->kind == kAreaColumns) {
      insert.code = kOpInsertColumns;
      vertical = false;
    } else if (isBlock(*area) && direction == kShiftDown) {
      insert.code = kOpInsertCells | kOpVertical;
      vertical = true;
    } else if (isBlock(*area) && direction == kShiftRight) {
      insert.code = kOpInsertCells | kOpHorizontal;
      vertical = false;
    } else {
      raise(NYX_E_STRUCTURE);
    }
    CellArea shape = *area;
    if (shape.kind == kAreaCell) {
      shape = AreaAsRect(shape);
      shape.kind = kAreaCell;
    }
    CalcBatch batch(ctrl());
    structure().CheckSheetOperation(insert);
    SheetOperation edge;
    edge.area = shape;
    if (vertical) {
      const INT height = shape.lastRow - shape.firstRow + 1;
      edge.area.firstRow = kSheetRows - height;
      edge.area.lastRow = kSheetRows - 1;
      edge.code = area->kind == kAreaRows ? kOpDeleteRows : (kOpDeleteCells | kOpVertical);
    } else {
      const INT width = static_cast<SHORT>(shape.lastColumn) - static_cast<SHORT>(shape.firstColumn) + 1;
      edge.area.firstColumn = static_cast<WORD>(kSheetColumns - width);
      edge.area.lastColumn = static_cast<WORD>(kSheetColumns - 1);
      edge.code = area->kind == kAreaColumns ? kOpDeleteColumns : (kOpDeleteCells | kOpHorizontal);
    }
    CellArea pushedOff = edge.area;
    if (pushedOff.kind == kAreaCell) pushedOff.kind = kAreaRect;
    ExpandAreaToRect(&pushedOff, kSheetRows, kSheetColumns);
    vetoPushedOffCells(pushedOff);
    structure().ApplySheetOperation(edge);
    structure().ApplySheetOperation(insert);
    return S_OK;
  });
}

HRESULT BookOps::DeleteCells(const CellArea* area, INT direction) {
  if (area == nullptr) return E_INVALIDARG;
  return guarded([&] {
    SheetOperation operation;
    operation.area = *area;
    if (area->kind == kAreaSheets) {
      operation.area.kind = kAreaRows;
      operation.area.firstRow = 0;
      operation.area.lastRow = 0xFFFF;
    }
    if (operation.area.kind == kAreaRows)
      operation.code = kOpDeleteRows;
    else if (operation.area.kind == kAreaColumns)
      operation.code = kOpDeleteColumns;
    else if (isBlock(operation.area) && direction == kShiftUp)
      operation.code = kOpDeleteCells | kOpVertical;
    else if (isBlock(operation.area) && direction == kShiftLeft)
      operation.code = kOpDeleteCells | kOpHorizontal;
    else
      raise(NYX_E_STRUCTURE);
    applyBatched(operation);
    return S_OK;
  });
}

HRESULT BookOps::AreaOperation80(const CellArea* area, INT rowOffset, INT columnOffset) {
  if (area == nullptr) return E_INVALIDARG;
  return guarded([&] {
    SheetOperation operation;
    operation.code = kOpArea80;
    operation.area = *area;
    operation.arguments[0] = area->firstRow + rowOffset;
    operation.arguments[1] = area->firstColumn + columnOffset;
    applyBatched(operation);
    return S_OK;
  });
}

HRESULT BookOps::MoveCells(const CellArea* area, INT rowOffset, INT columnOffset, INT) {
  if (area == nullptr) return E_INVALIDARG;
  return guarded([&] {
    if (rowOffset != 0 && columnOffset != 0) raise(E_NOTIMPL);
    SheetOperation operation;
    operation.area = *area;
    if (area->kind == kAreaRows) {
      if (rowOffset == 0) raise(NYX_E_STRUCTURE);
      operation.code = kOpMoveRows;
      operation.arguments[0] = moveTarget(area->firstRow, area->lastRow, rowOffset);
    } else if (area->kind == kAreaColumns) {
      if (columnOffset == 0) raise(NYX_E_STRUCTURE);
      operation.code = kOpMoveColumns;
      operation.arguments[0] = moveTarget(area->firstColumn, area->lastColumn, columnOffset);
    } else if (isBlock(*area)) {
      if (rowOffset == 0 && columnOffset == 0) raise(NYX_E_STRUCTURE);
      if (columnOffset != 0) {
        operation.code = kOpMoveCells | kOpHorizontal;
        operation.arguments[0] = moveTarget(area->firstColumn, area->lastColumn, columnOffset);
      } else {
        operation.code = kOpMoveCells | kOpVertical;
        operation.arguments[0] = moveTarget(area->firstRow, area->lastRow, rowOffset);
      }
    } else {
      raise(NYX_E_STRUCTURE);
    }
    applyBatched(operation);
    return S_OK;
  });
}

HRESULT BookOps::AreaOperation96(const CellArea* area, INT a, INT b, INT c, INT d) {
  if (area == nullptr) return E_INVALIDARG;
  return guarded([&] {
    ClearContents(*area);
    SheetOperation operation;
    operation.code = kOpArea96;
    operation.area = *area;
    operation.arguments[0] = a;
    operation.arguments[1] = b;
    operation.arguments[2] = c;
    operation.arguments[3] = d;
    applyBatched(operation);
    return S_OK;
  });
}

// --- Batches and tracked areas -------------------------------------------------------

HRESULT BookOps::BeginBatch() {
  return guarded([&] {
    ctrl().BeginBatch();
    return S_OK;
  });
}

HRESULT BookOps::EndBatch() {
  return guarded([&] {
    ctrl().EndBatch();
    return S_OK;
  });
}

HRESULT BookOps::TrackArea(const CellArea* area, void** entry, INT privateEntry) {
  if (area == nullptr || entry == nullptr) return E_INVALIDARG;
  *entry = nullptr;
  return guarded([&] {
    *entry = structure().TrackArea(*area, privateEntry);
    return S_OK;
  });
}

HRESULT BookOps::ReleaseTrackedArea(void* entry) {
  if (entry == nullptr) return E_INVALIDARG;
  return guarded([&] {
    structure().ReleaseTrackedArea(entry);
    return S_OK;
  });
}

HRESULT BookOps::GetTrackedArea(void* entry, CellArea* area) {
  if (entry == nullptr || area == nullptr) return E_INVALIDARG;
  return guarded([&] {
    *area = structure().TrackedAreaBounds(entry);
    return S_OK;
  });
}

// --- Array and merged blocks ------------------------------------------------------------

HRESULT BookOps::FindArrayBlock(INT sheet, INT row, INT column, CellArea* area) {
  if (area == nullptr) return E_INVALIDARG;
  *area = CellArea{};
  return guarded([&] {
    return structure().ArrayBlockAt(sheet, row, column, area) ? S_OK : S_FALSE;
  });
}

HRESULT BookOps::GetArrayBlocksIn(const CellArea* area, INYX_CoreUtility** list) {
  if (area == nullptr || list == nullptr) return E_INVALIDARG;
  *list = nullptr;
  return guarded([&] {
    std::vector<CellArea> blocks;
    structure().ArrayBlocksMeeting(*area, &blocks);
    CoreUtility* made = CreateCoreUtility();
    for (const CellArea& block : blocks) {
      HRESULT added = made->Append(&block);
      if (FAILED(added)) {
        made->Release();
        return added;
      }
    }
    *list = made;
    return S_OK;
  });
}

namespace {

// A block is cut when it meets the area without lying wholly inside it.
bool cutsAny(const CellArea& area, const std::vector<CellArea>& meeting) {
  AreaBounds outer{};
  GetCellAreaBounds(area, &outer);
  for (const CellArea& block : meeting) {
    AreaBounds inner{};
    GetCellAreaBounds(block, &inner);
    const bool inside = inner.firstSheet >= outer.firstSheet && inner.lastSheet <= outer.lastSheet &&
                        inner.firstRow >= outer.firstRow && inner.lastRow <= outer.lastRow &&
                        inner.firstColumn >= outer.firstColumn && inner.lastColumn <= outer.lastColumn;
    if (!inside) return true;
  }
  return false;
}

}  // namespace

HRESULT BookOps::CheckAreas(INYX_CoreUtility* list) {
  if (list == nullptr) return E_INVALIDARG;
  return guarded([&] {
    INT count = 0;
    HRESULT hr = list->GetCount(&count);
    if (FAILED(hr)) return hr;
    for (INT i = 0; i < count; ++i) {
      CellArea* item = nullptr;
      hr = list->GetItem(i, &item);
      if (FAILED(hr)) return hr;
      if (item == nullptr) continue;
      const CellArea area = AreaAsRect(*item);
      std::vector<CellArea> meeting;
      structure().ArrayBlocksMeeting(area, &meeting);
      if (cutsAny(area, meeting)) return NYX_E_ARRAYBLOCK;
      meeting.clear();
      structure().MergedBlocksMeeting(area, &meeting);
      if (cutsAny(area, meeting)) return NYX_E_MERGEDBLOCK;
    }
    return S_OK;
  });
}

// --- References ---------------------------------------------------------------------

void MakeAreaToken(const CellArea& area, ExecToken* token, DWORD flags) {
  DWORD type = 0;
  if (token == nullptr || FAILED(GetExecTokenMajorType(token, &type)) || type != kTokenTypeStRef) return;
  token->header = (token->header & 0xFF000000u) | (flags & 0x00FFFFFFu);
  writeTokenWord(token, kStRefBook, area.book);
  writeTokenWord(token, kStRefFirstSheet, area.firstSheet);
  if (area.kind >= kAreaSheets && area.kind <= kAreaCell) token->header &= ~kRefKindBits;
  auto setRows = [&](INT first, INT last) {
    writeTokenWord(token, kStRefFirstRow, first);
    writeTokenWord(token, kStRefLastRow, last);
  };
  auto setColumns = [&](INT first, INT last) {
    writeTokenWord(token, kStRefFirstColumn, first);
    writeTokenWord(token, kStRefLastColumn, last);
  };
  const INT firstColumn = static_cast<SHORT>(area.firstColumn);
  const INT lastColumn = static_cast<SHORT>(area.lastColumn);
  switch (area.kind) {
    case kAreaNone:
      setRows(-1, -1);
      setColumns(-1, -1);
      break;
    case kAreaSheets:
      // Whole sheets read as whole rows with both column bounds absolute.
      token->header |= kRefAreaKind | kRefWholeRowsAbsolute;
      writeTokenWord(token, kStRefLastSheet, area.lastSheet);
      setRows(0, -1);
      setColumns(0, -1);
      break;
    case kAreaRows:
      token->header |= kRefAreaKind | kRefWholeRowsAbsolute;
      writeTokenWord(token, kStRefLastSheet, area.lastSheet);
      setRows(area.firstRow, area.lastRow);
      setColumns(0, -1);
      break;
    case kAreaColumns:
      token->header |= kRefAreaKind | kRefWholeColumnsAbsolute;
      writeTokenWord(token, kStRefLastSheet, area.lastSheet);
      setRows(0, -1);
      setColumns(firstColumn, lastColumn);
      break;
    case kAreaRect:
      token->header |= kRefAreaKind;
      writeTokenWord(token, kStRefLastSheet, area.lastSheet);
      setRows(area.firstRow, area.lastRow);
      setColumns(firstColumn, lastColumn);
      break;
    case kAreaCell:
      token->header |= kRefCellKind;
      writeTokenWord(token, kStRefFirstRow, area.firstRow);
      writeTokenWord(token, kStRefFirstColumn, firstColumn);
      break;
    default:
      break;
  }
}

HRESULT BookOps::MakeReferenceToken(const CellArea* area, ExecToken** token) {
  if (area == nullptr || token == nullptr) return E_INVALIDARG;
  *token = nullptr;
  return guarded([&] {
    ExecToken* made = nullptr;
    HRESULT hr = CreateStRefToken(0, &made);
    if (FAILED(hr)) return hr;
    for (std::size_t offset = kStRefBook; offset <= kStRefLastColumn; offset += 4) writeTokenWord(made, offset, -1);
    MakeAreaToken(*area, made, kRefSheetPart);
    if (area->book != 0) made->header |= kRefBookPart;
    *token = made;
    return S_OK;
  });
}

// --- Formula objects -------------------------------------------------------------------

HRESULT BookOps::CompileFormula(const WCHAR* text, const INT* context, IUnknown** formula) {
  if (text == nullptr || context == nullptr || formula == nullptr) return E_INVALIDARG;
  *formula = nullptr;
  return guarded([&] {
    *formula = converter().CompileFormulaText(text, context);
    return S_OK;
  });
}

HRESULT BookOps::NewFormulaObject(IUnknown** formula) {
  if (formula == nullptr) return E_INVALIDARG;
  *formula = nullptr;
  return guarded([&] {
    *formula = converter().NewFormula();
    return S_OK;
  });
}

}  // namespace nyxcore
