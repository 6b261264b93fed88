#include <gtest/gtest.h>

#include <string>

#include "recording_segment_sink.h"
#include "text/lines/text_itemizer.h"

using enginetest::RecordingSegmentSink;
using textengine::TextItemizer;

namespace {

const WCHAR* W(const std::u16string& s) { return reinterpret_cast<const WCHAR*>(s.data()); }

struct Fixture {
  Fixture() {
    sink = new RecordingSegmentSink();
    measurer = new textkit::FixedAdvanceMeasurer();
    itemizer.SetItemTargets(sink, measurer, &format);
  }
  ~Fixture() {
    itemizer.Discard();
    sink->Release();
    measurer->Release();
  }
  // Adds the text and forces everything out; the (kind, text) of each item.
  std::vector<std::pair<LONG, std::u16string>> Items(const std::u16string& text, QAttrBag* bag = nullptr) {
    itemizer.AddText(W(text), static_cast<LONG>(text.size()), bag);
    itemizer.FlushItems(true);
    std::vector<std::pair<LONG, std::u16string>> out;
    for (const auto& e : sink->entries) out.emplace_back(e.op == 'S' ? 0x1000 | 0 : e.kind, e.text);
    return out;
  }
  ParagraphFormat format{};
  RecordingSegmentSink* sink;
  textkit::FixedAdvanceMeasurer* measurer;
  TextItemizer itemizer;
};

using Items = std::vector<std::pair<LONG, std::u16string>>;

TEST(TextItemizerTest, KindsOfCharacters) {
  QAttrBag* wide = textkit::MakeBag({{textengine::kAttrAmbiguousWide, 1}});
  struct Case {
    std::u16string text;
    bool wideAttribute;
    std::vector<LONG> kinds;  // of the items, in order
  };
  const Case cases[] = {
      {u"ab\tc", false, {0, 0x1100, 0}},
      {u"  ", false, {0x1400, 0x1400}},
      {u"\u3000", false, {0x1400}},
      {u"\u3001", false, {1}},
      {u"\u00E0", false, {2}},
      {u"\u00B0", true, {3}},
      {u"\u00B0", false, {2}},
      {u"\u07C0", false, {2}},
      {u"\uFFFF", false, {0}},
      {u"x\u000By\u000Cz\r", false, {0, 0x1200, 0, 0x1000, 0, 0x1300}},
      {u"\x10\x1F", false, {0}},  // other control characters stay text
  };
  for (const Case& c : cases) {
    Fixture f;
    f.itemizer.AddText(W(c.text), static_cast<LONG>(c.text.size()), c.wideAttribute ? wide : nullptr);
    std::vector<LONG> kinds;
    for (size_t i = 0; i < f.itemizer.WaitingItems(); ++i) kinds.push_back(f.itemizer.Item(i).kind);
    f.itemizer.FlushItems(true);
    // Items handed out earlier by an unforced flush come first.
    std::vector<LONG> handed;
    for (const auto& e : f.sink->entries) {
      if (e.op == 'S') handed.push_back(e.kind == 9 ? 0x1100 : e.kind == 11 ? 0x1200 : e.kind == 13 ? 0x1300 : 0x1000);
      else handed.push_back(e.kind);
    }
    EXPECT_EQ(handed, c.kinds) << std::string(c.text.begin(), c.text.end());
  }
  wide->Release();
}

TEST(TextItemizerTest, SpacesGoOutOneCallEach) {
  Fixture f;
  f.Items(u"  ");
  ASSERT_EQ(f.sink->entries.size(), 2u);
  for (const auto& e : f.sink->entries) {
    EXPECT_EQ(e.op, 'O');
    EXPECT_EQ(e.width, 200);  // measured before it was handed out
  }
}

TEST(TextItemizerTest, CapsModes) {
  QAttrBag* split = textkit::MakeBag({{textengine::kAttrCapsMode, 1}});
  QAttrBag* upper = textkit::MakeBag({{textengine::kAttrCapsMode, 2}});
  {
    Fixture f;
    f.Items(u"Hello", split);
    ASSERT_EQ(f.sink->entries.size(), 2u);
    EXPECT_EQ(f.sink->entries[0].text, u"H");
    EXPECT_EQ(f.sink->entries[1].text, u"ello");
    EXPECT_EQ(f.sink->entries[0].kind, 0);
    EXPECT_EQ(f.sink->entries[1].kind, 0);
  }
  {
    Fixture f;
    std::u16string text = u"Hello";
    f.Items(text, upper);
    ASSERT_EQ(f.sink->entries.size(), 1u);
    EXPECT_EQ(f.sink->entries[0].text, u"HELLO");
    EXPECT_EQ(text, u"Hello");
  }
  split->Release();
  upper->Release();
}

TEST(TextItemizerTest, LongRunsAreCutInChunks) {
  Fixture f;
  std::u16string text(300, u'x');
  f.Items(text);
  ASSERT_EQ(f.sink->entries.size(), 2u);
  EXPECT_EQ(f.sink->entries[0].count, 255);
  EXPECT_EQ(f.sink->entries[1].count, 45);
  EXPECT_EQ(f.measurer->measured, 2);
}

TEST(TextItemizerTest, UnforcedFlushHoldsTheLastItemBack) {
  Fixture f;
  std::u16string text = u"a b";
  f.itemizer.AddText(W(text), 3, nullptr);  // three items: flushed unforced
  ASSERT_EQ(f.sink->entries.size(), 2u);
  EXPECT_EQ(f.sink->entries[0].text, u"a");
  EXPECT_EQ(f.sink->entries[1].op, 'O');
  EXPECT_EQ(f.itemizer.WaitingItems(), 1u);
  // Announcements saw each item with its neighbours.
  ASSERT_EQ(f.measurer->adjustments.size(), 2u);
  EXPECT_EQ(f.measurer->adjustments[0], (std::vector<LONG>{-1, 0, 0x1400}));
  EXPECT_EQ(f.measurer->adjustments[1], (std::vector<LONG>{0, 0x1400, 0}));
  EXPECT_EQ(f.itemizer.FlushItems(false), 1);  // too little to do
}

TEST(TextItemizerTest, LoneParagraphEndForcesEverythingOut) {
  Fixture f;
  std::u16string text = u"ab";
  f.itemizer.AddText(W(text), 2, nullptr);
  f.itemizer.AddSpanItem(4);
  EXPECT_TRUE(f.sink->entries.empty());
  std::u16string end = u"\r";
  f.itemizer.AddText(W(end), 1, nullptr);
  ASSERT_EQ(f.sink->entries.size(), 3u);
  EXPECT_EQ(f.sink->entries[0].op, 'T');
  EXPECT_EQ(f.sink->entries[1].op, 'P');
  EXPECT_EQ(f.sink->entries[1].count, 4);
  EXPECT_EQ(f.sink->entries[2].op, 'S');
  EXPECT_EQ(f.sink->entries[2].kind, 13);
  EXPECT_EQ(f.itemizer.WaitingItems(), 0u);
}

TEST(TextItemizerTest, FlagsAreCopiedIntoItems) {
  Fixture f;
  f.itemizer.SetItemFlags(0x14);
  f.itemizer.ClearItemFlags(0x10);
  f.Items(u"a\t");
  ASSERT_EQ(f.sink->entries.size(), 2u);
  EXPECT_EQ(f.sink->entries[0].flags, 4);
  EXPECT_EQ(f.sink->entries[1].flags, 4);
}

TEST(TextItemizerTest, ScriptClasses) {
  struct Case {
    WCHAR ch;
    int scriptClass;
  };
  for (Case c : {Case{0x41, 0}, Case{0x3042, 1}, Case{0x00E0, 2}, Case{0x00B0, 3}, Case{0x0261, 3},
                 Case{0x2800, 5}, Case{0x07C0, 2}, Case{0xFFFE, -1}, Case{0xFEFF, 1}}) {
    EXPECT_EQ(textengine::ScriptClassOf(c.ch), c.scriptClass) << std::hex << static_cast<int>(c.ch);
  }
}

}  // namespace
