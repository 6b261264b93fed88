#include "sheet/formula/operand_words.h"

#include <cmath>

#include "sheet/formula/constant_value.h"
#include "sheet/formula/half_width_fold.h"
#include "sheet/formula/machine_walk.h"
#include "sheet/formula/text_helpers.h"

namespace nyxformula {
namespace {

constexpr double kLargestNumber = 9.99999999999999e307;
constexpr LONG kLastRow = 65535;
constexpr LONG kLastColumn = 255;

// The compiler's position check: rows 0-65535, columns 0-255.
bool positionValid(LONG row, LONG column) { return row >= 0 && row <= kLastRow && column >= 0 && column <= kLastColumn; }

bool textToInt(std::u16string_view digits, LONG& value) {
  const std::u16string folded = FoldToHalfWidth(digits);
  return SUCCEEDED(VDS_TextToInt(folded.c_str(), &value));
}

// A 1-based row number in the text as a 0-based row inside the sheet.
bool readRow(std::u16string_view digits, LONG& row) {
  LONG value = 0;
  if (!textToInt(digits, value)) return false;
  row = value - 1;
  return positionValid(row, 0);
}

bool readColumn(std::u16string_view letters, LONG& column) {
  column = ColumnLettersToIndex(FoldToHalfWidth(letters));
  return positionValid(0, column);
}

// Where a failed walk stopped, when it stopped on a split character.
bool stoppedOnSplit(const MachineWalk& w, std::u16string_view word, bool colonSplits) {
  const auto stop = static_cast<size_t>(w.cursor.pos);
  if (stop >= word.size()) return false;
  const char16_t c = word[stop];
  return Plus(c) || Minus(c) || (colonSplits && Colon(c));
}

void splitAt(WordSplit& split, std::u16string_view word, size_t at) {
  split.split = true;
  split.remainder = static_cast<LONG>(word.size() - at);
}

size_t firstColon(std::u16string_view word) {
  for (size_t i = 0; i < word.size(); ++i)
    if (Colon(word[i])) return i;
  return std::u16string_view::npos;
}

// One part of an R1C1 reference from its slots: the absolute number, the
// unsigned or "+" offset, the "-" offset, or the letter alone (offset 0).
bool readR1C1Part(const ScanCursor& c, int absoluteSlot, int offsetSlot, int negativeSlot, bool row, LONG& value,
                  bool& absolute) {
  absolute = false;
  LONG number = 0;
  if (SlotEntered(c, absoluteSlot)) {
    if (!textToInt(SlotText(c, absoluteSlot), number)) return false;
    absolute = true;
    value = number - 1;
    return row ? positionValid(value, 0) : positionValid(0, value);
  }
  if (SlotEntered(c, offsetSlot) || SlotEntered(c, negativeSlot)) {
    const bool negative = SlotEntered(c, negativeSlot);
    if (!textToInt(SlotText(c, negative ? negativeSlot : offsetSlot), number)) return false;
    value = negative ? -number : number;
    return row ? positionValid(number, 0) : positionValid(0, number);
  }
  value = 0;
  return true;
}

}  // namespace

bool IsTrueWord(std::u16string_view word) {
  const std::u16string folded = FoldToHalfWidth(word);
  if (folded.size() != 4) return false;
  for (size_t i = 0; i < 4; ++i)
    if ((folded[i] | 0x20) != u"true"[i]) return false;
  return true;
}

bool IsFalseWord(std::u16string_view word) {
  const std::u16string folded = FoldToHalfWidth(word);
  if (folded.size() != 5) return false;
  for (size_t i = 0; i < 5; ++i)
    if ((folded[i] | 0x20) != u"false"[i]) return false;
  return true;
}

bool RecognizeBooleanWord(std::u16string_view word, DWORD& kind, LONG& logical) {
  if (IsTrueWord(word)) {
    kind = kOperandBool;
    logical = 1;
    return true;
  }
  if (IsFalseWord(word)) {
    kind = kOperandBool;
    logical = 0;
    return true;
  }
  return false;
}

bool RecognizeNumberWord(const MachineArray& machines, bool allowSplit, WordSplit& split, std::u16string_view word,
                         DWORD& kind, LONG& integer, double& number) {
  const std::u16string folded = FoldToHalfWidth(word);
  const MachineWalk w = WalkWhole(machines, kNumberWordMachine, folded);
  if (!w.accepted) {
    if (!allowSplit || !stoppedOnSplit(w, word, false)) return false;
    const auto stop = static_cast<size_t>(w.cursor.pos);
    splitAt(split, word, stop);
    return RecognizeNumberWord(machines, false, split, word.substr(0, stop), kind, integer, number);
  }
  double value = 0;
  switch (w.code) {
    case 39:
      if (SUCCEEDED(VDS_TextToInt(folded.c_str(), &integer))) {
        kind = kOperandInt;
        return true;
      }
      if (FAILED(VDS_TextToDbl(folded.c_str(), &value))) return false;
      break;
    case 40:
      if (FAILED(VDS_TextToDbl(folded.c_str(), &value))) return false;
      break;
    case 41:
      if (FAILED(NumberValue(w.cursor, &value))) return false;
      break;
    default:
      return false;
  }
  if (!(value >= -kLargestNumber && value <= kLargestNumber)) return false;
  kind = kOperandDbl;
  number = value;
  return true;
}

bool RecognizeA1Word(const MachineArray& machines, std::u16string_view word, OperandDesc& desc) {
  const MachineWalk w = WalkWhole(machines, kA1RefMachine, word);
  if (!w.accepted) return false;
  const ScanCursor& c = w.cursor;
  switch (w.code) {
    case 88:
      desc.kind += kRefKindCell;
      if (SlotEntered(c, 51)) desc.flags |= kRefFirstColumnAbsolute;
      if (SlotEntered(c, 52)) desc.flags |= kRefFirstRowAbsolute;
      return readRow(SlotText(c, 55), desc.firstRow) && readColumn(SlotText(c, 56), desc.firstColumn);
    case 89:
      desc.kind += kRefKindArea;
      desc.flags |= kRefWholeRows;
      if (SlotEntered(c, 51)) desc.flags |= kRefFirstRowAbsolute;
      if (SlotEntered(c, 54)) desc.flags |= kRefLastRowAbsolute;
      desc.firstColumn = 0;
      desc.lastColumn = -1;
      return readRow(SlotText(c, 55), desc.firstRow) && readRow(SlotText(c, 57), desc.lastRow);
    case 90:
      desc.kind += kRefKindArea;
      desc.flags |= kRefWholeColumns;
      if (SlotEntered(c, 51)) desc.flags |= kRefFirstColumnAbsolute;
      if (SlotEntered(c, 53)) desc.flags |= kRefLastColumnAbsolute;
      desc.firstRow = 0;
      desc.lastRow = -1;
      return readColumn(SlotText(c, 56), desc.firstColumn) && readColumn(SlotText(c, 58), desc.lastColumn);
    case 91:
      desc.kind += kRefKindArea;
      if (SlotEntered(c, 51)) desc.flags |= kRefFirstColumnAbsolute;
      if (SlotEntered(c, 52)) desc.flags |= kRefFirstRowAbsolute;
      if (SlotEntered(c, 53)) desc.flags |= kRefLastColumnAbsolute;
      if (SlotEntered(c, 54)) desc.flags |= kRefLastRowAbsolute;
      return readRow(SlotText(c, 55), desc.firstRow) && readColumn(SlotText(c, 56), desc.firstColumn) &&
             readRow(SlotText(c, 57), desc.lastRow) && readColumn(SlotText(c, 58), desc.lastColumn);
    default:
      return false;
  }
}

bool RecognizeA1RefWord(const MachineArray& machines, WordSplit& split, std::u16string_view word, OperandDesc& desc) {
  const MachineWalk w = WalkWhole(machines, kA1RefMachine, word);
  if (w.accepted) {
    if (RecognizeA1Word(machines, word, desc)) return true;
  } else if (stoppedOnSplit(w, word, true)) {
    const auto stop = static_cast<size_t>(w.cursor.pos);
    splitAt(split, word, stop);
    desc.kind = 0;
    desc.flags = 0;
    return RecognizeA1RefWord(machines, split, word.substr(0, stop), desc);
  }
  const size_t colon = firstColon(word);
  if (colon == std::u16string_view::npos) return false;
  splitAt(split, word, colon);
  desc.kind = 0;
  desc.flags = 0;
  return RecognizeA1RefWord(machines, split, word.substr(0, colon), desc);
}

bool RecognizeR1C1Word(const MachineArray& machines, std::u16string_view word, OperandDesc& desc) {
  const MachineWalk w = WalkWhole(machines, kR1C1RefMachine, word);
  if (!w.accepted) return false;
  const ScanCursor& c = w.cursor;
  bool absolute = false, lastAbsolute = false;
  switch (w.code) {
    case 79:
      desc.kind = kRefKindArea;
      desc.flags |= kRefWholeRows;
      if (!readR1C1Part(c, 55, 41, 42, true, desc.firstRow, absolute)) return false;
      if (absolute) desc.flags |= kRefFirstRowAbsolute | kRefLastRowAbsolute;
      desc.lastRow = desc.firstRow;
      desc.firstColumn = 0;
      desc.lastColumn = -1;
      return true;
    case 80:
      desc.kind = kRefKindArea;
      desc.flags |= kRefWholeColumns;
      if (!readR1C1Part(c, 43, 44, 45, false, desc.firstColumn, absolute)) return false;
      if (absolute) desc.flags |= kRefFirstColumnAbsolute | kRefLastColumnAbsolute;
      desc.lastColumn = desc.firstColumn;
      desc.firstRow = 0;
      desc.lastRow = -1;
      return true;
    case 81:
      desc.kind = kRefKindCell;
      if (!readR1C1Part(c, 55, 41, 42, true, desc.firstRow, absolute)) return false;
      if (absolute) desc.flags |= kRefFirstRowAbsolute;
      if (!readR1C1Part(c, 43, 44, 45, false, desc.firstColumn, absolute)) return false;
      if (absolute) desc.flags |= kRefFirstColumnAbsolute;
      desc.lastRow = desc.firstRow;
      desc.lastColumn = desc.firstColumn;
      return true;
    case 82:
      desc.kind = kRefKindArea;
      desc.flags |= kRefWholeColumns;
      if (!readR1C1Part(c, 43, 44, 45, false, desc.firstColumn, absolute) ||
          !readR1C1Part(c, 48, 49, 50, false, desc.lastColumn, lastAbsolute))
        return false;
      if (absolute) desc.flags |= kRefFirstColumnAbsolute;
      if (lastAbsolute) desc.flags |= kRefLastColumnAbsolute;
      desc.firstRow = 0;
      desc.lastRow = -1;
      return true;
    case 83:
      desc.kind = kRefKindArea;
      desc.flags |= kRefWholeRows;
      if (!readR1C1Part(c, 55, 41, 42, true, desc.firstRow, absolute) ||
          !readR1C1Part(c, 57, 46, 47, true, desc.lastRow, lastAbsolute))
        return false;
      if (absolute) desc.flags |= kRefFirstRowAbsolute;
      if (lastAbsolute) desc.flags |= kRefLastRowAbsolute;
      desc.firstColumn = 0;
      desc.lastColumn = -1;
      return true;
    case 85: {
      desc.kind = kRefKindArea;
      bool a = false;
      if (!readR1C1Part(c, 55, 41, 42, true, desc.firstRow, a)) return false;
      if (a) desc.flags |= kRefFirstRowAbsolute;
      if (!readR1C1Part(c, 43, 44, 45, false, desc.firstColumn, a)) return false;
      if (a) desc.flags |= kRefFirstColumnAbsolute;
      if (!readR1C1Part(c, 57, 46, 47, true, desc.lastRow, a)) return false;
      if (a) desc.flags |= kRefLastRowAbsolute;
      if (!readR1C1Part(c, 48, 49, 50, false, desc.lastColumn, a)) return false;
      if (a) desc.flags |= kRefLastColumnAbsolute;
      return true;
    }
    default:
      return false;  // 84, a row part followed by a column part
  }
}

bool RecognizeR1C1RefWord(const MachineArray& machines, WordSplit& split, std::u16string_view word,
                          OperandDesc& desc) {
  const MachineWalk w = WalkWhole(machines, kR1C1RefMachine, word);
  if (w.accepted) {
    if (!RecognizeR1C1Word(machines, word, desc)) return false;
    desc.flags |= kRefRelative;
    return true;
  }
  size_t at = std::u16string_view::npos;
  if (stoppedOnSplit(w, word, true))
    at = static_cast<size_t>(w.cursor.pos);
  else
    at = firstColon(word);
  if (at == std::u16string_view::npos) return false;
  splitAt(split, word, at);
  desc.kind = 0;
  desc.flags = 0;
  return RecognizeR1C1RefWord(machines, split, word.substr(0, at), desc);
}

bool RecognizeMantissaWord(std::u16string_view word, OperandDesc& desc) {
  if (word.size() < 2) return false;
  const std::u16string folded = FoldToHalfWidth(word);
  if ((folded.back() | 0x20) != u'e') return false;
  double value = 0;
  const std::u16string before = folded.substr(0, folded.size() - 1);
  // The whole text before the letter must be the number.
  if (before.empty() || !((before[0] >= u'0' && before[0] <= u'9') || before[0] == u'.')) return false;
  for (char16_t c : before)
    if (!((c >= u'0' && c <= u'9') || c == u'.')) return false;
  if (FAILED(VDS_TextToDbl(before.c_str(), &value))) return false;
  desc.kind = kOperandReserved;
  desc.flags = kMantissaFlag;
  desc.name = std::u16string(word);
  return true;
}

bool IsDefinedNameWord(const MachineArray& machines, std::u16string_view word) {
  if (!WalkWhole(machines, kNameMachine, word).accepted) return false;
  DWORD kind = 0;
  LONG logical = 0;
  if (RecognizeBooleanWord(word, kind, logical)) return false;
  OperandDesc scratch;
  if (RecognizeR1C1Word(machines, word, scratch)) return false;
  scratch = OperandDesc{};
  return !RecognizeA1Word(machines, word, scratch);
}

bool RecognizeNameWord(const MachineArray& machines, WordSplit& split, std::u16string_view word, OperandDesc& desc) {
  if (IsDefinedNameWord(machines, word)) {
    desc.kind = kRefKindName;
    desc.name = std::u16string(word);
    return true;
  }
  const MachineWalk w = WalkWhole(machines, kNameMachine, word);
  if (w.accepted || !stoppedOnSplit(w, word, true)) return false;
  const auto stop = static_cast<size_t>(w.cursor.pos);
  splitAt(split, word, stop);
  return RecognizeNameWord(machines, split, word.substr(0, stop), desc);
}

HRESULT RecognizeOperandWord(const MachineArray& machines, DWORD mode, WordSplit& split, std::u16string_view word,
                             OperandDesc& desc) {
  const DWORD savedFlags = desc.flags;
  // Each alternative starts from the flags and the split as they came in, so
  // a refused split of an earlier one cannot stick to a later whole word.
  auto fresh = [&] {
    desc.flags = savedFlags;
    split = WordSplit{};
  };
  auto booleanWord = [&] {
    if (word.size() != 4 && word.size() != 5) return false;
    return RecognizeBooleanWord(word, desc.kind, desc.logical);
  };
  auto number = [&] { return RecognizeNumberWord(machines, true, split, word, desc.kind, desc.integer, desc.number); };
  fresh();
  if ((mode & kFormulaFlagR1C1) == 0) {
    if (RecognizeA1RefWord(machines, split, word, desc)) return S_OK;
    fresh();
    if (number()) return S_OK;
  } else {
    if (number()) return S_OK;
    fresh();
    if (RecognizeR1C1RefWord(machines, split, word, desc)) return S_OK;
  }
  fresh();
  if (booleanWord()) return S_OK;
  fresh();
  if (RecognizeMantissaWord(word, desc)) return S_OK;
  fresh();
  if (RecognizeNameWord(machines, split, word, desc)) return S_OK;
  return E_FAIL;
}

}  // namespace nyxformula
