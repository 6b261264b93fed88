#pragma once

// The three notification objects every document owns: the event hub, the
// document event hub and the component notifier.
//
// Invariants of the two hubs' listener lists:
//  1. Listeners are kept in the order of addition and are not referenced.
//  2. While a firing runs, RemoveListener only clears the entry's listener
//     (so the firing skips it) and the cleared entries are unlinked when the
//     outermost firing ends; the list is never changed under an iterator.
//  3. A firing answers the result of the last listener it called, S_OK when
//     it called none.

#include <list>

#include "writer/core.h"

namespace vyn::document {

template <typename Listener>
class ListenerList {
 public:
  struct Entry {
    DWORD mask;
    void* key;
    Listener* listener;  // null once removed during a firing
  };

  void add(DWORD mask, void* key, Listener* listener) { m_entries.push_back({mask, key, listener}); }
  HRESULT remove(Listener* listener);
  void clear() {
    if (m_depth > 0) {
      for (Entry& e : m_entries) e.listener = nullptr;
      m_pendingRemoval = true;
    } else {
      m_entries.clear();
    }
  }
  size_t size() const;

  // Calls call(entry) for every live entry that passes filter (invariant 2).
  template <typename Filter, typename Call>
  HRESULT fire(Filter filter, Call call) {
    HRESULT hr = S_OK;
    ++m_depth;
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
      if (it->listener == nullptr || !filter(*it)) continue;
      hr = call(it->listener);
    }
    if (--m_depth == 0 && m_pendingRemoval) {
      m_entries.remove_if([](const Entry& e) { return e.listener == nullptr; });
      m_pendingRemoval = false;
    }
    return hr;
  }

 private:
  std::list<Entry> m_entries;
  int m_depth = 0;
  bool m_pendingRemoval = false;
};

// The general event hub (IQEventHub); lives inside the document and
// forwards its reference count to it.
class EventHub final : public IQEventHub {
 public:
  explicit EventHub(IUnknown* owner) : m_owner(owner) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return m_owner->AddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return m_owner->Release(); }
  HRESULT STDMETHODCALLTYPE FireInserted(GCP gcp, CCP ccp, DWORD flags) override;
  HRESULT STDMETHODCALLTYPE FireDeleted(GCP gcp, CCP ccp, DWORD flags) override;
  HRESULT STDMETHODCALLTYPE FireChanged(GCP gcp, CCP ccp, DWORD flags) override;
  HRESULT STDMETHODCALLTYPE FireState(DWORD flags) override;
  HRESULT STDMETHODCALLTYPE AddListener(DWORD mask, void* key, IQTextEditListener* listener) override;
  HRESULT STDMETHODCALLTYPE RemoveListener(IQTextEditListener* listener) override;
  void clear() { m_list.clear(); }
  size_t listenerCount() const { return m_list.size(); }

 private:
  IUnknown* m_owner;
  ListenerList<IQTextEditListener> m_list;
};

// The document event hub (IQVynDocEventHub) with the quiet flag: while it
// is set the first four firings skip listeners whose mask has
// VYN_NOTIFY_REPLACE; the replaced-span firing is never quieted.
class DocEventHub final : public IQVynDocEventHub {
 public:
  explicit DocEventHub(IUnknown* owner) : m_owner(owner) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return m_owner->AddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return m_owner->Release(); }
  HRESULT STDMETHODCALLTYPE FireInsert(const TxChangeRecord* record) override;
  HRESULT STDMETHODCALLTYPE FireDelete(const TxChangeRecord* record) override;
  HRESULT STDMETHODCALLTYPE FireChange(const TxChangeRecord* record) override;
  HRESULT STDMETHODCALLTYPE FireFormatChange(DWORD flags) override;
  HRESULT STDMETHODCALLTYPE FireReplace(GCP start, GCP end, LONG delta, DWORD flag) override;
  HRESULT STDMETHODCALLTYPE AddListener(DWORD mask, void* key, IQTextChangeListener* listener) override;
  HRESULT STDMETHODCALLTYPE RemoveListener(IQTextChangeListener* listener) override;
  HRESULT STDMETHODCALLTYPE SetSuppressed(BOOL suppressed) override;
  void clear() { m_list.clear(); }
  size_t listenerCount() const { return m_list.size(); }

 private:
  template <typename Call>
  HRESULT fireMasked(DWORD bit, Call call);

  IUnknown* m_owner;
  ListenerList<IQTextChangeListener> m_list;
  bool m_suppressed = false;
};

// The component notifier: listeners held with a reference.
class ComponentNotifier final : public IQVynComponentNotifier {
 public:
  explicit ComponentNotifier(IUnknown* owner) : m_owner(owner) {}
  ~ComponentNotifier();
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return m_owner->AddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return m_owner->Release(); }
  HRESULT STDMETHODCALLTYPE FireInserted(GCP* gcp, CCP* ccp, DWORD* flags) override;
  HRESULT STDMETHODCALLTYPE FireDeleted(GCP* gcp, CCP* ccp, DWORD* flags) override;
  HRESULT STDMETHODCALLTYPE Fire3(ULONG_PTR a, ULONG_PTR b, ULONG_PTR c) override;
  HRESULT STDMETHODCALLTYPE Fire4(ULONG_PTR a, ULONG_PTR b, ULONG_PTR c) override;
  HRESULT STDMETHODCALLTYPE Fire5(ULONG_PTR a, ULONG_PTR b, ULONG_PTR c) override;
  HRESULT STDMETHODCALLTYPE Fire6(ULONG_PTR a, ULONG_PTR b, ULONG_PTR c) override;
  HRESULT STDMETHODCALLTYPE Fire7(ULONG_PTR a, ULONG_PTR b, ULONG_PTR c) override;
  HRESULT STDMETHODCALLTYPE FireParaProps(GCP gcp, CCP ccp, DWORD flags, QAttrBag* before, QAttrBag* after) override;
  HRESULT STDMETHODCALLTYPE FirePropsReplaced(GCP gcp, CCP ccp, DWORD flags, QAttrBag* before,
                                              QAttrBag* after) override;
  HRESULT STDMETHODCALLTYPE Add(IQVynComponentListener* listener) override;
  HRESULT STDMETHODCALLTYPE Remove(IQVynComponentListener* listener) override;
  // Releases every listener.
  void clear();

 private:
  template <typename Call>
  void each(Call call);

  IUnknown* m_owner;
  std::list<IQVynComponentListener*> m_listeners;  // each with a reference
};

}  // namespace vyn::document
