#pragma once

// Array constants: the text between the braces of "{1,2;3,4}" checked for its
// shape and built into one Matrix token. Columns are separated by "," (or
// U+FF0C), rows by ";" (or U+FF1B); every row must have as many elements as
// the first. Elements are numbers with an optional sign, logical words, error
// literals and string literals.

#include <string_view>
#include <vector>

#include "nyxalgo.h"
#include "sheet/formula/state_machine.h"

namespace nyxformula {

// The Matrix token into *out, only on success. Status 6 for rows of unequal
// length and a trailing separator; E_FAIL without a status for an empty
// constant, an element the element machine refuses or a character after an
// element that is no separator; E_INVALIDARG beyond 256 columns or 65,536
// rows; an element that is no constant fails with its own code.
HRESULT CompileArrayConstant(const MachineArray& machines, std::u16string_view text, LONG& status, ExecToken** out);
HRESULT MeasureArrayConstant(const MachineArray& machines, std::u16string_view text, LONG& status, LONG& columns,
                             LONG& rows);
// Appends the element tokens, row by row; the caller owns them.
HRESULT FillArrayConstant(const MachineArray& machines, std::u16string_view text, std::vector<ExecToken*>& elements);

}  // namespace nyxformula
