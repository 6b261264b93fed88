#pragma once

// Operand tokens: the execution token an operand description stands for, with
// the check that its book and sheet qualifier fits the kind, and the one-word
// constants of formulas and array constants. Every builder writes its out
// token only on success.

#include <string_view>

#include "sheet/formula/operand_words.h"

namespace nyxformula {

// Int, Dbl, cell, area, name, Bool, Error or mantissa token into *desc.out.
// A number with a sheet or book, a reference with a book but no sheet, and a
// logical or error value with a sheet are refused; a cell whose two sheets
// differ (ignoring case) becomes a one-cell area with flag 0x2000.
HRESULT BuildOperandToken(const OperandDesc& desc);
HRESULT BuildCellRefToken(ExecToken** out, DWORD flags, std::u16string_view book, std::u16string_view firstSheet,
                          std::u16string_view lastSheet, LONG row, LONG column);
HRESULT BuildAreaRefToken(ExecToken** out, DWORD flags, std::u16string_view book, std::u16string_view firstSheet,
                          std::u16string_view lastSheet, LONG firstRow, LONG firstColumn, LONG lastRow,
                          LONG lastColumn);
HRESULT BuildNameRefToken(ExecToken** out, DWORD flags, std::u16string_view book, std::u16string_view sheet,
                          std::u16string_view name);

// A number with an optional leading sign (ASCII or full-width).
HRESULT CompileNumberConstant(const MachineArray& machines, std::u16string_view text, ExecToken** out);
HRESULT CompileLogicalConstant(std::u16string_view text, ExecToken** out);
HRESULT CompileErrorConstant(std::u16string_view text, ExecToken** out);
// Number, then logical, then error value; the last failure is returned.
HRESULT CompileArrayElement(const MachineArray& machines, std::u16string_view text, ExecToken** out);
bool MatchErrorConstant(std::u16string_view text, DWORD& kind, DWORD& code);
// A string literal with its enclosing quotes; each doubled quote inside
// gives one.
HRESULT CompileStringConstant(std::u16string_view lexeme, ExecToken** out);

}  // namespace nyxformula
