#pragma once

// The word-processor core's application object as the interface logic calls
// it: the slots in the core's order, named. The shared core header still
// keeps most of them as reserved places; the handlers reach the application
// through this view until it names them.
// TODO: move these names into the core's shared header once the core names
// its slots there, and drop this view.

#include "office/data_layer.h"
#include "platform/com/dispatch.h"

struct IQVynDocument;

struct IQCoreApplication : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Terminate() = 0;                                    // slot 3
  virtual HRESULT STDMETHODCALLTYPE QueryApplication(IUnknown** application) = 0;       // slot 4
  // The shell application with a reference; E_FAIL and null without one.
  virtual HRESULT STDMETHODCALLTYPE GetShellApplication(IUnknown** shell) = 0;          // slot 5
  virtual HRESULT STDMETHODCALLTYPE GetAutomationObject(IDispatch** application) = 0;   // slot 6
  virtual HRESULT STDMETHODCALLTYPE GetAutomation(IDispatch** application) = 0;         // slot 7
  virtual HRESULT STDMETHODCALLTYPE Notify8() = 0;
  virtual HRESULT STDMETHODCALLTYPE Notify9() = 0;
  virtual HRESULT STDMETHODCALLTYPE Notify10() = 0;
  virtual HRESULT STDMETHODCALLTYPE Notify11() = 0;
  virtual HRESULT STDMETHODCALLTYPE QueryAppService(REFIID iid, void** service) = 0;    // slot 12
  // The active window's document with a reference; S_FALSE and null when
  // there is none.
  virtual HRESULT STDMETHODCALLTYPE GetActiveDocument(IQVynDocument** document) = 0;   // slot 13
  // The active view with a reference; E_FAIL and null without one.
  virtual HRESULT STDMETHODCALLTYPE GetActiveView(IUnknown** view) = 0;                 // slot 14
  virtual HRESULT STDMETHODCALLTYPE GetServiceSlots(IUnknown** slots) = 0;              // slot 15
  // The active view's selection with a reference; E_ACCESSDENIED without a
  // view.
  virtual HRESULT STDMETHODCALLTYPE GetActiveViewSelection(IUnknown** selection) = 0;  // slot 16

 protected:
  ~IQCoreApplication() = default;
};

// The active document's transaction tool with a reference. S_FALSE and null
// when no document is active; a failure of the core is passed on.
HRESULT GetActiveTransactionTool(IUnknown* application, IQTransactionTool** tool);
