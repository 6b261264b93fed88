#include "writer/transfer/import/import_sets.h"

#include "writer/common/attr_sets.h"

namespace vynimport {

const AttrDefTable* charSet() { return vyn::GetCharAttrDefs(); }
const AttrDefTable* paraSet() { return vyn::GetParaAttrDefs(); }
const AttrDefTable* sectSet() { return vyn::GetSectAttrDefs(); }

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
