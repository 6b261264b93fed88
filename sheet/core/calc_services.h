#pragma once

// What the book side of the core calls in the calculation half of the same
// library: the calculation controller, the book's variable manager, its
// formula service and its sheet structure. The calculation half implements
// these; until it does, tests supply doubles (tests/calc_double.h).
//
// Failures travel as nyx_exception; codes of this family are listed in
// include/sheet/core.h.

#include <cstdint>
#include <exception>
#include <vector>

#include "nyxalgo.h"
#include "sheet/core.h"
#include "sheet/core/core_object.h"

struct IQDataLayer;

namespace nyxcore {

class SheetData;
struct StyleRecord;
struct BookTables;
class CalcCtrl;
class BookLinkHost;

// A calculation variable as the transaction sees it: an opaque pointer-sized
// value that is stored, compared and handed back, never dereferenced.
using CalcItem = std::uintptr_t;

// The calculation half's walk over the variables a transaction made dirty, in
// its slot order. Delete ends the walk and gives the value the recorder
// returns.
class CalcItemEnumerator {
 public:
  virtual void Reset() = 0;
  virtual void Next() = 0;
  virtual CalcItem Current() = 0;
  virtual BYTE IsValid() = 0;
  virtual CalcItemEnumerator* Clone() = 0;
  virtual INT Delete() = 0;

 protected:
  ~CalcItemEnumerator() = default;
};

// What a book's calculation tells the all-books transaction while it is open.
// Not counted: the pointer stays valid as long as the application lives.
// Outside an open transaction every operation does nothing.
struct INYX_TransactionRecorder {
  virtual void STDMETHODCALLTYPE RecordCreated(CalcItem item) = 0;              // 0
  virtual void STDMETHODCALLTYPE RecordRemoved(CalcItem item) = 0;              // 1
  virtual void STDMETHODCALLTYPE MarkBookChanged(INYX_CoreBook* book) = 0;      // 2
  // Consumes the enumerator: always ends with its Delete and returns that.
  virtual INT STDMETHODCALLTYPE RecordDirty(CalcItemEnumerator* items, CalcCtrl* controller) = 0;  // 3

 protected:
  ~INYX_TransactionRecorder() = default;
};

inline constexpr HRESULT NYX_E_CALCSTATE = static_cast<HRESULT>(0x8FE31408);

// One per book. Cell and structure changes run inside a batch; the outermost
// EndBatch recalculates what the batch marked dirty.
class CalcCtrl {
 public:
  virtual ~CalcCtrl() = default;
  virtual void BeginBatch() = 0;  // NYX_E_CALCSTATE when the state forbids it
  virtual void EndBatch() = 0;    // NYX_E_CALCSTATE when no batch is open
  virtual void CalculateNow() = 0;
  virtual void CellChanged(SheetData* sheet, INT row, INT column) = 0;
  virtual void AreaChanged(const CellArea& area) = 0;
  virtual void AreaRemoved(const CellArea& area) = 0;
  // Marks every listed variable dirty and recalculates unless calculation is
  // manual (undo and redo replay what a transaction recorded).
  virtual void QueueAll(const std::vector<CalcItem>& items) = 0;
  // Takes the application's new host.
  virtual void AdoptHost(INYX_CoreApplication* application) = 0;
  // Drops the pending work of an area whose contents are about to be
  // cleared. A controller that keeps no per-area work has nothing to drop.
  virtual void ForgetArea(const CellArea& area) { (void)area; }
};

// The book's change notifier; its controller comes first.
class VarMgr {
 public:
  virtual ~VarMgr() = default;
  virtual CalcCtrl& calcCtrl() = 0;
  // Sets the changed flag; quiet 0 also calls the notification callback.
  virtual INT MarkChanged(INT quiet) = 0;
  // Finds or makes the calculation record of a cell (kind 5) or of an area,
  // so that the calculation follows it.
  virtual void WatchCell(INT sheet, INT row, INT column) = 0;
  virtual void WatchArea(const CellArea& area) = 0;
  // Sends a change of the whole book to the calculation and its listeners;
  // a closing book sends kBookClosing for book 0.
  virtual void DispatchCellChange(INT book, DWORD code, INT first, INT second) = 0;
  // Makes the cell's calculation record and registers the dependencies of
  // the formula content just stored in it.
  virtual void RegisterCellFormula(INT sheet, INT row, INT column, IUnknown* content) {
    (void)sheet, (void)row, (void)column, (void)content;
    raise(E_NOTIMPL);
  }
  // Makes the calculation record of an array formula over a block of one
  // sheet, whose cells already exist, and registers the dependencies of its
  // formula content (interned as seen from the block's top-left cell).
  virtual void RegisterArrayFormula(const CellArea& block, IUnknown* content) {
    (void)block, (void)content;
    raise(E_NOTIMPL);
  }
  // Drops the record of the array formula over exactly this block and clears
  // its cells' array mark; a block without one is left alone.
  virtual void RemoveArrayFormula(const CellArea& block) { (void)block; }
  // A new reference on the formula content of the array block covering the
  // cell, with the block; null when no array block covers it.
  virtual IUnknown* ArrayFormulaAt(INT sheet, INT row, INT column, CellArea* block) {
    (void)sheet, (void)row, (void)column, (void)block;
    return nullptr;
  }
  // Brings a formula cell's stored result up to date before it is read (a
  // calculation that keeps results current has nothing to do).
  virtual void BringCellUpToDate(INT sheet, INT row, INT column) { (void)sheet, (void)row, (void)column; }
  // Calculates every result the book holds out of date.
  virtual void BringAllUpToDate() {}
  // An entry of the book's external book table changed (codes 2 replaced,
  // 4 the linked book is closing, 11 the linked book was opened); what refers
  // to the entry follows it. A calculation without external references has
  // nothing to follow.
  virtual void NotifyExternalBookChange(INT index, DWORD code, INYX_ExternalBook* oldEntry,
                                        INYX_ExternalBook* newEntry) {
    (void)index, (void)code, (void)oldEntry, (void)newEntry;
  }
};

inline constexpr DWORD kBookClosing = 0x80000002;

// A formula or constant held by a book outside its cells.
class FormulaHolder {
 public:
  virtual ~FormulaHolder() = default;
  // Fills the holder from its source; raises the failure.
  virtual void Load(IUnknown* source) = 0;
  // 1 keeps the formula's run-time references alive, 0 lets them go.
  virtual void Activate(INT on) = 0;
  // A new formula object with the held formula or constant.
  virtual void Read(IUnknown** formula) = 0;
};

// The book's formula converter, as far as the book side calls it.
class FormulaService {
 public:
  virtual ~FormulaService() = default;
  virtual void AdoptHost(INYX_CoreApplication* application) = 0;
  // A new empty holder on this converter; the caller deletes it.
  virtual FormulaHolder* NewHolder() = 0;

  // What the book operations ask of the converter. A converter without them
  // refuses with E_NOTIMPL. Contexts are four words: flags, current sheet,
  // row, column.
  // Reference text compiled into a new owning vector of tokens.
  virtual IExecTokenVector* CompileReferences(const WCHAR* text, const INT* context) {
    (void)text, (void)context;
    raise(E_NOTIMPL);
  }
  // The text of a vector of reference tokens, as a new BSTR.
  virtual BSTR ReferencesText(IExecTokenVector* tokens, const INT* context, DWORD flags) {
    (void)tokens, (void)context, (void)flags;
    raise(E_NOTIMPL);
  }
  // A name text split into its sheet scope (-2 when it names none) and the
  // bare name (a new BSTR).
  virtual void SplitName(const WCHAR* text, INT* scope, BSTR* name) {
    (void)text, (void)scope, (void)name;
    raise(E_NOTIMPL);
  }
  // The text of a name with its sheet prefix, as a new BSTR.
  virtual BSTR ComposeName(INT scope, const WCHAR* name) {
    (void)scope, (void)name;
    raise(E_NOTIMPL);
  }
  // A new formula object holding a name's definition.
  virtual IUnknown* ReadDefinition(void* definition) {
    (void)definition;
    raise(E_NOTIMPL);
  }
  // A new empty formula object.
  virtual IUnknown* NewFormula() { raise(E_NOTIMPL); }
  // The formula's tokens made relative to (sheet, row, column) and interned:
  // the content a formula cell holds (one reference for the caller).
  // external tells that the formula refers to other books.
  virtual IUnknown* InternForCell(IUnknown* formula, INT sheet, INT row, INT column, bool* external) {
    (void)formula, (void)sheet, (void)row, (void)column, (void)external;
    raise(E_NOTIMPL);
  }
  // The text of a formula cell's content as seen from the cell (a new BSTR).
  virtual BSTR FormulaText(IUnknown* content, INT sheet, INT row, INT column) {
    (void)content, (void)sheet, (void)row, (void)column;
    raise(E_NOTIMPL);
  }
  // Text typed into a cell, read as seen from (sheet, row, column): a
  // formula, or a constant. The caller owns what it gets. A text that does
  // not parse raises its failure.
  struct CellInput {
    IUnknown* formula = nullptr;
    ExecToken* constant = nullptr;
  };
  virtual CellInput ParseCellInput(const WCHAR* text, DWORD flags, INT sheet, INT row, INT column) {
    (void)text, (void)flags, (void)sheet, (void)row, (void)column;
    raise(E_NOTIMPL);
  }
  // A new formula object with the text compiled in the context; the failure
  // is raised.
  virtual IUnknown* CompileFormulaText(const WCHAR* text, const INT* context) {
    (void)text, (void)context;
    raise(E_NOTIMPL);
  }
  // The definition of a formula source (a formula, or a constant wrapped as
  // one), interned; the name table takes it.
  virtual void* InternDefinition(IUnknown* source) {
    (void)source;
    raise(E_NOTIMPL);
  }
};

// A structure change for the area registry. Codes: the high nibble of the
// low byte is the action (1 insert, 2 delete, 3 move), the low nibble the
// object (1 rows, 2 columns, 3 sheets, 0 cells, with 0x100 a horizontal and
// 0x200 a vertical shift); 0x50 and 0x60 are the two area operations.
// Arguments: a move's target, the target corner of 0x50 (row, column), or
// the four words of 0x60.
struct SheetOperation {
  DWORD code = 0;
  CellArea area{};
  INT arguments[4] = {-1, -1, -1, -1};
};

// The merged and array blocks of a book.
class SheetStructure {
 public:
  virtual ~SheetStructure() = default;
  // The merged block covering the cell (kind 0 in out when none).
  virtual bool LookupAreaAt(INT sheet, INT row, INT column, CellArea* out) = 0;
  virtual bool ArrayBlockAt(INT sheet, INT row, INT column, CellArea* out) = 0;
  // The blocks that meet the area (share at least one cell with it).
  virtual void ArrayBlocksMeeting(const CellArea& area, std::vector<CellArea>* out) = 0;
  virtual void MergedBlocksMeeting(const CellArea& area, std::vector<CellArea>* out) = 0;
  virtual void RegisterMerged(const CellArea& area) = 0;
  virtual void RemoveMerged(const CellArea& area) = 0;

  // Structure operations and tracked areas, as the book operations send
  // them. A registry without them refuses with E_NOTIMPL.
  // Offers an operation to the registry's checkers; a veto raises its code.
  virtual void CheckSheetOperation(const SheetOperation& operation) {
    (void)operation;
    raise(E_NOTIMPL);
  }
  // Applies the operation and tells the registry's listeners.
  virtual void ApplySheetOperation(const SheetOperation& operation) {
    (void)operation;
    raise(E_NOTIMPL);
  }
  // An entry that follows the area; privateEntry 0 shares an entry with the
  // same bounds and raises its use count.
  virtual void* TrackArea(const CellArea& area, INT privateEntry) {
    (void)area, (void)privateEntry;
    raise(E_NOTIMPL);
  }
  virtual void ReleaseTrackedArea(void* entry) {
    (void)entry;
    raise(E_NOTIMPL);
  }
  virtual CellArea TrackedAreaBounds(void* entry) {
    (void)entry;
    raise(E_NOTIMPL);
  }
};

// What a book hands its change notifier when it is made.
struct BookCalcArgs {
  INYX_CoreApplication* application;
  IUnknown* host;
  INYX_TransactionRecorder* recorder;
  INYX_CoreBook* book;
  BookTables* tables;
  IQDataLayer* layer;
  SheetStructure* structure;
  IUnknown* functionLibrary;
  // The book's view of the books it links to (book_init.h); null: none.
  BookLinkHost* links = nullptr;
};

// Enters a batch for the life of the scope. An exception leaving the scope
// still closes the batch; a failing EndBatch is then swallowed so the first
// failure is the one reported.
class CalcBatch {
 public:
  explicit CalcBatch(CalcCtrl& ctrl) : m_ctrl(ctrl) { m_ctrl.BeginBatch(); }
  ~CalcBatch() noexcept(false) {
    if (m_closed) return;
    if (std::uncaught_exceptions() > m_exceptions) {
      try {
        m_ctrl.EndBatch();
      } catch (...) {
      }
      return;
    }
    m_ctrl.EndBatch();
  }
  // Closes the batch early, letting its failure through.
  void close() {
    m_closed = true;
    m_ctrl.EndBatch();
  }
  CalcBatch(const CalcBatch&) = delete;
  CalcBatch& operator=(const CalcBatch&) = delete;

 private:
  CalcCtrl& m_ctrl;
  int m_exceptions = std::uncaught_exceptions();
  bool m_closed = false;
};

// --- Objects the book tables own ---------------------------------------------
// The calculation half makes two objects over the book's data layer when the
// tables are made; the tables own them and end them when cleared (first the
// area groups, then the names).

struct InternalEnumerator;

// One condition of a conditional format, compiled: type 1 compares the
// cell's value by op, type 2 is a formula; second is null unless a type-1
// range operator (1, 2) takes two formulas. Formulas are formula objects of
// the book's converter (not owned here).
struct PreparedCondition {
  INT type = 0;
  INT op = 0;
  StyleRecord* style = nullptr;
  IUnknown* first = nullptr;
  IUnknown* second = nullptr;
};

// The book's area groups: its conditional formats, each a set of areas with up
// to three conditions, every condition naming a style.
class AreaGroupList {
 public:
  virtual ~AreaGroupList() = default;

  // What the book operations ask of the list. A list without them refuses
  // with E_NOTIMPL (Count gives 0).
  virtual INT Count() const { return 0; }
  // Takes the area out of every entry's ranges.
  virtual void RemoveArea(const CellArea& area) {
    (void)area;
    raise(E_NOTIMPL);
  }
  // The entry whose conditions equal these; -1 when none.
  virtual INT FindEqual(const std::vector<PreparedCondition>& conditions) const {
    (void)conditions;
    raise(E_NOTIMPL);
  }
  // A new entry with these conditions and no ranges (undoably appended);
  // its index.
  virtual INT Append(const std::vector<PreparedCondition>& conditions) {
    (void)conditions;
    raise(E_NOTIMPL);
  }
  virtual void AddArea(INT index, const CellArea& area) {
    (void)index, (void)area;
    raise(E_NOTIMPL);
  }
  // The first entry whose ranges hold the cell; -1 when none.
  virtual INT EntryAt(INT sheet, INT row, INT column) const {
    (void)sheet, (void)row, (void)column;
    raise(E_NOTIMPL);
  }
  // Evaluates the entry's conditions for the cell: result is the format
  // description (a CellFormat) of the first condition that holds, null when
  // none holds.
  virtual HRESULT Evaluate(INT index, INT sheet, INT row, INT column, void** result) {
    (void)index, (void)sheet, (void)row, (void)column, (void)result;
    raise(E_NOTIMPL);
  }
  // A walk over the entry's ranges.
  virtual InternalEnumerator* EnumerateAreas(INT index) {
    (void)index;
    raise(E_NOTIMPL);
  }
  // Switches every condition whose style is from to to (to may be null when
  // the book has no default style).
  virtual void ReplaceConditionStyle(const StyleRecord* from, StyleRecord* to) = 0;
  // Releases the list atom; the tables delete the object afterwards.
  virtual void ReleaseInner() = 0;
};

// One entry of the name table as the book operations read it. An empty
// entry has no name; an undefined one no definition.
struct NameEntry {
  INT scope = -1;
  const WCHAR* name = nullptr;  // the table's own text
  bool hidden = false;
  void* definition = nullptr;   // an interned formula handle
  DWORD info = 0;               // a word of the definition
};

// The book's defined names.
class NameTable {
 public:
  virtual ~NameTable() = default;
  // Frees the list atom and the records; the tables delete the object
  // afterwards.
  virtual void Destroy() = 0;

  // What the book operations ask of the table. A table without them refuses
  // with E_NOTIMPL.
  virtual INT Count() const { return 0; }
  // The entry; false for an index outside the table.
  virtual bool Entry(INT index, NameEntry* entry) const {
    (void)index, (void)entry;
    raise(E_NOTIMPL);
  }
  // The index of the name in the scope, added when absent.
  virtual INT Add(INT scope, const WCHAR* name) {
    (void)scope, (void)name;
    raise(E_NOTIMPL);
  }
  // The index of the name in the scope; -1 when absent.
  virtual INT Find(INT scope, const WCHAR* name, DWORD flags) const {
    (void)scope, (void)name, (void)flags;
    raise(E_NOTIMPL);
  }
  // Takes the definition (null clears it).
  virtual void SetDefinition(INT index, void* definition) {
    (void)index, (void)definition;
    raise(E_NOTIMPL);
  }
};

// Constructors of the calculation half. The calculation half fills them in
// when it joins the library; until then a test installs its doubles
// (tests/calc_double.h). A missing maker leaves the book without that object:
// no conditional formats to re-point, no names to end.
struct CalcHalfMakers {
  AreaGroupList* (*makeAreaGroups)(IQDataLayer* layer) = nullptr;
  NameTable* (*makeNameTable)(IQDataLayer* layer) = nullptr;
  // A book's area registry and change notifier, made by Initialize in this
  // order and deleted by Close.
  SheetStructure* (*makeSheetStructure)(IQDataLayer* layer, BookTables* tables) = nullptr;
  VarMgr* (*makeVarMgr)(const BookCalcArgs& args) = nullptr;
  // The book's formula converter, made after the change notifier.
  FormulaService* (*makeFormulaService)(const BookCalcArgs& args) = nullptr;
};
CalcHalfMakers& calcHalfMakers();

}  // namespace nyxcore
