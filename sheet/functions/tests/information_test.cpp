// The IS functions, ERROR.TYPE, TYPE, N, NA, unary plus and the between and
// outside tests.

#include <tuple>
#include <vector>

#include "sheet/functions/tests/function_fixture.h"

namespace nyxfuncs::testing {
namespace {

constexpr LONG kIsBlank = 62, kIsErr = 63, kIsError = 64, kIsEven = 65, kIsLogical = 66, kIsNA = 67,
               kIsNonText = 68, kIsNumber = 69, kIsRef = 70, kIsText = 71, kIsOdd = 72, kErrorType = 47, kType = 138,
               kN = 93, kFormula = 55, kNA = 94, kPlus = 0, kBetween = 148, kOutside = 149;

// A union of two cells, as the multi-area reference a formula builds.
ExecToken* TwoCellUnion() {
  ExecToken* vector = nullptr;
  CreateVectorToken(2, &vector);
  SetVectorTokenElement(vector, 0, Cell(0, 0));
  SetVectorTokenElement(vector, 1, Cell(0, 1));
  return vector;
}

class InformationFunctions : public FunctionFixture {
 protected:
  // Expected: 0 or 1 a boolean, else an error code (>= 1 as -code).
  void CheckTests(const std::vector<std::tuple<LONG, ExecToken*, int>>& rows) {
    int index = 0;
    for (const auto& [id, argument, expected] : rows) {
      Args args({});
      args.get()->AppendToken(argument);
      DestroyExecToken(result);
      result = nullptr;
      ASSERT_EQ(library->Call(id, args.get(), &result, &position, &context), S_OK) << "row " << index;
      if (expected < 0) EXPECT_EQ(ErrorCode(), static_cast<DWORD>(-expected)) << "row " << index << " id " << id;
      else EXPECT_EQ(Boolean(), expected) << "row " << index << " id " << id;
      ++index;
    }
  }
};

TEST_F(InformationFunctions, TestsByForm) {
  context.Set(0, 1, 0, Str(u""));
  context.Set(0, 2, 0, Int(0));
  context.Set(0, 3, 0, Err(kTokenErrorNA));
  context.Set(0, 4, 0, Err(kTokenErrorDiv0));
  context.Set(0, 5, 0, Bool(true));
  const int kValue = -static_cast<int>(kTokenErrorValue);
  CheckTests({
      {kIsBlank, Cell(9, 9), 1},
      {kIsBlank, Cell(1, 0), 0},
      {kIsBlank, Missing(), 1},
      {kIsBlank, Int(0), 0},
      {kIsErr, Err(kTokenErrorNA), 0},
      {kIsErr, Err(kTokenErrorDiv0), 1},
      {kIsError, Err(kTokenErrorNA), 1},
      {kIsError, Cell(4, 0), 1},
      {kIsError, Int(3), 0},
      {kIsNA, Err(kTokenErrorDiv0), 0},
      {kIsNA, Err(kTokenErrorNA), 1},
      {kIsNA, Cell(3, 0), 1},
      {kIsNonText, Cell(9, 9), 1},
      {kIsNonText, Str(u"x"), 0},
      {kIsText, Int(1), 0},
      {kIsText, Cell(1, 0), 1},
      {kIsNumber, Cell(2, 0), 1},
      {kIsNumber, Str(u"1"), 0},
      {kIsLogical, Cell(5, 0), 1},
      {kIsRef, Area(0, 0, 1, 1), 1},
      {kIsRef, Cell(0, 0), 1},
      {kIsRef, Int(1), 0},
      {kIsRef, TwoCellUnion(), 1},
      {kIsErr, Area(0, 0, 1, 1, 0, 1), 1},
      {kIsEven, Dbl(2.9), 1},
      {kIsEven, Dbl(-3.5), 0},
      {kIsEven, Str(u"4"), 1},
      {kIsEven, Bool(true), 0},
      {kIsEven, Str(u"abc"), kValue},
      {kIsOdd, Dbl(1e10), 1},
      {kIsOdd, Cell(4, 0), -static_cast<int>(kTokenErrorDiv0)},
  });
}

TEST_F(InformationFunctions, ErrorTypeTypeAndN) {
  context.Set(0, 0, 2, Str(u"a"));
  context.Set(0, 1, 2, Int(7));
  context.Set(0, 3, 0, Err(kTokenErrorNA));
  CheckCases({
      {kErrorType, {Err(kTokenErrorDiv0)}, 2},
      {kErrorType, {Err(kTokenErrorNA)}, 7},
      {kErrorType, {Int(5)}, 0, kTokenErrorNA},
      {kErrorType, {Cell(3, 0)}, 7},
      {kType, {Int(1)}, 1},
      {kType, {Str(u"a")}, 2},
      {kType, {Bool(true)}, 4},
      {kType, {Err(kTokenErrorNA)}, 16},
      {kType, {Matrix(2, 1, {Int(1), Int(2)})}, 64},
      {kType, {Cell(9, 9)}, 1},
      {kType, {Cell(0, 2)}, 2},
      {kN, {Bool(true)}, 1},
      {kN, {Str(u"abc")}, 0},
      {kN, {Err(kTokenErrorNA)}, 0, kTokenErrorNA},
      {kN, {Area(1, 2, 3, 2)}, 7},
      {kN, {Cell(9, 9)}, 0},
      {kNA, {}, 0, kTokenErrorNA},
  });
  // TYPE of a column area in an ordinary formula: the cell in the formula's row.
  ASSERT_EQ(Run(kType, {Area(0, 2, 5, 2)}, 0, 4), S_OK);
  EXPECT_EQ(Number(), 2);
  ASSERT_EQ(Run(kType, {Area(0, 2, 5, 2)}, 1, 4), S_OK);
  EXPECT_EQ(Number(), 1);
  // ERROR.TYPE of a union of two cells.
  ASSERT_EQ(Run(kErrorType, {TwoCellUnion()}), S_OK);
  EXPECT_EQ(Number(), 3);
}

TEST_F(InformationFunctions, FormulaText) {
  context.formulas[{0, 0, 0}] = u"=1+2";
  ASSERT_EQ(Run(kFormula, {Cell(0, 0)}), S_OK);
  EXPECT_TRUE(Text() == u"=1+2");
  CheckCases({
      {kFormula, {Int(5)}, 0, kTokenErrorNA},
      {kFormula, {Str(u"=1")}, 0, kTokenErrorNA},
      {kFormula, {Err(kTokenErrorDiv0)}, 0, kTokenErrorDiv0},
  });
  // A cell the context cannot give the text of: its failure is the call's.
  EXPECT_EQ(Run(kFormula, {Cell(4, 4)}), E_NOTIMPL);
}

TEST_F(InformationFunctions, UnaryPlusAndRangeTests) {
  ASSERT_EQ(Run(kPlus, {Str(u"12")}), S_OK);
  EXPECT_TRUE(Text() == u"12");
  const struct {
    LONG id;
    std::vector<ExecToken*> args;
    int expected;
  } rows[] = {
      {kBetween, {Int(5), Int(10), Int(1)}, 1},
      {kBetween, {Int(10), Int(1), Int(10)}, 1},
      {kBetween, {Str(u"a"), Int(1), Int(10)}, 0},
      {kBetween, {Dbl(10.5), Int(1), Int(10)}, 0},
      {kOutside, {Int(0), Int(1), Int(10)}, 1},
      {kOutside, {Int(5), Int(1), Int(10)}, 0},
  };
  for (const auto& row : rows) {
    Args args({});
    for (ExecToken* t : row.args) args.get()->AppendToken(t);
    DestroyExecToken(result);
    result = nullptr;
    ASSERT_EQ(library->Call(row.id, args.get(), &result, &position, &context), S_OK);
    EXPECT_EQ(Boolean(), row.expected);
  }
}

}  // namespace
}  // namespace nyxfuncs::testing
