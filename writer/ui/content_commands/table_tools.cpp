#include "writer/ui/content_commands/table_tools.h"

#include "foundation/module_binding.h"
#include "shell/view_host.h"
#include "writer/ui/core_application.h"
#include "writer/ui/selection_tools/format_painter_tool.h"
#include "writer/ui/view_event_sink.h"
#include "writer/view.h"

using platform::ComPtr;

TableToolFactory LookUpTableToolEntry(const OLECHAR* entryName) {
  HMODULE module = _Xloadlibrary(TableToolsLibraryName().c_str(), 0);
  if (!module) return nullptr;
  FARPROC entry = nullptr;
  if (!_Xgetprocaddr(module, entryName, &entry) || !entry) return nullptr;
  return reinterpret_cast<TableToolFactory>(entry);
}

HRESULT GetUilServiceSlots(IUnknown* application, IQUilServiceSlots** slots) {
  *slots = nullptr;
  if (!application) return E_INVALIDARG;
  ComPtr<IUnknown> object;
  HRESULT hr = coreApplication(application)->QueryUilGlobal(object.put());
  if (FAILED(hr)) return hr;
  if (!object) return E_FAIL;
  ComPtr<IQUilGlobal> global;
  hr = object->QueryInterface(IID_IQUilGlobal, global.putVoid());
  if (FAILED(hr)) return hr;
  hr = global->QueryService(IID_IQUilServiceSlots, reinterpret_cast<void**>(slots));
  if (SUCCEEDED(hr) && !*slots) hr = E_FAIL;
  return hr;
}

TableToolCommand::TableToolCommand(DWORD commandId, TableToolLookup lookup)
    : m_service(commandId == kCmdEraser ? kEraserService : kPencilService),
      m_cursor(commandId == kCmdEraser ? kEraserCursor : kPencilCursor),
      m_entryName(commandId == kCmdEraser ? u"_TxCreateEraserFilterUil" : u"_TxCreatePencilFilterUil"),
      m_lookup(lookup) {}

IQUilServiceSlots* TableToolCommand::serviceSlots(IUnknown* application) {
  if (!m_slots) {
    ComPtr<IQUilServiceSlots> slots;
    if (SUCCEEDED(GetUilServiceSlots(application, slots.put()))) m_slots = slots.get();
  }
  return m_slots;
}

HRESULT TableToolCommand::QueryState(DWORD, DWORD, IUnknown* application, CommandState* state) {
  state->SetEnabled(1);
  IQUilServiceSlots* slots = serviceSlots(application);
  state->SetChecked(slots && slots->GetService(m_service) ? 1 : 0);
  state->SetVisible(1);
  return S_OK;
}

HRESULT TableToolCommand::Execute(const GUID*, DWORD, DWORD, IDataPump*, IUnknown* application) {
  if (!m_factory && m_lookup) m_factory = m_lookup(m_entryName);
  if (!m_factory) return E_FAIL;
  IQUilServiceSlots* slots = serviceSlots(application);
  if (!slots) return E_FAIL;
  // A second click switches the tool off; that is the command's work done.
  if (slots->GetService(m_service)) return slots->KeepServices(~m_service);

  ComPtr<IUnknown> viewObject;
  HRESULT hr = GetActiveCoreView(application, viewObject.put());
  if (FAILED(hr)) return hr;
  IQView* view = static_cast<IQView*>(viewObject.get());
  ComPtr<IQUilControl> control;
  hr = view->GetInterfaceControl(control.put());
  if (FAILED(hr)) return hr;
  if (!control) return E_FAIL;
  ComPtr<IUnknown> filter;
  hr = m_factory(control.get(), slots, filter.put());
  if (FAILED(hr)) return hr;
  if (!filter) return E_FAIL;
  ComPtr<IQHookMsgHandler> handler;
  hr = filter.queryInterface(IID_IQHookMsgHandler, handler);
  if (FAILED(hr)) return hr;
  hr = slots->SetService(m_service, handler.get());
  if (FAILED(hr)) return hr;

  ComPtr<IShellControlHost> host;
  ComPtr<IShellMouse> mouse;
  if (SUCCEEDED(view->GetHostControl(host.put())) && host &&
      SUCCEEDED(host->QueryInterface(IID_IShellMouse, mouse.putVoid())) && mouse)
    mouse->SetCursor(m_cursor);
  return S_OK;
}

namespace {

constexpr LONG kInlineObjectSelection = 7;
constexpr LONG kFloatingObjectSelection = 8;

class FormatPainterCommand final : public CommandHandler {
 public:
  HRESULT QueryState(DWORD, DWORD, IUnknown* application, CommandState* state) override {
    ComPtr<IQUilServiceSlots> slots;
    const bool painting = SUCCEEDED(GetUilServiceSlots(application, slots.put())) &&
                          (slots->GetService(kFormatPainterService) || slots->GetService(kDrawingPainterService));
    state->SetChecked(painting ? 1 : 0);
    state->SetEnabled(1);
    return S_OK;
  }

  HRESULT Execute(const GUID*, DWORD, DWORD flags, IDataPump*, IUnknown* application) override {
    ComPtr<IDispatch> automation, window, selection;
    HRESULT hr = GetAutomation(application, &automation);
    if (FAILED(hr)) return hr;
    if (GetAutomationObject(automation.get(), u"ActiveWindow", window.put()) != S_OK || !window) return S_OK;
    hr = ReadObject(window.get(), u"Selection", &selection);
    if (FAILED(hr)) return hr;
    ComPtr<IQUilServiceSlots> slots;
    hr = GetUilServiceSlots(application, slots.put());
    if (FAILED(hr)) return hr;
    // A painter already running ends first.
    slots->KeepServices(~kFormatPainterService);
    const LONG type = ReadLong(selection.get(), u"Type");
    if (type == kInlineObjectSelection || type == kFloatingObjectSelection) return CMDRES_NOT_HANDLED;
    hr = CallMethod(selection.get(), u"CopyFormat");
    if (FAILED(hr)) return hr;
    const PainterMode mode = (flags & kRepeatCommandFlag) ? PainterMode::Stay : PainterMode::Single;
    ComPtr<IQHookMsgHandler> tool;
    hr = CreateFormatPainterTool(mode, slots.get(), tool.put());
    if (FAILED(hr)) return hr;
    return slots->SetService(kFormatPainterService, tool.get());
  }
};

}  // namespace

ICommandHandler* TableToolCommandHandler(DWORD commandId) {
  static TableToolCommand pencil(kCmdDrawTable), eraser(kCmdEraser);
  if (commandId == kCmdDrawTable) return &pencil;
  if (commandId == kCmdEraser) return &eraser;
  return nullptr;
}

ICommandHandler* FormatPainterCommandHandler() {
  static FormatPainterCommand handler;
  return &handler;
}
