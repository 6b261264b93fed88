// Handle counts, the null rules, the creation styles, brushes, pens, regions
// and matrices.

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "graphics/tests/qgdi_test_support.h"

using namespace qgdi_test;

namespace {

struct Maker {
  const char* name;
  std::function<QGpObject*()> make;
};

TEST(QGpHandles, AddRefAndReleaseCountEveryKind) {
  const Maker makers[] = {
      {"brush", [] { QGpBrush* b = nullptr; QGpCreateSolidFill(0xFF102030, &b); return b; }},
      {"pen", [] { QGpPen* p = nullptr; QGpCreatePen1(0xFF000000, 1, UnitWorld, &p); return p; }},
      {"matrix", [] { QGpMatrix* m = nullptr; QGpCreateMatrix(&m); return m; }},
      {"region", [] { QGpRegion* r = nullptr; QGpCreateRegion(&r); return r; }},
      {"path", [] { QGpPath* p = nullptr; QGpCreatePath(FillModeAlternate, &p); return p; }},
      {"bitmap", [] { return newBitmap(4, 4); }},
      {"attributes", [] { QGpImageAttributes* a = nullptr; QGpCreateImageAttributes(&a); return a; }},
  };
  for (const Maker& m : makers) {
    SCOPED_TRACE(m.name);
    QGpObject* h = m.make();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(QGpAddRef(h), 2);
    EXPECT_EQ(QGpRelease(h), 1);
    EXPECT_EQ(QGpRelease(h), 0);  // freed: AddressSanitizer reports a leak otherwise
  }
  EXPECT_EQ(QGpAddRef(nullptr), 0);
  EXPECT_EQ(QGpRelease(nullptr), 0);
}

TEST(QGpHandles, GraphicsCountsLikeEveryHandle) {
  QGpImage* bitmap = newBitmap(4, 4);
  QGpGraphics* g = graphicsOn(bitmap);
  EXPECT_EQ(QGpAddRef(g), 2);
  EXPECT_EQ(QGpDeleteGraphics(g), Ok);
  EXPECT_EQ(QGpRelease(g), 0);
  QGpDisposeImage(bitmap);
}

TEST(QGpHandles, NullArgumentsAnswerByFamily) {
  const struct {
    const char* call;
    GpStatus got;
    GpStatus want;
  } rows[] = {
      {"QGpDeleteBrush", QGpDeleteBrush(nullptr), Ok},
      {"QGpDeletePen", QGpDeletePen(nullptr), InvalidParameter},
      {"QGpDeleteRegion", QGpDeleteRegion(nullptr), InvalidParameter},
      {"QGpDisposeImage", QGpDisposeImage(nullptr), InvalidParameter},
      {"QGpDeleteMatrix", QGpDeleteMatrix(nullptr), Ok},
      {"QGpDeleteGraphics", QGpDeleteGraphics(nullptr), Ok},
      {"QGpDeleteCustomLineCap", QGpDeleteCustomLineCap(nullptr), Ok},
      {"QGpDisposeImageAttributes", QGpDisposeImageAttributes(nullptr), InvalidParameter},
      {"QGpDeleteCachedBitmap", QGpDeleteCachedBitmap(nullptr), InvalidParameter},
      {"QGpDeletePath", QGpDeletePath(nullptr), InvalidParameter},
      {"QGpAlloc", QGpAlloc(16), NotImplemented},
      {"QGpFree", QGpFree(nullptr), NotImplemented},
      {"QGpSetBreakAlloc", QGpSetBreakAlloc(1), NotImplemented},
      {"QGpSetPenUnit", QGpSetPenUnit(nullptr, UnitPoint), NotImplemented},
      {"QGpCreateAdjustableArrowCap", QGpCreateAdjustableArrowCap(1, 1, TRUE, nullptr), NotImplemented},
      {"QGpGetPrinterSet", QGpGetPrinterSet(nullptr), InvalidParameter},
      {"QGpSetSolidFillColor", QGpSetSolidFillColor(nullptr, 0), InvalidParameter},
      {"QGpGetPenWidth", QGpGetPenWidth(nullptr, nullptr), InvalidParameter},
      {"QGpComment", QGpComment(nullptr, 0, nullptr), NotImplemented},
      {"QGpGetPathGradientPath", QGpGetPathGradientPath(nullptr, nullptr), InvalidParameter},
  };
  for (const auto& r : rows) EXPECT_EQ(r.got, r.want) << r.call;
}

QGpObject* const kSentinel = reinterpret_cast<QGpObject*>(0x1234);

TEST(QGpHandles, StrictCreatorsLeaveTheVariableOnFailure) {
  QGpPath* path = kSentinel;
  EXPECT_EQ(QGpCreatePath(static_cast<GpFillMode>(7), &path), InvalidParameter);
  EXPECT_EQ(path, kSentinel);

  QGpImage* bitmap = kSentinel;
  EXPECT_NE(QGpCreateBitmapFromScan0(4, 4, 0, PixelFormatUndefined, nullptr, &bitmap), Ok);
  EXPECT_EQ(bitmap, kSentinel);

  QGpRegion* region = kSentinel;
  EXPECT_NE(QGpCreateRegionPath(nullptr, &region), Ok);
  EXPECT_EQ(region, kSentinel);
}

TEST(QGpHandles, LenientCreatorsAlwaysHandOut) {
  QGpBrush* brush = nullptr;
  EXPECT_EQ(QGpCreateSolidFill(0x00000007, &brush), Ok);
  ASSERT_NE(brush, nullptr);
  QGpDeleteBrush(brush);

  QGpImage* image = nullptr;
  EXPECT_NE(QGpLoadImageFromFile(u"/nonexistent/picture.png", &image), Ok);
  ASSERT_NE(image, nullptr);
  UINT width = 0;
  EXPECT_NE(QGpGetImageWidth(image, &width), Ok);  // no picture behind it
  EXPECT_EQ(QGpDisposeImage(image), Ok);
}

TEST(QGpRegions, CloneOfInfiniteRegionStaysInfinite) {
  QGpImage* bitmap = newBitmap(8, 8);
  QGpGraphics* g = graphicsOn(bitmap);
  QGpRegion* region = nullptr;
  ASSERT_EQ(QGpCreateRegion(&region), Ok);
  QGpRegion* copy = nullptr;
  EXPECT_EQ(QGpCloneRegion(region, &copy), Ok);
  BOOL infinite = FALSE;
  EXPECT_EQ(QGpIsInfiniteRegion(copy, g, &infinite), Ok);
  EXPECT_TRUE(infinite);
  QGpSetEmpty(copy);
  EXPECT_EQ(QGpIsInfiniteRegion(copy, g, &infinite), Ok);
  EXPECT_FALSE(infinite);
  QGpDeleteRegion(copy);
  QGpDeleteRegion(region);
  QGpDeleteGraphics(g);
  QGpDisposeImage(bitmap);
}

TEST(QGpMatrices, IdentityMultiplyAndChecks) {
  QGpMatrix* m = nullptr;
  ASSERT_EQ(QGpCreateMatrix(&m), Ok);
  BOOL identity = FALSE;
  EXPECT_EQ(QGpIsMatrixIdentity(m, &identity), Ok);
  EXPECT_TRUE(identity);
  EXPECT_EQ(QGpMultiplyMatrix(m, nullptr, MatrixOrderPrepend), InvalidParameter);
  QGpMatrix* scale = nullptr;
  ASSERT_EQ(QGpCreateMatrix2(2, 0, 0, 3, 5, 7, &scale), Ok);
  EXPECT_EQ(QGpMultiplyMatrix(m, scale, MatrixOrderAppend), Ok);
  REAL e[6] = {};
  EXPECT_EQ(QGpGetMatrixElements(m, e), Ok);
  EXPECT_FLOAT_EQ(e[0], 2);
  EXPECT_FLOAT_EQ(e[3], 3);
  EXPECT_FLOAT_EQ(e[5], 7);
  EXPECT_EQ(QGpIsMatrixIdentity(m, &identity), Ok);
  EXPECT_FALSE(identity);
  BOOL equal = FALSE;
  EXPECT_EQ(QGpIsMatrixEqual(m, scale, &equal), Ok);
  EXPECT_TRUE(equal);
  EXPECT_EQ(QGpIsMatrixEqual(m, nullptr, &equal), InvalidParameter);
  QGpMatrix* copy = nullptr;
  EXPECT_EQ(QGpCloneMatrix(m, &copy), Ok);
  QGpDeleteMatrix(copy);
  QGpDeleteMatrix(scale);
  QGpDeleteMatrix(m);
}

TEST(QGpBrushes, HatchSettersKeepTheOtherAttributes) {
  QGpBrush* hatch = nullptr;
  ASSERT_EQ(QGpCreateHatchBrush(3, 0xFF112233, 0xFF445566, &hatch), Ok);
  EXPECT_EQ(QGpSetHatchStyle(hatch, 7), Ok);
  INT style = 0;
  ARGB fore = 0, back = 0;
  QGpGetHatchStyle(hatch, &style);
  QGpGetHatchForegroundColor(hatch, &fore);
  QGpGetHatchBackgroundColor(hatch, &back);
  EXPECT_EQ(style, 7);
  EXPECT_EQ(fore, 0xFF112233u);
  EXPECT_EQ(back, 0xFF445566u);

  EXPECT_EQ(QGpSetHatchForegroundColor(hatch, 0xFF998877), Ok);
  QGpGetHatchStyle(hatch, &style);
  QGpGetHatchForegroundColor(hatch, &fore);
  QGpGetHatchBackgroundColor(hatch, &back);
  EXPECT_EQ(style, 7);
  EXPECT_EQ(fore, 0xFF998877u);
  EXPECT_EQ(back, 0xFF445566u);

  QGpBrush* clone = nullptr;
  EXPECT_EQ(QGpCloneBrush(hatch, &clone), Ok);
  GpBrushType type = BrushTypeSolidColor;
  EXPECT_EQ(QGpGetBrushType(clone, &type), Ok);
  EXPECT_EQ(type, BrushTypeHatchFill);

  QGpPen* pen = nullptr;
  ASSERT_EQ(QGpCreatePen2(hatch, 2, UnitPoint, &pen), Ok);
  ARGB color = 0;
  EXPECT_EQ(QGpGetPenColor(pen, &color), Ok);
  EXPECT_EQ(color, 0xFF000000u);

  QGpDeletePen(pen);
  QGpDeleteBrush(clone);
  QGpDeleteBrush(hatch);
}

TEST(QGpPens, BrushFillOfAColourPenIsASolidBrush) {
  QGpPen* pen = nullptr;
  ASSERT_EQ(QGpCreatePen1(0xFF0A0B0C, 3, UnitPoint, &pen), Ok);
  GpUnit unit = UnitPixel;
  EXPECT_EQ(QGpGetPenUnit(pen, &unit), NotImplemented);
  REAL width = 0;
  EXPECT_EQ(QGpGetPenWidth(pen, &width), Ok);
  EXPECT_FLOAT_EQ(width, 3);
  QGpBrush* fill = nullptr;
  EXPECT_EQ(QGpGetPenBrushFill(pen, &fill), Ok);
  ASSERT_NE(fill, nullptr);
  GpBrushType type = BrushTypeHatchFill;
  QGpGetBrushType(fill, &type);
  EXPECT_EQ(type, BrushTypeSolidColor);
  ARGB color = 0;
  QGpGetSolidFillColor(fill, &color);
  EXPECT_EQ(color, 0xFF0A0B0Cu);
  QGpDeleteBrush(fill);
  QGpDeletePen(pen);
}

TEST(QGpBrushes, SurroundColoursNeedRoomForAll) {
  const GpPointF pts[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  QGpBrush* brush = nullptr;
  ASSERT_EQ(QGpCreatePathGradient(pts, 4, WrapModeClamp, &brush), Ok);
  const ARGB set[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
  INT n = 4;
  EXPECT_EQ(QGpSetPathGradientSurroundColorsWithCount(brush, set, &n), Ok);
  ARGB got[4] = {1, 2, 3, 4};
  INT count = 2;
  EXPECT_EQ(QGpGetPathGradientSurroundColorsWithCount(brush, got, &count), Ok);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(got[0], 1u);
  EXPECT_EQ(got[1], 2u);
  count = 4;
  EXPECT_EQ(QGpGetPathGradientSurroundColorsWithCount(brush, got, &count), Ok);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(got[2], 0xFF0000FFu);
  QGpDeleteBrush(brush);
}

TEST(QGpBrushes, PresetBlendsKeepOrderAndCountColours) {
  const GpPointF pts[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  QGpBrush* brush = nullptr;
  ASSERT_EQ(QGpCreatePathGradient(pts, 4, WrapModeClamp, &brush), Ok);
  const ARGB colors[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
  const REAL positions[] = {0, 0.5f, 1};
  EXPECT_EQ(QGpSetPathGradientPresetBlend(brush, colors, positions, 3), Ok);
  ARGB got[3] = {};
  REAL pos[3] = {};
  EXPECT_EQ(QGpGetPathGradientPresetBlend(brush, got, pos, 3), Ok);
  EXPECT_EQ(got[0], 0xFFFF0000u);
  EXPECT_EQ(got[1], 0xFF00FF00u);
  EXPECT_EQ(got[2], 0xFF0000FFu);
  INT count = 0;
  EXPECT_EQ(QGpGetPathGradientPresetBlendCount(brush, &count), Ok);
  EXPECT_EQ(count, 3);
  QGpDeleteBrush(brush);

  const GpPointF a{0, 0}, b{10, 0};
  QGpBrush* line = nullptr;
  ASSERT_EQ(QGpCreateLineBrush(&a, &b, 0xFF000000, 0xFFFFFFFF, WrapModeTile, &line), Ok);
  EXPECT_EQ(QGpSetLinePresetBlend(line, colors, positions, 3), Ok);
  EXPECT_EQ(QGpGetLinePresetBlendCount(line, &count), Ok);
  EXPECT_EQ(count, 3);
  ARGB ends[2] = {};
  EXPECT_EQ(QGpGetLineColors(line, ends), Ok);
  QGpDeleteBrush(line);
}

TEST(QGpBrushes, TextureImageIsANewHandle) {
  QGpImage* bitmap = newBitmap(6, 5);
  QGpBrush* texture = nullptr;
  ASSERT_EQ(QGpCreateTexture(bitmap, WrapModeTile, &texture), Ok);
  QGpImage* image = nullptr;
  EXPECT_EQ(QGpGetTextureImage(texture, &image), Ok);
  ASSERT_NE(image, nullptr);
  ASSERT_NE(image, bitmap);
  UINT w = 0, h = 0;
  QGpGetImageWidth(image, &w);
  QGpGetImageHeight(image, &h);
  EXPECT_EQ(w, 6u);
  EXPECT_EQ(h, 5u);
  QGpDisposeImage(image);
  QGpDeleteBrush(texture);
  QGpDisposeImage(bitmap);
}

TEST(QGpImageAttributes, SettersEnableWhateverIsAsked) {
  QGpImageAttributes* attributes = nullptr;
  ASSERT_EQ(QGpCreateImageAttributes(&attributes), Ok);
  QGpImage* source = newBitmap(2, 2);
  QGpBitmapSetPixel(source, 0, 0, 0xFF808080);
  // Gamma 2 with enable false still changes the grey.
  EXPECT_EQ(QGpSetImageAttributesGamma(attributes, 1, FALSE, 2.0f), Ok);
  QGpImage* target = newBitmap(2, 2);
  QGpGraphics* g = graphicsOn(target);
  EXPECT_EQ(QGpDrawImageRectRectI(g, source, 0, 0, 2, 2, 0, 0, 2, 2, UnitPixel, attributes, nullptr, nullptr), Ok);
  const int blue = static_cast<int>(pixel(target, 0, 0) & 0xFF);
  EXPECT_GT(std::abs(blue - 0x80), 16) << blue;
  QGpDeleteGraphics(g);
  QGpDisposeImage(target);
  QGpDisposeImage(source);
  QGpDisposeImageAttributes(attributes);
}

}  // namespace

namespace {

TEST(QGpPrinterSet, LoadsThePrintingModuleByBaseName) {
  IQPrinterSet* first = nullptr;
  const bool present = std::ifstream(std::string(OFFICE_BIN_DIR) + "/libqprint.so").good();
  if (!present) {
    EXPECT_EQ(QGpGetPrinterSet(&first), GenericError);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(QGpGetPrinterSet(&first), GenericError);  // tried again, same answer
    return;
  }
  IQPrinterSet* second = nullptr;
  ASSERT_EQ(QGpGetPrinterSet(&first), Ok);
  ASSERT_EQ(QGpGetPrinterSet(&second), Ok);
  EXPECT_EQ(first, second);
  reinterpret_cast<IUnknown*>(first)->Release();
  reinterpret_cast<IUnknown*>(second)->Release();
}

}  // namespace
