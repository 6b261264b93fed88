#include <gtest/gtest.h>

#include "office/drawing/tests/drawing_test_support.h"
#include "platform/gdi/gdi.h"

namespace {

using drawing_test::Started;

ARGB opaqueSystem(int index) {
  const DWORD c = GetSysColor(index);
  return 0xFF000000u | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
}

class PaletteTest : public Started {};

TEST_F(PaletteTest, DecodeAutoColorFollowsTheGlobalPalette) {
  const struct {
    ARGB in, out;
  } cases[] = {
      {0, 0xFF000000u},          {3, 0x00FFFFFFu},          {8, opaqueSystem(8)},         {5, opaqueSystem(5)},
      {17, 0x00000000u},         {32, 0xFF000000u},         {0x00FFFFFEu, 0xFF000000u},   {0x00FFFFFFu, 0x00FFFFFFu},
      {0xFFA9A9A9u, 0xFFA9A9A9u}, {0x01000000u, 0x01000000u},
  };
  for (const auto& c : cases) EXPECT_EQ(GdiDecodeAutoColor(c.in), c.out) << std::hex << c.in;
}

TEST_F(PaletteTest, SecondInitializeIsRefusedAndKeepsTheFirstPalette) {
  GdiPalette* first = nullptr;
  ASSERT_EQ(GdiGetGlobalPalette(&first), S_OK);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->owner, first);
  EXPECT_EQ(first->count, 32u);
  ULONG_PTR token = 0;
  EXPECT_EQ(GdiInitialize(0, &token), E_ACCESSDENIED);
  GdiPalette* after = nullptr;
  ASSERT_EQ(GdiGetGlobalPalette(&after), S_OK);
  EXPECT_EQ(after, first);
  EXPECT_EQ(GdiDecodeAutoColor(3), 0x00FFFFFFu);
}

TEST_F(PaletteTest, CreatedPalettesAreOwnedAndCanBeDeleted) {
  GdiPalette* global = nullptr;
  ASSERT_EQ(GdiGetGlobalPalette(&global), S_OK);
  const ARGB colours[3] = {0xFF112233, 0xFF445566, 0xFF778899};
  GdiPalette* p = nullptr;
  ASSERT_EQ(GdiCreatePalette(colours, 3, &p), S_OK);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->owner, global);
  ASSERT_EQ(p->count, 3u);
  EXPECT_EQ(p->entries[2], 0xFF778899u);
  EXPECT_EQ(GdiDeletePalette(global), E_ACCESSDENIED);
  EXPECT_EQ(GdiDeletePalette(p), S_OK);
  EXPECT_EQ(GdiDeletePalette(p), E_ACCESSDENIED);  // already gone
  EXPECT_EQ(GdiCreatePalette(nullptr, 2, &p), E_INVALIDARG);
}

TEST(PaletteWithoutStart, CallsNeedingThePaletteAnswerUnexpected) {
  GdiPalette* p = reinterpret_cast<GdiPalette*>(1);
  EXPECT_EQ(GdiGetGlobalPalette(&p), E_UNEXPECTED);
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(GdiUpdateGlobalPalette(), E_UNEXPECTED);
  const ARGB c = 0xFF000000;
  EXPECT_EQ(GdiCreatePalette(&c, 1, &p), E_UNEXPECTED);
  EXPECT_EQ(GdiDecodeAutoColor(5), 0xFF000000u);
}

TEST(PaletteWithoutStart, ShortPaletteIsPaddedAndUpdatedWithinItsEntries) {
  ULONG_PTR token = 0;
  ASSERT_EQ(QGpStartup(0, &token), Ok);
  const ARGB four[4] = {0xFF010101, 0xFF020202, 0xFF030303, 0xFF040404};
  ASSERT_EQ(GdiInitGlobalPalette(four, 4), S_OK);
  EXPECT_EQ(GdiInitGlobalPalette(four, 4), E_ACCESSDENIED);
  GdiPalette* p = nullptr;
  ASSERT_EQ(GdiGetGlobalPalette(&p), S_OK);
  ASSERT_EQ(p->count, 16u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(p->entries[i], four[i]);
  for (int i = 4; i < 16; ++i) EXPECT_EQ(p->entries[i], 0u) << i;
  // Entry 16 lies past this palette: only 1, 5, 8 and 12 to 15 change.
  ASSERT_EQ(GdiUpdateGlobalPalette(), S_OK);
  for (int i : {1, 5, 8, 12, 13, 14, 15}) EXPECT_EQ(p->entries[i], opaqueSystem(i)) << i;
  EXPECT_EQ(p->entries[0], four[0]);
  EXPECT_EQ(p->entries[2], four[2]);
  EXPECT_EQ(GdiTerminate(token), S_OK);
  EXPECT_EQ(GdiGetGlobalPalette(&p), E_UNEXPECTED);
}

TEST(PaletteWithoutStart, InitializeWithoutTokenIsRefused) { EXPECT_EQ(GdiInitialize(0, nullptr), E_POINTER); }

}  // namespace
