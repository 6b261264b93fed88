#include "writer/ui/selection_tools/inline_object_tool.h"

#include "platform/base/com_ptr.h"
#include "writer/ui/automation_call.h"
#include "writer/ui/core_application.h"
#include "writer/ui/selection_tools/selection_drag.h"

using platform::ComPtr;

namespace {

constexpr DWORD kInlineObjectHit = 0x5FFFF;
constexpr DWORD kMove = 0xFFFF0103;
constexpr UINT kPointerLeft = 775;

}  // namespace

HRESULT GetAppCommandTarget(IUnknown* application, IActionTarget** target) {
  if (!target) return E_POINTER;
  *target = nullptr;
  if (!application) return E_POINTER;
  ComPtr<IUnknown> object;
  HRESULT hr = coreApplication(application)->QueryUilGlobal(object.put());
  if (FAILED(hr)) return hr;
  if (!object) return E_FAIL;
  ComPtr<IQUilGlobal> global;
  if (FAILED(hr = object->QueryInterface(IID_IQUilGlobal, global.putVoid()))) return hr;
  ComPtr<IUnknown> entry;
  hr = global->GetEntry(kAppCommandTargetEntry, entry.put());
  if (FAILED(hr)) return hr;
  if (!entry) return E_FAIL;
  return entry->QueryInterface(IID_IActionTarget, reinterpret_cast<void**>(target));
}

HRESULT InlineObjectTool::Invoke(const DWORD*, DWORD event, DWORD shift, LONG x, LONG y) {
  if (m_bound.main) {
    QViewHit hit{};
    ComPtr<IQLayoutShape> object;
    if (SUCCEEDED(m_bound.main->HitTest(x, y, &hit)) && hit.object &&
        SUCCEEDED(hit.object->QueryInterface(IID_IQLayoutShape, object.putVoid())) && object) {
      ComPtr<IDispatch> shape;
      if (SUCCEEDED(object->GetAutomationShape(shape.put())) && shape) CallAutomationLongs(shape.get(), u"Select", {-1});
      BeginTracking(false);
    }
  }
  return OnMouse(event, shift, x, y);
}

HRESULT InlineObjectTool::releaseCapture(DWORD consume) {
  if (m_tracking) EndTracking(consume);
  return S_OK;
}

HRESULT InlineObjectTool::OnMouse(ULONG_PTR code, ULONG_PTR, LONG_PTR x, LONG_PTR y) {
  switch (static_cast<DWORD>(code)) {
    case VIEW_MOUSE_DOWN:
    case VIEW_RIGHT_DOWN:
    case kMove: {
      QViewHit hit{};
      // Still over an inline object: the gesture goes on.
      if (m_bound.main && SUCCEEDED(m_bound.main->HitTest(static_cast<LONG>(x), static_cast<LONG>(y), &hit)) &&
          hit.id == kInlineObjectHit)
        return S_OK;
      return releaseCapture(0);
    }
    case VIEW_MOUSE_UP:
    case VIEW_RIGHT_UP:
      return releaseCapture(0);
    case VIEW_MOUSE_DOUBLE_CLICK:
      openOrFormat();
      return S_OK;
    case 266:
    case 0x1010A:
      DragInlineObject(m_bound, code == 266 ? kDragLeftButton : kDragRightButton);
      releaseCapture(1);
      // The shell starts no drag of its own.
      return 1;
    default:
      return S_OK;
  }
}

HRESULT InlineObjectTool::OnKey(ULONG_PTR, ULONG_PTR, ULONG_PTR) { return m_tracking ? EndTracking(0) : CMDRES_NOT_HANDLED; }
HRESULT InlineObjectTool::OnChar(ULONG_PTR) { return m_tracking ? EndTracking(0) : CMDRES_NOT_HANDLED; }
HRESULT InlineObjectTool::OnCommand(ULONG_PTR, ULONG_PTR, ULONG_PTR, ULONG_PTR) { return m_tracking ? EndTracking(0) : CMDRES_NOT_HANDLED; }
HRESULT InlineObjectTool::OnMessage(UINT code, WPARAM, LPARAM) {
  return m_tracking ? EndTracking(code == kPointerLeft ? 1 : 0) : CMDRES_NOT_HANDLED;
}

HRESULT InlineObjectTool::openOrFormat() {
  ComPtr<IActionTarget> target;
  HRESULT hr = GetAppCommandTarget(m_bound.application, target.put());
  if (FAILED(hr) || !target) return hr;
  ComPtr<IUnknown> active;
  if (FAILED(hr = coreApplication(m_bound.application)->GetActiveViewSelection(active.put()))) return hr;
  if (!active) return E_FAIL;
  ComPtr<IDispatch> selection;
  if (FAILED(hr = active->QueryInterface(IID_IDispatch, selection.putVoid()))) return hr;
  ComPtr<IDispatch> inlineShapes;
  if (FAILED(hr = RequireAutomationObject(selection.get(), u"InlineShapes", inlineShapes.put()))) return hr;
  LONG count = 0;
  GetAutomationLong(inlineShapes.get(), u"Count", &count);
  if (count < 1) {
    ComPtr<IDispatch> shapes;
    LONG shapeCount = 0;
    if (FAILED(hr = RequireAutomationObject(selection.get(), u"ShapeRange", shapes.put()))) return hr;
    if (FAILED(hr = GetAutomationLong(shapes.get(), u"Count", &shapeCount)) || shapeCount < 1) return hr;
    return target->Execute(&kGroupObject, kFormatObjectCommand, 0, nullptr);
  }
  ComPtr<IDispatch> shape;
  if (FAILED(hr = GetAutomationItem(inlineShapes.get(), AutomationLong(1), shape.put()))) return hr;
  LONG type = 0;
  GetAutomationLong(shape.get(), u"Type", &type);
  if (type == 1 || type == 2 || type == 5) {
    ComPtr<IQmxShapeEx> object;
    if (FAILED(hr = shape->QueryInterface(IID_IQmxShapeEx, object.putVoid()))) return hr;
    return object->DoVerb(-2);
  }
  ComPtr<IDispatch> effect;
  const bool decorative = SUCCEEDED(RequireAutomationObject(shape.get(), u"TextEffect", effect.put()));
  return target->Execute(&kGroupObject, decorative ? kEditWordArtTextCommand : kFormatObjectCommand, 0, nullptr);
}
