// Styles as attribute sources, and the effective formatting of a style.
//
//  1. A style keeps only what it sets itself, in its own bag; attribute 0 of
//     that bag is its base style. A paragraph style's character formatting
//     lives in its linked character style.
//  2. Wherever a base or link is followed, a forwarding style (a removed
//     style, flag 16) stands for the style its attribute 0 holds, repeatedly.
//  3. Chains are followed at most kAttrMaxChainDepth steps and never to a
//     style already met, so a looping imported sheet ends the walk.
//  4. A style's own bag is never changed in place: a private copy is made,
//     the atom backed up (the office module's modify protocol, so undo sees
//     the change), and the copy installed.

#include <algorithm>
#include <vector>

#include "foundation/allocator.h"
#include "office/style_sheet.h"
#include "platform/base/sync.h"
#include "writer/core.h"
#include "writer/model/formatting/api_object.h"
#include "writer/model/formatting/attr_read.h"
#include "writer/common/attr_sets.h"
#include "writer/model/formatting/undo_step.h"

namespace vyn {
namespace {

constexpr DWORD kStyleParagraph = 1, kStyleCharacter = 2;
constexpr DWORD kToggles[] = {chr::kBold, chr::kItalic, plainId(23)};
constexpr AttrValue kToggleSame = 128, kToggleOpposite = 129;

QSheetStyleLayout* layoutOf(IQStyle* style) { return QSheetStyleLayoutOf(style); }

// Invariant 2; null when the chain ends or loops.
IQStyle* resolveForwarding(IQStyle* style) {
  for (int depth = 0; style != nullptr && depth < kAttrMaxChainDepth; ++depth) {
    QSheetStyleLayout* layout = layoutOf(style);
    if ((layout->flags & QMX_STYLE_FORWARDING) == 0) return style;
    style = layout->bag != nullptr ? static_cast<IQStyle*>(AttrBagGetBase(layout->bag)) : nullptr;
  }
  return nullptr;
}

QAttrBag* ownBag(IQStyle* style) { return style != nullptr ? layoutOf(style)->bag : nullptr; }

IQStyle* baseOf(IQStyle* style) {
  QAttrBag* bag = ownBag(style);
  return bag != nullptr ? resolveForwarding(static_cast<IQStyle*>(AttrBagGetBase(bag))) : nullptr;
}

// Borrowed: the sheet holds both partners of a link.
IQStyle* linkOf(IQStyle* style) {
  IQStyle* link = nullptr;
  if (style == nullptr || FAILED(style->GetLink(&link)) || link == nullptr) return nullptr;
  link->Release();
  return resolveForwarding(link);
}

// Bags exchanged between styles must be of one set: an imported sheet may
// base a paragraph style on a character style or link two paragraph styles,
// and values copied across sets would be held by the wrong kind.
bool sameSet(const QAttrBag* bag, const AttrDefTable* set) {
  if (bag == nullptr || set == nullptr) return false;
  const AttrDefTable* table = bag->table;
  if (table == set) return true;
  if (table->count != set->count) return false;
  for (DWORD i = 0; i < set->count; ++i) {
    if (table->entries[i].id != set->entries[i].id) return false;
  }
  return true;
}

// The character bag of a linked style, when it is one.
QAttrBag* linkedChars(IQStyle* link) {
  QAttrBag* bag = ownBag(link);
  return sameSet(bag, GetCharAttrDefs()) ? bag : nullptr;
}

bool seenBefore(const std::vector<IQStyle*>& seen, IQStyle* style) {
  return std::find(seen.begin(), seen.end(), style) != seen.end() ||
         seen.size() >= static_cast<size_t>(kAttrMaxChainDepth);
}

// Invariant 4.
HRESULT storeStyleBag(IQStyle* style, QAttrBag* bag) {
  QSheetStyleLayout* layout = layoutOf(style);
  if ((layout->flags & QMX_STYLE_FORWARDING) != 0) return E_ACCESSDENIED;
  if (FAILED(_qmx_BeforeModifyAtom(style))) return E_ACCESSDENIED;
  QAttrBag* old = layout->bag;
  bag->AddRef();
  layout->bag = bag;
  if (old != nullptr) old->Release();
  return S_OK;
}

// A private copy of the style's own bag, filled level by level along the
// base chain with every attribute a base holds and the copy lacks.
HRESULT flattenOwnBag(IQStyle* style, QAttrBag** out) {
  *out = nullptr;
  style = resolveForwarding(style);
  QAttrBag* own = ownBag(style);
  if (own == nullptr) return E_FAIL;
  QAttrBag* copy = nullptr;
  HRESULT hr = privateBag(own, nullptr, &copy);
  if (FAILED(hr)) return hr;
  std::vector<IQStyle*> seen{style};
  for (IQStyle* base = baseOf(style); SUCCEEDED(hr) && base != nullptr && !seenBefore(seen, base);
       base = baseOf(base)) {
    seen.push_back(base);
    QAttrBag* theirs = ownBag(base);
    if (!sameSet(theirs, copy->table)) break;
    for (DWORD index = 1; SUCCEEDED(hr) && index < copy->table->count; ++index) {
      DWORD id = copy->table->entries[index].id;
      if (AttrBagLookup(copy, id) != nullptr) continue;
      if (AttrValue* slot = AttrBagLookup(theirs, id)) hr = AttrBagSet(copy, id, *slot);
    }
  }
  if (FAILED(hr)) {
    copy->Release();
    return hr;
  }
  *out = copy;
  return S_OK;
}

// The character attributes of one level of a paragraph style chain: the
// level's own character bag (its linked style's) over what the level above
// (the base of style's level) gives, toggles resolved against that level.
HRESULT resolveLevel(IQStyle* base, QAttrBag* levelChars, std::vector<IQStyle*>& seen, QAttrBag** out) {
  *out = nullptr;
  BagRef above;
  base = resolveForwarding(base);
  if (base != nullptr && !seenBefore(seen, base)) {
    if (ownBag(base) == nullptr) return E_FAIL;
    seen.push_back(base);
    HRESULT hr = resolveLevel(baseOf(base), linkedChars(linkOf(base)), seen, above.put());
    if (FAILED(hr)) return hr;
  }
  QAttrBag* r = nullptr;
  HRESULT hr = privateBag(sameSet(levelChars, GetCharAttrDefs()) ? levelChars : nullptr, GetCharAttrDefs(), &r);
  if (SUCCEEDED(hr) && above.get() != nullptr) {
    for (DWORD id : kToggles) {
      AttrValue* mine = AttrBagLookup(r, id);
      if (mine == nullptr || (*mine != kToggleSame && *mine != kToggleOpposite)) continue;
      AttrValue* theirs = AttrBagLookup(above.get(), id);
      AttrValue baseValue = theirs != nullptr ? *theirs : 0;
      AttrValue resolved = *mine == kToggleSame ? baseValue : (baseValue == 0 ? 1 : 0);
      hr = AttrBagSet(r, id, resolved);
      if (FAILED(hr)) break;
    }
    for (DWORD index = 1; SUCCEEDED(hr) && index < r->table->count; ++index) {
      DWORD id = r->table->entries[index].id;
      if (AttrBagLookup(r, id) != nullptr) continue;
      if (AttrValue* theirs = AttrBagLookup(above.get(), id)) hr = AttrBagSet(r, id, *theirs);
    }
  }
  if (SUCCEEDED(hr)) hr = AttrBagRemove(r, kAttrBaseId);
  if (FAILED(hr)) {
    if (r != nullptr) r->Release();
    return hr;
  }
  *out = r;
  return S_OK;
}

// Drops from a copy of the target's own bag what reference gives and
// installs the copy; a target without a bag is left alone.
HRESULT dropInherited(IQStyle* target, QAttrBag* reference) {
  QAttrBag* own = ownBag(target);
  if (own == nullptr) return S_OK;
  QAttrBag* copy = own;
  copy->AddRef();
  HRESULT hr = AttrBagDropUnchanged(&copy, reference);
  if (SUCCEEDED(hr)) hr = storeStyleBag(target, copy);
  copy->Release();
  return hr;
}

// Removes plain values equal to VYN_UNDEFINED from the unshared bag.
HRESULT dropUndefined(QAttrBag* bag) {
  for (DWORD index = 0; index < bag->table->count; ++index) {
    DWORD id = bag->table->entries[index].id;
    AttrValue* slot = AttrBagLookup(bag, id);
    if (slot == nullptr || AttrBagKindRule(id) != kAttrRulePlain || (id >> 28) < 0xD) continue;
    if (static_cast<LONG>(*slot) != VYN_UNDEFINED) continue;
    HRESULT hr = AttrBagRemove(bag, id);
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

bool holdsAny(QAttrBag* bag) {
  for (DWORD index = 0; index < bag->table->count; ++index) {
    if (AttrBagLookup(bag, bag->table->entries[index].id) != nullptr) return true;
  }
  return false;
}

class StyleAttrSource final : public IQAttrSource {
 public:
  static void* operator new(std::size_t size) noexcept { return _XFastAllocate(static_cast<UINT>(size)); }
  static void operator delete(void* block, std::size_t size) noexcept {
    _XFastDeallocate(block, static_cast<UINT>(size));
  }

  StyleAttrSource(IQVynDocument* document, IQDocChangeSink* sink, IQStyle* style, IQStyle* link, LONG kind)
      : m_identity(static_cast<IQAttrSource*>(this)), m_document(document), m_sink(sink), m_style(style), m_link(link), m_kind(kind) {
    m_style->AddRef();
    if (m_link != nullptr) m_link->AddRef();
    // Held: a Style object's sink may be its own, and the source outlives it.
    if (m_sink != nullptr) m_sink->AddRef();
    m_type = m_style->GetType();
    moduleLock();
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (iid == IID_IUnknown) *object = &m_identity;
    if (iid == IID_IQAttrSource) *object = static_cast<IQAttrSource*>(this);
    if (*object == nullptr) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_refs)); }
  ULONG STDMETHODCALLTYPE Release() override {
    LONG count = InterlockedDecrement(&m_refs);
    if (count == 0) delete this;
    return static_cast<ULONG>(count);
  }

  HRESULT STDMETHODCALLTYPE GetAttrs(QAttrBag** bag, LONG* pair, LONG, LONG) override {
    if (bag == nullptr) return E_INVALIDARG;
    if (*bag != nullptr) (*bag)->Release();
    *bag = nullptr;
    if (pair != nullptr) {
      pair[0] = 0;
      pair[1] = VYN_UNDEFINED;
    }
    try {
      return current(bag);
    } catch (const QmxAccessDenied& denied) {
      return denied.code;
    }
  }

  // S_OK whatever became of the change: a refused change shows only in the
  // style staying as it was and no notification.
  HRESULT STDMETHODCALLTYPE ApplyAttrs(QAttrBag* bag, LONG mode) override {
    if (bag == nullptr) return E_INVALIDARG;
    try {
      apply(bag, mode);
    } catch (const QmxAccessDenied&) {
    }
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE CopyAttrs(const LONG*, const DWORD*, IQAttrSource*) override { return E_ACCESSDENIED; }

  HRESULT STDMETHODCALLTYPE TransformAttrs(DWORD id, LONG steps, IUnknown* callback, LONG) override {
    IQAttrTransform* transform = nullptr;
    if (callback == nullptr ||
        FAILED(callback->QueryInterface(IID_IQAttrTransform, reinterpret_cast<void**>(&transform))))
      return E_INVALIDARG;
    BagRef bag, result;
    if (SUCCEEDED(GetAttrs(bag.put(), nullptr, QATTR_GET_MERGED, 0)) && bag.get() != nullptr &&
        SUCCEEDED(transform->Transform(id, steps, bag.get(), result.put())) && result.get() != nullptr)
      ApplyAttrs(result.get(), QATTR_APPLY_SET);
    transform->Release();
    return S_OK;
  }

 private:
  ~StyleAttrSource() {
    m_style->Release();
    if (m_link != nullptr) m_link->Release();
    if (m_sink != nullptr) m_sink->Release();
    moduleUnlock();
  }

  bool paragraphChars() const { return m_type == kStyleParagraph && m_kind == kStyleAttrsCharacter; }

  HRESULT current(QAttrBag** bag) {
    if (m_type == kStyleParagraph && m_kind == kStyleAttrsParagraph) return flattenOwnBag(m_style, bag);
    if (paragraphChars()) return ResolveParaStyleCharAttrs(m_style, bag);
    if (m_type == kStyleCharacter && m_kind == kStyleAttrsCharacter) return flattenOwnBag(m_style, bag);
    if (m_type == kStyleCharacter) return E_ACCESSDENIED;
    return S_OK;  // table and list styles have no formatting of their own here
  }

  HRESULT apply(QAttrBag* bag, LONG mode) {
    if (m_type == kStyleCharacter && m_kind == kStyleAttrsParagraph) return E_ACCESSDENIED;
    if (m_type != kStyleParagraph && m_type != kStyleCharacter) return E_FAIL;
    IQStyle* target = paragraphChars() ? m_link : m_style;
    if (target == nullptr) return E_FAIL;
    if (mode != QATTR_APPLY_SET) return E_FAIL;
    BagRef reference;
    HRESULT hr = current(reference.put());
    if (FAILED(hr)) return hr;
    QAttrBag* copy = nullptr;
    hr = privateBag(bag, nullptr, &copy);
    if (FAILED(hr)) return hr;
    BagRef owned(copy);
    if (SUCCEEDED(hr)) hr = dropUndefined(copy);
    if (SUCCEEDED(hr)) hr = AttrBagDropUnchanged(&copy, reference.get());
    if (FAILED(hr)) return hr;
    if (holdsAny(copy)) {
      if (ownBag(target) != nullptr && !sameSet(ownBag(target), copy->table)) return E_FAIL;
      QAttrBag* merged = nullptr;
      hr = privateBag(ownBag(target), copy->table, &merged);
      BagRef mergedRef(merged);
      if (SUCCEEDED(hr)) hr = AttrBagCopyInto(copy, merged);
      if (SUCCEEDED(hr)) hr = storeStyleBag(target, merged);
      if (FAILED(hr)) return hr;
      // TODO: renumber the paragraphs of the style when a paragraph change
      // touches its list (attributes 36 to 38), once the lists are built.
    }
    if (m_sink != nullptr) m_sink->Changed(0);
    return S_OK;
  }

  LONG m_refs = 1;
  ObjectFace<IUnknown> m_identity;  // the separate identity face
  IQVynDocument* m_document;  // not referenced
  IQDocChangeSink* m_sink;    // referenced
  IQStyle* m_style;
  IQStyle* m_link;
  DWORD m_type = 0;
  LONG m_kind;
};

}  // namespace

HRESULT ResolveParaStyleCharAttrs(IQStyle* style, QAttrBag** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  if (style == nullptr) return E_INVALIDARG;
  std::vector<IQStyle*> seen;
  return resolveLevel(style, nullptr, seen, out);
}

HRESULT CreateStyleAttrSource(IQVynDocument* document, IQStyleSheet* sheet, IQDocChangeSink* sink, IQStyle* style,
                              LONG kind, IQAttrSource** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  if (style == nullptr) return E_INVALIDARG;
  try {
    if (style->GetType() == kStyleCharacter && style->GetId() > QMX_STYLE_USER_ID - 1) {
      if (IQStyle* partner = linkOf(style)) style = partner;
    }
    IQStyle* fallback = nullptr;
    if (sheet != nullptr) sheet->GetStyleById(kDefaultLinkedStyleId, &fallback);
    IQStyle* link = nullptr;
    if (style->GetType() == kStyleParagraph) {
      link = linkOf(style);
      // Made outside any named step; SetLink backs both atoms up, so undo
      // of the surrounding transaction stays consistent.
      if (link == nullptr && fallback != nullptr && SUCCEEDED(style->SetLink(fallback))) link = fallback;
    }
    auto* source = new StyleAttrSource(document, sink, style, link, kind);
    if (fallback != nullptr) fallback->Release();
    if (source == nullptr) return E_FAIL;
    *out = source;
    return S_OK;
  } catch (const QmxAccessDenied& denied) {
    return denied.code;
  }
}

HRESULT RebaseStyleAttrs(IQStyle* style, IQStyle* newBase) {
  if (style == nullptr) return E_INVALIDARG;
  try {
    if (ownBag(style) == nullptr) return S_OK;
    BagRef charReference;
    IQStyle* charTarget = nullptr;
    HRESULT hr = S_OK;
    if (style->GetType() == kStyleParagraph) {
      BagRef reference;
      if (newBase != nullptr && FAILED(hr = flattenOwnBag(newBase, reference.put()))) return hr;
      hr = dropInherited(style, reference.get());
      if (FAILED(hr)) return hr;
      if (newBase != nullptr && FAILED(hr = ResolveParaStyleCharAttrs(newBase, charReference.put()))) return hr;
      charTarget = linkOf(style);
    } else {
      if (newBase != nullptr && FAILED(hr = flattenOwnBag(newBase, charReference.put()))) return hr;
      charTarget = style;
    }
    if (charTarget == nullptr) return S_OK;
    return dropInherited(charTarget, charReference.get());
  } catch (const QmxAccessDenied& denied) {
    return denied.code;
  }
}

HRESULT SetStyleBase(IQStyle* style, IQStyle* base) {
  if (style == nullptr) return E_INVALIDARG;
  QAttrBag* own = ownBag(style);
  if (own == nullptr) return E_FAIL;
  QAttrBag* copy = nullptr;
  HRESULT hr = privateBag(own, nullptr, &copy);
  if (FAILED(hr)) return hr;
  BagRef owned(copy);
  if (SUCCEEDED(hr)) hr = base != nullptr ? AttrBagSetBase(copy, style, base) : AttrBagRemove(copy, kAttrBaseId);
  if (SUCCEEDED(hr)) hr = storeStyleBag(style, copy);
  return hr;
}

}  // namespace vyn
