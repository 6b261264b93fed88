// Geometry shared by paths, drawing and regions: arcs and cardinal splines
// as Bézier curves, flattening, bounds, and handing a path to Cairo.

#include <algorithm>
#include <cmath>

#include "platform/gdi/gp_objects.h"

namespace gdiplus_impl {

namespace {

// The parameter of the ellipse point that lies in direction `angle` (radians)
// from the centre, unwrapped to stay near the angle itself.
double ellipseParam(double angle, double rx, double ry) {
  if (rx <= 0 || ry <= 0) return angle;
  double t = std::atan2(rx * std::sin(angle), ry * std::cos(angle));
  double d = std::remainder(t - angle, 2 * M_PI);
  return angle + d;
}

double pointLineDistance(GpPointF p, GpPointF a, GpPointF b) {
  const double vx = b.X - a.X, vy = b.Y - a.Y;
  const double len = std::hypot(vx, vy);
  if (len < 1e-9) return std::hypot(p.X - a.X, p.Y - a.Y);
  return std::fabs((p.X - a.X) * vy - (p.Y - a.Y) * vx) / len;
}

// The length of the path on `cr`, curves flattened, in user units.
double currentPathLength(cairo_t* cr) {
  cairo_path_t* path = cairo_copy_path_flat(cr);
  double length = 0, x = 0, y = 0, startX = 0, startY = 0;
  for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
    const cairo_path_data_t* d = &path->data[i];
    switch (d->header.type) {
      case CAIRO_PATH_MOVE_TO:
        x = startX = d[1].point.x;
        y = startY = d[1].point.y;
        break;
      case CAIRO_PATH_LINE_TO:
        length += std::hypot(d[1].point.x - x, d[1].point.y - y);
        x = d[1].point.x;
        y = d[1].point.y;
        break;
      case CAIRO_PATH_CLOSE_PATH:
        length += std::hypot(startX - x, startY - y);
        x = startX;
        y = startY;
        break;
      default: break;
    }
  }
  cairo_path_destroy(path);
  return length;
}

}  // namespace

void appendArc(std::vector<GpPointF>& pts, std::vector<BYTE>& types, REAL x, REAL y, REAL w, REAL h, REAL start,
               REAL sweep, bool connect) {
  const double rx = w / 2.0, ry = h / 2.0, cx = x + rx, cy = y + ry;
  double sw = std::clamp<double>(sweep, -360.0, 360.0);
  const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(sw) / 90.0 - 1e-9)));
  const double step = sw / pieces;
  auto point = [&](double t) {
    return GpPointF{static_cast<REAL>(cx + rx * std::cos(t)), static_cast<REAL>(cy + ry * std::sin(t))};
  };
  double a0 = start * M_PI / 180.0;
  double t0 = ellipseParam(a0, rx, ry);
  GpPointF p0 = point(t0);
  pts.push_back(p0);
  types.push_back(connect ? PathPointTypeLine : PathPointTypeStart);
  for (int i = 0; i < pieces; ++i) {
    const double a1 = (start + step * (i + 1)) * M_PI / 180.0;
    double t1 = ellipseParam(a1, rx, ry);
    const double k = 4.0 / 3.0 * std::tan((t1 - t0) / 4.0);
    GpPointF p3 = point(t1);
    GpPointF c1{static_cast<REAL>(p0.X - k * rx * std::sin(t0)), static_cast<REAL>(p0.Y + k * ry * std::cos(t0))};
    GpPointF c2{static_cast<REAL>(p3.X + k * rx * std::sin(t1)), static_cast<REAL>(p3.Y - k * ry * std::cos(t1))};
    pts.insert(pts.end(), {c1, c2, p3});
    types.insert(types.end(), {PathPointTypeBezier, PathPointTypeBezier, PathPointTypeBezier});
    t0 = t1;
    p0 = p3;
  }
}

std::vector<GpPointF> curveToBeziers(const GpPointF* p, INT count, REAL tension, bool closed) {
  // Returns 3n+1 points: the first point, then control, control, end per segment.
  std::vector<GpPointF> out;
  if (count < 2) return out;
  const double t = tension / 3.0;
  auto at = [&](INT i) {
    if (closed) return p[((i % count) + count) % count];
    return p[std::clamp(i, 0, count - 1)];
  };
  const INT segments = closed ? count : count - 1;
  out.push_back(p[0]);
  for (INT i = 0; i < segments; ++i) {
    GpPointF p0 = at(i), p1 = at(i + 1), pm = at(i - 1), p2 = at(i + 2);
    GpPointF c1{static_cast<REAL>(p0.X + t * (p1.X - pm.X)), static_cast<REAL>(p0.Y + t * (p1.Y - pm.Y))};
    GpPointF c2{static_cast<REAL>(p1.X - t * (p2.X - p0.X)), static_cast<REAL>(p1.Y - t * (p2.Y - p0.Y))};
    out.insert(out.end(), {c1, c2, p1});
  }
  return out;
}

void flattenPath(GpPath& path, const Matrix* matrix, REAL flatness) {
  if (matrix)
    for (auto& p : path.points) p = matrix->apply(p);
  const double tol = std::max<double>(flatness, 0.01);
  std::vector<GpPointF> pts;
  std::vector<BYTE> types;
  pts.reserve(path.points.size());
  types.reserve(path.types.size());
  const size_t n = path.points.size();
  for (size_t i = 0; i < n; ++i) {
    const BYTE kind = path.types[i] & PathPointTypePathTypeMask;
    if (kind == PathPointTypeBezier && i + 2 < n && i > 0) {
      GpPointF p0 = path.points[i - 1], c1 = path.points[i], c2 = path.points[i + 1], p3 = path.points[i + 2];
      const double d = std::max(pointLineDistance(c1, p0, p3), pointLineDistance(c2, p0, p3));
      const int steps = std::clamp(static_cast<int>(std::ceil(std::sqrt(d / tol))), 1, 512);
      for (int s = 1; s <= steps; ++s) {
        const double u = static_cast<double>(s) / steps, v = 1 - u;
        const double b0 = v * v * v, b1 = 3 * v * v * u, b2 = 3 * v * u * u, b3 = u * u * u;
        pts.push_back({static_cast<REAL>(b0 * p0.X + b1 * c1.X + b2 * c2.X + b3 * p3.X),
                       static_cast<REAL>(b0 * p0.Y + b1 * c1.Y + b2 * c2.Y + b3 * p3.Y)});
        types.push_back(s == steps ? static_cast<BYTE>((path.types[i + 2] & ~PathPointTypePathTypeMask) | PathPointTypeLine)
                                   : PathPointTypeLine);
      }
      i += 2;
    } else {
      pts.push_back(path.points[i]);
      types.push_back(kind == PathPointTypeBezier ? static_cast<BYTE>((path.types[i] & ~PathPointTypePathTypeMask) | PathPointTypeLine)
                                                  : path.types[i]);
    }
  }
  path.points = std::move(pts);
  path.types = std::move(types);
}

void addPathToCairo(cairo_t* cr, const GpPath& path) {
  const size_t n = path.points.size();
  bool open = false;
  for (size_t i = 0; i < n; ++i) {
    const BYTE t = path.types[i];
    const BYTE kind = t & PathPointTypePathTypeMask;
    const GpPointF p = path.points[i];
    if (kind == PathPointTypeStart || !open) {
      cairo_move_to(cr, p.X, p.Y);
      open = true;
    } else if (kind == PathPointTypeBezier && i + 2 < n) {
      const GpPointF c2 = path.points[i + 1], e = path.points[i + 2];
      cairo_curve_to(cr, p.X, p.Y, c2.X, c2.Y, e.X, e.Y);
      i += 2;
    } else {
      cairo_line_to(cr, p.X, p.Y);
    }
    if (path.types[i] & PathPointTypeCloseSubpath) {
      cairo_close_path(cr);
      open = false;
    }
  }
}

RectD pathBounds(const GpPath& path) {
  if (path.points.empty()) return RectD::empty();
  GpPath flat = path;
  flattenPath(flat, nullptr, 0.25f);
  RectD r{flat.points[0].X, flat.points[0].Y, flat.points[0].X, flat.points[0].Y};
  for (const auto& p : flat.points) {
    r.x0 = std::min<double>(r.x0, p.X);
    r.y0 = std::min<double>(r.y0, p.Y);
    r.x1 = std::max<double>(r.x1, p.X);
    r.y1 = std::max<double>(r.y1, p.Y);
  }
  return r;
}

void setBoundedDash(cairo_t* cr, const double* dashes, int count, double offset) {
  double period = 0;
  for (int i = 0; i < count; ++i) period += dashes[i];
  const double stretch = period > 0 ? currentPathLength(cr) / (kMaxDashPeriods * period) : 0;
  if (!(stretch > 1) || !std::isfinite(stretch)) {
    cairo_set_dash(cr, dashes, count, offset);
    return;
  }
  std::vector<double> longer(dashes, dashes + count);
  for (double& d : longer) d *= stretch;
  cairo_set_dash(cr, longer.data(), count, offset * stretch);
}

}  // namespace gdiplus_impl
