#pragma once

// The questions every stage after the scanner asks of a token, each with the
// exact codes it accepts, the adjacency check the ordering step runs on every
// pair of neighbours, and the 25 x 25 precedence table. A null token is of no
// kind: every test answers false for it.

#include "sheet/formula/compiler_services.h"

namespace nyxformula {

inline constexpr DWORD kReservedCall = 0;
inline constexpr DWORD kReservedBlank = 1;
inline constexpr DWORD kReservedMantissa = 2;

// Every kind but Opt, Function and Reserved; of the Prop tokens only codes 6
// (missing argument) and 7 (call result).
bool IsOperandToken(const ExecToken* token);
bool IsCallToken(const ExecToken* token);
bool IsBlankToken(const ExecToken* token);
bool IsMantissaToken(const ExecToken* token);
bool IsOpenParenToken(const ExecToken* token);
bool IsCloseParenToken(const ExecToken* token);
bool IsSeparatorToken(const ExecToken* token);
bool IsProp5Token(const ExecToken* token);
bool IsMissingArgToken(const ExecToken* token);
bool IsPlaceholderToken(const ExecToken* token);
bool IsPercentToken(const ExecToken* token);
bool IsUnaryPlusToken(const ExecToken* token);
bool IsUnaryMinusToken(const ExecToken* token);
bool IsBinaryOpToken(const ExecToken* token);
// The low-byte tests ignore whether the operator is unary or binary.
bool IsPlusOpToken(const ExecToken* token);
bool IsMinusOpToken(const ExecToken* token);
bool IsLessOpToken(const ExecToken* token);
bool IsUnionOpToken(const ExecToken* token);
bool IsRangeOpToken(const ExecToken* token);
bool IsExternalRefToken(const ExecToken* token);
bool IsNamedRefToken(const ExecToken* token);
// Int or Dbl; the kind (top nibble) is written whenever the token has one.
bool IsNumberToken(const ExecToken* token, DWORD* kind = nullptr);
bool IsIntToken(const ExecToken* token);
bool IsBoolToken(const ExecToken* token);
bool IsMatrixToken(const ExecToken* token);

// S_OK when previous may stand before current. Status 3 for an operand
// before "(" (or Prop 4), 4 for a binary operator beside a separator or
// before ")"; the other refusals leave the status alone.
HRESULT CheckTokenAdjacency(const ExecToken* previous, const ExecToken* current, LONG& status);

// The relations of the 25 token classes (TokenClassIndex): -1 error, 0
// match, 1 shift, 2 reduce. Entries outside the 25 x 25 square are -1.
void BuildPrecedenceTable(RelationMatrix& table);
inline constexpr int kPrecedenceClasses = 25;

}  // namespace nyxformula
