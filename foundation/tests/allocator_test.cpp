#include <gtest/gtest.h>

#include <cstring>

#include "foundation/allocator.h"

namespace {

TEST(AllocatorTest, ReallocationIgnoresTheStatedOldSize) {
  struct Case {
    UINT statedOldSize;
    UINT newSize;
  };
  const Case cases[] = {{1, 64}, {0, 64}, {4096, 64}, {16, 8}};
  for (const Case& c : cases) {
    auto* block = static_cast<unsigned char*>(_XFastAllocate(16));
    ASSERT_NE(block, nullptr);
    for (int i = 0; i < 16; ++i) block[i] = static_cast<unsigned char>(i + 1);
    block = static_cast<unsigned char*>(_XFastReallocate(block, c.statedOldSize, c.newSize));
    ASSERT_NE(block, nullptr);
    UINT kept = c.newSize < 16 ? c.newSize : 16;
    for (UINT i = 0; i < kept; ++i) EXPECT_EQ(block[i], i + 1) << "stated old size " << c.statedOldSize;
    _XFastDeallocate(block, 12345);
  }
}

TEST(AllocatorTest, DebugFormsShareThePlainHeap) {
  void* block = _XdbgAlloc(8);
  ASSERT_NE(block, nullptr);
  std::memcpy(block, "abcdefg", 8);
  block = _XdbgRealloc(block, 32);
  ASSERT_NE(block, nullptr);
  EXPECT_STREQ(static_cast<char*>(block), "abcdefg");
  _XdbgBreakAllocPtr(block);
  _XFastDeallocate(block, 0);  // any free entry takes any block
  void* kept = _XdbgAutoFreeAlloc(4);
  EXPECT_NE(kept, nullptr);
  _XdbgFree(kept);
  _XFastDeallocate(nullptr, 0);
  _XdbgFree(nullptr);
}

TEST(AllocatorTest, TrackingEntriesAnswerZero) {
  EXPECT_EQ(_XQJVSetBreakAlloc(17), 0);
  EXPECT_EQ(_XQJVSetBreakAlloc(-1), 0);
  EXPECT_EQ(_XQJVTrackFileLine("file.cpp", 12), 0);
  EXPECT_EQ(_XQJVTrackFileLine(nullptr, 0), 0);
  EXPECT_EQ(_Xcntreport(1, 2, 3, 4), 0);
}

}  // namespace
