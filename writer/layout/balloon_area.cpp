// BalloonArea: the comment balloon column of a page, with its painter
// registry and the default painter.
//
// Invariants:
//   1. Records are kept in (anchor y, anchor x) order; equal anchors keep
//      the order in which they were added. Each record holds one reference
//      on its content.
//   2. Every box keeps the index of the record it was made for, so a record
//      without content never shifts the pairing of boxes and records.

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "graphics/qgdi.h"
#include "writer/layout/balloon_area.h"
#include "writer/layout/layout_object.h"

namespace vynlayout {
namespace {

constexpr LONG kSpacing = 40;
constexpr LONG kTopGap = 20;
constexpr LONG kSideMargin = 100;
constexpr LONG kAnchorLead = 280;
constexpr LONG kSqueezeStep = 313;
constexpr int kCorner = 120;
constexpr int kMarkCorner = 100;
constexpr ARGB kRed = 0xFFFF0000;
constexpr ARGB kFill = 0xFFFFD5D5;
constexpr ARGB kSelectedFill = 0xFFFFA8A8;
constexpr ARGB kWhite = 0xFFFFFFFF;
constexpr ARGB kBlack = 0xFF000000;

struct Box {
  LONG x, y, width, height;
  size_t record;
};

// The balloon outline: four corner arcs of size corner and the top line.
QGpPath* roundedPath(int x, int y, int w, int h, int corner) {
  QGpPath* path = nullptr;
  if (QGpCreatePath(FillModeAlternate, &path) != Ok) return nullptr;
  QGpAddPathArcI(path, x, y, corner, corner, 90, 90);
  QGpAddPathArcI(path, x, y + h - corner, corner, corner, 180, 90);
  QGpAddPathArcI(path, x + w - corner, y + h - corner, corner, corner, 270, 90);
  QGpAddPathArcI(path, x + w - corner, y, corner, corner, 0, 90);
  QGpAddPathLineI(path, x + corner / 2, y, x + w - corner / 2, y);
  return path;
}

void fillAndOutline(QGpGraphics* g, QGpPath* path, ARGB fill, ARGB outline, REAL width) {
  if (!path) return;
  QGpBrush* brush = nullptr;
  if (QGpCreateSolidFill(fill, &brush) == Ok) {
    QGpFillPath(g, brush, path);
    QGpDeleteBrush(brush);
  }
  QGpPen* pen = nullptr;
  if (QGpCreatePen1(outline, width, UnitWorld, &pen) == Ok) {
    QGpDrawPath(g, pen, path);
    QGpDeletePen(pen);
  }
  QGpDeletePath(path);
}

class DefaultBalloonPainter final : public LayoutObject<IQBalloonPainter, IID_IQBalloonPainter> {
 public:
  HRESULT STDMETHODCALLTYPE SetWidth(const BalloonRecord* record, int width) override {
    if (!record || !record->content) return E_FAIL;
    return record->content->SetWidth(width);
  }
  HRESULT STDMETHODCALLTYPE GetState(const BalloonRecord* record, int state[4]) override {
    if (!record || !record->content) return E_FAIL;
    return record->content->GetState(state);
  }
  HRESULT STDMETHODCALLTYPE PassValue(const BalloonRecord* record, void* value) override {
    if (!record || !record->content) return E_FAIL;
    return record->content->PassValue(value);
  }
  HRESULT STDMETHODCALLTYPE PaintBalloon(void* graphics, const BalloonRecord* record, int offsetX, int offsetY,
                                         int boxX, int boxY, void* extra) override;
  HRESULT STDMETHODCALLTYPE PassCall(const BalloonRecord* record) override {
    if (!record || !record->content) return E_FAIL;
    return record->content->PassCall();
  }
  HRESULT STDMETHODCALLTYPE Shrink(const BalloonRecord* record, int amount, int* done) override {
    if (!record || !record->content) return E_FAIL;
    return record->content->Shrink(amount, done);
  }
};

HRESULT DefaultBalloonPainter::PaintBalloon(void* graphics, const BalloonRecord* record, int offsetX, int offsetY,
                                            int boxX, int boxY, void* extra) {
  if (!graphics || !record || !record->content) return E_POINTER;
  auto* g = static_cast<QGpGraphics*>(graphics);
  const int ax = offsetX + record->anchorX;
  const int ay = offsetY + record->anchorY;
  int state[4] = {0, 0, 0, 0};
  record->content->GetState(state);
  const int w = state[0];
  const int h = state[1];
  const bool selected = state[3] != 0;
  const int bx = offsetX + boxX;
  const int by = offsetY + boxY;
  const REAL penWidth = selected ? 30.0f : 1.0f;

  if (record->markerKind != 0) {
    const double turn = record->markerKind == 2 ? 3.0 : 0.0;
    const double theta = turn + M_PI / 2;
    GpPoint points[3];
    for (int n = 0; n < 3; ++n) {
      const double angle = theta + n * 2 * M_PI / 3;
      points[n] = {static_cast<INT>(ax + 30 * std::cos(angle)), static_cast<INT>(ay + 30 * std::sin(angle))};
    }
    QGpBrush* brush = nullptr;
    if (QGpCreateSolidFill(kRed, &brush) == Ok) {
      QGpFillPolygonI(g, brush, points, 3, FillModeAlternate);
      QGpDeleteBrush(brush);
    }
    QGpPen* pen = nullptr;
    if (QGpCreatePen1(kRed, penWidth, UnitWorld, &pen) == Ok) {
      QGpDrawPolygonI(g, pen, points, 3);
      QGpDeletePen(pen);
    }
  }

  fillAndOutline(g, roundedPath(bx, by, w, h, kCorner), selected ? kSelectedFill : kFill, record->colour, penWidth);

  QGpPen* connector = nullptr;
  if (QGpCreatePen1(record->colour, penWidth, UnitWorld, &connector) == Ok) {
    if (!selected) {
      const REAL dashes[2] = {60.0f, 60.0f};
      QGpSetPenDashArray(connector, dashes, 2);
    }
    const int startX = bx < ax ? bx + w : bx;
    const int bendX = bx < ax ? bx + w + 300 : bx - 300;
    QGpDrawLineI(g, connector, startX, by + 100, bendX, ay);
    if (!(record->flags & kBalloonNoLastSegment)) QGpDrawLineI(g, connector, bendX, ay, ax, ay);
    QGpDeletePen(connector);
  }

  record->content->Paint(graphics, offsetX, offsetY, boxX, boxY, extra);

  if (h < state[2]) {
    const int mx = bx + w - 420;
    const int my = by + h - 160;
    fillAndOutline(g, roundedPath(mx, my, 420, 160, kMarkCorner), kWhite, kBlack, 1.0f);
    QGpBrush* dots = nullptr;
    if (QGpCreateSolidFill(kBlack, &dots) == Ok) {
      for (int dx : {114, 186, 280}) QGpFillEllipseI(g, dots, mx + dx, my + 120, 20, 20);
      QGpDeleteBrush(dots);
    }
  }
  return S_OK;
}

class BalloonArea final : public LayoutObject<IQBalloonArea, IID_IQBalloonArea>, public IQBalloonPainterRegistry {
 public:
  BalloonArea() {
    if (FAILED(createObject<DefaultBalloonPainter>(&m_default))) throw std::bad_alloc();
  }
  ~BalloonArea() override {
    ClearBalloons();
    for (auto& entry : m_painters) entry.second->Release();
    m_default->Release();
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (object && iid == IID_IQBalloonPainterRegistry) {
      *object = static_cast<IQBalloonPainterRegistry*>(this);
      AddRef();
      return S_OK;
    }
    return LayoutObject::QueryInterface(iid, object);
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return LayoutObject::AddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return LayoutObject::Release(); }

  HRESULT STDMETHODCALLTYPE AddBalloon(const BalloonRecord* record) override {
    if (!record) return E_POINTER;
    auto copy = std::make_unique<BalloonRecord>(*record);
    auto later = std::upper_bound(m_records.begin(), m_records.end(), copy.get(),
                                  [](const BalloonRecord* a, const std::unique_ptr<BalloonRecord>& b) {
                                    return a->anchorY < b->anchorY ||
                                           (a->anchorY == b->anchorY && a->anchorX < b->anchorX);
                                  });
    if (copy->content) copy->content->AddRef();
    m_records.insert(later, std::move(copy));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ClearBalloons() override {
    for (auto& record : m_records)
      if (record->content) record->content->Release();
    m_records.clear();
    m_boxes.clear();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DrawBalloons(int offsetX, int offsetY, void* graphics, BalloonRect column,
                                         BalloonRect outer, void* extra) override {
    layOut(column, outer);
    for (const Box& box : m_boxes) {
      const BalloonRecord* record = m_records[box.record].get();
      auto found = m_painters.find(record->kind);
      IQBalloonPainter* painter = found == m_painters.end() ? m_default : found->second;
      painter->AddRef();
      painter->PaintBalloon(graphics, record, offsetX, offsetY, box.x, box.y, extra);
      painter->Release();
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE HitBalloon(int x, int y, int z) override {
    const Box* box = boxAt(x, y);
    return box ? m_records[box->record]->content->HitTest(x, y, z) : 1;
  }
  HRESULT STDMETHODCALLTYPE CheckBalloons(int x, int y, int z) override {
    for (const Box& box : m_boxes)
      if (m_records[box.record]->content->CheckHit(x, y, z) == 0) return 0;
    return 1;
  }
  HRESULT STDMETHODCALLTYPE HitBalloon2(int x, int y, int z) override {
    const Box* box = boxAt(x, y);
    return box ? m_records[box->record]->content->HitTest2(x, y, z) : 1;
  }

  HRESULT STDMETHODCALLTYPE SetPainter(int kind, IQBalloonPainter* painter) override {
    if (!painter) return E_INVALIDARG;
    painter->AddRef();
    IQBalloonPainter*& slot = m_painters[kind];
    if (slot) slot->Release();
    slot = painter;
    return S_OK;
  }

 private:
  const Box* boxAt(int x, int y) const {
    for (const Box& box : m_boxes)
      if (x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height) return &box;
    return nullptr;
  }

  static LONG shownHeight(IQBalloonContent* content) {
    int state[4] = {0, 0, 0, 0};
    content->GetState(state);
    return state[1];
  }

  void layOut(const BalloonRect& column, const BalloonRect& outer) {
    m_boxes.clear();
    LONG running = column.y + kTopGap;
    for (size_t n = 0; n < m_records.size(); ++n) {
      const BalloonRecord& record = *m_records[n];
      if (!record.content) continue;
      record.content->SetWidth(column.width - 2 * kSideMargin);
      const LONG height = shownHeight(record.content);
      const LONG y = std::max(record.anchorY - kAnchorLead, running);
      m_boxes.push_back({column.x + kSideMargin, y, column.width - 2 * kSideMargin, height, n});
      running = y + height + kSpacing;
    }
    // No boxes: nothing to fit.
    if (m_boxes.empty()) return;
    const Box& last = m_boxes.back();
    LONG rest = last.y + last.height + kSpacing - (column.y + column.height);
    if (rest <= 0) return;

    // Push the balloons up into the gaps above them, last first.
    const LONG ceiling = column.y - outer.y;
    for (size_t i = m_boxes.size(); i-- > 0 && rest >= 1;) {
      const LONG previousBottom = i > 0 ? m_boxes[i - 1].y + m_boxes[i - 1].height : ceiling;
      const LONG gap = std::max<LONG>(0, m_boxes[i].y - previousBottom - kSpacing);
      m_boxes[i].y -= rest;
      if (gap >= rest) {
        rest = 0;
        break;
      }
      rest -= gap;
    }

    if (rest > 0) squeeze(column, rest);
    if (rest > 0) {
      const LONG lift = std::min(ceiling, rest);
      for (Box& box : m_boxes) box.y -= lift;
    }
  }

  // Asks the tallest balloons to give up height, in passes with a falling
  // height limit.
  void squeeze(const BalloonRect& column, LONG& rest) {
    const unsigned count = static_cast<unsigned>(m_boxes.size());
    const unsigned passes = std::max(1u, static_cast<unsigned>(column.height) / (kSqueezeStep * count));
    LONG limit = static_cast<LONG>(kSqueezeStep * passes);
    for (unsigned pass = 0; pass < passes && rest > 0; ++pass, limit -= kSqueezeStep) {
      for (size_t i = m_boxes.size(); i-- > 0 && rest > 0;) {
        IQBalloonContent* content = m_records[m_boxes[i].record]->content;
        const LONG height = shownHeight(content);
        if (height <= limit) continue;
        int done = 0;
        content->Shrink(static_cast<int>(std::min(rest, height - limit)), &done);
        rest -= done;
        m_boxes[i].height -= done;
        for (size_t j = i + 1; j < m_boxes.size(); ++j) m_boxes[j].y -= done;
      }
    }
  }

  std::vector<std::unique_ptr<BalloonRecord>> m_records;
  std::map<LONG, IQBalloonPainter*> m_painters;
  IQBalloonPainter* m_default = nullptr;
  std::vector<Box> m_boxes;
};

}  // namespace

HRESULT createBalloonArea(IQBalloonArea** out) { return createObject<BalloonArea>(out); }

}  // namespace vynlayout
