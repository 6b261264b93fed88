#pragma once

// The three registries that turn a core's numeric id into a form or a
// common dialog, and their runners. Each registry holds (id, class) pairs
// under its own lock; registering an id again replaces its class. The
// runners may be called on any thread: forms are created and common dialogs
// run on the user-interface thread (main_thread.h), and what they raise is
// raised again on the caller's thread.

#include <mutex>
#include <utility>
#include <vector>

#include "include/shell/shell_forms.h"
#include "shell/forms/shell_form.h"

namespace shell {

// A form class makes a raw instance: allocated, not constructed.
using ShellFormClass = ShellForm* (*)();

// The base of every common-dialog entry. The entry holds one reference to
// its parameter; Execute shows the dialog and sets the result (one
// reference, handed to the caller) and the result code.
class TInputBox {
 public:
  explicit TInputBox(IUnknown* parameter);
  virtual ~TInputBox();
  TInputBox(const TInputBox&) = delete;
  TInputBox& operator=(const TInputBox&) = delete;
  virtual void Execute() = 0;

  IUnknown* parameter() const { return m_parameter; }
  IUnknown* result() const { return m_result; }
  INT resultCode() const { return m_resultCode; }

 protected:
  // Keeps the result with a reference of its own.
  void setResult(IUnknown* result);
  void setResultCode(INT code) { m_resultCode = code; }

 private:
  IUnknown* m_parameter = nullptr;
  IUnknown* m_result = nullptr;
  INT m_resultCode = 0;
};

// Constructs an entry with its parameter (on the calling thread).
using TInputBoxClass = TInputBox* (*)(IUnknown* parameter);

// A locked list of (id, class) pairs; the class found is used after the lock
// is left.
template <typename Class>
class ShellClassRegistry {
 public:
  void Register(INT id, Class value) {
    std::lock_guard<std::mutex> guard(m_lock);
    for (auto& entry : m_entries) {
      if (entry.first == id) {
        entry.second = value;
        return;
      }
    }
    m_entries.emplace_back(id, value);
  }
  void Unregister(INT id) {
    std::lock_guard<std::mutex> guard(m_lock);
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
      if (it->first == id) {
        m_entries.erase(it);
        return;
      }
    }
  }
  Class Find(INT id) const {
    std::lock_guard<std::mutex> guard(m_lock);
    for (const auto& entry : m_entries) {
      if (entry.first == id) return entry.second;
    }
    return nullptr;
  }

 private:
  mutable std::mutex m_lock;
  std::vector<std::pair<INT, Class>> m_entries;
};

void RegisterShellEntry(INT id, TInputBoxClass entryClass);
void UnregisterShellEntry(INT id);
TInputBoxClass FindShellEntry(INT id);
void RegisterShellDialog(INT id, ShellFormClass dialogClass);
void UnregisterShellDialog(INT id);
ShellFormClass FindShellDialogClass(INT id);
void RegisterShellWindowClass(INT id, ShellFormClass windowClass);
void UnregisterShellWindowClass(INT id);
ShellFormClass FindShellWindowClass(INT id);

// Answers the entry's result code, E_UNEXPECTED for an id not registered.
// What Execute raises reaches the caller, after the entry is freed.
INT RunShellEntry(INT id, IUnknown* parameter, IUnknown** result);
// Creates the dialog unshown: S_OK, E_UNEXPECTED for an id not registered,
// E_NOINTERFACE for a class without IShellDialogInit or IShellDialog (the
// instance is discarded unconstructed).
HRESULT ShowShellDialog(INT id, IUnknown* source, IUnknown* dataObject, IGeneralEvent* sink, INT_PTR userData,
                        IShellDialog** dialog);
// The same for windows, with IShellWindowInit and the window list's manager.
HRESULT CreateShellWindow(INT id, IUnknown* source, IGeneralEvent* sink, INT_PTR userData, _ShellWindowMgr* manager,
                          IShellWindow** window);

}  // namespace shell
