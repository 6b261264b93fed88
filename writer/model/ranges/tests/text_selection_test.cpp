#include "writer/model/ranges/text_selection.h"

#include <gtest/gtest.h>

#include "writer/common/attr_sets.h"
#include "writer/model/ranges/tests/range_fixture.h"

namespace vyn {
namespace {

using testing::TestDoc;

struct Bag {
  QAttrBag* bag = nullptr;
  Bag() = default;
  explicit Bag(const AttrDefTable* table) { AttrBagCreate(table, &bag); }
  ~Bag() {
    if (bag) bag->Release();
  }
  Bag(const Bag&) = delete;
  Bag& operator=(const Bag&) = delete;
  QAttrBag** put() {
    if (bag) bag->Release();
    bag = nullptr;
    return &bag;
  }
};

// A range of either policy made directly over the test document.
struct Made {
  QTextSelection* range = nullptr;
  Made(TestDoc& doc, InsertionPolicy policy, LONG start, LONG end) {
    range = new QTextSelection(policy, nullptr);
    EXPECT_EQ(range->init(&doc, start), S_OK);
    if (end != start) {
      EXPECT_EQ(range->SetEnd(end, TRUE), S_OK);
    }
  }
  ~Made() { range->Release(); }
  QTextSelection* operator->() { return range; }
};

struct Ends {
  LONG start, end;
  bool operator==(const Ends&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Ends& e) { return os << "[" << e.start << "," << e.end << ")"; }
Ends endsOf(QTextSelection* r) { return {r->start(), r->end()}; }

// ---- Following edits ----

TEST(TextSelection, FollowsInsertionsAndDeletions) {
  enum Op { Insert, Delete };
  struct Case {
    const char* what;
    InsertionPolicy policy;
    Ends before;
    Op op;
    LONG at, count;
    Ends after;
  } cases[] = {
      {"insert at Start joins the range", InsertionPolicy::KeepInFront, {6, 11}, Insert, 6, 2, {6, 13}},
      {"insert at End stays outside", InsertionPolicy::KeepInFront, {6, 11}, Insert, 11, 2, {6, 11}},
      {"insert at a collapsed range stays behind it", InsertionPolicy::KeepInFront, {6, 6}, Insert, 6, 2, {6, 6}},
      {"insert inside grows End", InsertionPolicy::KeepInFront, {6, 11}, Insert, 8, 2, {6, 13}},
      {"insert before moves both", InsertionPolicy::KeepInFront, {6, 11}, Insert, 2, 2, {8, 13}},
      {"delete around collapses at the point", InsertionPolicy::KeepInFront, {6, 11}, Delete, 4, 9, {4, 4}},
      {"delete before moves both back", InsertionPolicy::KeepInFront, {6, 11}, Delete, 1, 3, {3, 8}},
      {"delete inside shrinks End", InsertionPolicy::KeepInFront, {6, 11}, Delete, 7, 2, {6, 9}},
      {"delete after changes nothing", InsertionPolicy::KeepInFront, {1, 4}, Delete, 6, 3, {1, 4}},
      {"free-standing: insert at Start does not enlarge", InsertionPolicy::FollowInsertion, {6, 11}, Insert, 6, 2,
       {8, 13}},
      {"free-standing: collapsed ends behind the text", InsertionPolicy::FollowInsertion, {6, 6}, Insert, 6, 2,
       {8, 8}},
      {"free-standing: insert at End stays outside", InsertionPolicy::FollowInsertion, {6, 11}, Insert, 11, 2,
       {6, 11}},
  };
  for (const Case& c : cases) {
    TestDoc doc;
    Made r(doc, c.policy, c.before.start, c.before.end);
    if (c.op == Insert) {
      doc.type(c.at, std::u16string(static_cast<size_t>(c.count), u'x'));
    } else {
      doc.erase(c.at, c.count);
    }
    EXPECT_EQ(endsOf(r.range), c.after) << c.what;
    EXPECT_EQ(r->GetStoryIndex(), VYN_STORY_MAIN) << c.what;
  }
}

TEST(TextSelection, ActiveEndStaysActiveAcrossEdits) {
  TestDoc doc;
  Made r(doc, InsertionPolicy::KeepInFront, 10, 7);  // anchor 10, active 7
  doc.type(8, u"ab");
  LONG anchor = 0;
  EXPECT_EQ(r->GetEnds(&anchor), 7);
  EXPECT_EQ(anchor, 12);
}

TEST(TextSelection, RangeWhoseStoryDisappearsResetsToMainText) {
  TestDoc doc;
  Made r(doc, InsertionPolicy::KeepInFront, 15, 17);
  ASSERT_EQ(r->GetStoryIndex(), VYN_STORY_HEADERS);
  doc.erase(14, 11);  // the whole headers story with its end mark
  EXPECT_EQ(endsOf(r.range), (Ends{0, 0}));
  EXPECT_EQ(r->GetStoryIndex(), VYN_STORY_MAIN);
}

// ---- Ends and story ----

TEST(TextSelection, SetEndKeepsTheStorySpan) {
  struct Case {
    const char* what;
    LONG from;
    LONG pos;
    BOOL extend;
    HRESULT result;
    Ends after;
    LONG story;
  } cases[] = {
      {"extend to the story end", 6, 13, TRUE, S_OK, {6, 13}, 0},
      {"extend one past the story end", 6, 14, TRUE, S_FALSE, {6, 6}, 0},
      {"collapse in no story", 6, 25, FALSE, S_FALSE, {6, 6}, VYN_STORY_NONE},
      {"header: extend to its own end", 15, 19, TRUE, S_OK, {15, 19}, VYN_STORY_HEADERS},
      {"header: extend into the footer", 15, 20, TRUE, S_FALSE, {15, 15}, VYN_STORY_HEADERS},
      {"header: extend back before it", 15, 13, TRUE, S_FALSE, {15, 15}, VYN_STORY_HEADERS},
      {"collapse in the footer", 6, 21, FALSE, S_OK, {21, 21}, VYN_STORY_HEADERS},
  };
  for (const Case& c : cases) {
    TestDoc doc;
    Made r(doc, InsertionPolicy::KeepInFront, c.from, c.from);
    EXPECT_EQ(r->SetEnd(c.pos, c.extend), c.result) << c.what;
    EXPECT_EQ(endsOf(r.range), c.after) << c.what;
    EXPECT_EQ(r->GetStoryIndex(), c.story) << c.what;
  }
}

TEST(TextSelection, FailedStoryLookupResetsOnce) {
  // 24 lies in the headers story but in no header or footer span.
  TestDoc doc;
  Made r(doc, InsertionPolicy::KeepInFront, 15, 17);
  EXPECT_EQ(r->SetEnd(24, FALSE), S_OK);
  EXPECT_EQ(endsOf(r.range), (Ends{0, 0}));
  EXPECT_EQ(r->GetStoryIndex(), VYN_STORY_MAIN);

  // A damaged document where position 0 fails too: one reset, its error,
  // the range at 0 in no story.
  doc.subdocs.failAt = 0;
  doc.subdocs.findCalls = 0;
  EXPECT_EQ(r->SetEnd(24, FALSE), E_FAIL);
  EXPECT_EQ(doc.subdocs.findCalls, 2);
  EXPECT_EQ(endsOf(r.range), (Ends{0, 0}));
  EXPECT_EQ(r->GetStoryIndex(), VYN_STORY_NONE);
}

// ---- Text ----

TEST(TextSelection, ReplaceTextKeepsTheStorysFinalMark) {
  struct Case {
    const char* what;
    Ends range;
    const char16_t* text;
    std::u16string main;
  } cases[] = {
      {"range reaching the story end", {6, 13}, u"X", u"First\rX\r\xFE"},
      {"collapsed after the final mark", {13, 13}, u"Z", u"First\rSecondZ\r\xFE"},
      {"range inside", {0, 5}, u"One", u"One\rSecond\r\xFE"},
  };
  for (const Case& c : cases) {
    TestDoc doc;
    Made r(doc, InsertionPolicy::KeepInFront, c.range.start, c.range.end);
    std::u16string text(c.text);
    EXPECT_EQ(r->ReplaceText(text.data(), static_cast<LONG>(text.size()), nullptr), S_OK) << c.what;
    EXPECT_EQ(doc.text(0, static_cast<LONG>(c.main.size())), c.main) << c.what;
  }
}

TEST(TextSelection, ReplaceTextLeavesTheRangeInFrontOfTheNewText) {
  TestDoc doc;
  Made r(doc, InsertionPolicy::KeepInFront, 0, 5);
  EXPECT_EQ(r->ReplaceText(u"Hi", 2, nullptr), S_OK);
  EXPECT_EQ(endsOf(r.range), (Ends{0, 0}));
}

TEST(TextSelection, HeaderRangeProtectsItsOwnFinalMark) {
  TestDoc doc;
  Made r(doc, InsertionPolicy::KeepInFront, 14, 19);
  EXPECT_EQ(r->ReplaceText(u"H", 1, nullptr), S_OK);
  EXPECT_EQ(doc.text(14, 7), u"H\rFoot\r");
}

TEST(TextSelection, ReadsItsText) {
  TestDoc doc;
  Made r(doc, InsertionPolicy::KeepInFront, 6, 12);
  WCHAR buffer[32] = {};
  LONG read = 0;
  EXPECT_EQ(r->ReadText(buffer, 32, &read), S_OK);
  EXPECT_EQ(std::u16string(buffer, static_cast<size_t>(read)), u"Second");
  EXPECT_EQ(r->ReadText(buffer, 3, &read), S_OK);
  EXPECT_EQ(std::u16string(buffer, static_cast<size_t>(read)), u"Sec");
}

TEST(TextSelection, MarksAndCharacters) {
  TestDoc doc;
  {
    Made r(doc, InsertionPolicy::KeepInFront, 2, 4);
    EXPECT_EQ(r->ReplaceWithMark(13, nullptr, nullptr), S_OK);
    EXPECT_EQ(doc.text(0, 6), u"Fi\rt\rS");
  }
  {
    Made r(doc, InsertionPolicy::KeepInFront, 0, 0);
    EXPECT_EQ(r->ReplaceWithMark(12, nullptr, nullptr), S_OK);
    EXPECT_EQ(doc.sections.count, 2);
    EXPECT_EQ(doc.text(0, 2), u"\x0C" u"F");
  }
  {
    Made r(doc, InsertionPolicy::KeepInFront, 1, 2);
    EXPECT_EQ(r->ReplaceWithChar(2, nullptr), S_OK);
    EXPECT_EQ(doc.text(0, 3), u"\x0C\x02i");
    Bag bag;
    ASSERT_EQ(r->charBagAt(1, bag.put()), S_OK);
    EXPECT_EQ(AttrBagGetInherited(bag.bag, VYN_CHP_SPECIAL, nullptr), 1u) << "inserted as a special character";
  }
}

TEST(TextSelection, SkipsMarksAndAnchors) {
  TestDoc doc;
  doc.type(1, u"\x02\x08");  // "F\x02\x08irst"
  Made r(doc, InsertionPolicy::KeepInFront, 0, 0);
  LONG pos = 1;
  EXPECT_EQ(r->SkipForward(&pos), 1);
  EXPECT_EQ(pos, 3);
  pos = 3;
  EXPECT_EQ(r->SkipBackward(&pos), 1);
  EXPECT_EQ(pos, 2);  // only character 2 is passed going back
  pos = 0;
  EXPECT_EQ(r->SkipBackward(&pos), 0);
  pos = 15;  // the story end
  EXPECT_EQ(r->SkipForward(&pos), 0);
  EXPECT_TRUE(r->IsParagraphStart(0));
  EXPECT_FALSE(r->IsParagraphStart(1));
}

// ---- Formatting ----

TEST(TextSelection, CountsRunsAndParagraphs) {
  TestDoc doc;
  {
    Made bold(doc, InsertionPolicy::KeepInFront, 1, 3);
    Bag b(GetCharAttrDefs());
    AttrBagSet(b.bag, TX_CHP_BOLD, 1);
    ASSERT_EQ(bold->ApplyCharAttributes(b.bag, 0), S_OK);
  }
  struct Case {
    Ends range;
    LONG runs;
    LONG paragraphs;
  } cases[] = {{{4, 4}, 1, 1}, {{0, 5}, 3, 1}, {{2, 8}, 4, 2}, {{0, 13}, 6, 2}};  // marks are runs of their own
  for (const Case& c : cases) {
    Made r(doc, InsertionPolicy::KeepInFront, c.range.start, c.range.end);
    LONG got = -1;
    EXPECT_EQ(r->GetCharAttributes(0, nullptr, &got), S_OK);
    EXPECT_EQ(got, c.runs) << endsOf(r.range);
    EXPECT_EQ(r->GetParaAttributes(0, nullptr, &got), S_OK);
    EXPECT_EQ(got, c.paragraphs) << endsOf(r.range);
  }
  {
    // A collapsed range reports the run it stands in, without the special mark.
    Made caret(doc, InsertionPolicy::KeepInFront, 2, 2);
    QAttrBag* one[1] = {};
    LONG got = 0;
    ASSERT_EQ(caret->GetCharAttributes(1, one, &got), S_OK);
    ASSERT_EQ(got, 1);
    EXPECT_EQ(AttrBagGetInherited(one[0], TX_CHP_BOLD, nullptr), 1u);
    one[0]->Release();
  }
  Made r(doc, InsertionPolicy::KeepInFront, 0, 5);
  QAttrBag* bags[4] = {};
  LONG got = 0;
  ASSERT_EQ(r->GetCharAttributes(4, bags, &got), S_OK);
  ASSERT_EQ(got, 3);
  EXPECT_EQ(AttrBagGetInherited(bags[0], TX_CHP_BOLD, nullptr), 0u);
  EXPECT_EQ(AttrBagGetInherited(bags[1], TX_CHP_BOLD, nullptr), 1u);
  for (LONG i = 0; i < got; ++i) {
    EXPECT_EQ(QCountedHeaderOf(bags[i])->count, 1) << "each bag is the caller's own";
    bags[i]->Release();
  }
}

TEST(TextSelection, EndOfRowMarkKeepsItsBag) {
  TestDoc doc;
  // Paragraph 2 is the mark that ends a table row.
  {
    Made row(doc, InsertionPolicy::KeepInFront, 8, 8);
    Bag mark(GetParaAttrDefs());
    AttrBagSet(mark.bag, VYN_PAP_TABLE_MARK, VYN_PAP_END_OF_ROW);
    AttrBagSet(mark.bag, VYN_PAP_CONTAINER, 0x20001);
    AttrBagSet(mark.bag, 0xE0000019, 77);
    TxSpan span{6, 0};
    ASSERT_EQ(doc.stream->ApplyParaProps(&span, 1, mark.bag, 0), S_OK);
  }
  Made r(doc, InsertionPolicy::KeepInFront, 0, 13);
  Bag indent(GetParaAttrDefs());
  AttrBagSet(indent.bag, 0xE0000008, 360);
  ASSERT_EQ(r->ApplyParaAttributes(indent.bag, 0), S_OK);

  QAttrBag* bags[2] = {};
  LONG got = 0;
  ASSERT_EQ(r->GetParaAttributes(2, bags, &got), S_OK);
  ASSERT_EQ(got, 2);
  EXPECT_EQ(AttrBagGetInherited(bags[0], 0xE0000008, nullptr), 360u);
  EXPECT_EQ(AttrBagLookup(bags[1], 0xE0000008), nullptr) << "the row mark is not formatted";
  EXPECT_EQ(AttrBagGetInherited(bags[1], VYN_PAP_TABLE_MARK, nullptr), VYN_PAP_END_OF_ROW);
  EXPECT_EQ(AttrBagGetInherited(bags[1], VYN_PAP_CONTAINER, nullptr), 0x20001u);
  EXPECT_EQ(AttrBagLookup(bags[1], 0xE0000019), nullptr) << "only the two table attributes are reported";
  for (QAttrBag* b : bags) b->Release();

  // The bag itself still holds its own values.
  Made second(doc, InsertionPolicy::KeepInFront, 8, 8);
  TxSpan span;
  Bag own;
  ASSERT_EQ(second->paragraphAt(8, &span, own.put()), S_OK);
  EXPECT_EQ(AttrBagGetInherited(own.bag, 0xE0000019, nullptr), 77u);
  EXPECT_EQ(AttrBagLookup(own.bag, 0xE0000008), nullptr);
}

TEST(TextSelection, TableParagraphKeepsItsMembership) {
  TestDoc doc;
  Bag cell(GetParaAttrDefs());
  AttrBagSet(cell.bag, VYN_PAP_TABLE_MARK, 1);
  AttrBagSet(cell.bag, VYN_PAP_CONTAINER, 0x20001);
  TxSpan span{0, 0};
  ASSERT_EQ(doc.stream->ApplyParaProps(&span, 1, cell.bag, 0), S_OK);
  Made r(doc, InsertionPolicy::KeepInFront, 2, 2);
  Bag plain(GetParaAttrDefs());
  AttrBagSet(plain.bag, VYN_PAP_TABLE_MARK, 0);
  AttrBagSet(plain.bag, VYN_PAP_CONTAINER, 0);
  AttrBagSet(plain.bag, 0xE0000008, 120);
  ASSERT_EQ(r->ApplyParaAttributes(plain.bag, 0), S_OK);
  Bag now;
  ASSERT_EQ(r->paragraphAt(2, &span, now.put()), S_OK);
  EXPECT_EQ(AttrBagGetInherited(now.bag, VYN_PAP_TABLE_MARK, nullptr), 1u);
  EXPECT_EQ(AttrBagGetInherited(now.bag, VYN_PAP_CONTAINER, nullptr), 0x20001u);
  EXPECT_EQ(AttrBagGetInherited(now.bag, 0xE0000008, nullptr), 120u);
}

// ---- The free-standing export ----

TEST(TextSelectionExport, CreatesFreeStandingRanges) {
  TestDoc doc;
  IQVynRange* range = nullptr;
  ASSERT_EQ(_TxCreateTextSelection(&doc, 6, 1, &range), S_OK);
  ASSERT_EQ(doc.hub.masks.size(), 1u);
  EXPECT_EQ(doc.hub.masks[0], 15u);
  EXPECT_EQ(range->SetEnd(11, TRUE), S_OK);
  doc.type(6, u"ab");
  LONG anchor = 0;
  EXPECT_EQ(range->GetEnds(&anchor), 13);
  EXPECT_EQ(anchor, 8);

  IQVynRange* clone = nullptr;
  ASSERT_EQ(range->Clone(&clone), S_OK);
  LONG cloneAnchor = 0;
  EXPECT_EQ(clone->GetEnds(&cloneAnchor), 13);
  EXPECT_EQ(cloneAnchor, 8);
  EXPECT_EQ(doc.hub.count(), 2u);
  clone->Release();
  range->Release();
  EXPECT_EQ(doc.hub.count(), 0u);
}

TEST(TextSelectionExport, PositionInNoStory) {
  TestDoc doc;
  IQVynRange* range = nullptr;
  EXPECT_EQ(_TxCreateTextSelection(&doc, 25, 1, &range), S_FALSE);
  ASSERT_NE(range, nullptr);
  LONG anchor = -1;
  EXPECT_EQ(range->GetEnds(&anchor), 0);
  EXPECT_EQ(anchor, 0);
  EXPECT_EQ(range->GetStoryIndex(), VYN_STORY_NONE);
  range->Release();
}

TEST(TextSelectionExport, FailsWithoutTheHub) {
  TestDoc doc;
  doc.withoutHub = true;
  IQVynRange* range = reinterpret_cast<IQVynRange*>(1);
  EXPECT_EQ(_TxCreateTextSelection(&doc, 0, 1, &range), E_NOINTERFACE);
  EXPECT_EQ(range, nullptr);
  EXPECT_EQ(_TxCreateTextSelection(&doc, 0, 1, nullptr), E_INVALIDARG);
}

TEST(TextSelectionExport, QueryInterfaceAnswersTheRangeOnly) {
  TestDoc doc;
  IQVynRange* range = nullptr;
  ASSERT_EQ(_TxCreateTextSelection(&doc, 0, 1, &range), S_OK);
  void* face = nullptr;
  EXPECT_EQ(range->QueryInterface(IID_IUnknown, &face), S_OK);
  EXPECT_EQ(face, range);
  static_cast<IUnknown*>(face)->Release();
  EXPECT_EQ(range->QueryInterface(IID_Range, &face), E_NOINTERFACE);
  EXPECT_EQ(face, nullptr);
  range->Release();
}

}  // namespace
}  // namespace vyn
