#include "writer/ui/view_commands/zoom_preview_commands.h"

#include "writer/ui/view_commands/view_command_support.h"

#include "writer/ui/command_table.h"
#include "writer/ui/commands/insert_commands.h"
#include "writer/ui/core_application.h"
#include "writer/ui/named_command_bar.h"
#include "writer/ui/selection_tools/print_preview_tool.h"
#include "writer/ui/string_list.h"
#include "writer/view.h"

using platform::ComPtr;

namespace {

// {00010003-0000-4583-A6CE-16D4FC87A9A8}: the document actions' group.
constexpr GUID kDocumentGroup = {0x00010003, 0x0000, 0x4583, {0xA6, 0xCE, 0x16, 0xD4, 0xFC, 0x87, 0xA9, 0xA8}};

constexpr LONG kMinimumZoom = 10;
constexpr LONG kMaximumZoom = 500;
constexpr const OLECHAR* kZoomRangeText = u"请指定缩放比在 10% 和 500% 之间。";

// The box's entries, built once and kept for the program run.
StringList& zoomList() {
  static StringList list;
  static const bool filled = [] {
    for (const OLECHAR* entry : {u"500%", u"200%", u"150%", u"100%", u"75%", u"50%", u"25%", u"10%", u"页宽",
                                 u"文字宽度", u"整页", u"双页"})
      list.Add(entry);
    return true;
  }();
  (void)filled;
  return list;
}

// What the box writes as Value for its named entries.
StringList& zoomMapValues() {
  static StringList list;
  static const bool filled = [] {
    for (const OLECHAR* entry : {u"\"页宽\",-1", u"\"文字宽度\",-2", u"\"整页\",-3", u"\"双页\",-4"}) list.Add(entry);
    return true;
  }();
  (void)filled;
  return list;
}

HRESULT activeZoom(IUnknown* application, ComPtr<IDispatch>* zoom) {
  ComPtr<IDispatch> view;
  HRESULT hr = GetActiveAutomationView(application, &view);
  if (FAILED(hr)) return hr;
  return ReadObject(view.get(), u"Zoom", zoom);
}

bool hasActiveDocument(IUnknown* application) {
  ComPtr<IDispatch> automation, document;
  return SUCCEEDED(GetAutomation(application, &automation)) &&
         GetAutomationObject(automation.get(), u"ActiveDocument", document.put()) == S_OK;
}

class ZoomBoxCommand final : public HandlerObject {
 public:
  HRESULT QueryState(DWORD, DWORD, IUnknown* application, CommandState* state) override {
    state->SetMapValues(&zoomMapValues());
    ComPtr<IDispatch> zoom;
    LONG percent = 100;
    if (SUCCEEDED(activeZoom(application, &zoom))) percent = ReadLong(zoom.get(), u"Percentage", 100);
    state->SetValue(percent);
    state->SetEnabled(hasActiveDocument(application) ? 1 : 0);
    return S_OK;
  }
  HRESULT QueryObjectProperty(DWORD, DWORD, IUnknown*, CommandState* state) override {
    state->SetStrings(&zoomList());
    return S_OK;
  }

  HRESULT Execute(const GUID*, DWORD commandId, DWORD, IDataPump* source, IUnknown* application) override {
    ComPtr<IDispatch> zoom;
    HRESULT hr = activeZoom(application, &zoom);
    if (FAILED(hr)) return hr;
    if (!source) return E_POINTER;
    const LONG value = ReadActionLong(source, &kDocumentGroup, kPropValue, commandId, 0);
    if (value < 0) {
      switch (value) {
        case -1:
          return PutLong(zoom.get(), u"PageFit", 2);
        case -2:
          return PutLong(zoom.get(), u"PageFit", 3);
        case -3:
          return PutLong(zoom.get(), u"PageFit", 1);
        case -4:
          return PutLong(zoom.get(), u"PageColumns", 2);
        default:
          return S_OK;
      }
    }
    if (value < kMinimumZoom || value > kMaximumZoom) {
      ComPtr<IShellApplication> shell;
      hr = GetShellApplication(application, shell.put());
      if (SUCCEEDED(hr)) shell->ShowMessageBox(kZoomRangeText, nullptr, 0);
      return hr;
    }
    hr = PutLong(zoom.get(), u"Percentage", value);
    // 99 lets the view lay out as many pages as the percentage allows.
    if (SUCCEEDED(hr)) hr = PutLong(zoom.get(), u"PageColumns", 99);
    return hr;
  }
};

class PrintPreviewCommand final : public CommandHandler {
 public:
  HRESULT QueryState(DWORD, DWORD, IUnknown* application, CommandState* state) override {
    ComPtr<IUnknown> view;
    if (FAILED(coreApplication(application)->GetActiveView(view.put())) || !view) {
      state->SetEnabled(0);
      return S_OK;
    }
    state->SetEnabled(1);
    state->SetChecked(IsInPrintPreview(application) ? 1 : 0);
    return S_OK;
  }

  HRESULT Execute(const GUID*, DWORD, DWORD, IDataPump*, IUnknown* application) override {
    ComPtr<IDispatch> automation, document;
    HRESULT hr = GetAutomation(application, &automation);
    if (SUCCEEDED(hr)) hr = ReadObject(automation.get(), u"ActiveDocument", &document);
    if (FAILED(hr)) return hr;

    if (IsInPrintPreview(application)) {
      hr = CallMethod(document.get(), u"ClosePrintPreview");
      ComPtr<IShellApplication> shell;
      if (SUCCEEDED(hr) && m_hookAnswer != 0 && SUCCEEDED(GetShellApplication(application, shell.put())))
        shell->NotifyHook(0, m_hookAnswer);
      return hr;
    }

    ComPtr<IShellApplication> shell;
    hr = GetShellApplication(application, shell.put());
    if (FAILED(hr)) return hr;
    VARIANT_BOOL answer = 0;
    shell->QueryHook(0, &answer);
    m_hookAnswer = answer;
    shell->NotifyHook(0, 0);

    ComPtr<IDispatch> bar;
    if (SUCCEEDED(GetNamedCommandBar(automation.get(), kPrintPreviewBar, bar.put())) && bar)
      PutLong(bar.get(), u"Visible", -1);

    hr = CallMethod(document.get(), u"PrintPreview");
    if (hr != S_OK) return hr;
    // The preview is open whether or not its mouse tool could join the
    // view: its bar and the command close it again.
    AddToolToActiveView(application, CreatePrintPreviewTool);
    return S_OK;
  }

 private:
  VARIANT_BOOL m_hookAnswer = 0;
};

HRESULT activeWindowView(IUnknown* application, ComPtr<IDispatch>* view) {
  return ReadApplicationPath(application, {u"ActiveWindow", u"View"}, view);
}

class ShowHideMarksCommand final : public CommandHandler {
 public:
  HRESULT QueryState(DWORD, DWORD, IUnknown* application, CommandState* state) override {
    ActiveDocumentStateRule(application, state);
    ComPtr<IDispatch> view;
    if (SUCCEEDED(RequireActiveHostControl(application)) && SUCCEEDED(activeWindowView(application, &view)))
      state->SetChecked(ReadLong(view.get(), u"ShowAll") == -1 ? 1 : 0);
    return S_OK;
  }

  HRESULT Execute(const GUID*, DWORD, DWORD, IDataPump*, IUnknown* application) override {
    NamedUndoStep step(application, u"显示/掩藏格式标记");
    ComPtr<IDispatch> view;
    HRESULT hr = activeWindowView(application, &view);
    if (SUCCEEDED(hr)) hr = RequireActiveHostControl(application);
    if (FAILED(hr)) return hr;
    const LONG shown = ReadLong(view.get(), u"ShowAll");
    hr = PutLong(view.get(), u"ShowAll", shown == -1 ? 0 : -1);
    if (SUCCEEDED(hr)) step.EndStep(0);
    return hr;
  }
};

class SendMailCommand final : public AlwaysEnabledCommand {
 public:
  HRESULT Execute(const GUID*, DWORD, DWORD, IDataPump*, IUnknown* application) override {
    ComPtr<IDispatch> document;
    HRESULT hr = ReadApplicationPath(application, {u"ActiveDocument"}, &document);
    if (SUCCEEDED(hr)) hr = CallMethod(document.get(), u"SendMail");
    return hr;
  }
};

}  // namespace

HRESULT GetActiveAutomationView(IUnknown* application, ComPtr<IDispatch>* view) {
  if (!application) return E_INVALIDARG;
  ComPtr<IUnknown> object;
  HRESULT hr = coreApplication(application)->GetActiveView(object.put());
  if (FAILED(hr)) return hr;
  if (!object) return E_FAIL;
  hr = object->QueryInterface(IID_VynView, view->putVoid());
  if (SUCCEEDED(hr) && !*view) hr = E_FAIL;
  return hr;
}

bool IsInPrintPreview(IUnknown* application) {
  ComPtr<IDispatch> view;
  return SUCCEEDED(GetActiveAutomationView(application, &view)) && ReadLong(view.get(), u"Type") == kViewTypePreview;
}

ICommandHandler* ZoomBoxCommandHandler() {
  static ZoomBoxCommand handler;
  return &handler;
}

ICommandHandler* PrintPreviewCommandHandler() {
  static PrintPreviewCommand handler;
  return &handler;
}

ICommandHandler* ShowHideMarksCommandHandler() {
  static ShowHideMarksCommand handler;
  return &handler;
}

ICommandHandler* SendMailCommandHandler() {
  static SendMailCommand handler;
  return &handler;
}
