#include "writer/ui/selection_tools/view_drop_target.h"

#include <new>

#include "platform/base/com_ptr.h"

using platform::ComPtr;

ViewDropTarget::~ViewDropTarget() {
  if (m_inner) m_inner->Release();
  if (m_caret) m_caret->Release();
}

HRESULT ViewDropTarget::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (iid == IID_IUnknown || iid == IID_IDropTarget) {
    *out = static_cast<IDropTarget*>(this);
  } else if (iid == IID_IQUilTool) {
    *out = static_cast<IQUilDispatchTarget*>(this);
  } else if (iid == IID_IQUilHandler || iid == IID_IQHookMsgHandler) {
    *out = static_cast<IQHookMsgHandler*>(this);
  } else {
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

void ViewDropTarget::setInner(IQViewDropTracker* inner) {
  if (inner) inner->AddRef();
  if (m_inner) m_inner->Release();
  m_inner = inner;
}

HRESULT ViewDropTarget::OnPaint(ULONG_PTR graphics, ULONG_PTR) {
  if (!m_inner) return CMDRES_NOT_HANDLED;
  return m_inner->DrawFeedback(reinterpret_cast<QGpObject*>(graphics));
}

void ViewDropTarget::showCaret(bool visible) {
  if (!m_caret && !visible && m_bound.view) {
    ComPtr<IShellControlHost> host;
    if (SUCCEEDED(m_bound.view->GetHostControl(host.put())) && host)
      host->QueryInterface(IID_IShellCaret, reinterpret_cast<void**>(&m_caret));
  }
  if (m_caret) m_caret->SetCaretVisible(visible ? VARIANT_TRUE : VARIANT_FALSE);
}

HRESULT ViewDropTarget::DragEnter(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) {
  if (!effect) return E_POINTER;
  showCaret(false);
  // A capture that cannot be had does not stop the drag.
  BeginTracking(true);
  if (!m_inner) {
    *effect = DROPEFFECT_NONE;
    return S_OK;
  }
  return m_inner->DragEnter(data, keys, point.x, point.y, effect);
}

HRESULT ViewDropTarget::DragOver(DWORD keys, POINTL point, DWORD* effect) {
  if (!effect) return E_POINTER;
  if (!m_inner) {
    *effect = DROPEFFECT_NONE;
    return S_OK;
  }
  return m_inner->DragOver(keys, point.x, point.y, effect);
}

HRESULT ViewDropTarget::DragLeave() {
  showCaret(true);
  const HRESULT hr = m_inner ? m_inner->DragLeave() : S_OK;
  EndTracking(1);
  return hr;
}

HRESULT ViewDropTarget::Drop(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) {
  if (!effect) return E_POINTER;
  showCaret(true);
  HRESULT hr = S_OK;
  if (m_inner)
    hr = m_inner->Drop(data, keys, point.x, point.y, effect);
  else
    *effect = DROPEFFECT_NONE;
  EndTracking(1);
  return hr;
}

HRESULT CreateViewDropTarget(IQUilControl* control, IQViewDropTracker* inner, ViewDropTarget** target) {
  if (!target) return E_POINTER;
  *target = nullptr;
  auto* created = new (std::nothrow) ViewDropTarget;
  if (!created) return E_OUTOFMEMORY;
  created->Bind(control);
  created->setInner(inner);
  *target = created;
  return inner ? S_OK : E_INVALIDARG;
}

HRESULT ConnectViewDropTarget(IQView* view, IQUilControl* control, IShellControlHost* shellControl) {
  if (!view || !control || !shellControl) return E_POINTER;
  ComPtr<IShellDragDrop> dragDrop;
  if (FAILED(shellControl->QueryInterface(IID_IShellDragDrop, dragDrop.putVoid())) || !dragDrop) return S_FALSE;
  auto* tracker = new (std::nothrow) ViewDropTracker(view);
  if (!tracker) return E_OUTOFMEMORY;
  ViewDropTarget* target = nullptr;
  HRESULT hr = CreateViewDropTarget(control, tracker, &target);
  tracker->Release();
  if (FAILED(hr)) {
    if (target) target->Release();
    return hr;
  }
  hr = dragDrop->SetDropTarget(target->dropTarget());
  target->Release();
  return hr;
}

HRESULT DisconnectViewDropTarget(IShellControlHost* shellControl) {
  if (!shellControl) return E_POINTER;
  ComPtr<IShellDragDrop> dragDrop;
  if (FAILED(shellControl->QueryInterface(IID_IShellDragDrop, dragDrop.putVoid())) || !dragDrop) return S_FALSE;
  return dragDrop->SetDropTarget(nullptr);
}
