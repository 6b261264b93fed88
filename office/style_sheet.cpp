// StyleSheet and RefStyleSheet: the styles of a document by name and by id,
// in atoms of the document's data layer.
//
// Invariants:
//  1. The list holds one reference per style, in the order of adding; the id
//     map holds none and names only styles of the list, sorted by id.
//  2. StyleSheet: every list style with an id below 4094 is in the map, and
//     no id is there twice. RefStyleSheet: the map keeps the first style that
//     was added with each id.
//  3. Names in the list are unique (equal length and units, case matters).
//  4. The list, the map and the base sheet are written only after the sheet
//     has been backed up (the modify protocol); backups own their own copies
//     of both arrays, so undo can swap payloads byte-wise.
//  5. No style's next or link names a style that the sheet has deleted: the
//     delete re-points them (next to the style itself, link cleared).

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "office/module_memory.h"
#include "office/module_state.h"
#include "office/style_objects.h"

namespace qmx {

namespace {

// Releases a style reference at the end of a scope.
struct StyleRef {
  IQStyle* style = nullptr;
  StyleRef() = default;
  explicit StyleRef(IQStyle* s) : style(s) {}
  ~StyleRef() {
    if (style) style->Release();
  }
  StyleRef(const StyleRef&) = delete;
  StyleRef& operator=(const StyleRef&) = delete;
  IQStyle** put() {
    if (style) style->Release();
    style = nullptr;
    return &style;
  }
};

// A BSTR freed at the end of a scope.
struct Bstr {
  BSTR text = nullptr;
  ~Bstr() { SysFreeString(text); }
  DWORD length() const { return SysStringLen(text); }
};

template <typename T>
bool growArray(T*& items, DWORD count, DWORD& capacity) {
  if (count < capacity) return true;
  DWORD grown = count + std::max<DWORD>(count, 4);
  void* block = reallocateMemory(items, std::size_t{grown} * sizeof(T));
  if (!block) return false;
  items = static_cast<T*>(block);
  capacity = grown;
  return true;
}

template <typename T>
T* copyArray(const T* items, DWORD count) {
  if (count == 0) return nullptr;
  auto* copy = static_cast<T*>(allocateMemory(std::size_t{count} * sizeof(T)));
  if (copy) std::memcpy(copy, items, std::size_t{count} * sizeof(T));
  return copy;
}

}  // namespace

// The fields and operations that both kinds of sheet share.
class SheetBase : public IQStyleSheet {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IQmxAtom || iid == IID_IUnknown) {
      *object = static_cast<IQmxAtom*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(_qmx_IncrementAtomRef(this)); }
  ULONG STDMETHODCALLTYPE Release() override { return QmxReleaseAtom(this); }
  HRESULT STDMETHODCALLTYPE Dump(void*) override { return E_NOTIMPL; }

  HRESULT STDMETHODCALLTYPE GetStyleByName(LPCOLESTR name, IQStyle** style) override {
    if (style) *style = nullptr;
    SheetStyle* found = findByName(name, textLength(name));
    if (!found) return E_FAIL;
    if (style) {
      found->AddRef();
      *style = found;
    }
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE GetStyleById(DWORD id, IQStyle** style) override {
    if (style) *style = nullptr;
    if (id == QMX_STYLE_USER_ID || id == QMX_STYLE_NO_ID) return E_INVALIDARG;
    IQStyle* found = findById(id);
    if (!found) return E_FAIL;
    if (style) {
      found->AddRef();
      *style = found;
    }
    return S_OK;
  }

  DWORD STDMETHODCALLTYPE GetCount() override { return m_styleCount; }

  HRESULT STDMETHODCALLTYPE CreateEnum(IQStyleEnum** styles) override {
    if (!styles) return E_POINTER;
    *styles = nullptr;
    return createStyleEnum(this, m_styles, m_styleCount, styles);
  }

  HRESULT STDMETHODCALLTYPE AddStyle(DWORD id, LPCOLESTR name, DWORD type, DWORD flags, IQStyle** style) override {
    if (style) *style = nullptr;
    if (flags & QMX_STYLE_FREE_STANDING) return E_INVALIDARG;
    DWORD length = textLength(name);
    if (findByName(name, length)) return E_ACCESSDENIED;
    bool reference = isReference();
    if (!reference && id < QMX_STYLE_USER_ID && findById(id)) return E_ACCESSDENIED;
    bool mapped = reference || id < QMX_STYLE_USER_ID;
    backUpOrThrow(this);
    // Room first, so that a failure leaves the sheet as it was.
    if (!growArray(m_styles, m_styleCount, m_styleCapacity)) return E_OUTOFMEMORY;
    if (mapped && !growArray(m_ids, m_idCount, m_idCapacity)) return E_OUTOFMEMORY;
    SheetStyle* created = nullptr;
    HRESULT hr = SheetStyle::create(nullptr, this, name, length, id, type, flags, &created);
    if (FAILED(hr)) return hr;
    m_styles[m_styleCount++] = created;  // the creation reference becomes the list's
    if (mapped) insertId(id, created);
    if (style) {
      created->AddRef();
      *style = created;
    }
    return S_OK;
  }

  // Raw access for tests and the sheet's own code.
  IQStyle* const* styles() const { return m_styles; }
  const QStyleIdEntry* ids() const { return m_ids; }
  DWORD idCount() const { return m_idCount; }

 protected:
  SheetBase() = default;
  // Copies the arrays of other with a reference on each style; throws
  // std::bad_alloc when memory runs out (nothing is held then).
  explicit SheetBase(const SheetBase& other) : IQStyleSheet() {
    m_styles = copyArray(other.m_styles, other.m_styleCount);
    m_ids = copyArray(other.m_ids, other.m_idCount);
    if ((other.m_styleCount && !m_styles) || (other.m_idCount && !m_ids)) {
      freeMemory(m_styles);
      freeMemory(m_ids);
      throw std::bad_alloc();
    }
    m_styleCount = m_styleCapacity = other.m_styleCount;
    m_idCount = m_idCapacity = other.m_idCount;
    for (DWORD i = 0; i < m_styleCount; ++i) m_styles[i]->AddRef();
  }

  virtual bool isReference() const = 0;

  void releaseStyles() {
    IQStyle** styles = m_styles;
    DWORD count = m_styleCount;
    m_styles = nullptr;
    m_styleCount = m_styleCapacity = 0;
    freeMemory(m_ids);
    m_ids = nullptr;
    m_idCount = m_idCapacity = 0;
    for (DWORD i = 0; i < count; ++i) styles[i]->Release();
    freeMemory(styles);
  }

  SheetStyle* findByName(const WCHAR* name, DWORD length) const {
    for (DWORD i = 0; i < m_styleCount; ++i) {
      SheetStyle* style = asSheetStyle(m_styles[i]);
      if (sameName(style->name(), name, length)) return style;
    }
    return nullptr;
  }

  DWORD indexOf(IQStyle* style) const {
    for (DWORD i = 0; i < m_styleCount; ++i)
      if (m_styles[i] == style) return i;
    return m_styleCount;
  }

  QStyleIdEntry* lowerBound(DWORD id) const {
    return std::lower_bound(m_ids, m_ids + m_idCount, id,
                            [](const QStyleIdEntry& entry, DWORD wanted) { return entry.id < wanted; });
  }

  IQStyle* findById(DWORD id) const {
    QStyleIdEntry* entry = lowerBound(id);
    return entry != m_ids + m_idCount && entry->id == id ? entry->style : nullptr;
  }

  // Needs room for one more entry; an id already present keeps its style.
  void insertId(DWORD id, IQStyle* style) {
    QStyleIdEntry* entry = lowerBound(id);
    if (entry != m_ids + m_idCount && entry->id == id) return;
    std::memmove(entry + 1, entry, (m_ids + m_idCount - entry) * sizeof(QStyleIdEntry));
    *entry = {id, style};
    ++m_idCount;
  }

  void eraseId(DWORD id) {
    QStyleIdEntry* entry = lowerBound(id);
    if (entry == m_ids + m_idCount || entry->id != id) return;
    std::memmove(entry, entry + 1, (m_ids + m_idCount - entry - 1) * sizeof(QStyleIdEntry));
    --m_idCount;
  }

  void eraseStyleAt(DWORD index) {
    std::memmove(m_styles + index, m_styles + index + 1, (m_styleCount - index - 1) * sizeof(IQStyle*));
    --m_styleCount;
  }

  IQStyle** m_styles = nullptr;
  DWORD m_styleCount = 0;
  DWORD m_styleCapacity = 0;
  QStyleIdEntry* m_ids = nullptr;
  DWORD m_idCount = 0;
  DWORD m_idCapacity = 0;
};

namespace {

// The id of the style stored as attribute 0 of bag, or 4095.
DWORD basedOnId(QAttrBag* bag) {
  IUnknown* base = AttrBagGetBase(bag);
  return base ? reinterpret_cast<IQStyle*>(base)->GetId() : QMX_STYLE_NO_ID;
}

// The name of a style, or empty when there is none.
std::u16string nameOf(IQStyle* style) {
  Bstr name;
  if (!style || FAILED(style->GetName(&name.text))) return {};
  return std::u16string(name.text, name.length());
}

// Gives style the style based (of the same sheet) as attribute 0 of its bag,
// made unshared first; a based-on chain that would loop is left alone.
void setBasedOn(SheetStyle* style, IQStyle* based) {
  if (!style->bag() || !based) return;
  backUpOrThrow(style);
  if (FAILED(style->makeBagUnique())) throw std::bad_alloc();
  if (AttrBagSetBase(style->bag(), style, based) == E_OUTOFMEMORY) throw std::bad_alloc();
}

}  // namespace

class StyleSheet final : public SheetBase {
 public:
  static StyleSheet* create(IQDataLayer* layer) {
    void* payload = nullptr;
    if (FAILED(_qmx_AllocAtom(sizeof(StyleSheet), layer, &payload))) return nullptr;
    return new (payload) StyleSheet();
  }

  HRESULT STDMETHODCALLTYPE GetAtomClassInfo(AtomClassInfo* info) override {
    if (!info) return E_POINTER;
    *info = {sizeof(StyleSheet), sizeof(StyleSheet), 0, &StyleSheet::copy};
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE DestroyAtom() override {
    IQStyleSheet* base = m_base;
    m_base = nullptr;
    if (base) base->Release();
    releaseStyles();
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE RenameStyle(LPCOLESTR oldName, LPCOLESTR newName) override;
  HRESULT STDMETHODCALLTYPE DeleteStyle(LPCOLESTR name) override;
  HRESULT STDMETHODCALLTYPE Clear() override;
  HRESULT STDMETHODCALLTYPE CopyFrom(IQStyleSheet* source) override;

  IQStyleSheet* base() const { return m_base; }

 private:
  StyleSheet() = default;
  StyleSheet(const StyleSheet& other) : SheetBase(other), m_base(other.m_base) {
    if (m_base) m_base->AddRef();
  }
  static HRESULT copy(void* destination, void* source) {
    try {
      new (destination) StyleSheet(*static_cast<StyleSheet*>(source));
      return S_OK;
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
  }
  bool isReference() const override { return false; }

  void setBase(IQStyleSheet* base) {
    if (base) base->AddRef();
    IQStyleSheet* old = m_base;
    m_base = base;
    if (old) old->Release();
  }
  HRESULT renameStyleBody(LPCOLESTR oldName, LPCOLESTR newName);
  HRESULT deleteStyleBody(LPCOLESTR name);
  HRESULT copyFromBody(IQStyleSheet* source);
  void detach(SheetStyle* style);
  void repointHolders(IQStyle* deleted);
  void repointSurvivors();
  HRESULT makeReplacement(SheetStyle* deleted, IQStyle* model, SheetStyle** replacement);

  IQStyleSheet* m_base = nullptr;
};

static_assert(sizeof(StyleSheet) == sizeof(QStyleSheetLayout), "the sheet payload is shared between modules");

class RefStyleSheet final : public SheetBase {
 public:
  static RefStyleSheet* create(IQDataLayer* layer) {
    void* payload = nullptr;
    if (FAILED(_qmx_AllocAtom(sizeof(RefStyleSheet), layer, &payload))) return nullptr;
    return new (payload) RefStyleSheet();
  }

  HRESULT STDMETHODCALLTYPE GetAtomClassInfo(AtomClassInfo* info) override {
    if (!info) return E_POINTER;
    *info = {sizeof(RefStyleSheet), sizeof(RefStyleSheet), 0, &RefStyleSheet::copy};
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DestroyAtom() override {
    releaseStyles();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE RenameStyle(LPCOLESTR, LPCOLESTR) override { return E_ACCESSDENIED; }
  HRESULT STDMETHODCALLTYPE DeleteStyle(LPCOLESTR) override { return E_ACCESSDENIED; }
  HRESULT STDMETHODCALLTYPE Clear() override { return E_ACCESSDENIED; }
  HRESULT STDMETHODCALLTYPE CopyFrom(IQStyleSheet*) override { return E_ACCESSDENIED; }

 private:
  RefStyleSheet() = default;
  RefStyleSheet(const RefStyleSheet& other) : SheetBase(other) {}
  static HRESULT copy(void* destination, void* source) {
    try {
      new (destination) RefStyleSheet(*static_cast<RefStyleSheet*>(source));
      return S_OK;
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
  }
  bool isReference() const override { return true; }
};

static_assert(sizeof(RefStyleSheet) == offsetof(QStyleSheetLayout, base), "a reference sheet has no base word");

HRESULT StyleSheet::RenameStyle(LPCOLESTR oldName, LPCOLESTR newName) {
  return outOfMemoryGuard([&] { return renameStyleBody(oldName, newName); });
}

HRESULT StyleSheet::renameStyleBody(LPCOLESTR oldName, LPCOLESTR newName) {
  backUpOrThrow(this);
  SheetStyle* style = findByName(oldName, textLength(oldName));
  if (!style) return E_ACCESSDENIED;
  DWORD newLength = textLength(newName);
  if (findByName(newName, newLength)) return E_ACCESSDENIED;
  WCHAR* renamed = nullptr;
  if (style->id() >= QMX_STYLE_USER_ID) {
    renamed = QCountedStringCreateLen(newName ? newName : u"", newLength);
  } else {
    // A built-in style keeps its built-in name in front: "Base,New".
    StyleRef model;
    if (!m_base || FAILED(m_base->GetStyleByName(style->name(), &model.style)) || !model.style)
      return E_UNEXPECTED;
    std::u16string composed = nameOf(model.style);
    composed += u',';
    composed.append(newName ? newName : u"", newLength);
    if (findByName(composed.c_str(), static_cast<DWORD>(composed.size()))) return E_ACCESSDENIED;
    renamed = QCountedStringCreateLen(composed.c_str(), static_cast<DWORD>(composed.size()));
  }
  if (!renamed) return E_OUTOFMEMORY;
  try {
    backUpOrThrow(style);
  } catch (...) {
    QCountedBufferRelease(renamed);
    throw;
  }
  style->setName(renamed);
  return S_OK;
}

void StyleSheet::detach(SheetStyle* style) {
  // Holders outside the sheet keep a usable object that forwards to its
  // based-on style.
  if (!(style->flags() & QMX_STYLE_FORWARDING)) {
    style->SetLink(nullptr);
  } else if (style->link()) {
    backUpOrThrow(style);
    style->setLinkField(nullptr);
  }
  backUpOrThrow(style);
  style->setNextField(nullptr);
  if (!(style->flags() & QMX_STYLE_FORWARDING) && style->bag()) {
    if (FAILED(style->makeBagUnique())) throw std::bad_alloc();
    QAttrBag* bag = style->bag();
    for (DWORD index = 1; index < bag->table->count; ++index) {
      if (AttrBagLookup(bag, index) && FAILED(AttrBagRemove(bag, bag->table->entries[index].id)))
        throw std::bad_alloc();
    }
  }
  style->setFlags(style->flags() | QMX_STYLE_FREE_STANDING | QMX_STYLE_FORWARDING);
}

void StyleSheet::repointHolders(IQStyle* deleted) {
  for (DWORD i = 0; i < m_styleCount; ++i) {
    SheetStyle* style = asSheetStyle(m_styles[i]);
    if (style == deleted) continue;
    if (style->next() == deleted) {
      backUpOrThrow(style);
      style->setNextField(nullptr);
    }
    if (style->link() == deleted) {
      backUpOrThrow(style);
      style->setLinkField(nullptr);
    }
  }
}

HRESULT StyleSheet::makeReplacement(SheetStyle* deleted, IQStyle* model, SheetStyle** replacement) {
  QSheetStyleLayout* modelFields = QSheetStyleLayoutOf(model);
  SheetStyle* created = nullptr;
  HRESULT hr = SheetStyle::create(nullptr, this, deleted->name(), QCountedStringLength(deleted->name()),
                                  model->GetId(), model->GetType(), modelFields->flags & QMX_STYLE_KIND_MASK, &created);
  if (FAILED(hr)) return hr;
  StyleRef hold(created);
  if (modelFields->bag) {
    modelFields->bag->AddRef();
    created->setBag(modelFields->bag);
  }
  StyleRef modelLink;
  if (SUCCEEDED(model->GetLink(modelLink.put())) && modelLink.style) {
    DWORD linkId = modelLink.style->GetId();
    if (IQStyle* link = linkId < QMX_STYLE_USER_ID ? findById(linkId) : nullptr) created->SetLink(link);
  }
  StyleRef modelNext;
  IQStyle* next = nullptr;
  if (SUCCEEDED(model->GetNext(modelNext.put())) && modelNext.style) {
    DWORD nextId = modelNext.style->GetId();
    next = nextId < QMX_STYLE_USER_ID ? findById(nextId) : nullptr;
  }
  created->SetNext(next);
  DWORD baseId = basedOnId(modelFields->bag);
  if (IQStyle* based = baseId < QMX_STYLE_USER_ID ? findById(baseId) : nullptr) setBasedOn(created, based);
  hold.style = nullptr;
  *replacement = created;
  return S_OK;
}

HRESULT StyleSheet::DeleteStyle(LPCOLESTR name) {
  return outOfMemoryGuard([&] { return deleteStyleBody(name); });
}

HRESULT StyleSheet::deleteStyleBody(LPCOLESTR name) {
  backUpOrThrow(this);
  SheetStyle* style = findByName(name, textLength(name));
  if (!style) return S_FALSE;
  DWORD index = indexOf(style);
  DWORD id = style->id();
  StyleRef model;
  if (id != QMX_STYLE_USER_ID && m_base) m_base->GetStyleByName(style->name(), &model.style);
  StyleRef hold(style);  // the list's reference, dropped when done
  detach(style);
  eraseStyleAt(index);
  if (id != QMX_STYLE_USER_ID) eraseId(id);
  repointHolders(style);
  if (model.style) {
    SheetStyle* replacement = nullptr;
    HRESULT hr = S_OK;
    if (!growArray(m_ids, m_idCount, m_idCapacity)) hr = E_OUTOFMEMORY;
    if (SUCCEEDED(hr)) hr = makeReplacement(style, model.style, &replacement);
    if (FAILED(hr)) return hr;
    // The list has room: the deleted style's slot was freed above.
    std::memmove(m_styles + index + 1, m_styles + index, (m_styleCount - index) * sizeof(IQStyle*));
    m_styles[index] = replacement;
    ++m_styleCount;
    if (replacement->id() < QMX_STYLE_USER_ID) insertId(replacement->id(), replacement);
  }
  return S_OK;
}

HRESULT StyleSheet::Clear() {
  return outOfMemoryGuard([&] {
    backUpOrThrow(this);
    setBase(nullptr);
    repointSurvivors();
    releaseStyles();
    return S_OK;
  });
}

void StyleSheet::repointSurvivors() {
  // Styles that someone else still holds outlive the clear; their next and
  // link must not name a style that goes with the list (invariant 5).
  auto goesAway = [](IQStyle* style) { return QmxAtomHeaderOf(style)->count == 1; };
  std::vector<IQStyle*> leaving;
  for (DWORD i = 0; i < m_styleCount; ++i)
    if (goesAway(m_styles[i])) leaving.push_back(m_styles[i]);
  if (leaving.empty()) return;
  std::sort(leaving.begin(), leaving.end());
  auto leaves = [&](IQStyle* style) { return std::binary_search(leaving.begin(), leaving.end(), style); };
  for (DWORD i = 0; i < m_styleCount; ++i) {
    SheetStyle* style = asSheetStyle(m_styles[i]);
    if (goesAway(style)) continue;
    if (style->next() != style && leaves(style->next())) {
      backUpOrThrow(style);
      style->setNextField(nullptr);
    }
    if (style->link() && leaves(style->link())) {
      backUpOrThrow(style);
      style->setLinkField(nullptr);
    }
  }
}

HRESULT StyleSheet::CopyFrom(IQStyleSheet* source) {
  return outOfMemoryGuard([&] { return copyFromBody(source); });
}

HRESULT StyleSheet::copyFromBody(IQStyleSheet* source) {
  // A sheet that were its own base would hold itself for ever.
  if (source == this) return E_INVALIDARG;
  backUpOrThrow(this);
  if (!source) {
    setBase(nullptr);
    return S_OK;
  }
  setBase(source);

  struct Added {
    SheetStyle* style;
    std::u16string basedOn;
    std::u16string link;
    std::u16string next;
  };
  std::vector<Added> added;
  IQStyleEnum* raw = nullptr;
  HRESULT hr = source->CreateEnum(&raw);
  if (FAILED(hr)) return hr;
  struct EnumRef {
    IQStyleEnum* e;
    ~EnumRef() { e->Release(); }
  } styles{raw};

  for (;;) {
    StyleRef from;
    DWORD fetched = 0;
    hr = styles.e->Next(1, from.put(), &fetched);
    if (hr != S_OK || fetched == 0) break;
    if (!from.style) return E_UNEXPECTED;
    std::u16string name = nameOf(from.style);
    QSheetStyleLayout* fields = QSheetStyleLayoutOf(from.style);
    StyleRef created;
    if (FAILED(AddStyle(from.style->GetId(), name.c_str(), from.style->GetType(), fields->flags & QMX_STYLE_KIND_MASK,
                        created.put())))
      continue;
    SheetStyle* style = asSheetStyle(created.style);
    StyleRef link;
    StyleRef next;
    from.style->GetLink(link.put());
    from.style->GetNext(next.put());
    added.push_back({style, nameOf(reinterpret_cast<IQStyle*>(AttrBagGetBase(fields->bag))), nameOf(link.style),
                     nameOf(next.style)});
    backUpOrThrow(style);
    if (fields->bag) {
      fields->bag->AddRef();
      style->setBag(fields->bag);
    }
  }
  if (hr != S_OK && hr != S_FALSE) return hr;

  for (Added& entry : added) {
    if (!entry.basedOn.empty())
      if (SheetStyle* based = findByName(entry.basedOn.c_str(), static_cast<DWORD>(entry.basedOn.size())))
        setBasedOn(entry.style, based);
    if (!entry.link.empty())
      if (SheetStyle* link = findByName(entry.link.c_str(), static_cast<DWORD>(entry.link.size())))
        if (link != entry.style) entry.style->SetLink(link);
    if (!entry.next.empty())
      if (SheetStyle* next = findByName(entry.next.c_str(), static_cast<DWORD>(entry.next.size())))
        entry.style->SetNext(next);
  }
  return S_OK;
}

namespace {

template <typename Sheet>
HRESULT createSheet(IQDataLayer* layer, IQStyleSheet** sheet) {
  if (!sheet) return E_POINTER;
  *sheet = nullptr;
  if (!layer) return E_INVALIDARG;
  Sheet* created = Sheet::create(layer);
  if (!created) return E_OUTOFMEMORY;
  *sheet = created;
  return S_OK;
}

}  // namespace

}  // namespace qmx

HRESULT _qmx_CreateStyleSheet(IQDataLayer* layer, IQStyleSheet** sheet) {
  return qmx::createSheet<qmx::StyleSheet>(layer, sheet);
}

HRESULT _qmx_CreateStyleSheetEx(IQDataLayer* layer, IQStyleSheet** sheet) {
  return qmx::createSheet<qmx::StyleSheet>(layer, sheet);
}

HRESULT _qmx_CreateRefStyleSheet(IQDataLayer* layer, IQStyleSheet** sheet) {
  return qmx::createSheet<qmx::RefStyleSheet>(layer, sheet);
}
