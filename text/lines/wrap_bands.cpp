#include "wrap_bands.h"

#include <algorithm>
#include <climits>

namespace textengine {
namespace {

inline constexpr LONG kFarLeft = INT_MIN;
inline constexpr LONG kFarRight = INT_MAX;

bool Overlaps(const WrapRect& r, const WrapRect& b) {
  return r.Right() > b.x && r.x <= b.Right() && r.Bottom() > b.y && r.y <= b.Bottom();
}

bool Overlaps(Interval a, Interval b) { return a.left < b.right && b.left < a.right; }

// Outside intervals of one line of the polygon: left of the first crossing,
// between each odd crossing and its successor, right of the last.
std::vector<Interval> OutsideIntervals(const std::vector<LONG>& crossings) {
  std::vector<Interval> out;
  if (crossings.empty()) return {{kFarLeft, kFarRight}};
  out.push_back({kFarLeft, crossings.front()});
  for (size_t k = 1; k + 1 < crossings.size(); k += 2) out.push_back({crossings[k], crossings[k + 1]});
  out.push_back({crossings.back(), kFarRight});
  std::sort(out.begin(), out.end(),
            [](Interval a, Interval b) { return a.left != b.left ? a.left < b.left : a.right < b.right; });
  return out;
}

void TightIntervals(const std::vector<LONG>& top, const std::vector<LONG>& bottom, const WrapRect& probe,
                    std::vector<Interval>* out) {
  LONG lo = std::min(top.empty() ? kFarRight : top.front(), bottom.empty() ? kFarRight : bottom.front());
  LONG hi = std::max(top.empty() ? kFarLeft : top.back(), bottom.empty() ? kFarLeft : bottom.back());
  const LONG left = probe.x;
  const LONG right = probe.Right();
  auto add = [out](Interval i) {
    if (!i.Empty()) out->push_back(i);
  };
  if (left <= lo && hi <= right) {
    add({left, lo});
    add({hi, right});
  } else if (left <= lo) {
    add({left, lo});
  } else if (hi < right) {
    add({hi, right});
  }
}

void ThroughIntervals(const std::vector<LONG>& top, const std::vector<LONG>& bottom, const WrapRect& probe,
                      std::vector<Interval>* out) {
  std::vector<Interval> upper = OutsideIntervals(top);
  std::vector<Interval> lower = OutsideIntervals(bottom);
  bool any = false;
  LONG lastRight = kFarLeft;
  for (Interval a : upper) {
    for (Interval b : lower) {
      if (b.left > a.right) break;
      Interval both{std::max(a.left, b.left), std::min(a.right, b.right)};
      if (both.Empty()) continue;
      any = true;
      lastRight = both.right;
      if (both.right > probe.x && both.left < probe.Right()) {
        out->push_back({std::max(both.left, probe.x), std::min(both.right, probe.Right())});
      }
    }
  }
  if (!any) return;
  LONG edge = kFarLeft;
  for (const std::vector<LONG>* line : {&top, &bottom}) {
    for (auto it = line->rbegin(); it != line->rend(); ++it) {
      if (*it <= probe.Right()) {
        edge = std::max(edge, *it);
        break;
      }
    }
  }
  if (edge != kFarLeft && lastRight < edge && edge < probe.Right()) out->push_back({edge, probe.Right()});
}

// Keeps the interval the side mode allows and returns the part of `open` it closes.
Interval ApplySideMode(LONG mode, Interval open, const WrapRect& probe, std::vector<Interval>* out) {
  if (mode == 0 || out->empty()) return {0, 0};
  if (out->size() == 1 && out->front() == Interval{probe.x, probe.Right()}) return {0, 0};
  Interval kept{};
  switch (mode) {
    case 1:
      if (out->front().left != probe.x) {
        out->clear();
        return open;
      }
      kept = out->front();
      break;
    case 2:
      if ((out->size() == 1 && out->front().left == probe.x) || out->front().right > probe.Right()) {
        out->clear();
        return open;
      }
      kept = out->back();
      break;
    case 3: {
      Interval first = out->front(), last = out->back();
      kept = (first.right - first.left) > (last.right - last.left) ? first : last;
      break;
    }
    default:
      return {0, 0};
  }
  out->assign(1, kept);
  if (!Overlaps(open, kept)) return open;
  if (open.left < kept.left) return {open.left, kept.left};
  return {kept.right, open.right};
}

}  // namespace

void ScanPolygon(const std::vector<WrapPoint>& points, LONG top, LONG bottom, std::vector<LONG>* topCrossings,
                 std::vector<LONG>* bottomCrossings) {
  topCrossings->clear();
  bottomCrossings->clear();
  for (size_t k = 0; k + 1 < points.size(); ++k) {
    const WrapPoint a = points[k], b = points[k + 1];
    if (a.y == b.y) continue;  // a horizontal edge gives no crossing
    for (auto [y, list] : {std::pair{top, topCrossings}, std::pair{bottom, bottomCrossings}}) {
      int64_t side = (static_cast<int64_t>(y) - a.y) * (static_cast<int64_t>(y) - b.y);
      if (side > 0) continue;
      int64_t x = a.x + (static_cast<int64_t>(b.x) - a.x) * (static_cast<int64_t>(y) - a.y) /
                            (static_cast<int64_t>(b.y) - a.y);
      list->push_back(static_cast<LONG>(x));
    }
  }
  std::sort(topCrossings->begin(), topCrossings->end());
  std::sort(bottomCrossings->begin(), bottomCrossings->end());
}

LONG WrapFreeIntervals(const BandFloat& object, Interval open, const WrapRect& probe, std::vector<Interval>* out,
                       Interval* blocked) {
  out->clear();
  *blocked = {0, 0};
  const WrapRect& r = object.rect;
  const Interval whole{probe.x, probe.Right()};
  switch (object.record.wrapType) {
    case kWrapSquare:
      if (!Overlaps(r, probe)) {
        out->push_back(whole);
        return 1;
      }
      if (probe.x < r.x) out->push_back({probe.x, r.x});
      if (r.Right() < probe.Right()) out->push_back({r.Right(), probe.Right()});
      break;
    case kWrapTopBottom:
      if (!Overlaps(r, probe)) {
        out->push_back(whole);
        return 1;
      }
      break;
    case kWrapTight:
    case kWrapThrough: {
      std::vector<WrapPoint> moved(object.polygon);
      for (WrapPoint& p : moved) p = {p.x + r.x, p.y + r.y};
      std::vector<LONG> top, bottom;
      ScanPolygon(moved, probe.y, probe.Bottom(), &top, &bottom);
      if (top.empty() && bottom.empty()) {
        out->push_back(whole);
        return 1;
      }
      if (object.record.wrapType == kWrapTight) {
        TightIntervals(top, bottom, probe, out);
      } else {
        ThroughIntervals(top, bottom, probe, out);
      }
      break;
    }
    default:
      return 0;
  }
  *blocked = ApplySideMode(object.record.sideMode, open, probe, out);
  return 0;
}

void IntersectSegments(std::vector<Interval>* first, const std::vector<Interval>& second) {
  std::vector<Interval> kept;
  size_t from = 0;  // intervals of `second` wholly left of the current one are done with
  for (Interval a : *first) {
    while (from < second.size() && second[from].right <= a.left) ++from;
    for (size_t j = from; j < second.size() && second[j].left < a.right; ++j) {
      Interval both{std::max(a.left, second[j].left), std::min(a.right, second[j].right)};
      if (!both.Empty()) kept.push_back(both);
    }
  }
  *first = std::move(kept);
}

void FreeSegmentsInBand(const std::vector<BandFloat>& floats, bool ignoreFloats, const WrapRect& band,
                        std::vector<Interval>* out) {
  const Interval whole{band.x, band.Right()};
  out->assign(1, whole);
  if (ignoreFloats) return;
  Interval open = whole;
  std::vector<Interval> got;
  for (const BandFloat& object : floats) {
    const WrapRecord& record = object.record;
    if (record.wrapType == kWrapNone || record.wrapType == kWrapKeepPosition || record.stacking < 0) continue;
    if (!Overlaps(object.rect, band)) continue;
    WrapRect probe{open.left, band.y, open.right - open.left, band.height};
    Interval blocked{};
    if (WrapFreeIntervals(object, open, probe, &got, &blocked) == 1) continue;
    if (got.empty()) {
      out->clear();
      return;
    }
    if (got.size() == 1 && got.front() == whole) continue;
    if (record.wrapType != kWrapSquare) {
      for (size_t k = 0; k < got.size(); ++k) {
        if (!(k == 0 && got[k].left == band.x)) got[k].left += record.distanceRight;
        if (!(k + 1 == got.size() && got[k].right == band.Right())) got[k].right -= record.distanceLeft;
      }
      std::erase_if(got, [](Interval i) { return i.Empty(); });
    }
    // Intersecting with the whole band (the first object) keeps the object's intervals.
    IntersectSegments(out, got);
    if (!blocked.Empty() && Overlaps(blocked, open)) {
      if (open.left < blocked.left) {
        open.right = blocked.left;
      } else {
        open.left = blocked.right;
      }
      if (open.Empty()) {
        out->clear();
        return;
      }
    }
  }
}

}  // namespace textengine
