#include <gtest/gtest.h>

#include "writer/layout.h"
#include "writer/layout/tests/fake_options.h"
#include "writer/layout/tests/layout_test_support.h"
#include "writer/layout/tests/recording_sink.h"

namespace vynlayout::test {
namespace {

constexpr DWORD kHidden = 0xE0000017;

struct SimpleRenderIteratorTest : ::testing::Test {
  void make(const std::u16string& text, QAttrBag* charBag, IQAttributeSet* view = nullptr) {
    ASSERT_EQ(_TxCreateSimpleReadIterator(reinterpret_cast<const WCHAR*>(text.data()),
                                          static_cast<unsigned>(text.size()), charBag, paraBag.get(), &reader),
              S_OK);
    ASSERT_EQ(_TxCreateSimpleRenderIterator(reader, view, &iterator), S_OK);
  }
  void TearDown() override {
    if (iterator) iterator->Release();
    if (reader) reader->Release();
  }
  Bag paraBag{paraTable(), {{0xE000000C, 2}}};
  IQTextReader* reader = nullptr;
  IQRenderIterator* iterator = nullptr;
  RecordingSink sink;
};

TEST_F(SimpleRenderIteratorTest, SplitsSpecialCharactersIntoPiecesOfTheirOwn) {
  Bag plain(charTable());
  make(u"ab\tc", plain);
  EXPECT_EQ(iterator->FetchParagraph(&sink), 0);
  ASSERT_EQ(sink.calls.size(), 3u);
  EXPECT_EQ(sink.calls[0].text, u"ab");
  EXPECT_EQ(sink.calls[1].text, u"\t");
  EXPECT_EQ(sink.calls[2].text, u"c");
  for (const auto& call : sink.calls) EXPECT_EQ(call.bag, plain.get());
  sink.clear();
  EXPECT_EQ(iterator->FetchParagraph(&sink), 1);  // after the end
  EXPECT_TRUE(sink.calls.empty());
}

TEST_F(SimpleRenderIteratorTest, EverySplitCharacterStandsAlone) {
  Bag plain(charTable());
  make(u"a\rb\x000F\x000E\x000C", plain);
  EXPECT_EQ(iterator->FetchParagraph(&sink), 0);
  std::vector<std::u16string> pieces;
  for (const auto& call : sink.calls) pieces.push_back(call.text);
  EXPECT_EQ(pieces, (std::vector<std::u16string>{u"a", u"\r", u"b", u"\x000F", u"\x000E", u"\x000C"}));
}

TEST_F(SimpleRenderIteratorTest, HiddenTextIsSkippedUnlessTheViewShowsIt) {
  struct {
    AttrValue marks;
    std::u16string expected;
  } const rows[] = {{0, u"[S4]"}, {0x10, u"abcd"}, {0x20, u"[S4]"}};
  for (const auto& row : rows) {
    Bag hidden(charTable(), {{kHidden, 1}});
    FakeOptions view;
    view.values[0xE0030005] = row.marks;
    make(u"abcd", hidden, &view);
    sink.clear();
    EXPECT_EQ(iterator->FetchParagraph(&sink), 0);
    EXPECT_EQ(sink.seen, row.expected) << row.marks;
    iterator->Release();
    reader->Release();
    iterator = nullptr;
    reader = nullptr;
  }
}

TEST_F(SimpleRenderIteratorTest, SubIteratorCoversTheWholeSource) {
  make(u"abcdef", nullptr);
  IQRenderIterator* sub = nullptr;
  ASSERT_EQ(iterator->CreateSubIterator(2, 1, 0x20000, &sub), S_OK);
  int range[2] = {-1, -1};
  EXPECT_EQ(sub->GetRange(range), S_OK);
  EXPECT_EQ(range[0], 0);
  EXPECT_EQ(range[1], 6);
  EXPECT_EQ(sub->FetchParagraph(&sink), 0);
  EXPECT_EQ(sink.seen, u"abcdef");
  sub->Release();
}

TEST_F(SimpleRenderIteratorTest, ParagraphPropertiesAreAPrivateCopyOfTheCurrentOne) {
  make(u"ab", nullptr);
  QAttrBag* bag = reinterpret_cast<QAttrBag*>(1);
  EXPECT_EQ(iterator->GetParagraphProperties(&bag, 0), S_FALSE);
  EXPECT_EQ(bag, nullptr);
  EXPECT_EQ(iterator->GetParagraphProperties(&bag, 1), S_OK);
  ASSERT_NE(bag, nullptr);
  EXPECT_NE(bag, paraBag.get());
  EXPECT_EQ(AttrBagGetInherited(bag, 0xE000000C, nullptr), 2u);
  bag->Release();
  EXPECT_EQ(iterator->SetParaFilterList(nullptr), E_NOTIMPL);
  EXPECT_EQ(iterator->Reset(0, 1, 0), S_FALSE);
}

TEST_F(SimpleRenderIteratorTest, SeekStartsOverAndRejectsNullSource) {
  make(u"abc", nullptr);
  EXPECT_EQ(iterator->FetchParagraph(&sink), 0);
  EXPECT_EQ(iterator->FetchParagraph(&sink), 1);
  EXPECT_EQ(iterator->Seek(1), S_OK);
  sink.clear();
  EXPECT_EQ(iterator->FetchParagraph(&sink), 0);
  EXPECT_EQ(sink.seen, u"bc");
  IQRenderIterator* none = reinterpret_cast<IQRenderIterator*>(1);
  EXPECT_EQ(_TxCreateSimpleRenderIterator(nullptr, nullptr, &none), E_INVALIDARG);
  EXPECT_EQ(none, nullptr);
}

}  // namespace
}  // namespace vynlayout::test
