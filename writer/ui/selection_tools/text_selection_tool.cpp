#include "writer/ui/selection_tools/text_selection_tool.h"

#include <utility>

#include "platform/base/com_ptr.h"
#include "platform/user/data_object.h"
#include "writer/ui/automation_call.h"
#include "writer/ui/editing_keys.h"
#include "writer/ui/selection_tools/selection_drag.h"
#include "writer/ui/selection_tools/text_positions.h"

using platform::ComPtr;

namespace {

constexpr DWORD kInsideSelectionKind = 0x31;
constexpr DWORD kDoubleClickBit = 64;
constexpr DWORD kMove = 0xFFFF0103;
constexpr DWORD kDragQuery = 266;
constexpr DWORD kRightDragQuery = 0x1010A;
constexpr DWORD kDragStarted = 262;
constexpr DWORD kRightDragStarted = 0x10106;
constexpr UINT kAutoScrollTick = 792;
constexpr UINT kWarningFlags = 48;

constexpr OLECHAR kMakeSelectionFirst[] = u"Make a selection first.";
constexpr OLECHAR kNotValidSelection[] = u"This is not a valid selection.";

// The story bits under which a moving pointer is mapped, by story type.
DWORD storyFlagsOf(LONG storyType) {
  switch (storyType) {
    case 1:
      return 3;
    case 2:
    case 3:
      return 18;
    case 4:
      return 34;
    case 5:
      return 10;
    default:
      return storyType >= 6 && storyType <= 11 ? 6 : 3;
  }
}

bool isHeaderFooterStory(LONG storyType) { return storyType >= 6 && storyType <= 11; }

// Reads the Start and End of Paragraphs(1).Range of an automation object.
HRESULT firstParagraphSpan(IDispatch* selection, LONG* start, LONG* end) {
  ComPtr<IDispatch> paragraph;
  HRESULT hr = GetAutomationChild(selection, u"Paragraphs", 1, paragraph.put());
  if (FAILED(hr)) return hr;
  ComPtr<IDispatch> range;
  if (FAILED(hr = RequireAutomationObject(paragraph.get(), u"Range", range.put()))) return hr;
  if (FAILED(hr = GetAutomationLong(range.get(), u"Start", start))) return hr;
  return GetAutomationLong(range.get(), u"End", end);
}

}  // namespace

HRESULT TextSelectionTool::OnPaint(ULONG_PTR, ULONG_PTR) { return S_OK; }

HRESULT TextSelectionTool::OnKey(ULONG_PTR, ULONG_PTR key, ULONG_PTR) {
  if (key == 27) {
    SetAutoScroll(m_bound, false);
    if (m_tracking) EndTracking(1);
  }
  return S_OK;
}

HRESULT TextSelectionTool::OnMessage(UINT code, WPARAM first, LPARAM second) {
  if (code == kAutoScrollTick)
    ScrollTowards(m_bound, POINT{static_cast<LONG>(first), static_cast<LONG>(second)}, nullptr);
  return CMDRES_NOT_HANDLED;
}

HRESULT TextSelectionTool::Invoke(const DWORD* hit, DWORD event, DWORD shift, LONG x, LONG y) {
  const DWORD id = hit ? hit[0] : 0;
  switch (event) {
    case VIEW_MOUSE_DOWN:
      return leftPress(id, shift, x, y);
    case VIEW_RIGHT_DOWN:
      return rightPress(id, shift, x, y);
    case VIEW_MOUSE_DOUBLE_CLICK: {
      m_state = kDoubleClick;
      BeginTracking(true);
      return CallAutomationLongs(m_bound.selection, u"Expand", {2});
    }
    default:
      return S_OK;
  }
}

HRESULT TextSelectionTool::leftPress(DWORD hit, DWORD shift, LONG x, LONG y) {
  // The press of a double click comes again as the double click itself.
  if (shift & kDoubleClickBit) return S_OK;
  m_pressHit = hit;
  if ((hit & 0xFFFF) == kInsideSelectionKind) {
    m_state = kInsideSelection;
    MapPointToRecord(m_bound, x, y, &m_press);
    return BeginTracking(false);
  }
  HRESULT hr = S_OK;
  if (shift & VIEW_CTRL) {
    LONG start = 0, end = 0;
    if (FAILED(hr = ReadSelectionEnds(m_bound, &start, &end))) return hr;
    if (start == end) {
      m_state = kParagraphPress;
      hr = selectParagraphAt(x, y);
    } else {
      m_state = kCtrlPress;
      hr = MapPointToRecord(m_bound, x, y, &m_press);
    }
  } else if (shift & VIEW_SHIFT) {
    m_state = kShiftPress;
    hr = extendSelectionTo(x, y);
  } else {
    m_state = kPlainPress;
    hr = placeCaretAt(hit, x, y);
  }
  if (FAILED(hr)) return hr;
  const HRESULT tracked = BeginTracking(true);
  return FAILED(tracked) ? tracked : hr;
}

HRESULT TextSelectionTool::rightPress(DWORD hit, DWORD shift, LONG x, LONG y) {
  m_state = kRightPress;
  HRESULT hr = BeginTracking(true);
  if (FAILED(hr)) return hr;
  if ((hit & 0xFFFF) == kInsideSelectionKind) {
    m_state = kInsideSelection;
    return MapPointToRecord(m_bound, x, y, &m_press);
  }
  if (shift & VIEW_CTRL) {
    m_state = kRightCtrlPress;
    return moveSelectionHere(x, y);
  }
  if (shift & VIEW_SHIFT) {
    m_state = kRightShiftPress;
    return extendSelectionTo(x, y);
  }
  return hr;
}

HRESULT TextSelectionTool::OnMouse(ULONG_PTR code, ULONG_PTR, LONG_PTR px, LONG_PTR py) {
  const LONG x = static_cast<LONG>(px);
  const LONG y = static_cast<LONG>(py);
  switch (static_cast<DWORD>(code)) {
    case kMove: {
      SetAutoScroll(m_bound, true);
      HRESULT hr = S_OK;
      if (m_state == kPlainPress)
        hr = dragSelectTo(x, y);
      else if (m_state == kCtrlPress)
        hr = ctrlDragSelectTo(x, y);
      else
        return S_OK;
      if (SUCCEEDED(hr)) SetMouseCursor(m_bound, kCursorIBeam);
      return hr;
    }
    case VIEW_MOUSE_UP:
      return leftRelease(x, y);
    case VIEW_RIGHT_UP:
      return rightRelease(x, y);
    case kDragQuery:
    case kRightDragQuery:
      // Only a press inside the selection lets the shell start its drag.
      return m_state == kInsideSelection ? S_OK : 1;
    case kDragStarted:
    case kRightDragStarted: {
      const bool right = code == kRightDragStarted;
      m_state = right ? kRightDrag : kLeftDrag;
      const HRESULT hr = DragSelection(m_bound, right ? kDragRightButton : kDragLeftButton);
      if (m_tracking) EndTracking(1);
      return hr;
    }
    default:
      return S_OK;
  }
}

HRESULT TextSelectionTool::leftRelease(LONG x, LONG y) {
  SetAutoScroll(m_bound, false);
  // The release goes on to the other handlers.
  EndTracking(0);
  if (m_state != kCtrlPress && m_state != kInsideSelection) return S_OK;
  QCaretLocation record{};
  HRESULT hr = MapPointToRecord(m_bound, x, y, &record);
  if (FAILED(hr) || record.position != m_press.position) return hr;
  ComPtr<IQTextSelectionSet> list;
  if (FAILED(hr = GetRangeList(m_bound, list.put()))) return hr;
  if (list->GetCount() <= 1) return SetSelectionRange(m_bound, record.position, record.position);
  IQTextSelectionList* under = list->FindList(record.position);
  return under ? list->Remove(under) : S_OK;
}

HRESULT TextSelectionTool::rightRelease(LONG x, LONG y) {
  SetAutoScroll(m_bound, false);
  // After a plain right click, or one inside the selection, the release
  // reaches the context menu.
  const bool toMenu = m_state == kRightPress || m_state == kInsideSelection;
  EndTracking(toMenu ? 0 : 1);
  if (m_state != kRightPress || !m_bound.main) return S_OK;
  QViewHit hit{};
  if (SUCCEEDED(m_bound.main->HitTest(x, y, &hit)) && hit.id == 0x10000 + kInsideSelectionKind) return S_OK;
  QCaretLocation record{};
  HRESULT hr = MapPointToRecord(m_bound, x, y, &record);
  if (FAILED(hr)) return hr;
  if (FAILED(hr = SetSelectionRange(m_bound, record.position, record.position))) return hr;
  return m_bound.vynSelection ? m_bound.vynSelection->SetCaretLocation(&record) : E_POINTER;
}

HRESULT TextSelectionTool::placeCaretAt(DWORD hit, LONG x, LONG y) {
  LONG story = 1;
  HRESULT hr = GetAutomationLong(m_bound.selection, u"StoryType", &story);
  if (FAILED(hr)) return hr;
  QCaretLocation record{};
  const HRESULT mapped = MapPointToRecord(m_bound, x, y, &record);
  const DWORD kind = hit & 0xFFFF;
  LONG storyStart = -1;
  bool switchStory = false;
  if (SUCCEEDED(mapped) && m_bound.main) {
    if (isHeaderFooterStory(story) && kind == 22) {
      switchStory = true;
      if (FAILED(hr = m_bound.main->GetPageStartPosition(record.pageKey, &storyStart))) return hr;
    } else if (!isHeaderFooterStory(story) && (kind == 20 || kind == 21)) {
      switchStory = true;
      hr = kind == 20 ? m_bound.main->GetFirstHeaderFooterStart(record.pageKey, &storyStart)
                      : m_bound.main->GetSecondHeaderFooterStart(record.pageKey, &storyStart);
      if (FAILED(hr)) return hr;
      if (storyStart < 0) return E_FAIL;
    }
  }
  if (switchStory) {
    // Into the other story first, so that the point maps within it.
    if (FAILED(hr = SetSelectionRange(m_bound, storyStart, storyStart))) return hr;
    if (FAILED(hr = MapPointToRecord(m_bound, x, y, &record))) return hr;
    if (FAILED(hr = SetSelectionRange(m_bound, record.position, record.position))) return hr;
    return m_bound.vynSelection ? m_bound.vynSelection->SetCaretPageKey(record.pageKey) : E_POINTER;
  }
  if (mapped != S_OK) {
    if (m_tracking) EndTracking(1);
    return mapped;
  }
  if (FAILED(hr = SetSelectionRange(m_bound, record.position, record.position))) return hr;
  return m_bound.vynSelection ? m_bound.vynSelection->SetCaretLocation(&record) : E_POINTER;
}

HRESULT TextSelectionTool::extendSelectionTo(LONG x, LONG y) {
  QCaretLocation record{};
  HRESULT hr = MapPointToRecord(m_bound, x, y, &record);
  if (FAILED(hr)) return hr;
  record.position = PositionThroughLineEnd(m_bound, record.position, x, record.pageKey);
  ComPtr<IQTextSelectionSet> list;
  if (FAILED(hr = GetRangeList(m_bound, list.put()))) return hr;
  IQTextSelectionList* item = list->GetFirst();
  if (!item) return E_FAIL;
  const bool startActive = item->GetStartIsActive() != FALSE;
  const LONG anchor = startActive ? item->GetEnd() : item->GetStart();
  if (FAILED(hr = SetItemExtent(item, anchor, record.position))) return hr;
  return UpdateCaretRecord(m_bound, item, record);
}

HRESULT TextSelectionTool::storyPositionAt(LONG x, LONG y, bool keepBeforeLastOfEmpty, QCaretLocation* record) {
  if (!m_bound.main || !m_bound.vynSelection) return E_POINTER;
  LONG story = 1;
  GetAutomationLong(m_bound.selection, u"StoryType", &story);
  POINT point{x, y};
  LONG page = 0, position = 0;
  HRESULT hr = m_bound.main->PointToStoryPosition(&point, storyFlagsOf(story), &page, &position);
  if (FAILED(hr)) return hr;
  if (hr == S_FALSE) {
    // Outside the story's area: the pointer is taken on the caret's line.
    QCaretLocation caret{};
    if (FAILED(hr = m_bound.vynSelection->GetCaretLocation(&caret))) return hr;
    QCharacterBox box{};
    const DWORD other = caret.flags == kBoxAfter ? kBoxBefore : kBoxAfter;
    hr = m_bound.main->GetCharacterBox(caret.position, caret.pageKey, static_cast<DWORD>(caret.flags), &box);
    if (FAILED(hr)) hr = m_bound.main->GetCharacterBox(caret.position, caret.pageKey, other, &box);
    if (FAILED(hr)) return hr;
    point = POINT{x, box.y + box.baseline};
    if (FAILED(hr = m_bound.main->PointToPosition(&point, &position))) return hr;
    page = caret.pageKey;
  }
  *record = QCaretLocation{page, position, 0, kBoxBefore};
  QCharacterBox box{};
  if (FAILED(LookUpCharacterBox(m_bound, position, -1, &box))) return S_OK;
  const LONG runEnd = box.lineStart + box.lineLength;
  if (x <= box.x + box.width || runEnd != position + 1) return S_OK;
  if (keepBeforeLastOfEmpty) {
    LONG start = 0, end = 0;
    if (SUCCEEDED(ReadSelectionEnds(m_bound, &start, &end)) && start == end && runEnd == start + 1 &&
        m_pressHit != 0x10001)
      return S_OK;
  }
  record->position = runEnd;
  return S_OK;
}

HRESULT TextSelectionTool::dragSelectTo(LONG x, LONG y) {
  QCaretLocation record{};
  HRESULT hr = storyPositionAt(x, y, true, &record);
  if (FAILED(hr)) return hr;
  ComPtr<IQTextSelectionSet> list;
  if (FAILED(hr = GetRangeList(m_bound, list.put()))) return hr;
  IQTextSelectionList* item = list->GetFirst();
  if (!item) return E_FAIL;
  const LONG anchor = item->GetStartIsActive() ? item->GetEnd() : item->GetStart();
  if (FAILED(hr = SetSelectionRange(m_bound, std::min(anchor, record.position), std::max(anchor, record.position))))
    return hr;
  item = list->GetFirst();
  if (!item) return E_FAIL;
  return UpdateCaretRecord(m_bound, item, record);
}

HRESULT TextSelectionTool::ctrlDragSelectTo(LONG x, LONG y) {
  QCaretLocation record{};
  HRESULT hr = storyPositionAt(x, y, false, &record);
  if (FAILED(hr)) return hr;
  ComPtr<IQTextSelectionSet> list;
  if (FAILED(hr = GetRangeList(m_bound, list.put()))) return hr;
  IQTextSelectionList* item = list->FindList(m_press.position);
  ComPtr<IQTextSelectionList> created;
  if (item) {
    const LONG anchor = item->GetStartIsActive() ? item->GetEnd() : item->GetStart();
    if (FAILED(hr = SetItemExtent(item, anchor, record.position))) return hr;
  } else if (record.position != m_press.position) {
    if (FAILED(hr = list->CreateList(m_press.position, created.put()))) return hr;
    if (!created) return E_FAIL;
    if (FAILED(hr = SetItemExtent(created.get(), m_press.position, record.position))) return hr;
    if (FAILED(hr = list->Add(created.get()))) return hr;
    item = created.get();
  } else {
    return S_OK;
  }
  if (list->GetCount() > 1) {
    // Ranges the new extent reaches into are taken out of the selection.
    for (LONG i = 1; i < list->GetCount();) {
      ComPtr<IQTextSelectionList> other;
      if (FAILED(list->GetAt(i, other.put())) || !other) break;
      if (other.get() != item && item->Intersects(other.get())) {
        if (FAILED(hr = list->Remove(other.get()))) return hr;
        continue;
      }
      ++i;
    }
    if (list->GetCount() > 1 && item->GetStart() == item->GetEnd()) return list->Remove(item);
  }
  return UpdateCaretRecord(m_bound, item, record);
}

HRESULT TextSelectionTool::selectParagraphAt(LONG x, LONG y) {
  LONG start = 0, end = 0;
  HRESULT hr = firstParagraphSpan(m_bound.selection, &start, &end);
  if (FAILED(hr)) return hr;
  QCaretLocation record{};
  if (FAILED(hr = MapPointToRecord(m_bound, x, y, &record))) return hr;
  const LONG position = record.position;
  if (FAILED(hr = SetSelectionRange(m_bound, position, position))) return hr;
  if (start <= position && position < end - 1) return CallAutomationLongs(m_bound.selection, u"Expand", {4});
  LONG paragraphStart = 0, paragraphEnd = 0;
  if (FAILED(hr = firstParagraphSpan(m_bound.selection, &paragraphStart, &paragraphEnd))) return hr;
  // On a paragraph mark only the mark is selected.
  if (position + 1 == paragraphEnd) return SetSelectionRange(m_bound, position, position + 1);
  if (FAILED(hr = CallAutomationLongs(m_bound.selection, u"Expand", {4}))) return hr;
  return CallAutomationLongs(m_bound.selection, u"MoveEnd", {1, -1});
}

HRESULT TextSelectionTool::showMessage(const OLECHAR* text) {
  if (!m_bound.main) return E_POINTER;
  ComPtr<IShellApplication> shell;
  HRESULT hr = m_bound.main->GetShellApplication(shell.put());
  if (FAILED(hr)) return hr;
  if (!shell) return E_FAIL;
  return shell->ShowMessageBox(text, u"", kWarningFlags);
}

HRESULT TextSelectionTool::moveSelectionHere(LONG x, LONG y) {
  LONG start = 0, end = 0;
  HRESULT hr = ReadSelectionEnds(m_bound, &start, &end);
  if (FAILED(hr)) return hr;
  if (start == end) {
    EndTracking(1);
    return showMessage(kMakeSelectionFirst);
  }
  ComPtr<IQTextSelectionSet> list;
  if (FAILED(hr = GetRangeList(m_bound, list.put()))) return hr;
  if (list->GetCount() >= 2) {
    EndTracking(1);
    return showMessage(kNotValidSelection);
  }
  QCaretLocation record{};
  if (FAILED(hr = MapPointToRecord(m_bound, x, y, &record))) return hr;
  if (start <= record.position && record.position <= end) return showMessage(kNotValidSelection);
  UndoStepScope step(&hr, kMoveStepName);
  if (FAILED(hr = step.Begin(m_bound.document))) return hr;
  ComPtr<IDataObject> data;
  if (FAILED(hr = CreateSelectionDataObject(m_bound.vynSelection, data.put()))) return hr;
  if (FAILED(hr = m_bound.vynSelection->Drop(record.position, TRUE, data.get()))) return hr;
  hr = m_bound.vynSelection->EndDrag(TRUE);
  return hr;
}
