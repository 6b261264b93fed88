#pragma once

// Cell variables: the dependency-graph nodes of single cells of this book,
// the book's store that gets, finds and makes them, and their operator.
//
// Invariants:
//  1. A CellVariable is an atom beside its cell's CellRecord, which holds it
//     (one reference) in its variable slot. Its slot array is: up-river list,
//     down-river list (LinkVectors, one reference each, made with the
//     variable), sheet span, row, column (a signed 16-bit number), link flags.
//  2. The undo extent is the three leading words (IQmxAtom table, slot array,
//     CalcVariable table): undo restores both river lists, the position and
//     the flags at once; the store pointer and the state word stay as they
//     are.
//  3. The sheet is kept as a span index so that moving sheets renumbers the
//     span map, not the variables.
//  4. No per-cell list of the regions that contain the cell: the variable
//     manager answers that from its region index.

#include "sheet/core/calc_services.h"
#include "sheet/core/calc_variable.h"
#include "sheet/core/cell_area.h"

namespace nyxcore {

class CellVarStore;
class CellGrid;
class FormulaExecutor;
class RegionIndex;

class CellVariable final : public SlotRecord, public CalcVariable {
 public:
  enum Word : UINT { kUprivers = 0, kDownrivers = 1, kSpan = 2, kRow = 3, kColumn = 4, kFlags = 5 };

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override { return SlotRecord::QueryInterface(iid, out); }
  ULONG STDMETHODCALLTYPE AddRef() override { return SlotRecord::AddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return SlotRecord::Release(); }
  HRESULT STDMETHODCALLTYPE GetAtomClassInfo(AtomClassInfo* info) override;

  INT GetVarType() override { return CVT_Cell; }
  VarOperator* GetOperator() override;
  IQmxAtom* GetAtom() override { return this; }

  // Made beside owner with the defaults (no lists, position -1); raises the
  // allocator's code.
  static CellVariable* Create(void* owner);
  // Sets the store and position and gives the variable two new river lists.
  void Init(CellVarStore* store, INT span, INT row, INT column);

  // The CellVariable behind a variable of kind 1; null for other kinds.
  static CellVariable* Of(CalcVariable* variable);

  LinkVector* uprivers() const { return reinterpret_cast<LinkVector*>(word(kUprivers)); }
  LinkVector* downrivers() const { return reinterpret_cast<LinkVector*>(word(kDownrivers)); }
  INT span() const { return value(kSpan); }
  INT row() const { return value(kRow); }
  INT column() const { return static_cast<SHORT>(value(kColumn)); }
  DWORD flags() const { return static_cast<DWORD>(word(kFlags)); }

  CellVarStore* m_pCellMgr = nullptr;
  DWORD m_state = 0;

 private:
  friend HRESULT copyCellVariable(void*, void*);
};

// Maps sheets to the book's sheet spans (one-sheet spans of this book) and
// back. The sheet-span table implements it; SheetIndexSpans stands in with
// span = sheet until it does.
class SheetSpanMap {
 public:
  // The span (this book, sheet, sheet), appended when absent.
  virtual INT SpanOfSheet(INT sheet) = 0;
  // The first sheet of the span; -1 for a span without sheets.
  virtual INT FirstSheetOfSpan(INT span) = 0;
  // Spans of any book and any sheets, for regions and references into
  // other books: the span (book, first, last), appended when absent, and
  // what a span names. A map that keeps one-sheet spans of this book only
  // answers -1 and false; the stores then keep their own.
  virtual INT SpanOfBookSheets(INT book, INT first, INT last) {
    (void)book, (void)first, (void)last;
    return -1;
  }
  virtual bool BookSheetsOfSpan(INT span, INT* book, INT* first, INT* last) {
    (void)span, (void)book, (void)first, (void)last;
    return false;
  }

 protected:
  ~SheetSpanMap() = default;
};

class SheetIndexSpans final : public SheetSpanMap {
 public:
  INT SpanOfSheet(INT sheet) override { return sheet; }
  INT FirstSheetOfSpan(INT span) override { return span; }
};

// The number a cell shows: its result when it holds a formula (or a part of
// an array formula), else its constant; 0.0 for anything not numeric.
double CellCurrentValue(const CellRecord* record);

// One per book, owned by the variable manager.
class CellVarStore {
 public:
  // listener (may be null) hears of every variable made.
  CellVarStore(const BookTables* book, SheetSpanMap* spans, INYX_TransactionRecorder* listener)
      : m_book(book), m_spans(spans), m_listener(listener) {}

  void setCellOperator(VarOperator* op) { m_operator = op; }
  VarOperator* cellOperator() const { return m_operator; }

  // The cell's variable, made (with the cell and its row) when missing;
  // created tells which. NYX_E_NOTFOUND for a sheet without cell storage.
  CellVariable* GainVar(INT sheet, INT row, INT column, bool* created = nullptr);
  // The cell's variable or null, creating nothing. A cell inside an array
  // formula gives null with array set: its array region stands for it.
  CellVariable* FindVar(INT sheet, INT row, INT column, bool* array = nullptr) const;
  // The cell record holding the variable (borrowed), or null.
  CellRecord* FindCell(const CellVariable* variable) const;
  // Sets or clears frCell_ArrayFormula on every existing cell of the area.
  void SetArrayMark(const AreaBounds& area, bool on);

  CellGrid* gridOfSpan(INT span) const;
  INT sheetOfSpan(INT span) const { return m_spans->FirstSheetOfSpan(span); }
  SheetSpanMap* spans() const { return m_spans; }

 private:
  const BookTables* m_book;
  SheetSpanMap* m_spans;
  INYX_TransactionRecorder* m_listener;
  VarOperator* m_operator = nullptr;
};

// The operator of kind 1.
class CellOperator final : public RiverOperator {
 public:
  CellOperator(CellVarStore* store, VarKeeper* keeper)
      : RiverOperator(CellVariable::kUprivers, CellVariable::kDownrivers, CellVariable::kFlags, keeper), m_store(store) {}

  // The river list, then (unless detached or dropped) the array-formula
  // regions covering the cell, from the manager's region index.
  void EnumUprivers(CalcVariable* variable, VarEnum** out) override;
  // The river list, then (unless detached or dropped) the plain regions
  // containing the cell, from the manager's region index.
  void EnumDownrivers(CalcVariable* variable, VarEnum** out) override;
  void setRegionIndex(RegionIndex* regions) { m_regions = regions; }
  // The regions part of the walks: array regions covering the cell (up) or
  // plain regions containing it (down); null when there are none or the
  // variable is detached or dropped.
  VarEnum* NewRegionPart(CellVariable* variable, bool down);
  DWORD* StateWordPtr(CalcVariable* variable) override { return &cell(variable)->m_state; }
  // A cell without a formula gives change 0.0 and stays as it is; a detached
  // or dropped variable writes nothing. A formula cell runs the executor over
  // its content's bound tokens, converts the result (empty becomes 0.0) and
  // stores it outside undo. E_NOTIMPL while no executor is bound.
  void Calculate(CalcVariable* variable, double* change) override;
  void setEvaluator(FormulaExecutor* executor, INYX_BookCalcContext* context) {
    m_executor = executor;
    m_context = context;
  }
  INT Retire(CalcVariable* variable) override { return retire(variable); }
  // Clears the cell's variable slot unless no cell holds the variable.
  void RemoveFromStore(CalcVariable* variable) override;

 private:
  static CellVariable* cell(CalcVariable* variable);
  void enumerate(CalcVariable* variable, UINT slot, VarEnum** out);

  CellVarStore* m_store;
  FormulaExecutor* m_executor = nullptr;
  INYX_BookCalcContext* m_context = nullptr;
  RegionIndex* m_regions = nullptr;
};

}  // namespace nyxcore
