#include <gtest/gtest.h>

#include <string>

#include "nyxalgo.h"
#include "sheet/tokens/counted_object.h"

namespace {

struct StringDeleter {
  void operator()(IWideString* s) const { s->Release(); }
};
using StringPtr = std::unique_ptr<IWideString, StringDeleter>;

StringPtr make(const char16_t* text) {
  StringPtr s(_S_CreateWS());
  if (text != nullptr) s->SetText(text);
  return s;
}

std::u16string textOf(IWideString* s) { return std::u16string(s->GetText(), static_cast<size_t>(s->GetLength())); }

}  // namespace

TEST(WideStringTest, MidTable) {
  struct Case {
    LONG start, count;
    const char16_t* text;
  };
  const Case cases[] = {
      {1, -1, u"ello"}, {3, 10, u"lo"}, {5, 1, u""}, {0, 5, u"hello"}, {-1, 2, u""},
      {2, -2, u"ll"},   {2, 0, u""},    {4, -9, u""},
  };
  StringPtr source = make(u"hello");
  for (const Case& c : cases) {
    StringPtr target = make(u"old");
    EXPECT_EQ(target->Mid(source.get(), c.start, c.count), S_OK);
    EXPECT_EQ(textOf(target.get()), c.text) << c.start << "," << c.count;
    EXPECT_EQ(target->GetLength(), static_cast<LONG>(std::u16string(c.text).size()));
  }
  // A string may take a substring of itself.
  source->Mid(source.get(), 1, 3);
  EXPECT_EQ(textOf(source.get()), u"ell");
}

TEST(WideStringTest, AssignSharesBlocksThatNeverChange) {
  size_t before = nyxalgo::g_liveObjects;
  {
    StringPtr first = make(u"abc");
    StringPtr second = make(nullptr);
    EXPECT_EQ(second->GetBlock(), nullptr);
    EXPECT_EQ(second->GetLength(), 0);
    EXPECT_EQ(std::u16string(second->GetText()), u"");
    second->Assign(first.get());
    EXPECT_EQ(second->GetBlock(), first->GetBlock());
    second->SetText(u"xyz");
    EXPECT_EQ(textOf(first.get()), u"abc");
    EXPECT_EQ(textOf(second.get()), u"xyz");
    first->Assign(first.get());
    EXPECT_EQ(textOf(first.get()), u"abc");

    IWideTextBlock* block = first->GetBlock();
    first->Append(make(nullptr).get());
    EXPECT_NE(first->GetBlock(), block);  // a new block, same text
    EXPECT_EQ(textOf(first.get()), u"abc");
    first->Append(second.get());
    EXPECT_EQ(textOf(first.get()), u"abcxyz");
    EXPECT_EQ(first->CharAt(5), u'z');
    EXPECT_EQ(first->CharAt(6), 0);
    EXPECT_EQ(first->CharAt(-1), 0);
    first->Clear();
    EXPECT_EQ(first->GetLength(), 0);
    EXPECT_EQ(first->AddRef(), first.get());
    EXPECT_EQ(first->Release(), 1u);
  }
  EXPECT_EQ(nyxalgo::g_liveObjects, before);
}

TEST(WideStringTest, CompareOrdersByUnits) {
  struct Case {
    const char16_t* a;
    const char16_t* b;
    int sign;
  };
  const Case cases[] = {{u"abc", u"abd", -1}, {u"abc", u"abc", 0}, {u"b", u"abc", 1}, {u"", u"a", -1},
                        {u"\xFFFF", u"a", 1}};
  for (const Case& c : cases) {
    StringPtr a = make(c.a), b = make(c.b);
    int got = a->Compare(b.get());
    EXPECT_EQ((got > 0) - (got < 0), c.sign);
  }
}
