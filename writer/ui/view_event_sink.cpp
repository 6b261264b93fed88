#include "writer/ui/view_event_sink.h"

#include <new>

#include "foundation/module_binding.h"
#include "graphics/qgdi.h"
#include "platform/base/com_ptr.h"
#include "writer/ui/automation_call.h"
#include "writer/ui/command_dispatcher.h"
#include "writer/ui/live_objects.h"
#include "writer/ui/selection_tools/view_drop_target.h"

using platform::ComPtr;

std::u16string& TableToolsLibraryName() {
  static std::u16string name = u"vyntableui";
  return name;
}

namespace {

// What the sink answers for a control's answer: 0, 1 and 2 stand, anything
// else is "not served here".
HRESULT shellAnswer(HRESULT hr) { return (hr == 0 || hr == 1 || hr == 2) ? hr : CMDRES_OTHER_GROUP; }

template <typename T>
T* borrow(T* object) {
  if (object) object->Release();
  return object;
}

}  // namespace

ViewEventSink::ViewEventSink() { ++vynuiLiveObjects(); }

ViewEventSink::~ViewEventSink() {
  if (m_control) m_control->Release();
  if (m_tip.tip) m_tip.tip->Release();
  if (m_tip.control) m_tip.control->Release();
  --vynuiLiveObjects();
}

HRESULT ViewEventSink::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (iid == IID_IActionTarget || iid == IID_IDataPump)
    *out = static_cast<IActionTarget*>(this);
  else if (iid == IID_IViewEvent || iid == IID_IGeneralEvent || iid == IID_IUnknown)
    *out = static_cast<IViewEvent*>(this);
  else
    return E_NOINTERFACE;
  AddRef();
  return S_OK;
}

ULONG ViewEventSink::Release() {
  const ULONG left = --m_refs;
  if (left == 0) delete this;
  return left;
}

// ---- Command target ----

HRESULT ViewEventSink::TransferProperty(const GUID* group, DWORD code, DWORD mode, VARIANT* value) {
  if (m_control) {
    const HRESULT hr = m_control->OnEvent(reinterpret_cast<ULONG_PTR>(group), code, mode,
                                          reinterpret_cast<ULONG_PTR>(value));
    if (hr == S_OK) return S_OK;
    if (hr == 1 || hr == 2) return CMDRES_NOT_HANDLED;
  }
  QCmdDispatcher* dispatcher = _TxGetCmdDispatcher(m_application, 0);
  if (!dispatcher) return CMDRES_NOT_HANDLED;
  CommandState* state = dispatcher->find(code & 0xFFFF);
  if (!state) return CMDRES_NOT_HANDLED;
  const HRESULT hr = dispatcher->TransferProperty(state, code, mode, reinterpret_cast<ULONG_PTR*>(value));
  return (hr < 0 || hr == 0 || hr == CMDRES_NOT_HANDLED) ? hr : CMDRES_NOT_HANDLED;
}

HRESULT ViewEventSink::Execute(const GUID* group, DWORD command, DWORD flags, IDataPump* sender) {
  if (m_control) {
    const HRESULT hr = m_control->OnCommand(reinterpret_cast<ULONG_PTR>(group), command, flags,
                                            reinterpret_cast<ULONG_PTR>(sender));
    if (hr == 0 || hr == 1 || hr == 2) return hr;
  }
  QCmdDispatcher* dispatcher = _TxGetCmdDispatcher(m_application, 0);
  if (!dispatcher) return CMDRES_NOT_HANDLED;
  CommandState* state = dispatcher->find(command);
  if (!state) return CMDRES_NOT_HANDLED;
  return dispatcher->Execute(state->handler(), group, command, flags, sender);
}

HRESULT ViewEventSink::QueryStatus(const GUID* group, DWORD* status) {
  if (group && *group == QAL_LOCAL_HOTKEYS) {
    if (status) *status = 5;
    return S_OK;
  }
  return CMDRES_OTHER_GROUP;
}

// ---- View events ----

HRESULT ViewEventSink::OnEvent(IUnknown*, DWORD eventId, ULONG_PTR first, ULONG_PTR second) {
  ComPtr<IViewEvent> alive;
  HRESULT local = CMDRES_NOT_HANDLED;
  switch (eventId) {
    case 769:
      if (m_view) m_view->UpdateView();
      break;
    case 776: {
      ComPtr<IDispatch> view, zoom;
      if (m_view && SUCCEEDED(m_view->GetAutomationView(view.put())) && view &&
          GetAutomationObject(view.get(), u"Zoom", zoom.put()) == S_OK) {
        LONG fit = 0, columns = 0;
        if (SUCCEEDED(GetAutomationLong(zoom.get(), u"PageFit", &fit)) && fit != 0)
          PutAutomationProperty(zoom.get(), u"PageFit", AutomationLong(fit));
        if (SUCCEEDED(GetAutomationLong(zoom.get(), u"PageColumns", &columns)) && columns == 2)
          PutAutomationProperty(zoom.get(), u"PageColumns", AutomationLong(2));
      }
      break;
    }
    case 777:
    case 778:
      local = scrollTracking(eventId == 777, second);
      break;
    case 783:
      if (m_shellControl) {
        // The control may hold the last references to the sink.
        alive = ComPtr<IViewEvent>(static_cast<IViewEvent*>(this));
        m_shellControl->SetViewEvent(nullptr);
        local = m_shellControl->SetActionTarget(nullptr);
      }
      break;
    case 791:
      if (m_tableTimer)
        local = m_tableTimer(m_view, m_shellControl, m_overlay, static_cast<UINT>(first));
      OnTipTimer(static_cast<UINT>(first));
      break;
  }
  if (local != CMDRES_NOT_HANDLED) return local;
  if (!m_control) return CMDRES_OTHER_GROUP;
  return shellAnswer(m_control->OnMessage(eventId, first, second));
}

HRESULT ViewEventSink::scrollTracking(bool horizontal, ULONG_PTR previous) {
  if (!m_shellControl || !m_geometry) return S_OK;
  ComPtr<IShellScrollBar> bar;
  if (horizontal)
    m_shellControl->GetHorzScrollBar(bar.put());
  else
    m_shellControl->GetVertScrollBar(bar.put());
  if (!bar) return S_OK;
  INT position = 0;
  bar->GetPosition(&position);
  bar->SetPosition(static_cast<INT>(previous));
  if (horizontal)
    m_geometry->ScrollTo(position, -1);
  else
    m_geometry->ScrollTo(-1, position);
  return S_OK;
}

HRESULT ViewEventSink::wheel(DWORD eventId, DWORD shift) {
  const bool up = eventId == VIEW_WHEEL_UP;
  if (!m_geometry) return CMDRES_NOT_HANDLED;
  if (shift & VIEW_CTRL) {
    const LONG zoom = m_geometry->GetZoom();
    return m_geometry->SetZoom(up ? zoom + 10 : zoom - 10);
  }
  const bool horizontal = (shift & VIEW_SHIFT) != 0;
  if (!horizontal && (shift & (VIEW_ALT | VIEW_SHIFT | VIEW_CTRL))) return CMDRES_NOT_HANDLED;
  if (!m_shellControl) return CMDRES_NOT_HANDLED;
  ComPtr<IShellScrollBar> bar;
  if (horizontal)
    m_shellControl->GetHorzScrollBar(bar.put());
  else
    m_shellControl->GetVertScrollBar(bar.put());
  if (!bar) return CMDRES_NOT_HANDLED;
  INT position = 0, change = 0;
  bar->GetPosition(&position);
  bar->GetSmallChange(&change);
  if (up) change = -change;
  LONG target = static_cast<LONG>(position) + change;
  if (target < 1) target = 0;
  return horizontal ? m_geometry->ScrollTo(target, -1) : m_geometry->ScrollTo(-1, target);
}

HRESULT ViewEventSink::MouseEvent(IUnknown*, DWORD eventId, INT button, BYTE shift, INT x, INT y) {
  POINT point{x, y};
  if (m_geometry) m_geometry->DeviceToDocument(&point, 1);
  if (eventId == VIEW_MOUSE_MOVE) {
    if (m_enterTable && m_leaveTable && m_view) {
      QViewHit hit{};
      if (SUCCEEDED(m_view->HitTest(point.x, point.y, &hit))) {
        ComPtr<IUnknown> table;
        if (hit.object && SUCCEEDED(hit.object->QueryInterface(IID_IQTableLayoutInfo, table.putVoid())) && table) {
          m_inTable = m_enterTable(m_view, m_shellControl, m_overlay, &hit, point.x, point.y) == S_OK ? 1 : 0;
        } else if (m_inTable) {
          m_leaveTable(m_view, m_shellControl, m_overlay, &hit);
          m_inTable = 0;
        }
      }
    }
    UpdateCursorAndTip(point.x, point.y, shift);
  } else if (eventId == VIEW_WHEEL_DOWN || eventId == VIEW_WHEEL_UP) {
    const HRESULT hr = wheel(eventId, shift);
    if (hr != CMDRES_NOT_HANDLED) return hr;
  }
  if (!m_control) return CMDRES_OTHER_GROUP;
  const DWORD code = eventId | (static_cast<DWORD>(button) & 0xFFFF) << 16;
  return shellAnswer(m_control->OnMouse(code, shift, point.x, point.y));
}

HRESULT ViewEventSink::KeyEvent(IUnknown*, DWORD eventId, WORD key, BYTE shift) {
  if (key == 17 && m_shellControl) {
    ComPtr<IShellMouse> mouse;
    if (SUCCEEDED(m_shellControl->GetMouse(mouse.put())) && mouse) {
      INT x = 0, y = 0;
      mouse->GetCursorX(&x);
      mouse->GetCursorY(&y);
      POINT point{x, y};
      if (m_geometry) m_geometry->DeviceToDocument(&point, 1);
      // The shift state of a Ctrl key-up no longer carries Ctrl.
      UpdateCursorAndTip(point.x, point.y, shift);
    }
  }
  if (!m_control) return CMDRES_OTHER_GROUP;
  return shellAnswer(m_control->OnKey(eventId, key, shift));
}

HRESULT ViewEventSink::CharEvent(IUnknown*, WCHAR character) {
  if (!m_control) return CMDRES_OTHER_GROUP;
  return shellAnswer(m_control->OnChar(character));
}

HRESULT ViewEventSink::PaintEvent(IUnknown*, HDC dc) { return paint(dc); }

HRESULT ViewEventSink::paint(HDC dc) {
  if (!m_geometry) return E_POINTER;
  QGpGraphics* graphics = nullptr;
  HRESULT hr = m_geometry->BeginPaint(dc, 0, &graphics);
  if (FAILED(hr)) return hr;
  if (!graphics) return E_FAIL;
  GpRect bounds{};
  QGpGetClipBoundsI(graphics, &bounds);
  QGpBrush* grey = nullptr;
  if (QGpCreateSolidFill(kViewBackground, &grey) == Ok && grey) {
    QGpFillRectangleI(graphics, grey, bounds.X, bounds.Y, bounds.Width, bounds.Height);
    QGpDeleteBrush(grey);
  }
  RECT clip{bounds.X, bounds.Y, bounds.X + bounds.Width, bounds.Y + bounds.Height};
  if (m_view) m_view->Paint(graphics, &clip);
  DWORD kind = 0;
  ComPtr<IUnknown> selection;
  ComPtr<IQVynSelection> vyn;
  if (m_view && SUCCEEDED(m_view->GetSelection(selection.put())) && selection &&
      SUCCEEDED(selection->QueryInterface(IID_IQVynSelection, vyn.putVoid())) && vyn)
    vyn->GetSelectionMode(&kind);
  const ULONG_PTR graphicsWord = reinterpret_cast<ULONG_PTR>(graphics);
  const ULONG_PTR clipWord = reinterpret_cast<ULONG_PTR>(&clip);
  if (kind == 0x10000 && m_control) {
    // Drawing-object marks only on the pages and inside the client area.
    const GpRect empty{0, 0, 0, 0};
    QGpRegion* pages = nullptr;
    if (QGpCreateRegionRectI(&empty, &pages) == Ok && pages) {
      const LONG count = m_view->GetPageCount();
      for (LONG i = 0; i < count; ++i) {
        QViewRect page{};
        if (FAILED(m_view->GetPageRect(i, &page, nullptr))) continue;
        const GpRect rect{page.x, page.y, page.width, page.height};
        QGpCombineRegionRectI(pages, &rect, CombineModeUnion);
      }
      QViewRect client{};
      m_geometry->GetClientRect(&client);
      const GpRect clientRect{client.x, client.y, client.width, client.height};
      QGpCombineRegionRectI(pages, &clientRect, CombineModeIntersect);
      QGpRegion* saved = nullptr;
      QGpGetClip(graphics, &saved);
      QGpSetClipRegion(graphics, pages, CombineModeReplace);
      m_control->NotifyFirst(graphicsWord, clipWord);
      if (saved) {
        QGpSetClipRegion(graphics, saved, CombineModeReplace);
        QGpDeleteRegion(saved);
      }
      QGpDeleteRegion(pages);
    }
  } else if (m_control) {
    m_control->OnPaint(graphicsWord, clipWord);
  }
  if (m_overlay) m_overlay->Draw(graphics);
  QGpDeleteGraphics(graphics);
  m_geometry->EndPaint(graphics);
  if (m_horzRuler) m_horzRuler->Invalidate(nullptr);
  if (m_vertRuler) m_vertRuler->Invalidate(nullptr);
  return S_OK;
}

// ---- Cursor and hyperlink tip ----

HRESULT ViewEventSink::cursorCode(LONG x, LONG y, DWORD shift, DWORD* code, IUnknown** hyperlinks) {
  if (hyperlinks) *hyperlinks = nullptr;
  ComPtr<IQUilHandlerTable> map;
  HRESULT hr = GetHitRegistry(m_control, map.put());
  if (FAILED(hr)) return hr;
  if (!map || !m_view) return E_FAIL;
  QViewHit hit{};
  if (FAILED(hr = m_view->HitTest(x, y, &hit))) return hr;
  if (hit.id == 0x10008) {
    ComPtr<IQVynFields> fields;
    if (SUCCEEDED(GetAppComponent(m_application, VYN_COMPONENT_FIELDS, IID_IQVynFields, fields.putVoid())) &&
        fields) {
      POINT point{x, y};
      LONG position = 0;
      ComPtr<IQVynDocument> document;
      if (SUCCEEDED(m_view->PointToPosition(&point, &position)) &&
          SUCCEEDED(m_view->QueryDocument(document.put())) &&
          SpanHolds(m_application, document.get(), position, 0, 5, hyperlinks))
        hit.id = 0x10030;
    }
  }
  QUilHitId id{};
  if (FAILED(hr = map->Invoke(&hit.id, shift, reinterpret_cast<ULONG_PTR>(&id)))) return hr;
  *code = id.id;
  return S_OK;
}

void ViewEventSink::hideTip() {
  if (m_tip.tip) m_tip.tip->Hide();
  m_tip.key = 0;
  if (m_tip.timer != kNoTimer) {
    ComPtr<IShellTimer> timer;
    if (m_tip.control && SUCCEEDED(m_tip.control->QueryInterface(IID_IShellTimer, timer.putVoid())) && timer) {
      UINT id = m_tip.timer;
      timer->KillTimer(&id);
    }
    m_tip.timer = kNoTimer;
  }
}

std::u16string HyperlinkTipText(IDispatch* hyperlink) {
  std::u16string text;
  auto read = [&](const OLECHAR* name) {
    BSTR value = nullptr;
    std::u16string result;
    if (SUCCEEDED(GetAutomationText(hyperlink, name, &value)) && value) result.assign(value, SysStringLen(value));
    SysFreeString(value);
    return result;
  };
  text = read(u"ScreenTip");
  if (text.empty()) text = read(u"Address");
  if (text.empty()) {
    text = read(u"SubAddress");
    if (!text.empty() && text[0] == u'_') text = kCurrentDocument;
  }
  text += u"\n";
  text += kTipInstruction;
  return text;
}

void ViewEventSink::UpdateCursorAndTip(LONG x, LONG y, DWORD shift) {
  DWORD code = 0;
  ComPtr<IUnknown> hyperlinks;
  const bool buttonsFree = (shift & VIEW_BUTTONS) == 0;
  if (FAILED(cursorCode(x, y, shift, &code, buttonsFree ? hyperlinks.put() : nullptr))) {
    hideTip();
    return;
  }
  const DWORD kind = code & 0xFFFF;
  const DWORD area = code >> 16;
  if ((kind == 0 || kind == 1 || kind == 17) && m_view) {
    POINT point{x, y};
    LONG position = 0;
    QCharacterBox box{};
    if (SUCCEEDED(m_view->PointToPosition(&point, &position)) &&
        SUCCEEDED(m_view->GetCharacterBox(position, -1, VYN_BOX_BEFORE, &box)) && (box.flags & 1))
      code = (area << 16) | kind | 0x8000;
  }
  ComPtr<IDispatch> links;
  if (kind == 48 && hyperlinks) hyperlinks->QueryInterface(IID_IDispatch, links.putVoid());
  if (kind == 48 && links) {
    ComPtr<IDispatch> link, range;
    LONG key = 0;
    if (SUCCEEDED(GetAutomationItem(links.get(), AutomationLong(1), link.put())) && link &&
        GetAutomationObject(link.get(), u"Range", range.put()) == S_OK &&
        SUCCEEDED(GetAutomationLong(range.get(), u"Start", &key)) && key != m_tip.key) {
      if (m_tip.tip) {
        m_tip.tip->Clear();
        INT length = 0;
        m_tip.tip->GetTextLength(&length);
        ComPtr<IShellToolTipRange> text;
        if (SUCCEEDED(m_tip.tip->GetRange(0, length, text.put())) && text)
          text->SetText(HyperlinkTipText(link.get()).c_str());
      }
      POINT at{x, y};
      POINT point{x, y};
      LONG position = 0;
      QCharacterBox box{};
      if (SUCCEEDED(m_view->PointToPosition(&point, &position)) &&
          SUCCEEDED(m_view->GetCharacterBox(position, -1, VYN_BOX_BEFORE, &box)))
        at = POINT{box.x, box.y};
      if (m_geometry) m_geometry->DocumentToDevice(&at, 1);
      POINT screen = at;
      if (m_shellControl) m_shellControl->ClientToScreen(&at, &screen);
      hideTip();
      if (key != 0) {
        m_tip.key = key;
        m_tip.x = screen.x;
        m_tip.y = screen.y;
        ComPtr<IShellTimer> timer;
        if (m_tip.control && SUCCEEDED(m_tip.control->QueryInterface(IID_IShellTimer, timer.putVoid())) && timer) {
          UINT id = 0;
          if (timer->SetTimer(&id, kTipDelay) == S_OK) m_tip.timer = id;
        }
      }
    }
    if (!(shift & VIEW_CTRL)) code = (area << 16) | 8;
  } else {
    hideTip();
  }
  if (area != 1) hideTip();
  applyCursor(code);
}

HRESULT ViewEventSink::applyCursor(DWORD code) {
  if (code == m_lastCursor) return S_OK;
  m_lastCursor = code;
  ComPtr<IQUilHandlerTable> map;
  HRESULT hr = GetHitRegistry(m_control, map.put());
  if (FAILED(hr) || !map) return 1;
  DWORD cursor = 0;
  if ((code & 0x8000) && (code >> 16) == 1)
    cursor = 25;
  else if (FAILED(map->GetValue(code, &cursor)))
    return 1;
  if (!m_shellControl) return E_POINTER;
  ComPtr<IShellMouse> mouse;
  if (FAILED(hr = m_shellControl->GetMouse(mouse.put())) || !mouse) return FAILED(hr) ? hr : E_FAIL;
  return mouse->SetCursor(static_cast<INT>(cursor));
}

void ViewEventSink::OnTipTimer(UINT timerId) {
  if (m_tip.timer == kNoTimer || timerId != m_tip.timer) return;
  if (m_tip.tip) m_tip.tip->Show(m_tip.x, m_tip.y);
  ComPtr<IShellTimer> timer;
  if (m_tip.control && SUCCEEDED(m_tip.control->QueryInterface(IID_IShellTimer, timer.putVoid())) && timer) {
    UINT id = m_tip.timer;
    timer->KillTimer(&id);
  }
  m_tip.timer = kNoTimer;
}

// ---- Connection ----

void ViewEventSink::loadTableTools() {
  HMODULE module = _Xloadlibrary(TableToolsLibraryName().c_str(), 0);
  if (!module) return;
  FARPROC entry = nullptr;
  if (_Xgetprocaddr(module, u"_OnEnterTable", &entry) && entry)
    m_enterTable = reinterpret_cast<OnEnterTableHook>(entry);
  entry = nullptr;
  if (_Xgetprocaddr(module, u"_OnLeaveTable", &entry) && entry)
    m_leaveTable = reinterpret_cast<OnLeaveTableHook>(entry);
  entry = nullptr;
  if (_Xgetprocaddr(module, u"_OnTableTimer", &entry) && entry)
    m_tableTimer = reinterpret_cast<OnTableTimerHook>(entry);
}

namespace {

HRESULT findRuler(IROShellViews* views, const OLECHAR* name, IShellControlHost** ruler) {
  *ruler = nullptr;
  ComPtr<IShellBaseCtrl> item;
  const INT index = views->IndexOfName(name);
  if (index < 0) return E_UNEXPECTED;
  HRESULT hr = views->GetItem(index, item.put());
  if (FAILED(hr)) return hr;
  if (!item) return E_FAIL;
  hr = item->QueryInterface(IID_IShellControlHost, reinterpret_cast<void**>(ruler));
  if (FAILED(hr)) return hr;
  borrow(*ruler);
  return S_OK;
}

}  // namespace

HRESULT ViewEventSink::Connect(IQView* view) {
  if (!view) return E_INVALIDARG;
  IShellControlHost* control = nullptr;
  HRESULT hr = view->GetHostControl(&control);
  if (FAILED(hr)) return hr;
  if (!control) return E_ACCESSDENIED;
  m_shellControl = borrow(control);
  m_view = view;
  IUnknown* application = nullptr;
  if (SUCCEEDED(view->QueryApplication(&application))) m_application = borrow(application);
  IShellApplication* shell = nullptr;
  if (SUCCEEDED(view->GetShellApplication(&shell))) m_shell = borrow(shell);
  IQViewGeometry* geometry = nullptr;
  if (SUCCEEDED(view->GetGeometry(&geometry))) m_geometry = borrow(geometry);
  if (FAILED(hr = view->GetInterfaceControl(&m_control))) return hr;

  if (FAILED(hr = m_shellControl->SetViewEvent(this))) return hr;
  if (FAILED(hr = m_shellControl->SetActionTarget(this))) {
    m_shellControl->SetViewEvent(nullptr);
    return hr;
  }
  // From here a failure takes the sink off the control again, so that no
  // half-connected sink paints without its rulers.
  auto undo = [this](HRESULT failure) {
    m_shellControl->SetViewEvent(nullptr);
    m_shellControl->SetActionTarget(nullptr);
    m_horzRuler = m_vertRuler = nullptr;
    return failure;
  };
  ComPtr<IShellBaseCtrl> parent;
  if (FAILED(hr = m_shellControl->GetParentShellCtrl(parent.put()))) return undo(hr);
  if (!parent) return undo(E_FAIL);
  ComPtr<IShellWindow> window;
  ComPtr<IShellDocumentFormViews> form;
  if (FAILED(hr = parent->QueryInterface(IID_IShellWindow, window.putVoid()))) return undo(hr);
  if (FAILED(hr = parent->QueryInterface(IID_IShellDocumentFormViews, form.putVoid()))) return undo(hr);
  ComPtr<IROShellViews> controls;
  if (FAILED(hr = form->GetViews(controls.put()))) return undo(hr);
  if (!controls) return undo(E_FAIL);
  if (FAILED(hr = findRuler(controls.get(), u"Horz_Ruler", &m_horzRuler))) return undo(hr);
  if (FAILED(hr = findRuler(controls.get(), u"Vert_Ruler", &m_vertRuler))) return undo(hr);
  if (FAILED(hr = ConnectViewDropTarget(view, m_control, m_shellControl))) return undo(hr);

  IQViewOverlay* overlay = nullptr;
  if (SUCCEEDED(view->QueryViewService(IID_IQViewOverlay, reinterpret_cast<void**>(&overlay))))
    m_overlay = borrow(overlay);
  loadTableTools();
  if (m_shell) m_shell->QueryInterface(IID_IShellToolTip, reinterpret_cast<void**>(&m_tip.tip));
  m_tip.control = m_shellControl;
  m_tip.control->AddRef();
  return S_OK;
}

HRESULT _TxConnectViewEvent(IUnknown* view, IActionTarget** target) {
  if (!view || !target) return E_INVALIDARG;
  ComPtr<IQView> coreView;
  HRESULT hr = view->QueryInterface(IID_IQView, coreView.putVoid());
  if (FAILED(hr)) return hr;
  auto* sink = new (std::nothrow) ViewEventSink;
  if (!sink) return E_OUTOFMEMORY;
  hr = sink->Connect(coreView.get());
  if (SUCCEEDED(hr)) hr = sink->QueryInterface(IID_IActionTarget, reinterpret_cast<void**>(target));
  sink->Release();
  return hr;
}

HRESULT _TxDisconnectViewEvent(IUnknown* view) {
  if (!view) return E_INVALIDARG;
  ComPtr<IQView> coreView;
  HRESULT hr = view->QueryInterface(IID_IQView, coreView.putVoid());
  if (FAILED(hr)) return hr;
  ComPtr<IShellControlHost> control;
  if (FAILED(hr = coreView->GetHostControl(control.put()))) return hr;
  if (!control) return E_ACCESSDENIED;
  // The drop target goes with the sink: it must not outlive the view.
  DisconnectViewDropTarget(control.get());
  const HRESULT first = control->SetViewEvent(nullptr);
  const HRESULT second = control->SetActionTarget(nullptr);
  return FAILED(first) ? first : (FAILED(second) ? second : S_OK);
}
