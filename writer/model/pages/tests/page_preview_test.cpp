#include <gtest/gtest.h>

#include <set>

#include "graphics/qgdi.h"
#include "platform/gdi/gdi.h"
#include "writer/model/pages/tests/pages_fixture.h"
#include "writer/model/pages/text_columns.h"

namespace vyn::testing {
namespace {

constexpr int kBoxWidth = 150, kBoxHeight = 120;

// A memory device context over a white bitmap of the preview box.
class WhiteDC {
 public:
  WhiteDC() {
    m_hdc = CreateCompatibleDC(nullptr);
    HDC screen = GetDC(nullptr);
    m_bitmap = CreateCompatibleBitmap(screen, kBoxWidth, kBoxHeight);
    ReleaseDC(nullptr, screen);
    m_old = SelectObject(m_hdc, m_bitmap);
    PaintDevice* device = nullptr;
    QGpCreatePaintDevice(m_hdc, &device);
    QGpGraphics* graphics = nullptr;
    QGpCreateFromDevice(device, &graphics);
    QGpBrush* white = nullptr;
    QGpCreateSolidFill(0xFFFFFFFF, &white);
    QGpFillRectangleI(graphics, white, 0, 0, kBoxWidth, kBoxHeight);
    QGpDeleteBrush(white);
    QGpDeleteGraphics(graphics);
    device->Release();
  }
  ~WhiteDC() {
    SelectObject(m_hdc, m_old);
    DeleteObject(m_bitmap);
    DeleteDC(m_hdc);
  }
  HDC hdc() const { return m_hdc; }
  bool black(int x, int y) const { return (GetPixel(m_hdc, x, y) & 0xFFFFFF) == 0; }
  int blackIn(int x0, int y0, int x1, int y1) const {
    int count = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) count += black(x, y);
    return count;
  }

 private:
  HDC m_hdc = nullptr;
  HBITMAP m_bitmap = nullptr;
  HGDIOBJ m_old = nullptr;
};

class PreviewTest : public PagesFixture {
 protected:
  explicit PreviewTest(int sections = 1) : PagesFixture(sections) {}
  void draw(WhiteDC& dc, bool separators = false) {
    auto setup = makeSetup();
    IQPageDrawer* drawer = nullptr;
    ASSERT_EQ(setup->QueryInterface(IID_IQPageDrawer, reinterpret_cast<void**>(&drawer)), S_OK);
    EXPECT_EQ(drawer->DrawPagePreview(dc.hdc(), 0, 0, kBoxWidth, kBoxHeight, 0, separators ? 1 : 0, 0), S_OK);
    drawer->Release();
  }
  void setColumns(int count) {
    TextColumnsRecord r;
    r.count = static_cast<BYTE>(count);
    r.evenlySpaced = 1;
    r.spacing[0] = 425;
    void* buffer = r.write();
    sections.set(0, kSectColumns, reinterpret_cast<AttrValue>(buffer));
    QCountedBufferRelease(buffer);
  }
};

// Letter in a 150 x 120 box: s0 116, page 89 x 116 at (14, 1).
TEST_F(PreviewTest, LetterPageOutline) {
  WhiteDC dc;
  draw(dc);
  struct Case {
    int x, y;
    bool black;
  } cases[] = {
      {14, 60, true},  {103, 60, true}, {60, 1, true},   {60, 117, true}, {13, 60, false},
      {104, 30, true},  // the shadow, 3 pixels right of the page
      {60, 0, false},  {120, 60, false},
  };
  for (const Case& c : cases) EXPECT_EQ(dc.black(c.x, c.y), c.black) << c.x << ", " << c.y;
  // Without a column record the text area carries no lines.
  EXPECT_EQ(dc.blackIn(30, 15, 90, 105), 0);
}

TEST_F(PreviewTest, ColumnsFillTheTextAreaAndSeparatorsSplitIt) {
  setColumns(3);
  WhiteDC plain, separated;
  draw(plain);
  draw(separated, true);
  EXPECT_GT(plain.blackIn(30, 15, 90, 105), 100);
  std::set<int> separatorColumns;
  for (int y = 0; y < kBoxHeight; ++y)
    for (int x = 0; x < kBoxWidth; ++x)
      if (separated.black(x, y) != plain.black(x, y)) separatorColumns.insert(x);
  EXPECT_EQ(separatorColumns.size(), 2u);
}

TEST_F(PreviewTest, BadDeviceOrZeroSizedPageDrawsNothing) {
  WhiteDC dc;
  setSect(0, 11, 0);
  setSect(0, 12, 0);
  draw(dc);
  EXPECT_EQ(dc.blackIn(0, 0, kBoxWidth, kBoxHeight), 0);
  auto setup = makeSetup();
  IQPageDrawer* drawer = nullptr;
  setup->QueryInterface(IID_IQPageDrawer, reinterpret_cast<void**>(&drawer));
  EXPECT_EQ(drawer->DrawPagePreview(nullptr, 0, 0, kBoxWidth, kBoxHeight, 1, 1, 1), S_OK);
  drawer->Release();
}

class TwoSectionPreviewTest : public PreviewTest {
 protected:
  TwoSectionPreviewTest() : PreviewTest(2) {}
};

TEST_F(TwoSectionPreviewTest, DifferentPageSizesDrawNothing) {
  setSect(1, 11, 11906);
  WhiteDC dc;
  draw(dc);
  EXPECT_EQ(dc.blackIn(0, 0, kBoxWidth, kBoxHeight), 0);
}

}  // namespace
}  // namespace vyn::testing
