#pragma once

// Region variables: plain regions (kind 2, what an area reference links to)
// and array-formula regions (kind 3, the block of one array formula), the two
// lists the book keeps them in, the store that finds and makes them, and
// their operators.
//
// Invariants:
//  1. A region record is a slot record beside its list: span, first row,
//     first column, last row, last column, up-river list, down-river list
//     (made on first use, one reference each), link flags. The calculation
//     state word, the store and an array region's formula lie outside the
//     undo extent, which is the three leading words as for every variable.
//  2. Each list holds one reference on each of its records. The region
//     index mirrors the lists in order; the store brings it back in line
//     when undo or redo changed a list (RegionIndexSource).
//  3. A span names one or more sheets of this book: an entry of the book's
//     sheet-span table when the manager has one, else of a small table the
//     lists keep (appended, never reused).
//  4. A plain region is found through its top-left cell: no variable there,
//     no region (the book gains that variable when it makes the region).

#include <vector>

#include "sheet/core/calc_walkers.h"
#include "sheet/core/cell_variable.h"

namespace nyxcore {

class RegionVarStore;
class FormulaExecutor;
class BookVarMgr;

class RegionVariable final : public SlotRecord, public CalcVariable {
 public:
  enum Word : UINT {
    kSpan = 0,
    kFirstRow = 1,
    kFirstColumn = 2,
    kLastRow = 3,
    kLastColumn = 4,
    kUprivers = 5,
    kDownrivers = 6,
    kFlags = 7,
  };

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override { return SlotRecord::QueryInterface(iid, out); }
  ULONG STDMETHODCALLTYPE AddRef() override { return SlotRecord::AddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return SlotRecord::Release(); }
  HRESULT STDMETHODCALLTYPE GetAtomClassInfo(AtomClassInfo* info) override;
  HRESULT STDMETHODCALLTYPE DestroyAtom() override;

  INT GetVarType() override { return m_kind; }
  VarOperator* GetOperator() override;
  IQmxAtom* GetAtom() override { return this; }

  // Made beside owner with the defaults; raises the allocator's code.
  static RegionVariable* Create(void* owner, bool isArray);
  // The RegionVariable behind a variable of kind 2 or 3; null otherwise.
  static RegionVariable* Of(CalcVariable* variable);

  bool isArray() const { return m_kind == CVT_ArrayRegion; }
  INT span() const { return value(kSpan); }
  INT firstRow() const { return value(kFirstRow); }
  INT firstColumn() const { return value(kFirstColumn); }
  INT lastRow() const { return value(kLastRow); }
  INT lastColumn() const { return value(kLastColumn); }
  DWORD flags() const { return static_cast<DWORD>(word(kFlags)); }

  // The array formula (one reference; null for none or a plain region).
  IExecTokenVector* formula() const { return m_formula; }
  void SetFormula(IExecTokenVector* tokens);

  INT m_kind = CVT_Region;
  DWORD m_state = 0;
  RegionVarStore* m_store = nullptr;

 private:
  friend HRESULT copyRegionVariable(void*, void*);
  IExecTokenVector* m_formula = nullptr;
};

// The two region lists and the span table (invariants 2 and 3).
class RegionLists {
 public:
  explicit RegionLists(IQDataLayer* layer);
  ~RegionLists();
  RegionLists(const RegionLists&) = delete;
  RegionLists& operator=(const RegionLists&) = delete;

  // Index in the chosen list of the record with exactly these bounds, or -1.
  INT FindRegion(const AreaBounds& bounds, bool isArray) const;
  RegionVariable* GetRegion(INT index, bool isArray) const;
  INT Count(bool isArray) const { return list(isArray)->size(); }
  // A new record appended to its list (the list's reference).
  RegionVariable* CreateRegion(const AreaBounds& bounds, bool isArray, RegionVarStore* store);
  void RemoveRegionAt(INT index, bool isArray);
  // A record not in its list is ignored; false then.
  bool RemoveRegion(RegionVariable* region);
  void CollectArrayRegionsAt(INT sheet, INT row, INT column, std::vector<INT>* out) const;
  void CollectArrayRegionsIn(const AreaBounds& bounds, bool partial, std::vector<INT>* out) const;

  // Spans: the index of (first sheet, last sheet), appended when absent.
  INT FindOrAddSpan(INT firstSheet, INT lastSheet);
  // False for an unknown span.
  bool SpanSheets(INT span, INT* firstSheet, INT* lastSheet) const;
  bool BoundsOf(const RegionVariable* region, AreaBounds* bounds) const;
  // The book's sheet-span table, when it keeps spans of several sheets,
  // takes over the spans (set before the first region is made).
  void setSpanMap(SheetSpanMap* map) { m_map = map; }

  AtomVector* list(bool isArray) const { return isArray ? m_array : m_plain; }

 private:
  AtomVector* m_plain;
  AtomVector* m_array;
  std::vector<std::pair<INT, INT>> m_spans;
  SheetSpanMap* m_map = nullptr;
};

// The book's entry to its region variables.
class RegionVarStore final : public RegionIndexSource {
 public:
  RegionVarStore(BookVarMgr* mgr, IQDataLayer* layer, RegionIndex* index);
  ~RegionVarStore();

  void setOperators(VarOperator* plain, VarOperator* array) {
    m_plainOperator = plain;
    m_arrayOperator = array;
  }
  VarOperator* plainOperator() const { return m_plainOperator; }
  VarOperator* arrayOperator() const { return m_arrayOperator; }

  CalcVariable* FindPlain(const AreaBounds& bounds);
  CalcVariable* FindArray(const AreaBounds& bounds);
  // The region with these bounds, made when missing (created tells which).
  CalcVariable* GainVar(const CellArea& area, bool isArray, bool* created);
  // A region no list holds, detached (its area has no valid position); the
  // caller's reference.
  RegionVariable* MakeDetached(const AreaBounds& bounds, bool isArray);
  CalcVariable* FindArrayAt(INT sheet, INT row, INT column);
  // 0, or 0x8FE31405 for a variable that is no array region.
  HRESULT RemoveArray(CalcVariable* variable);
  // Takes a region out of its list (RemoveFromStore of the operators).
  void Remove(RegionVariable* region);
  void ForEachArrayIn(const AreaBounds& bounds, bool partial, VarAction* action);

  // The bounds of a region (false when its span is unknown or it is
  // detached or dropped).
  bool BoundsOf(CalcVariable* region, AreaBounds* bounds) const;
  static bool ReadBounds(CalcVariable* region, AreaBounds* bounds);

  RegionLists& lists() { return m_lists; }
  RegionIndex& index() { return *m_index; }
  BookVarMgr* mgr() const { return m_mgr; }

  // RegionIndexSource: rebuilds the index when a list changed behind it.
  void Refresh(RegionIndex& index) override;

 private:
  void noteOwnChange();
  void inheritStaleness(RegionVariable* region, const AreaBounds& bounds);

  BookVarMgr* m_mgr;
  RegionLists m_lists;
  RegionIndex* m_index;
  VarOperator* m_plainOperator = nullptr;
  VarOperator* m_arrayOperator = nullptr;
  // What the lists looked like after the index last followed them.
  IQmxAtom* const* m_seenBegin[2] = {nullptr, nullptr};
  INT m_seenSize[2] = {0, 0};
};

// The operator of plain regions (kind 2).
class PlainRegionOperator final : public RiverOperator {
 public:
  PlainRegionOperator(BookVarMgr* mgr, RegionVarStore* store);
  // The cells with a variable inside the bounds; nothing once detached or
  // dropped.
  void EnumUprivers(CalcVariable* variable, VarEnum** out) override;
  void EnumDownrivers(CalcVariable* variable, VarEnum** out) override;
  void AddUpriver(CalcVariable*, CalcVariable*) override { raise(E_NOTIMPL); }
  void RemoveUpriver(CalcVariable*, CalcVariable*) override { raise(E_NOTIMPL); }
  void ClearUprivers(CalcVariable* variable) override { region(variable); }
  DWORD* StateWordPtr(CalcVariable* variable) override { return &region(variable)->m_state; }
  void Calculate(CalcVariable* variable, double* change) override;
  INT Retire(CalcVariable* variable) override { return retire(variable); }
  void RemoveFromStore(CalcVariable* variable) override;

 private:
  static RegionVariable* region(CalcVariable* variable);
  BookVarMgr* m_mgr;
  RegionVarStore* m_store;
};

// The operator of array-formula regions (kind 3).
class ArrayRegionOperator final : public RiverOperator {
 public:
  ArrayRegionOperator(BookVarMgr* mgr, RegionVarStore* store, FormulaExecutor* executor,
                      INYX_BookCalcContext* context);
  void EnumUprivers(CalcVariable* variable, VarEnum** out) override;
  // The plain regions meeting the bounds, then the cells inside them.
  void EnumDownrivers(CalcVariable* variable, VarEnum** out) override;
  void AddDownriver(CalcVariable*, CalcVariable*) override { raise(E_NOTIMPL); }
  void RemoveDownriver(CalcVariable*, CalcVariable*) override { raise(E_NOTIMPL); }
  void ClearDownrivers(CalcVariable* variable) override { region(variable); }
  DWORD* StateWordPtr(CalcVariable* variable) override { return &region(variable)->m_state; }
  // Runs the formula once with the block as its position and writes every
  // element into its cell; change gets the largest |new - old|.
  void Calculate(CalcVariable* variable, double* change) override;
  INT Retire(CalcVariable* variable) override { return retire(variable); }
  void RemoveFromStore(CalcVariable* variable) override;

 private:
  static RegionVariable* region(CalcVariable* variable);
  BookVarMgr* m_mgr;
  RegionVarStore* m_store;
  FormulaExecutor* m_executor;
  INYX_BookCalcContext* m_context;
  std::vector<double> m_old;
};

}  // namespace nyxcore
