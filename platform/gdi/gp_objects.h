#pragma once

// The objects behind the opaque Gp… pointers of the flat drawing interface.
// Private to the drawing library.
//
// Invariants:
//  1. A GpPath's points and types vectors always have the same length; the
//     first point of every figure has type Start.
//  2. Region trees are immutable once built and shared between regions, so a
//     clone or a combine never copies geometry.
//  3. Image surfaces are premultiplied ARGB32 (cairo's native format); other
//     pixel formats are converted when pixels cross the interface.
//  4. Graphics coordinates put pixel centres at integers (the offset of half a
//     pixel is part of the device matrix), unless the pixel offset mode says
//     otherwise.

#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/guid.h"
#include "platform/gdi/gdiplus_types.h"

namespace gdiplus_impl {

struct Matrix {
  // GDI+ order: m11 m12 m21 m22 dx dy; x' = x*m11 + y*m21 + dx.
  double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;
  cairo_matrix_t toCairo() const {
    cairo_matrix_t c;
    cairo_matrix_init(&c, m11, m12, m21, m22, dx, dy);
    return c;
  }
  static Matrix fromCairo(const cairo_matrix_t& c) { return {c.xx, c.yx, c.xy, c.yy, c.x0, c.y0}; }
  bool isIdentity() const { return m11 == 1 && m12 == 0 && m21 == 0 && m22 == 1 && dx == 0 && dy == 0; }
  GpPointF apply(GpPointF p) const {
    return {static_cast<REAL>(p.X * m11 + p.Y * m21 + dx), static_cast<REAL>(p.X * m12 + p.Y * m22 + dy)};
  }
  // this = first then second.
  static Matrix multiply(const Matrix& first, const Matrix& second);
  bool invert();
  void combine(const Matrix& op, GpMatrixOrder order) {
    *this = order == MatrixOrderAppend ? multiply(*this, op) : multiply(op, *this);
  }
};

struct RectD {
  double x0, y0, x1, y1;  // x0 > x1 means empty
  static RectD empty() { return {1, 1, 0, 0}; }
  bool isEmpty() const { return x0 >= x1 || y0 >= y1; }
};

}  // namespace gdiplus_impl

struct GpMatrix {
  gdiplus_impl::Matrix m;
};

struct GpPath {
  std::vector<GpPointF> points;  // invariant 1
  std::vector<BYTE> types;
  GpFillMode fillMode = FillModeAlternate;
  bool startNewFigure = true;
};

struct GpPathIterator {
  GpPath path;  // a snapshot of the path it walks
  INT subpathPos = 0;
  INT typePos = 0;
  INT markerPos = 0;
};

struct RegionNode;
using RegionNodePtr = std::shared_ptr<const RegionNode>;
struct RegionNode {
  enum class Kind { Rect, Path, Empty, Infinite, Combine };
  Kind kind = Kind::Empty;
  GpRectF rect{};
  std::shared_ptr<const GpPath> path;
  GpCombineMode op = CombineModeReplace;
  RegionNodePtr left, right;
};

struct GpRegion {
  RegionNodePtr root;  // invariant 2
};

struct GpImage;

struct GpBrush {
  GpBrushType type = BrushTypeSolidColor;
  ARGB color = 0xFF000000;  // solid colour, or the hatch foreground
  // Hatch.
  INT hatchStyle = 0;
  ARGB backColor = 0;
  // Texture.
  std::shared_ptr<GpImage> image;
  GpWrapMode wrapMode = WrapModeTile;
  gdiplus_impl::Matrix transform;
  // Linear gradient: colours go from start to end along the gradient vector.
  GpRectF rect{};
  ARGB colors[2] = {0, 0};
  GpPointF start{}, end{};
  BOOL gammaCorrection = FALSE;
  std::vector<REAL> blendFactors, blendPositions;
  std::vector<ARGB> presetColors;
  std::vector<REAL> presetPositions;
  // Path gradient.
  std::vector<GpPointF> boundary;
  std::vector<BYTE> boundaryTypes;
  ARGB centerColor = 0xFFFFFFFF;
  GpPointF centerPoint{};
  std::vector<ARGB> surroundColors;
  REAL focusX = 0, focusY = 0;
};

struct GpCustomLineCap {
  std::shared_ptr<const GpPath> fillPath, strokePath;
  GpLineCap baseCap = LineCapFlat;
  REAL baseInset = 0;
  GpLineCap strokeStartCap = LineCapFlat, strokeEndCap = LineCapFlat;
  GpLineJoin strokeJoin = LineJoinMiter;
  REAL widthScale = 1;
  bool adjustableArrow = false;
  REAL arrowHeight = 0, arrowWidth = 0, middleInset = 0;
  BOOL fillState = TRUE;
};

struct GpPen {
  REAL width = 1;
  GpUnit unit = UnitWorld;
  std::unique_ptr<GpBrush> brush;
  GpLineCap startCap = LineCapFlat, endCap = LineCapFlat;
  GpDashCap dashCap = DashCapFlat;
  GpLineJoin lineJoin = LineJoinMiter;
  REAL miterLimit = 10;
  GpPenAlignment alignment = PenAlignmentCenter;
  gdiplus_impl::Matrix transform;
  GpDashStyle dashStyle = DashStyleSolid;
  REAL dashOffset = 0;
  std::vector<REAL> dashes;  // in pen widths
  std::vector<REAL> compound;
  std::unique_ptr<GpCustomLineCap> customStart, customEnd;
};

struct GpImage {
  GpImageType type = ImageTypeBitmap;
  PixelFormat format = PixelFormat32bppARGB;
  cairo_surface_t* surface = nullptr;          // invariant 3; the active frame
  std::vector<cairo_surface_t*> frames;        // every frame, surface among them
  UINT activeFrame = 0;
  REAL dpiX = 96, dpiY = 96;
  GUID rawFormat{};
  std::vector<ARGB> palette;
  UINT paletteFlags = 0;
  // LockBits state.
  bool locked = false;
  GpRect lockRect{};
  INT lockMode = 0;
  PixelFormat lockFormat = 0;
  std::vector<BYTE> lockBuffer;
  // Metafiles keep their bytes and play them when drawn.
  std::vector<BYTE> metafileBits;
  bool enhanced = false;
  GpRectF metafileBounds{};
  GpImage() = default;
  GpImage(const GpImage&) = delete;
  GpImage& operator=(const GpImage&) = delete;
  ~GpImage();
  INT width() const { return surface ? cairo_image_surface_get_width(surface) : 0; }
  INT height() const { return surface ? cairo_image_surface_get_height(surface) : 0; }
};

struct GpImageAttributes {
  bool hasMatrix = false;
  ColorMatrix matrix{};
  bool hasGamma = false;
  REAL gamma = 1;
  bool hasThreshold = false;
  REAL threshold = 0;
  bool hasKeys = false;
  ARGB keyLow = 0, keyHigh = 0;
  bool noOp = false;
  std::vector<std::pair<ARGB, ARGB>> remap;
  INT outputChannel = -1;
  GpWrapMode wrapMode = WrapModeClamp;
  ARGB wrapColor = 0;
};

struct GpCachedBitmap {
  std::shared_ptr<GpImage> image;
};

namespace gdiplus_impl {

struct GraphicsStateData {
  Matrix world;
  GpUnit pageUnit = UnitDisplay;
  REAL pageScale = 1;
  GpSmoothingMode smoothing = SmoothingModeNone;
  GpPixelOffsetMode pixelOffset = PixelOffsetModeDefault;
  GpCompositingMode compositing = CompositingModeSourceOver;
  INT compositingQuality = 0;
  GpInterpolationMode interpolation = InterpolationModeBilinear;
  INT textHint = 0;
  UINT textContrast = 4;
  INT originX = 0, originY = 0;
  RegionNodePtr clip;  // in device pixels; null means infinite
  // Containers shift the coordinate system: the container's own transform is
  // folded into containerBase, and world applies inside it.
  Matrix containerBase;
};

}  // namespace gdiplus_impl

struct GpGraphics {
  cairo_surface_t* surface = nullptr;  // owned reference
  cairo_t* cr = nullptr;
  HDC hdc = nullptr;                   // the device context it draws on, if any
  GpImage* image = nullptr;            // the image it draws on, if any
  REAL dpiX = 96, dpiY = 96;
  bool vector = false;                 // PDF: raster operations are ignored
  INT deviceWidth = 0, deviceHeight = 0;
  gdiplus_impl::Matrix surfaceFromDevice;  // device pixels to surface units
  gdiplus_impl::GraphicsStateData state;
  std::vector<std::pair<UINT, gdiplus_impl::GraphicsStateData>> saved;
  UINT nextStateId = 1;
  HDC lentDC = nullptr;  // from GdipGetDC until GdipReleaseDC
  // The coverage of a clip that Cairo cannot clip to, kept while the clip stays.
  RegionNodePtr maskNode;
  cairo_surface_t* mask = nullptr;
  ~GpGraphics();
};

namespace gdiplus_impl {

// Geometry shared by paths, drawing and regions.
void appendArc(std::vector<GpPointF>& pts, std::vector<BYTE>& types, REAL x, REAL y, REAL w, REAL h,
               REAL start, REAL sweep, bool connect);
std::vector<GpPointF> curveToBeziers(const GpPointF* pts, INT count, REAL tension, bool closed);
void flattenPath(GpPath& path, const Matrix* matrix, REAL flatness);
void addPathToCairo(cairo_t* cr, const GpPath& path);
RectD pathBounds(const GpPath& path);
// Sets dashes for the path already on `cr`. A path far longer than its
// dashes (damaged coordinates, mostly outside the device, or dashes of a
// hair's width) would be cut into millions of pieces; the pattern is
// lengthened so the path holds at most kMaxDashPeriods of it, which no real
// drawing comes near.
constexpr double kMaxDashPeriods = 65536;
void setBoundedDash(cairo_t* cr, const double* dashes, int count, double offset);

// Region evaluation.
bool regionContains(const RegionNodePtr& node, double x, double y);
RectD regionBounds(const RegionNodePtr& node);
RegionNodePtr transformRegion(const RegionNodePtr& node, const Matrix& m);
// Renders the region as a coverage mask of the given size (device pixels).
cairo_surface_t* regionMask(const RegionNodePtr& node, INT width, INT height);
// True when the region is a chain of intersections of rectangles and paths,
// which cairo can clip to directly.
bool regionIsIntersectionOnly(const RegionNodePtr& node);
void clipCairoToRegion(cairo_t* cr, const RegionNodePtr& node);

RegionNodePtr makeRectNode(const GpRectF& r);
RegionNodePtr makeInfiniteNode();
RegionNodePtr makeEmptyNode();
RegionNodePtr makePathNode(const GpPath& path);
RegionNodePtr combineNodes(const RegionNodePtr& a, const RegionNodePtr& b, GpCombineMode mode);

// Brushes as cairo sources; the pattern is in world units of the graphics.
cairo_pattern_t* brushPattern(const GpBrush& brush);
ARGB penColor(const GpPen& pen);

// Surfaces.
cairo_surface_t* createImageSurface(INT width, INT height);
GpStatus checkedImageSize(INT width, INT height);
void setSourceArgb(cairo_t* cr, ARGB c);

// Units per inch of a physical unit; 0 for World, Display and Pixel.
double unitsPerInch(GpUnit unit);
// The scale from page units to device pixels.
double pageToDeviceScale(const GpGraphics& g, bool vertical);
// World to device pixels (pixel centres at integers), and world to the
// surface's own units (pixel offset and surface scale included).
Matrix deviceMatrix(const GpGraphics& g);
Matrix surfaceMatrix(const GpGraphics& g);
// Device pixels to the surface's own units.
Matrix deviceToSurface(const GpGraphics& g);

// Drawing scopes: set up clip, quality and compositing; the context's
// matrix maps world coordinates.
void beginDraw(GpGraphics& g);
void endDraw(GpGraphics& g);
GpStatus strokePath(GpGraphics& g, const GpPen& pen, const GpPath& path);
GpStatus fillPath(GpGraphics& g, const GpBrush& brush, const GpPath& path);
void setBrushSource(GpGraphics& g, const GpBrush& brush);

// Images.
GpStatus newBitmapImage(INT width, INT height, PixelFormat format, GpImage** out);
cairo_surface_t* applyImageAttributes(cairo_surface_t* src, const GpImageAttributes* attributes);

}  // namespace gdiplus_impl
