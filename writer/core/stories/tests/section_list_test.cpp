#include <cstring>

#include "writer/core/stories/tests/story_host.h"

namespace storytest {
namespace {

TxSpan sectionRange(IQVynSections* sections, LONG index) {
  TxSpan span{-7, -7};
  EXPECT_EQ(sections->GetSectionRange(index, &span), S_OK) << index;
  return span;
}

struct Found {
  HRESULT hr;
  LONG index;
};
Found sectionAt(IQVynSections* sections, GCP position) {
  Found found{E_FAIL, -1};
  found.hr = sections->FindSectionAt(position, &found.index);
  return found;
}

AttrValue own(IQVynSections* sections, LONG index, DWORD attribute, bool* present = nullptr) {
  QAttrBag* bag = nullptr;
  EXPECT_EQ(sections->GetSectionBag(index, &bag), S_OK);
  if (!bag) return 0;
  AttrValue* slot = AttrBagLookup(bag, sectAttr(attribute));
  if (present) *present = slot != nullptr;
  AttrValue value = slot ? *slot : 0;
  bag->Release();
  return value;
}

AttrValue inherited(IQVynSections* sections, LONG index, DWORD attribute) {
  QAttrBag* bag = nullptr;
  EXPECT_EQ(sections->GetSectionBag(index, &bag), S_OK);
  DWORD from = 0;
  AttrValue value = bag ? AttrBagGetInherited(bag, sectAttr(attribute), &from) : 0;
  if (bag) bag->Release();
  return value;
}

IQVynHeaderFooterSet* sectionItem(IQVynSections* sections, LONG index) {
  IUnknown* item = nullptr;
  EXPECT_EQ(sections->GetSection(index, &item), S_OK);
  return static_cast<IQVynHeaderFooterSet*>(item);
}

// Makes a story of each kind in the section, in one step.
void createStories(StoryHost& host, LONG section, std::initializer_list<LONG> kinds) {
  IQVynHeaderFooterSet* item = sectionItem(host.sections, section);
  ASSERT_NE(item, nullptr);
  host.begin();
  for (LONG kind : kinds) {
    IQVynStory* story = nullptr;
    EXPECT_EQ(item->CreateStory(kind, &story), S_OK) << kind;
    if (story) story->Release();
  }
  host.end();
  item->Release();
}

HRESULT insertBreak(StoryHost& host, GCP at, QAttrBag* sepx, LONG* index) {
  host.begin();
  HRESULT hr = host.sections->InsertSectionBreak(at, nullptr, nullptr, sepx, index);
  host.end();
  return hr;
}

constexpr DWORD kStoryAttributes[6] = {24, 26, 22, 25, 27, 23};

TEST(Sections, NewDocumentHasOneEmptySection) {
  StoryHost host;
  EXPECT_EQ(host.sections->GetCount(), 1);
  EXPECT_EQ(sectionRange(host.sections, 0), (TxSpan{0, 0}));
  Found found = sectionAt(host.sections, 0);
  EXPECT_EQ(found.hr, S_OK);
  EXPECT_EQ(found.index, 0);
  // The defaults of the section type apply.
  EXPECT_EQ(inherited(host.sections, 0, 11), 12240u);
  EXPECT_EQ(inherited(host.sections, 0, 8), 2u);
  EXPECT_EQ(inherited(host.sections, 0, 30), 312u);
}

TEST(Sections, ABreakSplitsTheSectionAndTheFrontKeepsTheHeaders) {
  StoryHost host;
  ASSERT_EQ(host.type(0, u"abc"), S_OK);
  createStories(host, 0, {0, 1, 2, 3, 4, 5});
  LONG index = -1;
  ASSERT_EQ(insertBreak(host, 1, nullptr, &index), S_OK);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(host.sections->GetCount(), 2);
  EXPECT_EQ(host.text(0, 5), u"a\fbc\u00FE");
  EXPECT_EQ(sectionRange(host.sections, 0), (TxSpan{0, 2}));
  EXPECT_EQ(sectionRange(host.sections, 1), (TxSpan{2, 2}));
  for (DWORD attribute : kStoryAttributes) {
    bool present = false;
    EXPECT_NE(own(host.sections, 0, attribute), 0u) << attribute;
    EXPECT_EQ(own(host.sections, 1, attribute, &present), 0u) << attribute;
    EXPECT_TRUE(present) << "section 1 holds a null reference of its own for " << attribute;
  }
  struct Case {
    GCP position;
    HRESULT hr;
    LONG index;
  };
  for (Case c : {Case{0, S_OK, 0}, Case{1, S_OK, 0}, Case{2, S_OK, 1}, Case{4, S_OK, 1}, Case{5, S_FALSE, 0},
                 Case{-3, S_FALSE, 0}}) {
    Found found = sectionAt(host.sections, c.position);
    EXPECT_EQ(found.hr, c.hr) << c.position;
    EXPECT_EQ(found.index, c.index) << c.position;
  }
  // Undo takes the break and the section away again.
  ASSERT_EQ(host.undo(), S_OK);
  EXPECT_EQ(host.sections->GetCount(), 1);
  EXPECT_EQ(sectionRange(host.sections, 0), (TxSpan{0, 3}));
}

TEST(Sections, GivenPropertiesGetNullStoriesAndAOneColumnRecord) {
  StoryHost host;
  ASSERT_EQ(host.type(0, u"abcd"), S_OK);
  QAttrBag* sepx = nullptr;
  ASSERT_EQ(AttrBagCreate(vyn::GetSectAttrDefs(), &sepx), S_OK);
  ASSERT_EQ(AttrBagSet(sepx, sectAttr(15), 1440), S_OK);  // left margin
  LONG index = -1;
  ASSERT_EQ(insertBreak(host, 2, sepx, &index), S_OK);
  sepx->Release();
  EXPECT_EQ(index, 1);
  ASSERT_EQ(host.sections->GetCount(), 2);
  QAttrBag* front = nullptr;
  ASSERT_EQ(host.sections->GetSectionBag(0, &front), S_OK);
  AttrValue* record = AttrBagLookup(front, sectAttr(21));
  ASSERT_NE(record, nullptr);
  auto* bytes = reinterpret_cast<const BYTE*>(*record);
  ASSERT_EQ(QCountedBufferSize(bytes), 188u);
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(bytes[90] | (bytes[91] << 8), 12240 - 1440 - 1800);
  for (DWORD attribute : kStoryAttributes) EXPECT_NE(AttrBagLookup(front, sectAttr(attribute)), nullptr);
  front->Release();

  // With the default margins the column is 8640 twips wide.
  ASSERT_EQ(AttrBagCreate(vyn::GetSectAttrDefs(), &sepx), S_OK);
  ASSERT_EQ(insertBreak(host, 1, sepx, &index), S_OK);
  sepx->Release();
  ASSERT_EQ(host.sections->GetSectionBag(0, &front), S_OK);
  record = AttrBagLookup(front, sectAttr(21));
  ASSERT_NE(record, nullptr);
  bytes = reinterpret_cast<const BYTE*>(*record);
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(bytes[90] | (bytes[91] << 8), 8640);
  front->Release();
  EXPECT_EQ(host.sections->GetCount(), 3);
}

TEST(Sections, RemovingAnAttributeBringsTheDefaultBackAndIsReported) {
  StoryHost host;
  ASSERT_EQ(host.type(0, u"abc"), S_OK);
  QAttrBag* wide = nullptr;
  ASSERT_EQ(AttrBagCreate(vyn::GetSectAttrDefs(), &wide), S_OK);
  ASSERT_EQ(AttrBagSet(wide, sectAttr(11), 16838), S_OK);
  ASSERT_EQ(AttrBagSet(wide, sectAttr(12), 11906), S_OK);
  host.begin();
  EXPECT_EQ(host.sections->SetSectionBag(0, wide, 0), S_OK);
  host.end();
  EXPECT_EQ(inherited(host.sections, 0, 11), 16838u);
  wide->Release();

  QAttrBag* only = nullptr;
  ASSERT_EQ(AttrBagCreate(vyn::GetSectAttrDefs(), &only), S_OK);
  ASSERT_EQ(AttrBagSet(only, sectAttr(11), 1), S_OK);
  QAttrBag* before = nullptr;
  ASSERT_EQ(host.sections->GetSectionBag(0, &before), S_OK);
  host.dispatcher.calls.clear();
  host.begin();
  EXPECT_EQ(host.sections->SetSectionBag(0, only, 1), S_OK);
  host.end();
  only->Release();
  EXPECT_EQ(inherited(host.sections, 0, 11), 12240u);
  EXPECT_EQ(inherited(host.sections, 0, 12), 11906u);
  QAttrBag* after = nullptr;
  ASSERT_EQ(host.sections->GetSectionBag(0, &after), S_OK);
  ASSERT_EQ(host.dispatcher.calls.size(), 1u);
  const DispatchCall& call = host.dispatcher.calls[0];
  EXPECT_EQ(call.operation, 7);
  EXPECT_EQ(call.gcp, 0);
  EXPECT_EQ(call.ccp, 3);
  EXPECT_EQ(call.flags, 4u);
  EXPECT_EQ(call.before, before);
  EXPECT_EQ(call.after, after);
  before->Release();
  after->Release();
  // The dispatcher's answer is the answer; undo brings the width back.
  ASSERT_EQ(host.undo(), S_OK);
  EXPECT_EQ(inherited(host.sections, 0, 11), 16838u);
}

TEST(Sections, IndexesOutsideTheListAreRefused) {
  StoryHost host;
  QAttrBag* bag = nullptr;
  ASSERT_EQ(AttrBagCreate(vyn::GetSectAttrDefs(), &bag), S_OK);
  for (LONG index : {-1, 1, 5}) {
    TxSpan span{};
    QAttrBag* out = nullptr;
    IUnknown* item = nullptr;
    EXPECT_EQ(host.sections->GetSectionRange(index, &span), E_INVALIDARG) << index;
    EXPECT_EQ(host.sections->GetSectionBag(index, &out), E_INVALIDARG) << index;
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(host.sections->SetSectionBag(index, bag, 0), E_INVALIDARG) << index;
    EXPECT_EQ(host.sections->GetSection(index, &item), E_INVALIDARG) << index;
    EXPECT_EQ(item, nullptr);
  }
  // A bag of another definition is refused as well.
  QAttrBag* chars = nullptr;
  ASSERT_EQ(AttrBagCreate(vyn::GetCharAttrDefs(), &chars), S_OK);
  EXPECT_EQ(host.sections->SetSectionBag(0, chars, 0), E_INVALIDARG);
  EXPECT_EQ(host.sections->InsertSectionBreak(0, nullptr, nullptr, chars, nullptr), E_INVALIDARG);
  chars->Release();
  bag->Release();
  // A break outside the main story makes no section there.
  EXPECT_EQ(host.sections->InsertSectionBreak(3, nullptr, nullptr, nullptr, nullptr), E_INVALIDARG);
  EXPECT_EQ(host.stream->GetLength(), 8);
}

TEST(Sections, AFailedBreakLeavesNoBreakCharacter) {
  StoryHost host;
  ASSERT_EQ(host.type(0, u"abc"), S_OK);
  LONG length = host.stream->GetLength();
  host.failNextInsert = E_OUTOFMEMORY;
  LONG index = -1;
  EXPECT_EQ(insertBreak(host, 1, nullptr, &index), E_OUTOFMEMORY);
  EXPECT_EQ(host.stream->GetLength(), length);
  EXPECT_EQ(host.text(0, 4), u"abc\u00FE");
  EXPECT_EQ(host.sections->GetCount(), 1);
  EXPECT_EQ(sectionRange(host.sections, 0), (TxSpan{0, 3}));
}

TEST(Sections, DeletingABreakHandsHeadersOnOrDeletesThem) {
  struct Case {
    LONG kind;
    DWORD nextSwitch;  // 0 none, else the attribute set on the next section
    bool kept;
  };
  for (Case c : {Case{2, 0, false}, Case{2, 48, true}, Case{0, 0, true}, Case{4, 0, false}, Case{4, 49, true}}) {
    StoryHost host;
    ASSERT_EQ(host.type(0, u"abc"), S_OK);
    LONG index = 0;
    ASSERT_EQ(insertBreak(host, 1, nullptr, &index), S_OK);
    createStories(host, 0, {c.kind});
    if (c.nextSwitch) {
      QAttrBag* on = nullptr;
      ASSERT_EQ(AttrBagCreate(vyn::GetSectAttrDefs(), &on), S_OK);
      ASSERT_EQ(AttrBagSet(on, sectAttr(c.nextSwitch), 1), S_OK);
      host.begin();
      ASSERT_EQ(host.sections->SetSectionBag(1, on, 0), S_OK);
      host.end();
      on->Release();
    }
    TxSpan headers{};
    ASSERT_EQ(host.stories->GetSubDocInfo(2, &headers), S_OK);
    ASSERT_EQ(headers.ccp, 1) << "one paragraph mark";
    host.dispatcher.calls.clear();
    ASSERT_EQ(host.erase(1, 1), S_OK);  // the break
    EXPECT_EQ(host.sections->GetCount(), 1);
    EXPECT_EQ(host.text(0, 4), u"abc\u00FE");
    ASSERT_EQ(host.stories->GetSubDocInfo(2, &headers), S_OK);
    EXPECT_EQ(headers.ccp, c.kept ? 1 : 0) << c.kind;
    IQVynHeaderFooterSet* item = sectionItem(host.sections, 0);
    IQVynStory* story = nullptr;
    EXPECT_EQ(item->FindStory(c.kind, &story), c.kept ? S_OK : S_FALSE);
    EXPECT_EQ(story != nullptr, c.kept);
    if (story) story->Release();
    item->Release();
    ASSERT_FALSE(host.dispatcher.calls.empty());
    EXPECT_EQ(host.dispatcher.calls.back().operation, 4);
    EXPECT_EQ(host.dispatcher.calls.back().flags, 1u);
    // Undo brings the break, the section and the header back.
    ASSERT_EQ(host.undo(), S_OK);
    EXPECT_EQ(host.sections->GetCount(), 2);
    ASSERT_EQ(host.stories->GetSubDocInfo(2, &headers), S_OK);
    EXPECT_EQ(headers.ccp, 1);
    item = sectionItem(host.sections, 0);
    EXPECT_EQ(item->FindStory(c.kind, &story), S_OK);
    if (story) story->Release();
    item->Release();
  }
}

TEST(Sections, ANextSectionWithItsOwnHeaderKeepsItAndTheOtherGoes) {
  StoryHost host;
  ASSERT_EQ(host.type(0, u"abc"), S_OK);
  LONG index = 0;
  ASSERT_EQ(insertBreak(host, 1, nullptr, &index), S_OK);
  createStories(host, 0, {0});
  createStories(host, 1, {0});
  ASSERT_EQ(host.type(7, u"Two"), S_OK);  // section 1's header, behind section 0's mark
  IQVynHeaderFooterSet* second = sectionItem(host.sections, 1);
  IQVynStory* kept = nullptr;
  ASSERT_EQ(second->FindStory(0, &kept), S_OK);
  second->Release();
  ASSERT_EQ(host.erase(1, 1), S_OK);
  TxSpan headers{};
  ASSERT_EQ(host.stories->GetSubDocInfo(2, &headers), S_OK);
  EXPECT_EQ(host.text(headers.gcp, headers.ccp), u"Two\r");
  IQVynHeaderFooterSet* only = sectionItem(host.sections, 0);
  IQVynStory* found = nullptr;
  EXPECT_EQ(only->FindStory(0, &found), S_OK);
  EXPECT_EQ(found, kept);
  if (found) found->Release();
  only->Release();
  kept->Release();
}

TEST(Sections, HeaderAndFooterPositionsAreFound) {
  StoryHost host;
  ASSERT_EQ(host.type(0, u"ab"), S_OK);
  LONG index = 0;
  ASSERT_EQ(insertBreak(host, 1, nullptr, &index), S_OK);
  createStories(host, 0, {0});
  createStories(host, 1, {3, 5});
  // Story 2 begins behind the main story (4 characters) and story 1's mark.
  TxSpan headers{};
  ASSERT_EQ(host.stories->GetSubDocInfo(2, &headers), S_OK);
  ASSERT_EQ(headers, (TxSpan{5, 3}));
  struct Case {
    GCP position;
    HRESULT hr;
    LONG section;
    LONG kind;
  };
  for (Case c : {Case{5, S_OK, 0, 0}, Case{6, S_OK, 1, 3}, Case{7, S_OK, 1, 5}, Case{8, E_FAIL, 0, 0},
                 Case{0, E_FAIL, 0, 0}}) {
    LONG section = -1, kind = -1;
    EXPECT_EQ(host.sections->FindHeaderFooterAt(c.position, &section, &kind), c.hr) << c.position;
    if (c.hr == S_OK) {
      EXPECT_EQ(section, c.section) << c.position;
      EXPECT_EQ(kind, c.kind) << c.position;
    }
  }
}

}  // namespace
}  // namespace storytest
