#include "writer/ui/view_tools.h"

#include <new>

#include "platform/base/com_ptr.h"
#include "writer/ui/automation_call.h"
#include "writer/ui/live_objects.h"
#include "writer/ui/ruler_query.h"
#include "writer/ui/selection_tools/inline_object_tool.h"
#include "writer/ui/selection_tools/selection_bar_tool.h"
#include "writer/ui/selection_tools/text_selection_tool.h"

using platform::ComPtr;

ViewTool::ViewTool() { ++vynuiLiveObjects(); }

ViewTool::~ViewTool() { --vynuiLiveObjects(); }

HRESULT ViewTool::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (iid == IID_IUnknown || (answersHandler() && (iid == IID_IQUilHandler || iid == IID_IQHookMsgHandler))) {
    *out = static_cast<IQHookMsgHandler*>(this);
  } else if (answersTool() && iid == IID_IQUilTool) {
    *out = static_cast<IQUilDispatchTarget*>(this);
  } else {
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

ULONG ViewTool::Release() {
  const ULONG left = --m_refs;
  if (left == 0) delete this;
  return left;
}

HRESULT ViewTool::OnPaint(ULONG_PTR, ULONG_PTR) { return CMDRES_NOT_HANDLED; }
HRESULT ViewTool::OnMouse(ULONG_PTR, ULONG_PTR, LONG_PTR, LONG_PTR) { return S_OK; }

HRESULT ViewTool::OnKey(ULONG_PTR, ULONG_PTR key, ULONG_PTR) {
  if (key == 27 && m_tracking) EndTracking(1);
  return S_OK;
}

HRESULT ViewTool::OnChar(ULONG_PTR) { return S_OK; }
HRESULT ViewTool::OnCommand(ULONG_PTR, ULONG_PTR, ULONG_PTR, ULONG_PTR) { return CMDRES_NOT_HANDLED; }
HRESULT ViewTool::OnMessage(UINT, WPARAM, LPARAM) { return CMDRES_NOT_HANDLED; }

HRESULT ViewTool::OnEvent(ULONG_PTR group, ULONG_PTR code, ULONG_PTR mode, ULONG_PTR output) {
  const GUID* asked = reinterpret_cast<const GUID*>(group);
  if (!asked || *asked != QAL_RULER) return CMDRES_NOT_HANDLED;
  return AnswerRulerQuery(m_bound.main, static_cast<DWORD>(code), static_cast<DWORD>(mode),
                          reinterpret_cast<void*>(output));
}

HRESULT ViewTool::Dispatch(const DWORD* hit, ULONG_PTR event, ULONG_PTR shift, ULONG_PTR x, ULONG_PTR y) {
  return Invoke(hit, static_cast<DWORD>(event), static_cast<DWORD>(shift), static_cast<LONG>(x),
                static_cast<LONG>(y));
}

HRESULT ViewTool::Invoke(const DWORD*, DWORD, DWORD, LONG, LONG) { return S_OK; }

HRESULT ViewTool::BeginTracking(bool captureMouse) {
  if (captureMouse && m_bound.shellControl) {
    ComPtr<IShellMouse> mouse;
    if (SUCCEEDED(m_bound.shellControl->GetMouse(mouse.put())) && mouse) mouse->SetMouseCapture(VARIANT_TRUE);
  }
  if (!m_bound.control) return E_POINTER;
  const HRESULT hr = m_bound.control->SetCapture(this);
  if (SUCCEEDED(hr)) m_tracking = true;
  return hr;
}

HRESULT ViewTool::EndTracking(DWORD consume) {
  if (m_bound.shellControl) {
    ComPtr<IShellMouse> mouse;
    if (SUCCEEDED(m_bound.shellControl->GetMouse(mouse.put())) && mouse) mouse->SetMouseCapture(VARIANT_FALSE);
  }
  m_tracking = false;
  if (!m_bound.control) return E_POINTER;
  return m_bound.control->ReleaseCapture(consume);
}

HRESULT HyperlinkTool::Invoke(const DWORD*, DWORD event, DWORD, LONG x, LONG y) {
  if (event != VIEW_MOUSE_DOWN || !m_bound.main) return S_OK;
  POINT point{x, y};
  LONG position = 0;
  if (FAILED(m_bound.main->PointToPosition(&point, &position))) return S_OK;
  ComPtr<IQVynFields> fieldsService;
  if (FAILED(GetAppComponent(m_bound.application, VYN_COMPONENT_FIELDS, IID_IQVynFields, fieldsService.putVoid())) ||
      !fieldsService)
    return S_OK;
  TxSpan span{position, 0};
  ComPtr<IDispatch> fields;
  if (FAILED(fieldsService->GetFieldsInSpan(0, m_bound.document, &span, fields.put())) || !fields) return S_OK;
  LONG count = 0;
  if (FAILED(GetAutomationLong(fields.get(), u"Count", &count))) return S_OK;
  for (LONG i = 1; i <= count; ++i) {
    ComPtr<IDispatch> field;
    if (FAILED(GetAutomationItem(fields.get(), AutomationLong(i), field.put())) || !field) continue;
    LONG type = 0;
    if (FAILED(GetAutomationLong(field.get(), u"Type", &type)) || type != 88) continue;
    CallAutomationMethod(field.get(), u"DoClick", nullptr, 0, nullptr, nullptr, 0, nullptr);
    break;
  }
  return S_OK;
}

HRESULT ScrollTowards(const ViewBinding& view, POINT point, QViewRect* out) {
  if (!view.geometry) return E_POINTER;
  view.geometry->DeviceToDocument(&point, 1);
  QViewRect visible{};
  HRESULT hr = view.geometry->GetClientRect(&visible);
  if (FAILED(hr)) return hr;
  if (out) *out = QViewRect{visible.x, visible.y, 0, 0};
  ComPtr<IShellScrollBar> horizontal;
  ComPtr<IShellScrollBar> vertical;
  if (view.shellControl) {
    view.shellControl->GetHorzScrollBar(horizontal.put());
    view.shellControl->GetVertScrollBar(vertical.put());
  }
  auto position = [](IShellScrollBar* bar) {
    INT value = 0;
    if (bar) bar->GetPosition(&value);
    return static_cast<LONG>(value);
  };
  const LONG bottom = visible.y + visible.height;
  if (point.y > bottom)
    view.geometry->ScrollTo(-1, position(vertical.get()) + (point.y - bottom));
  else if (point.y < visible.y)
    view.geometry->ScrollTo(-1, position(vertical.get()) - (visible.y - point.y));
  const LONG right = visible.x + visible.width;
  if (point.x > right) return view.geometry->ScrollTo(position(horizontal.get()) + (point.x - right), -1);
  if (point.x < visible.x) return view.geometry->ScrollTo(position(horizontal.get()) - (visible.x - point.x), -1);
  return S_FALSE;
}

namespace {

// Group 1 records give the hit id and the extra word, group 0 the id alone.
HRESULT classifyWithExtra(const DWORD* record, ULONG_PTR, ULONG_PTR out) {
  auto* hit = reinterpret_cast<QUilHitId*>(out);
  if (!record || !hit) return E_POINTER;
  hit->id = record[0];
  hit->extra = record[1];
  return S_OK;
}

HRESULT classifyIdOnly(const DWORD* record, ULONG_PTR, ULONG_PTR out) {
  auto* hit = reinterpret_cast<QUilHitId*>(out);
  if (!record || !hit) return E_POINTER;
  hit->id = record[0];
  return S_OK;
}

constexpr LONG kNoCursor = -0x7FFFFFFF - 1;

struct ToolIds {
  DWORD id;
  LONG cursor;
};

HRESULT registerTool(IQUilHandlerTable* registry, ViewTool* tool, std::initializer_list<ToolIds> ids) {
  for (const ToolIds& entry : ids) {
    HRESULT hr = registry->RegisterObject(entry.id, tool->tool());
    if (FAILED(hr)) return hr;
    if (entry.cursor != kNoCursor) registry->SetValue(entry.id, static_cast<DWORD>(entry.cursor));
  }
  return S_OK;
}

}  // namespace

HRESULT RegisterViewTools(IUnknown* first, IQView* view, IQUilHandlerTable* registry) {
  if (!view || !registry) return E_POINTER;
  HRESULT hr = registry->AssignFunction(1, &classifyWithExtra);
  if (FAILED(hr)) return hr;
  hr = registry->AssignFunction(0, &classifyIdOnly);
  if (FAILED(hr)) return hr;
  ComPtr<IQUilControl> control;
  hr = view->GetInterfaceControl(control.put());
  if (FAILED(hr)) return hr;

  constexpr LONG kText = -4;
  constexpr LONG kArrow = -2;
  auto run = [&](ViewTool* tool, bool bind, std::initializer_list<ToolIds> ids) -> HRESULT {
    if (!tool) return E_OUTOFMEMORY;
    if (bind) tool->Bind(control.get());
    const HRESULT result = registerTool(registry, tool, ids);
    tool->Release();
    return result;
  };
  // The text selection tool.
  hr = run(new (std::nothrow) TextSelectionTool, true,
           {{0x10000, kText}, {0x10001, kText}, {0x10002, kText}, {0x10004, kText}, {0x10008, kText},
            {0x10011, kText}, {0x10014, kText}, {0x10015, kText}, {0x10031, kArrow}, {0x0, kText},
            {0x11, kText}, {0x12, kText}, {0x13, kText}, {0x14, kText}, {0x15, kText}, {0x16, kText},
            {0x6, kText}, {0x8, kText}});
  if (FAILED(hr)) return hr;
  // The selection bar, bound to the control's view like the other tools.
  hr = run(new (std::nothrow) SelectionBarTool, true,
           {{0x5, 74}, {0x7, 74}, {0x10, 74}, {0x3, 0}, {0x1, 0}, {0x4, 0}, {0x2, 0}});
  if (FAILED(hr)) return hr;
  // Inline objects: no cursor of their own.
  hr = run(new (std::nothrow) InlineObjectTool, true, {{0x5FFFF, kNoCursor}});
  if (FAILED(hr)) return hr;
  hr = run(new (std::nothrow) HyperlinkTool, true, {{0x10030, 69}});
  if (FAILED(hr)) return hr;
  // Note references: both ids first, then both cursors.
  hr = run(new (std::nothrow) NoteReferenceTool, true, {{0x10010, kNoCursor}, {0x10009, kNoCursor}});
  if (FAILED(hr)) return hr;
  registry->SetValue(0x10009, static_cast<DWORD>(kText));
  registry->SetValue(0x10010, 70);
  (void)first;
  return S_OK;
}
