// Range classes and their manager: spans kept by position that follow every
// insertion and deletion of the text.
//
// Invariants:
//  1. A class's range vector is ordered by start, then by end; ranges with
//     equal spans stay in the order of adding.
//  2. Each range's pNext names the range after it in the vector (null for the
//     last) and holds a reference on it; the vector holds one on every range.
//  3. A range's pNext chain is released iteratively, never by recursion, so
//     a class of any length can be destroyed.

#include <algorithm>
#include <vector>

#include "text/store/dump_writers.h"
#include "text/store/store_atoms.h"

namespace txstore {

namespace {

class RangeItem;
class RangeClass;

struct ClassSlot {
  LONG key;
  RangeClass* set;  // one reference
};

}  // namespace

template <>
struct ElementTraits<RangeItem*> {
  static void retain(RangeItem*& item);
  static void release(RangeItem*& item);
};
template <>
struct ElementTraits<ClassSlot> {
  static void retain(ClassSlot& slot);
  static void release(ClassSlot& slot);
};

namespace {

using RangeVector = ArrayAtom<RangeItem*>;
using ClassList = ArrayAtom<ClassSlot>;

template <class T>
void assign(T*& slot, T* value) {
  if (value) value->AddRef();
  if (slot) slot->Release();
  slot = value;
}

class RangeItem final : public IQmxAtom, public IQRangeClass {
 public:
  static RangeItem* create(void* sibling, GCP gcp, CCP ccp, IUnknown* data) {
    void* payload = nullptr;
    if (FAILED(_qmx_AllocAtom2(sizeof(RangeItem), sibling, &payload))) fail(E_OUTOFMEMORY);
    auto* item = new (payload) RangeItem();
    item->m_gcp = gcp;
    item->m_ccp = ccp;
    assign(item->m_data, data);
    return item;
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IQRangeClass || iid == IID_IUnknown) {
      *object = static_cast<IQRangeClass*>(this);
    } else if (iid == IID_IQmxAtom) {
      *object = static_cast<IQmxAtom*>(this);
    } else {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(_qmx_IncrementAtomRef(atom())); }
  ULONG STDMETHODCALLTYPE Release() override { return QmxReleaseAtom(atom()); }

  HRESULT STDMETHODCALLTYPE GetAtomClassInfo(AtomClassInfo* info) override {
    if (!info) return E_POINTER;
    *info = {sizeof(RangeItem), sizeof(RangeItem), 0, &RangeItem::copy};
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DestroyAtom() override {
    if (m_data) m_data->Release();
    m_data = nullptr;
    // Invariant 3: walk the chain while this holder is the last one.
    RangeItem* next = m_next;
    m_next = nullptr;
    while (next) {
      if (QmxAtomHeaderOf(next->atom())->count > 1) {
        next->Release();
        break;
      }
      RangeItem* after = next->m_next;
      next->m_next = nullptr;
      next->Release();
      next = after;
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Dump(void*) override { return E_NOTIMPL; }

  HRESULT STDMETHODCALLTYPE GetSpan(TxSpan* span) override {
    if (!span) return E_POINTER;
    *span = {m_gcp, m_ccp};
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetData(IUnknown** data) override {
    if (!data) return E_POINTER;
    *data = m_data;
    if (m_data) m_data->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetData(IUnknown* data) override {
    return guarded([&] {
      requestWrite(atom());
      assign(m_data, data);
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE GetNextRanges(LONG count, IQRangeClass** ranges, LONG* filled) override {
    if (filled) *filled = 0;
    if (count < 0 || (count && !ranges)) return E_INVALIDARG;
    std::fill(ranges, ranges + count, nullptr);
    LONG n = 0;
    for (RangeItem* r = m_next; r && n < count; r = r->m_next, ++n) {
      r->AddRef();
      ranges[n] = r;
    }
    if (filled) *filled = n;
    return n < count ? S_FALSE : S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetNthNext(LONG n, IQRangeClass** range) override {
    if (!range) return E_POINTER;
    *range = nullptr;
    if (n < 0) return E_INVALIDARG;
    RangeItem* r = this;
    for (LONG k = 0; k < n && r; ++k) r = r->m_next;
    if (!r) return E_ACCESSDENIED;
    r->AddRef();
    *range = r;
    return S_OK;
  }

  IQmxAtom* atom() { return static_cast<IQmxAtom*>(this); }
  GCP gcp() const { return m_gcp; }
  CCP ccp() const { return m_ccp; }
  GCP end() const { return m_gcp + m_ccp; }
  RangeItem* next() const { return m_next; }
  void setSpan(GCP gcp, CCP ccp) {
    if (gcp == m_gcp && ccp == m_ccp) return;
    requestWrite(atom());
    m_gcp = gcp;
    m_ccp = ccp;
  }
  void setNext(RangeItem* next) {
    requestWrite(atom());
    assign(m_next, next);
  }

 private:
  RangeItem() = default;
  static HRESULT copy(void* destination, void* source) {
    auto* from = static_cast<RangeItem*>(source);
    auto* to = new (destination) RangeItem();
    to->m_gcp = from->m_gcp;
    to->m_ccp = from->m_ccp;
    assign(to->m_data, from->m_data);
    assign(to->m_next, from->m_next);
    return S_OK;
  }

  GCP m_gcp = 0;
  CCP m_ccp = 0;
  IUnknown* m_data = nullptr;
  RangeItem* m_next = nullptr;
};

bool lessThan(GCP gcp, GCP end, const RangeItem* r) { return gcp < r->gcp() || (gcp == r->gcp() && end < r->end()); }

class RangeClass final : public IQmxAtom, public IQRangeSet {
 public:
  static RangeClass* create(void* sibling, LONG key, IQRangeClassListener* sink) {
    void* payload = nullptr;
    if (FAILED(_qmx_AllocAtom2(sizeof(RangeClass), sibling, &payload))) fail(E_OUTOFMEMORY);
    auto* set = new (payload) RangeClass();
    try {
      set->m_ranges = RangeVector::create(set->atom());
    } catch (...) {
      set->Release();
      throw;
    }
    set->m_key = key;
    assign(set->m_sink, sink);
    return set;
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IQRangeSet || iid == IID_IUnknown) {
      *object = static_cast<IQRangeSet*>(this);
    } else if (iid == IID_IQmxAtom) {
      *object = static_cast<IQmxAtom*>(this);
    } else {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(_qmx_IncrementAtomRef(atom())); }
  ULONG STDMETHODCALLTYPE Release() override { return QmxReleaseAtom(atom()); }
  HRESULT STDMETHODCALLTYPE GetAtomClassInfo(AtomClassInfo* info) override {
    if (!info) return E_POINTER;
    *info = {sizeof(RangeClass), sizeof(RangeClass), 0, &RangeClass::copy};
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DestroyAtom() override {
    if (m_ranges) m_ranges->Release();
    if (m_data) m_data->Release();
    if (m_sink) m_sink->Release();
    m_ranges = nullptr;
    m_data = nullptr;
    m_sink = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Dump(void*) override { return E_NOTIMPL; }

  HRESULT STDMETHODCALLTYPE AddRange(GCP gcp, CCP ccp, IUnknown* data, IQRangeClass** range) override {
    if (!range) return E_POINTER;
    *range = nullptr;
    if (gcp < 0 || ccp < 0) return E_INVALIDARG;
    return guarded([&] {
      RangeItem* item = RangeItem::create(atom(), gcp, ccp, data);
      try {
        RangeVector& v = *m_ranges;
        GCP end = gcp + ccp;
        LONG at = static_cast<LONG>(
            std::upper_bound(v.begin(), v.end(), item, [&](RangeItem*, RangeItem* r) { return lessThan(gcp, end, r); }) -
            v.begin());
        RangeItem* successor = at < v.size() ? v[at] : nullptr;
        item->setNext(successor);
        if (at > 0) v[at - 1]->setNext(item);
        item->AddRef();
        try {
          v.insert(at, item);
        } catch (...) {
          item->Release();
          throw;
        }
      } catch (...) {
        item->Release();
        throw;
      }
      *range = item;
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE RemoveRange(IQRangeClass* range) override {
    if (!range) return E_INVALIDARG;
    return guarded([&]() -> HRESULT {
      TxSpan span{};
      range->GetSpan(&span);
      RangeVector& v = *m_ranges;
      LONG at = lowerBound(span.gcp, span.gcp + span.ccp);
      for (; at < v.size() && v[at]->gcp() == span.gcp && v[at]->ccp() == span.ccp; ++at) {
        if (static_cast<IQRangeClass*>(v[at]) != range) continue;
        removeAt(at);
        return S_OK;
      }
      return E_FAIL;
    });
  }
  LONG STDMETHODCALLTYPE GetCount() override { return m_ranges->size(); }
  HRESULT STDMETHODCALLTYPE GetFirst(IQRangeClass** range) override {
    if (!range) return E_POINTER;
    *range = nullptr;
    if (!m_ranges->size()) return S_FALSE;
    return handOut((*m_ranges)[0], range);
  }
  HRESULT STDMETHODCALLTYPE FindRangeAt(GCP gcp, IQRangeClass** range) override {
    if (!range) return E_POINTER;
    *range = nullptr;
    LONG at = lowerBound(gcp, gcp - 1);
    if (at < m_ranges->size() && (*m_ranges)[at]->gcp() == gcp) return handOut((*m_ranges)[at], range);
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE FindOverlapping(GCP gcp, CCP ccp, LONG* count, IQRangeClass** first) override {
    if (!count) return E_POINTER;
    *count = 0;
    if (first) *first = nullptr;
    const RangeVector& v = *m_ranges;
    LONG lo = 0, hi = v.size() - 1;
    while (lo < v.size() && !overlaps(v[lo], gcp, ccp)) ++lo;
    if (lo == v.size()) return S_FALSE;
    while (hi > lo && !overlaps(v[hi], gcp, ccp)) --hi;
    *count = hi - lo + 1;
    if (first) handOut(v[lo], first);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetClassData(IUnknown* data) override {
    return guarded([&] {
      requestWrite(atom());
      assign(m_data, data);
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE GetClassData(IUnknown** data) override {
    if (!data) return E_POINTER;
    *data = m_data;
    if (m_data) m_data->AddRef();
    return S_OK;
  }

  IQmxAtom* atom() { return static_cast<IQmxAtom*>(this); }
  LONG key() const { return m_key; }
  const RangeVector& ranges() const { return *m_ranges; }

  void inserted(GCP f, CCP c, DWORD flags) {
    for (LONG i = 0; i < m_ranges->size(); ++i) {
      RangeItem* r = (*m_ranges)[i];
      GCP d = r->gcp();
      GCP e = r->end();
      if (f < d) {
        d += c;
        e += c;
      } else if (f > d) {
        if (f < e || (f == e && (m_key & TX_RANGE_GROW_AT_END))) e += c;
      } else if ((flags & TX_INSERT_BREAK) && !(m_key & TX_RANGE_KEEP_AT_BREAK)) {
        d += c;
        e += c;
      } else if (e > d) {
        if (m_key & TX_RANGE_GROW_AT_START) {
          e += c;
        } else if (!(m_key & TX_RANGE_STAY_AT_START)) {
          d += c;
          e += c;
        }
      } else if (m_key & TX_RANGE_GROW_EMPTY) {
        e += c;
      }
      r->setSpan(d, e - d);
    }
  }

  HRESULT deleted(GCP c, CCP n) {
    HRESULT result = S_OK;
    // A class that grows at range ends also holds each range's end position
    // (a story and its end mark): the range goes only when that goes too.
    CCP held = (m_key & TX_RANGE_GROW_AT_END) ? 1 : 0;
    for (LONG i = 0; i < m_ranges->size();) {
      RangeItem* r = (*m_ranges)[i];
      GCP d = r->gcp();
      GCP e = r->end();
      if (e + held <= c) {
        // Before the deletion; an empty range at its start stays.
      } else if (d >= c + n) {
        d -= n;
        e -= n;
      } else if (d < c) {
        e = c + n >= e ? c : e - n;
      } else if (c + n >= e + held) {
        HRESULT hr = swallow(i);
        if (FAILED(hr) && SUCCEEDED(result)) result = hr;
        continue;
      } else {
        e -= n;
        d = c;
      }
      r->setSpan(d, e - d);
      ++i;
    }
    return result;
  }

 private:
  RangeClass() = default;
  static HRESULT copy(void* destination, void* source) {
    auto* from = static_cast<RangeClass*>(source);
    auto* to = new (destination) RangeClass();
    to->m_key = from->m_key;
    assign(to->m_ranges, from->m_ranges);
    assign(to->m_data, from->m_data);
    // The copy holds its own reference on the sink: destroying it releases one.
    assign(to->m_sink, from->m_sink);
    return S_OK;
  }

  LONG lowerBound(GCP gcp, GCP end) const {
    const RangeVector& v = *m_ranges;
    return static_cast<LONG>(std::lower_bound(v.begin(), v.end(), nullptr,
                                              [&](RangeItem* r, RangeItem*) {
                                                return r->gcp() < gcp || (r->gcp() == gcp && r->end() < end);
                                              }) -
                             v.begin());
  }
  bool overlaps(const RangeItem* r, GCP gcp, CCP ccp) const {
    GCP end = gcp + ccp;
    if (r->end() == gcp && (m_key & TX_RANGE_GROW_AT_END)) return true;
    if (r->end() < gcp || end < r->gcp()) return false;
    if (r->end() == gcp) return r->ccp() == 0;
    if (end == r->gcp()) return ccp == 0;
    return true;
  }
  static HRESULT handOut(RangeItem* item, IQRangeClass** out) {
    item->AddRef();
    *out = item;
    return S_OK;
  }
  void removeAt(LONG at) {
    RangeItem* item = (*m_ranges)[at];
    if (at > 0) (*m_ranges)[at - 1]->setNext(item->next());
    m_ranges->erase(at, at + 1);
  }
  HRESULT swallow(LONG at) {
    RangeItem* item = (*m_ranges)[at];
    item->AddRef();
    struct Drop {
      RangeItem* item;
      ~Drop() { item->Release(); }
    } drop{item};
    removeAt(at);
    return m_sink ? m_sink->OnRangeRemoved(item) : S_OK;
  }

  RangeVector* m_ranges = nullptr;
  IUnknown* m_data = nullptr;
  LONG m_key = -1;
  IQRangeClassListener* m_sink = nullptr;
};

class RangeClassMgr final : public IQmxAtom, public IQRangeClassMgr, public IQTextEditListener, public IQDumpable {
 public:
  static HRESULT create(IQDataLayer* layer, RangeClassMgr** manager) {
    *manager = nullptr;
    void* payload = nullptr;
    if (!layer || FAILED(_qmx_AllocAtom(sizeof(RangeClassMgr), layer, &payload))) return E_FAIL;
    auto* created = new (payload) RangeClassMgr();
    HRESULT hr = guarded([&] {
      created->m_classes = ClassList::create(created->atom());
      return S_OK;
    });
    if (FAILED(hr)) {
      created->Release();
      return hr;
    }
    *manager = created;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IQRangeClassMgr || iid == IID_IUnknown) {
      *object = static_cast<IQRangeClassMgr*>(this);
    } else if (iid == IID_IQmxAtom) {
      *object = static_cast<IQmxAtom*>(this);
    } else if (iid == IID_IQTextEditListener) {
      *object = static_cast<IQTextEditListener*>(this);
    } else if (iid == IID_IQDumpable) {
      *object = static_cast<IQDumpable*>(this);
    } else {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(_qmx_IncrementAtomRef(atom())); }
  ULONG STDMETHODCALLTYPE Release() override { return QmxReleaseAtom(atom()); }
  HRESULT STDMETHODCALLTYPE GetAtomClassInfo(AtomClassInfo* info) override {
    if (!info) return E_POINTER;
    *info = {sizeof(RangeClassMgr), sizeof(RangeClassMgr), 0, &RangeClassMgr::copy};
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DestroyAtom() override {
    if (m_classes) m_classes->Release();
    m_classes = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Dump(void*) override { return E_NOTIMPL; }

  HRESULT STDMETHODCALLTYPE GetOrCreateClass(LONG key, IQRangeClassListener* sink, IQRangeSet** set) override {
    if (!set) return E_POINTER;
    *set = nullptr;
    for (const ClassSlot& slot : *m_classes)
      if (slot.key == key) {
        slot.set->AddRef();
        *set = slot.set;
        return S_FALSE;
      }
    return guarded([&] {
      RangeClass* created = RangeClass::create(atom(), key, sink);
      try {
        m_classes->insert(m_classes->size(), ClassSlot{key, created});
      } catch (...) {
        created->Release();
        throw;
      }
      created->AddRef();
      *set = created;
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE GetClass(LONG key, IQRangeSet** set) override {
    if (!set) return E_POINTER;
    *set = nullptr;
    for (const ClassSlot& slot : *m_classes)
      if (slot.key == key) {
        slot.set->AddRef();
        *set = slot.set;
        return S_OK;
      }
    return E_FAIL;
  }

  HRESULT STDMETHODCALLTYPE OnTextInserted(GCP gcp, CCP ccp, DWORD flags) override {
    return guarded([&] {
      for (const ClassSlot& slot : *m_classes) slot.set->inserted(gcp, ccp, flags);
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE OnTextDeleted(GCP gcp, CCP ccp, DWORD) override {
    return guarded([&] {
      for (const ClassSlot& slot : *m_classes) {
        HRESULT hr = slot.set->deleted(gcp, ccp);
        if (FAILED(hr)) return hr;
      }
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE OnTextEdited(GCP, CCP, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnEditState(DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnCharPropsChanged(GCP, CCP, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnParaPropsChanged(GCP, CCP, DWORD, QAttrBag*, QAttrBag*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnPropsReplaced(GCP, CCP, DWORD) override { return E_NOTIMPL; }

  HRESULT STDMETHODCALLTYPE Dump(IQDumpWriter* writer) override {
    if (!writer) return E_INVALIDARG;
    return guarded([&] {
      write(writer, u"-------- Range Class Mgr -------\n");
      for (const ClassSlot& slot : *m_classes) {
        const RangeVector& v = slot.set->ranges();
        write(writer, formatWide(u"  RangeClass [0x%08X, Count = %d, RCT = %d]\n", dumpIdentity(slot.set), v.size(),
                                 slot.key & 0xFF));
        for (RangeItem* r = v.size() ? v[0] : nullptr; r; r = r->next())
          write(writer, formatWide(u"\t[This=0x%08X, GCP=%d, CCP=%d, pNext=0x%08X]\n", dumpIdentity(r), r->gcp(),
                                   r->ccp(), dumpIdentity(r->next())));
      }
      write(writer, u"------------------------------\n");
      return S_OK;
    });
  }

  IQmxAtom* atom() { return static_cast<IQmxAtom*>(this); }

 private:
  RangeClassMgr() = default;
  static HRESULT copy(void* destination, void* source) {
    auto* from = static_cast<RangeClassMgr*>(source);
    auto* to = new (destination) RangeClassMgr();
    assign(to->m_classes, from->m_classes);
    return S_OK;
  }
  static void write(IQDumpWriter* writer, const std::u16string& text) {
    writer->WriteText(text.data(), static_cast<LONG>(text.size()));
  }

  ClassList* m_classes = nullptr;
};

}  // namespace

void ElementTraits<RangeItem*>::retain(RangeItem*& item) { item->AddRef(); }
void ElementTraits<RangeItem*>::release(RangeItem*& item) {
  item->Release();
  item = nullptr;
}
void ElementTraits<ClassSlot>::retain(ClassSlot& slot) { slot.set->AddRef(); }
void ElementTraits<ClassSlot>::release(ClassSlot& slot) {
  slot.set->Release();
  slot.set = nullptr;
}

}  // namespace txstore

HRESULT _TxCreateRangeClassMgr(IQDataLayer* layer, IQRangeClassMgr** manager, IQTextEditListener** listener) {
  if (listener) *listener = nullptr;
  if (!manager) return E_POINTER;
  txstore::RangeClassMgr* created = nullptr;
  txstore::RangeClassMgr::create(layer, &created);
  *manager = created;
  if (created && listener) {
    *listener = created;
    created->AddRef();
  }
  return S_OK;
}
