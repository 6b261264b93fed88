#include "sheet/core/name_variable.h"

#include <algorithm>
#include <new>

#include "sheet/core/chained_hash.h"
#include "sheet/core/formula_refs.h"
#include "sheet/core/formula_executor.h"
#include "sheet/core/var_mgr.h"

namespace nyxcore {

namespace {

constexpr SlotKind kRecordKinds[3] = {SlotKind::Counted, SlotKind::Plain, SlotKind::Plain};
constexpr INT_PTR kRecordDefaults[3] = {0, 0, 0};
constexpr SlotLayout kRecordLayout = {3, kRecordKinds, kRecordDefaults};

constexpr SlotKind kNameVarKinds[4] = {SlotKind::Counted, SlotKind::Counted, SlotKind::Counted, SlotKind::Plain};
constexpr INT_PTR kNameVarDefaults[4] = {0, 0, 0, 0};
constexpr SlotLayout kNameVarLayout = {4, kNameVarKinds, kNameVarDefaults};

constexpr HRESULT kNoSuchName = static_cast<HRESULT>(0x8FE31403);

bool caselessEqual(const std::u16string& a, const WCHAR* b) {
  std::size_t i = 0;
  for (; i < a.size(); ++i)
    if (b[i] == 0 || foldCase(a[i]) != foldCase(b[i])) return false;
  return b[i] == 0;
}

CalcVariable* variableIn(const ExecToken* token) {
  void* object = nullptr;
  std::memcpy(&object, reinterpret_cast<const unsigned char*>(token) + kTokenBody, sizeof object);
  return static_cast<CalcVariable*>(object);
}

}  // namespace

// --- NameRecord ----------------------------------------------------------------

HRESULT copyNameRecord(void* destination, void* source) {
  auto* from = static_cast<NameRecord*>(static_cast<SlotRecord*>(source));
  NameRecord* to = nullptr;
  try {
    to = new (destination) NameRecord();
    to->m_text = from->m_text;
  } catch (...) {
    return E_OUTOFMEMORY;
  }
  if (!to->copyValues(*from)) return E_OUTOFMEMORY;
  to->m_kind = from->m_kind;
  to->m_scope = from->m_scope;
  return S_OK;
}

HRESULT NameRecord::GetAtomClassInfo(AtomClassInfo* info) {
  if (info == nullptr) return E_POINTER;
  *info = {sizeof(NameRecord), sizeof(SlotRecord), 0, &copyNameRecord};
  return S_OK;
}

HRESULT NameRecord::DestroyAtom() {
  std::u16string().swap(m_text);  // the text's heap block goes with the atom
  return SlotRecord::DestroyAtom();
}

NameRecord* NameRecord::Create(void* owner) {
  void* payload = AllocateAtomBeside(sizeof(NameRecord) + sizeof(INT_PTR) * (kRecordLayout.count + 1), owner);
  auto* record = new (payload) NameRecord();
  record->fillDefaults(kRecordLayout, static_cast<unsigned char*>(payload) + sizeof(NameRecord));
  return record;
}

void NameRecord::Set(INT scope, const WCHAR* text, INT kind) {
  m_scope = scope;
  m_text = text != nullptr ? std::u16string(text) : std::u16string();
  m_kind = kind;
}

// --- NameList ------------------------------------------------------------------

NameList::NameList(IQDataLayer* layer) : m_list(AtomVector::Create(layer)) {}
NameList::~NameList() { m_list->Release(); }

NameRecord* NameList::At(INT index) const {
  return static_cast<NameRecord*>(static_cast<SlotRecord*>(m_list->at(index)));
}

INT NameList::Add() {
  NameRecord* record = NameRecord::Create(static_cast<void*>(m_list));
  AtomHold made(static_cast<SlotRecord*>(record));
  const INT count = m_list->size();
  INT slot = 0;
  while (slot < count && m_list->at(slot) != nullptr) ++slot;
  if (slot == count) m_list->SizeFor(count + 1, count + 1);
  m_list->set(slot, static_cast<SlotRecord*>(record));
  return slot;
}

void NameList::Remove(INT index) {
  if (index < 0 || index >= m_list->size()) return;
  m_list->set(index, nullptr);
}

// --- NameVariable --------------------------------------------------------------

HRESULT copyNameVariable(void* destination, void* source) {
  auto* from = static_cast<NameVariable*>(static_cast<SlotRecord*>(source));
  auto* to = new (destination) NameVariable();
  if (!to->copyValues(*from)) return E_OUTOFMEMORY;
  to->m_state = from->m_state;
  to->m_index = from->m_index;
  to->m_store = from->m_store;
  return S_OK;
}

HRESULT NameVariable::GetAtomClassInfo(AtomClassInfo* info) {
  if (info == nullptr) return E_POINTER;
  *info = {sizeof(NameVariable), sizeof(SlotRecord) + sizeof(void*), 0, &copyNameVariable};
  return S_OK;
}

NameVariable* NameVariable::Create(IQDataLayer* layer) {
  void* payload = AllocateAtomIn(sizeof(NameVariable) + sizeof(INT_PTR) * (kNameVarLayout.count + 1), layer);
  auto* variable = new (payload) NameVariable();
  variable->fillDefaults(kNameVarLayout, static_cast<unsigned char*>(payload) + sizeof(NameVariable));
  return variable;
}

NameVariable* NameVariable::Of(CalcVariable* variable) {
  if (variable == nullptr || variable->GetVarType() != CVT_Name) return nullptr;
  return static_cast<NameVariable*>(variable);
}

VarOperator* NameVariable::GetOperator() { return m_store != nullptr ? m_store->nameOperator() : nullptr; }

LinkVector* NameVariable::gainMatches() {
  if (LinkVector* have = matches()) return have;
  LinkVector* made = LinkVector::Create(static_cast<void*>(static_cast<SlotRecord*>(this)));
  AtomHold hold(made);
  writeWord(kMatches, reinterpret_cast<INT_PTR>(static_cast<IQmxAtom*>(made)));
  return made;
}

// --- NameOperator --------------------------------------------------------------

void NameOperator::EnumUprivers(CalcVariable* variable, VarEnum** out) {
  if (NameVariable::Of(variable) == nullptr) raise(NYX_E_NOVARIABLE);
  if (out == nullptr) raise(E_INVALIDARG);
  *out = new RiverListEnum(GainUpriver(variable));
}

void NameOperator::EnumDownrivers(CalcVariable* variable, VarEnum** out) {
  if (NameVariable::Of(variable) == nullptr) raise(NYX_E_NOVARIABLE);
  if (out == nullptr) raise(E_INVALIDARG);
  *out = new RiverListEnum(GainDownriver(variable));
}

DWORD* NameOperator::StateWordPtr(CalcVariable* variable) {
  NameVariable* name = NameVariable::Of(variable);
  if (name == nullptr) raise(NYX_E_NOVARIABLE);
  return &name->m_state;
}

void NameOperator::Calculate(CalcVariable* variable, double* change) {
  if (NameVariable::Of(variable) == nullptr) raise(NYX_E_NOVARIABLE);
  if (change != nullptr) *change = 0.0;
}

// --- NameVarStore ----------------------------------------------------------------

NameVarStore::NameVarStore(BookVarMgr* mgr, IQDataLayer* layer, NameList* names)
    : m_mgr(mgr), m_layer(layer), m_names(names) {
  if (m_names == nullptr) {
    m_names = new NameList(layer);
    m_ownsNames = true;
  }
  m_layer->AddRef();
}

NameVarStore::~NameVarStore() {
  for (NameVariable* variable : m_vars) static_cast<SlotRecord*>(variable)->Release();
  if (m_ownsNames) delete m_names;
  m_layer->Release();
}

bool NameVarStore::sameText(const NameRecord* a, const NameRecord* b) { return caselessEqual(a->m_text, b->m_text.c_str()); }

INT NameVarStore::FindName(INT sheet, const WCHAR* text, INT kind) const {
  if (text == nullptr) return -1;
  const INT count = m_names->Count();
  for (INT i = 0; i < count; ++i) {
    const NameRecord* record = m_names->At(i);
    if (record != nullptr && record->m_scope == sheet && record->m_kind == kind && caselessEqual(record->m_text, text))
      return i;
  }
  return -1;
}

INT NameVarStore::FindOrAddName(INT sheet, const WCHAR* text, INT kind, bool create) {
  const INT found = FindName(sheet, text, kind);
  if (found >= 0 || !create) return found;
  const INT index = m_names->Add();
  NameRecord* record = m_names->At(index);
  record->Set(sheet, text, kind);
  if (kind == 0) reresolve(record, true);
  return index;
}

INT NameVarStore::DefineName(INT sheet, const WCHAR* text, INT kind, DWORD flags) {
  const INT index = FindOrAddName(sheet, text, kind, true);
  NameRecord* record = m_names->At(index);
  record->m_text = text != nullptr ? std::u16string(text) : std::u16string();  // the new letter case
  record->writeWord(NameRecord::kFlags, static_cast<INT_PTR>(flags));
  return index;
}

bool NameVarStore::GetNameInfo(INT index, INT* sheet, const WCHAR** text, INT* kind, DWORD* flags) const {
  if (index < 0 || index >= m_names->Count()) raise(E_FAIL);
  const NameRecord* record = m_names->At(index);
  if (sheet != nullptr) *sheet = record != nullptr ? record->m_scope : -1;
  if (text != nullptr) *text = record != nullptr ? record->m_text.c_str() : nullptr;
  if (kind != nullptr) *kind = record != nullptr ? record->m_kind : 0;
  if (flags != nullptr) *flags = record != nullptr ? record->flags() : 0;
  return record != nullptr;
}

void NameVarStore::classify(NameRecord* record, IExecTokenVector* formula) {
  DWORD bits = 0;
  if (formula != nullptr) {
    const LONG count = tokenCount(formula);
    bool onlyReferences = count > 0;
    for (LONG i = 0; i < count; ++i) {
      const ExecToken* token = tokenAtIndex(formula, i);
      const DWORD type = token != nullptr ? token->header & kTokenTypeMask : 0;
      const bool reference = token != nullptr && (type == kTokenTypeRtRef || type == kTokenTypeStRef) &&
                             (token->header & kRefKindMask) != kRefKindName;
      const bool union_ = token != nullptr && type == kTokenTypeOpt && (token->header & 0xFFFF) == 4109;
      if (!reference && !union_) onlyReferences = false;
      if (token != nullptr && type == kTokenTypeStRef) bits |= kNameStatic;
      if (token != nullptr && type == kTokenTypeFunction && m_mgr->library() != nullptr) {
        const NYXFunctionDescriptor* descriptor = nullptr;
        if (m_mgr->library()->FunctionById(TokenWord(token, kTokenBody), &descriptor) == S_OK &&
            descriptor != nullptr && (descriptor->flags & kFunctionVolatile) != 0)
          bits |= kNameVolatileCall;
      }
      if (count == 1 && token != nullptr &&
          (type == kTokenTypeInt || type == kTokenTypeDbl || type == kTokenTypeBool || type == kTokenTypeStr))
        bits |= kNameConstant;
    }
    if (onlyReferences) bits |= kNameReferences;
  }
  const DWORD kept = record->flags() & ~(kNameConstant | kNameReferences | kNameStatic | kNameVolatileCall);
  record->writeWord(NameRecord::kFlags, static_cast<INT_PTR>(kept | bits));
}

void NameVarStore::linkFormula(CalcVariable* variable, IExecTokenVector* formula, bool link) {
  if (formula == nullptr) return;
  const LONG count = tokenCount(formula);
  for (LONG i = 0; i < count; ++i) {
    const ExecToken* token = tokenAtIndex(formula, i);
    if (token == nullptr || (token->header & kTokenTypeMask) != kTokenTypeRtRef) continue;
    CalcVariable* precedent = variableIn(token);
    if (precedent == nullptr) continue;
    if (link)
      m_mgr->LinkVars(variable, precedent);
    else
      m_mgr->UnlinkVars(variable, precedent);
  }
}

bool NameVarStore::volatileMatches(NameVariable* variable) {
  for (CalcVariable* item : *variable->gainMatches()) {
    const auto* record = reinterpret_cast<const NameRecord*>(item);
    if ((record->flags() & (kNameStatic | kNameVolatileCall)) != 0) return true;
  }
  return false;
}

void NameVarStore::relink(NameRecord* record, IExecTokenVector* formula, bool link) {
  for (NameVariable* variable : m_vars) {
    NameRecord* own = m_names->At(variable->m_index);
    if (own == nullptr || own->m_kind != 0 || !sameText(own, record)) continue;
    // A sheet-level variable means only its own record (invariant 4).
    if (own->m_scope != kBookScope && own != record) continue;
    linkFormula(variable, formula, link);
    m_mgr->SetVolatile(variable, volatileMatches(variable));
    m_mgr->controller().MarkDirty(variable);
  }
}

void NameVarStore::reresolve(NameRecord* record, bool added) {
  CalcBatch batch(m_mgr->controller());
  for (NameVariable* variable : m_vars) {
    NameRecord* own = m_names->At(variable->m_index);
    if (own == nullptr || own->m_kind != 0 || !sameText(own, record)) continue;
    if (own->m_scope != record->m_scope && own->m_scope != kBookScope) continue;
    LinkVector* list = variable->gainMatches();
    auto* item = reinterpret_cast<CalcVariable*>(record);
    if (added)
      list->append(item);
    else
      list->removeFirst(item);
    m_mgr->controller().MarkDirty(variable);
  }
}

void NameVarStore::SetNameFormula(INT index, IExecTokenVector* formula) {
  if (index < 0 || index >= m_names->Count()) raise(E_FAIL);
  CalcBatch batch(m_mgr->controller());
  NameRecord* record = m_names->At(index);
  if (record == nullptr || record->m_kind != 0) raise(kNoSuchName);
  if (IExecTokenVector* old = record->formula()) {
    old->AddRef();
    Held<IExecTokenVector> hold{old};
    relink(record, old, false);
    record->writeWord(NameRecord::kFormula, 0);
    record->writeWord(NameRecord::kFlags, static_cast<INT_PTR>(record->flags() & ~(kNameStatic | kNameVolatileCall)));
  }
  if (formula != nullptr) {
    record->writeWord(NameRecord::kFormula, reinterpret_cast<INT_PTR>(formula));
    classify(record, formula);
    relink(record, formula, true);
    if (FindNameVar(index) == nullptr) GainNameVar(index);
  } else {
    // No formula is left to make the name volatile: the variables of its
    // text take their mark again (and are marked dirty).
    relink(record, nullptr, true);
  }
}

CalcVariable* NameVarStore::FindNameVar(INT index) const {
  for (NameVariable* variable : m_vars)
    if (variable->m_index == index) return variable;
  return nullptr;
}

CalcVariable* NameVarStore::GainNameVar(INT index, bool* created) {
  if (created != nullptr) *created = false;
  if (index < 0 || index >= m_names->Count() || m_names->At(index) == nullptr) raise(E_FAIL);
  if (CalcVariable* have = FindNameVar(index)) return have;
  NameVariable* variable = NameVariable::Create(m_layer);
  AtomHold made(static_cast<SlotRecord*>(variable));
  variable->m_index = index;
  variable->m_store = this;
  bind(variable);
  m_vars.push_back(variable);
  made.release();  // the store's list keeps the creator's reference
  NameRecord* record = m_names->At(index);
  if (record->m_kind == 0) m_mgr->SetVolatile(variable, volatileMatches(variable));
  m_mgr->controller().MarkDirty(variable);
  if (INYX_TransactionRecorder* listener = m_mgr->listener())
    listener->RecordCreated(reinterpret_cast<CalcItem>(static_cast<CalcVariable*>(variable)));
  if (created != nullptr) *created = true;
  return variable;
}

void NameVarStore::bind(NameVariable* variable) {
  NameRecord* own = m_names->At(variable->m_index);
  if (own->m_kind == 0) {
    LinkVector* list = variable->gainMatches();
    const INT count = m_names->Count();
    for (INT i = 0; i < count; ++i) {
      NameRecord* record = m_names->At(i);
      if (record == nullptr || !sameText(record, own)) continue;
      list->append(reinterpret_cast<CalcVariable*>(record));
      // A sheet-level variable depends on its own definition only.
      if (own->m_scope != kBookScope && record != own) continue;
      linkFormula(variable, record->formula(), true);
    }
  }
  if (own->variable() != nullptr) raise(E_FAIL);
  own->writeWord(NameRecord::kVariable, reinterpret_cast<INT_PTR>(static_cast<CalcVariable*>(variable)));
}

NameRecord* NameVarStore::RecordOf(CalcVariable* variable) const {
  NameVariable* name = NameVariable::Of(variable);
  if (name == nullptr) raise(NYX_E_VARKIND);
  return m_names->At(name->m_index);
}

IExecTokenVector* NameVarStore::Resolve(CalcVariable* variable, INT sheet, bool* isStatic) {
  NameVariable* name = NameVariable::Of(variable);
  if (name == nullptr) raise(NYX_E_VARKIND);
  if (isStatic != nullptr) *isStatic = false;
  const NameRecord* own = m_names->At(name->m_index);
  if (own == nullptr) return nullptr;
  const INT scope = own->m_scope;
  const NameRecord* book = nullptr;
  const NameRecord* mine = nullptr;
  const NameRecord* here = nullptr;
  for (CalcVariable* item : *name->gainMatches()) {
    const auto* record = reinterpret_cast<const NameRecord*>(item);
    if (record->m_scope == kBookScope) book = record;
    if (record->m_scope == scope) mine = record;
    if (record->m_scope == sheet) here = record;
  }
  auto usable = [](const NameRecord* r) { return r != nullptr && r->m_kind == 0 && r->formula() != nullptr; };
  const NameRecord* answer = nullptr;
  if (scope != kBookScope)
    answer = usable(mine) ? mine : nullptr;
  else
    answer = usable(here) ? here : usable(book) ? book : nullptr;
  if (answer == nullptr) return nullptr;
  if (isStatic != nullptr) *isStatic = (answer->flags() & kNameStatic) != 0;
  return answer->formula();
}

bool NameVarStore::RefersToOtherBook(INT index) const {
  const NameRecord* record = m_names->At(index);
  IExecTokenVector* formula = record != nullptr ? record->formula() : nullptr;
  if (formula == nullptr) return false;
  const LONG count = tokenCount(formula);
  for (LONG i = 0; i < count; ++i) {
    const ExecToken* token = tokenAtIndex(formula, i);
    if (token == nullptr || (token->header & kTokenTypeMask) != kTokenTypeStRef) continue;
    const DWORD kind = token->header & kRefKindMask;
    if ((kind == kRefKindCell || kind == kRefKindArea) && TokenWord(token, kStRefBook) != 0) return true;
  }
  return false;
}

bool NameVarStore::IsUserFunctionName(CalcVariable* variable) const {
  const NameRecord* record = RecordOf(variable);
  return record != nullptr && record->m_kind == 1;
}

}  // namespace nyxcore
