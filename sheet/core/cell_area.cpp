#include "sheet/core/cell_area.h"

#include <algorithm>
#include <cstring>

namespace nyxcore {

namespace {

constexpr DWORD kMajorTypeMask = 0xF0000000;
constexpr DWORD kRefKindShift = 22;
constexpr DWORD kRefKindMask = 0x3;
constexpr DWORD kRefKindCell = 1;
constexpr DWORD kRefKindBlock = 2;
constexpr DWORD kRefWholeRows = 0x8000;
constexpr DWORD kRefWholeColumns = 0x4000;
constexpr DWORD kRefOpenBounds = 0x1000;

INT readWord(const ExecToken* token, size_t offset) {
  INT value;
  std::memcpy(&value, reinterpret_cast<const BYTE*>(token) + offset, sizeof(value));
  return value;
}

}  // namespace

StRefTokenHolder::~StRefTokenHolder() {
  if (owned_ && token_ != nullptr) DestroyExecToken(token_);
}

void StRefTokenHolder::Attach(ExecToken* token) {
  if (owned_ && token_ != nullptr) DestroyExecToken(token_);
  owned_ = false;
  token_ = token != nullptr && (token->header & kMajorTypeMask) == kTokenTypeStRef ? token : nullptr;
}

HRESULT StRefTokenHolder::Renew(DWORD flags) {
  if (owned_ && token_ != nullptr) DestroyExecToken(token_);
  token_ = nullptr;
  owned_ = false;
  ExecToken* made = nullptr;
  HRESULT hr = CreateStRefToken(flags, &made);
  if (FAILED(hr)) return hr;
  BYTE* bytes = reinterpret_cast<BYTE*>(made);
  const INT minus = -1;
  for (size_t offset = kStRefBook; offset <= kStRefLastColumn; offset += sizeof(INT))
    std::memcpy(bytes + offset, &minus, sizeof(minus));
  token_ = made;
  owned_ = true;
  return S_OK;
}

INT StRefTokenHolder::word(size_t offset) const { return token_ != nullptr ? readWord(token_, offset) : -1; }

void OrderBounds(INT a, INT b, INT* first, INT* last) {
  *first = std::min(a, b);
  *last = std::max(a, b);
}

void OrderBounds(SHORT a, SHORT b, SHORT* first, SHORT* last) {
  *first = std::min(a, b);
  *last = std::max(a, b);
}

void ResetArea(CellArea* area) {
  std::memset(area, 0, sizeof(*area));
  area->firstSheet = area->lastSheet = -1;
  area->firstRow = area->lastRow = -1;
  area->firstColumn = area->lastColumn = static_cast<WORD>(-1);
  area->kind = kAreaNone;
}

namespace {

void orderRows(CellArea* area, INT a, INT b) { OrderBounds(a, b, &area->firstRow, &area->lastRow); }
void orderSheets(CellArea* area, INT a, INT b) { OrderBounds(a, b, &area->firstSheet, &area->lastSheet); }
void orderColumns(CellArea* area, INT a, INT b) {
  SHORT first, last;
  OrderBounds(static_cast<SHORT>(a), static_cast<SHORT>(b), &first, &last);
  area->firstColumn = static_cast<WORD>(first);
  area->lastColumn = static_cast<WORD>(last);
}

}  // namespace

CellArea AreaFromReference(const ExecToken* token) {
  CellArea area;
  ResetArea(&area);
  StRefTokenHolder holder;
  holder.Attach(const_cast<ExecToken*>(token));
  if (holder.token() == nullptr) return area;
  const DWORD header = token->header;
  const INT book = holder.word(kStRefBook);
  const INT sheetA = holder.word(kStRefFirstSheet), sheetB = holder.word(kStRefLastSheet);
  const INT rowA = holder.word(kStRefFirstRow), rowB = holder.word(kStRefLastRow);
  const INT columnA = static_cast<SHORT>(holder.word(kStRefFirstColumn));
  const INT columnB = static_cast<SHORT>(holder.word(kStRefLastColumn));
  const bool open = (header & kRefOpenBounds) != 0;
  const DWORD refKind = (header >> kRefKindShift) & kRefKindMask;
  area.book = book;
  if (refKind == kRefKindCell) {
    area.firstSheet = area.lastSheet = sheetA;
    area.firstRow = area.lastRow = rowA;
    area.firstColumn = area.lastColumn = static_cast<WORD>(columnA);
    area.kind = kAreaCell;
    if (sheetA == -1 || (!open && (rowA == -1 || columnA == -1))) area.kind = kAreaNone;
    return area;
  }
  if (refKind != kRefKindBlock) {
    ResetArea(&area);
    return area;
  }
  const bool rows = (header & kRefWholeRows) != 0, columns = (header & kRefWholeColumns) != 0;
  orderSheets(&area, sheetA, sheetB);
  area.firstRow = 0;
  area.lastRow = -1;
  area.firstColumn = 0;
  area.lastColumn = static_cast<WORD>(-1);
  if (rows && columns) {
    area.kind = kAreaSheets;
  } else if (rows) {
    area.kind = kAreaRows;
    orderRows(&area, rowA, rowB);
  } else if (columns) {
    area.kind = kAreaColumns;
    orderColumns(&area, columnA, columnB);
  } else {
    area.kind = kAreaRect;
    orderRows(&area, rowA, rowB);
    orderColumns(&area, columnA, columnB);
  }
  if (sheetA == -1 || sheetB == -1 || (!open && (rowA == -1 || columnA == -1))) area.kind = kAreaNone;
  return area;
}

void ExpandAreaToRect(CellArea* area, INT rows, INT columns) {
  switch (area->kind) {
    case kAreaSheets:
      area->firstRow = 0;
      area->lastRow = rows - 1;
      area->firstColumn = 0;
      area->lastColumn = static_cast<WORD>(columns - 1);
      break;
    case kAreaRows:
      area->firstColumn = 0;
      area->lastColumn = static_cast<WORD>(columns - 1);
      break;
    case kAreaColumns:
      area->firstRow = 0;
      area->lastRow = rows - 1;
      break;
    case kAreaCell:
      area->lastRow = area->firstRow;
      area->lastColumn = area->firstColumn;
      break;
    default:
      return;
  }
  area->kind = kAreaRect;
}

void MakeColumnsArea(CellArea* area, INT book, INT sheetA, INT sheetB, SHORT columnC, SHORT columnD) {
  ResetArea(area);
  area->book = book;
  orderSheets(area, sheetA, sheetB);
  orderColumns(area, columnC, columnD);
  area->firstRow = 0;
  area->lastRow = -1;
  area->kind = kAreaColumns;
}

bool ClipAreaToUsedRange(const INT used[4], CellArea* area) {
  const INT usedFirstRow = used[0], usedLastRow = used[1], usedFirstColumn = used[2], usedLastColumn = used[3];
  if (usedFirstRow < 0 || usedLastRow < 0 || usedFirstColumn < 0 || usedLastColumn < 0) return false;
  ExpandAreaToRect(area, kSheetRows, kSheetColumns);
  area->kind = kAreaNone;
  area->lastSheet = std::min(area->lastSheet, area->firstSheet);
  if (area->lastSheet < area->firstSheet) return false;
  const SHORT firstColumn = std::max(static_cast<SHORT>(area->firstColumn), static_cast<SHORT>(usedFirstColumn));
  const SHORT lastColumn = std::min(static_cast<SHORT>(area->lastColumn), static_cast<SHORT>(usedLastColumn));
  area->firstColumn = static_cast<WORD>(firstColumn);
  area->lastColumn = static_cast<WORD>(lastColumn);
  if (lastColumn < firstColumn) return false;
  area->firstRow = std::max(area->firstRow, usedFirstRow);
  area->lastRow = std::min(area->lastRow, usedLastRow);
  if (area->firstRow <= area->lastRow) area->kind = kAreaRect;
  return area->kind != kAreaNone;
}

void GetCellAreaBounds(const CellArea& area, AreaBounds* bounds) {
  if (area.kind == kAreaNone) {
    *bounds = AreaBounds{-1, -1, -1, -1, -1, -1};
    return;
  }
  *bounds = AreaBounds{area.firstSheet,
                       area.lastSheet,
                       area.firstRow,
                       area.lastRow,
                       static_cast<SHORT>(area.firstColumn),
                       static_cast<SHORT>(area.lastColumn)};
}

bool IsAreaValid(const AreaBounds& bounds) {
  return bounds.firstSheet >= 0 && bounds.firstRow >= 0 && bounds.firstColumn >= 0;
}

}  // namespace nyxcore
