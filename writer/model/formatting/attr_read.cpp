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

namespace vyn {

HRESULT privateBag(QAttrBag* bag, const AttrDefTable* fallback, QAttrBag** out) {
  *out = nullptr;
  QAttrBag* copy = bag;
  HRESULT hr = S_OK;
  if (copy != nullptr) {
    copy->AddRef();
    hr = AttrBagMakeUnique(&copy);
    if (FAILED(hr)) copy->Release();
  } else {
    hr = fallback != nullptr ? AttrBagCreate(fallback, &copy) : E_FAIL;
  }
  if (SUCCEEDED(hr)) *out = copy;
  return hr;
}

HRESULT makeTemplateBag(IQAttrSource* source, QAttrBag** bag) {
  *bag = nullptr;
  if (source == nullptr) return E_FAIL;
  QAttrBag* copy = nullptr;
  HRESULT hr = source->GetAttrs(&copy, nullptr, QATTR_GET_MERGED, 0);
  if (FAILED(hr) || copy == nullptr) {
    if (copy != nullptr) copy->Release();
    return FAILED(hr) ? hr : E_FAIL;
  }
  hr = AttrBagMakeUnique(&copy);
  for (DWORD index = 0; SUCCEEDED(hr) && index < copy->table->count; ++index) {
    DWORD id = copy->table->entries[index].id;
    if (AttrBagLookup(copy, id) != nullptr) hr = AttrBagRemove(copy, id);
  }
  if (FAILED(hr)) {
    copy->Release();
    return hr;
  }
  *bag = copy;
  return S_OK;
}

HRESULT applyTemplateAttr(IQAttrSource* source, QAttrBag* templateBag, const AttrDefTable* fallback, DWORD id,
                          AttrValue value) {
  if (source == nullptr) return E_ACCESSDENIED;
  QAttrBag* copy = nullptr;
  HRESULT hr = privateBag(templateBag, fallback, &copy);
  if (SUCCEEDED(hr)) hr = AttrBagSet(copy, id, value);
  if (SUCCEEDED(hr)) hr = source->ApplyAttrs(copy, QATTR_APPLY_SET);
  if (copy != nullptr) copy->Release();
  return hr;
}

bool attrOnlyInherited(QAttrBag* bag, DWORD id) {
  if (bag == nullptr || AttrBagLookup(bag, id) != nullptr) return false;
  DWORD inherited = 0;
  AttrBagGetInherited(bag, id, &inherited);
  return inherited == 0;
}

HRESULT AttrBagDropUnchanged(QAttrBag** bag, QAttrBag* reference) {
  if (bag == nullptr || *bag == nullptr) return E_INVALIDARG;
  HRESULT hr = AttrBagMakeUnique(bag);
  if (FAILED(hr)) return hr;
  QAttrBag* out = *bag;
  for (DWORD index = 0; index < out->table->count; ++index) {
    DWORD id = out->table->entries[index].id;
    AttrValue* slot = AttrBagLookup(out, id);
    if (slot == nullptr) continue;
    AttrValue theirs = reference != nullptr ? inheritedAttr(reference, id) : out->table->entries[index].defaultValue;
    if (!attrValuesEqual(id, *slot, theirs)) continue;
    hr = AttrBagRemove(out, id);
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

}  // namespace vyn
