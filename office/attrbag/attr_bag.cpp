// QAttrBag: copy-on-write attribute bags, their groups and counted buffers.
//
// Invariants:
//  1. A bag holds one reference on each group it points at and on its linked
//     bag; a group holds one reference on each present interface value and
//     counted buffer, taken by the kind of the group's table entry.
//  2. A slot whose presence bit is clear owns nothing. After a removal or a
//     clear, a counted-buffer slot holds the shared empty buffer as a marker
//     (without a reference), so a reader of a stale slot never meets null.
//  3. A group or bag with count 1 belongs to its one holder, who may write it
//     or destroy it without interlocked operations; any other count means
//     shared, and a writer copies before writing.
//  4. Every block comes from the foundation allocator, so any library that
//     links this code can free what another made.

#include "office/attr_bag.h"

#include <cstring>

#include "foundation/allocator.h"
#include "platform/base/sync.h"
#include "platform/base/unknown.h"

namespace {

// The two shared blocks (never freed): header and a zero payload word.
struct SharedBlock {
  QCountedHeader header;
  AttrValue payload;
};
SharedBlock g_emptyBuffer = {{1, 0}, 0};
SharedBlock g_emptyString = {{1, 2}, 0};

void* emptyBufferMarker() { return &g_emptyBuffer.payload; }

// Kind table indexed by id >> 28.
constexpr int kKindRules[16] = {
    kAttrRuleCountedBuffer, kAttrRuleInvalid,      kAttrRuleInvalid,     kAttrRuleInvalid,
    kAttrRuleInvalid,       kAttrRuleInvalid,      kAttrRuleEightBytes,  kAttrRuleEightBytes,
    kAttrRuleSixteenBytes,  kAttrRulePlain,        kAttrRuleInterface,   kAttrRuleInterface,
    kAttrRulePlain,         kAttrRulePlain,        kAttrRulePlain,       kAttrRuleCountedBuffer,
};

bool storable(int rule) { return rule == kAttrRulePlain || rule == kAttrRuleInterface || rule == kAttrRuleCountedBuffer; }

void* allocateCounted(DWORD payloadBytes) {
  if (payloadBytes > 0xFFFFFFFFu - sizeof(QCountedHeader)) return nullptr;
  auto* header = static_cast<QCountedHeader*>(_XFastAllocate(payloadBytes + sizeof(QCountedHeader)));
  if (!header) return nullptr;
  header->count = 1;
  header->size = payloadBytes;
  return header + 1;
}

void freeCounted(void* payload) { _XFastDeallocate(QCountedHeaderOf(payload), 0); }

// Lowers a count, taking a count of 1 as sole ownership (invariant 3).
// True when the count reached 0.
bool dropCount(const void* payload) {
  QCountedHeader* header = QCountedHeaderOf(payload);
  if (header->count == 1) {
    header->count = 0;
    return true;
  }
  return InterlockedDecrement(&header->count) == 0;
}

void raiseCount(const void* payload) { InterlockedIncrement(&QCountedHeaderOf(payload)->count); }

void takeReference(AttrValue value, int rule) {
  if (!value) return;
  if (rule == kAttrRuleInterface) {
    reinterpret_cast<IUnknown*>(value)->AddRef();
  } else if (rule == kAttrRuleCountedBuffer) {
    raiseCount(reinterpret_cast<void*>(value));
  }
}

// Drops what a present slot owns and leaves the slot owning nothing.
void dropValue(AttrValue* slot, int rule) {
  if (rule == kAttrRuleInterface) {
    if (*slot) reinterpret_cast<IUnknown*>(*slot)->Release();
    *slot = 0;
  } else if (rule == kAttrRuleCountedBuffer) {
    if (*slot) QCountedBufferRelease(reinterpret_cast<void*>(*slot));
    *slot = reinterpret_cast<AttrValue>(emptyBufferMarker());
  }
}

AttrGroup* allocateGroup() {
  void* payload = allocateCounted(sizeof(AttrGroup));
  if (!payload) return nullptr;
  std::memset(payload, 0, sizeof(AttrGroup));
  return static_cast<AttrGroup*>(payload);
}

struct GroupEntries {
  const AttrDef* entries;
  DWORD count;
};

GroupEntries entriesOf(const AttrDefTable* table, DWORD group) {
  DWORD first = group * 8;
  if (first >= table->count) return {nullptr, 0};
  DWORD count = table->count - first;
  return {table->entries + first, count < 8 ? count : 8};
}

void releaseGroup(AttrGroup* group, GroupEntries entries) {
  if (!dropCount(group)) return;
  AttrGroupClearValues(group, entries.entries, entries.count);
  freeCounted(group);
}

// Makes the bag's group g its own (invariant 3). Null when memory runs out.
AttrGroup* unshareGroup(QAttrBag* bag, DWORD g) {
  AttrGroup* group = bag->groups[g];
  if (QCountedHeaderOf(group)->count == 1) return group;
  AttrGroup* copy = allocateGroup();
  if (!copy) return nullptr;
  GroupEntries entries = entriesOf(bag->table, g);
  copy->flags = group->flags;
  for (DWORD s = 0; s < 8; ++s) {
    copy->values[s] = group->values[s];
    if (!(group->flags & (1u << s))) continue;
    int rule = s < entries.count ? AttrBagKindRule(entries.entries[s].id) : kAttrRuleInvalid;
    if (storable(rule)) {
      takeReference(copy->values[s], rule);
    } else {
      copy->values[s] = 0;
    }
  }
  if (InterlockedDecrement(&QCountedHeaderOf(group)->count) == 0) {
    // Every other holder let go meanwhile: keep the original.
    QCountedHeaderOf(group)->count = 1;
    AttrGroupClearValues(copy, entries.entries, entries.count);
    freeCounted(copy);
    return group;
  }
  bag->groups[g] = copy;
  return copy;
}

HRESULT bagQueryInterface(QAttrBag*, REFIID, void** object) {
  if (object) *object = nullptr;
  return E_NOTIMPL;
}

constexpr QAttrBagMethods kBagMethods = {&bagQueryInterface, &AttrBagAddRef, &AttrBagRelease};

bool indexInTable(const QAttrBag* bag, DWORD n) { return n < bag->table->count; }

}  // namespace

int AttrBagKindRule(DWORD id) { return kKindRules[id >> 28]; }

HRESULT AttrBagCreate(const AttrDefTable* table, QAttrBag** bag) {
  if (!bag) return E_POINTER;
  *bag = nullptr;
  if (!table || (table->count && !table->entries) || table->count > kAttrIndexMask) return E_INVALIDARG;
  auto bytes = static_cast<DWORD>(AttrBagPayloadBytes(table->count));
  void* payload = allocateCounted(bytes);
  if (!payload) return E_OUTOFMEMORY;
  std::memset(payload, 0, bytes);
  auto* created = static_cast<QAttrBag*>(payload);
  created->methods = &kBagMethods;
  created->table = table;
  *bag = created;
  return S_OK;
}

AttrValue* AttrBagLookup(QAttrBag* bag, DWORD id) {
  DWORD n = id & kAttrIndexMask;
  if (!bag || !indexInTable(bag, n)) return nullptr;
  AttrGroup* group = bag->groups[n >> 3];
  if (!group || !(group->flags & (1u << (n & 7)))) return nullptr;
  return &group->values[n & 7];
}

IUnknown* AttrBagGetBase(QAttrBag* bag) {
  if (!bag || bag->table->count == 0) return nullptr;
  AttrGroup* group = bag->groups[0];
  if (!group || !(group->flags & 1u)) return nullptr;
  return reinterpret_cast<IUnknown*>(group->values[0]);
}

AttrValue AttrBagGetInherited(QAttrBag* bag, DWORD id, DWORD* inherited) {
  // The chain is walked without taking references: every bag on it is held
  // by its holder, which the previous bag holds, for the length of the call.
  QAttrBag* current = bag;
  for (int depth = 0; current && depth < kAttrMaxChainDepth; ++depth) {
    if (AttrValue* slot = AttrBagLookup(current, id)) {
      if (inherited) *inherited = 0;
      return *slot;
    }
    current = AttrBagOfHolder(AttrBagGetBase(current));
  }
  if (inherited) *inherited = 1;
  DWORD n = id & kAttrIndexMask;
  return bag && indexInTable(bag, n) ? bag->table->entries[n].defaultValue : 0;
}

bool AttrBagChainLoops(IUnknown* base, const void* holder, const QAttrBag* bag) {
  IUnknown* current = base;
  for (int depth = 0; depth < kAttrMaxChainDepth; ++depth) {
    if (!current) return false;
    QAttrBag* currentBag = AttrBagOfHolder(current);
    if (current == holder || (bag && currentBag == bag)) return true;
    if (!currentBag) return false;
    current = AttrBagGetBase(currentBag);
  }
  return true;
}

HRESULT AttrBagMakeUnique(QAttrBag** variable) {
  if (!variable || !*variable) return E_POINTER;
  QAttrBag* bag = *variable;
  if (QCountedHeaderOf(bag)->count == 1) return S_OK;
  DWORD bytes = QCountedHeaderOf(bag)->size;
  void* payload = allocateCounted(bytes);
  if (!payload) return E_OUTOFMEMORY;
  if (InterlockedDecrement(&QCountedHeaderOf(bag)->count) == 0) {
    QCountedHeaderOf(bag)->count = 1;
    freeCounted(payload);
    return S_OK;
  }
  auto* copy = static_cast<QAttrBag*>(payload);
  std::memcpy(copy, bag, bytes);
  copy->methods = &kBagMethods;
  if (copy->linked) copy->linked->AddRef();
  for (DWORD g = 0; g < copy->groupCount(); ++g) {
    if (copy->groups[g]) raiseCount(copy->groups[g]);
  }
  *variable = copy;
  return S_OK;
}

namespace {

HRESULT storeValue(QAttrBag* bag, DWORD id, AttrValue value) {
  DWORD n = id & kAttrIndexMask;
  int rule = AttrBagKindRule(id);
  if (!storable(rule) || !indexInTable(bag, n)) return E_INVALIDARG;
  DWORD g = n >> 3;
  DWORD s = n & 7;
  AttrGroup* group = bag->groups[g];
  if (group) {
    group = unshareGroup(bag, g);
  } else {
    group = allocateGroup();
    bag->groups[g] = group;
  }
  if (!group) return E_OUTOFMEMORY;
  takeReference(value, rule);
  if (group->flags & (1u << s)) dropValue(&group->values[s], rule);
  group->flags |= (1u << s) | (1u << (kAttrChangedShift + s));
  group->values[s] = value;
  return S_OK;
}

}  // namespace

HRESULT AttrBagSet(QAttrBag* bag, DWORD id, AttrValue value) {
  if (!bag) return E_POINTER;
  if ((id & kAttrIndexMask) == 0 && AttrBagKindRule(id) == kAttrRuleInterface &&
      AttrBagChainLoops(reinterpret_cast<IUnknown*>(value), nullptr, bag))
    return E_INVALIDARG;
  return storeValue(bag, id, value);
}

HRESULT AttrBagSetBase(QAttrBag* bag, IUnknown* holder, IUnknown* base) {
  if (!bag) return E_POINTER;
  if (AttrBagChainLoops(base, holder, bag)) return E_INVALIDARG;
  return storeValue(bag, kAttrBaseId, reinterpret_cast<AttrValue>(base));
}

HRESULT AttrBagRemove(QAttrBag* bag, DWORD id) {
  if (!bag) return E_POINTER;
  DWORD n = id & kAttrIndexMask;
  if (!indexInTable(bag, n) || !bag->groups[n >> 3]) return S_OK;
  DWORD s = n & 7;
  // An absent attribute changes nothing, not even a flag bit.
  if (!(bag->groups[n >> 3]->flags & (1u << s))) return S_OK;
  AttrGroup* group = unshareGroup(bag, n >> 3);
  if (!group) return E_OUTOFMEMORY;
  group->flags &= ~((1u << s) | (1u << (kAttrMarkShift + s)));
  group->flags |= 1u << (kAttrChangedShift + s);
  dropValue(&group->values[s], AttrBagKindRule(id));
  return S_OK;
}

HRESULT AttrBagCopyConstruct(QAttrBag* target, QAttrBag* source) {
  if (!target || !source) return E_POINTER;
  if (target->groupCount() != source->groupCount()) return E_INVALIDARG;
  for (DWORD g = 0; g < target->groupCount(); ++g) {
    AttrGroup* shared = source->groups[g];
    if (shared) raiseCount(shared);
    if (target->groups[g]) releaseGroup(target->groups[g], entriesOf(target->table, g));
    target->groups[g] = shared;
  }
  if (source->linked) source->linked->AddRef();
  if (target->linked) target->linked->Release();
  target->linked = source->linked;
  return S_OK;
}

HRESULT AttrBagCopyInto(QAttrBag* source, QAttrBag* target) {
  if (!source || !target) return E_POINTER;
  for (DWORD g = 0; g < source->groupCount(); ++g) {
    AttrGroup* group = source->groups[g];
    if (!group) continue;
    GroupEntries entries = entriesOf(source->table, g);
    for (DWORD s = 0; s < entries.count; ++s) {
      if (!(group->flags & (1u << s))) continue;
      HRESULT hr = AttrBagSet(target, entries.entries[s].id, group->values[s]);
      if (FAILED(hr)) return hr;
    }
  }
  return S_OK;
}

ULONG AttrBagAddRef(QAttrBag* bag) { return static_cast<ULONG>(InterlockedIncrement(&QCountedHeaderOf(bag)->count)); }

ULONG AttrBagRelease(QAttrBag* bag) {
  if (!bag) return 0;
  QCountedHeader* header = QCountedHeaderOf(bag);
  if (header->count != 1) {
    LONG count = InterlockedDecrement(&header->count);
    if (count != 0) return static_cast<ULONG>(count);
  }
  header->count = 0;
  bag->methods = &kBagMethods;
  for (DWORD g = 0; g < bag->groupCount(); ++g) {
    if (bag->groups[g]) releaseGroup(bag->groups[g], entriesOf(bag->table, g));
    bag->groups[g] = nullptr;
  }
  if (bag->linked) bag->linked->Release();
  freeCounted(bag);
  return 0;
}

void ReleaseAttrValue(AttrValue* slot, DWORD id) {
  if (slot) dropValue(slot, AttrBagKindRule(id));
}

void AttrGroupClearValues(AttrGroup* group, const AttrDef* entries, DWORD entryCount) {
  if (!group) return;
  for (DWORD s = 0; s < 8; ++s) {
    if (!(group->flags & (1u << s))) continue;
    if (s < entryCount) dropValue(&group->values[s], AttrBagKindRule(entries[s].id));
  }
  group->flags = 0;
}

void* QCountedBufferAlloc(DWORD size) { return allocateCounted(size); }

void QCountedBufferAddRef(const void* buffer) {
  if (buffer) raiseCount(buffer);
}

void QCountedBufferRelease(const void* buffer) {
  if (buffer && dropCount(buffer)) freeCounted(const_cast<void*>(buffer));
}

void* QSharedEmptyBuffer() {
  raiseCount(&g_emptyBuffer.payload);
  return &g_emptyBuffer.payload;
}

WCHAR* QSharedEmptyString() {
  raiseCount(&g_emptyString.payload);
  return reinterpret_cast<WCHAR*>(&g_emptyString.payload);
}

WCHAR* QCountedStringCreateLen(const WCHAR* text, DWORD length) {
  if (!text) return QSharedEmptyString();
  if (length > (0xFFFFFFFFu - sizeof(QCountedHeader) - 2) / 2) return nullptr;
  auto* copy = static_cast<WCHAR*>(allocateCounted(length * 2 + 2));
  if (!copy) return nullptr;
  std::memcpy(copy, text, length * sizeof(WCHAR));
  copy[length] = 0;
  return copy;
}

WCHAR* QCountedStringCreate(const WCHAR* text) {
  if (!text) return QSharedEmptyString();
  DWORD length = 0;
  while (text[length]) ++length;
  return QCountedStringCreateLen(text, length);
}
