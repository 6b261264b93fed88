// Dispersion: VAR, VARP, STDEV and STDEVP.

#include <cmath>

#include "sheet/functions/tests/function_fixture.h"

namespace nyxfuncs::testing {
namespace {

constexpr LONG kStDev = 122, kStDevP = 123, kVar = 141, kVarP = 142;
constexpr DWORD kDiv0 = kTokenErrorDiv0, kValue = kTokenErrorValue;

TEST_F(FunctionFixture, Dispersion) {
  context.Set(0, 0, 0, Int(1));  // A1:A3 1, 2, "3"
  context.Set(0, 1, 0, Int(2));
  context.Set(0, 2, 0, Str(u"3"));
  context.Set(0, 3, 0, Str(u"x"));
  CheckCases({
      {kVar, {Int(1), Int(2), Int(3), Int(4)}, 1.6666666666666667},
      {kVarP, {Int(1), Int(2), Int(3), Int(4)}, 1.25},
      {kStDev, {Int(1), Int(2), Int(3), Int(4)}, 1.2909944487358056},
      {kStDevP, {Int(1), Int(2), Int(3), Int(4)}, 1.118033988749895},
      {kVar, {Int(5)}, 0, kDiv0},
      {kStDev, {Int(5)}, 0, kDiv0},
      {kVarP, {Int(5)}, 0},
      {kStDevP, {Int(5)}, 0},
      {kVar, {Dbl(0.1), Dbl(0.1), Dbl(0.1), Dbl(0.1), Dbl(0.1)}, 0},
      {kVar, {Area(0, 0, 3, 0)}, 1},  // the text 3 counts, x does not
      {kVar, {Int(100000001), Int(100000002), Int(100000003)}, 1},
      {kVarP, {Matrix(3, 1, {Int(1), Bool(true), Int(3)})}, 1},
      {kVar, {Str(u"x"), Int(1)}, 0, kValue},
      {kVarP, {}, 0, kDiv0},
  });
}

constexpr LONG kLarge = 73, kSmall = 119, kRank = 105, kMode = 91;
constexpr DWORD kNum = kTokenErrorNum, kNa = kTokenErrorNA;

TEST_F(FunctionFixture, OrderStatistics) {
  // A1:A4 1, 2, 2, 3; B1:B3 1, #DIV/0!, 3; C1:C3 "x", 4, 4.
  const LONG column[] = {1, 2, 2, 3};
  for (LONG r = 0; r < 4; ++r) context.Set(0, r, 0, Int(column[r]));
  context.Set(0, 0, 1, Int(1));
  context.Set(0, 1, 1, Err(kDiv0));
  context.Set(0, 2, 1, Int(3));
  context.Set(0, 0, 2, Str(u"x"));
  context.Set(0, 1, 2, Int(4));
  context.Set(0, 2, 2, Int(4));
  auto three = [] { return Matrix(3, 1, {Int(3), Int(1), Int(2)}); };
  CheckCases({
      {kSmall, {three(), Int(1)}, 1},
      {kSmall, {three(), Dbl(3.9)}, 3},
      {kSmall, {three(), Int(4)}, 0, kNum},
      {kSmall, {three(), Dbl(0.5)}, 0, kNum},
      {kLarge, {three(), Int(1)}, 3},
      {kLarge, {three(), Dbl(1.2)}, 2},
      {kLarge, {three(), Dbl(3.5)}, 0, kNum},
      {kLarge, {three(), Dbl(0.5)}, 0, kNum},
      {kLarge, {Area(0, 1, 2, 1), Err(kNa)}, 0, kNa},
      {kLarge, {Area(0, 1, 2, 1), Int(1)}, 0, kDiv0},
      {kSmall, {Area(0, 0, 3, 0), Int(4)}, 3},
      {kRank, {Int(2), Area(0, 0, 3, 0)}, 2},
      {kRank, {Int(2), Area(0, 0, 3, 0), Int(1)}, 2},
      {kRank, {Int(3), Area(0, 0, 3, 0)}, 1},
      {kRank, {Int(1), Area(0, 0, 3, 0), Str(u"TRUE")}, 1},
      {kRank, {Int(5), Area(0, 0, 3, 0)}, 0, kNa},
      {kRank, {Int(3), Area(0, 1, 2, 1)}, 0, kDiv0},
      {kMode, {Int(1), Int(2), Int(2), Int(3), Int(3)}, 2},
      {kMode, {Int(1), Int(2), Int(3)}, 0, kNa},
      {kMode, {Str(u"x")}, 0, kValue},
      {kMode, {Area(0, 2, 2, 2)}, 4},
      {kMode, {Matrix(4, 1, {Int(5), Str(u"a"), Int(6), Int(6)})}, 6},
  });
  // RANK answers an Int token.
  ASSERT_EQ(Run(kRank, {Int(2), Area(0, 0, 3, 0)}), S_OK);
  EXPECT_EQ(Kind(), kTokenTypeInt);
}

constexpr LONG kLinEst = 76;

TEST_F(FunctionFixture, LinEst) {
  // A1:A3 1, 2, 3; B1:B3 2, 4, 6; C1:C4 1, 3, 2, 5; D1:D4 1 to 4; E1:E2 2, 4.
  for (LONG r = 0; r < 3; ++r) {
    context.Set(0, r, 0, Int(r + 1));
    context.Set(0, r, 1, Int(2 * (r + 1)));
  }
  const LONG c[] = {1, 3, 2, 5};
  for (LONG r = 0; r < 4; ++r) {
    context.Set(0, r, 2, Int(c[r]));
    context.Set(0, r, 3, Int(r + 1));
  }
  context.Set(0, 0, 4, Int(2));
  context.Set(0, 1, 4, Int(4));
  context.Set(0, 0, 6, Int(1));  // G1:G2 1, 3
  context.Set(0, 1, 6, Int(3));
  struct Row {
    std::vector<ExecToken*> args;
    std::vector<double> expected;  // row by row; NaN stands for an error cell
    LONG columns;
  };
  const Row rows[] = {
      {{Area(0, 0, 2, 0)}, {1, 0}, 2},
      {{Area(0, 0, 2, 0), Area(0, 1, 2, 1)}, {0.5, 0}, 2},
      {{Area(0, 4, 1, 4), Area(0, 3, 1, 3), Bool(false)}, {2, 0}, 2},
      {{Area(0, 6, 1, 6), Area(0, 3, 1, 3), Bool(false)}, {1.4, 0}, 2},
      {{Int(5)}, {5, 0}, 2},
      {{Area(0, 2, 3, 2), Area(0, 3, 3, 3), Bool(true), Bool(true)},
       {1.1, 0, 0.5196152422706631, 1.4230249470757705, 0.6914285714285715, 1.161895003862225, 4.481481481481482, 2,
        6.050000000000001, 2.7},
       2},
      // Two x variables: y = 2·x1 + 3·x2 + 1 exactly.
      {{Matrix(1, 4, {Int(6), Int(11), Int(10), Int(18)}),
        Matrix(2, 4, {Int(1), Int(1), Int(2), Int(2), Int(3), Int(1), Int(4), Int(3)})},
       {3, 2, 1},
       3},
  };
  for (const Row& row : rows) {
    Args args({});
    for (ExecToken* t : row.args) args.get()->AppendToken(t);
    DestroyExecToken(result);
    result = nullptr;
    ASSERT_EQ(library->Call(kLinEst, args.get(), &result, &position, &context), S_OK);
    ASSERT_EQ(Kind(), kTokenTypeMatrix) << ErrorCode();
    LONG columns = 0, rowCount = 0;
    GetMatrixTokenBound(result, &columns, &rowCount);
    ASSERT_EQ(columns, row.columns);
    ASSERT_EQ(static_cast<std::size_t>(columns * rowCount), row.expected.size());
    for (LONG r = 0; r < rowCount; ++r)
      for (LONG col = 0; col < columns; ++col) {
        ExecToken* cell = nullptr;
        GetMatrixTokenElement(result, col, r, &cell);
        double want = row.expected[static_cast<std::size_t>(r * columns + col)];
        if (std::isnan(want)) {
          EXPECT_EQ(KindOf(cell), kTokenTypeError);
          continue;
        }
        ASSERT_EQ(KindOf(cell), kTokenTypeDbl) << r << "," << col;
        EXPECT_NEAR(DblOf(cell), want, 1e-13 * std::fmax(1.0, std::fabs(want))) << r << "," << col;
      }
  }
  // Three y cells against two x cells; an empty y cell.
  ASSERT_EQ(Run(kLinEst, {Area(0, 0, 2, 0), Area(0, 1, 1, 1)}), S_OK);
  EXPECT_EQ(ErrorCode(), kTokenErrorRef);
  ASSERT_EQ(Run(kLinEst, {Area(0, 0, 3, 0)}), S_OK);
  EXPECT_EQ(ErrorCode(), kValue);
}

}  // namespace
}  // namespace nyxfuncs::testing
