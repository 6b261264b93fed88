#pragma once

// The small stand-in behind the compiler-services seam: numbers, strings, A1
// cell and area references (with book and sheet qualifiers, as external
// references), names, operators, parentheses, argument separators, missing
// arguments, calls by name, error literals and array constants. Constants are
// evaluated and kinded by constant_value.h. The pieces are declared here for the word handler and the tests.

#include <string>
#include <string_view>

#include "sheet/formula/compiler_services.h"

namespace nyxformula::standin {

// A plain decimal number: digits with an optional point and an optional
// exponent with an optional sign; nothing else. The text is half-width.
bool ParseDecimal(std::u16string_view text, double& value);

// TRUE and FALSE in any case and in full-width forms.
bool ReadBooleanText(std::u16string_view text, bool& value);

HRESULT HandleWord(WordContext& word);

// The readers: each runs its machine over the whole text.
bool ReadReferenceText(const MachineArray& machines, std::u16string_view text, ReferenceStyle style,
                       ExecToken** token);
bool ReadSheetQualifierText(const MachineArray& machines, std::u16string_view text, SheetQualifier& qualifier);
bool ReadArrayItemText(const MachineArray& machines, std::u16string_view text, ExecToken** token);
// A matrix of at least one element, each a number, string, boolean or error.
bool IsValidArrayConstantToken(const ExecToken* token);

// The usual precedence; match only for "(" and ")" and for a call and ")".
void FillStandInRelations(RelationMatrix& matrix);
HRESULT CheckStandInAdjacent(const ExecToken* previous, const ExecToken* current, LONG& status);

HRESULT RenderReferenceToken(const ExecToken* token, DWORD compilerFlags, std::u16string& text);
HRESULT RenderFormulaTokens(IExecTokenVector* tokens, DWORD flags, INYX_FormulaTextSource* source,
                            std::u16string& text);

}  // namespace nyxformula::standin
