#include "writer/ui/text_edit_tool.h"

#include <new>

#include "graphics/qgdi.h"
#include "platform/base/com_ptr.h"
#include "writer/ui/automation_call.h"
#include "writer/ui/context_menu.h"
#include "writer/ui/editing_keys.h"

using platform::ComPtr;

namespace {

constexpr DWORD kMarkFlags = 0x30000;

}  // namespace

HRESULT TextEditTool::OnPaint(ULONG_PTR graphics, ULONG_PTR) {
  if (!m_bound.vynSelection) return S_OK;
  ComPtr<IDispatch> shapes;
  if (FAILED(m_bound.vynSelection->GetSelectedShapes(shapes.put())) || !shapes) return S_OK;
  ComPtr<IQmxShapeRangeEx> marks;
  if (SUCCEEDED(shapes->QueryInterface(IID_IQmxShapeRangeEx, marks.putVoid())) && marks)
    marks->DrawSelectionMarks(reinterpret_cast<QGpObject*>(graphics), kMarkFlags);
  return S_OK;
}

HRESULT TextEditTool::OnMouse(ULONG_PTR code, ULONG_PTR shift, LONG_PTR x, LONG_PTR y) {
  if (code == VIEW_RIGHT_UP) {
    const POINT point{static_cast<LONG>(x), static_cast<LONG>(y)};
    return ShowContextMenu(m_bound, &point);
  }
  if (code != VIEW_MOUSE_DOWN && code != VIEW_MOUSE_DOUBLE_CLICK && code != VIEW_RIGHT_DOWN) return S_OK;
  ComPtr<IQUilHandlerTable> registry;
  HRESULT hr = GetHitRegistry(m_bound.control, registry.put());
  if (FAILED(hr)) return hr;
  if (!registry) return E_FAIL;
  QViewHit hit{};
  QUilHitId id{};
  if (m_bound.main && SUCCEEDED(m_bound.main->HitTest(static_cast<LONG>(x), static_cast<LONG>(y), &hit))) {
    if (hit.id == 0x10008) {
      POINT point{static_cast<LONG>(x), static_cast<LONG>(y)};
      LONG position = 0;
      if (SUCCEEDED(m_bound.main->PointToPosition(&point, &position)) &&
          SpanHolds(m_bound.application, m_bound.document, position, 0, 5))
        hit.id = 0x10030;
    }
    if (FAILED(registry->Invoke(&hit.id, shift, reinterpret_cast<ULONG_PTR>(&id)))) id = QUilHitId{};
  }
  // A hyperlink is followed only with Ctrl; otherwise it is text.
  if (!(shift & VIEW_CTRL) && id.id == 0x10030) id.id = 0x10008;
  return registry->DispatchToObject(&id.id, code, shift, static_cast<ULONG_PTR>(x), static_cast<ULONG_PTR>(y));
}

HRESULT TextEditTool::OnKey(ULONG_PTR event, ULONG_PTR key, ULONG_PTR shift) {
  HRESULT hr = S_OK;
  if (event == VIEW_KEY_DOWN)
    hr = keyDown(static_cast<DWORD>(key), static_cast<DWORD>(shift));
  else if (event == VIEW_KEY_UP && key == 93)
    hr = ShowContextMenu(m_bound, nullptr);
  if (hr == CMDRES_NOT_HANDLED) hr = S_OK;
  if (key != 17) RefreshCursor();
  return hr;
}

HRESULT TextEditTool::OnChar(ULONG_PTR character) {
  if (character < 32) return CMDRES_NOT_HANDLED;
  return TypeCharacter(m_bound, static_cast<WCHAR>(character));
}

HRESULT TextEditTool::keyDown(DWORD key, DWORD shift) {
  IDispatch* selection = m_bound.selection;
  const LONG extend = (shift & VIEW_SHIFT) ? 1 : 0;
  const bool ctrl = (shift & VIEW_CTRL) != 0;
  switch (key) {
    case 8:
      return PressBackspace(m_bound);
    case 9:
      return PressTab(m_bound, shift);
    case 13:
      return PressEnter(m_bound, shift);
    case 27:
      return escape();
    case 33:
      return CallAutomationLongs(selection, u"MoveUp", {7, 1, extend});
    case 34:
      return CallAutomationLongs(selection, u"MoveDown", {7, 1, extend});
    case 35:
      return CallAutomationLongs(selection, u"EndKey", {ctrl ? 6 : 5, extend});
    case 36:
      return CallAutomationLongs(selection, u"HomeKey", {ctrl ? 6 : 5, extend});
    case 37:
    case 38:
    case 39:
    case 40:
      return arrow(key, shift);
    case 46:
      return PressDelete(m_bound);
    case 65:
      if (shift == VIEW_CTRL) return CallAutomationMethod(selection, u"WholeStory", nullptr, 0, nullptr, nullptr, 0,
                                                          nullptr);
      return CMDRES_NOT_HANDLED;
    case 67:
    case 86:
      if (ctrl && (shift & VIEW_SHIFT))
        return CallAutomationMethod(selection, key == 67 ? u"CopyFormat" : u"PasteFormat", nullptr, 0, nullptr,
                                    nullptr, 0, nullptr);
      return CMDRES_NOT_HANDLED;
  }
  return CMDRES_NOT_HANDLED;
}

HRESULT TextEditTool::arrow(DWORD key, DWORD shift) {
  IDispatch* selection = m_bound.selection;
  LONG orientation = 0;
  GetAutomationLong(selection, u"Orientation", &orientation);
  const bool ctrl = (shift & VIEW_CTRL) != 0;
  const LONG extend = (shift & VIEW_SHIFT) ? 1 : 0;
  const LONG character = ctrl ? 2 : 1;
  const LONG line = ctrl ? 4 : 5;
  const OLECHAR* method = nullptr;
  LONG unit = 0;
  if (orientation == 0 || orientation == 4) {
    static const OLECHAR* const kMoves[4] = {u"MoveLeft", u"MoveUp", u"MoveRight", u"MoveDown"};
    method = kMoves[key - 37];
    unit = (key == 37 || key == 39) ? character : line;
  } else {
    const bool rotated = orientation == 1 || orientation == 3;
    switch (key) {
      case 37:
        method = u"MoveDown";
        unit = line;
        break;
      case 39:
        method = u"MoveUp";
        unit = line;
        break;
      case 38:
        method = rotated ? u"MoveLeft" : u"MoveRight";
        unit = character;
        break;
      default:
        method = rotated ? u"MoveRight" : u"MoveLeft";
        unit = character;
        break;
    }
  }
  return CallAutomationLongs(selection, method, {unit, 1, extend});
}

HRESULT TextEditTool::escape() {
  IDispatch* selection = m_bound.selection;
  LONG story = 0;
  HRESULT hr = GetAutomationLong(selection, u"StoryType", &story);
  if (FAILED(hr)) return hr;
  if (story == 4) {
    ComPtr<IDispatch> comment, scope;
    if (FAILED(hr = GetAutomationChild(selection, u"Comments", 1, comment.put()))) return hr;
    if (FAILED(hr = RequireAutomationObject(comment.get(), u"Scope", scope.put()))) return hr;
    if (FAILED(hr = CallAutomationLongs(scope.get(), u"Collapse", {0}))) return hr;
    return CallAutomationMethod(scope.get(), u"Select", nullptr, 0, nullptr, nullptr, 0, nullptr);
  }
  if (story == 5) {
    ComPtr<IDispatch> shapes, shape;
    LONG total = 0;
    hr = GetAutomationObject(selection, u"ShapeRange", shapes.put());
    if (hr != S_OK) return FAILED(hr) ? hr : S_OK;
    if (FAILED(hr = GetAutomationLong(shapes.get(), u"Count", &total)) || total <= 0) return hr;
    if (FAILED(hr = GetAutomationItem(shapes.get(), AutomationLong(1), shape.put()))) return hr;
    return CallAutomationLongs(shape.get(), u"Select", {-1});
  }
  return S_OK;
}

HRESULT TextEditTool::RefreshCursor(LONG cursor) {
  if (!m_bound.shellControl) return E_POINTER;
  ComPtr<IShellMouse> mouse;
  HRESULT hr = m_bound.shellControl->GetMouse(mouse.put());
  if (FAILED(hr)) return hr;
  if (!mouse) return E_FAIL;
  if (cursor == kAskCursor) {
    INT x = 0, y = 0;
    mouse->GetCursorX(&x);
    mouse->GetCursorY(&y);
    POINT point{x, y};
    if (m_bound.geometry) m_bound.geometry->DeviceToDocument(&point, 1);
    ComPtr<IQUilHandlerTable> registry;
    if (FAILED(hr = GetHitRegistry(m_bound.control, registry.put())) || !registry) return hr;
    QViewHit hit{};
    QUilHitId id{};
    if (m_bound.main && SUCCEEDED(m_bound.main->HitTest(point.x, point.y, &hit)))
      if (FAILED(registry->Invoke(&hit.id, 0, reinterpret_cast<ULONG_PTR>(&id)))) id = QUilHitId{};
    DWORD value = 0;
    // An id without a cursor of its own keeps the cursor shown.
    if (FAILED(registry->GetValue(id.id, &value))) return S_FALSE;
    cursor = static_cast<LONG>(value);
  }
  return mouse->SetCursor(cursor);
}

HRESULT CreateTextEditTool(IQView* view, IQUilControl* control, TextEditTool** tool) {
  if (!tool) return E_POINTER;
  *tool = nullptr;
  auto* created = new (std::nothrow) TextEditTool;
  if (!created) return E_OUTOFMEMORY;
  HRESULT hr = created->Bind(control);
  if (FAILED(hr)) {
    created->Release();
    return hr;
  }
  ComPtr<IQVynRuler> ruler;
  if (SUCCEEDED(GetAppComponent(created->binding().application, 8, IID_IQVynRuler, ruler.putVoid())) && ruler)
    ruler->AttachTool(view, created->handler());
  *tool = created;
  return S_OK;
}
