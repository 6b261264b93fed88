#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "nyxalgo.h"

namespace {

const double kInf = std::numeric_limits<double>::infinity();

double call(double (*f)(const double*, const double*), double a, double b) { return f(&a, &b); }
int call(BYTE (*f)(const double*, const double*), double a, double b) { return f(&a, &b); }
double call(double (*f)(const double*), double a) { return f(&a); }

}  // namespace

TEST(TolerantDoubleTest, ComparisonsUseTheFirstOperandsTolerance) {
  struct Case {
    BYTE (*f)(const double*, const double*);
    double a, b;
    int expected;
    const char* what;
  };
  const Case cases[] = {
      {dbl_eq, 1, 1 + std::ldexp(1.0, -52), 1, "eq within EPS"},
      {dbl_eq, 0, 1e-300, 0, "zero first operand has no tolerance"},
      {dbl_eq, 1e-300, 0, 0, "tiny first operand"},
      {dbl_eq, 1e16, 1e16 + 4, 1, "large operands"},
      {dbl_eq, std::nan(""), 1, 1, "unordered counts as equal"},
      {dbl_ne, 1, 1.0000001, 1, "ne"},
      {dbl_lt, 1, 1 + std::ldexp(1.0, -52), 0, "lt within EPS"},
      {dbl_lt, 1, 2, 1, "lt"},
      {dbl_le, 1 + std::ldexp(1.0, -52), 1, 1, "le within EPS"},
      {dbl_le, 2, 1, 0, "le"},
      {dbl_gt, 2, 1, 1, "gt"},
      {dbl_gt, 1 + std::ldexp(1.0, -52), 1, 0, "gt within EPS"},
      {dbl_ge, 1, 1 + std::ldexp(1.0, -52), 1, "ge within EPS"},
      {dbl_ge, 1, 2, 0, "ge"},
  };
  for (const Case& c : cases) EXPECT_EQ(call(c.f, c.a, c.b), c.expected) << c.what;
}

TEST(TolerantDoubleTest, ArithmeticTable) {
  struct Case {
    double (*f)(const double*, const double*);
    double a, b, expected;
    const char* what;
  };
  const Case cases[] = {
      {dbl_add, 0.1 + 0.2, -0.3, 0.0, "add cancels"},
      {dbl_add, 1, 2, 3, "add"},
      {dbl_sub, 0.3, 0.1 + 0.2, 0.0, "sub cancels"},
      {dbl_sub, 5, 3, 2, "sub"},
      {dbl_mul, 3, 4, 12, "mul"},
      {dbl_div, 1, 0, kInf, "div by zero"},
      {dbl_div, 6, 3, 2, "div"},
      {dbl_mod, 5, -3, 2, "mod takes the dividend's sign"},
      {dbl_mod, -5, 3, -2, "mod negative dividend"},
      {dbl_mod, -7, 2, -1, "mod -7 2"},
      {dbl_mod2, 5, -3, -1, "mod2 takes the divisor's sign"},
      {dbl_mod2, -5, 3, 1, "mod2 -5 3"},
      {dbl_mod2, -7, 2, 1, "mod2 -7 2"},
      {dbl_mod, 0.3, 0.1, 0.0, "mod within EPS"},
      {dbl_mod2, 0.3, 0.1, 0.0, "mod2 within EPS"},
      {dbl_mod2, 7.5, 2, 1.5, "mod2 fraction"},
  };
  for (const Case& c : cases) {
    double got = call(c.f, c.a, c.b);
    EXPECT_EQ(got, c.expected) << c.what;
    if (c.expected == 0) {
      EXPECT_FALSE(std::signbit(got)) << c.what;
    }
  }
}

TEST(TolerantDoubleTest, NaNResultsCarryTheirBits) {
  struct Case {
    double (*f)(const double*, const double*);
    double a, b;
    std::uint64_t bits;
  };
  const Case cases[] = {
      {dbl_div, 1, kInf, 0x7FF8000000000000ull},
      {dbl_div, -1, kInf, 0xFFF8000000000000ull},
      {dbl_mod, 7, 0, 0xFFF8000000000000ull},
      {dbl_mod2, 7, 0, 0xFFF8000000000000ull},
  };
  for (const Case& c : cases) EXPECT_EQ(std::bit_cast<std::uint64_t>(call(c.f, c.a, c.b)), c.bits);
}

TEST(TolerantDoubleTest, FloorCeilAndRound) {
  struct Case {
    double (*f)(const double*);
    double x, expected;
  };
  const Case cases[] = {
      {dbl_floor, 2.9999999999999996, 3}, {dbl_floor, -0.5, -1}, {dbl_floor, 2.5, 2},     {dbl_floor, -3, -3},
      {dbl_ceil, 3.0000000000000004, 3},  {dbl_ceil, 0.25, 1},   {dbl_ceil, -0.5, 0},     {dbl_ceil, 3, 3},
  };
  for (const Case& c : cases) EXPECT_EQ(call(c.f, c.x), c.expected) << c.x;

  struct RoundCase {
    double x;
    int digits;
    double expected;
  };
  const RoundCase rounds[] = {
      {2.5, 0, 3},           {-2.5, 0, -3},          {1234.5678, -2, 1200}, {-1234.5678, -2, -1200},
      {1e17, 2, 1e17},       {-1e17, 2, -1e17},      {5, -309, 0},          {-1e10, 300, -1e10},
      {1e10, 300, 1e10},     {1.25, 1, 1.3},         {0, 3, 0},             {0.125, 2, 0.13},
      {-0.125, 2, -0.13},    {123456.789, 1, 123456.8}, {1.005, 2, 1.01},      {0.285, 2, 0.29},
  };
  for (const RoundCase& c : rounds) {
    EXPECT_EQ(dbl_round(&c.x, c.digits), c.expected) << c.x << " " << c.digits;
    double negated = -c.x;
    EXPECT_EQ(dbl_round(&negated, c.digits), -c.expected) << "symmetry " << c.x;
  }
  double inf = kInf, nan = std::nan("");
  EXPECT_EQ(dbl_round(&inf, -3), kInf);
  EXPECT_TRUE(std::isnan(dbl_round(&nan, 2)));
}

TEST(TolerantDoubleTest, TrigonometryAboveTheLimit) {
  double big = 1e19;
  EXPECT_EQ(std::bit_cast<std::uint64_t>(dbl_sin(&big)), 0x7FFFFFFFFFFFFFFFull);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(dbl_cos(&big)), 0x7FFFFFFFFFFFFFFFull);
  EXPECT_EQ(dbl_tan(&big), 1e19);
  double limit = 9223372036854775808.0;
  EXPECT_FALSE(std::isnan(dbl_sin(&limit)));
  double x = 0.5;
  EXPECT_DOUBLE_EQ(dbl_sin(&x), std::sin(0.5));
  EXPECT_DOUBLE_EQ(dbl_cos(&x), std::cos(0.5));
  EXPECT_DOUBLE_EQ(dbl_tan(&x), std::tan(0.5));
}

TEST(TolerantDoubleTest, RandomValuesAreFifteenBitFractions) {
  int distinct[32768] = {};
  for (int i = 0; i < 100000; ++i) {
    double r = dbl_rand();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
    double scaled = r * 32768;
    ASSERT_EQ(scaled, std::floor(scaled));
    distinct[static_cast<int>(scaled)] = 1;
  }
  int seen = 0;
  for (int v : distinct) seen += v;
  EXPECT_GT(seen, 30000);  // the draws spread over the whole range
}
