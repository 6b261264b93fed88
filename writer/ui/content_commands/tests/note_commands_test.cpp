#include "writer/ui/content_commands/note_commands.h"

#include <gtest/gtest.h>

#include "writer/ui/content_commands/tests/content_rig.h"

namespace {

constexpr DWORD kNoteCommands[] = {kCmdGoToFootnote, kCmdGoToEndnote, kCmdConvertToEndnote, kCmdConvertToFootnote};

TEST(NoteCommands, EnabledOnlyInTheirStory) {
  struct Case {
    LONG story;
    std::vector<LONG> enabled;  // in the order of kNoteCommands
  } cases[] = {{1, {0, 0, 0, 0}}, {2, {1, 0, 1, 0}}, {3, {0, 1, 0, 1}}, {4, {0, 0, 0, 0}}};
  for (const Case& c : cases) {
    CommandRig rig;
    rig.selection().longs[u"StoryType"] = c.story;
    for (size_t i = 0; i < std::size(kNoteCommands); ++i)
      EXPECT_EQ(rig.enabled(NoteCommandHandler(kNoteCommands[i]), kNoteCommands[i]), c.enabled[i]) << c.story;
  }
  CommandRig failing;
  failing.selection().failures[u"StoryType"] = E_ACCESSDENIED;
  EXPECT_EQ(failing.enabled(NoteCommandHandler(kCmdGoToFootnote), kCmdGoToFootnote), -100);
  EXPECT_EQ(NoteCommandHandler(9011), nullptr);
}

TEST(NoteCommands, GoToLeavesACaretAtTheReferenceMark) {
  for (DWORD command : {kCmdGoToFootnote, kCmdGoToEndnote}) {
    CommandRig rig;
    FakePool pool;
    FakeAutomation& reference = pool.range(40, 41);
    FakeAutomation& note = pool.make();
    note.objects[u"Reference"] = &reference;
    FakeAutomation& other = pool.make();
    rig.selection().objects[command == kCmdGoToFootnote ? u"Footnotes" : u"Endnotes"] =
        &pool.collection({&note, &other});
    EXPECT_EQ(rig.execute(NoteCommandHandler(command), command), S_OK);
    ASSERT_EQ(reference.calls.size(), 2u);
    EXPECT_EQ(reference.calls[0].method, u"Collapse");
    EXPECT_EQ(reference.calls[0].numbers, (std::vector<LONG>{1}));
    EXPECT_EQ(reference.calls[1].method, u"Select");
    EXPECT_TRUE(rig.tool.steps.empty());
  }
}

TEST(NoteCommands, ConvertingIsOneStepInTheRightStory) {
  struct Case {
    DWORD command;
    LONG story;
    HRESULT answer;
    size_t converts;
    std::vector<std::u16string> steps;
  } cases[] = {
      {kCmdConvertToEndnote, 2, S_OK, 1, {u"转换成尾注"}},
      {kCmdConvertToFootnote, 3, S_OK, 1, {u"转换成脚注"}},
      {kCmdConvertToEndnote, 3, S_OK, 0, {}},
      {kCmdConvertToFootnote, 1, S_OK, 0, {}},
      {kCmdConvertToEndnote, 2, E_ACCESSDENIED, 1, {}},
  };
  for (const Case& c : cases) {
    CommandRig rig;
    FakeAutomation footnotes, endnotes;
    footnotes.methods = endnotes.methods = {u"Convert"};
    footnotes.answers[u"Convert"] = endnotes.answers[u"Convert"] = c.answer;
    rig.selection().objects[u"Footnotes"] = &footnotes;
    rig.selection().objects[u"Endnotes"] = &endnotes;
    rig.selection().longs[u"StoryType"] = c.story;
    EXPECT_EQ(rig.execute(NoteCommandHandler(c.command), c.command), c.converts ? c.answer : S_OK);
    FakeAutomation& used = c.command == kCmdConvertToEndnote ? footnotes : endnotes;
    EXPECT_EQ(used.callsOf(u"Convert").size(), c.converts);
    EXPECT_EQ(rig.tool.steps, c.steps);
    EXPECT_EQ(rig.tool.depth, 0);
  }
}

TEST(NoteCommands, EditCommentTestsTheAnchorInclusively) {
  struct Case {
    LONG start, end, startIsActive;
    LONG enabled;
  } cases[] = {
      {20, 20, 0, 1},   // a caret exactly at the scope's end
      {10, 10, 0, 1},   // at its start
      {21, 21, 0, 0},   // just after it
      {15, 30, 0, 1},   // forwards: the anchor is the start, inside
      {15, 30, -1, 0},  // backwards: the anchor is the end, outside
      {2, 18, -1, 1},   // backwards, the end inside
  };
  for (const Case& c : cases) {
    CommandRig rig;
    FakePool pool;
    FakeAutomation& comment = pool.make();
    comment.objects[u"Scope"] = &pool.range(10, 20);
    comment.methods = {u"Edit"};
    rig.selection().objects[u"Comments"] = &pool.collection({&comment});
    rig.selectText(c.start, c.end);
    rig.selection().longs[u"StartIsActive"] = c.startIsActive;
    EXPECT_EQ(rig.enabled(EditCommentCommandHandler(), kCmdEditComment), c.enabled) << c.start << " " << c.end;
    EXPECT_EQ(rig.execute(EditCommentCommandHandler(), kCmdEditComment), S_OK);
    EXPECT_EQ(comment.callsOf(u"Edit").size(), static_cast<size_t>(c.enabled));
  }
}

}  // namespace
