#pragma once

// The lexeme actions: every word the scanner accepts becomes its token or
// tokens on the word's token stack, in text order. They settle what needs
// the tokens already made: unary or binary signs, missing arguments, a name
// or logical word followed by "(" as a call, "<" ">" as not-equal, and a
// blank between two references as the intersection.

#include "sheet/formula/compiler_services.h"

namespace nyxformula {

// Missing-argument markers go only onto the compiler's own list (when it is
// the word's stack); word analysis into a caller's stack makes none, since
// they are no words.
HRESULT EmitLexemeTokens(const MachineArray& machines, WordContext& word);

}  // namespace nyxformula
