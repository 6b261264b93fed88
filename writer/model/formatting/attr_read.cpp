#include "writer/model/formatting/attr_read.h"

#include <cstring>

namespace vyn {
namespace {

bool isBufferKind(DWORD id) { return AttrBagKindRule(id) == kAttrRuleCountedBuffer; }

AttrGroup* groupOf(QAttrBag* bag, DWORD id) {
  DWORD index = id & kAttrIndexMask;
  if (bag == nullptr || index >= bag->table->count) return nullptr;
  return bag->groups[index >> 3];
}

// The shared empty buffer stands for "removed": it compares as absent.
bool bufferAbsent(AttrValue value) { return value == 0 || QCountedBufferSize(reinterpret_cast<void*>(value)) == 0; }

}  // namespace

bool attrIsMixed(QAttrBag* bag, DWORD id) {
  AttrGroup* group = groupOf(bag, id);
  return group != nullptr && (group->flags & (1u << (kAttrMarkShift + (id & 7)))) != 0;
}

void markAttrMixed(QAttrBag* bag, DWORD id) {
  if (AttrGroup* group = groupOf(bag, id)) group->flags |= 1u << (kAttrMarkShift + (id & 7));
}

LONG plainAttrValue(QAttrBag* bag, DWORD id) {
  if (attrIsMixed(bag, id)) return VYN_UNDEFINED;
  DWORD inherited = 0;
  return static_cast<LONG>(static_cast<DWORD>(AttrBagGetInherited(bag, id, &inherited)));
}

HRESULT readPlainAttr(IQAttrSource* source, DWORD id, LONG* value) {
  if (value == nullptr) return E_INVALIDARG;
  if (source == nullptr) return E_FAIL;
  BagRef bag;
  HRESULT hr = source->GetAttrs(bag.put(), nullptr, QATTR_GET_MERGED, 0);
  if (FAILED(hr)) return hr;
  if (bag.get() == nullptr) return E_FAIL;
  *value = plainAttrValue(bag.get(), id);
  return S_OK;
}

bool attrValuesEqual(DWORD id, AttrValue a, AttrValue b) {
  if (!isBufferKind(id)) return a == b;
  bool absentA = bufferAbsent(a), absentB = bufferAbsent(b);
  if (absentA || absentB) return absentA == absentB;
  const void* pa = reinterpret_cast<const void*>(a);
  const void* pb = reinterpret_cast<const void*>(b);
  DWORD size = QCountedBufferSize(pa);
  return size == QCountedBufferSize(pb) && std::memcmp(pa, pb, size) == 0;
}

HRESULT mergeAttrBag(QAttrBag** merged, QAttrBag* other) {
  if (merged == nullptr || *merged == nullptr || other == nullptr) return E_INVALIDARG;
  HRESULT hr = AttrBagMakeUnique(merged);
  if (FAILED(hr)) return hr;
  QAttrBag* bag = *merged;
  for (DWORD index = 1; index < bag->table->count; ++index) {
    DWORD id = bag->table->entries[index].id;
    if (attrIsMixed(bag, id)) continue;
    DWORD inherited = 0;
    AttrValue mine = AttrBagGetInherited(bag, id, &inherited);
    AttrValue theirs = attrIsMixed(other, id) ? ~mine : AttrBagGetInherited(other, id, &inherited);
    if (!attrIsMixed(other, id) && attrValuesEqual(id, mine, theirs)) continue;
    // Storing the value again unshares its group before the mark is set.
    hr = AttrBagSet(bag, id, mine);
    if (FAILED(hr)) return hr;
    markAttrMixed(bag, id);
  }
  return S_OK;
}

}  // namespace vyn

namespace vyn {

HRESULT applyFreshAttr(IQAttrSource* source, const AttrDefTable* table, DWORD id, AttrValue value) {
  if (source == nullptr) return E_FAIL;
  BagRef bag;
  HRESULT hr = AttrBagCreate(table, bag.put());
  if (SUCCEEDED(hr)) hr = AttrBagSet(bag.get(), id, value);
  if (FAILED(hr)) return hr;
  return source->ApplyAttrs(bag.get(), QATTR_APPLY_SET);
}

}  // namespace vyn
