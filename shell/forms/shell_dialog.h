#pragma once

// TShellDialogRefLess: the form of a dialog that a core drives through
// IShellDialog. The core hands it a source (what the dialog edits), a data
// object (where its values go) and an event sink (sender: the dialog's
// IShellDialog). The dialog runs modally through the shell's own modal run
// (shell/app/message_box.h), which a core may suspend and resume through
// IShellDialogModal. TShellDialog counts its references as TShellWindow
// does and keeps the watched controls and the validation messages of its
// concrete dialog.
//
// Invariants:
//   1. Construction ends with OnSourceChanged (when a source is set),
//      OnDataChanged (when a data object is set), DoRefresh (when either is
//      set) and event 793, in that order.
//   2. Every ShowModal tells the loop hook -1 before and 0 after, also when
//      the run is refused; every ResumeModal ends with -1.
//   3. The validation list holds at most one message per control, in the
//      order the controls first failed; only the first one is shown.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "include/shell/shell_forms.h"
#include "platform/com/ref_counted.h"
#include "shell/forms/form_interface.h"
#include "shell/forms/shell_form.h"

namespace shell {

inline constexpr DWORD kEventModalSuspended = 786;
inline constexpr DWORD kEventModalResumed = 787;
inline constexpr DWORD kEventModalSignalled = 788;

// A dialog's tab pages: each page has a sheet window, an enabled state and
// a visible tab. Changing the active page from code calls onChange.
struct ShellPageControl {
  struct Page {
    HWND sheet = nullptr;
    bool enabled = true;
    bool tabVisible = true;
  };
  std::vector<Page> pages;
  int activePage = 0;
  std::function<void()> onChange;
};

// Where a dialog with `dialog` bounds goes to get off `avoid` on a screen
// of `screen` size: the nearest of left of, above, right of and below the
// rectangle that fits (ties in that order); nothing when the two do not
// intersect or no placement fits.
std::optional<POINT> placeOffRect(const RECT& dialog, const RECT& avoid, SIZE screen);

// IShellTabs over a dialog's page control; it holds the control, not the
// dialog, and does nothing once the control is gone.
class TShellTabs final : public IShellTabs {
 public:
  explicit TShellTabs(std::weak_ptr<ShellPageControl> pages) : m_pages(std::move(pages)) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  QZ_IMPLEMENT_REFCOUNT;
  HRESULT STDMETHODCALLTYPE SetActiveTab(INT index) override;
  HRESULT STDMETHODCALLTYPE SetTabEnabled(INT index, VARIANT_BOOL enabled) override;
  HRESULT STDMETHODCALLTYPE SetTabVisible(INT index, VARIANT_BOOL visible) override;

 private:
  ~TShellTabs() = default;
  ShellPageControl::Page* page(INT index, std::shared_ptr<ShellPageControl>& pages);
  std::weak_ptr<ShellPageControl> m_pages;
};

class TShellDialogRefLess : public ShellForm,
                            public IShellDialogHost,
                            public IShellTimer,
                            public IShellDialogModal,
                            public IShellDialogInit,
                            public IShellDialog {
 public:
  HRESULT queryFormInterface(REFIID iid, void** object) override { return QueryInterface(iid, object); }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ShellAddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return ShellRelease(); }

  // IShellDialogHost
  HRESULT STDMETHODCALLTYPE GetTabs(IShellTabs** tabs) override;
  // IShellTimer
  HRESULT STDMETHODCALLTYPE SetTimer(UINT* timerId, UINT interval) override { return startTimer(timerId, interval); }
  HRESULT STDMETHODCALLTYPE KillTimer(UINT* timerId) override { return stopTimer(timerId); }
  // IShellDialogModal
  HRESULT STDMETHODCALLTYPE SuspendModal(INT first, INT second) override;
  HRESULT STDMETHODCALLTYPE ResumeModal(INT first, INT second) override;
  HRESULT STDMETHODCALLTYPE SignalModal(INT first, INT second) override;
  // IShellDialogInit
  HRESULT STDMETHODCALLTYPE Init(IUnknown* source, IUnknown* dataObject, IGeneralEvent* sink,
                                 INT_PTR userData) override;

  // IShellBaseCtrl
  HWND STDMETHODCALLTYPE GetHandle() override { return handle(); }
  HRESULT STDMETHODCALLTYPE GetName(BSTR* name) override;
  HRESULT STDMETHODCALLTYPE GetActive(VARIANT_BOOL* active) override;
  HRESULT STDMETHODCALLTYPE GetUserData(INT_PTR* data) override;
  HRESULT STDMETHODCALLTYPE SetUserData(INT_PTR data) override;

  // IShellDialog
  HRESULT STDMETHODCALLTYPE GetId(INT* id) override;
  HRESULT STDMETHODCALLTYPE GetCaption(BSTR* caption) override;
  HRESULT STDMETHODCALLTYPE SetCaption(const OLECHAR* caption) override;
  HRESULT STDMETHODCALLTYPE GetVisible(VARIANT_BOOL* visible) override;
  HRESULT STDMETHODCALLTYPE SetVisible(VARIANT_BOOL visible) override;
  HRESULT STDMETHODCALLTYPE Activate() override;
  HRESULT STDMETHODCALLTYPE Refresh() override;
  HRESULT STDMETHODCALLTYPE ShowModal() override;
  HRESULT STDMETHODCALLTYPE Close() override;
  HRESULT STDMETHODCALLTYPE GetSource(IUnknown** source) override;
  HRESULT STDMETHODCALLTYPE SetSource(IUnknown* source) override;
  HRESULT STDMETHODCALLTYPE GetDataObject(IUnknown** data) override;
  HRESULT STDMETHODCALLTYPE SetDataObject(IUnknown* data) override;
  HRESULT STDMETHODCALLTYPE GetEventSink(IGeneralEvent** sink) override;
  HRESULT STDMETHODCALLTYPE SetEventSink(IGeneralEvent* sink) override;
  HRESULT STDMETHODCALLTYPE MoveDialogOffRect(const RECT* rect) override;

  // The dialog id the class is registered under.
  virtual INT dialogId() const = 0;
  virtual ULONG ShellAddRef() { return static_cast<ULONG>(-1); }
  virtual ULONG ShellRelease() { return static_cast<ULONG>(-1); }

  // The page control offered through IShellTabs (none by default).
  void SetTabsControl(std::shared_ptr<ShellPageControl> pages) { m_pages = std::move(pages); }
  const std::shared_ptr<ShellPageControl>& tabsControl() const { return m_pages; }
  // The windows the current modal run disabled; null outside a run.
  DisabledWindow* modalWindowList() const { return m_modalList; }

 protected:
  ~TShellDialogRefLess() override;
  IShellDialog* self() { return this; }
  IUnknown* source() const { return m_source; }
  IUnknown* dataObject() const { return m_dataObject; }
  LONG sendEvent(DWORD id, ULONG_PTR argument1 = 0, ULONG_PTR argument2 = 0);
  // Supplied by every concrete dialog.
  virtual void OnSourceChanged() {}
  virtual void OnDataChanged() {}
  virtual HRESULT DoRefresh() { return S_OK; }

  void AfterConstruction() override;
  void BeforeDestruction() override;
  bool CloseQuery() override;
  void DoClose(CloseAction& action) override;
  LRESULT formMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
  DWORD windowStyle() const override;

 private:
  void clearCoreLinks();

  std::shared_ptr<ShellPageControl> m_pages;
  DisabledWindow* m_modalList = nullptr;
  IUnknown* m_source = nullptr;
  IUnknown* m_dataObject = nullptr;
  IGeneralEvent* m_sink = nullptr;
  INT_PTR m_userData = 0;
};

class TShellDialog : public TShellDialogRefLess, public IShellRefCounted {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ShellAddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return ShellRelease(); }
  HRESULT STDMETHODCALLTYPE Reserved3() override { return S_OK; }
  ULONG ShellAddRef() override;
  ULONG ShellRelease() override;
  void prepareDiscard() override { m_count.abandon(); }
  LONG refCount() const { return m_count.value(); }

  // A change handler marks its control for its duration, so that values
  // written back into the controls skip it.
  void AddWatchedControl(HWND control);
  void RemoveWatchedControl(HWND control);
  bool IsWatchedControl(HWND control) const;

  // Invariant 3.
  void SetControlError(HWND control, std::u16string_view message);
  void ClearControlError(HWND control);
  // True when no message is recorded; otherwise brings the first failing
  // control's tab page forward, shows its message (no caption, warning
  // icon), focuses the control when it can take the focus and answers false.
  bool ValidateShellDialog();
  const std::vector<std::pair<HWND, std::u16string>>& controlErrors() const { return m_errors; }

 protected:
  void AfterConstruction() override;
  void BeforeDestruction() override;

 private:
  forms_detail::FormCount m_count;
  std::vector<HWND> m_watched;
  std::vector<std::pair<HWND, std::u16string>> m_errors;
};

}  // namespace shell
