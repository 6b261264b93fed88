#include "office/drawing/chart_fills.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "office/drawing/draw_trace.h"

namespace qmx_chart {

namespace {

struct PresetStop {
  float position;
  uint32_t rgb;
};

// Opaque stops, position and RRGGBB; presets n and n + 24 share positions.
const std::vector<PresetStop> kPresets[48] = {
    {{0.0f, 0x825600}, {0.13f, 0xFFA800}, {0.28f, 0x825600}, {0.43f, 0xFFA800}, {0.58f, 0x825600}, {0.72f, 0xFFA800}, {0.87f, 0x825600}, {1.0f, 0xFFA800}},  // 0
    {{0.0f, 0xC0C0F0}, {0.18f, 0x90C0F0}, {0.36f, 0x9060F0}, {0.61f, 0xC090F0}, {0.82f, 0x90C0F0}, {1.0f, 0xC0C0F0}},  // 1
    {{0.0f, 0xFFFFFF}, {0.16f, 0x1F1F1F}, {0.18f, 0xFFFFFF}, {0.42f, 0x636363}, {0.53f, 0xCFCFCF}, {0.66f, 0xCFCFCF}, {0.76f, 0x1F1F1F}, {0.79f, 0xFFFFFF}, {1.0f, 0x7F7F7F}},  // 2
    {{0.0f, 0xCBCBCB}, {0.13f, 0x5F5F5F}, {0.21f, 0x5F5F5F}, {0.63f, 0xFFFFFF}, {0.67f, 0xB2B2B2}, {0.69f, 0x292929}, {0.82f, 0x707070}, {1.0f, 0xEAEAEA}},  // 3
    {{0.0f, 0x5E9EFF}, {0.4f, 0x85C2FF}, {0.7f, 0xC4D6EB}, {1.0f, 0xFFEBFA}},  // 4
    {{0.0f, 0xFC9FCB}, {0.13f, 0xF8B049}, {0.21f, 0xF8B049}, {0.63f, 0xFEE7F2}, {0.67f, 0xF952A0}, {0.69f, 0xC50849}, {0.82f, 0xB43E85}, {1.0f, 0xF8B049}},  // 5
    {{0.0f, 0x000082}, {0.3f, 0x66008F}, {0.65f, 0xBA0066}, {0.9f, 0xFF0000}, {1.0f, 0xFF8200}},  // 6
    {{0.0f, 0xFFF200}, {0.45f, 0xFF7A00}, {0.7f, 0xFF0300}, {1.0f, 0x4D0808}},  // 7
    {{0.0f, 0x8488C4}, {0.53f, 0xD4DEFF}, {0.83f, 0xD4DEFF}, {1.0f, 0x96AB94}},  // 8
    {{0.0f, 0xE6DCAC}, {0.12f, 0xE6D78A}, {0.3f, 0xC7AC4C}, {0.45f, 0xE6D78A}, {0.77f, 0xC7AC4C}, {1.0f, 0xE6DCAC}},  // 9
    {{0.0f, 0xFBE4AE}, {0.13f, 0xBD922A}, {0.21f, 0xBD922A}, {0.63f, 0xFBE4AE}, {0.67f, 0xBD922A}, {0.69f, 0x835E17}, {0.82f, 0xA28949}, {1.0f, 0xFAE3B7}},  // 10
    {{0.0f, 0xDCEBF5}, {0.08f, 0x83A7C3}, {0.13f, 0x768FB9}, {0.21f, 0x83A7C3}, {0.52f, 0xFFFFFF}, {0.56f, 0x9C6563}, {0.58f, 0x80302D}, {0.71f, 0xC0524E}, {0.94f, 0xEBDAD4}, {1.0f, 0x55261C}},  // 11
    {{0.0f, 0x000000}, {0.2f, 0x000040}, {0.5f, 0x400040}, {0.75f, 0x8F0040}, {0.9f, 0xF27300}, {1.0f, 0xFFBF00}},  // 12
    {{0.0f, 0xD6B19C}, {0.3f, 0xD49E6C}, {0.7f, 0xA65528}, {1.0f, 0x663012}},  // 13
    {{0.0f, 0xDDEBCF}, {0.5f, 0x9CB86E}, {1.0f, 0x156B13}},  // 14
    {{0.0f, 0x000000}, {0.4f, 0x0A128C}, {0.7f, 0x181CC7}, {0.88f, 0x7005D4}, {1.0f, 0x8C3D91}},  // 15
    {{0.0f, 0x03D4A8}, {0.25f, 0x21D6E0}, {0.75f, 0x0087E6}, {1.0f, 0x005CBF}},  // 16
    {{0.0f, 0xFFEFD1}, {0.65f, 0xF0EBD5}, {1.0f, 0xD1C39F}},  // 17
    {{0.0f, 0x3090F0}, {0.16f, 0x00C0C0}, {0.47f, 0x9090F0}, {0.6f, 0x2E6792}, {0.71f, 0x3030C0}, {0.81f, 0x1170FF}, {1.0f, 0x006090}},  // 18
    {{0.0f, 0xA603AB}, {0.21f, 0x0819FB}, {0.35f, 0x1A8D48}, {0.52f, 0xFFFF00}, {0.73f, 0xEE3F17}, {0.88f, 0xE81766}, {1.0f, 0xA603AB}},  // 19
    {{0.0f, 0xF03090}, {0.25f, 0xF06030}, {0.5f, 0xFFFF00}, {0.75f, 0x01A78F}, {1.0f, 0x3060F0}},  // 20
    {{0.0f, 0x000082}, {0.13f, 0x0047FF}, {0.28f, 0x000082}, {0.43f, 0x0047FF}, {0.58f, 0x000082}, {0.72f, 0x0047FF}, {0.87f, 0x000082}, {1.0f, 0x0047FF}},  // 21
    {{0.0f, 0xFFFFFF}, {0.07f, 0xE6E6E6}, {0.32f, 0x7D8496}, {0.47f, 0xE6E6E6}, {0.85f, 0x7D8496}, {1.0f, 0xE6E6E6}},  // 22
    {{0.0f, 0xFBEAC7}, {0.18f, 0xFEE7F2}, {0.36f, 0xFAC77D}, {0.61f, 0xFBA97D}, {0.82f, 0xFBD49C}, {1.0f, 0xFEE7F2}},  // 23
    {{0.0f, 0x7DA9FF}, {0.13f, 0x0057FF}, {0.28f, 0x7DA9FF}, {0.43f, 0x0057FF}, {0.58f, 0x7DA9FF}, {0.72f, 0x0057FF}, {0.87f, 0x7DA9FF}, {1.0f, 0x0057FF}},  // 24
    {{0.0f, 0x3F3F0F}, {0.18f, 0x6F3F0F}, {0.36f, 0x6F9F0F}, {0.61f, 0x3F6F0F}, {0.82f, 0x6F3F0F}, {1.0f, 0x3F3F0F}},  // 25
    {{0.0f, 0x000000}, {0.16f, 0xE0E0E0}, {0.18f, 0x000000}, {0.42f, 0x9C9C9C}, {0.53f, 0x303030}, {0.66f, 0x303030}, {0.76f, 0xE0E0E0}, {0.79f, 0x000000}, {1.0f, 0x808080}},  // 26
    {{0.0f, 0x343434}, {0.13f, 0xA0A0A0}, {0.21f, 0xA0A0A0}, {0.63f, 0x000000}, {0.67f, 0x4D4D4D}, {0.69f, 0xD6D6D6}, {0.82f, 0x8F8F8F}, {1.0f, 0x151515}},  // 27
    {{0.0f, 0xA16100}, {0.4f, 0x7A3D00}, {0.7f, 0x3B2914}, {1.0f, 0x001405}},  // 28
    {{0.0f, 0x036034}, {0.13f, 0x074FB6}, {0.21f, 0x074FB6}, {0.63f, 0x01180D}, {0.67f, 0x06AD5F}, {0.69f, 0x3AF7B6}, {0.82f, 0x4BC17A}, {1.0f, 0x074FB6}},  // 29
    {{0.0f, 0xFFFF7D}, {0.3f, 0x99FF70}, {0.65f, 0x45FF99}, {0.9f, 0x00FFFF}, {1.0f, 0x007DFF}},  // 30
    {{0.0f, 0x000DFF}, {0.45f, 0x0085FF}, {0.7f, 0x00FCFF}, {1.0f, 0xB2F7F7}},  // 31
    {{0.0f, 0x7B773B}, {0.53f, 0x2B2100}, {0.83f, 0x2B2100}, {1.0f, 0x69546B}},  // 32
    {{0.0f, 0x192353}, {0.12f, 0x192875}, {0.3f, 0x3853B3}, {0.45f, 0x192875}, {0.77f, 0x3853B3}, {1.0f, 0x192353}},  // 33
    {{0.0f, 0x041B51}, {0.13f, 0x426DD5}, {0.21f, 0x426DD5}, {0.63f, 0x041B51}, {0.67f, 0x426DD5}, {0.69f, 0x7CA1E8}, {0.82f, 0x5D76B6}, {1.0f, 0x051C48}},  // 34
    {{0.0f, 0x23140A}, {0.08f, 0x7C583C}, {0.13f, 0x897046}, {0.21f, 0x7C583C}, {0.52f, 0x000000}, {0.56f, 0x639A9C}, {0.58f, 0x7FCFD2}, {0.71f, 0x3FADB1}, {0.94f, 0x14252B}, {1.0f, 0xAAD9E3}},  // 35
    {{0.0f, 0xFFFFFF}, {0.2f, 0xFFFFBF}, {0.5f, 0xBFFFBF}, {0.75f, 0x70FFBF}, {0.9f, 0x0D8CFF}, {1.0f, 0x0040FF}},  // 36
    {{0.0f, 0x294E63}, {0.3f, 0x2B6193}, {0.7f, 0x59AAD7}, {1.0f, 0x99CFED}},  // 37
    {{0.0f, 0x221430}, {0.5f, 0x634791}, {1.0f, 0xEA94EC}},  // 38
    {{0.0f, 0xFFFFFF}, {0.4f, 0xF5ED73}, {0.7f, 0xE7E338}, {0.88f, 0x8FFA2B}, {1.0f, 0x73C26E}},  // 39
    {{0.0f, 0xFC2B57}, {0.25f, 0xDE291F}, {0.75f, 0xFF7819}, {1.0f, 0xFFA340}},  // 40
    {{0.0f, 0x00102E}, {0.65f, 0x0F142A}, {1.0f, 0x2E3C60}},  // 41
    {{0.0f, 0xCF6F0F}, {0.16f, 0xFF3F3F}, {0.47f, 0x6F6F0F}, {0.6f, 0xD1986D}, {0.71f, 0xCFCF3F}, {0.81f, 0xEE8F00}, {1.0f, 0xFF9F6F}},  // 42
    {{0.0f, 0x59FC54}, {0.21f, 0xF7E604}, {0.35f, 0xE572B7}, {0.52f, 0x0000FF}, {0.73f, 0x11C0E8}, {0.88f, 0x17E899}, {1.0f, 0x59FC54}},  // 43
    {{0.0f, 0x0FCF6F}, {0.25f, 0x0F9FCF}, {0.5f, 0x0000FF}, {0.75f, 0xFE5870}, {1.0f, 0xCF9F0F}},  // 44
    {{0.0f, 0xFFFF7D}, {0.13f, 0xFFB800}, {0.28f, 0xFFFF7D}, {0.43f, 0xFFB800}, {0.58f, 0xFFFF7D}, {0.72f, 0xFFB800}, {0.87f, 0xFFFF7D}, {1.0f, 0xFFB800}},  // 45
    {{0.0f, 0x000000}, {0.07f, 0x191919}, {0.32f, 0x827B69}, {0.47f, 0x191919}, {0.85f, 0x827B69}, {1.0f, 0x191919}},  // 46
    {{0.0f, 0x041538}, {0.18f, 0x01180D}, {0.36f, 0x053882}, {0.61f, 0x045682}, {0.82f, 0x042B63}, {1.0f, 0x01180D}},  // 47
};

// More custom stops than this are refused as damaged input.
constexpr int kMaxStops = 1 << 16;

void reverse(Stops& s) {
  std::reverse(s.colors.begin(), s.colors.end());
  std::reverse(s.positions.begin(), s.positions.end());
  for (REAL& p : s.positions) p = 1 - p;
}

ARGB mix(ARGB f, ARGB s, float t) {
  ARGB out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const float fc = static_cast<float>(f >> shift & 0xFF), sc = static_cast<float>(s >> shift & 0xFF);
    out |= (static_cast<ARGB>(static_cast<int>(std::trunc(sc + t * (fc - sc)))) & 0xFF) << shift;
  }
  return out;
}

void traceStops(const char* op, std::initializer_list<double> head, const Stops& s) {
  if (!qmx_draw::traceLog()) return;
  std::vector<double> args(head);
  for (size_t i = 0; i < s.colors.size(); ++i) {
    args.push_back(s.colors[i]);
    args.push_back(s.positions[i]);
  }
  qmx_draw::traceList(op, std::move(args));
}

QGpImageAttributes* alphaAttributes(int alpha) {
  QGpImageAttributes* attributes = nullptr;
  if (QGpCreateImageAttributes(&attributes) != Ok) return nullptr;
  ColorMatrix m{};
  for (int i = 0; i < 5; ++i) m.m[i][i] = 1;
  m.m[3][3] = static_cast<REAL>(alpha) * 0.003921569f;
  QGpSetImageAttributesColorMatrix(attributes, 0, TRUE, &m, nullptr, 0);
  return attributes;
}

QGpBrush* textureBrush(QGpImage* image, int alpha, REAL x, REAL y) {
  UINT w = 0, h = 0;
  QGpGetImageWidth(image, &w);
  QGpGetImageHeight(image, &h);
  QGpImageAttributes* attributes = alphaAttributes(alpha);
  QGpBrush* brush = nullptr;
  QGpCreateTextureIAI(image, attributes, 0, 0, static_cast<INT>(w), static_cast<INT>(h), &brush);
  if (brush) {
    QGpScaleTextureTransform(brush, 1, 1, MatrixOrderAppend);
    QGpTranslateTextureTransform(brush, x, y, MatrixOrderAppend);
    QGpSetTextureWrapMode(brush, WrapModeTile);
  }
  if (attributes) QGpDisposeImageAttributes(attributes);
  return brush;
}

QGpBrush* pictureBrush(QGpGraphics* graphics, QGpImage* image, int alpha, const GpRectF& box) {
  UINT w = 0, h = 0;
  QGpGetImageWidth(image, &w);
  QGpGetImageHeight(image, &h);
  REAL sx = w ? box.Width / static_cast<REAL>(w) : 1, sy = h ? box.Height / static_cast<REAL>(h) : 1;
  GpImageType type = ImageTypeUnknown;
  QGpGetImageType(image, &type);
  if (type == ImageTypeMetafile) {
    // One pixel in the graphics' page units.
    UnitTransTool* tool = nullptr;
    GpUnit unit = UnitPixel;
    REAL scale = 1;
    QGpGetPageUnit(graphics, &unit);
    QGpGetPageScale(graphics, &scale);
    if (QGpGetUnitTransTool(graphics, &tool) == Ok && tool) {
      REAL px[2] = {1, 1};
      tool->ConvertValues(px, 2, UnitPixel, 1, unit, scale, -1);
      if (px[0] > 0) sx = box.Width / px[0];
      if (px[1] > 0) sy = box.Height / px[1];
      tool->Release();
    }
  }
  QGpImageAttributes* attributes = alphaAttributes(alpha);
  QGpBrush* brush = nullptr;
  QGpCreateTextureIA(image, attributes, 0, 0, static_cast<REAL>(w), static_cast<REAL>(h), &brush);
  if (brush) {
    QGpScaleTextureTransform(brush, sx, sy, MatrixOrderAppend);
    QGpTranslateTextureTransform(brush, box.X, box.Y, MatrixOrderAppend);
    QGpSetTextureWrapMode(brush, WrapModeClamp);
  }
  if (attributes) QGpDisposeImageAttributes(attributes);
  return brush;
}

QGpBrush* gradientBrush(const ChartFillStyle& fill, const GpRectF& box) {
  Stops stops;
  if (!gradientStops(fill, &stops)) return nullptr;
  applyVariant(fill.style, fill.variant, stops);
  if (stops.colors.empty()) return nullptr;
  const INT n = static_cast<INT>(stops.colors.size());
  QGpBrush* brush = nullptr;
  if (fill.style == 4 || fill.style == 6) {
    REAL fx = 0.5f, fy = 0.5f;
    if (fill.style == 4) {
      fx = fill.variant == 1 || fill.variant == 3 ? 1.0f : 0.0f;
      fy = fill.variant == 2 || fill.variant == 3 ? 1.0f : 0.0f;
    }
    QGpPath* rectangle = nullptr;
    QGpCreatePath(FillModeAlternate, &rectangle);
    if (!rectangle) return nullptr;
    QGpAddPathRectangle(rectangle, box.X, box.Y, box.Width, box.Height);
    // The brush takes the first marker-delimited figure of the path.
    QGpPathIterator* iterator = nullptr;
    QGpPath* figure = nullptr;
    QGpCreatePathIter(&iterator, rectangle);
    QGpCreatePath(FillModeAlternate, &figure);
    INT found = 0;
    if (iterator && figure) QGpPathIterNextMarkerPath(iterator, &found, figure);
    QGpCreatePathGradientFromPath(figure, &brush);
    if (brush) {
      QGpSetPathGradientPresetBlend(brush, stops.colors.data(), stops.positions.data(), n);
      const GpPointF centre{box.X + box.Width * fx, box.Y + box.Height * fy};
      QGpSetPathGradientCenterPoint(brush, &centre);
      QGpSetPathGradientFocusScales(brush, 0, 0);
      QGpSetPathGradientWrapMode(brush, WrapModeTileFlipXY);
      QGpSetPathGradientGammaCorrection(brush, FALSE);
    }
    traceStops("path-gradient", {box.X + box.Width * fx, box.Y + box.Height * fy}, stops);
    if (figure) QGpDeletePath(figure);
    if (iterator) QGpDeletePathIter(iterator);
    QGpDeletePath(rectangle);
    return brush;
  }
  const REAL angle = fill.style == 0 ? -90.0f : fill.style == 2 ? -45.0f : 0.0f;
  QGpCreateLineBrushFromRectWithAngle(&box, stops.colors.front(), stops.colors.back(), angle, TRUE, WrapModeTile, &brush);
  if (brush) {
    QGpSetLinePresetBlend(brush, stops.colors.data(), stops.positions.data(), n);
    QGpSetLineWrapMode(brush, WrapModeTileFlipXY);
  }
  traceStops("line-gradient", {angle}, stops);
  return brush;
}

}  // namespace

bool presetStops(int preset, Stops* out) {
  if (preset < 0 || preset >= 48) return false;
  out->colors.clear();
  out->positions.clear();
  for (const PresetStop& s : kPresets[preset]) {
    out->colors.push_back(0xFF000000u | s.rgb);
    out->positions.push_back(s.position);
  }
  return true;
}

bool gradientStops(const ChartFillStyle& fill, Stops* out) {
  const ARGB f = fill.color1, s = fill.color2;
  switch (fill.colorKind) {
    case 0:
      out->colors = {f, mix(f, s, 0.85f), mix(f, s, 0.15f), s};
      out->positions = {0, 0.25f, 0.75f, 1};
      return true;
    case 1:
      out->colors = {f, s};
      out->positions = {0, 1};
      return true;
    case 2: return presetStops(fill.preset, out);
    default:
      if (!fill.stops || fill.stopCount <= 0 || fill.stopCount > kMaxStops) return false;
      out->colors.clear();
      out->positions.clear();
      for (int i = 0; i < fill.stopCount; ++i) {
        out->colors.push_back(fill.stops[i].color);
        out->positions.push_back(fill.stops[i].position);
      }
      return true;
  }
}

void applyVariant(int style, int variant, Stops& stops) {
  if (style >= 0 && style <= 3 && !stops.colors.empty()) {
    float m = variant == 2 ? 0.5f : variant == 3 ? -0.5f : 0.0f;
    if (m < 0) {
      reverse(stops);
      m += 1;
    }
    const size_t n = stops.colors.size();
    for (size_t k = n - 1; k-- > 0;) {
      stops.colors.push_back(stops.colors[k]);
      stops.positions.push_back(m + (1 - m) * (1 - stops.positions[k]));
    }
    for (size_t i = 0; i < n; ++i) stops.positions[i] = m * stops.positions[i];
    for (size_t i = 0; i + 1 < stops.positions.size();) {
      if (std::fabs(stops.positions[i] - stops.positions[i + 1]) < 0.00001f) {
        stops.positions.erase(stops.positions.begin() + static_cast<std::ptrdiff_t>(i));
        stops.colors.erase(stops.colors.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        ++i;
      }
    }
  }
  if (style != 4 && variant == 1) reverse(stops);
}

QGpBrush* makeFillBrush(QGpGraphics* graphics, const ChartFillStyle& fill, const GpRectF& box) {
  switch (fill.type) {
    case 1: {
      QGpBrush* b = nullptr;
      QGpCreateSolidFill(fill.color1, &b);
      qmx_draw::trace("solid-brush", {static_cast<double>(fill.color1)});
      return b;
    }
    case 2: return gradientBrush(fill, box);
    case 3:
      if (!fill.image) return nullptr;
      return textureBrush(fill.image, 255, box.X, box.Y);
    case 4: {
      QGpBrush* b = nullptr;
      QGpCreateHatchBrush(fill.style, fill.color1, fill.color2, &b);
      qmx_draw::trace("hatch-brush", {double(fill.style), double(fill.color1), double(fill.color2)});
      return b;
    }
    case 5:
      if (!fill.image) return nullptr;
      return pictureBrush(graphics, fill.image, 255, box);
    default: return nullptr;
  }
}

}  // namespace qmx_chart
