// XOR feedback and inversion: a second drawing restores every pixel, the
// checks come before any drawing, custom dashes draw solid, page units and
// clips are honoured, and path fills work.

#include <functional>
#include <vector>

#include "graphics/handle.h"
#include "graphics/tests/qgdi_test_support.h"

namespace {

using qgdi_test::Canvas;

struct Handle {
  QGpObject* h = nullptr;
  ~Handle() { QGpRelease(h); }
  QGpObject** operator&() { return &h; }
  operator QGpObject*() const { return h; }
};

// Resources the drawing cases share.
struct Tools {
  Handle pen, brush, triangle, square;
  Tools() {
    EXPECT_EQ(QGpCreatePen1(0xFF3366CC, 1, UnitWorld, &pen), Ok);
    EXPECT_EQ(QGpCreateSolidFill(0xFF00FF00, &brush), Ok);
    EXPECT_EQ(QGpCreatePath(FillModeAlternate, &triangle), Ok);
    const GpPointF pts[] = {{10, 10}, {80, 10}, {10, 80}};
    EXPECT_EQ(QGpAddPathPolygon(triangle, pts, 3), Ok);
    EXPECT_EQ(QGpCreatePath(FillModeAlternate, &square), Ok);
    EXPECT_EQ(QGpAddPathRectangle(square, 5, 5, 60, 60), Ok);
    EXPECT_EQ(QGpAddPathRectangle(square, 20, 20, 20, 20), Ok);
  }
};

struct DrawCase {
  const char* name;
  std::function<GpStatus(QGpGraphics*, Tools&)> draw;
};

std::vector<DrawCase> drawCases() {
  return {
      {"XorDrawRectangle", [](QGpGraphics* g, Tools& t) { return QGpXorDrawRectangle(g, t.pen, 10.5f, 12, 50, 40); }},
      {"XorDrawRectangleI", [](QGpGraphics* g, Tools& t) { return QGpXorDrawRectangleI(g, t.pen, 10, 12, 50, 40); }},
      {"XorFillRectangle", [](QGpGraphics* g, Tools& t) { return QGpXorFillRectangle(g, t.brush, 10, 12, 50.5f, 40); }},
      {"XorFillRectangleI", [](QGpGraphics* g, Tools& t) { return QGpXorFillRectangleI(g, t.brush, 10, 12, 50, 40); }},
      {"InvertRectangle", [](QGpGraphics* g, Tools&) { return QGpInvertRectangle(g, 3, 4, 70, 60); }},
      {"InvertRectangleI", [](QGpGraphics* g, Tools&) { return QGpInvertRectangleI(g, 3, 4, 70, 60); }},
      {"XorDrawPath", [](QGpGraphics* g, Tools& t) { return QGpXorDrawPath(g, t.pen, t.triangle); }},
      {"XorFillPath", [](QGpGraphics* g, Tools& t) { return QGpXorFillPath(g, t.brush, t.triangle); }},
      {"XorFillPathHole", [](QGpGraphics* g, Tools& t) { return QGpXorFillPath(g, t.brush, t.square); }},
  };
}

TEST(XorFeedback, SecondDrawingRestoresEveryPixel) {
  Tools tools;
  for (const DrawCase& c : drawCases()) {
    SCOPED_TRACE(c.name);
    Canvas canvas(100, 100);
    canvas.fillRandom(7);
    ASSERT_EQ(QGpSetPageUnit(canvas.graphics(), UnitPixel), Ok);
    const std::vector<ARGB> before = canvas.pixels();
    ASSERT_EQ(c.draw(canvas.graphics(), tools), Ok);
    EXPECT_NE(canvas.pixels(), before);
    ASSERT_EQ(c.draw(canvas.graphics(), tools), Ok);
    EXPECT_EQ(canvas.pixels(), before);
  }
}

// Engines draw feedback on window and memory devices too: the device
// context the graphics was made on takes the drawing.
TEST(XorFeedback, RestoresOnADeviceContextGraphics) {
  Tools tools;
  qgdi_test::MemoryDC dc(100, 100);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) SetPixel(dc.hdc(), x, y, RGB(static_cast<BYTE>(x * 2), static_cast<BYTE>(y * 2), 77));
  auto snapshot = [&] {
    std::vector<COLORREF> px;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) px.push_back(GetPixel(dc.hdc(), x, y));
    return px;
  };
  PaintDevice* device = nullptr;
  ASSERT_EQ(QGpCreatePaintDevice(dc.hdc(), &device), S_OK);
  QGpGraphics* g = nullptr;
  ASSERT_EQ(QGpCreateFromDevice(device, &g), Ok);
  device->Release();
  ASSERT_EQ(QGpSetPageUnit(g, UnitPixel), Ok);
  for (const DrawCase& c : drawCases()) {
    SCOPED_TRACE(c.name);
    const std::vector<COLORREF> before = snapshot();
    ASSERT_EQ(c.draw(g, tools), Ok);
    EXPECT_NE(snapshot(), before);
    ASSERT_EQ(c.draw(g, tools), Ok);
    EXPECT_EQ(snapshot(), before);
  }
  QGpDeleteGraphics(g);
}

TEST(XorFeedback, ChecksComeBeforeDrawing) {
  Canvas canvas(40, 40);
  const std::vector<ARGB> before = canvas.pixels();
  Handle hatch, pen, brush, path;
  ASSERT_EQ(QGpCreateHatchBrush(HatchStyleMin, 0xFF000000, 0xFFFFFFFF, &hatch), Ok);
  ASSERT_EQ(QGpCreatePen1(0xFF000000, 1, UnitWorld, &pen), Ok);
  ASSERT_EQ(QGpCreateSolidFill(0xFF000000, &brush), Ok);
  ASSERT_EQ(QGpCreatePath(FillModeAlternate, &path), Ok);
  QGpGraphics* g = canvas.graphics();
  struct Case {
    const char* name;
    GpStatus got;
    GpStatus expected;
  };
  const Case cases[] = {
      {"hatch fill", QGpXorFillRectangle(g, hatch, 0, 0, 30, 30), InvalidParameter},
      {"hatch fill I", QGpXorFillRectangleI(g, hatch, 0, 0, 30, 30), InvalidParameter},
      {"hatch path fill", QGpXorFillPath(g, hatch, path), InvalidParameter},
      {"null pen", QGpXorDrawRectangle(g, nullptr, 0, 0, 30, 30), InvalidParameter},
      {"null pen path", QGpXorDrawPath(g, nullptr, path), InvalidParameter},
      {"null brush", QGpXorFillRectangle(g, nullptr, 0, 0, 30, 30), InvalidParameter},
      {"null graphics", QGpXorDrawRectangle(nullptr, pen, 0, 0, 30, 30), InvalidParameter},
      {"null graphics invert", QGpInvertRectangleI(nullptr, 0, 0, 30, 30), InvalidParameter},
      {"null graphics fill path", QGpXorFillPath(nullptr, brush, path), InvalidParameter},
      {"empty path", QGpXorDrawPath(g, pen, path), Ok},
      {"empty path fill", QGpXorFillPath(g, brush, path), Ok},
      {"null path", QGpXorDrawPath(g, pen, nullptr), Ok},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.name;
  EXPECT_EQ(canvas.pixels(), before);
}

// On white, a white XOR pen turns the outline black; every pixel of the top
// edge shows whether the pen drew solid.
int inkedOnTopEdge(const Canvas& canvas, int y, int from, int to) {
  int n = 0;
  for (int x = from; x <= to; ++x) n += canvas.at(x, y) != 0xFFFFFFFF;
  return n;
}

TEST(XorFeedback, CustomDashDrawsSolidAndOtherDashesKeepTheirStyle) {
  struct Case {
    const char* name;
    GpDashStyle style;
    bool solid;
  };
  for (const Case& c : {Case{"solid", DashStyleSolid, true}, Case{"custom", DashStyleCustom, true},
                        Case{"dash", DashStyleDash, false}}) {
    SCOPED_TRACE(c.name);
    Canvas canvas(100, 60);
    ASSERT_EQ(QGpSetPageUnit(canvas.graphics(), UnitPixel), Ok);
    Handle pen;
    ASSERT_EQ(QGpCreatePen1(0xFFFFFFFF, 1, UnitWorld, &pen), Ok);
    if (c.style == DashStyleCustom) {
      const REAL dashes[] = {2, 3};
      ASSERT_EQ(QGpSetPenDashArray(pen, dashes, 2), Ok);
    } else {
      ASSERT_EQ(QGpSetPenDashStyle(pen, c.style), Ok);
    }
    ASSERT_EQ(QGpXorDrawRectangle(canvas.graphics(), pen, 10, 10, 80, 40), Ok);
    const int n = inkedOnTopEdge(canvas, 10, 12, 87);
    if (c.solid) {
      EXPECT_EQ(n, 76);
    } else {
      EXPECT_GT(n, 10);
      EXPECT_LT(n, 70);
    }
  }
}

TEST(XorFeedback, ColoursAreUsedAsStored) {
  // A palette reference draws its low 24 bits: green XOR white is magenta.
  Canvas canvas(40, 40);
  ASSERT_EQ(QGpSetPageUnit(canvas.graphics(), UnitPixel), Ok);
  Handle brush;
  ASSERT_EQ(QGpCreateSolidFill(0x0000FF00, &brush), Ok);
  ASSERT_EQ(QGpXorFillRectangleI(canvas.graphics(), brush, 5, 5, 20, 20), Ok);
  EXPECT_EQ(canvas.at(10, 10), 0xFFFF00FFu);
  EXPECT_EQ(canvas.at(30, 30), 0xFFFFFFFFu);
}

TEST(XorFeedback, PageUnitsMapThroughTheTool) {
  // 72 points at 96 dpi are 96 pixels.
  Canvas canvas(130, 130);
  ASSERT_EQ(QGpSetPageUnit(canvas.graphics(), UnitPoint), Ok);
  Handle pen;
  ASSERT_EQ(QGpCreatePen1(0xFFFFFFFF, 1, UnitWorld, &pen), Ok);
  ASSERT_EQ(QGpXorDrawRectangle(canvas.graphics(), pen, 0, 0, 72, 72), Ok);
  int right = -1;
  for (int x = 0; x < canvas.width(); ++x)
    if (canvas.at(x, 50) != 0xFFFFFFFF) right = x;
  EXPECT_NEAR(right, 95, 1);
  EXPECT_NE(canvas.at(50, 0), 0xFFFFFFFFu);
  EXPECT_EQ(canvas.at(50, 50), 0xFFFFFFFFu);
}

TEST(XorFeedback, ClipKeepsOutsidePixels) {
  Tools tools;
  for (const DrawCase& c : drawCases()) {
    SCOPED_TRACE(c.name);
    Canvas canvas(100, 100);
    canvas.fillRandom(11);
    QGpGraphics* g = canvas.graphics();
    ASSERT_EQ(QGpSetPageUnit(g, UnitPixel), Ok);
    ASSERT_EQ(QGpSetClipRectI(g, 8, 8, 30, 30, CombineModeReplace), Ok);
    const std::vector<ARGB> before = canvas.pixels();
    ASSERT_EQ(c.draw(g, tools), Ok);
    const std::vector<ARGB> after = canvas.pixels();
    int changedInside = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) {
        const size_t i = static_cast<size_t>(y) * 100 + x;
        const bool inside = x >= 8 && x < 38 && y >= 8 && y < 38;
        if (!inside) {
          ASSERT_EQ(after[i], before[i]) << x << "," << y;
        }
        changedInside += inside && after[i] != before[i];
      }
    EXPECT_GT(changedInside, 0);
  }
}

TEST(XorFeedback, ClosedFiguresDrawTheirClosingEdge) {
  struct Case {
    const char* name;
    bool close;
    bool edgeInked;
  };
  for (const Case& c : {Case{"closed", true, true}, Case{"open", false, false}}) {
    SCOPED_TRACE(c.name);
    Canvas canvas(100, 100);
    ASSERT_EQ(QGpSetPageUnit(canvas.graphics(), UnitPixel), Ok);
    Handle pen, path;
    ASSERT_EQ(QGpCreatePen1(0xFFFFFFFF, 1, UnitWorld, &pen), Ok);
    ASSERT_EQ(QGpCreatePath(FillModeAlternate, &path), Ok);
    const GpPointF pts[] = {{10, 10}, {80, 10}, {10, 80}};
    ASSERT_EQ(QGpAddPathLine2(path, pts, 3), Ok);
    if (c.close) {
      ASSERT_EQ(QGpClosePathFigure(path), Ok);
    }
    ASSERT_EQ(QGpXorDrawPath(canvas.graphics(), pen, path), Ok);
    EXPECT_NE(canvas.at(45, 10), 0xFFFFFFFFu);  // first edge
    EXPECT_EQ(canvas.at(10, 45) != 0xFFFFFFFF, c.edgeInked);
    EXPECT_EQ(canvas.at(30, 30), 0xFFFFFFFFu);  // inside stays
  }
}

TEST(XorFeedback, PathFillUsesTheAlternateRule) {
  Tools tools;
  Canvas canvas(80, 80);
  ASSERT_EQ(QGpSetPageUnit(canvas.graphics(), UnitPixel), Ok);
  ASSERT_EQ(QGpXorFillPath(canvas.graphics(), tools.brush, tools.square), Ok);
  EXPECT_EQ(canvas.at(10, 10), 0xFFFF00FFu);  // between the squares
  EXPECT_EQ(canvas.at(30, 30), 0xFFFFFFFFu);  // the hole
  EXPECT_EQ(canvas.at(70, 70), 0xFFFFFFFFu);  // outside
}

}  // namespace
