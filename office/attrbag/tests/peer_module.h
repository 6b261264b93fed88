#pragma once

// Entry points of the test module libqmxattrbag_peer.so, which carries its
// own copy of the bag code. Setters unshare the variable's bag first.

#include "office/attr_bag.h"

QZ_EXPORT HRESULT AttrBagPeerCreate(const AttrDefTable* table, QAttrBag** bag);
QZ_EXPORT HRESULT AttrBagPeerSet(QAttrBag** bag, DWORD id, AttrValue value);
QZ_EXPORT HRESULT AttrBagPeerRemove(QAttrBag** bag, DWORD id);
QZ_EXPORT AttrValue AttrBagPeerGet(QAttrBag* bag, DWORD id, DWORD* inherited);
QZ_EXPORT ULONG AttrBagPeerRelease(QAttrBag* bag);
// The method table that the peer's bags carry.
QZ_EXPORT const QAttrBagMethods* AttrBagPeerMethods();
// The peer's own shared empty buffer, with a reference added.
QZ_EXPORT void* AttrBagPeerEmptyBuffer();
QZ_EXPORT WCHAR* AttrBagPeerString(const WCHAR* text);
QZ_EXPORT void AttrBagPeerReleaseBuffer(const void* buffer);
