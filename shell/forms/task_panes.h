#pragma once

// Task panes. A pane unit registers its form class under a pane id (from
// 8192) with the shell application's TROShellTaskPanes. The list answers a
// TProxyTaskPane for each registration at once; the proxy keeps every
// setting made before the real form exists and applies them when the pane is
// first shown or refreshed. The list keeps the history of the panes shown
// (back, forward, home) and tells its connected sinks when panes are added,
// removed, shown or changed.
//
// Invariants:
//   1. The pane list is sorted by ascending id; lookups answer positions in
//      it, -1 when absent.
//   2. The history holds the proxies' IShellTaskPane pointers without
//      references; a proxy leaves the history before it is freed.
//   3. Pending settings are applied in this order: user data, enabled,
//      caption, source, data object, event sink, host, horizontal flag; then
//      the form gets its manager.
//   4. A setter that does not change the value sends no change notice.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "include/shell/task_pane.h"
#include "shell/forms/connection_points.h"
#include "shell/forms/form_interface.h"
#include "shell/forms/form_registry.h"
#include "shell/forms/shell_form.h"

namespace shell {

// The registration record of a pane.
struct TShellTaskPaneInit {
  std::u16string Name;
  INT_PTR UserData = 0;
  std::u16string Title;
  std::u16string Caption;
  VARIANT_BOOL Enabled = VARIANT_TRUE;
  VARIANT_BOOL Horizontal = VARIANT_FALSE;
  HWND Host = nullptr;
  IUnknown* Source = nullptr;
  IUnknown* DataObject = nullptr;
  IGeneralEvent* EventSink = nullptr;
};

// The form of a task pane; it does not count references.
class TShellTaskPaneRefLess : public ShellForm, public _ShellTaskPaneInit, public IShellTaskPane {
 public:
  HRESULT queryFormInterface(REFIID iid, void** object) override { return QueryInterface(iid, object); }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ShellAddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return ShellRelease(); }

  // _ShellTaskPaneInit
  HRESULT STDMETHODCALLTYPE SetManager(_ShellTaskPaneMgr* manager) override;
  HRESULT STDMETHODCALLTYPE Hide() override;
  HRESULT STDMETHODCALLTYPE GetHost(HWND* host) override;
  HRESULT STDMETHODCALLTYPE SetHost(HWND host) override;
  HRESULT STDMETHODCALLTYPE GetFlag(VARIANT_BOOL* horizontal) override;
  HRESULT STDMETHODCALLTYPE SetFlag(VARIANT_BOOL horizontal) override;

  // IShellTaskPane
  HWND STDMETHODCALLTYPE GetHandle() override { return handle(); }
  HRESULT STDMETHODCALLTYPE GetName(BSTR* name) override;
  HRESULT STDMETHODCALLTYPE GetActive(VARIANT_BOOL* active) override;
  HRESULT STDMETHODCALLTYPE GetUserData(INT_PTR* data) override;
  HRESULT STDMETHODCALLTYPE SetUserData(INT_PTR data) override;
  HRESULT STDMETHODCALLTYPE GetId(INT* id) override;
  HRESULT STDMETHODCALLTYPE GetTitle(BSTR* title) override;
  HRESULT STDMETHODCALLTYPE GetCaption(BSTR* caption) override;
  HRESULT STDMETHODCALLTYPE SetCaption(const OLECHAR* caption) override;
  HRESULT STDMETHODCALLTYPE GetEnabled(VARIANT_BOOL* enabled) override;
  HRESULT STDMETHODCALLTYPE SetEnabled(VARIANT_BOOL enabled) override;
  HRESULT STDMETHODCALLTYPE Show() override;
  HRESULT STDMETHODCALLTYPE Refresh() override;
  HRESULT STDMETHODCALLTYPE GetSource(IUnknown** source) override;
  HRESULT STDMETHODCALLTYPE SetSource(IUnknown* source) override;
  HRESULT STDMETHODCALLTYPE GetDataObject(IUnknown** data) override;
  HRESULT STDMETHODCALLTYPE SetDataObject(IUnknown* data) override;
  HRESULT STDMETHODCALLTYPE GetEventSink(IGeneralEvent** sink) override;
  HRESULT STDMETHODCALLTYPE SetEventSink(IGeneralEvent* sink) override;

  // Supplied by every concrete pane.
  virtual INT paneId() const = 0;
  virtual std::u16string paneTitle() const = 0;
  virtual ULONG ShellAddRef() { return static_cast<ULONG>(-1); }
  virtual ULONG ShellRelease() { return static_cast<ULONG>(-1); }
  bool docked() const { return m_host != nullptr; }

 protected:
  ~TShellTaskPaneRefLess() override;
  IShellTaskPane* self() { return this; }
  LONG sendEvent(DWORD id, ULONG_PTR argument1 = 0, ULONG_PTR argument2 = 0);
  virtual void OnSourceChanged() {}
  virtual void OnDataChanged() {}
  virtual HRESULT DoRefresh() { return S_OK; }
  virtual void OnFlagChanged(bool horizontal) { (void)horizontal; }

  void AfterConstruction() override;
  void BeforeDestruction() override;
  bool CloseQuery() override;
  void DoClose(CloseAction& action) override;
  LRESULT formMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
  DWORD windowStyle() const override { return WS_POPUP | WS_CAPTION | WS_THICKFRAME; }

 private:
  bool isCurrent();
  void clearCoreLinks();

  bool m_horizontal = false;
  IUnknown* m_source = nullptr;
  IUnknown* m_dataObject = nullptr;
  IGeneralEvent* m_sink = nullptr;
  _ShellTaskPaneMgr* m_manager = nullptr;
  INT_PTR m_userData = 0;
  HWND m_host = nullptr;
};

// A pane form that counts its references and is freed at once at 0.
class TShellTaskPane : public TShellTaskPaneRefLess, public IShellRefCounted {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ShellAddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return ShellRelease(); }
  HRESULT STDMETHODCALLTYPE Reserved3() override { return S_OK; }
  ULONG ShellAddRef() override { return static_cast<ULONG>(++m_count); }
  ULONG ShellRelease() override;

 protected:
  void AfterConstruction() override;

 private:
  std::atomic<LONG> m_count{1};
};

class TROShellTaskPanes;

// Stands for a registered pane until and after its form exists (invariant 3).
class TProxyTaskPane final : public _ShellTaskPaneMgr, public IShellTaskPane {
 public:
  TProxyTaskPane(INT id, ShellFormClass formClass, _ShellTaskPaneMgr* listManager, const TShellTaskPaneInit& init);
  ~TProxyTaskPane();
  TProxyTaskPane(const TProxyTaskPane&) = delete;
  TProxyTaskPane& operator=(const TProxyTaskPane&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(-1); }
  ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(-1); }

  // _ShellTaskPaneMgr, as its form's manager.
  HRESULT STDMETHODCALLTYPE PaneAdded(IShellTaskPane*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE PaneRemoved(IShellTaskPane*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE PaneChanged(IShellTaskPane*, DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE PaneShown(IShellTaskPane* pane) override;
  HRESULT STDMETHODCALLTYPE IsCurrent(IShellTaskPane* pane, VARIANT_BOOL* current) override;

  // IShellTaskPane
  HWND STDMETHODCALLTYPE GetHandle() override;
  HRESULT STDMETHODCALLTYPE GetName(BSTR* name) override;
  HRESULT STDMETHODCALLTYPE GetActive(VARIANT_BOOL* active) override;
  HRESULT STDMETHODCALLTYPE GetUserData(INT_PTR* data) override;
  HRESULT STDMETHODCALLTYPE SetUserData(INT_PTR data) override;
  HRESULT STDMETHODCALLTYPE GetId(INT* id) override;
  HRESULT STDMETHODCALLTYPE GetTitle(BSTR* title) override;
  HRESULT STDMETHODCALLTYPE GetCaption(BSTR* caption) override;
  HRESULT STDMETHODCALLTYPE SetCaption(const OLECHAR* caption) override;
  HRESULT STDMETHODCALLTYPE GetEnabled(VARIANT_BOOL* enabled) override;
  HRESULT STDMETHODCALLTYPE SetEnabled(VARIANT_BOOL enabled) override;
  HRESULT STDMETHODCALLTYPE Show() override;
  HRESULT STDMETHODCALLTYPE Refresh() override;
  HRESULT STDMETHODCALLTYPE GetSource(IUnknown** source) override;
  HRESULT STDMETHODCALLTYPE SetSource(IUnknown* source) override;
  HRESULT STDMETHODCALLTYPE GetDataObject(IUnknown** data) override;
  HRESULT STDMETHODCALLTYPE SetDataObject(IUnknown* data) override;
  HRESULT STDMETHODCALLTYPE GetEventSink(IGeneralEvent** sink) override;
  HRESULT STDMETHODCALLTYPE SetEventSink(IGeneralEvent* sink) override;

  IShellTaskPane* pane() { return this; }
  ShellFormClass formClass() const { return m_class; }
  bool created() const { return m_form != nullptr; }
  void setHost(HWND host);
  void setHorizontal(bool horizontal);
  // The pending settings (until the form exists) and their bits.
  DWORD pendingBits() const { return m_pending ? m_pendingBits : 0; }
  const TShellTaskPaneInit* pending() const { return m_pending.get(); }
  _ShellTaskPaneInit* formInit() const { return m_formInit; }

 private:
  HRESULT ensureForm();
  void notice(DWORD bit);
  void clearPending();

  INT m_id;
  ShellFormClass m_class;
  _ShellTaskPaneMgr* m_listManager;
  std::unique_ptr<TShellTaskPaneInit> m_pending;
  DWORD m_pendingBits = 0;
  IShellTaskPane* m_form = nullptr;
  _ShellTaskPaneInit* m_formInit = nullptr;
  ShellForm* m_formObject = nullptr;
};

class TROShellTaskPanes final : public _ShellTaskPaneMgr, public IROShellTaskPanes {
 public:
  TROShellTaskPanes();
  ~TROShellTaskPanes();
  TROShellTaskPanes(const TROShellTaskPanes&) = delete;
  TROShellTaskPanes& operator=(const TROShellTaskPanes&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(-1); }
  ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(-1); }

  // _ShellTaskPaneMgr
  HRESULT STDMETHODCALLTYPE PaneAdded(IShellTaskPane* pane) override;
  HRESULT STDMETHODCALLTYPE PaneRemoved(IShellTaskPane* pane) override;
  HRESULT STDMETHODCALLTYPE PaneChanged(IShellTaskPane* pane, DWORD bit) override;
  HRESULT STDMETHODCALLTYPE PaneShown(IShellTaskPane* pane) override;
  HRESULT STDMETHODCALLTYPE IsCurrent(IShellTaskPane* pane, VARIANT_BOOL* current) override;

  // IROShellTaskPanes
  HRESULT STDMETHODCALLTYPE GetCount(INT* count) override;
  HRESULT STDMETHODCALLTYPE GetItem(INT index, IShellTaskPane** pane) override;
  HRESULT STDMETHODCALLTYPE GetCurrent(IShellTaskPane** pane) override;
  INT STDMETHODCALLTYPE IndexOf(IShellTaskPane* pane) override;
  INT STDMETHODCALLTYPE IndexOfName(const OLECHAR* name) override;
  INT STDMETHODCALLTYPE IndexOfId(INT id) override;

  void RegisterTaskPane(INT id, ShellFormClass formClass, const TShellTaskPaneInit& init);
  void UnregisterTaskPane(INT id);
  void SetTaskPaneHost(HWND host);
  void SetTaskPanesHorizontal(VARIANT_BOOL horizontal);
  // Low 4 bits: 1 back, 2 forward, 3 home; 0x10000 only asks.
  HRESULT NavigateTaskPane(INT code);

  IConnectionPointContainer* container() { return &m_points; }
  const std::vector<IShellTaskPane*>& history() const { return m_history; }
  int historyPosition() const { return m_current; }
  // Every proxy in list order (the lock is held only while copying).
  std::vector<TProxyTaskPane*> proxies() const;
  // Whether the program is ending: no pane is shown then.
  std::function<bool()> terminating;

 private:
  template <typename Call>
  void notifySinks(Call&& call);
  void removeFromHistory(IShellTaskPane* pane);

  mutable std::recursive_mutex m_lock;
  std::vector<std::pair<INT, std::unique_ptr<TProxyTaskPane>>> m_panes;
  std::vector<IShellTaskPane*> m_history;
  int m_current = -1;
  HWND m_host = nullptr;
  bool m_horizontal = false;
  TConnectionPoints m_points;
  TConnectionPoint* m_eventsPoint = nullptr;
  bool m_navigating = false;
  int m_target = -1;
};

}  // namespace shell
