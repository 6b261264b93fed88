#include "writer/ui/selection_tools/format_painter_tool.h"

#include <new>

#include "platform/base/com_ptr.h"
#include "writer/ui/automation_call.h"

using platform::ComPtr;

namespace {

constexpr DWORD kMove = 0xFFFF0103;
constexpr DWORD kSelectionBar = 16;
constexpr INT kPainterCursor = 21;
constexpr INT kPainterCursorAlternate = 28;

// Keeps the pointer without the reference that came with it.
template <typename T>
T* borrowed(T* object) {
  if (object) object->Release();
  return object;
}

}  // namespace

HRESULT ClassifyPoint(IQView* view, IQUilControl* control, LONG x, LONG y, ULONG_PTR argument, QUilHitId* id,
                      IUnknown** object) {
  *id = QUilHitId{};
  if (object) *object = nullptr;
  if (!view || !control) return E_POINTER;
  QViewHit hit{};
  HRESULT hr = view->HitTest(x, y, &hit);
  if (FAILED(hr)) return hr;
  if (object) *object = hit.object;
  ComPtr<IQUilHandlerTable> registry;
  if (FAILED(hr = GetHitRegistry(control, registry.put()))) return hr;
  if (!registry) return E_FAIL;
  return registry->Invoke(&hit.id, argument, reinterpret_cast<ULONG_PTR>(id));
}

FormatPainterTool::~FormatPainterTool() = default;

HRESULT FormatPainterTool::SetContext(IUnknown* view) {
  if (!view || view == m_boundView) return S_OK;
  IQView* coreView = nullptr;
  if (FAILED(view->QueryInterface(IID_IQView, reinterpret_cast<void**>(&coreView))) || !coreView) return S_OK;
  m_boundView = view;
  m_view = borrowed(coreView);
  m_mouse = nullptr;
  m_control = nullptr;
  ComPtr<IShellControlHost> host;
  if (SUCCEEDED(m_view->GetHostControl(host.put())) && host) {
    IShellMouse* mouse = nullptr;
    if (SUCCEEDED(host->GetMouse(&mouse))) m_mouse = borrowed(mouse);
  }
  IQUilControl* control = nullptr;
  if (SUCCEEDED(m_view->GetInterfaceControl(&control))) m_control = borrowed(control);
  return S_OK;
}

void FormatPainterTool::end() {
  // Releasing the service may free the tool: keep it for this call.
  AddRef();
  if (m_mouse) m_mouse->SetCursor(0);
  if (m_slots) m_slots->KeepServices(~kFormatPainterService);
  Release();
}

HRESULT FormatPainterTool::OnMouse(ULONG_PTR code, ULONG_PTR shift, LONG_PTR x, LONG_PTR y) {
  const LONG px = static_cast<LONG>(x), py = static_cast<LONG>(y);
  switch (static_cast<DWORD>(code)) {
    case kMove: {
      if (!m_mouse) return CMDRES_NOT_HANDLED;
      QUilHitId id{};
      if (FAILED(ClassifyPoint(m_view, m_control, px, py, 0, &id))) return CMDRES_NOT_HANDLED;
      DWORD kind = id.id & 0xFFFF;
      if (kind >= 153) kind -= 153;
      if (((id.id >> 16) == 1 && !(kind & 2)) || id.id == 0)
        m_mouse->SetCursor((id.id & 0x8000) ? kPainterCursorAlternate : kPainterCursor);
      return CMDRES_NOT_HANDLED;
    }
    case VIEW_MOUSE_DOWN:
    case VIEW_RIGHT_DOWN: {
      QUilHitId id{};
      if (FAILED(ClassifyPoint(m_view, m_control, px, py, shift & 0xFF, &id))) id = QUilHitId{};
      // A press off the text ends a single painter; the press goes on.
      if ((id.id >> 16) != 1 && id.id != kSelectionBar && m_mode != PainterMode::Stay) end();
      return CMDRES_NOT_HANDLED;
    }
    case VIEW_MOUSE_UP: {
      if (!m_view) return CMDRES_NOT_HANDLED;
      ComPtr<IDispatch> application, selection;
      HRESULT hr = m_view->GetAutomationApplication(application.put());
      if (SUCCEEDED(hr)) hr = RequireAutomationObject(application.get(), u"Selection", selection.put());
      if (SUCCEEDED(hr)) hr = CallAutomationMethod(selection.get(), u"PasteFormat", nullptr, 0, nullptr, nullptr, 0, nullptr);
      if (m_mode == PainterMode::Stay) return hr;
      end();
      return CMDRES_NOT_HANDLED;
    }
    default:
      return CMDRES_NOT_HANDLED;
  }
}

HRESULT FormatPainterTool::OnKey(ULONG_PTR, ULONG_PTR key, ULONG_PTR shift) {
  const bool function = key >= 112 && key <= 135;
  if (key == 27 || key == 45 || key == 46 || function || (shift & 0xFF)) end();
  return CMDRES_NOT_HANDLED;
}

HRESULT FormatPainterTool::OnCommand(ULONG_PTR, ULONG_PTR command, ULONG_PTR flags, ULONG_PTR) {
  end();
  // A second click on the painter's button only ends the painter.
  if (command == kFormatPainterCommand && !(flags & kRepeatCommandFlag)) return S_OK;
  return CMDRES_NOT_HANDLED;
}

HRESULT CreateFormatPainterTool(PainterMode mode, IQUilServiceSlots* slots, IQHookMsgHandler** tool) {
  if (!tool) return E_POINTER;
  *tool = new (std::nothrow) FormatPainterTool(mode, slots);
  return *tool ? S_OK : E_OUTOFMEMORY;
}
