#include <gtest/gtest.h>

#include <vector>

#include "graphics/qgdi.h"
#include "writer/layout/balloon_area.h"

namespace vynlayout {
namespace {

class FakeContent final : public IQBalloonContent {
 public:
  FakeContent(int shown, int full = -1) : height(shown), fullHeight(full < 0 ? shown : full) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references); }
  ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--references); }
  HRESULT STDMETHODCALLTYPE SetWidth(int w) override {
    width = w;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetState(int state[4]) override {
    state[0] = width;
    state[1] = height;
    state[2] = fullHeight;
    state[3] = selected;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE PassValue(void*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Paint(void*, int, int, int, int, void*) override {
    ++paints;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE PassCall() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Shrink(int amount, int* done) override {
    asked.push_back(amount);
    *done = give ? amount : 0;
    height -= *done;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE HitTest(int, int, int) override { return 7; }
  HRESULT STDMETHODCALLTYPE HitTest2(int, int, int) override { return 8; }
  HRESULT STDMETHODCALLTYPE CheckHit(int, int, int) override { return checkAnswer; }

  LONG references = 1;
  int width = 0;
  int height;
  int fullHeight;
  int selected = 0;
  int paints = 0;
  bool give = false;
  HRESULT checkAnswer = 1;
  std::vector<int> asked;
};

// Records where it is asked to paint each balloon.
class RecordingPainter final : public IQBalloonPainter {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references); }
  ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--references); }
  HRESULT STDMETHODCALLTYPE SetWidth(const BalloonRecord*, int) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetState(const BalloonRecord*, int*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE PassValue(const BalloonRecord*, void*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE PaintBalloon(void*, const BalloonRecord* record, int, int, int x, int y, void*) override {
    boxes.push_back({x, y});
    contents.push_back(record->content);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE PassCall(const BalloonRecord*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Shrink(const BalloonRecord*, int, int*) override { return S_OK; }
  LONG references = 1;
  std::vector<std::pair<int, int>> boxes;
  std::vector<IQBalloonContent*> contents;
};

constexpr int kRecordingKind = 5;

struct BalloonAreaTest : ::testing::Test {
  void SetUp() override {
    ASSERT_EQ(createBalloonArea(&area), S_OK);
    IQBalloonPainterRegistry* registry = nullptr;
    ASSERT_EQ(area->QueryInterface(IID_IQBalloonPainterRegistry, reinterpret_cast<void**>(&registry)), S_OK);
    ASSERT_EQ(registry->SetPainter(kRecordingKind, &painter), S_OK);
    EXPECT_EQ(registry->SetPainter(1, nullptr), E_INVALIDARG);
    registry->Release();
  }
  void TearDown() override {
    area->Release();
    EXPECT_EQ(painter.references, 1);
  }
  void add(FakeContent* content, int anchorY, int kind = kRecordingKind, int marker = 1, DWORD flags = 0,
           int anchorX = 50) {
    const BalloonRecord record = {kind, marker, anchorX, anchorY, 0xFF0000FF, 0, content, flags};
    ASSERT_EQ(area->AddBalloon(&record), S_OK);
  }
  void draw(int columnHeight, void* graphics = nullptr, BalloonRect column = {1000, 0, 1200, 0}) {
    column.height = columnHeight;
    ASSERT_EQ(area->DrawBalloons(0, 0, graphics, column, {0, 0, 3000, columnHeight}, nullptr), S_OK);
  }
  IQBalloonArea* area = nullptr;
  RecordingPainter painter;
};

TEST_F(BalloonAreaTest, BalloonsBelowEachOtherKeepTheirSpacing) {
  FakeContent first(500), second(500);
  add(&second, 1100);
  add(&first, 1000);  // anchors are sorted
  draw(10000);
  ASSERT_EQ(painter.boxes.size(), 2u);
  EXPECT_EQ(painter.contents[0], &first);
  EXPECT_EQ(painter.boxes[0], (std::pair<int, int>{1100, 720}));  // anchor − 280
  EXPECT_EQ(painter.boxes[1], (std::pair<int, int>{1100, 720 + 500 + 40}));
  EXPECT_EQ(first.width, 1000);  // column width − 200
  area->ClearBalloons();  // the contents die with this test
}

TEST_F(BalloonAreaTest, ABalloonNearTheTopStartsBelowTheColumnTop) {
  FakeContent only(300);
  add(&only, 100);
  draw(5000, nullptr, {1000, 400, 1200, 0});
  ASSERT_EQ(painter.boxes.size(), 1u);
  EXPECT_EQ(painter.boxes[0].second, 400 + 20);
  area->ClearBalloons();  // the contents die with this test
}

TEST_F(BalloonAreaTest, ATooShortColumnSqueezesInPassesWithFallingLimits) {
  FakeContent balloons[4] = {FakeContent(3000), FakeContent(3000), FakeContent(3000), FakeContent(3000)};
  for (int n = 0; n < 4; ++n) add(&balloons[n], 100 + n);
  draw(6000);
  // The contents give nothing: every pass asks each balloon for
  // height − limit (the rest being larger).
  for (auto& content : balloons) {
    ASSERT_EQ(content.asked.size(), 4u);
    std::vector<int> limits;
    for (int amount : content.asked) limits.push_back(3000 - amount);
    EXPECT_EQ(limits, (std::vector<int>{1252, 939, 626, 313}));
  }
  area->ClearBalloons();  // the contents die with this test
}

TEST_F(BalloonAreaTest, SqueezingStopsWhenTheBalloonsFit) {
  FakeContent tall(4000), small(200);
  tall.give = true;
  add(&tall, 100);
  add(&small, 200);
  draw(3000);
  ASSERT_EQ(tall.asked.size(), 1u);
  EXPECT_TRUE(small.asked.empty());
  // The boxes fit the column after one shrink.
  ASSERT_EQ(painter.boxes.size(), 2u);
  EXPECT_LE(painter.boxes[1].second + 200 + 40, 3000);
  area->ClearBalloons();  // the contents die with this test
}

TEST_F(BalloonAreaTest, RecordsWithoutContentKeepThePairing) {
  FakeContent later(300);
  add(nullptr, 100);
  add(&later, 900);
  draw(10000);
  ASSERT_EQ(painter.contents.size(), 1u);
  EXPECT_EQ(painter.contents[0], &later);
  EXPECT_EQ(painter.boxes[0].second, 620);
  EXPECT_EQ(area->HitBalloon(1150, 700, 0), 7);
  EXPECT_EQ(area->HitBalloon2(1150, 700, 0), 8);
  EXPECT_EQ(area->HitBalloon(10, 10, 0), 1);
  EXPECT_EQ(area->CheckBalloons(0, 0, 0), 1);
  later.checkAnswer = 0;
  EXPECT_EQ(area->CheckBalloons(0, 0, 0), 0);
  area->ClearBalloons();  // the contents die with this test
}

TEST_F(BalloonAreaTest, NoContentsNoPainting) {
  add(nullptr, 100);
  draw(10);
  EXPECT_TRUE(painter.boxes.empty());
  EXPECT_EQ(area->HitBalloon(1150, 100, 0), 1);
}

TEST_F(BalloonAreaTest, ClearingReleasesTheContents) {
  FakeContent content(100);
  add(&content, 100);
  EXPECT_EQ(content.references, 2);
  area->ClearBalloons();
  EXPECT_EQ(content.references, 1);
  draw(1000);
  EXPECT_TRUE(painter.boxes.empty());
}

// The default painter on a 3000 × 2000 pixel bitmap, one unit a pixel.
struct DefaultPainting : BalloonAreaTest {
  void SetUp() override {
    BalloonAreaTest::SetUp();
    ASSERT_EQ(QGpCreateBitmapFromScan0(3000, 2000, 0, PixelFormat32bppARGB, nullptr, &bitmap), Ok);
    ASSERT_EQ(QGpGetImageGraphicsContext(bitmap, &graphics), Ok);
  }
  void TearDown() override {
    QGpDeleteGraphics(graphics);
    QGpDisposeImage(bitmap);
    BalloonAreaTest::TearDown();
  }
  ARGB pixel(int x, int y) {
    ARGB value = 0;
    QGpBitmapGetPixel(bitmap, x, y, &value);
    return value;
  }
  QGpImage* bitmap = nullptr;
  QGpGraphics* graphics = nullptr;
};

TEST_F(DefaultPainting, OverflowMarkerOnlyWhenContentIsCut) {
  struct {
    int shown, full;
    ARGB inMarker;
  } const rows[] = {{600, 600, 0xFFFFD5D5}, {600, 900, 0xFFFFFFFF}};
  for (const auto& row : rows) {
    FakeContent content(row.shown, row.full);
    area->ClearBalloons();
    add(&content, 1000, 0);
    draw(2000, graphics);
    // Box at (1100, 720), width 1000: the marker box starts at
    // (1100 + 1000 − 420, 720 + 600 − 160).
    EXPECT_EQ(pixel(1680 + 50, 1160 + 60), row.inMarker) << row.full;
    EXPECT_EQ(pixel(1300, 900), 0xFFFFD5D5u);  // the body
    EXPECT_EQ(content.paints, 1);
    area->ClearBalloons();
  }
}

TEST_F(DefaultPainting, MarkerKindZeroAndFlagBitZeroDrawNeitherMarkerNorLastSegment) {
  struct {
    int marker;
    DWORD flags;
    bool markerDrawn, lastSegmentDrawn;
  } const rows[] = {{0, 1, false, false}, {1, 0, true, true}};
  for (const auto& row : rows) {
    QGpGraphicsClear(graphics, 0);
    FakeContent content(400);
    area->ClearBalloons();
    // Anchor at (400, 1000), left of the balloon: the connector runs from
    // the balloon's left edge to x = 800 at the anchor's height, then to
    // the anchor.
    add(&content, 1000, 0, row.marker, row.flags, 400);
    draw(2000, graphics);
    EXPECT_EQ(pixel(400, 1000 + 5) == 0xFFFF0000u, row.markerDrawn) << row.marker;
    EXPECT_EQ((pixel(770, 1000) >> 24) != 0, row.lastSegmentDrawn) << row.flags;
    area->ClearBalloons();
  }
}

}  // namespace
}  // namespace vynlayout
