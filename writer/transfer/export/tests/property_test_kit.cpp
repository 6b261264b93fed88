#include "writer/transfer/export/tests/property_test_kit.h"

#include <gtest/gtest.h>

TestBag::TestBag(DWORD attributeCount) : m_defs(attributeCount) {
  for (DWORD i = 0; i < attributeCount; ++i) m_defs[i] = {0x90000000u | i, 0};
  m_table = {attributeCount, m_defs.data()};
  EXPECT_EQ(AttrBagCreate(&m_table, &m_bag), S_OK);
}

TestBag::~TestBag() {
  if (m_bag != nullptr) m_bag->Release();
}

TestBag& TestBag::set(DWORD index, AttrValue value) {
  EXPECT_EQ(AttrBagSet(m_bag, 0x90000000u | index, value), S_OK);
  return *this;
}

std::vector<DWORD> idsOf(IQAttrList* list) {
  std::vector<DWORD> ids;
  for (ULONG i = 0; i < list->GetCount(); ++i) {
    LONG id = 0;
    EXPECT_EQ(list->GetAt(i, &id, nullptr), S_OK);
    ids.push_back(static_cast<DWORD>(id));
  }
  return ids;
}

std::optional<LONG> intOf(IQAttrList* list, DWORD id) {
  VARIANT* value = nullptr;
  if (list == nullptr || list->Find(id, &value) < 0 || value->vt != VT_I4) return std::nullopt;
  return value->lVal;
}

std::optional<std::u16string> textOf(IQAttrList* list, DWORD id) {
  VARIANT* value = nullptr;
  if (list == nullptr || list->Find(id, &value) < 0 || value->vt != VT_BSTR) return std::nullopt;
  return std::u16string(value->bstrVal);
}

IQAttrList* nestedOf(IQAttrList* list, DWORD id) {
  VARIANT* value = nullptr;
  if (list == nullptr || list->Find(id, &value) < 0) return nullptr;
  return QAttrListOfValue(value);
}

std::vector<IQAttrList*> allNestedOf(IQAttrList* list, DWORD id) {
  std::vector<IQAttrList*> lists;
  for (ULONG i = 0; i < list->GetCount(); ++i) {
    LONG entryId = 0;
    VARIANT* value = nullptr;
    list->GetAt(i, &entryId, &value);
    if (static_cast<DWORD>(entryId) == id) lists.push_back(QAttrListOfValue(value));
  }
  return lists;
}
