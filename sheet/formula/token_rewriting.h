#pragma once

// The four passes over a scanned formula's token list before it is ordered:
// blanks become intersections or missing arguments or go, a mantissa with its
// sign and exponent becomes one number, unary signs fold into the numbers
// they stand before, and separators outside a call become unions. Each pass
// is one left-to-right walk over the compiler's list.

#include "sheet/formula/formula_compiler.h"

namespace nyxformula {

// The passes in order; stops at the first failure and returns it.
HRESULT RewriteTokenList(FormulaCompiler& compiler);
HRESULT ResolveBlanks(FormulaCompiler& compiler);
HRESULT JoinExponentNumbers(FormulaCompiler& compiler);
HRESULT FoldUnarySigns(FormulaCompiler& compiler);
HRESULT SeparatorsToUnion(FormulaCompiler& compiler);

}  // namespace nyxformula
