#pragma once

// TaskPaneEventSink: the event sink of every task pane of an application. It
// refreshes the new-document pane (8192) each time that pane becomes the
// shown one (not again while it stays shown), and when the styles pane
// (8194) is hidden it takes itself off the active document's event hub.
// Other panes' events answer CMDRES_NOT_HANDLED. It holds a reference on the
// shell application it found at binding and none on the application.

#include "shell/task_pane.h"
#include "writer/ui/command_dispatcher.h"

inline constexpr INT kNewDocumentPane = 8192;
inline constexpr INT kStylesPane = 8194;

// Shell events the sink follows.
inline constexpr DWORD kEventPaneHidden = 779;
inline constexpr DWORD kEventPaneShown = 780;
inline constexpr DWORD kEventTaskPanesChanged = 796;

class TaskPaneEventSink final : public IGeneralEvent {
 public:
  // A sink with one reference, bound to the application; the binding's
  // failure comes back in *result (E_FAIL for a null application).
  static TaskPaneEventSink* Create(IUnknown* application, HRESULT* result);

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE OnEvent(IUnknown* sender, DWORD eventId, ULONG_PTR argument1,
                                    ULONG_PTR argument2) override;

  INT shownPane() const { return m_shownPane; }

 private:
  TaskPaneEventSink();
  ~TaskPaneEventSink();
  HRESULT Bind(IUnknown* application);
  HRESULT PaneShown(IShellTaskPane* pane);
  HRESULT PaneHidden(IShellTaskPane* pane);

  IUnknown* m_application = nullptr;         // no reference
  IShellApplication* m_shell = nullptr;      // one reference
  INT m_shownPane = -1;
  ULONG m_refs = 1;
};
