#pragma once

// The argument readers of the text functions: a token taken as a direct
// value or as a cell value, then read as a text, a number or a position.
// Each reader reports a status (0 read, else an error code) and passes
// failures of the context on.

#include <string>

#include "sheet/functions/token_access.h"

namespace nyxfuncs {

// How an argument is taken: *value is the direct token or the cell's value
// (borrowed; null for a cell without value), *cell whether it came from a
// cell. A multi-cell reference or an array sets a status.
HRESULT ClassifyTextArgument(const ExecToken* token, INYX_BookCalcContext* context, const ExecToken** value,
                             bool* cell, int* status);

HRESULT ReadTextArgument(const ExecToken* token, INYX_BookCalcContext* context, std::u16string* text, int* status);
HRESULT ReadNumberValue(const ExecToken* token, INYX_BookCalcContext* context, double* value, int* status);
// A start position or count: 1 to 32,767, taken down to a whole number (a
// number between 0 and 1 gives 0).
HRESULT ReadPositionArgument(const ExecToken* token, INYX_BookCalcContext* context, LONG* value, int* status);

// A Str token of text, or an Error token when status is not 0.
HRESULT TextResult(const std::u16string& text, int status, ExecToken** result);

}  // namespace nyxfuncs
