// The selection-bar tool's line selections and the note-reference tool's
// jumps, through the office module's real control.

#include <gtest/gtest.h>

#include "writer/ui/selection_tools/selection_bar_tool.h"
#include "writer/ui/selection_tools/tests/selection_rig.h"

using namespace selection_test;

namespace {

using Ranges = std::vector<std::pair<LONG, LONG>>;

// Lines of ten characters: [0, 10), [10, 20), ...; a paragraph of four
// lines, then one of two. Left of x = 0 lies the selection bar (hit id 16).
struct BarRig : SelectionRig {
  BarRig() : SelectionRig(std::u16string(39, u'a') + u"\r" + std::u16string(19, u'b') + u"\r") {
    view.story.lineLength = 10;
    view.hitAt = [this](LONG x, LONG) { return QViewHit{x < 0 ? barHit : 0x10008, 0, nullptr}; };
  }
  // A point in the bar beside a line.
  static LONG beside(LONG line) { return line * 20 + 5; }
  HRESULT click(LONG line, DWORD shift = 0) { return press(shift, -20, beside(line)); }
  DWORD barHit = 16;
};

TEST(SelectionBarTool, AClickSelectsTheLineBesideIt) {
  BarRig rig;
  EXPECT_EQ(rig.click(2), S_OK);
  EXPECT_EQ(rig.ranges(), (Ranges{{20, 30}}));
  rig.release(-20, BarRig::beside(2));
  EXPECT_EQ(rig.host.capture, VARIANT_FALSE);
}

TEST(SelectionBarTool, DraggingExtendsByWholeLinesAndAboveTheStartMovesTheStart) {
  BarRig rig;
  rig.click(1);
  rig.move(-20, BarRig::beside(3));
  EXPECT_EQ(rig.ranges(), (Ranges{{10, 40}}));
  EXPECT_EQ(rig.host.autoScroll, VARIANT_TRUE);
  rig.move(-20, BarRig::beside(0));
  EXPECT_EQ(rig.ranges(), (Ranges{{0, 40}}));
  rig.release(-20, BarRig::beside(0));
  EXPECT_EQ(rig.host.capture, VARIANT_FALSE);
  rig.move(-20, BarRig::beside(4));
  EXPECT_EQ(rig.ranges(), (Ranges{{0, 40}}));
}

TEST(SelectionBarTool, EscapeEndsTheDragKeepingTheLinesSoFar) {
  BarRig rig;
  rig.click(0);
  rig.move(-20, BarRig::beside(1));
  EXPECT_EQ(rig.key(27), S_OK);
  rig.move(-20, BarRig::beside(4));
  EXPECT_EQ(rig.ranges(), (Ranges{{0, 20}}));
}

TEST(SelectionBarTool, CtrlClickSelectsTheStoryOrAddsTheLine) {
  struct Case {
    Ranges before;
    Ranges after;
  } cases[] = {
      {{{3, 3}}, {{0, 60}}},                   // nothing selected: the whole story
      {{{0, 5}}, {{0, 5}, {20, 30}}},          // the line is added
      {{{0, 5}, {25, 35}}, {{0, 5}, {20, 30}}},  // and overlapping ranges go
  };
  for (const Case& c : cases) {
    BarRig rig;
    rig.view.set.setRanges(c.before);
    EXPECT_EQ(rig.click(2, VIEW_CTRL), S_OK);
    EXPECT_EQ(rig.ranges(), c.after);
    rig.release(-20, BarRig::beside(2));
  }
}

TEST(SelectionBarTool, ShiftClickExtendsTheSelectionToTheLine) {
  BarRig rig;
  rig.view.set.setRanges({{2, 2}});
  rig.click(2, VIEW_SHIFT);
  EXPECT_EQ(rig.ranges(), (Ranges{{2, 30}}));
  rig.release(-20, BarRig::beside(2));
}

TEST(SelectionBarTool, DoubleClicksSelectTheParagraphOrOpenPageSetup) {
  struct Case {
    DWORD hit;
    LONG line;
    Ranges after;
    int setups;
  } cases[] = {
      {16, 1, {{0, 40}}, 0},   // beside a paragraph
      {1, 4, {{40, 60}}, 0},   // left of the page
      {5, 0, {{7, 7}}, 1},     // the corner above the text
      {7, 5, {{7, 7}}, 1},     // the corner below it
      {3, 0, {{7, 7}}, 0},     // above the page: nothing
  };
  for (const Case& c : cases) {
    BarRig rig;
    rig.barHit = c.hit;
    rig.view.set.setRanges({{7, 7}});
    FakeTarget target;
    target.answer = S_OK;
    rig.global->SetEntry(1000, &target);
    rig.app.uilGlobal = rig.global;
    rig.press(64, -20, BarRig::beside(c.line));  // the double click's press
    EXPECT_EQ(rig.mouse(261, 8, -20, BarRig::beside(c.line)), S_OK);
    EXPECT_EQ(rig.ranges(), c.after) << c.hit;
    EXPECT_EQ(target.executions, c.setups) << c.hit;
    if (c.setups) {
      EXPECT_EQ(target.lastCode, 42002u);
    }
    rig.global->SetEntry(1000, nullptr);
  }
}

// A note in the document: its reference and its text, each recording the
// collapse and select that reaches it.
struct NoteRig : SelectionRig {
  NoteRig(LONG storyType, const std::u16string& kind) : SelectionRig(u"text\r") {
    view.hitAt = [](LONG, LONG) { return QViewHit{0x10010, 0, nullptr}; };
    for (ScriptObject* target : {&reference, &text}) {
      target->method(u"Collapse", [target, this](const ScriptObject::Args& a) {
        collapsed.push_back(argLong(a, 0));
        return S_OK;
      });
      target->method(u"Select", [target, this](const ScriptObject::Args&) {
        selected.push_back(target == &reference ? u"reference" : u"text");
        return S_OK;
      });
    }
    note.objectProperty(u"Reference", [this] { return static_cast<IDispatch*>(&reference); });
    note.objectProperty(u"Range", [this] { return static_cast<IDispatch*>(&text); });
    notes.longProperty(u"Count", [] { return 1; });
    notes.members[u"Item"] = [this](const ScriptObject::Args&, VARIANT* out) {
      out->vt = VT_DISPATCH;
      out->pdispVal = &note;
      note.AddRef();
      return S_OK;
    };
    empty.longProperty(u"Count", [] { return 0; });
    span.longProperty(u"StoryType", [storyType] { return storyType; });
    span.method(u"SetRange", [](const ScriptObject::Args&) { return S_OK; });
    span.objectProperty(u"Footnotes", [this, kind] { return kind == u"foot" ? &notes : &empty; });
    span.objectProperty(u"Endnotes", [this, kind] { return kind == u"end" ? &notes : &empty; });
    document.members[u"Range"] = [this](const ScriptObject::Args& a, VARIANT* out) {
      rangeAsked = argLong(a, 0);
      out->vt = VT_DISPATCH;
      out->pdispVal = &span;
      span.AddRef();
      return S_OK;
    };
    view.document.automation = &document;
  }
  ScriptObject document, span, notes, empty, note, reference, text;
  std::vector<LONG> collapsed;
  std::vector<std::u16string> selected;
  LONG rangeAsked = -1;
};

TEST(NoteReferenceTool, ADoubleClickJumpsBetweenTheReferenceAndTheNote) {
  struct Case {
    LONG story;
    std::u16string kind;
    std::vector<std::u16string> selected;
  } cases[] = {
      {1, u"foot", {u"text"}},       // a footnote mark in the text: to the note
      {2, u"foot", {u"reference"}},  // the number in the footnotes: back
      {1, u"end", {u"text"}},
      {3, u"end", {u"reference"}},
      {1, u"none", {}},
  };
  for (const Case& c : cases) {
    NoteRig rig(c.story, c.kind);
    EXPECT_EQ(rig.mouse(261, 8, 32, 5), S_OK);
    EXPECT_EQ(rig.selected, c.selected) << c.story << " " << std::string(c.kind.begin(), c.kind.end());
    EXPECT_EQ(rig.collapsed, c.selected.empty() ? std::vector<LONG>{} : std::vector<LONG>{1});
    EXPECT_EQ(rig.rangeAsked, 3);
    ASSERT_FALSE(rig.view.storyFlags.empty());
    EXPECT_EQ(rig.view.storyFlags.back(), 0x100FFFFu);
  }
}

TEST(NoteReferenceTool, OnlyTheDoubleClickActs) {
  NoteRig rig(1, u"foot");
  EXPECT_EQ(rig.press(0, 32, 5), S_OK);
  EXPECT_TRUE(rig.selected.empty());
  rig.release(32, 5);
}

}  // namespace
