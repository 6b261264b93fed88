// Math and trigonometry, RAND and RANDBETWEEN.

#include <cmath>
#include <set>
#include <thread>

#include "sheet/functions/tests/function_fixture.h"

namespace nyxfuncs::testing {
namespace {

constexpr LONG kAbs = 18, kAcos = 19, kAtan2 = 26, kCeiling = 29, kDegrees = 45, kDiv = 46, kEven = 48, kExp = 50,
               kFact = 51, kFloor = 54, kInt = 61, kLn = 77, kLog = 79, kLog10 = 80, kMod = 90, kOdd = 98,
               kPower = 7, kRand = 103, kRandBetween = 104, kRadians = 106, kRound = 110, kSign = 116,
               kSqrt = 120, kSqrtPi = 121, kTrunc = 137, kSin = 117, kTan = 129;
constexpr DWORD kNum = kTokenErrorNum, kDiv0 = kTokenErrorDiv0, kValue = kTokenErrorValue;

TEST_F(FunctionFixture, MathAndTrigonometry) {
  context.Set(0, 0, 1, Str(u"4"));
  CheckCases({
      {kSqrt, {Dbl(-0.0000001)}, 0, kNum},
      {kSqrt, {Cell(9, 9)}, 0},
      {kSqrt, {Str(u"4")}, 2},
      {kSqrt, {Cell(0, 1)}, 2},
      {kSqrt, {Bool(true)}, 1},
      {kSqrt, {Str(u"x")}, 0, kValue},
      {kLn, {Int(1)}, 0},
      {kLn, {Dbl(2.71828182845904)}, 1},
      {kLn, {Int(0)}, 0, kNum},
      {kExp, {Int(1)}, 2.71828182845904},
      {kExp, {Int(1000)}, 0, kNum},
      {kLog, {Int(1), Int(5)}, 0},
      {kLog, {Int(100)}, 2},
      {kLog, {Int(10), Int(1)}, 0, kDiv0},
      {kLog, {Int(0), Int(10)}, 0, kNum},
      {kLog, {Int(10), Int(0)}, 0, kNum},
      {kLog10, {Int(1000)}, 3},
      {kRadians, {Int(180)}, 3.14159265358979},
      {kDegrees, {Dbl(3.14159265358979)}, 180},
      {kAcos, {Dbl(1.5)}, 0, kNum},
      {kAcos, {Int(-1)}, 3.141592653589793},
      {kPower, {Int(0), Int(0)}, 0, kNum},
      {kPower, {Int(-8), Dbl(1.0 / 3)}, 0, kNum},
      {kPower, {Int(0), Int(-1)}, 0, kDiv0},
      {kPower, {Int(10), Int(400)}, 0, kNum},
      {kPower, {Int(2), Int(10)}, 1024},
      {kMod, {Int(-3), Int(7)}, 4},
      {kMod, {Int(3), Int(-7)}, -4},
      {kMod, {Int(5), Int(0)}, 0, kDiv0},
      {kDiv, {Int(7), Int(2)}, 3.5},
      {kDiv, {Str(u"x"), Int(0)}, 0, kDiv0},
      {kRound, {Dbl(2.5), Int(0)}, 3},
      {kRound, {Dbl(-2.5), Int(0)}, -3},
      {kRound, {Dbl(1234.5678), Int(-2)}, 1200},
      {kRound, {Dbl(1.005), Int(2)}, 1.01},
      {kRound, {Dbl(0.285), Int(2)}, 0.29},
      {kRound, {Dbl(1.23456), Dbl(2.9)}, 1.23},
      {kTrunc, {Dbl(-2.7)}, -2},
      {kTrunc, {Dbl(1.23456), Int(2)}, 1.23},
      {kTrunc, {Int(123), Int(-1)}, 120},
      {kTrunc, {Int(5), Int(400)}, 5},
      {kFloor, {Int(5), Int(0)}, 0, kDiv0},
      {kFloor, {Dbl(-2.5), Int(2)}, 0, kNum},
      {kCeiling, {Dbl(-2.5), Int(2)}, 0, kNum},
      {kFloor, {Dbl(2.5), Int(1)}, 2},
      {kFloor, {Dbl(-2.5), Int(-2)}, -2},
      {kFloor, {Int(0), Int(0)}, 0},
      {kCeiling, {Int(5), Int(0)}, 0},
      {kCeiling, {Dbl(2.5), Int(1)}, 3},
      {kCeiling, {Dbl(-2.5), Int(-2)}, -4},
      {kAtan2, {Int(0), Int(0)}, 0, kDiv0},
      {kAtan2, {Int(1), Int(1)}, 0.7853981633974483},
      {kAtan2, {Int(-1), Int(0)}, 3.141592653589793},
      {kFact, {Int(171)}, 0, kNum},
      {kFact, {Int(-1)}, 0, kNum},
      {kFact, {Int(5)}, 120},
      {kFact, {Dbl(0.5)}, 1},
      {kOdd, {Dbl(-1.5)}, -3},
      {kOdd, {Int(0)}, 1},
      {kOdd, {Int(2)}, 3},
      {kEven, {Dbl(-2.5)}, -4},
      {kEven, {Int(1)}, 2},
      {kEven, {Int(0)}, 0},
      {kSign, {Dbl(-0.0)}, 0},
      {kSign, {Dbl(1e-300)}, 1},
      {kAbs, {Int(-3)}, 3},
      {kInt, {Dbl(-2.5)}, -3},
      {kSqrtPi, {Int(1)}, std::sqrt(3.14159265358979)},
      {kSin, {Dbl(1e19)}, 0, kNum},
      {kTan, {Dbl(1e19)}, 1e19},
  });
  ASSERT_EQ(Run(kFact, {Int(170)}), S_OK);
  EXPECT_TRUE(std::isfinite(Number()));
}

TEST_F(FunctionFixture, RandFollowsTheThreadsGenerator) {
  std::vector<double> draws;
  std::thread fresh([&] {
    for (int i = 0; i < 3; ++i) {
      ExecToken* out = nullptr;
      Args args({});
      if (library->Call(kRand, args.get(), &out, &position, &context) == S_OK && KindOf(out) == kTokenTypeDbl)
        draws.push_back(DblOf(out));
      DestroyExecToken(out);
    }
  });
  fresh.join();
  EXPECT_EQ(draws, (std::vector<double>{41 / 32768.0, 18467 / 32768.0, 6334 / 32768.0}));

  CheckCases({
      {kRandBetween, {Int(1), Int(1)}, 1},
      {kRandBetween, {Int(2), Int(1)}, 0, kNum},
      {kRandBetween, {Dbl(2.5), Dbl(2.7)}, 0, kNum},
  });
  std::set<double> seen;
  for (int i = 0; i < 1000; ++i) {
    ASSERT_EQ(Run(kRandBetween, {Int(1), Int(2)}), S_OK);
    seen.insert(Number());
  }
  EXPECT_EQ(seen, (std::set<double>{1, 2}));
}

}  // namespace
}  // namespace nyxfuncs::testing
