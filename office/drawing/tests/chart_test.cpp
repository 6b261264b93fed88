#include <gtest/gtest.h>

#include <cmath>

#include "office/chart_drawing.h"
#include "office/drawing/chart_fills.h"
#include "office/drawing/chart_text.h"
#include "office/drawing/tests/drawing_test_support.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/printing.h"

namespace {

using drawing_test::Canvas;
using drawing_test::Recorder;
using drawing_test::Started;
using qmx_chart::Stops;

class ChartTest : public Started {};

ChartFillStyle solidFill(ARGB c) {
  ChartFillStyle f{};
  f.type = 1;
  f.color1 = c;
  return f;
}

TEST_F(ChartTest, NullLineStyleIsASolidBlackHairline) {
  Canvas canvas(40, 40, 1.0f);
  QGpSetPageUnit(canvas.graphics(), UnitPixel);
  Recorder rec;
  ASSERT_EQ(ChartLine(canvas.graphics(), 0, 20, 40, 20, nullptr), S_OK);
  ASSERT_EQ(rec.of("chart-pen").size(), 1u);
  EXPECT_EQ(rec.of("chart-pen")[0], (std::vector<double>{1, 0xFF000000u, 0, -1}));
  EXPECT_EQ(canvas.at(20, 20) & 0xFFFFFF, 0u);
}

TEST_F(ChartTest, LineStylesMakeTheirPens) {
  Canvas canvas(40, 40, 1.0f);
  const struct {
    int style;
    double hatch;
  } cases[] = {{1, -1}, {5, -1}, {6, 12}, {7, 14}, {8, 9}, {9, 0}, {-3, 0}};
  for (const auto& c : cases) {
    const ChartLineStyle ls{c.style, 0xFF336699, 3, 0};
    Recorder rec;
    ASSERT_EQ(ChartLine(canvas.graphics(), 0, 20, 40, 20, &ls), S_OK);
    const auto pens = rec.of("chart-pen");
    ASSERT_EQ(pens.size(), 1u) << c.style;
    EXPECT_EQ(pens[0], (std::vector<double>{double(c.style), 0xFF336699u, 3, c.hatch}));
  }
}

TEST_F(ChartTest, NoOutlineAndNoFillDrawsNothing) {
  Canvas canvas(40, 40, 1.0f);
  QGpSetPageUnit(canvas.graphics(), UnitPixel);
  const ChartLineStyle none{0, 0xFF000000, 3, 0};
  ChartFillStyle empty{};
  const ChartRect r{5, 5, 35, 35};
  const auto before = canvas.pixels();
  EXPECT_EQ(ChartRectAngle(canvas.graphics(), &r, &none, &empty), S_OK);
  EXPECT_EQ(canvas.pixels(), before);
  // Only the fill with a fill style.
  const ChartFillStyle red = solidFill(0xFFFF0000);
  EXPECT_EQ(ChartRectAngle(canvas.graphics(), &r, &none, &red), S_OK);
  EXPECT_EQ(canvas.at(20, 20), 0xFFFF0000u);
  EXPECT_EQ(canvas.at(2, 2), 0xFFFFFFFFu);
}

TEST_F(ChartTest, PieTurnsTheOtherWay) {
  Canvas canvas(40, 40, 1.0f);
  const ChartRect r{0, 0, 40, 40};
  Recorder rec;
  ASSERT_EQ(ChartPie(canvas.graphics(), &r, 0, 90, nullptr, nullptr), S_OK);
  ASSERT_EQ(rec.of("pie").size(), 1u);
  EXPECT_EQ(rec.of("pie")[0], (std::vector<double>{0, 0, 40, 40, 0, -90}));
}

TEST_F(ChartTest, RoundRectRadiusIsCappedAndTheRectangleNormalised) {
  const ChartFillStyle red = solidFill(0xFFFF0000);
  const ChartLineStyle none{0, 0, 0, 0};
  const struct {
    ChartRect rect;
    INT radius;
    std::vector<double> expected;
  } cases[] = {
      {{10, 10, 110, 50}, 100, {10, 10, 110, 50, 40}},
      {{110, 50, 10, 10}, 100, {10, 10, 110, 50, 40}},
      {{10, 10, 110, 50}, 7, {10, 10, 110, 50, 14}},
      {{10, 10, 110, 50}, -5, {10, 10, 110, 50, 0}},
  };
  std::vector<ARGB> first;
  for (const auto& c : cases) {
    Canvas canvas(120, 60, 1.0f);
    QGpSetPageUnit(canvas.graphics(), UnitPixel);
    Recorder rec;
    ASSERT_EQ(ChartRoundRect(canvas.graphics(), &c.rect, c.radius, &none, &red), S_OK);
    ASSERT_EQ(rec.of("round-rect").size(), 1u);
    EXPECT_EQ(rec.of("round-rect")[0], c.expected);
    EXPECT_EQ(canvas.at(60, 30), 0xFFFF0000u) << c.radius;
    if (first.empty()) {
      first = canvas.pixels();
    } else if (c.radius == 100) {
      EXPECT_EQ(canvas.pixels(), first);
    }
  }
}

TEST_F(ChartTest, PolyCallsWithoutItemsDrawNothing) {
  Canvas canvas(20, 20, 1.0f);
  const auto before = canvas.pixels();
  const GpPoint pts[2] = {{0, 0}, {10, 10}};
  const INT ys[1] = {5};
  const ChartRect rects[1] = {{0, 0, 10, 10}};
  Recorder rec;
  EXPECT_EQ(ChartPolyLine(canvas.graphics(), pts, 0, nullptr), S_OK);
  EXPECT_EQ(ChartPolyBezierCurve(canvas.graphics(), pts, -1, nullptr), S_OK);
  EXPECT_EQ(ChartPolyHoriLine(canvas.graphics(), 0, ys, 0, 10, nullptr), S_OK);
  EXPECT_EQ(ChartPolyVertLine(canvas.graphics(), ys, 0, 0, 10, nullptr), S_OK);
  EXPECT_EQ(ChartPolygon(canvas.graphics(), pts, 0, nullptr, nullptr), S_OK);
  EXPECT_EQ(ChartPolyRectAngle(canvas.graphics(), rects, 0, nullptr, nullptr), S_OK);
  EXPECT_EQ(ChartPolyEllipse(canvas.graphics(), rects, -4, nullptr, nullptr), S_OK);
  EXPECT_EQ(ChartDrawPolyMarker(canvas.graphics(), pts, 0, nullptr), S_OK);
  EXPECT_TRUE(rec.of("chart-pen").empty());
  EXPECT_EQ(canvas.pixels(), before);
  EXPECT_EQ(ChartPolyLine(canvas.graphics(), nullptr, 3, nullptr), E_INVALIDARG);
  EXPECT_EQ(ChartPolyRectAngle(canvas.graphics(), nullptr, 2, nullptr, nullptr), E_INVALIDARG);
  EXPECT_EQ(ChartRectAngle(canvas.graphics(), nullptr, nullptr, nullptr), E_INVALIDARG);
  EXPECT_EQ(ChartDrawInit(), S_OK);
}

TEST_F(ChartTest, InvertFillStyleByKind) {
  ChartFillStyle two{};
  two.type = 2;
  two.colorKind = 1;
  two.color1 = 0xFF102030;
  two.color2 = 0x80FFFFFF;
  ASSERT_EQ(ChartInvertFillStyle(&two), S_OK);
  EXPECT_EQ(two.color1, 0xFFEFDFCFu);
  EXPECT_EQ(two.color2, 0x80000000u);
  const struct {
    int in, out;
    HRESULT hr;
  } presets[] = {{5, 29, S_OK}, {29, 5, S_OK}, {0, 24, S_OK}, {47, 23, S_OK}, {48, 48, E_INVALIDARG}, {-1, -1, E_INVALIDARG}};
  for (const auto& p : presets) {
    ChartFillStyle f{};
    f.type = 2;
    f.colorKind = 2;
    f.preset = p.in;
    EXPECT_EQ(ChartInvertFillStyle(&f), p.hr) << p.in;
    EXPECT_EQ(f.preset, p.out);
  }
  ChartGradientStop stops[2] = {{0xFF000000, 0}, {0x7F0000FF, 1}};
  ChartFillStyle custom{};
  custom.type = 2;
  custom.colorKind = 3;
  custom.stops = stops;
  custom.stopCount = 2;
  ASSERT_EQ(ChartInvertFillStyle(&custom), S_OK);
  EXPECT_EQ(stops[0].color, 0xFFFFFFFFu);
  EXPECT_EQ(stops[1].color, 0x7FFFFF00u);
  ChartFillStyle texture{};
  texture.type = 3;
  EXPECT_EQ(ChartInvertFillStyle(&texture), E_FAIL);
  EXPECT_EQ(ChartInvertFillStyle(nullptr), E_INVALIDARG);
}

TEST_F(ChartTest, InvertFillStyleInvertsThePicture) {
  QGpImage* image = nullptr;
  ASSERT_EQ(QGpCreateBitmapFromScan0(2, 1, 0, PixelFormat32bppARGB, nullptr, &image), Ok);
  QGpBitmapSetPixel(image, 0, 0, 0xFF102030);
  QGpBitmapSetPixel(image, 1, 0, 0xFFFFFFFF);
  ChartFillStyle picture{};
  picture.type = 5;
  picture.image = image;
  ASSERT_EQ(ChartInvertFillStyle(&picture), S_OK);
  ARGB c = 0;
  QGpBitmapGetPixel(image, 0, 0, &c);
  EXPECT_EQ(c, 0xFFEFDFCFu);
  QGpBitmapGetPixel(image, 1, 0, &c);
  EXPECT_EQ(c, 0xFF000000u);
  QGpDisposeImage(image);
}

TEST(ChartFills, OneColourGradientMixesTowardTheSecond) {
  ChartFillStyle f{};
  f.type = 2;
  f.colorKind = 0;
  f.color1 = 0xFF0000FF;
  f.color2 = 0xFFFFFFFF;
  Stops s;
  ASSERT_TRUE(qmx_chart::gradientStops(f, &s));
  EXPECT_EQ(s.colors, (std::vector<ARGB>{0xFF0000FF, 0xFF2626FF, 0xFFD8D8FF, 0xFFFFFFFF}));
  EXPECT_EQ(s.positions, (std::vector<REAL>{0, 0.25f, 0.75f, 1}));
}

TEST(ChartFills, VariantsMirrorAndReverse) {
  const ARGB F = 0xFF112233, S = 0xFF445566;
  const struct {
    int style, variant;
    std::vector<ARGB> colors;
    std::vector<REAL> positions;
  } cases[] = {
      {0, 1, {F, S}, {0, 1}},          {0, 4, {S, F}, {0, 1}},          {0, 2, {F, S, F}, {0, 0.5f, 1}},
      {0, 3, {S, F, S}, {0, 0.5f, 1}}, {2, 1, {F, S}, {0, 1}},          {4, 1, {F, S}, {0, 1}},
      {4, 3, {F, S}, {0, 1}},          {6, 1, {S, F}, {0, 1}},          {6, 2, {F, S}, {0, 1}},
  };
  for (const auto& c : cases) {
    Stops s{{F, S}, {0, 1}};
    qmx_chart::applyVariant(c.style, c.variant, s);
    EXPECT_EQ(s.colors, c.colors) << c.style << "/" << c.variant;
    EXPECT_EQ(s.positions, c.positions) << c.style << "/" << c.variant;
  }
}

TEST(ChartFills, PresetsAndCustomStopsAreChecked) {
  Stops s;
  ASSERT_TRUE(qmx_chart::presetStops(14, &s));
  EXPECT_EQ(s.colors, (std::vector<ARGB>{0xFFDDEBCF, 0xFF9CB86E, 0xFF156B13}));
  EXPECT_EQ(s.positions, (std::vector<REAL>{0, 0.5f, 1}));
  for (int p = 0; p < 24; ++p) {
    Stops a, b;
    ASSERT_TRUE(qmx_chart::presetStops(p, &a));
    ASSERT_TRUE(qmx_chart::presetStops(p + 24, &b));
    EXPECT_EQ(a.positions, b.positions) << p;
  }
  EXPECT_FALSE(qmx_chart::presetStops(48, &s));
  EXPECT_FALSE(qmx_chart::presetStops(-1, &s));
  ChartFillStyle f{};
  f.type = 2;
  f.colorKind = 3;
  ChartGradientStop stops[1] = {{0xFF000000, 0}};
  f.stops = stops;
  f.stopCount = -1;
  EXPECT_FALSE(qmx_chart::gradientStops(f, &s));
  f.stopCount = 1;
  EXPECT_TRUE(qmx_chart::gradientStops(f, &s));
}

TEST_F(ChartTest, GradientGeometryByStyle) {
  Canvas canvas(100, 100, 1.0f);
  const ChartRect r{10, 20, 60, 100};
  const ChartLineStyle none{0, 0, 0, 0};
  ChartFillStyle f{};
  f.type = 2;
  f.colorKind = 1;
  f.color1 = 0xFFFF0000;
  f.color2 = 0xFF0000FF;
  {
    f.style = 0;
    f.variant = 1;
    Recorder rec;
    ASSERT_EQ(ChartRectAngle(canvas.graphics(), &r, &none, &f), S_OK);
    ASSERT_EQ(rec.of("line-gradient").size(), 1u);
    EXPECT_EQ(rec.of("line-gradient")[0], (std::vector<double>{-90, 0xFFFF0000u, 0, 0xFF0000FFu, 1}));
  }
  {
    f.style = 4;
    f.variant = 3;
    Recorder rec;
    ASSERT_EQ(ChartRectAngle(canvas.graphics(), &r, &none, &f), S_OK);
    ASSERT_EQ(rec.of("path-gradient").size(), 1u);
    EXPECT_EQ(rec.of("path-gradient")[0], (std::vector<double>{60, 100, 0xFFFF0000u, 0, 0xFF0000FFu, 1}));
  }
  {
    f.colorKind = 2;
    f.preset = 48;
    f.style = 0;
    Recorder rec;
    const auto before = canvas.pixels();
    ASSERT_EQ(ChartRectAngle(canvas.graphics(), &r, &none, &f), S_OK);
    EXPECT_TRUE(rec.of("line-gradient").empty());
    EXPECT_EQ(canvas.pixels(), before);
  }
}

TEST_F(ChartTest, ImageAndHatchFills) {
  QGpImage* image = nullptr;
  ASSERT_EQ(QGpCreateBitmapFromScan0(2, 2, 0, PixelFormat32bppARGB, nullptr, &image), Ok);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) QGpBitmapSetPixel(image, x, y, 0xFF00FF00);
  const ChartLineStyle none{0, 0, 0, 0};
  const ChartRect r{10, 10, 50, 50};
  for (int type : {3, 5}) {
    Canvas canvas(60, 60, 1.0f);
    QGpSetPageUnit(canvas.graphics(), UnitPixel);
    ChartFillStyle f{};
    f.type = type;
    f.image = image;
    ASSERT_EQ(ChartRectAngle(canvas.graphics(), &r, &none, &f), S_OK);
    EXPECT_EQ(canvas.at(30, 30), 0xFF00FF00u) << type;
    EXPECT_EQ(canvas.at(5, 5), 0xFFFFFFFFu) << type;
    // Without an image nothing is filled.
    f.image = nullptr;
    Canvas empty(60, 60, 1.0f);
    QGpSetPageUnit(empty.graphics(), UnitPixel);
    ASSERT_EQ(ChartRectAngle(empty.graphics(), &r, &none, &f), S_OK);
    EXPECT_EQ(empty.at(30, 30), 0xFFFFFFFFu) << type;
  }
  QGpDisposeImage(image);
  Canvas canvas(60, 60, 1.0f);
  ChartFillStyle hatch{};
  hatch.type = 4;
  hatch.style = 5;
  hatch.color1 = 0xFF000000;
  hatch.color2 = 0xFFFFFF00;
  Recorder rec;
  ASSERT_EQ(ChartRectAngle(canvas.graphics(), &r, &none, &hatch), S_OK);
  ASSERT_EQ(rec.of("hatch-brush").size(), 1u);
  EXPECT_EQ(rec.of("hatch-brush")[0], (std::vector<double>{5, 0xFF000000u, 0xFFFFFF00u}));
}

TEST_F(ChartTest, DoughnutLeavesItsHoleEmpty) {
  Canvas canvas(100, 100, 1.0f);
  QGpSetPageUnit(canvas.graphics(), UnitPixel);
  const ChartRect r{0, 0, 100, 100};
  const ChartFillStyle red = solidFill(0xFFFF0000);
  const ChartLineStyle none{0, 0, 0, 0};
  ASSERT_EQ(ChartDoughnut(canvas.graphics(), &r, 20, 20, &none, &red), S_OK);
  EXPECT_EQ(canvas.at(50, 50), 0xFFFFFFFFu);
  EXPECT_EQ(canvas.at(50, 15), 0xFFFF0000u);
  EXPECT_EQ(canvas.at(2, 2), 0xFFFFFFFFu);
  // A quarter of the ring: from 0 sweeping 90 counter-clockwise in the
  // chart's turn is the lower right quarter on the y-down page.
  Canvas sector(100, 100, 1.0f);
  QGpSetPageUnit(sector.graphics(), UnitPixel);
  ASSERT_EQ(ChartDoughnutPie(sector.graphics(), &r, 20, 20, 0, 90, &none, &red), S_OK);
  EXPECT_EQ(sector.at(50, 50), 0xFFFFFFFFu);
  const bool lowerRight = sector.at(80, 80) == 0xFFFF0000u, upperRight = sector.at(80, 20) == 0xFFFF0000u;
  EXPECT_TRUE(lowerRight);
  EXPECT_FALSE(upperRight);
  EXPECT_EQ(sector.at(20, 20), 0xFFFFFFFFu);
  EXPECT_EQ(sector.at(20, 80), 0xFFFFFFFFu);
}

TEST_F(ChartTest, MarkersByKind) {
  Canvas canvas(100, 100, 1.0f);
  QGpSetPageUnit(canvas.graphics(), UnitPixel);
  {
    Recorder rec;
    ASSERT_EQ(ChartDrawMarker(canvas.graphics(), GpPoint{50, 50}, nullptr), S_OK);
    ASSERT_EQ(rec.of("marker-body").size(), 1u);
    EXPECT_EQ(rec.of("marker-body")[0], (std::vector<double>{1, 47.5, 47.5, 5, 0.5f}));
  }
  const ChartMarkerStyle bar{6, 0xFF0000FF, 0xFFFF0000, 40, 0};
  Recorder rec;
  ASSERT_EQ(ChartDrawMarker(canvas.graphics(), GpPoint{50, 20}, &bar), S_OK);
  ASSERT_EQ(rec.of("marker-bar").size(), 1u);
  EXPECT_EQ(rec.of("marker-bar")[0], (std::vector<double>{50, 15, 70, 25}));
  EXPECT_TRUE(rec.of("marker-body").empty());
  EXPECT_EQ(canvas.at(60, 20), 0xFF0000FFu);
  EXPECT_EQ(canvas.at(40, 20), 0xFFFFFFFFu);
  for (int kind : {0, 10, -2}) {
    const ChartMarkerStyle odd{kind, 0xFF0000FF, 0xFFFF0000, 10, 0};
    EXPECT_EQ(ChartDrawMarker(canvas.graphics(), GpPoint{80, 80}, &odd), S_OK);
  }
  EXPECT_EQ(canvas.at(80, 80), 0xFFFFFFFFu);
}

// A graphics on a memory device context, in pixels.
class DeviceCanvas {
 public:
  DeviceCanvas(int w, int h) {
    m_hdc = CreateCompatibleDC(nullptr);
    HDC screen = GetDC(nullptr);
    m_bitmap = CreateCompatibleBitmap(screen, w, h);
    ReleaseDC(nullptr, screen);
    m_old = SelectObject(m_hdc, m_bitmap);
    RECT all{0, 0, w, h};
    HBRUSH white = CreateSolidBrush(0x00FFFFFF);
    FillRect(m_hdc, &all, white);
    DeleteObject(white);
    PaintDevice* device = nullptr;
    EXPECT_EQ(QGpCreatePaintDevice(m_hdc, &device), S_OK);
    EXPECT_EQ(QGpCreateFromDevice(device, &m_graphics), Ok);
    if (device) device->Release();
    QGpSetPageUnit(m_graphics, UnitPixel);
  }
  ~DeviceCanvas() {
    QGpDeleteGraphics(m_graphics);
    SelectObject(m_hdc, m_old);
    DeleteObject(m_bitmap);
    DeleteDC(m_hdc);
  }
  QGpGraphics* graphics() const { return m_graphics; }
  COLORREF at(int x, int y) const { return GetPixel(m_hdc, x, y); }

 private:
  HDC m_hdc = nullptr;
  HBITMAP m_bitmap = nullptr;
  HGDIOBJ m_old = nullptr;
  QGpGraphics* m_graphics = nullptr;
};

TEST_F(ChartTest, XorHandlesCoverTheirSquareAndUndoThemselves) {
  const struct {
    int kind, size;
    std::vector<double> rect;
  } cases[] = {{2, 6, {96, 96, 103, 103}}, {1, 6, {97, 97, 102, 102}}, {3, 9, {96, 96, 103, 103}}};
  for (const auto& c : cases) {
    DeviceCanvas canvas(200, 200);
    const ChartHandleStyle hs{c.kind, c.size, 0x00FFFFFF};
    Recorder rec;
    ASSERT_EQ(ChartXORDrawCtrlHandle(canvas.graphics(), GpPoint{100, 100}, c.kind == 2 ? nullptr : &hs), S_OK);
    ASSERT_EQ(rec.of("xor-rect").size(), 1u);
    EXPECT_EQ(rec.of("xor-rect")[0], c.rect);
    const int l = static_cast<int>(c.rect[0]), t = static_cast<int>(c.rect[1]);
    const int r = static_cast<int>(c.rect[2]), b = static_cast<int>(c.rect[3]);
    EXPECT_NE(canvas.at(l + 1, t + 1), 0x00FFFFFFu);
    EXPECT_EQ(canvas.at(l - 1, t - 1), 0x00FFFFFFu);
    EXPECT_EQ(canvas.at(r + 1, b + 1), 0x00FFFFFFu);
    ASSERT_EQ(ChartXORDrawCtrlHandle(canvas.graphics(), GpPoint{100, 100}, c.kind == 2 ? nullptr : &hs), S_OK);
    for (int y = 90; y < 110; ++y)
      for (int x = 90; x < 110; ++x) ASSERT_EQ(canvas.at(x, y), 0x00FFFFFFu) << x << "," << y;
  }
}

TEST_F(ChartTest, XorFocusFrameUndoesItself) {
  DeviceCanvas canvas(100, 100);
  const ChartRect r{10, 10, 60, 50};
  ASSERT_EQ(ChartXORDrawFocusRect(canvas.graphics(), &r), S_OK);
  // The sides are a checkerboard: every other pixel inverted, from the
  // device origin (a rectangle without a pen leaves its last column).
  for (int y = 20; y < 40; ++y)
    for (int x = 10; x < 13; ++x)
      ASSERT_EQ(canvas.at(x, y), (x + y) % 2 == 0 ? 0x00000000u : 0x00FFFFFFu) << x << "," << y;
  EXPECT_EQ(canvas.at(30, 30), 0x00FFFFFFu);
  ASSERT_EQ(ChartXORDrawFocusRect(canvas.graphics(), &r), S_OK);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 70; ++x) ASSERT_EQ(canvas.at(x, y), 0x00FFFFFFu) << x << "," << y;
}

TEST_F(ChartTest, XorOnImageGraphicsFails) {
  Canvas canvas(20, 20, 1.0f);
  const ChartRect r{1, 1, 10, 10};
  EXPECT_EQ(ChartXORDrawCtrlHandle(canvas.graphics(), GpPoint{5, 5}, nullptr), E_FAIL);
  EXPECT_EQ(ChartXORDrawFocusRect(canvas.graphics(), &r), E_FAIL);
  EXPECT_EQ(ChartXORDrawPolyCtrlHandle(canvas.graphics(), nullptr, 0, nullptr), S_OK);
}

TEST_F(ChartTest, XorOnAPrinterDeviceFails) {
  HDC hdc = CreateDCW(nullptr, u"Print to PDF", nullptr, nullptr);
  ASSERT_NE(hdc, nullptr);
  PaintDevice* device = nullptr;
  QGpGraphics* g = nullptr;
  ASSERT_EQ(QGpCreatePaintDevice(hdc, &device), S_OK);
  ASSERT_EQ(QGpCreateFromDevice(device, &g), Ok);
  device->Release();
  const ChartRect r{1, 1, 100, 100};
  EXPECT_EQ(ChartXORDrawCtrlHandle(g, GpPoint{50, 50}, nullptr), E_FAIL);
  EXPECT_EQ(ChartXORDrawFocusRect(g, &r), E_FAIL);
  QGpDeleteGraphics(g);
  DeleteDC(hdc);
}

TEST(ChartTextSize, BoxesTurnIntoSizes) {
  const struct {
    float angle, w, h;
    INT ow, oh;
  } cases[] = {
      {0, 180.4f, 230, 201, 250}, {90, 180.4f, 230, 250, 201}, {-90, 180.4f, 230, 250, 201},
      {180, 100, 50, 120, 70},    {30, 100, 0, 106, 70},
  };
  for (const auto& c : cases) {
    const auto s = qmx_chart::textSizeFromBox(c.angle, c.w, c.h);
    EXPECT_EQ(s.width, c.ow) << c.angle;
    EXPECT_EQ(s.height, c.oh) << c.angle;
  }
  for (float angle : {30.0f, 45.0f, 135.0f, 180.0f, -60.0f}) {
    for (INT width : {0, 100, 2000}) {
      const float w = qmx_chart::turnedLayoutWidth(angle, width, 500, 240);
      EXPECT_TRUE(std::isfinite(w));
      EXPECT_GE(w, 0.0f);
    }
  }
}

TEST_F(ChartTest, MeasuredTextSwapsAtNinetyDegrees) {
  ChartFont font{};
  const char16_t face[] = u"DejaVu Sans";
  std::copy(std::begin(face), std::end(face), font.face);
  font.size = 240;
  font.color = 0xFF000000;
  const std::u16string text = u"Chart 测试";
  ChartTextFormat upright{0, 0, 0}, turned{0, 0, 90}, odd{0, 0, 30}, back{0, 0, 180};
  INT w0 = 0, h0 = 0, w90 = 0, h90 = 0;
  ASSERT_EQ(ChartMeasureText(text.c_str(), INT(text.size()), 20000, 20000, &w0, &h0, &font, &upright), S_OK);
  ASSERT_EQ(ChartMeasureText(text.c_str(), INT(text.size()), 20000, 20000, &w90, &h90, &font, &turned), S_OK);
  EXPECT_GT(w0, 200);
  EXPECT_GT(h0, 200);
  EXPECT_GT(w0, h0);
  EXPECT_EQ(w90, h0);
  EXPECT_EQ(h90, w0);
  for (const ChartTextFormat* f : {&odd, &back}) {
    INT w = -1, h = -1;
    ASSERT_EQ(ChartMeasureText(text.c_str(), INT(text.size()), 0, 500, &w, &h, &font, f), S_OK);
    EXPECT_GE(w, 20);
    EXPECT_GE(h, 20);
  }
  INT w = -1, h = -1;
  EXPECT_EQ(ChartMeasureText(nullptr, 3, 100, 100, &w, &h, nullptr, nullptr), S_OK);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  // The default font ("宋体" or its substitute) measures Chinese text.
  ASSERT_EQ(ChartMeasureText(text.c_str(), INT(text.size()), 20000, 20000, &w, &h, nullptr, nullptr), S_OK);
  EXPECT_GT(w, 20);
}

TEST_F(ChartTest, TextIsDrawnInItsColour) {
  Canvas canvas(200, 60, 1.0f);
  QGpSetPageUnit(canvas.graphics(), UnitPixel);
  ChartFont font{};
  const char16_t face[] = u"DejaVu Sans";
  std::copy(std::begin(face), std::end(face), font.face);
  font.size = 400;
  font.color = 0xFF0000FF;
  const std::u16string text = u"HHHH";
  const ChartRect r{0, 0, 200, 60};
  ASSERT_EQ(ChartDrawText(canvas.graphics(), text.c_str(), INT(text.size()), &r, &font, nullptr), S_OK);
  int ink = 0;
  for (ARGB c : canvas.pixels()) ink += c == 0xFF0000FFu;
  EXPECT_GT(ink, 20);
}

}  // namespace
