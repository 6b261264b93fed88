#pragma once

// The style atom, the modify protocol as the style code throws it, and the
// enumerator's constructor, shared by the style, sheet and enumerator code.

#include <new>

#include "office/style_sheet.h"

namespace qmx {

// Backs an atom up when its backup-pending bit is set; throws QmxAccessDenied
// when the backup fails (the caller must not write).
inline void backUpOrThrow(void* atom) {
  if (QmxAtomNeedsBackup(atom) && FAILED(_qmx_ForceModifyAtom(atom))) throw QmxAccessDenied{};
}

// Compares a counted wide string with a zero-terminated text (null: empty).
bool sameName(const WCHAR* counted, const WCHAR* text, DWORD textLength);
DWORD textLength(const WCHAR* text);

// SheetStyle: one style, laid out as QSheetStyleLayout.
//
// Invariants:
//  1. m_name is a counted wide string (never null) and m_bag null or a bag;
//     the style holds one reference on each, and so does every backup.
//  2. m_next and m_link hold no reference. m_next is never null (the style
//     itself by default); the sheet that deletes a style re-points every
//     next and link naming it, so they never dangle.
//  3. A forwarding style (flag 16) answers next, link and id for the style
//     stored as attribute 0 of its bag; that chain is followed for at most
//     kAttrMaxChainDepth steps.
class SheetStyle final : public IQStyle {
 public:
  // A new style atom in the layer of sibling (or in layer when sibling is
  // null), holding its own copy of name. E_OUTOFMEMORY, E_INVALIDARG.
  static HRESULT create(IQDataLayer* layer, void* sibling, const WCHAR* name, DWORD nameLength, DWORD id,
                        DWORD type, DWORD flags, SheetStyle** style);

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE GetAtomClassInfo(AtomClassInfo* info) override;
  HRESULT STDMETHODCALLTYPE DestroyAtom() override;
  HRESULT STDMETHODCALLTYPE Dump(void* target) override;

  DWORD STDMETHODCALLTYPE GetId() override;
  HRESULT STDMETHODCALLTYPE GetName(BSTR* name) override;
  HRESULT STDMETHODCALLTYPE SetNext(IQStyle* next) override;
  HRESULT STDMETHODCALLTYPE GetNext(IQStyle** next) override;
  DWORD STDMETHODCALLTYPE GetType() override;
  HRESULT STDMETHODCALLTYPE SetLink(IQStyle* link) override;
  HRESULT STDMETHODCALLTYPE GetLink(IQStyle** link) override;

  // Direct access for the sheet code (callers back the style up first).
  DWORD id() const { return m_id; }
  DWORD flags() const { return m_flags; }
  const WCHAR* name() const { return m_name; }
  QAttrBag* bag() const { return m_bag; }
  IQStyle* next() const { return m_next; }
  IQStyle* link() const { return m_link; }
  // Takes over the caller's reference (the old bag is released).
  void setBag(QAttrBag* bag);
  // Makes the style's own bag variable unshared (the style is backed up
  // first, so its backup keeps the old bag). S_FALSE without a bag.
  HRESULT makeBagUnique() { return m_bag ? AttrBagMakeUnique(&m_bag) : S_FALSE; }
  // Takes over the caller's reference on a counted string.
  void setName(WCHAR* name);
  void setFlags(DWORD flags) { m_flags = flags; }
  void setNextField(IQStyle* next) { m_next = next ? next : this; }
  void setLinkField(IQStyle* link) { m_link = link; }

 private:
  SheetStyle(WCHAR* name, DWORD id, DWORD type, DWORD flags);
  SheetStyle(const SheetStyle& other);
  static HRESULT copy(void* destination, void* source);

  QAttrBag* m_bag = nullptr;
  DWORD m_flags;
  DWORD m_id;
  DWORD m_type;
  DWORD m_reserved = 0;
  WCHAR* m_name;
  IQStyle* m_next;
  IQStyle* m_link = nullptr;
};

inline SheetStyle* asSheetStyle(IQStyle* style) { return static_cast<SheetStyle*>(style); }

// The non-forwarding style that answers for style, or null when a forwarding
// chain ends without one (no bag, no based-on style, a loop, too deep).
IQStyle* resolveForwarding(IQStyle* style);

// Runs an operation that may run out of memory, turning std::bad_alloc into
// E_OUTOFMEMORY; QmxAccessDenied passes on to the caller.
template <typename Operation>
HRESULT outOfMemoryGuard(Operation operation) {
  try {
    return operation();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

// An enumerator over a copy of styles[0..count) that holds sheet and each
// style. E_OUTOFMEMORY.
HRESULT createStyleEnum(IQStyleSheet* sheet, IQStyle* const* styles, DWORD count, IQStyleEnum** styleEnum);

}  // namespace qmx
