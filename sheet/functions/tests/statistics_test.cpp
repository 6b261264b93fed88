// Dispersion: VAR, VARP, STDEV and STDEVP.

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

}  // namespace
}  // namespace nyxfuncs::testing
