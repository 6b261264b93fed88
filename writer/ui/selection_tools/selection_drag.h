#pragma once

// Dragging the selection out of a view: the drop source that follows the
// button that started the drag, and the two drags (the text selection's
// and the inline object's), each one undo step around the drag loop and the
// removal of a moved source.

#include <atomic>

#include "writer/ui/view_binding.h"

// Which button holds a drag: MK_LBUTTON 1 or MK_RBUTTON 2.
inline constexpr DWORD kDragLeftButton = 1;
inline constexpr DWORD kDragRightButton = 2;

// Names of the drags' undo steps.
inline constexpr OLECHAR kMoveStepName[] = u"移动";
inline constexpr OLECHAR kCopyStepName[] = u"复制";
inline constexpr OLECHAR kObjectMoveStepName[] = u"Move";

// Goes on while the button that started the drag is held; Escape cancels
// unless Ctrl or Alt is held; the system's drag cursors are shown.
class DropSource final : public IDropSource {
 public:
  explicit DropSource(DWORD button = kDragLeftButton);
  DropSource(const DropSource&) = delete;
  DropSource& operator=(const DropSource&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escapePressed, DWORD keyState) override;
  HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD effect) override;
  // Whether the source sets the cursor itself (it never does).
  virtual HRESULT SetsOwnCursor(DWORD effect);

 private:
  ~DropSource();
  DWORD m_button;
  std::atomic<ULONG> m_refs{1};
};

// An OLE data object of the selected ranges, which the selection remembers
// as the source of the drag that follows.
HRESULT CreateSelectionDataObject(IQVynSelection* selection, IDataObject** data);

// Drags the text selection (button: the one that started the drag). One
// step named "move", renamed "copy" for a copying drop; a drag that drops
// nothing cancels the step and puts the caret at the pointer.
HRESULT DragSelection(const ViewBinding& view, DWORD button);

// Drags the selected inline object: one step "Move" whatever the effect,
// cancelled only when a call fails.
HRESULT DragInlineObject(const ViewBinding& view, DWORD button);
