#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "nyxalgo.h"
#include "sheet/tokens/token_pool.h"

using namespace nyxalgo;

TEST(TokenPoolTest, SizesMapToPools) {
  struct Case {
    size_t size;
    uint64_t pool;
  };
  const Case cases[] = {{1, 1}, {4, 1}, {5, 2}, {8, 2}, {32, 8}, {57, 15}, {60, 15}, {61, 0}, {64, 0}, {4096, 0}};
  for (Case c : cases) {
    EXPECT_EQ(poolIndexForSize(c.size), c.pool) << c.size;
    void* block = ExecAlloc(c.size);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(poolIndexOfBlock(block), c.pool) << c.size;
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 8, 0u) << c.size;
    ExecFree(block);
  }
  EXPECT_EQ(ExecAlloc(0), nullptr);
  ExecFree(nullptr);
}

TEST(TokenPoolTest, FreedBlockIsHandedOutFirst) {
  void* a = ExecAlloc(12);
  void* b = ExecAlloc(12);
  ExecFree(a);
  EXPECT_EQ(ExecAlloc(10), a);
  ExecFree(b);
  ExecFree(a);
}

TEST(TokenPoolTest, TheTakeThatEmptiesAChunkFetchesTheNext) {
  TokenPool pool(1);
  EXPECT_EQ(pool.slotBytes(), 16u);
  EXPECT_EQ(pool.chunkCount(), 1u);  // a new pool is primed
  std::vector<void*> blocks;
  for (int i = 1; i <= 255; ++i) blocks.push_back(pool.take());
  EXPECT_EQ(pool.chunkCount(), 1u);
  blocks.push_back(pool.take());  // the 256th take
  EXPECT_EQ(pool.chunkCount(), 2u);
  std::set<void*> distinct(blocks.begin(), blocks.end());
  EXPECT_EQ(distinct.size(), 256u);
  for (void* block : blocks) EXPECT_EQ(poolIndexOfBlock(block), 1u);
  for (void* block : blocks) pool.give(block);
}

TEST(TokenPoolTest, SlotCountsPerChunk) {
  struct Case {
    uint64_t index;
    size_t slotBytes;
  };
  for (Case c : {Case{1, 16}, Case{2, 16}, Case{3, 24}, Case{8, 40}, Case{15, 72}}) {
    TokenPool pool(c.index);
    EXPECT_EQ(pool.slotBytes(), c.slotBytes) << c.index;
    size_t perChunk = kPoolChunkBytes / c.slotBytes;
    std::vector<void*> blocks;
    for (size_t i = 0; i + 1 < perChunk; ++i) blocks.push_back(pool.take());
    EXPECT_EQ(pool.chunkCount(), 1u);
    blocks.push_back(pool.take());
    EXPECT_EQ(pool.chunkCount(), 2u);
    for (void* block : blocks) pool.give(block);
  }
}

TEST(TokenPoolTest, RefusedChunkLeavesThePoolUsable) {
  TokenPool pool(4);
  std::vector<void*> blocks;
  size_t perChunk = kPoolChunkBytes / pool.slotBytes();
  for (size_t i = 0; i + 1 < perChunk; ++i) blocks.push_back(pool.take());
  {
    FailingAllocationScope failing(0);
    EXPECT_EQ(pool.take(), nullptr);
    EXPECT_EQ(ExecAlloc(100), nullptr);
  }
  EXPECT_EQ(pool.chunkCount(), 1u);
  void* next = pool.take();
  EXPECT_NE(next, nullptr);
  blocks.push_back(next);
  for (void* block : blocks) pool.give(block);
}

TEST(TokenPoolTest, ModulePoolsArePrimedAtLoad) {
  for (uint64_t i = 0; i < kPoolCount; ++i) EXPECT_TRUE(modulePool(i).primed()) << i;
  // Served without a heap request: the first chunk is already there.
  FailingAllocationScope failing(0);
  void* block = ExecAlloc(24);
  EXPECT_NE(block, nullptr);
  ExecFree(block);
}

TEST(HandleTableTest, SecondCloseSucceedsThirdIsUnknown) {
  static HRESULT result;
  auto close = [](NYXHANDLE, UINT_PTR) { return result; };
  NYXHANDLE handle = 0;
  ASSERT_EQ(CreateNYXHandle(nullptr, 0, close, &handle), S_OK);
  result = E_FAIL;
  EXPECT_EQ(CloseNYXHandle(handle), E_FAIL);
  EXPECT_EQ(IsNYXHandleValidate(handle), 1);
  result = S_OK;
  EXPECT_EQ(CloseNYXHandle(handle), S_OK);
  EXPECT_EQ(IsNYXHandleValidate(handle), 0);
  EXPECT_EQ(CloseNYXHandle(handle), NYX_E_UNKNOWN_HANDLE);

  // A succeeding callback's own code is what the close returns.
  result = S_FALSE;
  ASSERT_EQ(CreateNYXHandle(nullptr, 0, close, &handle), S_OK);
  EXPECT_EQ(CloseNYXHandle(handle), S_FALSE);
  EXPECT_EQ(IsNYXHandleValidate(handle), 0);
}

TEST(HandleTableTest, PointerSizedValuesComeBackIntact) {
  void* object = reinterpret_cast<void*>(0x123456789ABCull);
  UINT_PTR userData = 0xFEDCBA9876543210ull;
  NYXHANDLE handle = 0;
  ASSERT_EQ(CreateNYXHandle(object, userData, nullptr, &handle), S_OK);
  void* gotObject = nullptr;
  UINT_PTR gotData = 0;
  NYXHANDLECLOSEPROC gotClose = [](NYXHANDLE, UINT_PTR) { return S_OK; };
  EXPECT_EQ(GetNYXHandleInfo(handle, &gotObject, &gotData, &gotClose), S_OK);
  EXPECT_EQ(gotObject, object);
  EXPECT_EQ(gotData, userData);
  EXPECT_EQ(gotClose, nullptr);
  EXPECT_EQ(CloseNYXHandle(handle), S_OK);

  EXPECT_EQ(GetNYXHandleInfo(0, nullptr, nullptr, nullptr), NYX_E_UNKNOWN_HANDLE);
  EXPECT_EQ(GetNYXHandleInfo(handle, nullptr, nullptr, nullptr), NYX_E_UNKNOWN_HANDLE);
  EXPECT_EQ(IsNYXHandleValidate(0), 0);
  EXPECT_EQ(CloseNYXHandle(0), NYX_E_UNKNOWN_HANDLE);
}

TEST(HandleTableTest, NoMemoryForARecordIsEFail) {
  NYXHANDLE handle = 5;
  FailingAllocationScope failing(0);
  EXPECT_EQ(CreateNYXHandle(nullptr, 0, nullptr, &handle), E_FAIL);
  EXPECT_EQ(handle, 0u);
}

#include "sheet/tokens/handle_table.h"

TEST(HandleTableTest, UnloadDropsHandlesWithoutClosingThem) {
  static int closes = 0;
  NYXHANDLE handle = 0;
  ASSERT_EQ(CreateNYXHandle(nullptr, 0, [](NYXHANDLE, UINT_PTR) { return ++closes, S_OK; }, &handle), S_OK);
  destroyHandleTable();
  EXPECT_EQ(closes, 0);
  EXPECT_EQ(IsNYXHandleValidate(handle), 0);
  createHandleTable();
  EXPECT_EQ(CloseNYXHandle(handle), NYX_E_UNKNOWN_HANDLE);
  EXPECT_EQ(closes, 0);
  // The record itself is left to the process, as at unload; give it back here.
  fastDeallocate(reinterpret_cast<void*>(handle), 0);
}
