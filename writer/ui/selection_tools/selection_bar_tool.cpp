#include "writer/ui/selection_tools/selection_bar_tool.h"

#include <utility>

#include "platform/base/com_ptr.h"
#include "writer/ui/automation_call.h"
#include "writer/ui/selection_tools/inline_object_tool.h"
#include "writer/ui/selection_tools/text_positions.h"

using platform::ComPtr;

namespace {

constexpr DWORD kDoubleClickBit = 64;
constexpr DWORD kMove = 0xFFFF0103;
constexpr UINT kAutoScrollTick = 792;
constexpr DWORD kNoteStories = 0x100FFFF;

// Drops every range of the list other than keep that overlaps it; stops at
// the first failure.
HRESULT removeOverlapping(IQTextSelectionSet* list, IQTextSelectionList* keep) {
  for (LONG i = 0; i < list->GetCount();) {
    ComPtr<IQTextSelectionList> other;
    if (FAILED(list->GetAt(i, other.put())) || !other) break;
    if (other.get() != keep && keep->Intersects(other.get())) {
      const HRESULT hr = list->Remove(other.get());
      if (FAILED(hr)) return hr;
      continue;
    }
    ++i;
  }
  return S_OK;
}

}  // namespace

HRESULT SelectionBarTool::lineAt(LONG position, LONG* start, LONG* length) {
  if (!m_bound.main) return E_POINTER;
  QCharacterBox box{};
  const HRESULT hr = m_bound.main->GetCharacterBox(position, -1, kBoxBefore, &box);
  if (FAILED(hr)) return hr;
  *start = box.lineStart;
  *length = box.lineLength;
  return hr;
}

HRESULT SelectionBarTool::Invoke(const DWORD* hit, DWORD event, DWORD shift, LONG x, LONG y) {
  ComPtr<IQTextSelectionSet> list;
  HRESULT hr = GetRangeList(m_bound, list.put());
  if (FAILED(hr)) return hr;
  m_ranges = list.get();  // the selection keeps it alive
  if (event == VIEW_MOUSE_DOWN) return (shift & kDoubleClickBit) ? S_OK : press(shift, x, y);
  if (event == VIEW_MOUSE_DOUBLE_CLICK) return doubleClick(hit ? hit[0] : 0, x, y);
  return S_OK;
}

HRESULT SelectionBarTool::press(DWORD shift, LONG x, LONG y) {
  HRESULT hr = BeginTracking(true);
  if (FAILED(hr)) return hr;
  QCaretLocation record{};
  if (FAILED(MapPointToRecord(m_bound, x, y, &record))) return E_FAIL;
  m_anchor = record.position;
  if (shift & VIEW_CTRL) {
    LONG start = 0, end = 0;
    if (FAILED(hr = ReadSelectionEnds(m_bound, &start, &end))) return hr;
    if (start == end) {
      hr = CallAutomationMethod(m_bound.selection, u"WholeStory", nullptr, 0, nullptr, nullptr, 0, nullptr);
    } else {
      LONG lineStart = 0, lineLength = 0;
      if (FAILED(hr = lineAt(m_anchor, &lineStart, &lineLength))) return hr;
      ComPtr<IQTextSelectionList> line;
      if (FAILED(hr = m_ranges->CreateList(m_anchor, line.put()))) return hr;
      if (!line) return E_FAIL;
      if (FAILED(hr = line->SetSingle(lineStart, lineStart + lineLength))) return hr;
      if (FAILED(hr = m_ranges->Add(line.get()))) return hr;
      // A failure here leaves the new range added.
      hr = removeOverlapping(m_ranges, line.get());
    }
  } else if (shift & VIEW_SHIFT) {
    hr = extendTo(x, y);
  } else {
    LONG lineStart = 0, lineLength = 0;
    if (FAILED(hr = lineAt(m_anchor, &lineStart, &lineLength))) return hr;
    hr = SetSelectionRange(m_bound, lineStart, lineStart + lineLength);
  }
  if (FAILED(hr)) return hr;
  // The caret shows on the clicked line when the active end is there.
  IQTextSelectionList* main = m_ranges->GetFirst();
  if (!main || !m_bound.vynSelection) return hr;
  return m_bound.vynSelection->SetCaretLocation(ActiveEndOf(main) == m_anchor ? &record : nullptr);
}

HRESULT SelectionBarTool::extendTo(LONG x, LONG y) {
  SetAutoScroll(m_bound, true);
  if (!m_ranges) return E_POINTER;
  IQTextSelectionList* main = m_ranges->GetFirst();
  if (!main) return E_FAIL;
  LONG start = main->GetStart(), end = main->GetEnd();
  const bool startActive = main->GetStartIsActive() != FALSE;
  QCaretLocation record{};
  if (FAILED(MapPointToRecord(m_bound, x, y, &record))) return E_FAIL;
  LONG l1Start = 0, l1Length = 0, l0Start = 0, l0Length = 0;
  HRESULT hr = lineAt(record.position, &l1Start, &l1Length);
  if (FAILED(hr)) return hr;
  if (FAILED(hr = lineAt(start, &l0Start, &l0Length))) return hr;
  const bool oneLine = start == l0Start && end == l0Start + l0Length;
  const LONG l1End = l1Start + l1Length;
  if (end == l1End) return S_OK;
  // A line above the range always moves its start, so that dragging back
  // above the line pressed first keeps the lines between.
  if (l1Start >= start && (!startActive || (oneLine && l1Start > start)))
    end = l1End;
  else
    start = l1Start;
  if (FAILED(hr = SetItemExtent(main, start, end))) return hr;
  m_ranges->MakeFirst(main);
  return removeOverlapping(m_ranges, main);
}

HRESULT SelectionBarTool::OnMouse(ULONG_PTR code, ULONG_PTR shift, LONG_PTR x, LONG_PTR y) {
  if (code == VIEW_MOUSE_UP && m_tracking) {
    EndTracking(1);
    SetAutoScroll(m_bound, false);
    // The view's text tool is the current handler again and sees the release.
    ComPtr<IQUilIdMap> map;
    HRESULT hr = m_bound.control->QueryService(IID_IQUilIdMap, map.putVoid());
    if (SUCCEEDED(hr) && map) hr = map->Select(0x30000, 0);
    m_bound.control->OnMouse(VIEW_MOUSE_UP, shift, x, y);
    return hr;
  }
  if (code == kMove && m_tracking) return extendTo(static_cast<LONG>(x), static_cast<LONG>(y));
  return CMDRES_NOT_HANDLED;
}

HRESULT SelectionBarTool::OnKey(ULONG_PTR, ULONG_PTR key, ULONG_PTR) {
  if (key == 27 && m_tracking) {
    EndTracking(1);
    SetAutoScroll(m_bound, false);
  }
  return S_OK;
}

HRESULT SelectionBarTool::OnMessage(UINT code, WPARAM first, LPARAM second) {
  if (code == kAutoScrollTick)
    ScrollTowards(m_bound, POINT{static_cast<LONG>(first), static_cast<LONG>(second)}, nullptr);
  return CMDRES_NOT_HANDLED;
}

HRESULT SelectionBarTool::doubleClick(DWORD hit, LONG x, LONG y) {
  QCaretLocation record{};
  HRESULT hr = MapPointToRecord(m_bound, x, y, &record);
  if (FAILED(hr)) return hr;
  switch (hit & 0xFFFF) {
    case 1:
    case 16:
      if (FAILED(hr = SetSelectionRange(m_bound, record.position, record.position))) return hr;
      if (FAILED(hr = CallAutomationLongs(m_bound.selection, u"StartOf", {4, 0}))) return hr;
      return CallAutomationLongs(m_bound.selection, u"EndOf", {4, 1});
    case 5:
    case 7: {
      ComPtr<IActionTarget> target;
      if (FAILED(hr = GetAppCommandTarget(m_bound.application, target.put()))) return hr;
      return target->Execute(&QAL_WORD, kPageSetupCommand, 0, nullptr);
    }
    default:
      return S_OK;
  }
}

HRESULT NoteReferenceTool::Invoke(const DWORD*, DWORD event, DWORD, LONG x, LONG y) {
  if (event != VIEW_MOUSE_DOUBLE_CLICK) return S_OK;
  if (!m_bound.main || !m_bound.document) return E_POINTER;
  POINT point{x, y};
  LONG page = 0, position = 0;
  HRESULT hr = m_bound.main->PointToStoryPosition(&point, kNoteStories, &page, &position);
  if (FAILED(hr)) return hr;
  ComPtr<IDispatch> document;
  if (FAILED(hr = m_bound.document->GetAutomationDocument(document.put()))) return hr;
  if (!document) return E_FAIL;
  VARIANT range;
  VariantInit(&range);
  VARIANT ends[2] = {AutomationLong(position), AutomationLong(position)};
  if (FAILED(hr = CallAutomationMethod(document.get(), u"Range", ends, 2, nullptr, nullptr, 0, &range))) return hr;
  ComPtr<IDispatch> span;
  if (range.vt == VT_DISPATCH && range.pdispVal)
    *span.put() = range.pdispVal;  // takes the call's reference
  else
    VariantClear(&range);
  if (!span) return E_FAIL;
  if (FAILED(hr = CallAutomationLongs(span.get(), u"SetRange", {position, position}))) return hr;
  LONG story = 0;
  GetAutomationLong(span.get(), u"StoryType", &story);
  // In a note's own story its number leads back to the reference; in the
  // text the reference leads to the note.
  const struct {
    const OLECHAR* collection;
    LONG story;
  } kinds[] = {{u"Footnotes", 2}, {u"Endnotes", 3}};
  for (const auto& kind : kinds) {
    ComPtr<IDispatch> notes;
    LONG count = 0;
    if (RequireAutomationObject(span.get(), kind.collection, notes.put()) != S_OK) continue;
    if (FAILED(GetAutomationLong(notes.get(), u"Count", &count)) || count <= 0) continue;
    ComPtr<IDispatch> note, target;
    if (FAILED(hr = GetAutomationItem(notes.get(), AutomationLong(1), note.put()))) return hr;
    if (FAILED(hr = RequireAutomationObject(note.get(), story == kind.story ? u"Reference" : u"Range", target.put())))
      return hr;
    if (FAILED(hr = CallAutomationLongs(target.get(), u"Collapse", {1}))) return hr;
    return CallAutomationMethod(target.get(), u"Select", nullptr, 0, nullptr, nullptr, 0, nullptr);
  }
  return S_OK;
}
