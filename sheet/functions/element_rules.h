#pragma once

// Per-source conversion tables of the folding functions, the number reading
// of the scalar functions and the shared result rule.

#include "sheet/functions/aggregate_walk.h"

namespace nyxfuncs {

// What a value of one kind becomes for one source.
enum class Take : unsigned char {
  Number,   // a Bool as 1 or 0 (Int and Dbl are always numbers)
  Skip,     // status -1
  Value,    // #VALUE!
  Convert,  // TextToNumber with the function options
  Zero      // the number 0
};

struct SourceRules {
  Take empty;    // no token or a token of kind 0
  Take boolean;
  Take text;
  Take missing;  // the missing-argument marker
};

struct ElementRules {
  SourceRules direct;
  SourceRules array;
  SourceRules cell;  // a one-cell reference or an area cell
};

// Converts one element: status 0 with the number, -1 skipped, or an error
// code. Error values give their code; kinds without a rule #VALUE!.
HRESULT ReadElement(const ExecToken* value, ElementSource source, const ElementRules& rules,
                    INYX_BookCalcContext* context, double* number, int* status);

// The number reading of the scalar functions: argument index of the list
// (absent arguments read 0) as ArgumentToNumber reads it.
HRESULT ReadNumberArgument(IExecTokenVector* arguments, LONG index, INYX_BookCalcContext* context, double* value,
                           int* status);

// A Dbl token, or #NUM! for an infinity or a NaN.
HRESULT NumberResult(double value, ExecToken** result);

// Rows and columns of a reference from its own words (a one-cell reference
// is 1 by 1; whole rows or columns take the sheet's size).
void ReferenceExtent(const ExecToken* reference, INYX_BookCalcContext* context, LONG* rows, LONG* columns);

}  // namespace nyxfuncs
