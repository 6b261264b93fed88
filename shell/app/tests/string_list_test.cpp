#include "shell/app/string_list.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace shell {
namespace {

std::u16string take(BSTR text) {
  std::u16string result = text ? std::u16string(text, SysStringLen(text)) : std::u16string();
  SysFreeString(text);
  return result;
}

TEST(StringListW, TextRoundTrips) {
  struct Case {
    std::u16string text;
    std::vector<std::u16string> items;
    std::u16string back;
  };
  const Case cases[] = {
      {u"a\r\nb\r\n", {u"a", u"b"}, u"a\r\nb\r\n"},
      {u"a\nb", {u"a", u"b"}, u"a\r\nb\r\n"},
      {u"a\rb\r\n\r\nc", {u"a", u"b", u"", u"c"}, u"a\r\nb\r\n\r\nc\r\n"},
      {u"", {}, u""},
  };
  for (const Case& c : cases) {
    TStringListW list;
    list.SetText(c.text);
    ASSERT_EQ(list.Count(), static_cast<int>(c.items.size()));
    for (int i = 0; i < list.Count(); ++i) EXPECT_EQ(list.Get(i), c.items[i]);
    EXPECT_EQ(list.GetText(), c.back);
  }
}

TEST(StringListW, NamesAndValues) {
  TStringListW list;
  list.Add(u"size=12");
  list.Add(u"abc");
  list.Add(u"name=");
  EXPECT_EQ(list.Values(u"SIZE"), u"12");
  EXPECT_EQ(list.Values(u"abc"), u"");
  EXPECT_EQ(list.IndexOfName(u"abc"), -1);
  EXPECT_EQ(list.ValueFromIndex(1), u"");
  EXPECT_EQ(list.ValueFromIndex(0), u"12");
  EXPECT_EQ(list.Names(0), u"size");
  list.SetValue(u"Size", u"14");
  EXPECT_EQ(list.Get(0), u"Size=14");
  list.SetValue(u"size", u"");
  EXPECT_EQ(list.Count(), 2);
  list.SetCaseSensitive(true);
  EXPECT_EQ(list.IndexOfName(u"NAME"), -1);
}

TEST(StringListW, SortedDuplicates) {
  struct Case {
    Duplicates duplicates;
    int index;  // answer of adding "b" again
    int count;
    bool raises;
  };
  const Case cases[] = {{Duplicates::Ignore, 1, 3, false}, {Duplicates::Accept, 1, 4, false},
                        {Duplicates::Error, -1, 3, true}};
  for (const Case& c : cases) {
    TStringListW list;
    list.SetSorted(true);
    list.SetDuplicates(c.duplicates);
    list.Add(u"c");
    list.Add(u"a");
    list.Add(u"B");
    EXPECT_EQ(list.Get(0), u"a");
    EXPECT_EQ(list.Get(1), u"B");
    if (c.raises) {
      EXPECT_THROW(list.Add(u"b"), EStringListError);
    } else {
      EXPECT_EQ(list.Add(u"b"), c.index);
    }
    EXPECT_EQ(list.Count(), c.count);
    EXPECT_THROW(list.Insert(0, u"x"), EStringListError);
    EXPECT_THROW(list.Put(0, u"x"), EStringListError);
  }
}

TEST(StringListW, ChangeEventsOnlyOutsideUpdates) {
  TStringListW list;
  int changing = 0, changed = 0;
  list.OnChanging = [&](TStringListW&) { ++changing; };
  list.OnChange = [&](TStringListW&) { ++changed; };
  list.Add(u"a");
  list.Add(u"b");
  EXPECT_EQ(changing, 2);
  EXPECT_EQ(changed, 2);
  list.SetText(u"x\r\ny\r\nz");
  EXPECT_EQ(changing, 3);
  EXPECT_EQ(changed, 3);
  list.Move(0, 2);
  EXPECT_EQ(list.GetText(), u"y\r\nz\r\nx\r\n");
  list.Clear();
  list.Clear();  // an empty list does not change
  EXPECT_EQ(changed, 5);
}

TEST(StringListW, IndexErrorsCarryTheIndex) {
  TStringListW list;
  list.Add(u"a");
  try {
    list.Get(3);
    FAIL();
  } catch (const EStringListError& error) {
    EXPECT_STREQ(error.what(), "List index out of bounds (3)");
  }
  EXPECT_THROW(list.Delete(-1), EStringListError);
}

TEST(StringListW, FilesAreUtf16WithUtf8Names) {
  const char* base = std::getenv("OFFICE_TEST_TMP");
  std::filesystem::path folder = base ? base : std::filesystem::temp_directory_path().string();
  folder /= "string_list";
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "\xE5\x90\x8D\xE5\xAD\x97.txt").string();
  TStringListW list;
  list.Add(u"\u4E2D\u6587");
  list.Add(u"b");
  ASSERT_TRUE(list.SaveToFile(path));
  EXPECT_EQ(std::filesystem::file_size(path), 14u);  // 7 code units, no byte-order mark
  TStringListW back;
  ASSERT_TRUE(back.LoadFromFile(path));
  EXPECT_TRUE(back.Equals(list));
  EXPECT_FALSE(back.LoadFromFile((folder / "missing.txt").string()));
}

TEST(ROStringsAdapter, AnswersBothInterfaces) {
  TROStringsAdapter* adapter = new TROStringsAdapter;
  adapter->list().SetText(u"a\r\nsize=12\r\nabc");
  IROStrings* strings = nullptr;
  ASSERT_EQ(adapter->QueryInterface(IID_IROStrings, reinterpret_cast<void**>(&strings)), S_OK);
  LONG count = 0;
  strings->GetCount(&count);
  EXPECT_EQ(count, 3);
  BSTR text = nullptr;
  strings->GetText(&text);
  EXPECT_EQ(take(text), u"a\r\nsize=12\r\nabc\r\n");
  BSTR a = SysAllocString(u"A");
  EXPECT_EQ(strings->IndexOf(a, 0), 0);
  EXPECT_EQ(strings->IndexOf(a, 1), -1);
  EXPECT_EQ(strings->IndexOf(a, 3), -1);  // a start equal to the count
  SysFreeString(a);
  BSTR item = reinterpret_cast<BSTR>(1);
  EXPECT_EQ(strings->GetItem(5, &item), E_UNEXPECTED);
  EXPECT_EQ(item, nullptr);

  BSTR name = SysAllocString(u"SIZE");
  BSTR value = nullptr;
  adapter->GetValue(name, &value);
  EXPECT_EQ(take(value), u"12");
  EXPECT_EQ(adapter->IndexOfName(name), 1);
  SysFreeString(name);
  adapter->GetValueFromIndex(2, &value);
  EXPECT_EQ(take(value), u"");  // no separator: empty, not "bc"
  adapter->GetName(1, &value);
  EXPECT_EQ(take(value), u"size");
  strings->Release();
  EXPECT_EQ(adapter->Release(), 0u);
}

TEST(ROStringsAdapter, Conversions) {
  TROStringsAdapter* adapter = new TROStringsAdapter;
  adapter->list().SetText(u"\u4E2D\r\nb");
  std::vector<std::string> list;
  AssignFromROStrings(&list, adapter);
  EXPECT_EQ(list, (std::vector<std::string>{"\xE4\xB8\xAD", "b"}));
  EXPECT_TRUE(SameAsROStrings(&list, adapter));
  list[1] = "B";
  EXPECT_FALSE(SameAsROStrings(&list, adapter));
  EXPECT_FALSE(SameAsROStrings(nullptr, adapter));
  EXPECT_TRUE(SameAsROStrings(nullptr, nullptr));
  TStringListW wide;
  AssignToWideStrings(&wide, &list);
  EXPECT_EQ(wide.GetText(), u"\u4E2D\r\nB\r\n");
  adapter->Release();
}

class CountingList : public TList2 {
 public:
  std::vector<int> actions;

 protected:
  void Notify(const TPair2&, int action) override { actions.push_back(action); }
};

TEST(List2, PairsAndErrors) {
  CountingList list;
  EXPECT_EQ(list.Add({10, 1}), 0);
  EXPECT_EQ(list.Add({20, 2}), 1);
  EXPECT_EQ(list.Add({0, 0}), 2);  // an all-zero pair is not notified
  EXPECT_EQ(list.Capacity(), 4);
  EXPECT_EQ(list.Remove(7), -1);
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Remove(2), 1);
  EXPECT_EQ(list.IndexOf(1), 0);
  EXPECT_EQ(list.actions, (std::vector<int>{0, 0, 2}));
  EXPECT_THROW(list.Get(2), EStringListError);
  EXPECT_THROW(list.SetCapacity(1), EStringListError);
  EXPECT_THROW(list.SetCount(-1), EStringListError);
  list.SetCount(5);
  EXPECT_EQ(list.Get(4).key, 0);
  list.Sort([](const TPair2& a, const TPair2& b) { return static_cast<int>(b.value - a.value); });
  EXPECT_EQ(list.Get(0).value, 10);

  struct Case {
    int capacity, delta;
  };
  for (Case c : {Case{0, 4}, Case{8, 4}, Case{9, 16}, Case{64, 16}, Case{65, 16}, Case{128, 32}}) {
    EXPECT_EQ(growDelta(c.capacity), c.delta) << c.capacity;
  }
}

TEST(List2, ThreadListLocks) {
  TThreadList2 list;
  list.LockList().Add({1, 5});
  list.UnlockList();
  EXPECT_EQ(list.Remove(5), 0);
  EXPECT_EQ(list.Remove(5), -1);
}

}  // namespace
}  // namespace shell
