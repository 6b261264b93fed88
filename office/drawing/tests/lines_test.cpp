#include <gtest/gtest.h>

#include <cmath>

#include "office/drawing/tests/drawing_test_support.h"

namespace {

using drawing_test::Canvas;
using drawing_test::Recorder;
using drawing_test::Started;

class LinesTest : public Started {};

TEST_F(LinesTest, DrawLineAnswersByStyle) {
  Canvas canvas(40, 40, 1.0f);
  const struct {
    int style;
    HRESULT hr;
    size_t lines;
  } cases[] = {{0, S_FALSE, 0}, {18, E_NOTIMPL, 0}, {24, E_NOTIMPL, 0}, {25, E_INVALIDARG, 0},
               {-1, E_INVALIDARG, 0}, {1, S_OK, 1},  {17, S_OK, 1}};
  for (const auto& c : cases) {
    Recorder rec;
    EXPECT_EQ(GdiDrawLineI(canvas.graphics(), c.style, 0xFF000000, 3, 2, 10, 30, 10), c.hr) << c.style;
    EXPECT_EQ(rec.of("line").size(), c.lines) << c.style;
    EXPECT_EQ(rec.of("pen").size(), c.lines) << c.style;
  }
}

TEST_F(LinesTest, DrawLineSetsDashStylesAndCompoundRows) {
  Canvas canvas(40, 40, 1.0f);
  const float third = 1.0f / 3, twoThirds = 2.0f / 3;
  const struct {
    int style;
    int dash;
    std::vector<double> compound;
  } cases[] = {
      {1, 0, {}},
      {2, 2, {}},
      {6, 4, {}},
      {7, 0, {0, third, twoThirds, 1}},
      {8, 0, {0, 0.2f, 0.4f, 0.6f, 0.8f, 1}},
      {9, 0, {0, 0.2f, 0.4f, 1}},
      {17, 0, {0, 0.1f, 0.4f, 0.6f, 0.9f, 1}},
  };
  for (const auto& c : cases) {
    Recorder rec;
    EXPECT_EQ(GdiDrawLineI(canvas.graphics(), c.style, 0xFF000000, 9, 0, 20, 40, 20), S_OK);
    const auto dash = rec.of("dash-style");
    if (c.dash) {
      ASSERT_EQ(dash.size(), 1u) << c.style;
      EXPECT_EQ(dash[0][0], c.dash);
    } else {
      EXPECT_TRUE(dash.empty()) << c.style;
    }
    const auto compound = rec.of("compound");
    if (c.compound.empty()) {
      EXPECT_TRUE(compound.empty()) << c.style;
    } else {
      ASSERT_EQ(compound.size(), 1u) << c.style;
      EXPECT_EQ(compound[0], c.compound) << c.style;
    }
  }
}

TEST_F(LinesTest, DoubleLineLeavesAGapAcrossItsWidth) {
  Canvas canvas(40, 40, 1.0f);
  // 18 points at 96 dpi: 24 pixels wide, split into thirds of 8.
  // The canvas is in points: y 20 is pixel 26.7, the pen spans 14.7 to 38.7.
  ASSERT_EQ(GdiDrawLineI(canvas.graphics(), 7, 0xFF000000, 18, 0, 20, 40, 20), S_OK);
  EXPECT_EQ(canvas.at(20, 18), 0xFF000000u);
  EXPECT_EQ(canvas.at(20, 26), 0xFFFFFFFFu);
  EXPECT_EQ(canvas.at(20, 34), 0xFF000000u);
}

TEST_F(LinesTest, CreatePenAnswersByStyleAndDraws) {
  GdiPen* pen = nullptr;
  EXPECT_EQ(GdiCreatePen(0, 0xFF000000, 1, &pen), E_NOTIMPL);
  EXPECT_EQ(GdiCreatePen(20, 0xFF000000, 1, &pen), E_NOTIMPL);
  EXPECT_EQ(GdiCreatePen(25, 0xFF000000, 1, &pen), E_INVALIDARG);
  EXPECT_EQ(GdiCreatePen(-1, 0xFF000000, 1, &pen), E_INVALIDARG);
  EXPECT_EQ(GdiCreatePen(1, 0xFF000000, 1, nullptr), E_POINTER);
  EXPECT_EQ(pen, nullptr);
  ASSERT_EQ(GdiCreatePen(1, 0xFFFF0000, 3, &pen), S_OK);
  ASSERT_NE(pen, nullptr);
  void* other = &pen;
  EXPECT_EQ(pen->QueryInterface(IID_IUnknown, &other), E_NOTIMPL);
  Canvas canvas(20, 20, 1.0f);
  EXPECT_EQ(pen->DrawLine(canvas.graphics(), 0, 10, 20, 10), S_OK);
  EXPECT_EQ(canvas.at(13, 13), 0xFFFF0000u);  // points to pixels
  EXPECT_EQ(pen->AddRef(), 2u);
  EXPECT_EQ(pen->Release(), 1u);
  EXPECT_EQ(pen->Release(), 0u);
}

// u = 0.75 at 96 dpi and page scale 1.
TEST_F(LinesTest, StraightUnderlinesSnapThePenToPixels) {
  Canvas canvas(300, 100, 1.0f);
  const struct {
    int style, thickness;
    double pen;
    std::vector<double> ys;
  } cases[] = {
      {1, 1, 0.75, {50}},  {1, 2, 2.25, {51}},    {2, 2, 2.25, {51}}, {6, 1, 1.5, {50}},
      {3, 2, 2.25, {50, 56}}, {7, 1, 0.75, {50}}, {55, 1, 1.5, {50}},
  };
  for (const auto& c : cases) {
    Recorder rec;
    EXPECT_EQ(GdiDrawUnderLineI(canvas.graphics(), c.style, 0xFF000000, c.thickness, 10, 200, 50), S_OK);
    const auto pens = rec.of("pen");
    ASSERT_EQ(pens.size(), 1u) << c.style;
    EXPECT_FLOAT_EQ(pens[0][1], c.pen) << c.style;
    const auto lines = rec.of("line");
    ASSERT_EQ(lines.size(), c.ys.size()) << c.style;
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i], (std::vector<double>{10, c.ys[i], 200, c.ys[i]})) << c.style;
    }
  }
}

TEST_F(LinesTest, DashedUnderlinesSetTheirDashArrays) {
  Canvas canvas(300, 100, 1.0f);
  const struct {
    int style;
    std::vector<double> dashes;
  } cases[] = {{4, {2, 2}}, {7, {10, 5}}, {10, {8, 3, 2, 3, 2, 3}}, {26, {4, 1, 1, 1, 1, 1}}, {1, {}}};
  for (const auto& c : cases) {
    Recorder rec;
    GdiDrawUnderLineI(canvas.graphics(), c.style, 0xFF000000, 1, 10, 200, 50);
    const auto dashes = rec.of("dash-array");
    if (c.dashes.empty()) {
      EXPECT_TRUE(dashes.empty());
    } else {
      ASSERT_EQ(dashes.size(), 1u) << c.style;
      EXPECT_EQ(dashes[0], c.dashes) << c.style;
    }
  }
}

TEST_F(LinesTest, UndrawnUnderlineStylesAnswerOk) {
  Canvas canvas(300, 100, 1.0f);
  for (int style : {0, 5, 8, 12, 127, 128, 200, -1}) {
    Recorder rec;
    EXPECT_EQ(GdiDrawUnderLineI(canvas.graphics(), style, 0xFF000000, 1, 10, 200, 50), S_OK) << style;
    EXPECT_TRUE(rec.of("pen").empty()) << style;
  }
  EXPECT_EQ(GdiDrawUnderLineI(nullptr, 1, 0xFF000000, 1, 10, 200, 50), S_OK);
}

TEST_F(LinesTest, WavyUnderlinePointsFollowThePeriod) {
  Canvas canvas(300, 100, 1.0f);
  Recorder rec;
  ASSERT_EQ(GdiDrawUnderLineI(canvas.graphics(), 11, 0xFF000000, 1, 100, 200, 50), S_OK);
  const auto curves = rec.of("curve");
  ASSERT_EQ(curves.size(), 1u);
  // H = 2u = 1.5: trunc(51.5) = 51.
  EXPECT_EQ(curves[0], (std::vector<double>{53, 51, 106, 50, 159, 51, 212, 50}));
  // The clip keeps the wave between 100 and 200.
  bool inkOutside = false, inkInside = false;
  // In pixels: x from 133.3 to 266.7, y about 66.7.
  for (int y = 60; y < 75; ++y) {
    for (int x = 0; x < 132; ++x) inkOutside |= canvas.at(x, y) != 0xFFFFFFFFu;
    for (int x = 268; x < 300; ++x) inkOutside |= canvas.at(x, y) != 0xFFFFFFFFu;
    for (int x = 135; x < 265; ++x) inkInside |= canvas.at(x, y) != 0xFFFFFFFFu;
  }
  EXPECT_TRUE(inkInside);
  EXPECT_FALSE(inkOutside);
}

TEST_F(LinesTest, WavyDoubleDrawsTwoCurvesOneHeightApart) {
  Canvas canvas(300, 100, 1.0f);
  Recorder rec;
  ASSERT_EQ(GdiDrawUnderLineI(canvas.graphics(), 43, 0xFF000000, 1, 100, 200, 50), S_OK);
  const auto curves = rec.of("curve");
  ASSERT_EQ(curves.size(), 2u);
  ASSERT_EQ(curves[0].size(), curves[1].size());
  // H = 2u = 1.5, period trunc(3) = 3.
  EXPECT_EQ(curves[0][2] - curves[0][0], 3);
  for (size_t i = 1; i < curves[0].size(); i += 2) EXPECT_EQ(curves[1][i], std::trunc(curves[0][i] + 1.5));
}

TEST_F(LinesTest, WaveAtALargeVerticalScaleKeepsAPeriodOfAPixel) {
  Canvas canvas(300, 100, 1.0f);
  ASSERT_EQ(QGpScaleWorldTransform(canvas.graphics(), 1, 20, MatrixOrderPrepend), Ok);
  Recorder rec;
  ASSERT_EQ(GdiDrawUnderLineI(canvas.graphics(), 11, 0xFF000000, 1, 100, 120, 2), S_OK);
  const auto curves = rec.of("curve");
  ASSERT_EQ(curves.size(), 1u);
  ASSERT_GE(curves[0].size(), 4u);
  const double period = curves[0][2] - curves[0][0];
  EXPECT_GE(period, 1.0);
  EXPECT_GE(period, 0.75 / 20);
}

}  // namespace
