#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdiplus.h"
#include "platform/gdi/gdiplus_text.h"

namespace {

// A memory device with a selected bitmap, released at the end.
struct MemoryDevice {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap;
  HGDIOBJ old;
  int w, h;
  MemoryDevice(int width, int height) : w(width), h(height) {
    bitmap = CreateCompatibleBitmap(screen, width, height);
    old = SelectObject(dc, bitmap);
  }
  ~MemoryDevice() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
  }
  std::vector<BYTE> bytes() {
    std::vector<BYTE> b(static_cast<size_t>(w) * h * 4);
    EXPECT_EQ(GetBitmapBits(bitmap, static_cast<LONG>(b.size()), b.data()), static_cast<LONG>(b.size()));
    return b;
  }
  void randomize(unsigned seed) {
    std::vector<BYTE> b(static_cast<size_t>(w) * h * 4);
    std::mt19937 rng(seed);
    for (auto& v : b) v = static_cast<BYTE>(rng());
    SetBitmapBits(bitmap, static_cast<DWORD>(b.size()), b.data());
  }
  // Colour bytes B, G, R of a pixel.
  COLORREF rgbAt(const std::vector<BYTE>& b, int x, int y) {
    const BYTE* p = &b[(static_cast<size_t>(y) * w + x) * 4];
    return RGB(p[2], p[1], p[0]);
  }
};

TEST(GdiDevice, SystemColoursAreTheClassicOnes) {
  struct Case {
    int index;
    DWORD colour;
  } cases[] = {{5, 0x00FFFFFF}, {8, 0}, {15, RGB(212, 208, 200)}, {13, RGB(10, 36, 106)}, {99, 0}};
  for (const auto& c : cases) EXPECT_EQ(GetSysColor(c.index), c.colour) << c.index;
}

TEST(GdiDevice, ObjectTypesAndResolutions) {
  HDC screen = GetDC(nullptr);
  ASSERT_NE(screen, nullptr);
  HDC mem = CreateCompatibleDC(screen);
  EXPECT_EQ(GetObjectType(screen), OBJ_DC);
  EXPECT_EQ(GetObjectType(mem), OBJ_MEMDC);
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), 96);
  EXPECT_EQ(GetDeviceCaps(mem, LOGPIXELSX), 96);
  EXPECT_EQ(GetDeviceCaps(screen, HORZRES), 1920);
  EXPECT_EQ(GetDeviceCaps(screen, VERTRES), 1080);
  EXPECT_EQ(GetObjectType(GetStockObject(NULL_BRUSH)), OBJ_BRUSH);
  EXPECT_EQ(GetObjectType(GetStockObject(NULL_PEN)), OBJ_PEN);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
  EXPECT_EQ(GetObjectType(pen), OBJ_PEN);
  EXPECT_TRUE(DeleteObject(pen));
  // A deleted handle is stale even when its slot is reused.
  EXPECT_EQ(GetObjectType(pen), 0u);
  HBRUSH brush = CreateSolidBrush(0);
  EXPECT_NE(static_cast<void*>(brush), static_cast<void*>(pen));
  EXPECT_EQ(GetObjectType(pen), 0u);
  DeleteObject(brush);
  EXPECT_TRUE(DeleteDC(mem));
  EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
  EXPECT_EQ(GetObjectType(screen), 0u);
}

TEST(GdiDevice, MulDivRoundsAndGuards) {
  struct Case {
    int a, b, c, r;
  } cases[] = {{10, 3, 2, 15}, {5, 1, 2, 3}, {-5, 1, 2, -3}, {7, 96, 72, 9}, {1, 1, 0, -1}, {0x7FFFFFFF, 4, 1, -1}};
  for (const auto& k : cases) EXPECT_EQ(MulDiv(k.a, k.b, k.c), k.r) << k.a << "*" << k.b << "/" << k.c;
}

TEST(GdiDevice, XorRectangleTwiceRestoresEveryByte) {
  MemoryDevice d(40, 30);
  d.randomize(7);
  const auto before = d.bytes();
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0x12, 0x34, 0x56));
  HGDIOBJ oldPen = SelectObject(d.dc, pen);
  HGDIOBJ oldBrush = SelectObject(d.dc, GetStockObject(NULL_BRUSH));
  EXPECT_EQ(SetROP2(d.dc, R2_XORPEN), R2_COPYPEN);
  ASSERT_TRUE(Rectangle(d.dc, 5, 6, 25, 20));
  const auto once = d.bytes();
  // The outline pixels are XOR-ed with the pen colour; the inside is untouched.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      const bool edge = (x >= 5 && x <= 24 && (y == 6 || y == 19)) || (y >= 6 && y <= 19 && (x == 5 || x == 24));
      const COLORREF expected = edge ? (d.rgbAt(before, x, y) ^ RGB(0x12, 0x34, 0x56)) : d.rgbAt(before, x, y);
      ASSERT_EQ(d.rgbAt(once, x, y), expected) << x << "," << y;
    }
  ASSERT_TRUE(Rectangle(d.dc, 5, 6, 25, 20));
  EXPECT_EQ(d.bytes(), before);
  SelectObject(d.dc, oldPen);
  SelectObject(d.dc, oldBrush);
  DeleteObject(pen);
}

// A 2 x 2 checkerboard tile of white and black.
HBRUSH checkerBrush() {
  const DWORD bits[4] = {0x00FFFFFF, 0x00000000, 0x00000000, 0x00FFFFFF};
  HBITMAP tile = CreateBitmap(2, 2, 1, 32, bits);
  HBRUSH brush = CreatePatternBrush(tile);
  DeleteObject(tile);  // the brush keeps its own copy
  return brush;
}

TEST(GdiDevice, PatternBrushTilesFromTheDeviceOrigin) {
  MemoryDevice d(20, 20);
  HBRUSH brush = checkerBrush();
  ASSERT_NE(brush, nullptr);
  EXPECT_EQ(CreatePatternBrush(nullptr), nullptr);
  HGDIOBJ oldBrush = SelectObject(d.dc, brush);
  HGDIOBJ oldPen = SelectObject(d.dc, GetStockObject(NULL_PEN));
  ASSERT_TRUE(Rectangle(d.dc, 3, 4, 11, 12));
  const auto copied = d.bytes();
  for (int y = 4; y < 11; ++y)
    for (int x = 3; x < 10; ++x)
      ASSERT_EQ(d.rgbAt(copied, x, y), (x + y) % 2 == 0 ? RGB(255, 255, 255) : RGB(0, 0, 0)) << x << "," << y;

  // XOR with the tile inverts every other pixel; a second pass restores all.
  d.randomize(3);
  const auto before = d.bytes();
  SetROP2(d.dc, R2_XORPEN);
  ASSERT_TRUE(Rectangle(d.dc, 3, 4, 11, 12));
  const auto once = d.bytes();
  for (int y = 4; y < 11; ++y)
    for (int x = 3; x < 10; ++x) {
      const COLORREF under = d.rgbAt(before, x, y);
      ASSERT_EQ(d.rgbAt(once, x, y), (x + y) % 2 == 0 ? under ^ 0xFFFFFF : under) << x << "," << y;
    }
  ASSERT_TRUE(Rectangle(d.dc, 3, 4, 11, 12));
  EXPECT_EQ(d.bytes(), before);
  SelectObject(d.dc, oldBrush);
  SelectObject(d.dc, oldPen);
  DeleteObject(brush);
}

TEST(GdiDevice, InvertRectTwiceRestoresEveryByte) {
  MemoryDevice d(16, 16);
  d.randomize(11);
  const auto before = d.bytes();
  RECT r{2, 3, 10, 12};
  ASSERT_TRUE(InvertRect(d.dc, &r));
  const auto once = d.bytes();
  EXPECT_EQ(d.rgbAt(once, 2, 3), d.rgbAt(before, 2, 3) ^ 0xFFFFFF);
  EXPECT_EQ(d.rgbAt(once, 10, 12), d.rgbAt(before, 10, 12));
  ASSERT_TRUE(InvertRect(d.dc, &r));
  EXPECT_EQ(d.bytes(), before);
}

TEST(GdiDevice, ClipRegionLimitsDrawing) {
  MemoryDevice d(20, 20);
  RECT all{0, 0, 20, 20};
  FillRect(d.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  HRGN rgn = CreateRectRgn(0, 0, 10, 10);
  EXPECT_EQ(SelectClipRgn(d.dc, rgn), SIMPLEREGION);
  FillRect(d.dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(GetPixel(d.dc, 9, 9), 0u);
  EXPECT_EQ(GetPixel(d.dc, 10, 10), 0xFFFFFFu);
  SelectClipRgn(d.dc, nullptr);
  DeleteObject(rgn);
}

// IntersectClipRect narrows the clip in logical units: a fill of the whole
// device inks exactly the device pixels of the narrowed clip.
TEST(GdiDevice, IntersectClipRectNarrowsTheClip) {
  const struct Case {
    const char* name;
    bool twips;           // window 1440 onto the device's 96 pixels per inch
    bool region;          // a clip region (0, 0, 8, 20) selected first
    std::vector<RECT> steps;
    int kind;             // answer of the last step
    RECT inked;           // device pixels, right and bottom outside
  } cases[] = {
      {"one", false, false, {{2, 3, 12, 10}}, SIMPLEREGION, {2, 3, 12, 10}},
      {"two", false, false, {{2, 3, 12, 10}, {5, 0, 20, 20}}, SIMPLEREGION, {5, 3, 12, 10}},
      {"reversed corners", false, false, {{12, 10, 2, 3}}, SIMPLEREGION, {2, 3, 12, 10}},
      {"twips", true, false, {{30, 45, 150, 165}}, SIMPLEREGION, {2, 3, 10, 11}},
      {"after a region", false, true, {{2, 3, 12, 10}}, SIMPLEREGION, {2, 3, 8, 10}},
      {"empty", false, false, {{2, 3, 12, 10}, {14, 0, 20, 20}}, NULLREGION, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryDevice d(20, 20);
    RECT all{0, 0, 20, 20};
    FillRect(d.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HRGN rgn = CreateRectRgn(0, 0, 8, 20);
    if (c.region) SelectClipRgn(d.dc, rgn);
    const int saved = SaveDC(d.dc);
    if (c.twips) {
      SetMapMode(d.dc, MM_ANISOTROPIC);
      SetWindowExtEx(d.dc, 1440, 1440, nullptr);
      SetViewportExtEx(d.dc, 96, 96, nullptr);
    }
    int kind = ERROR;
    for (const RECT& r : c.steps) kind = IntersectClipRect(d.dc, r.left, r.top, r.right, r.bottom);
    EXPECT_EQ(kind, c.kind);
    SetMapMode(d.dc, MM_TEXT);
    FillRect(d.dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 20; ++x) {
        const bool inside = x >= c.inked.left && x < c.inked.right && y >= c.inked.top && y < c.inked.bottom;
        EXPECT_EQ(GetPixel(d.dc, x, y), inside ? 0u : 0xFFFFFFu) << x << "," << y;
      }
    }
    // Restoring the device context brings the earlier clip back.
    ASSERT_TRUE(RestoreDC(d.dc, saved));
    FillRect(d.dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(GetPixel(d.dc, 19, 19), c.region ? 0xFFFFFFu : 0u);
    EXPECT_EQ(GetPixel(d.dc, 1, 1), 0u);
    SelectClipRgn(d.dc, nullptr);
    DeleteObject(rgn);
  }
  EXPECT_EQ(IntersectClipRect(nullptr, 0, 0, 1, 1), ERROR);
}

// Text keeps to a narrowed clip: no ink outside it, some inside.
TEST(GdiDevice, TextKeepsToAnIntersectedClip) {
  MemoryDevice d(60, 40);
  RECT all{0, 0, 60, 40};
  FillRect(d.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  LOGFONTW logical{};
  logical.lfHeight = -32;
  logical.lfWeight = 700;
  std::u16string face = u"DejaVu Sans";
  std::copy(face.begin(), face.end(), logical.lfFaceName);
  HFONT font = CreateFontIndirectW(&logical);
  HGDIOBJ old = SelectObject(d.dc, font);
  SetBkMode(d.dc, TRANSPARENT);
  ASSERT_EQ(IntersectClipRect(d.dc, 10, 0, 30, 40), SIMPLEREGION);
  ASSERT_TRUE(TextOutW(d.dc, 0, 0, u"WWW", 3));
  int inside = 0, outside = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x) (x >= 10 && x < 30 ? inside : outside) += GetPixel(d.dc, x, y) != 0xFFFFFFu;
  EXPECT_GT(inside, 20);
  EXPECT_EQ(outside, 0);
  SelectObject(d.dc, old);
  DeleteObject(font);
}

TEST(GdiDevice, AnisotropicMappingScalesShapes) {
  MemoryDevice d(100, 100);
  RECT all{0, 0, 100, 100};
  FillRect(d.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetMapMode(d.dc, MM_ANISOTROPIC);
  SetWindowExtEx(d.dc, 10, 10, nullptr);
  SetViewportExtEx(d.dc, 100, 100, nullptr);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  SelectObject(d.dc, red);
  SelectObject(d.dc, GetStockObject(NULL_PEN));
  ASSERT_TRUE(Rectangle(d.dc, 1, 1, 5, 5));
  SetMapMode(d.dc, MM_TEXT);
  EXPECT_EQ(GetPixel(d.dc, 30, 30), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(d.dc, 5, 5), 0xFFFFFFu);
  SelectObject(d.dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(red);
}

TEST(GdiDevice, BitBltAndConstantAlphaBlend) {
  MemoryDevice a(8, 8), b(8, 8);
  RECT all{0, 0, 8, 8};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(a.dc, &all, red);
  FillRect(b.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  ASSERT_TRUE(BitBlt(b.dc, 0, 0, 4, 4, a.dc, 0, 0, SRCCOPY));
  EXPECT_EQ(GetPixel(b.dc, 3, 3), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(b.dc, 4, 4), RGB(255, 255, 255));
  BLENDFUNCTION half{AC_SRC_OVER, 0, 128, 0};
  ASSERT_TRUE(AlphaBlend(b.dc, 4, 4, 4, 4, a.dc, 0, 0, 4, 4, half));
  const COLORREF mixed = GetPixel(b.dc, 5, 5);
  EXPECT_EQ(mixed & 0xFF, 255u);
  EXPECT_NEAR(static_cast<int>((mixed >> 8) & 0xFF), 127, 2);
  DeleteObject(red);
}

TEST(GdiDevice, GraphicsOnDeviceSharesItsPixels) {
  MemoryDevice d(10, 10);
  RECT all{0, 0, 10, 10};
  FillRect(d.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  GpGraphics* g = nullptr;
  ASSERT_EQ(GdipCreateFromHDC(d.dc, &g), Ok);
  GpSolidFill* blue = nullptr;
  GdipCreateSolidFill(0xFF0000FF, &blue);
  GdipFillRectangleI(g, blue, 0, 0, 3, 3);
  HDC lent = nullptr;
  ASSERT_EQ(GdipGetDC(g, &lent), Ok);
  EXPECT_EQ(GetPixel(lent, 2, 2), RGB(0, 0, 255));
  EXPECT_EQ(GdipReleaseDC(g, lent), Ok);
  REAL dpi = 0;
  GdipGetDpiX(g, &dpi);
  EXPECT_EQ(dpi, 96.0f);
  GdipDeleteBrush(blue);
  GdipDeleteGraphics(g);
}

TEST(GdiDevice, SaveAndRestoreDc) {
  MemoryDevice d(4, 4);
  const int level = SaveDC(d.dc);
  EXPECT_EQ(level, 1);
  SetROP2(d.dc, R2_XORPEN);
  SetMapMode(d.dc, MM_ANISOTROPIC);
  EXPECT_TRUE(RestoreDC(d.dc, -1));
  EXPECT_EQ(GetROP2(d.dc), R2_COPYPEN);
  EXPECT_EQ(GetMapMode(d.dc), MM_TEXT);
  EXPECT_FALSE(RestoreDC(d.dc, 1));
}

}  // namespace
