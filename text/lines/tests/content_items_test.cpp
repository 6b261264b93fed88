#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "text/lines/content_items.h"
#include "text/lines/engine_state.h"
#include "text/lines/line_record.h"
#include "text/lines/tests/kit/render_host_double.h"

using namespace textengine;

namespace {

TEST(ContentItemsTest, RunWidthsAndCounts) {
  const LONG advances[] = {200, 400, 200};
  const WCHAR text[] = {u'a', 0x6587, u'b'};
  struct Case {
    GlyphRun* run;
    LONG width;
    LONG counted;
    LONG positions;
  };
  const Case cases[] = {
      {new TextRun(0, 3, 3, nullptr, nullptr, 0, nullptr, text, advances), 800, 3, 3},
      {new TextRun(0, 3, 3, nullptr, nullptr, 0, nullptr, text, nullptr), 0, 3, 3},
      {new SpecialCharRun(kRunTab, 1, nullptr, nullptr, 0, 333, 9), 333, 1, 1},
      {new ObjectRun(1, nullptr, nullptr, 0, nullptr, 1440), 1440, 1, 1},
      {new SpanRun(7, nullptr, 0), 0, 7, 0},
      {new EndMarkRun(2), 0, 2, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.run->GetWidth(), c.width) << c.run->code;
    EXPECT_EQ(c.run->counted, c.counted);
    EXPECT_EQ(c.run->positions, c.positions);
    delete c.run;
  }
  EXPECT_EQ(g_runBytes, 0);
}

TEST(ContentItemsTest, SpanAndEndMarkAddCharactersButNoPositions) {
  LineInit init{};
  init.right = 5000;
  init.alignment = kAlignLeft;
  LineRecord line(init);
  const LONG advances[] = {200, 200};
  const WCHAR text[] = {u'a', u'b'};
  line.AppendRun(new TextRun(0, 2, 2, nullptr, nullptr, 0, nullptr, text, advances));
  line.AppendRun(new SpanRun(5, nullptr, 0));
  line.AppendRun(new EndMarkRun(1));
  EXPECT_EQ(line.countedChars, 8);
  EXPECT_EQ(line.positions, 2);
  auto* tab = new SpecialCharRun(kRunTab, 1, nullptr, nullptr, 0, 100, 9);
  EXPECT_EQ(tab->tabAlignment, 0);
  line.AppendRun(tab);
  EXPECT_EQ(line.positions, 3);
}

TEST(ContentItemsTest, ByteCounterReturnsToZero) {
  const LONG metrics[] = {240, 48, 192};
  const LONG advances[] = {1, 2, 3, 4};
  const WCHAR text[] = {u'a', u'b', u'c', u'd'};
  std::vector<ContentItem*> items;
  for (int i = 0; i < 300; ++i) {  // more than one pool block
    ContentItem* item = NewContentItem(kContentText, 4, true);
    item->payload->text = static_cast<WCHAR*>(std::malloc(8));
    item->payload->metrics = static_cast<CharMetrics*>(std::calloc(4, sizeof(CharMetrics)));
    items.push_back(item);
  }
  EXPECT_EQ(g_runBytes, 300 * kPayloadBytes);
  auto* run = new TextRun(0, 4, 4, nullptr, metrics, 0, advances, text, advances);
  EXPECT_EQ(g_runBytes, 300 * kPayloadBytes + 12 + 8 + 16 + 16);
  run->Extra() = 5;
  EXPECT_EQ(g_runBytes, 300 * kPayloadBytes + 12 + 8 + 16 + 16 + 4);
  delete run;
  for (ContentItem* item : items) FreeContentItem(item);
  EXPECT_EQ(g_runBytes, 0);
  EXPECT_GE(PooledPayloads(), 300u);
}

TEST(ContentItemsTest, SubtreesAreFreedOnce) {
  QAttrBag* bag = textkit::MakeBag({});
  ContentItem* parent = NewContentItem(kContentNested, 3, true);
  for (int i = 0; i < 3; ++i) {
    ContentItem* child = NewContentItem(kContentSpecial, 1, false);
    child->characterAttributes = bag;
    bag->AddRef();
    AttachChild(parent, child);
  }
  ContentItem* span = NewContentItem(kContentSpan, 3, true);
  span->nested = parent;
  ContentItem* taken = nullptr;
  EXPECT_EQ(TakeNextChild(parent, &taken), 0);
  EXPECT_EQ(taken, parent->children->items[0]);
  EXPECT_EQ(TakeNextChild(parent, &taken), 0);
  EXPECT_EQ(TakeNextChild(parent, &taken), 0);
  EXPECT_EQ(TakeNextChild(parent, &taken), 1);
  SetItemLength(span, 2);
  EXPECT_EQ(span->countedLength, 2);
  FreeContentItem(span);  // frees the nested item and its children (ASan checks once)
  EXPECT_EQ(g_runBytes, 0);
  EXPECT_EQ(AttrBagRelease(bag), 0u);
}

}  // namespace
