#pragma once

// TROShellWindows: the shell application's list of document windows in
// activation order (the active window last) and which one is active. It
// holds plain pointers, no references: a window adds itself when its
// construction has finished and removes itself before it goes. Each
// operation takes the list's lock. The object is not counted: it lives as
// long as the shell application that owns it.

#include <mutex>
#include <vector>

#include "include/shell/shell_forms.h"

namespace shell {

class TROShellWindows final : public _ShellWindowMgr, public IROShellWindows {
 public:
  TROShellWindows() = default;
  TROShellWindows(const TROShellWindows&) = delete;
  TROShellWindows& operator=(const TROShellWindows&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(-1); }
  ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(-1); }

  // _ShellWindowMgr
  HRESULT STDMETHODCALLTYPE AddWindow(IShellWindow* window) override;
  HRESULT STDMETHODCALLTYPE RemoveWindow(IShellWindow* window) override;
  HRESULT STDMETHODCALLTYPE Reserved5(ULONG_PTR, ULONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetActiveWindow(IShellWindow* window) override;
  HRESULT STDMETHODCALLTYPE IsActiveWindow(IShellWindow* window, VARIANT_BOOL* active) override;

  // IROShellWindows
  HRESULT STDMETHODCALLTYPE GetCount(INT* count) override;
  HRESULT STDMETHODCALLTYPE GetItem(INT index, IShellWindow** window) override;
  HRESULT STDMETHODCALLTYPE GetActiveWindow(IShellWindow** window) override;
  INT STDMETHODCALLTYPE IndexOf(IShellWindow* window) override;
  INT STDMETHODCALLTYPE IndexOfName(const OLECHAR* name) override;

  _ShellWindowMgr* manager() { return this; }
  IROShellWindows* list() { return this; }
  // The windows' pointers in list order (a copy taken under the lock).
  std::vector<IShellWindow*> snapshot() const;

 private:
  INT indexOfLocked(IShellWindow* window) const;

  mutable std::mutex m_lock;
  std::vector<IShellWindow*> m_windows;
  IShellWindow* m_active = nullptr;
};

}  // namespace shell
