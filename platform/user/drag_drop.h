#pragma once

// Drag and drop between the program's own windows: drop targets registered
// per window, and DoDragDrop's modal loop that follows the pointer and keys,
// asks the source whether to go on (QueryContinueDrag) at each change and for
// feedback (GiveFeedback) after each DragOver. The loop takes its steps from
// the thread's input; a test may script them instead.

#include <vector>

#include "platform/base/unknown.h"
#include "platform/user/window.h"

// The data being dragged; the drag loop only hands it on.
struct IDataObject;

constexpr DWORD DROPEFFECT_NONE = 0;
constexpr DWORD DROPEFFECT_COPY = 1;
constexpr DWORD DROPEFFECT_MOVE = 2;
constexpr DWORD DROPEFFECT_LINK = 4;
constexpr DWORD DROPEFFECT_SCROLL = 0x80000000;

// DRAGDROP_S_DROP, DRAGDROP_S_CANCEL and DRAGDROP_S_USEDEFAULTCURSORS come
// with the base's HRESULT values.
constexpr HRESULT DRAGDROP_E_NOTREGISTERED = static_cast<HRESULT>(0x80040100u);
constexpr HRESULT DRAGDROP_E_ALREADYREGISTERED = static_cast<HRESULT>(0x80040101u);
constexpr HRESULT DRAGDROP_E_INVALIDHWND = static_cast<HRESULT>(0x80040102u);

inline constexpr IID IID_IDropSource = {0x00000121, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID IID_IDropTarget = {0x00000122, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

struct IDropSource : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL fEscapePressed, DWORD grfKeyState) = 0;
  virtual HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD dwEffect) = 0;

 protected:
  ~IDropSource() = default;
};

struct IDropTarget : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt,
                                              DWORD* pdwEffect) = 0;
  virtual HRESULT STDMETHODCALLTYPE DragOver(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) = 0;
  virtual HRESULT STDMETHODCALLTYPE DragLeave() = 0;
  virtual HRESULT STDMETHODCALLTYPE Drop(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) = 0;

 protected:
  ~IDropTarget() = default;
};

// The target is held (AddRef) until RevokeDragDrop, which the window must call.
QZ_EXPORT HRESULT RegisterDragDrop(HWND hwnd, IDropTarget* pDropTarget);
QZ_EXPORT HRESULT RevokeDragDrop(HWND hwnd);
// Answers DRAGDROP_S_DROP (with the target's effect, DROPEFFECT_NONE over no
// target) or DRAGDROP_S_CANCEL (effect DROPEFFECT_NONE).
QZ_EXPORT HRESULT DoDragDrop(IDataObject* pDataObj, IDropSource* pDropSource, DWORD dwOKEffects, DWORD* pdwEffect);

namespace platform {

// One change of the pointer or keys during a drag: the screen point, the key
// state (MK_ bits, MK_ALT for Alt) and whether Escape was pressed.
struct DragStep {
  POINT screen{};
  DWORD keyState = 0;
  bool escape = false;
};
// The steps of the calling thread's next DoDragDrop (test hook).
PLATFORM_API void scriptDragDrop(std::vector<DragStep> steps);
// The target registered for a window or its nearest ancestor, AddRef'd.
PLATFORM_API IDropTarget* dropTargetFor(HWND window);

}  // namespace platform
