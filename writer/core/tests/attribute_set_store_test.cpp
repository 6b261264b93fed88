#include <gtest/gtest.h>

#include "platform/base/com_ptr.h"
#include "writer/core/server/attribute_set_store.h"

namespace {

using comserver::AttrDefault;
using comserver::AttrDefEntry;

// A small table of category 3 whose ids are not in index order, with a base
// link first.
constexpr AttrDefEntry kEntries[] = {
    {0xA0030000, nullptr, 0},
    {0xE0030002, u"Second", 5},
    {0xE0030001, u"First", 13},
    {0xF0030003, u"Name", 5},
};
constexpr AttrDefault kDefaults[] = {
    {comserver::kAttrKindInterface, 0},
    {comserver::kAttrKindValue, 20},
    {comserver::kAttrKindValue, 10},
    {comserver::kAttrKindString, 0},
};
const comserver::AttrDefinition kDefinition = {3, 4, kEntries, kDefaults};

std::u16string text(ULONG_PTR value) { return reinterpret_cast<const OLECHAR*>(value); }

}  // namespace

TEST(AttributeSetStoreTest, ValuesDefaultsAndBaseChain) {
  platform::ComPtr<IQOptionStore> base, store;
  ASSERT_EQ(comserver::createAttributeSet(&kDefinition, nullptr, nullptr, base.put()), S_OK);
  ASSERT_EQ(comserver::createAttributeSet(&kDefinition, nullptr, nullptr, store.put()), S_OK);
  struct Case {
    DWORD id;
    ULONG_PTR expected;
  };
  for (Case c : {Case{0xE0030001, 10}, Case{0xE0030002, 20}, Case{0xE0030009, 0}, Case{0xE0070001, 0}})
    EXPECT_EQ(store->GetValue(c.id), c.expected) << std::hex << c.id;
  EXPECT_EQ(text(store->GetValue(0xF0030003)), u"");

  base->SetValue(0xE0030001, 11);
  ASSERT_EQ(store->SetValue(0xA0030000, reinterpret_cast<ULONG_PTR>(static_cast<IUnknown*>(base.get()))), S_OK);
  EXPECT_EQ(store->GetValue(0xE0030001), 11u);  // from the base set
  store->SetValue(0xE0030001, 12);
  EXPECT_EQ(store->GetValue(0xE0030001), 12u);
  EXPECT_EQ(base->GetValue(0xE0030001), 11u);
  store->SetValue(0xA0030000, 0);  // drops the base's reference
}

TEST(AttributeSetStoreTest, OtherCategoriesGoToTheParent) {
  platform::ComPtr<IQOptionStore> parent, child;
  const comserver::AttrDefinition other = {7, 4, kEntries, kDefaults};
  ASSERT_EQ(comserver::createAttributeSet(&kDefinition, nullptr, nullptr, parent.put()), S_OK);
  ASSERT_EQ(comserver::createAttributeSet(&other, parent.get(), nullptr, child.put()), S_OK);
  EXPECT_EQ(child->SetValue(0xE0030002, 99), S_OK);
  EXPECT_EQ(parent->GetValue(0xE0030002), 99u);
  EXPECT_EQ(child->GetValue(0xE0030002), 99u);
  EXPECT_EQ(parent->SetValue(0xE0070002, 1), E_INVALIDARG);
  EXPECT_EQ(comserver::createAttributeSet(nullptr, nullptr, nullptr, child.put()), E_INVALIDARG);
}
