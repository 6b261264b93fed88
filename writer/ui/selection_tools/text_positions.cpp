#include "writer/ui/selection_tools/text_positions.h"

#include <utility>

#include "platform/base/com_ptr.h"
#include "writer/ui/automation_call.h"

using platform::ComPtr;

HRESULT LookUpCharacterBox(const ViewBinding& view, LONG position, LONG page, QCharacterBox* box) {
  if (!view.main || !box) return E_POINTER;
  *box = QCharacterBox{};
  HRESULT hr = view.main->GetCharacterBox(position, page, kBoxBefore, box);
  if (FAILED(hr)) hr = view.main->GetCharacterBox(position, page, kBoxAfter, box);
  return hr;
}

HRESULT MapPointToRecord(const ViewBinding& view, LONG x, LONG y, QCaretLocation* record) {
  if (!view.main || !record) return E_POINTER;
  const POINT point{x, y};
  LONG position = 0;
  const HRESULT hr = view.main->PointToPosition(&point, &position);
  if (FAILED(hr)) return hr;
  QCharacterBox box{};
  const LONG page = SUCCEEDED(LookUpCharacterBox(view, position, -1, &box)) ? box.page : 0;
  *record = QCaretLocation{page, position, 0, kBoxBefore};
  return hr;
}

LONG PositionThroughLineEnd(const ViewBinding& view, LONG position, LONG pointerX, LONG page) {
  QCharacterBox box{};
  if (FAILED(LookUpCharacterBox(view, position, page, &box))) return position;
  const LONG runEnd = box.lineStart + box.lineLength;
  if (pointerX > box.x + box.width && runEnd == position + 1) return runEnd;
  return position;
}

HRESULT ReadSelectionEnds(const ViewBinding& view, LONG* start, LONG* end) {
  HRESULT hr = GetAutomationLong(view.selection, u"Start", start);
  if (FAILED(hr)) return hr;
  return GetAutomationLong(view.selection, u"End", end);
}

HRESULT SetSelectionRange(const ViewBinding& view, LONG start, LONG end) {
  return CallAutomationLongs(view.selection, u"SetRange", {start, end});
}

HRESULT GetRangeList(const ViewBinding& view, IQTextSelectionSet** list) {
  if (!list) return E_POINTER;
  *list = nullptr;
  if (!view.vynSelection) return E_POINTER;
  HRESULT hr = view.vynSelection->GetSelectionSet(list);
  if (SUCCEEDED(hr) && !*list) hr = E_FAIL;
  return hr;
}

LONG ActiveEndOf(IQTextSelectionList* item) {
  return item->GetStartIsActive() ? item->GetStart() : item->GetEnd();
}

HRESULT SetItemExtent(IQTextSelectionList* item, LONG start, LONG end) {
  if (!item) return E_POINTER;
  if (start > end) std::swap(start, end);
  Range* range = item->GetFirst();
  if (!range) return E_FAIL;
  return range->SetRange(start, end);
}

HRESULT UpdateCaretRecord(const ViewBinding& view, IQTextSelectionList* item, const QCaretLocation& record) {
  if (!view.vynSelection || !item) return E_POINTER;
  if (ActiveEndOf(item) == record.position) return view.vynSelection->SetCaretLocation(&record);
  return view.vynSelection->SetCaretLocation(nullptr);
}

HRESULT SetMouseCursor(const ViewBinding& view, INT cursor) {
  if (!view.shellControl) return E_POINTER;
  ComPtr<IShellMouse> mouse;
  HRESULT hr = view.shellControl->GetMouse(mouse.put());
  if (FAILED(hr)) return hr;
  if (!mouse) return E_FAIL;
  return mouse->SetCursor(cursor);
}

HRESULT SetAutoScroll(const ViewBinding& view, bool on) {
  if (!view.shellControl) return E_POINTER;
  return view.shellControl->SetScrollRepeat(on ? VARIANT_TRUE : VARIANT_FALSE);
}
