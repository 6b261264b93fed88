#pragma once

// ShellForm: the form under the shell's document windows and dialogs, a
// platform window with a window procedure of its own (the Qt binding shows
// it as a widget). It keeps the component library's life cycle that the
// registries depend on:
//
//   1. The C++ constructor only allocates (fields zeroed, no window); a raw
//      instance can be initialised and queried, then either constructed
//      (Construct: window, creation handler, AfterConstruction) or discarded
//      (FreeInstance) without any of the form's construction or destruction
//      work running.
//   2. Free runs BeforeDestruction, destroys the window and deletes the
//      object; Release posts a release message so that the form is freed when
//      the message is processed (the deferred release).
//   3. Close asks CloseQuery, then DoClose chooses the action; Free releases
//      the form the deferred way, Hide hides it, Minimize minimises it.

#include <stdexcept>
#include <string>

#include "platform/base/unknown.h"
#include "platform/user/window.h"
#include "shell/app/message_box.h"

namespace shell {

// Posted to a form by Release; the form frees itself when it is processed.
inline constexpr UINT kFormReleaseMessage = 0xB021;

class ShellForm {
 public:
  ShellForm() = default;
  virtual ~ShellForm();
  ShellForm(const ShellForm&) = delete;
  ShellForm& operator=(const ShellForm&) = delete;

  // Runs the form's construction on a raw instance (invariant 1).
  void Construct();
  // Discards a raw instance that was never constructed.
  void FreeInstance() { delete this; }
  bool constructed() const { return m_constructed; }
  // The instance's interfaces, asked on raw and constructed instances alike.
  virtual HRESULT queryFormInterface(REFIID iid, void** object) {
    (void)iid;
    *object = nullptr;
    return E_NOINTERFACE;
  }

  // Frees the form now (invariant 2).
  void Free();
  // Makes a form whose construction failed free to go with references
  // still out (a counted form skips its count check).
  virtual void prepareDiscard() {}
  // Frees it when the release message is processed.
  void ReleaseForm();

  HWND handle() const { return m_handle; }
  // The form whose window this is, or null.
  static ShellForm* fromHandle(HWND window);
  const std::u16string& name() const { return m_name; }
  void setName(std::u16string name) { m_name = std::move(name); }
  std::u16string caption() const;
  void setCaption(std::u16string_view caption);
  RECT bounds() const;
  void setBounds(int left, int top, int width, int height);
  bool visible() const;
  void setVisible(bool visible);
  bool enabled() const;
  void setEnabled(bool enabled);
  // 0 normal, 1 minimised, 2 maximised.
  int windowState() const;
  void setWindowState(int state);
  bool focused() const;
  // Shows and focuses the form; answers whether the focus arrived.
  bool activateForm();
  // Invariant 3.
  void Close();

  // The modal run's view of this form (shell/app/message_box.h).
  ModalForm& modalForm() { return m_modal; }

  // Window timers (IShellTimer): a non-zero id is stopped first; the new id
  // is one above the last one issued and never reused. Answer 1 when the
  // platform failed, else 0.
  HRESULT startTimer(UINT* timerId, UINT interval);
  HRESULT stopTimer(UINT* timerId);
  UINT timerCounter() const { return m_timerCounter; }

 protected:
  // The concrete form's creation handler, run inside Construct after the
  // window exists.
  virtual void FormCreate() {}
  virtual void AfterConstruction() {}
  virtual void BeforeDestruction() {}
  virtual bool CloseQuery() { return true; }
  // Receives the default action and may change it.
  virtual void DoClose(CloseAction& action) { (void)action; }
  // Messages of the form's window; the default processing follows unless
  // `handled` is set.
  virtual LRESULT formMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
  virtual CloseAction defaultCloseAction() const { return CloseAction::Hide; }
  virtual DWORD windowStyle() const { return WS_OVERLAPPEDWINDOW; }
  // The size before the change that the current WM_SIZE reports and the
  // position before the current WM_MOVE; each is brought up to date after
  // its message.
  SIZE previousSize() const { return m_previousSize; }
  POINT previousOrigin() const { return m_previousOrigin; }

 private:
  static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  HWND m_handle = nullptr;
  std::u16string m_name;
  bool m_constructed = false;
  bool m_destroying = false;
  ModalForm m_modal;
  SIZE m_previousSize{};
  POINT m_previousOrigin{};
  void takeBounds(UINT message);
  UINT m_timerCounter = 0;
};

}  // namespace shell
