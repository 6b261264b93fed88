// The view drop target and its tracker: caret and capture during a drag,
// the copy-or-move rule, data that cannot be pasted, drops refused inside
// the dragged selection, the auto-scroll near an edge, the insertion line
// and the drag popup menu of a right-button drop.

#include <gtest/gtest.h>

#include "graphics/qgdi.h"
#include "platform/user/clipboard.h"
#include "platform/user/data_object.h"
#include "writer/ui/selection_tools/tests/selection_rig.h"
#include "writer/ui/selection_tools/view_drop_target.h"

using namespace selection_test;
using platform::ComPtr;

namespace {

const std::u16string kText = u"alpha beta gamma\rdelta epsilon\rzeta\r";

// A data object with one format; text data names what a drop inserts.
ComPtr<IDataObject> dataWith(UINT format, const std::u16string& text = u"XY") {
  ComPtr<IDataObject> data;
  platform::createDataObject({{format, std::vector<BYTE>{'x', 0}}}, data.put());
  draggedTexts()[data.get()] = text;
  return data;
}

struct DropRig : SelectionRig {
  DropRig() : SelectionRig(kText) {
    tracker = new ViewDropTracker(&view);
    tracker->setClock([this] { return now; });
    EXPECT_EQ(CreateViewDropTarget(control, tracker, &target), S_OK);
  }
  ~DropRig() {
    target->Release();
    tracker->Release();
  }
  // A client point on a position (the geometry maps pixels one to one).
  POINTL point(LONG position) const {
    const POINT p = at(position);
    return POINTL{p.x, p.y};
  }
  ViewDropTracker* tracker = nullptr;
  ViewDropTarget* target = nullptr;
  DWORD now = 10000;
};

TEST(ViewDropTarget, ADragOverTheViewAndOutAgainLeavesTheCaretVisibleAndTheCaptureReleased) {
  DropRig rig;
  auto data = dataWith(CF_UNICODETEXT);
  DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
  EXPECT_EQ(rig.target->DragEnter(data.get(), 0, rig.point(3), &effect), S_OK);
  EXPECT_EQ(rig.host.caretVisible, VARIANT_FALSE);
  EXPECT_EQ(rig.host.capture, VARIANT_TRUE);
  effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
  EXPECT_EQ(rig.target->DragOver(0, rig.point(5), &effect), S_OK);
  EXPECT_EQ(effect, DROPEFFECT_MOVE);
  EXPECT_TRUE(rig.tracker->shown());
  EXPECT_EQ(rig.target->DragLeave(), S_OK);
  EXPECT_EQ(rig.host.caretVisible, VARIANT_TRUE);
  EXPECT_EQ(rig.host.capture, VARIANT_FALSE);
  EXPECT_FALSE(rig.tracker->shown());
  EXPECT_EQ(rig.host.caretChanges, (std::vector<VARIANT_BOOL>{VARIANT_FALSE, VARIANT_TRUE}));
  EXPECT_EQ(rig.view.story.text, kText);
}

TEST(ViewDropTarget, WithoutATrackerEveryDragAnswersNoEffect) {
  SelectionRig rig(kText);
  ViewDropTarget* target = nullptr;
  EXPECT_EQ(CreateViewDropTarget(rig.control, nullptr, &target), E_INVALIDARG);
  ASSERT_NE(target, nullptr);
  auto data = dataWith(CF_UNICODETEXT);
  DWORD effect = 3;
  EXPECT_EQ(target->DragEnter(data.get(), 0, POINTL{5, 5}, &effect), S_OK);
  EXPECT_EQ(effect, 0u);
  effect = 3;
  EXPECT_EQ(target->DragOver(8, POINTL{5, 5}, &effect), S_OK);
  EXPECT_EQ(effect, 0u);
  effect = 3;
  EXPECT_EQ(target->Drop(data.get(), 0, POINTL{5, 5}, &effect), S_OK);
  EXPECT_EQ(effect, 0u);
  EXPECT_EQ(target->handler()->OnPaint(0, 0), 0x20001);
  EXPECT_EQ(rig.host.capture, VARIANT_FALSE);
  EXPECT_EQ(rig.view.story.text, kText);
  target->Release();
}

TEST(ViewDropTracker, CtrlCopiesAndNoCtrlMovesWithinWhatTheSourceAllows) {
  struct Case {
    DWORD keys;
    DWORD offered;
    UINT format;
    DWORD afterEnter;
    DWORD afterOver;
  } cases[] = {
      {8, 3, CF_UNICODETEXT, 1, 1},
      {0, 3, CF_UNICODETEXT, 2, 2},
      {0, 1, CF_UNICODETEXT, 0, 0},  // only copying allowed, no Ctrl
      {8, 1, CF_UNICODETEXT, 1, 1},
      {0, 0x80000003, CF_TEXT, 0x80000002, 0x80000002},
      {8, 0x80000003, 2, 0x80000000, 0x80000000},  // a bitmap cannot be pasted
      {0, 3, 2, 0, 0},
  };
  for (const Case& c : cases) {
    DropRig rig;
    auto data = dataWith(c.format);
    DWORD effect = c.offered;
    rig.tracker->DragEnter(data.get(), c.keys, 20, 5, &effect);
    EXPECT_EQ(effect, c.afterEnter) << c.keys << " " << c.offered << " " << c.format;
    effect = c.offered;
    rig.tracker->DragOver(c.keys, 30, 5, &effect);
    EXPECT_EQ(effect, c.afterOver) << c.keys << " " << c.offered << " " << c.format;
    rig.tracker->DragLeave();
  }
}

TEST(ViewDropTracker, DroppingInsideTheDraggedSelectionFailsAndKeepsOnlyTheScrollBit) {
  struct Case {
    LONG at;
    DWORD effect;
    std::u16string text;
  } cases[] = {
      {4, 0x80000000, kText},
      {20, 0x80000002, u"alpha beta gamma\rdelXYta epsilon\rzeta\r"},
  };
  for (const Case& c : cases) {
    DropRig rig;
    rig.view.set.setRanges({{2, 8}});
    auto data = dataWith(CF_UNICODETEXT);
    ASSERT_EQ(rig.view.selection.BeginDrag(data.get()), S_OK);
    draggedTexts()[data.get()] = u"XY";
    const POINTL p = rig.point(c.at);
    DWORD effect = 0x80000003;
    rig.target->DragEnter(data.get(), MK_LBUTTON, p, &effect);
    effect = 0x80000003;
    EXPECT_EQ(rig.target->Drop(data.get(), 0, p, &effect), S_OK);
    EXPECT_EQ(effect, c.effect) << c.at;
    EXPECT_EQ(rig.view.story.text, c.text) << c.at;
    EXPECT_EQ(rig.host.caretVisible, VARIANT_TRUE);
  }
}

TEST(ViewDropTracker, TheAutoScrollIntervalShortensTowardsTheEdge) {
  struct Case {
    LONG distance;
    DWORD interval;
  } cases[] = {{237, 249}, {10, 100}, {474, 498}, {-5, 100}, {0, 100}, {100, 105}};
  for (const Case& c : cases) EXPECT_EQ(AutoScrollInterval(c.distance), c.interval) << c.distance;
}

TEST(ViewDropTracker, RestingNearTheTopScrollsUpOncePerIntervalAfter300Ms) {
  // The window outlives the tracker, which holds it.
  ScriptObject window;
  std::vector<std::vector<LONG>> scrolls;
  DropRig rig;
  window.method(u"SmallScroll", [&](const ScriptObject::Args& a) {
    scrolls.push_back({argLong(a, 0), argLong(a, 1), argLong(a, 2), argLong(a, 3)});
    return S_OK;
  });
  rig.view.automationView.objectProperty(u"Window", [&] { return static_cast<IDispatch*>(&window); });
  rig.view.geometry.client = QViewRect{0, 0, 4000, 3000};
  rig.host.cursorX = 2000;
  rig.host.cursorY = 237;  // 237 units below the top edge
  auto data = dataWith(CF_UNICODETEXT);
  DWORD effect = 3;
  rig.now = 1000;
  rig.tracker->DragEnter(data.get(), 0, 20, 5, &effect);  // binds the scrolling
  // The first check starts the hover; checks then run every 249 ms and
  // the pointer must rest more than 299 ms.
  const struct {
    DWORD at;
    size_t scrolls;
  } steps[] = {{1100, 0}, {1249, 0}, {1349, 0}, {1500, 0}, {1598, 1}, {1700, 1}, {1847, 2}};
  for (const auto& step : steps) {
    rig.now = step.at;
    effect = 3;
    rig.tracker->DragOver(0, 20, 5, &effect);
    EXPECT_EQ(scrolls.size(), step.scrolls) << step.at;
  }
  EXPECT_EQ(rig.tracker->scrollInterval(), 249u);
  ASSERT_FALSE(scrolls.empty());
  EXPECT_EQ(scrolls[0], (std::vector<LONG>{0, 1, 0, 0}));  // up
  // Away from every edge nothing scrolls and the hover starts again.
  rig.host.cursorY = 1500;
  rig.now = 3000;
  rig.tracker->DragOver(0, 20, 5, &effect);
  rig.now = 4000;
  rig.tracker->DragOver(0, 20, 5, &effect);
  EXPECT_EQ(scrolls.size(), 2u);
  rig.tracker->DragLeave();
}

TEST(ViewDropTracker, TheInsertionLineFollowsTheCharacterUnderThePointer) {
  DropRig rig;
  rig.view.geometry.scale = 2;  // two document units a pixel
  auto data = dataWith(CF_UNICODETEXT);
  DWORD effect = 3;
  rig.tracker->DragEnter(data.get(), 0, 25, 3, &effect);  // document (50, 6): position 5
  EXPECT_EQ(rig.tracker->lineStart().x, 50);
  EXPECT_EQ(rig.tracker->lineStart().y, 16);
  EXPECT_EQ(rig.tracker->lineEnd().y, 36);
  const QViewRect rect = rig.tracker->feedbackRect();
  EXPECT_EQ(rect.width, 4);  // two pixels wide
  EXPECT_EQ(rect.height, 20);
  rig.tracker->DragLeave();
  EXPECT_EQ(rig.tracker->feedbackRect().width, 0);
}

TEST(ViewDropTarget, PaintingDuringADragDrawsTheInsertionLine) {
  DropRig rig;
  auto data = dataWith(CF_UNICODETEXT);
  DWORD effect = 3;
  rig.target->DragEnter(data.get(), 0, rig.point(1), &effect);  // the line at x 10, y 16 to 36
  QGpObject* graphics = nullptr;
  ASSERT_EQ(rig.view.geometry.BeginPaint(nullptr, 0, &graphics), S_OK);
  auto opaque = [&rig] {
    int count = 0;
    for (INT y = 14; y < 40; ++y)
      for (INT x = 8; x < 13; ++x) count += (rig.view.geometry.pixel(x, y) >> 24) == 0xFF;
    return count;
  };
  EXPECT_EQ(opaque(), 0);
  EXPECT_EQ(rig.target->handler()->OnPaint(reinterpret_cast<ULONG_PTR>(graphics), 0), S_OK);
  EXPECT_GT(opaque(), 10);
  EXPECT_EQ((rig.view.geometry.pixel(30, 25) >> 24), 0u);  // nothing beside the line
  QGpRelease(graphics);
  rig.view.geometry.EndPaint(graphics);
  rig.target->DragLeave();
}

TEST(ViewDropTracker, ARightButtonDropShowsTheDragPopupMenuFirst) {
  DropRig rig;
  std::vector<std::u16string> order;
  ScriptObject bar, bars;
  bar.method(u"ShowPopup", [&](const ScriptObject::Args& a) {
    order.push_back(u"popup");
    EXPECT_EQ(a.size(), 2u);
    return S_OK;
  });
  std::vector<std::u16string> asked;
  bars.members[u"Item"] = [&](const ScriptObject::Args& a, VARIANT* out) {
    asked.push_back(a[0].vt == VT_BSTR ? a[0].bstrVal : u"");
    out->vt = VT_DISPATCH;
    out->pdispVal = &bar;
    bar.AddRef();
    return S_OK;
  };
  ModelWindow mainForm;
  mainForm.commandBars = &bars;
  rig.shell.mainForm = &mainForm;
  auto data = dataWith(CF_UNICODETEXT);
  DWORD effect = 3;
  rig.tracker->DragEnter(data.get(), MK_RBUTTON, 200, 5, &effect);
  effect = 3;
  rig.tracker->Drop(data.get(), 0, 200, 5, &effect);
  order.push_back(rig.view.selection.drops.empty() ? u"none" : u"drop");
  EXPECT_EQ(asked, std::vector<std::u16string>{u"Drag Popup Menu"});
  EXPECT_EQ(order, (std::vector<std::u16string>{u"popup", u"drop"}));
  EXPECT_EQ(effect, DROPEFFECT_MOVE);
}

TEST(ViewDropTarget, TheConnectedViewRegistersItsDropTargetAndDropsIt) {
  SelectionRig rig(kText);
  EXPECT_EQ(ConnectViewDropTarget(&rig.view, rig.control, &rig.host), S_OK);
  ASSERT_NE(rig.host.dropTarget, nullptr);
  auto data = dataWith(CF_UNICODETEXT, u"new ");
  DWORD effect = DROPEFFECT_COPY;
  const POINT p = rig.at(6);
  rig.host.dropTarget->DragEnter(data.get(), 8, POINTL{p.x, p.y}, &effect);
  effect = DROPEFFECT_COPY;
  rig.host.dropTarget->Drop(data.get(), 8, POINTL{p.x, p.y}, &effect);
  EXPECT_EQ(effect, DROPEFFECT_COPY);
  EXPECT_EQ(rig.view.story.text, u"alpha new beta gamma\rdelta epsilon\rzeta\r");
  EXPECT_EQ(DisconnectViewDropTarget(&rig.host), S_OK);
  EXPECT_EQ(rig.host.dropTarget, nullptr);
}

}  // namespace
