#pragma once

// The descriptor of one sheet operation and the flags of area adjustment.
//
// A sheet operation (insert, delete or move of sheets, whole rows, whole
// columns or blocks of cells, a range move, a move of a block to another
// place) is described by eleven 32-bit words: the code, the source bounds,
// the destination sheet, row and column, and an extra word that only code
// 0x60 carries (the destination book's index in this book's link table).
//
// Invariants:
//  1. The low nibble of a code names what is affected (1 rows, 2 columns,
//     3 sheets, 0 cells), the next nibble the action (1 insert, 2 delete,
//     3 move, 5 range move, 6 move to another place); bits 0x100 and 0x200
//     say that cells shift horizontally or vertically.
//  2. Insertions and deletions leave the destination words unset; readers
//     must not look at them for those codes.

#include "sheet/core/cell_area.h"

namespace nyxcore {

enum SheetOpCode : INT {
  kOpInsertRows = 0x11,
  kOpInsertColumns = 0x12,
  kOpInsertSheet = 0x13,
  kOpInsertCellsRight = 0x110,
  kOpInsertCellsDown = 0x210,
  kOpDeleteRows = 0x21,
  kOpDeleteColumns = 0x22,
  kOpDeleteSheets = 0x23,
  kOpDeleteCellsLeft = 0x120,
  kOpDeleteCellsUp = 0x220,
  kOpMoveRows = 0x31,
  kOpMoveColumns = 0x32,
  kOpMoveSheets = 0x33,
  kOpMoveCellsHorizontal = 0x130,
  kOpMoveCellsVertical = 0x230,
  kOpMoveRange = 0x50,
  kOpMoveBlock = 0x60,
};

// Directions as callers pass them.
enum SheetOpDirection : INT {
  kDirLeft = 1,
  kDirRight = 2,
  kDirUp = 4,
  kDirDown = 8,
};

// Results of an area adjustment.
inline constexpr DWORD kAdjustChanged = 1;  // the out area differs: store it
inline constexpr DWORD kAdjustDirty = 2;    // cells inside moved or changed: recalculate dependents
inline constexpr DWORD kAdjustRemoved = 4;  // the area no longer exists

// Failures of sheet operations.
inline constexpr HRESULT kErrNotHeld = static_cast<HRESULT>(0x8FE31004);
inline constexpr HRESULT kErrArrayCut = static_cast<HRESULT>(0x8FE31304);
inline constexpr HRESULT kErrMergedCut = static_cast<HRESULT>(0x8FE31305);
inline constexpr HRESULT kErrBadOperation = static_cast<HRESULT>(0x8FE31306);
inline constexpr HRESULT kErrCellsOffSheet = static_cast<HRESULT>(0x8FE31307);

struct SheetOpDesc {
  INT code;
  AreaBounds source;
  INT destSheet;
  INT destRow;
  INT destColumn;
  INT extra;  // code 0x60 only
};
static_assert(sizeof(SheetOpDesc) == 11 * sizeof(INT));

// The rotation of a band move: [start, split) goes behind [split, end).
// Towards higher indexes (dest > last) the band ends at dest, towards lower
// ones it starts there; Set answers false for a destination inside the band.
struct BandRotation {
  INT start = 0, split = 0, end = 0;
  bool Set(INT first, INT last, INT dest) {
    if (dest > last) {
      start = first, split = last + 1, end = dest + 1;
    } else if (dest < first) {
      start = dest, split = first, end = last + 1;
    } else {
      return false;
    }
    return true;
  }
};

// True for the codes that work on sheets (low nibble 3).
inline bool IsSheetCode(INT code) { return (code & 0xF) == 3; }

// Last bounds compare unsigned: -1 reaches to the end of the sheet.
inline UINT LastBound(INT bound) { return static_cast<UINT>(bound); }

// Two index ranges share an index (last bounds compare unsigned).
inline bool RangesMeet(INT first1, INT last1, INT first2, INT last2) {
  return LastBound(first1) <= LastBound(last2) && LastBound(first2) <= LastBound(last1);
}

}  // namespace nyxcore
