#pragma once

// TShellWindowRefLess: the form of a document window that a core drives
// through IShellWindow. It reports what happens to the form to the core's
// event sink (sender: its IShellWindow) and keeps itself in the window
// list from the end of its construction to the start of its destruction.
// It does not count references: its life is the form's. TShellWindow counts
// them and frees the form the deferred way when the count reaches 0.
//
// Invariants:
//   1. Without an event sink no event is sent and the form keeps its own
//      decisions on closing.
//   2. Interface operations set their out-parameters first and answer
//      E_UNEXPECTED when the form raised; the timer operations answer 1.
//   3. A counted form's count is 1 while it is built, is dropped by one when
//      construction has finished, and is 0x3FFFFFFF once the form is being
//      freed, so that references taken and dropped then free nothing.

#include <atomic>

#include "include/shell/shell_forms.h"
#include "shell/forms/form_interface.h"
#include "shell/forms/shell_form.h"

namespace shell {

// Window events.
inline constexpr DWORD kEventShellActivated = 770;
inline constexpr DWORD kEventShellDeactivated = 771;
inline constexpr DWORD kEventShellEnabled = 772;
inline constexpr DWORD kEventShellDisabled = 773;
inline constexpr DWORD kEventShellResized = 776;
inline constexpr DWORD kEventShellHidden = 779;
inline constexpr DWORD kEventShellShown = 780;
inline constexpr DWORD kEventShellMoved = 781;
inline constexpr DWORD kEventShellSysCommand = 782;
inline constexpr DWORD kEventShellCloseQuery = 783;
inline constexpr DWORD kEventShellClose = 784;
inline constexpr DWORD kEventShellTimer = 791;
inline constexpr DWORD kEventShellConstructed = 793;
inline constexpr DWORD kEventShellDestroying = 794;
inline constexpr DWORD kEventShellOpenFiles = 795;

// The value a counted form's count takes while it is freed.
inline constexpr LONG kShellFreedCount = forms_detail::kFreedCount;

// The codes of event 784 and the close actions they stand for.
DWORD closeActionCode(CloseAction action);
// The answer of 784 that replaces the action (1, 2, 3), else false.
bool closeActionFromAnswer(LONG answer, CloseAction& action);

// The application whose notification sink hears of dropped files (the shell
// application sets itself; null when none).
void setShellFormsApplication(IShellApplication* application);
IShellApplication* shellFormsApplication();

class TShellWindowRefLess : public ShellForm,
                            public IShellTimer,
                            public IShellWindowInit,
                            public IShellWindow {
 public:
  TShellWindowRefLess() = default;

  HRESULT queryFormInterface(REFIID iid, void** object) override { return QueryInterface(iid, object); }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ShellAddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return ShellRelease(); }

  // IShellTimer
  HRESULT STDMETHODCALLTYPE SetTimer(UINT* timerId, UINT interval) override { return startTimer(timerId, interval); }
  HRESULT STDMETHODCALLTYPE KillTimer(UINT* timerId) override { return stopTimer(timerId); }

  // IShellWindowInit
  HRESULT STDMETHODCALLTYPE Init(IUnknown* source, IGeneralEvent* sink, INT_PTR userData,
                                 _ShellWindowMgr* manager) override;

  // IShellBaseCtrl
  HWND STDMETHODCALLTYPE GetHandle() override { return handle(); }
  HRESULT STDMETHODCALLTYPE GetName(BSTR* name) override;
  HRESULT STDMETHODCALLTYPE GetActive(VARIANT_BOOL* active) override;
  HRESULT STDMETHODCALLTYPE GetUserData(INT_PTR* data) override;
  HRESULT STDMETHODCALLTYPE SetUserData(INT_PTR data) override;

  // IShellWindow
  HRESULT STDMETHODCALLTYPE GetId(INT* id) override;
  HRESULT STDMETHODCALLTYPE GetLeft(INT* value) override;
  HRESULT STDMETHODCALLTYPE SetLeft(INT value) override;
  HRESULT STDMETHODCALLTYPE GetTop(INT* value) override;
  HRESULT STDMETHODCALLTYPE SetTop(INT value) override;
  HRESULT STDMETHODCALLTYPE GetWidth(INT* value) override;
  HRESULT STDMETHODCALLTYPE SetWidth(INT value) override;
  HRESULT STDMETHODCALLTYPE GetHeight(INT* value) override;
  HRESULT STDMETHODCALLTYPE SetHeight(INT value) override;
  HRESULT STDMETHODCALLTYPE GetCaption(BSTR* caption) override;
  HRESULT STDMETHODCALLTYPE SetCaption(const OLECHAR* caption) override;
  HRESULT STDMETHODCALLTYPE GetVisible(VARIANT_BOOL* visible) override;
  HRESULT STDMETHODCALLTYPE SetVisible(VARIANT_BOOL visible) override;
  HRESULT STDMETHODCALLTYPE GetEnabled(VARIANT_BOOL* enabled) override;
  HRESULT STDMETHODCALLTYPE SetEnabled(VARIANT_BOOL enabled) override;
  HRESULT STDMETHODCALLTYPE GetWindowState(INT* state) override;
  HRESULT STDMETHODCALLTYPE SetWindowState(INT state) override;
  HRESULT STDMETHODCALLTYPE Activate() override;
  HRESULT STDMETHODCALLTYPE Close() override;
  HRESULT STDMETHODCALLTYPE GetEventSink(IGeneralEvent** sink) override;
  HRESULT STDMETHODCALLTYPE SetEventSink(IGeneralEvent* sink) override;
  HRESULT STDMETHODCALLTYPE GetSource(IUnknown** source) override;
  HRESULT STDMETHODCALLTYPE SetSource(IUnknown* source) override;

  // The window id the class is registered under.
  virtual INT windowId() const = 0;
  virtual ULONG ShellAddRef() { return static_cast<ULONG>(-1); }
  virtual ULONG ShellRelease() { return static_cast<ULONG>(-1); }

 protected:
  ~TShellWindowRefLess() override;
  IShellWindow* self() { return this; }
  // Sends an event to the sink; answers its answer, 0 without a sink.
  LONG sendEvent(DWORD id, ULONG_PTR argument1 = 0, ULONG_PTR argument2 = 0);
  void AfterConstruction() override;
  void BeforeDestruction() override;
  bool CloseQuery() override;
  void DoClose(CloseAction& action) override;
  LRESULT formMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

 private:
  void dropFiles(HANDLE drop);
  void clearCoreLinks();

  IUnknown* m_source = nullptr;
  _ShellWindowMgr* m_manager = nullptr;
  INT_PTR m_userData = 0;
  IGeneralEvent* m_sink = nullptr;
};

// A document window that counts its references (invariant 3).
class TShellWindow : public TShellWindowRefLess, public IShellRefCounted {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ShellAddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return ShellRelease(); }
  HRESULT STDMETHODCALLTYPE Reserved3() override { return S_OK; }
  ULONG ShellAddRef() override;
  ULONG ShellRelease() override;
  void prepareDiscard() override { m_count.abandon(); }
  LONG refCount() const { return m_count.value(); }

 protected:
  void AfterConstruction() override;
  void BeforeDestruction() override;

 private:
  forms_detail::FormCount m_count;
};

}  // namespace shell
