#pragma once

// What a token is to the compiler: its role in the ordering step, its row or
// column in the relation matrix and its argument class (the finer tests of
// single codes are in token_tests.h).
// All of them read only the token's header; a null token has no role.

#include "sheet/formula.h"

namespace nyxformula {

enum class TokenRole {
  None,       // a null token or a kind the compiler never makes
  Operand,    // values, references, matrices, missing argument, call result
  Operator,   // kind 5
  Call,       // reserved token with code 0
  Boundary,   // property 0
  OpenParen,  // property 1
  CloseParen, // property 2
  Separator,  // property 3
};

// Operator codes: none of the bits 0xF000 marks a unary operator, 0x1000 a
// binary one; the low byte numbers it.
inline constexpr DWORD kOperatorArityMask = 0xF000;
inline constexpr DWORD kOperatorBinary = 0x1000;

// Size of the relation matrix's rows and columns (binary operators 0..14,
// unary ones 15..17, property tokens 18..23, the call 24).
inline constexpr int kRelationSize = 32;

TokenRole RoleOf(const ExecToken* token);
DWORD KindOf(const ExecToken* token);
// The property code of a property token, or -1.
LONG PropCodeOf(const ExecToken* token);
// The operator code of an operator token (low 16 bits), or 0xFFFFFFFF.
DWORD OperatorCodeOf(const ExecToken* token);
bool IsUnaryOperatorCode(DWORD code);
// The token's row or column in the relation matrix, or -1.
int RelationIndex(const ExecToken* token);

// Argument class bits of an operand (integer or double 0x1, string 0x2,
// boolean 0x4, matrix 0x8, cell 0x10, area 0x20, name and vector 0x230,
// error 0x100); 0 for anything else.
DWORD ArgumentClassOf(const ExecToken* token);
inline constexpr DWORD kClassAdmitsMissing = 0x10000;
inline constexpr DWORD kClassMayBeLeftOut = 0x40000;

}  // namespace nyxformula
