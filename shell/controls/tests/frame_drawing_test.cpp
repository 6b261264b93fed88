#include "shell/controls/frame_drawing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shell {
namespace {

// Records the drawing as "L x,y" (line) and "M x,y" (move).
class RecordingCanvas final : public PenCanvas {
 public:
  int saveState() override { return ++saves; }
  bool restoreState(int) override { return restoreAnswer; }
  PenHandle createPen(int, int, COLORREF color) override {
    ++created;
    colors.push_back(color);
    return colors.size();
  }
  PenHandle selectPen(PenHandle pen) override {
    PenHandle old = selected;
    selected = pen;
    return old;
  }
  void deletePen(PenHandle) override { ++deleted; }
  COLORREF currentPenColor() override { return selected ? colors[selected - 1] : 0; }
  POINT currentPosition() override { return at; }
  bool moveTo(int x, int y) override {
    at = {x, y};
    log.push_back("M " + std::to_string(x) + "," + std::to_string(y));
    return true;
  }
  bool lineTo(int x, int y) override {
    at = {x, y};
    log.push_back("L " + std::to_string(x) + "," + std::to_string(y));
    return true;
  }
  std::vector<std::string> log;
  std::vector<COLORREF> colors;
  PenHandle selected = 0;
  POINT at{0, 0};
  int saves = 0, created = 0, deleted = 0;
  bool restoreAnswer = true;
};

TEST(FrameDrawing, PatternLine) {
  struct Case {
    int x, y, style, lastIndex;
    std::vector<int> pattern;
    std::vector<std::string> expected;
  } cases[] = {
      {10, 0, 0, 1, {3, 2}, {"L 3,0", "M 5,0", "L 8,0", "M 10,0", "M 10,0"}},
      {10, 0, 0x10, 1, {3, 2}, {"M 3,0", "L 5,0", "M 8,0", "L 10,0", "M 10,0"}},
      {0, 6, 1, 1, {3, 2}, {"M 0,2", "L 0,5", "M 0,6", "M 0,6"}},
      {4, 0, 0, -1, {}, {"L 4,0"}},
      {0, 0, 0, 1, {3, 2}, {}},
      {5, 0, 0, 1, {0, 0}, {"L 5,0", "M 5,0"}},
  };
  for (const Case& c : cases) {
    RecordingCanvas canvas;
    canvas.selected = canvas.createPen(0, 1, 0x123456);
    canvas.created = 0;
    DrawPatternLine(canvas, c.x, c.y, c.style, c.lastIndex, c.pattern.data(), 1);
    EXPECT_EQ(canvas.log, c.expected) << c.x << "," << c.y;
    EXPECT_EQ(canvas.created, canvas.deleted);
    EXPECT_EQ(canvas.selected, 1u);
    if (canvas.created) {
      EXPECT_EQ(canvas.colors.back(), 0x123456u);
    }
  }
}

TEST(FrameDrawing, RestoreDeletesThePenWhateverTheRestoreAnswers) {
  for (bool answer : {true, false}) {
    RecordingCanvas canvas;
    canvas.restoreAnswer = answer;
    PenHandle pen = 0;
    int saved = 0;
    SaveDCSelectPen(canvas, 0, 1, 0xFF, pen, saved);
    EXPECT_EQ(GetPenColor(canvas), 0xFFu);
    EXPECT_EQ(RestoreDCDeletePen(canvas, saved, pen), answer);
    EXPECT_EQ(canvas.deleted, 1);
  }
}

class RecordingPainter final : public FramePainter {
 public:
  void drawSunkenEdge(const RECT&, UINT flags) override { edgeFlags = flags; }
  void drawFrameControl(const RECT& rect, UINT kind, UINT state) override {
    controls.push_back({rect, kind, state});
  }
  struct Control {
    RECT rect;
    UINT kind, state;
  };
  std::vector<Control> controls;
  UINT edgeFlags = 0;
};

TEST(FrameDrawing, ButtonWidths) {
  struct Case {
    int code, width, height, expected;
  } cases[] = {{1, -1, 20, 18}, {2, -1, 20, 18}, {6, -1, 20, 20}, {8, -1, 17, 17}, {0, 30, 20, 0}, {1, 12, 20, 12}};
  for (const Case& c : cases) EXPECT_EQ(FrameButtonWidth(c.code, c.width, c.height), c.expected) << c.code;
}

TEST(FrameDrawing, FrameButtonParts) {
  RecordingPainter painter;
  RECT client{0, 0, 100, 24}, first{}, second{};
  ASSERT_TRUE(DrawFrameButton(painter, 1, 0x2000 | 2, -1, &second, &first, client));
  EXPECT_EQ(first.left, 98 - 18);
  EXPECT_EQ(client.right, 80);
  EXPECT_EQ(client.left, 2);
  ASSERT_EQ(painter.controls.size(), 1u);
  // A pressed button draws pushed.
  EXPECT_EQ(painter.controls[0].state, 5u | kFramePushed);

  RecordingPainter pair;
  client = {0, 0, 60, 24};
  ASSERT_TRUE(DrawFrameButton(pair, 6, 0x2000 | 0x31, 16, &second, &first, client));
  EXPECT_EQ(first.bottom, second.top);
  EXPECT_EQ(first.top, 2);
  EXPECT_EQ(second.bottom, 22);
  EXPECT_EQ(pair.controls[0].state, 0u | kFrameHot);
  EXPECT_EQ(pair.controls[1].state, 1u | kFrameInactive);

  RecordingPainter none;
  client = {0, 0, 60, 24};
  first = {1, 1, 1, 1};
  ASSERT_TRUE(DrawFrameButton(none, 0, 0x2000, 16, &second, &first, client));
  EXPECT_EQ(first.right, 0);
  EXPECT_EQ(client.right, 58);
  EXPECT_TRUE(none.controls.empty());
  EXPECT_FALSE(DrawFrameButton(none, 9, 0, 16, &second, &first, client));
}

}  // namespace
}  // namespace shell

#include "platform/gdi/gdi.h"

namespace shell {
namespace {

TEST(FrameDrawing, PatternLineOnADeviceContext) {
  HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_NE(dc, nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 16, 5);
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  RECT all{0, 0, 16, 5};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  GdiPenCanvas canvas(dc);
  PenHandle pen = 0;
  int saved = 0;
  SaveDCSelectPen(canvas, 0, 1, 0x0000FF, pen, saved);
  EXPECT_EQ(GetPenColor(canvas), 0x0000FFu);
  canvas.moveTo(0, 2);
  const int pattern[] = {3, 2};
  EXPECT_TRUE(DrawPatternLine(canvas, 10, 2, 0, 1, pattern, 1));
  EXPECT_EQ(canvas.currentPosition().x, 10);
  struct Case {
    int x;
    bool drawn;
  } cases[] = {{1, true}, {4, false}, {6, true}, {9, false}, {12, false}};
  for (const Case& c : cases) EXPECT_EQ(GetPixel(dc, c.x, 2) == 0x0000FF, c.drawn) << c.x;
  EXPECT_TRUE(RestoreDCDeletePen(canvas, saved, pen));
  SelectObject(dc, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

}  // namespace
}  // namespace shell
