#pragma once

// Reading attribute values as the formatting objects see them: a value that
// a merged bag marks mixed reads VYN_UNDEFINED; otherwise the bag's own
// value, then its based-on chain, then the set's default.

#include "writer/formatting.h"

namespace vyn {

// The mixed mark of an attribute (group flag bit 8 + n & 7).
bool attrIsMixed(QAttrBag* bag, DWORD id);
// Sets the mixed mark; the attribute must be present in the unshared bag and
// its group unshared (AttrBagSet leaves it so).
void markAttrMixed(QAttrBag* bag, DWORD id);

// The plain value of id in the bag: VYN_UNDEFINED when mixed.
LONG plainAttrValue(QAttrBag* bag, DWORD id);

// Asks the source for its merged bag and reads one plain value.
HRESULT readPlainAttr(IQAttrSource* source, DWORD id, LONG* value);

// Two values of id compare equal: counted buffers by size and bytes (both
// absent counts as equal), everything else by the slot's value.
bool attrValuesEqual(DWORD id, AttrValue a, AttrValue b);

// Merges other into *merged the way a source over several texts does: every
// attribute whose value (own, inherited or default) differs between the two
// is stored in *merged (when not there yet) and marked mixed. *merged is
// made unshared first.
HRESULT mergeAttrBag(QAttrBag** merged, QAttrBag* other);

// Owns one bag reference.
class BagRef {
 public:
  BagRef() = default;
  explicit BagRef(QAttrBag* bag) : m_bag(bag) {}
  BagRef(const BagRef&) = delete;
  BagRef& operator=(const BagRef&) = delete;
  BagRef(BagRef&& other) noexcept : m_bag(other.detach()) {}
  ~BagRef() { reset(); }
  void reset() {
    if (m_bag != nullptr) m_bag->Release();
    m_bag = nullptr;
  }
  QAttrBag* get() const { return m_bag; }
  QAttrBag** put() {
    reset();
    return &m_bag;
  }
  QAttrBag* detach() {
    QAttrBag* bag = m_bag;
    m_bag = nullptr;
    return bag;
  }

 private:
  QAttrBag* m_bag = nullptr;
};

}  // namespace vyn

namespace vyn {

// The fresh-bag write: a new bag over table holding only id = value, applied
// to the source in mode 0. The apply's result.
HRESULT applyFreshAttr(IQAttrSource* source, const AttrDefTable* table, DWORD id, AttrValue value);

}  // namespace vyn

namespace vyn {

// A bag of the caller's to write: bag itself made unshared (with a new
// reference), or without a bag a new empty one over fallback. *out is null
// on failure.
HRESULT privateBag(QAttrBag* bag, const AttrDefTable* fallback, QAttrBag** out);

// The template bag of the character border and the shading: the source's
// bag copied and emptied, attribute 0 included, so that only its table is
// left. *bag stays null when the source hands out no bag.
HRESULT makeTemplateBag(IQAttrSource* source, QAttrBag** bag);

// The template write: a copy of the template (or, without one, a fresh bag
// over fallback) holding only id = value, applied to the source in mode 0.
// The apply's result.
HRESULT applyTemplateAttr(IQAttrSource* source, QAttrBag* templateBag, const AttrDefTable* fallback, DWORD id,
                          AttrValue value);

// The value of id as a bag holds it: its own, else along its based-on
// chain, else the table default. Borrowed from the bag.
inline AttrValue inheritedAttr(QAttrBag* bag, DWORD id) {
  DWORD inherited = 0;
  return AttrBagGetInherited(bag, id, &inherited);
}

// True when some bag along the based-on chain of bag (not bag itself) holds id.
bool attrOnlyInherited(QAttrBag* bag, DWORD id);

// Removes from the unshared *bag every present attribute whose value equals
// reference's value for it (own, inherited or default; buffers by size and
// bytes). A null reference compares with the table defaults.
HRESULT AttrBagDropUnchanged(QAttrBag** bag, QAttrBag* reference);

}  // namespace vyn
