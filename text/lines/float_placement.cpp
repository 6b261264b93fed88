#include "float_placement.h"

#include <algorithm>

#include "float_manager.h"
#include "stream_page.h"

namespace textengine {
namespace {

bool Overlaps(const WrapRect& a, const WrapRect& b) {
  return a.x < b.Right() && b.x < a.Right() && a.y < b.Bottom() && b.y < a.Bottom();
}

// The nearest earlier column of the page that holds lines ends with a page break.
bool FollowsPageBreak(LinePainter* column) {
  LinePainter* before = nullptr;
  LinePainter* at = column;
  while (at->GetPrecedingColumn(1, &before) == 0) {
    if (!before->lines.empty()) {
      WCHAR last = 0;
      return before->lines.back()->LastCharacter(&last) == 1 && last == 12;
    }
    at = before;
  }
  return false;
}

}  // namespace

LONG LineTopSpacing(TopSpacingSite* site, LONG fillHeight, LONG extra, TopSpacing* out) {
  *out = {extra, 0, 0};
  if (!site->AtParagraphStart()) return 0;
  const ParagraphFormat& f = site->Format();
  LinePainter* column = site->CurrentColumn();
  bool useBefore = fillHeight > 0;
  if (fillHeight == 0 && f.values[kFormatSpaceBeforeAuto] == 0 && column != nullptr) {
    useBefore = column->index == 0 || column->takesSpaceBefore || FollowsPageBreak(column);
  }
  LONG result = fillHeight;
  if (useBefore) {
    const LONG before = f.values[kFormatSpaceBefore], pending = site->PendingSpaceAbove();
    result += std::max(before, pending);
    out->spaceAbove = pending < before ? before - pending : 0;
    out->spaceBelow = f.values[kFormatSpaceAfter];
  }
  result += f.values[kFormatRoomAbove];
  out->spaceAbove += f.values[kFormatRoomAbove];
  out->spaceBelow += f.values[kFormatRoomBelow];
  if (fillHeight > 0) result += site->PendingSpaceBelow();
  if (column != nullptr && result > column->bottomLimit) {
    result = 0;
    if (!column->lines.empty() && site->MoveToNextColumn() == 1) return 1;
  }
  out->lineTop = extra + result;
  return 0;
}

LONG GetWrappingFloat(FloatManager* manager, size_t index, LinePainter* column, const WrapRect* probe,
                      BandFloat* out, IQFloatingObject** object) {
  if (object) *object = nullptr;
  if (manager == nullptr || index >= manager->List()->entries.size()) return 0;
  const FloatEntry& e = manager->List()->entries[index];
  if (e.object == nullptr) return 0;
  LONG ex = 0, ey = 0, w = 0, h = 0;
  e.object->GetExtent(&ex, &ey, &w, &h);
  out->record = e.record;
  e.object->GetLayoutRecord(&out->record);
  out->rect = {e.x + ex, e.y + ey, w, h};
  // Entries of an absolute manager are in page coordinates.
  if (manager->Geometry().relative == 0 && column != nullptr) {
    out->rect.x -= column->box.originX;
    out->rect.y -= column->box.originY;
  }
  out->polygon.clear();
  if (out->record.wrapType == kWrapTight || out->record.wrapType == kWrapThrough) {
    LONG count = e.object->GetWrapPolygon(nullptr, 0);
    if (count > 0) {
      out->polygon.resize(static_cast<size_t>(count));
      LONG got = e.object->GetWrapPolygon(out->polygon.data(), count);
      out->polygon.resize(static_cast<size_t>(std::clamp<LONG>(got, 0, count)));
    }
  }
  if (object) *object = e.object;
  const LONG kind = e.object->GetKind();
  if (kind == 3 && out->record.wrapType == kWrapTopBottom && out->record.container != nullptr &&
      out->record.container != column)
    return 0;
  if (out->record.wrapType == kWrapNone || out->record.wrapType == kWrapKeepPosition || out->record.stacking < 0)
    return 0;
  return probe == nullptr || Overlaps(out->rect, *probe) ? 1 : 0;
}

void FreeSegmentsInBand(LinePainter* column, const WrapRect& band, std::vector<Interval>* out) {
  FloatManager* manager = column->Manager();
  std::vector<BandFloat> floats;
  const bool ignore = manager == nullptr || (column->box.flags & kColumnIgnoresFloats);
  if (!ignore) {
    const size_t n = manager->List()->entries.size();
    floats.reserve(n);
    for (size_t i = 0; i < n; ++i) {
      BandFloat f;
      if (GetWrappingFloat(manager, i, column, nullptr, &f, nullptr) == 1) floats.push_back(std::move(f));
    }
  }
  FreeSegmentsInBand(floats, ignore, band, out);
}

LONG FindFreeVerticalGap(LinePainter* column, LONG left, LONG right, LONG y, LONG* outTop, LONG* outBottom) {
  FloatManager* manager = column->Manager();
  if (manager == nullptr || manager->List()->entries.empty()) {
    *outTop = std::max(y, column->fillHeight);
    *outBottom = column->box.height;
    return *outTop >= *outBottom ? 1 : 0;
  }
  LONG top = y, bottom = column->bottomLimit;
  const LONG limit = column->bottomLimit;
  for (size_t i = 0; i < manager->List()->entries.size(); ++i) {
    BandFloat f;
    if (GetWrappingFloat(manager, i, column, nullptr, &f, nullptr) == 0) continue;
    const LONG wrap = f.record.wrapType;
    const bool across = f.rect.x < right && left < f.rect.Right();
    const bool blocks = ((wrap == kWrapSquare || wrap == kWrapTight || wrap == kWrapThrough) && across) ||
                        wrap == kWrapTopBottom;
    if (blocks) {
      if (f.rect.y <= top && top <= f.rect.Bottom()) {
        top = f.rect.Bottom();
        if (top >= limit) bottom = limit;
      } else if (f.rect.y > top && f.rect.y < bottom) {
        bottom = f.rect.y;
      }
    }
    if (top >= bottom) break;
  }
  *outTop = top;
  *outBottom = bottom;
  return top >= bottom ? 1 : 0;
}

// ---- Anchored objects ---------------------------------------------------------

LONG ParagraphTopOfLine(LinePainter* column, const LineRecord* line) {
  const auto& lines = column->lines;
  auto it = std::find(lines.begin(), lines.end(), line);
  if (it == lines.end()) return line->top;
  if (it == lines.begin()) return 0;
  const LineRecord* previous = *(it - 1);
  const LONG bottom = previous->top + previous->height + previous->spaceAbove;
  if (bottom == line->top || previous->positions == 0) return line->top > 0 ? line->top - line->spaceAbove : line->top;
  return bottom;
}

namespace {

// The left of the anchor's paragraph: its first line's text left edge less
// its first-line offset.
LONG ParagraphLeft(LinePainter* column, const LineRecord* anchorLine) {
  const auto& lines = column->lines;
  auto it = std::find(lines.begin(), lines.end(), anchorLine);
  if (it == lines.end()) return 0;
  while (it != lines.begin() && !((*it)->lineKind & kLineFirstOfParagraph)) --it;
  const LONG textLeft = (*it)->layoutOffsets[kTextLeftOffset];
  return textLeft == 0 ? 0 : textLeft - (*it)->layoutOffsets[kFirstLineOffset];
}

LONG CharacterBoundary(LineRecord* line, LONG anchorIndex) {
  if (line == nullptr) return 0;
  std::vector<LONG> xs(static_cast<size_t>(line->positions) + 1, 0);
  line->PositionXs(line->left, xs.data(), false);
  return xs[static_cast<size_t>(std::clamp<LONG>(anchorIndex, 0, line->positions))];
}

// The vertical reference of a paragraph (2) or line (3) placement.
LONG VerticalReference(const AnchorContext& context, LONG vRef, LineRecord* anchorLine, LONG anchorIndex) {
  LinePainter* column = context.column;
  const auto& lines = column->lines;
  if (vRef == 2) {
    if (!context.pendingLineStartsParagraph && !lines.empty()) {
      const LineRecord* first = lines.front();
      for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        if ((*it)->lineKind & kLineFirstOfParagraph) {
          first = *it;
          break;
        }
      }
      return ParagraphTopOfLine(column, first);
    }
    if (anchorLine != nullptr) return ParagraphTopOfLine(column, anchorLine);
    return column->fillHeight > 0 ? column->fillHeight + context.pendingSpaceAbove : column->fillHeight;
  }
  if (anchorLine == nullptr) return column->fillHeight;
  const bool within = anchorIndex < anchorLine->positions || (anchorLine->lineKind & kLineLastOfParagraph);
  return within ? ParagraphTopOfLine(column, anchorLine)
                : anchorLine->top + anchorLine->height + anchorLine->spaceAbove;
}

// Vertical alignment against a reference: top, centre, bottom, inside,
// outside (by page parity) or at the offset.
LONG AlignVertically(LONG reference, LONG vAlign, LONG height, bool oddPage, LONG offset) {
  switch (vAlign) {
    case 2: return reference - height / 2;
    case 3: return reference - height;
    case 4: return oddPage ? reference : reference - height;
    case 5: return oddPage ? reference - height : reference;
    case 6: return reference + offset;
    default: return reference;
  }
}

// Columns with vertical or right-to-left text: the references are taken along
// and across the lines and turned into the page's axes by the direction; the
// alignment adds an offset on each axis the placement references.
void PlaceInTurnedColumn(const AnchorContext& context, const LONG placement[19], LONG width, LONG height,
                         LineRecord* anchorLine, LONG anchorIndex, LONG* x, LONG* y) {
  LinePainter* column = context.column;
  const bool oddPage = column->PageNumber() % 2 != 0;
  const LONG hRef = placement[kPlaceHorizontalReference], vRef = placement[kPlaceVerticalReference];
  const LONG hAlign = placement[kPlaceHorizontalAlignment], vAlign = placement[kPlaceVerticalAlignment];
  LONG c = hRef == 2 ? ParagraphLeft(column, anchorLine) : hRef == 3 ? CharacterBoundary(anchorLine, anchorIndex) : 0;
  LONG e = (vRef == 2 || vRef == 3) ? VerticalReference(context, vRef, anchorLine, anchorIndex) : column->fillHeight;
  const LONG Wc = column->box.width, Hc = column->box.height;
  const LONG along = c, across = e;
  switch (column->box.direction & ~0x08) {
    case 1: c = across; e = along; break;
    case 2: c = Wc - along; break;
    case 3: c = across; e = Wc - along; break;
    case 5: e = along; c = Hc - across; break;
    case 7: e = Wc - along; c = Hc - across; break;
    default: break;
  }
  LONG dx = 0;
  if (hRef == 2) {
    if (hAlign == 2) dx = (c - width) / 2;
    else if (hAlign == 3) dx = c - width;
    else if (hAlign >= 4 && hAlign <= 6) dx = placement[kPlaceHorizontalOffset];
  } else if (hRef == 3) {
    if (hAlign == 2) dx = -width / 2;
    else if (hAlign == 3) dx = -width;
    else if (hAlign >= 4 && hAlign <= 6) dx = placement[kPlaceHorizontalOffset];
  }
  const LONG dy = AlignVertically(0, vAlign, height, oddPage, placement[kPlaceVerticalOffset]);
  if (hRef == 2 || hRef == 3) *x = column->box.originX + c + dx;
  if (vRef == 2 || vRef == 3) *y = column->box.originY + e + dy;
}

}  // namespace

LONG CharacterAnchorX(const LONG placement[19], LONG width, LineRecord* line, LONG anchorIndex) {
  if (line == nullptr) return 0;
  const LONG p = CharacterBoundary(line, anchorIndex);
  switch (placement[kPlaceHorizontalAlignment]) {
    case 1: return p;
    case 2: return p - width / 2;
    case 3: return p - width;
    case 6: return p + placement[kPlaceHorizontalOffset];
    default: return 0;
  }
}

LONG PlaceAnchoredObject(const AnchorContext& context, LONG objectType, const LONG placement[19], LONG width,
                         LONG height, LineRecord* anchorLine, LONG anchorIndex, LONG* outX, LONG* outY) {
  LinePainter* column = context.column;
  const LONG W = column->box.width;
  const bool odd = column->PageNumber() % 2 != 0;
  const LONG hRef = placement[kPlaceHorizontalReference], vRef = placement[kPlaceVerticalReference];
  const LONG hAlign = placement[kPlaceHorizontalAlignment], vAlign = placement[kPlaceVerticalAlignment];
  LONG x = 0, y = column->fillHeight;

  if ((column->box.direction & ~0x08) != 0) {
    PlaceInTurnedColumn(context, placement, width, height, anchorLine, anchorIndex, &x, &y);
    if (outX) *outX = x;
    if (outY) *outY = y;
    return 0;
  }

  if (hRef == 2) {
    const LONG g = ParagraphLeft(column, anchorLine);
    switch (hAlign) {
      case 1: x = g; break;
      case 2: x = (W - width - g) / 2; break;
      case 3: x = W - width - g; break;
      case 4: x = odd ? g : W - width - g; break;
      case 5: x = odd ? W - width - g : g; break;
      case 6: x = g + placement[kPlaceHorizontalOffset]; break;
      default: break;
    }
  } else if (hRef == 3) {
    x = CharacterAnchorX(placement, width, anchorLine, anchorIndex);
  }

  if (vRef == 2) {
    y = VerticalReference(context, 2, anchorLine, anchorIndex) + placement[kPlaceVerticalOffset];
  } else if (vRef == 3 && anchorLine != nullptr) {
    y = AlignVertically(VerticalReference(context, 3, anchorLine, anchorIndex), vAlign, height, odd,
                        placement[kPlaceVerticalOffset]);
  }

  if (objectType == 3) {
    LONG top = 0, bottom = 0;
    if (FindFreeVerticalGap(column, x, x + width, y, &top, &bottom) == 0 && height < bottom - top) y = top;
  }
  if (context.addColumnOrigin) {
    if (hRef != 0 && hRef != 1) x += column->box.originX;
    if (vRef != 0 && vRef != 1) y += column->box.originY;
  }
  if (outX) *outX = x;
  if (outY) *outY = y;
  return 0;
}

}  // namespace textengine
