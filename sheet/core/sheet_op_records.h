#pragma once

// The data-layer records of the sheet-operation state: sheet spans, watched
// areas and the per-sheet rectangle sets. Each is a slot record of the data
// layer, so undo, redo and rollback restore them together with the cells
// and variables that the same operation changed.
//
// Invariants:
//  1. Every record is a SlotRecord whose undo extent is its table and slot
//     array pointers: undo brings every slot back at once.
//  2. A record's layout (its slot count, kinds and defaults) sits in word 0
//     of its slot array; one class serves every layout.
//  3. Writes go through SlotRecord::writeWord, i.e. the modify protocol; a
//     refused backup raises E_ACCESSDENIED before anything changes.

#include "sheet/core/grid_records.h"

namespace nyxcore {

// Layouts of the records.
extern const SlotLayout kSpanRecordLayout;     // book, first sheet, last sheet (default -1)
extern const SlotLayout kWatcherRecordLayout;  // span, first row, last row, first column, last column (0)
extern const SlotLayout kRectAtomLayout;       // first row, last row, first column, last column (0)
extern const SlotLayout kSheetRectsLayout;     // bounding RectAtom, rectangle list (counted, null)

class OpRecord final : public SlotRecord {
 public:
  HRESULT STDMETHODCALLTYPE GetAtomClassInfo(AtomClassInfo* info) override;

  // Made in the layer, or beside owner (an atom of the same layer), with the
  // layout's defaults; the creator's reference. Raise the allocator's code.
  static OpRecord* Create(IQDataLayer* layer, const SlotLayout& layout);
  static OpRecord* Create(void* owner, const SlotLayout& layout);

  void set(UINT index, INT value) { writeWord(index, value); }
};

// A RectAtom: one rectangle of a sheet as first row, last row, first
// column, last column; a first row of -1 marks an empty rectangle.
enum RectWord : UINT { kRectFirstRow = 0, kRectLastRow = 1, kRectFirstColumn = 2, kRectLastColumn = 3 };
// The two slots of a sheet's entry.
enum SheetRectsWord : UINT { kSheetRectsBound = 0, kSheetRectsList = 1 };

}  // namespace nyxcore
