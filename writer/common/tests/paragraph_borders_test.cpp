#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "writer/paragraph_borders.h"

namespace {

// Attribute 0 is the based-on object; 51 to 55 are counted buffers.
std::array<AttrDef, 64> makeDefs() {
  std::array<AttrDef, 64> defs{};
  for (DWORD n = 0; n < 64; ++n) {
    DWORD id = 0xE0000000 | n;
    if (n == 0) id = kAttrBaseId;
    if (n >= 51 && n <= 55) id = n;
    defs[n] = {id, 0};
  }
  return defs;
}
const std::array<AttrDef, 64> kDefs = makeDefs();
const AttrDefTable kTable = {64, kDefs.data()};

struct BagHolder {
  QAttrBag* bag = nullptr;
  BagHolder() { EXPECT_EQ(AttrBagCreate(&kTable, &bag), S_OK); }
  ~BagHolder() { bag->Release(); }
  void set(DWORD id, const void* bytes, DWORD size) {
    void* copy = QCountedBufferAlloc(size);
    std::memcpy(copy, bytes, size);
    EXPECT_EQ(AttrBagSet(bag, id, reinterpret_cast<AttrValue>(copy)), S_OK);
    QCountedBufferRelease(copy);
  }
};

TEST(BorderGroup, ReadsPresentBordersWhateverTheirStyle) {
  BagHolder plain;
  EXPECT_FALSE(writercommon::borderGroupOf(plain.bag).has_value());
  EXPECT_FALSE(writercommon::borderGroupOf(nullptr).has_value());

  BagHolder styled;
  const Border none = {10, 0, 8, 40};  // line style 0 still counts as present
  styled.set(53, &none, sizeof none);
  const auto group = writercommon::borderGroupOf(styled.bag);
  ASSERT_TRUE(group.has_value());
  EXPECT_EQ(group->borders[2].spacing, 40);
  EXPECT_EQ(group->borders[0].width, 0);  // absent ones read as zeros
  ASSERT_TRUE(writercommon::readBorder(styled.bag, 53).has_value());
  EXPECT_FALSE(writercommon::readBorder(styled.bag, 51).has_value());
}

TEST(BorderGroup, SeventyBytesComparedAsAWhole) {
  const Border box = {15, 1, 0, 20};
  struct Case {
    Border changed;
    bool equal;
  };
  const Case cases[] = {
      {{15, 1, 0, 20}, true},
      {{15, 1, 0, 21}, false},  // distance only
      {{16, 1, 0, 20}, false},
      {{15, 2, 0, 20}, false},
      {{15, 1, 1, 20}, false},
  };
  for (const Case& c : cases) {
    BagHolder a, b;
    for (DWORD id = 51; id <= 55; ++id) {
      a.set(id, &box, sizeof box);
      b.set(id, id == 55 ? &c.changed : &box, sizeof box);
    }
    EXPECT_EQ(*writercommon::borderGroupOf(a.bag) == *writercommon::borderGroupOf(b.bag), c.equal) << c.changed.spacing;
  }
}

TEST(BorderGroup, AShortBufferCountsAsAbsent) {
  BagHolder damaged;
  const BYTE bytes[10] = {1, 2, 3};
  damaged.set(51, bytes, sizeof bytes);
  EXPECT_FALSE(writercommon::borderGroupOf(damaged.bag).has_value());
  EXPECT_EQ(writercommon::countedAttrBuffer(damaged.bag, 51, 14), nullptr);
  EXPECT_NE(writercommon::countedAttrBuffer(damaged.bag, 51, 10), nullptr);
}

}  // namespace
