#include <gtest/gtest.h>

#include <vector>

#include "platform/base/com_ptr.h"
#include "platform/com/class_registry.h"
#include "platform/gdi/panose_mapper.h"

namespace {

platform::ComPtr<IPanoseMapper> createMapper() {
  platform::ComPtr<IPanoseMapper> mapper;
  EXPECT_EQ(CoCreateInstance(CLSID_PanoseMapper, nullptr, CLSCTX_INPROC_SERVER, IID_IPanoseMapper, mapper.putVoid()),
            S_OK);
  return mapper;
}

}  // namespace

TEST(PanoseMapperTest, RanksCandidatesOfTheWantedKindByWeightedDistance) {
  auto mapper = createMapper();
  ASSERT_TRUE(mapper);
  const BYTE wanted[10] = {2, 2, 6, 3, 5, 4, 5, 2, 3, 4};
  const std::vector<std::vector<BYTE>> candidates = {
      {2, 11, 6, 4, 2, 2, 2, 2, 2, 4},  // sans serif: far
      {3, 2, 6, 3, 5, 4, 5, 2, 3, 4},   // another kind: left out
      {2, 2, 6, 3, 5, 4, 5, 2, 3, 4},   // equal
      {2, 2, 7, 3, 5, 4, 5, 2, 3, 4},   // one weight step: 10
      {2, 0, 6, 3, 5, 4, 5, 2, 3, 1},   // "any" and "no fit" bytes add nothing
  };
  std::vector<BYTE> packed;
  for (const auto& c : candidates) packed.insert(packed.end(), c.begin(), c.end());
  USHORT best[8] = {}, values[8] = {};
  EXPECT_EQ(mapper->BeginMatching(), S_OK);
  const USHORT n = mapper->PickFonts(best, values, wanted, 8, packed.data(), 5, 10, wanted[0]);
  EXPECT_EQ(mapper->EndMatching(), S_OK);
  ASSERT_EQ(n, 4);
  const USHORT expectedBest[] = {2, 4, 3, 0};
  const USHORT expectedValues[] = {0, 0, 10, 8 * 9 + 0 + 6 * 1 + 4 * 3 + 3 * 2 + 3 * 3 + 4 * 0 + 2 * 1 + 2 * 0};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(best[i], expectedBest[i]) << i;
    EXPECT_EQ(values[i], expectedValues[i]) << i;
  }
  // Fewer wanted than found: only those are written.
  EXPECT_EQ(mapper->PickFonts(best, values, wanted, 1, packed.data(), 5, 10, wanted[0]), 1);
  EXPECT_EQ(mapper->PickFonts(best, values, wanted, 1, packed.data(), 5, 9, wanted[0]), 0);
  EXPECT_EQ(mapper->Reserved4(), E_NOTIMPL);
}
