#include "sheet/core/calc_variable.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace nyxcore {

// --- LinkVector -------------------------------------------------------------

HRESULT copyLinkVector(void* destination, void* source) {
  auto* from = static_cast<LinkVector*>(source);
  auto* to = new (destination) LinkVector();
  const std::size_t count = static_cast<std::size_t>(from->m_end - from->m_begin);
  if (count == 0) return S_OK;
  auto* entries = static_cast<CalcVariable**>(std::malloc(sizeof(CalcVariable*) * count));
  if (entries == nullptr) return E_OUTOFMEMORY;
  std::memcpy(entries, from->m_begin, sizeof(CalcVariable*) * count);
  to->m_begin = entries;
  to->m_end = to->m_capacity = entries + count;
  return S_OK;
}

HRESULT LinkVector::QueryInterface(REFIID iid, void** out) { return QueryAtom(this, iid, out); }
ULONG LinkVector::AddRef() { return static_cast<ULONG>(++QmxAtomHeaderOf(this)->count); }
ULONG LinkVector::Release() { return QmxReleaseAtom(this); }

HRESULT LinkVector::GetAtomClassInfo(AtomClassInfo* info) {
  if (info == nullptr) return E_POINTER;
  *info = {sizeof(LinkVector), sizeof(LinkVector), 0, &copyLinkVector};
  return S_OK;
}

HRESULT LinkVector::DestroyAtom() {
  std::free(m_begin);
  m_begin = m_end = m_capacity = nullptr;
  return S_OK;
}

LinkVector* LinkVector::Create(IQDataLayer* layer) { return new (AllocateAtomIn(sizeof(LinkVector), layer)) LinkVector(); }
LinkVector* LinkVector::Create(void* owner) { return new (AllocateAtomBeside(sizeof(LinkVector), owner)) LinkVector(); }

bool LinkVector::contains(const CalcVariable* item) const { return std::find(m_begin, m_end, item) != m_end; }

void LinkVector::append(CalcVariable* item) {
  ModifyAtom(this);
  if (m_end == m_capacity) {
    const std::size_t count = static_cast<std::size_t>(m_end - m_begin);
    const std::size_t grown = count + std::max<std::size_t>(count, 1);
    auto* entries = static_cast<CalcVariable**>(std::malloc(sizeof(CalcVariable*) * grown));
    if (entries == nullptr) raise(E_OUTOFMEMORY);
    if (count != 0) std::memcpy(entries, m_begin, sizeof(CalcVariable*) * count);
    std::free(m_begin);
    m_begin = entries;
    m_end = entries + count;
    m_capacity = entries + grown;
  }
  *m_end++ = item;
}

bool LinkVector::removeFirst(const CalcVariable* item) {
  CalcVariable** found = std::find(m_begin, m_end, item);
  if (found == m_end) return false;
  const std::ptrdiff_t index = found - m_begin;
  ModifyAtom(this);
  // The backup took the old array's contents; this array is still ours.
  std::copy(m_begin + index + 1, m_end, m_begin + index);
  --m_end;
  return true;
}

void LinkVector::clear() {
  if (m_end == m_begin) return;
  ModifyAtom(this);
  m_end = m_begin;
}

// --- enumerators ------------------------------------------------------------

RiverListEnum::RiverListEnum(const LinkVector* list) : m_list(list) { Reset(); }

void RiverListEnum::Reset() {
  m_position = 0;
  m_length = m_list != nullptr ? m_list->size() : 0;
}

TwoPartEnum::TwoPartEnum(VarEnum* first, VarEnum* second) : m_first(first), m_second(second) { enter(); }

TwoPartEnum::~TwoPartEnum() {
  if (m_first != nullptr) m_first->Delete();
  if (m_second != nullptr) m_second->Delete();
}

void TwoPartEnum::enter() {
  if (m_first != nullptr && m_first->HasCurrent())
    m_state = 1;
  else if (m_second != nullptr && m_second->HasCurrent())
    m_state = 2;
  else
    m_state = 0;
}

void TwoPartEnum::Reset() {
  if (m_first != nullptr) m_first->Reset();
  if (m_second != nullptr) m_second->Reset();
  enter();
}

void TwoPartEnum::MoveNext() {
  if (m_state == 1) {
    m_first->MoveNext();
    if (!m_first->HasCurrent()) m_state = m_second != nullptr && m_second->HasCurrent() ? 2 : 0;
  } else if (m_state == 2) {
    m_second->MoveNext();
    if (!m_second->HasCurrent()) m_state = 0;
  }
}

CalcVariable* TwoPartEnum::Current() {
  if (m_state == 1) return m_first->Current();
  if (m_state == 2) return m_second->Current();
  return nullptr;
}

VarEnum* TwoPartEnum::Clone() {
  VarEnum* first = m_first != nullptr ? m_first->Clone() : nullptr;
  VarEnum* second = nullptr;
  try {
    second = m_second != nullptr ? m_second->Clone() : nullptr;
    auto* clone = new TwoPartEnum(first, second);
    clone->Reset();
    return clone;
  } catch (...) {
    if (first != nullptr) first->Delete();
    if (second != nullptr) second->Delete();
    throw;
  }
}

// --- RiverOperator ----------------------------------------------------------

namespace {
void requireVariable(const CalcVariable* variable) {
  if (variable == nullptr) raise(NYX_E_NOVARIABLE);
}
}  // namespace

SlotRecord* RiverOperator::record(CalcVariable* variable) {
  requireVariable(variable);
  return static_cast<SlotRecord*>(variable->GetAtom());
}

LinkVector* RiverOperator::list(CalcVariable* variable, UINT slot) const {
  return reinterpret_cast<LinkVector*>(record(variable)->word(slot));
}

LinkVector* RiverOperator::gain(CalcVariable* variable, UINT slot) {
  SlotRecord* atom = record(variable);
  if (LinkVector* have = reinterpret_cast<LinkVector*>(atom->word(slot))) return have;
  LinkVector* made = LinkVector::Create(static_cast<void*>(atom));
  AtomHold hold(made);  // the creator's reference; the slot takes its own
  atom->writeWord(slot, reinterpret_cast<INT_PTR>(static_cast<IQmxAtom*>(made)));
  return made;
}

void RiverOperator::add(CalcVariable* variable, CalcVariable* other, UINT slot) {
  requireVariable(other);
  gain(variable, slot)->append(other);
}

void RiverOperator::remove(CalcVariable* variable, CalcVariable* other, UINT slot) {
  requireVariable(other);
  LinkVector* links = list(variable, slot);
  if (links == nullptr || !links->removeFirst(other)) raise(NYX_E_NOTFOUND);
  dropWhenUnlinked(variable);
}

void RiverOperator::clear(CalcVariable* variable, UINT slot) {
  if (LinkVector* links = list(variable, slot)) links->clear();
  dropWhenUnlinked(variable);
}

void RiverOperator::AddUpriver(CalcVariable* variable, CalcVariable* precedent) { add(variable, precedent, m_upSlot); }
void RiverOperator::AddDownriver(CalcVariable* variable, CalcVariable* dependent) { add(variable, dependent, m_downSlot); }
void RiverOperator::RemoveUpriver(CalcVariable* variable, CalcVariable* precedent) {
  remove(variable, precedent, m_upSlot);
}
void RiverOperator::RemoveDownriver(CalcVariable* variable, CalcVariable* dependent) {
  remove(variable, dependent, m_downSlot);
}
void RiverOperator::ClearUprivers(CalcVariable* variable) { clear(variable, m_upSlot); }
void RiverOperator::ClearDownrivers(CalcVariable* variable) { clear(variable, m_downSlot); }

DWORD RiverOperator::GetFlags(CalcVariable* variable) { return static_cast<DWORD>(record(variable)->word(m_flagsSlot)); }

void RiverOperator::SetFlags(CalcVariable* variable, DWORD flags) {
  record(variable)->writeWord(m_flagsSlot, static_cast<INT_PTR>(flags));
}

INT RiverOperator::CountRivers(CalcVariable* variable) {
  const LinkVector* up = list(variable, m_upSlot);
  const LinkVector* down = list(variable, m_downSlot);
  return (up != nullptr ? up->size() : 0) + (down != nullptr ? down->size() : 0);
}

void RiverOperator::dropWhenUnlinked(CalcVariable* variable) {
  if (m_keeper != nullptr && CountRivers(variable) == 0) m_keeper->DropVar(variable, false);
}

INT RiverOperator::retire(CalcVariable* variable) {
  requireVariable(variable);
  if (m_keeper == nullptr) raise(E_UNEXPECTED);
  if (CountRivers(variable) != 0) {
    m_keeper->DetachVar(variable);
    return 1;
  }
  m_keeper->DropVar(variable, true);
  return 2;
}

}  // namespace nyxcore
