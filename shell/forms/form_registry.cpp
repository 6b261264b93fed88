#include "shell/forms/form_registry.h"

#include <memory>

#include "shell/forms/main_thread.h"

namespace shell {
namespace {

ShellClassRegistry<TInputBoxClass>& entries() {
  static ShellClassRegistry<TInputBoxClass> registry;
  return registry;
}
ShellClassRegistry<ShellFormClass>& dialogs() {
  static ShellClassRegistry<ShellFormClass> registry;
  return registry;
}
ShellClassRegistry<ShellFormClass>& windows() {
  static ShellClassRegistry<ShellFormClass> registry;
  return registry;
}

template <typename T>
void releaseAndClear(T*& object) {
  if (object) object->Release();
  object = nullptr;
}

// Makes a raw instance, asks it for its two interfaces and, when both are
// there, initialises and constructs it; otherwise discards it unconstructed.
// Answers the form's interface with one reference, or null.
template <typename Form, typename Init, typename InitCall>
Form* createForm(ShellFormClass formClass, REFIID formIid, REFIID initIid, InitCall&& callInit) {
  ShellForm* instance = formClass();
  Init* init = nullptr;
  Form* form = nullptr;
  instance->queryFormInterface(initIid, reinterpret_cast<void**>(&init));
  instance->queryFormInterface(formIid, reinterpret_cast<void**>(&form));
  if (!init || !form) {
    releaseAndClear(init);
    releaseAndClear(form);
    instance->FreeInstance();
    return nullptr;
  }
  callInit(init);
  releaseAndClear(init);
  try {
    instance->Construct();
  } catch (...) {
    // The form's reference goes with the instance.
    instance->prepareDiscard();
    instance->Free();
    throw;
  }
  return form;
}

}  // namespace

TInputBox::TInputBox(IUnknown* parameter) : m_parameter(parameter) {
  if (m_parameter) m_parameter->AddRef();
}

TInputBox::~TInputBox() {
  if (m_parameter) m_parameter->Release();
  if (m_result) m_result->Release();
}

void TInputBox::setResult(IUnknown* result) {
  if (result) result->AddRef();
  if (m_result) m_result->Release();
  m_result = result;
}

void RegisterShellEntry(INT id, TInputBoxClass entryClass) { entries().Register(id, entryClass); }
void UnregisterShellEntry(INT id) { entries().Unregister(id); }
TInputBoxClass FindShellEntry(INT id) { return entries().Find(id); }
void RegisterShellDialog(INT id, ShellFormClass dialogClass) { dialogs().Register(id, dialogClass); }
void UnregisterShellDialog(INT id) { dialogs().Unregister(id); }
ShellFormClass FindShellDialogClass(INT id) { return dialogs().Find(id); }
void RegisterShellWindowClass(INT id, ShellFormClass windowClass) { windows().Register(id, windowClass); }
void UnregisterShellWindowClass(INT id) { windows().Unregister(id); }
ShellFormClass FindShellWindowClass(INT id) { return windows().Find(id); }

INT RunShellEntry(INT id, IUnknown* parameter, IUnknown** result) {
  if (result) *result = nullptr;
  const TInputBoxClass entryClass = FindShellEntry(id);
  if (!entryClass) return E_UNEXPECTED;
  std::unique_ptr<TInputBox> entry(entryClass(parameter));
  runOnShellMainThread([&] { entry->Execute(); });
  if (result && entry->result()) {
    entry->result()->AddRef();
    *result = entry->result();
  }
  return entry->resultCode();
}

HRESULT ShowShellDialog(INT id, IUnknown* source, IUnknown* dataObject, IGeneralEvent* sink, INT_PTR userData,
                        IShellDialog** dialog) {
  if (dialog) *dialog = nullptr;
  const ShellFormClass dialogClass = FindShellDialogClass(id);
  if (!dialogClass) return E_UNEXPECTED;
  IShellDialog* created = nullptr;
  runOnShellMainThread([&] {
    created = createForm<IShellDialog, IShellDialogInit>(
        dialogClass, IID_IShellDialog, IID_IShellDialogInit,
        [&](IShellDialogInit* init) { init->Init(source, dataObject, sink, userData); });
  });
  if (!created) return E_NOINTERFACE;
  if (dialog) {
    *dialog = created;
  } else {
    created->Release();
  }
  return S_OK;
}

HRESULT CreateShellWindow(INT id, IUnknown* source, IGeneralEvent* sink, INT_PTR userData, _ShellWindowMgr* manager,
                          IShellWindow** window) {
  if (window) *window = nullptr;
  const ShellFormClass windowClass = FindShellWindowClass(id);
  if (!windowClass) return E_UNEXPECTED;
  IShellWindow* created = nullptr;
  runOnShellMainThread([&] {
    created = createForm<IShellWindow, IShellWindowInit>(
        windowClass, IID_IShellWindow, IID_IShellWindowInit,
        [&](IShellWindowInit* init) { init->Init(source, sink, userData, manager); });
  });
  if (!created) return E_NOINTERFACE;
  if (window) {
    *window = created;
  } else {
    created->Release();
  }
  return S_OK;
}

}  // namespace shell
