#pragma once

// Number-to-text formatting with the contract of the foundation's _ftot
// (fixed notation) and _ftog (general notation): at most 15 significant
// digits are produced and later digits are zeros; with `strip` trailing
// zeros after the point, then a trailing point, are removed; a text longer
// than the buffer is cut to capacity - 1 units and `length` (may be null)
// receives the full length. Infinity and NaN write "1.#INF", "1.#QNAN" or
// "1.#SNAN" with their sign and return E_FAIL. The conversion is locale-free.
//
// Exponent flags of the general form: bit 0 "E" instead of "e", bit 2 at
// least two exponent digits, bit 3 no plus sign before a non-negative
// exponent.
//
// TODO: call _ftot/_ftog of the foundation module instead once it is linked;
// these local versions keep the same contract.

#include "platform/base/types.h"

namespace nyxalgo {

HRESULT formatFixed(double value, int decimals, OLECHAR* buffer, int capacity, int plus, int strip,
                    int exponentFlags, int* length);
HRESULT formatGeneral(double value, int digits, OLECHAR* buffer, int capacity, int plus, int strip,
                      int exponentFlags, int* length);

}  // namespace nyxalgo
