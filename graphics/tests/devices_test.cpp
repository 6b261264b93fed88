// Paint devices, the shared screen device, graphics creation and the unit
// transform tool.

#include <algorithm>

#include "graphics/tests/qgdi_test_support.h"

namespace qgdi {
extern bool g_failToolAllocation;
LONG liveDeviceObjects();
}  // namespace qgdi

using namespace qgdi_test;

namespace {

// A graphics on a 96-dpi memory device context and its tool.
class MemoryGraphics : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(QGpCreatePaintDevice(m_dc.hdc(), &m_device), S_OK);
    ASSERT_EQ(QGpCreateFromDevice(m_device, &m_graphics), Ok);
    ASSERT_EQ(QGpGetUnitTransTool(m_graphics, &m_tool), Ok);
  }
  void TearDown() override {
    if (m_tool) m_tool->Release();
    QGpDeleteGraphics(m_graphics);
    if (m_device) m_device->Release();
  }

  MemoryDC m_dc{64, 64};
  PaintDevice* m_device = nullptr;
  QGpGraphics* m_graphics = nullptr;
  UnitTransTool* m_tool = nullptr;
};

TEST_F(MemoryGraphics, ConvertUnitsBetweenPhysicalAndDeviceUnits) {
  const struct {
    int from;
    int to;
    float worldScale;
    float in;
    float out;
    HRESULT hr;
  } rows[] = {
      {UnitPoint, UnitInch, 1.0f, 72, 1, S_OK},
      {UnitPixel, UnitPoint, -1.0f, 96, 72, S_OK},
      {UnitInch, UnitPixel, -1.0f, 2, 192, S_OK},
      {UnitMillimeter, UnitPoint, 1.0f, 25.4f, 72, S_OK},
      {UnitDisplay, UnitPixel, 1.0f, 5, 5, S_FALSE},
      {UnitWorld, UnitPixel, 1.0f, 5, 5, S_OK},
      {UnitPoint, 9, 1.0f, 5, 5, E_FAIL},
  };
  for (const auto& r : rows) {
    float v[4] = {r.in, r.in, r.in, r.in};
    EXPECT_EQ(m_tool->ConvertUnits(v, r.from, 1, r.to, 1, r.worldScale), r.hr) << r.from << "->" << r.to;
    for (float x : v) EXPECT_NEAR(x, r.out, 1e-4) << r.from << "->" << r.to;
  }
}

// Each count converts its values alike and leaves what follows them alone;
// a count outside 1 to 4 writes nothing.
TEST_F(MemoryGraphics, ConvertValuesWritesOnlyTheCallersCount) {
  const struct {
    int count;
    HRESULT hr;
  } rows[] = {{1, S_OK}, {2, S_OK}, {3, S_OK}, {4, S_OK}, {0, E_INVALIDARG}, {5, E_INVALIDARG}, {-1, E_INVALIDARG}};
  constexpr float kGuard = -7.5f;
  for (const auto& r : rows) {
    float v[8];
    std::fill(std::begin(v), std::end(v), kGuard);
    for (int i = 0; i < std::min(r.count, 4); ++i) v[i] = 96.0f * static_cast<float>(i + 1);
    // Pixels at 96 dpi to twips: 15 per pixel.
    EXPECT_EQ(m_tool->ConvertValues(v, r.count, UnitPixel, 1.0f, UnitPoint, 0.05f, -1.0f), r.hr) << r.count;
    const int converted = SUCCEEDED(r.hr) ? r.count : 0;
    for (int i = 0; i < 8; ++i) {
      if (i < converted) {
        EXPECT_NEAR(v[i], 1440.0f * static_cast<float>(i + 1), 1e-2) << r.count << " value " << i;
      } else if (i >= std::max(r.count, 0)) {
        EXPECT_EQ(v[i], kGuard) << r.count << " value " << i;
      }
    }
  }
  // ConvertUnits stays the four-value conversion and the point form two.
  float rect[5] = {96, 96, 96, 96, kGuard};
  EXPECT_EQ(m_tool->ConvertUnits(rect, UnitPixel, 1.0f, UnitPoint, 0.05f, -1.0f), S_OK);
  EXPECT_NEAR(rect[3], 1440.0f, 1e-2);
  EXPECT_EQ(rect[4], kGuard);
  float point[3] = {96, 48, kGuard};
  EXPECT_EQ(m_tool->ConvertUnitsPointF(point, UnitPixel, 1.0f, UnitPoint, 0.05f, -1.0f), S_OK);
  EXPECT_NEAR(point[1], 720.0f, 1e-2);
  EXPECT_EQ(point[2], kGuard);
  EXPECT_EQ(m_tool->ConvertValues(nullptr, 1, UnitPixel, 1.0f, UnitPoint, 0.05f, -1.0f), E_INVALIDARG);
}

TEST_F(MemoryGraphics, PageToDevice) {
  int rect[4] = {3, 4, 0, 0};
  EXPECT_EQ(m_tool->RectToDevice(rect, 0), S_OK);
  EXPECT_EQ(rect[2], 1);
  EXPECT_EQ(rect[3], 1);

  ASSERT_EQ(QGpSetPageUnit(m_graphics, UnitPixel), Ok);
  int pt[2] = {72, 36};
  EXPECT_EQ(m_tool->PointToDevice(pt, 0), S_OK);
  EXPECT_EQ(pt[0], 72);
  EXPECT_EQ(pt[1], 36);

  ASSERT_EQ(QGpSetPageUnit(m_graphics, UnitPoint), Ok);
  ASSERT_EQ(QGpSetPageScale(m_graphics, 1), Ok);
  EXPECT_EQ(m_tool->PointToDevice(pt, 0), S_OK);
  EXPECT_EQ(pt[0], 96);
  EXPECT_EQ(pt[1], 48);

  float v[4] = {10, 10, 10, 10};
  EXPECT_EQ(m_tool->ConvertFromPage(v, UnitInch, 1, 1), S_OK);
  EXPECT_NEAR(v[0], 10.0f / 72, 1e-5);
}

TEST_F(MemoryGraphics, DeviceAnswersItsTypeAndResolution) {
  PaintDevice* device = nullptr;
  EXPECT_EQ(QGpGetDevice(m_graphics, &device), Ok);
  ASSERT_EQ(device, m_device);
  int type = -5;
  EXPECT_EQ(device->GetDeviceType(&type), S_OK);
  EXPECT_EQ(type, QGP_DEVICE_MEMORY);
  float dpi = 0;
  EXPECT_EQ(device->GetDpiX(&dpi), S_OK);
  EXPECT_FLOAT_EQ(dpi, 96);
  EXPECT_EQ(QGpReleaseDevice(m_graphics, device), Ok);
  IUnknown* unknown = nullptr;
  EXPECT_EQ(m_device->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
  unknown->Release();
  void* other = reinterpret_cast<void*>(1);
  EXPECT_EQ(m_device->QueryInterface(IID_UnitTransTool, &other), E_NOINTERFACE);
  EXPECT_EQ(other, nullptr);
}

TEST_F(MemoryGraphics, ToolOutlivingItsGraphicsAnswersAsUnbound) {
  QGpDeleteGraphics(m_graphics);
  m_graphics = nullptr;
  int pt[2] = {72, 36};
  EXPECT_EQ(m_tool->PointToDevice(pt, 0), S_FALSE);
  EXPECT_EQ(pt[0], 72);
  float v[4] = {1, 1, 1, 1};
  EXPECT_EQ(m_tool->ConvertFromPage(v, UnitInch, 1, 1), E_FAIL);
  EXPECT_EQ(m_tool->ConvertUnits(v, UnitPoint, 1, UnitPixel, 1, -1), E_FAIL);
  EXPECT_EQ(m_tool->ConvertUnits(v, UnitInch, 1, UnitPoint, 1, 1), S_OK);
  EXPECT_FLOAT_EQ(v[0], 72);
}

TEST(QGpDevices, DesktopDeviceSharesOneScreenContext) {
  PaintDevice* first = nullptr;
  PaintDevice* second = nullptr;
  ASSERT_EQ(QGpGetDesktopPaintDevice(&first), S_OK);
  ASSERT_EQ(QGpGetDesktopPaintDevice(&second), S_OK);
  HDC screen = nullptr, other = nullptr;
  first->GetDeviceContext(&screen);
  second->GetDeviceContext(&other);
  EXPECT_EQ(screen, other);
  int type = -5;
  EXPECT_EQ(first->GetDeviceType(&type), S_OK);
  EXPECT_EQ(type, QGP_DEVICE_DISPLAY);

  EXPECT_EQ(QGpReleaseDesktopPaintDevice(first), S_OK);
  EXPECT_EQ(GetObjectType(screen), OBJ_DC);  // still held
  EXPECT_EQ(QGpReleaseDesktopPaintDevice(second), S_OK);
  EXPECT_EQ(GetObjectType(screen), 0u);  // given back

  PaintDevice* third = nullptr;
  ASSERT_EQ(QGpGetDesktopPaintDevice(&third), S_OK);
  HDC fresh = nullptr;
  third->GetDeviceContext(&fresh);
  EXPECT_NE(fresh, nullptr);
  EXPECT_EQ(GetObjectType(fresh), OBJ_DC);
  EXPECT_EQ(QGpReleaseDesktopPaintDevice(third), S_OK);
  EXPECT_EQ(QGpReleaseDesktopPaintDevice(nullptr), E_INVALIDARG);
}

TEST(QGpDevices, GraphicsCreationRules) {
  QGpGraphics* g = reinterpret_cast<QGpGraphics*>(0x10);
  EXPECT_EQ(QGpCreateFromDevice(nullptr, &g), InvalidParameter);
  EXPECT_EQ(g, reinterpret_cast<QGpGraphics*>(0x10));

  QGpImage* bitmap = newBitmap(4, 4);
  QGpGraphics* onImage = graphicsOn(bitmap);
  PaintDevice* device = reinterpret_cast<PaintDevice*>(0x10);
  EXPECT_EQ(QGpGetDevice(onImage, &device), Ok);
  EXPECT_EQ(device, nullptr);
  QGpDeleteGraphics(onImage);
  QGpDisposeImage(bitmap);

  // A device without a device context gives no graphics.
  PaintDevice* empty = nullptr;
  ASSERT_EQ(QGpCreatePaintDevice(nullptr, &empty), S_OK);
  int type = 0;
  EXPECT_EQ(empty->GetDeviceType(&type), E_FAIL);
  EXPECT_NE(QGpCreateFromDevice(empty, &g), Ok);
  EXPECT_EQ(g, reinterpret_cast<QGpGraphics*>(0x10));
  EXPECT_EQ(empty->Release(), 0u);
}

TEST(QGpDevices, FailedToolLeavesNoGraphics) {
  MemoryDC dc(8, 8);
  PaintDevice* device = nullptr;
  ASSERT_EQ(QGpCreatePaintDevice(dc.hdc(), &device), S_OK);
  QGpGraphics* g = reinterpret_cast<QGpGraphics*>(0x10);
  qgdi::g_failToolAllocation = true;
  EXPECT_EQ(QGpCreateFromDevice(device, &g), OutOfMemory);
  EXPECT_EQ(g, reinterpret_cast<QGpGraphics*>(0x10));
  EXPECT_EQ(device->Release(), 0u);  // the graphics gave its reference back
  EXPECT_EQ(qgdi::liveDeviceObjects(), 0);
}

}  // namespace
