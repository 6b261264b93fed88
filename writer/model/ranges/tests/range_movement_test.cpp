#include <gtest/gtest.h>

#include "writer/common/attr_sets.h"
#include "writer/model/ranges/api_range.h"
#include "writer/model/ranges/tests/range_fakes.h"

namespace vyn {
namespace {

using testing::ScriptedDispatch;
using testing::TestApp;
using testing::TestDoc;

using Ends = std::pair<LONG, LONG>;
constexpr LONG kCharacter = 1, kWord = 2, kSentence = 3, kParagraph = 4, kStory = 6;

// "ab cd\rSecond\r" in the main story (0, 13): words "ab " (0-3), "cd"
// (3-5), the mark (5-6), "Second" (6-12) and the mark (12-13).
struct MoveFixture : ::testing::Test {
  TestDoc doc;
  TestApp app;
  ScriptedDispatch parent;
  std::vector<QApiRange*> ranges;

  MoveFixture() {
    testing::mustSucceed(doc.stream->ReplaceText(0, 5, u"ab cd", 5, nullptr));
    testing::mustSucceed(doc.layer->CommitStep(QMX_COMMIT_FORGET));
  }
  ~MoveFixture() override {
    for (QApiRange* r : ranges) r->Release();
  }
  QApiRange* make(LONG start, LONG end) {
    Range* range = nullptr;
    EXPECT_EQ(CreateApiRange(&parent, &app, &doc, start, end, &range), S_OK);
    ranges.push_back(static_cast<QApiRange*>(range));
    return ranges.back();
  }
  static std::pair<LONG, LONG> ends(Range* r) {
    LONG s = -1, e = -1;
    r->get_Start(&s);
    r->get_End(&e);
    return {s, e};
  }
};

TEST_F(MoveFixture, UnitSpans) {
  struct Case {
    LONG pos, unit;
    std::pair<LONG, LONG> span;
  } cases[] = {
      {1, kCharacter, {1, 2}}, {3, kWord, {0, 3}},   {4, kWord, {3, 5}},      {8, kWord, {6, 12}},
      {8, kParagraph, {6, 13}}, {2, kStory, {0, 13}}, {2, kSentence, {2, 2}},
  };
  QApiRange* r = make(0, 0);
  for (const Case& c : cases) {
    LONG s = -1, e = -1;
    ASSERT_EQ(r->GetUnitSpan(c.pos, c.unit, &s, &e), S_OK) << c.pos << "/" << c.unit;
    EXPECT_EQ(std::make_pair(s, e), c.span) << c.pos << "/" << c.unit;
  }
  EXPECT_GT(app.segmenter.calls, 0);
}

TEST_F(MoveFixture, ExpandAndWholeStory) {
  struct Case {
    LONG start, end, unit;
    std::pair<LONG, LONG> expected;
    LONG added;
  } cases[] = {
      {3, 3, kWord, {0, 3}, 3},        // between two words: the word before
      {0, 2, kCharacter, {0, 3}, 1},   // a non-empty range gains the character after
      {7, 7, kParagraph, {6, 13}, 7},  // the whole paragraph
      {1, 4, kWord, {0, 5}, 2},
  };
  for (const Case& c : cases) {
    QApiRange* r = make(c.start, c.end);
    LONG added = -1;
    ASSERT_EQ(r->Expand(c.unit, &added), S_OK);
    EXPECT_EQ(ends(r), c.expected) << c.start << "," << c.end;
    EXPECT_EQ(added, c.added) << c.start << "," << c.end;
  }
  QApiRange* header = make(15, 16);
  ASSERT_EQ(header->WholeStory(), S_OK);
  TxSpan story{0, 0};
  ASSERT_EQ(header->text().storySpan(&story), S_OK);
  EXPECT_EQ(ends(header), std::make_pair(story.gcp, story.gcp + story.ccp));
  EXPECT_EQ(story.gcp, 14);
}

TEST_F(MoveFixture, InStory) {
  QApiRange* atEnd = make(13, 13);
  QApiRange* main = make(2, 4);
  QApiRange* header = make(15, 16);
  struct Case {
    QApiRange* self;
    QApiRange* other;
    VARIANT_BOOL expected;
  } cases[] = {{atEnd, atEnd, VARIANT_TRUE}, {main, atEnd, VARIANT_TRUE}, {main, header, VARIANT_FALSE},
               {header, main, VARIANT_FALSE}};
  for (const Case& c : cases) {
    VARIANT_BOOL result = 7;
    ASSERT_EQ(c.self->InStory(static_cast<Range*>(c.other), &result), S_OK);
    EXPECT_EQ(result, c.expected);
  }
  VARIANT_BOOL result = 0;
  EXPECT_EQ(main->InStory(nullptr, &result), E_INVALIDARG);
}

TEST_F(MoveFixture, SetRangeAndCollapse) {
  QApiRange* r = make(0, 13);
  ASSERT_EQ(r->Collapse(0), S_OK);
  EXPECT_EQ(ends(r), (Ends{12, 12})) << "the final mark stays after the range";
  QApiRange* s = make(2, 4);
  ASSERT_EQ(s->Collapse(1), S_OK);
  EXPECT_EQ(ends(s), (Ends{2, 2}));
  QApiRange* header = make(15, 16);
  ASSERT_EQ(header->SetRange(10, 17), S_OK);
  EXPECT_EQ(ends(header), (Ends{14, 17})) << "from before the story it starts at the story start";
}

TEST_F(MoveFixture, MoveByUnits) {
  struct Case {
    LONG start, end, unit, count;
    std::pair<LONG, LONG> expected;
    LONG moved;
  } cases[] = {
      {0, 2, kCharacter, 1, {2, 2}, 1},    // collapses at End and counts it
      {0, 2, kCharacter, -1, {0, 0}, -1},  // at Start backwards
      {2, 2, kCharacter, 3, {5, 5}, 3},
      {8, 8, kParagraph, -1, {6, 6}, -1},   // mid-paragraph: its start
      {6, 6, kParagraph, -1, {0, 0}, -1},   // at a start: the previous start
      {1, 1, kParagraph, 1, {6, 6}, 1},
      {0, 0, kWord, 1, {3, 3}, 1},
      {0, 0, kWord, 2, {5, 5}, 2},
      {8, 8, kWord, -2, {5, 5}, -2},
      {0, 2, kSentence, 1, {2, 2}, 0},  // collapses at the active end (End), no move
      {4, 4, kStory, -1, {0, 0}, -1},
      {4, 4, kCharacter, 0, {4, 4}, 0},
  };
  for (const Case& c : cases) {
    QApiRange* r = make(c.start, c.end);
    LONG moved = 99;
    ASSERT_EQ(r->Move(c.unit, c.count, &moved), S_OK);
    EXPECT_EQ(ends(r), c.expected) << c.start << "," << c.end << " unit " << c.unit << " by " << c.count;
    EXPECT_EQ(moved, c.moved) << c.start << "," << c.end << " unit " << c.unit << " by " << c.count;
  }
}

TEST_F(MoveFixture, MoveStartEndStartOfEndOf) {
  QApiRange* r = make(6, 12);
  LONG moved = 0;
  ASSERT_EQ(r->MoveEnd(kCharacter, 1, &moved), S_OK);
  EXPECT_EQ(ends(r), (Ends{6, 13})) << "the final mark joins";
  ASSERT_EQ(r->MoveStart(kCharacter, -2, &moved), S_OK);
  EXPECT_EQ(ends(r), (Ends{4, 13}));
  EXPECT_EQ(moved, -2);

  QApiRange* s = make(8, 8);
  ASSERT_EQ(s->StartOf(kParagraph, 0, &moved), S_OK);
  EXPECT_EQ(ends(s), (Ends{6, 6}));
  EXPECT_EQ(moved, 2);
  QApiRange* t = make(1, 2);
  ASSERT_EQ(t->EndOf(kWord, 1, &moved), S_OK);
  EXPECT_EQ(ends(t), (Ends{1, 3}));
  EXPECT_EQ(moved, 1);
  ASSERT_EQ(t->EndOf(kParagraph, 0, &moved), S_OK);
  EXPECT_EQ(ends(t), (Ends{6, 6}));
}

TEST_F(MoveFixture, NextAndPreviousLeaveTheRange) {
  struct Case {
    LONG start, end, unit, count;
    bool found;
    std::pair<LONG, LONG> expected;
  } cases[] = {
      {0, 3, kWord, 1, true, {3, 5}},     // the word after
      {1, 1, kWord, 1, true, {3, 5}},     // from inside a word: the next one
      {0, 3, kWord, 2, true, {5, 6}},
      {3, 5, kWord, -1, true, {0, 3}},    // Previous
      {0, 2, kCharacter, 1, true, {2, 3}},
      {2, 2, kParagraph, 1, true, {6, 13}},
      {0, 0, kWord, -1, false, {0, 0}},   // nothing before the story start
      {0, 3, kWord, 0, false, {0, 0}},    // Count 0
  };
  for (const Case& c : cases) {
    QApiRange* r = make(c.start, c.end);
    IDispatch* out = reinterpret_cast<IDispatch*>(1);
    ASSERT_EQ(r->Next(c.unit, c.count, &out), S_OK);
    EXPECT_EQ(ends(r), std::make_pair(c.start, c.end)) << "the range itself stays";
    ASSERT_EQ(out != nullptr, c.found) << c.start << "," << c.end << " by " << c.count;
    if (out == nullptr) continue;
    EXPECT_EQ(ends(static_cast<Range*>(out)), c.expected) << c.start << "," << c.end << " by " << c.count;
    out->Release();
  }
  QApiRange* r = make(3, 5);
  IDispatch* out = nullptr;
  ASSERT_EQ(r->Previous(kWord, 1, &out), S_OK);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(ends(static_cast<Range*>(out)), (Ends{0, 3}));
  out->Release();
  EXPECT_EQ(r->Next(kWord, 1, nullptr), E_INVALIDARG);
}

}  // namespace
}  // namespace vyn

namespace vyn {
namespace {

using testing::longArg;
using testing::missingArg;

TEST_F(MoveFixture, GoToSections) {
  doc.sections.count = 3;
  for (TxSpan span : {TxSpan{0, 3}, TxSpan{3, 3}, TxSpan{6, 7}}) {
    platform::ComPtr<QAttrBag> bag;
    AttrBagCreate(GetSectAttrDefs(), bag.put());
    doc.sections.parts.push_back({span, std::move(bag)});
  }
  struct Case {
    LONG from, which, count, expected;
  } cases[] = {
      {0, 1, 99, 6},   // absolute beyond the last: the last
      {0, 2, -5, 0},   // next by -5 from the first stays at the first
      {0, 2, 1, 3},    {7, 3, 1, 3}, {7, -1, 0, 6}, {4, 1, 1, 0},
  };
  for (const Case& c : cases) {
    QApiRange* r = make(c.from, c.from);
    IDispatch* out = nullptr;
    ASSERT_EQ(r->GoTo(longArg(0), longArg(c.which), longArg(c.count), missingArg(), &out), S_OK);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(ends(static_cast<Range*>(out)), (Ends{c.expected, c.expected})) << c.from << " " << c.which << " " << c.count;
    out->Release();
  }
  IDispatch* out = nullptr;
  ASSERT_EQ(make(7, 7)->GoToNext(0, &out), S_OK);
  EXPECT_EQ(ends(static_cast<Range*>(out)), (Ends{6, 6})) << "no section after the last";
  out->Release();
  ASSERT_EQ(make(7, 7)->GoToPrevious(0, &out), S_OK);
  EXPECT_EQ(ends(static_cast<Range*>(out)), (Ends{3, 3}));
  out->Release();

  out = reinterpret_cast<IDispatch*>(1);
  EXPECT_EQ(make(15, 15)->GoTo(longArg(0), longArg(1), longArg(1), missingArg(), &out), E_FAIL) << "a header";
  EXPECT_EQ(out, nullptr);
  out = reinterpret_cast<IDispatch*>(1);
  EXPECT_EQ(make(0, 0)->GoTo(longArg(2), longArg(1), longArg(1), missingArg(), &out), E_FAIL) << "What 2";
  EXPECT_EQ(out, nullptr);
}

TEST_F(MoveFixture, GoToAnUnknownBookmarkAnswersACollapsedDuplicate) {
  ScriptedDispatch automation, content, marks, view;
  LONG seekWrites = 0, seek = 1;
  view.on(u"SeekView", [&](DISPPARAMS* params, VARIANT* result) {
    if (params->cArgs == 1) {
      seek = params->rgvarg[0].lVal;
      ++seekWrites;
      return S_OK;
    }
    result->vt = VT_I4;
    result->lVal = seek;
    return S_OK;
  });
  auto give = [](ScriptedDispatch* object) {
    return [object](DISPPARAMS*, VARIANT* result) {
      object->AddRef();
      result->vt = VT_DISPATCH;
      result->pdispVal = object;
      return S_OK;
    };
  };
  automation.on(u"ActiveView", give(&view));
  automation.on(u"Content", give(&content));
  content.on(u"Bookmarks", give(&marks));
  marks.on(u"Item", [](DISPPARAMS*, VARIANT*) { return DISP_E_BADINDEX; });
  doc.automation = &automation;
  QApiRange* r = make(2, 4);
  VARIANT name;
  name.vt = VT_BSTR;
  name.bstrVal = SysAllocString(u"Missing");
  IDispatch* out = nullptr;
  ASSERT_EQ(r->GoTo(longArg(-1), missingArg(), missingArg(), name, &out), S_OK);
  SysFreeString(name.bstrVal);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(ends(static_cast<Range*>(out)), (Ends{2, 2}));
  out->Release();
  EXPECT_EQ(seek, 0) << "a header view goes back to the main document first";
  EXPECT_EQ(seekWrites, 1);
  doc.automation = nullptr;
}

}  // namespace
}  // namespace vyn
