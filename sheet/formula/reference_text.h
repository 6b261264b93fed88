#pragma once

// The text of a cell or area reference without its qualifier: "B3", "$B$3",
// "A1:C4", "A:C", "2:5" in A1 notation, "R3C2", "R[-1]C[2]", "R1:R4" in R1C1
// notation. The writers read an external reference token's flags and its four
// coordinate words and nothing else; they do not check the coordinates
// against the sheet (the recognisers keep references inside it), so a column
// beyond 701 gives a first letter past "Z". Each assigns the whole text to
// its output on success; on a failure the output holds an unfinished text.

#include <string>

#include "nyxalgo.h"

namespace nyxformula {

// "A" to "Z" for 0 to 25, then two letters: "AA" for 26, "IV" for 255.
std::u16string ColumnLetters(LONG column);

HRESULT CellRefToA1Text(const ExecToken* token, std::u16string& out);
HRESULT AreaRefToA1Text(const ExecToken* token, std::u16string& out);
HRESULT CellRefToR1C1Text(const ExecToken* token, std::u16string& out);
HRESULT AreaRefToR1C1Text(const ExecToken* token, std::u16string& out);

// One part of an R1C1 reference from the coordinate word: with the part's
// absolute bit "R" and word + 1; otherwise "R[word]", or "R" alone for 0
// ("C" for the column parts). Bits: first row 0x2, last row 0x8, first
// column 0x1, last column 0x4.
HRESULT R1C1FirstRowText(const ExecToken* token, LONG word, std::u16string& out);
HRESULT R1C1LastRowText(const ExecToken* token, LONG word, std::u16string& out);
HRESULT R1C1FirstColumnText(const ExecToken* token, LONG word, std::u16string& out);
HRESULT R1C1LastColumnText(const ExecToken* token, LONG word, std::u16string& out);

}  // namespace nyxformula
