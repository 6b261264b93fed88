#pragma once

// TShellApplication: the one object through which a document core drives
// the program. Start-up hands its IShellApplication to the core's
// initialisation; the core stores its notification sink, action target,
// application object and loop hook in it, and hears of the application's
// activation, minimising, idle passes and files to open through the sink.
//
// Invariants:
//   1. Events go to the sink only while one is set, always with this
//      object's IShellApplication as sender.
//   2. Out-parameters are set to null or 0 before any work; an exception
//      inside an operation answers E_UNEXPECTED.
//   3. While the object lives it owns the application's four events and one
//      entry of the idle handler list; its destruction gives both back.

#include <functional>
#include <vector>

#include "include/shell/clipboard_service.h"
#include "include/shell/exceptions_manager.h"
#include "include/shell/loop_hook.h"
#include "include/shell/ro_strings.h"
#include "include/shell/shell_application.h"
#include "platform/com/ref_counted.h"
#include "shell/app/application.h"

namespace shell {

// Shell application events.
inline constexpr DWORD kEventIdle = 769;
inline constexpr DWORD kEventActivated = 770;
inline constexpr DWORD kEventDeactivated = 771;
inline constexpr DWORD kEventMinimized = 785;
inline constexpr DWORD kEventOpenFiles = 795;
inline constexpr DWORD kEventTaskPaneArea = 796;

class TShellApplication final : public IShellApplication, public IShellLoopHookHost, public IQClipboardService {
 public:
  // Created with a reference count of 1. The exceptions manager, when given,
  // is kept with a reference and answered to queries for it.
  static TShellApplication* Create(Application& application, IExceptionsManager* exceptionsManager);

  // The front end's query and notify handlers (QueryHook, NotifyHook).
  std::function<void(VARIANT_BOOL& answer, INT id)> queryHandler;
  std::function<void(bool flag, INT id)> notifyHandler;
  // Lays out the main form's document windows: 0 cascade, 1 tile
  // horizontally, 2 vertically, 3 arrange icons.
  std::function<void(INT kind)> arrangeWindows;

  // The shell's forms (shell/forms) plug into these; while one is empty its
  // slot answers as before the forms existed (E_NOTIMPL or E_UNEXPECTED).
  struct FormServices {
    std::function<INT(INT id, IUnknown* parameter, IUnknown** result)> runCommonDialog;
    std::function<HRESULT(INT id, IUnknown* source, IUnknown* dataObject, IGeneralEvent* sink, INT_PTR userData,
                          IUnknown** dialog)>
        showDialog;
    std::function<HRESULT(INT id, IUnknown* source, IGeneralEvent* sink, INT_PTR userData, IShellWindow** window)>
        createDocumentWindow;
    std::function<HRESULT(IShellWindow** window)> activeWindow;
    // The window list as IROShellWindows, not counted (null while none).
    IUnknown* windows = nullptr;
    // The task-pane list as IROShellTaskPanes, not counted (null while
    // none), its current pane and its navigation.
    IUnknown* taskPanes = nullptr;
    std::function<HRESULT(IUnknown** pane)> currentTaskPane;
    std::function<HRESULT(INT code)> navigateTaskPane;
    // The program's tool tip (IShellToolTip), made on the first request;
    // not referenced for the caller.
    std::function<IUnknown*()> toolTip;
    // Quit detaches the core from the forms before they go.
    std::function<void()> detachForms;
  };
  FormServices forms;

  // The core's application object (AttachCoreApplication), not referenced
  // by the caller.
  IUnknown* coreApplication() const { return m_coreApplication; }
  // Sends event 795 with the names as IROStrings; false without a sink.
  bool sendOpenFiles(const std::vector<std::u16string>& names);
  // Event 796: the front end's task-pane area was shown or hidden.
  void notifyTaskPaneArea(ULONG_PTR taskPanes, bool shown);
  // The command-image manager answered to queries for IImageManager; kept
  // with a reference, null removes it.
  void setImageManager(IUnknown* manager);

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return m_refs.add(); }
  ULONG STDMETHODCALLTYPE Release() override;

  // IShellBaseCtrl
  HWND STDMETHODCALLTYPE GetHandle() override;
  HRESULT STDMETHODCALLTYPE GetName(BSTR* name) override;
  HRESULT STDMETHODCALLTYPE GetActive(VARIANT_BOOL* active) override;
  HRESULT STDMETHODCALLTYPE GetUserData(INT_PTR* data) override;
  HRESULT STDMETHODCALLTYPE SetUserData(INT_PTR data) override;

  // IShellApplication
  HRESULT STDMETHODCALLTYPE GetTitle(BSTR* title) override;
  HRESULT STDMETHODCALLTYPE SetTitle(const OLECHAR* title) override;
  HRESULT STDMETHODCALLTYPE GetState(INT* state) override;
  HRESULT STDMETHODCALLTYPE SetState(INT state) override;
  HRESULT STDMETHODCALLTYPE BringToFront() override;
  HRESULT STDMETHODCALLTYPE GetTerminated(VARIANT_BOOL* terminated) override;
  HRESULT STDMETHODCALLTYPE Quit() override;
  HRESULT STDMETHODCALLTYPE GetNotifySink(IGeneralEvent** sink) override;
  HRESULT STDMETHODCALLTYPE SetNotifySink(IGeneralEvent* sink) override;
  HRESULT STDMETHODCALLTYPE GetActionTarget(IActionTarget** target) override;
  HRESULT STDMETHODCALLTYPE SetActionTarget(IActionTarget* target) override;
  HRESULT STDMETHODCALLTYPE GetReserved(IUnknown** reserved) override;
  HRESULT STDMETHODCALLTYPE ShowMessageBox(const OLECHAR* text, const OLECHAR* caption, UINT flags) override;
  HRESULT STDMETHODCALLTYPE RunCommonDialog(INT id, IUnknown* argument, IUnknown** result) override;
  HRESULT STDMETHODCALLTYPE ShowGeniusMessage(const OLECHAR* text, const OLECHAR* caption, UINT flags,
                                              IGeneralEvent* sink, INT slot) override;
  HRESULT STDMETHODCALLTYPE ShowDialog(INT id, IUnknown* source, IUnknown* dataObject, IGeneralEvent* sink,
                                       INT_PTR userData, IUnknown** dialog) override;
  HRESULT STDMETHODCALLTYPE GetCurrentTaskPane(IUnknown** pane) override;
  HRESULT STDMETHODCALLTYPE GetTaskPanes(IUnknown** panes) override;
  HRESULT STDMETHODCALLTYPE NavigateTaskPane(INT code) override;
  HRESULT STDMETHODCALLTYPE CreateDocumentWindow(INT id, IUnknown* source, IGeneralEvent* sink, INT_PTR userData,
                                                 IShellWindow** window) override;
  HRESULT STDMETHODCALLTYPE GetActiveWindow(IShellWindow** window) override;
  HRESULT STDMETHODCALLTYPE GetWindows(IUnknown** windows) override;
  HRESULT STDMETHODCALLTYPE ArrangeWindows(INT kind) override;
  HRESULT STDMETHODCALLTYPE GetMainFormInterface(IShellMainForm** form) override;
  HRESULT STDMETHODCALLTYPE AttachCoreApplication(IUnknown* application) override;
  HRESULT STDMETHODCALLTYPE QueryHook(INT id, VARIANT_BOOL* answer) override;
  HRESULT STDMETHODCALLTYPE NotifyHook(INT id, VARIANT_BOOL value) override;
  HRESULT STDMETHODCALLTYPE GetCursor(INT* cursor) override;
  HRESULT STDMETHODCALLTYPE SetCursor(INT cursor) override;
  HRESULT STDMETHODCALLTYPE FlushMessages(HWND window) override;

  // IShellLoopHookHost
  HRESULT STDMETHODCALLTYPE GetLoopHook(IShellLoopHook** hook) override;
  HRESULT STDMETHODCALLTYPE SetLoopHook(IShellLoopHook* hook) override;

  // IQClipboardService
  HRESULT STDMETHODCALLTYPE GetClipboard(IDataObject** dataObject) override;
  HRESULT STDMETHODCALLTYPE SetClipboard(IDataObject* dataObject) override;
  HRESULT STDMETHODCALLTYPE FlushClipboard() override;
  HRESULT STDMETHODCALLTYPE IsCurrentClipboard(IDataObject* dataObject) override;

  // The main form's shell interface, when the front end has one.
  void setMainFormInterface(IShellMainForm* form) { m_mainFormInterface = form; }

 private:
  TShellApplication(Application& application, IExceptionsManager* exceptionsManager);
  ~TShellApplication();
  IShellApplication* self() { return this; }
  void sendEvent(DWORD id, ULONG_PTR argument1, ULONG_PTR argument2);
  static void idleHandler(void* object, void* sender, bool& done);

  ::platform::com_detail::RefCount m_refs;
  Application& m_application;
  Application::Events m_saved;
  INT_PTR m_userData = 0;
  IGeneralEvent* m_sink = nullptr;
  IActionTarget* m_actionTarget = nullptr;
  IExceptionsManager* m_exceptionsManager = nullptr;
  IUnknown* m_coreApplication = nullptr;
  IShellMainForm* m_mainFormInterface = nullptr;
  IUnknown* m_imageManager = nullptr;
};

}  // namespace shell
