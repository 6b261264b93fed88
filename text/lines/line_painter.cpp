#include "line_painter.h"
#include "note_area.h"

#include <algorithm>
#include <limits>

#include "float_manager.h"
#include "float_placement.h"
#include "line_record.h"
#include "stream_page.h"

using textengine::FloatManager;
using textengine::LineRecord;

namespace {

void DestroyLines(std::vector<LineRecord*>* lines) {
  for (LineRecord* line : *lines) delete line;
  lines->clear();
}

void Swap(LONG* a, LONG* b) { std::swap(*a, *b); }

}  // namespace

LinePainter::LinePainter(StreamPage* page, LONG index) : page(page), index(index) {}

LinePainter::~LinePainter() {
  DestroyLines(&lines);
  textengine::FreeNoteArea(noteArea);
  noteArea = nullptr;
  if (box.parent != nullptr) {
    auto& siblings = box.parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  for (LinePainter* child : children) {
    child->box.parent = nullptr;
    child->outermost = child;
  }
  FloatManager* manager = Manager();
  if (floatList != nullptr && outermost != this && !(box.flags & kColumnFloatsBelongOutside) && manager &&
      outermost->floatList != nullptr) {
    for (const auto& e : manager->List()->entries) {
      if (e.column == this) outermost->floatList->RemoveObject(e.object);
    }
  }
  if (manager) manager->DetachColumn(this);
  if (floats) floats->Release();
  if (floatList) floatList->Release();
}

// ---- Engine-internal operations ------------------------------------------------

LONG LinePainter::AbsoluteStart() const { return (page ? page->flowStart : 0) + start; }
LONG LinePainter::AbsoluteEnd() const { return (page ? page->flowStart : 0) + end; }

FloatManager* LinePainter::Manager() const { return textengine::AsFloatManager(floats); }

LONG LinePainter::PageNumber() const {
  FloatManager* manager = Manager();
  return manager ? manager->Geometry().pageNumber : 1;
}

void LinePainter::AppendLine(LineRecord* line) { lines.push_back(line); }

void LinePainter::RemoveLine(LineRecord* line) {
  auto it = std::find(lines.begin(), lines.end(), line);
  if (it == lines.end()) return;
  lines.erase(it);
  delete line;
}

void LinePainter::Reset(const ColumnBox& request, IQFloatManager* floatManager) {
  DestroyLines(&lines);
  if (FloatManager* old = Manager()) old->DetachColumn(this);
  if (floats) floats->Release();
  if (floatManager != nullptr) {
    floatManager->AddRef();
    floats = floatManager;
    ownsFloatList = false;
  } else {
    auto* group = static_cast<ColumnGroup*>(request.group);
    const LONG pageNumber = group ? group->Count() : 1;
    textengine::FloatGeometry g{0, 0, request.width, request.height, 0, 0, request.width, request.height, pageNumber, 1, 1};
    FloatManager* own = textengine::CreateFloatManager(g);
    own->AttachColumn(this);
    floats = own;
    ownsFloatList = true;
  }
  if (floatList) floatList->Release();
  floatList = nullptr;
  floats->GetFloatList(&floatList);

  box = request;
  view = {0, 0, box.width, box.height};
  if (IsVerticalDirection(box.direction)) Swap(&view.width, &view.height);
  bottomLimit = box.height;
  fillHeight = floatRoom = 0;
  start = end = startCopy = 0;
  laidOut = false;
  maximumHeight = 0x7FFFFFFF;
  outermost = this;
  hitMarker = -1;
  takesSpaceBefore = false;
  if (box.parent != nullptr) SetParent(box.parent);
  textengine::FreeNoteArea(noteArea);
  noteArea = nullptr;
}

void LinePainter::Clearing() {
  DestroyLines(&lines);
  fillHeight = 0;
  TrimNoteArea(AbsoluteStart());
  FloatManager* manager = Manager();
  if (laidOut && manager && !(box.flags & kColumnFloatsBelongOutside))
    manager->RemoveFrom(page ? page->flowStart : 0, this, 0, nullptr);
}

void LinePainter::Detach() {
  DestroyLines(&lines);
  textengine::FreeNoteArea(noteArea);
  noteArea = nullptr;
  FloatManager* manager = Manager();
  if (manager && !(box.flags & kColumnFloatsBelongOutside)) manager->RemoveFrom(std::numeric_limits<LONG>::min(), nullptr, 0, nullptr);
}

void LinePainter::EmptyForRelayout(LONG* outStart, LineRecord** outLastLine) {
  if (outStart) *outStart = AbsoluteStart();
  DestroyLines(&lines);
  FloatManager* manager = Manager();
  if (manager && !(box.flags & kColumnFloatsBelongOutside)) {
    LONG frames = -1, others = -1;
    manager->RemoveFramesFrom(0, this, &frames);
    manager->RemoveFrom(0, this, 0, &others);
    LONG first = frames < 0 ? others : (others < 0 ? frames : std::min(frames, others));
    if (first >= 0 && page != nullptr && page->owner != nullptr) textengine::ReportDisplacedText(page, first);
  }
  fillHeight = 0;
  LineRecord* last = nullptr;
  GetLastLine(&last);
  if (outLastLine) *outLastLine = last;
  TrimNoteArea(AbsoluteStart());
}

HRESULT LinePainter::TrimNoteArea(LONG position) {
  // Without a note area nothing is reserved: the whole height is room.
  bottomLimit = box.height;
  if (noteArea == nullptr) return S_OK;
  const LONG kept = textengine::TrimNotes(noteArea, position);
  if (noteArea->lists[0].empty() && noteArea->lists[1].empty()) {
    textengine::FreeNoteArea(noteArea);
    noteArea = nullptr;
    return S_OK;
  }
  bottomLimit = box.height - kept;
  return S_OK;
}

LONG LinePainter::ColumnIsEmptyForLayout(LONG minLines) {
  if (static_cast<LONG>(lines.size()) > minLines || noteArea != nullptr) return 0;
  if (box.group == nullptr) return 1;
  LinePainter* column = this;
  LinePainter* before = nullptr;
  while (column->GetPrecedingColumn(1, &before) == 0 && before->box.group == box.group) {
    if (before->end > before->start) return 0;
    column = before;
  }
  return 1;
}

LONG LinePainter::HasFloatBeforeStart() {
  FloatManager* manager = Manager();
  if (manager == nullptr) return 0;
  for (const auto& e : manager->List()->entries) {
    if (e.column != this || e.object == nullptr) continue;
    LONG kind = e.object->GetKind();
    if ((kind == 3 || kind == 4) && e.anchor < AbsoluteStart()) return 1;
  }
  return 0;
}

LONG LinePainter::GetLastLine(LineRecord** out) {
  *out = nullptr;
  if (!lines.empty()) {
    *out = lines.back();
    return 0;
  }
  LinePainter* before = nullptr;
  if (GetPrecedingColumn(1, &before) == 0 && !before->lines.empty()) {
    *out = before->lines.back();
    return 0;
  }
  return 1;
}

// ---- The column's operations ---------------------------------------------------

// Paint and InvertSelection are in column_paint.cpp.

LONG LinePainter::GetBox(ColumnBox* out) {
  if (out == nullptr) return 1;
  *out = box;
  if (box.flags & kColumnSizedByContent) {
    LONG content = 0;
    GetContentWidth(&content);
    out->width = std::min(out->width, content);
  }
  if (box.flags & kColumnHeightByFill) out->height = std::min(out->height, fillHeight);
  return 0;
}

LONG LinePainter::GetExtent(ColumnExtent* out) {
  if (out == nullptr) return 1;
  ColumnBox limited{};
  GetBox(&limited);
  out->start = AbsoluteStart();
  out->length = end > start ? end - start : 0;
  if (end <= start && page != nullptr && page->formatter != nullptr && page->formatter->CurrentColumn() == this) {
    LONG placed = page->formatter->CurrentPosition() + page->formatter->PendingLineChars() - start;
    if (placed > 0 && fillHeight > 0) out->length = placed;
  }
  out->index = index;
  out->fillHeight = fillHeight;
  out->floatRoom = floatRoom;
  out->roomLeft = bottomLimit - fillHeight;
  out->notesHeight = box.height - bottomLimit;
  out->x = box.originX;
  out->y = box.originY;
  out->width = limited.width;
  out->height = limited.height;
  return 0;
}

LONG LinePainter::GetFollowingColumn(LONG n, LinePainter** out) {
  *out = nullptr;
  if (page == nullptr || n < 0) return 1;
  const size_t used = std::min(page->cursor, page->columns.size());
  const size_t at = static_cast<size_t>(index) + static_cast<size_t>(n);
  if (at >= used) return 1;
  *out = page->columns[at];
  return 0;
}

LONG LinePainter::GetPrecedingColumn(LONG n, LinePainter** out) {
  *out = nullptr;
  if (page == nullptr || n < 0 || index - n < 0) return 1;
  const auto at = static_cast<size_t>(index - n);
  if (at >= page->columns.size()) return 1;
  *out = page->columns[at];
  return 0;
}

HRESULT LinePainter::CloseOwnerPage() { return textengine::CloseStreamPage(page) == 0 ? S_OK : E_FAIL; }

LONG LinePainter::GetContentWidth(LONG* out) {
  LONG widest = 0;
  for (LineRecord* line : lines) widest = std::max(widest, line->UsedWidth() + line->layoutOffsets[1] + line->left);
  if (widest == 0 && Manager() != nullptr) {
    for (const auto& e : Manager()->List()->entries) {
      LONG kind = e.object ? e.object->GetKind() : 0;
      if (kind >= 3 && kind <= 5) widest = std::max(widest, e.width);
    }
  }
  if (out) *out = widest;
  return 0;
}

LONG LinePainter::MoveTo(LONG x, LONG y) {
  const LONG dx = x - box.originX, dy = y - box.originY;
  box.originX = x;
  box.originY = y;
  FloatManager* manager = Manager();
  if (manager != nullptr && manager->Geometry().relative == 0) manager->MoveObjects(this, dx, dy);
  view.x = view.y = 0;
  return 0;
}

LONG LinePainter::SetHeight(LONG height) {
  box.height = view.height = maximumHeight = height;
  return 0;
}

LONG LinePainter::LayOutAgain() {
  if (laidOut || page == nullptr || page->formatter == nullptr) return 0;
  try {
    if (page->formatter->LayoutColumn(this) == 1) {
      page->formatter->FinishFlow();
      page->state.frontierStart = page->state.frontierCount = 0;
    }
  } catch (...) {
    // A failed layout leaves the column as it was; the next paint asks again.
  }
  return 0;
}

LONG LinePainter::GetLineMetrics(LONG* out, LONG capacity) {
  const auto n = static_cast<LONG>(lines.size());
  if (out == nullptr || capacity < n) return n;
  for (LineRecord* line : lines) {
    const LONG values[13] = {line->left,           line->top,           line->availableWidth,
                             line->height,         line->baseline,      line->UsedWidth(),
                             line->layoutOffsets[0], line->layoutOffsets[1], line->layoutOffsets[2],
                             line->spaceAbove,     line->spaceBelow,    line->countedChars,
                             line->positions};
    out = std::copy(values, values + 13, out);
  }
  return n;
}

LONG LinePainter::GetFloatList(IQFloatList** out) {
  if (out == nullptr) return 1;
  *out = floatList;
  if (floatList == nullptr) return 1;
  floatList->AddRef();
  return 0;
}

LONG LinePainter::FindFreeTop(LONG left, LONG right, LONG top, LONG* outStart, LONG* outEnd) {
  return textengine::FindFreeVerticalGap(this, left, right, top, outStart, outEnd);
}

LONG LinePainter::GetFloatManager(IQFloatManager** out) {
  if (out == nullptr) return 1;
  *out = floats;
  if (floats == nullptr) return 1;
  floats->AddRef();
  return 0;
}

LONG LinePainter::SetUserValue(LONG value) {
  userValue = value;
  return 0;
}

LONG LinePainter::GetUserValue(LONG* out) {
  if (out) *out = userValue;
  return 0;
}

LONG LinePainter::SetViewRect(const ColumnRect* rect) {
  if (rect == nullptr) return 1;
  view = {0, 0, rect->width, rect->height};
  if (IsVerticalDirection(box.direction)) Swap(&view.width, &view.height);
  if ((box.flags & kColumnStretchLastLine) && !lines.empty() && lines.back()->positions > 0 &&
      fillHeight < view.height)
    lines.back()->height += view.height - fillHeight;
  return 0;
}

LONG LinePainter::GetViewRect(ColumnRect* out) {
  if (out == nullptr) return 1;
  ColumnExtent extent{};
  GetExtent(&extent);
  const bool covers = view.x <= 0 && view.y <= 0 && view.x + view.width >= extent.width &&
                      view.y + view.height >= extent.height;
  if (covers) {
    *out = {extent.x, extent.y, extent.width, extent.height};
  } else {
    *out = {extent.x + view.x, extent.y + view.y, view.width, view.height};
  }
  if (IsVerticalDirection(box.direction)) Swap(&out->width, &out->height);
  return 0;
}

LONG LinePainter::SetPreviousPage(LinePainter* column) { return textengine::SetPreviousPage(page, column); }
LONG LinePainter::SetNextPage(LinePainter* column) { return textengine::SetNextPage(page, column); }

LONG LinePainter::GetOwnerColumn(LinePainter** out) {
  if (out == nullptr) return 1;
  *out = outermost;
  return outermost ? 0 : 1;
}

LONG LinePainter::GetLineFormatter(textengine::LineFormatter** out) {
  if (out == nullptr) return 1;
  *out = page ? page->formatter : nullptr;
  if (*out == nullptr) return 1;
  (*out)->AddRef();
  return 0;
}

LONG LinePainter::Clear() {
  EmptyForRelayout(nullptr, nullptr);
  fillHeight = 0;
  end = start;
  return 1;
}

LONG LinePainter::HoldsPosition(LONG position) {
  const LONG first = AbsoluteStart(), last = AbsoluteEnd();
  if (position < first || position >= last) return 0;
  if (lines.empty()) return 1;
  const LineRecord* head = lines.front();
  const LineRecord* tail = lines.back();
  const bool inEmptyHead = head->positions == 0 && position < first + head->countedChars;
  const bool inEmptyTail = tail->positions == 0 && position >= last - tail->countedChars;
  if (!inEmptyHead && !inEmptyTail) return 1;
  if (floatList == nullptr) return 1;
  CaretRecord caret{};
  return floatList->CaretFromPosition(position, 0x1000, &caret) == 0 ? 0 : 1;
}

LONG LinePainter::IsEmpty() {
  if (!lines.empty() || noteArea != nullptr) return 0;
  if (FloatManager* manager = Manager()) {
    for (const auto& e : manager->List()->entries) {
      if (e.column == this) return 0;
    }
  }
  return 1;
}

LONG LinePainter::SetParent(LinePainter* parent) {
  box.parent = parent;
  if (parent == nullptr) {
    outermost = this;
    return 0;
  }
  if (std::find(parent->children.begin(), parent->children.end(), this) == parent->children.end())
    parent->children.push_back(this);
  LinePainter* top = parent;
  while (top->box.parent != nullptr && top->box.parent != top) top = top->box.parent;
  outermost = top;
  return 0;
}
