#pragma once

// The splitting adjuster (a rectangle may be cut into several by an
// operation) and the apply listener that keeps every rectangle set of a book
// (merged areas, area groups) in line with sheet operations.
//
// Invariants:
//  1. Pieces cut off a rectangle wait in the adjuster until NextPiece takes
//     them; Adjust never tests sheets.
//  2. The widening variant (bit 0x10000 of the code) adjusts bounding
//     rectangles: it never makes them smaller under deletions of cells.

#include <vector>

#include "sheet/core/area_adjuster.h"
#include "sheet/core/rect_sets.h"
#include "sheet/core/sheet_operations.h"

namespace nyxcore {

inline constexpr INT kWideningBit = 0x10000;

class SplittingAreaAdjuster final : public AreaAdjuster {
 public:
  void Prepare(const SheetOpDesc& desc);
  DWORD Adjust(const AreaBounds& in, AreaBounds* out) override;
  bool NextPiece(AreaBounds* out) override;

 private:
  DWORD Normal();
  DWORD Widening();
  DWORD InsertRows();
  DWORD InsertColumns();
  DWORD DeleteRows();
  DWORD DeleteColumns();
  void SplitRows();     // pieces above R0 and below R1
  void SplitColumns();  // pieces left of C0 and right of C1
  // The rotation of a band move on one axis of the rectangle, cutting off
  // the pieces that land elsewhere (normal) or only moving the bounds
  // (widening).
  DWORD SplitRotate(bool rows);
  DWORD WidenRotate(bool rows);
  DWORD MoveRange();
  bool MeetsZone() const;
  void Push(INT top, INT bottom, INT left, INT right);
  bool MeetsRowBand() const;
  bool MeetsColumnBand() const;

  INT m_code = 0;
  bool m_widening = false;
  AreaBounds m_op{};
  AreaBounds m_rect{};  // rows and columns of the rectangle being adjusted
  // The rotation (start, split, end) of a band move; valid when m_rotates.
  INT m_start = 0, m_split = 0, m_end = 0;
  bool m_rotates = false;
  bool m_rotatesRows = false;
  INT m_zone[4] = {-1, -1, -1, -1};  // left, top, right, bottom
  RangeMove m_range{};
  std::vector<AreaBounds> m_pieces;
};

class RectListFollower final : public SheetOpHandler {
 public:
  // The tables are borrowed: the area groups' first, the merged areas last.
  explicit RectListFollower(std::vector<RectSetTable*> tables) : m_tables(std::move(tables)) {}
  HRESULT Handle(const SheetOpDesc& desc) override;

 private:
  void AdjustSheets(RectSetTable& table, const SheetOpDesc& desc, SplittingAreaAdjuster& normal,
                    SplittingAreaAdjuster& widening);

  std::vector<RectSetTable*> m_tables;
  std::vector<CellRect> m_newPieces;
};

}  // namespace nyxcore
