// SUBTOTAL.

#include "sheet/functions/tests/function_fixture.h"

namespace nyxfuncs::testing {
namespace {

constexpr LONG kSubtotal = 124;
constexpr DWORD kDiv0 = kTokenErrorDiv0, kValue = kTokenErrorValue, kNa = kTokenErrorNA;

TEST_F(FunctionFixture, Subtotal) {
  // A1:A4 1, 2, (a SUBTOTAL cell holding 100), 4; row 2 (A2) hidden.
  context.Set(0, 0, 0, Int(1));
  context.Set(0, 1, 0, Int(2));
  context.Set(0, 2, 0, Int(100));
  context.Set(0, 3, 0, Int(4));
  context.subtotalCells.insert({0, 2, 0});
  context.hiddenRows.insert({0, 1});
  // B1:B2 texts; C1:C3 1, #N/A, 3; D1 5; E1:E3 the three large numbers.
  context.Set(0, 0, 1, Str(u"a"));
  context.Set(0, 1, 1, Str(u"b"));
  context.Set(0, 0, 2, Int(1));
  context.Set(0, 1, 2, Err(kNa));
  context.Set(0, 2, 2, Int(3));
  context.Set(0, 0, 3, Int(5));
  for (LONG r = 0; r < 3; ++r) context.Set(0, r, 4, Int(100000001 + r));
  CheckCases({
      {kSubtotal, {Int(9), Area(0, 0, 3, 0)}, 7},
      {kSubtotal, {Int(109), Area(0, 0, 3, 0)}, 5},
      {kSubtotal, {Int(9), Cell(2, 0)}, 0},
      {kSubtotal, {Int(1), Area(0, 1, 1, 1)}, 0, kDiv0},
      {kSubtotal, {Int(4), Area(0, 1, 1, 1)}, 0},
      {kSubtotal, {Int(6), Area(0, 1, 1, 1)}, 0},
      {kSubtotal, {Int(2), Area(0, 2, 2, 2)}, 2},
      {kSubtotal, {Int(3), Area(0, 2, 2, 2)}, 3},
      {kSubtotal, {Int(9), Area(0, 2, 2, 2)}, 0, kNa},
      {kSubtotal, {Int(7), Cell(0, 3)}, 0, kDiv0},
      {kSubtotal, {Int(8), Cell(0, 3)}, 0},
      {kSubtotal, {Dbl(9.9999999), Area(0, 4, 2, 4)}, 1},
      {kSubtotal, {Int(10), Area(0, 4, 2, 4)}, 1},
      {kSubtotal, {Int(11), Area(0, 0, 0, 0), Cell(0, 3)}, 4},
      {kSubtotal, {Int(6), Area(0, 2, 2, 2, 0)}, 0, kNa},
      {kSubtotal, {Int(5), Area(0, 0, 3, 0)}, 1},
      {kSubtotal, {Int(4), Area(0, 0, 3, 0)}, 4},
      {kSubtotal, {Int(0), Area(0, 0, 3, 0)}, 0, kValue},
      {kSubtotal, {Int(12), Area(0, 0, 3, 0)}, 0, kValue},
      {kSubtotal, {Int(100), Area(0, 0, 3, 0)}, 0, kValue},
      {kSubtotal, {Int(9), Area(0, 0, 3, 0, 0, 1)}, 0, kValue},
  });
  ASSERT_EQ(RunDirect(kSubtotal, {Int(9), Int(5)}), S_OK);
  EXPECT_EQ(ErrorCode(), kValue);
  // With the sheet's mode flag set, the hidden row is left out for 9 too.
  context.sheetFlag = 1;
  CheckCases({{kSubtotal, {Int(9), Area(0, 0, 3, 0)}, 5}});
}

}  // namespace
}  // namespace nyxfuncs::testing
