// Counting, averaging and the extremes.

#include <cmath>

#include "sheet/functions/tests/function_fixture.h"

namespace nyxfuncs::testing {
namespace {

constexpr LONG kAverage = 27, kAverageA = 28, kCount = 38, kCountA = 39, kCountBlank = 40, kCountIf = 41,
               kAreas = 22, kPi = 101, kMax = 84, kMaxA = 85, kMin = 87, kMinA = 88;
constexpr DWORD kValue = kTokenErrorValue, kDiv0 = kTokenErrorDiv0, kNa = kTokenErrorNA;

TEST_F(FunctionFixture, AveragesAndCounts) {
  context.Set(0, 0, 0, Bool(true));  // A1:A2 TRUE, 3
  context.Set(0, 1, 0, Int(3));
  context.Set(0, 0, 1, Str(u"a"));  // B1:B2 texts
  context.Set(0, 1, 1, Str(u"b"));
  context.Set(0, 0, 2, Err(kNa));   // C1:C3 #N/A, 1, ""
  context.Set(0, 1, 2, Int(1));
  context.Set(0, 2, 2, Str(u""));
  context.Set(0, 0, 3, Int(-1));    // D1 -1
  ExecToken* union3 = nullptr;
  CreateVectorToken(3, &union3);
  for (LONG i = 0; i < 3; ++i) SetVectorTokenElement(union3, i, Cell(0, i));
  CheckCases({
      {kAverage, {Area(0, 1, 1, 1)}, 0, kDiv0},
      {kAverage, {Bool(true), Int(3)}, 2},
      {kAverage, {Area(0, 0, 1, 0)}, 3},
      {kAverageA, {Area(0, 0, 1, 0)}, 2},
      {kAverageA, {Matrix(3, 1, {Bool(true), Str(u"x"), Int(3)})}, 1.5},
      {kAverage, {Str(u"x")}, 0, kValue},
      {kCount, {Str(u"12")}, 1},
      {kCount, {Str(u"x")}, 0},
      {kCount, {Err(kNa)}, 0},
      {kCount, {Area(0, 2, 2, 2)}, 1},
      {kCountA, {Int(1), Missing()}, 2},
      {kCountA, {Area(0, 0, 2, 2)}, 7},
      {kCountA, {Area(0, 0, 1, 0, 0, 1)}, 1},
      {kCountBlank, {Area(0, 2, 3, 2)}, 2},
      {kCountBlank, {Int(5)}, 0, kValue},
      {kCountIf, {Area(0, 0, 3, 0), Str(u">0")}, 1},
      {kCountIf, {Area(0, 2, 2, 2), Err(kNa)}, 1},
      {kAreas, {union3}, 3},
      {kAreas, {Cell(0, 0)}, 1},
      {kAreas, {Int(5)}, 0, kValue},
      {kMax, {Area(0, 1, 1, 1)}, 0},
      {kMax, {Str(u"5"), Int(3)}, 5},
      {kMaxA, {Cell(0, 0), Cell(0, 3)}, 1},
      {kMaxA, {Area(0, 1, 0, 1), Cell(0, 3)}, 0},
      {kMin, {Matrix(2, 1, {Bool(true), Int(2)})}, 2},
      {kMinA, {Area(0, 0, 1, 0), Cell(0, 3)}, -1},
      {kMin, {Area(0, 0, 2, 2)}, 0, kNa},
  });
  ASSERT_EQ(RunDirect(kCountIf, {Area(0, 2, 2, 2), Area(0, 0, 1, 0)}), S_OK);
  EXPECT_EQ(ErrorCode(), kValue);
  // COUNTIF answers an Int token.
  ASSERT_EQ(Run(kCountIf, {Area(0, 0, 3, 0), Int(3)}), S_OK);
  EXPECT_EQ(Kind(), kTokenTypeInt);
  EXPECT_EQ(Number(), 1);
  // PI is 3.14159265358979, seven units in the last place below pi.
  ASSERT_EQ(Run(kPi, {}), S_OK);
  double pi = 3.141592653589793;
  for (int i = 0; i < 7; ++i) pi = std::nextafter(pi, 0.0);
  EXPECT_EQ(Number(), pi);
}

}  // namespace
}  // namespace nyxfuncs::testing
