#pragma once

// Criteria of COUNTIF and SUMIF: a criterion token compiled into an operator
// and a value, and the test of values against it.

#include <string>

#include "sheet/functions/token_access.h"

namespace nyxfuncs {

// Kinds of a criterion (and of any typed value compared with one).
enum class ValueKind { None = 0, Number = 2, Boolean = 3, Text = 4, Error = 5 };

struct TypedValue {
  ValueKind kind = ValueKind::None;
  double number = 0.0;
  bool boolean = false;
  std::u16string text;
  DWORD error = 0;
  // A NaN or an infinity is kept as #NUM!.
  void SetNumber(double value);
};

// 0 equal, 1 not equal, 2 less, 3 less or equal, 4 greater, 5 greater or equal.
enum class CriterionOperator { Equal = 0, NotEqual, Less, LessEqual, Greater, GreaterEqual };

struct Criterion {
  CriterionOperator op = CriterionOperator::Equal;
  TypedValue value;
};

// The comparisons of an operator: numbers with the tolerant operations,
// texts with wildcards for = and <> and by collation otherwise.
bool CompareNumbers(CriterionOperator op, double test, double criterion);
bool CompareTexts(CriterionOperator op, const char16_t* test, const char16_t* criterion);
bool CompareFlags(CriterionOperator op, bool test, bool criterion);

HRESULT ParseCriterion(const ExecToken* token, INYX_BookCalcContext* context, Criterion* criterion, int* status);
HRESULT MatchCriterion(const ExecToken* test, const Criterion& criterion, INYX_BookCalcContext* context,
                       bool* matched, int* status);

}  // namespace nyxfuncs
