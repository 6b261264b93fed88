#include "writer/ui/selection_tools/selection_drag.h"

#include <new>

#include "platform/base/com_ptr.h"
#include "platform/user/data_object.h"
#include "writer/ui/editing_keys.h"
#include "writer/ui/live_objects.h"
#include "writer/ui/selection_tools/text_positions.h"

using platform::ComPtr;

DropSource::DropSource(DWORD button) : m_button(button) { ++vynuiLiveObjects(); }

DropSource::~DropSource() { --vynuiLiveObjects(); }

HRESULT DropSource::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (iid != IID_IUnknown && iid != IID_IDropSource) return E_NOINTERFACE;
  *out = static_cast<IDropSource*>(this);
  AddRef();
  return S_OK;
}

ULONG DropSource::Release() {
  const ULONG left = --m_refs;
  if (left == 0) delete this;
  return left;
}

HRESULT DropSource::QueryContinueDrag(BOOL escapePressed, DWORD keyState) {
  constexpr DWORD kCtrl = 8;
  constexpr DWORD kAlt = 0x20;
  if (escapePressed && !(keyState & (kCtrl | kAlt))) return DRAGDROP_S_CANCEL;
  // A drag follows the button that started it, so a right-button drag runs
  // until the right button is let go.
  return (keyState & m_button) ? S_OK : DRAGDROP_S_DROP;
}

HRESULT DropSource::GiveFeedback(DWORD effect) {
  return SetsOwnCursor(effect) ? S_OK : DRAGDROP_S_USEDEFAULTCURSORS;
}

HRESULT DropSource::SetsOwnCursor(DWORD) { return 0; }

HRESULT CreateSelectionDataObject(IQVynSelection* selection, IDataObject** data) {
  if (!data) return E_POINTER;
  *data = nullptr;
  if (!selection) return E_POINTER;
  ComPtr<IDataObject> made;
  HRESULT hr = platform::createDataObject({}, made.put());
  if (FAILED(hr)) return hr;
  hr = selection->BeginDrag(made.get());
  if (FAILED(hr)) return hr;
  *data = made.detach();
  return hr;
}

namespace {

// Runs the drag loop over the selection's data object; effect receives the
// drop's effect.
HRESULT runDragLoop(const ViewBinding& view, DWORD button, DWORD* effect) {
  *effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
  if (!view.shellControl || !view.vynSelection) return E_POINTER;
  ComPtr<IShellDragDrop> dragDrop;
  HRESULT hr = view.shellControl->QueryInterface(IID_IShellDragDrop, dragDrop.putVoid());
  if (FAILED(hr)) return hr;
  ComPtr<IDataObject> data;
  hr = CreateSelectionDataObject(view.vynSelection, data.put());
  if (FAILED(hr)) return hr;
  auto* source = new (std::nothrow) DropSource(button);
  if (!source) return E_OUTOFMEMORY;
  hr = dragDrop->DoDragDrop(data.get(), source, DROPEFFECT_COPY | DROPEFFECT_MOVE, effect);
  source->Release();
  return hr;
}

}  // namespace

HRESULT DragSelection(const ViewBinding& view, DWORD button) {
  HRESULT hr = S_OK;
  DWORD effect = 0;
  {
    UndoStepScope step(&hr, kMoveStepName);
    hr = step.Begin(view.document);
    if (FAILED(hr)) return hr;
    hr = runDragLoop(view, button, &effect);
    if (FAILED(hr)) return hr;
    if (effect & (DROPEFFECT_COPY | DROPEFFECT_MOVE)) {
      hr = view.vynSelection->EndDrag((effect & DROPEFFECT_MOVE) ? TRUE : FALSE);
      if (SUCCEEDED(hr) && (effect & DROPEFFECT_COPY)) step.setName(kCopyStepName);
      return hr;
    }
    // Nothing was dropped: the step goes, and the selection forgets its
    // drag source.
    view.vynSelection->EndDrag(FALSE);
    hr = E_FAIL;
  }
  // The caret goes where the pointer was let go.
  if (!view.shellControl) return E_POINTER;
  ComPtr<IShellMouse> mouse;
  HRESULT result = view.shellControl->GetMouse(mouse.put());
  if (FAILED(result)) return result;
  if (!mouse) return E_FAIL;
  INT x = 0, y = 0;
  mouse->GetCursorX(&x);
  mouse->GetCursorY(&y);
  POINT point{x, y};
  if (view.geometry) view.geometry->DeviceToDocument(&point, 1);
  QCaretLocation record{};
  if (FAILED(result = MapPointToRecord(view, point.x, point.y, &record))) return result;
  if (FAILED(result = SetSelectionRange(view, record.position, record.position))) return result;
  return view.vynSelection->SetCaretLocation(&record);
}

HRESULT DragInlineObject(const ViewBinding& view, DWORD button) {
  HRESULT hr = S_OK;
  UndoStepScope step(&hr, kObjectMoveStepName);
  hr = step.Begin(view.document);
  if (FAILED(hr)) return hr;
  DWORD effect = 0;
  hr = runDragLoop(view, button, &effect);
  if (FAILED(hr)) return hr;
  if (effect & (DROPEFFECT_COPY | DROPEFFECT_MOVE))
    hr = view.vynSelection->EndDrag((effect & DROPEFFECT_MOVE) ? TRUE : FALSE);
  return hr;
}
