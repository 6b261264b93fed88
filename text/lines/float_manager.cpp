#include "float_manager.h"

#include <algorithm>
#include <limits>

#include "float_order.h"
#include "line_painter.h"
#include "line_record.h"
#include "stream_page.h"

namespace textengine {
namespace {

// Answered only by the engine's own managers, so that a manager handed in
// through the interface can be used directly.
constexpr IID kEngineFloatManager = {0x1F0E3A52, 0x6B7C, 0x4D21, {0x9E, 0x40, 0x5A, 0x11, 0xC3, 0x7D, 0x28, 0x6F}};

LONG g_liveFloatObjects = 0;
InvalidateHook g_invalidate = nullptr;

bool Overlaps(const WrapRect& a, const WrapRect& b) {
  return a.x < b.Right() && b.x < a.Right() && a.y < b.Bottom() && b.y < a.Bottom();
}

LONG KindOf(IQFloatingObject* object) { return object ? object->GetKind() : 0; }

FloatLayoutRecord RecordOf(IQFloatingObject* object) {
  FloatLayoutRecord record{};
  if (object) object->GetLayoutRecord(&record);
  return record;
}

void ExtentOf(IQFloatingObject* object, LONG* x, LONG* y, LONG* width, LONG* height) {
  *x = *y = *width = *height = 0;
  if (object) object->GetExtent(x, y, width, height);
}

// A point relative to the column's origin in page coordinates, in the
// column's own axes (x along the lines, y across them).
WrapPoint PageToColumn(const LinePainter* column, LONG d, LONG e) {
  const LONG W = column->view.width, H = column->view.height;
  switch (column->box.direction & ~0x08) {
    case 1: return {e, d};
    case 2: return {W - d, e};
    case 3: return {W - e, d};
    case 5: return {e, H - d};
    case 7: return {W - e, H - d};
    default: return {d, e};
  }
}

LONG Smaller(LONG a, LONG b) {
  if (a < 0) return b;
  if (b < 0) return a;
  return std::min(a, b);
}

}  // namespace

void SetInvalidateHook(InvalidateHook hook) { g_invalidate = hook; }
void ReportDisplacedText(StreamPage* page, LONG position) {
  if (g_invalidate != nullptr && page != nullptr) g_invalidate(page, position);
}
LONG LiveFloatObjects() { return g_liveFloatObjects; }

// ---- Float list ---------------------------------------------------------------

FloatList::FloatList() { ++g_liveFloatObjects; }

FloatList::~FloatList() {
  for (size_t i = entries.size(); i-- > 0;) EraseEntry(i);
  --g_liveFloatObjects;
}

HRESULT FloatList::QueryInterface(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  if (iid == IID_IQFloatList || iid == IID_IUnknown) {
    *out = static_cast<IQFloatList*>(this);
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

ULONG FloatList::AddRef() { return static_cast<ULONG>(++m_count); }

ULONG FloatList::Release() {
  LONG count = --m_count;
  if (count == 0) {
    m_count = 0x7FFFFFFF;
    delete this;
  }
  return static_cast<ULONG>(count);
}

void FloatList::EraseEntry(size_t i) {
  if (entries[i].own && entries[i].object) entries[i].object->Release();
  entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
}

void FloatList::AddMirror(IQFloatingObject* object, LinePainter* column, LONG x, LONG y,
                          const FloatLayoutRecord& record) {
  LONG ex, ey, w, h;
  ExtentOf(object, &ex, &ey, &w, &h);
  entries.push_back({x, y, w, h, object, column, false, record.anchor, record});
}

LONG FloatList::GetEntryCount() { return static_cast<LONG>(entries.size()); }

HRESULT FloatList::GetEntry(LONG index, FloatEntryInfo* out) {
  if (out == nullptr) return E_POINTER;
  if (index < 0 || static_cast<size_t>(index) >= entries.size()) return E_FAIL;
  const FloatEntry& e = entries[static_cast<size_t>(index)];
  *out = {e.object, e.x, e.y, e.anchor, e.column};
  return S_OK;
}

void FloatList::SortByStacking() {
  std::stable_sort(entries.begin(), entries.end(),
                   [](const FloatEntry& a, const FloatEntry& b) { return a.record.stacking < b.record.stacking; });
  std::vector<std::pair<LONG, IQFloatingObject*>> keyed;
  keyed.reserve(objects.size());
  for (IQFloatingObject* object : objects) keyed.push_back({RecordOf(object).stacking, object});
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < keyed.size(); ++i) objects[i] = keyed[i].second;
}

namespace {

std::vector<FloatSlot> SlotsOf(const std::vector<FloatEntry>& entries) {
  std::vector<FloatSlot> slots;
  slots.reserve(entries.size());
  for (const FloatEntry& e : entries) slots.push_back({e.record, KindOf(e.object), e.own});
  return slots;
}

std::vector<FloatSlot> SlotsOf(const std::vector<IQFloatingObject*>& objects) {
  std::vector<FloatSlot> slots;
  slots.reserve(objects.size());
  for (IQFloatingObject* object : objects) slots.push_back({RecordOf(object), KindOf(object), false});
  return slots;
}

}  // namespace

HRESULT FloatList::Paint(void* graphics, LONG x, LONG y, LONG layer, void* paintContext) {
  SortByStacking();
  for (const PaintStep& step : FloatPaintSteps(SlotsOf(entries), SlotsOf(objects), layer)) {
    IQFloatingObject* object =
        step.source == PaintStep::kEntry ? entries[step.index].object : objects[step.index];
    LONG px = 0, py = 0;
    object->GetPosition(&px, &py);
    object->Draw(graphics, x + px, y + py, paintContext);
  }
  return S_OK;
}

template <typename Hit>
LONG FloatList::HitTest(LONG x, LONG y, bool (*takesPart)(IQFloatingObject*, const FloatLayoutRecord&, LONG),
                        LONG arg, Hit&& hit) {
  SortByStacking();
  const std::vector<FloatSlot> entrySlots = SlotsOf(entries);
  const std::vector<FloatSlot> objectSlots = SlotsOf(objects);
  for (const PaintStep& step : FloatHitOrder(entrySlots, objectSlots)) {
    const bool isEntry = step.source == PaintStep::kEntry;
    IQFloatingObject* object = isEntry ? entries[step.index].object : objects[step.index];
    const FloatLayoutRecord& record = isEntry ? entrySlots[step.index].record : objectSlots[step.index].record;
    if (object == nullptr || !takesPart(object, record, arg)) continue;
    LONG px = 0, py = 0, ox = 0, oy = 0, ex, ey, w, h, ml = 0, mt = 0, mr = 0, mb = 0;
    object->GetPosition(&px, &py);
    object->GetOriginOffset(&ox, &oy);
    ExtentOf(object, &ex, &ey, &w, &h);
    object->GetMargins(&ml, &mt, &mr, &mb);
    const LONG left = px + ox, top = py + oy;
    if (x < left - ml || x >= left + w + mr || y < top - mt || y >= top + h + mb) continue;
    if (hit(object, x - left, y - top) == 0) return 0;
  }
  return 1;
}

LONG FloatList::QueryPoint(LONG x, LONG y, LONG mode, PointKindAnswer* answer) {
  auto takesPart = [](IQFloatingObject*, const FloatLayoutRecord& record, LONG m) {
    return m == 1 || (m == 2 && record.layerFlag == 0);
  };
  return HitTest(x, y, +takesPart, mode,
                 [answer](IQFloatingObject* o, LONG lx, LONG ly) { return o->QueryPointKind(lx, ly, answer); });
}

LONG FloatList::PositionFromPoint(LONG, LONG x, LONG y, LONG flags, PointAnswer* answer) {
  auto takesPart = [](IQFloatingObject* object, const FloatLayoutRecord&, LONG f) {
    if (f == 0xFFFF) return true;
    switch (object->GetKind()) {
      case 3: return (f & 0x02) != 0;
      case 1: return (f & 0x08) != 0;
      case 5: return (f & 0x40) != 0;
      default: return true;
    }
  };
  return HitTest(x, y, +takesPart, flags,
                 [answer](IQFloatingObject* o, LONG lx, LONG ly) { return o->PositionFromPoint(lx, ly, answer); });
}

LONG FloatList::CaretFromPosition(LONG position, LONG flags, CaretRecord* record) {
  for (const FloatEntry& e : entries) {
    if (!e.own || e.object == nullptr) continue;
    if (e.object->CaretFromPosition(position, flags, record) != 0) continue;
    LONG px = 0, py = 0;
    e.object->GetPosition(&px, &py);
    record->caretX += px;
    record->lineTop += py;
    record->bandLeft += px;
    record->bandTop += py;
    return 0;
  }
  return 1;
}

LONG FloatList::GetObjectCount() { return static_cast<LONG>(objects.size()); }

HRESULT FloatList::GetObject(LONG index, IQFloatingObject** out) {
  if (out == nullptr) return E_POINTER;
  if (index < 0 || static_cast<size_t>(index) >= objects.size()) {
    *out = nullptr;
    return E_FAIL;
  }
  *out = objects[static_cast<size_t>(index)];
  (*out)->AddRef();
  return S_OK;
}

HRESULT FloatList::AddObject(IQFloatingObject* object) {
  if (object == nullptr) return E_INVALIDARG;
  objects.push_back(object);
  return S_OK;
}

LONG FloatList::RemoveObject(IQFloatingObject* object) {
  auto it = std::find(objects.begin(), objects.end(), object);
  if (it == objects.end()) return 1;
  objects.erase(it);
  return 0;
}

// ---- Manager ------------------------------------------------------------------

FloatManager::FloatManager(const FloatGeometry& geometry) : m_geometry(geometry), m_list(new FloatList()) {
  ++g_liveFloatObjects;
}

FloatManager::~FloatManager() {
  m_list->Release();
  --g_liveFloatObjects;
}

FloatManager* CreateFloatManager(const FloatGeometry& geometry) { return new FloatManager(geometry); }

FloatManager* AsFloatManager(IQFloatManager* manager) {
  if (manager == nullptr) return nullptr;
  void* out = nullptr;
  if (FAILED(manager->QueryInterface(kEngineFloatManager, &out)) || out == nullptr) return nullptr;
  return static_cast<FloatManager*>(out);  // no reference taken for this id
}

HRESULT FloatManager::QueryInterface(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  if (iid == kEngineFloatManager) {
    *out = this;
    return S_OK;
  }
  if (iid == IID_IQFloatManager || iid == IID_IUnknown) {
    *out = static_cast<IQFloatManager*>(this);
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

ULONG FloatManager::AddRef() { return static_cast<ULONG>(++m_count); }

ULONG FloatManager::Release() {
  LONG count = --m_count;
  if (count == 0) {
    m_count = 0x7FFFFFFF;
    delete this;
  }
  return static_cast<ULONG>(count);
}

HRESULT FloatManager::AttachColumn(LinePainter* column) {
  if (column == nullptr) return E_INVALIDARG;
  if (std::find(m_columns.begin(), m_columns.end(), column) == m_columns.end()) m_columns.push_back(column);
  return S_OK;
}

void FloatManager::DetachColumn(LinePainter* column) {
  m_columns.erase(std::remove(m_columns.begin(), m_columns.end(), column), m_columns.end());
  for (FloatEntry& e : m_list->entries) {
    if (e.column == column) e.column = nullptr;
  }
}

HRESULT FloatManager::AddObjectsOf(IQFloatList* list) {
  if (list == nullptr) return E_INVALIDARG;
  for (LONG i = 0, n = list->GetEntryCount(); i < n; ++i) {
    FloatEntryInfo info{};
    if (list->GetEntry(i, &info) != S_OK || info.object == nullptr) continue;
    m_list->AddMirror(info.object, info.column, info.x, info.y, RecordOf(info.object));
    info.object->SetPosition(info.column, info.x, info.y);
  }
  return S_OK;
}

HRESULT FloatManager::GetFloatList(IQFloatList** out) {
  if (out == nullptr) return E_POINTER;
  *out = m_list;
  m_list->AddRef();
  return S_OK;
}

HRESULT FloatManager::DropStrays() {
  if (m_columns.empty()) return S_OK;
  LONG smallest = -1;
  for (const FloatEntry& e : m_list->entries) {
    if (KindOf(e.object) != 1) continue;
    bool held = std::any_of(m_columns.begin(), m_columns.end(), [&](LinePainter* c) {
      return c->AbsoluteStart() <= e.anchor && e.anchor < c->AbsoluteEnd();
    });
    if (!held) smallest = Smaller(smallest, e.anchor);
  }
  if (smallest >= 0) RemoveFrom(smallest, nullptr, 0, nullptr);
  return S_OK;
}

HRESULT FloatManager::SetGeometry(const LONG geometry[11]) {
  if (geometry == nullptr) return E_POINTER;
  std::copy(geometry, geometry + 11, &m_geometry.pageX);
  for (FloatEntry& e : m_list->entries) {
    if (!e.own || e.record.wrapType == kWrapKeepPosition) continue;
    LONG x = e.x, y = e.y;
    Position(e.object, e.column, e.record, e.x, e.y, &x, &y);
    e.x = x;
    e.y = y;
    e.object->SetPosition(e.column, x, y);
  }
  return S_OK;
}

HRESULT FloatManager::GetGeometry(LONG geometry[11]) {
  if (geometry == nullptr) return E_POINTER;
  std::copy(&m_geometry.pageX, &m_geometry.pageX + 11, geometry);
  return S_OK;
}

HRESULT FloatManager::SetRegistry(IQFloatManager* outer) {
  m_registry = AsFloatManager(outer);
  return S_OK;
}

HRESULT FloatManager::SetListener(IQFloatManager* listener) {
  m_listener = AsFloatManager(listener);
  return S_OK;
}

// ---- Placing ------------------------------------------------------------------

void FloatManager::Position(IQFloatingObject* object, LinePainter* column, const FloatLayoutRecord& record,
                            LONG hintX, LONG hintY, LONG* x, LONG* y) {
  LONG ex, ey, w, h;
  ExtentOf(object, &ex, &ey, &w, &h);
  *x = hintX;
  *y = hintY;
  if (record.horizontalReference == 0 || record.horizontalReference == 1)
    *x = HorizontalFloatPosition(m_geometry, record.horizontalAlignment, record.horizontalReference,
                                 record.horizontalOffset, w);
  if (record.verticalReference == 0 || record.verticalReference == 1)
    *y = VerticalFloatPosition(m_geometry, record.verticalAlignment, record.verticalReference, record.verticalOffset,
                               h);
  AvoidOverlap(object, record, w, h, hintX, x, y);
  KeepInside(record, column, w, h, x, y);
}

void FloatManager::AvoidOverlap(IQFloatingObject* object, const FloatLayoutRecord& record, LONG width, LONG height,
                                LONG hintX, LONG* x, LONG* y) {
  const LONG kind = KindOf(object);
  if (kind == 3) return;  // frames are never moved aside, and nothing moves for them
  const LONG textRight = m_geometry.textWidth + m_geometry.leftMargin;
  // Every move goes right or down past one entry, so the passes end; the bound
  // only guards against objects whose extents change while they are asked.
  const size_t maxPasses = (m_list->entries.size() + 1) * (m_list->entries.size() + 1) + 1;
  for (size_t pass = 0; pass < maxPasses; ++pass) {
    bool moved = false;
    for (const FloatEntry& e : m_list->entries) {
      if (!e.own || e.object == object) continue;
      if ((record.wrapType == kWrapNone) != (e.record.wrapType == kWrapNone)) continue;
      if (KindOf(e.object) == 3) continue;
      if (record.overlapAllowed && e.record.overlapAllowed) continue;
      const WrapRect mine{*x, *y, width, height}, theirs{e.x, e.y, e.width, e.height};
      if (!Overlaps(mine, theirs)) continue;
      *x = theirs.Right() + 1;
      if (*x + width > textRight) {
        *x = hintX;
        *y = theirs.Bottom() + 1;
      }
      moved = true;
      break;
    }
    if (!moved) return;
  }
}

void FloatManager::KeepInside(const FloatLayoutRecord& record, LinePainter* column, LONG width, LONG height, LONG* x,
                              LONG* y) {
  if (record.positionLocked || record.wrapType == kWrapNone) return;
  LinePainter* target = column;
  if (target == nullptr) {
    for (LinePainter* c : m_columns) {
      if (c->AbsoluteStart() <= record.anchor && record.anchor < c->AbsoluteEnd()) {
        target = c;
        break;
      }
    }
  }
  if (target == nullptr) return;
  if (record.container != nullptr && static_cast<LinePainter*>(record.container)->outermost == target) return;
  auto* group = static_cast<ColumnGroup*>(target->box.group);
  if (group != nullptr) {
    LONG gw = 0, gh = 0;
    group->Size(&gw, &gh);
    *x = std::max<LONG>(*x, 0);
    *y = std::max<LONG>(*y, 0);
    if (*x + width > gw) *x = std::max<LONG>(0, gw - width);
    if (*y + height > gh) *y = std::max<LONG>(0, gh - height);
    return;
  }
  if (m_geometry.freePlacement) return;
  const bool absolute = m_geometry.relative == 0;
  const LONG ox = absolute ? 0 : target->box.originX, oy = absolute ? 0 : target->box.originY;
  const FloatGeometry& g = m_geometry;
  *x = std::max(*x, g.pageX + ox);
  *y = std::max(*y, g.pageY + oy);
  if (width < g.pageWidth && *x + width > g.pageX + g.pageWidth + ox) *x = g.pageX + g.pageWidth + ox - width;
  if (height < g.pageHeight && *y + height > g.pageY + g.pageHeight + oy) *y = g.pageY + g.pageHeight + oy - height;
}

WrapRect FloatManager::WrapRectangle(IQFloatingObject* object, const FloatLayoutRecord& record, LinePainter* column,
                                     LONG x, LONG y) {
  LONG ex, ey, w, h;
  ExtentOf(object, &ex, &ey, &w, &h);
  WrapRect r{x + ex, y + ey, w, h};
  const bool odd = column != nullptr && IsVerticalDirection(column->box.direction);
  if (odd) {
    // Both corners turned into the column's axes; the rectangle starts at the
    // smaller turned value on each axis.
    const LONG ox = column->box.originX, oy = column->box.originY;
    const WrapPoint a = PageToColumn(column, r.x - ox, r.y - oy);
    const WrapPoint b = PageToColumn(column, r.Right() - ox, r.Bottom() - oy);
    r = {std::min(a.x, b.x) + ox, std::min(a.y, b.y) + oy, r.height, r.width};
  }
  const LONG left = record.distanceLeft, top = record.distanceTop, right = record.distanceRight,
             bottom = record.distanceBottom;
  if (record.wrapType == kWrapSquare) {
    if (!odd) {
      r = {r.x - left, r.y - top, r.width + left + right, r.height + top + bottom};
    } else {
      r = {r.x - top, r.y - right, r.width + top + bottom, r.height + right + left};
    }
  } else if (record.wrapType == kWrapTopBottom) {
    if (!odd) {
      r.y -= top;
      r.height += top + bottom;
    } else {
      r.y -= right;
      r.height += right + left;
    }
  }
  return r;
}

LONG FloatManager::Place(IQFloatingObject* object, LinePainter* column, const FloatLayoutRecord& record, LONG hintX,
                         LONG hintY, LONG index, LONG* outX, LONG* outY, LONG* displaced) {
  if (displaced) *displaced = -1;
  if (object == nullptr) return 0;
  LONG x = hintX, y = hintY;
  if (record.wrapType != kWrapKeepPosition) Position(object, column, record, hintX, hintY, &x, &y);
  if (outX) *outX = x;
  if (outY) *outY = y;
  if (index >= 0 && static_cast<size_t>(index) < m_list->entries.size()) {
    FloatEntry& e = m_list->entries[static_cast<size_t>(index)];
    e.x = x;
    e.y = y;
    object->SetPosition(column, x, y);
    return 1;
  }
  LONG ex, ey, w, h;
  ExtentOf(object, &ex, &ey, &w, &h);
  object->AddRef();
  m_list->entries.push_back({x, y, w, h, object, column, true, record.anchor, record});
  object->SetPosition(column, x, y);

  WrapRect wrap = WrapRectangle(object, record, column, x, y);
  if (record.wrapType != kWrapNone && record.wrapType != kWrapKeepPosition && displaced != nullptr) {
    const bool ignores = column != nullptr && (column->box.flags & kColumnIgnoresFloats);
    *displaced = ignores ? -1
                         : Smaller(FirstDisplaced(record.wrapType, wrap, false),
                                   FramesOverlapping(record.wrapType, wrap, object));
  }
  if (m_registry != nullptr) {
    LONG position = m_registry->FirstDisplaced(record.wrapType, wrap, true);
    if (position >= 0) m_registry->InvalidateOuter(position);
    m_registry->m_list->AddMirror(object, column, x, y, record);
  }
  const LONG kind = KindOf(object);
  if (m_listener != nullptr && (kind == 1 || kind == 2)) m_listener->m_list->AddObject(object);
  return 0;
}

void FloatManager::InvalidateOuter(LONG position) {
  if (g_invalidate != nullptr && !m_columns.empty()) g_invalidate(m_columns.back()->page, position);
}

LONG FloatManager::IsPlaced(LONG kind, LONG anchor, LONG* index) {
  if (index) *index = -1;
  if (kind == 2) return 0;
  for (size_t i = 0; i < m_list->entries.size(); ++i) {
    const FloatEntry& e = m_list->entries[i];
    if (e.anchor == anchor && KindOf(e.object) == kind) {
      if (index) *index = static_cast<LONG>(i);
      return 1;
    }
  }
  return 0;
}

LONG FloatManager::FirstDisplaced(LONG wrapType, const WrapRect& rect, bool firstLineRule) {
  if (wrapType == kWrapNone) return -1;
  for (LinePainter* column : m_columns) {
    if (column->box.flags & kColumnIgnoresFloats) continue;
    const bool grouped = column->box.group != nullptr;
    WrapRect box{grouped ? column->box.originX : 0, grouped ? column->box.originY : 0, column->box.width,
                 column->box.height};
    if (IsVerticalDirection(column->box.direction)) std::swap(box.width, box.height);
    if (!Overlaps(box, rect)) continue;
    const WrapRect r{rect.x - box.x, rect.y - box.y, rect.width, rect.height};
    LONG count = 0;
    const auto& lines = column->lines;
    for (size_t i = 0; i < lines.size(); ++i) {
      const LineRecord* line = lines[i];
      if (firstLineRule) {
        if (line->top + line->height >= r.y) return column->AbsoluteStart() + count;
      } else {
        const LONG top = line->top - line->spaceAbove, bottom = line->top + line->height + line->spaceBelow;
        const bool vertical = r.y < bottom && top < r.Bottom();
        const bool horizontal =
            wrapType == kWrapTopBottom || (r.x < line->left + line->availableWidth && line->left < r.Right());
        if (vertical && horizontal) {
          LONG position = column->AbsoluteStart() + count;
          if (line->positions > 0) {
            for (size_t j = i; j-- > 0 && lines[j]->top == line->top;) position -= lines[j]->countedChars;
          }
          return position;
        }
      }
      count += line->countedChars;
    }
  }
  return -1;
}

LONG FloatManager::FramesOverlapping(LONG wrapType, const WrapRect& rect, const IQFloatingObject* except) {
  if (wrapType == kWrapNone) return -1;
  LONG smallest = -1;
  for (const FloatEntry& e : m_list->entries) {
    if (!e.own || e.object == except || KindOf(e.object) != 3) continue;
    if (Overlaps({e.x, e.y, e.width, e.height}, rect)) smallest = Smaller(smallest, e.anchor);
  }
  return smallest;
}

// ---- Removing -----------------------------------------------------------------

void FloatManager::Unregister(IQFloatingObject* object) {
  if (m_registry == nullptr) return;
  auto& mirrors = m_registry->m_list->entries;
  for (size_t i = 0; i < mirrors.size(); ++i) {
    if (mirrors[i].own || mirrors[i].object != object) continue;
    const FloatEntry& m = mirrors[i];
    LONG position = m_registry->FirstDisplaced(m.record.wrapType, {m.x, m.y, m.width, m.height}, true);
    if (position >= 0) m_registry->InvalidateOuter(position);
    m_registry->m_list->EraseEntry(i);
    return;
  }
}

template <typename Match>
void FloatManager::Remove(Match&& match, LONG* displaced) {
  LONG smallest = -1;
  auto& entries = m_list->entries;
  for (size_t i = entries.size(); i-- > 0;) {
    if (i >= entries.size()) continue;  // an unregistration may have shortened a shared list
    const FloatEntry e = entries[i];
    if (!match(e)) continue;
    smallest = Smaller(smallest, FirstDisplaced(e.record.wrapType, {e.x, e.y, e.width, e.height}, true));
    if (e.column != nullptr && e.column->outermost != e.column && e.column->outermost->floatList != nullptr)
      e.column->outermost->floatList->RemoveObject(e.object);
    Unregister(e.object);
    const LONG kind = KindOf(e.object);
    if (m_listener != nullptr && (kind == 1 || kind == 2)) m_listener->m_list->RemoveObject(e.object);
    m_list->EraseEntry(i);
  }
  if (displaced) *displaced = smallest;
}

void FloatManager::RemoveKindInRange(LONG start, LONG end, LONG kind, LONG* displaced) {
  Remove([&](const FloatEntry& e) { return KindOf(e.object) == kind && start <= e.anchor && e.anchor < end; },
         displaced);
}

void FloatManager::RemoveFramesFrom(LONG position, LinePainter* column, LONG* displaced) {
  Remove(
      [&](const FloatEntry& e) {
        return KindOf(e.object) == 3 && e.anchor >= position && (column == nullptr || e.column == column);
      },
      displaced);
}

void FloatManager::RemoveFrom(LONG position, LinePainter* column, LONG kind, LONG* displaced) {
  Remove(
      [&](const FloatEntry& e) {
        return e.anchor >= position && (kind == 0 || KindOf(e.object) == kind) &&
               (column == nullptr || e.column == column);
      },
      displaced);
}

void FloatManager::MoveObjects(LinePainter* column, LONG dx, LONG dy) {
  if (column == nullptr) return;
  for (FloatEntry& e : m_list->entries) {
    if (e.anchor < column->AbsoluteStart() || e.anchor >= column->AbsoluteEnd()) continue;
    if (e.record.verticalReference == 0 || e.record.verticalReference == 1) continue;
    e.x += dx;
    e.y += dy;
    if (e.object) e.object->SetPosition(e.column, e.x, e.y);
  }
}

}  // namespace textengine
