#include <gtest/gtest.h>

#include <gif_lib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/gdi/gdiplus.h"

namespace {

std::string tempPath(const std::string& name) {
  const char* dir = std::getenv("OFFICE_TEST_TMP");
  std::string base = dir ? dir : "/tmp";
  std::system(("mkdir -p '" + base + "'").c_str());
  return base + "/gdi_" + name;
}

std::u16string wide(const std::string& s) { return platform::toWide(s, 65001); }

std::vector<BYTE> readAll(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void writeAll(const std::string& path, const std::vector<BYTE>& bytes) {
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

CLSID encoderFor(const std::u16string& mime) {
  UINT n = 0, size = 0;
  EXPECT_EQ(GdipGetImageEncodersSize(&n, &size), Ok);
  std::vector<BYTE> buffer(size);
  auto* codecs = reinterpret_cast<ImageCodecInfo*>(buffer.data());
  EXPECT_EQ(GdipGetImageEncoders(n, size, codecs), Ok);
  for (UINT i = 0; i < n; ++i)
    if (mime == codecs[i].MimeType) return codecs[i].Clsid;
  ADD_FAILURE() << "no encoder";
  return {};
}

GpBitmap* translucentRed() {
  std::vector<ARGB> px(12, 0x80FF0000);
  GpBitmap* bmp = nullptr;
  EXPECT_EQ(GdipCreateBitmapFromScan0(4, 3, 16, PixelFormat32bppARGB, reinterpret_cast<BYTE*>(px.data()), &bmp), Ok);
  return bmp;
}

TEST(ImageCodec, CodecListsAreCheckedAndCarryThePublishedIds) {
  UINT n = 0, size = 0;
  ASSERT_EQ(GdipGetImageDecodersSize(&n, &size), Ok);
  EXPECT_EQ(n, 4u);
  std::vector<BYTE> buffer(size);
  auto* codecs = reinterpret_cast<ImageCodecInfo*>(buffer.data());
  EXPECT_EQ(GdipGetImageDecoders(n, size - 1, codecs), InvalidParameter);
  EXPECT_EQ(GdipGetImageDecoders(n + 1, size, codecs), InvalidParameter);
  EXPECT_EQ(GdipGetImageDecoders(n, size, nullptr), InvalidParameter);
  ASSERT_EQ(GdipGetImageDecoders(n, size, codecs), Ok);
  const CLSID png = {0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
  bool found = false;
  for (UINT i = 0; i < n; ++i) found |= codecs[i].Clsid == png && std::u16string(codecs[i].MimeType) == u"image/png";
  EXPECT_TRUE(found);
}

TEST(ImageCodec, PngAndBmpKeepStraightAlpha) {
  for (const char16_t* mime : {u"image/png", u"image/bmp"}) {
    GpBitmap* bmp = translucentRed();
    const std::string path = tempPath(mime[6] == u'p' ? "alpha.png" : "alpha.bmp");
    const CLSID clsid = encoderFor(mime);
    ASSERT_EQ(GdipSaveImageToFile(bmp, wide(path).c_str(), &clsid, nullptr), Ok);
    GdipDisposeImage(bmp);
    GpImage* back = nullptr;
    ASSERT_EQ(GdipLoadImageFromFile(wide(path).c_str(), &back), Ok);
    UINT w = 0, h = 0;
    GdipGetImageWidth(back, &w);
    GdipGetImageHeight(back, &h);
    EXPECT_EQ(w, 4u);
    EXPECT_EQ(h, 3u);
    BitmapData data{};
    GpRect r{0, 0, 4, 3};
    ASSERT_EQ(GdipBitmapLockBits(back, &r, ImageLockModeRead, PixelFormat32bppARGB, &data), Ok);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x)
        EXPECT_EQ(reinterpret_cast<ARGB*>(static_cast<BYTE*>(data.Scan0) + y * data.Stride)[x], 0x80FF0000u);
    GdipBitmapUnlockBits(back, &data);
    GdipDisposeImage(back);
  }
}

TEST(ImageCodec, JpegKeepsTheSize) {
  GpBitmap* bmp = nullptr;
  ASSERT_EQ(GdipCreateBitmapFromScan0(37, 21, 0, PixelFormat24bppRGB, nullptr, &bmp), Ok);
  const std::string path = tempPath("size.jpg");
  const CLSID clsid = encoderFor(u"image/jpeg");
  ASSERT_EQ(GdipSaveImageToFile(bmp, wide(path).c_str(), &clsid, nullptr), Ok);
  GdipDisposeImage(bmp);
  GpBitmap* back = nullptr;
  ASSERT_EQ(GdipCreateBitmapFromFile(wide(path).c_str(), &back), Ok);
  UINT w = 0, h = 0;
  GdipGetImageWidth(back, &w);
  GdipGetImageHeight(back, &h);
  EXPECT_EQ(w, 37u);
  EXPECT_EQ(h, 21u);
  GUID raw{};
  GdipGetImageRawFormat(back, &raw);
  const GUID jpeg = {0xB96B3CAE, 0x0728, 0x11D3, {0x9D, 0x7B, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
  EXPECT_TRUE(raw == jpeg);
  GdipDisposeImage(back);
}

int gifOut(GifFileType* gif, const GifByteType* data, int n) {
  auto* v = static_cast<std::vector<BYTE>*>(gif->UserData);
  v->insert(v->end(), data, data + n);
  return n;
}

std::vector<BYTE> twoFrameGif() {
  std::vector<BYTE> out;
  int err = 0;
  GifFileType* gif = EGifOpen(&out, gifOut, &err);
  GifColorType colors[2] = {{255, 0, 0}, {0, 0, 255}};
  ColorMapObject* map = GifMakeMapObject(2, colors);
  EGifSetGifVersion(gif, true);
  EGifPutScreenDesc(gif, 4, 4, 1, 0, map);
  for (int frame = 0; frame < 2; ++frame) {
    EGifPutImageDesc(gif, 0, 0, 4, 4, false, nullptr);
    GifPixelType line[4] = {static_cast<GifPixelType>(frame), static_cast<GifPixelType>(frame), static_cast<GifPixelType>(frame),
                            static_cast<GifPixelType>(frame)};
    for (int y = 0; y < 4; ++y) EGifPutLine(gif, line, 4);
  }
  EGifCloseFile(gif, &err);
  GifFreeMapObject(map);
  return out;
}

TEST(ImageCodec, GifFramesAreCountedAndSelectable) {
  const std::string path = tempPath("frames.gif");
  writeAll(path, twoFrameGif());
  GpImage* img = nullptr;
  ASSERT_EQ(GdipLoadImageFromFile(wide(path).c_str(), &img), Ok);
  UINT dims = 0;
  GdipImageGetFrameDimensionsCount(img, &dims);
  ASSERT_EQ(dims, 1u);
  GUID dim{};
  GdipImageGetFrameDimensionsList(img, &dim, 1);
  UINT frames = 0;
  ASSERT_EQ(GdipImageGetFrameCount(img, &dim, &frames), Ok);
  EXPECT_EQ(frames, 2u);
  ARGB c = 0;
  GdipBitmapGetPixel(img, 1, 1, &c);
  EXPECT_EQ(c, 0xFFFF0000u);
  ASSERT_EQ(GdipImageSelectActiveFrame(img, &dim, 1), Ok);
  GdipBitmapGetPixel(img, 1, 1, &c);
  EXPECT_EQ(c, 0xFF0000FFu);
  EXPECT_EQ(GdipImageSelectActiveFrame(img, &dim, 2), InvalidParameter);
  GdipDisposeImage(img);
}

TEST(ImageCodec, DamagedFilesGiveAStatusNeverACrash) {
  std::vector<std::vector<BYTE>> good;
  for (const char16_t* mime : {u"image/png", u"image/bmp", u"image/jpeg", u"image/gif"}) {
    GpBitmap* bmp = translucentRed();
    const std::string path = tempPath("good");
    const CLSID clsid = encoderFor(mime);
    ASSERT_EQ(GdipSaveImageToFile(bmp, wide(path).c_str(), &clsid, nullptr), Ok);
    GdipDisposeImage(bmp);
    good.push_back(readAll(path));
  }
  good.push_back(twoFrameGif());
  const std::string path = tempPath("damaged");
  for (const auto& bytes : good) {
    for (size_t cut = 0; cut < bytes.size(); cut += std::max<size_t>(1, bytes.size() / 23)) {
      writeAll(path, std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<long>(cut)));
      GpImage* img = nullptr;
      const GpStatus s = GdipLoadImageFromFile(wide(path).c_str(), &img);
      if (s == Ok) GdipDisposeImage(img);
      EXPECT_NE(s, Ok) << cut << " of " << bytes.size();
    }
    for (size_t at = 0; at < bytes.size(); at += 3) {
      std::vector<BYTE> flipped = bytes;
      flipped[at] ^= 0x5A;
      writeAll(path, flipped);
      GpImage* img = nullptr;
      if (GdipLoadImageFromFile(wide(path).c_str(), &img) == Ok) GdipDisposeImage(img);
    }
  }
}

TEST(ImageCodec, HugeDeclaredPicturesAreRefused) {
  // A BMP header that claims 100000 × 100000 pixels.
  std::vector<BYTE> bmp(14 + 40 + 16, 0);
  bmp[0] = 'B', bmp[1] = 'M', bmp[10] = 54, bmp[14] = 40;
  const uint32_t side = 100000;
  for (int i = 0; i < 4; ++i) bmp[18 + i] = bmp[22 + i] = static_cast<BYTE>(side >> (8 * i));
  bmp[26] = 1, bmp[28] = 24;
  const std::string path = tempPath("huge.bmp");
  writeAll(path, bmp);
  GpImage* img = nullptr;
  EXPECT_EQ(GdipLoadImageFromFile(wide(path).c_str(), &img), OutOfMemory);
  EXPECT_EQ(GdipLoadImageFromFile(wide(tempPath("missing-file")).c_str(), &img), FileNotFound);
  writeAll(path, {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'});
  EXPECT_EQ(GdipLoadImageFromFile(wide(path).c_str(), &img), UnknownImageFormat);
}

TEST(ImageCodec, StreamsOnFilesCarryPictures) {
  GpBitmap* bmp = translucentRed();
  const std::string path = tempPath("stream.png");
  IStream* out = nullptr;
  ASSERT_EQ(GdipCreateStreamOnFile(wide(path).c_str(), GENERIC_WRITE_ACCESS, &out), Ok);
  const CLSID clsid = encoderFor(u"image/png");
  ASSERT_EQ(GdipSaveImageToStream(bmp, out, &clsid, nullptr), Ok);
  out->Release();
  GdipDisposeImage(bmp);
  IStream* in = nullptr;
  ASSERT_EQ(GdipCreateStreamOnFile(wide(path).c_str(), GENERIC_READ_ACCESS, &in), Ok);
  GpImage* img = nullptr;
  ASSERT_EQ(GdipLoadImageFromStream(in, &img), Ok);
  in->Release();
  ARGB c = 0;
  GdipBitmapGetPixel(img, 3, 2, &c);
  EXPECT_EQ(c, 0x80FF0000u);
  GdipDisposeImage(img);
}

TEST(ImageCodec, ImageAttributesScaleAlpha) {
  std::vector<ARGB> px(4, 0xFF0000FF);
  GpBitmap* src = nullptr;
  GdipCreateBitmapFromScan0(2, 2, 8, PixelFormat32bppARGB, reinterpret_cast<BYTE*>(px.data()), &src);
  GpBitmap* dst = nullptr;
  GdipCreateBitmapFromScan0(2, 2, 0, PixelFormat32bppARGB, nullptr, &dst);
  GpGraphics* g = nullptr;
  GdipGetImageGraphicsContext(dst, &g);
  GpImageAttributes* attr = nullptr;
  GdipCreateImageAttributes(&attr);
  ColorMatrix m{};
  for (int i = 0; i < 5; ++i) m.m[i][i] = 1;
  m.m[3][3] = 0.5f;
  ASSERT_EQ(GdipSetImageAttributesColorMatrix(attr, 1, TRUE, &m, nullptr, 0), Ok);
  ASSERT_EQ(GdipDrawImageRectRectI(g, src, 0, 0, 2, 2, 0, 0, 2, 2, UnitPixel, attr, nullptr, nullptr), Ok);
  ARGB c = 0;
  GdipBitmapGetPixel(dst, 0, 0, &c);
  EXPECT_NEAR(static_cast<int>(c >> 24), 128, 2);
  EXPECT_EQ(c & 0xFF, 0xFFu);
  GdipDisposeImageAttributes(attr);
  GdipDeleteGraphics(g);
  GdipDisposeImage(src);
  GdipDisposeImage(dst);
}

}  // namespace

namespace {

TEST(ImageCodec, RemapChannelAndAdjustedPalette) {
  GpImageAttributes* attr = nullptr;
  GdipCreateImageAttributes(&attr);
  ColorMap map{0xFFFF0000, 0xFF00FF00};
  ASSERT_EQ(GdipSetImageAttributesRemapTable(attr, 1, TRUE, 1, &map), Ok);
  std::vector<BYTE> buf(8 + 4 * 2);
  auto* pal = reinterpret_cast<ColorPalette*>(buf.data());
  pal->Count = 2;
  pal->Entries[0] = 0xFFFF0000;
  reinterpret_cast<ARGB*>(buf.data() + 8)[1] = 0xFF0000FF;
  ASSERT_EQ(GdipGetImageAttributesAdjustedPalette(attr, pal, 1), Ok);
  EXPECT_EQ(pal->Entries[0], 0xFF00FF00u);
  EXPECT_EQ(reinterpret_cast<ARGB*>(buf.data() + 8)[1], 0xFF0000FFu);
  ASSERT_EQ(GdipResetImageAttributes(attr, 1), Ok);
  ASSERT_EQ(GdipSetImageAttributesOutputChannel(attr, 1, TRUE, 0), Ok);  // cyan
  pal->Entries[0] = 0xFFFF0000;  // no cyan in red: white
  GdipGetImageAttributesAdjustedPalette(attr, pal, 1);
  EXPECT_EQ(pal->Entries[0], 0xFFFFFFFFu);
  EXPECT_EQ(GdipSetImageAttributesOutputChannel(attr, 1, TRUE, 9), InvalidParameter);
  GdipDisposeImageAttributes(attr);
  GpBitmap* b = nullptr;
  GdipCreateBitmapFromScan0(1, 1, 0, PixelFormat32bppARGB, nullptr, &b);
  UINT count = 7, size = 0;
  EXPECT_EQ(GdipGetPropertyCount(b, &count), Ok);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(GdipGetPropertyItemSize(b, 0x010F, &size), PropertyNotFound);
  GdipDisposeImage(b);
}

}  // namespace
