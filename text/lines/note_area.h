#pragma once

// NoteArea: the notes reserved at the bottom of a column, in two lists whose
// first entry is the list's separator. The column lowers its bottom limit by
// the reserved heights; the area stacks, paints, hit-tests, forwards to and
// trims the notes.
//
// Invariants:
//  1. Every entry holds one reference to its note.
//  2. A list is either absent or holds at least its separator.

#include <vector>

#include "text/lines.h"

namespace textengine {

struct NoteEntry {
  LONG anchor;          // absolute position of the note's reference
  IQColumnNote* note;   // counted
  LONG height;          // of the note's own layout when the entry was made
};

struct NoteArea {
  std::vector<NoteEntry> lists[2];
  LinePainter* column = nullptr;
  ColumnBox box{};
  bool firstListFirst = true;
  bool trimming = false;
};

NoteArea* NewNoteArea(LinePainter* column);
void FreeNoteArea(NoteArea* area);
void AddNoteEntry(NoteArea* area, LONG anchor, IQColumnNote* note, LONG height, bool first);
// 0, or 1 when the note does not fit. `extra` is the pending line's height.
LONG ReserveNote(LinePainter* column, LONG anchor, IUnknown* note, LONG extra, bool first);
void ArrangeNotes(NoteArea* area);
void PaintNoteList(NoteArea* area, void* graphics, LONG x, LONG y, void* paintContext);
LONG HitTestNotes(NoteArea* area, LONG x, LONG y, void* hitRecord);
LONG ForwardTestToNotes(NoteArea* area, LONG a, LONG b, LONG c);
void ForwardNoticeToNotes(NoteArea* area, LONG a, LONG b, void* record);
// Drops the notes anchored at or after `position`; answers the height still reserved.
LONG TrimNotes(NoteArea* area, LONG position);
// Reserved height of both lists.
LONG ReservedHeight(const NoteArea* area);

}  // namespace textengine
