#include "writer/core/stories/tests/story_host.h"

namespace storytest {
namespace {

IQVynHeaderFooterSet* sectionItem(IQVynSections* sections, LONG index) {
  IUnknown* item = nullptr;
  EXPECT_EQ(sections->GetSection(index, &item), S_OK);
  return static_cast<IQVynHeaderFooterSet*>(item);
}

IQVynStory* ownStory(IQVynSections* sections, LONG index, DWORD attribute) {
  QAttrBag* bag = nullptr;
  EXPECT_EQ(sections->GetSectionBag(index, &bag), S_OK);
  AttrValue* slot = bag ? AttrBagLookup(bag, sectAttr(attribute)) : nullptr;
  auto* story = slot ? reinterpret_cast<IQVynStory*>(*slot) : nullptr;
  if (bag) bag->Release();
  return story;
}

TxSpan spanOf(IQVynStory* story) {
  TxSpan span{};
  EXPECT_EQ(story->GetSpan(&span.gcp, &span.ccp), S_OK);
  return span;
}

// The paragraph bag at a position.
IUnknown* paragraphBase(StoryHost& host, GCP at) {
  TxSpan span{at, 1};
  IQTextReader* reader = nullptr;
  if (FAILED(host.stream->CreateReader(&span, &reader))) return nullptr;
  reader->Seek(at);
  QAttrBag* bag = nullptr;
  reader->GetProps(&bag, TX_READ_PARAGRAPH, FALSE);
  reader->Release();
  IUnknown* base = bag ? AttrBagGetBase(bag) : nullptr;
  if (bag) bag->Release();
  return base;
}

struct ItemFixture : ::testing::Test {
  void SetUp() override {
    ASSERT_EQ(host.type(0, u"abc"), S_OK);
    item = sectionItem(host.sections, 0);
    ASSERT_NE(item, nullptr);
  }
  void TearDown() override {
    if (item) item->Release();
  }
  HRESULT create(LONG kind, IQVynStory** story = nullptr) {
    host.begin();
    IQVynStory* made = nullptr;
    HRESULT hr = item->CreateStory(kind, &made);
    host.end();
    if (story) {
      *story = made;
    } else if (made) {
      made->Release();
    }
    return hr;
  }
  StoryHost host;
  IQVynHeaderFooterSet* item = nullptr;
};

TEST_F(ItemFixture, NewStoriesAreOneMarkAtTheEndOfStoryTwo) {
  struct Case {
    LONG kind;
    DWORD attribute;
    bool header;
  };
  GCP expected = 5;  // story 2 starts behind "abc", its end mark and story 1's mark
  for (Case c : {Case{0, 24, true}, Case{3, 25, false}, Case{1, 26, true}, Case{5, 23, false}, Case{2, 22, true},
                 Case{4, 27, false}}) {
    IQVynStory* story = nullptr;
    ASSERT_EQ(create(c.kind, &story), S_OK) << c.kind;
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(spanOf(story), (TxSpan{expected, 1})) << c.kind;
    EXPECT_EQ(host.text(expected, 1), u"\r");
    EXPECT_EQ(ownStory(host.sections, 0, c.attribute), story) << c.kind;
    IQStyle* style = c.header ? host.headerStyle : host.footerStyle;
    EXPECT_EQ(paragraphBase(host, expected), static_cast<IUnknown*>(style)) << c.kind;
    EXPECT_NE(QSheetStyleLayoutOf(style)->flags & 0x4, 0u);
    story->Release();
    ++expected;
  }
  TxSpan headers{};
  ASSERT_EQ(host.stories->GetSubDocInfo(2, &headers), S_OK);
  EXPECT_EQ(headers, (TxSpan{5, 6}));
}

TEST_F(ItemFixture, OccupiedKindsChangeNothing) {
  IQVynStory* first = nullptr;
  ASSERT_EQ(create(0, &first), S_OK);
  LONG length = host.stream->GetLength();
  IQVynStory* again = nullptr;
  EXPECT_EQ(create(0, &again), S_FALSE);
  EXPECT_EQ(again, first);
  if (again) again->Release();
  EXPECT_EQ(host.stream->GetLength(), length);

  IQVynStory* other = nullptr;
  ASSERT_EQ(create(3, &other), S_OK);
  host.begin();
  EXPECT_EQ(item->AttachStory(0, other), S_FALSE);
  host.end();
  EXPECT_EQ(ownStory(host.sections, 0, 24), first);
  // A free kind takes the story it is given.
  host.begin();
  EXPECT_EQ(item->AttachStory(1, other), S_OK);
  host.end();
  EXPECT_EQ(ownStory(host.sections, 0, 26), other);
  first->Release();
  other->Release();
}

TEST_F(ItemFixture, KindsWithoutAStoryAttributeAreRefused) {
  LONG length = host.stream->GetLength();
  for (LONG kind : {-1, 6, 40, 48, 54, 1000}) {
    IQVynStory* story = reinterpret_cast<IQVynStory*>(1);
    EXPECT_EQ(item->CreateStory(kind, &story), E_INVALIDARG) << kind;
    EXPECT_EQ(story, nullptr);
    EXPECT_EQ(item->FindStory(kind, &story), E_INVALIDARG) << kind;
    EXPECT_EQ(item->RemoveStory(kind), E_INVALIDARG) << kind;
  }
  EXPECT_EQ(host.stream->GetLength(), length);
  // Kinds 22 to 27 name their attributes directly.
  IQVynStory* story = nullptr;
  ASSERT_EQ(create(22, &story), S_OK);
  EXPECT_EQ(ownStory(host.sections, 0, 22), story);
  story->Release();
}

TEST_F(ItemFixture, RemovingAStoryDeletesItsText) {
  IQVynStory* header = nullptr;
  ASSERT_EQ(create(0, &header), S_OK);
  ASSERT_EQ(create(3), S_OK);
  ASSERT_EQ(host.type(5, u"Title"), S_OK);  // the header's text
  EXPECT_EQ(spanOf(header), (TxSpan{5, 6}));
  host.begin();
  EXPECT_EQ(item->RemoveStory(0), S_OK);
  host.end();
  IQVynStory* found = reinterpret_cast<IQVynStory*>(1);
  EXPECT_EQ(item->FindStory(0, &found), S_FALSE);
  EXPECT_EQ(found, nullptr);
  TxSpan headers{};
  ASSERT_EQ(host.stories->GetSubDocInfo(2, &headers), S_OK);
  EXPECT_EQ(headers, (TxSpan{5, 1}));  // the footer's mark is left
  // A kind without a story: nothing to do.
  LONG length = host.stream->GetLength();
  EXPECT_EQ(item->RemoveStory(1), S_OK);
  EXPECT_EQ(host.stream->GetLength(), length);
  // Undo brings the header and its text back.
  ASSERT_EQ(host.undo(), S_OK);
  ASSERT_EQ(item->FindStory(0, &found), S_OK);
  EXPECT_EQ(found, header);
  EXPECT_EQ(host.text(5, 6), u"Title\r");
  found->Release();
  header->Release();
}

// The story attribute holds a counted reference: deleting the header's text
// leaves the section with no header, never with a dangling one.
TEST_F(ItemFixture, AStoryWhoseTextWasDeletedReadsAsNone) {
  IQVynStory* header = nullptr;
  ASSERT_EQ(create(0, &header), S_OK);
  ASSERT_EQ(host.type(5, u"Top"), S_OK);
  ASSERT_EQ(host.erase(5, 4), S_OK);
  IQVynStory* found = nullptr;
  EXPECT_EQ(item->FindStory(0, &found), S_FALSE);
  TxSpan span{};
  EXPECT_EQ(header->GetSpan(&span.gcp, &span.ccp), E_FAIL);
  EXPECT_EQ(span, (TxSpan{-1, 0}));
  LONG section = -1, kind = -1;
  EXPECT_EQ(host.sections->FindHeaderFooterAt(5, &section, &kind), E_FAIL);
  // A new story can take the kind again.
  IQVynStory* fresh = nullptr;
  ASSERT_EQ(create(0, &fresh), S_OK);
  EXPECT_NE(fresh, header);
  fresh->Release();
  // Undoing back to before the deletion brings the first one back.
  ASSERT_EQ(host.undo(), S_OK);
  ASSERT_EQ(host.undo(), S_OK);
  ASSERT_EQ(item->FindStory(0, &found), S_OK);
  EXPECT_EQ(found, header);
  EXPECT_EQ(spanOf(found), (TxSpan{5, 4}));
  found->Release();
  header->Release();
}

TEST_F(ItemFixture, ASectionWithoutItsOwnStoryReportsItsParents) {
  IQVynStory* story = nullptr;
  ASSERT_EQ(create(0, &story), S_OK);
  LONG index = 0;
  host.begin();
  ASSERT_EQ(host.sections->InsertSectionBreak(1, nullptr, nullptr, nullptr, &index), S_OK);
  host.end();
  // Section 1 drops its own (null) reference and is based on section 0's
  // properties held by a style.
  QAttrBag* sectionZero = nullptr;
  ASSERT_EQ(host.sections->GetSectionBag(0, &sectionZero), S_OK);
  IQStyle* parent = nullptr;
  ASSERT_EQ(host.sheet->AddStyle(200, u"Section parent", 3, 0, &parent), S_OK);
  ASSERT_GE(_qmx_BeforeModifyAtom(parent), 0);
  QSheetStyleLayoutOf(parent)->bag = sectionZero;
  QAttrBag* change = nullptr;
  ASSERT_EQ(AttrBagCreate(vyn::GetSectAttrDefs(), &change), S_OK);
  ASSERT_EQ(AttrBagSet(change, sectAttr(24), 0), S_OK);
  host.begin();
  ASSERT_EQ(host.sections->SetSectionBag(1, change, 1), S_OK);
  host.end();
  change->Release();
  ASSERT_EQ(AttrBagCreate(vyn::GetSectAttrDefs(), &change), S_OK);
  ASSERT_EQ(AttrBagSet(change, kAttrBaseId, reinterpret_cast<AttrValue>(static_cast<IUnknown*>(parent))), S_OK);
  host.begin();
  ASSERT_EQ(host.sections->SetSectionBag(1, change, 0), S_OK);
  host.end();
  change->Release();
  parent->Release();

  IQVynHeaderFooterSet* second = sectionItem(host.sections, 1);
  IQVynStory* found = nullptr;
  EXPECT_EQ(second->FindStory(0, &found), S_OK);
  EXPECT_EQ(found, story);
  if (found) found->Release();
  // Kinds it holds a null reference for report none.
  EXPECT_EQ(second->FindStory(3, &found), S_FALSE);
  second->Release();
  story->Release();
}

TEST_F(ItemFixture, SwitchesReadAttributes48And49) {
  struct Case {
    AttrValue first;
    AttrValue oddEven;
  };
  for (Case c : {Case{0, 0}, Case{1, 0}, Case{0, 1}, Case{1, 1}}) {
    QAttrBag* change = nullptr;
    ASSERT_EQ(AttrBagCreate(vyn::GetSectAttrDefs(), &change), S_OK);
    ASSERT_EQ(AttrBagSet(change, sectAttr(48), c.first), S_OK);
    ASSERT_EQ(AttrBagSet(change, sectAttr(49), c.oddEven), S_OK);
    host.begin();
    ASSERT_EQ(host.sections->SetSectionBag(0, change, 0), S_OK);
    host.end();
    change->Release();
    LONG a = -1, b = -1;
    EXPECT_EQ(item->GetSwitchA(&a), S_OK);
    EXPECT_EQ(item->GetSwitchB(&b), S_OK);
    EXPECT_EQ(a, static_cast<LONG>(c.first));
    EXPECT_EQ(b, static_cast<LONG>(c.oddEven));
  }
}

TEST_F(ItemFixture, AFailedCreationTakesItsMarkOutAndSaysSo) {
  LONG length = host.stream->GetLength();
  host.dispatcher.answer = E_FAIL;
  IQVynStory* story = reinterpret_cast<IQVynStory*>(1);
  EXPECT_EQ(create(0, &story), E_FAIL);
  EXPECT_EQ(story, nullptr);
  EXPECT_EQ(host.stream->GetLength(), length);
  host.dispatcher.answer = S_OK;
  EXPECT_EQ(item->FindStory(0, &story), S_FALSE);
  // A stream that refuses the mark after taking it in leaves none either.
  host.failNextInsert = E_OUTOFMEMORY;
  EXPECT_EQ(create(3, &story), E_OUTOFMEMORY);
  EXPECT_EQ(host.stream->GetLength(), length);
}

TEST_F(ItemFixture, AnObjectWhoseSectionWentAwayIsRefused) {
  LONG index = 0;
  host.begin();
  ASSERT_EQ(host.sections->InsertSectionBreak(1, nullptr, nullptr, nullptr, &index), S_OK);
  host.end();
  IQVynHeaderFooterSet* second = sectionItem(host.sections, 1);
  ASSERT_EQ(host.erase(1, 1), S_OK);
  IQVynStory* story = nullptr;
  LONG value = 0;
  EXPECT_EQ(second->FindStory(0, &story), E_INVALIDARG);
  EXPECT_EQ(second->CreateStory(0, &story), E_INVALIDARG);
  EXPECT_EQ(second->GetSwitchA(&value), E_INVALIDARG);
  second->Release();
}

}  // namespace
}  // namespace storytest
