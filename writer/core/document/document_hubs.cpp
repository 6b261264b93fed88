#include "writer/core/document/document_hubs.h"

#include <algorithm>
#include <vector>

namespace vyn::document {

namespace {

template <typename Face>
HRESULT answerFace(Face* face, REFIID faceIid, REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  if (iid == IID_IUnknown || iid == faceIid) {
    *object = face;
    face->AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

}  // namespace

template <typename Listener>
HRESULT ListenerList<Listener>::remove(Listener* listener) {
  auto it = std::find_if(m_entries.begin(), m_entries.end(),
                         [&](const Entry& e) { return listener != nullptr && e.listener == listener; });
  if (it == m_entries.end()) return E_FAIL;
  if (m_depth > 0) {
    it->listener = nullptr;  // invariant 2
    m_pendingRemoval = true;
  } else {
    m_entries.erase(it);
  }
  return S_OK;
}

template <typename Listener>
size_t ListenerList<Listener>::size() const {
  return static_cast<size_t>(
      std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.listener != nullptr; }));
}

// ---- EventHub ----------------------------------------------------------------

HRESULT EventHub::QueryInterface(REFIID iid, void** object) { return answerFace(this, IID_IQEventHub, iid, object); }

HRESULT EventHub::FireInserted(GCP gcp, CCP ccp, DWORD flags) {
  return m_list.fire([](const auto& e) { return (e.mask & 0x2) != 0; },
                     [&](IQTextEditListener* l) { return l->OnTextInserted(gcp, ccp, flags); });
}

HRESULT EventHub::FireDeleted(GCP gcp, CCP ccp, DWORD flags) {
  return m_list.fire([](const auto& e) { return (e.mask & 0x1) != 0; },
                     [&](IQTextEditListener* l) { return l->OnTextDeleted(gcp, ccp, flags); });
}

HRESULT EventHub::FireChanged(GCP gcp, CCP ccp, DWORD flags) {
  return m_list.fire([](const auto& e) { return (e.mask & 0x4) != 0; },
                     [&](IQTextEditListener* l) { return l->OnTextEdited(gcp, ccp, flags); });
}

HRESULT EventHub::FireState(DWORD flags) {
  return m_list.fire([](const auto& e) { return (e.mask & 0x8) != 0; },
                     [&](IQTextEditListener* l) { return l->OnEditState(flags); });
}

HRESULT EventHub::AddListener(DWORD mask, void* key, IQTextEditListener* listener) {
  if (listener == nullptr) return E_INVALIDARG;
  m_list.add(mask, key, listener);
  return S_OK;
}

HRESULT EventHub::RemoveListener(IQTextEditListener* listener) { return m_list.remove(listener); }

// ---- DocEventHub -------------------------------------------------------------

HRESULT DocEventHub::QueryInterface(REFIID iid, void** object) {
  return answerFace(this, IID_IQVynDocEventHub, iid, object);
}

template <typename Call>
HRESULT DocEventHub::fireMasked(DWORD bit, Call call) {
  const bool quiet = m_suppressed;
  return m_list.fire(
      [&](const auto& e) { return (e.mask & bit) != 0 && !(quiet && (e.mask & VYN_NOTIFY_REPLACE) != 0); }, call);
}

HRESULT DocEventHub::FireInsert(const TxChangeRecord* record) {
  return fireMasked(VYN_NOTIFY_INSERT, [&](IQTextChangeListener* l) { return l->OnInsert(record); });
}

HRESULT DocEventHub::FireDelete(const TxChangeRecord* record) {
  return fireMasked(VYN_NOTIFY_DELETE, [&](IQTextChangeListener* l) { return l->OnDelete(record); });
}

HRESULT DocEventHub::FireChange(const TxChangeRecord* record) {
  return fireMasked(VYN_NOTIFY_CHANGE, [&](IQTextChangeListener* l) { return l->OnChange(record); });
}

HRESULT DocEventHub::FireFormatChange(DWORD flags) {
  return fireMasked(VYN_NOTIFY_FORMAT, [&](IQTextChangeListener* l) { return l->OnFormatChange(flags); });
}

HRESULT DocEventHub::FireReplace(GCP start, GCP end, LONG delta, DWORD flag) {
  return m_list.fire([](const auto& e) { return (e.mask & VYN_NOTIFY_REPLACE) != 0; },
                     [&](IQTextChangeListener* l) { return l->OnReplace(start, end, delta, flag); });
}

HRESULT DocEventHub::AddListener(DWORD mask, void* key, IQTextChangeListener* listener) {
  if (listener == nullptr) return E_INVALIDARG;
  m_list.add(mask, key, listener);
  return S_OK;
}

HRESULT DocEventHub::RemoveListener(IQTextChangeListener* listener) { return m_list.remove(listener); }

HRESULT DocEventHub::SetSuppressed(BOOL suppressed) {
  m_suppressed = suppressed != FALSE;
  return S_OK;
}

// ---- ComponentNotifier -------------------------------------------------------

ComponentNotifier::~ComponentNotifier() { clear(); }

HRESULT ComponentNotifier::QueryInterface(REFIID iid, void** object) {
  return answerFace(this, IID_IQVynComponentNotifier, iid, object);
}

template <typename Call>
void ComponentNotifier::each(Call call) {
  // A listener may remove itself while called: walk a referenced copy.
  std::vector<IQVynComponentListener*> snapshot(m_listeners.begin(), m_listeners.end());
  for (IQVynComponentListener* l : snapshot) l->AddRef();
  for (IQVynComponentListener* l : snapshot) call(l);
  for (IQVynComponentListener* l : snapshot) l->Release();
}

HRESULT ComponentNotifier::FireInserted(GCP* gcp, CCP* ccp, DWORD* flags) {
  auto a = reinterpret_cast<ULONG_PTR>(gcp), b = reinterpret_cast<ULONG_PTR>(ccp),
       c = reinterpret_cast<ULONG_PTR>(flags);
  each([&](IQVynComponentListener* l) { l->Notify7(a, b, c); });
  return S_OK;
}

HRESULT ComponentNotifier::FireDeleted(GCP* gcp, CCP* ccp, DWORD* flags) {
  auto a = reinterpret_cast<ULONG_PTR>(gcp), b = reinterpret_cast<ULONG_PTR>(ccp),
       c = reinterpret_cast<ULONG_PTR>(flags);
  each([&](IQVynComponentListener* l) { l->Notify8(a, b, c); });
  return S_OK;
}

HRESULT ComponentNotifier::Fire3(ULONG_PTR a, ULONG_PTR b, ULONG_PTR c) {
  each([&](IQVynComponentListener* l) { l->Notify5(a, b, c); });
  return S_OK;
}
HRESULT ComponentNotifier::Fire4(ULONG_PTR a, ULONG_PTR b, ULONG_PTR c) {
  each([&](IQVynComponentListener* l) { l->Notify6(a, b, c); });
  return S_OK;
}
HRESULT ComponentNotifier::Fire5(ULONG_PTR a, ULONG_PTR b, ULONG_PTR c) {
  each([&](IQVynComponentListener* l) { l->Notify7(a, b, c); });
  return S_OK;
}
HRESULT ComponentNotifier::Fire6(ULONG_PTR a, ULONG_PTR b, ULONG_PTR c) {
  each([&](IQVynComponentListener* l) { l->Notify8(a, b, c); });
  return S_OK;
}
HRESULT ComponentNotifier::Fire7(ULONG_PTR a, ULONG_PTR b, ULONG_PTR c) {
  each([&](IQVynComponentListener* l) { l->Notify9(a, b, c); });
  return S_OK;
}

HRESULT ComponentNotifier::FireParaProps(GCP gcp, CCP ccp, DWORD flags, QAttrBag* before, QAttrBag* after) {
  each([&](IQVynComponentListener* l) { l->Notify10(gcp, ccp, flags, before, after); });
  return S_OK;
}

HRESULT ComponentNotifier::FirePropsReplaced(GCP gcp, CCP ccp, DWORD flags, QAttrBag* before, QAttrBag* after) {
  each([&](IQVynComponentListener* l) { l->Notify11(gcp, ccp, flags, before, after); });
  return S_OK;
}

HRESULT ComponentNotifier::Add(IQVynComponentListener* listener) {
  if (listener == nullptr) return E_INVALIDARG;
  listener->AddRef();
  m_listeners.push_back(listener);
  return S_OK;
}

HRESULT ComponentNotifier::Remove(IQVynComponentListener* listener) {
  auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
  if (listener == nullptr || it == m_listeners.end()) return E_FAIL;
  m_listeners.erase(it);
  listener->Release();
  return S_OK;
}

void ComponentNotifier::clear() {
  std::list<IQVynComponentListener*> listeners;
  listeners.swap(m_listeners);
  for (IQVynComponentListener* l : listeners) l->Release();
}

template class ListenerList<IQTextEditListener>;
template class ListenerList<IQTextChangeListener>;

}  // namespace vyn::document
