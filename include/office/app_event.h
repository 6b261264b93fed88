#pragma once

// Ties a program's core application to the application shell: the shell's
// actions send their commands to a bridge object, which offers each to the
// core's active command target and then to the command functions of the
// program's user-interface logic global object.

#include "office/uil.h"
#include "shell/shell_application.h"

// The core's active object (the active document window's object).
struct IQActiveObject : IUnknown {
  // The active command target with a reference, or null.
  virtual HRESULT STDMETHODCALLTYPE GetActionTarget(IActionTarget** target) = 0;

 protected:
  ~IQActiveObject() = default;
};

// The three operations of a program core's application object that the
// connection calls. Each hands out its object with a reference.
struct IQApplication : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetShellApplication(IShellApplication** shell) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetUilGlobal(IQUilGlobal** global) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetActiveObject(IQActiveObject** active) = 0;

 protected:
  ~IQApplication() = default;
};

// Makes the bridge, registers it with the shell's main form as command
// target (and its sink as the form's event sink, window state 2), then
// installs sink as the shell application's notification sink and the main
// form's event sink. The application is held without a reference and must
// outlive the shell's use of the bridge. The first failure is the result;
// on a failure before anything was registered nothing is registered.
// E_INVALIDARG without an application or a global object.
QZ_EXPORT HRESULT _qmx_ConnectAppEvent(IQApplication* application, IGeneralEvent* sink);
