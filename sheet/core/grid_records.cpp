#include "sheet/core/grid_records.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace nyxcore {

namespace {

long g_resultTokens = 0;

constexpr SlotKind kCellKinds[4] = {SlotKind::Plain, SlotKind::Plain, SlotKind::Counted, SlotKind::Counted};
constexpr INT_PTR kCellDefaults[4] = {0, 0, 0, 0};
constexpr SlotLayout kCellLayout = {4, kCellKinds, kCellDefaults};

constexpr SlotKind kPlain[14] = {};
constexpr INT_PTR kLineDefaults[5] = {0, 0, 0, -1, -2};
constexpr SlotLayout kLineLayout = {5, kPlain, kLineDefaults};

constexpr INT_PTR kExtentDefaults[14] = {0, 0, -1, -1, -2, -2, -1, -1, -2, -2, -1, -1, -2, -2};
constexpr SlotLayout kExtentLayout = {14, kPlain, kExtentDefaults};

// The undo extent of a slot record: its table and slot-array pointers.
constexpr DWORD kSlotExtent = sizeof(SlotRecord);

template <class Record>
HRESULT copySlotRecord(void* destination, void* source) {
  auto* to = new (destination) Record();
  return to->copyValues(*static_cast<Record*>(source)) ? S_OK : E_OUTOFMEMORY;
}

// The block of a new record: the payload, then room for its first slot array.
std::size_t blockSize(std::size_t payload, const SlotLayout& layout) {
  return payload + sizeof(INT_PTR) * (layout.count + 1);
}

// Builds a record in a fresh block whose first slot array sits right after
// the payload (invariant 2).
template <class Record>
Record* makeRecord(void* payload, const SlotLayout& layout) {
  auto* record = new (payload) Record();
  record->fillDefaults(layout, static_cast<unsigned char*>(payload) + sizeof(Record));
  return record;
}

}  // namespace

void* AllocateAtomBeside(std::size_t size, void* owner) {
  void* payload = nullptr;
  const HRESULT hr = _qmx_AllocAtom2(static_cast<DWORD>(size), owner, &payload);
  if (FAILED(hr)) raise(hr);
  if (payload == nullptr) raise(E_OUTOFMEMORY);
  return payload;
}

void* AllocateAtomIn(std::size_t size, IQDataLayer* layer) {
  void* payload = nullptr;
  const HRESULT hr = _qmx_AllocAtom(static_cast<DWORD>(size), layer, &payload);
  if (FAILED(hr)) raise(hr);
  if (payload == nullptr) raise(E_OUTOFMEMORY);
  return payload;
}

HRESULT QueryAtom(IQmxAtom* self, REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IQmxAtom) {
    self->AddRef();
    *out = self;
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}


// --- SlotRecord -------------------------------------------------------------

HRESULT SlotRecord::QueryInterface(REFIID iid, void** out) { return QueryAtom(this, iid, out); }
ULONG SlotRecord::AddRef() { return static_cast<ULONG>(++QmxAtomHeaderOf(this)->count); }
ULONG SlotRecord::Release() { return QmxReleaseAtom(this); }

HRESULT SlotRecord::DestroyAtom() {
  if (m_values == nullptr) return S_OK;
  INT_PTR* values = m_values;
  m_values = nullptr;
  const INT_PTR head = values[0];
  const SlotLayout& kinds = *reinterpret_cast<const SlotLayout*>(head & ~kInlineArray);
  for (UINT i = 0; i < kinds.count; ++i) {
    if (kinds.kinds[i] == SlotKind::Counted && values[1 + i] != 0) reinterpret_cast<IUnknown*>(values[1 + i])->Release();
  }
  // An array inside a record's block goes with that block.
  if ((head & kInlineArray) == 0) std::free(values);
  return S_OK;
}

void SlotRecord::fillDefaults(const SlotLayout& layout, void* storage) {
  auto* values = static_cast<INT_PTR*>(storage);
  values[0] = reinterpret_cast<INT_PTR>(&layout) | kInlineArray;
  std::memcpy(values + 1, layout.defaults, sizeof(INT_PTR) * layout.count);
  m_values = values;
}

bool SlotRecord::copyValues(const SlotRecord& source) {
  const SlotLayout& kinds = source.layout();
  auto* values = static_cast<INT_PTR*>(std::malloc(sizeof(INT_PTR) * (kinds.count + 1)));
  if (values == nullptr) return false;
  std::memcpy(values, source.m_values, sizeof(INT_PTR) * (kinds.count + 1));
  values[0] = reinterpret_cast<INT_PTR>(&kinds);  // a copy is always a heap block
  for (UINT i = 0; i < kinds.count; ++i) {
    if (kinds.kinds[i] == SlotKind::Counted && values[1 + i] != 0) reinterpret_cast<IUnknown*>(values[1 + i])->AddRef();
  }
  m_values = values;
  return true;
}

void SlotRecord::writeWord(UINT index, INT_PTR value) {
  INT_PTR& slot = m_values[1 + index];
  if (slot == value) return;
  ModifyAtom(this);
  INT_PTR& target = m_values[1 + index];  // the array stays ours after the backup
  INT_PTR old = target;
  const bool counted = layout().kinds[index] == SlotKind::Counted;
  if (counted && value != 0) reinterpret_cast<IUnknown*>(value)->AddRef();
  target = value;
  if (counted && old != 0) reinterpret_cast<IUnknown*>(old)->Release();
}

void SetAtomWord(SlotRecord* atom, UINT index, INT_PTR value) {
  if (atom == nullptr) raise(E_INVALIDARG);
  if (index >= atom->slotCount()) raise(NYX_E_OUTOFRANGE);
  atom->writeWord(index, value);
}

// --- CellRecord -------------------------------------------------------------

HRESULT copyCellRecord(void* destination, void* source) {
  auto* from = static_cast<CellRecord*>(source);
  auto* to = new (destination) CellRecord();
  if (!to->copyValues(*from)) return E_OUTOFMEMORY;
  to->m_pResValue = from->m_pResValue;  // shared, never freed by the backup (invariant 6)
  return S_OK;
}

HRESULT CellRecord::GetAtomClassInfo(AtomClassInfo* info) {
  if (info == nullptr) return E_POINTER;
  *info = {sizeof(CellRecord), kSlotExtent, 0, &copyCellRecord};
  return S_OK;
}

HRESULT CellRecord::DestroyAtom() {
  // A backup's block is not the layer's original atom: it leaves the token.
  if (m_pResValue != nullptr && _qmx_IsOriginalAtom(this) != 0) {
    DestroyExecToken(m_pResValue);
    --g_resultTokens;
  }
  m_pResValue = nullptr;
  return SlotRecord::DestroyAtom();
}

CellRecord* CellRecord::Create(void* owner) {
  return makeRecord<CellRecord>(AllocateAtomBeside(blockSize(sizeof(CellRecord), kCellLayout), owner), kCellLayout);
}

bool CellRecord::hasContent() const { return content() != nullptr || (flags() & (frCell_HasFormula | frCell_ArrayFormula)) != 0; }

bool CellRecord::holdsMoreThanFormat() const {
  return content() != nullptr || (flags() & (frCell_HasFormula | frCell_ArrayFormula | frCell_HasComment)) != 0;
}

bool CellRecord::isOccupied() const { return holdsMoreThanFormat() || format() != nullptr; }

void CellRecord::SetResultToken(ExecToken* token) {
  if (token == m_pResValue) return;
  if (m_pResValue != nullptr) {
    DestroyExecToken(m_pResValue);
    --g_resultTokens;
  }
  m_pResValue = token;
  if (token != nullptr) ++g_resultTokens;
}

long liveResultTokens() { return g_resultTokens; }

namespace {
template <class Record, class Make>
HRESULT factory(Record** out, Make&& make) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  return guarded([&] {
    *out = make();
    return S_OK;
  });
}
}  // namespace

HRESULT CreateCellRecord(void* owner, CellRecord** out) {
  return factory(out, [&] { return CellRecord::Create(owner); });
}
HRESULT CreateLineRecord(void* owner, RowColInfo** out) {
  return factory(out, [&] { return RowColInfo::Create(owner); });
}
HRESULT CreateRowCells(void* owner, AtomVector** out) {
  return factory(out, [&] { return AtomVector::Create(owner); });
}

// --- RowColInfo and SheetProps ----------------------------------------------

HRESULT RowColInfo::GetAtomClassInfo(AtomClassInfo* info) {
  if (info == nullptr) return E_POINTER;
  *info = {sizeof(RowColInfo), kSlotExtent, 0, &copySlotRecord<RowColInfo>};
  return S_OK;
}

RowColInfo* RowColInfo::Create(void* owner) {
  return makeRecord<RowColInfo>(AllocateAtomBeside(blockSize(sizeof(RowColInfo), kLineLayout), owner), kLineLayout);
}

HRESULT SheetProps::GetAtomClassInfo(AtomClassInfo* info) {
  if (info == nullptr) return E_POINTER;
  *info = {sizeof(SheetProps), kSlotExtent, 0, &copySlotRecord<SheetProps>};
  return S_OK;
}

SheetProps* SheetProps::Create(IQDataLayer* layer) {
  return makeRecord<SheetProps>(AllocateAtomIn(blockSize(sizeof(SheetProps), kExtentLayout), layer), kExtentLayout);
}

void SheetProps::widenFirst(Word first, INT index) {
  const INT current = value(first);
  if (current == -1 || current > index) writeWord(first, index);
}

void SheetProps::widenLast(Word last, INT index) {
  if (value(last) < index) writeWord(last, index);
}

// --- AtomVector -------------------------------------------------------------

HRESULT copyAtomVector(void* destination, void* source) {
  auto* from = static_cast<AtomVector*>(source);
  auto* to = new (destination) AtomVector();
  const std::size_t count = static_cast<std::size_t>(from->m_end - from->m_begin);
  if (count == 0) return S_OK;
  auto* entries = static_cast<IQmxAtom**>(std::malloc(sizeof(IQmxAtom*) * count));
  if (entries == nullptr) return E_OUTOFMEMORY;
  std::memcpy(entries, from->m_begin, sizeof(IQmxAtom*) * count);
  for (std::size_t i = 0; i < count; ++i)
    if (entries[i] != nullptr) entries[i]->AddRef();
  to->m_begin = entries;
  to->m_end = to->m_capacity = entries + count;
  return S_OK;
}

HRESULT AtomVector::QueryInterface(REFIID iid, void** out) { return QueryAtom(this, iid, out); }
ULONG AtomVector::AddRef() { return static_cast<ULONG>(++QmxAtomHeaderOf(this)->count); }
ULONG AtomVector::Release() { return QmxReleaseAtom(this); }

HRESULT AtomVector::GetAtomClassInfo(AtomClassInfo* info) {
  if (info == nullptr) return E_POINTER;
  *info = {sizeof(AtomVector), sizeof(AtomVector), 0, &copyAtomVector};
  return S_OK;
}

HRESULT AtomVector::DestroyAtom() {
  IQmxAtom** begin = m_begin;
  IQmxAtom** end = m_end;
  m_begin = m_end = m_capacity = nullptr;
  for (IQmxAtom** p = begin; p != end; ++p)
    if (*p != nullptr) (*p)->Release();
  std::free(begin);
  return S_OK;
}

AtomVector* AtomVector::Create(IQDataLayer* layer) {
  return new (AllocateAtomIn(sizeof(AtomVector), layer)) AtomVector();
}

AtomVector* AtomVector::Create(void* owner) { return new (AllocateAtomBeside(sizeof(AtomVector), owner)) AtomVector(); }

void AtomVector::reserve(std::size_t capacity) {
  const std::size_t have = static_cast<std::size_t>(m_capacity - m_begin);
  if (capacity <= have) return;
  const std::size_t count = static_cast<std::size_t>(m_end - m_begin);
  const std::size_t grown = std::max(capacity, have + std::max<std::size_t>(have, 1));
  auto* entries = static_cast<IQmxAtom**>(std::realloc(m_begin, sizeof(IQmxAtom*) * grown));
  if (entries == nullptr) raise(E_OUTOFMEMORY);
  m_begin = entries;
  m_end = entries + count;
  m_capacity = entries + grown;
}

void AtomVector::SizeFor(INT needed, INT cap) {
  const INT count = size();
  if (count < needed) {
    ModifyAtom(this);
    reserve(static_cast<std::size_t>(needed));
    std::fill(m_end, m_begin + needed, nullptr);
    m_end = m_begin + needed;
  } else if (count > needed && count > cap) {
    trim(cap);
  }
}

void AtomVector::set(INT index, IQmxAtom* atom) {
  IQmxAtom* old = m_begin[index];
  if (old == atom) return;
  ModifyAtom(this);
  if (atom != nullptr) atom->AddRef();
  m_begin[index] = atom;
  if (old != nullptr) old->Release();
}

IQmxAtom* AtomVector::take(INT index) {
  IQmxAtom* atom = at(index);
  if (atom == nullptr) return nullptr;
  ModifyAtom(this);
  m_begin[index] = nullptr;
  return atom;
}

void AtomVector::insertNulls(INT index, INT count) {
  if (count <= 0) return;
  ModifyAtom(this);
  const std::size_t before = static_cast<std::size_t>(size());
  reserve(before + static_cast<std::size_t>(count));
  std::memmove(m_begin + index + count, m_begin + index, sizeof(IQmxAtom*) * (before - static_cast<std::size_t>(index)));
  std::fill(m_begin + index, m_begin + index + count, nullptr);
  m_end += count;
}

void AtomVector::erase(INT first, INT count) {
  if (count <= 0) return;
  ModifyAtom(this);
  // Released after the vector is whole again: a release may reach back here.
  IQmxAtom* local[64];
  IQmxAtom** gone = local;
  std::unique_ptr<IQmxAtom*[]> heap;
  if (count > 64) {
    heap.reset(new IQmxAtom*[static_cast<std::size_t>(count)]);
    gone = heap.get();
  }
  std::memcpy(gone, m_begin + first, sizeof(IQmxAtom*) * static_cast<std::size_t>(count));
  std::memmove(m_begin + first, m_begin + first + count,
               sizeof(IQmxAtom*) * static_cast<std::size_t>(size() - first - count));
  m_end -= count;
  for (INT i = 0; i < count; ++i)
    if (gone[i] != nullptr) gone[i]->Release();
}

void AtomVector::trim(INT count) {
  if (size() > count) erase(count, size() - count);
}

bool AtomVector::MoveEntries(INT first, INT count, INT offset) {
  // Computed in 64 bits: no argument can overflow the tests.
  const long long n = size();
  if (n == 0 || count <= 0) return false;
  const long long last = static_cast<long long>(first) + count - 1;
  const long long from = static_cast<long long>(first) + offset, to = last + offset;
  if (first < 0 || last >= n || from < 0 || from >= n || to < 0 || to >= n) return false;
  if (offset == 0) return true;
  ModifyAtom(this);
  if (offset > 0)
    std::rotate(m_begin + first, m_begin + last + 1, m_begin + last + 1 + offset);
  else
    std::rotate(m_begin + first + offset, m_begin + first, m_begin + last + 1);
  return true;
}

}  // namespace nyxcore
