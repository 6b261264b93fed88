// Relayout of a column taken from a render engine's dirty queue: the column is
// filled again, and when the column the formatter reached starts where it
// started before moved by the edit's shift, the layout after it is kept and
// only start positions move. The rectangle of the lines that changed is kept
// for the view.

#include <algorithm>
#include <array>
#include <vector>

#include "column_relayout.h"
#include "line_formatter.h"
#include "line_painter.h"
#include "line_record.h"
#include "note_area.h"
#include "render_engine.h"

namespace textengine {

RunGeometry GeometryOf(LineRecord* line) {
  return {line->left,       line->top,
          line->availableWidth, line->height,
          line->alignment,  line->lineKind,
          line->baseline,   line->layoutOffsets[0],
          line->layoutOffsets[1], line->layoutOffsets[2],
          line->spaceAbove, line->spaceBelow,
          line->UsedWidth(), line->largestRunHeight,
          line->countedChars, line->positions};
}

ColumnSnapshot TakeColumnSnapshot(LinePainter* column) {
  ColumnSnapshot snapshot;
  snapshot.start = column->AbsoluteStart();
  snapshot.end = column->AbsoluteEnd();
  snapshot.lines.reserve(column->lines.size());
  for (LineRecord* line : column->lines) snapshot.lines.push_back(GeometryOf(line));
  if (column->floats != nullptr && column->floatList != nullptr) {
    snapshot.hasObjects = true;
    snapshot.objects.TakeObjectRects(column->floatList);
  }
  return snapshot;
}

namespace {

LONG BottomOf(const LineRecord* line) { return line->top + line->height + line->spaceBelow; }

}  // namespace

ObjectRect ComputeChangedRect(ColumnSnapshot& snapshot, LinePainter* column, LONG q, LONG shift) {
  ColumnExtent extent{};
  column->GetExtent(&extent);
  const size_t n = std::min(snapshot.lines.size(), column->lines.size());
  LONG old = snapshot.start;
  LONG rest = shift;
  LONG top = 0, bottom = 0;
  bool seen = false, ended = false;
  auto advance = [&](size_t i) {
    old += snapshot.lines[i][14];
    rest += snapshot.lines[i][14] - column->lines[i]->countedChars;
  };
  if (snapshot.start < q) {
    for (size_t i = 0; i < n && !ended; ++i) {
      LineRecord* line = column->lines[i];
      const bool same = GeometryOf(line) == snapshot.lines[i];
      if (old < q) {
        if (same) {
          top = BottomOf(line);
        } else {
          seen = true;
        }
      } else if (!same) {
        seen = true;
      } else if (seen && rest == 0) {
        bottom = line->top - line->spaceAbove;
        ended = true;
      }
      advance(i);
    }
  } else if (column->AbsoluteEnd() - column->AbsoluteStart() == snapshot.end - snapshot.start + shift) {
    for (size_t i = 0; i < n && !ended; ++i) {
      LineRecord* line = column->lines[i];
      if (rest == 0 && GeometryOf(line) == snapshot.lines[i]) {
        bottom = line->top - line->spaceAbove;
        ended = true;
      }
      advance(i);
    }
  }
  if (!ended) {
    // The change runs to the column's last line: the rest of the column.
    bottom = column->lines.empty() ? column->fillHeight : std::max(column->fillHeight, BottomOf(column->lines.back()));
  }
  ObjectRect rect{extent.x, extent.y + top, column->box.width, std::max<LONG>(bottom - top, 0)};
  for (LinePainter* parent = column->box.parent; parent != nullptr; parent = parent->box.parent) {
    ColumnBox box{};
    parent->GetBox(&box);
    rect.x += box.originX;
    rect.y += box.originY;
  }
  ObjectRect objects{};
  if (snapshot.hasObjects && column->floatList != nullptr &&
      snapshot.objects.ChangedObjectRect(column->floatList, &objects) == 1) {
    rect = UnionRect(rect, objects);
  }
  return rect;
}

LONG CompareColumnBox(LONG x, LONG y, LONG w, LONG h, LinePainter* column) {
  ColumnExtent e{};
  column->GetExtent(&e);
  LONG flags = 0;
  if (e.width != w) flags |= 0x02;
  if (e.height != h) flags |= 0x04;
  if (e.x != x || e.y != y) flags |= 0x10;
  return flags;
}

void RebuildColumnStarts(StreamPage* page) {
  auto& table = page->state.columnStarts;
  table.clear();
  for (size_t i = 0; i < page->cursor && i < page->columns.size(); ++i) {
    LinePainter* column = page->columns[i];
    const auto at = static_cast<size_t>(column->index);
    if (at >= table.size()) {
      if (table.empty()) {
        table.resize(at + 1, column->start);
      } else {
        table.resize(at + 1, table.back());
      }
    }
    table[at] = column->start;
  }
}

namespace {

void Report(StreamPage* page, const ColumnExtent& before, LinePainter* column, LONG flags) {
  if (page->flowSite) {
    page->flowSite->OnColumnChanged(column,
                                    flags | CompareColumnBox(before.x, before.y, before.width, before.height, column));
  }
}

// The columns of the page from `index` on leave the engine's queues before
// the page drops or replaces them.
void ForgetColumnsFrom(RenderEngine* engine, StreamPage* page, LONG index) {
  auto gone = [&](LinePainter* c) { return c->page == page && c->index >= index; };
  engine->dirtyColumns.erase(std::remove_if(engine->dirtyColumns.begin(), engine->dirtyColumns.end(), gone),
                             engine->dirtyColumns.end());
  engine->pendingColumns.erase(std::remove_if(engine->pendingColumns.begin(), engine->pendingColumns.end(), gone),
                               engine->pendingColumns.end());
  for (auto it = engine->dirtyRects.begin(); it != engine->dirtyRects.end();) {
    it = gone(it->first) ? engine->dirtyRects.erase(it) : std::next(it);
  }
  if (engine->firstDirtyMain && gone(engine->firstDirtyMain)) engine->firstDirtyMain = nullptr;
}

void Restart(RenderEngine* engine, TextLineFormatter* formatter, LinePainter* column, LONG position) {
  StreamPage* page = column->page;
  page->state.changes.clear();
  ForgetColumnsFrom(engine, page, column->index);
  formatter->RestartAtColumn(position, column);
  // The flow goes on step by step from the column the restart reached.
  LinePainter* current = formatter->CurrentColumn();
  if (current != nullptr && page->state.frontierCount > 0 && !current->laidOut) engine->QueuePendingColumn(current);
}

// Boxes are equal when their first six values are (the group is not compared).
bool SameBox(const ColumnBox& a, const ColumnBox& b) {
  return a.originX == b.originX && a.originY == b.originY && a.width == b.width && a.height == b.height &&
         a.direction == b.direction && a.reserved == b.reserved;
}

// Asks the flow site for the box the column has now when it starts at
// `position`; a box handed out replaces the column's first seven values.
// 1 when the box differs from the one the column held, 0 when it is the same
// or the site has none.
LONG RenewColumnBox(StreamPage* page, LinePainter* column, LONG position) {
  if (!page->flowSite) return 0;
  ColumnBox fresh = column->box;
  if (page->flowSite->GetExistingColumnBox(position, column, 0, &fresh) != S_OK) return 0;
  const LONG differs = SameBox(fresh, column->box) ? 0 : 1;
  column->box.originX = fresh.originX;
  column->box.originY = fresh.originY;
  column->box.width = fresh.width;
  column->box.height = fresh.height;
  column->box.direction = fresh.direction;
  column->box.reserved = fresh.reserved;
  column->box.group = fresh.group;
  return differs;
}

bool HasReservedNotes(const LinePainter* column) {
  return column->noteArea != nullptr && ReservedHeight(column->noteArea) > 0;
}

// Moves the table entries from the column on, and the columns after it, by
// the difference between its start and its entry.
void MoveStartsFrom(StreamPage* page, LinePainter* column) {
  auto& table = page->state.columnStarts;
  const auto at = static_cast<size_t>(column->index);
  if (at >= table.size()) return;
  const LONG diff = column->start - table[at];
  for (size_t i = at; i < table.size(); ++i) table[i] += diff;
  if (diff != 0) ShiftColumnStarts(column, diff);
}

// The layout goes on at the reached column: next in the dirty queue, unless
// the flow's first layout continues from it anyway.
void QueueReached(RenderEngine* engine, LinePainter* reached) {
  if (engine->NotPending(reached)) {
    reached->laidOut = false;
    engine->QueueDirtyColumn(reached, true);
  } else {
    engine->ReleaseFirstDirtyMain(reached);
  }
}

}  // namespace

LONG RelayoutChangedColumn(RenderEngine* engine, LinePainter* column) {
  StreamPage* page = column->page;
  ++page->layouts;
  auto* formatter = dynamic_cast<TextLineFormatter*>(page->formatter);
  if (formatter == nullptr) {
    // A formatter without incremental relayout lays the column out whole.
    if (page->formatter) page->formatter->LayoutColumn(column);
    page->state.changes.clear();
    return 0;
  }
  PageState& state = page->state;
  if (HasReservedNotes(column)) {
    Restart(engine, formatter, column, column->AbsoluteStart());
    return 0;
  }
  ChangeRecord record{0, 0, 0};
  if (!state.changes.empty()) record = state.changes.front();
  const LONG kind = record.kind, q = record.position;
  const LONG shift = kind == kChangeText ? record.count : 0;
  const LONG restartAt = std::max(q, column->AbsoluteStart());
  if (kind == kChangeStory || kind == kChangeTail) {
    Restart(engine, formatter, column, restartAt);
    return 0;
  }

  ColumnSnapshot snapshot = TakeColumnSnapshot(column);
  ColumnExtent before{};
  column->GetExtent(&before);
  if (page->iterator) {
    int range[2] = {0, 0};
    page->iterator->GetRange(range);
    page->flowStart = range[0];
    page->flowLength = range[1];
  }
  column->EmptyForRelayout(nullptr, nullptr);
  const LONG columnsBefore = ColumnCount(page);
  // The flow site of the outermost column learns which column is laid out.
  LinePainter* owner = nullptr;
  if (column->GetOwnerColumn(&owner) != 0 || owner == nullptr) owner = column;
  if (owner->page != nullptr && owner->page->flowSite) owner->page->flowSite->SetColumnSource(owner);
  // The column's box as the site sees it now, at the end of the column before.
  {
    LinePainter* previous = nullptr;
    const LONG at = column->GetPrecedingColumn(1, &previous) == 0 && previous != nullptr ? previous->AbsoluteEnd()
                                                                                        : column->AbsoluteStart();
    RenewColumnBox(page, column, at);
  }
  LONG status = 0;
  const LONG answer = formatter->RelayColumn(column, &status);
  engine->linesRelaid += static_cast<LONG>(column->lines.size());
  LinePainter* reached = formatter->CurrentColumn();
  if (reached == nullptr) reached = column;

  const LONG length = (reached == column || reached->start <= column->start) ? column->end - column->start
                                                                             : reached->start - column->start;
  engine->changes.DropFormatChanges(column->AbsoluteStart(), length);
  auto changeInside = [&] {
    return kind == kChangeText && column->AbsoluteStart() <= q && q < column->AbsoluteEnd();
  };

  bool cut = false;
  if (answer != 0) {
    engine->ReleaseFirstDirtyMain(reached);
    if (status == kLayoutStop) {
      Report(page, before, column, 0x01);
      if (page->flowSite) page->flowSite->RepaintVisiblePages();
      state.changes.clear();
      return 0;
    }
    if (status == kLayoutRelayoutEnd) {
      Report(page, before, column, 0x08);
      state.changes.clear();
      return 0;
    }
    if (reached != column) MoveStartsFrom(page, reached);
    RebuildColumnStarts(page);
    state.changes.clear();
    if (changeInside()) engine->RecordDirtyRect(column, ComputeChangedRect(snapshot, column, q, shift));
    if (page->flowSite) page->flowSite->RepaintVisiblePages();
    formatter->NotifyProgress();
    // The flow ended here. The later columns of the reached column's layout
    // page stay, emptied; what follows them is no longer used.
    size_t stop = static_cast<size_t>(reached->index) + 1;
    const size_t last = std::min(page->cursor, page->columns.size());
    void* group = reached->box.group;
    while (group != nullptr && stop < last && page->columns[stop]->box.group == group) {
      LinePainter* emptied = page->columns[stop];
      emptied->Clearing();
      emptied->start = emptied->startCopy = emptied->end = reached->end;
      ++stop;
    }
    cut = stop < last;
    page->cursor = std::min(page->cursor, stop);
  } else {
    // The step-in test: does the reached column start where it did, moved by
    // the shift?
    const auto& table = state.columnStarts;
    const auto at = static_cast<size_t>(reached->index);
    bool inStep = false;
    if (kind == kChangeText) {
      inStep = at < table.size() && table[at] + record.count == reached->start;
    } else if (kind == kChangeFormat) {
      inStep = at < table.size() && table[at] + page->flowStart >= q + record.count && table[at] == reached->start;
    }
    if (inStep) {
      LinePainter* following = nullptr;
      column->GetFollowingColumn(1, &following);
      if (following != nullptr && following != reached) following = reached;
      if (following != nullptr) {
        const bool sameGroup = column->box.group != nullptr && following->box.group == column->box.group;
        // Without groups the site may place the next column elsewhere now.
        const bool boxMoved = column->box.group == nullptr && following->box.group == nullptr &&
                              RenewColumnBox(page, following, column->AbsoluteEnd()) != 0;
        if (sameGroup || boxMoved || following->HasFloatBeforeStart()) inStep = false;
      }
    }
    if (inStep) {
      if (changeInside()) engine->RecordDirtyRect(column, ComputeChangedRect(snapshot, column, q, shift));
      if (reached != column) {
        MoveStartsFrom(page, reached);
        if (page->flowSite) page->flowSite->RepaintVisiblePages();
        formatter->NotifyProgress();
      }
      state.changes.clear();
      RebuildColumnStarts(page);
      engine->ReleaseFirstDirtyMain(reached);
      if (reached != column && !reached->laidOut) {
        QueueReached(engine, reached);
        return 0;
      }
    } else {
      engine->dirtyRects.clear();
      QueueReached(engine, reached);
      Report(page, before, column, 0x01);
      return 0;
    }
  }
  Report(page, before, column, 0x01);
  if (!cut && ColumnCount(page) == columnsBefore) return 0;
  const size_t from = page->cursor;
  if (from < page->columns.size()) {
    ForgetColumnsFrom(engine, page, static_cast<LONG>(from));
    LinePainter* first = page->columns[from];
    DiscardColumnsFrom(page, first);  // leaves `first` to its caller
    delete first;
  }
  if (page->flowSite) page->flowSite->SetColumnsUsed(static_cast<LONG>(page->cursor));
  return 0;
}

}  // namespace textengine
