#include <gtest/gtest.h>

#include <map>

#include "shell/controls/border_picker.h"
#include "shell/controls/border_samples.h"
#include "shell/controls/tests/recording_canvas.h"

namespace shell {
namespace {

using testing::RecordingCanvas;

// Records the segments drawn with each pen.
class RecordingPens final : public PenCanvas {
 public:
  struct Segment {
    POINT from, to;
    int width;
    COLORREF color;
  };
  int saveState() override { return ++m_saves; }
  bool restoreState(int) override { return true; }
  PenHandle createPen(int, int width, COLORREF color) override {
    m_pens[++m_next] = {width, color};
    return m_next;
  }
  PenHandle selectPen(PenHandle pen) override {
    const PenHandle old = m_current;
    m_current = pen;
    return old;
  }
  void deletePen(PenHandle pen) override { m_pens.erase(pen); }
  COLORREF currentPenColor() override { return m_pens.count(m_current) ? m_pens[m_current].second : 0; }
  POINT currentPosition() override { return m_at; }
  bool moveTo(int x, int y) override {
    m_at = POINT{x, y};
    return true;
  }
  bool lineTo(int x, int y) override {
    segments.push_back({m_at, POINT{x, y}, m_pens[m_current].first, m_pens[m_current].second});
    m_at = POINT{x, y};
    return true;
  }
  std::vector<Segment> segments;

 private:
  std::map<PenHandle, std::pair<int, COLORREF>> m_pens;
  PenHandle m_next = 0, m_current = 0;
  POINT m_at{0, 0};
  int m_saves = 0;
};

struct LineCall {
  int style, length, thickness, y, x;
  TColor color;
};

class BorderSamples : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDrawBorderLine([this](int style, ControlCanvas&, TColor color, int length, int thickness, int y, int x) {
      lines.push_back({style, length, thickness, y, x, color});
    });
  }
  void TearDown() override { SetDrawBorderLine(nullptr); }
  std::vector<LineCall> lines;
};

TEST_F(BorderSamples, WidthPositionsAndDefaults) {
  struct Case {
    int style, width, position;
  } cases[] = {{19, 2, 0}, {1, 8, 8}, {7, 4, 3}, {9, 4, 0}, {18, 4, 1}, {20, 6, 0}, {0, 5, -1}};
  for (const Case& c : cases) EXPECT_EQ(WidthPosition(c.style, c.width), c.position) << c.style;
  struct Default {
    int style, thickness;
  } defaults[] = {{19, 6}, {2, 1}, {9, 6}, {11, 8}, {12, 8}, {14, 12}, {18, 4}, {20, 4}, {21, 8}, {23, 1}, {0, 0}};
  for (const Default& d : defaults) EXPECT_EQ(DefaultSampleThickness(d.style), d.thickness) << d.style;
}

TEST_F(BorderSamples, StyleSampleLinesAndFrames) {
  RecordingCanvas canvas;
  DrawStyleSample(19, canvas, RECT{0, 0, 100, 20}, true, 1);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].thickness, 6);
  EXPECT_EQ(lines[0].x, 11);
  EXPECT_EQ(lines[0].length, 78);
  EXPECT_EQ(lines[0].y, 7);
  ASSERT_EQ(canvas.count("frame"), 2);
  EXPECT_EQ(canvas.calls[1].color, clHighlight);
  EXPECT_EQ(canvas.calls[2].color, clBlack);
  lines.clear();
  DrawStyleSample(24, canvas, RECT{0, 10, 100, 30}, false, 0);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].style, 24);
  EXPECT_EQ(lines[0].y, 14);
  EXPECT_EQ(lines[1].style, 23);
  EXPECT_EQ(lines[1].y, 22);
}

TEST_F(BorderSamples, WidthSampleDrawsNothingForAWidthTheStyleLacks) {
  RecordingCanvas canvas;
  SampleImages images{20, [](ControlCanvas& c, int x, int y, int) { c.fillRect(RECT{x, y, x + 20, y + 8}, clRed); }};
  DrawWidthSample(images, canvas, RECT{0, 0, 120, 20}, 40, 1, false, 1, 3, clRed, 19);
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(canvas.calls[1].rect.top, 4);  // the image, framed layout
  EXPECT_EQ(canvas.calls[2].text, u"pt");
  EXPECT_EQ(canvas.calls[2].rect.left, 26);
  EXPECT_EQ(canvas.calls.back().color, clBlack);  // selected: mask and colour share bit 1
  DrawWidthSample(images, canvas, RECT{0, 0, 120, 20}, 40, 2, true, 1, 2, clRed, 19);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].thickness, 6);
  EXPECT_EQ(lines[0].length, 62);
  EXPECT_EQ(lines[0].x, 40);
  EXPECT_EQ(lines[0].color, clRed);
}

TEST(BorderPicker, AllNoneShowsOnlyMarksAndTexts) {
  TBorderPicker picker;
  picker.SetStatus(dsComplex);
  RecordingCanvas canvas;
  RecordingPens pens;
  picker.Paint(canvas, pens);
  EXPECT_TRUE(pens.segments.empty());
  EXPECT_EQ(canvas.count("text"), 4);
  EXPECT_EQ(canvas.count("fill"), 1);
  for (const auto& call : canvas.calls) {
    if (call.kind == "line") EXPECT_EQ(call.color, 0x949494u);
  }
}

TEST(BorderPicker, InsideVerticalDashThin) {
  TBorderPicker picker;
  picker.SetStatus(dsComplex);
  picker.Borders()[InsideVertical].SetLineStyle(lsDash);
  RecordingCanvas canvas;
  RecordingPens pens;
  picker.Paint(canvas, pens);
  ASSERT_FALSE(pens.segments.empty());
  // From the top midpoint (75, 9) to the bottom midpoint (75, 89): 3 on, 1 off.
  EXPECT_EQ(pens.segments.front().from.y, 9);
  int y = 9;
  for (const auto& s : pens.segments) {
    EXPECT_EQ(s.width, 1);
    EXPECT_EQ(s.from.x, 75);
    EXPECT_EQ(s.to.x, 75);
    EXPECT_EQ(s.from.y, y);
    EXPECT_EQ(s.to.y, std::min(y + 3, 89));
    y += 4;
  }
  EXPECT_EQ(pens.segments.size(), 20u);
}

TEST(BorderPicker, InsideHorizontalUnderHoriChangesNothingOnScreen) {
  TBorderPicker picker;
  picker.SetStatus(dsHori);
  RecordingCanvas before, after;
  RecordingPens pensBefore, pensAfter;
  picker.Paint(before, pensBefore);
  picker.Borders()[InsideHorizontal].SetLineStyle(lsContinuous);
  picker.Paint(after, pensAfter);
  EXPECT_EQ(before.calls.size(), after.calls.size());
  EXPECT_EQ(pensBefore.segments.size(), pensAfter.segments.size());
}

TEST(BorderPicker, IndexedColourAndWeights) {
  TBorderPicker picker;
  picker.OnGetIndexedColor = [](int index, TColor& color) {
    if (index == 5) color = clRed;
  };
  TBorder& top = picker.Borders()[EdgeTop];
  top.SetLineStyle(lsContinuous);
  top.SetColorIndex(5);
  top.SetWeight(bwThick);
  RecordingCanvas canvas;
  RecordingPens pens;
  picker.Paint(canvas, pens);
  ASSERT_EQ(pens.segments.size(), 1u);
  EXPECT_EQ(pens.segments[0].color, 0x0000FFu);
  EXPECT_EQ(pens.segments[0].width, 3);
  EXPECT_EQ(pens.segments[0].from.x, 10);
  EXPECT_EQ(pens.segments[0].to.x, 140);
}

TEST(BorderPicker, AssigningAllBordersNotifiesOnce) {
  TBorderPicker picker;
  int changes = 0;
  picker.OnBordersChanged = [&] { ++changes; };
  TBorders other;
  for (int i = 0; i < 8; ++i) other[i].SetLineStyle(lsDot);
  picker.SetBorders(other);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(picker.Borders()[3].BorderEquals(other[3]));
  picker.Borders()[0].SetWeight(bwMedium);
  EXPECT_EQ(changes, 2);
  picker.Borders()[0].SetWeight(bwMedium);  // same value: no notice
  EXPECT_EQ(changes, 2);
}

TEST(BorderPicker, HitZonesFollowTheDrawnPreview) {
  struct Case {
    int width, height;
    TDrawStatus status;
    int x, y, expected;
  } cases[] = {
      {150, 98, dsSingle, -5, 40, -1},            // outside the control
      {150, 98, dsSingle, 70, 5, EdgeTop},
      {150, 98, dsSingle, 70, 95, EdgeBottom},
      {150, 98, dsSingle, 5, 40, EdgeLeft},
      {150, 98, dsSingle, 145, 40, EdgeRight},
      {150, 98, dsSingle, 30, 20, DiagonalDown},   // top-left quarter
      {150, 98, dsSingle, 120, 20, DiagonalUp},
      {150, 98, dsComplex, 78, 30, InsideVertical},
      {150, 98, dsComplex, 30, 52, InsideHorizontal},
      {150, 98, dsHori, 30, 52, DiagonalUp},       // no horizontal band
      {300, 200, dsSingle, 250, 150, DiagonalDown},  // resized: bottom-right quarter
      {300, 200, dsSingle, 295, 100, EdgeRight},
      {300, 200, dsComplex, 150, 20, InsideVertical},
      {300, 200, dsComplex, 100, 20, DiagonalUp},  // top-right quarter of the top-left cell
  };
  for (const Case& c : cases) {
    TBorderPicker picker;
    picker.SetBounds(c.width, c.height);
    picker.SetStatus(c.status);
    picker.MouseDown(c.x, c.y);
    EXPECT_EQ(picker.HitBorder, c.expected) << c.width << " " << c.x << "," << c.y;
  }
}

}  // namespace
}  // namespace shell
