#pragma once

// Locale-free conversion of a double to wide text, exported by the foundation
// module. The decimal point is always '.', digits are ASCII, and at most 15
// significant digits are produced; later digit positions are written as 0.
//
// Arguments of all three forms: value; precision (digits after the point for
// the fixed and exponent forms, significant digits for the general form; a
// negative value means 6 for the general form and 0 otherwise); out and its
// capacity in characters including the terminator; forceSign writes "+" before
// a non-negative value; trim removes trailing zeros after the point and then a
// bare point; flags: 1 upper-case "E", 4 at least two exponent digits, 6 at
// least three, 8 no "+" before a non-negative exponent; length (may be null)
// receives the length of the complete text even when it was cut to fit, or -1
// for an infinity, a NaN, a null out or a capacity of 0.
//
// Return: S_OK when the length is 0 or more, E_FAIL otherwise.

#include "platform/base/hresult.h"
#include "platform/base/types.h"

// Fixed notation: 1234.5678 with precision 2 writes "1234.57".
QZ_EXPORT HRESULT _ftot(double value, INT precision, WCHAR* out, INT capacity, BYTE forceSign, BYTE trim, INT flags,
                        INT* length);
// Exponent notation: 12345 with precision 2 writes "1.23e+4".
QZ_EXPORT HRESULT _ftoe(double value, INT precision, WCHAR* out, INT capacity, BYTE forceSign, BYTE trim, INT flags,
                        INT* length);
// General notation: exponent notation when the decimal exponent is below -4 or
// at least the precision, else fixed; always trimmed.
QZ_EXPORT HRESULT _ftog(double value, INT precision, WCHAR* out, INT capacity, BYTE forceSign, BYTE trim, INT flags,
                        INT* length);
