// The Selection's movement: extension around the anchor, window and screen
// moves, and the tests of where the selection lies.

#include <gtest/gtest.h>

#include "writer/model/selection/tests/selection_fixture.h"

namespace vyn {
namespace {

using testing::i4;
using testing::none;
using testing::SelectionObject;

using SelectionMovement = SelectionObject;

TEST_F(SelectionMovement, ShiftArrowsExtendFromTheCaret) {
  struct Case {
    bool right;
    LONG start, end;
    VARIANT_BOOL startActive;
  };
  const Case cases[] = {{true, 10, 13, VARIANT_FALSE}, {false, 7, 10, VARIANT_TRUE}};
  for (const Case& c : cases) {
    ASSERT_EQ(sel()->SetRange(10, 10), S_OK);
    LONG moved = 0;
    const HRESULT hr = c.right ? sel()->MoveRight(i4(1), i4(3), i4(1), &moved)
                               : sel()->MoveLeft(i4(1), i4(3), i4(1), &moved);
    EXPECT_EQ(hr, S_OK);
    EXPECT_EQ(start(), c.start);
    EXPECT_EQ(end(), c.end);
    VARIANT_BOOL active = 0;
    sel()->get_StartIsActive(&active);
    EXPECT_EQ(active, c.startActive);
  }
}

TEST_F(SelectionMovement, AMoveAcrossTheAnchorTurnsAroundIt) {
  ASSERT_EQ(sel()->SetRange(10, 10), S_OK);
  ASSERT_EQ(sel()->MoveRight(i4(1), i4(2), i4(1), nullptr), S_OK);  // 10..12, end active
  ASSERT_EQ(sel()->MoveLeft(i4(1), i4(4), i4(1), nullptr), S_OK);
  EXPECT_EQ(start(), 8);
  EXPECT_EQ(end(), 10);
  VARIANT_BOOL active = 0;
  sel()->get_StartIsActive(&active);
  EXPECT_EQ(active, VARIANT_TRUE);
  // Without extension the selection collapses and moves.
  ASSERT_EQ(sel()->MoveRight(i4(1), i4(1), i4(0), nullptr), S_OK);
  EXPECT_EQ(start(), end());
}

TEST_F(SelectionMovement, MovingByNothingReportsNothing) {
  ASSERT_EQ(sel()->SetRange(2, 4), S_OK);
  LONG moved = 7;
  EXPECT_EQ(sel()->MoveLeft(i4(1), i4(0), i4(1), &moved), S_OK);
  EXPECT_EQ(moved, 0);
  EXPECT_EQ(start(), 2);
  EXPECT_EQ(end(), 4);
}

TEST_F(SelectionMovement, WindowMovesGoToTheCorner) {
  ASSERT_EQ(sel()->SetRange(2, 2), S_OK);
  view.hitAnswer = 9;
  LONG moved = 0;
  EXPECT_EQ(sel()->MoveDown(i4(11), i4(5), i4(0), &moved), S_OK);
  ASSERT_FALSE(view.hits.empty());
  EXPECT_EQ(view.hits.back(), (std::pair<LONG, LONG>{310, 420}));
  EXPECT_EQ(moved, 1);
  EXPECT_EQ(start(), 9);
  EXPECT_EQ(end(), 9);
  EXPECT_EQ(sel()->MoveDown(i4(11), i4(1), i4(0), &moved), S_OK);
  EXPECT_EQ(moved, 0);
  EXPECT_EQ(sel()->MoveUp(i4(11), i4(3), i4(0), &moved), S_OK);
  EXPECT_EQ(view.hits.back(), (std::pair<LONG, LONG>{10, 20}));
}

TEST_F(SelectionMovement, ScreenMovesWithoutAPageSizeScrollNothing) {
  ASSERT_EQ(sel()->SetRange(2, 2), S_OK);
  view.scrollPage = 0;
  view.hitAnswer = 8;
  LONG moved = 5;
  EXPECT_EQ(sel()->MoveDown(i4(7), i4(1), i4(0), &moved), S_OK);
  EXPECT_EQ(moved, 0);
  EXPECT_EQ(view.scrollCalls, 0);
  EXPECT_EQ(start(), 8);
  view.scrollPage = 100;
  EXPECT_EQ(sel()->MoveDown(i4(7), i4(2), i4(1), &moved), S_OK);
  EXPECT_EQ(moved, 2);
  EXPECT_EQ(view.scrollPos, 200);
}

TEST_F(SelectionMovement, OtherUnitsDoNotMoveDown) {
  LONG moved = 0;
  EXPECT_EQ(sel()->MoveDown(i4(1), i4(1), i4(0), &moved), E_FAIL);
  EXPECT_EQ(sel()->MoveUp(i4(2), i4(1), i4(0), &moved), E_FAIL);
}

TEST_F(SelectionMovement, SetRangeKeepsTheFirstList) {
  ASSERT_EQ(sel()->SetRange(1, 2), S_OK);
  addList(7, 9);
  ASSERT_EQ(selection->selectionSet()->GetCount(), 2);
  EXPECT_EQ(sel()->SetRange(3, 4), S_OK);
  EXPECT_EQ(selection->selectionSet()->GetCount(), 1);
  EXPECT_EQ(start(), 3);
  EXPECT_EQ(end(), 4);
  EXPECT_EQ(selection->storedMode() >> 16, VYN_SELECTION_FAMILY_TEXT);
}

TEST_F(SelectionMovement, IsEqualAndInRange) {
  ASSERT_EQ(sel()->SetRange(1, 2), S_OK);
  Range* same = nullptr;
  ASSERT_EQ(CreateApiRange(&parent, &app, &doc, 1, 2, &same), S_OK);
  VARIANT_BOOL result = VARIANT_FALSE;
  EXPECT_EQ(sel()->IsEqual(same, &result), S_OK);
  EXPECT_EQ(result, VARIANT_TRUE);
  ASSERT_EQ(selection->selectionSet()->GetFirst()->AddAt(4, 5, FALSE), S_OK);
  EXPECT_EQ(sel()->IsEqual(same, &result), S_OK);
  EXPECT_EQ(result, VARIANT_FALSE);
  Range* wide = nullptr;
  ASSERT_EQ(CreateApiRange(&parent, &app, &doc, 0, 4, &wide), S_OK);
  EXPECT_EQ(sel()->InRange(wide, &result), S_OK);
  EXPECT_EQ(result, VARIANT_FALSE);  // the piece at 4..5 lies outside
  EXPECT_EQ(sel()->InRange(nullptr, &result), E_INVALIDARG);
  EXPECT_EQ(result, -1);
  same->Release();
  wide->Release();
}

}  // namespace
}  // namespace vyn
