// The text selection tool's gestures over a text model, through the office
// module's real control: caret placement, drag and Ctrl selections, the
// paragraph and word selections, the right button's gestures, and dragging
// the selection out of the view.

#include <gtest/gtest.h>

#include "platform/user/data_object.h"
#include "writer/ui/selection_tools/selection_drag.h"
#include "writer/ui/selection_tools/tests/selection_rig.h"
#include "writer/ui/selection_tools/text_selection_tool.h"

using namespace selection_test;

namespace {

// Paragraphs [0, 17), [17, 31) and [31, 36), all on the first line.
const std::u16string kText = u"alpha beta gamma\rdelta epsilon\rzeta\r";

using Ranges = std::vector<std::pair<LONG, LONG>>;

// Marks the positions of the selection's ranges as the inside of the
// selection.
void hitInsideSelection(SelectionRig& rig) {
  rig.view.hitAt = [&rig](LONG x, LONG y) {
    const LONG position = rig.view.story.positionAt(x, y);
    for (const auto& [s, e] : rig.ranges())
      if (s <= position && position < e) return QViewHit{0x10031, 0, nullptr};
    return QViewHit{0x10008, 0, nullptr};
  };
}

// A handler after the tools that records which mouse events reach it.
class Witness final : public HandlerStub {
 public:
  HRESULT STDMETHODCALLTYPE OnMouse(ULONG_PTR code, ULONG_PTR, LONG_PTR, LONG_PTR) override {
    seen.push_back(static_cast<DWORD>(code));
    return 0x20001;
  }
  std::vector<DWORD> seen;
};

TEST(TextSelectionTool, PlainClickLeavesTheInsertionPointAtThePress) {
  SelectionRig rig(kText);
  const POINT p = rig.at(5);
  EXPECT_EQ(rig.press(0, p.x, p.y), S_OK);
  EXPECT_EQ(rig.host.capture, VARIANT_TRUE);
  rig.release(p.x, p.y);
  EXPECT_EQ(rig.ranges(), (Ranges{{5, 5}}));
  ASSERT_TRUE(rig.view.selection.caret.has_value());
  EXPECT_EQ(rig.view.selection.caret->position, 5);
  EXPECT_EQ(rig.host.capture, VARIANT_FALSE);
  EXPECT_TRUE(rig.steps().empty());
}

TEST(TextSelectionTool, DraggingExtendsAndEscapeKeepsTheExtentReached) {
  SelectionRig rig(kText);
  const POINT from = rig.at(2), to = rig.at(8), later = rig.at(12);
  rig.press(0, from.x, from.y);
  rig.move(to.x, to.y);
  EXPECT_EQ(rig.ranges(), (Ranges{{2, 8}}));
  EXPECT_EQ(rig.host.autoScroll, VARIANT_TRUE);
  ASSERT_FALSE(rig.host.cursors.empty());
  EXPECT_EQ(rig.host.cursors.back(), -4);
  EXPECT_EQ(rig.key(27), S_OK);
  EXPECT_EQ(rig.host.autoScroll, VARIANT_FALSE);
  EXPECT_EQ(rig.host.capture, VARIANT_FALSE);
  rig.move(later.x, later.y);
  EXPECT_EQ(rig.ranges(), (Ranges{{2, 8}}));
}

TEST(TextSelectionTool, DraggingBackwardsKeepsTheAnchor) {
  SelectionRig rig(kText);
  const POINT from = rig.at(12), to = rig.at(3);
  rig.press(0, from.x, from.y);
  rig.move(to.x, to.y);
  EXPECT_EQ(rig.ranges(), (Ranges{{3, 12}}));
  rig.release(to.x, to.y);
}

TEST(TextSelectionTool, PressInsideTheSelectionCollapsesOrRemovesTheRangeUnderIt) {
  struct Case {
    Ranges before;
    LONG press;
    Ranges after;
  } cases[] = {
      {{{2, 8}}, 4, {{4, 4}}},
      {{{0, 3}, {5, 8}, {11, 14}}, 6, {{0, 3}, {11, 14}}},
  };
  for (const Case& c : cases) {
    SelectionRig rig(kText);
    rig.view.set.setRanges(c.before);
    hitInsideSelection(rig);
    const POINT p = rig.at(c.press);
    EXPECT_EQ(rig.press(0, p.x, p.y), S_OK);
    // The inside of the selection keeps the mouse free for the shell's drag.
    EXPECT_EQ(rig.host.capture, VARIANT_FALSE);
    rig.release(p.x, p.y);
    EXPECT_EQ(rig.ranges(), c.after) << c.press;
  }
}

TEST(TextSelectionTool, CtrlClickInAnEmptySelectionSelectsAParagraph) {
  struct Case {
    LONG click;
    std::pair<LONG, LONG> selected;
  } cases[] = {
      {5, {0, 17}},    // the same paragraph: with its mark
      {20, {17, 30}},  // another paragraph: without its mark
      {30, {30, 31}},  // its mark: only the mark
  };
  for (const Case& c : cases) {
    SelectionRig rig(kText);
    rig.view.set.setRanges({{2, 2}});
    const POINT p = rig.at(c.click);
    EXPECT_EQ(rig.press(VIEW_CTRL, p.x, p.y), S_OK);
    rig.release(p.x, p.y);
    EXPECT_EQ(rig.ranges(), (Ranges{c.selected})) << c.click;
  }
}

TEST(TextSelectionTool, ShiftClickExtendsToThePointAndThroughALinesLastCharacter) {
  struct Case {
    POINT point;
    Ranges after;
  } cases[] = {
      {POINT{92, 5}, {{2, 9}}},
      {POINT{395, 5}, {{2, 36}}},  // right of the line's last character
  };
  for (const Case& c : cases) {
    SelectionRig rig(kText);
    rig.view.set.setRanges({{2, 2}});
    rig.press(VIEW_SHIFT, c.point.x, c.point.y);
    rig.release(c.point.x, c.point.y);
    EXPECT_EQ(rig.ranges(), c.after) << c.point.x;
  }
}

TEST(TextSelectionTool, CtrlDragAddsARangeAndDropsTheRangesItReaches) {
  SelectionRig rig(kText);
  rig.view.set.setRanges({{0, 3}});
  POINT from = rig.at(10), to = rig.at(14);
  rig.press(VIEW_CTRL, from.x, from.y);
  rig.move(to.x, to.y);
  rig.release(to.x, to.y);
  EXPECT_EQ(rig.ranges(), (Ranges{{0, 3}, {10, 14}}));
  from = rig.at(2);
  to = rig.at(12);
  rig.press(VIEW_CTRL, from.x, from.y);
  rig.move(to.x, to.y);
  rig.release(to.x, to.y);
  EXPECT_EQ(rig.ranges(), (Ranges{{0, 12}}));
}

TEST(TextSelectionTool, ADoubleClickSelectsTheWordAndItsPressIsIgnored) {
  SelectionRig rig(kText);
  const POINT p = rig.at(7);
  rig.press(0, p.x, p.y);
  rig.release(p.x, p.y);
  rig.view.set.setRanges({{7, 7}});
  EXPECT_EQ(rig.press(64, p.x, p.y), S_OK);
  EXPECT_EQ(rig.host.capture, VARIANT_FALSE);
  EXPECT_EQ(rig.ranges(), (Ranges{{7, 7}}));
  EXPECT_EQ(rig.mouse(261, 8, p.x, p.y), S_OK);
  EXPECT_EQ(rig.ranges(), (Ranges{{6, 11}}));
  rig.release(p.x, p.y);
}

TEST(TextSelectionTool, CtrlRightPressRefusesWhatCannotBeMoved) {
  struct Case {
    Ranges selection;
    LONG press;
    const char16_t* message;
  } cases[] = {
      {{{2, 2}}, 20, u"Make a selection first."},
      {{{2, 8}}, 5, u"This is not a valid selection."},
      {{{2, 4}, {6, 8}}, 20, u"This is not a valid selection."},
  };
  for (const Case& c : cases) {
    SelectionRig rig(kText);
    rig.view.set.setRanges(c.selection);
    const POINT p = rig.at(c.press);
    rig.mouse(0x10101, 16 | VIEW_CTRL, p.x, p.y);
    ASSERT_EQ(rig.shell.boxes.size(), 1u) << c.press;
    EXPECT_EQ(rig.shell.boxes[0].text, c.message);
    EXPECT_EQ(rig.shell.boxes[0].caption, u"");
    EXPECT_EQ(rig.shell.boxes[0].flags, 48u);
    EXPECT_EQ(rig.view.story.text, kText);
    EXPECT_TRUE(rig.steps().empty());
    rig.mouse(0x10102, VIEW_CTRL, p.x, p.y);
  }
}

TEST(TextSelectionTool, CtrlRightPressMovesTheSelectionAsOneStep) {
  SelectionRig rig(kText);
  rig.view.set.setRanges({{0, 6}});  // "alpha "
  const POINT p = rig.at(17);
  rig.mouse(0x10101, 16 | VIEW_CTRL, p.x, p.y);
  rig.mouse(0x10102, VIEW_CTRL, p.x, p.y);
  EXPECT_EQ(rig.view.story.text, u"beta gamma\ralpha delta epsilon\rzeta\r");
  EXPECT_EQ(rig.steps(), std::vector<std::u16string>{u"移动"});
  EXPECT_TRUE(rig.shell.boxes.empty());
}

TEST(TextSelectionTool, RightClickMovesTheCaretOutsideTheSelectionAndPassesTheRelease) {
  struct Case {
    LONG press;
    Ranges after;
  } cases[] = {
      {20, {{20, 20}}},  // outside: the caret moves
      {4, {{2, 8}}},     // inside: the selection stays
  };
  for (const Case& c : cases) {
    SelectionRig rig(kText);
    rig.view.set.setRanges({{2, 8}});
    hitInsideSelection(rig);
    Witness witness;
    rig.control->AddHandler(&witness);
    const POINT p = rig.at(c.press);
    rig.mouse(0x10101, 16, p.x, p.y);
    rig.mouse(0x10102, 0, p.x, p.y);
    EXPECT_EQ(rig.ranges(), c.after) << c.press;
    EXPECT_NE(std::find(witness.seen.begin(), witness.seen.end(), 0x10102u), witness.seen.end()) << c.press;
    rig.control->RemoveHandler(&witness);
  }
}

// Drags the selection [2, 8) from a press inside it; the drag loop drops
// with effect, first dropping at 31 when drop is set.
struct DragCase {
  DWORD effect;
  bool drop;
  std::u16string text;
  std::vector<std::u16string> steps;
};

TEST(TextSelectionTool, DraggingTheSelectionCopiesOrMovesAsOneStep) {
  const DragCase cases[] = {
      {DROPEFFECT_COPY, true, u"alpha beta gamma\rdelta epsilon\rpha bezeta\r", {u"复制"}},
      {DROPEFFECT_MOVE, true, u"alta gamma\rdelta epsilon\rpha bezeta\r", {u"移动"}},
  };
  for (const DragCase& c : cases) {
    SelectionRig rig(kText);
    rig.view.set.setRanges({{2, 8}});
    hitInsideSelection(rig);
    rig.host.dragLoop = [&](IDataObject* data, IDropSource* source, DWORD* effect) {
      EXPECT_EQ(source->QueryContinueDrag(FALSE, MK_LBUTTON), S_OK);
      EXPECT_EQ(source->GiveFeedback(c.effect), DRAGDROP_S_USEDEFAULTCURSORS);
      if (c.drop) {
        EXPECT_EQ(rig.view.selection.Drop(31, TRUE, data), S_OK);
      }
      *effect = c.effect;
      return DRAGDROP_S_DROP;
    };
    const POINT p = rig.at(4);
    rig.press(0, p.x, p.y);
    EXPECT_EQ(rig.mouse(266, 8, p.x, p.y), S_OK);  // the shell may start its drag
    EXPECT_EQ(rig.mouse(262, 8, p.x, p.y), S_OK);
    EXPECT_EQ(rig.host.dragLoops, 1);
    EXPECT_EQ(rig.host.allowedEffects, DROPEFFECT_COPY | DROPEFFECT_MOVE);
    EXPECT_EQ(rig.view.story.text, c.text);
    EXPECT_EQ(rig.steps(), c.steps);
    EXPECT_EQ(rig.view.tool.depth, 0);
  }
}

TEST(TextSelectionTool, ADragWithoutDropRecordsNothingAndPutsTheCaretAtThePointer) {
  SelectionRig rig(kText);
  rig.view.set.setRanges({{2, 8}});
  hitInsideSelection(rig);
  const POINT end = rig.at(20);
  rig.host.cursorX = end.x;
  rig.host.cursorY = end.y;
  rig.host.dragLoop = [](IDataObject*, IDropSource*, DWORD* effect) {
    *effect = 0;
    return DRAGDROP_S_CANCEL;
  };
  const POINT p = rig.at(4);
  rig.press(0, p.x, p.y);
  EXPECT_EQ(rig.mouse(262, 8, p.x, p.y), S_OK);
  EXPECT_TRUE(rig.steps().empty());
  EXPECT_EQ(rig.view.tool.cancelled, 1);
  EXPECT_EQ(rig.ranges(), (Ranges{{20, 20}}));
  EXPECT_EQ(rig.view.story.text, kText);
}

TEST(TextSelectionTool, OnlyAPressInsideTheSelectionLetsTheShellStartADrag) {
  SelectionRig rig(kText);
  const POINT p = rig.at(4);
  rig.press(0, p.x, p.y);
  EXPECT_EQ(rig.mouse(266, 8, p.x, p.y), 1);
  EXPECT_EQ(rig.mouse(0x1010A, 16, p.x, p.y), 1);
  rig.release(p.x, p.y);
}

TEST(TextSelectionTool, TheAutoScrollTickScrollsTowardsThePointer) {
  SelectionRig rig(kText);
  const POINT p = rig.at(2);
  rig.press(0, p.x, p.y);
  // 200 units below the visible rectangle (0, 0, 400, 300).
  EXPECT_EQ(rig.control->OnMessage(792, 10, 500), 0x20001);
  ASSERT_EQ(rig.view.geometry.scrolls.size(), 1u);
  EXPECT_EQ(rig.view.geometry.scrolls[0], (std::pair<LONG, LONG>{-1, 200}));
  rig.release(p.x, p.y);
}

TEST(DropSource, FollowsTheButtonThatStartedTheDragAndEscape) {
  struct Case {
    BOOL escape;
    DWORD keys;
    DWORD button;
    HRESULT expected;
  } cases[] = {
      {TRUE, MK_LBUTTON, kDragLeftButton, DRAGDROP_S_CANCEL},
      {TRUE, MK_LBUTTON | 8, kDragLeftButton, S_OK},       // Ctrl held
      {TRUE, MK_LBUTTON | 0x20, kDragLeftButton, S_OK},    // Alt held
      {FALSE, MK_LBUTTON, kDragLeftButton, S_OK},
      {FALSE, 0, kDragLeftButton, DRAGDROP_S_DROP},
      {FALSE, MK_RBUTTON, kDragRightButton, S_OK},          // a right drag goes on
      {FALSE, MK_LBUTTON, kDragRightButton, DRAGDROP_S_DROP},
      {FALSE, 0, kDragRightButton, DRAGDROP_S_DROP},
  };
  const std::size_t live = vynuiLiveObjects();
  for (const Case& c : cases) {
    auto* source = new DropSource(c.button);
    EXPECT_EQ(source->QueryContinueDrag(c.escape, c.keys), c.expected) << c.keys << " " << c.button;
    EXPECT_EQ(source->GiveFeedback(DROPEFFECT_MOVE), DRAGDROP_S_USEDEFAULTCURSORS);
    EXPECT_EQ(static_cast<ULONG>(DRAGDROP_S_CANCEL), 0x40101u);
    source->Release();
  }
  EXPECT_EQ(vynuiLiveObjects(), live);
}

}  // namespace
