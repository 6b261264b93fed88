#include <gtest/gtest.h>

#include <vector>

#include "graphics/qgdi.h"
#include "writer/layout/picture_bullet.h"

namespace vynlayout {
namespace {

// A 20 x 10 pixel PNG, every pixel opaque red.
const unsigned char kPng20x10[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x14, 0x00, 0x00, 0x00, 0x0A, 0x08, 0x06, 0x00, 0x00, 0x00, 0xB4, 0x55, 0x7E, 0xE6, 0x00, 0x00, 0x00, 0x17, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0xF0, 0x9F, 0x9A, 0x98, 0x61, 0xD4, 0xC0, 0x51, 0x03, 0x87, 0xA3, 0x81, 0x00, 0x7F, 0x44, 0x8E, 0x80, 0x95, 0x5C, 0x17, 0xA3, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

IQGlobalMemBlob* blobOf(const void* bytes, ULONG size) {
  IQGlobalMemBlob* blob = nullptr;
  EXPECT_EQ(_XCreateLBFromBuffer(&blob, bytes, size), S_OK);
  return blob;
}

// Draws the object on a fresh 500 x 250 transparent bitmap and answers the
// pixel at (10, 5).
ARGB drawnPixel(IQInlineObject* object, const LONG* context = nullptr) {
  QGpImage* bitmap = nullptr;
  EXPECT_EQ(QGpCreateBitmapFromScan0(500, 250, 0, PixelFormat32bppARGB, nullptr, &bitmap), Ok);
  QGpGraphics* graphics = nullptr;
  EXPECT_EQ(QGpGetImageGraphicsContext(bitmap, &graphics), Ok);
  EXPECT_EQ(object->Draw(graphics, 0, 0, context), S_OK);
  QGpDeleteGraphics(graphics);
  ARGB pixel = 0x12345678;
  QGpBitmapGetPixel(bitmap, 10, 5, &pixel);
  QGpDisposeImage(bitmap);
  return pixel;
}

TEST(PictureBullet, ScalesThePictureToTheNumberHeight) {
  IQGlobalMemBlob* blob = blobOf(kPng20x10, sizeof kPng20x10);
  IQInlineObject* bullet = nullptr;
  ASSERT_EQ(createPictureBullet(blob, 240, &bullet), S_OK);
  int rect[4] = {-1, -1, -1, -1};
  EXPECT_EQ(bullet->GetExtent(rect), S_OK);
  EXPECT_EQ(rect[0], 0);
  EXPECT_EQ(rect[1], 0);
  EXPECT_EQ(rect[2], 480);
  EXPECT_EQ(rect[3], 240);
  EXPECT_EQ(bullet->GetKind(), 2);
  EXPECT_EQ(drawnPixel(bullet), 0xFFFF0000u);
  const LONG dimmed[5] = {0, 0, 0, 0, 1};
  EXPECT_EQ(drawnPixel(bullet, dimmed) >> 24, 127u);
  EXPECT_EQ(bullet->SetPosition(7, 30, 40), S_OK);
  int position[2] = {0, 0};
  EXPECT_EQ(bullet->GetPosition(position), S_OK);
  EXPECT_EQ(position[0], 30);
  EXPECT_EQ(position[1], 40);
  bullet->Release();
  // The decoding stream released the blob again.
  EXPECT_EQ(blob->AddRef(), 2u);
  blob->Release();
  blob->Release();
}

TEST(PictureBullet, APictureThatDoesNotDecodeKeepsItsHeightAndDrawsNothing) {
  const unsigned char garbage[] = {0x89, 'P', 'N', 'G', 1, 2, 3, 4, 5, 6, 7, 8};
  struct {
    const unsigned char* bytes;
    ULONG size;
  } const rows[] = {{garbage, sizeof garbage}, {kPng20x10, 20}, {nullptr, 0}};
  for (const auto& row : rows) {
    IQGlobalMemBlob* blob = row.bytes ? blobOf(row.bytes, row.size) : nullptr;
    IQInlineObject* bullet = nullptr;
    ASSERT_EQ(createPictureBullet(blob, 240, &bullet), S_OK);
    int rect[4] = {-1, -1, -1, -1};
    EXPECT_EQ(bullet->GetExtent(rect), S_OK);
    EXPECT_EQ(rect[2], 0);
    EXPECT_EQ(rect[3], 240);
    EXPECT_EQ(drawnPixel(bullet) >> 24, 0u);
    bullet->Release();
    if (blob) blob->Release();
  }
}

TEST(MemoryReadStream, ReadsSeeksAndClones) {
  const unsigned char bytes[] = {1, 2, 3, 4, 5, 6};
  IQGlobalMemBlob* blob = blobOf(bytes, sizeof bytes);
  IStream* stream = nullptr;
  ASSERT_EQ(createMemoryReadStream(blob, &stream), S_OK);
  unsigned char got[8] = {};
  ULONG read = 0;
  EXPECT_EQ(stream->Read(got, 4, &read), S_OK);
  EXPECT_EQ(read, 4u);
  EXPECT_EQ(got[3], 4);
  LARGE_INTEGER move;
  ULARGE_INTEGER at;
  struct {
    LONGLONG offset;
    DWORD origin;
    HRESULT expected;
    ULONGLONG position;
  } const rows[] = {{-1, STREAM_SEEK_END, S_OK, 5}, {1, STREAM_SEEK_END, E_ACCESSDENIED, 5},
                    {-5, STREAM_SEEK_CUR, S_OK, 0}, {-1, STREAM_SEEK_SET, E_ACCESSDENIED, 0},
                    {2, STREAM_SEEK_SET, S_OK, 2},  {0, 3, E_INVALIDARG, 2}};
  for (const auto& row : rows) {
    move.QuadPart = row.offset;
    at.QuadPart = 99;
    EXPECT_EQ(stream->Seek(move, row.origin, &at), row.expected) << row.offset << " " << row.origin;
    move.QuadPart = 0;
    stream->Seek(move, STREAM_SEEK_CUR, &at);
    EXPECT_EQ(at.QuadPart, row.position);
  }
  IStream* clone = nullptr;
  ASSERT_EQ(stream->Clone(&clone), S_OK);
  stream->Release();
  EXPECT_EQ(clone->Read(got, 8, &read), S_OK);
  EXPECT_EQ(read, 4u);
  EXPECT_EQ(got[0], 3);
  STATSTG stat;
  EXPECT_EQ(clone->Stat(&stat, 0), S_OK);
  EXPECT_EQ(stat.cbSize.QuadPart, 6u);
  EXPECT_EQ(clone->Write(got, 1, nullptr), E_NOTIMPL);
  clone->Release();
  blob->Release();
}

}  // namespace
}  // namespace vynlayout
