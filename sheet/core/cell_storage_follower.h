#pragma once

// The apply listener that really moves the cells: each operation goes to the
// cell storage of every sheet concerned, from the last sheet down to the
// first, and sheet deletions and moves go to the book's sheet table. It runs
// after the listeners that adjust variables, regions, watched areas and
// rectangle sets, which see the cells at their old places.
//
// Invariants:
//  1. Band moves pass the offset of the band's leading edge: the band ends
//     at the destination when it moves towards higher indexes and starts
//     there otherwise (the same placement the adjusters use).
//  2. A cell move whose destination leaves its own band (0x130 with another
//     row, 0x230 with another column) reaches no storage.

#include <vector>

#include "sheet/core/sheet_operations.h"

namespace nyxcore {

struct BookTables;

// One call the follower makes.
struct StorageCall {
  enum Kind : INT {
    kInsertRows,
    kDeleteRows,
    kMoveRows,
    kInsertColumns,
    kDeleteColumns,
    kMoveColumns,
    kInsertCells,
    kDeleteCells,
    kSwapMoveBlock,
    kMoveBlock,
    kClearCells,
    kDeleteSheets,
    kMoveSheets,
  };
  Kind kind;
  INT sheet;      // -1 for the calls on the book
  INT words[6];   // the call's arguments in order
  bool operator==(const StorageCall& other) const = default;
};

class CellStorageFollower final : public SheetOpHandler {
 public:
  explicit CellStorageFollower(BookTables& tables) : m_tables(tables) {}
  HRESULT Handle(const SheetOpDesc& desc) override;

  // The calls an operation makes, in order.
  static void Plan(const SheetOpDesc& desc, std::vector<StorageCall>* out);

 private:
  void run(const StorageCall& call);

  BookTables& m_tables;
  std::vector<StorageCall> m_calls;
};

}  // namespace nyxcore
