// Pictures and metafiles whose headers or records the fuzzers bent: each is
// refused with a status, never read past its end, never allocated for a
// size it only claims.

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/base/com_ptr.h"
#include "platform/gdi/gdiplus.h"
#include "platform/storage/global_memory.h"
#include "platform/storage/storage.h"

namespace {

using platform::ComPtr;

class FuzzRegressionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const GdiplusStartupInput input{1, nullptr, FALSE, FALSE};
    ASSERT_EQ(GdiplusStartup(&m_token, &input, nullptr), Ok);
  }
  void TearDown() override { GdiplusShutdown(m_token); }

 private:
  ULONG_PTR m_token = 0;
};

std::vector<BYTE> seed(const std::string& name) {
  std::ifstream in(std::string(OFFICE_SOURCE_DIR) + "/platform/gdi/fuzz/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

ComPtr<IStream> streamOf(const std::vector<BYTE>& bytes) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
  GlobalUnlock(block);
  ComPtr<IStream> stream;
  EXPECT_EQ(CreateStreamOnHGlobal(block, TRUE, stream.put()), S_OK);
  return stream;
}

GpStatus load(const std::vector<BYTE>& bytes) {
  GpImage* image = nullptr;
  const GpStatus status = GdipLoadImageFromStream(streamOf(bytes).get(), &image);
  if (image != nullptr) GdipDisposeImage(image);
  return status;
}

void putBe32(std::vector<BYTE>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<BYTE>(v >> (24 - 8 * i));
}
void putBe16(std::vector<BYTE>& b, size_t at, uint16_t v) {
  b[at] = static_cast<BYTE>(v >> 8);
  b[at + 1] = static_cast<BYTE>(v);
}
void putLe16(std::vector<BYTE>& b, size_t at, uint16_t v) {
  b[at] = static_cast<BYTE>(v);
  b[at + 1] = static_cast<BYTE>(v >> 8);
}
void putLe32(std::vector<BYTE>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<BYTE>(v >> (8 * i));
}

// The CRC-32 a PNG chunk ends with.
uint32_t pngCrc(const BYTE* p, size_t n) {
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
  }
  return ~c;
}

// The offset of a JPEG marker's length field, or 0.
size_t jpegMarker(const std::vector<BYTE>& b, BYTE marker) {
  for (size_t i = 2; i + 1 < b.size(); ++i)
    if (b[i] == 0xFF && b[i + 1] == marker) return i + 2;
  return 0;
}

TEST_F(FuzzRegressionTest, HugeDeclaredPicturesAreRefusedBeforeAllocating) {
  struct Case {
    const char* file;
    void (*claim)(std::vector<BYTE>&);
  };
  const Case cases[] = {
      {"gradient.png",
       [](std::vector<BYTE>& b) {
         putBe32(b, 16, 100000);  // IHDR width and height, then its CRC again
         putBe32(b, 20, 100000);
         putBe32(b, 29, pngCrc(&b[12], 17));
       }},
      {"gradient.bmp",
       [](std::vector<BYTE>& b) {
         putLe32(b, 18, 100000);
         putLe32(b, 22, 100000);
       }},
      // JPEG and GIF hold 16-bit sides; the JPEG library takes up to 65500.
      {"gradient.jpeg",
       [](std::vector<BYTE>& b) {
         const size_t sof = jpegMarker(b, 0xC0);
         ASSERT_NE(sof, 0u);
         putBe16(b, sof + 3, 65500);
         putBe16(b, sof + 5, 65500);
       }},
      {"gradient.gif",
       [](std::vector<BYTE>& b) {
         putLe16(b, 6, 0xFFFF);
         putLe16(b, 8, 0xFFFF);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::vector<BYTE> bytes = seed(std::string("picture_corpus/") + c.file);
    ASSERT_GT(bytes.size(), 40u);
    EXPECT_EQ(load(bytes), Ok);  // the seed itself loads
    c.claim(bytes);
    EXPECT_EQ(load(bytes), OutOfMemory);
  }
}

TEST_F(FuzzRegressionTest, GifFramesShareOnePixelBudget) {
  const std::vector<BYTE> good = seed("picture_corpus/two_frames.gif");
  constexpr size_t kFirstImage = 52;  // the first image descriptor
  ASSERT_GT(good.size(), kFirstImage + 9);
  ASSERT_EQ(good[kFirstImage], 0x2C);
  struct Case {
    const char* what;
    void (*damage)(std::vector<BYTE>&);
    GpStatus expected;
  };
  const Case cases[] = {
      {"as written", [](std::vector<BYTE>&) {}, Ok},
      // 16384 x 16384 is allowed for one frame; the second goes over.
      {"two frames of a 2^28-pixel screen",
       [](std::vector<BYTE>& b) {
         putLe16(b, 6, 16384);
         putLe16(b, 8, 16384);
       },
       OutOfMemory},
      // Animations keep every frame as a whole screen: 2^25 pixels in all.
      {"two frames of a 4096 x 4096 screen",
       [](std::vector<BYTE>& b) {
         putLe16(b, 6, 4096);
         putLe16(b, 8, 4096);
       },
       Ok},
      {"two frames of a 4096 x 4097 screen",
       [](std::vector<BYTE>& b) {
         putLe16(b, 6, 4096);
         putLe16(b, 8, 4097);
       },
       OutOfMemory},
      // The library used to get a raster of 4 GB for this frame.
      {"a 65535 x 65535 frame on an 8 x 8 screen",
       [](std::vector<BYTE>& b) {
         putLe16(b, kFirstImage + 5, 0xFFFF);
         putLe16(b, kFirstImage + 7, 0xFFFF);
       },
       OutOfMemory},
      {"a frame of width 0",
       [](std::vector<BYTE>& b) { putLe16(b, kFirstImage + 5, 0); },
       UnknownImageFormat},
      {"cut inside the second frame", [](std::vector<BYTE>& b) { b.resize(b.size() - 12); }, UnknownImageFormat},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<BYTE> bytes = good;
    c.damage(bytes);
    EXPECT_EQ(load(bytes), c.expected);
  }
}

// A dotted line runs through the device and eight million pixels past
// it. Its dashes used to be made for the whole length, twice for a mixing
// mode: minutes for one record of a damaged metafile.
TEST_F(FuzzRegressionTest, DottedLinesFarPastTheDeviceStayCheap) {
  HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_NE(dc, nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 32, 32);
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  HPEN pen = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  struct Case {
    int rop;
    LONG length;
    bool dotted;  // within the device the pattern still alternates
  };
  const Case cases[] = {
      {R2_COPYPEN, 30, true},
      {R2_NOT, 30, true},
      {R2_COPYPEN, 8000000, false},
      {R2_NOT, 8000000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "rop " << c.rop << ", length " << c.length);
    PatBlt(dc, 0, 0, 32, 32, WHITENESS);
    SetROP2(dc, c.rop);
    const POINT points[] = {{0, 10}, {c.length, 10}, {c.length, 20}};
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(Polyline(dc, points, 3));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 2.0);
    int inked = 0, changes = 0;
    for (int x = 0; x < 30; ++x) {
      inked += GetPixel(dc, x, 10) != RGB(255, 255, 255);
      changes += x > 0 && GetPixel(dc, x, 10) != GetPixel(dc, x - 1, 10);
    }
    EXPECT_GT(inked, 0);
    EXPECT_EQ(changes > 2, c.dotted) << changes;
  }
  SelectObject(dc, oldPen);
  DeleteObject(pen);
  SelectObject(dc, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

TEST_F(FuzzRegressionTest, EllipsesBeyondTheDrawingRangeAreRefused) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 32, 32);
  HGDIOBJ old = SelectObject(dc, bitmap);
  struct Case {
    int left, top, right, bottom;
    BOOL drawn;
  };
  const Case cases[] = {
      {2, 2, 30, 30, TRUE},
      {-4000000, -4000000, 4000000, 4000000, TRUE},
      {-2000000000, -2000000000, 2000000000, 2000000000, FALSE},
      {0, 0, 10, 5000000, FALSE},
  };
  for (const Case& c : cases) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Ellipse(dc, c.left, c.top, c.right, c.bottom), c.drawn) << c.right << " x " << c.bottom;
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 2.0);
  }
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

// A damaged file's pen millions of pixels wide strokes like one wider than
// the device: it covers every pixel, without building joins of its own size.
TEST_F(FuzzRegressionTest, PensWiderThanAnyDeviceStayCheap) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 32, 32);
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  HPEN pen = CreatePen(PS_SOLID, 20000000, RGB(0x10, 0x20, 0x30));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  const POINT points[] = {{5, 5}, {25, 7}, {20, 28}, {3, 20}, {15, 15}};
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(Polygon(dc, points, 5));
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 2.0);
  for (int y = 0; y < 32; y += 7)
    for (int x = 0; x < 32; x += 7) EXPECT_EQ(GetPixel(dc, x, y), RGB(0x10, 0x20, 0x30)) << x << "," << y;
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBitmap);
  DeleteObject(pen);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

// Metafiles the metafile fuzzer found, each drawn onto a small bitmap and
// played on a memory device. Sanitizer builds hold the faults they showed.
TEST_F(FuzzRegressionTest, MetafileRegressionsPlay) {
  struct Case {
    const char* file;
    bool placeable;  // the enhanced metafile follows a placeable header
    const char* fault;
  };
  const Case cases[] = {
      {"dotted_polygon_far_outside.emf", false, "a dotted polygon far past the device took minutes"},
      {"clip_rectangle_across_int_range.emf", true, "a clip rectangle's sides overflowed int"},
      {"mixed_polypolygon_far_outside.emf", false, "a polygon filled with a mixing mode was tessellated twice, unclipped"},
      {"ellipse_beyond_the_drawing_range.emf", false, "an ellipse millions of pixels wide was flattened for minutes"},
      {"empty_figure_in_a_path.emf", false, "a poly-polygon figure of 0 points in a path read before its points"},
      {"arc_of_a_huge_radius.emf", false, "an arc's step count overflowed int"},
      {"text_advance_past_the_int_range.emf", false, "text updating the current position overflowed int"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    const std::vector<BYTE> bytes = seed(std::string("metafile_regressions/") + c.file);
    ASSERT_GT(bytes.size(), 100u);
    const auto start = std::chrono::steady_clock::now();
    // As a picture, when the bytes load as one.
    GpMetafile* metafile = nullptr;
    if (GdipCreateMetafileFromStream(streamOf(bytes).get(), &metafile) == Ok) {
      GpBitmap* target = nullptr;
      ASSERT_EQ(GdipCreateBitmapFromScan0(32, 32, 0, PixelFormat32bppARGB, nullptr, &target), Ok);
      GpGraphics* graphics = nullptr;
      ASSERT_EQ(GdipGetImageGraphicsContext(target, &graphics), Ok);
      EXPECT_EQ(GdipDrawImageRectI(graphics, metafile, 0, 0, 32, 32), Ok);
      GdipDeleteGraphics(graphics);
      GdipDisposeImage(target);
      GdipDisposeImage(metafile);
    }
    // As enhanced-metafile bits on a memory device, past a placeable header.
    const size_t skip = c.placeable ? 22 : 0;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 32, 32);
    HGDIOBJ old = SelectObject(dc, bitmap);
    HENHMETAFILE emf = SetEnhMetaFileBits(static_cast<UINT>(bytes.size() - skip), bytes.data() + skip);
    ASSERT_NE(emf, nullptr);
    const RECT frame{0, 0, 32, 32};
    PlayEnhMetaFile(dc, emf, &frame);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 2.0);
    DeleteEnhMetaFile(emf);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
}

}  // namespace
