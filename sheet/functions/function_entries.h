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
NYXFUNCS_ENTRY(FunctionDate);
NYXFUNCS_ENTRY(FunctionDateValue);
NYXFUNCS_ENTRY(FunctionDay);
NYXFUNCS_ENTRY(FunctionHour);
NYXFUNCS_ENTRY(FunctionMinute);
NYXFUNCS_ENTRY(FunctionMonth);
NYXFUNCS_ENTRY(FunctionNow);
NYXFUNCS_ENTRY(FunctionSecond);
NYXFUNCS_ENTRY(FunctionTime);
NYXFUNCS_ENTRY(FunctionTimeValue);
NYXFUNCS_ENTRY(FunctionToday);
NYXFUNCS_ENTRY(FunctionYear);
NYXFUNCS_ENTRY(FunctionWeekday);
NYXFUNCS_ENTRY(FunctionWeekNum);
NYXFUNCS_ENTRY(FunctionNetworkDays);
NYXFUNCS_ENTRY(FunctionAbs);
NYXFUNCS_ENTRY(FunctionAcos);
NYXFUNCS_ENTRY(FunctionAsin);
NYXFUNCS_ENTRY(FunctionAtan);
NYXFUNCS_ENTRY(FunctionCos);
NYXFUNCS_ENTRY(FunctionCosh);
NYXFUNCS_ENTRY(FunctionDegrees);
NYXFUNCS_ENTRY(FunctionEven);
NYXFUNCS_ENTRY(FunctionExp);
NYXFUNCS_ENTRY(FunctionFact);
NYXFUNCS_ENTRY(FunctionInt);
NYXFUNCS_ENTRY(FunctionLn);
NYXFUNCS_ENTRY(FunctionLog10);
NYXFUNCS_ENTRY(FunctionOdd);
NYXFUNCS_ENTRY(FunctionRadians);
NYXFUNCS_ENTRY(FunctionSign);
NYXFUNCS_ENTRY(FunctionSin);
NYXFUNCS_ENTRY(FunctionSinh);
NYXFUNCS_ENTRY(FunctionSqrt);
NYXFUNCS_ENTRY(FunctionSqrtPi);
NYXFUNCS_ENTRY(FunctionTan);
NYXFUNCS_ENTRY(FunctionTanh);
NYXFUNCS_ENTRY(FunctionLog);
NYXFUNCS_ENTRY(FunctionPower);
NYXFUNCS_ENTRY(FunctionRound);
NYXFUNCS_ENTRY(FunctionMod);
NYXFUNCS_ENTRY(FunctionDiv);
NYXFUNCS_ENTRY(FunctionRandBetween);
NYXFUNCS_ENTRY(FunctionTrunc);
NYXFUNCS_ENTRY(FunctionAtan2);
NYXFUNCS_ENTRY(FunctionFloor);
NYXFUNCS_ENTRY(FunctionCeiling);
NYXFUNCS_ENTRY(FunctionRand);
NYXFUNCS_ENTRY(FunctionVar);
NYXFUNCS_ENTRY(FunctionVarP);
NYXFUNCS_ENTRY(FunctionStDev);
NYXFUNCS_ENTRY(FunctionStDevP);
NYXFUNCS_ENTRY(FunctionSubtotal);
NYXFUNCS_ENTRY(FunctionLarge);
NYXFUNCS_ENTRY(FunctionSmall);
NYXFUNCS_ENTRY(FunctionRank);
NYXFUNCS_ENTRY(FunctionMode);
NYXFUNCS_ENTRY(FunctionLinEst);
NYXFUNCS_ENTRY(FunctionFind);
NYXFUNCS_ENTRY(FunctionSearch);
NYXFUNCS_ENTRY(FunctionMid);
NYXFUNCS_ENTRY(FunctionLeft);
NYXFUNCS_ENTRY(FunctionRight);
NYXFUNCS_ENTRY(FunctionReplace);
NYXFUNCS_ENTRY(FunctionSubstitute);
NYXFUNCS_ENTRY(FunctionRept);
NYXFUNCS_ENTRY(FunctionConcatenate);
NYXFUNCS_ENTRY(FunctionChar);
NYXFUNCS_ENTRY(FunctionCode);
NYXFUNCS_ENTRY(FunctionExact);
NYXFUNCS_ENTRY(FunctionLen);
NYXFUNCS_ENTRY(FunctionLower);
NYXFUNCS_ENTRY(FunctionUpper);
NYXFUNCS_ENTRY(FunctionTrim);
NYXFUNCS_ENTRY(FunctionLTrim);
NYXFUNCS_ENTRY(FunctionRTrim);
NYXFUNCS_ENTRY(FunctionAsc);
NYXFUNCS_ENTRY(FunctionValue);
NYXFUNCS_ENTRY(FunctionIsBlank);
NYXFUNCS_ENTRY(FunctionIsErr);
NYXFUNCS_ENTRY(FunctionIsError);
NYXFUNCS_ENTRY(FunctionIsLogical);
NYXFUNCS_ENTRY(FunctionIsNA);
NYXFUNCS_ENTRY(FunctionIsNonText);
NYXFUNCS_ENTRY(FunctionIsNumber);
NYXFUNCS_ENTRY(FunctionIsText);
NYXFUNCS_ENTRY(FunctionIsRef);
NYXFUNCS_ENTRY(FunctionIsEven);
NYXFUNCS_ENTRY(FunctionIsOdd);
NYXFUNCS_ENTRY(FunctionErrorType);
NYXFUNCS_ENTRY(FunctionType);
NYXFUNCS_ENTRY(FunctionN);
NYXFUNCS_ENTRY(FunctionNA);
NYXFUNCS_ENTRY(OperatorPlus);
NYXFUNCS_ENTRY(FunctionBetween);
NYXFUNCS_ENTRY(FunctionOutside);

}  // namespace nyxfuncs
