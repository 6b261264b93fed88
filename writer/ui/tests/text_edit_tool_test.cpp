// The text editing tool through a connected view: keys, typing with merged
// undo steps, Enter, Delete, Backspace and Tab with list AutoFormat, clicks
// on hyperlinks, Escape and the cursor after keys.

#include <gtest/gtest.h>

#include "writer/ui/editing_keys.h"
#include "writer/ui/tests/view_rig.h"

namespace {

constexpr BYTE kShift = 1, kAlt = 2, kCtrl = 4;

struct EditRig : ViewRig {
  EditRig() {
    // The caret follows the edits.
    selection().onCall = [this](const std::u16string& method) {
      if (method == u"TypeText" || method == u"TypeParagraph" || method == u"InsertBreak") ++view.selection.caret;
      if (method == u"TypeBackspace") --view.selection.caret;
    };
    EXPECT_EQ(connect(), S_OK);
  }
  void key(WORD code, BYTE shift = 0) { EXPECT_EQ(events()->KeyEvent(sender(), 513, code, shift), S_OK); }
  void type(const std::u16string& text) {
    for (char16_t c : text) EXPECT_EQ(events()->CharEvent(sender(), c), S_OK);
  }
  std::vector<FakeAutomation::Call> calls(const std::u16string& method) { return selection().callsOf(method); }
};

TEST(Typing, ConsecutiveCharactersAreOneNamedStep) {
  EditRig rig;
  rig.type(u"abc");
  const auto typed = rig.calls(u"TypeText");
  ASSERT_EQ(typed.size(), 3u);
  EXPECT_EQ(typed[0].texts, std::vector<std::u16string>{u"a"});
  EXPECT_EQ(typed[2].texts, std::vector<std::u16string>{u"c"});
  EXPECT_EQ(rig.steps(), std::vector<std::u16string>{u"键入 \"abc\""});
}

TEST(Typing, MovingTheCaretStartsANewStep) {
  EditRig rig;
  rig.type(u"a");
  rig.view.selection.caret = 40;
  rig.type(u"bc");
  EXPECT_EQ(rig.steps(), (std::vector<std::u16string>{u"键入 \"a\"", u"键入 \"bc\""}));
}

TEST(Typing, TheDescriptionShowsTwentySixCharactersAndDots) {
  struct Case {
    std::u16string typed;
    std::u16string description;
  } cases[] = {
      {u"abcdefghijklmnopqrstuvwxyz", u"键入 \"abcdefghijklmnopqrstuvwxyz\""},
      {u"abcdefghijklmnopqrstuvwxyzA", u"键入 \"abcdefghijklmnopqrstuvwxyz...\""},
      {u"abcdefghijklmnopqrstuvwxyzABCD", u"键入 \"abcdefghijklmnopqrstuvwxyz...\""},
  };
  for (const Case& c : cases) {
    EditRig rig;
    rig.type(c.typed);
    EXPECT_EQ(rig.steps(), std::vector<std::u16string>{c.description});
  }
}

TEST(Typing, ControlCodesTypeNothing) {
  EditRig rig;
  for (char16_t code : {u'\b', u'\t', u'\r', u'\x1b', u'\x1f'})
    EXPECT_EQ(rig.events()->CharEvent(rig.sender(), code), 0x20002);  // not handled by any handler
  EXPECT_TRUE(rig.calls(u"TypeText").empty());
  EXPECT_TRUE(rig.steps().empty());
}

TEST(Deleting, RunsOfOneKindMergeIntoOneClearStep) {
  struct Case {
    std::vector<WORD> keys;
    std::size_t steps;
  } cases[] = {{{46, 46, 46, 46, 46}, 1}, {{8, 8, 8, 8, 8}, 1}, {{46, 8}, 2}, {{8, 46}, 2}};
  for (const Case& c : cases) {
    EditRig rig;
    rig.view.selection.caret = 50;
    for (WORD k : c.keys) rig.key(k);
    EXPECT_EQ(rig.steps(), std::vector<std::u16string>(c.steps, u"清除"));
  }
}

TEST(Deleting, DeleteRemovesOneCharacterForward) {
  EditRig rig;
  rig.key(46);
  const auto deletes = rig.calls(u"Delete");
  ASSERT_EQ(deletes.size(), 1u);
  EXPECT_EQ(deletes[0].numbers, (std::vector<LONG>{1, 1}));
}

TEST(Enter, BreaksAndParagraphsAreTypingSteps) {
  EditRig rig;
  rig.key(13, kShift);
  rig.key(13, kCtrl);
  rig.key(13);
  const auto breaks = rig.calls(u"InsertBreak");
  ASSERT_EQ(breaks.size(), 2u);
  EXPECT_EQ(breaks[0].numbers, std::vector<LONG>{6});
  EXPECT_EQ(breaks[1].numbers, std::vector<LONG>{7});
  EXPECT_EQ(rig.calls(u"TypeParagraph").size(), 1u);
  // The three keys at consecutive positions are one step, with the control
  // characters in its description.
  EXPECT_EQ(rig.steps(), std::vector<std::u16string>{u"键入 \"\x0b\x0f\r\""});
}

TEST(Enter, CtrlEnterDoesNothingWithSeveralRanges) {
  EditRig rig;
  rig.view.selection.set.count = 2;
  rig.key(13, kCtrl);
  EXPECT_TRUE(rig.calls(u"InsertBreak").empty());
  EXPECT_TRUE(rig.steps().empty());
}

// A caret at the start of a paragraph: its range, list format and indents.
struct Paragraph {
  Paragraph(EditRig& rig, LONG start) {
    range.longs = {{u"Start", start}, {u"End", start + 20}};
    range.objects[u"ListFormat"] = &listFormat;
    range.methods = {u"ListIndent", u"ListOutdent"};
    listFormat.methods = {u"ListIndent", u"ListOutdent", u"RemoveNumbers"};
    paragraph.objects = {{u"Range", &range}, {u"Format", &format}};
    paragraph.floats = {{u"LeftIndent", 0}, {u"FirstLineIndent", 0}};
    paragraph.methods = {u"Outdent"};
    format.objects[u"TabStops"] = &tabStops;
    tabStops.longs[u"Count"] = 0;
    paragraphs.items = {&paragraph};
    paragraphs.longs[u"Count"] = 1;
    selectionRange.objects = {{u"ListFormat", &selectionList}, {u"Paragraphs", &paragraphs}};
    selectionList.methods = {u"ListIndent", u"ListOutdent"};
    FakeAutomation& s = rig.selection();
    s.longs[u"Start"] = start;
    s.longs[u"End"] = start;
    s.objects[u"Paragraphs"] = &paragraphs;
    s.objects[u"Range"] = &selectionRange;
    rig.view.selection.caret = start;
  }
  void makeList(LONG level, LONG value) {
    listFormat.objects[u"List"] = &list;
    listFormat.longs[u"ListLevelNumber"] = level;
    listFormat.longs[u"ListValue"] = value;
    selectionList.objects[u"List"] = &list;
  }
  FakeAutomation range, listFormat, list, paragraph, format, tabStops, paragraphs, selectionRange, selectionList;
};

TEST(Backspace, ListItemsAreOutdentedOrLoseTheirNumber) {
  struct Case {
    LONG level;
    LONG value;
    float left;
    int paragraphOutdents;
    int selectionOutdents;
    int removes;
  } cases[] = {
      {2, 4, 36.0f, 1, 0, 0},  // a level-2 item goes to level 1
      {1, 1, 18.0f, 0, 1, 0},  // the first level-1 item with a positive indent outdents
      {1, 1, 0.0f, 0, 0, 1},   // ... without an indent it loses its number
      {1, 3, 18.0f, 0, 0, 1},  // a later level-1 item loses its number
  };
  for (const Case& c : cases) {
    EditRig rig;
    Paragraph p(rig, 30);
    p.makeList(c.level, c.value);
    p.paragraph.floats[u"LeftIndent"] = c.left;
    rig.key(8);
    EXPECT_EQ(p.listFormat.callsOf(u"ListOutdent").size(), static_cast<std::size_t>(c.paragraphOutdents));
    EXPECT_EQ(p.selectionList.callsOf(u"ListOutdent").size(), static_cast<std::size_t>(c.selectionOutdents));
    const auto removes = rig.calls(u"RemoveNumbers");
    ASSERT_EQ(removes.size(), static_cast<std::size_t>(c.removes));
    if (c.removes) {
      EXPECT_EQ(removes[0].numbers, std::vector<LONG>{1});
    }
    EXPECT_TRUE(rig.calls(u"TypeBackspace").empty());
    EXPECT_EQ(rig.steps(), std::vector<std::u16string>{u"自动套用格式"});
  }
}

TEST(Backspace, IndentedParagraphsLoseTheirIndentFirst) {
  struct Case {
    float left;
    float first;
    std::vector<std::u16string> writes;  // properties written to 0
    int outdents;
    int backspaces;
  } cases[] = {
      {18.0f, 12.0f, {u"FirstLineIndent"}, 0, 0},
      {-18.0f, 12.0f, {u"FirstLineIndent", u"LeftIndent"}, 0, 0},
      {18.0f, 0.0f, {}, 1, 0},
      {-18.0f, 0.0f, {u"LeftIndent"}, 0, 0},
      {0.0f, 12.0f, {}, 0, 1},  // no left indent: the character before goes
  };
  for (const Case& c : cases) {
    EditRig rig;
    Paragraph p(rig, 30);
    p.paragraph.floats[u"LeftIndent"] = c.left;
    p.paragraph.floats[u"FirstLineIndent"] = c.first;
    rig.key(8);
    std::vector<std::u16string> writes;
    for (const auto& call : p.paragraph.calls)
      if (call.method != u"Outdent") {
        writes.push_back(call.method);
        EXPECT_EQ(call.reals, std::vector<float>{0.0f});
      }
    EXPECT_EQ(writes, c.writes);
    EXPECT_EQ(p.paragraph.callsOf(u"Outdent").size(), static_cast<std::size_t>(c.outdents));
    EXPECT_EQ(rig.calls(u"TypeBackspace").size(), static_cast<std::size_t>(c.backspaces));
    EXPECT_EQ(rig.steps(), std::vector<std::u16string>{c.backspaces ? u"清除" : u"自动套用格式"});
  }
}

TEST(Tab, ParagraphsWithTabStopsOfTheirOwnGetATab) {
  EditRig rig;
  Paragraph p(rig, 30);
  p.paragraph.floats[u"LeftIndent"] = 18.0f;
  p.tabStops.longs[u"Count"] = 2;
  rig.key(9);
  const auto typed = rig.calls(u"TypeText");
  ASSERT_EQ(typed.size(), 1u);
  EXPECT_EQ(typed[0].texts, std::vector<std::u16string>{u"\t"});
  EXPECT_TRUE(p.range.callsOf(u"ListIndent").empty() && p.listFormat.callsOf(u"ListIndent").empty());
}

TEST(Tab, AtTheStartOfAParagraphWithoutStopsItIndents) {
  EditRig rig;
  Paragraph p(rig, 30);
  rig.key(9);
  EXPECT_EQ(p.listFormat.callsOf(u"ListIndent").size(), 1u);
  EXPECT_TRUE(rig.calls(u"TypeText").empty());
  EXPECT_EQ(rig.steps(), std::vector<std::u16string>{u"自动套用格式"});
}

TEST(Tab, ListItemsChangeLevel) {
  for (BYTE shift : {BYTE{0}, kShift}) {
    EditRig rig;
    Paragraph p(rig, 30);
    p.makeList(1, 2);
    rig.key(9, shift);
    EXPECT_EQ(p.selectionList.callsOf(shift ? u"ListOutdent" : u"ListIndent").size(), 1u);
  }
}

TEST(Tab, InTablesShiftTabGoesBackAndCtrlTabTypesATab) {
  struct Case {
    BYTE shift;
    const char16_t* move;
    std::vector<LONG> numbers;
    bool tab;
  } cases[] = {{kShift, u"MoveLeft", {12, 1, 0}, false},
               {0, u"MoveRight", {12, 1, 0}, false},
               {kCtrl, nullptr, {}, true}};
  for (const Case& c : cases) {
    EditRig rig;
    FakeAutomation tables, range;
    tables.longs[u"Count"] = 1;
    range.objects[u"Tables"] = &tables;
    rig.selection().objects[u"Tables"] = &tables;
    rig.selection().objects[u"Range"] = &range;
    rig.key(9, c.shift);
    if (c.move) {
      const auto moves = rig.calls(c.move);
      ASSERT_EQ(moves.size(), 1u);
      EXPECT_EQ(moves[0].numbers, c.numbers);
    }
    EXPECT_EQ(rig.calls(u"TypeText").size(), c.tab ? 1u : 0u);
  }
}

TEST(Keys, ArrowsFollowTheTextOrientation) {
  struct Case {
    LONG orientation;
    WORD key;
    BYTE shift;
    const char16_t* method;
    std::vector<LONG> numbers;
  } cases[] = {
      {0, 37, 0, u"MoveLeft", {1, 1, 0}},       {0, 37, kCtrl, u"MoveLeft", {2, 1, 0}},
      {0, 38, kCtrl, u"MoveUp", {4, 1, 0}},     {0, 40, kShift, u"MoveDown", {5, 1, 1}},
      {4, 39, 0, u"MoveRight", {1, 1, 0}},      {1, 40, 0, u"MoveRight", {1, 1, 0}},
      {1, 37, 0, u"MoveDown", {5, 1, 0}},       {1, 39, kCtrl, u"MoveUp", {4, 1, 0}},
      {1, 38, 0, u"MoveLeft", {1, 1, 0}},       {2, 40, 0, u"MoveLeft", {1, 1, 0}},
      {2, 38, kCtrl, u"MoveRight", {2, 1, 0}},  {3, 40, 0, u"MoveRight", {1, 1, 0}},
  };
  for (const Case& c : cases) {
    EditRig rig;
    rig.selection().longs[u"Orientation"] = c.orientation;
    rig.key(c.key, c.shift);
    const auto moves = rig.calls(c.method);
    ASSERT_EQ(moves.size(), 1u) << c.orientation << " " << c.key;
    EXPECT_EQ(moves[0].numbers, c.numbers) << c.orientation << " " << c.key;
  }
}

TEST(Keys, HomeEndAndPages) {
  struct Case {
    WORD key;
    BYTE shift;
    const char16_t* method;
    std::vector<LONG> numbers;
  } cases[] = {{36, 0, u"HomeKey", {5, 0}},      {36, kCtrl, u"HomeKey", {6, 0}},
               {35, kShift, u"EndKey", {5, 1}},  {33, 0, u"MoveUp", {7, 1, 0}},
               {34, kShift, u"MoveDown", {7, 1, 1}}};
  for (const Case& c : cases) {
    EditRig rig;
    rig.key(c.key, c.shift);
    const auto moves = rig.calls(c.method);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].numbers, c.numbers);
  }
}

TEST(Keys, SelectAllAndFormatCopyNeedTheirExactModifiers) {
  struct Case {
    WORD key;
    BYTE shift;
    const char16_t* method;
    std::size_t count;
  } cases[] = {{65, kCtrl, u"WholeStory", 1},
               {65, kCtrl | kShift, u"WholeStory", 0},
               {65, 0, u"WholeStory", 0},
               {67, kCtrl | kShift, u"CopyFormat", 1},
               {67, kCtrl | kAlt | kShift, u"CopyFormat", 1},
               {67, kCtrl, u"CopyFormat", 0},
               {86, kCtrl | kShift, u"PasteFormat", 1}};
  for (const Case& c : cases) {
    EditRig rig;
    rig.key(c.key, c.shift);
    EXPECT_EQ(rig.calls(c.method).size(), c.count) << c.key << " " << int(c.shift);
  }
}

TEST(Keys, UnknownKeysAreSwallowedAndRefreshTheCursorUnlessCtrl) {
  EditRig rig;
  // Straight to the control: the view's own Ctrl handling is the sink's.
  EXPECT_EQ(rig.control->OnKey(513, 81, 0), S_OK);
  EXPECT_EQ(rig.host.cursors, std::vector<INT>{-4});  // text under the mouse
  EXPECT_EQ(rig.control->OnKey(513, 17, kCtrl), S_OK);
  EXPECT_EQ(rig.control->OnKey(514, 17, 0), S_OK);
  EXPECT_EQ(rig.host.cursors.size(), 1u);
}

TEST(Keys, AHitWithoutCursorKeepsTheCursorShown) {
  EditRig rig;
  rig.view.hitAt = [](LONG, LONG) { return QViewHit{0x10077, 0, nullptr}; };  // no cursor of its own
  rig.key(81);
  EXPECT_TRUE(rig.host.cursors.empty());
}

TEST(Keys, EscapeLeavesCommentsAndSelectsTextBoxes) {
  {
    EditRig rig;
    FakeAutomation comments, comment, scope;
    scope.methods = {u"Collapse", u"Select"};
    comment.objects[u"Scope"] = &scope;
    comments.items = {&comment};
    rig.selection().objects[u"Comments"] = &comments;
    rig.selection().longs[u"StoryType"] = 4;
    rig.key(27);
    ASSERT_EQ(scope.calls.size(), 2u);
    EXPECT_EQ(scope.calls[0].method, u"Collapse");
    EXPECT_EQ(scope.calls[0].numbers, std::vector<LONG>{0});
    EXPECT_EQ(scope.calls[1].method, u"Select");
  }
  {
    EditRig rig;
    FakeAutomation shapes, shape;
    shape.methods = {u"Select"};
    shapes.items = {&shape};
    shapes.longs[u"Count"] = 1;
    rig.selection().objects[u"ShapeRange"] = &shapes;
    rig.selection().longs[u"StoryType"] = 5;
    rig.key(27);
    ASSERT_EQ(shape.calls.size(), 1u);
    EXPECT_EQ(shape.calls[0].numbers, std::vector<LONG>{-1});
  }
  {
    EditRig rig;
    rig.key(27);
    EXPECT_TRUE(rig.selection().calls.empty());
  }
}

TEST(Clicks, OnlyCtrlClickFollowsAHyperlink) {
  for (BYTE shift : {BYTE{0}, kCtrl}) {
    EditRig rig;
    FakeAutomation fields;
    fields.longs[u"Count"] = 0;
    rig.fields.fields = &fields;
    rig.fields.holds = [](LONG kind, LONG) { return kind == 5; };
    EXPECT_EQ(rig.events()->MouseEvent(rig.sender(), 257, 0, shift, 12, 34), S_OK);
    EXPECT_EQ(rig.fields.spans.size(), shift ? 1u : 0u);
  }
}

TEST(UndoDescription, DescriberFollowsTheRules) {
  VynImplicitStepKey key{};
  key.text = kTypingStep;
  key.parameter = u'x';
  BSTR out = nullptr;
  ASSERT_EQ(DescribeTyping(u"", &key, &out), S_OK);
  EXPECT_EQ(std::u16string(out), u"键入 \"x\"");
  SysFreeString(out);
}

TEST(UndoDescription, PredicatesCompareModesAndKeys) {
  struct Case {
    BOOL (*predicate)(const VynImplicitStepKey*, const VynImplicitStepKey*);
    ULONG_PTR storedMode, storedKey, newMode, newKey;
    BOOL merges;
  } cases[] = {{&MergeForward, 0, 5, 0, 6, TRUE},     {&MergeForward, 0, 5, 0, 5, FALSE},
               {&MergeForward, 0, 5, 1, 6, FALSE},    {&MergeSamePlace, 1, 5, 1, 5, TRUE},
               {&MergeSamePlace, 1, 5, 1, 4, FALSE},  {&MergeBackward, 1, 5, 1, 4, TRUE},
               {&MergeBackward, 1, 5, 1, 5, FALSE}};
  for (const Case& c : cases) {
    VynImplicitStepKey stored{c.storedMode, c.storedKey, nullptr, nullptr, 0, nullptr};
    VynImplicitStepKey next{c.newMode, c.newKey, nullptr, nullptr, 0, nullptr};
    EXPECT_EQ(c.predicate(&stored, &next), c.merges);
    if (c.storedMode == c.newMode) {
      EXPECT_EQ(stored.second, c.newKey);  // the new key is stored
    }
  }
}

}  // namespace
