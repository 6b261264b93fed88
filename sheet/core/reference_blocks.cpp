#include "sheet/core/reference_blocks.h"

#include <algorithm>
#include <cstring>

#include "sheet/core/external_entry.h"

namespace nyxcore {
namespace {

constexpr INT kLastRow = 65535;
constexpr INT kLastColumn = 255;

}  // namespace

INT ReferenceWord(const ExecToken* token, size_t offset) {
  INT value = 0;
  std::memcpy(&value, reinterpret_cast<const BYTE*>(token) + offset, sizeof value);
  return value;
}

void SetReferenceWord(ExecToken* token, size_t offset, INT value) {
  std::memcpy(reinterpret_cast<BYTE*>(token) + offset, &value, sizeof value);
}

INT StaticReferenceKind(const ExecToken* token) {
  if (token == nullptr || (token->header & kTokenTypeMask) != kTokenTypeStRef) return 0;
  return static_cast<INT>((token->header & kRefKindMask) >> 22);
}

bool ReferenceBlockOf(const ExecToken* token, ReferenceBlock* block) {
  const INT kind = StaticReferenceKind(token);
  if ((kind != kReferenceCell && kind != kReferenceBlock) || block == nullptr) return false;
  ReferenceBlock b;
  b.book = ReferenceWord(token, kStRefBook);
  b.firstSheet = ReferenceWord(token, kStRefFirstSheet);
  b.lastSheet = ReferenceWord(token, kStRefLastSheet);
  if (b.lastSheet < 0) b.lastSheet = b.firstSheet;
  if (b.firstSheet > b.lastSheet) std::swap(b.firstSheet, b.lastSheet);
  b.firstRow = ReferenceWord(token, kStRefFirstRow);
  b.lastRow = ReferenceWord(token, kStRefLastRow);
  b.firstColumn = ReferenceWord(token, kStRefFirstColumn);
  b.lastColumn = ReferenceWord(token, kStRefLastColumn);
  if (kind == kReferenceCell) {
    b.lastRow = b.firstRow;
    b.lastColumn = b.firstColumn;
  } else {
    const DWORD flags = token->header & kTokenPayloadMask;
    b.allColumns = (flags & kRefWholeRows) != 0;
    b.allRows = (flags & kRefWholeColumns) != 0;
  }
  if (b.firstRow > b.lastRow) std::swap(b.firstRow, b.lastRow);
  if (b.firstColumn > b.lastColumn) std::swap(b.firstColumn, b.lastColumn);
  if (b.firstSheet < 0) return false;
  *block = b;
  return true;
}

bool BoundedSpan(const ReferenceBlock& block, INYX_ExternalBook* entry, INT sheet, CellSpan* span) {
  CellSpan s{block.firstRow, block.lastRow, block.firstColumn, block.lastColumn};
  if (block.allRows) {
    s.firstRow = 0;
    s.lastRow = kLastRow;
  }
  if (block.allColumns) {
    s.firstColumn = 0;
    s.lastColumn = kLastColumn;
  }
  UsedRange used;
  if (EntryUsedRange(entry, sheet, &used)) {
    if (used.empty()) return false;
    s.firstRow = std::max(s.firstRow, used.firstRow);
    s.lastRow = std::min(s.lastRow, used.lastRow);
    s.firstColumn = std::max(s.firstColumn, used.firstColumn);
    s.lastColumn = std::min(s.lastColumn, used.lastColumn);
  } else if (block.allRows || block.allColumns) {
    return false;
  }
  s.firstRow = std::max(s.firstRow, 0);
  s.firstColumn = std::max(s.firstColumn, 0);
  s.lastRow = std::min(s.lastRow, kLastRow);
  s.lastColumn = std::min(s.lastColumn, kLastColumn);
  if (s.firstRow > s.lastRow || s.firstColumn > s.lastColumn) return false;
  *span = s;
  return true;
}

void ShiftReference(ExecToken* token, INT rows, INT columns) {
  SetReferenceWord(token, kStRefFirstRow, ReferenceWord(token, kStRefFirstRow) + rows);
  SetReferenceWord(token, kStRefLastRow, ReferenceWord(token, kStRefLastRow) + rows);
  SetReferenceWord(token, kStRefFirstColumn, ReferenceWord(token, kStRefFirstColumn) + columns);
  SetReferenceWord(token, kStRefLastColumn, ReferenceWord(token, kStRefLastColumn) + columns);
}

}  // namespace nyxcore
