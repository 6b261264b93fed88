#include <gtest/gtest.h>

#include "sheet/core/tests/calc_double.h"

namespace nyxcore {
namespace {

TEST(CalcBatchTest, NestedBatchesRecalculateOnceAtTheOutermostEnd) {
  CalcDouble calc;
  {
    CalcBatch outer(calc.calcCtrl());
    {
      CalcBatch inner(calc.calcCtrl());
      calc.CellChanged(nullptr, 3, 4);
    }
    EXPECT_EQ(calc.depth, 1);
  }
  const std::vector<std::string> expected = {"begin", "begin", "cell 3,4", "end", "recalculate", "end"};
  EXPECT_EQ(calc.log, expected);
}

TEST(CalcBatchTest, AFailureInsideStillClosesTheBatchAndKeepsItsCode) {
  CalcDouble calc;
  try {
    CalcBatch batch(calc);
    raise(NYX_E_NOTFOUND);
  } catch (const nyx_exception& e) {
    EXPECT_EQ(e.code, NYX_E_NOTFOUND);
  }
  EXPECT_EQ(calc.depth, 0);

  calc.refuseBatches = true;
  EXPECT_THROW(CalcBatch refused(calc), nyx_exception);
  EXPECT_EQ(calc.depth, 0);

  calc.refuseBatches = false;
  CalcBatch early(calc);
  early.close();
  EXPECT_EQ(calc.depth, 0);
  EXPECT_THROW(calc.EndBatch(), nyx_exception);
}

}  // namespace
}  // namespace nyxcore
