#pragma once

// What the mouse tools of the text share: a point mapped to a text position
// (with the page and box flag of the character there), the laid-out box of
// a position, the selection's ends read and set through the automation
// Selection, the main range of the multi-range list, the caret record, the
// mouse cursor and the view's auto-scroll switch. Every call goes through
// the borrowed pointers of a ViewBinding.

#include "writer/ui/view_binding.h"

// Box flags of a character record: the box before and after a position.
inline constexpr LONG kBoxBefore = 4096;
inline constexpr LONG kBoxAfter = 8192;

// Cursor ids of the shell used by the tools.
inline constexpr INT kCursorIBeam = -4;

// The view's position at the point (document units), as a caret record:
// page of the character there (0 when no box is found), the position, line
// word 0 and box flag 4096. The mapping's failure is returned.
HRESULT MapPointToRecord(const ViewBinding& view, LONG x, LONG y, QCaretLocation* record);

// The character box at position (page -1: any page), asked with 4096 and
// then with 8192 when that fails; the last answer.
HRESULT LookUpCharacterBox(const ViewBinding& view, LONG position, LONG page, QCharacterBox* box);

// When the pointer lies right of the box at position and the box's run ends
// one after it, the run's end; else position. The run of a box is its
// holder's span: start x..x + holderWidth for the edge, and the position
// the next box starts for the end.
LONG PositionThroughLineEnd(const ViewBinding& view, LONG position, LONG pointerX, LONG page);

// The automation Selection's Start and End.
HRESULT ReadSelectionEnds(const ViewBinding& view, LONG* start, LONG* end);
// Selection.SetRange(start, end).
HRESULT SetSelectionRange(const ViewBinding& view, LONG start, LONG end);

// The selection's multi-range list with a reference.
HRESULT GetRangeList(const ViewBinding& view, IQTextSelectionSet** list);

// The active end of a range item: its start when the start is active.
LONG ActiveEndOf(IQTextSelectionList* item);
// Sets the item's range to (start, end), ordered.
HRESULT SetItemExtent(IQTextSelectionList* item, LONG start, LONG end);

// Hands the record to the selection when the main range's active end is at
// its position, else clears the caret record.
HRESULT UpdateCaretRecord(const ViewBinding& view, IQTextSelectionList* item, const QCaretLocation& record);

// The shell control's mouse cursor and auto-scroll switch.
HRESULT SetMouseCursor(const ViewBinding& view, INT cursor);
HRESULT SetAutoScroll(const ViewBinding& view, bool on);
