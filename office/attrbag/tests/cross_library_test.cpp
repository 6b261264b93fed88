// Bags, groups and counted buffers cross between two libraries that each
// carry their own copy of the bag code.

#include <gtest/gtest.h>

#include "office/attr_bag.h"
#include "office/attrbag/tests/peer_module.h"
#include "office/attrbag/tests/test_holder.h"

namespace attrbag_test {
namespace {

QAttrBag* ownBag() {
  QAttrBag* bag = nullptr;
  EXPECT_EQ(AttrBagCreate(&kTable, &bag), S_OK);
  return bag;
}

TEST(CrossLibraryTest, EachLibraryHasItsOwnCode) {
  QAttrBag* bag = ownBag();
  EXPECT_NE(AttrBagPeerMethods(), nullptr);
  EXPECT_NE(AttrBagPeerMethods(), bag->methods);
  AttrBagRelease(bag);
}

TEST(CrossLibraryTest, ABagMadeByOneLibraryIsReadWrittenAndReleasedByTheOther) {
  Holder font;
  WCHAR* name = AttrBagPeerString(u"Title");
  QAttrBag* bag = nullptr;
  ASSERT_EQ(AttrBagPeerCreate(&kTable, &bag), S_OK);
  EXPECT_EQ(bag->methods, AttrBagPeerMethods());

  // Written here, read there, and the other way round.
  ASSERT_EQ(AttrBagSet(bag, kSize, 14), S_OK);
  ASSERT_EQ(AttrBagSet(bag, kFont, font.value()), S_OK);
  ASSERT_EQ(AttrBagPeerSet(&bag, kName, reinterpret_cast<AttrValue>(name)), S_OK);
  DWORD flag = 1;
  EXPECT_EQ(AttrBagPeerGet(bag, kSize, &flag), 14u);
  EXPECT_EQ(flag, 0u);
  EXPECT_EQ(*AttrBagLookup(bag, kName), reinterpret_cast<AttrValue>(name));
  EXPECT_EQ(QCountedBufferRefCount(name), 2);

  // A copy made here shares the peer's groups; the peer writes through it.
  bag->AddRef();
  QAttrBag* copy = bag;
  ASSERT_EQ(AttrBagMakeUnique(&copy), S_OK);
  ASSERT_NE(copy, bag);
  ASSERT_EQ(AttrBagPeerSet(&copy, kSize, 20), S_OK);
  EXPECT_EQ(AttrBagPeerGet(bag, kSize, nullptr), 14u);
  EXPECT_EQ(AttrBagGetInherited(copy, kSize, nullptr), 20u);
  EXPECT_EQ(font.count(), 3u);  // both groups 0 hold the font

  // The peer removes the name from its bag: its own empty buffer marks the slot.
  ASSERT_EQ(AttrBagPeerRemove(&bag, kName), S_OK);
  void* peerEmpty = AttrBagPeerEmptyBuffer();
  EXPECT_EQ(bag->groups[0]->values[3], reinterpret_cast<AttrValue>(peerEmpty));
  AttrBagPeerReleaseBuffer(peerEmpty);

  // Each side releases the other's bag: through its own code and through the
  // method table that travels with the bag.
  EXPECT_EQ(AttrBagPeerRelease(copy), 0u);
  EXPECT_EQ(bag->Release(), 0u);
  EXPECT_EQ(font.count(), 1u);
  EXPECT_EQ(QCountedBufferRefCount(name), 1);
  QCountedBufferRelease(name);
}

TEST(CrossLibraryTest, ABasedOnChainSpansBagsOfBothLibraries) {
  Holder base;
  QAttrBag* peerBag = nullptr;
  ASSERT_EQ(AttrBagPeerCreate(&kTable, &peerBag), S_OK);
  ASSERT_EQ(AttrBagPeerSet(&peerBag, kColor, 0x123456), S_OK);
  base.setBag(peerBag);
  QAttrBag* bag = ownBag();
  ASSERT_EQ(AttrBagPeerSet(&bag, kBase, base.value()), S_OK);
  DWORD flag = 1;
  EXPECT_EQ(AttrBagGetInherited(bag, kColor, &flag), 0x123456u);
  EXPECT_EQ(flag, 0u);
  EXPECT_EQ(AttrBagPeerGet(bag, kSpacing, &flag), 240u);
  EXPECT_EQ(flag, 1u);
  EXPECT_EQ(AttrBagPeerRelease(bag), 0u);
  EXPECT_EQ(base.count(), 1u);
}

}  // namespace
}  // namespace attrbag_test
