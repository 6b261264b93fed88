#include "writer/core/stories/story_atoms.h"
#include "writer/core/stories/tests/story_host.h"

namespace storytest {
namespace {

TxSpan info(IQVynSubDocuments* stories, LONG index, HRESULT expected = S_OK) {
  TxSpan span{};
  EXPECT_EQ(stories->GetSubDocInfo(index, &span), expected) << index;
  return span;
}

LONG storyAt(IQVynSubDocuments* stories, GCP position) {
  LONG index = -1;
  EXPECT_EQ(stories->FindSubDoc(position, &index), S_OK);
  return index;
}

TEST(SubDocuments, NewDocumentHasEightEmptyStoriesWithTheirEndMarks) {
  StoryHost host;
  for (LONG i = 0; i < VYN_STORY_COUNT; ++i) EXPECT_EQ(info(host.stories, i), (TxSpan{i, 0})) << i;
  EXPECT_EQ(host.text(0, 8), std::u16string(8, u'\u00FE'));
  EXPECT_EQ(storyAt(host.stories, 3), 3);
}

TEST(SubDocuments, TypingInTheMainStoryMovesTheOthers) {
  StoryHost host;
  ASSERT_EQ(host.type(0, u"hello"), S_OK);
  EXPECT_EQ(info(host.stories, 0), (TxSpan{0, 5}));
  EXPECT_EQ(info(host.stories, 1), (TxSpan{6, 0}));
  EXPECT_EQ(info(host.stories, 7), (TxSpan{12, 0}));
  struct Case {
    GCP position;
    LONG story;
  };
  for (Case c : {Case{0, 0}, Case{4, 0}, Case{5, 0}, Case{6, 1}, Case{12, 7}, Case{13, VYN_STORY_NONE},
                 Case{-1, VYN_STORY_NONE}}) {
    EXPECT_EQ(storyAt(host.stories, c.position), c.story) << c.position;
  }
}

TEST(SubDocuments, TypingAtAStoryEndGrowsThatStory) {
  StoryHost host;
  ASSERT_EQ(host.type(2, u"ab"), S_OK);  // story 2 is empty at 2
  EXPECT_EQ(info(host.stories, 1), (TxSpan{1, 0}));
  EXPECT_EQ(info(host.stories, 2), (TxSpan{2, 2}));
  EXPECT_EQ(info(host.stories, 3), (TxSpan{5, 0}));
}

TEST(SubDocuments, EnsuringAnExistingStoryChangesNothing) {
  StoryHost host;
  ASSERT_EQ(host.type(0, u"abc"), S_OK);
  LONG length = host.stream->GetLength();
  TxSpan span{};
  EXPECT_EQ(host.stories->EnsureSubDoc(4, &span), S_FALSE);
  EXPECT_EQ(span, (TxSpan{7, 0}));
  EXPECT_EQ(host.stream->GetLength(), length);
}

TEST(SubDocuments, IndexesOutsideTheStoriesAreRefused) {
  StoryHost host;
  for (LONG index : {-1, 8, 100, static_cast<LONG>(0x80000000)}) {
    TxSpan span{5, 5};
    EXPECT_EQ(host.stories->GetSubDocInfo(index, &span), E_INVALIDARG) << index;
    EXPECT_EQ(span, (TxSpan{-1, 0}));
    EXPECT_EQ(host.stories->EnsureSubDoc(index, &span), E_INVALIDARG) << index;
  }
  EXPECT_EQ(host.stream->GetLength(), 8);
}

// Deleting a story with its end mark removes it; ensuring makes it again;
// undo brings the first one back.
TEST(SubDocuments, ADeletedStoryComesBackByEnsureAndByUndo) {
  struct Case {
    LONG story;
  };
  for (Case c : {Case{7}, Case{3}}) {
    StoryHost host;
    ASSERT_EQ(host.type(c.story, u"xy"), S_OK);  // story c.story is (c.story, 2)
    ASSERT_EQ(info(host.stories, c.story), (TxSpan{c.story, 2}));
    ASSERT_EQ(host.erase(c.story, 3), S_OK);
    EXPECT_EQ(info(host.stories, c.story, S_FALSE), (TxSpan{-1, 0}));
    EXPECT_EQ(storyAt(host.stories, c.story), c.story == 7 ? VYN_STORY_NONE : c.story + 1);

    host.begin();
    TxSpan made{};
    EXPECT_EQ(host.stories->EnsureSubDoc(c.story, &made), S_OK);
    host.end();
    EXPECT_EQ(made, (TxSpan{c.story, 0}));
    EXPECT_EQ(host.text(c.story, 1), u"\u00FE");
    // The story behind the new one keeps its own span.
    for (LONG i = c.story; i < VYN_STORY_COUNT; ++i) EXPECT_EQ(info(host.stories, i), (TxSpan{i, 0})) << i;

    // Undo the creation, then the deletion: the first story is back.
    ASSERT_EQ(host.undo(), S_OK);
    EXPECT_EQ(info(host.stories, c.story, S_FALSE), (TxSpan{-1, 0}));
    ASSERT_EQ(host.undo(), S_OK);
    EXPECT_EQ(info(host.stories, c.story), (TxSpan{c.story, 2}));
    EXPECT_EQ(host.text(c.story, 3), u"xy\u00FE");
  }
}

TEST(SubDocuments, AFailedCreationTakesItsEndMarkOut) {
  StoryHost host;
  ASSERT_EQ(host.type(7, u"x"), S_OK);
  ASSERT_EQ(host.erase(7, 2), S_OK);
  ASSERT_EQ(host.stream->GetLength(), 7);
  ASSERT_EQ(info(host.stories, 7, S_FALSE), (TxSpan{-1, 0}));
  host.failNextInsert = E_OUTOFMEMORY;
  host.begin();
  TxSpan span{};
  EXPECT_EQ(host.stories->EnsureSubDoc(7, &span), E_OUTOFMEMORY);
  host.end();
  EXPECT_EQ(host.stream->GetLength(), 7);
  EXPECT_EQ(info(host.stories, 7, S_FALSE), (TxSpan{-1, 0}));
}

TEST(SubDocuments, CreationNeedsTheDocumentsServices) {
  StoryHost host;
  for (const IID& iid : {IID_IQTextStream, IID_IQRangeClassMgr, IID_IQDataLayer}) {
    host.withheld = {iid};
    IQVynSubDocuments* manager = reinterpret_cast<IQVynSubDocuments*>(1);
    EXPECT_EQ(_TxCreateSubdocMgr(&host, &manager), E_NOINTERFACE);
    EXPECT_EQ(manager, nullptr);
  }
  EXPECT_EQ(_TxCreateSubdocMgr(nullptr, nullptr), E_POINTER);
}

TEST(SubDocuments, AnswersItsThreeInterfacesOnly) {
  StoryHost host;
  IUnknown* face = nullptr;
  EXPECT_EQ(host.stories->QueryInterface(IID_IQRangeClassListener, reinterpret_cast<void**>(&face)), S_OK);
  ASSERT_NE(face, nullptr);
  face->Release();
  EXPECT_EQ(host.stories->QueryInterface(IID_IQVynSections, reinterpret_cast<void**>(&face)), E_NOINTERFACE);
  EXPECT_EQ(face, nullptr);
}

}  // namespace
}  // namespace storytest
