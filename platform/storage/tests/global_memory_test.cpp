#include <gtest/gtest.h>

#include <cstring>

#include "platform/base/error.h"
#include "platform/storage/global_memory.h"
#include "platform/storage/storage.h"

namespace {

TEST(GlobalMemoryTest, MovableZeroedBlockWithLockCount) {
  long before = platform::liveGlobalBlocks();
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 10);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(GlobalSize(h), 10u);
  auto* first = static_cast<BYTE*>(GlobalLock(h));
  ASSERT_NE(first, nullptr);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(first[i], 0) << i;
  EXPECT_EQ(GlobalLock(h), first);
  EXPECT_EQ(GlobalFlags(h), 2u);
  EXPECT_NE(GlobalUnlock(h), FALSE);
  EXPECT_EQ(GlobalUnlock(h), FALSE);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  EXPECT_EQ(GlobalUnlock(h), FALSE);
  EXPECT_EQ(GetLastError(), ERROR_NOT_LOCKED);

  EXPECT_EQ(GlobalReAlloc(h, 3, GMEM_MOVEABLE | GMEM_ZEROINIT), h);
  EXPECT_EQ(GlobalSize(h), 3u);
  EXPECT_EQ(GlobalFree(h), nullptr);
  EXPECT_EQ(platform::liveGlobalBlocks(), before);
  // A freed handle is refused, not reused.
  EXPECT_EQ(GlobalSize(h), 0u);
  EXPECT_EQ(GlobalFlags(h), GMEM_INVALID_HANDLE);
  EXPECT_EQ(GlobalFree(h), h);
}

TEST(GlobalMemoryTest, ReAllocGrowthZeroesAndKeepsBytes) {
  struct Case {
    UINT allocFlags;
    UINT reallocFlags;
    SIZE_T from, to;
  };
  const Case cases[] = {
      {GMEM_MOVEABLE, GMEM_ZEROINIT, 4, 100000},
      {GMEM_MOVEABLE, GMEM_MOVEABLE | GMEM_ZEROINIT, 100, 7},
      {GMEM_FIXED, GMEM_MOVEABLE | GMEM_ZEROINIT, 4, 5000},
  };
  for (const Case& c : cases) {
    HGLOBAL h = GlobalAlloc(c.allocFlags, c.from);
    ASSERT_NE(h, nullptr);
    auto* p = static_cast<BYTE*>(GlobalLock(h));
    for (SIZE_T i = 0; i < c.from; ++i) p[i] = static_cast<BYTE>(i + 1);
    GlobalUnlock(h);
    HGLOBAL g = GlobalReAlloc(h, c.to, c.reallocFlags);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(GlobalSize(g), c.to);
    p = static_cast<BYTE*>(GlobalLock(g));
    for (SIZE_T i = 0; i < c.to; ++i) ASSERT_EQ(p[i], i < c.from ? static_cast<BYTE>(i + 1) : 0) << i;
    GlobalUnlock(g);
    EXPECT_EQ(GlobalHandle(p), g);
    EXPECT_EQ(GlobalFree(g), nullptr);
  }
}

TEST(GlobalMemoryTest, FixedBlockIsItsAddress) {
  HGLOBAL h = GlobalAlloc(GPTR, 16);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(GlobalLock(h), h);
  EXPECT_EQ(GlobalReAlloc(h, 1 << 20, 0), nullptr);  // may not move
  EXPECT_EQ(GlobalSize(h), 16u);
  EXPECT_EQ(GlobalFree(h), nullptr);
}

TEST(HGlobalObjectsTest, StreamLeavesCallerBlockValid) {
  HGLOBAL h = GlobalAlloc(GHND, 0);
  IStream* stream = nullptr;
  ASSERT_EQ(CreateStreamOnHGlobal(h, FALSE, &stream), S_OK);
  ULONG written = 0;
  ASSERT_EQ(stream->Write("hello world", 11, &written), S_OK);
  EXPECT_EQ(written, 11u);
  HGLOBAL back = nullptr;
  EXPECT_EQ(GetHGlobalFromStream(stream, &back), S_OK);
  EXPECT_EQ(back, h);
  IStream* clone = nullptr;
  ASSERT_EQ(stream->Clone(&clone), S_OK);
  LARGE_INTEGER zero{};
  ASSERT_EQ(clone->Seek(zero, STREAM_SEEK_SET, nullptr), S_OK);
  char text[16] = {};
  ULONG read = 0;
  EXPECT_EQ(clone->Read(text, sizeof(text), &read), S_OK);
  EXPECT_EQ(std::string(text, read), "hello world");
  clone->Release();
  stream->Release();
  EXPECT_EQ(GlobalSize(h), 11u);
  EXPECT_NE(GlobalFlags(h), GMEM_INVALID_HANDLE);
  EXPECT_EQ(GlobalFree(h), nullptr);
  EXPECT_EQ(platform::liveStorageObjects(), 0);
}

TEST(HGlobalObjectsTest, LockBytesGrowAndFreeOnRelease) {
  long before = platform::liveGlobalBlocks();
  ILockBytes* bytes = nullptr;
  ASSERT_EQ(CreateILockBytesOnHGlobal(nullptr, TRUE, &bytes), S_OK);
  ULARGE_INTEGER at;
  at.QuadPart = 1000;
  ULONG n = 0;
  ASSERT_EQ(bytes->WriteAt(at, "xyz", 3, &n), S_OK);
  HGLOBAL h = nullptr;
  ASSERT_EQ(GetHGlobalFromILockBytes(bytes, &h), S_OK);
  EXPECT_EQ(GlobalSize(h), 1003u);
  STATSTG stat{};
  ASSERT_EQ(bytes->Stat(&stat, STATFLAG_NONAME), S_OK);
  EXPECT_EQ(stat.cbSize.QuadPart, 1003u);
  char buffer[8] = {};
  at.QuadPart = 999;
  ASSERT_EQ(bytes->ReadAt(at, buffer, 8, &n), S_OK);
  EXPECT_EQ(n, 4u);
  EXPECT_EQ(std::memcmp(buffer, "\0xyz", 4), 0);
  // A stream is not a byte array: the getters refuse each other's objects.
  IStream* stream = nullptr;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
  EXPECT_EQ(GetHGlobalFromILockBytes(reinterpret_cast<ILockBytes*>(stream), &h), E_INVALIDARG);
  stream->Release();
  bytes->Release();
  EXPECT_EQ(platform::liveGlobalBlocks(), before);
}

}  // namespace
