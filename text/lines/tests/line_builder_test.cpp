#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "text/lines/engine_state.h"
#include "text/lines/line_builder.h"
#include "text/lines/tests/kit/render_host_double.h"

using namespace textengine;

namespace {

struct Builder {
  explicit Builder(std::u16string text = u"", LONG start = 0) {
    iterator = new textkit::RenderIterator(std::move(text), start);
    measurer = new textkit::FixedAdvanceMeasurer();
    builder = new LineBuilder();
    builder->AttachSources(iterator, nullptr, measurer, start, nullptr);
  }
  ~Builder() {
    builder->Release();
    iterator->Release();
    measurer->Release();
    EXPECT_EQ(g_runBytes, 0);
  }
  void Text(const char16_t* s, QAttrBag* attributes = nullptr) {
    auto n = static_cast<LONG>(std::char_traits<char16_t>::length(s));
    auto* copy = static_cast<WCHAR*>(std::malloc(sizeof(WCHAR) * static_cast<size_t>(n)));
    std::memcpy(copy, s, sizeof(WCHAR) * static_cast<size_t>(n));
    auto* metrics = static_cast<CharMetrics*>(std::calloc(static_cast<size_t>(n), sizeof(CharMetrics)));
    LONG values[3] = {1, 2, 3};
    builder->AddTextSegment(copy, n, attributes, 0, values, metrics, 0);
  }
  void End(QAttrBag* attributes = nullptr) {
    LONG values[3] = {};
    builder->AddSpecialChar(13, attributes, 0, values, 0);
  }
  LONG Take(ItemPayload* payload = nullptr, QAttrBag** paragraph = nullptr) {
    LONG kind = -1;
    ItemPayload p{};
    bool counted = false;
    if (builder->TakeNextItem(&kind, &p, &counted, paragraph) != 0) return -1;
    if (payload) *payload = p;
    return kind;
  }
  textkit::RenderIterator* iterator;
  textkit::FixedAdvanceMeasurer* measurer;
  LineBuilder* builder;
};

TEST(LineBuilderTest, StateBitsAreCountedPerBitSet) {
  Builder b;
  b.builder->PushStateBits(4);
  b.builder->PushStateBits(4);
  b.builder->PopStateBits(4);
  EXPECT_EQ(b.builder->StateBits() & 4, 4);
  EXPECT_EQ(b.builder->Itemizer().Flags() & 4, 4);
  b.builder->PopStateBits(4);
  EXPECT_EQ(b.builder->StateBits() & 4, 0);
  EXPECT_EQ(b.builder->Itemizer().Flags() & 4, 0);
  b.builder->PopStateBits(4);  // below zero changes nothing
  EXPECT_EQ(b.builder->StateBits(), 0);
}

TEST(LineBuilderTest, PullsItemsFromTheRenderIterator) {
  Builder b(u"ab\tc\r");
  std::vector<LONG> kinds;
  ItemPayload p{};
  for (LONG kind; (kind = b.Take(&p)) >= 0;) kinds.push_back(kind == kContentSpecial ? p.code : kind);
  EXPECT_EQ(kinds, (std::vector<LONG>{kContentText, kRunTab, kContentText, kRunParagraphEnd}));
  EXPECT_GE(b.iterator->fetches, 1);
}

TEST(LineBuilderTest, TakenItemsSkipWhatWasConsumed) {
  Builder b;
  b.Text(u"abcd");
  ItemPayload p{};
  ASSERT_EQ(b.Take(&p), kContentText);
  b.builder->Items()[0]->consumed = 3;
  LONG flag = -1;
  b.builder->GiveBackChars(3, &flag, nullptr);  // exactly the consumed count
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(b.builder->ReadIndex(), 0u);
  EXPECT_EQ(b.builder->Items()[0]->consumed, 0);

  b.builder->Items()[0]->consumed = 1;
  ASSERT_EQ(b.Take(&p), kContentText);
  EXPECT_EQ(p.count, 3);
  EXPECT_EQ(p.text[0], u'b');
  EXPECT_EQ(b.builder->Items()[0]->consumed, 0);
}

TEST(LineBuilderTest, GivingBackAcrossTwoParagraphEnds) {
  QAttrBag* bags[3] = {textkit::MakeBag({}), textkit::MakeBag({}), textkit::MakeBag({})};
  Builder b;
  b.iterator->SetParagraphBag(bags[0]);
  b.builder->RestartAt(0);
  b.Text(u"ab");
  b.End();
  b.iterator->SetParagraphBag(bags[1]);
  b.Text(u"cd");
  b.End();
  b.iterator->SetParagraphBag(bags[2]);
  b.Text(u"ef");
  EXPECT_EQ(b.builder->Items()[2]->paragraphAttributes, bags[1]);
  EXPECT_EQ(b.builder->Items()[4]->paragraphAttributes, bags[2]);
  for (int i = 0; i < 5; ++i) ASSERT_GE(b.Take(), 0);
  b.builder->Items()[4]->consumed = 2;
  LONG flag = 0;
  QAttrBag* paragraph = nullptr;
  b.builder->GiveBackChars(7, &flag, &paragraph);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(paragraph, bags[0]);
  EXPECT_EQ(b.builder->ParagraphAttributes(), bags[0]);
  EXPECT_EQ(b.builder->ReadIndex(), 0u);
  EXPECT_EQ(b.builder->Items()[0]->consumed, 1);
  if (paragraph) paragraph->Release();
  for (QAttrBag* bag : bags) bag->Release();
}

TEST(LineBuilderTest, GivingBackBeforeTheStartRestartsTheQueue) {
  Builder b(u"0123456789abcdef", 100);
  b.builder->RestartAt(110);
  b.iterator->Seek(110);
  ASSERT_EQ(b.Take(), kContentText);
  b.builder->Items()[0]->consumed = 2;
  b.builder->GiveBackChars(5, nullptr, nullptr);
  EXPECT_EQ(b.builder->StartPosition(), 107);
  EXPECT_TRUE(b.builder->Items().empty());
  EXPECT_EQ(b.builder->ReadIndex(), 0u);
  ASSERT_FALSE(b.iterator->seeks.empty());
  EXPECT_EQ(b.iterator->seeks.back(), 107);
}

TEST(LineBuilderTest, ObjectsAndLookAhead) {
  QAttrBag* attrs = textkit::MakeBag({});
  Builder b;
  LONG placement[19] = {7};
  b.builder->AddPlacedObject(attrs, nullptr, placement);
  placement[0] = 2;
  b.builder->AddPlacedObject(attrs, nullptr, placement);
  EXPECT_EQ(b.builder->Items()[0]->kind, kContentInlineObject);
  EXPECT_EQ(b.builder->Items()[0]->payload->height, 240);  // from the measurer
  EXPECT_EQ(b.builder->Items()[1]->kind, kContentPlacedObject);
  EXPECT_EQ(b.builder->Items()[1]->payload->placement[0], 2);

  b.builder->AddSpanSegment(3, nullptr, 0);
  b.Text(u"x", attrs);
  ItemPayload p{};
  ASSERT_EQ(b.Take(&p), kContentInlineObject);
  ASSERT_EQ(b.Take(&p), kContentPlacedObject);
  ASSERT_EQ(b.Take(&p), kContentSpan);
  size_t before = b.builder->ReadIndex();
  QAttrBag* found = b.builder->GetItemAttributes(kContentSpan, &p);
  EXPECT_EQ(found, attrs);
  EXPECT_EQ(b.builder->ReadIndex(), before);
  if (found) found->Release();
  attrs->Release();
}

// A list number: the object, then its follower (tab, space or nothing),
// none of them taking a character position.
TEST(LineBuilderTest, InsertObjectQueuesTheNumberAndItsFollowerUncounted) {
  struct Case {
    WCHAR follower;
    size_t items;
  };
  for (const Case& c : {Case{9, 2}, Case{32, 2}, Case{0, 1}}) {
    QAttrBag* attrs = textkit::MakeBag({});
    Builder b;
    b.builder->SetCounting(true);
    IQLineObjectSink* sink = nullptr;
    ASSERT_EQ(b.builder->QueryInterface(IID_IQLineObjectSink, reinterpret_cast<void**>(&sink)), S_OK);
    IUnknown* object = new textkit::FixedAdvanceMeasurer();
    ASSERT_EQ(sink->InsertObject(attrs, object, 300, c.follower), S_OK);
    ASSERT_EQ(b.builder->Items().size(), c.items) << int{c.follower};
    EXPECT_EQ(b.builder->Items()[0]->kind, kContentInlineObject);
    EXPECT_EQ(b.builder->Items()[0]->payload->object, object);
    EXPECT_EQ(b.builder->Items()[0]->payload->height, 300);
    for (const ContentItem* item : b.builder->Items()) EXPECT_EQ(item->countedLength, 0) << int{c.follower};
    if (c.items == 2) {
      const ContentItem* after = b.builder->Items()[1];
      const bool asText = after->kind == kContentText && after->payload->count == 1 && after->payload->text[0] == c.follower;
      const bool asSpecial = after->kind == kContentSpecial && after->payload->character == c.follower;
      EXPECT_TRUE(asText || asSpecial) << int{c.follower} << " kind " << after->kind;
    }
    EXPECT_TRUE(b.builder->IsCounting());
    // A null object inserts the follower alone.
    const size_t before = b.builder->Items().size();
    ASSERT_EQ(sink->InsertObject(attrs, nullptr, 300, c.follower), S_OK);
    EXPECT_EQ(b.builder->Items().size(), before + (c.follower != 0 ? 1u : 0u));
    sink->Release();
    object->Release();
    attrs->Release();
  }
}

TEST(LineBuilderTest, SeekCutsTheQueue) {
  Builder b(u"", 50);
  b.Text(u"abcd");
  b.End();
  b.builder->SeekToPosition(52, true);
  ASSERT_EQ(b.builder->Items().size(), 1u);
  EXPECT_EQ(b.builder->Items()[0]->length, 2);
  EXPECT_EQ(b.builder->ReadIndex(), 1u);
  b.builder->SeekToPosition(10, true);  // before the start: nothing
  EXPECT_EQ(b.builder->Items().size(), 1u);
}

TEST(LineBuilderTest, ParagraphFormat) {
  struct Case {
    std::vector<std::pair<DWORD, AttrValue>> values;
    int index;
    LONG expected;
  };
  const Case cases[] = {
      {{{para::kLeftIndent, 0x80000000u | 720}}, 1, 720},
      {{{para::kLeftIndent, 720}}, 1, 0},  // without bit 31 the value is not taken
      {{{para::kRightIndent, 0x80000000u | 0x3FFFFFFFu}}, 3, -1},
      {{{para::kSpaceBefore, 0xC0000000u | 100}}, 4, 275},
      {{{para::kSpaceBefore, 0xC0000000u | 100}}, 18, 1},
      {{{para::kSpaceBefore, 0x80000000u | 100}}, 18, 0},
      {{{para::kSpaceAfter, 0xC0000000u}}, 19, 1},
      {{{para::kLineSpacing, 0}}, 26, 2},
      {{{para::kLineSpacing, 6}}, 26, 1},
      {{{para::kLineSpacing, 2}}, 26, 0},
      {{{para::kFlag25, 9}}, 25, 1},
      {{}, 20, 1},
      {{{para::kAlignment, 3}}, 8, 3},
  };
  for (const Case& c : cases) {
    QAttrBag* bag = textkit::MakeBag({});
    for (const auto& [id, value] : c.values) AttrBagSet(bag, id, value);
    ParagraphFormat format{};
    BuildParagraphFormat(bag, &format);
    EXPECT_EQ(format.values[c.index], c.expected) << c.index;
    bag->Release();
  }
}

}  // namespace
