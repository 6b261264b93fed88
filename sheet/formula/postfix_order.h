#pragma once

// The ordering step: turns the compiler's wrapped token list (text order,
// framed by two boundary marks) into postfix order, handing every token to
// the sink's AddToken as soon as its place is known. Operators and calls get
// their operand counts checked, calls by name are resolved through the
// sink's CheckCallName and their arguments checked against the description
// the sink answers. The sink borrows each token; the list keeps owning it.

#include "sheet/formula/formula_compiler.h"

namespace nyxformula {

inline constexpr size_t kMaxCallLevels = 7;

// S_OK once the whole formula reached the sink; otherwise a failure, with the
// compiler's status word telling what went wrong (1 syntax, 2 parentheses,
// 3 or 4 from the adjacency check, 5 a call).
HRESULT Order(FormulaCompiler& compiler, CompilerServices& services, INYX_CompileSink* sink);

// True when a call with count arguments fits the description's range.
bool ArgumentCountAdmitted(const NYXCallDescription& description, LONG count);

}  // namespace nyxformula
