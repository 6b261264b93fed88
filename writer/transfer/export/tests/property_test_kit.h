#pragma once

// Property sets and list readers for the converter tests.

#include <optional>
#include <string>
#include <vector>

#include "writer/transfer/export/property_export.h"
#include "writer/transfer/frame/attr_list.h"

// A bag whose attributes are all plain values (kind 9), so records and texts
// are stored as their pointers.
class TestBag {
 public:
  explicit TestBag(DWORD attributeCount);
  ~TestBag();
  TestBag& set(DWORD index, AttrValue value);
  TestBag& setPointer(DWORD index, const void* value) { return set(index, reinterpret_cast<AttrValue>(value)); }
  QAttrBag* get() const { return m_bag; }

 private:
  std::vector<AttrDef> m_defs;
  AttrDefTable m_table{};
  QAttrBag* m_bag = nullptr;
};

// The entry ids of a list in order.
std::vector<DWORD> idsOf(IQAttrList* list);
// The 32-bit value of the first entry with the id, or nothing.
std::optional<LONG> intOf(IQAttrList* list, DWORD id);
std::optional<std::u16string> textOf(IQAttrList* list, DWORD id);
// The nested list of the first entry with the id, or null.
IQAttrList* nestedOf(IQAttrList* list, DWORD id);
// Every nested list entered under the id, in order.
std::vector<IQAttrList*> allNestedOf(IQAttrList* list, DWORD id);
