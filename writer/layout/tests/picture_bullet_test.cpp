#include <gtest/gtest.h>

#include <vector>

#include "graphics/qgdi.h"
#include "writer/layout/picture_bullet.h"
#include "writer/layout/tests/layout_test_support.h"

namespace vynlayout {
namespace {

using test::blobOf;
using test::kPng20x10;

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
