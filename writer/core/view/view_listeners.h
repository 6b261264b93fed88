#pragma once

// The listener list of a view: listeners in registration order, each held
// with a reference.

#include <atomic>
#include <vector>

#include "writer/view_listeners.h"

namespace vyn::view {

class ViewListenerList final : public IQVynViewListeners {
 public:
  static ViewListenerList* create();

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override;

  HRESULT STDMETHODCALLTYPE AddListener(IQVynViewListener* listener) override;
  HRESULT STDMETHODCALLTYPE RemoveListener(IQVynViewListener* listener) override;
  HRESULT STDMETHODCALLTYPE NotifyListeners(LONG code) override;
  HRESULT STDMETHODCALLTYPE QueryListeners(LONG first, LONG second, QLayoutHit* answer) override;

  size_t count() const { return m_listeners.size(); }

 private:
  ViewListenerList() = default;
  ~ViewListenerList();

  std::atomic<ULONG> m_refs{1};
  std::vector<IQVynViewListener*> m_listeners;
};

}  // namespace vyn::view
