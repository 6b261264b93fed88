#include "sheet/core/calc_ctrl.h"

#include <algorithm>
#include <new>

#include "sheet/core/cell_variable.h"
#include "sheet/core/var_mgr.h"

namespace nyxcore {

namespace {

inline DWORD flagsOf(CalcVariable* variable) { return variable->GetOperator()->GetFlags(variable); }
inline void setFlagsOf(CalcVariable* variable, DWORD flags) { variable->GetOperator()->SetFlags(variable, flags); }

// The queue handed to the change listener before a pass.
class QueueItems final : public CalcItemEnumerator {
 public:
  explicit QueueItems(const std::vector<CalcVariable*>* queue) : m_queue(queue) { Reset(); }
  void Reset() override {
    m_position = 0;
    skip();
  }
  void Next() override {
    if (m_position < m_queue->size()) ++m_position;
    skip();
  }
  CalcItem Current() override {
    return m_position < m_queue->size() ? reinterpret_cast<CalcItem>((*m_queue)[m_position]) : 0;
  }
  BYTE IsValid() override { return m_position < m_queue->size() ? 1 : 0; }
  CalcItemEnumerator* Clone() override { return new (std::nothrow) QueueItems(m_queue); }
  INT Delete() override {
    delete this;
    return 0;
  }

 private:
  void skip() {
    while (m_position < m_queue->size() && (*m_queue)[m_position] == nullptr) ++m_position;
  }
  const std::vector<CalcVariable*>* m_queue;
  std::size_t m_position = 0;
};

// Sets the calculating word for a scope.
struct CalculatingScope {
  BookCalcContextBase* context;
  explicit CalculatingScope(BookCalcContextBase* c) : context(c) {
    if (context != nullptr) context->calculating = 1;
  }
  ~CalculatingScope() {
    if (context != nullptr) context->calculating = 0;
  }
};

}  // namespace

DWORD& BookCalcCtrl::StateWord(CalcVariable* variable) {
  if (CellVariable* cell = CellVariable::Of(variable)) return cell->m_state;
  return *variable->GetOperator()->StateWordPtr(variable);
}

BookCalcCtrl::BookCalcCtrl(BookVarMgr* mgr, BookCalcContextBase* context, FormulaExecutor* executor,
                           IUnknown* hostBook)
    : m_pVarMgr(mgr), m_pContext(context), m_pExecutor(executor), m_pHostBook(hostBook) {}

BookCalcCtrl::~BookCalcCtrl() {
  for (WalkEntry& entry : m_stack) releaseEntry(entry);
  delete m_pCellOperator;
  delete m_pRegionOperator;
  delete m_pRegionOperator_A;
  delete m_pNameOperator;
  delete m_pCBROperator;
}

void BookCalcCtrl::CreateOperators(CellVarStore* cells, SheetStructure*, BookCalcContextBase* context) {
  auto* op = new CellOperator(cells, m_pVarMgr);
  op->setEvaluator(m_pExecutor, context);
  op->setRegionIndex(&m_pVarMgr->regions());
  m_pCellOperator = op;
}

void BookCalcCtrl::AdoptRegionOperators(VarOperator* plain, VarOperator* array) {
  delete m_pRegionOperator;
  delete m_pRegionOperator_A;
  m_pRegionOperator = plain;
  m_pRegionOperator_A = array;
}

void BookCalcCtrl::AdoptOperator(INT kind, VarOperator* op) {
  VarOperator** slot = kind == CVT_Name ? &m_pNameOperator : kind == CVT_CBR ? &m_pCBROperator : nullptr;
  if (slot == nullptr) {
    delete op;
    raise(E_INVALIDARG);
  }
  delete *slot;
  *slot = op;
}

VarOperator* BookCalcCtrl::GetOperator(INT kind) const {
  switch (kind) {
    case CVT_Cell:
      return m_pCellOperator;
    case CVT_Region:
      return m_pRegionOperator;
    case CVT_ArrayRegion:
      return m_pRegionOperator_A;
    case CVT_Name:
      return m_pNameOperator;
    case CVT_CBR:
      return m_pCBROperator;
    default:
      return nullptr;
  }
}

void BookCalcCtrl::LoadOptions(CalcSettingsSource* source) {
  if (source == nullptr) raise(E_INVALIDARG);
  INYX_CalcSettings* settings = nullptr;
  source->GetCalcSettings(&settings);
  if (settings == nullptr) return;
  DWORD flags = 0, limit = 0;
  BOOL iteration = FALSE;
  double change = 0.0;
  settings->GetCalcFlags(&flags);
  settings->GetMaxIterations(&limit);
  settings->GetIteration(&iteration);
  settings->GetMaxChange(&change);
  settings->Release();
  m_ccp.flags = flags;
  m_ccp.dwLoopLimit = iteration ? limit : 0;
  m_ccp.precision = change;
}

// --- Batches and marking -------------------------------------------------------

void BookCalcCtrl::requireOpen() const {
  if (m_nStatus != CCSTA_Normal && m_nStatus != CCSTA_Batch) raise(NYX_E_CALCSTATE);
}

void BookCalcCtrl::settle() {
  if (m_nStatus != CCSTA_Normal) return;
  NotifyQueued();
  Recalculate();
}

void BookCalcCtrl::BeginBatch() {
  if (!((m_nBatchLevel == 0 && m_nStatus == CCSTA_Normal) || (m_nBatchLevel >= 1 && m_nStatus == CCSTA_Batch)))
    raise(NYX_E_CALCSTATE);
  m_nStatus = CCSTA_Batch;
  ++m_nBatchLevel;
}

void BookCalcCtrl::EndBatch() {
  if (m_nBatchLevel < 1 || m_nStatus != CCSTA_Batch) raise(NYX_E_CALCSTATE);
  if (--m_nBatchLevel != 0) return;
  m_nStatus = CCSTA_Normal;
  NotifyQueued();
  Recalculate();
}

void BookCalcCtrl::EndBatchQuiet() {
  if (m_nBatchLevel > 0) --m_nBatchLevel;
  dropQueue();
  m_nStatus = CCSTA_Normal;
}

void BookCalcCtrl::Enqueue(CalcVariable* variable) {
  if ((StateWord(variable) & CCM_Queued) != 0) return;
  append(variable);
}

void BookCalcCtrl::append(CalcVariable* variable) {
  const std::size_t index = m_queue.size();
  m_queue.push_back(variable);
  ++m_queueLive;
  DWORD& word = StateWord(variable);
  word = (word & ~kCcmQueueIndex) | CCM_Queued | static_cast<DWORD>(std::min<std::size_t>(index, kCcmQueueIndex));
}

void BookCalcCtrl::dropQueue() {
  for (CalcVariable* variable : m_queue)
    if (variable != nullptr) StateWord(variable) &= ~(CCM_Queued | kCcmQueueIndex);
  m_queue.clear();
  m_queueLive = 0;
}

void BookCalcCtrl::Dequeue(CalcVariable* variable) {
  requireOpen();
  DWORD& word = StateWord(variable);
  if ((word & CCM_Queued) == 0) return;
  const std::size_t index = word & kCcmQueueIndex;
  if (index < m_queue.size() && m_queue[index] == variable) {
    m_queue[index] = nullptr;
  } else {
    auto found = std::find(m_queue.begin(), m_queue.end(), variable);
    if (found != m_queue.end()) *found = nullptr;
  }
  --m_queueLive;
  word &= ~(CCM_Queued | kCcmQueueIndex);
}

void BookCalcCtrl::MarkDirty(CalcVariable* variable) {
  requireOpen();
  Enqueue(variable);
  settle();
}

void BookCalcCtrl::CellChanged(SheetData* sheet, INT row, INT column) {
  CellChanged(m_pVarMgr->tables()->FindSheet(sheet), row, column);
}

void BookCalcCtrl::CellChanged(INT sheet, INT row, INT column) {
  requireOpen();
  if (CalcVariable* variable = m_pVarMgr->FindCellVar(0, sheet, row, column)) {
    requireOpen();
    Enqueue(variable);
    settle();
    return;
  }
  queueEach(m_pVarMgr->NewRegionsAtEnum(sheet, row, column));
  settle();
}

void BookCalcCtrl::queueEach(VarEnum* variables) {
  try {
    for (; variables->HasCurrent(); variables->MoveNext()) {
      requireOpen();
      Enqueue(variables->Current());
      settle();
    }
  } catch (...) {
    variables->Delete();
    throw;
  }
  variables->Delete();
}

void BookCalcCtrl::AreaChanged(const CellArea& area) {
  AreaBounds bounds;
  GetCellAreaBounds(area, &bounds);
  requireOpen();
  {
    CellWalker cells(m_pVarMgr->tables(), bounds);
    for (; cells.HasCurrent(); cells.MoveNext()) {
      requireOpen();
      Enqueue(cells.Current());
      settle();
    }
  }
  queueEach(m_pVarMgr->NewRegionsInEnum(bounds));
  settle();
}

void BookCalcCtrl::AreaRemoved(const CellArea& area) {
  requireOpen();
  AreaBounds bounds;
  GetCellAreaBounds(area, &bounds);
  // Region variables come with the region store; until then no region is
  // removed with the area.
  markCells(bounds);
  queueEach(m_pVarMgr->NewRegionsInEnum(bounds));
  settle();
}

void BookCalcCtrl::markCells(const AreaBounds& bounds) {
  struct Marker final : VarAction {
    BookCalcCtrl* ctrl;
    void Apply(CalcVariable* variable) override { ctrl->MarkDirty(variable); }
  } marker;
  marker.ctrl = this;
  FormulaCellVisitor(m_pVarMgr->tables(), bounds).Apply(&marker);
}

void BookCalcCtrl::VarRemoved(CalcVariable* variable) {
  requireOpen();
  m_pVarMgr->DropUprivers(variable);
  if (variable->GetOperator()->Retire(variable) == 2) {
    if (INYX_TransactionRecorder* listener = m_pVarMgr->listener())
      listener->RecordRemoved(reinterpret_cast<CalcItem>(variable));
  } else {
    Enqueue(variable);
  }
  settle();
}

void BookCalcCtrl::QueueAll(const std::vector<CalcItem>& items) {
  for (CalcItem item : items) {
    auto* variable = reinterpret_cast<CalcVariable*>(item);
    if (variable == nullptr) continue;
    append(variable);
  }
  Recalculate();
}

void BookCalcCtrl::CalculateNow() {
  const DWORD saved = m_ccp.flags;
  const bool manual = (saved & ccfoManual) != 0;
  if (manual) m_ccp.flags = (saved & ~(ccfoDisableQnR | ccfoFullRecalc | ccfoManual)) | ccfoDisableQnR | ccfoFullRecalc;
  bool entered = false;
  try {
    BeginBatch();
    entered = true;
    if ((m_ccp.flags & ccfoFullRecalc) != 0) {
      markCells(kWholeBook);
    }
  } catch (...) {
    m_ccp.flags = saved;
    if (entered) {
      --m_nBatchLevel;
      dropQueue();
      m_nStatus = CCSTA_Normal;
    }
    throw;
  }
  try {
    EndBatch();
  } catch (...) {
    m_ccp.flags = saved;
    throw;
  }
  m_ccp.flags = saved;
}

void BookCalcCtrl::NotifyQueued() {
  INYX_TransactionRecorder* listener = m_pVarMgr->listener();
  if (listener == nullptr) return;
  listener->RecordDirty(new (std::nothrow) QueueItems(&m_queue), this);
}

void BookCalcCtrl::ClearCycleMark(CalcVariable* variable) {
  if ((flagsOf(variable) & kVarInCycle) != 0) clearInCycle(variable);
}

void BookCalcCtrl::Forget(CalcVariable* variable) {
  BookCalcCtrl* owner = ownerOf(variable);
  if ((flagsOf(variable) & kVarInCycle) != 0) clearInCycle(variable);
  // The list is filtered lazily by flag; a dropped variable may be freed, so
  // its entry goes now.
  auto& cells = owner->m_inCycleCells;
  cells.erase(std::remove(cells.begin(), cells.end(), variable), cells.end());
}

bool BookCalcCtrl::workListsEmpty() const {
  return m_queue.empty() && m_ordered.empty() && m_stack.empty() && m_cyclic.empty() && m_volatileOrder.empty() &&
         m_cycleMarked.empty() && m_evaluating.empty() && m_cycleBase == -1;
}

// --- In-cycle flags --------------------------------------------------------------

BookCalcCtrl* BookCalcCtrl::ownerOf(CalcVariable* variable) {
  VarKeeper* keeper = variable->GetOperator()->GetVarMgr();
  BookCalcCtrl* owner = keeper != nullptr ? keeper->OwningController() : nullptr;
  return owner != nullptr ? owner : this;
}

void BookCalcCtrl::setInCycle(CalcVariable* variable) {
  setFlagsOf(variable, flagsOf(variable) | kVarInCycle);
  BookCalcCtrl* owner = ownerOf(variable);
  ++owner->m_cyclicCount;
  if (CellVariable::Of(variable) != nullptr) owner->m_inCycleCells.push_back(variable);
}

void BookCalcCtrl::clearInCycle(CalcVariable* variable) {
  setFlagsOf(variable, flagsOf(variable) & ~kVarInCycle);
  BookCalcCtrl* owner = ownerOf(variable);
  if (owner->m_cyclicCount > 0) --owner->m_cyclicCount;
}

void BookCalcCtrl::collectCycles() {
  auto collect = [this](BookCalcCtrl& ctrl) {
    if (ctrl.m_cyclicCount == 0) return;
    auto& cells = ctrl.m_inCycleCells;
    cells.erase(std::remove_if(cells.begin(), cells.end(),
                               [](CalcVariable* v) { return (flagsOf(v) & kVarInCycle) == 0; }),
                cells.end());
    std::sort(cells.begin(), cells.end(), [](CalcVariable* a, CalcVariable* b) {
      const CellVariable* x = CellVariable::Of(a);
      const CellVariable* y = CellVariable::Of(b);
      if (x->span() != y->span()) return x->span() < y->span();
      if (x->row() != y->row()) return x->row() < y->row();
      if (x->column() != y->column()) return x->column() < y->column();
      return a < b;
    });
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    m_cyclic.insert(m_cyclic.end(), cells.begin(), cells.end());
  };
  CalcBookList* books = m_pVarMgr->books();
  if (books == nullptr) {
    collect(*this);
    return;
  }
  // A book not (or not yet) in the list still collects its own cycles.
  bool own = false;
  const INT count = books->BookCount();
  for (INT i = 0; i < count; ++i)
    if (BookVarMgr* mgr = books->BookVarMgrAt(i)) {
      own = own || mgr == m_pVarMgr;
      collect(mgr->controller());
    }
  if (!own) collect(*this);
}

// --- Work stack ---------------------------------------------------------------------

void BookCalcCtrl::push(CalcVariable* variable, bool down) {
  WalkEntry entry{variable, nullptr, nullptr, 0, 0};
  CellVariable* cell = CellVariable::Of(variable);
  VarEnum* regions = nullptr;
  if (cell != nullptr && !m_pVarMgr->regions().empty())
    regions = static_cast<CellOperator*>(m_pCellOperator)->NewRegionPart(cell, down);
  if (cell != nullptr && regions == nullptr) {
    entry.list = down ? cell->downrivers() : cell->uprivers();
    entry.len = entry.list != nullptr ? entry.list->size() : 0;
  } else if (cell != nullptr) {
    entry.e = new TwoPartEnum(new RiverListEnum(down ? cell->downrivers() : cell->uprivers()), regions);
  } else if (down) {
    variable->GetOperator()->EnumDownrivers(variable, &entry.e);
  } else {
    variable->GetOperator()->EnumUprivers(variable, &entry.e);
  }
  try {
    m_stack.push_back(entry);
  } catch (...) {
    releaseEntry(entry);
    raise(E_OUTOFMEMORY);
  }
}

CalcVariable* BookCalcCtrl::currentOf(WalkEntry& entry) {
  if (entry.e != nullptr) return entry.e->HasCurrent() ? entry.e->Current() : nullptr;
  return entry.pos < entry.len ? entry.list->at(entry.pos) : nullptr;
}

void BookCalcCtrl::advance(WalkEntry& entry) {
  if (entry.e != nullptr)
    entry.e->MoveNext();
  else
    ++entry.pos;
}

void BookCalcCtrl::resetEntry(WalkEntry& entry) {
  if (entry.e != nullptr) {
    entry.e->Reset();
    return;
  }
  entry.pos = 0;
  entry.len = entry.list != nullptr ? entry.list->size() : 0;
}

void BookCalcCtrl::releaseEntry(WalkEntry& entry) {
  if (entry.e != nullptr) entry.e->Delete();
  entry.e = nullptr;
}

// --- The pass ---------------------------------------------------------------------

void BookCalcCtrl::calculate(CalcVariable* variable, double* change) {
  if (change != nullptr) *change = 0.0;  // a variable that writes nothing changed nothing
  if (m_observer != nullptr) m_observer->Calculating(variable);
  variable->GetOperator()->Calculate(variable, change);
}

void BookCalcCtrl::Recalculate() {
  if ((m_ccp.flags & ccfoManual) != 0) return;
  try {
    m_pVarMgr->RebuildContainerCaches();
    m_nStatus = CCSTA_Recalc;
    Prepare();
    OrderQueue();
    OrderVolatile();
    UpdateFlags();
    CalcOrdered();
    CalcVolatile();
    IterateCycles();
  } catch (...) {
    recover();
    throw;
  }
  m_nStatus = CCSTA_Normal;
}

void BookCalcCtrl::recover() {
  auto rest = [](CalcVariable* variable) {
    if (variable != nullptr) StateWord(variable) &= CCM_Invalidated;
  };
  for (CalcVariable* v : m_queue) rest(v);
  for (CalcVariable* v : m_ordered) rest(v);
  for (WalkEntry& entry : m_stack) {
    rest(entry.var);
    releaseEntry(entry);
  }
  for (CalcVariable* v : m_cyclic) rest(v);
  for (CalcVariable* v : m_volatileOrder) rest(v);
  for (CalcVariable* v : m_evaluating) rest(v);
  for (CalcVariable* v : m_pVarMgr->volatileList()) rest(v);
  for (CalcVariable* v : m_cycleMarked) {
    rest(v);
    try {
      clearInCycle(v);
    } catch (...) {
    }
  }
  m_queue.clear();
  m_queueLive = 0;
  m_ordered.clear();
  m_stack.clear();
  m_cyclic.clear();
  m_volatileOrder.clear();
  m_cycleMarked.clear();
  m_evaluating.clear();
  m_cycleBase = -1;
  m_nStatus = CCSTA_Normal;
  if (m_pContext != nullptr) m_pContext->calculating = 0;
}

void BookCalcCtrl::Prepare() {
  m_ordered.clear();
  for (WalkEntry& entry : m_stack) releaseEntry(entry);
  m_stack.clear();
  m_cycleBase = -1;
  m_cyclic.clear();
  m_volatileOrder.clear();
  for (CalcVariable* variable : m_pVarMgr->volatileList()) StateWord(variable) |= CCM_VolatileMark;
  collectCycles();
  for (CalcVariable* variable : m_cyclic) Enqueue(variable);
  m_cyclic.clear();
}

void BookCalcCtrl::OrderQueue() {
  for (std::size_t i = 0; i < m_queue.size(); ++i) {
    CalcVariable* variable = m_queue[i];
    if (variable == nullptr) continue;
    DWORD& word = StateWord(variable);
    word &= ~(CCM_Queued | kCcmQueueIndex);
    if ((word & (CCM_Cyclic | CCM_VolatileMark)) == 0 && ((word & CCM_Ordered) == 0 || m_cycleBase != -1)) {
      push(variable, true);
      StateWord(variable) |= CCM_OnStack;
      WalkDownrivers(0);
    }
  }
  m_queue.clear();
  m_queueLive = 0;
}

void BookCalcCtrl::OrderVolatile() {
  for (CalcVariable* variable : m_pVarMgr->volatileList()) {
    const DWORD word = StateWord(variable);
    if ((word & CCM_Cyclic) == 0 && ((word & CCM_VolatileOrdered) == 0 || m_cycleBase != -1)) {
      push(variable, true);
      StateWord(variable) |= CCM_OnStack;
      WalkDownrivers(1);
    }
  }
}

void BookCalcCtrl::WalkDownrivers(INT mode) {
  const DWORD marker = mode == 0 ? CCM_Ordered : CCM_VolatileOrdered;
  const DWORD skip = mode == 0 ? (CCM_Cyclic | CCM_VolatileMark) : CCM_Cyclic;
  std::vector<CalcVariable*>& output = mode == 0 ? m_ordered : m_volatileOrder;
  auto admissible = [&](DWORD word) { return (word & skip) == 0 && ((word & marker) == 0 || m_cycleBase != -1); };
  while (!m_stack.empty()) {
    WalkEntry& top = m_stack.back();
    CalcVariable* next = currentOf(top);
    if (next == nullptr) {
      WalkEntry entry = top;
      m_stack.pop_back();
      DWORD& word = StateWord(entry.var);
      if (admissible(word)) {
        if (m_cycleBase == -1) {
          output.push_back(entry.var);
          word |= marker;
        } else {
          m_cyclic.push_back(entry.var);
          word |= CCM_Cyclic;
          if (m_cycleBase >= static_cast<INT>(m_stack.size())) m_cycleBase = -1;
        }
      }
      word &= ~CCM_OnStack;
      releaseEntry(entry);
      continue;
    }
    advance(top);
    DWORD& word = StateWord(next);
    if ((word & CCM_OnStack) != 0) {
      INT at = 0;
      while (m_stack[static_cast<std::size_t>(at)].var != next) ++at;
      if (m_cycleBase != -1 && at >= m_cycleBase) continue;
      if (m_cycleBase == -1)
        for (INT j = 0; j < at; ++j) StateWord(m_stack[static_cast<std::size_t>(j)].var) |= CCM_Eager;
      m_cycleBase = at;
      resetEntry(m_stack[static_cast<std::size_t>(at)]);
      while (static_cast<INT>(m_stack.size()) > at + 1) {
        WalkEntry& above = m_stack.back();
        StateWord(above.var) &= ~CCM_OnStack;
        releaseEntry(above);
        m_stack.pop_back();
      }
      continue;
    }
    if (admissible(word)) {
      push(next, true);
      StateWord(next) |= CCM_OnStack;
    } else if ((word & (CCM_Cyclic | CCM_Eager)) != 0) {
      for (CalcVariable* earlier : output) StateWord(earlier) |= CCM_Eager;
    }
  }
}

void BookCalcCtrl::UpdateFlags() {
  for (auto it = m_ordered.rbegin(); it != m_ordered.rend(); ++it) {
    CalcVariable* variable = *it;
    const DWORD word = StateWord(variable);
    const DWORD flags = flagsOf(variable);
    if ((word & CCM_Cyclic) == 0 && (flags & kVarInCycle) != 0) clearInCycle(variable);
    if ((word & CCM_VolatileOrdered) == 0 && (flags & kVarFromVolatile) != 0)
      setFlagsOf(variable, flagsOf(variable) & ~kVarFromVolatile);
  }
  for (auto it = m_cyclic.rbegin(); it != m_cyclic.rend(); ++it) {
    CalcVariable* variable = *it;
    StateWord(variable) &= ~CCM_Eager;
    if ((flagsOf(variable) & kVarInCycle) == 0) setInCycle(variable);
  }
  for (auto it = m_volatileOrder.rbegin(); it != m_volatileOrder.rend(); ++it) {
    const DWORD flags = flagsOf(*it);
    if ((flags & kVarFromVolatile) == 0) setFlagsOf(*it, flags | kVarFromVolatile);
  }
}

void BookCalcCtrl::CalcOrdered() {
  CalculatingScope scope(m_pContext);
  const bool atOnce = (m_ccp.flags & ccfoDisableQnR) != 0;
  for (std::size_t i = m_ordered.size(); i-- > 0;) {
    CalcVariable* variable = m_ordered[i];
    const DWORD word = StateWord(variable);
    if ((word & (CCM_Cyclic | CCM_VolatileOrdered)) == 0) {
      if (atOnce || (word & CCM_Eager) != 0)
        calculate(variable, nullptr);
      else
        StateWord(variable) |= CCM_Invalidated;
    }
    StateWord(variable) &= ~(CCM_Ordered | CCM_Eager);
  }
  m_ordered.clear();
}

void BookCalcCtrl::CalcVolatile() {
  for (CalcVariable* variable : m_volatileOrder) {
    DWORD& word = StateWord(variable);
    if ((word & CCM_Cyclic) == 0) word |= CCM_Invalidated;
    word &= ~(CCM_VolatileOrdered | CCM_Eager);
  }
  for (CalcVariable* variable : m_pVarMgr->volatileList()) StateWord(variable) &= ~CCM_VolatileMark;
  m_nStatus = CCSTA_VolatilePass;
  for (std::size_t i = m_volatileOrder.size(); i-- > 0;) {
    CalcVariable* variable = m_volatileOrder[i];
    if ((StateWord(variable) & CCM_Cyclic) == 0) EnsureCalculated(variable);
  }
  m_volatileOrder.clear();
  m_nStatus = CCSTA_Recalc;
}

void BookCalcCtrl::IterateCycles() {
  for (CalcVariable* variable : m_cyclic) StateWord(variable) &= ~CCM_Cyclic;
  m_cyclic.clear();
  collectCycles();
  if (m_cyclic.empty()) return;
  m_nStatus = CCSTA_Iterate;
  if (m_ccp.dwLoopLimit != 0) {
    DWORD iterations = 0;
    for (;;) {
      double largest = 0.0;
      for (CalcVariable* variable : m_cyclic) {
        double change = 0.0;
        calculate(variable, &change);
        if (dbl_gt(&change, &largest)) largest = change;
      }
      if (dbl_le(&largest, &m_ccp.precision)) break;
      if (++iterations >= m_ccp.dwLoopLimit) break;
    }
  }
  m_cyclic.clear();
  ClearCycleMarks();
  m_nStatus = CCSTA_Recalc;
}

void BookCalcCtrl::ClearCycleMarks() {
  for (CalcVariable* variable : m_cycleMarked) clearInCycle(variable);
  m_cycleMarked.clear();
}

// --- Reads --------------------------------------------------------------------------

void BookCalcCtrl::EnsureCalculated(CalcVariable* variable) {
  if (variable == nullptr) raise(NYX_E_NOVARIABLE);
  const DWORD flags = flagsOf(variable);
  if ((flags & kVarInCycle) != 0) {
    switch (m_nStatus) {
      case CCSTA_Normal:
      case CCSTA_Iterate:
        return;
      case CCSTA_VolatileNested:
        m_nStatus = CCSTA_VolatileCycle;
        MarkCycle();
        m_nStatus = CCSTA_VolatileNested;
        return;
      default:
        raise(NYX_E_CALCSTATE);
    }
  }
  if ((StateWord(variable) & CCM_Invalidated) == 0) return;
  if ((flags & kVarFromVolatile) != 0) {
    if (m_nStatus == CCSTA_VolatilePass) {
      m_nStatus = CCSTA_VolatileNested;
      CalcGuarded(variable);
      m_nStatus = CCSTA_VolatilePass;
    } else if (m_nStatus == CCSTA_VolatileNested) {
      CalcGuarded(variable);
    } else {
      raise(NYX_E_CALCSTATE);
    }
    return;
  }
  switch (m_nStatus) {
    case CCSTA_Normal: {
      m_nStatus = CCSTA_Query;
      try {
        CalculatingScope scope(m_pContext);
        CalcWithPrecedents(variable);
      } catch (...) {
        recover();
        throw;
      }
      m_nStatus = CCSTA_Normal;
      return;
    }
    case CCSTA_Iterate:
      m_nStatus = CCSTA_IterateQuery;
      CalcWithPrecedents(variable);
      m_nStatus = CCSTA_Iterate;
      return;
    case CCSTA_VolatileNested:
      m_nStatus = CCSTA_VolatileQuery;
      CalcWithPrecedents(variable);
      m_nStatus = CCSTA_VolatileNested;
      return;
    default:
      raise(NYX_E_CALCSTATE);
  }
}

void BookCalcCtrl::CalcGuarded(CalcVariable* variable) {
  if ((StateWord(variable) & CCM_Evaluating) != 0) {
    MarkCycle();
    return;
  }
  StateWord(variable) |= CCM_Evaluating;
  m_evaluating.push_back(variable);
  calculate(variable, nullptr);
  StateWord(variable) &= ~(CCM_Invalidated | CCM_Evaluating);
  m_evaluating.pop_back();
}

void BookCalcCtrl::CalcWithPrecedents(CalcVariable* variable) {
  if (!m_ordered.empty() || !m_stack.empty()) return;
  push(variable, false);
  StateWord(variable) |= CCM_OnStack;
  OrderPrecedents();
  for (std::size_t i = 0; i < m_ordered.size(); ++i) {
    CalcVariable* ordered = m_ordered[i];
    calculate(ordered, nullptr);
    StateWord(ordered) &= ~(CCM_Ordered | CCM_Invalidated);
  }
  m_ordered.clear();
}

void BookCalcCtrl::OrderPrecedents() {
  while (!m_stack.empty()) {
    WalkEntry& top = m_stack.back();
    if (CalcVariable* next = currentOf(top)) {
      advance(top);
      const DWORD word = StateWord(next);
      if ((word & CCM_Invalidated) != 0 && (word & (CCM_OnStack | CCM_Ordered)) == 0) {
        push(next, false);
        StateWord(next) |= CCM_OnStack;
      }
      continue;
    }
    WalkEntry entry = top;
    m_stack.pop_back();
    DWORD& word = StateWord(entry.var);
    word = (word | CCM_Ordered) & ~CCM_OnStack;
    m_ordered.push_back(entry.var);
    releaseEntry(entry);
  }
}

void BookCalcCtrl::MarkCycle() {
  for (CalcVariable* variable : m_evaluating) {
    if ((flagsOf(variable) & kVarInCycle) != 0) break;
    setInCycle(variable);
    StateWord(variable) |= CCM_Cyclic;
    m_cyclic.push_back(variable);
    m_cycleMarked.push_back(variable);
  }
}

}  // namespace nyxcore
