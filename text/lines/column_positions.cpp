// The three position operations of a column: what lies under a point, the
// character position of a point and the caret of a character position, in
// all text directions.

#include <algorithm>
#include <cstdlib>

#include "line_painter.h"
#include "line_record.h"

namespace {

using textengine::LineRecord;

// Points and results are not turned by the text direction.
constexpr LONG kColumnUnturned = 0x100000;
constexpr LONG kPointRightEdge = 0x1000000;
constexpr LONG kPointFramesTakePart = 0x0002;
constexpr LONG kCaretEndIsNextStart = 0x1000;
constexpr LONG kCaretStartIsPreviousEnd = 0x2000;
// A point this far left of a line box still hits the line.
constexpr LONG kHitSlack = 120;

LONG Direction(const LinePainter* c) { return c->box.direction & ~0x08; }

// The view's extents along the lines (w) and across them (h); odd directions
// store the view in the page's orientation.
void ColumnExtents(const LinePainter* c, LONG* w, LONG* h) {
  const bool odd = IsVerticalDirection(Direction(c));
  *w = odd ? c->view.height : c->view.width;
  *h = odd ? c->view.width : c->view.height;
}

// (d, e) relative to the column's origin in page coordinates to column coordinates.
void PageToColumn(const LinePainter* c, LONG d, LONG e, LONG* x, LONG* y) {
  LONG w = 0, h = 0;
  ColumnExtents(c, &w, &h);
  switch (Direction(c)) {
    case 1: *x = e; *y = d; break;
    case 2: *x = w - d; *y = e; break;
    case 3: *x = w - e; *y = d; break;
    case 5: *x = e; *y = h - d; break;
    case 7: *x = w - e; *y = h - d; break;
    default: *x = d; *y = e; break;
  }
}

void ColumnToPage(const LinePainter* c, LONG x, LONG y, LONG* d, LONG* e) {
  LONG w = 0, h = 0;
  ColumnExtents(c, &w, &h);
  switch (Direction(c)) {
    case 1: *d = y; *e = x; break;
    case 2: *d = w - x; *e = y; break;
    case 3: *d = y; *e = w - x; break;
    case 5: *d = h - y; *e = x; break;
    case 7: *d = h - y; *e = w - x; break;
    default: *d = x; *e = y; break;
  }
}

// The point in column coordinates.
void Turn(const LinePainter* c, LONG x, LONG y, LONG* cx, LONG* cy) {
  if (c->box.flags & kColumnUnturned) {
    *cx = x;
    *cy = y;
    return;
  }
  PageToColumn(c, x - c->box.originX, y - c->box.originY, cx, cy);
}

bool InBand(const LineRecord* l, LONG y) { return y >= l->top - l->spaceAbove && y < l->top + l->height + l->spaceBelow; }

bool InBox(const LineRecord* l, LONG left, LONG x, LONG y) {
  return x >= left && x < left + l->availableWidth && InBand(l, y);
}

}  // namespace

namespace textengine {
void ColumnPointToPage(const LinePainter* column, LONG x, LONG y, LONG* d, LONG* e) { ColumnToPage(column, x, y, d, e); }
}  // namespace textengine

LONG LinePainter::QueryPointKind(LONG px, LONG py, PointKindAnswer* answer) {
  LONG x = 0, y = 0;
  Turn(this, px, py, &x, &y);
  if (outermost != this && floatList != nullptr && !(box.flags & kColumnFloatsBelongOutside) &&
      floatList->QueryPoint(x, y, 2, answer) == 0)
    return 0;
  if (answer) *answer = PointKindAnswer{0, 1, 0};
  LineRecord* hit = nullptr;
  for (LineRecord* line : lines) {
    if (InBox(line, line->left, x, y) || InBox(line, line->left, x + kHitSlack, y)) {
      hit = line;
      break;
    }
  }
  if (hit == nullptr) return 1;
  if (x < hit->left + hit->alignShift + hit->UsedWidth()) {
    textengine::HitResult result{};
    LONG bits = 0;
    hit->HitTest(x - hit->left, true, &result, &bits);
    if (bits == 0) bits = 1;
    const auto top = static_cast<uint16_t>((static_cast<uint32_t>(bits) >> 24) & 0xFF);
    if (answer) answer->kind = top != 0 ? top : 1;
  }
  return 0;
}

LONG LinePainter::PositionFromPoint(LONG px, LONG py, LONG flags, PointAnswer* answer) {
  if (answer == nullptr) return 1;
  LONG x = 0, y = 0;
  Turn(this, px, py, &x, &y);
  if (floatList != nullptr && (outermost != this || (box.flags & kColumnUnturned)) &&
      floatList->PositionFromPoint(1, x, y, flags & kPointFramesTakePart, answer) == 0)
    return 0;
  const bool rightEdge = (flags & kPointRightEdge) != 0;
  auto answerIn = [&](LineRecord* line, LONG start) {
    textengine::HitResult result{};
    LONG bits = 0;
    line->HitTest(x - line->left, rightEdge, &result, &bits);
    *answer = PointAnswer{start + result.character, result.x, result.edge};
    return 0;
  };
  LONG start = AbsoluteStart();
  for (LineRecord* line : lines) {
    if (InBox(line, line->left - line->layoutOffsets[textengine::kTextLeftOffset], x, y)) return answerIn(line, start);
    start += line->countedChars;
  }
  if (rightEdge || lines.empty()) return 1;
  // The nearest line.
  const LONG firstTop = lines.front()->top;
  const LONG lastBottom = lines.back()->top + lines.back()->height;
  LineRecord* best = nullptr;
  LONG bestStart = 0, bestDistance = 0;
  start = AbsoluteStart();
  for (LineRecord* line : lines) {
    const bool candidate = InBand(line, y) || (y < firstTop && line->top == firstTop) ||
                           (y >= lastBottom && line->top + line->height == lastBottom);
    if (candidate) {
      const LONG left = line->left, right = line->left + line->availableWidth;
      if (x >= left && x < right) {
        best = line;
        bestStart = start;
        break;
      }
      const LONG distance = std::min(std::labs(x - left), std::labs(x - right));
      if (best == nullptr || distance < bestDistance) {
        best = line;
        bestStart = start;
        bestDistance = distance;
      }
    }
    start += line->countedChars;
  }
  if (best == nullptr) {
    best = lines.back();
    bestStart = AbsoluteEnd() - best->countedChars;
  }
  return answerIn(best, bestStart);
}

LONG LinePainter::CaretFromPosition(LONG position, LONG flags, CaretRecord* record) {
  if (record == nullptr) return 1;
  *record = CaretRecord{};
  record->columnX = box.originX;
  record->columnY = box.originY;
  const bool odd = IsVerticalDirection(Direction(this));
  record->columnWidth = odd ? box.height : box.width;
  record->columnHeight = odd ? box.width : box.height;
  record->column = this;
  record->direction = box.direction & 3;
  const LONG first = AbsoluteStart(), last = AbsoluteEnd();
  const bool holds = position >= first && position <= last && !((flags & kCaretEndIsNextStart) && position == last);
  size_t found = lines.size();
  LONG lineStart = first, band = 0, character = 0;
  if (holds) {
    LONG start = first;
    for (size_t i = 0; i < lines.size(); ++i) {
      if (i > 0 && lines[i]->top != lines[i - 1]->top) ++band;
      const LONG end = start + lines[i]->countedChars;
      // With 0x2000 a line's end belongs to the next line's start.
      const bool inLine = position >= start && (position < end || (position == end && (!(flags & kCaretStartIsPreviousEnd) || i + 1 == lines.size())));
      if (inLine) {
        found = i;
        lineStart = start;
        character = position - start;
        if ((flags & kCaretStartIsPreviousEnd) && position == start && i > 0) {
          found = i - 1;
          lineStart = start - lines[i - 1]->countedChars;
          character = lines[i - 1]->countedChars - 1;
          if (lines[i]->top != lines[i - 1]->top) --band;
        } else if ((flags & kCaretEndIsNextStart) && position == end && i + 1 < lines.size()) {
          found = i + 1;
          lineStart = end;
          character = 0;
          if (lines[i + 1]->top != lines[i]->top) ++band;
        }
        break;
      }
      start = end;
    }
  }
  if (found == lines.size()) {
    if (box.group != nullptr || floatList == nullptr) return 1;
    return floatList->CaretFromPosition(position, flags, record) == 0 ? 0 : 1;
  }
  LineRecord* line = lines[found];
  LONG x = line->left, runTop = 0, runHeight = 0, index = 0;
  line->XOfCharacter(character, line->left, &x, &runTop, &runHeight, &index);
  // The first line of the caret line's band.
  size_t bandFirst = found;
  while (bandFirst > 0 && lines[bandFirst - 1]->top == line->top) --bandFirst;
  record->lineStart = lineStart;
  record->lineCount = line->countedChars;
  record->caretX = x;
  record->lineTop = line->top;
  record->bandLeft = lines[bandFirst]->left;
  record->bandTop = lines[bandFirst]->top;
  record->lineHeight = line->height;
  record->spaceAbove = line->spaceAbove;
  record->spaceBelow = line->spaceBelow;
  record->distanceFromLeft = x - line->left;
  record->distanceToRight = line->left + line->availableWidth - x;
  record->band = band;
  record->index = index;
  if (!(box.flags & kColumnUnturned)) {
    ColumnToPage(this, record->caretX, record->lineTop, &record->caretX, &record->lineTop);
    ColumnToPage(this, record->bandLeft, record->bandTop, &record->bandLeft, &record->bandTop);
  }
  if (box.flags & kColumnUnturned) return 0;  // column coordinates in, column coordinates out
  record->caretX += box.originX;
  record->lineTop += box.originY;
  record->bandLeft += box.originX;
  record->bandTop += box.originY;
  return 0;
}
