#include "sheet/core/cell_variable.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "sheet/core/calc_walkers.h"
#include "sheet/core/cell_enumeration.h"
#include "sheet/core/cell_grid.h"
#include "sheet/core/formula_executor.h"
#include "sheet/core/formula_results.h"

namespace nyxcore {

namespace {

constexpr SlotKind kVarKinds[6] = {SlotKind::Counted, SlotKind::Counted, SlotKind::Plain,
                                   SlotKind::Plain,   SlotKind::Plain,   SlotKind::Plain};
constexpr INT_PTR kVarDefaults[6] = {0, 0, -1, -1, -1, 0};
constexpr SlotLayout kVarLayout = {6, kVarKinds, kVarDefaults};

// The three leading words (invariant 2).
constexpr DWORD kVarExtent = sizeof(SlotRecord) + sizeof(void*);

}  // namespace

// --- CellVariable -----------------------------------------------------------

HRESULT copyCellVariable(void* destination, void* source) {
  auto* from = static_cast<CellVariable*>(static_cast<SlotRecord*>(source));
  auto* to = new (destination) CellVariable();
  if (!to->copyValues(*from)) return E_OUTOFMEMORY;
  to->m_pCellMgr = from->m_pCellMgr;
  to->m_state = from->m_state;
  return S_OK;
}

HRESULT CellVariable::GetAtomClassInfo(AtomClassInfo* info) {
  if (info == nullptr) return E_POINTER;
  *info = {sizeof(CellVariable), kVarExtent, 0, &copyCellVariable};
  return S_OK;
}

CellVariable* CellVariable::Create(void* owner) {
  void* payload = AllocateAtomBeside(sizeof(CellVariable) + sizeof(INT_PTR) * (kVarLayout.count + 1), owner);
  auto* variable = new (payload) CellVariable();
  variable->fillDefaults(kVarLayout, static_cast<unsigned char*>(payload) + sizeof(CellVariable));
  return variable;
}

void CellVariable::Init(CellVarStore* store, INT span, INT row, INT column) {
  m_pCellMgr = store;
  writeWord(kSpan, span);
  writeWord(kRow, row);
  writeWord(kColumn, static_cast<SHORT>(column));
  for (UINT slot : {kUprivers, kDownrivers}) {
    AtomHold list(LinkVector::Create(static_cast<void*>(static_cast<SlotRecord*>(this))));
    writeWord(slot, reinterpret_cast<INT_PTR>(list.get()));
  }
}

VarOperator* CellVariable::GetOperator() { return m_pCellMgr != nullptr ? m_pCellMgr->cellOperator() : nullptr; }

CellVariable* CellVariable::Of(CalcVariable* variable) {
  if (variable == nullptr || variable->GetVarType() != CVT_Cell) return nullptr;
  return static_cast<CellVariable*>(variable);
}

// --- CellVarStore -----------------------------------------------------------

CellGrid* CellVarStore::gridOfSpan(INT span) const {
  const INT sheet = m_spans->FirstSheetOfSpan(span);
  return sheet < 0 ? nullptr : GridOfSheet(m_book, sheet);
}

CellVariable* CellVarStore::GainVar(INT sheet, INT row, INT column, bool* created) {
  CellGrid* grid = GridOfSheet(m_book, sheet);
  if (grid == nullptr) raise(NYX_E_NOTFOUND);
  CellRecord* cell = grid->GetOrCreateCell(row, column);
  cell->AddRef();
  AtomHold hold(cell);
  if (auto* have = static_cast<IQmxAtom*>(cell->variable())) {
    if (created != nullptr) *created = false;
    return static_cast<CellVariable*>(static_cast<SlotRecord*>(have));
  }
  CellVariable* variable = nullptr;
  try {
    variable = CellVariable::Create(cell);
  } catch (const nyx_exception&) {
    raise(E_FAIL);
  }
  {
    AtomHold made(variable);  // the slot takes its own reference
    cell->setVariable(static_cast<IQmxAtom*>(static_cast<SlotRecord*>(variable)));
  }
  variable->Init(this, m_spans->SpanOfSheet(sheet), row, column);
  if (m_listener != nullptr) m_listener->RecordCreated(reinterpret_cast<CalcItem>(static_cast<CalcVariable*>(variable)));
  if (created != nullptr) *created = true;
  return variable;
}

CellVariable* CellVarStore::FindVar(INT sheet, INT row, INT column, bool* array) const {
  if (array != nullptr) *array = false;
  const CellGrid* grid = GridOfSheet(m_book, sheet);
  if (grid == nullptr) return nullptr;
  const CellRecord* cell = grid->FindCellRecord(row, static_cast<SHORT>(column));
  if (cell == nullptr) return nullptr;
  if ((cell->flags() & frCell_ArrayFormula) != 0) {
    if (array != nullptr) *array = true;
    return nullptr;
  }
  auto* atom = static_cast<IQmxAtom*>(cell->variable());
  return atom != nullptr ? static_cast<CellVariable*>(static_cast<SlotRecord*>(atom)) : nullptr;
}

CellRecord* CellVarStore::FindCell(const CellVariable* variable) const {
  if (variable == nullptr || variable->m_pCellMgr != this || variable->row() == -1) return nullptr;
  const CellGrid* grid = gridOfSpan(variable->span());
  return grid != nullptr ? grid->FindCellRecord(variable->row(), variable->column()) : nullptr;
}

void CellVarStore::SetArrayMark(const AreaBounds& area, bool on) {
  for (INT sheet = area.firstSheet; sheet <= area.lastSheet; ++sheet) {
    const CellGrid* grid = GridOfSheet(m_book, sheet);
    if (grid == nullptr) continue;
    const INT lastRow = std::min(area.lastRow, grid->rows().size() - 1);
    for (INT row = std::max(area.firstRow, 0); row <= lastRow; ++row) {
      const AtomVector* cells = grid->rowCells(row);
      if (cells == nullptr) continue;
      const INT lastColumn = std::min(area.lastColumn, cells->size() - 1);
      for (INT column = std::max(area.firstColumn, 0); column <= lastColumn; ++column) {
        auto* cell = static_cast<CellRecord*>(cells->at(column));
        if (cell == nullptr) continue;
        const DWORD flags = cell->flags();
        cell->setFlags(on ? flags | frCell_ArrayFormula : flags & ~frCell_ArrayFormula);
      }
    }
  }
}

// --- CellOperator -----------------------------------------------------------

CellVariable* CellOperator::cell(CalcVariable* variable) {
  if (variable == nullptr) raise(NYX_E_NOVARIABLE);
  CellVariable* result = CellVariable::Of(variable);
  if (result == nullptr) raise(E_INVALIDARG);
  return result;
}

VarEnum* CellOperator::NewRegionPart(CellVariable* var, bool down) {
  if (m_regions == nullptr || (var->flags() & (kVarDetached | kVarDropped)) != 0) return nullptr;
  std::vector<CalcVariable*> hits;
  m_regions->CollectAt(m_store->sheetOfSpan(var->span()), var->row(), var->column(), !down, &hits);
  if (hits.empty()) return nullptr;
  return new OwnedVarEnum(std::move(hits));
}

void CellOperator::enumerate(CalcVariable* variable, UINT slot, VarEnum** out) {
  CellVariable* var = cell(variable);
  if (out == nullptr) raise(E_INVALIDARG);
  *out = nullptr;
  auto* rivers = new RiverListEnum(reinterpret_cast<LinkVector*>(var->word(slot)));
  VarEnum* regions = nullptr;
  try {
    regions = NewRegionPart(var, slot == m_downSlot);
  } catch (...) {
    rivers->Delete();
    throw;
  }
  *out = new TwoPartEnum(rivers, regions);
}

void CellOperator::EnumUprivers(CalcVariable* variable, VarEnum** out) { enumerate(variable, m_upSlot, out); }
void CellOperator::EnumDownrivers(CalcVariable* variable, VarEnum** out) { enumerate(variable, m_downSlot, out); }

double CellCurrentValue(const CellRecord* record) {
  const ExecToken* token = nullptr;
  if ((record->flags() & (frCell_HasFormula | frCell_ArrayFormula)) != 0) {
    token = record->m_pResValue;
  } else if (IUnknown* content = record->content()) {
    INYX_ValueHolder* holder = nullptr;
    if (SUCCEEDED(content->QueryInterface(IID_INYX_ValueHolder, reinterpret_cast<void**>(&holder))) &&
        holder != nullptr) {
      ExecToken* held = nullptr;
      holder->GetToken(&held);
      token = held;
      holder->Release();
    }
  }
  double value = 0.0;
  CaseNYXDouble(token, &value);
  return value;
}

void CellOperator::Calculate(CalcVariable* variable, double* change) {
  CellVariable* var = cell(variable);
  if ((var->flags() & (kVarDetached | kVarDropped)) != 0) return;
  CellRecord* record = m_store->FindCell(var);
  IExecTokenVector* tokens = nullptr;
  if (record != nullptr && (record->flags() & frCell_HasFormula) != 0) tokens = FormulaTokensOf(record->content());
  if (tokens == nullptr) {
    if (change != nullptr) *change = 0.0;
    return;
  }
  if (m_executor == nullptr || m_context == nullptr) raise(E_NOTIMPL);
  const double old = change != nullptr ? CellCurrentValue(record) : 0.0;
  const INT sheet = m_store->sheetOfSpan(var->span());
  const NYXHostPosition position{0, sheet, var->row(), var->column(), var->row(), var->column()};
  ExecToken* raw = nullptr;
  m_executor->Execute(tokens, &raw, &position);
  ResultConverter converter(m_context, kResultEmptyAsZero);
  ExecToken* value = converter.Convert(raw, position);
  if (change != nullptr) {
    double now = 0.0;
    CaseNYXDouble(value, &now);
    *change = std::fabs(dbl_sub(&now, &old));
  }
  record->SetResultToken(value);
}

void CellOperator::RemoveFromStore(CalcVariable* variable) {
  CellVariable* var = cell(variable);
  if ((var->flags() & kVarNotHeld) != 0 || var->row() == -1) return;
  CellRecord* record = m_store->FindCell(var);
  if (record != nullptr && record->variable() == static_cast<IQmxAtom*>(static_cast<SlotRecord*>(var)))
    record->setVariable(nullptr);
}

}  // namespace nyxcore
