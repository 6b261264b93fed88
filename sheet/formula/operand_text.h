#pragma once

// The text a user would type for one operand token: a number, a logical
// value, a quoted string, an error value, an array constant, the empty text of
// a missing argument, or a reference with its book and sheet qualifier in
// apostrophes where the qualifier needs them. The reverse of the operand-word
// recognisers and the qualifier reading. On failure the output holds an
// unfinished text; callers discard it.

#include <string>
#include <string_view>

#include "nyxalgo.h"
#include "sheet/formula/state_machine.h"

namespace nyxformula {

// Notation flags: bit 0 selects R1C1 for cell and area references.
HRESULT OperandToText(const MachineArray& machines, const ExecToken* token, DWORD notation, std::u16string& out);
HRESULT StringConstantText(const ExecToken* token, std::u16string& out);
// The book text of a token with flag 0x80000 cut after its last "\" or "/"
// (whichever comes later; the path keeps both kinds).
HRESULT SplitBookPath(const ExecToken* token, std::u16string& path, std::u16string& file);
// "first" or "first:last" (one name when the two differ only in case).
HRESULT SheetSpanText(const ExecToken* token, std::u16string& out);
// Doubles every apostrophe of the three parts in place and tells whether the
// qualifier must stand in apostrophes.
bool QuoteQualifierParts(const MachineArray& machines, std::u16string& path, std::u16string& file,
                         std::u16string& sheet);
// True when a character of the text forces apostrophes: an operator, an
// apostrophe, a backslash, a blank, "#", a plus or a minus.
bool NeedsQuotes(std::u16string_view text);

}  // namespace nyxformula
