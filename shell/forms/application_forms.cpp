#include "shell/forms/application_forms.h"

#include "shell/controls/tool_tip.h"
#include "shell/forms/form_registry.h"
#include "shell/forms/shell_window.h"

namespace shell {

ApplicationForms::ApplicationForms(TShellApplication& application) : m_application(application) {
  TShellApplication::FormServices& forms = application.forms;
  forms.runCommonDialog = [](INT id, IUnknown* parameter, IUnknown** result) {
    return RunShellEntry(id, parameter, result);
  };
  forms.showDialog = [](INT id, IUnknown* source, IUnknown* dataObject, IGeneralEvent* sink, INT_PTR userData,
                        IUnknown** dialog) {
    IShellDialog* created = nullptr;
    const HRESULT result = ShowShellDialog(id, source, dataObject, sink, userData, &created);
    if (dialog) {
      *dialog = created;
    } else if (created) {
      created->Release();
    }
    return result;
  };
  forms.createDocumentWindow = [this](INT id, IUnknown* source, IGeneralEvent* sink, INT_PTR userData,
                                      IShellWindow** window) {
    return CreateShellWindow(id, source, sink, userData, m_windows.manager(), window);
  };
  forms.activeWindow = [this](IShellWindow** window) { return m_windows.GetActiveWindow(window); };
  forms.windows = static_cast<IROShellWindows*>(&m_windows);
  forms.taskPanes = static_cast<IROShellTaskPanes*>(&m_taskPanes);
  forms.currentTaskPane = [this](IUnknown** pane) {
    IShellTaskPane* current = nullptr;
    m_taskPanes.GetCurrent(&current);
    *pane = current;
    if (current) current->AddRef();
    return S_OK;
  };
  forms.navigateTaskPane = [this](INT code) { return m_taskPanes.NavigateTaskPane(code); };
  m_taskPanes.terminating = [&application] {
    VARIANT_BOOL terminated = VARIANT_FALSE;
    application.GetTerminated(&terminated);
    return terminated != VARIANT_FALSE;
  };
  forms.toolTip = [this]() -> IUnknown* {
    if (!m_toolTip) m_toolTip = TToolTipCtrl::Create(m_application.GetHandle());
    return m_toolTip;
  };
  forms.detachForms = [this] {
    for (IShellWindow* window : m_windows.snapshot()) {
      window->SetEventSink(nullptr);
      window->SetSource(nullptr);
    }
    for (TProxyTaskPane* pane : m_taskPanes.proxies()) {
      pane->SetEventSink(nullptr);
      pane->SetSource(nullptr);
      pane->SetDataObject(nullptr);
    }
  };
  setShellFormsApplication(&application);
}

ApplicationForms::~ApplicationForms() {
  if (shellFormsApplication() == &m_application) setShellFormsApplication(nullptr);
  m_application.forms = {};
  if (m_toolTip) m_toolTip->Release();
}

}  // namespace shell
