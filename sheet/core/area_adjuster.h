#pragma once

// Area adjustment under sheet operations: where a remembered area (a region,
// a watched area, a reference) lies after rows, columns or cells were
// inserted, deleted or moved, and whether its content changed or it is gone.
//
// Invariants:
//  1. Prepare once per operation, then Adjust any number of areas; Adjust
//     allocates nothing and always writes its out area.
//  2. A last bound of -1 (to the end of the sheet) compares larger than every
//     index and is never shifted.
//  3. An area whose sheets reach outside the operation's sheets never
//     changes; it can only be reported dirty.

#include "sheet/core/sheet_op_desc.h"

namespace nyxcore {

struct CellRect;

// A range move (code 0x50): the source block, the shifts and the
// destination block, shared by both adjusters.
struct RangeMove {
  INT rowShift = 0, columnShift = 0;
  INT top = 0, bottom = 0, left = 0, right = 0;  // the destination
  void Set(const SheetOpDesc& desc);
  // Moves the four bounds by the shifts (left, top, right, bottom); the first
  // bound that leaves the sheet stops the bounds after it. -1 stays -1.
  void Shift(INT* top, INT* bottom, INT* left, INT* right) const;
};

class AreaAdjuster {
 public:
  // The flags of the adjustment (AdjustFlags); out is always written.
  virtual DWORD Adjust(const AreaBounds& in, AreaBounds* out) = 0;
  // True while further pieces of the last adjusted area wait.
  virtual bool NextPiece(AreaBounds* out) = 0;

 protected:
  ~AreaAdjuster() = default;
};

class SingleAreaAdjuster final : public AreaAdjuster {
 public:
  // mode is read by code 0x60 only: true removes areas meeting the block.
  void Prepare(const SheetOpDesc& desc, bool mode);
  DWORD Adjust(const AreaBounds& in, AreaBounds* out) override;
  bool NextPiece(AreaBounds*) override { return false; }

 private:
  using Rule = DWORD (SingleAreaAdjuster::*)();

  // A move of a band described as (start, split, end): [start, split) goes
  // behind [split, end).
  struct Rotation : BandRotation {
    INT Map(INT x) const;
  };

  DWORD None() { return 0; }
  DWORD InsertRows();
  DWORD InsertColumns();
  DWORD DeleteRows();
  DWORD DeleteColumns();
  DWORD MoveRows();
  DWORD MoveColumns();
  DWORD InsertCellsRight();
  DWORD InsertCellsDown();
  DWORD DeleteCellsLeft();
  DWORD DeleteCellsUp();
  DWORD MoveCellsVertical();
  DWORD MoveCellsHorizontal();
  DWORD MoveBlock();
  DWORD MoveRange();
  DWORD PartialRange();
  DWORD PartialRows();
  DWORD PartialColumns();
  DWORD PartialRotation();
  DWORD PartialRowBand();
  DWORD PartialColumnBand();
  DWORD PartialZone();

  static DWORD Insert(INT at, INT count, INT* first, INT* last);
  static DWORD Delete(INT from, INT to, INT* first, INT* last);
  static DWORD Rotate(const Rotation& rotation, INT* first, INT* last);
  bool MeetsRowBand() const;     // rows R0..R1, columns C0 to the end
  bool MeetsColumnBand() const;  // columns C0..C1, rows R0 to the end
  bool MeetsBlock() const;

  AreaBounds m_op{};
  INT m_destRow = 0;
  INT m_destColumn = 0;
  AreaBounds m_in{};
  AreaBounds m_out{};
  INT m_zone[4] = {-1, -1, -1, -1};  // first column, first row, last column, last row
  Rotation m_rotation{};
  RangeMove m_range{};
  bool m_mode = false;
  Rule m_full = &SingleAreaAdjuster::None;
  Rule m_partial = &SingleAreaAdjuster::None;
};

}  // namespace nyxcore
