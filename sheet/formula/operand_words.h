#pragma once

// Operand words: what a word of a formula is (a cell or area reference in the
// current notation, a number, a logical value, the mantissa of a number with
// an exponent, or a defined name) and the description its token is built
// from. When only a leading part of the word is an operand, the recogniser
// takes that part and reports how many characters it left (the split).
// Every recogniser answers false rather than an error; the fields a refused
// alternative wrote are not cleared, only the flags word is restored.

#include <cstdint>
#include <string>
#include <string_view>

#include "sheet/formula.h"
#include "sheet/formula/state_machine.h"

namespace nyxformula {

// What a recogniser found, and the qualifier a reference carries. Constants
// name their token kind in the top four bits of kind (Int 0x10000000, Dbl,
// Bool, Error 0x90000000, Reserved 0xE0000000); references leave those bits 0
// and give their kind in bits 22-23 (cell, area, name). Coordinates are
// (column, row) pairs; relative R1C1 parts hold offsets.
struct OperandDesc {
  DWORD kind = 0;
  DWORD flags = 0;
  ExecToken** out = nullptr;
  std::u16string book, firstSheet, lastSheet;
  LONG firstColumn = -1, firstRow = -1, lastColumn = -1, lastRow = -1;
  std::u16string name;
  LONG integer = 0;
  double number = 0;
  LONG logical = 0;
  DWORD errorCode = 0;
};

inline constexpr DWORD kOperandInt = kTokenTypeInt;
inline constexpr DWORD kOperandDbl = kTokenTypeDbl;
inline constexpr DWORD kOperandBool = kTokenTypeBool;
inline constexpr DWORD kOperandError = kTokenTypeError;
inline constexpr DWORD kOperandReserved = kTokenTypeReserved;
inline constexpr DWORD kMantissaFlag = 0x2;

// Where a split left the word: split is set and remainder counts the unused
// characters at its end.
struct WordSplit {
  bool split = false;
  LONG remainder = 0;
};

// The whole operand word in the notation of mode (bit 0: R1C1). S_OK when an
// alternative took the word or a leading part of it (then split tells which),
// E_FAIL otherwise (split then means nothing).
HRESULT RecognizeOperandWord(const MachineArray& machines, DWORD mode, WordSplit& split, std::u16string_view word,
                             OperandDesc& desc);

// Integer (Int, or Dbl beyond 32 bits), decimal or exponent number; no sign.
bool RecognizeNumberWord(const MachineArray& machines, bool allowSplit, WordSplit& split, std::u16string_view word,
                         DWORD& kind, LONG& integer, double& number);
// "true" or "false" in any case and width.
bool RecognizeBooleanWord(std::u16string_view word, DWORD& kind, LONG& logical);
bool IsTrueWord(std::u16string_view word);
bool IsFalseWord(std::u16string_view word);
// The whole word as an A1 reference (cell, whole rows, whole columns, area);
// every row and column must lie inside the sheet.
bool RecognizeA1Word(const MachineArray& machines, std::u16string_view word, OperandDesc& desc);
bool RecognizeA1RefWord(const MachineArray& machines, WordSplit& split, std::u16string_view word, OperandDesc& desc);
// The whole word as an R1C1 reference; "R1:C2" is refused. The RefWord form
// splits and adds flag 0x1000.
bool RecognizeR1C1Word(const MachineArray& machines, std::u16string_view word, OperandDesc& desc);
bool RecognizeR1C1RefWord(const MachineArray& machines, WordSplit& split, std::u16string_view word,
                          OperandDesc& desc);
// A number ending in "e" or "E" that waits for its sign and exponent.
bool RecognizeMantissaWord(std::u16string_view word, OperandDesc& desc);
bool RecognizeNameWord(const MachineArray& machines, WordSplit& split, std::u16string_view word, OperandDesc& desc);
// The name machine takes the whole word and it reads neither as a logical
// word nor as an R1C1 or A1 reference.
bool IsDefinedNameWord(const MachineArray& machines, std::u16string_view word);

}  // namespace nyxformula
