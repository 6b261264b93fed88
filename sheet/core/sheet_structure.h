#pragma once

// BookSheetStructure: a book's single entry for structure changes and the
// owner of what they keep in line: the sheet-span table, the area-watcher
// registry, the merged-area table and the two listener lists. It answers the
// book's questions on merged areas and array-formula blocks.
//
// Invariants:
//  1. Made with the book before its variable manager (which borrows the
//     span table); RegisterListeners then hangs the seven apply listeners
//     and the three checks in their fixed order, once.
//  2. Every operation is complete (every apply listener ran inside one
//     batch) or vetoed before anything changed.
//  3. The span table, the watchers' bounds and the merged areas live in the
//     book's data layer: undo restores them with the cells.

#include <memory>
#include <vector>

#include "sheet/core/area_watchers.h"
#include "sheet/core/sheet_op_checks.h"
#include "sheet/core/sheet_operations.h"
#include "sheet/core/sheet_span_table.h"

namespace nyxcore {

class BookVarMgr;
class BookCalcCtrl;
class BookFormulaService;

class BookSheetStructure final : public SheetStructure {
 public:
  BookSheetStructure(IQDataLayer* layer, BookTables* tables);
  ~BookSheetStructure() override;
  BookSheetStructure(const BookSheetStructure&) = delete;
  BookSheetStructure& operator=(const BookSheetStructure&) = delete;

  // formulas may be null (the formula follower binds through vars).
  void RegisterListeners(BookFormulaService* formulas, BookVarMgr* vars, BookCalcCtrl* ctrl);

  // --- Operations ---------------------------------------------------------
  void RunOperation(const SheetOpDesc& desc) { m_ops.RunOperation(desc); }
  void InsertSheet(INT position) { m_ops.InsertSheet(position); }
  void DeleteSheets(INT first, INT last) { m_ops.DeleteSheets(first, last); }
  void MoveSheets(INT first, INT last, INT offset) { m_ops.MoveSheets(first, last, offset); }
  void InsertCells(const CellArea& area, INT direction) { m_ops.InsertCells(area, direction); }
  void DeleteCells(const CellArea& area, INT direction) { m_ops.DeleteCells(area, direction); }
  void MoveCells(const CellArea& area, INT rows, INT columns) { m_ops.MoveCells(area, rows, columns); }
  void MoveRange(const CellArea& area, INT rows, INT columns) { m_ops.MoveRange(area, rows, columns); }
  SheetOperations& operations() { return m_ops; }

  // --- Watched areas --------------------------------------------------------
  AreaWatcher* AddWatcher(const CellArea& area, AreaWatcherCallback* callback);
  HRESULT RemoveWatcher(AreaWatcher* watcher) { return m_watchers.RemoveWatcher(watcher); }
  HRESULT GetWatcherArea(const AreaWatcher* watcher, CellArea* out) const {
    return m_watchers.GetWatcherArea(watcher, out);
  }
  AreaWatcherRegistry& watchers() { return m_watchers; }

  // --- Array formulas and merged areas --------------------------------------
  // 1 and the first array block covering the cell, or 0 and kind 0.
  INT FindArrayFormulaAt(INT sheet, INT row, INT column, CellArea* out);
  void CollectArrayFormulas(const CellArea& area, std::vector<CellArea>* out, bool partialOnly);
  MergedAreaHolder& merged() { return m_merged; }
  static bool IsAreaSet(const CellArea& area) { return area.kind != kAreaNone; }

  // --- Sheet spans ------------------------------------------------------------
  SheetSpanTable& spans() { return m_spans; }
  INT FindSheetSpan(INT book, INT first, INT last) { return m_spans.FindOrAddSpan(book, first, last); }
  const SheetSpanRecord* PtrVectorAt(INT index) const { return m_spans.PtrVectorAt(index); }
  INT GetSpanFirstSheet(INT index) const { return m_spans.GetSpanFirstSheet(index); }
  // An external book renumbered its sheets (book events).
  void RemapExternalSpans(INT book, SheetSpanTable::SheetIndexMapper& host, INT change, INT extra) {
    m_spans.RemapBookSpans(book, host, change, extra);
  }

  // --- Area groups (the book data's conditional formats) ---------------------
  INT AreaGroupCount() const;
  // A walk over the areas of group index (null without area groups).
  InternalEnumerator* EnumerateGroupAreas(INT index) const;

  // --- SheetStructure (what the book calls) ------------------------------------
  bool LookupAreaAt(INT sheet, INT row, INT column, CellArea* out) override;
  bool ArrayBlockAt(INT sheet, INT row, INT column, CellArea* out) override;
  void ArrayBlocksMeeting(const CellArea& area, std::vector<CellArea>* out) override;
  void MergedBlocksMeeting(const CellArea& area, std::vector<CellArea>* out) override;
  void RegisterMerged(const CellArea& area) override { m_merged.AddMergedArea(area); }
  void RemoveMerged(const CellArea& area) override { m_merged.RemoveMergedArea(area); }
  void CheckSheetOperation(const SheetOperation& operation) override { m_ops.Check(Describe(operation)); }
  void ApplySheetOperation(const SheetOperation& operation) override { m_ops.RunOperation(Describe(operation)); }
  void* TrackArea(const CellArea& area, INT privateEntry) override;
  void ReleaseTrackedArea(void* entry) override;
  CellArea TrackedAreaBounds(void* entry) override;

  // The descriptor of an operation as the book sends it.
  static SheetOpDesc Describe(const SheetOperation& operation);

 private:
  IQDataLayer* m_layer;
  BookTables* m_tables;
  SheetSpanTable m_spans;
  AreaWatcherRegistry m_watchers;
  MergedAreaHolder m_merged;
  SheetOperations m_ops;
  BookVarMgr* m_vars = nullptr;
  BookCalcCtrl* m_ctrl = nullptr;
};

// Hangs the listeners on a structure made by MakeSheetStructure once the
// book's manager exists; any other structure is left alone.
void ConnectSheetStructure(SheetStructure* structure, BookFormulaService* formulas, BookVarMgr* vars);

// The maker the book's initialisation calls.
SheetStructure* MakeSheetStructure(IQDataLayer* layer, BookTables* tables);
// The span table of a structure made by MakeSheetStructure (null for any
// other), for the variable manager.
SheetSpanTable* SpanTableOf(SheetStructure* structure);

}  // namespace nyxcore
