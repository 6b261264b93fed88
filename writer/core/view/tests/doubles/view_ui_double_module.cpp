// Stands in for the interface logic when a view is set up: answers the
// results a test sets and records what the view hands over.
#include "writer/core/view/tests/doubles/view_ui_double.h"

namespace {
ViewUiDoubleState g_state;
}  // namespace

QZ_EXPORT ViewUiDoubleState* ViewUiDoubleGetState() { return &g_state; }

QZ_EXPORT HRESULT _TxCreateUilControl(IUnknown* application, IUnknown* view, IUnknown* global,
                                      IQUilControl** control) {
  g_state.calls.push_back("create");
  g_state.application = application;
  g_state.view = view;
  g_state.global = global;
  *control = nullptr;
  if (FAILED(g_state.createResult)) return g_state.createResult;
  *control = g_state.control;
  if (g_state.control) g_state.control->AddRef();
  return g_state.createResult;
}

QZ_EXPORT HRESULT _TxInitializeUilControl(IUnknown*, IUnknown* view, IQUilControl* control) {
  g_state.calls.push_back("initialize");
  g_state.view = view;
  g_state.initializedControl = control;
  return g_state.initializeResult;
}

QZ_EXPORT HRESULT _TxConnectViewEvent(IUnknown* view, IActionTarget** sink) {
  g_state.calls.push_back("connect");
  g_state.view = view;
  *sink = nullptr;
  if (FAILED(g_state.connectResult)) return g_state.connectResult;
  *sink = g_state.sink;
  if (g_state.sink) g_state.sink->AddRef();
  return g_state.connectResult;
}

QZ_EXPORT HRESULT _TxDisconnectViewEvent(IUnknown* view) {
  g_state.calls.push_back("disconnect");
  g_state.view = view;
  return S_OK;
}
