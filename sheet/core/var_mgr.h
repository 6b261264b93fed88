#pragma once

// BookVarMgr: a book's calculation variable manager. It owns the book's
// controller, executor and variable stores, finds, makes, links, detaches and
// drops variables, keeps the volatile list and the detached list, and takes
// the events that concern the whole book.
//
// Invariants:
//  1. The controller is the first member and lives as long as the manager.
//  2. Flag 0x02 of a variable mirrors its membership of the volatile list;
//     flags change only after the list change succeeded.
//  3. A detached variable is held (one reference) by the detached list until
//     it is dropped.
//  4. No per-cell container cache: "plain regions containing a cell" is
//     answered from one region index (kept by the region store, in
//     plain-region-list order); RebuildContainerCaches only has the index
//     read the regions' bounds again.
//  5. A bulk update (0x80000000 .. 0x80000001) pairs with exactly one batch,
//     left without recalculating.

#include <memory>
#include <string>
#include <vector>

#include "sheet/core/calc_ctrl.h"
#include "sheet/core/calc_walkers.h"
#include "sheet/core/cbr_variable.h"
#include "sheet/core/cell_variable.h"
#include "sheet/core/name_variable.h"
#include "sheet/core/region_variable.h"

namespace nyxcore {

class FormulaExecutor;
struct NameResolver;
class ExternalCallBridge;

inline constexpr DWORD kBulkBegin = 0x80000000;
inline constexpr DWORD kBulkEnd = 0x80000001;

// The open books of the application, as the calculation walks them to
// collect cycles. Without one only the own book counts.
class CalcBookList {
 public:
  virtual INT BookCount() = 0;
  virtual BookVarMgr* BookVarMgrAt(INT index) = 0;

 protected:
  ~CalcBookList() = default;
};

// Variables whose reference has no valid position; one reference each.
class DetachedVarList {
 public:
  DetachedVarList(BookVarMgr* mgr, IQDataLayer* layer);
  ~DetachedVarList();
  void Add(CalcVariable* variable);
  // NYX_E_NOTFOUND when absent.
  void Remove(CalcVariable* variable);
  bool Contains(CalcVariable* variable) const;
  INT size() const { return m_list->size(); }
  // A new detached cell variable for a position with sheet or row -1 (no
  // lookup: every call makes another); null for a valid position.
  CalcVariable* GainCell(INT sheet, INT row, INT column);

 private:
  BookVarMgr* m_mgr;
  AtomVector* m_list;
};

// The gate through which user-defined (add-in) functions are called.
struct UserFunctionGate {
  INT first = -1;
  std::u16string function;
  INT second = 1;
  const DWORD* constants = nullptr;
  INT third = 9;
  INT fourth = 1;
  INT fifth = 30;
  INT unset[2];
  IUnknown* host = nullptr;
};

class BookVarMgr final : public VarMgr, public VarKeeper {
 public:
  struct Args {
    INYX_CoreApplication* owner = nullptr;
    IUnknown* userFunctionHost = nullptr;
    INYX_TransactionRecorder* listener = nullptr;
    INYX_CoreBook* book = nullptr;
    BookTables* tables = nullptr;
    IQDataLayer* layer = nullptr;
    SheetStructure* structure = nullptr;
    IUnknown* hostBook = nullptr;
    INYX_FunctionLibrary* library = nullptr;
    BookCalcContextBase* context = nullptr;
    SheetSpanMap* spans = nullptr;  // null: span = sheet
    CalcBookList* books = nullptr;
    NameList* names = nullptr;  // null: the name store keeps its own list
    LinkedBooks* links = nullptr;  // null: no other book is ever open
    // Reads and calls names of other books for the executor; null: none.
    ExternalCallBridge* callBridge = nullptr;
    // The manager takes over the caller's reference on the context and
    // releases it after everything else has ended (a book's own manager).
    bool ownsContext = false;
  };

  // E_INVALIDARG without tables, layer, library or context.
  explicit BookVarMgr(const Args& args);
  ~BookVarMgr() override;
  BookVarMgr(const BookVarMgr&) = delete;
  BookVarMgr& operator=(const BookVarMgr&) = delete;

  // --- VarMgr (the book side) -----------------------------------------
  CalcCtrl& calcCtrl() override { return *m_calcCtrl; }
  INT MarkChanged(INT quiet) override;
  void WatchCell(INT sheet, INT row, INT column) override;
  void WatchArea(const CellArea& area) override;
  void DispatchCellChange(INT book, DWORD code, INT first, INT second) override;
  // A formula content just stored in the cell: its cell variable takes the
  // formula's links in place of the old ones and the cell is reported
  // changed (book_init.cpp).
  void RegisterCellFormula(INT sheet, INT row, INT column, IUnknown* content) override;
  // The block's array region takes the formula and its links; the region
  // is calculated with the batch (book_init.cpp).
  void RegisterArrayFormula(const CellArea& block, IUnknown* content) override;
  void RemoveArrayFormula(const CellArea& block) override;
  IUnknown* ArrayFormulaAt(INT sheet, INT row, INT column, CellArea* block) override;
  // A stale cell variable, or the array region standing for a cell of an
  // array block, is calculated with its precedents (book_init.cpp).
  void BringCellUpToDate(INT sheet, INT row, INT column) override;
  // Every stale cell and plain region variable calculated with its
  // precedents: after it the book holds no out-of-date result (book_init.cpp).
  void BringAllUpToDate() override;
  // The table's change codes as the references into that book follow them:
  // 11 (opened) binds them to the open book and reads its values again, 4
  // (closing) lets them go keeping their values, 2 (replaced) reads again.
  void NotifyExternalBookChange(INT index, DWORD code, INYX_ExternalBook* oldEntry,
                                INYX_ExternalBook* newEntry) override;

  // --- VarKeeper --------------------------------------------------------
  void DetachVar(CalcVariable* variable) override;
  void DropVar(CalcVariable* variable, bool force) override;
  BookCalcCtrl* OwningController() override { return m_calcCtrl.get(); }

  // --- Finding and making variables ------------------------------------
  CalcVariable* FindCellVar(INT book, INT sheet, INT row, INT column, bool* array = nullptr);
  // Another book's cell gives its CBR variable (made unbound while loading).
  CalcVariable* GainCellVar(INT book, INT sheet, INT row, INT column, bool* created = nullptr);
  // Book 0, the first sheet of the span, row and column; sheet -1 for a
  // variable no cell holds; a CBR variable of a cell gives its book index
  // and its target's (or its reference's) position. NYX_E_VARKIND for
  // another kind.
  void GetCellVarPos(CalcVariable* variable, INT* book, INT* sheet, INT* row, INT* column);
  // The region variable of an area of this book, made when missing (a plain
  // region also gains the variable of its top-left cell, an array region
  // marks its cells). An area without a valid position gives a new detached
  // region. Another book's area gives its CBR variable; E_INVALIDARG for an
  // array flag there.
  CalcVariable* GainRegionVar(const CellArea& area, bool isArray, bool* created = nullptr);
  // Book 0 and the region's current bounds (kind 4, or kind 0 with -1
  // bounds once detached or dropped). NYX_E_VARKIND for another kind.
  void GetRegionArea(CalcVariable* variable, CellArea* area);

  // The variable of the name with this index, made when missing (another
  // book's name: its CBR variable).
  CalcVariable* GainNameVar(INT book, INT index, bool* created = nullptr);
  // The value of a name for a formula at position: its definition for the
  // formula's sheet, run on a nested executor. A name without definition,
  // or one met again while it is being evaluated (it refers to itself),
  // gives #NAME?. A new token for the caller.
  ExecToken* EvaluateNameVar(CalcVariable* variable, const NYXHostPosition& position);

  // --- Links ------------------------------------------------------------
  void LinkVars(CalcVariable* dependent, CalcVariable* precedent);
  void UnlinkVars(CalcVariable* dependent, CalcVariable* precedent);
  void DropUprivers(CalcVariable* variable);
  void DropDownrivers(CalcVariable* variable);
  void SetVolatile(CalcVariable* variable, bool on);
  void MarkStructureChanged(bool quiet);
  void RebuildContainerCaches();

  // --- Walks (the caller deletes them) ---------------------------------
  CellWalker* NewCellWalker() const { return nyxcore::NewCellWalker(m_tables, kWholeBook); }
  CellWalker* NewCellWalker(const AreaBounds& area) const { return nyxcore::NewCellWalker(m_tables, area); }
  FormulaCellVisitor* NewFormulaCellVisitor() const { return nyxcore::NewFormulaCellVisitor(m_tables); }
  FormulaCellVisitor* NewFormulaCellVisitor(const AreaBounds& area) const {
    return nyxcore::NewFormulaCellVisitor(m_tables, area);
  }
  VarEnum* NewPlainRegionEnum() {
    m_regions.Sync();
    return new VectorVarEnum(&m_regions.plain());
  }
  VarEnum* NewArrayRegionEnum() {
    m_regions.Sync();
    return new VectorVarEnum(&m_regions.array());
  }
  VarEnum* NewRegionsAtEnum(INT sheet, INT row, INT column);
  VarEnum* NewArrayRegionsAtEnum(INT sheet, INT row, INT column);
  VarEnum* NewRegionsInEnum(const AreaBounds& area);
  VarEnum* NewVolatileEnum() { return new RiverListEnum(m_volatile); }

  // --- User functions ---------------------------------------------------
  // E_INVALIDARG for a null or empty text (the name stays).
  UserFunctionGate* GetUserFunctionGate(UINT_PTR, UINT_PTR, const WCHAR* text);
  // E_INVALIDARG without arguments; 0x8FE31403 when the text names no
  // user-defined function (a book-level name of kind 1); #NAME? while no
  // add-in host is attached (a host's call answers E_NOTIMPL until the
  // add-in work).
  ExecToken* CallUserFunction(const WCHAR* text, IExecTokenVector* arguments, UINT_PTR extra);

  // --- Parts ------------------------------------------------------------
  BookCalcCtrl& controller() { return *m_calcCtrl; }
  CellVarStore& cellStore() { return *m_cellStore; }
  FormulaExecutor& executor() { return *m_executor; }
  RegionIndex& regions() { return m_regions; }
  RegionVarStore& regionStore() { return *m_regionStore; }
  NameVarStore& nameStore() { return *m_nameStore; }
  CBRVarStore& cbrStore() { return *m_cbrStore; }
  LinkedBooks* links() const { return m_links; }
  INYX_FunctionLibrary* library() const { return m_library; }
  DetachedVarList& detached() { return *m_detached; }
  const LinkVector& volatileList() const { return *m_volatile; }
  BookTables* tables() const { return m_tables; }
  INYX_TransactionRecorder* listener() const { return m_listener; }
  BookCalcContextBase* context() const { return m_context; }
  CalcBookList* books() const { return m_books; }
  INYX_CoreBook* book() const { return m_book; }
  SheetSpanMap& spans() { return *m_spans; }
  bool bulkMode() const { return m_bulk != 0; }
  bool structureChanged() const { return m_structureChanged != 0; }

 private:
  std::unique_ptr<BookCalcCtrl> m_calcCtrl;
  std::unique_ptr<CellVarStore> m_cellStore;
  RegionIndex m_regions;
  std::unique_ptr<RegionVarStore> m_regionStore;
  std::unique_ptr<NameVarStore> m_nameStore;
  std::unique_ptr<CBRVarStore> m_cbrStore;
  LinkedBooks* m_links = nullptr;
  std::vector<CalcVariable*> m_evaluatingNames;
  LinkVector* m_volatile = nullptr;
  std::unique_ptr<DetachedVarList> m_detached;
  INYX_CoreApplication* m_owner;
  INYX_TransactionRecorder* m_listener;
  INYX_CoreBook* m_book;
  BookTables* m_tables;
  IQDataLayer* m_layer;
  SheetStructure* m_structure;
  IUnknown* m_hostBook;
  std::unique_ptr<FormulaExecutor> m_executor;
  INYX_FunctionLibrary* m_library;
  BookCalcContextBase* m_context;
  bool m_ownsContext = false;
  UserFunctionGate m_gate;
  BYTE m_structureChanged = 0;
  BYTE m_bulk = 0;

  SheetIndexSpans m_ownSpans;
  SheetSpanMap* m_spans;
  CalcBookList* m_books;
  NameResolver* m_resolver = nullptr;
};

}  // namespace nyxcore
