// The operators, called by id as the evaluator calls them.

#include "sheet/functions/tests/function_fixture.h"

namespace nyxfuncs::testing {
namespace {

constexpr LONG kMinus = 1, kPercent = 2, kAdd = 3, kSub = 4, kMul = 5, kDiv = 6, kCat = 8, kEql = 9, kLT = 10;
constexpr LONG kRange = 15, kIntersect = 16, kUnion = 17;
constexpr LONG kA9 = 8;  // row of the empty cell A9

TEST_F(FunctionFixture, ArithmeticOperators) {
  const struct {
    LONG id;
    ExecToken* a;
    ExecToken* b;
    double value;
    DWORD error;
  } rows[] = {
      {kAdd, Str(u"12"), Int(1), 13, 0},        {kAdd, Str(u"TRUE"), Int(1), 0, 3},
      {kAdd, Bool(true), Int(1), 2, 0},         {kAdd, Cell(kA9, 0), Int(1), 1, 0},
      {kDiv, Int(5), Int(0), 0, 2},             {kDiv, Int(5), Dbl(-0.0), 0, 2},
      {kMul, Dbl(1E308), Int(10), 0, 6},        {kSub, Dbl(0.3), Dbl(0.3), 0, 0},
      {kAdd, Missing(), Int(4), 4, 0},          {kAdd, Err(7), Err(2), 0, 7},
      {kAdd, Area(0, 1, 1, 2), Int(1), 0, 3},   {kAdd, Area(0, 0, 1, 0, 0, 1), Int(1), 0, 4},
  };
  for (const auto& row : rows) {
    ASSERT_EQ(Run(row.id, {row.a, row.b}), S_OK);
    if (row.error != 0) {
      EXPECT_EQ(ErrorCode(), row.error) << row.id;
    } else {
      EXPECT_EQ(Number(), row.value) << row.id;
    }
  }
  ASSERT_EQ(Run(kPercent, {Int(50)}), S_OK);
  EXPECT_EQ(Number(), 50 * 0.01);
  ASSERT_EQ(Run(kMinus, {Str(u"3")}), S_OK);
  EXPECT_EQ(Number(), -3);
  // 0.1 + 0.2 - 0.3 is exactly 0.
  ASSERT_EQ(Run(kAdd, {Dbl(0.1), Dbl(0.2)}), S_OK);
  double sum = Number();
  ASSERT_EQ(Run(kSub, {Dbl(sum), Dbl(0.3)}), S_OK);
  EXPECT_EQ(Number(), 0.0);
}

TEST_F(FunctionFixture, ComparisonsAndConcatenation) {
  const struct {
    LONG id;
    ExecToken* a;
    ExecToken* b;
    int value;
  } rows[] = {
      {kEql, Cell(kA9, 0), Int(0), 1},        {kEql, Cell(kA9, 0), Str(u""), 1},
      {kEql, Cell(kA9, 0), Bool(false), 1},   {kEql, Cell(kA9, 0), Cell(kA9, 1), 1},
      {kLT, Int(1), Str(u"1"), 1},            {kEql, Int(1), Str(u"1"), 0},
      {kLT, Str(u"z"), Bool(true), 1},        {kEql, Str(u"abc"), Str(u"ABC"), 1},
      {kLT, Cell(kA9, 0), Int(1), 1},         {kLT, Bool(false), Bool(true), 1},
      {12, Int(1), Dbl(1.0000000000000002), 0},
  };
  for (const auto& row : rows) {
    ASSERT_EQ(Run(row.id, {row.a, row.b}), S_OK);
    EXPECT_EQ(Boolean(), row.value) << row.id;
  }
  ASSERT_EQ(Run(kEql, {Area(0, 1, 1, 2), Int(1)}), S_OK);
  EXPECT_EQ(ErrorCode(), kTokenErrorValue);
  ASSERT_EQ(Run(kCat, {Bool(true), Str(u"x")}), S_OK);
  EXPECT_EQ(Text(), u"TRUEx");
  ASSERT_EQ(Run(kCat, {Cell(kA9, 0), Str(u"x")}), S_OK);
  EXPECT_EQ(Text(), u"x");
  ASSERT_EQ(Run(kCat, {Err(7), Str(u"x")}), S_OK);
  EXPECT_EQ(ErrorCode(), kTokenErrorNA);
  ASSERT_EQ(Run(kCat, {Int(12), Dbl(0.5)}), S_OK);
  EXPECT_EQ(Text(), u"120.5");
}

RefBox BoxOfResult(const ExecToken* token) { return ReadRef(token); }

TEST_F(FunctionFixture, ReferenceOperators) {
  ASSERT_EQ(Run(kRange, {Cell(0, 0), Cell(2, 2)}), S_OK);
  ASSERT_EQ(Kind(), kTokenTypeStRef);
  RefBox box = BoxOfResult(result);
  EXPECT_EQ(AreaKindOf(result), kRefKindArea);
  EXPECT_EQ(box.firstRow, 0);
  EXPECT_EQ(box.lastRow, 2);
  EXPECT_EQ(box.lastColumn, 2);
  EXPECT_EQ(box.lastSheet, 0);
  ASSERT_EQ(Run(kRange, {Cell(0, 0), Cell(2, 2, 1)}), S_OK);
  EXPECT_EQ(ErrorCode(), kTokenErrorValue);
  ASSERT_EQ(Run(kRange, {Missing(), Err(4)}), S_OK);
  EXPECT_EQ(ErrorCode(), kTokenErrorValue);

  ASSERT_EQ(Run(kIntersect, {Area(0, 0, 1, 1), Area(2, 2, 3, 3)}), S_OK);
  EXPECT_EQ(ErrorCode(), kTokenErrorNull);
  ASSERT_EQ(Run(kIntersect, {Area(0, 0, 2, 2), Area(1, 1, 3, 3)}), S_OK);
  box = BoxOfResult(result);
  EXPECT_EQ(box.firstRow, 1);
  EXPECT_EQ(box.firstColumn, 1);
  EXPECT_EQ(box.lastRow, 2);
  EXPECT_EQ(box.lastColumn, 2);
  ExecToken* wholeColumn = Area(0, 0, -1, 0, 0, -1, kRefWholeColumns);
  ASSERT_EQ(Run(kIntersect, {wholeColumn, Area(1, 0, 4, 0)}), S_OK);
  box = BoxOfResult(result);
  EXPECT_EQ(box.flags & kRefWholeColumns, 0u);
  EXPECT_EQ(box.firstRow, 1);
  EXPECT_EQ(box.lastRow, 4);

  ExecToken* inner = nullptr;
  {
    Args args({Cell(0, 1), Cell(0, 2)});
    ASSERT_EQ(library->Call(kUnion, args.get(), &inner, &position, &context), S_OK);
  }
  ASSERT_EQ(Run(kUnion, {Cell(0, 0), inner}), S_OK);
  ASSERT_EQ(Kind(), kTokenTypeVector);
  LONG count = 0;
  GetVectorTokenCount(result, &count);
  ASSERT_EQ(count, 3);
  for (LONG i = 0; i < 3; ++i) {
    ExecToken* element = nullptr;
    GetVectorTokenElement(result, i, &element);
    EXPECT_EQ(ReadRef(element).firstColumn, i);
  }
}

}  // namespace
}  // namespace nyxfuncs::testing
