#include "writer/core/view/view_listeners.h"

#include <algorithm>
#include <new>

namespace vyn::view {

ViewListenerList* ViewListenerList::create() { return new (std::nothrow) ViewListenerList(); }

ViewListenerList::~ViewListenerList() {
  for (IQVynViewListener* listener : m_listeners) listener->Release();
}

HRESULT ViewListenerList::QueryInterface(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IQVynViewListeners) {
    *out = static_cast<IQVynViewListeners*>(this);
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

ULONG ViewListenerList::Release() {
  ULONG left = --m_refs;
  if (left == 0) delete this;
  return left;
}

HRESULT ViewListenerList::AddListener(IQVynViewListener* listener) {
  if (listener == nullptr) return E_INVALIDARG;
  m_listeners.push_back(listener);
  listener->AddRef();
  return S_OK;
}

HRESULT ViewListenerList::RemoveListener(IQVynViewListener* listener) {
  auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
  if (it == m_listeners.end()) return E_ACCESSDENIED;
  m_listeners.erase(it);
  listener->Release();
  return S_OK;
}

HRESULT ViewListenerList::NotifyListeners(LONG code) {
  HRESULT hr = S_OK;
  // A listener may remove itself while told: walk a held copy.
  std::vector<IQVynViewListener*> listeners = m_listeners;
  for (IQVynViewListener* listener : listeners) listener->AddRef();
  for (IQVynViewListener* listener : listeners) hr = listener->Notify(code, 0, 0, 0);
  for (IQVynViewListener* listener : listeners) listener->Release();
  return hr;
}

HRESULT ViewListenerList::QueryListeners(LONG first, LONG second, QLayoutHit* answer) {
  if (m_listeners.empty()) return S_FALSE;
  if (answer == nullptr) return E_POINTER;
  HRESULT hr = S_FALSE;
  for (size_t i = 0; i < m_listeners.size(); ++i) {
    QLayoutHit record{};
    hr = m_listeners[i]->Query(first, second, &record);
    if (hr == S_OK) {
      *answer = record;
      break;
    }
  }
  return hr;
}

}  // namespace vyn::view
