#include "writer/transfer/import/import_sets.h"

// The core keeps the set definitions; this library compiles the same source
// under a namespace of its own, so that a program linking the core's and this
// library's objects together sees each symbol once. Bags of either copy are
// interchangeable: the core compares sets by their entries, not their address.
#define vyn vynio_attr_sets
#include "writer/model/formatting/attr_sets.cpp"
#undef vyn

namespace vynimport {

const AttrDefTable* charSet() { return vynio_attr_sets::GetCharAttrDefs(); }
const AttrDefTable* paraSet() { return vynio_attr_sets::GetParaAttrDefs(); }
const AttrDefTable* sectSet() { return vynio_attr_sets::GetSectAttrDefs(); }

QAttrBag* newBag(const AttrDefTable* set) {
  QAttrBag* bag = nullptr;
  return SUCCEEDED(AttrBagCreate(set, &bag)) ? bag : nullptr;
}

bool bagEmpty(const QAttrBag* bag) {
  if (!bag) return true;
  for (DWORD g = 0; g < bag->groupCount(); ++g)
    if (bag->groups[g] && (bag->groups[g]->flags & kAttrPresentBits)) return false;
  return true;
}

void removeOwn(QAttrBag** bag, DWORD id) {
  if (!*bag || !AttrBagLookup(*bag, id)) return;
  if (FAILED(AttrBagMakeUnique(bag))) return;
  AttrBagRemove(*bag, id);
}

}  // namespace vynimport
