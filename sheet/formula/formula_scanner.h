#pragma once

// The scanner: drives a word machine over a formula text and hands every
// completed word to the word handlers, which push its tokens onto a token
// stack (the compiler itself during a compilation, the caller's stack during
// word analysis). It never answers a failure: a text that does not scan
// leaves a non-zero status word (1 unless a handler set another first).

#include <string>
#include <string_view>

#include "sheet/formula/compiler_services.h"
#include "sheet/formula/formula_compiler.h"

namespace nyxformula {

// The machine a scan may use by its scanner index: 0 is the formula word
// machine; every other index answers E_FAIL.
HRESULT ScanMachineByIndex(const MachineArray& machines, int index, Machine& machine);

// Scans text with machine, handing words to services.HandleWord, and on
// success runs the post-passes over the compiler's token list. Empties the
// compiler's token list first and sets its status word.
HRESULT Scan(FormulaCompiler& compiler, CompilerServices& services, DWORD flags, std::u16string_view text,
             Machine machine, int32_t& wordKind, int32_t& subKind, INYX_TokenStack* stack);

// Trims text and scans it with the process-wide compiler's formula word
// machine and services, pushing onto stack (the compiler itself when null).
// The status is the compiler's status word.
HRESULT ScanFormula(DWORD flags, std::u16string_view text, INYX_TokenStack* stack = nullptr);

}  // namespace nyxformula
