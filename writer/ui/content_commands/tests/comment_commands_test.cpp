#include "writer/ui/content_commands/comment_commands.h"

#include <gtest/gtest.h>

#include "writer/ui/content_commands/tests/content_rig.h"

namespace {

struct CommentsRig : CommandRig {
  CommentsRig() {
    automation.objects[u"ActiveDocument"] = &document;
    document.objects[u"Content"] = &content;
    content.longs = {{u"Start", 0}, {u"End", 120}};
    document.objects[u"Comments"] = &allComments;
    allComments.longs[u"Count"] = 0;
    selection().objects[u"Comments"] = &selected;
    selected.longs[u"Count"] = 0;
    selection().methods = {u"SetRange"};
  }
  // A comment over [start, end], in the document and, when touched, in the
  // selection's comments.
  FakeAutomation& comment(LONG start, LONG end, bool touched = true) {
    FakeAutomation& c = pool.make();
    c.objects[u"Scope"] = &pool.range(start, end);
    c.methods = {u"Delete", u"Edit"};
    allComments.items.push_back(&c);
    allComments.longs[u"Count"] = static_cast<LONG>(allComments.items.size());
    if (touched) {
      selected.items.push_back(&c);
      selected.longs[u"Count"] = static_cast<LONG>(selected.items.size());
    }
    return c;
  }
  FakePool pool;
  FakeAutomation document, content, allComments, selected;
};

TEST(CommentCommands, BrowsingAnswersTheMessageWhenTheDocumentHasNone) {
  for (DWORD command : {kCmdPreviousComment, kCmdNextComment}) {
    CommentsRig rig;
    const std::u16string search = command == kCmdNextComment ? u"NextChangeOrComment" : u"PreviousChangeOrComment";
    rig.automation.answers[search] = kNoneInDocument;
    rig.shell.messageAnswer = 7;
    EXPECT_EQ(rig.execute(CommentBrowseCommandHandler(command), command), 7);
    ASSERT_EQ(rig.shell.messages.size(), 1u);
    EXPECT_EQ(rig.shell.messages[0].first, kNoCommentsOrChanges);
    EXPECT_EQ(rig.shell.messages[0].second, 48u);
    EXPECT_EQ(rig.automation.callsOf(search).size(), 1u);
  }
}

TEST(CommentCommands, BrowsingPastTheEndAsksToGoOnFromTheOtherEnd) {
  struct Case {
    DWORD command;
    HRESULT answer;
    std::u16string question;
    UINT flags;
    LONG caret;  // -1: the selection stays
    size_t searches;
    HRESULT result;
  } cases[] = {
      {kCmdPreviousComment, 1, kContinueFromEnd, 1, 119, 2, S_OK},
      {kCmdPreviousComment, 2, kContinueFromEnd, 1, -1, 1, 2},
      {kCmdNextComment, 1, kContinueFromStart, 49, 0, 2, S_OK},
      {kCmdNextComment, 2, kContinueFromStart, 49, -1, 1, 2},
  };
  for (const Case& c : cases) {
    CommentsRig rig;
    const std::u16string search = c.command == kCmdNextComment ? u"NextChangeOrComment" : u"PreviousChangeOrComment";
    // The first search finds nothing this way, the second finds one.
    int searches = 0;
    rig.automation.methods = {search};
    rig.automation.onCall = [&](const std::u16string& name) {
      if (name == search) rig.automation.answers[search] = ++searches == 1 ? kNoneThisWay : S_OK;
    };
    rig.automation.answers[search] = kNoneThisWay;
    rig.shell.messageAnswer = c.answer;
    EXPECT_EQ(rig.execute(CommentBrowseCommandHandler(c.command), c.command), c.result);
    ASSERT_EQ(rig.shell.messages.size(), 1u);
    EXPECT_EQ(rig.shell.messages[0].first, c.question);
    EXPECT_EQ(rig.shell.messages[0].second, c.flags);
    EXPECT_EQ(rig.automation.callsOf(search).size(), c.searches);
    const auto moves = rig.selection().callsOf(u"SetRange");
    if (c.caret < 0) {
      EXPECT_TRUE(moves.empty());
    } else {
      ASSERT_EQ(moves.size(), 1u);
      EXPECT_EQ(moves[0].numbers, (std::vector<LONG>{c.caret, c.caret}));
    }
  }
}

TEST(CommentCommands, BrowsingIsEnabledWithADocument) {
  CommentsRig rig;
  EXPECT_EQ(rig.enabled(CommentBrowseCommandHandler(kCmdNextComment), kCmdNextComment), 1);
  rig.automation.objects[u"ActiveDocument"] = nullptr;
  EXPECT_EQ(rig.enabled(CommentBrowseCommandHandler(kCmdPreviousComment), kCmdPreviousComment), 0);
  EXPECT_EQ(CommentBrowseCommandHandler(4000), nullptr);
}

TEST(CommentCommands, InsertScopesTheSelectionAndOpensTheCommentAsOneStep) {
  CommentsRig rig;
  rig.selectText(5, 12);
  FakeAutomation& range = rig.pool.range(5, 12);
  rig.selection().objects[u"Range"] = &range;
  FakeAutomation& created = rig.pool.make();
  created.methods = {u"Edit"};
  rig.selected.results[u"Add"] = &created;
  rig.selected.onCall = [&rig](const std::u16string& name) {
    if (name == u"Add") rig.tool.value = 3;
  };
  EXPECT_EQ(rig.execute(InsertCommentCommandHandler(), kCmdInsertComment), S_OK);
  const auto adds = rig.selected.callsOf(u"Add");
  ASSERT_EQ(adds.size(), 1u);
  EXPECT_EQ(adds[0].texts, (std::vector<std::u16string>{u""}));
  EXPECT_EQ(created.callsOf(u"Edit").size(), 1u);
  EXPECT_EQ(Steps(rig), (std::vector<std::u16string>{u"插入批注"}));
  EXPECT_EQ(rig.tool.Undo(1), S_OK);
  EXPECT_TRUE(rig.tool.steps.empty());

  // A failing Add leaves no step and opens nothing.
  CommentsRig failing;
  failing.selection().objects[u"Range"] = &failing.pool.range(0, 0);
  failing.selected.answers[u"Add"] = E_ACCESSDENIED;
  EXPECT_EQ(failing.execute(InsertCommentCommandHandler(), kCmdInsertComment), E_ACCESSDENIED);
  EXPECT_TRUE(failing.tool.steps.empty());
  EXPECT_EQ(failing.tool.depth, 0);
}

TEST(CommentCommands, InsertIsDisabledInHeadersNotesAndTextBoxes) {
  struct Case {
    LONG story;
    LONG enabled;
  } cases[] = {{1, 1}, {4, 1}, {6, 0}, {11, 0}, {2, 0}, {3, 0}, {5, 0}};
  for (const Case& c : cases) {
    CommentsRig rig;
    rig.selection().longs[u"StoryType"] = c.story;
    EXPECT_EQ(rig.enabled(InsertCommentCommandHandler(), kCmdInsertComment), c.enabled) << c.story;
  }
  CommentsRig rowEnd;
  rowEnd.selectionObject.kind = 3u << 16 | kKindRowEnd;
  EXPECT_EQ(rowEnd.enabled(InsertCommentCommandHandler(), kCmdInsertComment), 0);
}

TEST(CommentCommands, DeleteTakesTheCommentAroundTheActiveEnd) {
  struct Case {
    LONG start, end;
    LONG startIsActive;
    int deleted;  // index of the comment deleted, -1 none
  } cases[] = {
      {15, 15, 0, 0},   // inside the first
      {20, 20, 0, 0},   // at its end: bounds count
      {25, 25, 0, -1},  // between the two
      {32, 45, 0, 1},   // end inside the second
      {25, 45, -1, -1}, // backwards: the active end is the start
  };
  for (const Case& c : cases) {
    CommentsRig rig;
    FakeAutomation* comments[] = {&rig.comment(10, 20), &rig.comment(30, 50)};
    rig.selectText(c.start, c.end);
    rig.selection().longs[u"StartIsActive"] = c.startIsActive;
    EXPECT_EQ(rig.enabled(DeleteCommentCommandHandler(), kCmdDeleteComment), c.deleted >= 0 ? 1 : 0);
    EXPECT_EQ(rig.execute(DeleteCommentCommandHandler(), kCmdDeleteComment), S_OK);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(comments[i]->callsOf(u"Delete").size(), i == c.deleted ? 1u : 0u);
    EXPECT_EQ(Steps(rig), c.deleted >= 0 ? std::vector<std::u16string>{u"删除批注"} : std::vector<std::u16string>{});
  }
}

TEST(CommentCommands, DeleteInTheCommentsPaneTakesTheEditedComment) {
  CommentsRig rig;
  FakeAutomation& edited = rig.comment(40, 60);
  rig.selection().longs[u"StoryType"] = kStoryComments;
  rig.selectText(2, 2);  // a position inside the comment's own text
  EXPECT_EQ(rig.enabled(DeleteCommentCommandHandler(), kCmdDeleteComment), 1);
  EXPECT_EQ(rig.execute(DeleteCommentCommandHandler(), kCmdDeleteComment), S_OK);
  EXPECT_EQ(edited.callsOf(u"Delete").size(), 1u);
  EXPECT_EQ(Steps(rig), (std::vector<std::u16string>{u"删除批注"}));

  // In a footnote, or with no comment in the document, nothing.
  CommentsRig note;
  FakeAutomation& other = note.comment(0, 10);
  note.selection().longs[u"StoryType"] = kStoryFootnotes;
  EXPECT_EQ(note.enabled(DeleteCommentCommandHandler(), kCmdDeleteComment), 0);
  EXPECT_EQ(note.execute(DeleteCommentCommandHandler(), kCmdDeleteComment), S_OK);
  EXPECT_TRUE(other.callsOf(u"Delete").empty());
  CommentsRig none;
  EXPECT_EQ(none.enabled(DeleteCommentCommandHandler(), kCmdDeleteComment), 0);
}

}  // namespace
