#include "writer/core/view/view_geometry.h"

#include <gtest/gtest.h>

#include "writer/core/view/tests/view_test_fakes.h"

namespace vyn::view {
namespace {

using testing::FakePageInfo;
using testing::FakeShellView;

class ViewGeometryTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(ViewGeometry::Create(&shell, &pages, &geometry), S_OK); }
  void TearDown() override {
    if (geometry) geometry->Release();
  }
  FakeShellView shell;
  FakePageInfo pages;
  ViewGeometry* geometry = nullptr;
};

TEST_F(ViewGeometryTest, ZoomKeepsToTenThroughFiveHundredPercent) {
  struct Case {
    LONG percent;
    HRESULT result;
    LONG after;
  };
  const Case cases[] = {{9, S_FALSE, 100}, {501, S_FALSE, 100}, {10, S_OK, 10},
                        {500, S_OK, 500},  {75, S_OK, 75},      {33, S_OK, 33}};
  // A document larger than any visible part, so that no scroll position moves.
  pages.width = 10000000;
  pages.height = 10000000;
  for (const Case& c : cases) {
    ASSERT_EQ(geometry->SetZoom(100), S_OK);
    const int invalidations = shell.wholeInvalidations;
    EXPECT_EQ(geometry->SetZoom(c.percent), c.result) << c.percent;
    EXPECT_EQ(geometry->GetZoom(), c.after) << c.percent;
    EXPECT_EQ(shell.wholeInvalidations - invalidations, c.result == S_OK ? 1 : 0) << c.percent;
  }
}

TEST_F(ViewGeometryTest, NinetySixPixelsAreOneInchAtFullSize) {
  EXPECT_DOUBLE_EQ(geometry->twipsPerPixelX(), 15.0);
  EXPECT_DOUBLE_EQ(geometry->twipsPerPixelY(), 15.0);
  POINT p{96, 96};
  ASSERT_EQ(geometry->DeviceToDocument(&p, 1), S_OK);
  EXPECT_EQ(p.x, 1440);
  EXPECT_EQ(p.y, 1440);
  ASSERT_EQ(geometry->DocumentToDevice(&p, 1), S_OK);
  EXPECT_EQ(p.x, 96);
  EXPECT_EQ(p.y, 96);
}

TEST_F(ViewGeometryTest, ConversionsFollowZoomAndScroll) {
  ASSERT_EQ(geometry->SetZoom(200), S_OK);
  ASSERT_EQ(geometry->ScrollTo(300, 600), S_OK);
  struct Case {
    POINT device;
    POINT document;
  };
  // x = scroll + pixels * 15 / 2.
  const Case cases[] = {{{0, 0}, {300, 600}}, {{10, 20}, {375, 750}}, {{-10, -3}, {225, 577}}};
  for (const Case& c : cases) {
    POINT p = c.device;
    geometry->DeviceToDocument(&p, 1);
    EXPECT_EQ(p.x, c.document.x);
    EXPECT_EQ(p.y, c.document.y);
  }
  POINT back{375, 750};
  geometry->DocumentToDevice(&back, 1);
  EXPECT_EQ(back.x, 10);
  EXPECT_EQ(back.y, 20);
  QViewRect visible{};
  ASSERT_EQ(geometry->GetClientRect(&visible), S_OK);
  EXPECT_EQ(visible.x, 300);
  EXPECT_EQ(visible.y, 600);
  EXPECT_EQ(visible.width, 960 * 15 / 2);
  EXPECT_EQ(visible.height, 720 * 15 / 2);
}

TEST_F(ViewGeometryTest, ScrollToLeavesNegativeAxesAndSkipsNoMove) {
  shell.hbar.position = 40;
  ASSERT_EQ(geometry->ScrollTo(-1, 200), S_OK);
  EXPECT_EQ(shell.hbar.position, 40);
  EXPECT_EQ(shell.hbar.moves, 0);
  EXPECT_EQ(shell.vbar.position, 200);
  EXPECT_EQ(shell.wholeInvalidations, 1);
  ASSERT_EQ(geometry->ScrollTo(40, 200), S_OK);
  EXPECT_EQ(shell.wholeInvalidations, 1);
  EXPECT_EQ(shell.vbar.moves, 1);
}

TEST_F(ViewGeometryTest, ScrollBarsFollowTheExtent) {
  ASSERT_EQ(geometry->UpdateScrollBars(&pages), S_OK);
  EXPECT_EQ(shell.hbar.max, 12240);
  EXPECT_EQ(shell.hbar.page, 960 * 15);
  EXPECT_EQ(shell.hbar.large, 960 * 15);
  EXPECT_EQ(shell.hbar.small, 960 * 15 / 10);
  EXPECT_EQ(shell.vbar.max, 60000);
  EXPECT_EQ(shell.vbar.page, 720 * 15);
  ASSERT_EQ(geometry->ScrollTo(-1, 40000), S_OK);
  EXPECT_EQ(shell.vbar.position, 40000);
  // The document shrinks below the scroll position.
  pages.height = 30000;
  const int invalidations = shell.wholeInvalidations;
  ASSERT_EQ(geometry->UpdateScrollBars(&pages), S_OK);
  EXPECT_EQ(shell.vbar.position, 30000 - 720 * 15);
  EXPECT_GT(shell.wholeInvalidations, invalidations);
}

TEST_F(ViewGeometryTest, InvalidatesDeviceRectanglesOrEverything) {
  ASSERT_EQ(geometry->InvalidateRect(1440, 150, 1440, 300), S_OK);
  ASSERT_EQ(shell.invalidated.size(), 1u);
  EXPECT_EQ(shell.invalidated[0].left, 96);
  EXPECT_EQ(shell.invalidated[0].top, 10);
  EXPECT_EQ(shell.invalidated[0].right, 192);
  EXPECT_EQ(shell.invalidated[0].bottom, 30);
  ASSERT_EQ(geometry->InvalidateRect(0, 0, 0, 0), S_OK);
  EXPECT_EQ(shell.wholeInvalidations, 1);
}

TEST_F(ViewGeometryTest, PaintsThroughAHandleOfItsOwn) {
  QGpObject* graphics = nullptr;
  ASSERT_EQ(geometry->BeginPaint(shell.canvas.dc, 0, &graphics), S_OK);
  ASSERT_NE(graphics, nullptr);
  QGpRelease(graphics);
  EXPECT_EQ(geometry->EndPaint(graphics), S_OK);
  EXPECT_EQ(geometry->BeginPaint(nullptr, 0, &graphics), E_INVALIDARG);
  EXPECT_EQ(graphics, nullptr);
}

TEST(ViewGeometryMake, FailsWithoutADeviceContextAndWorksWithoutAShell) {
  FakeShellView shell;
  shell.canvas.noDc = true;
  ViewGeometry* geometry = reinterpret_cast<ViewGeometry*>(1);
  EXPECT_EQ(ViewGeometry::Create(&shell, nullptr, &geometry), E_FAIL);
  EXPECT_EQ(geometry, nullptr);
  ASSERT_EQ(ViewGeometry::Create(nullptr, nullptr, &geometry), S_OK);
  EXPECT_EQ(geometry->ScrollTo(10, 20), S_OK);
  POINT p{0, 0};
  geometry->DeviceToDocument(&p, 1);
  EXPECT_EQ(p.x, 10);
  EXPECT_EQ(p.y, 20);
  geometry->Release();
  ASSERT_EQ(ViewGeometry::CreateOffscreen(&geometry), S_OK);
  QViewRect all{};
  geometry->GetClientRect(&all);
  EXPECT_EQ(all.width, 2147483647);
  EXPECT_DOUBLE_EQ(geometry->twipsPerPixelX(), 2.0);
  geometry->Release();
}

}  // namespace
}  // namespace vyn::view
