#include "foundation/zlib_wrappers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/storage/global_memory.h"

namespace {

std::vector<BYTE> bytesOf(HGLOBAL memory) {
  const auto* data = static_cast<const BYTE*>(GlobalLock(memory));
  std::vector<BYTE> bytes(data, data + GlobalSize(memory));
  GlobalUnlock(memory);
  return bytes;
}

std::vector<BYTE> randomBytes(size_t count) {
  std::mt19937 generator(7);
  std::vector<BYTE> bytes(count);
  for (BYTE& b : bytes) b = static_cast<BYTE>(generator());
  return bytes;
}

TEST(ZlibWrappersTest, CompressResults) {
  const long blocks = platform::liveGlobalBlocks();
  struct Case {
    std::vector<BYTE> source;
    HRESULT result;
  };
  std::vector<BYTE> text;
  for (int i = 0; i < 5000; ++i) text.push_back(static_cast<BYTE>("abcabcabd"[i % 9]));
  const Case cases[] = {
      {std::vector<BYTE>(100, 0), S_OK},
      {randomBytes(10), 0x80},
      {text, S_OK},
      {{}, 0x80},
  };
  for (const Case& c : cases) {
    HGLOBAL compressed = nullptr;
    ASSERT_EQ(_XZlibCompress(c.source.data(), static_cast<ULONG>(c.source.size()), &compressed), c.result);
    if (c.result != S_OK) {
      EXPECT_EQ(compressed, nullptr);
      continue;
    }
    const std::vector<BYTE> packed = bytesOf(compressed);
    EXPECT_LT(packed.size(), c.source.size());
    HGLOBAL expanded = nullptr;
    ASSERT_EQ(_XZlibDecompress(packed.data(), static_cast<ULONG>(packed.size()),
                               static_cast<ULONG>(c.source.size()), &expanded),
              S_OK);
    EXPECT_EQ(bytesOf(expanded), c.source) << "round trip";
    // One byte more than the real size: E_FAIL and no handle.
    HGLOBAL wrong = nullptr;
    EXPECT_EQ(_XZlibDecompress(packed.data(), static_cast<ULONG>(packed.size()),
                               static_cast<ULONG>(c.source.size() + 1), &wrong),
              E_FAIL);
    EXPECT_EQ(wrong, nullptr);
    // Too small, or damaged data: zlib's own codes.
    EXPECT_LT(_XZlibDecompress(packed.data(), static_cast<ULONG>(packed.size()),
                               static_cast<ULONG>(c.source.size() - 1), &wrong),
              0);
    std::vector<BYTE> damaged = packed;
    damaged[0] ^= 0xFF;
    EXPECT_LT(_XZlibDecompress(damaged.data(), static_cast<ULONG>(damaged.size()),
                               static_cast<ULONG>(c.source.size()), &wrong),
              0);
    EXPECT_EQ(wrong, nullptr);
    GlobalFree(compressed);
    GlobalFree(expanded);
  }
  HGLOBAL none = nullptr;
  EXPECT_EQ(_XZlibCompress(nullptr, 5, &none), E_INVALIDARG);
  EXPECT_EQ(_XZlibDecompress("x", 1, 1, nullptr), E_INVALIDARG);
  EXPECT_EQ(platform::liveGlobalBlocks(), blocks);
}

}  // namespace
