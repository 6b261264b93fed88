#include "sheet/core/var_mgr.h"

#include <algorithm>
#include <limits>

#include "sheet/core/formula_executor.h"
#include "sheet/core/formula_refs.h"

namespace nyxcore {

namespace {

constexpr DWORD kGateConstants[2] = {230207, 0};

inline VarOperator* opOf(CalcVariable* variable) {
  if (variable == nullptr) raise(NYX_E_NOVARIABLE);
  VarOperator* op = variable->GetOperator();
  if (op == nullptr) raise(E_UNEXPECTED);
  return op;
}

// Keeps a variable alive for the length of an operation that may drop it.
struct VarHold {
  IQmxAtom* atom;
  explicit VarHold(CalcVariable* variable) : atom(variable->GetAtom()) { atom->AddRef(); }
  ~VarHold() { atom->Release(); }
};

}  // namespace

// --- DetachedVarList ---------------------------------------------------------------

DetachedVarList::DetachedVarList(BookVarMgr* mgr, IQDataLayer* layer) : m_mgr(mgr), m_list(AtomVector::Create(layer)) {}

DetachedVarList::~DetachedVarList() { m_list->Release(); }

void DetachedVarList::Add(CalcVariable* variable) {
  const INT count = m_list->size();
  m_list->SizeFor(count + 1, count + 1);
  m_list->set(count, variable->GetAtom());
}

void DetachedVarList::Remove(CalcVariable* variable) {
  IQmxAtom* atom = variable->GetAtom();
  for (INT i = 0; i < m_list->size(); ++i)
    if (m_list->at(i) == atom) {
      m_list->erase(i, 1);
      return;
    }
  raise(NYX_E_NOTFOUND);
}

bool DetachedVarList::Contains(CalcVariable* variable) const {
  IQmxAtom* atom = variable->GetAtom();
  for (INT i = 0; i < m_list->size(); ++i)
    if (m_list->at(i) == atom) return true;
  return false;
}

CalcVariable* DetachedVarList::GainCell(INT sheet, INT row, INT column) {
  if (sheet != -1 && row != -1) return nullptr;
  CellVariable* variable = CellVariable::Create(static_cast<void*>(m_list));
  AtomHold made(static_cast<SlotRecord*>(variable));  // the list takes its own reference
  CellVarStore& store = m_mgr->cellStore();
  variable->Init(&store, store.spans()->SpanOfSheet(-1), row, column);
  variable->writeWord(CellVariable::kFlags, static_cast<INT_PTR>(kVarDetached | kVarNotHeld));
  Add(variable);
  return variable;
}

// --- BookVarMgr --------------------------------------------------------------------

BookVarMgr::BookVarMgr(const Args& args)
    : m_owner(args.owner),
      m_listener(args.listener),
      m_book(args.book),
      m_tables(args.tables),
      m_layer(args.layer),
      m_structure(args.structure),
      m_hostBook(args.hostBook),
      m_library(args.library),
      m_context(args.context),
      m_ownsContext(args.ownsContext),
      m_spans(args.spans != nullptr ? args.spans : &m_ownSpans),
      m_books(args.books) {
  if (m_tables == nullptr || m_layer == nullptr || m_library == nullptr || m_context == nullptr)
    raise(E_INVALIDARG);
  m_resolver = new NameResolver{this, args.callBridge, nullptr, 1};
  try {
    m_executor = std::make_unique<FormulaExecutor>(m_library, m_context, m_resolver);
  } catch (...) {
    delete m_resolver;
    throw;
  }
  m_calcCtrl = std::make_unique<BookCalcCtrl>(this, m_context, m_executor.get(), m_hostBook);
  m_cellStore = std::make_unique<CellVarStore>(m_tables, m_spans, m_listener);
  m_volatile = LinkVector::Create(m_layer);
  m_gate.constants = kGateConstants;
  m_detached = std::make_unique<DetachedVarList>(this, m_layer);
  m_calcCtrl->CreateOperators(m_cellStore.get(), m_structure, m_context);
  m_cellStore->setCellOperator(m_calcCtrl->GetOperator(CVT_Cell));
  m_regionStore = std::make_unique<RegionVarStore>(this, m_layer, &m_regions);
  m_regionStore->lists().setSpanMap(m_spans);
  auto* plain = new PlainRegionOperator(this, m_regionStore.get());
  auto* array = new ArrayRegionOperator(this, m_regionStore.get(), m_executor.get(), m_context);
  m_calcCtrl->AdoptRegionOperators(plain, array);
  m_regionStore->setOperators(plain, array);
  m_nameStore = std::make_unique<NameVarStore>(this, m_layer, args.names);
  auto* names = new NameOperator(this);
  m_calcCtrl->AdoptOperator(CVT_Name, names);
  m_nameStore->setOperator(names);
  m_links = args.links;
  m_cbrStore = std::make_unique<CBRVarStore>(this, m_layer, m_links);
  auto* cbr = new CBROperator(this);
  m_calcCtrl->AdoptOperator(CVT_CBR, cbr);
  m_cbrStore->setOperator(cbr);
}

BookVarMgr::~BookVarMgr() {
  m_detached.reset();
  m_regionStore.reset();
  m_nameStore.reset();
  m_cbrStore.reset();
  m_executor.reset();
  m_calcCtrl.reset();
  m_cellStore.reset();
  if (m_volatile != nullptr) {
    try {
      m_volatile->clear();
    } catch (...) {
    }
    m_volatile->Release();
  }
  if (m_gate.host != nullptr) m_gate.host->Release();
  if (m_ownsContext) m_context->Release();
}

INT BookVarMgr::MarkChanged(INT quiet) {
  MarkStructureChanged(quiet != 0);
  return 1;
}

void BookVarMgr::WatchCell(INT sheet, INT row, INT column) { GainCellVar(0, sheet, row, column); }

void BookVarMgr::WatchArea(const CellArea& area) {
  if (area.kind == kAreaCell)
    GainCellVar(area.book, area.firstSheet, area.firstRow, static_cast<SHORT>(area.firstColumn));
  else if (area.kind != kAreaNone)
    GainRegionVar(area, false);
}

void BookVarMgr::DispatchCellChange(INT book, DWORD code, INT, INT) {
  if (book != 0) {
    check(m_cbrStore->OnBookEvent(book, code, nullptr, 0));
    return;
  }
  switch (code) {
    case kBulkBegin:
      m_calcCtrl->BeginBatch();
      m_bulk = 1;
      return;
    case kBulkEnd:
      m_bulk = 0;
      if (m_structureChanged != 0) RebuildContainerCaches();
      m_calcCtrl->EndBatchQuiet();
      return;
    case kBookClosing:
      check(m_cbrStore->OnBookEvent(0, code, nullptr, 0));
      return;
    default:
      raise(E_UNEXPECTED);
  }
}

// --- Keeping variables --------------------------------------------------------------

void BookVarMgr::DetachVar(CalcVariable* variable) {
  VarOperator* op = opOf(variable);
  VarHold hold(variable);
  m_detached->Add(variable);
  op->SetFlags(variable, op->GetFlags(variable) | kVarDetached);
  op->RemoveFromStore(variable);
}

void BookVarMgr::DropVar(CalcVariable* variable, bool force) {
  VarOperator* op = opOf(variable);
  const DWORD flags = op->GetFlags(variable);
  const bool detached = (flags & kVarDetached) != 0;
  if (!detached && !force) return;
  m_calcCtrl->Dequeue(variable);
  VarHold hold(variable);
  m_calcCtrl->Forget(variable);
  if (detached) {
    m_detached->Remove(variable);
    op->SetFlags(variable, (op->GetFlags(variable) & ~kVarDetached) | kVarDropped);
  } else {
    op->SetFlags(variable, op->GetFlags(variable) | kVarDropped);
    op->RemoveFromStore(variable);
  }
}

// --- Finding and making ---------------------------------------------------------------

CalcVariable* BookVarMgr::FindCellVar(INT book, INT sheet, INT row, INT column, bool* array) {
  if (book != 0) {
    if (array != nullptr) *array = false;
    return m_cbrStore->FindVar(m_cbrStore->MakeCellRef(book, sheet, row, column));
  }
  return m_cellStore->FindVar(sheet, row, column, array);
}

CalcVariable* BookVarMgr::GainCellVar(INT book, INT sheet, INT row, INT column, bool* created) {
  if (created != nullptr) *created = false;
  if (CalcVariable* detached = m_detached->GainCell(sheet, row, column)) return detached;
  if (book != 0) {
    CalcVariable* variable = nullptr;
    const HRESULT hr = m_cbrStore->GainVar(m_cbrStore->MakeCellRef(book, sheet, row, column), bulkMode(), &variable);
    if (created != nullptr) *created = hr == NYX_S_CREATED;
    return variable;
  }
  return m_cellStore->GainVar(sheet, row, column, created);
}

void BookVarMgr::GetCellVarPos(CalcVariable* variable, INT* book, INT* sheet, INT* row, INT* column) {
  if (variable == nullptr || book == nullptr || sheet == nullptr || row == nullptr || column == nullptr)
    raise(E_INVALIDARG);
  if (CBRVariable* cbr = CBRVariable::Of(variable)) {
    cbr->GetCellPos(sheet, row, column);
    *book = cbr->book();
    return;
  }
  CellVariable* cell = CellVariable::Of(variable);
  if (cell == nullptr) raise(NYX_E_VARKIND);
  *book = 0;
  *sheet = (cell->flags() & kVarNotHeld) != 0 || cell->span() == -1 ? -1 : m_cellStore->sheetOfSpan(cell->span());
  *row = cell->row();
  *column = cell->column();
}

CalcVariable* BookVarMgr::GainRegionVar(const CellArea& source, bool isArray, bool* created) {
  if (created != nullptr) *created = false;
  if (source.book != 0) {
    if (isArray) raise(E_INVALIDARG);
    CellArea area = source;
    if (area.kind != kAreaRect && area.kind != kAreaCell && area.kind != kAreaNone)
      ExpandAreaToRect(&area, kSheetRows, kSheetColumns);
    CalcVariable* variable = nullptr;
    const HRESULT hr = m_cbrStore->GainVar(m_cbrStore->MakeRegionRef(source.book, area), bulkMode(), &variable);
    if (created != nullptr) *created = hr == NYX_S_CREATED;
    return variable;
  }
  CellArea area = source;
  if (area.kind != kAreaRect && area.kind != kAreaCell && area.kind != kAreaNone)
    ExpandAreaToRect(&area, kSheetRows, kSheetColumns);
  AreaBounds bounds{};
  GetCellAreaBounds(area, &bounds);
  if (area.kind == kAreaNone || bounds.firstSheet < 0 || bounds.firstRow < 0 || bounds.firstColumn < 0) {
    RegionVariable* region = m_regionStore->MakeDetached(bounds, isArray);
    AtomHold made(static_cast<SlotRecord*>(region));
    m_detached->Add(region);
    if (created != nullptr) *created = true;
    return region;
  }
  bool made = false;
  CalcVariable* region = m_regionStore->GainVar(area, isArray, &made);
  if (made) {
    if (isArray)
      m_cellStore->SetArrayMark(bounds, true);
    else
      GainCellVar(0, bounds.firstSheet, bounds.firstRow, bounds.firstColumn);
  }
  if (created != nullptr) *created = made;
  return region;
}

CalcVariable* BookVarMgr::GainNameVar(INT book, INT index, bool* created) {
  if (created != nullptr) *created = false;
  if (book != 0) {
    CalcVariable* variable = nullptr;
    const HRESULT hr = m_cbrStore->GainVar(m_cbrStore->MakeNameRef(book, index), bulkMode(), &variable);
    if (created != nullptr) *created = hr == NYX_S_CREATED;
    return variable;
  }
  return m_nameStore->GainNameVar(index, created);
}

ExecToken* BookVarMgr::EvaluateNameVar(CalcVariable* variable, const NYXHostPosition& position) {
  if (variable == nullptr) raise(E_INVALIDARG);
  auto nameError = [] {
    ExecToken* token = nullptr;
    check(CreateErrorToken(kTokenErrorName, &token));
    return token;
  };
  if (std::find(m_evaluatingNames.begin(), m_evaluatingNames.end(), variable) != m_evaluatingNames.end())
    return nameError();
  IExecTokenVector* formula = m_nameStore->Resolve(variable, position.sheet);
  if (formula == nullptr) return nameError();
  formula->AddRef();
  Held<IExecTokenVector> hold{formula};
  m_evaluatingNames.push_back(variable);
  struct Leave {
    std::vector<CalcVariable*>& list;
    ~Leave() { list.pop_back(); }
  } leave{m_evaluatingNames};
  std::unique_ptr<FormulaExecutor> nested(m_executor->Clone());
  ExecToken* result = nullptr;
  nested->Execute(formula, &result, &position);
  return result;
}

void BookVarMgr::GetRegionArea(CalcVariable* variable, CellArea* area) {
  if (variable == nullptr || area == nullptr) raise(E_INVALIDARG);
  if (CBRVariable* cbr = CBRVariable::Of(variable)) {
    AreaBounds bounds{};
    cbr->GetRegionBounds(&bounds);
    MakeCellArea(bounds, cbr->book(), area);
    area->kind = kAreaRect;
    return;
  }
  RegionVariable* region = RegionVariable::Of(variable);
  if (region == nullptr) raise(NYX_E_VARKIND);
  AreaBounds bounds{};
  if (!m_regionStore->BoundsOf(region, &bounds)) {
    *area = CellArea{0, -1, -1, -1, 0xFFFF, 0, -1, 0xFFFF, 0, kAreaNone};
    return;
  }
  MakeCellArea(bounds, 0, area);
  area->kind = kAreaRect;
}

// --- Links -----------------------------------------------------------------------------

void BookVarMgr::LinkVars(CalcVariable* dependent, CalcVariable* precedent) {
  opOf(dependent)->AddUpriver(dependent, precedent);
  opOf(precedent)->AddDownriver(precedent, dependent);
}

void BookVarMgr::UnlinkVars(CalcVariable* dependent, CalcVariable* precedent) {
  VarOperator* precedentOp = opOf(precedent);
  opOf(dependent)->RemoveUpriver(dependent, precedent);
  precedentOp->RemoveDownriver(precedent, dependent);
}

void BookVarMgr::DropUprivers(CalcVariable* variable) {
  VarOperator* op = opOf(variable);
  VarHold hold(variable);
  const LinkVector* up = op->GainUpriver(variable);
  const std::vector<CalcVariable*> precedents(up->begin(), up->end());
  for (CalcVariable* precedent : precedents) opOf(precedent)->RemoveDownriver(precedent, variable);
  op->ClearUprivers(variable);
  SetVolatile(variable, false);
  m_calcCtrl->ClearCycleMark(variable);
  const DWORD flags = op->GetFlags(variable);
  if ((flags & kVarFromVolatile) != 0) op->SetFlags(variable, flags & ~kVarFromVolatile);
}

void BookVarMgr::DropDownrivers(CalcVariable* variable) {
  VarOperator* op = opOf(variable);
  VarHold hold(variable);
  const LinkVector* down = op->GainDownriver(variable);
  const std::vector<CalcVariable*> dependents(down->begin(), down->end());
  for (CalcVariable* dependent : dependents) opOf(dependent)->RemoveUpriver(dependent, variable);
  op->ClearDownrivers(variable);
}

void BookVarMgr::SetVolatile(CalcVariable* variable, bool on) {
  VarOperator* op = opOf(variable);
  const DWORD flags = op->GetFlags(variable);
  if ((flags & kVarVolatile) != 0) {
    if (on) return;
    m_volatile->removeFirst(variable);
    op->SetFlags(variable, op->GetFlags(variable) & ~kVarVolatile);
    return;
  }
  if (!on) return;
  m_volatile->append(variable);
  op->SetFlags(variable, flags | kVarVolatile);
}

void BookVarMgr::MarkStructureChanged(bool quiet) {
  m_structureChanged = 1;
  if (!quiet && m_listener != nullptr) m_listener->MarkBookChanged(m_book);
}

void BookVarMgr::RebuildContainerCaches() {
  if (m_structureChanged == 0) return;
  // Nothing per cell to refill (invariant 4): the region index reads the
  // regions' bounds again at its next query.
  m_regions.Invalidate();
  m_structureChanged = 0;
}

// --- Walks --------------------------------------------------------------------------------

VarEnum* BookVarMgr::NewRegionsAtEnum(INT sheet, INT row, INT column) {
  std::vector<CalcVariable*> hits;
  m_regions.CollectAt(sheet, row, column, false, &hits);
  return new OwnedVarEnum(std::move(hits));
}

VarEnum* BookVarMgr::NewArrayRegionsAtEnum(INT sheet, INT row, INT column) {
  std::vector<CalcVariable*> hits;
  m_regions.CollectAt(sheet, row, column, true, &hits);
  return new OwnedVarEnum(std::move(hits));
}

VarEnum* BookVarMgr::NewRegionsInEnum(const AreaBounds& area) {
  std::vector<CalcVariable*> hits;
  m_regions.CollectMeeting(area, false, false, &hits);
  return new OwnedVarEnum(std::move(hits));
}

// --- User functions --------------------------------------------------------------------

UserFunctionGate* BookVarMgr::GetUserFunctionGate(UINT_PTR, UINT_PTR, const WCHAR* text) {
  if (text == nullptr || text[0] == 0) raise(E_INVALIDARG);
  m_gate.function = text;
  return &m_gate;
}

ExecToken* BookVarMgr::CallUserFunction(const WCHAR* text, IExecTokenVector* arguments, UINT_PTR) {
  if (arguments == nullptr || text == nullptr) raise(E_INVALIDARG);
  // The text must name a user-defined function of this book.
  if (m_nameStore->FindName(kBookScope, text, 1) < 0) raise(static_cast<HRESULT>(0x8FE31403));
  // Without a host for add-in functions the call gives #NAME?; the host's
  // call interface comes with the add-in work.
  if (m_gate.host != nullptr) raise(E_NOTIMPL);
  ExecToken* result = nullptr;
  check(CreateErrorToken(kTokenErrorName, &result));
  return result;
}

}  // namespace nyxcore
