#include "sheet/core/region_variable.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

#include "sheet/core/calc_ctrl.h"
#include "sheet/core/calc_walkers.h"
#include "sheet/core/cell_grid.h"
#include "sheet/core/formula_executor.h"
#include "sheet/core/formula_results.h"
#include "sheet/core/var_mgr.h"

namespace nyxcore {

namespace {

constexpr SlotKind kRegionKinds[8] = {SlotKind::Plain, SlotKind::Plain,   SlotKind::Plain,   SlotKind::Plain,
                                      SlotKind::Plain, SlotKind::Counted, SlotKind::Counted, SlotKind::Plain};
constexpr INT_PTR kRegionDefaults[8] = {0, 0, 0, 0, 0, 0, 0, 0};
constexpr SlotLayout kRegionLayout = {8, kRegionKinds, kRegionDefaults};

// The three leading words, as for every variable (invariant 1): the state
// word stays outside, so undo never brings back a queued mark.
constexpr DWORD kRegionExtent = sizeof(SlotRecord) + sizeof(void*);

inline UINT u(INT value) { return static_cast<UINT>(value); }

bool sameBounds(const AreaBounds& a, const AreaBounds& b) { return AreaEquals(a, b); }

}  // namespace

// --- RegionVariable ------------------------------------------------------------

HRESULT copyRegionVariable(void* destination, void* source) {
  auto* from = static_cast<RegionVariable*>(static_cast<SlotRecord*>(source));
  auto* to = new (destination) RegionVariable();
  if (!to->copyValues(*from)) return E_OUTOFMEMORY;
  to->m_kind = from->m_kind;
  to->m_state = from->m_state;
  to->m_store = from->m_store;
  to->m_formula = from->m_formula;
  if (to->m_formula != nullptr) to->m_formula->AddRef();
  return S_OK;
}

HRESULT RegionVariable::GetAtomClassInfo(AtomClassInfo* info) {
  if (info == nullptr) return E_POINTER;
  *info = {sizeof(RegionVariable), kRegionExtent, 0, &copyRegionVariable};
  return S_OK;
}

HRESULT RegionVariable::DestroyAtom() {
  if (m_formula != nullptr) {
    m_formula->Release();
    m_formula = nullptr;
  }
  return SlotRecord::DestroyAtom();
}

RegionVariable* RegionVariable::Create(void* owner, bool isArray) {
  void* payload = AllocateAtomBeside(sizeof(RegionVariable) + sizeof(INT_PTR) * (kRegionLayout.count + 1), owner);
  auto* variable = new (payload) RegionVariable();
  variable->fillDefaults(kRegionLayout, static_cast<unsigned char*>(payload) + sizeof(RegionVariable));
  variable->m_kind = isArray ? CVT_ArrayRegion : CVT_Region;
  return variable;
}

RegionVariable* RegionVariable::Of(CalcVariable* variable) {
  if (variable == nullptr) return nullptr;
  const INT kind = variable->GetVarType();
  if (kind != CVT_Region && kind != CVT_ArrayRegion) return nullptr;
  return static_cast<RegionVariable*>(variable);
}

VarOperator* RegionVariable::GetOperator() {
  if (m_store == nullptr) return nullptr;
  return isArray() ? m_store->arrayOperator() : m_store->plainOperator();
}

void RegionVariable::SetFormula(IExecTokenVector* tokens) {
  if (tokens != nullptr) tokens->AddRef();
  if (m_formula != nullptr) m_formula->Release();
  m_formula = tokens;
}

// --- RegionLists ---------------------------------------------------------------

RegionLists::RegionLists(IQDataLayer* layer) : m_plain(AtomVector::Create(layer)), m_array(nullptr) {
  try {
    m_array = AtomVector::Create(layer);
  } catch (...) {
    m_plain->Release();
    throw;
  }
}

RegionLists::~RegionLists() {
  m_plain->Release();
  m_array->Release();
}

bool RegionLists::SpanSheets(INT span, INT* firstSheet, INT* lastSheet) const {
  INT book = 0;
  if (m_map != nullptr && m_map->BookSheetsOfSpan(span, &book, firstSheet, lastSheet)) return true;
  if (span < 0 || static_cast<std::size_t>(span) >= m_spans.size()) return false;
  *firstSheet = m_spans[static_cast<std::size_t>(span)].first;
  *lastSheet = m_spans[static_cast<std::size_t>(span)].second;
  return true;
}

INT RegionLists::FindOrAddSpan(INT firstSheet, INT lastSheet) {
  if (m_map != nullptr) {
    const INT span = m_map->SpanOfBookSheets(0, firstSheet, lastSheet);
    if (span >= 0) return span;
  }
  const std::pair<INT, INT> key{firstSheet, lastSheet};
  auto found = std::find(m_spans.begin(), m_spans.end(), key);
  if (found != m_spans.end()) return static_cast<INT>(found - m_spans.begin());
  m_spans.push_back(key);
  return static_cast<INT>(m_spans.size() - 1);
}

bool RegionLists::BoundsOf(const RegionVariable* region, AreaBounds* bounds) const {
  INT first = -1, last = -1;
  if (!SpanSheets(region->span(), &first, &last)) return false;
  *bounds = AreaBounds{first, last, region->firstRow(), region->lastRow(), region->firstColumn(), region->lastColumn()};
  return true;
}

INT RegionLists::FindRegion(const AreaBounds& bounds, bool isArray) const {
  const AtomVector* items = list(isArray);
  for (INT i = 0; i < items->size(); ++i) {
    AreaBounds have{};
    auto* region = static_cast<RegionVariable*>(static_cast<SlotRecord*>(items->at(i)));
    if (region != nullptr && BoundsOf(region, &have) && sameBounds(have, bounds)) return i;
  }
  return -1;
}

RegionVariable* RegionLists::GetRegion(INT index, bool isArray) const {
  return static_cast<RegionVariable*>(static_cast<SlotRecord*>(list(isArray)->at(index)));
}

RegionVariable* RegionLists::CreateRegion(const AreaBounds& bounds, bool isArray, RegionVarStore* store) {
  AtomVector* items = list(isArray);
  RegionVariable* region = RegionVariable::Create(static_cast<void*>(items), isArray);
  AtomHold made(static_cast<SlotRecord*>(region));  // the list takes its own reference
  region->m_store = store;
  region->writeWord(RegionVariable::kSpan, FindOrAddSpan(bounds.firstSheet, bounds.lastSheet));
  region->writeWord(RegionVariable::kFirstRow, bounds.firstRow);
  region->writeWord(RegionVariable::kFirstColumn, bounds.firstColumn);
  region->writeWord(RegionVariable::kLastRow, bounds.lastRow);
  region->writeWord(RegionVariable::kLastColumn, bounds.lastColumn);
  const INT count = items->size();
  items->SizeFor(count + 1, count + 1);
  items->set(count, static_cast<SlotRecord*>(region));
  return region;
}

void RegionLists::RemoveRegionAt(INT index, bool isArray) {
  AtomVector* items = list(isArray);
  if (index < 0 || index >= items->size()) return;
  items->erase(index, 1);
}

bool RegionLists::RemoveRegion(RegionVariable* region) {
  AtomVector* items = list(region->isArray());
  IQmxAtom* atom = static_cast<SlotRecord*>(region);
  for (INT i = 0; i < items->size(); ++i)
    if (items->at(i) == atom) {
      items->erase(i, 1);
      return true;
    }
  return false;
}

void RegionLists::CollectArrayRegionsAt(INT sheet, INT row, INT column, std::vector<INT>* out) const {
  for (INT i = 0; i < m_array->size(); ++i) {
    AreaBounds b{};
    if (!BoundsOf(GetRegion(i, true), &b)) continue;
    if (u(b.firstSheet) <= u(sheet) && u(sheet) <= u(b.lastSheet) && u(b.firstRow) <= u(row) &&
        u(row) <= u(b.lastRow) && u(b.firstColumn) <= u(column) && u(column) <= u(b.lastColumn))
      out->push_back(i);
  }
}

void RegionLists::CollectArrayRegionsIn(const AreaBounds& bounds, bool partial, std::vector<INT>* out) const {
  for (INT i = 0; i < m_array->size(); ++i) {
    AreaBounds b{};
    if (!BoundsOf(GetRegion(i, true), &b) || !AreaIntersects(b, bounds)) continue;
    if (partial && AreaContains(bounds, b)) continue;
    out->push_back(i);
  }
}

// --- RegionVarStore ------------------------------------------------------------

RegionVarStore::RegionVarStore(BookVarMgr* mgr, IQDataLayer* layer, RegionIndex* index)
    : m_mgr(mgr), m_lists(layer), m_index(index) {
  m_index->setBoundsReader(&RegionVarStore::ReadBounds);
  m_index->setSource(this);
  noteOwnChange();
}

RegionVarStore::~RegionVarStore() {
  m_index->setSource(nullptr);
  m_index->Assign({}, {});
}

bool RegionVarStore::ReadBounds(CalcVariable* variable, AreaBounds* bounds) {
  RegionVariable* region = RegionVariable::Of(variable);
  if (region == nullptr || region->m_store == nullptr) return false;
  return region->m_store->BoundsOf(region, bounds);
}

bool RegionVarStore::BoundsOf(CalcVariable* variable, AreaBounds* bounds) const {
  RegionVariable* region = RegionVariable::Of(variable);
  if (region == nullptr || (region->flags() & (kVarDetached | kVarDropped)) != 0) return false;
  return m_lists.BoundsOf(region, bounds);
}

void RegionVarStore::noteOwnChange() {
  for (int i = 0; i < 2; ++i) {
    m_seenBegin[i] = m_lists.list(i == 1)->data();
    m_seenSize[i] = m_lists.list(i == 1)->size();
  }
}

void RegionVarStore::Refresh(RegionIndex& index) {
  bool same = true;
  for (int i = 0; i < 2; ++i)
    same = same && m_seenBegin[i] == m_lists.list(i == 1)->data() && m_seenSize[i] == m_lists.list(i == 1)->size();
  if (same) return;
  std::vector<CalcVariable*> orders[2];
  for (int i = 0; i < 2; ++i) {
    const AtomVector* items = m_lists.list(i == 1);
    for (INT k = 0; k < items->size(); ++k)
      if (RegionVariable* region = m_lists.GetRegion(k, i == 1)) orders[i].push_back(region);
  }
  index.Assign(orders[0], orders[1]);
  noteOwnChange();
}

CalcVariable* RegionVarStore::FindPlain(const AreaBounds& bounds) {
  if (m_mgr->FindCellVar(0, bounds.firstSheet, bounds.firstRow, bounds.firstColumn) == nullptr) return nullptr;
  return m_index->FindExact(bounds, false);
}

CalcVariable* RegionVarStore::FindArray(const AreaBounds& bounds) {
  const INT index = m_lists.FindRegion(bounds, true);
  return index < 0 ? nullptr : m_lists.GetRegion(index, true);
}

CalcVariable* RegionVarStore::GainVar(const CellArea& area, bool isArray, bool* created) {
  if (created != nullptr) *created = false;
  AreaBounds bounds{};
  GetCellAreaBounds(area, &bounds);
  if (CalcVariable* have = isArray ? FindArray(bounds) : FindPlain(bounds)) return have;
  m_index->Sync();  // in line with the lists before they change
  RegionVariable* region = m_lists.CreateRegion(bounds, isArray, this);
  noteOwnChange();
  m_index->Add(region, isArray);
  if (!isArray) inheritStaleness(region, bounds);
  if (INYX_TransactionRecorder* listener = m_mgr->listener())
    listener->RecordCreated(reinterpret_cast<CalcItem>(static_cast<CalcVariable*>(region)));
  if (created != nullptr) *created = true;
  return region;
}

// A new plain region reads out of date while a cell inside it does: an
// on-demand calculation through it then brings those cells up first, as it
// would had the region been there when they were marked.
void RegionVarStore::inheritStaleness(RegionVariable* region, const AreaBounds& bounds) {
  std::unique_ptr<CellWalker, void (*)(CellWalker*)> walk(m_mgr->NewCellWalker(bounds),
                                                         [](CellWalker* w) { w->Delete(); });
  for (; walk->HasCurrent(); walk->MoveNext())
    if ((BookCalcCtrl::StateWord(walk->Current()) & CCM_Invalidated) != 0) {
      BookCalcCtrl::StateWord(region) |= CCM_Invalidated;
      return;
    }
}

RegionVariable* RegionVarStore::MakeDetached(const AreaBounds& bounds, bool isArray) {
  RegionVariable* region = RegionVariable::Create(static_cast<void*>(m_lists.list(isArray)), isArray);
  AtomHold made(static_cast<SlotRecord*>(region));
  region->m_store = this;
  region->writeWord(RegionVariable::kSpan, m_lists.FindOrAddSpan(bounds.firstSheet, bounds.lastSheet));
  region->writeWord(RegionVariable::kFirstRow, bounds.firstRow);
  region->writeWord(RegionVariable::kFirstColumn, bounds.firstColumn);
  region->writeWord(RegionVariable::kLastRow, bounds.lastRow);
  region->writeWord(RegionVariable::kLastColumn, bounds.lastColumn);
  region->writeWord(RegionVariable::kFlags, static_cast<INT_PTR>(kVarDetached));
  made.release();
  return region;
}

CalcVariable* RegionVarStore::FindArrayAt(INT sheet, INT row, INT column) {
  std::vector<INT> hits;
  m_lists.CollectArrayRegionsAt(sheet, row, column, &hits);
  return hits.empty() ? nullptr : m_lists.GetRegion(hits.front(), true);
}

HRESULT RegionVarStore::RemoveArray(CalcVariable* variable) {
  if (variable == nullptr || variable->GetVarType() != CVT_ArrayRegion) return NYX_E_VARKIND;
  Remove(static_cast<RegionVariable*>(variable));
  return S_OK;
}

void RegionVarStore::Remove(RegionVariable* region) {
  m_index->Sync();  // in line with the lists before they change
  region->AddRef();
  AtomHold hold(static_cast<SlotRecord*>(region));
  if (!m_lists.RemoveRegion(region)) return;
  noteOwnChange();
  m_index->Remove(region, region->isArray());
}

void RegionVarStore::ForEachArrayIn(const AreaBounds& bounds, bool partial, VarAction* action) {
  std::vector<INT> hits;
  m_lists.CollectArrayRegionsIn(bounds, partial, &hits);
  std::vector<CalcVariable*> regions;
  for (INT index : hits) regions.push_back(m_lists.GetRegion(index, true));
  for (CalcVariable* region : regions) action->Apply(region);
}

// --- PlainRegionOperator -------------------------------------------------------

PlainRegionOperator::PlainRegionOperator(BookVarMgr* mgr, RegionVarStore* store)
    : RiverOperator(RegionVariable::kUprivers, RegionVariable::kDownrivers, RegionVariable::kFlags, mgr),
      m_mgr(mgr),
      m_store(store) {}

RegionVariable* PlainRegionOperator::region(CalcVariable* variable) {
  if (variable == nullptr) raise(NYX_E_NOVARIABLE);
  RegionVariable* result = RegionVariable::Of(variable);
  if (result == nullptr || result->isArray()) raise(E_INVALIDARG);
  return result;
}

void PlainRegionOperator::EnumUprivers(CalcVariable* variable, VarEnum** out) {
  RegionVariable* var = region(variable);
  if (out == nullptr) raise(E_INVALIDARG);
  *out = nullptr;
  AreaBounds bounds{};
  if ((var->flags() & (kVarDetached | kVarDropped)) != 0 || !m_store->BoundsOf(var, &bounds)) {
    *out = new SingleItemEnum(nullptr);
    return;
  }
  *out = m_mgr->NewCellWalker(bounds);
}

void PlainRegionOperator::EnumDownrivers(CalcVariable* variable, VarEnum** out) {
  RegionVariable* var = region(variable);
  if (out == nullptr) raise(E_INVALIDARG);
  *out = new RiverListEnum(list(var, m_downSlot));
}

void PlainRegionOperator::Calculate(CalcVariable* variable, double* change) {
  region(variable);
  if (change != nullptr) *change = 0.0;
}

void PlainRegionOperator::RemoveFromStore(CalcVariable* variable) { m_store->Remove(region(variable)); }

// --- ArrayRegionOperator -------------------------------------------------------

ArrayRegionOperator::ArrayRegionOperator(BookVarMgr* mgr, RegionVarStore* store, FormulaExecutor* executor,
                                         INYX_BookCalcContext* context)
    : RiverOperator(RegionVariable::kUprivers, RegionVariable::kDownrivers, RegionVariable::kFlags, mgr),
      m_mgr(mgr),
      m_store(store),
      m_executor(executor),
      m_context(context) {}

RegionVariable* ArrayRegionOperator::region(CalcVariable* variable) {
  if (variable == nullptr) raise(NYX_E_NOVARIABLE);
  RegionVariable* result = RegionVariable::Of(variable);
  if (result == nullptr || !result->isArray()) raise(E_INVALIDARG);
  return result;
}

void ArrayRegionOperator::EnumUprivers(CalcVariable* variable, VarEnum** out) {
  RegionVariable* var = region(variable);
  if (out == nullptr) raise(E_INVALIDARG);
  *out = new RiverListEnum(list(var, m_upSlot));
}

void ArrayRegionOperator::EnumDownrivers(CalcVariable* variable, VarEnum** out) {
  RegionVariable* var = region(variable);
  if (out == nullptr) raise(E_INVALIDARG);
  *out = nullptr;
  AreaBounds bounds{};
  if ((var->flags() & (kVarDetached | kVarDropped)) != 0 || !m_store->BoundsOf(var, &bounds)) {
    *out = new SingleItemEnum(nullptr);
    return;
  }
  std::vector<CalcVariable*> plain;
  m_store->index().CollectMeeting(bounds, false, false, &plain);
  VarEnum* regions = new OwnedVarEnum(std::move(plain));
  VarEnum* cells = nullptr;
  try {
    cells = m_mgr->NewCellWalker(bounds);
  } catch (...) {
    regions->Delete();
    throw;
  }
  *out = new TwoPartEnum(regions, cells);
}

void ArrayRegionOperator::Calculate(CalcVariable* variable, double* change) {
  RegionVariable* var = region(variable);
  if ((var->flags() & (kVarDetached | kVarDropped)) != 0) return;
  AreaBounds bounds{};
  if (!m_store->BoundsOf(var, &bounds)) raise(E_FAIL);
  CellGrid* grid = GridOfSheet(m_mgr->tables(), bounds.firstSheet);
  if (grid == nullptr) raise(E_FAIL);
  const INT rows = bounds.lastRow - bounds.firstRow + 1;
  const INT columns = bounds.lastColumn - bounds.firstColumn + 1;
  if (rows <= 0 || columns <= 0) raise(E_FAIL);
  m_old.clear();
  if (change != nullptr) {
    m_old.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
    for (INT r = 0; r < rows; ++r)
      for (INT c = 0; c < columns; ++c) {
        const CellRecord* cell = grid->FindCellRecord(bounds.firstRow + r, bounds.firstColumn + c);
        m_old.push_back(cell != nullptr ? CellCurrentValue(cell) : 0.0);
      }
  }
  if (var->formula() == nullptr) raise(NYX_E_NOVARIABLE);
  const NYXHostPosition position{1, bounds.firstSheet, bounds.firstRow, bounds.firstColumn, bounds.lastRow,
                                 bounds.lastColumn};
  ExecToken* result = nullptr;
  m_executor->Execute(var->formula(), &result, &position);
  struct ResultHold {
    ExecToken* token;
    ~ResultHold() {
      if (token != nullptr) DestroyExecToken(token);
    }
  } hold{result};
  double largest = 0.0;
  if (change != nullptr) *change = 0.0;
  ArrayResultAccessor accessor(m_context);
  accessor.SetSource(result);
  for (INT r = 0; r < rows; ++r)
    for (INT c = 0; c < columns; ++c) {
      ExecToken* element = accessor.GetElement(c, r);
      ExecToken* copy = element != nullptr ? CloneToken(element) : nullptr;
      CellRecord* cell = nullptr;
      try {
        cell = grid->GetOrCreateCell(bounds.firstRow + r, bounds.firstColumn + c);
      } catch (...) {
        if (copy != nullptr) DestroyExecToken(copy);
        throw;
      }
      cell->SetResultToken(copy);
      if (change != nullptr) {
        double now = 0.0;
        CaseNYXDouble(copy, &now);
        const double old = m_old[static_cast<std::size_t>(r * columns + c)];
        double delta = std::fabs(dbl_sub(&now, &old));
        if (dbl_gt(&delta, &largest)) largest = delta;
      }
    }
  if (change != nullptr) *change = largest;
  m_old.clear();
}

void ArrayRegionOperator::RemoveFromStore(CalcVariable* variable) { m_store->Remove(region(variable)); }

}  // namespace nyxcore
