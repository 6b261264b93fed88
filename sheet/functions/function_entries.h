#pragma once

// The implementations that the function table names.

#include "sheet/core.h"

namespace nyxfuncs {

#define NYXFUNCS_ENTRY(name) \
  HRESULT name(IExecTokenVector* arguments, ExecToken** result, INYX_BookCalcContext* context, \
               const NYXHostPosition* position)

NYXFUNCS_ENTRY(OperatorMinus);
NYXFUNCS_ENTRY(OperatorPercent);
NYXFUNCS_ENTRY(OperatorAdd);
NYXFUNCS_ENTRY(OperatorSub);
NYXFUNCS_ENTRY(OperatorMul);
NYXFUNCS_ENTRY(OperatorDiv);
NYXFUNCS_ENTRY(OperatorCat);
NYXFUNCS_ENTRY(OperatorEqual);
NYXFUNCS_ENTRY(OperatorLess);
NYXFUNCS_ENTRY(OperatorGreater);
NYXFUNCS_ENTRY(OperatorNotEqual);
NYXFUNCS_ENTRY(OperatorLessEqual);
NYXFUNCS_ENTRY(OperatorGreaterEqual);
NYXFUNCS_ENTRY(OperatorRange);
NYXFUNCS_ENTRY(OperatorIntersect);
NYXFUNCS_ENTRY(OperatorUnion);
NYXFUNCS_ENTRY(FunctionIf);
NYXFUNCS_ENTRY(FunctionAnd);
NYXFUNCS_ENTRY(FunctionOr);
NYXFUNCS_ENTRY(FunctionNot);
NYXFUNCS_ENTRY(FunctionTrue);
NYXFUNCS_ENTRY(FunctionFalse);
NYXFUNCS_ENTRY(FunctionSum);
NYXFUNCS_ENTRY(FunctionProduct);
NYXFUNCS_ENTRY(FunctionSumIf);
NYXFUNCS_ENTRY(FunctionSumProduct);
NYXFUNCS_ENTRY(FunctionAverage);
NYXFUNCS_ENTRY(FunctionAverageA);
NYXFUNCS_ENTRY(FunctionMax);
NYXFUNCS_ENTRY(FunctionMaxA);
NYXFUNCS_ENTRY(FunctionMin);
NYXFUNCS_ENTRY(FunctionMinA);
NYXFUNCS_ENTRY(FunctionCount);
NYXFUNCS_ENTRY(FunctionCountA);
NYXFUNCS_ENTRY(FunctionCountBlank);
NYXFUNCS_ENTRY(FunctionCountIf);
NYXFUNCS_ENTRY(FunctionAreas);
NYXFUNCS_ENTRY(FunctionPi);

}  // namespace nyxfuncs
