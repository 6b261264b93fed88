#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "office/attr_bag.h"
#include "office/attrbag/tests/test_holder.h"

namespace attrbag_test {
namespace {

// A bag variable released at the end of the test.
struct BagVar {
  QAttrBag* bag = nullptr;
  BagVar() { EXPECT_EQ(AttrBagCreate(&kTable, &bag), S_OK); }
  explicit BagVar(QAttrBag* shared) : bag(shared) { bag->AddRef(); }
  ~BagVar() {
    if (bag) AttrBagRelease(bag);
  }
  BagVar(const BagVar&) = delete;
  BagVar& operator=(const BagVar&) = delete;
  HRESULT set(DWORD id, AttrValue value) {
    HRESULT hr = AttrBagMakeUnique(&bag);
    return FAILED(hr) ? hr : AttrBagSet(bag, id, value);
  }
  HRESULT remove(DWORD id) {
    HRESULT hr = AttrBagMakeUnique(&bag);
    return FAILED(hr) ? hr : AttrBagRemove(bag, id);
  }
  DWORD flags(DWORD group) const { return bag->groups[group] ? bag->groups[group]->flags : 0; }
};

AttrValue valueOf(QAttrBag* bag, DWORD id) {
  AttrValue* slot = AttrBagLookup(bag, id);
  return slot ? *slot : ~AttrValue{0};
}

TEST(AttrBagTest, NineAttributesMakeTwoGroupWordsAndIndexEightOnlyTheSecondGroup) {
  BagVar v;
  EXPECT_EQ(QCountedHeaderOf(v.bag)->size, 5 * sizeof(void*));
  EXPECT_EQ(QCountedHeaderOf(v.bag)->count, 1);
  EXPECT_EQ(v.bag->groupCount(), 2u);
  EXPECT_EQ(v.bag->table, &kTable);
  EXPECT_EQ(v.bag->linked, nullptr);
  EXPECT_EQ(v.bag->groups[0], nullptr);
  EXPECT_EQ(v.bag->groups[1], nullptr);

  ASSERT_EQ(v.set(kSpacing, 360), S_OK);
  EXPECT_EQ(v.bag->groups[0], nullptr);
  ASSERT_NE(v.bag->groups[1], nullptr);
  EXPECT_EQ(v.flags(1), 0x00010001u);
  EXPECT_EQ(valueOf(v.bag, kSpacing), 360u);
  EXPECT_EQ(AttrGroupRefCount(v.bag->groups[1]), 1);
}

TEST(AttrBagTest, SizesFollowTheTable) {
  struct Case {
    DWORD count;
    DWORD groups;
  };
  const Case cases[] = {{0, 0}, {1, 1}, {8, 1}, {9, 2}, {16, 2}, {17, 3}, {64, 8}};
  AttrDef entries[64];
  for (DWORD i = 0; i < 64; ++i) entries[i] = {0x90000000 | i, i};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    AttrDefTable table = {c.count, entries};
    QAttrBag* bag = nullptr;
    ASSERT_EQ(AttrBagCreate(&table, &bag), S_OK);
    EXPECT_EQ(bag->groupCount(), c.groups);
    EXPECT_EQ(QCountedHeaderOf(bag)->size, (3 + c.groups) * sizeof(void*));
    if (c.count > 1) {
      // The last attribute lives in the last group.
      DWORD last = 0x90000000 | (c.count - 1);
      ASSERT_EQ(AttrBagSet(bag, last, 5), S_OK);
      EXPECT_NE(bag->groups[c.groups - 1], nullptr);
      EXPECT_EQ(*AttrBagLookup(bag, last), 5u);
    }
    EXPECT_EQ(AttrBagRelease(bag), 0u);
  }
}

TEST(AttrBagTest, CreateRefusesBadArguments) {
  QAttrBag* bag = reinterpret_cast<QAttrBag*>(1);
  EXPECT_EQ(AttrBagCreate(nullptr, &bag), E_INVALIDARG);
  EXPECT_EQ(bag, nullptr);
  AttrDefTable noEntries = {3, nullptr};
  EXPECT_EQ(AttrBagCreate(&noEntries, &bag), E_INVALIDARG);
  EXPECT_EQ(AttrBagCreate(&kTable, nullptr), E_POINTER);
}

TEST(AttrBagTest, WritingThroughACopyUnsharesOnlyTheWrittenGroup) {
  BagVar original;
  ASSERT_EQ(original.set(kBold, 1), S_OK);
  ASSERT_EQ(original.set(kSpacing, 100), S_OK);
  AttrGroup* group0 = original.bag->groups[0];
  AttrGroup* group1 = original.bag->groups[1];

  BagVar copy(original.bag);
  EXPECT_EQ(QCountedHeaderOf(original.bag)->count, 2);
  ASSERT_EQ(AttrBagMakeUnique(&copy.bag), S_OK);
  ASSERT_NE(copy.bag, original.bag);
  EXPECT_EQ(QCountedHeaderOf(original.bag)->count, 1);
  // The copy shares every group.
  EXPECT_EQ(copy.bag->groups[0], group0);
  EXPECT_EQ(copy.bag->groups[1], group1);
  EXPECT_EQ(AttrGroupRefCount(group0), 2);
  EXPECT_EQ(AttrGroupRefCount(group1), 2);

  struct Case {
    DWORD id;
    AttrValue value;
  };
  const Case writes[] = {{kBold, 7}, {kSize, 30}};
  for (const Case& c : writes) ASSERT_EQ(copy.set(c.id, c.value), S_OK);

  EXPECT_NE(copy.bag->groups[0], group0);
  EXPECT_EQ(original.bag->groups[0], group0);
  EXPECT_EQ(AttrGroupRefCount(group0), 1);
  EXPECT_EQ(copy.bag->groups[1], group1);
  EXPECT_EQ(AttrGroupRefCount(group1), 2);
  EXPECT_EQ(valueOf(original.bag, kBold), 1u);
  EXPECT_EQ(valueOf(original.bag, kSize), ~AttrValue{0});
  EXPECT_EQ(valueOf(copy.bag, kBold), 7u);
  EXPECT_EQ(valueOf(copy.bag, kSize), 30u);
  EXPECT_EQ(valueOf(copy.bag, kSpacing), 100u);
}

TEST(AttrBagTest, MakeUniqueKeepsASoleBag) {
  BagVar v;
  QAttrBag* before = v.bag;
  ASSERT_EQ(AttrBagMakeUnique(&v.bag), S_OK);
  EXPECT_EQ(v.bag, before);
  EXPECT_EQ(AttrBagMakeUnique(nullptr), E_POINTER);
}

TEST(AttrBagTest, KindsDecideWhatCanBeStored) {
  struct Case {
    DWORD kind;
    HRESULT result;
  };
  std::vector<Case> cases;
  for (DWORD kind = 0; kind < 16; ++kind) {
    bool valid = kind == 0 || kind >= 9;
    cases.push_back({kind, valid ? S_OK : E_INVALIDARG});
  }
  void* buffer = QCountedBufferAlloc(4);
  Holder object;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Values are dropped by their table entry's kind, so the table agrees.
    DWORD id = (c.kind << 28) | 4;
    AttrDef entries[9];
    for (int i = 0; i < 9; ++i) entries[i] = kEntries[i];
    entries[4].id = id;
    AttrDefTable table = {9, entries};
    QAttrBag* bag = nullptr;
    ASSERT_EQ(AttrBagCreate(&table, &bag), S_OK);
    ASSERT_EQ(AttrBagSet(bag, kBold, 5), S_OK);
    DWORD flagsBefore = bag->groups[0]->flags;
    int rule = AttrBagKindRule(id);
    AttrValue value = rule == kAttrRuleInterface ? object.value()
                      : rule == kAttrRuleCountedBuffer ? reinterpret_cast<AttrValue>(buffer)
                                                       : 99;
    EXPECT_EQ(AttrBagSet(bag, id, value), c.result);
    if (FAILED(c.result)) {
      EXPECT_EQ(bag->groups[0]->flags, flagsBefore);
      EXPECT_EQ(AttrBagLookup(bag, id), nullptr);
    } else {
      EXPECT_EQ(bag->groups[0]->flags, flagsBefore | 0x00100010u);
      EXPECT_EQ(valueOf(bag, id), value);
    }
    AttrBagRelease(bag);
  }
  EXPECT_EQ(object.count(), 1u);
  EXPECT_EQ(QCountedBufferRefCount(buffer), 1);
  QCountedBufferRelease(buffer);
}

TEST(AttrBagTest, IndexBeyondTheTableIsRefused) {
  BagVar v;
  EXPECT_EQ(v.set(0x90000009, 1), E_INVALIDARG);
  EXPECT_EQ(AttrBagLookup(v.bag, 0x90000009), nullptr);
  EXPECT_EQ(v.remove(0x90000009), S_OK);
  DWORD flag = 0;
  EXPECT_EQ(AttrBagGetInherited(v.bag, 0x9000FFFF, &flag), 0u);
  EXPECT_EQ(flag, 1u);
}

TEST(AttrBagTest, InterfaceValuesAreCountedByEveryStoreAndDrop) {
  Holder first;
  Holder second;
  {
    BagVar v;
    ASSERT_EQ(v.set(kFont, first.value()), S_OK);
    EXPECT_EQ(first.count(), 2u);
    ASSERT_EQ(v.set(kFont, second.value()), S_OK);
    EXPECT_EQ(first.count(), 1u);
    EXPECT_EQ(second.count(), 2u);
    ASSERT_EQ(v.set(kFont, second.value()), S_OK);  // the same value again
    EXPECT_EQ(second.count(), 2u);

    ASSERT_EQ(v.remove(kFont), S_OK);
    EXPECT_EQ(second.count(), 1u);
    EXPECT_EQ(v.bag->groups[0]->values[2], 0u);
    EXPECT_EQ(AttrBagLookup(v.bag, kFont), nullptr);

    ASSERT_EQ(v.set(kFont, first.value()), S_OK);
    BagVar copy(v.bag);
    ASSERT_EQ(copy.set(kBold, 1), S_OK);  // the copied group takes its own reference
    EXPECT_EQ(first.count(), 3u);
  }
  // Releasing each bag's last reference released the value once per group.
  EXPECT_EQ(first.count(), 1u);
  EXPECT_EQ(second.count(), 1u);
}

TEST(AttrBagTest, RemovingACountedBufferLeavesTheSharedEmptyBuffer) {
  void* name = QCountedStringCreate(u"Heading");
  void* empty = QSharedEmptyBuffer();
  BagVar v;
  ASSERT_EQ(v.set(kName, reinterpret_cast<AttrValue>(name)), S_OK);
  ASSERT_EQ(v.set(kComment, reinterpret_cast<AttrValue>(name)), S_OK);
  EXPECT_EQ(QCountedBufferRefCount(name), 3);

  ASSERT_EQ(v.remove(kName), S_OK);
  EXPECT_EQ(QCountedBufferRefCount(name), 2);
  EXPECT_EQ(v.bag->groups[0]->values[3], reinterpret_cast<AttrValue>(empty));
  EXPECT_EQ(v.flags(0) & 0x08u, 0u);
  EXPECT_EQ(v.flags(0) & 0x00080000u, 0x00080000u);
  EXPECT_EQ(AttrBagLookup(v.bag, kName), nullptr);

  AttrBagRelease(v.bag);
  v.bag = nullptr;
  EXPECT_EQ(QCountedBufferRefCount(name), 1);
  QCountedBufferRelease(name);
  QCountedBufferRelease(empty);
}

TEST(AttrBagTest, RemovingAnAbsentAttributeChangesNoFlag) {
  struct Case {
    const char* what;
    DWORD stored;  // 0: nothing stored
    DWORD removed;
  };
  const Case cases[] = {
      {"no group", 0, kBold},
      {"group without the attribute", kSize, kBold},
      {"other group", kSpacing, kBold},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BagVar v;
    if (c.stored) {
      ASSERT_EQ(v.set(c.stored, 3), S_OK);
    }
    // Clear the mark bits of the stored slot to see that removal leaves them.
    if (v.bag->groups[0]) v.bag->groups[0]->flags |= 0x0000FF00u;
    DWORD before0 = v.flags(0);
    DWORD before1 = v.flags(1);
    AttrGroup* group0 = v.bag->groups[0];
    ASSERT_EQ(v.remove(c.removed), S_OK);
    EXPECT_EQ(v.flags(0), before0);
    EXPECT_EQ(v.flags(1), before1);
    EXPECT_EQ(v.bag->groups[0], group0);
  }
}

TEST(AttrBagTest, RemovingAPresentAttributeClearsItsMarks) {
  BagVar v;
  ASSERT_EQ(v.set(kSize, 3), S_OK);
  v.bag->groups[0]->flags |= 0x00001000u;  // the second mark of slot 4
  ASSERT_EQ(v.remove(kSize), S_OK);
  EXPECT_EQ(v.flags(0), 0x00100000u);
  EXPECT_EQ(v.bag->groups[0]->values[4], 3u);  // plain values stay as they are
}

// A three-level chain: top based on middle based on bottom.
struct Chain {
  Holder bottom;
  Holder middle;
  BagVar top;
  Chain() {
    QAttrBag* bag = nullptr;
    EXPECT_EQ(AttrBagCreate(&kTable, &bag), S_OK);
    bottom.setBag(bag);
    EXPECT_EQ(AttrBagCreate(&kTable, &bag), S_OK);
    middle.setBag(bag);
    EXPECT_EQ(AttrBagSet(middle.bag(), kBase, bottom.value()), S_OK);
    EXPECT_EQ(top.set(kBase, middle.value()), S_OK);
  }
  ~Chain() {
    top.remove(kBase);
    AttrBagRemove(middle.bag(), kBase);
  }
};

TEST(AttrBagTest, LookUpsFollowTheBasedOnChainThenTheTable) {
  Chain chain;
  ASSERT_EQ(AttrBagSet(chain.bottom.bag(), kSize, 40), S_OK);
  ASSERT_EQ(AttrBagSet(chain.bottom.bag(), kColor, 1), S_OK);
  ASSERT_EQ(AttrBagSet(chain.middle.bag(), kColor, 2), S_OK);
  ASSERT_EQ(chain.top.set(kBold, 3), S_OK);
  struct Case {
    DWORD id;
    AttrValue value;
    DWORD flag;
  };
  const Case cases[] = {
      {kBold, 3, 0},       // in the bag itself
      {kColor, 2, 0},      // in the base, which hides the base's base
      {kSize, 40, 0},      // in the base's base
      {kSpacing, 240, 1},  // nowhere: the table default
      {kIndent, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    DWORD flag = 7;
    EXPECT_EQ(AttrBagGetInherited(chain.top.bag, c.id, &flag), c.value);
    EXPECT_EQ(flag, c.flag);
    EXPECT_EQ(AttrBagGetInherited(chain.top.bag, c.id, nullptr), c.value);
  }
  EXPECT_EQ(AttrBagGetBase(chain.top.bag), static_cast<IUnknown*>(&chain.middle));
  EXPECT_EQ(AttrBagGetBase(chain.bottom.bag()), nullptr);
}

TEST(AttrBagTest, AHolderWithoutABagEndsTheChain) {
  Holder bare;
  BagVar v;
  ASSERT_EQ(v.set(kBase, bare.value()), S_OK);
  DWORD flag = 0;
  EXPECT_EQ(AttrBagGetInherited(v.bag, kSize, &flag), 21u);
  EXPECT_EQ(flag, 1u);
  ASSERT_EQ(v.remove(kBase), S_OK);
  EXPECT_EQ(bare.count(), 1u);
}

TEST(AttrBagTest, ABaseThatLeadsBackToTheBagIsRefused) {
  Chain chain;
  Holder self;
  QAttrBag* selfBag = nullptr;
  ASSERT_EQ(AttrBagCreate(&kTable, &selfBag), S_OK);
  self.setBag(selfBag);
  struct Case {
    const char* what;
    QAttrBag* bag;
    IUnknown* holder;
    IUnknown* base;
    HRESULT result;
  };
  const Case cases[] = {
      {"itself, installed", self.bag(), nullptr, &self, E_INVALIDARG},
      {"itself, by holder", chain.top.bag, &chain.middle, &chain.middle, E_INVALIDARG},
      {"its own base's base", chain.bottom.bag(), &chain.bottom, &chain.middle, E_INVALIDARG},
      {"through the installed bag", chain.bottom.bag(), nullptr, &chain.middle, E_INVALIDARG},
      {"a holder outside the chain", chain.bottom.bag(), &chain.bottom, &self, S_OK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DWORD flags = c.bag->groups[0] ? c.bag->groups[0]->flags : 0;
    HRESULT hr = c.holder ? AttrBagSetBase(c.bag, c.holder, c.base)
                          : AttrBagSet(c.bag, kBase, reinterpret_cast<AttrValue>(c.base));
    EXPECT_EQ(hr, c.result);
    if (FAILED(hr)) {
      EXPECT_EQ(c.bag->groups[0] ? c.bag->groups[0]->flags : 0, flags);
    }
  }
  AttrBagRemove(chain.bottom.bag(), kBase);
  EXPECT_EQ(self.count(), 1u);
}

TEST(AttrBagTest, ALoopWrittenInPlaceStillEnds) {
  Holder a;
  Holder b;
  QAttrBag* bag = nullptr;
  ASSERT_EQ(AttrBagCreate(&kTable, &bag), S_OK);
  a.setBag(bag);
  ASSERT_EQ(AttrBagCreate(&kTable, &bag), S_OK);
  ASSERT_EQ(AttrBagSet(a.bag(), kBase, b.value()), S_OK);  // b has no bag yet
  ASSERT_EQ(AttrBagSet(bag, kBase, a.value()), S_OK);      // not installed yet either
  b.setBag(bag);                                           // the loop closes
  DWORD flag = 0;
  EXPECT_EQ(AttrBagGetInherited(a.bag(), kSpacing, &flag), 240u);
  EXPECT_EQ(flag, 1u);
  EXPECT_TRUE(AttrBagChainLoops(&a, nullptr, nullptr));
  AttrBagRemove(a.bag(), kBase);
  AttrBagRemove(b.bag(), kBase);
  EXPECT_FALSE(AttrBagChainLoops(&a, nullptr, nullptr));
}

TEST(AttrBagTest, CopyConstructSharesGroupsAndTheLinkedBag) {
  BagVar linked;
  BagVar source;
  ASSERT_EQ(source.set(kBold, 1), S_OK);
  source.bag->linked = linked.bag;
  linked.bag->AddRef();
  BagVar target;
  ASSERT_EQ(AttrBagCopyConstruct(target.bag, source.bag), S_OK);
  EXPECT_EQ(target.bag->groups[0], source.bag->groups[0]);
  EXPECT_EQ(target.bag->groups[1], nullptr);
  EXPECT_EQ(AttrGroupRefCount(source.bag->groups[0]), 2);
  EXPECT_EQ(target.bag->linked, linked.bag);
  EXPECT_EQ(QCountedHeaderOf(linked.bag)->count, 3);

  static const AttrDef entries[20] = {};
  static const AttrDefTable wide = {20, entries};
  QAttrBag* other = nullptr;
  ASSERT_EQ(AttrBagCreate(&wide, &other), S_OK);
  EXPECT_EQ(AttrBagCopyConstruct(other, source.bag), E_INVALIDARG);
  AttrBagRelease(other);
}

TEST(AttrBagTest, CopyIntoStoresEveryPresentAttribute) {
  Holder font;
  void* text = QCountedStringCreate(u"x");
  BagVar source;
  ASSERT_EQ(source.set(kFont, font.value()), S_OK);
  ASSERT_EQ(source.set(kName, reinterpret_cast<AttrValue>(text)), S_OK);
  ASSERT_EQ(source.set(kSpacing, 9), S_OK);
  BagVar target;
  ASSERT_EQ(target.set(kBold, 4), S_OK);
  ASSERT_EQ(target.set(kSpacing, 1), S_OK);
  ASSERT_EQ(AttrBagCopyInto(source.bag, target.bag), S_OK);
  EXPECT_EQ(valueOf(target.bag, kFont), font.value());
  EXPECT_EQ(valueOf(target.bag, kName), reinterpret_cast<AttrValue>(text));
  EXPECT_EQ(valueOf(target.bag, kSpacing), 9u);
  EXPECT_EQ(valueOf(target.bag, kBold), 4u);
  EXPECT_EQ(font.count(), 3u);
  EXPECT_EQ(QCountedBufferRefCount(text), 3);
  QCountedBufferRelease(text);
}

TEST(AttrBagTest, ReleaseValueAndClearGroupDropByKind) {
  Holder object;
  object.AddRef();
  AttrValue slot = object.value();
  ReleaseAttrValue(&slot, kFont);
  EXPECT_EQ(slot, 0u);
  EXPECT_EQ(object.count(), 1u);
  slot = 5;
  ReleaseAttrValue(&slot, kSize);
  EXPECT_EQ(slot, 5u);

  BagVar v;
  ASSERT_EQ(v.set(kFont, object.value()), S_OK);
  ASSERT_EQ(v.set(kSize, 8), S_OK);
  AttrGroupClearValues(v.bag->groups[0], kEntries, 8);
  EXPECT_EQ(v.flags(0), 0u);
  EXPECT_EQ(object.count(), 1u);
}

TEST(AttrBagTest, CountedStringsCarryTheirLength) {
  struct Case {
    const char16_t* text;
    DWORD length;
  };
  const Case cases[] = {{u"", 0}, {u"Normal", 6}, {u"Heading 1", 9}, {nullptr, 0}};
  for (const Case& c : cases) {
    WCHAR* s = QCountedStringCreate(c.text);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(QCountedStringLength(s), c.length);
    EXPECT_EQ(QCountedBufferSize(s), 2 * c.length + 2);
    EXPECT_EQ(s[c.length], 0);
    if (c.text) {
      EXPECT_EQ(std::u16string(s), std::u16string(c.text));
    }
    QCountedBufferRelease(s);
  }
  WCHAR* empty = QSharedEmptyString();
  WCHAR* fromNull = QCountedStringCreate(nullptr);
  EXPECT_EQ(empty, fromNull);
  WCHAR* prefix = QCountedStringCreateLen(u"abc", 2);
  EXPECT_EQ(std::u16string(prefix), u"ab");
  QCountedBufferRelease(prefix);
  QCountedBufferRelease(empty);
  QCountedBufferRelease(fromNull);
}

}  // namespace
}  // namespace attrbag_test
