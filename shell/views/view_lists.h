#pragma once

// TROShellViews and TROShellPages: the views and view pages of one form,
// collected when the form has loaded, for the core to find the active view
// and to look views and pages up by name. They hold plain pointers (the
// items belong to the same form) under one lock, and remember the active
// item they found last.

#include <mutex>
#include <vector>

#include "include/shell/view_host.h"

namespace shell {

class TROShellViewItems : public IROShellViewItems {
 public:
  explicit TROShellViewItems(const IID& iid) : m_iid(iid) {}
  TROShellViewItems(const TROShellViewItems&) = delete;
  TROShellViewItems& operator=(const TROShellViewItems&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(-1); }
  ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(-1); }
  HRESULT STDMETHODCALLTYPE GetCount(INT* count) override;
  HRESULT STDMETHODCALLTYPE GetItem(INT index, IShellBaseCtrl** item) override;
  HRESULT STDMETHODCALLTYPE GetActive(IShellBaseCtrl** item) override;
  INT STDMETHODCALLTYPE IndexOf(IShellBaseCtrl* item) override;
  INT STDMETHODCALLTYPE IndexOfName(const OLECHAR* name) override;

 protected:
  mutable std::mutex m_lock;
  std::vector<IShellBaseCtrl*> m_items;

 private:
  IID m_iid;
  IShellBaseCtrl* m_lastActive = nullptr;
};

class TROShellViews final : public TROShellViewItems {
 public:
  TROShellViews() : TROShellViewItems(IID_IROShellViews) {}
  // Appends a view in the form's component order.
  void add(IShellBaseCtrl* view);
};

class TROShellPages final : public TROShellViewItems {
 public:
  TROShellPages() : TROShellViewItems(IID_IROShellPages) {}
  // Puts a page at its index: the list grows with empty entries up to it,
  // an existing entry is replaced.
  void place(IShellBaseCtrl* page, INT index);
};

}  // namespace shell
