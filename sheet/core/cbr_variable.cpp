#include "sheet/core/cbr_variable.h"

#include <new>

#include "sheet/core/var_mgr.h"

namespace nyxcore {

namespace {

constexpr SlotKind kCBRKinds[3] = {SlotKind::Plain, SlotKind::Counted, SlotKind::Plain};
constexpr INT_PTR kCBRDefaults[3] = {0, 0, 0};
constexpr SlotLayout kCBRLayout = {3, kCBRKinds, kCBRDefaults};

BookVarMgr* managerOf(CalcVariable* variable) {
  VarOperator* op = variable->GetOperator();
  VarKeeper* keeper = op != nullptr ? op->GetVarMgr() : nullptr;
  return keeper != nullptr ? static_cast<BookVarMgr*>(keeper) : nullptr;
}

}  // namespace

bool CBRRefEquals(const CBRRef& a, const CBRRef& b) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case CVT_Cell:
      return a.span == b.span && a.row == b.row && a.column == b.column;
    case CVT_Region:
      return a.span == b.span && a.row == b.row && a.lastRow == b.lastRow && a.column == b.column &&
             a.lastColumn == b.lastColumn;
    case CVT_Name:
      return a.span == b.span && a.row == b.row;
    default:
      return false;
  }
}

// --- CBRVariable ----------------------------------------------------------------

HRESULT copyCBRVariable(void* destination, void* source) {
  auto* from = static_cast<CBRVariable*>(static_cast<SlotRecord*>(source));
  auto* to = new (destination) CBRVariable();
  if (!to->copyValues(*from)) return E_OUTOFMEMORY;
  to->m_bound = from->m_bound;
  to->m_ref = from->m_ref;
  to->m_state = from->m_state;
  to->m_store = from->m_store;
  return S_OK;
}

HRESULT CBRVariable::GetAtomClassInfo(AtomClassInfo* info) {
  if (info == nullptr) return E_POINTER;
  *info = {sizeof(CBRVariable), sizeof(SlotRecord) + sizeof(void*), 0, &copyCBRVariable};
  return S_OK;
}

CBRVariable* CBRVariable::Create(void* owner) {
  void* payload = AllocateAtomBeside(sizeof(CBRVariable) + sizeof(INT_PTR) * (kCBRLayout.count + 1), owner);
  auto* variable = new (payload) CBRVariable();
  variable->fillDefaults(kCBRLayout, static_cast<unsigned char*>(payload) + sizeof(CBRVariable));
  return variable;
}

CBRVariable* CBRVariable::Of(CalcVariable* variable) {
  if (variable == nullptr || variable->GetVarType() != CVT_CBR) return nullptr;
  return static_cast<CBRVariable*>(variable);
}

VarOperator* CBRVariable::GetOperator() { return m_store != nullptr ? m_store->cbrOperator() : nullptr; }

INT CBRVariable::book() const {
  INT book = -1, first = -1, last = -1;
  if (m_store == nullptr || m_ref.kind == 0 || !m_store->SpanOf(m_ref.span, &book, &first, &last)) return -1;
  return book;
}

void CBRVariable::Refresh() {
  CalcVariable* to = target();
  if (m_bound == 0 || m_ref.kind == 0 || to == nullptr || to->GetVarType() != m_ref.kind) return;
  BookVarMgr* other = managerOf(to);
  if (other == nullptr) return;
  const INT own = book();
  switch (m_ref.kind) {
    case CVT_Cell: {
      INT b = 0, sheet = -1, row = -1, column = -1;
      other->GetCellVarPos(to, &b, &sheet, &row, &column);
      m_ref.span = m_store->FindOrAddSpan(own, sheet, sheet);
      m_ref.row = row;
      m_ref.column = column;
      break;
    }
    case CVT_Region: {
      CellArea area{};
      other->GetRegionArea(to, &area);
      m_ref.span = m_store->FindOrAddSpan(own, area.firstSheet, area.lastSheet);
      m_ref.row = area.firstRow;
      m_ref.lastRow = area.lastRow;
      m_ref.column = static_cast<SHORT>(area.firstColumn);
      m_ref.lastColumn = static_cast<SHORT>(area.lastColumn);
      break;
    }
    case CVT_Name:
      if (NameVariable* name = NameVariable::Of(to)) m_ref.row = name->m_index;
      break;
    default:
      break;
  }
}

HRESULT CBRVariable::Attach(BookVarMgr* other) {
  if (m_bound != 0) return 1;
  if (other == nullptr) return E_FAIL;
  INT b = -1, first = -1, last = -1;
  m_store->SpanOf(m_ref.span, &b, &first, &last);
  CalcVariable* found = nullptr;
  switch (m_ref.kind) {
    case CVT_Cell:
      found = other->GainCellVar(0, first, m_ref.row, m_ref.column);
      break;
    case CVT_Region: {
      CellArea area{};
      MakeCellArea(AreaBounds{first, last, m_ref.row, m_ref.lastRow, m_ref.column, m_ref.lastColumn}, 0, &area);
      area.kind = kAreaRect;
      found = other->GainRegionVar(area, false);
      break;
    }
    case CVT_Name:
      found = other->GainNameVar(0, m_ref.row);
      break;
    default:
      break;
  }
  if (found != nullptr) m_store->mgr()->LinkVars(this, found);
  m_bound = 1;
  return S_OK;
}

void CBRVariable::GetCellPos(INT* sheet, INT* row, INT* column) {
  if (sheet == nullptr || row == nullptr || column == nullptr) raise(E_INVALIDARG);
  if (m_ref.kind != CVT_Cell) raise(NYX_E_VARKIND);
  if (CalcVariable* to = target()) {
    if (to->GetVarType() != CVT_Cell) raise(NYX_E_VARKIND);
    INT b = 0;
    managerOf(to)->GetCellVarPos(to, &b, sheet, row, column);
    return;
  }
  INT b = -1, first = -1, last = -1;
  m_store->SpanOf(m_ref.span, &b, &first, &last);
  *sheet = first;
  *row = m_ref.row;
  *column = m_ref.column;
}

void CBRVariable::GetRegionBounds(AreaBounds* bounds) {
  if (bounds == nullptr) raise(E_INVALIDARG);
  if (m_ref.kind != CVT_Region) raise(NYX_E_VARKIND);
  if (CalcVariable* to = target()) {
    if (to->GetVarType() != CVT_Region) raise(NYX_E_VARKIND);
    CellArea area{};
    managerOf(to)->GetRegionArea(to, &area);
    GetCellAreaBounds(area, bounds);
    return;
  }
  INT b = -1, first = -1, last = -1;
  m_store->SpanOf(m_ref.span, &b, &first, &last);
  *bounds = AreaBounds{first, last, m_ref.row, m_ref.lastRow, m_ref.column, m_ref.lastColumn};
}

void CBRVariable::GetNameIndex(INT* index) {
  if (index == nullptr) raise(E_INVALIDARG);
  if (m_ref.kind != CVT_Name) raise(NYX_E_VARKIND);
  if (CalcVariable* to = target()) {
    NameVariable* name = NameVariable::Of(to);
    if (name == nullptr) raise(NYX_E_VARKIND);
    *index = name->m_index;
    return;
  }
  *index = m_ref.row;
}

// --- CBROperator ----------------------------------------------------------------

CBRVariable* CBROperator::cbr(CalcVariable* variable) {
  if (variable == nullptr) raise(NYX_E_NOVARIABLE);
  CBRVariable* result = CBRVariable::Of(variable);
  if (result == nullptr) raise(E_INVALIDARG);
  return result;
}

void CBROperator::EnumUprivers(CalcVariable* variable, VarEnum** out) {
  CBRVariable* var = cbr(variable);
  if (out == nullptr) raise(E_INVALIDARG);
  *out = new SingleItemEnum(var->target());
}

void CBROperator::EnumDownrivers(CalcVariable* variable, VarEnum** out) {
  CBRVariable* var = cbr(variable);
  if (out == nullptr) raise(E_INVALIDARG);
  *out = new RiverListEnum(list(var, m_downSlot));
}

void CBROperator::AddUpriver(CalcVariable* variable, CalcVariable* precedent) {
  cbr(variable)->writeWord(CBRVariable::kTarget, reinterpret_cast<INT_PTR>(precedent));
}

void CBROperator::RemoveUpriver(CalcVariable* variable, CalcVariable* precedent) {
  CBRVariable* var = cbr(variable);
  if (precedent == nullptr) raise(NYX_E_NOVARIABLE);
  var->Refresh();
  var->writeWord(CBRVariable::kTarget, 0);
}

void CBROperator::ClearUprivers(CalcVariable* variable) { cbr(variable)->writeWord(CBRVariable::kTarget, 0); }

DWORD* CBROperator::StateWordPtr(CalcVariable* variable) { return &cbr(variable)->m_state; }

void CBROperator::Calculate(CalcVariable* variable, double* change) {
  cbr(variable);
  if (change != nullptr) *change = 0.0;
}

// --- CBRVarStore ----------------------------------------------------------------

CBRVarStore::CBRVarStore(BookVarMgr* mgr, IQDataLayer* layer, LinkedBooks* links)
    : m_mgr(mgr), m_list(AtomVector::Create(layer)), m_links(links) {}

CBRVarStore::~CBRVarStore() { m_list->Release(); }

CBRVariable* CBRVarStore::At(INT index) const {
  return static_cast<CBRVariable*>(static_cast<SlotRecord*>(m_list->at(index)));
}

INT CBRVarStore::FindOrAddSpan(INT book, INT firstSheet, INT lastSheet) {
  // The book's sheet-span table keeps the spans when it can.
  const INT shared = m_mgr != nullptr ? m_mgr->spans().SpanOfBookSheets(book, firstSheet, lastSheet) : -1;
  if (shared >= 0) return shared;
  for (std::size_t i = 0; i < m_spans.size(); ++i)
    if (m_spans[i].book == book && m_spans[i].first == firstSheet && m_spans[i].last == lastSheet)
      return static_cast<INT>(i);
  m_spans.push_back(Span{book, firstSheet, lastSheet});
  return static_cast<INT>(m_spans.size() - 1);
}

bool CBRVarStore::SpanOf(INT span, INT* book, INT* firstSheet, INT* lastSheet) const {
  if (m_mgr != nullptr && m_mgr->spans().BookSheetsOfSpan(span, book, firstSheet, lastSheet)) return true;
  if (span < 0 || static_cast<std::size_t>(span) >= m_spans.size()) return false;
  const Span& s = m_spans[static_cast<std::size_t>(span)];
  *book = s.book;
  *firstSheet = s.first;
  *lastSheet = s.last;
  return true;
}

CBRRef CBRVarStore::MakeCellRef(INT book, INT sheet, INT row, INT column) {
  CBRRef ref;
  ref.kind = CVT_Cell;
  ref.span = FindOrAddSpan(book, sheet, sheet);
  ref.row = row;
  ref.column = static_cast<SHORT>(column);
  return ref;
}

CBRRef CBRVarStore::MakeRegionRef(INT book, const CellArea& area) {
  CBRRef ref;
  ref.kind = CVT_Region;
  ref.span = FindOrAddSpan(book, area.firstSheet, area.lastSheet);
  ref.row = area.firstRow;
  ref.lastRow = area.lastRow;
  ref.column = static_cast<SHORT>(area.firstColumn);
  ref.lastColumn = static_cast<SHORT>(area.lastColumn);
  return ref;
}

CBRRef CBRVarStore::MakeNameRef(INT book, INT name) {
  CBRRef ref;
  ref.kind = CVT_Name;
  ref.span = FindOrAddSpan(book, kBookScope, kBookScope);
  ref.row = name;
  return ref;
}

CalcVariable* CBRVarStore::FindVar(const CBRRef& ref) {
  for (INT i = 0; i < m_list->size(); ++i) {
    CBRVariable* variable = At(i);
    variable->Refresh();
    if (CBRRefEquals(variable->m_ref, ref)) return variable;
  }
  return nullptr;
}

HRESULT CBRVarStore::GainVar(const CBRRef& ref, bool loading, CalcVariable** out) {
  if (out == nullptr) raise(E_INVALIDARG);
  *out = nullptr;
  if (CalcVariable* found = FindVar(ref)) {
    *out = found;
    return S_OK;
  }
  CBRVariable* variable = CBRVariable::Create(static_cast<void*>(m_list));
  {
    AtomHold made(static_cast<SlotRecord*>(variable));  // the list takes its own reference
    variable->m_ref = ref;
    variable->m_store = this;
    const INT count = m_list->size();
    m_list->SizeFor(count + 1, count + 1);
    m_list->set(count, static_cast<SlotRecord*>(variable));
  }
  if (!loading && m_links != nullptr) variable->Attach(m_links->LinkedVarMgr(variable->book()));
  if (INYX_TransactionRecorder* listener = m_mgr->listener())
    listener->RecordCreated(reinterpret_cast<CalcItem>(static_cast<CalcVariable*>(variable)));
  *out = variable;
  return NYX_S_CREATED;
}

HRESULT CBRVarStore::OnBookEvent(INT book, DWORD code, void* mapper, UINT_PTR extra) {
  if (book == 0) {
    if (code != kBookClosing) return S_OK;
    for (INT i = 0; i < m_list->size(); ++i) {
      CBRVariable* variable = At(i);
      CalcVariable* to = variable->target();
      if (variable->m_bound == 0 || to == nullptr) continue;
      if (BookVarMgr* other = managerOf(to)) other->UnlinkVars(variable, to);
    }
    return S_OK;
  }
  if ((code & kLinkedBookClosing) != 0 && code != kLinkedBookClosing) return E_INVALIDARG;
  BookVarMgr* other = m_links != nullptr ? m_links->LinkedVarMgr(book) : nullptr;
  for (INT i = 0; i < m_list->size(); ++i) {
    CBRVariable* variable = At(i);
    if (variable->book() != book) continue;
    if ((code & kLinkedBookClosing) != 0 && variable->m_bound != 0 && other != nullptr && variable->m_ref.kind != 0) {
      if (CalcVariable* to = variable->target()) {
        variable->Refresh();
        m_mgr->UnlinkVars(variable, to);
      }
      variable->m_bound = 0;
    }
    if ((code & kLinkedBookNames) != 0 && variable->m_bound == 0 && variable->m_ref.kind == CVT_Name &&
        m_links != nullptr) {
      INT mapped = variable->m_ref.row;
      if (m_links->MapNameIndex(book, variable->m_ref.row, &mapped, mapper, extra)) variable->m_ref.row = mapped;
    }
    if ((code & kLinkedBookOpened) != 0) variable->Attach(other);
    if ((code & kLinkedBookValues) != 0) m_mgr->controller().MarkDirty(variable);
  }
  return S_OK;
}

}  // namespace nyxcore
