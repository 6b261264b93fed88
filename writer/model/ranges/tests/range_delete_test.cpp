#include <gtest/gtest.h>

#include "writer/model/formatting/attr_read.h"
#include "writer/common/attr_sets.h"
#include "writer/model/ranges/api_range.h"
#include "writer/model/ranges/tests/range_fakes.h"

namespace vyn {
namespace {

using testing::ScriptedDispatch;
using testing::TestApp;
using testing::TestDoc;

constexpr LONG kCharacter = 1, kWord = 2;

// The document's deletion check: answers a fixed value for every span.
class FixedCheck final : public testing::Fixed<IQVynSpanAdjuster> {
 public:
  explicit FixedCheck(HRESULT answer) : m_answer(answer) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE AdjustSpan(const TxSpan*, TxSpan*, LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE CheckDelete(TxSpan* span) override {
    checked.push_back(*span);
    return m_answer;
  }
  HRESULT STDMETHODCALLTYPE AddAdjuster(IUnknown*) override { return E_NOTIMPL; }
  std::vector<TxSpan> checked;

 private:
  HRESULT m_answer;
};

// "ab cd\rSecond\r" in the main story (0, 13).
struct DeleteDoc {
  TestDoc doc;
  TestApp app;
  ScriptedDispatch parent;
  std::vector<QApiRange*> ranges;

  testing::TestBookmarks bookmarks;

  DeleteDoc() {
    testing::mustSucceed(doc.stream->ReplaceText(0, 5, u"ab cd", 5, nullptr));
    testing::mustSucceed(doc.layer->CommitStep(QMX_COMMIT_FORGET));
    app.components.SetComponent(VYN_COMPONENT_BOOKMARKS, IID_IQVynBookmarks, &bookmarks);
  }
  ~DeleteDoc() {
    for (QApiRange* r : ranges) r->Release();
  }
  QApiRange* make(LONG start, LONG end) {
    Range* range = nullptr;
    EXPECT_EQ(CreateApiRange(&parent, &app, &doc, start, end, &range), S_OK);
    ranges.push_back(static_cast<QApiRange*>(range));
    return ranges.back();
  }
  std::u16string mainText() { return doc.text(0, doc.story(0).ccp); }
  void paraFormat(LONG at, LONG count, DWORD id, LONG value) {
    TxSpan span{at, count};
    platform::ComPtr<QAttrBag> bag;
    AttrBagCreate(GetParaAttrDefs(), bag.put());
    AttrBagSet(bag.get(), id, static_cast<DWORD>(value));
    testing::mustSucceed(doc.stream->ApplyParaProps(&span, 1, bag.get(), TX_PROPS_MERGE));
  }
  LONG paraValue(LONG at, DWORD id) {
    TxSpan span{0, 0};
    platform::ComPtr<QAttrBag> bag;
    make(at, at)->text().paragraphAt(at, &span, bag.put());
    return bag.get() != nullptr ? plainAttrValue(bag.get(), id) : -1;
  }
};

struct DeleteFixture : ::testing::Test, DeleteDoc {};

TEST_F(DeleteFixture, DeletesUnitsLikeTheKeys) {
  struct Case {
    LONG start, end, unit, count;
    std::u16string text;
    LONG deleted;
  } cases[] = {
      {1, 1, kCharacter, 1, u"a cd\rSecond\r", 1},   // Delete: the character after
      {1, 1, kCharacter, -1, u"b cd\rSecond\r", 1},  // Backspace: the one before
      {0, 2, kWord, 2, u"cd\rSecond\r", 2},          // the text and one word
      {0, 2, kCharacter, 0, u" cd\rSecond\r", 1},    // the text only
      {3, 3, kWord, 1, u"ab \rSecond\r", 1},
  };
  for (const Case& c : cases) {
    DeleteDoc fresh;
    QApiRange* r = fresh.make(c.start, c.end);
    LONG deleted = -1;
    ASSERT_EQ(r->Delete(c.unit, c.count, &deleted), S_OK) << c.start << "," << c.end;
    EXPECT_EQ(fresh.mainText(), c.text) << c.start << "," << c.end << " by " << c.count;
    EXPECT_EQ(deleted, c.deleted) << c.start << "," << c.end << " by " << c.count;
  }
}

TEST_F(DeleteFixture, WholeStoryKeepsTheFinalMarkAndResetsFormatting) {
  paraFormat(6, 7, para::kLeftIndent, 360);
  const LONG plainIndent = paraValue(0, para::kLeftIndent);
  QApiRange* r = make(0, 13);
  LONG deleted = 0;
  ASSERT_EQ(r->Delete(kCharacter, 1, &deleted), S_OK);
  EXPECT_EQ(mainText(), u"\r");
  EXPECT_EQ(paraValue(0, para::kLeftIndent), plainIndent) << "the remaining paragraph's formatting is reset";

  QApiRange* mark = make(0, 1);
  ASSERT_EQ(mark->Delete(kCharacter, 1, &deleted), S_OK);
  EXPECT_EQ(mainText(), u"\r") << "the final mark alone deletes nothing";
  LONG s = -1, e = -1;
  mark->get_Start(&s);
  mark->get_End(&e);
  EXPECT_EQ(std::make_pair(s, e), std::make_pair(0, 0));
}

TEST_F(DeleteFixture, GuardsStopTheDeletion) {
  // Backwards into a table paragraph.
  paraFormat(0, 6, VYN_PAP_TABLE_MARK, 1);
  LONG deleted = -1;
  EXPECT_EQ(make(6, 6)->Delete(kCharacter, -1, &deleted), S_FALSE);
  EXPECT_EQ(mainText(), u"ab cd\rSecond\r");
  EXPECT_EQ(deleted, 0);
  // Forwards in front of a note reference.
  testing::mustSucceed(doc.stream->ReplaceText(8, 0, u"\x02", 1, nullptr));
  EXPECT_EQ(make(8, 8)->Delete(kCharacter, 1, &deleted), S_OK);
  EXPECT_EQ(mainText(), u"ab cd\rSe\x02" u"cond\r");
  EXPECT_EQ(deleted, 0);
}

TEST_F(DeleteFixture, MergedParagraphKeepsTheFormatOfTheOneLosingItsMark) {
  paraFormat(0, 6, para::kLeftIndent, 100);
  paraFormat(6, 7, para::kLeftIndent, 360);
  ASSERT_EQ(make(3, 6)->Delete(kCharacter, 1, nullptr), S_OK);
  EXPECT_EQ(mainText(), u"ab Second\r");
  EXPECT_EQ(paraValue(0, para::kLeftIndent), 100);
}

TEST_F(DeleteFixture, DeletionCheckSelectsInsteadOfDeleting) {
  for (HRESULT answer : {HRESULT(1), E_ACCESSDENIED}) {
    DeleteDoc fresh;
    FixedCheck check(answer);
    fresh.doc.adjuster = &check;
    QApiRange* r = fresh.make(1, 1);
    LONG deleted = -1;
    ASSERT_EQ(r->Delete(kCharacter, 1, &deleted), S_OK);
    EXPECT_EQ(fresh.mainText(), u"ab cd\rSecond\r");
    LONG s = -1, e = -1;
    r->get_Start(&s);
    r->get_End(&e);
    EXPECT_EQ(std::make_pair(s, e), std::make_pair(1, 2)) << "the span is selected";
    ASSERT_EQ(check.checked.size(), 1u);
    EXPECT_EQ(check.checked[0].gcp, 1);
    fresh.doc.adjuster = nullptr;
  }
  FixedCheck failing(E_FAIL);
  doc.adjuster = &failing;
  EXPECT_EQ(make(1, 3)->Delete(kCharacter, 1, nullptr), E_FAIL);
  EXPECT_EQ(mainText(), u"ab cd\rSecond\r");
  doc.adjuster = nullptr;
}

TEST_F(DeleteFixture, EmptyBookmarksAtTheStoryStartGoWithBackspace) {
  // Bookmarks at 0: one over (0, 2), one empty.
  testing::NamedCollection marks({u"Wide", u"Empty"});
  ScriptedDispatch wide, empty;
  std::vector<std::u16string> deletedMarks;
  const std::pair<ScriptedDispatch*, std::pair<LONG, LONG>> ranges[] = {{&wide, {0, 2}}, {&empty, {0, 0}}};
  for (size_t i = 0; i < 2; ++i) {
    ranges[i].first->number(u"Start", ranges[i].second.first);
    ranges[i].first->number(u"End", ranges[i].second.second);
    ScriptedDispatch* range = ranges[i].first;
    marks.items[i].on(u"Range", [range](DISPPARAMS*, VARIANT* result) {
      range->AddRef();
      result->vt = VT_DISPATCH;
      result->pdispVal = range;
      return S_OK;
    });
    std::u16string name = i == 0 ? u"Wide" : u"Empty";
    marks.items[i].on(u"Delete", [&deletedMarks, name](DISPPARAMS*, VARIANT*) {
      deletedMarks.push_back(name);
      return S_OK;
    });
  }
  bookmarks.atStart[0] = &marks;
  LONG deleted = 0;
  ASSERT_EQ(make(1, 1)->Delete(kCharacter, -1, &deleted), S_OK);
  EXPECT_EQ(deletedMarks, std::vector<std::u16string>{u"Empty"});
  EXPECT_EQ(mainText(), u"b cd\rSecond\r");
  deletedMarks.clear();
  ASSERT_EQ(make(3, 3)->Delete(kCharacter, -1, &deleted), S_OK);
  EXPECT_TRUE(deletedMarks.empty()) << "only at the story start + 1";
  bookmarks.atStart.clear();
}

}  // namespace
}  // namespace vyn
