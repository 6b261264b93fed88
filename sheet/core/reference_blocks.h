#pragma once

// The cells a static reference token names, and their bounds inside the
// used range of a linked book's sheet. Open shapes (whole rows, columns or
// sheets) are never expanded to the full grid on their own: without a used
// range they name no cells here.

#include "nyxalgo.h"
#include "sheet/core.h"

namespace nyxcore {

// Kinds of a reference token (bits 22-23 of its flags).
inline constexpr INT kReferenceCell = 1;
inline constexpr INT kReferenceBlock = 2;
inline constexpr INT kReferenceName = 3;

// The words of a static reference, ordered, with its shape.
struct ReferenceBlock {
  INT book = 0;
  INT firstSheet = -1;
  INT lastSheet = -1;
  INT firstRow = -1;
  INT lastRow = -1;
  INT firstColumn = -1;
  INT lastColumn = -1;
  bool allRows = false;     // whole columns: every row
  bool allColumns = false;  // whole rows: every column
};

struct CellSpan {
  INT firstRow, lastRow, firstColumn, lastColumn;
};

// 0 for a token that is no static reference, else its reference kind.
INT StaticReferenceKind(const ExecToken* token);
// The block of a static cell or block reference; false for anything else.
bool ReferenceBlockOf(const ExecToken* token, ReferenceBlock* block);
// The cells of block on sheet, bounded by the used range entry reports for
// it; a closed rectangle stands as it is when no range is known. False when
// nothing remains.
bool BoundedSpan(const ReferenceBlock& block, INYX_ExternalBook* entry, INT sheet, CellSpan* span);
// Moves the row words by rows and the column words by columns.
void ShiftReference(ExecToken* token, INT rows, INT columns);
INT ReferenceWord(const ExecToken* token, size_t offset);
void SetReferenceWord(ExecToken* token, size_t offset, INT value);

}  // namespace nyxcore
