// SUM, PRODUCT, SUMIF and SUMPRODUCT.

#include "sheet/functions/tests/function_fixture.h"

namespace nyxfuncs::testing {
namespace {

constexpr LONG kSum = 126, kProduct = 102, kSumIf = 127, kSumProduct = 128;
constexpr DWORD kValue = kTokenErrorValue, kDiv0 = kTokenErrorDiv0, kNa = kTokenErrorNA;

TEST_F(FunctionFixture, SumAndProduct) {
  context.Set(0, 0, 0, Bool(true));
  context.Set(0, 1, 0, Str(u"3"));
  context.Set(0, 2, 0, Int(4));
  context.Set(0, 5, 0, Err(kDiv0));
  CheckCases({
      {kSum, {Bool(true), Str(u"3")}, 4},
      {kSum, {Area(0, 0, 1, 0)}, 0},
      {kSum, {Area(0, 0, 2, 0)}, 4},
      {kSum, {Matrix(3, 1, {Int(1), Bool(true), Str(u"2")})}, 1},
      {kSum, {Int(2), Missing(), Int(3)}, 5},
      {kSum, {Str(u"x")}, 0, kValue},
      {kSum, {Int(1), Area(0, 0, 5, 0)}, 0, kDiv0},
      {kSum, {Dbl(0.1), Dbl(0.2), Dbl(-0.3)}, 0},
      {kProduct, {Int(2), Missing(), Int(3)}, 6},
      {kProduct, {Area(10, 10, 12, 12)}, 0},
      {kProduct, {Area(0, 0, 2, 0), Int(2)}, 8},
      {kProduct, {Matrix(2, 1, {Int(5), Str(u"x")})}, 5},
      {kProduct, {Dbl(1e300), Dbl(1e300)}, 0, kTokenErrorNum},
  });
}

TEST_F(FunctionFixture, SumIf) {
  // Column 0 criteria 1, 2, 3 with partners 10, 20, 30 in column 1.
  for (LONG r = 0; r < 3; ++r) {
    context.Set(0, r, 0, Int(r + 1));
    context.Set(0, r, 1, Int(10 * (r + 1)));
  }
  // Column 3: texts and numbers; column 4 partners.
  context.Set(0, 0, 3, Str(u"x"));
  context.Set(0, 1, 3, Str(u"y"));
  context.Set(0, 2, 3, Int(7));
  context.Set(0, 4, 3, Str(u"5"));
  for (LONG r = 0; r < 5; ++r) context.Set(0, r, 4, Int(1 << r));
  context.Set(0, 4, 5, Bool(true));  // a sum cell TRUE
  context.Set(0, 6, 0, Err(kNa));
  CheckCases({
      {kSumIf, {Area(0, 0, 2, 0), Str(u">1")}, 5},
      {kSumIf, {Area(0, 0, 2, 0), Str(u">1"), Area(0, 1, 2, 1)}, 50},
      {kSumIf, {Area(0, 0, 2, 0), Int(2), Area(0, 1, 0, 1)}, 20},  // reshaped from B1
      {kSumIf, {Area(0, 0, 6, 0), Str(u"=9")}, 0, kNa},               // the error wins though unmatched
      {kSumIf, {Area(0, 3, 4, 3), Str(u"<>x"), Area(0, 4, 4, 4)}, 2 + 16},
      {kSumIf, {Area(0, 3, 4, 3), Int(5), Area(0, 4, 4, 4)}, 16},
      {kSumIf, {Area(0, 3, 4, 3), Str(u">4"), Area(0, 4, 4, 4)}, 4},
      {kSumIf, {Area(4, 3, 4, 3), Int(5), Area(4, 5, 4, 5)}, 1},
      {kSumIf, {Area(0, 0, 2, 0), Cell(1, 0)}, 2},
  });
  ASSERT_EQ(RunDirect(kSumIf, {Area(0, 0, 2, 0), Area(0, 0, 1, 0)}), S_OK);
  EXPECT_EQ(ErrorCode(), kValue);
  // A sum range cut at the sheet's last row: the missing partners are empty.
  context.Set(0, 65535, 7, Int(100));
  context.Set(0, 0, 8, Int(1));
  context.Set(0, 1, 8, Int(1));
  CheckCases({{kSumIf, {Area(0, 8, 1, 8), Int(1), Area(65535, 7, 65535, 7)}, 100}});
}

TEST_F(FunctionFixture, SumProduct) {
  context.Set(0, 0, 0, Int(1));
  context.Set(0, 0, 1, Str(u"t"));
  context.Set(0, 1, 0, Int(3));
  context.Set(0, 1, 1, Int(4));
  context.Set(0, 3, 0, Str(u"t"));
  CheckCases({
      {kSumProduct, {Matrix(2, 1, {Int(1), Int(2)}), Matrix(2, 1, {Int(3), Int(4)})}, 11},
      {kSumProduct, {Area(0, 0, 1, 1), Area(0, 0, 1, 2)}, 0, kValue},
      {kSumProduct, {Area(0, 0, 1, 1), Area(0, 0, 1, 1)}, 1 + 9 + 16},
      {kSumProduct, {Cell(3, 0)}, 0, kValue},
      {kSumProduct, {Int(3), Int(4)}, 12},
      {kSumProduct, {Matrix(2, 1, {Int(1), Err(kDiv0)})}, 0, kDiv0},
  });
}

}  // namespace
}  // namespace nyxfuncs::testing
