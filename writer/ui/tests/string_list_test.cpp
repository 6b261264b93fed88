#include "writer/ui/string_list.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Owns a BSTR for the length of a test.
struct Bstr {
  explicit Bstr(const char16_t* text = nullptr) : value(text ? SysAllocString(text) : nullptr) {}
  ~Bstr() { SysFreeString(value); }
  std::u16string text() const { return value ? std::u16string(value, SysStringLen(value)) : u"<null>"; }
  BSTR value;
};

StringMap sampleMap() {
  StringMap map;
  map.AddText(u"Name", u"a.vyn");
  map.AddText(u"Filter", nullptr);
  map.AddFlag(u"ReadOnly", 1);
  map.AddFlag(u"Visible", 0);
  return map;
}

TEST(StringMapTest, LookupIsExact) {
  StringMap map = sampleMap();
  struct Case {
    const char16_t* name;
    HRESULT answer;
    const char16_t* value;
    LONG index;
  };
  const Case cases[] = {
      {u"Name", S_OK, u"a.vyn", 0},     {u"name", E_FAIL, u"<null>", -1},  {u"NAME", E_FAIL, u"<null>", -1},
      {u"Nam", E_FAIL, u"<null>", -1},  {u"Names", E_FAIL, u"<null>", -1}, {u"Filter", S_OK, u"", 1},
      {u"ReadOnly", S_OK, u"True", 2},  {u"Visible", S_OK, u"False", 3},
  };
  for (const Case& c : cases) {
    Bstr name(c.name), value;
    value.value = reinterpret_cast<BSTR>(1);  // set to null on every path
    EXPECT_EQ(c.answer, map.Lookup(name.value, &value.value)) << std::string(c.name, c.name + 3);
    EXPECT_EQ(std::u16string(c.value), value.text());
    EXPECT_EQ(c.index, map.IndexOfName(name.value));
  }
}

TEST(StringMapTest, IndexedReadsRefuseOutOfRange) {
  StringMap map = sampleMap();
  LONG count = 0;
  ASSERT_EQ(S_OK, map.GetCount(&count));
  ASSERT_EQ(4, count);
  for (LONG index : {count, count + 1, -1}) {
    Bstr out;
    EXPECT_EQ(static_cast<HRESULT>(0xFFF10001), map.GetName(index, &out.value)) << index;
    EXPECT_EQ(nullptr, out.value);
    EXPECT_EQ(static_cast<HRESULT>(0xFFF10001), map.GetValueFromIndex(index, &out.value));
    EXPECT_EQ(static_cast<HRESULT>(0xFFF10001), map.GetItem(index, &out.value));
  }
  Bstr name, value, item, text;
  EXPECT_EQ(S_OK, map.GetName(2, &name.value));
  EXPECT_EQ(u"ReadOnly", name.text());
  EXPECT_EQ(S_OK, map.GetValueFromIndex(2, &value.value));
  EXPECT_EQ(u"True", value.text());
  EXPECT_EQ(S_OK, map.GetItem(0, &item.value));
  EXPECT_EQ(u"Name=a.vyn", item.text());
  EXPECT_EQ(S_OK, map.GetText(&text.value));
  EXPECT_EQ(u"Name=a.vyn\r\nFilter=\r\nReadOnly=True\r\nVisible=False\r\n", text.text());
  Bstr wanted(u"ReadOnly=True");
  EXPECT_EQ(2, map.IndexOf(wanted.value, 0));
  EXPECT_EQ(-1, map.IndexOf(wanted.value, 3));
}

TEST(StringListTest, ItemsTextAndSearch) {
  StringList list;
  list.Init();
  LONG count = -1;
  EXPECT_EQ(S_OK, list.GetCount(&count));
  EXPECT_EQ(0, count);
  const char16_t* zooms[] = {u"500%", u"200%", u"100%", u"页宽", u"100%"};
  for (const char16_t* z : zooms) EXPECT_EQ(S_OK, list.Add(z));
  EXPECT_EQ(S_OK, list.GetCount(&count));
  EXPECT_EQ(5, count);

  struct Case {
    const char16_t* text;
    LONG start;
    LONG expected;
  };
  const Case cases[] = {{u"100%", 0, 2}, {u"100%", 3, 4}, {u"100%", 5, -1}, {u"页宽", 0, 3},
                        {u"100", 0, -1}, {u"500%", -1, -1}};
  for (const Case& c : cases) {
    Bstr text(c.text);
    EXPECT_EQ(c.expected, list.IndexOf(text.value, c.start)) << c.start;
  }
  Bstr item, all, outside;
  EXPECT_EQ(S_OK, list.GetItem(3, &item.value));
  EXPECT_EQ(u"页宽", item.text());
  EXPECT_EQ(static_cast<HRESULT>(0xFFF10001), list.GetItem(5, &outside.value));
  EXPECT_EQ(nullptr, outside.value);
  EXPECT_EQ(S_OK, list.GetText(&all.value));
  EXPECT_EQ(u"500%\r\n200%\r\n100%\r\n页宽\r\n100%\r\n", all.text());
  list.Clear();
  EXPECT_EQ(S_OK, list.GetCount(&count));
  EXPECT_EQ(0, count);
}

TEST(StringListTest, InterfacesAndStaticCounts) {
  StringList list;
  StringMap map;
  void* out = nullptr;
  EXPECT_EQ(S_OK, list.QueryInterface(IID_IROStrings, &out));
  EXPECT_EQ(static_cast<IROStrings*>(&list), out);
  EXPECT_EQ(E_NOINTERFACE, list.QueryInterface(IID_IROStringsMap, &out));
  EXPECT_EQ(nullptr, out);
  EXPECT_EQ(S_OK, map.QueryInterface(IID_IROStringsMap, &out));
  EXPECT_EQ(static_cast<IROStringsMap*>(&map), out);
  EXPECT_EQ(S_OK, map.QueryInterface(IID_IUnknown, &out));
  EXPECT_EQ(2u, list.AddRef());
  EXPECT_EQ(1u, list.Release());
  EXPECT_EQ(1u, map.Release());
}

}  // namespace
