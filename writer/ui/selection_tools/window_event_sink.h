#pragma once

// The window-event sink of a document window: it shows the active view's
// caret when the window is activated on an insertion point and hides it on
// deactivation, turns the shell's close into the core window's Close, and
// passes the rulers' commands to the horizontal ruler's own command target.
// It holds no references: the shell window holds it, and it must not
// outlive the core window it was connected with.

#include <atomic>

#include "platform/base/export.h"
#include "shell/shell_application.h"
#include "shell/shell_forms.h"

class WindowEventSink final : public IGeneralEvent, public IActionTarget {
 public:
  WindowEventSink();
  WindowEventSink(const WindowEventSink&) = delete;
  WindowEventSink& operator=(const WindowEventSink&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override;

  HRESULT STDMETHODCALLTYPE OnEvent(IUnknown* sender, DWORD eventId, ULONG_PTR first, ULONG_PTR second) override;

  HRESULT STDMETHODCALLTYPE TransferProperty(const GUID* group, DWORD code, DWORD mode, VARIANT* value) override;
  HRESULT STDMETHODCALLTYPE Execute(const GUID* group, DWORD command, DWORD flags, IDataPump* source) override;
  HRESULT STDMETHODCALLTYPE QueryStatus(const GUID* group, DWORD* status) override;

  // Stores the windows (no references).
  void attach(IDispatch* coreWindow, IShellWindow* shellWindow) {
    m_coreWindow = coreWindow;
    m_shellWindow = shellWindow;
  }
  IDispatch* coreWindow() const { return m_coreWindow; }

 private:
  ~WindowEventSink();
  HRESULT showActiveCaret(bool visible);
  // The horizontal ruler's command target with a reference.
  HRESULT rulerTarget(IActionTarget** target);

  std::atomic<ULONG> m_refs{1};
  IDispatch* m_coreWindow = nullptr;
  IShellWindow* m_shellWindow = nullptr;
};

// Connects a document window: the sink becomes the shell window's event
// sink and its command source. The first failure is returned.
QZ_EXPORT HRESULT _TxConnectWindowEvent(IUnknown* coreWindow, IUnknown* shellWindow);
