// A module with its own copy of the bag code, so that tests can hand bags
// across a library boundary in both directions.

#include "office/attrbag/tests/peer_module.h"

HRESULT AttrBagPeerCreate(const AttrDefTable* table, QAttrBag** bag) { return AttrBagCreate(table, bag); }
HRESULT AttrBagPeerSet(QAttrBag** bag, DWORD id, AttrValue value) {
  HRESULT hr = AttrBagMakeUnique(bag);
  return FAILED(hr) ? hr : AttrBagSet(*bag, id, value);
}
HRESULT AttrBagPeerRemove(QAttrBag** bag, DWORD id) {
  HRESULT hr = AttrBagMakeUnique(bag);
  return FAILED(hr) ? hr : AttrBagRemove(*bag, id);
}
AttrValue AttrBagPeerGet(QAttrBag* bag, DWORD id, DWORD* inherited) { return AttrBagGetInherited(bag, id, inherited); }
ULONG AttrBagPeerRelease(QAttrBag* bag) { return AttrBagRelease(bag); }
const QAttrBagMethods* AttrBagPeerMethods() {
  QAttrBag* bag = nullptr;
  static const AttrDefTable empty = {0, nullptr};
  if (FAILED(AttrBagCreate(&empty, &bag))) return nullptr;
  const QAttrBagMethods* methods = bag->methods;
  AttrBagRelease(bag);
  return methods;
}
void* AttrBagPeerEmptyBuffer() { return QSharedEmptyBuffer(); }
WCHAR* AttrBagPeerString(const WCHAR* text) { return QCountedStringCreate(text); }
void AttrBagPeerReleaseBuffer(const void* buffer) { QCountedBufferRelease(buffer); }
