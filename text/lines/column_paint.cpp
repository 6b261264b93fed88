// Painting a column: its lines through the render host's core drawer, the
// objects inside lines, the inverted selection, the note area, the paint's
// decoration callback and the floating objects bound to the column.
//
// Results of the graphics calls are not acted on: painting goes on after a
// failed clip or inversion, and Paint always answers 0.

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "float_manager.h"
#include "graphics/qgdi.h"
#include "line_painter.h"
#include "line_record.h"
#include "note_area.h"
#include "stream_page.h"

namespace textengine {
void ColumnPointToPage(const LinePainter* column, LONG x, LONG y, LONG* d, LONG* e);
}  // namespace textengine

namespace {

using textengine::GlyphRun;
using textengine::LineRecord;
using textengine::ObjectRun;

constexpr LONG kColumnNoInversion = 0x1000;
constexpr LONG kColumnDecorated = 0x0100;
constexpr LONG kColumnUnturned = 0x100000;

// A reference on the graphics handle for the length of a scope.
struct GraphicsRef {
  explicit GraphicsRef(QGpGraphics* g) : g(g) { QGpAddRef(g); }
  ~GraphicsRef() { QGpDeleteGraphics(g); }
  GraphicsRef(const GraphicsRef&) = delete;
  GraphicsRef& operator=(const GraphicsRef&) = delete;
  QGpGraphics* g;
};

// The current clip, kept in a region and set back when the scope ends.
struct SavedClip {
  explicit SavedClip(QGpGraphics* g) : g(g) { QGpGetClip(g, &region); }
  ~SavedClip() {
    if (region == nullptr) return;
    QGpSetClipRegion(g, region, CombineModeReplace);
    QGpDeleteRegion(region);
  }
  SavedClip(const SavedClip&) = delete;
  SavedClip& operator=(const SavedClip&) = delete;
  QGpGraphics* g;
  QGpRegion* region = nullptr;
};

template <typename T>
T* Service(LinePainter* column, REFIID id) {
  if (column->page == nullptr || !column->page->context) return nullptr;
  IUnknown* out = nullptr;
  if (FAILED(column->page->context->QueryService(id, &out))) return nullptr;
  return static_cast<T*>(out);
}

IQFloatingObject* FloatingObjectOf(IUnknown* object) {
  if (object == nullptr) return nullptr;
  void* out = nullptr;
  if (FAILED(object->QueryInterface(IID_IQFloatingObject, &out))) return nullptr;
  return static_cast<IQFloatingObject*>(out);
}

// The space above a line: its own, or the positive space below of the line
// before when it has none.
LONG SpaceAbove(const LinePainter* column, size_t i) {
  const LineRecord* line = column->lines[i];
  if (line->spaceAbove == 0 && i > 0 && column->lines[i - 1]->spaceBelow > 0) return column->lines[i - 1]->spaceBelow;
  return line->spaceAbove;
}

// Objects in lines are drawn under the transformation of the outermost
// column's group (the page they lie on), when it supplies one.
void SetGroupTransform(const LinePainter* column, QGpGraphics* g) {
  auto* group = static_cast<ColumnGroup*>(column->outermost != nullptr ? column->outermost->box.group : nullptr);
  float e[6] = {1, 0, 0, 1, 0, 0};
  if (group == nullptr || group->Transform(e) != S_OK) return;
  QGpMatrix* matrix = nullptr;
  if (QGpCreateMatrix(&matrix) != Ok) return;
  QGpSetMatrixElements(matrix, e[0], e[1], e[2], e[3], e[4], e[5]);
  QGpSetWorldTransform(g, matrix);
  QGpDeleteMatrix(matrix);
}

// Draws the objects of a line's object runs after the line.
void PaintLineObjects(LinePainter* column, QGpGraphics* g, LONG x, LONG y, LineRecord* line, const LONG* xs,
                      PaintContext* context) {
  LONG position = 0;
  for (GlyphRun* run : line->runs) {
    const LONG first = position;
    position += run->positions;
    if (run->code != kRunObject) continue;
    IQFloatingObject* object = FloatingObjectOf(static_cast<ObjectRun*>(run)->object);
    if (object == nullptr) continue;
    GraphicsRef ref(g);
    SavedClip clip(g);
    LONG ox = 0, oy = 0, ow = 0, oh = 0;
    object->GetExtent(&ox, &oy, &ow, &oh);
    if (line->height < oh) {
      QGpSetClipRectI(g, x + column->box.originX + line->left, y + column->box.originY + line->top,
                      line->availableWidth, line->height, CombineModeReplace);
    }
    LONG px = 0, py = 0;
    textengine::ColumnPointToPage(column, xs[first], line->top + (run->extra ? *run->extra : 0), &px, &py);
    px += column->box.originX;
    py += column->box.originY;
    if (column->box.direction & 0x04) px -= ow;
    px += x;
    py += y;
    object->SetPosition(column, px, py);
    GraphicsState state = 0;
    QGpSaveGraphics(g, &state);
    SetGroupTransform(column, g);
    object->Draw(g, px, py, context);
    QGpRestoreGraphics(g, state);
    object->Release();
  }
}

void DrawLines(LinePainter* column, QGpGraphics* g, LONG x, LONG y, PaintContext* context) {
  IQCoreDrawer* drawer = Service<IQCoreDrawer>(column, IID_IQCoreDrawer);
  if (drawer == nullptr) return;
  IUnknown* support = Service<IUnknown>(column, IID_IQSectionGrid);
  GraphicsRef ref(g);
  const ColumnPaintRecord record{column, support, context};
  drawer->BeginColumn(g, column->box.originX + x, column->box.originY + y, &record);
  std::vector<LONG> xs;
  for (size_t i = 0; i < column->lines.size(); ++i) {
    LineRecord* line = column->lines[i];
    if (line->positions <= 0) continue;
    xs.assign(static_cast<size_t>(line->positions) + 1, 0);
    line->PositionXs(line->left, xs.data(), true);
    IUnknown* runs = nullptr;
    line->EnumerateRuns(&runs);
    LineDrawRecord draw{static_cast<IQRunEnum*>(runs),
                        line->positions,
                        SpaceAbove(column, i),
                        line->spaceBelow,
                        line->left,
                        line->top,
                        line->availableWidth,
                        line->height,
                        xs.data(),
                        line->lineKind,
                        line->layoutOffsets[textengine::kTextLeftOffset],
                        column->box.width,
                        context};
    drawer->DrawLine(g, &draw);
    if (runs != nullptr) runs->Release();
    if (line->switches & textengine::kSwitchHoldsType2Object) PaintLineObjects(column, g, x, y, line, xs.data(), context);
  }
  drawer->EndColumn(g);
  drawer->Release();
  if (support != nullptr) support->Release();
}

bool Meets(LONG aStart, LONG aLength, LONG bStart, LONG bLength) { return textengine::RangesMeet(aStart, aLength, bStart, bLength); }

}  // namespace

bool textengine::RangesMeet(LONG aStart, LONG aLength, LONG bStart, LONG bLength) {
  const LONG aEnd = aStart + aLength;
  const LONG bEnd = bStart + bLength;
  if (aEnd < bStart || bEnd < aStart) return false;
  if (aEnd == bStart && aLength != 0) return false;
  if (bEnd == aStart && bLength != 0) return false;
  return true;
}

namespace {

void InvertRange(LinePainter* column, QGpGraphics* g, LONG x, LONG y, LONG columnStart, SelectionRange range) {
  LONG lineStart = columnStart;
  for (size_t i = 0; i < column->lines.size(); ++i) {
    LineRecord* line = column->lines[i];
    const LONG chars = line->countedChars;
    const LONG lineEnd = lineStart + chars;
    const LONG from = std::max(range.start, lineStart);
    const LONG to = std::min(range.start + range.length, lineEnd);
    const bool touches = !line->runs.empty() && Meets(lineStart, chars, range.start, range.length) && from <= to;
    if (touches) {
      LONG x1 = 0, x2 = 0;
      line->XOfCharacter(from - lineStart, 0, &x1, nullptr, nullptr, nullptr);
      line->XOfCharacter(to - lineStart, 0, &x2, nullptr, nullptr, nullptr);
      LONG ax = line->left + x1, bx = line->left + x2;
      LONG ay = line->top - SpaceAbove(column, i), by = line->top + line->height + line->spaceBelow;
      if (!(column->box.flags & kColumnUnturned)) {
        textengine::ColumnPointToPage(column, ax, ay, &ax, &ay);
        textengine::ColumnPointToPage(column, bx, by, &bx, &by);
      }
      QGpInvertRectangleI(g, x + column->box.originX + std::min(ax, bx), y + column->box.originY + std::min(ay, by),
                          std::abs(bx - ax), std::abs(by - ay));
    }
    lineStart = lineEnd;
  }
}

void Invert(LinePainter* column, QGpGraphics* g, LONG x, LONG y, const PaintContext* context) {
  const SelectionRecord* selection = context ? context->selection : nullptr;
  if (selection == nullptr || selection->ranges == nullptr) return;
  GraphicsRef ref(g);
  const LONG start = column->AbsoluteStart();
  const LONG length = std::max<LONG>(column->end - column->start, 0);
  if (!Meets(start, length, selection->first, selection->last - selection->first)) return;
  for (LONG i = 0; i < selection->count; ++i) {
    const SelectionRange range = selection->ranges[i];
    if (Meets(start, length, range.start, range.length)) InvertRange(column, g, x, y, start, range);
  }
}

void PaintFloats(LinePainter* column, QGpGraphics* g, LONG x, LONG y, PaintContext* context) {
  textengine::FloatManager* manager = column->Manager();
  if (manager == nullptr || column->floatList == nullptr) return;
  const LONG count = column->floatList->GetEntryCount();
  if (count <= 0) return;
  const bool relative = manager->Geometry().relative != 0;
  for (LONG i = 0; i < count; ++i) {
    FloatEntryInfo entry{};
    if (FAILED(column->floatList->GetEntry(i, &entry)) || entry.object == nullptr) continue;
    const LONG kind = entry.object->GetKind();
    if ((kind != 3 && kind != 4) || entry.column != column) continue;
    GraphicsRef ref(g);
    SavedClip clip(g);
    LONG px = 0, py = 0;
    entry.object->GetPosition(&px, &py);
    if (relative) {
      px += column->box.originX;
      py += column->box.originY;
    }
    entry.object->Draw(g, x + px, y + py, context);
  }
}

void Decorate(LinePainter* column, QGpGraphics* g, PaintContext* context) {
  if (context == nullptr || context->decoration == nullptr) return;
  GraphicsRef ref(g);
  ColumnExtent extent{};
  column->GetExtent(&extent);
  DecorationRecord record{g, extent.start, extent.length, *context};
  void* callback = nullptr;
  if (FAILED(context->decoration->QueryInterface(IID_IQPaintDecoration, &callback)) || callback == nullptr) return;
  static_cast<IQPaintDecoration*>(callback)->Decorate(&record);
  static_cast<IQPaintDecoration*>(callback)->Release();
}

}  // namespace

HRESULT LinePainter::Paint(void* graphics, LONG x, LONG y, void* paintContext) {
  auto* g = static_cast<QGpGraphics*>(graphics);
  auto* context = static_cast<PaintContext*>(paintContext);
  if (page != nullptr && !page->laidOut) {
    textengine::LayOutOnce(page);
  } else if (!laidOut) {
    LayOutAgain();
  }
  DrawLines(this, g, x, y, context);
  if (!(box.flags & kColumnNoInversion)) Invert(this, g, x, y, context);
  if (noteArea != nullptr) textengine::PaintNoteList(noteArea, graphics, x + box.originX, y + box.originY + bottomLimit, paintContext);
  if (box.flags & kColumnDecorated) Decorate(this, g, context);
  if (!(box.flags & kColumnFloatsBelongOutside)) PaintFloats(this, g, x, y, context);
  return 0;
}

LONG LinePainter::InvertSelection(void* graphics, LONG x, LONG y, void* paintContext) {
  Invert(this, static_cast<QGpGraphics*>(graphics), x, y, static_cast<PaintContext*>(paintContext));
  return 0;
}
