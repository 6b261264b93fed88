#pragma once

// The wide formatted printer. Formats follow the familiar printf letters with
// these rules of their own: every integer argument is 32 bits (size letters
// such as l, h, I, L are accepted and change nothing; %I64d prints "64d"),
// %p takes a pointer-sized argument and writes at least 8 upper-case hex
// digits, every floating argument is a double, exponents have at least three
// digits (1e+005), infinities and NaNs print as 1.#INF, 1.#QNAN and 1.#SNAN
// after their sign, %s of a null pointer prints "null", and the letters B, S,
// n, t and w take no argument and print only the padding to their width.

#include <cstdarg>

#include "platform/base/types.h"

// Where _Xu2_vxprintf sends its characters: a record whose first field is the
// put function. put answers 0 when it took the character and anything else
// when it refused it. A sink may carry fields of its own after put.
struct XU2OutputSink;
using XU2PutFunction = int (*)(XU2OutputSink* sink, WCHAR ch);
struct XU2OutputSink {
  XU2PutFunction put;
};

// Answers the number of characters sent, or -1 once the sink refused one (the
// run then ends) and for a null sink or format.
QZ_EXPORT int _Xu2_vxprintf(XU2OutputSink* sink, const WCHAR* format, va_list args);

// Format into buffer, at most capacity characters, then a terminator if room
// is left. A text of exactly capacity characters answers its length and is
// not terminated; a longer one answers -1 and is cut, unterminated. Callers
// test the result before using the buffer as terminated text.
QZ_EXPORT int _Xu2_vsprintf(WCHAR* buffer, SIZE_T capacity, const WCHAR* format, va_list args);
QZ_EXPORT int _Xu2_sprintf(WCHAR* buffer, SIZE_T capacity, const WCHAR* format, ...);
