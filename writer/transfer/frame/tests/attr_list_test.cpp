#include <gtest/gtest.h>

#include "writer/transfer/frame/attr_list.h"

namespace {

struct ListPtr {
  QPlainAttrList* p = QPlainAttrList::create();
  ~ListPtr() { p->Release(); }
};

TEST(AttrList, GetAtAndFind) {
  ListPtr list;
  ASSERT_EQ(list.p->addLong(0x00000002, 7), S_OK);
  ASSERT_EQ(list.p->addString(0x00000003, u"name"), S_OK);
  ASSERT_EQ(list.p->addLong(0x00000002, 9), S_OK);
  ASSERT_EQ(list.p->GetCount(), 3u);

  struct Case {
    DWORD id;
    LONG index;
  };
  const Case cases[] = {{0x00000002, 0}, {0x00000003, 1}, {0x00000004, -1}, {0x03040000, -1}};
  for (const Case& c : cases) {
    VARIANT* value = nullptr;
    EXPECT_EQ(list.p->Find(c.id, &value), c.index) << std::hex << c.id;
    EXPECT_EQ(value != nullptr, c.index >= 0);
    EXPECT_EQ(list.p->Find(c.id, nullptr), c.index);
  }
  VARIANT* first = nullptr;
  list.p->Find(0x00000002, &first);
  EXPECT_EQ(first->lVal, 7);

  LONG id = 0;
  VARIANT* value = nullptr;
  EXPECT_EQ(list.p->GetAt(1, &id, &value), S_OK);
  EXPECT_EQ(id, 3);
  EXPECT_EQ(value->vt, VT_BSTR);
  EXPECT_EQ(list.p->GetAt(2, nullptr, nullptr), S_OK);
  EXPECT_EQ(list.p->GetAt(3, &id, &value), QATTRLIST_E_INDEX);
  EXPECT_EQ(list.p->GetAt(0xFFFFFFFF, nullptr, nullptr), QATTRLIST_E_INDEX);
}

TEST(AttrList, EmptyList) {
  QEmptyAttrList empty;
  EXPECT_EQ(empty.GetCount(), 0u);
  EXPECT_EQ(empty.GetAt(0, nullptr, nullptr), QATTRLIST_E_INDEX);
  EXPECT_EQ(empty.Find(0x01000000, nullptr), -1);
  void* object = &empty;
  EXPECT_EQ(empty.QueryInterface(IID_IQAttrList, &object), E_NOTIMPL);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(empty.AddRef(), 2u);
  EXPECT_EQ(empty.Release(), 1u);
}

TEST(AttrList, NestedListIsReadThroughItsOwnMembers) {
  ListPtr outer;
  QPlainAttrList* inner = QPlainAttrList::create();
  inner->addLong(0x03FF0001, 240);
  inner->addLong(0x03FF0002, 3);
  ASSERT_EQ(outer.p->addList(0x0303005A, inner), S_OK);
  inner->Release();  // the outer entry keeps it alive

  VARIANT* value = nullptr;
  ASSERT_EQ(outer.p->Find(0x0303005A, &value), 0);
  ASSERT_EQ(value->vt, VT_QATTRLIST);
  IQAttrList* nested = QAttrListOfValue(value);
  ASSERT_NE(nested, nullptr);
  EXPECT_EQ(nested->GetCount(), 2u);
  VARIANT* item = nullptr;
  EXPECT_EQ(nested->Find(0x03FF0002, &item), 1);
  EXPECT_EQ(item->lVal, 3);
  LONG id = 0;
  EXPECT_EQ(nested->GetAt(0, &id, &item), S_OK);
  EXPECT_EQ(id, 0x03FF0001);
  EXPECT_EQ(item->lVal, 240);
  EXPECT_EQ(nested->GetAt(2, &id, &item), QATTRLIST_E_INDEX);

  // A plain VT_I4 is never taken for a list.
  VARIANT number = platform::makeI4(23);
  EXPECT_EQ(QAttrListOfValue(&number), nullptr);
  VARIANT broken;
  VariantInit(&broken);
  broken.vt = VT_QATTRLIST;
  EXPECT_EQ(outer.p->add(1, &broken), E_INVALIDARG);
}

}  // namespace
