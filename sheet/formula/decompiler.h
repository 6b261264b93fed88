#pragma once

// The formula decompiler: a compiled formula's tokens (postfix order) back
// into the infix text it was typed as, without the leading "=". Parentheses
// come only from the parenthesis markers the compiler keeps, never from
// precedence, so a formula comes back in the form it was compiled in.

#include <string>
#include <vector>

#include "sheet/formula.h"
#include "nyxalgo.h"
#include "sheet/formula/state_machine.h"

namespace nyxformula {

// Appends the text to out on success; E_FAIL for an empty list, a list that
// leaves more than one text, a token that needs more texts than the stack
// holds and the kinds and codes that stand for no text.
HRESULT DecompileTokens(const MachineArray& machines, IExecTokenVector* tokens, DWORD notation,
                        INYX_FormulaTextSource* source, std::u16string& out);
// Applies one token that is no operand to the stack of partial texts.
HRESULT ApplyTokenToTextStack(const ExecToken* token, std::vector<std::u16string>& stack,
                              INYX_FormulaTextSource* source);

}  // namespace nyxformula
