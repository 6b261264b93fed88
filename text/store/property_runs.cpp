// Property bags of runs and paragraphs: the store's bag types, the three
// property modes and the equality that decides whether two runs merge.

#include <array>

#include "text/store/text_stream.h"

namespace txstore {

namespace {

constexpr DWORD kCharAttributeCount = 64;
constexpr DWORD kParaAttributeCount = 32;

template <DWORD N>
std::array<AttrDef, N> makeDefs() {
  std::array<AttrDef, N> defs{};
  defs[0] = {kAttrBaseId, 0};
  for (DWORD i = 1; i < N; ++i) defs[i] = {0xE0000000 | i, 0};
  return defs;
}

const std::array<AttrDef, kCharAttributeCount> kCharDefs = makeDefs<kCharAttributeCount>();
const std::array<AttrDef, kParaAttributeCount> kParaDefs = makeDefs<kParaAttributeCount>();
const AttrDefTable kCharTable = {kCharAttributeCount, kCharDefs.data()};
const AttrDefTable kParaTable = {kParaAttributeCount, kParaDefs.data()};

QAttrBag* newBag(const AttrDefTable* table) {
  QAttrBag* bag = nullptr;
  HRESULT hr = AttrBagCreate(table, &bag);
  if (FAILED(hr)) fail(hr);
  return bag;
}

bool present(const QAttrBag* bag, DWORD index) {
  if (index >= bag->table->count) return false;
  const AttrGroup* group = bag->groups[index >> 3];
  return group && (group->flags & (1u << (index & 7)));
}

bool empty(const QAttrBag* bag) {
  for (DWORD g = 0; g < bag->groupCount(); ++g)
    if (bag->groups[g] && (bag->groups[g]->flags & kAttrPresentBits)) return false;
  return true;
}

// Holds a bag reference until it is handed on.
struct BagRef {
  QAttrBag* bag;
  ~BagRef() {
    if (bag) bag->Release();
  }
  QAttrBag* take() {
    QAttrBag* b = bag;
    bag = nullptr;
    return b;
  }
};

}  // namespace

QAttrBag* newCharBag() { return newBag(&kCharTable); }
QAttrBag* newParaBag() { return newBag(&kParaTable); }

void setAttr(QAttrBag* bag, DWORD id, AttrValue value) {
  HRESULT hr = AttrBagSet(bag, id, value);
  if (FAILED(hr)) fail(hr);
}

QAttrBag* privateCopy(QAttrBag* bag) {
  if (!bag) return newCharBag();
  bag->AddRef();
  HRESULT hr = AttrBagMakeUnique(&bag);
  if (FAILED(hr)) {
    bag->Release();
    fail(hr);
  }
  return bag;
}

QAttrBag* applyMode(QAttrBag* current, QAttrBag* given, DWORD mode, bool paragraph) {
  switch (mode) {
    case TX_PROPS_MERGE: {
      BagRef result{privateCopy(current)};
      HRESULT hr = AttrBagCopyInto(given, result.bag);
      if (FAILED(hr)) fail(hr);
      return result.take();
    }
    case TX_PROPS_CLEAR: {
      BagRef result{privateCopy(current)};
      for (DWORD g = 0; g < given->groupCount(); ++g) {
        const AttrGroup* group = given->groups[g];
        if (!group) continue;
        for (DWORD s = 0; s < 8; ++s) {
          DWORD index = g * 8 + s;
          if (index >= given->table->count) break;
          bool named = (group->flags & (1u << s)) || (group->flags & (1u << (kAttrMarkShift + s)));
          if (!named || !present(result.bag, index)) continue;
          HRESULT hr = AttrBagRemove(result.bag, result.bag->table->entries[index].id);
          if (FAILED(hr)) fail(hr);
        }
      }
      return result.take();
    }
    case TX_PROPS_REPLACE: {
      BagRef result{privateCopy(given)};
      // The special-character mark of a run and the paragraph attributes
      // 4 to 7 outlive a replacement.
      DWORD first = paragraph ? 4 : 7;
      DWORD last = 7;
      for (DWORD index = first; index <= last; ++index) {
        if (!current || !present(current, index)) continue;
        DWORD id = current->table->entries[index].id;
        AttrValue* slot = AttrBagLookup(current, id);
        if (slot) setAttr(result.bag, id, *slot);
      }
      return result.take();
    }
    default:
      fail(E_INVALIDARG);
  }
}

bool isSpecialRun(QAttrBag* bag) { return bag && AttrBagGetInherited(bag, TX_CHP_SPECIAL, nullptr) != 0; }

bool runsEqual(QAttrBag* a, QAttrBag* b) {
  if (a == b) return true;
  if (!a || !b) return false;
  bool emptyA = empty(a);
  bool emptyB = empty(b);
  if (emptyA != emptyB) return false;
  DWORD count = a->table->count > b->table->count ? a->table->count : b->table->count;
  for (DWORD index = 0; index < count; ++index) {
    bool inA = present(a, index);
    if (inA != present(b, index)) return false;
    if (!inA) continue;
    DWORD id = a->table->entries[index].id;
    if (AttrBagGetInherited(a, id, nullptr) != AttrBagGetInherited(b, id, nullptr))
      return false;
  }
  return true;
}

}  // namespace txstore

const AttrDefTable* _TxCharPropTable() { return &txstore::kCharTable; }
const AttrDefTable* _TxParaPropTable() { return &txstore::kParaTable; }
