#include "writer/ui/selection_tools/view_drop_tracker.h"

#include <cmath>
#include <new>

#include "graphics/qgdi.h"
#include "platform/base/com_ptr.h"
#include "platform/base/sync.h"
#include "platform/user/clipboard.h"
#include "platform/user/data_object.h"
#include "writer/ui/automation_call.h"
#include "writer/ui/live_objects.h"
#include "writer/ui/selection_tools/text_positions.h"

using platform::ComPtr;

namespace {

constexpr DWORD kCopyKey = 8;  // MK_CONTROL
constexpr OLECHAR kDragPopupMenu[] = u"Drag Popup Menu";

// Keeps the pointer and drops the reference that came with it: the object
// lives as long as the view that handed it out.
template <typename T>
T* borrowed(T* object) {
  if (object) object->Release();
  return object;
}

}  // namespace

DWORD AutoScrollInterval(LONG distance) {
  const auto interval = static_cast<DWORD>(static_cast<LONG>(distance * 0.002105263 * 500.0));
  if (interval < kAutoScrollFastest || interval > kAutoScrollInterval) return kAutoScrollFastest;
  return interval;
}

HRESULT CanPasteData(IUnknown* application, IDataObject* data) {
  if (application) {
    ComPtr<IQVynPasteCheck> check;
    if (SUCCEEDED(application->QueryInterface(IID_IQVynPasteCheck, check.putVoid())) && check)
      return check->CanPaste(data);
  }
  if (!data) return E_FAIL;
  for (UINT format : {CF_UNICODETEXT, CF_TEXT}) {
    FORMATETC wanted{static_cast<CLIPFORMAT>(format), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL | TYMED_ISTREAM};
    if (data->QueryGetData(&wanted) == S_OK) return S_OK;
  }
  return DV_E_FORMATETC;
}

ViewDropTracker::ViewDropTracker(IQView* view) : m_clock([] { return GetTickCount(); }), m_view(view) {
  ++vynuiLiveObjects();
  IQView* events = nullptr;
  if (view && SUCCEEDED(view->QueryInterface(IID_IQAppEvents, reinterpret_cast<void**>(&events))))
    m_events = borrowed(events);
}

ViewDropTracker::~ViewDropTracker() {
  if (m_scrollWindow) m_scrollWindow->Release();
  --vynuiLiveObjects();
}

HRESULT ViewDropTracker::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (iid != IID_IUnknown && iid != IID_IQViewDropTracker) return E_NOINTERFACE;
  *out = static_cast<IQViewDropTracker*>(this);
  AddRef();
  return S_OK;
}

ULONG ViewDropTracker::Release() {
  const ULONG left = --m_refs;
  if (left == 0) delete this;
  return left;
}

void ViewDropTracker::autoScrollCheck() {
  if (!m_callbackGeometry || !m_mouse) return;
  const DWORD now = m_clock();
  if (now - m_lastCheck < m_scrollInterval) return;
  m_lastCheck = now;
  QViewRect client{};
  if (FAILED(m_callbackGeometry->GetClientRect(&client))) return;
  INT x = 0, y = 0;
  m_mouse->GetCursorX(&x);
  m_mouse->GetCursorY(&y);
  POINT point{x, y};
  m_callbackGeometry->DeviceToDocument(&point, 1);
  // Up, down, left, right: the first edge the pointer is near decides.
  const LONG distances[4] = {point.y - client.y, client.y + client.height - point.y, point.x - client.x,
                             client.x + client.width - point.x};
  int direction = -1;
  for (int i = 0; i < 4; ++i)
    if (distances[i] <= kAutoScrollZone) {
      direction = i;
      break;
    }
  if (direction < 0) {
    m_hoverStart = 0;
    return;
  }
  m_scrollInterval = AutoScrollInterval(distances[direction]);
  if (m_hoverStart == 0) m_hoverStart = now;
  if (now - m_hoverStart > kAutoScrollHold && m_scrollWindow) {
    // SmallScroll(Down, Up, ToRight, ToLeft).
    const LONG down = direction == 1, up = direction == 0, right = direction == 3, left = direction == 2;
    CallAutomationLongs(m_scrollWindow, u"SmallScroll", {down, up, right, left});
  }
}

DWORD ViewDropTracker::effectFor(DWORD keys, DWORD effect) const {
  DWORD result = effect & DROPEFFECT_SCROLL;
  if (keys & kCopyKey)
    result |= effect & DROPEFFECT_COPY;
  else
    result |= effect & DROPEFFECT_MOVE;
  return result;
}

HRESULT ViewDropTracker::DragEnter(IDataObject* data, DWORD keys, LONG x, LONG y, DWORD* effect) {
  if (!effect) return E_POINTER;
  autoScrollCheck();
  TrackPosition(x, y, 0);
  *effect = effectFor(keys, *effect);
  m_accepted = 1;
  m_rightButton = keys & MK_RBUTTON;
  if ((*effect & (DROPEFFECT_COPY | DROPEFFECT_MOVE)) && FAILED(CanAccept(data))) {
    *effect &= DROPEFFECT_SCROLL;
    m_accepted = 0;
  }
  return S_OK;
}

HRESULT ViewDropTracker::DragOver(DWORD keys, LONG x, LONG y, DWORD* effect) {
  if (!effect) return E_POINTER;
  autoScrollCheck();
  TrackPosition(x, y, 0);
  *effect = effectFor(keys, *effect);
  if (!m_accepted) *effect &= DROPEFFECT_SCROLL;
  return S_OK;
}

HRESULT ViewDropTracker::DragLeave() {
  ClearFeedback();
  m_accepted = 0;
  return S_OK;
}

HRESULT ViewDropTracker::Drop(IDataObject* data, DWORD keys, LONG x, LONG y, DWORD* effect) {
  if (!effect) return E_POINTER;
  autoScrollCheck();
  TrackPosition(x, y, 0);
  *effect = effectFor(keys, *effect);
  if (!m_accepted) *effect &= DROPEFFECT_SCROLL;
  if (!(*effect & (DROPEFFECT_COPY | DROPEFFECT_MOVE))) return S_OK;
  if (m_rightButton) ShowDropMenu(x, y, *effect);
  if (FAILED(DoDrop(data, (*effect & DROPEFFECT_COPY) ? TRUE : FALSE, x, y))) *effect &= DROPEFFECT_SCROLL;
  return S_OK;
}

HRESULT ViewDropTracker::TrackPosition(LONG x, LONG y, ULONG_PTR) {
  if (!m_view) return E_POINTER;
  if (!m_geometry) {
    IQViewGeometry* geometry = nullptr;
    if (FAILED(m_view->GetGeometry(&geometry)) || !geometry) return S_OK;
    m_geometry = borrowed(geometry);
    POINT corners[2] = {{0, 0}, {1, 1}};
    m_geometry->DeviceToDocument(corners, 2);
    m_pixelWidth = static_cast<float>(std::abs(corners[1].x - corners[0].x));
    m_pixelHeight = static_cast<float>(std::abs(corners[1].y - corners[0].y));
    // The auto-scroll's callback: geometry, mouse and scroll window.
    m_callbackGeometry = m_geometry;
    ComPtr<IShellControlHost> host;
    IShellMouse* mouse = nullptr;
    if (SUCCEEDED(m_view->GetHostControl(host.put())) && host && SUCCEEDED(host->GetMouse(&mouse)))
      m_mouse = borrowed(mouse);
    ComPtr<IDispatch> automationView;
    if (SUCCEEDED(m_view->GetAutomationView(automationView.put())) && automationView) {
      if (GetAutomationObject(automationView.get(), u"Window", &m_scrollWindow) != S_OK || !m_scrollWindow)
        m_scrollWindow = automationView.detach();
    }
  }
  POINT point{x, y};
  m_geometry->DeviceToDocument(&point, 1);
  if (!m_events) return E_POINTER;
  LONG position = 0;
  HRESULT hr = m_events->PointToPosition(&point, &position);
  if (FAILED(hr)) return hr;
  QCharacterBox box{};
  if (FAILED(hr = m_events->GetCharacterBox(position, -1, kBoxBefore, &box))) return hr;
  const LONG d = box.height;
  switch (box.orientation) {
    case 0:
    case 2:
      m_lineStart = POINT{box.x, box.y + box.baseline};
      m_lineEnd = POINT{box.x, box.y + box.baseline + d};
      break;
    case 1:
      m_lineStart = POINT{box.x - d - box.baseline, box.y};
      m_lineEnd = POINT{box.x - box.baseline, box.y};
      break;
    case 3:
      m_lineStart = POINT{box.x + box.baseline, box.y};
      m_lineEnd = POINT{box.x + box.baseline + d, box.y};
      break;
    default:
      break;  // an unknown orientation keeps the previous line
  }
  m_lineLength = d;
  m_shown = 1;
  m_oddOrientation = box.orientation & 1;
  QViewRect rect{m_lineStart.x, m_lineStart.y, 0, 0};
  if (m_oddOrientation) {
    rect.width = d;
    rect.height = static_cast<LONG>(2 * m_pixelHeight);
  } else {
    rect.width = static_cast<LONG>(2 * m_pixelWidth);
    rect.height = d;
  }
  m_geometry->InvalidateRect(rect.x, rect.y, rect.width, rect.height);
  m_geometry->InvalidateRect(m_invalid.x, m_invalid.y, m_invalid.width, m_invalid.height);
  m_invalid = rect;
  return S_OK;
}

HRESULT ViewDropTracker::DrawFeedback(QGpObject* graphics) {
  if (!m_shown || !graphics) return S_OK;
  QGpMatrix* matrix = nullptr;
  if (QGpCreateMatrix(&matrix) != Ok) return E_FAIL;
  REAL elements[6] = {1, 0, 0, 1, 0, 0};
  QGpGetWorldTransform(graphics, matrix);
  QGpGetMatrixElements(matrix, elements);
  QGpDeleteMatrix(matrix);
  // About two device pixels across the line at any zoom.
  const float across = m_oddOrientation ? m_pixelWidth : m_pixelHeight;
  const double scale = m_oddOrientation ? std::sqrt(elements[0] * elements[0] + elements[1] * elements[1])
                                        : std::sqrt(elements[2] * elements[2] + elements[3] * elements[3]);
  const auto width = static_cast<REAL>(scale > 0 ? 2 * across / scale : 2 * across);
  QGpPen* pen = nullptr;
  if (QGpCreatePen1(0xFF000000, width, UnitWorld, &pen) != Ok) return E_FAIL;
  const REAL dashes[2] = {0.5f, 0.5f};
  QGpSetPenDashArray(pen, dashes, 2);
  QGpDrawLineI(graphics, pen, m_lineStart.x, m_lineStart.y, m_lineEnd.x, m_lineEnd.y);
  // White dashes between the black ones show on any background.
  QGpSetPenDashOffset(pen, 0.5f);
  QGpSetPenColor(pen, 0xFFFFFFFF);
  QGpDrawLineI(graphics, pen, m_lineStart.x, m_lineStart.y, m_lineEnd.x, m_lineEnd.y);
  QGpDeletePen(pen);
  return S_OK;
}

HRESULT ViewDropTracker::ClearFeedback() {
  m_shown = 0;
  if (m_geometry) m_geometry->InvalidateRect(m_invalid.x, m_invalid.y, m_invalid.width, m_invalid.height);
  m_invalid.width = m_invalid.height = 0;
  return S_OK;
}

HRESULT ViewDropTracker::CanAccept(IDataObject* data) {
  if (!m_view) return E_POINTER;
  ComPtr<IUnknown> application;
  HRESULT hr = m_view->QueryApplication(application.put());
  if (FAILED(hr)) return hr;
  return CanPasteData(application.get(), data);
}

HRESULT ViewDropTracker::DoDrop(IDataObject* data, BOOL copy, LONG x, LONG y) {
  if (!m_view || !m_events) return E_POINTER;
  ComPtr<IUnknown> object;
  HRESULT hr = m_view->GetSelection(object.put());
  if (FAILED(hr)) return hr;
  if (!object) return E_FAIL;
  ComPtr<IQVynSelection> selection;
  if (FAILED(hr = object->QueryInterface(IID_IQVynSelection, selection.putVoid()))) return hr;
  POINT point{x, y};
  if (m_geometry && FAILED(hr = m_geometry->DeviceToDocument(&point, 1))) return hr;
  LONG position = 0;
  if (FAILED(hr = m_events->PointToPosition(&point, &position))) return hr;
  return selection->Drop(position, copy, data);
}

HRESULT ViewDropTracker::ShowDropMenu(LONG, LONG, DWORD) {
  if (!m_view) return E_POINTER;
  ComPtr<IShellApplication> shell;
  HRESULT hr = m_view->GetShellApplication(shell.put());
  if (FAILED(hr) || !shell) return S_OK;
  ComPtr<IShellMainForm> form;
  if (FAILED(shell->GetMainFormInterface(form.put())) || !form) return S_OK;
  ComPtr<IShellMainFormCommandBars> barsOwner;
  if (FAILED(form->QueryInterface(IID_IShellMainForm, barsOwner.putVoid())) || !barsOwner) return S_OK;
  ComPtr<IDispatch> bars;
  if (FAILED(barsOwner->GetCommandBars(bars.put())) || !bars) return S_OK;
  VARIANT name;
  VariantInit(&name);
  name.vt = VT_BSTR;
  name.bstrVal = SysAllocString(kDragPopupMenu);
  ComPtr<IDispatch> bar;
  hr = GetAutomationItem(bars.get(), name, bar.put());
  VariantClear(&name);
  if (FAILED(hr) || !bar) return S_OK;
  // Empty positions put the popup at the mouse.
  VARIANT at[2];
  VariantInit(&at[0]);
  VariantInit(&at[1]);
  CallAutomationMethod(bar.get(), u"ShowPopup", at, 2, nullptr, nullptr, 0, nullptr);
  return S_OK;
}
