#include "note_area.h"

#include <algorithm>

#include "line_painter.h"

namespace textengine {

namespace {

IQNoteLayout* InnerLayout(IQColumnNote* note) {
  IQNoteLayout* layout = nullptr;
  if (note == nullptr || FAILED(note->GetInnerLayout(&layout))) return nullptr;
  return layout;
}

void ReleaseEntries(std::vector<NoteEntry>* list, size_t from) {
  for (size_t i = from; i < list->size(); ++i) (*list)[i].note->Release();
  list->resize(std::min(from, list->size()));
}

LONG SumHeights(const std::vector<NoteEntry>& list) {
  LONG sum = 0;
  for (const NoteEntry& e : list) sum += e.height;
  return sum;
}

// The lists in stacking order.
void Order(NoteArea* area, std::vector<NoteEntry>** first, std::vector<NoteEntry>** second) {
  *first = &area->lists[area->firstListFirst ? 0 : 1];
  *second = &area->lists[area->firstListFirst ? 1 : 0];
}

}  // namespace

NoteArea* NewNoteArea(LinePainter* column) {
  auto* area = new NoteArea();
  area->column = column;
  if (column) area->box = column->box;
  return area;
}

void FreeNoteArea(NoteArea* area) {
  if (area == nullptr) return;
  ReleaseEntries(&area->lists[0], 0);
  ReleaseEntries(&area->lists[1], 0);
  delete area;
}

void AddNoteEntry(NoteArea* area, LONG anchor, IQColumnNote* note, LONG height, bool first) {
  note->AddRef();
  area->lists[first ? 0 : 1].push_back(NoteEntry{anchor, note, height});
}

LONG ReserveNote(LinePainter* column, LONG anchor, IUnknown* object, LONG extra, bool first) {
  if (column == nullptr) return 1;
  if (column->noteArea == nullptr) column->noteArea = NewNoteArea(column);
  IQColumnNote* note = nullptr;
  if (object == nullptr || FAILED(object->QueryInterface(IID_IQColumnNote, reinterpret_cast<void**>(&note))) ||
      note == nullptr)
    return 1;
  const LONG n = note->GetHeight();
  if (column->bottomLimit < column->fillHeight + extra + n) {
    note->Release();
    return 1;
  }
  IQNoteLayout* layout = InnerLayout(note);
  LONG height = 0;
  if (layout != nullptr) {
    if (first) {
      LONG extent[5] = {};
      layout->GetExtent(extent);
      height = extent[3];
    } else {
      LONG geometry[11] = {};
      layout->GetGeometry(geometry);
      height = geometry[3];
    }
  }
  AddNoteEntry(column->noteArea, anchor, note, height, first);
  column->bottomLimit = std::max<LONG>(column->bottomLimit - n, 0);
  LONG rest = 0;
  if (layout != nullptr && SUCCEEDED(layout->TakesRest(1, &rest)) && rest != 0)
    column->bottomLimit = column->fillHeight + extra;
  if (layout) layout->Release();
  note->Release();
  return 0;
}

LONG ReservedHeight(const NoteArea* area) {
  return area == nullptr ? 0 : SumHeights(area->lists[0]) + SumHeights(area->lists[1]);
}

void ArrangeNotes(NoteArea* area) {
  LinePainter* column = area->column;
  LONG y = column->box.height - ReservedHeight(area);
  const bool vertical = IsVerticalDirection(column->box.direction & ~0x08);
  std::vector<NoteEntry>*lists[2];
  Order(area, &lists[0], &lists[1]);
  for (auto* list : lists) {
    for (const NoteEntry& e : *list) {
      if (e.height <= 0) continue;
      if (IQNoteLayout* layout = InnerLayout(e.note)) {
        if (vertical) {
          LONG geometry[11] = {};
          layout->GetGeometry(geometry);
          layout->SetPosition(column->box.height - geometry[4] - y, 0);
        } else {
          layout->SetPosition(0, y);
        }
        layout->Release();
      }
      y += e.height;
    }
  }
}

void PaintNoteList(NoteArea* area, void* graphics, LONG x, LONG y, void* paintContext) {
  std::vector<NoteEntry>*lists[2];
  Order(area, &lists[0], &lists[1]);
  for (auto* list : lists) {
    if (list->size() <= 1) continue;
    const NoteEntry& separator = list->front();
    LONG at = y + separator.height;
    for (size_t i = 1; i < list->size(); ++i) {
      (*list)[i].note->Paint(graphics, x, at, paintContext);
      at += (*list)[i].height;
    }
    // The separator is painted last, at the list's top, flagged as such.
    auto* context = static_cast<PaintContext*>(paintContext);
    const LONG saved = context ? context->separator : 0;
    if (context) context->separator = 1;
    separator.note->Paint(graphics, x, y, paintContext);
    if (context) context->separator = saved;
    y = at;
  }
}

LONG HitTestNotes(NoteArea* area, LONG x, LONG y, void* hitRecord) {
  for (auto& list : area->lists) {
    for (size_t i = 1; i < list.size(); ++i) {
      if (list[i].note->HitTest(x, y, hitRecord) == 0) return 0;
    }
  }
  return 1;
}

LONG ForwardTestToNotes(NoteArea* area, LONG a, LONG b, LONG c) {
  for (auto& list : area->lists)
    for (size_t i = 1; i < list.size(); ++i)
      if (list[i].note->Test(a, b, c) == 0) return 0;
  return 1;
}

void ForwardNoticeToNotes(NoteArea* area, LONG a, LONG b, void* record) {
  // Order flag 0: the first list first; 1: the second first.
  std::vector<NoteEntry>* lists[2] = {&area->lists[area->firstListFirst ? 1 : 0],
                                      &area->lists[area->firstListFirst ? 0 : 1]};
  const bool noSecond = area->lists[1].size() <= 1;
  for (int k = 0; k < 2; ++k) {
    auto* list = lists[k];
    for (size_t i = 1; i < list->size(); ++i) {
      const bool last = i + 1 == list->size() && (k == 1 || area->firstListFirst || noSecond);
      list->at(i).note->Notice(a, b, last ? 0xFFFF : 0x100FFFF, record);
    }
  }
}

LONG TrimNotes(NoteArea* area, LONG position) {
  if (area == nullptr || area->trimming) return 0;
  area->trimming = true;
  // Both lists are trimmed and counted in every case (a second list holding
  // only its separator does not stop the first from being trimmed).
  LONG sum = 0;
  auto& second = area->lists[1];
  if (second.size() == 1) {
    sum += second.front().height;
  } else if (!second.empty()) {
    if (second.back().anchor < position) {
      sum += SumHeights(second);
    } else {
      ReleaseEntries(&second, 0);
      second.shrink_to_fit();
    }
  }
  auto& first = area->lists[0];
  if (first.size() == 1) {
    sum += first.front().height;
  } else if (!first.empty()) {
    size_t from = first.size();
    for (size_t i = 1; i < first.size(); ++i) {
      if (first[i].anchor >= position) {
        from = i == 1 ? 0 : i;  // dropping every note drops the separator too
        break;
      }
    }
    // A dropped note that reserved nothing itself may hold notes of its own
    // (a note inside a note): those are trimmed to the position first.
    for (size_t i = std::max<size_t>(from, 1); i < first.size(); ++i) {
      if (first[i].height != 0) continue;
      if (IQNoteLayout* layout = InnerLayout(first[i].note)) {
        layout->TrimOwnNotes(position);
        layout->Release();
      }
    }
    ReleaseEntries(&first, from);
    sum += SumHeights(first);
  }
  area->trimming = false;
  return sum;
}

}  // namespace textengine
