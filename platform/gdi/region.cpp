// Regions: immutable trees of rectangles and paths joined by combine modes.
// Hit tests evaluate the tree exactly; areas (emptiness, equality, scans,
// clip masks) are rasterised on the integer pixel grid.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "platform/gdi/gdiplus.h"
#include "platform/gdi/gp_objects.h"

using namespace gdiplus_impl;

namespace {

constexpr double kInfinite = 4194304.0;  // half the extent GDI+ reports for infinite regions
constexpr int kMaxRaster = 8192;         // largest side rasterised for area tests
constexpr UINT kRegionVersion = 0xDBC01002;
constexpr UINT kNodeRect = 0x10000000, kNodePath = 0x10000001, kNodeEmpty = 0x10000002, kNodeInfinite = 0x10000003;

}  // namespace

namespace gdiplus_impl {

RegionNodePtr makeRectNode(const GpRectF& r) {
  auto n = std::make_shared<RegionNode>();
  GpRectF norm = r;
  if (norm.Width < 0) norm.X += norm.Width, norm.Width = -norm.Width;
  if (norm.Height < 0) norm.Y += norm.Height, norm.Height = -norm.Height;
  n->kind = RegionNode::Kind::Rect;
  n->rect = norm;
  return n;
}

RegionNodePtr makeInfiniteNode() {
  static const RegionNodePtr node = [] {
    auto n = std::make_shared<RegionNode>();
    n->kind = RegionNode::Kind::Infinite;
    return n;
  }();
  return node;
}

RegionNodePtr makeEmptyNode() {
  static const RegionNodePtr node = [] {
    auto n = std::make_shared<RegionNode>();
    n->kind = RegionNode::Kind::Empty;
    return n;
  }();
  return node;
}

RegionNodePtr makePathNode(const GpPath& path) {
  auto n = std::make_shared<RegionNode>();
  n->kind = RegionNode::Kind::Path;
  n->path = std::make_shared<const GpPath>(path);
  return n;
}

RegionNodePtr combineNodes(const RegionNodePtr& a, const RegionNodePtr& b, GpCombineMode mode) {
  using K = RegionNode::Kind;
  if (mode == CombineModeReplace) return b;
  // Simplifications that keep trees shallow for the common cases.
  if (mode == CombineModeIntersect) {
    if (a->kind == K::Infinite) return b;
    if (b->kind == K::Infinite) return a;
    if (a->kind == K::Empty || b->kind == K::Empty) return makeEmptyNode();
    if (a->kind == K::Rect && b->kind == K::Rect) {
      const double x0 = std::max(a->rect.X, b->rect.X), y0 = std::max(a->rect.Y, b->rect.Y);
      const double x1 = std::min(a->rect.X + a->rect.Width, b->rect.X + b->rect.Width);
      const double y1 = std::min(a->rect.Y + a->rect.Height, b->rect.Y + b->rect.Height);
      if (x1 <= x0 || y1 <= y0) return makeEmptyNode();
      return makeRectNode({static_cast<REAL>(x0), static_cast<REAL>(y0), static_cast<REAL>(x1 - x0), static_cast<REAL>(y1 - y0)});
    }
  }
  if (mode == CombineModeUnion) {
    if (a->kind == K::Empty) return b;
    if (b->kind == K::Empty) return a;
    if (a->kind == K::Infinite || b->kind == K::Infinite) return makeInfiniteNode();
  }
  if (mode == CombineModeExclude && (b->kind == K::Empty || a->kind == K::Empty)) return a;
  if (mode == CombineModeComplement && (a->kind == K::Empty || b->kind == K::Empty)) return b;
  auto n = std::make_shared<RegionNode>();
  n->kind = K::Combine;
  n->op = mode;
  n->left = a;
  n->right = b;
  return n;
}

bool regionContains(const RegionNodePtr& node, double x, double y) {
  switch (node->kind) {
    case RegionNode::Kind::Empty:
      return false;
    case RegionNode::Kind::Infinite:
      return true;
    case RegionNode::Kind::Rect:
      return x >= node->rect.X && x < node->rect.X + node->rect.Width && y >= node->rect.Y && y < node->rect.Y + node->rect.Height;
    case RegionNode::Kind::Path: {
      BOOL in = FALSE;
      GdipIsVisiblePathPoint(const_cast<GpPath*>(node->path.get()), static_cast<REAL>(x), static_cast<REAL>(y), nullptr, &in);
      return in;
    }
    case RegionNode::Kind::Combine: {
      const bool l = regionContains(node->left, x, y), r = regionContains(node->right, x, y);
      switch (node->op) {
        case CombineModeIntersect: return l && r;
        case CombineModeUnion: return l || r;
        case CombineModeXor: return l != r;
        case CombineModeExclude: return l && !r;
        case CombineModeComplement: return r && !l;
        default: return r;
      }
    }
  }
  return false;
}

RectD regionBounds(const RegionNodePtr& node) {
  switch (node->kind) {
    case RegionNode::Kind::Empty:
      return RectD::empty();
    case RegionNode::Kind::Infinite:
      return {-kInfinite, -kInfinite, kInfinite, kInfinite};
    case RegionNode::Kind::Rect:
      if (node->rect.Width <= 0 || node->rect.Height <= 0) return RectD::empty();
      return {node->rect.X, node->rect.Y, node->rect.X + node->rect.Width, node->rect.Y + node->rect.Height};
    case RegionNode::Kind::Path:
      return node->path->points.empty() ? RectD::empty() : pathBounds(*node->path);
    case RegionNode::Kind::Combine: {
      const RectD l = regionBounds(node->left), r = regionBounds(node->right);
      auto unite = [](RectD a, RectD b) {
        if (a.isEmpty()) return b;
        if (b.isEmpty()) return a;
        return RectD{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
      };
      switch (node->op) {
        case CombineModeIntersect: {
          RectD i{std::max(l.x0, r.x0), std::max(l.y0, r.y0), std::min(l.x1, r.x1), std::min(l.y1, r.y1)};
          return i.isEmpty() ? RectD::empty() : i;
        }
        case CombineModeUnion:
        case CombineModeXor: return unite(l, r);
        case CombineModeExclude: return l;
        case CombineModeComplement: return r;
        default: return r;
      }
    }
  }
  return RectD::empty();
}

RegionNodePtr transformRegion(const RegionNodePtr& node, const Matrix& m) {
  switch (node->kind) {
    case RegionNode::Kind::Empty:
    case RegionNode::Kind::Infinite:
      return node;
    case RegionNode::Kind::Rect: {
      if (m.m12 == 0 && m.m21 == 0) {
        GpPointF a = m.apply({node->rect.X, node->rect.Y});
        GpPointF b = m.apply({node->rect.X + node->rect.Width, node->rect.Y + node->rect.Height});
        return makeRectNode({std::min(a.X, b.X), std::min(a.Y, b.Y), std::fabs(b.X - a.X), std::fabs(b.Y - a.Y)});
      }
      GpPath p;
      GdipAddPathRectangle(&p, node->rect.X, node->rect.Y, node->rect.Width, node->rect.Height);
      for (auto& pt : p.points) pt = m.apply(pt);
      return makePathNode(p);
    }
    case RegionNode::Kind::Path: {
      GpPath p = *node->path;
      for (auto& pt : p.points) pt = m.apply(pt);
      return makePathNode(p);
    }
    case RegionNode::Kind::Combine: {
      auto n = std::make_shared<RegionNode>(*node);
      n->left = transformRegion(node->left, m);
      n->right = transformRegion(node->right, m);
      return n;
    }
  }
  return node;
}

namespace {

void addLeafToCairo(cairo_t* cr, const RegionNode& node) {
  if (node.kind == RegionNode::Kind::Rect) {
    cairo_rectangle(cr, node.rect.X, node.rect.Y, node.rect.Width, node.rect.Height);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  } else if (node.kind == RegionNode::Kind::Path) {
    addPathToCairo(cr, *node.path);
    cairo_set_fill_rule(cr, node.path->fillMode == FillModeWinding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
  }
}

// Renders the node as a new A8 surface; ox, oy is the device position of
// the surface's top-left pixel.
cairo_surface_t* renderNode(const RegionNodePtr& node, int w, int h, double ox, double oy) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  cairo_t* cr = cairo_create(s);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_translate(cr, -ox, -oy);
  switch (node->kind) {
    case RegionNode::Kind::Empty:
      break;
    case RegionNode::Kind::Infinite:
      cairo_paint(cr);
      break;
    case RegionNode::Kind::Rect:
    case RegionNode::Kind::Path:
      addLeafToCairo(cr, *node);
      cairo_fill(cr);
      break;
    case RegionNode::Kind::Combine: {
      cairo_surface_t* l = renderNode(node->left, w, h, ox, oy);
      cairo_surface_t* r = renderNode(node->right, w, h, ox, oy);
      cairo_identity_matrix(cr);
      cairo_surface_t* base = l;
      cairo_surface_t* other = r;
      cairo_operator_t op = CAIRO_OPERATOR_OVER;
      switch (node->op) {
        case CombineModeIntersect: op = CAIRO_OPERATOR_DEST_IN; break;
        case CombineModeUnion: op = CAIRO_OPERATOR_OVER; break;
        case CombineModeXor: op = CAIRO_OPERATOR_XOR; break;
        case CombineModeExclude: op = CAIRO_OPERATOR_DEST_OUT; break;
        case CombineModeComplement:
          base = r, other = l, op = CAIRO_OPERATOR_DEST_OUT;
          break;
        default:
          base = r, other = nullptr;
          break;
      }
      cairo_set_source_surface(cr, base, 0, 0);
      cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
      cairo_paint(cr);
      if (other) {
        cairo_set_operator(cr, op);
        cairo_set_source_surface(cr, other, 0, 0);
        cairo_paint(cr);
      }
      cairo_surface_destroy(l);
      cairo_surface_destroy(r);
      break;
    }
  }
  cairo_destroy(cr);
  cairo_surface_flush(s);
  return s;
}

}  // namespace

cairo_surface_t* regionMask(const RegionNodePtr& node, INT width, INT height) {
  return renderNode(node, std::max(width, 1), std::max(height, 1), 0, 0);
}

bool regionIsIntersectionOnly(const RegionNodePtr& node) {
  switch (node->kind) {
    case RegionNode::Kind::Combine:
      if (node->op == CombineModeReplace) return regionIsIntersectionOnly(node->right);
      return node->op == CombineModeIntersect && regionIsIntersectionOnly(node->left) && regionIsIntersectionOnly(node->right);
    default:
      return true;
  }
}

void clipCairoToRegion(cairo_t* cr, const RegionNodePtr& node) {
  switch (node->kind) {
    case RegionNode::Kind::Infinite:
      return;
    case RegionNode::Kind::Empty:
      cairo_rectangle(cr, 0, 0, 0, 0);
      cairo_clip(cr);
      return;
    case RegionNode::Kind::Rect:
    case RegionNode::Kind::Path:
      addLeafToCairo(cr, *node);
      cairo_clip(cr);
      return;
    case RegionNode::Kind::Combine:
      if (node->op != CombineModeReplace) clipCairoToRegion(cr, node->left);
      clipCairoToRegion(cr, node->right);
      return;
  }
}

}  // namespace gdiplus_impl

namespace {

// The pixel area of a region: a rasterisation over its (finite) bounds.
struct Raster {
  cairo_surface_t* mask = nullptr;
  int x0 = 0, y0 = 0, w = 0, h = 0;
  ~Raster() {
    if (mask) cairo_surface_destroy(mask);
  }
  bool covered(int x, int y) const {
    return cairo_image_surface_get_data(mask)[y * cairo_image_surface_get_stride(mask) + x] >= 0x80;
  }
};

bool rasterize(const RegionNodePtr& node, Raster& r) {
  RectD b = regionBounds(node);
  if (b.isEmpty()) return false;
  r.x0 = static_cast<int>(std::floor(std::max(b.x0, -kInfinite)));
  r.y0 = static_cast<int>(std::floor(std::max(b.y0, -kInfinite)));
  const int x1 = static_cast<int>(std::ceil(std::min(b.x1, kInfinite)));
  const int y1 = static_cast<int>(std::ceil(std::min(b.y1, kInfinite)));
  r.w = std::clamp(x1 - r.x0, 1, kMaxRaster);
  r.h = std::clamp(y1 - r.y0, 1, kMaxRaster);
  r.mask = renderNode(node, r.w, r.h, r.x0, r.y0);
  return true;
}

bool isInfinite(const RegionNodePtr& n) { return n->kind == RegionNode::Kind::Infinite; }

GpStatus newRegion(RegionNodePtr root, GpRegion** out) {
  if (!out) return InvalidParameter;
  auto* r = new (std::nothrow) GpRegion{std::move(root)};
  if (!r) return OutOfMemory;
  *out = r;
  return Ok;
}

bool validCombine(GpCombineMode m) { return m >= CombineModeReplace && m <= CombineModeComplement; }

// Region data: the size of what follows the first field, a CRC-32 of what
// follows the second, the version and the node count, then the nodes in
// pre-order; every field little-endian.
class Writer {
 public:
  void u32(UINT v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<BYTE>(v >> (8 * i)));
  }
  void f32(REAL f) {
    UINT v;
    std::memcpy(&v, &f, 4);
    u32(v);
  }
  std::vector<BYTE> bytes;
};

void writeNode(Writer& w, const RegionNode& n, UINT& count) {
  ++count;
  switch (n.kind) {
    case RegionNode::Kind::Rect:
      w.u32(kNodeRect);
      w.f32(n.rect.X), w.f32(n.rect.Y), w.f32(n.rect.Width), w.f32(n.rect.Height);
      break;
    case RegionNode::Kind::Empty:
      w.u32(kNodeEmpty);
      break;
    case RegionNode::Kind::Infinite:
      w.u32(kNodeInfinite);
      break;
    case RegionNode::Kind::Path: {
      w.u32(kNodePath);
      const UINT pts = static_cast<UINT>(n.path->points.size());
      const UINT size = 12 + pts * 8 + ((pts + 3) & ~3u);
      w.u32(size);
      w.u32(kRegionVersion);
      w.u32(pts);
      w.u32(n.path->fillMode == FillModeWinding ? 0x2000u : 0u);
      for (const auto& p : n.path->points) w.f32(p.X), w.f32(p.Y);
      for (BYTE t : n.path->types) w.bytes.push_back(t);
      for (UINT i = pts; i < ((pts + 3) & ~3u); ++i) w.bytes.push_back(0);
      break;
    }
    case RegionNode::Kind::Combine:
      w.u32(static_cast<UINT>(n.op));
      writeNode(w, *n.left, count);
      writeNode(w, *n.right, count);
      break;
  }
}

UINT crc32(const BYTE* data, size_t n) {
  static const auto table = [] {
    std::vector<UINT> t(256);
    for (UINT i = 0; i < 256; ++i) {
      UINT c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  UINT c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::vector<BYTE> serialize(const RegionNodePtr& root) {
  Writer body;
  UINT count = 0;
  writeNode(body, *root, count);
  Writer out;
  Writer tail;
  tail.u32(kRegionVersion);
  tail.u32(count - 1);
  tail.bytes.insert(tail.bytes.end(), body.bytes.begin(), body.bytes.end());
  out.u32(static_cast<UINT>(tail.bytes.size() + 4));
  out.u32(crc32(tail.bytes.data(), tail.bytes.size()));
  out.bytes.insert(out.bytes.end(), tail.bytes.begin(), tail.bytes.end());
  return out.bytes;
}

class Reader {
 public:
  Reader(const BYTE* d, size_t n) : m_data(d), m_size(n) {}
  bool u32(UINT& v) {
    if (m_pos + 4 > m_size) return false;
    v = m_data[m_pos] | (m_data[m_pos + 1] << 8) | (m_data[m_pos + 2] << 16) | (static_cast<UINT>(m_data[m_pos + 3]) << 24);
    m_pos += 4;
    return true;
  }
  bool f32(REAL& f) {
    UINT v;
    if (!u32(v)) return false;
    std::memcpy(&f, &v, 4);
    return std::isfinite(f);
  }
  bool bytes(BYTE* out, size_t n) {
    if (n > m_size - m_pos) return false;
    std::memcpy(out, m_data + m_pos, n);
    m_pos += n;
    return true;
  }
  bool skip(size_t n) {
    if (n > m_size - m_pos) return false;
    m_pos += n;
    return true;
  }
  size_t remaining() const { return m_size - m_pos; }

 private:
  const BYTE* m_data;
  size_t m_size;
  size_t m_pos = 0;
};

RegionNodePtr readNode(Reader& r, int depth) {
  if (depth > 256) return nullptr;
  UINT type;
  if (!r.u32(type)) return nullptr;
  switch (type) {
    case kNodeRect: {
      GpRectF rc;
      if (!r.f32(rc.X) || !r.f32(rc.Y) || !r.f32(rc.Width) || !r.f32(rc.Height)) return nullptr;
      return makeRectNode(rc);
    }
    case kNodeEmpty:
      return makeEmptyNode();
    case kNodeInfinite:
      return makeInfiniteNode();
    case kNodePath: {
      UINT size, version, count, flags;
      if (!r.u32(size) || !r.u32(version) || !r.u32(count) || !r.u32(flags)) return nullptr;
      if (count > r.remaining() / 8) return nullptr;
      std::vector<GpPointF> pts(count);
      for (auto& p : pts)
        if (!r.f32(p.X) || !r.f32(p.Y)) return nullptr;
      std::vector<BYTE> types(count);
      if (!r.bytes(types.data(), count) || !r.skip(((count + 3) & ~3u) - count)) return nullptr;
      GpPath* path = nullptr;
      if (GdipCreatePath2(pts.data(), types.data(), static_cast<INT>(count),
                          (flags & 0x2000) ? FillModeWinding : FillModeAlternate, &path) != Ok)
        return nullptr;
      RegionNodePtr n = makePathNode(*path);
      delete path;
      return n;
    }
    default:
      if (type >= CombineModeIntersect && type <= CombineModeComplement) {
        RegionNodePtr a = readNode(r, depth + 1);
        if (!a) return nullptr;
        RegionNodePtr b = readNode(r, depth + 1);
        if (!b) return nullptr;
        auto n = std::make_shared<RegionNode>();
        n->kind = RegionNode::Kind::Combine;
        n->op = static_cast<GpCombineMode>(type);
        n->left = a;
        n->right = b;
        return n;
      }
      return nullptr;
  }
}

}  // namespace

GpStatus GdipCreateRegion(GpRegion** region) { return newRegion(makeInfiniteNode(), region); }

GpStatus GdipCreateRegionRect(const GpRectF* rect, GpRegion** region) {
  if (!rect) return InvalidParameter;
  return newRegion(makeRectNode(*rect), region);
}

GpStatus GdipCreateRegionRectI(const GpRect* rect, GpRegion** region) {
  if (!rect) return InvalidParameter;
  GpRectF r{static_cast<REAL>(rect->X), static_cast<REAL>(rect->Y), static_cast<REAL>(rect->Width), static_cast<REAL>(rect->Height)};
  return newRegion(makeRectNode(r), region);
}

GpStatus GdipCreateRegionPath(GpPath* path, GpRegion** region) {
  if (!path) return InvalidParameter;
  return newRegion(makePathNode(*path), region);
}

GpStatus GdipCreateRegionRgnData(const BYTE* data, INT size, GpRegion** region) {
  if (!data || size < 16 || !region) return InvalidParameter;
  Reader r(data, static_cast<size_t>(size));
  UINT dataSize, checksum, version, count;
  if (!r.u32(dataSize) || !r.u32(checksum) || !r.u32(version) || !r.u32(count)) return InvalidParameter;
  if (dataSize + 4ull > static_cast<unsigned long long>(size) || dataSize < 8 || (version & 0xFFFFF000) != 0xDBC01000)
    return GenericError;
  if (crc32(data + 8, dataSize - 4) != checksum) return GenericError;
  Reader body(data + 16, dataSize - 12);
  RegionNodePtr root = readNode(body, 0);
  if (!root) return GenericError;
  return newRegion(root, region);
}

GpStatus GdipCloneRegion(GpRegion* region, GpRegion** cloneRegion) {
  if (!region || !cloneRegion) return InvalidParameter;
  return newRegion(region->root, cloneRegion);
}

GpStatus GdipDeleteRegion(GpRegion* region) {
  if (!region) return InvalidParameter;
  delete region;
  return Ok;
}

GpStatus GdipSetInfinite(GpRegion* region) {
  if (!region) return InvalidParameter;
  region->root = makeInfiniteNode();
  return Ok;
}

GpStatus GdipSetEmpty(GpRegion* region) {
  if (!region) return InvalidParameter;
  region->root = makeEmptyNode();
  return Ok;
}

GpStatus GdipCombineRegionRect(GpRegion* region, const GpRectF* rect, GpCombineMode mode) {
  if (!region || !rect || !validCombine(mode)) return InvalidParameter;
  region->root = combineNodes(region->root, makeRectNode(*rect), mode);
  return Ok;
}

GpStatus GdipCombineRegionRectI(GpRegion* region, const GpRect* rect, GpCombineMode mode) {
  if (!rect) return InvalidParameter;
  GpRectF r{static_cast<REAL>(rect->X), static_cast<REAL>(rect->Y), static_cast<REAL>(rect->Width), static_cast<REAL>(rect->Height)};
  return GdipCombineRegionRect(region, &r, mode);
}

GpStatus GdipCombineRegionPath(GpRegion* region, GpPath* path, GpCombineMode mode) {
  if (!region || !path || !validCombine(mode)) return InvalidParameter;
  region->root = combineNodes(region->root, makePathNode(*path), mode);
  return Ok;
}

GpStatus GdipCombineRegionRegion(GpRegion* region, GpRegion* region2, GpCombineMode mode) {
  if (!region || !region2 || !validCombine(mode)) return InvalidParameter;
  region->root = combineNodes(region->root, region2->root, mode);
  return Ok;
}

GpStatus GdipTranslateRegion(GpRegion* region, REAL dx, REAL dy) {
  if (!region) return InvalidParameter;
  region->root = transformRegion(region->root, {1, 0, 0, 1, dx, dy});
  return Ok;
}

GpStatus GdipTranslateRegionI(GpRegion* region, INT dx, INT dy) {
  return GdipTranslateRegion(region, static_cast<REAL>(dx), static_cast<REAL>(dy));
}

GpStatus GdipTransformRegion(GpRegion* region, GpMatrix* matrix) {
  if (!region || !matrix) return InvalidParameter;
  region->root = transformRegion(region->root, matrix->m);
  return Ok;
}

GpStatus GdipGetRegionBounds(GpRegion* region, GpGraphics* graphics, GpRectF* rect) {
  if (!region || !graphics || !rect) return InvalidParameter;
  RectD b = regionBounds(region->root);
  if (b.isEmpty()) {
    *rect = {0, 0, 0, 0};
    return Ok;
  }
  // Tighten bounds of combined shapes by their pixel area.
  if (region->root->kind == RegionNode::Kind::Combine && !isInfinite(region->root)) {
    Raster r;
    if (rasterize(region->root, r) && b.x1 - b.x0 < kMaxRaster && b.y1 - b.y0 < kMaxRaster) {
      int minX = r.w, minY = r.h, maxX = -1, maxY = -1;
      for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x)
          if (r.covered(x, y)) minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
      if (maxX < 0) {
        *rect = {0, 0, 0, 0};
        return Ok;
      }
      b = {std::max(b.x0, double(r.x0 + minX)), std::max(b.y0, double(r.y0 + minY)), std::min(b.x1, double(r.x0 + maxX + 1)),
           std::min(b.y1, double(r.y0 + maxY + 1))};
    }
  }
  *rect = {static_cast<REAL>(b.x0), static_cast<REAL>(b.y0), static_cast<REAL>(b.x1 - b.x0), static_cast<REAL>(b.y1 - b.y0)};
  return Ok;
}

GpStatus GdipGetRegionBoundsI(GpRegion* region, GpGraphics* graphics, GpRect* rect) {
  if (!rect) return InvalidParameter;
  GpRectF r;
  GpStatus s = GdipGetRegionBounds(region, graphics, &r);
  if (s != Ok) return s;
  const INT x0 = static_cast<INT>(std::floor(r.X)), y0 = static_cast<INT>(std::floor(r.Y));
  *rect = {x0, y0, static_cast<INT>(std::ceil(r.X + r.Width)) - x0, static_cast<INT>(std::ceil(r.Y + r.Height)) - y0};
  return Ok;
}

GpStatus GdipIsEmptyRegion(GpRegion* region, GpGraphics* graphics, BOOL* result) {
  if (!region || !graphics || !result) return InvalidParameter;
  const RegionNodePtr& n = region->root;
  if (n->kind == RegionNode::Kind::Infinite || n->kind == RegionNode::Kind::Rect || n->kind == RegionNode::Kind::Empty) {
    *result = regionBounds(n).isEmpty();
    return Ok;
  }
  Raster r;
  bool any = false;
  if (rasterize(n, r))
    for (int y = 0; y < r.h && !any; ++y)
      for (int x = 0; x < r.w && !any; ++x) any = r.covered(x, y);
  *result = !any;
  return Ok;
}

GpStatus GdipIsInfiniteRegion(GpRegion* region, GpGraphics* graphics, BOOL* result) {
  if (!region || !graphics || !result) return InvalidParameter;
  *result = isInfinite(region->root);
  return Ok;
}

GpStatus GdipIsEqualRegion(GpRegion* region, GpRegion* region2, GpGraphics* graphics, BOOL* result) {
  if (!region || !region2 || !graphics || !result) return InvalidParameter;
  if (region->root == region2->root) {
    *result = TRUE;
    return Ok;
  }
  if (isInfinite(region->root) || isInfinite(region2->root)) {
    *result = isInfinite(region->root) == isInfinite(region2->root);
    return Ok;
  }
  // Equal when their symmetric difference covers no pixel.
  RegionNodePtr diff = combineNodes(region->root, region2->root, CombineModeXor);
  Raster r;
  bool any = false;
  if (rasterize(diff, r))
    for (int y = 0; y < r.h && !any; ++y)
      for (int x = 0; x < r.w && !any; ++x) any = r.covered(x, y);
  *result = !any;
  return Ok;
}

GpStatus GdipGetRegionDataSize(GpRegion* region, UINT* bufferSize) {
  if (!region || !bufferSize) return InvalidParameter;
  *bufferSize = static_cast<UINT>(serialize(region->root).size());
  return Ok;
}

GpStatus GdipGetRegionData(GpRegion* region, BYTE* buffer, UINT bufferSize, UINT* sizeFilled) {
  if (!region || !buffer || !bufferSize) return InvalidParameter;
  std::vector<BYTE> data = serialize(region->root);
  if (bufferSize < data.size()) return InsufficientBuffer;
  std::memcpy(buffer, data.data(), data.size());
  if (sizeFilled) *sizeFilled = static_cast<UINT>(data.size());
  return Ok;
}

GpStatus GdipIsVisibleRegionPoint(GpRegion* region, REAL x, REAL y, GpGraphics*, BOOL* result) {
  if (!region || !result) return InvalidParameter;
  *result = regionContains(region->root, x, y);
  return Ok;
}

GpStatus GdipIsVisibleRegionPointI(GpRegion* region, INT x, INT y, GpGraphics* graphics, BOOL* result) {
  return GdipIsVisibleRegionPoint(region, static_cast<REAL>(x), static_cast<REAL>(y), graphics, result);
}

GpStatus GdipIsVisibleRegionRect(GpRegion* region, REAL x, REAL y, REAL width, REAL height, GpGraphics*, BOOL* result) {
  if (!region || !result) return InvalidParameter;
  RegionNodePtr i = combineNodes(region->root, makeRectNode({x, y, width, height}), CombineModeIntersect);
  Raster r;
  bool any = false;
  if (rasterize(i, r))
    for (int yy = 0; yy < r.h && !any; ++yy)
      for (int xx = 0; xx < r.w && !any; ++xx) any = r.covered(xx, yy);
  *result = any;
  return Ok;
}

GpStatus GdipIsVisibleRegionRectI(GpRegion* region, INT x, INT y, INT width, INT height, GpGraphics* graphics, BOOL* result) {
  return GdipIsVisibleRegionRect(region, static_cast<REAL>(x), static_cast<REAL>(y), static_cast<REAL>(width),
                                 static_cast<REAL>(height), graphics, result);
}

namespace {

// Scans: horizontal runs per pixel row, rows with identical runs merged.
std::vector<GpRect> scans(GpRegion* region, GpMatrix* matrix) {
  std::vector<GpRect> out;
  RegionNodePtr n = matrix ? transformRegion(region->root, matrix->m) : region->root;
  if (isInfinite(n)) {
    out.push_back({-4194304, -4194304, 8388608, 8388608});
    return out;
  }
  Raster r;
  if (!rasterize(n, r)) return out;
  std::vector<std::pair<int, int>> prev, cur;
  size_t prevStart = 0;
  for (int y = 0; y < r.h; ++y) {
    cur.clear();
    for (int x = 0; x < r.w;) {
      if (!r.covered(x, y)) {
        ++x;
        continue;
      }
      int e = x;
      while (e < r.w && r.covered(e, y)) ++e;
      cur.emplace_back(x, e);
      x = e;
    }
    if (!cur.empty() && cur == prev) {
      for (size_t i = prevStart; i < out.size(); ++i) out[i].Height += 1;
    } else {
      prevStart = out.size();
      for (auto [a, b] : cur) out.push_back({r.x0 + a, r.y0 + y, b - a, 1});
    }
    prev = cur;
  }
  return out;
}

}  // namespace

GpStatus GdipGetRegionScansCount(GpRegion* region, UINT* count, GpMatrix* matrix) {
  if (!region || !count || !matrix) return InvalidParameter;
  *count = static_cast<UINT>(scans(region, matrix).size());
  return Ok;
}

GpStatus GdipGetRegionScans(GpRegion* region, GpRectF* rects, INT* count, GpMatrix* matrix) {
  if (!region || !count || !matrix) return InvalidParameter;
  auto s = scans(region, matrix);
  if (rects)
    for (size_t i = 0; i < s.size(); ++i)
      rects[i] = {static_cast<REAL>(s[i].X), static_cast<REAL>(s[i].Y), static_cast<REAL>(s[i].Width), static_cast<REAL>(s[i].Height)};
  *count = static_cast<INT>(s.size());
  return Ok;
}

GpStatus GdipGetRegionScansI(GpRegion* region, GpRect* rects, INT* count, GpMatrix* matrix) {
  if (!region || !count || !matrix) return InvalidParameter;
  auto s = scans(region, matrix);
  if (rects) std::copy(s.begin(), s.end(), rects);
  *count = static_cast<INT>(s.size());
  return Ok;
}
