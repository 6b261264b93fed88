#pragma once

// BookCalcCtrl: a book's calculation controller. It keeps the status, the
// batch depth, the queue of variables changed since the last pass and the
// work lists of the pass; it decides when and in which order variables are
// calculated, lazily (CCM_Invalidated, calculated on read) or at once, and
// iterates circular references.
//
// Invariants:
//  1. At rest the batch level is 0, the status CCSTA_Normal, every work list
//     empty, the calculating word 0, and only CCM_Invalidated may be set in a
//     variable's state word. An exception leaving a pass restores this rest
//     state (keeping CCM_Invalidated) before it leaves the controller.
//  2. CCM_* bits give O(1) membership of every list. A queued variable keeps
//     its queue index in the low 23 bits of its state word, so Dequeue only
//     clears the slot; OrderQueue skips cleared slots.
//  3. The walks are iterative over one reused work stack; a cell variable's
//     cursor lives inline in its stack entry (no enumerator object), other
//     kinds use their operator's enumerator.
//  4. Each controller keeps the cell variables it flagged in-cycle in a list,
//     collected in (sheet span, row, column) order; no pass scans the cells.
//  5. Every Calculate that asks for a change report gets 0.0 written first,
//     so a variable that writes nothing (detached, dropped) reports no change.

#include <vector>

#include "sheet/core/calc_services.h"
#include "sheet/core/calc_variable.h"
#include "sheet/core/cell_area.h"

namespace nyxcore {

class BookVarMgr;
class FormulaExecutor;
class CellVarStore;

// The calculation state word (dwCCM).
inline constexpr DWORD CCM_Queued = 0x80000000;
inline constexpr DWORD CCM_OnStack = 0x40000000;
inline constexpr DWORD CCM_Ordered = 0x20000000;
inline constexpr DWORD CCM_Cyclic = 0x10000000;
inline constexpr DWORD CCM_VolatileMark = 0x08000000;
inline constexpr DWORD CCM_VolatileOrdered = 0x04000000;
inline constexpr DWORD CCM_Eager = 0x02000000;
inline constexpr DWORD CCM_Evaluating = 0x01000000;
inline constexpr DWORD CCM_Invalidated = 0x00800000;
inline constexpr DWORD kCcmQueueIndex = 0x007FFFFF;

enum CalcStatus : INT {
  CCSTA_Normal = 0,
  CCSTA_Batch = 1,
  CCSTA_Recalc = 2,
  CCSTA_Query = 3,
  CCSTA_VolatilePass = 4,
  CCSTA_Iterate = 5,
  CCSTA_VolatileNested = 6,
  CCSTA_VolatileQuery = 7,
  CCSTA_VolatileCycle = 8,
  CCSTA_IterateQuery = 9,
};

inline constexpr DWORD ccfoDisableQnR = 0x1;
inline constexpr DWORD ccfoFullRecalc = 0x2;
inline constexpr DWORD ccfoManual = 0x4;

struct CalcParams {
  DWORD flags = 0;
  DWORD dwLoopLimit = 100;
  double precision = 0.01;
};

// The calculation settings object of the application.
struct INYX_CalcSettings : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetIteration(BOOL* enabled) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCalcFlags(DWORD* flags) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetMaxIterations(DWORD* count) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetMaxChange(double* change) = 0;

 protected:
  ~INYX_CalcSettings() = default;
};

// Where LoadOptions finds the settings (the core application): a reference
// for the caller, or null.
class CalcSettingsSource {
 public:
  virtual HRESULT GetCalcSettings(INYX_CalcSettings** settings) = 0;

 protected:
  ~CalcSettingsSource() = default;
};

// Told of every variable the controller calculates (tests, diagnostics).
class CalcObserver {
 public:
  virtual void Calculating(CalcVariable* variable) = 0;

 protected:
  ~CalcObserver() = default;
};

// The part of the context the controller writes: 1 while it evaluates
// variables whose precedents it ordered itself.
class BookCalcContextBase : public INYX_BookCalcContext {
 public:
  LONG calculating = 0;
};

class BookCalcCtrl final : public CalcCtrl {
 public:
  BookCalcCtrl(BookVarMgr* mgr, BookCalcContextBase* context, FormulaExecutor* executor, IUnknown* hostBook);
  ~BookCalcCtrl() override;
  BookCalcCtrl(const BookCalcCtrl&) = delete;
  BookCalcCtrl& operator=(const BookCalcCtrl&) = delete;

  // Makes the cell operator over the book's cell store; the manager hands
  // over the operators of kinds 2 to 5 when it has made their stores.
  void CreateOperators(CellVarStore* cells, SheetStructure* structure, BookCalcContextBase* context);
  VarOperator* GetOperator(INT kind) const;
  // Takes over the operators of kinds 2 and 3.
  void AdoptRegionOperators(VarOperator* plain, VarOperator* array);
  // Takes over the operator of kind 4 or 5.
  void AdoptOperator(INT kind, VarOperator* op);

  void LoadOptions(CalcSettingsSource* source);
  CalcParams& params() { return m_ccp; }

  // --- Batches and marking (CalcCtrl) -----------------------------------
  void BeginBatch() override;
  void EndBatch() override;
  void EndBatchQuiet();
  void CalculateNow() override;
  void CellChanged(SheetData* sheet, INT row, INT column) override;
  void CellChanged(INT sheet, INT row, INT column);
  void AreaChanged(const CellArea& area) override;
  void AreaRemoved(const CellArea& area) override;
  void QueueAll(const std::vector<CalcItem>& items) override;
  void AdoptHost(INYX_CoreApplication* application) override { m_application = application; }

  void Enqueue(CalcVariable* variable);
  void Dequeue(CalcVariable* variable);
  void MarkDirty(CalcVariable* variable);
  void VarRemoved(CalcVariable* variable);
  void ClearCycleMark(CalcVariable* variable);
  void NotifyQueued();

  // --- The pass and reads ----------------------------------------------
  void Recalculate();
  void EnsureCalculated(CalcVariable* variable);

  // Takes a dropped variable (already dequeued) out of its in-cycle state
  // and its controller's in-cycle list.
  void Forget(CalcVariable* variable);

  // --- State, for the book and for tests --------------------------------
  INT status() const { return m_nStatus; }
  INT batchLevel() const { return m_nBatchLevel; }
  INT cyclicCount() const { return m_cyclicCount; }
  // Live queue entries (dequeued slots not counted).
  INT queuedCount() const { return m_queueLive; }
  bool workListsEmpty() const;
  LONG calculatingWord() const { return m_pContext != nullptr ? m_pContext->calculating : 0; }
  void setObserver(CalcObserver* observer) { m_observer = observer; }
  static DWORD& StateWord(CalcVariable* variable);

 private:
  struct WalkEntry {
    CalcVariable* var;
    VarEnum* e;              // null: the inline cursor below
    const LinkVector* list;
    INT pos;
    INT len;
  };

  void requireOpen() const;
  void settle();
  // Appends to the queue with CCM_Queued and the index (no check).
  void append(CalcVariable* variable);
  // Empties the queue, clearing CCM_Queued.
  void dropQueue();
  // Open status, Enqueue, settle for each; deletes the walk.
  void queueEach(VarEnum* variables);
  // MarkDirty on every cell variable of the bounds.
  void markCells(const AreaBounds& bounds);
  void calculate(CalcVariable* variable, double* change);

  // Work stack.
  void push(CalcVariable* variable, bool down);
  CalcVariable* currentOf(WalkEntry& entry);
  void advance(WalkEntry& entry);
  void resetEntry(WalkEntry& entry);
  void releaseEntry(WalkEntry& entry);

  // Pass steps.
  void Prepare();
  void OrderQueue();
  void OrderVolatile();
  void WalkDownrivers(INT mode);
  void UpdateFlags();
  void CalcOrdered();
  void CalcVolatile();
  void IterateCycles();
  void CalcGuarded(CalcVariable* variable);
  void CalcWithPrecedents(CalcVariable* variable);
  void OrderPrecedents();
  void MarkCycle();
  void ClearCycleMarks();
  void collectCycles();
  void recover();

  // In-cycle flag with the owning controller's count and list.
  BookCalcCtrl* ownerOf(CalcVariable* variable);
  void setInCycle(CalcVariable* variable);
  void clearInCycle(CalcVariable* variable);

  BookVarMgr* m_pVarMgr;
  INT m_nBatchLevel = 0;
  VarOperator* m_pCellOperator = nullptr;
  VarOperator* m_pRegionOperator = nullptr;
  VarOperator* m_pRegionOperator_A = nullptr;
  VarOperator* m_pNameOperator = nullptr;
  VarOperator* m_pCBROperator = nullptr;
  INT m_nStatus = CCSTA_Normal;
  BookCalcContextBase* m_pContext;
  FormulaExecutor* m_pExecutor;
  IUnknown* m_pHostBook;
  CalcParams m_ccp;
  INYX_CoreApplication* m_application = nullptr;
  CalcObserver* m_observer = nullptr;

  std::vector<CalcVariable*> m_queue;
  INT m_queueLive = 0;
  std::vector<CalcVariable*> m_ordered;
  std::vector<WalkEntry> m_stack;
  INT m_cycleBase = -1;
  INT m_cyclicCount = 0;
  std::vector<CalcVariable*> m_cyclic;
  std::vector<CalcVariable*> m_volatileOrder;
  std::vector<CalcVariable*> m_cycleMarked;
  std::vector<CalcVariable*> m_evaluating;
  std::vector<CalcVariable*> m_inCycleCells;
};

}  // namespace nyxcore
