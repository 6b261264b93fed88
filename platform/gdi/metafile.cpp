// Metafile validation and playback, after the published WMF and EMF record
// layouts: mapping, pens, brushes, fonts, lines, polygons, rectangles,
// ellipses, arcs, pies, chords, text, device-independent bitmaps, saved
// states, clip rectangles and fill modes. Other records are skipped.

#include "platform/gdi/metafile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "platform/base/codepage.h"
#include "platform/base/error.h"
#include "platform/gdi/codecs.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/gp_objects.h"

using gdiplus_impl::Matrix;

namespace {

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7u;
constexpr uint32_t kEmfSignature = 0x464D4520u;
constexpr size_t kMaxObjects = 65535;

uint16_t le16(const BYTE* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
int16_t s16(const BYTE* p) { return static_cast<int16_t>(le16(p)); }
uint32_t le32(const BYTE* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
int32_t s32(const BYTE* p) { return static_cast<int32_t>(le32(p)); }
float f32(const BYTE* p) {
  const uint32_t v = le32(p);
  float f;
  std::memcpy(&f, &v, 4);
  return std::isfinite(f) ? f : 0.0f;
}

// The parsed frame of a Windows metafile.
struct Wmf {
  const BYTE* records = nullptr;  // first record after the headers
  size_t size = 0;                // bytes from records to the end
  bool placeable = false;
  int16_t box[4] = {0, 0, 0, 0};  // left, top, right, bottom
  uint16_t inch = 1440;
  METAHEADER header{};
};

bool parseWmf(const BYTE* d, size_t n, Wmf& w) {
  if (!d || n < 18) return false;
  size_t at = 0;
  if (le32(d) == kPlaceableKey) {
    if (n < 22 + 18) return false;
    w.placeable = true;
    for (int i = 0; i < 4; ++i) w.box[i] = s16(d + 6 + 2 * i);
    w.inch = le16(d + 14);
    at = 22;
  }
  const BYTE* h = d + at;
  w.header.mtType = le16(h);
  w.header.mtHeaderSize = le16(h + 2);
  w.header.mtVersion = le16(h + 4);
  w.header.mtSize = le32(h + 6);
  w.header.mtNoObjects = le16(h + 10);
  w.header.mtMaxRecord = le32(h + 12);
  w.header.mtNoParameters = le16(h + 16);
  if ((w.header.mtType != 1 && w.header.mtType != 2) || w.header.mtHeaderSize != 9) return false;
  if (w.header.mtVersion != 0x0300 && w.header.mtVersion != 0x0100) return false;
  w.records = h + 18;
  w.size = n - at - 18;
  // The size field counts 16-bit words of the whole metafile without the
  // placeable header; a file shorter than it says is damaged.
  if (static_cast<uint64_t>(w.header.mtSize) * 2 > n - at || w.header.mtSize < 9 + 3) return false;
  w.size = static_cast<size_t>(w.header.mtSize) * 2 - 18;
  // The records must chain to an end record inside the buffer.
  size_t pos = 0;
  while (pos + 6 <= w.size) {
    const uint32_t words = le32(w.records + pos);
    const uint16_t fn = le16(w.records + pos + 4);
    if (words < 3 || static_cast<uint64_t>(words) * 2 > w.size - pos) return false;
    if (fn == 0) return true;
    pos += static_cast<size_t>(words) * 2;
  }
  return false;
}

struct Emf {
  ENHMETAHEADER3 header{};
  const BYTE* data = nullptr;
  size_t size = 0;
};

bool parseEmf(const BYTE* d, size_t n, Emf& e) {
  if (!d || n < 88 || le32(d) != 1) return false;
  const uint32_t headerSize = le32(d + 4);
  if (headerSize < 88 || headerSize > n || le32(d + 40) != kEmfSignature) return false;
  ENHMETAHEADER3& h = e.header;
  h.iType = 1;
  h.nSize = headerSize;
  h.rclBounds = {s32(d + 8), s32(d + 12), s32(d + 16), s32(d + 20)};
  h.rclFrame = {s32(d + 24), s32(d + 28), s32(d + 32), s32(d + 36)};
  h.dSignature = kEmfSignature;
  h.nVersion = le32(d + 44);
  h.nBytes = le32(d + 48);
  h.nRecords = le32(d + 52);
  h.nHandles = le16(d + 56);
  h.nDescription = le32(d + 60);
  h.offDescription = le32(d + 64);
  h.nPalEntries = le32(d + 68);
  h.szlDevice = {s32(d + 72), s32(d + 76)};
  h.szlMillimeters = {s32(d + 80), s32(d + 84)};
  if (h.nBytes > n || h.nBytes < headerSize) return false;
  if (h.szlDevice.cx <= 0 || h.szlDevice.cy <= 0 || h.szlMillimeters.cx <= 0 || h.szlMillimeters.cy <= 0) return false;
  e.data = d;
  e.size = h.nBytes;
  size_t pos = 0;
  while (pos + 8 <= e.size) {
    const uint32_t type = le32(d + pos), size = le32(d + pos + 4);
    if (size < 8 || size % 4 || size > e.size - pos) return false;
    if (type == 14) return true;  // EMR_EOF
    pos += size;
  }
  return false;
}

// Objects created while playing, deleted when playing ends.
class ObjectTable {
 public:
  explicit ObjectTable(size_t n) : m_objects(std::min(n, kMaxObjects)) {}
  ~ObjectTable() {
    for (HGDIOBJ h : m_objects)
      if (h) DeleteObject(h);
  }
  void addFirstFree(HGDIOBJ h) {
    for (auto& slot : m_objects)
      if (!slot) {
        slot = h;
        return;
      }
    if (h) DeleteObject(h);  // no free slot: the record is dropped
  }
  bool put(size_t index, HGDIOBJ h) {
    if (index >= m_objects.size()) {
      if (h) DeleteObject(h);
      return false;
    }
    if (m_objects[index]) DeleteObject(m_objects[index]);
    m_objects[index] = h;
    return true;
  }
  HGDIOBJ get(size_t index) const { return index < m_objects.size() ? m_objects[index] : nullptr; }
  void remove(size_t index, HDC hdc) {
    if (index >= m_objects.size() || !m_objects[index]) return;
    // A selected object is replaced by the stock one of its kind before it goes.
    HGDIOBJ h = m_objects[index];
    const DWORD type = GetObjectType(h);
    if (GetCurrentObject(hdc, type) == h) {
      if (type == OBJ_PEN) SelectObject(hdc, GetStockObject(BLACK_PEN));
      if (type == OBJ_BRUSH) SelectObject(hdc, GetStockObject(WHITE_BRUSH));
      if (type == OBJ_FONT) SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    }
    DeleteObject(h);
    m_objects[index] = nullptr;
  }

 private:
  std::vector<HGDIOBJ> m_objects;
};

// Arc points counter-clockwise from the start radial to the end radial.
std::vector<POINT> arcPoints(double l, double t, double r, double b, double xs, double ys, double xe, double ye) {
  std::vector<POINT> pts;
  const double cx = (l + r) / 2, cy = (t + b) / 2, rx = std::fabs(r - l) / 2, ry = std::fabs(b - t) / 2;
  if (rx <= 0 || ry <= 0) return pts;
  double a0 = std::atan2(-(ys - cy) / ry, (xs - cx) / rx), a1 = std::atan2(-(ye - cy) / ry, (xe - cx) / rx);
  if (a1 <= a0) a1 += 2 * M_PI;
  // Clamped before the conversion: a huge radius gives more steps than an int holds.
  const int steps = static_cast<int>(std::clamp((a1 - a0) * std::max(rx, ry) / 2, 8.0, 720.0));
  for (int i = 0; i <= steps; ++i) {
    const double a = a0 + (a1 - a0) * i / steps;
    pts.push_back({static_cast<LONG>(std::lround(cx + rx * std::cos(a))), static_cast<LONG>(std::lround(cy - ry * std::sin(a)))});
  }
  return pts;
}

void drawArcKind(HDC hdc, int kind, double l, double t, double r, double b, double xs, double ys, double xe, double ye) {
  std::vector<POINT> pts = arcPoints(l, t, r, b, xs, ys, xe, ye);
  if (pts.empty()) return;
  if (kind == 0) {
    Polyline(hdc, pts.data(), static_cast<int>(pts.size()));
    return;
  }
  if (kind == 1) pts.push_back({static_cast<LONG>(std::lround((l + r) / 2)), static_cast<LONG>(std::lround((t + b) / 2))});
  Polygon(hdc, pts.data(), static_cast<int>(pts.size()));
}

void bezierPoints(std::vector<POINT>& out, POINT p0, POINT c1, POINT c2, POINT p3) {
  for (int i = 1; i <= 16; ++i) {
    const double u = i / 16.0, v = 1 - u;
    const double x = v * v * v * p0.x + 3 * v * v * u * c1.x + 3 * v * u * u * c2.x + u * u * u * p3.x;
    const double y = v * v * v * p0.y + 3 * v * v * u * c1.y + 3 * v * u * u * c2.y + u * u * u * p3.y;
    out.push_back({static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y))});
  }
}

// A device-independent bitmap (info header, colours, bits) stretched onto
// the device.
void stretchDib(HDC hdc, const BYTE* dib, size_t size, int xd, int yd, int wd, int hd, int xs, int ys, int ws, int hs, DWORD rop) {
  if (size < 40) return;
  // A file header in front turns the bitmap into a BMP file for the decoder.
  const uint32_t headerSize = le32(dib);
  const uint16_t bpp = headerSize >= 40 ? le16(dib + 14) : le16(dib + 10);
  uint32_t colors = headerSize >= 40 ? le32(dib + 32) : 0;
  if (bpp <= 8 && !colors) colors = 1u << bpp;
  const uint32_t compression = headerSize >= 40 ? le32(dib + 16) : 0;
  uint32_t offBits = 14 + headerSize + colors * (headerSize == 12 ? 3 : 4) + (compression == 3 && headerSize == 40 ? 12 : 0);
  std::vector<BYTE> file(14);
  file[0] = 'B', file[1] = 'M';
  const uint32_t total = static_cast<uint32_t>(14 + size);
  for (int i = 0; i < 4; ++i) file[2 + i] = static_cast<BYTE>(total >> (8 * i)), file[10 + i] = static_cast<BYTE>(offBits >> (8 * i));
  file.insert(file.end(), dib, dib + size);
  codecs::Decoded d;
  if (codecs::decode(file.data(), file.size(), d) != Ok) return;
  cairo_surface_t* s = d.frames.front();
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  HDC mem = CreateCompatibleDC(hdc);
  HBITMAP bmp = CreateCompatibleBitmap(hdc, w, h);
  HGDIOBJ old = SelectObject(mem, bmp);
  if (auto* b = gdi_impl::lookup<gdi_impl::BitmapObject>(bmp, OBJ_BITMAP)) {
    cairo_t* cr = cairo_create(b->surface);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
  }
  // DIB source rows count from the bottom.
  const int64_t rows = std::min<int64_t>(std::llabs(int64_t{hs}), h);
  const int64_t top = std::clamp<int64_t>(int64_t{h} - ys - rows, INT32_MIN / 2, INT32_MAX / 2);
  StretchBlt(hdc, xd, yd, wd, hd, mem, xs, static_cast<int>(top), ws, static_cast<int>(rows), rop == 0 ? SRCCOPY : rop);
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
  for (auto* f : d.frames) cairo_surface_destroy(f);
}

std::u16string ansiText(const BYTE* p, size_t n) {
  return platform::toWide(std::string_view(reinterpret_cast<const char*>(p), strnlen(reinterpret_cast<const char*>(p), n)), GetACP());
}

void playWmfRecord(HDC hdc, uint16_t fn, const BYTE* p, size_t np, ObjectTable& objects) {
  auto P = [&](size_t i) -> int { return i < np ? s16(p + 2 * i) : 0; };
  auto has = [&](size_t count) { return np >= count; };
  switch (fn) {
    case 0x0201: if (has(2)) SetBkColor(hdc, le32(p)); break;
    case 0x0209: if (has(2)) SetTextColor(hdc, le32(p)); break;
    case 0x0102: if (has(1)) SetBkMode(hdc, P(0)); break;
    case 0x0103: if (has(1)) SetMapMode(hdc, P(0)); break;
    case 0x0104: if (has(1)) SetROP2(hdc, P(0)); break;
    case 0x0106: if (has(1)) SetPolyFillMode(hdc, P(0)); break;
    case 0x012E: if (has(1)) SetTextAlign(hdc, static_cast<UINT>(P(0))); break;
    case 0x020B: if (has(2)) SetWindowOrgEx(hdc, P(1), P(0), nullptr); break;
    case 0x020C: if (has(2)) SetWindowExtEx(hdc, P(1), P(0), nullptr); break;
    case 0x020D: if (has(2)) SetViewportOrgEx(hdc, P(1), P(0), nullptr); break;
    case 0x020E: if (has(2)) SetViewportExtEx(hdc, P(1), P(0), nullptr); break;
    case 0x0213: if (has(2)) LineTo(hdc, P(1), P(0)); break;
    case 0x0214: if (has(2)) MoveToEx(hdc, P(1), P(0), nullptr); break;
    case 0x041B: if (has(4)) Rectangle(hdc, P(3), P(2), P(1), P(0)); break;
    case 0x061C: if (has(6)) Rectangle(hdc, P(5), P(4), P(3), P(2)); break;  // corners drawn square
    case 0x0418: if (has(4)) Ellipse(hdc, P(3), P(2), P(1), P(0)); break;
    case 0x0817:
    case 0x081A:
    case 0x0830:
      if (has(8)) drawArcKind(hdc, fn == 0x0817 ? 0 : fn == 0x081A ? 1 : 2, P(7), P(6), P(5), P(4), P(3), P(2), P(1), P(0));
      break;
    case 0x001E: SaveDC(hdc); break;
    case 0x0127: if (has(1)) RestoreDC(hdc, P(0)); break;
    case 0x041F: if (has(4)) SetPixel(hdc, P(3), P(2), le32(p)); break;
    case 0x0416: {  // intersect clip rectangle, in logical units
      if (!has(4)) break;
      POINT pts[2] = {{P(3), P(2)}, {P(1), P(0)}};
      LPtoDP(hdc, pts, 2);
      HRGN r = CreateRectRgn(pts[0].x, pts[0].y, pts[1].x, pts[1].y);
      if (auto* dc = gdi_impl::lookupDC(hdc)) {
        auto* ro = gdi_impl::lookup<gdi_impl::RegionObject>(r, OBJ_REGION);
        dc->state.clip = dc->state.clip ? gdiplus_impl::combineNodes(dc->state.clip, ro->node, CombineModeIntersect) : ro->node;
      }
      DeleteObject(r);
      break;
    }
    case 0x0415: {  // exclude clip rectangle
      if (!has(4)) break;
      POINT pts[2] = {{P(3), P(2)}, {P(1), P(0)}};
      LPtoDP(hdc, pts, 2);
      HRGN r = CreateRectRgn(pts[0].x, pts[0].y, pts[1].x, pts[1].y);
      if (auto* dc = gdi_impl::lookupDC(hdc)) {
        auto* ro = gdi_impl::lookup<gdi_impl::RegionObject>(r, OBJ_REGION);
        dc->state.clip = gdiplus_impl::combineNodes(dc->state.clip ? dc->state.clip : gdiplus_impl::makeInfiniteNode(), ro->node,
                                                    CombineModeExclude);
      }
      DeleteObject(r);
      break;
    }
    case 0x0324:
    case 0x0325: {  // polygon, polyline
      if (!has(1)) break;
      const int count = P(0);
      if (count < 2 || static_cast<size_t>(1 + 2 * count) > np) break;
      std::vector<POINT> pts(static_cast<size_t>(count));
      for (int i = 0; i < count; ++i) pts[i] = {P(1 + 2 * i), P(2 + 2 * i)};
      if (fn == 0x0324) Polygon(hdc, pts.data(), count);
      else Polyline(hdc, pts.data(), count);
      break;
    }
    case 0x0538: {  // polypolygon
      if (!has(1)) break;
      const int polys = P(0);
      if (polys <= 0 || static_cast<size_t>(1 + polys) > np) break;
      std::vector<INT> counts(static_cast<size_t>(polys));
      size_t total = 0;
      for (int i = 0; i < polys; ++i) counts[i] = P(1 + i), total += static_cast<size_t>(std::max(counts[i], 0));
      if (1 + polys + 2 * total > np) break;
      std::vector<POINT> pts(total);
      for (size_t i = 0; i < total; ++i) pts[i] = {P(1 + polys + 2 * i), P(2 + polys + 2 * i)};
      PolyPolygon(hdc, pts.data(), counts.data(), polys);
      break;
    }
    case 0x0521: {  // text out: count, string, y, x
      if (!has(1)) break;
      const int count = P(0);
      const size_t strWords = (static_cast<size_t>(std::max(count, 0)) + 1) / 2;
      if (count <= 0 || 1 + strWords + 2 > np) break;
      const std::u16string text = ansiText(p + 2, static_cast<size_t>(count));
      TextOutW(hdc, P(2 + strWords), P(1 + strWords), text.c_str(), static_cast<int>(text.size()));
      break;
    }
    case 0x0A32: {  // extended text out: y, x, count, options, [rect], string
      if (!has(4)) break;
      const int y = P(0), x = P(1), count = P(2), options = P(3);
      size_t at = 4 + ((options & 0x6) ? 4 : 0);
      if (count <= 0 || at + (static_cast<size_t>(count) + 1) / 2 > np) break;
      const std::u16string text = ansiText(p + 2 * at, static_cast<size_t>(count));
      TextOutW(hdc, x, y, text.c_str(), static_cast<int>(text.size()));
      break;
    }
    case 0x012D: if (has(1)) SelectObject(hdc, objects.get(static_cast<uint16_t>(P(0)))); break;
    case 0x01F0: if (has(1)) objects.remove(static_cast<uint16_t>(P(0)), hdc); break;
    case 0x02FA: {  // pen: style, width (x, y), colour
      if (!has(5)) break;
      objects.addFirstFree(CreatePen(P(0) & 0xF, P(1), le32(p + 6)));
      break;
    }
    case 0x02FC: {  // brush: style, colour, hatch
      if (!has(4)) break;
      LOGBRUSH lb{static_cast<UINT>(P(0)), le32(p + 2), static_cast<ULONG_PTR>(P(3))};
      HBRUSH b = CreateBrushIndirect(&lb);
      objects.addFirstFree(b ? static_cast<HGDIOBJ>(b) : static_cast<HGDIOBJ>(CreateSolidBrush(lb.lbColor)));
      break;
    }
    case 0x02FB: {  // font
      if (!has(9)) break;
      LOGFONTW lf{};
      lf.lfHeight = P(0), lf.lfWidth = P(1), lf.lfEscapement = P(2), lf.lfOrientation = P(3), lf.lfWeight = P(4);
      lf.lfItalic = p[10], lf.lfUnderline = p[11], lf.lfStrikeOut = p[12], lf.lfCharSet = p[13];
      lf.lfQuality = p[16];
      const size_t nameBytes = std::min<size_t>(32, np * 2 - 18);
      const std::u16string face = ansiText(p + 18, nameBytes);
      std::copy_n(face.begin(), std::min<size_t>(face.size(), LF_FACESIZE - 1), lf.lfFaceName);
      objects.addFirstFree(CreateFontIndirectW(&lf));
      break;
    }
    case 0x00F7:  // palette
    case 0x06FF:  // region
    case 0x0142:  // pattern brush from a bitmap
      // These still take a slot, so later indexes stay right.
      objects.addFirstFree(fn == 0x0142 ? static_cast<HGDIOBJ>(CreateSolidBrush(0x808080)) : CreateRectRgn(0, 0, 0, 0));
      break;
    case 0x0F43: {  // stretch DIB
      if (!has(11)) break;
      const DWORD rop = le32(p);
      stretchDib(hdc, p + 22, np * 2 - 22, P(10), P(9), P(8), P(7), P(6), P(5), P(4), P(3), rop);
      break;
    }
    case 0x0B41: {  // DIB stretch blit
      if (!has(10)) break;
      const DWORD rop = le32(p);
      stretchDib(hdc, p + 20, np * 2 - 20, P(9), P(8), P(7), P(6), P(5), P(4), P(3), P(2), rop);
      break;
    }
    case 0x061D: if (has(6)) PatBlt(hdc, P(5), P(4), P(3), P(2), le32(p)); break;
    default: break;
  }
}

void playWmf(HDC hdc, const Wmf& w) {
  ObjectTable objects(w.header.mtNoObjects);
  size_t pos = 0;
  while (pos + 6 <= w.size) {
    const BYTE* rec = w.records + pos;
    const uint32_t words = le32(rec);
    const uint16_t fn = le16(rec + 4);
    if (words < 3 || static_cast<uint64_t>(words) * 2 > w.size - pos || fn == 0) break;
    playWmfRecord(hdc, fn, rec + 6, static_cast<size_t>(words) - 3, objects);
    pos += static_cast<size_t>(words) * 2;
  }
}

// EMF playback.

struct EmfPath {
  bool open = false;
  std::vector<std::vector<POINT>> figures;
  std::vector<bool> closed;
  void start(POINT p) {
    figures.push_back({p});
    closed.push_back(false);
  }
  void add(POINT p) {
    if (figures.empty()) start(p);
    else figures.back().push_back(p);
  }
  POINT last() const { return figures.empty() || figures.back().empty() ? POINT{0, 0} : figures.back().back(); }
};

void playEmfRecord(HDC hdc, uint32_t type, const BYTE* p, size_t n, ObjectTable& objects, EmfPath& path) {
  auto stock = [](uint32_t index) -> HGDIOBJ {
    return (index & 0x80000000u) ? GetStockObject(static_cast<int>(index & 0x7FFFFFFF)) : nullptr;
  };
  auto I = [&](size_t i) -> int32_t { return 4 * i + 4 <= n ? s32(p + 4 * i) : 0; };
  auto has = [&](size_t words) { return n >= 4 * words; };
  POINT cur{0, 0};
  if (auto* dc = gdi_impl::lookupDC(hdc)) cur = dc->state.current;
  // Point lists: 16-bit (x, y pairs of shorts) or 32-bit, after a bounds rectangle.
  auto points = [&](bool small, size_t countAt, size_t dataAt, std::vector<POINT>& out) -> bool {
    if (!has(countAt + 1)) return false;
    const uint32_t count = static_cast<uint32_t>(I(countAt));
    const size_t each = small ? 4 : 8;
    if (count > (n - dataAt) / each) return false;
    out.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
      const BYTE* q = p + dataAt + i * each;
      out[i] = small ? POINT{s16(q), s16(q + 2)} : POINT{s32(q), s32(q + 4)};
    }
    return true;
  };
  switch (type) {
    case 2: case 85:  // poly bezier
    case 3: case 86:  // polygon
    case 4: case 87:  // polyline
    case 5: case 88:  // poly bezier to
    case 6: case 89: {  // polyline to
      const bool small = type >= 85;
      std::vector<POINT> pts;
      if (!points(small, 4, 20, pts) || pts.empty()) break;
      const uint32_t kind = small ? type - 83 : type;
      std::vector<POINT> line;
      if (kind == 5 || kind == 6) line.push_back(path.open ? path.last() : cur);
      if (kind == 2 || kind == 5) {
        size_t i = 0;
        if (kind == 2) line.push_back(pts[i++]);
        for (; i + 2 < pts.size() + 0 && i + 2 <= pts.size() - 1; i += 3) bezierPoints(line, line.back(), pts[i], pts[i + 1], pts[i + 2]);
      } else {
        line.insert(line.end(), pts.begin(), pts.end());
      }
      if (path.open) {
        if (kind == 5 || kind == 6) {
          for (size_t i = 1; i < line.size(); ++i) path.add(line[i]);
        } else {
          path.start(line[0]);
          for (size_t i = 1; i < line.size(); ++i) path.add(line[i]);
          if (kind == 3) path.closed.back() = true;
        }
      } else if (kind == 3) {
        Polygon(hdc, line.data(), static_cast<int>(line.size()));
      } else if (line.size() >= 2) {
        Polyline(hdc, line.data(), static_cast<int>(line.size()));
      }
      if ((kind == 5 || kind == 6) && !line.empty()) MoveToEx(hdc, line.back().x, line.back().y, nullptr);
      break;
    }
    case 7: case 90:  // poly polyline
    case 8: case 91: {  // poly polygon
      const bool small = type >= 90;
      if (!has(6)) break;
      const uint32_t polys = static_cast<uint32_t>(I(4)), total = static_cast<uint32_t>(I(5));
      const size_t each = small ? 4 : 8;
      if (polys == 0 || polys > n / 4 || total > n / each || 24 + 4 * static_cast<size_t>(polys) + each * total > n) break;
      std::vector<INT> counts(polys);
      size_t sum = 0;
      bool negative = false;
      for (uint32_t i = 0; i < polys; ++i) {
        counts[i] = I(6 + i);
        negative = negative || counts[i] < 0;
        sum += static_cast<size_t>(std::max(counts[i], 0));
      }
      // A negative count would step the walk below back out of the points.
      if (negative || sum != total) break;
      std::vector<POINT> pts(total);
      const BYTE* q = p + 24 + 4 * polys;
      for (uint32_t i = 0; i < total; ++i, q += each) pts[i] = small ? POINT{s16(q), s16(q + 2)} : POINT{s32(q), s32(q + 4)};
      const bool polygon = type == 8 || type == 91;
      if (path.open) {
        size_t at = 0;
        for (uint32_t i = 0; i < polys; ++i) {
          if (counts[i] == 0) continue;  // an empty figure has no first point
          path.start(pts[at]);
          for (INT k = 1; k < counts[i]; ++k) path.add(pts[at + k]);
          path.closed.back() = polygon;
          at += counts[i];
        }
      } else if (polygon) {
        PolyPolygon(hdc, pts.data(), counts.data(), static_cast<int>(polys));
      } else {
        size_t at = 0;
        for (uint32_t i = 0; i < polys; ++i) {
          if (counts[i] >= 2) Polyline(hdc, pts.data() + at, counts[i]);
          at += counts[i];
        }
      }
      break;
    }
    case 9: if (has(2)) SetWindowExtEx(hdc, I(0), I(1), nullptr); break;
    case 10: if (has(2)) SetWindowOrgEx(hdc, I(0), I(1), nullptr); break;
    case 11: if (has(2)) SetViewportExtEx(hdc, I(0), I(1), nullptr); break;
    case 12: if (has(2)) SetViewportOrgEx(hdc, I(0), I(1), nullptr); break;
    case 15: if (has(3)) SetPixel(hdc, I(0), I(1), le32(p + 8)); break;
    case 17: if (has(1)) SetMapMode(hdc, I(0)); break;
    case 18: if (has(1)) SetBkMode(hdc, I(0)); break;
    case 19: if (has(1)) SetPolyFillMode(hdc, I(0)); break;
    case 20: if (has(1)) SetROP2(hdc, I(0)); break;
    case 22: if (has(1)) SetTextAlign(hdc, static_cast<UINT>(I(0))); break;
    case 24: if (has(1)) SetTextColor(hdc, le32(p)); break;
    case 25: if (has(1)) SetBkColor(hdc, le32(p)); break;
    case 27:  // move to
      if (!has(2)) break;
      MoveToEx(hdc, I(0), I(1), nullptr);
      if (path.open) path.start({I(0), I(1)});
      break;
    case 30:
    case 29: {  // intersect / exclude clip rectangle
      if (!has(4)) break;
      POINT pts[2] = {{I(0), I(1)}, {I(2), I(3)}};
      LPtoDP(hdc, pts, 2);
      if (auto* dc = gdi_impl::lookupDC(hdc)) {
        // Corners may lie at opposite ends of the int range: the sides are
        // taken in floating point.
        RegionNodePtr r = gdiplus_impl::makeRectNode(
            {static_cast<REAL>(std::min(pts[0].x, pts[1].x)), static_cast<REAL>(std::min(pts[0].y, pts[1].y)),
             static_cast<REAL>(std::fabs(static_cast<double>(pts[1].x) - pts[0].x)),
             static_cast<REAL>(std::fabs(static_cast<double>(pts[1].y) - pts[0].y))});
        RegionNodePtr base = dc->state.clip ? dc->state.clip : gdiplus_impl::makeInfiniteNode();
        dc->state.clip = gdiplus_impl::combineNodes(base, r, type == 30 ? CombineModeIntersect : CombineModeExclude);
      }
      break;
    }
    case 75:  // select clip region: only "no clip" (an empty region) is kept
      if (has(2) && I(0) == 0)
        if (auto* dc = gdi_impl::lookupDC(hdc)) dc->state.clip.reset();
      break;
    case 33: SaveDC(hdc); break;
    case 34: if (has(1)) RestoreDC(hdc, I(0)); break;
    case 35:
    case 36: {  // set / modify world transform
      if (!has(6)) break;
      Matrix m{f32(p), f32(p + 4), f32(p + 8), f32(p + 12), f32(p + 16), f32(p + 20)};
      auto* dc = gdi_impl::lookupDC(hdc);
      if (!dc) break;
      if (type == 35) {
        dc->state.world = m;
      } else if (has(7)) {
        const int mode = I(6);
        if (mode == 1) dc->state.world = Matrix{};
        else if (mode == 2) dc->state.world = Matrix::multiply(m, dc->state.world);
        else if (mode == 3) dc->state.world = Matrix::multiply(dc->state.world, m);
        else if (mode == 4) dc->state.world = m;
      }
      break;
    }
    case 37:  // select object
      if (has(1)) {
        const uint32_t idx = le32(p);
        SelectObject(hdc, (idx & 0x80000000u) ? stock(idx) : objects.get(idx));
      }
      break;
    case 38:  // create pen: index, style, width (x, y), colour
      if (has(5)) objects.put(le32(p), CreatePen(I(1) & 0xF, I(2), le32(p + 16)));
      break;
    case 95:  // extended pen: index, offsets, style, width, brush style, colour
      if (has(8)) objects.put(le32(p), CreatePen(I(5) & 0xF, I(6), le32(p + 32)));
      break;
    case 39: {  // create brush: index, style, colour, hatch
      if (!has(4)) break;
      LOGBRUSH lb{le32(p + 4), le32(p + 8), static_cast<ULONG_PTR>(le32(p + 12))};
      HBRUSH b = CreateBrushIndirect(&lb);
      objects.put(le32(p), b ? static_cast<HGDIOBJ>(b) : static_cast<HGDIOBJ>(CreateSolidBrush(lb.lbColor)));
      break;
    }
    case 40: if (has(1)) objects.remove(le32(p), hdc); break;
    case 82: {  // font: index, LOGFONTW
      if (n < 4 + 92) break;
      LOGFONTW lf{};
      const BYTE* q = p + 4;
      lf.lfHeight = s32(q), lf.lfWidth = s32(q + 4), lf.lfEscapement = s32(q + 8), lf.lfOrientation = s32(q + 12);
      lf.lfWeight = s32(q + 16);
      lf.lfItalic = q[20], lf.lfUnderline = q[21], lf.lfStrikeOut = q[22], lf.lfCharSet = q[23], lf.lfQuality = q[26];
      for (int i = 0; i < LF_FACESIZE - 1; ++i) lf.lfFaceName[i] = le16(q + 28 + 2 * i);
      objects.put(le32(p), CreateFontIndirectW(&lf));
      break;
    }
    case 42:
    case 43:
    case 44: {  // ellipse, rectangle, round rectangle
      if (!has(4)) break;
      if (path.open && type == 43) {
        path.start({I(0), I(1)});
        path.add({I(2), I(1)});
        path.add({I(2), I(3)});
        path.add({I(0), I(3)});
        path.closed.back() = true;
      } else if (type == 42) {
        Ellipse(hdc, I(0), I(1), I(2), I(3));
      } else {
        Rectangle(hdc, I(0), I(1), I(2), I(3));
      }
      break;
    }
    case 45:
    case 46:
    case 47:  // arc, chord, pie: box, start, end
      if (has(8)) drawArcKind(hdc, type == 45 ? 0 : type == 47 ? 1 : 2, I(0), I(1), I(2), I(3), I(4), I(5), I(6), I(7));
      break;
    case 54:  // line to
      if (!has(2)) break;
      if (path.open) path.add({I(0), I(1)});
      else LineTo(hdc, I(0), I(1));
      if (path.open) MoveToEx(hdc, I(0), I(1), nullptr);
      break;
    case 59:  // begin path
      path = EmfPath{};
      path.open = true;
      break;
    case 60: path.open = false; break;
    case 61:  // close figure
      if (!path.closed.empty()) path.closed.back() = true;
      break;
    case 62:
    case 63:
    case 64: {  // fill, stroke and fill, stroke path
      std::vector<POINT> pts;
      std::vector<INT> counts;
      for (size_t i = 0; i < path.figures.size(); ++i) {
        if (path.figures[i].size() < 2) continue;
        pts.insert(pts.end(), path.figures[i].begin(), path.figures[i].end());
        counts.push_back(static_cast<INT>(path.figures[i].size()));
      }
      if (!counts.empty()) {
        if (type == 64) {
          size_t at = 0;
          for (size_t i = 0, k = 0; i < path.figures.size(); ++i) {
            if (path.figures[i].size() < 2) continue;
            std::vector<POINT> fig(pts.begin() + at, pts.begin() + at + counts[k]);
            if (path.closed[i]) fig.push_back(fig.front());
            Polyline(hdc, fig.data(), static_cast<int>(fig.size()));
            at += counts[k++];
          }
        } else {
          HGDIOBJ pen = type == 62 ? SelectObject(hdc, GetStockObject(NULL_PEN)) : nullptr;
          PolyPolygon(hdc, pts.data(), counts.data(), static_cast<int>(counts.size()));
          if (pen) SelectObject(hdc, pen);
        }
      }
      path = EmfPath{};
      break;
    }
    case 84: {  // text: bounds, mode, scales, then EMRTEXT (reference, chars, offset, options, rect, dx offset)
      if (n < 16 + 12 + 40) break;
      const BYTE* t = p + 28;
      const int32_t x = s32(t), y = s32(t + 4);
      const uint32_t chars = le32(t + 8), offString = le32(t + 12);
      if (offString < 8 || chars > 0x10000 || offString - 8 + static_cast<size_t>(chars) * 2 > n) break;
      std::u16string text(chars, u'\0');
      for (uint32_t i = 0; i < chars; ++i) text[i] = le16(p + offString - 8 + 2 * i);
      TextOutW(hdc, x, y, text.c_str(), static_cast<int>(chars));
      break;
    }
    case 81: {  // stretch DIB bits
      if (n < 72) break;
      const int32_t xd = I(4), yd = I(5), xs = I(6), ys = I(7), ws = I(8), hs = I(9);
      const uint32_t offBmi = le32(p + 40), cbBmi = le32(p + 44), offBits = le32(p + 48), cbBits = le32(p + 52);
      const DWORD rop = le32(p + 60);
      const int32_t wd = I(16), hd = I(17);
      if (offBmi < 8 || offBits < 8 || cbBmi < 12 || offBmi - 8 + static_cast<uint64_t>(cbBmi) > n ||
          offBits - 8 + static_cast<uint64_t>(cbBits) > n || offBits < offBmi + cbBmi)
        break;
      // Header and bits are contiguous when the bits follow the header.
      std::vector<BYTE> dib(p + offBmi - 8, p + offBmi - 8 + cbBmi);
      dib.insert(dib.end(), p + offBits - 8, p + offBits - 8 + cbBits);
      stretchDib(hdc, dib.data(), dib.size(), xd, yd, wd, hd, xs, ys, ws, hs, rop);
      break;
    }
    default:
      break;
  }
}

void playEmf(HDC hdc, const Emf& e) {
  ObjectTable objects(e.header.nHandles);
  EmfPath path;
  size_t pos = 0;
  while (pos + 8 <= e.size) {
    const uint32_t type = le32(e.data + pos), size = le32(e.data + pos + 4);
    if (size < 8 || size % 4 || size > e.size - pos || type == 14) break;
    playEmfRecord(hdc, type, e.data + pos + 8, size - 8, objects, path);
    pos += size;
  }
}

// Points the device at the picture frame: the frame, in reference-device
// pixels, maps onto the device rectangle from a to b; the metafile's own
// mapping records start from MM_TEXT.
bool enterEmfFrame(gdi_impl::DeviceContext& dc, const Emf& e, GpPointF a, GpPointF b) {
  const ENHMETAHEADER3& h = e.header;
  const double fx0 = double(h.rclFrame.left) * h.szlDevice.cx / (h.szlMillimeters.cx * 100.0);
  const double fy0 = double(h.rclFrame.top) * h.szlDevice.cy / (h.szlMillimeters.cy * 100.0);
  const double fx1 = double(h.rclFrame.right) * h.szlDevice.cx / (h.szlMillimeters.cx * 100.0);
  const double fy1 = double(h.rclFrame.bottom) * h.szlDevice.cy / (h.szlMillimeters.cy * 100.0);
  if (fx1 <= fx0 || fy1 <= fy0) return false;
  const double sx = (b.X - a.X) / (fx1 - fx0), sy = (b.Y - a.Y) / (fy1 - fy0);
  dc.state.post = {sx, 0, 0, sy, a.X - fx0 * sx, a.Y - fy0 * sy};
  dc.state.world = Matrix{};
  dc.state.mapMode = MM_TEXT;
  dc.state.windowOrg = dc.state.viewportOrg = {0, 0};
  dc.state.windowExt = dc.state.viewportExt = {1, 1};
  return true;
}

HMETAFILE newMetafile(DWORD type, const BYTE* data, size_t size) {
  auto m = std::make_unique<gdi_impl::MetafileObject>(type);
  m->bits.assign(data, data + size);
  return static_cast<HMETAFILE>(gdi_impl::insertObject(std::move(m)));
}

}  // namespace

// GDI metafiles.

HMETAFILE SetMetaFileBitsEx(UINT cbBuffer, const BYTE* lpData) {
  Wmf w;
  // Raw metafile bits have no placeable header.
  if (!lpData || cbBuffer < 18 || le32(lpData) == kPlaceableKey || !parseWmf(lpData, cbBuffer, w)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return newMetafile(OBJ_METAFILE, lpData, cbBuffer);
}

UINT GetMetaFileBitsEx(HMETAFILE hMF, UINT cbBuffer, LPVOID lpData) {
  auto* m = gdi_impl::lookup<gdi_impl::MetafileObject>(hMF, OBJ_METAFILE);
  if (!m) return 0;
  if (!lpData) return static_cast<UINT>(m->bits.size());
  if (cbBuffer < m->bits.size()) return 0;
  std::memcpy(lpData, m->bits.data(), m->bits.size());
  return static_cast<UINT>(m->bits.size());
}

BOOL PlayMetaFile(HDC hdc, HMETAFILE hmf) {
  auto* m = gdi_impl::lookup<gdi_impl::MetafileObject>(hmf, OBJ_METAFILE);
  if (!m || !gdi_impl::lookupDC(hdc)) return FALSE;
  Wmf w;
  if (!parseWmf(m->bits.data(), m->bits.size(), w)) return FALSE;
  // The metafile's objects and attributes stay inside the call.
  const int level = SaveDC(hdc);
  playWmf(hdc, w);
  RestoreDC(hdc, level);
  return TRUE;
}

BOOL DeleteMetaFile(HMETAFILE hmf) {
  if (!gdi_impl::lookup<gdi_impl::MetafileObject>(hmf, OBJ_METAFILE)) return FALSE;
  gdi_impl::eraseObject(hmf);
  return TRUE;
}

HENHMETAFILE SetEnhMetaFileBits(UINT nSize, const BYTE* pb) {
  Emf e;
  if (!pb || !parseEmf(pb, nSize, e)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return reinterpret_cast<HENHMETAFILE>(newMetafile(OBJ_ENHMETAFILE, pb, nSize));
}

BOOL PlayEnhMetaFile(HDC hdc, HENHMETAFILE hmf, const RECT* lprect) {
  auto* m = gdi_impl::lookup<gdi_impl::MetafileObject>(hmf, OBJ_ENHMETAFILE);
  gdi_impl::DeviceContext* dc = gdi_impl::lookupDC(hdc);
  if (!m || !dc || !lprect) return FALSE;
  Emf e;
  if (!parseEmf(m->bits.data(), m->bits.size(), e)) return FALSE;
  const Matrix toDevice = gdi_impl::logicalToDevice(*dc);
  const GpPointF a = toDevice.apply({static_cast<REAL>(lprect->left), static_cast<REAL>(lprect->top)});
  const GpPointF b = toDevice.apply({static_cast<REAL>(lprect->right), static_cast<REAL>(lprect->bottom)});
  const int level = SaveDC(hdc);
  if (!enterEmfFrame(*dc, e, a, b)) {
    RestoreDC(hdc, level);
    return FALSE;
  }
  playEmf(hdc, e);
  RestoreDC(hdc, level);
  return TRUE;
}

BOOL DeleteEnhMetaFile(HENHMETAFILE hmf) {
  if (!gdi_impl::lookup<gdi_impl::MetafileObject>(hmf, OBJ_ENHMETAFILE)) return FALSE;
  gdi_impl::eraseObject(hmf);
  return TRUE;
}

UINT GetEnhMetaFileHeader(HENHMETAFILE hemf, UINT nSize, ENHMETAHEADER3* lpEnhMetaHeader) {
  auto* m = gdi_impl::lookup<gdi_impl::MetafileObject>(hemf, OBJ_ENHMETAFILE);
  Emf e;
  if (!m || !parseEmf(m->bits.data(), m->bits.size(), e)) return 0;
  if (!lpEnhMetaHeader) return sizeof(ENHMETAHEADER3);
  if (nSize < sizeof(ENHMETAHEADER3)) return 0;
  *lpEnhMetaHeader = e.header;
  return sizeof(ENHMETAHEADER3);
}

// Metafile images.

namespace metafile {

GpStatus headerOf(const std::vector<BYTE>& bytes, MetafileHeader& header) {
  header = MetafileHeader{};
  Wmf w;
  Emf e;
  if (parseWmf(bytes.data(), bytes.size(), w)) {
    header.Type = w.placeable ? MetafileTypeWmfPlaceable : MetafileTypeWmf;
    header.Size = w.header.mtSize * 2;
    header.Version = w.header.mtVersion;
    header.WmfHeader = w.header;
    const double inch = w.inch ? w.inch : 1440;
    header.DpiX = header.DpiY = w.placeable ? static_cast<REAL>(inch) : 96;
    if (w.placeable) {
      header.X = w.box[0], header.Y = w.box[1];
      header.Width = w.box[2] - w.box[0], header.Height = w.box[3] - w.box[1];
    } else {
      // Without a placeable header the window the records set is the frame.
      size_t pos = 0;
      while (pos + 6 <= w.size) {
        const uint32_t words = le32(w.records + pos);
        const uint16_t fn = le16(w.records + pos + 4);
        if (words < 3 || static_cast<uint64_t>(words) * 2 > w.size - pos || fn == 0) break;
        if (words >= 5 && fn == 0x020B) header.Y = s16(w.records + pos + 6), header.X = s16(w.records + pos + 8);
        if (words >= 5 && fn == 0x020C)
          header.Height = std::abs(s16(w.records + pos + 6)), header.Width = std::abs(s16(w.records + pos + 8));
        pos += static_cast<size_t>(words) * 2;
      }
    }
    header.LogicalDpiX = header.LogicalDpiY = 96;
    return Ok;
  }
  if (parseEmf(bytes.data(), bytes.size(), e)) {
    header.Type = MetafileTypeEmf;
    header.Size = e.header.nBytes;
    header.Version = e.header.nVersion;
    header.EmfHeader = e.header;
    header.DpiX = static_cast<REAL>(e.header.szlDevice.cx * 25.4 / e.header.szlMillimeters.cx);
    header.DpiY = static_cast<REAL>(e.header.szlDevice.cy * 25.4 / e.header.szlMillimeters.cy);
    header.X = e.header.rclBounds.left, header.Y = e.header.rclBounds.top;
    auto span = [](LONG a, LONG b) {
      return static_cast<INT>(std::clamp<int64_t>(int64_t{b} - a + 1, INT32_MIN, INT32_MAX));
    };
    header.Width = span(e.header.rclBounds.left, e.header.rclBounds.right);
    header.Height = span(e.header.rclBounds.top, e.header.rclBounds.bottom);
    header.LogicalDpiX = header.LogicalDpiY = 96;
    return Ok;
  }
  return UnknownImageFormat;
}

GpStatus imageFromBytes(const std::vector<BYTE>& bytes, GpImage** out) {
  MetafileHeader h;
  GpStatus st = headerOf(bytes, h);
  if (st != Ok) return st;
  auto* img = new (std::nothrow) GpImage;
  if (!img) return OutOfMemory;
  img->type = ImageTypeMetafile;
  img->metafileBits = bytes;
  img->enhanced = h.Type == MetafileTypeEmf;
  img->rawFormat = codecs::formatGuid(img->enhanced ? codecs::Kind::Emf : codecs::Kind::Wmf);
  img->dpiX = h.DpiX > 0 ? h.DpiX : 96;
  img->dpiY = h.DpiY > 0 ? h.DpiY : 96;
  // Bounds in pixels at 96 dpi; a WMF without a placeable header takes the
  // window its records set (1000×1000 when they set none).
  if (h.Type == MetafileTypeWmf) {
    img->metafileBounds = {static_cast<REAL>(h.X), static_cast<REAL>(h.Y), static_cast<REAL>(h.Width > 0 ? h.Width : 1000),
                           static_cast<REAL>(h.Height > 0 ? h.Height : 1000)};
  } else {
    img->metafileBounds = {static_cast<REAL>(h.X * 96.0 / h.DpiX), static_cast<REAL>(h.Y * 96.0 / h.DpiY),
                           static_cast<REAL>(h.Width * 96.0 / h.DpiX), static_cast<REAL>(h.Height * 96.0 / h.DpiY)};
  }
  *out = img;
  return Ok;
}

bool playImage(HDC hdc, const GpImage& image, const RECT& r) {
  const std::vector<BYTE>& bytes = image.metafileBits;
  if (image.enhanced) {
    HENHMETAFILE e = SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
    if (!e) return false;
    const BOOL ok = PlayEnhMetaFile(hdc, e, &r);
    DeleteEnhMetaFile(e);
    return ok;
  }
  Wmf w;
  if (!parseWmf(bytes.data(), bytes.size(), w)) return false;
  const size_t skip = w.placeable ? 22 : 0;
  HMETAFILE m = SetMetaFileBitsEx(static_cast<UINT>(bytes.size() - skip), bytes.data() + skip);
  if (!m) return false;
  const int level = SaveDC(hdc);
  SetMapMode(hdc, MM_ANISOTROPIC);
  if (w.placeable) {
    SetWindowOrgEx(hdc, w.box[0], w.box[1], nullptr);
    SetWindowExtEx(hdc, w.box[2] - w.box[0], w.box[3] - w.box[1], nullptr);
  }
  SetViewportOrgEx(hdc, r.left, r.top, nullptr);
  SetViewportExtEx(hdc, r.right - r.left, r.bottom - r.top, nullptr);
  const BOOL ok = PlayMetaFile(hdc, m);
  RestoreDC(hdc, level);
  DeleteMetaFile(m);
  return ok;
}

}  // namespace metafile

// Flat interface.

GpStatus GdipCreateMetafileFromFile(const WCHAR* file, GpMetafile** metafile) {
  if (!file || !metafile) return InvalidParameter;
  GpImage* img = nullptr;
  GpStatus st = GdipLoadImageFromFile(file, &img);
  if (st != Ok) return st;
  if (img->type != ImageTypeMetafile) {
    GdipDisposeImage(img);
    return GenericError;
  }
  *metafile = img;
  return Ok;
}

GpStatus GdipCreateMetafileFromStream(IStream* stream, GpMetafile** metafile) {
  if (!stream || !metafile) return InvalidParameter;
  GpImage* img = nullptr;
  GpStatus st = GdipLoadImageFromStream(stream, &img);
  if (st != Ok) return st;
  if (img->type != ImageTypeMetafile) {
    GdipDisposeImage(img);
    return GenericError;
  }
  *metafile = img;
  return Ok;
}

GpStatus GdipCreateMetafileFromWmfFile(const WCHAR* file, const WmfPlaceableFileHeader* placeable, GpMetafile** metafile) {
  if (!file || !metafile) return InvalidParameter;
  GpStatus st = GdipCreateMetafileFromFile(file, metafile);
  if (st != Ok || !placeable) return st;
  // A given placeable header sets the bounds of a plain WMF.
  const double inch = placeable->Inch > 0 ? placeable->Inch : 1440;
  (*metafile)->metafileBounds = {static_cast<REAL>(placeable->BoundingBox[0] * 96.0 / inch),
                                 static_cast<REAL>(placeable->BoundingBox[1] * 96.0 / inch),
                                 static_cast<REAL>((placeable->BoundingBox[2] - placeable->BoundingBox[0]) * 96.0 / inch),
                                 static_cast<REAL>((placeable->BoundingBox[3] - placeable->BoundingBox[1]) * 96.0 / inch)};
  return Ok;
}

GpStatus GdipGetMetafileHeaderFromMetafile(GpMetafile* metafile, MetafileHeader* header) {
  if (!metafile || !header || metafile->type != ImageTypeMetafile) return InvalidParameter;
  return metafile::headerOf(metafile->metafileBits, *header);
}

GpStatus GdipGetMetafileHeaderFromFile(const WCHAR* filename, MetafileHeader* header) {
  if (!filename || !header) return InvalidParameter;
  GpImage* img = nullptr;
  GpStatus st = GdipCreateMetafileFromFile(filename, &img);
  if (st != Ok) return st;
  st = metafile::headerOf(img->metafileBits, *header);
  GdipDisposeImage(img);
  return st;
}

GpStatus GdipGetMetafileHeaderFromStream(IStream* stream, MetafileHeader* header) {
  if (!stream || !header) return InvalidParameter;
  GpImage* img = nullptr;
  GpStatus st = GdipCreateMetafileFromStream(stream, &img);
  if (st != Ok) return st;
  st = metafile::headerOf(img->metafileBits, *header);
  GdipDisposeImage(img);
  return st;
}

namespace {

// What records played during an enumeration share: the device and the
// metafile's object table and path.
struct Enumeration {
  HDC hdc;
  bool enhanced;
  ObjectTable objects;
  EmfPath path;
  Enumeration(HDC h, bool e, size_t handles) : hdc(h), enhanced(e), objects(handles) {}
};
thread_local Enumeration* t_enumeration = nullptr;

}  // namespace

GpStatus GdipPlayMetafileRecord(const GpMetafile* metafile, INT recordType, UINT, UINT dataSize, const BYTE* data) {
  if (!metafile || (dataSize && !data) || dataSize > (1u << 30)) return InvalidParameter;
  Enumeration* en = t_enumeration;
  if (!en) return WrongState;
  if (!en->enhanced) {
    playWmfRecord(en->hdc, static_cast<uint16_t>(recordType & 0xFFFF), data, dataSize / 2, en->objects);
  } else if (recordType != 1 && recordType != 14) {
    playEmfRecord(en->hdc, static_cast<uint32_t>(recordType), data, dataSize, en->objects, en->path);
  }
  return Ok;
}

GpStatus GdipEnumerateMetafileSrcRectDestRect(GpGraphics* graphics, const GpMetafile* metafile, const GpRectF* destRect,
                                              const GpRectF*, GpUnit, EnumerateMetafileProc callback, void* callbackData,
                                              const GpImageAttributes*) {
  if (!graphics || !metafile || !destRect || !callback || metafile->type != ImageTypeMetafile) return InvalidParameter;
  const std::vector<BYTE>& bytes = metafile->metafileBits;
  Wmf w;
  Emf e;
  const bool wmf = !metafile->enhanced && parseWmf(bytes.data(), bytes.size(), w);
  const bool emf = metafile->enhanced && parseEmf(bytes.data(), bytes.size(), e);
  if (!wmf && !emf) return InvalidParameter;
  HDC hdc = nullptr;
  GpStatus st = GdipGetDC(graphics, &hdc);
  if (st != Ok) return st;
  gdi_impl::DeviceContext* dc = gdi_impl::lookupDC(hdc);
  const Matrix m = gdiplus_impl::deviceMatrix(*graphics);
  const GpPointF a = m.apply({destRect->X, destRect->Y}), b = m.apply({destRect->X + destRect->Width, destRect->Y + destRect->Height});
  const int level = SaveDC(hdc);
  if (wmf) {
    SetMapMode(hdc, MM_ANISOTROPIC);
    if (w.placeable) {
      SetWindowOrgEx(hdc, w.box[0], w.box[1], nullptr);
      SetWindowExtEx(hdc, w.box[2] - w.box[0], w.box[3] - w.box[1], nullptr);
    }
    SetViewportOrgEx(hdc, static_cast<int>(a.X), static_cast<int>(a.Y), nullptr);
    SetViewportExtEx(hdc, std::max(1, static_cast<int>(b.X - a.X)), std::max(1, static_cast<int>(b.Y - a.Y)), nullptr);
  } else if (dc) {
    enterEmfFrame(*dc, e, a, b);
  }
  Enumeration context(hdc, emf, emf ? e.header.nHandles : w.header.mtNoObjects);
  Enumeration* previous = t_enumeration;
  t_enumeration = &context;
  if (wmf) {
    size_t pos = 0;
    while (pos + 6 <= w.size) {
      const uint32_t words = le32(w.records + pos);
      const uint16_t fn = le16(w.records + pos + 4);
      if (words < 3 || static_cast<uint64_t>(words) * 2 > w.size - pos) break;
      const UINT size = static_cast<UINT>(words * 2 - 6);
      if (!callback(0x10000 | fn, 0, size, size ? w.records + pos + 6 : nullptr, callbackData) || fn == 0) break;
      pos += static_cast<size_t>(words) * 2;
    }
  } else {
    size_t pos = 0;
    while (pos + 8 <= e.size) {
      const uint32_t type = le32(e.data + pos), size = le32(e.data + pos + 4);
      if (size < 8 || size > e.size - pos) break;
      if (!callback(static_cast<INT>(type), 0, size - 8, size > 8 ? e.data + pos + 8 : nullptr, callbackData) || type == 14) break;
      pos += size;
    }
  }
  t_enumeration = previous;
  RestoreDC(hdc, level);
  GdipReleaseDC(graphics, hdc);
  return Ok;
}

GpStatus GdipEnumerateMetafileSrcRectDestRectI(GpGraphics* graphics, const GpMetafile* metafile, const GpRect* destRect,
                                               const GpRect* srcRect, GpUnit srcUnit, EnumerateMetafileProc callback,
                                               void* callbackData, const GpImageAttributes* imageAttributes) {
  if (!destRect) return InvalidParameter;
  GpRectF d{static_cast<REAL>(destRect->X), static_cast<REAL>(destRect->Y), static_cast<REAL>(destRect->Width),
            static_cast<REAL>(destRect->Height)};
  GpRectF s{};
  if (srcRect)
    s = {static_cast<REAL>(srcRect->X), static_cast<REAL>(srcRect->Y), static_cast<REAL>(srcRect->Width),
         static_cast<REAL>(srcRect->Height)};
  return GdipEnumerateMetafileSrcRectDestRect(graphics, metafile, &d, srcRect ? &s : nullptr, srcUnit, callback, callbackData,
                                              imageAttributes);
}

GpStatus GdipComment(GpGraphics* graphics, UINT, const BYTE*) {
  if (!graphics) return InvalidParameter;
  // Comments only matter when recording a metafile, which graphics here never do.
  return Ok;
}
