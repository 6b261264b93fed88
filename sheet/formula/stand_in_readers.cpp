#include <cstring>
#include <string>

#include "sheet/formula/half_width_fold.h"
#include "sheet/formula/stand_in_services.h"
#include "sheet/formula/text_helpers.h"

// The stand-in's readers: references, sheet qualifiers and array items, each
// by running its machine over the whole text and cutting the text at the
// counter slots the run left.

namespace nyxformula::standin {
namespace {

constexpr LONG kMaxColumns = 256;
constexpr LONG kMaxRows = 65536;

struct RunResult {
  bool ok = false;
  int32_t wordKind = 0;
  ScanCursor cursor;
};

RunResult runWhole(const MachineArray& machines, int32_t machine, std::u16string_view text) {
  RunResult result;
  InitCursor(result.cursor, text);
  int32_t subKind = 0;
  result.ok = !text.empty() && Run(machines, machine, result.cursor, result.wordKind, subKind) == S_OK;
  return result;
}

std::u16string_view slotOf(const ScanCursor& cursor, int slot) {
  const CounterSlot& part = cursor.slots[static_cast<size_t>(slot)];
  if (part.first < 0) return {};
  return cursor.text.substr(static_cast<size_t>(part.first), static_cast<size_t>(part.count));
}

bool slotEntered(const ScanCursor& cursor, int slot) { return cursor.slots[static_cast<size_t>(slot)].first >= 0; }

// A row number 1..65536 as a zero-based row.
bool readRow(std::u16string_view digits, LONG& row) {
  const std::u16string folded = FoldToHalfWidth(digits);
  if (folded.empty() || folded.size() > 6) return false;
  LONG number = 0;
  for (char16_t c : folded) number = number * 10 + (c - u'0');
  if (number < 1 || number > kMaxRows) return false;
  row = number - 1;
  return true;
}

// Column letters A..IV as a zero-based column.
bool readColumn(std::u16string_view letters, LONG& column) {
  const std::u16string folded = FoldToHalfWidth(letters);
  if (folded.empty() || folded.size() > 3) return false;
  LONG number = 0;
  for (char16_t c : folded) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    number = number * 26 + (c - u'A' + 1);
  }
  if (number < 1 || number > kMaxColumns) return false;
  column = number - 1;
  return true;
}

struct Area {
  LONG firstRow = -1, lastRow = -1, firstColumn = -1, lastColumn = -1;
  DWORD flags = 0;
};

bool readA1(const MachineArray& machines, std::u16string_view text, Area& area) {
  const RunResult run = runWhole(machines, kA1RefMachine, text);
  if (!run.ok) return false;
  const ScanCursor& c = run.cursor;
  switch (run.wordKind) {
    case 88:
    case 91:
      if (!readColumn(slotOf(c, 56), area.firstColumn) || !readRow(slotOf(c, 55), area.firstRow)) return false;
      if (slotEntered(c, 51)) area.flags |= kRefFirstColumnAbsolute;
      if (slotEntered(c, 52)) area.flags |= kRefFirstRowAbsolute;
      if (run.wordKind == 88) {
        area.flags |= kRefKindCell;
        return true;
      }
      if (!readColumn(slotOf(c, 58), area.lastColumn) || !readRow(slotOf(c, 57), area.lastRow)) return false;
      if (slotEntered(c, 53)) area.flags |= kRefLastColumnAbsolute;
      if (slotEntered(c, 54)) area.flags |= kRefLastRowAbsolute;
      area.flags |= kRefKindArea;
      return true;
    case 89:
      if (!readRow(slotOf(c, 55), area.firstRow) || !readRow(slotOf(c, 57), area.lastRow)) return false;
      area.firstColumn = 0;
      area.lastColumn = kMaxColumns - 1;
      if (slotEntered(c, 51)) area.flags |= kRefFirstRowAbsolute;
      if (slotEntered(c, 54)) area.flags |= kRefLastRowAbsolute;
      area.flags |= kRefKindArea | kRefWholeRows;
      return true;
    case 90:
      if (!readColumn(slotOf(c, 56), area.firstColumn) || !readColumn(slotOf(c, 58), area.lastColumn)) return false;
      area.firstRow = 0;
      area.lastRow = kMaxRows - 1;
      if (slotEntered(c, 51)) area.flags |= kRefFirstColumnAbsolute;
      if (slotEntered(c, 53)) area.flags |= kRefLastColumnAbsolute;
      area.flags |= kRefKindArea | kRefWholeColumns;
      return true;
    default:
      return false;
  }
}

// R1C1: the stand-in builds tokens for absolute cells and areas; a shape
// with offsets or a whole row or column reads as a reference but has no token.
bool readR1C1(const MachineArray& machines, std::u16string_view text, Area& area, bool& buildable) {
  const RunResult run = runWhole(machines, kR1C1RefMachine, text);
  if (!run.ok) return false;
  const int32_t kind = run.wordKind;
  if (kind < 79 || kind > 85 || kind == 84) return false;
  const ScanCursor& c = run.cursor;
  buildable = (kind == 81 || kind == 85) && slotEntered(c, 55) && slotEntered(c, 43) &&
              (kind == 81 || (slotEntered(c, 57) && slotEntered(c, 48)));
  if (!buildable) return true;
  auto number = [](std::u16string_view digits, LONG limit, LONG& out) {
    LONG value = 0;
    if (!readRow(digits, value)) return false;
    if (value >= limit) return false;
    out = value;
    return true;
  };
  if (!number(slotOf(c, 55), kMaxRows, area.firstRow) || !number(slotOf(c, 43), kMaxColumns, area.firstColumn))
    return false;
  area.flags = kRefFirstRowAbsolute | kRefFirstColumnAbsolute;
  if (kind == 81) {
    area.flags |= kRefKindCell;
    return true;
  }
  if (!number(slotOf(c, 57), kMaxRows, area.lastRow) || !number(slotOf(c, 48), kMaxColumns, area.lastColumn))
    return false;
  area.flags |= kRefKindArea | kRefLastRowAbsolute | kRefLastColumnAbsolute;
  return true;
}

}  // namespace

bool ReadReferenceText(const MachineArray& machines, std::u16string_view text, ReferenceStyle style,
                       ExecToken** token) {
  Area area;
  bool buildable = true;
  const bool read = style == ReferenceStyle::A1 ? readA1(machines, text, area) : readR1C1(machines, text, area, buildable);
  if (!read) return false;
  if (token == nullptr) return true;
  *token = nullptr;
  if (!buildable || FAILED(CreateFxRefToken(area.flags, token))) return false;
  auto put = [t = *token](size_t offset, LONG value) { std::memcpy(reinterpret_cast<char*>(t) + offset, &value, sizeof(value)); };
  put(kFxRefFirstRow, area.firstRow);
  put(kFxRefFirstColumn, area.firstColumn);
  put(kFxRefLastRow, area.lastRow);
  put(kFxRefLastColumn, area.lastColumn);
  return true;
}

bool ReadSheetQualifierText(const MachineArray& machines, std::u16string_view text, SheetQualifier& qualifier) {
  const RunResult bookSheet = runWhole(machines, kBookSheetMachine, text);
  if (!bookSheet.ok) return false;
  qualifier = SheetQualifier{};
  std::u16string_view sheets = text;
  if (bookSheet.wordKind == 76) {
    qualifier.book = std::u16string(slotOf(bookSheet.cursor, 15)) + std::u16string(slotOf(bookSheet.cursor, 16));
    qualifier.hasBook = true;
    sheets = slotOf(bookSheet.cursor, 17);
  }
  const RunResult span = runWhole(machines, kSheetSpanMachine, sheets);
  if (!span.ok) return false;
  qualifier.firstSheet = slotOf(span.cursor, 27);
  qualifier.lastSheet = span.wordKind == 72 ? slotOf(span.cursor, 28) : slotOf(span.cursor, 27);
  qualifier.hasSheet = true;
  return true;
}

bool ReadArrayItemText(const MachineArray& machines, std::u16string_view text, ExecToken** token) {
  *token = nullptr;
  const RunResult run = runWhole(machines, kArrayItemMachine, text);
  if (!run.ok) return false;
  if (run.wordKind == 2) {
    const std::u16string_view quoted = slotOf(run.cursor, 26);
    std::u16string inside;
    for (size_t i = 1; i + 1 < quoted.size(); ++i) {
      inside.push_back(quoted[i]);
      if (Quote(quoted[i]) && i + 2 < quoted.size() && Quote(quoted[i + 1])) ++i;
    }
    return SUCCEEDED(CreateStrToken(inside.c_str(), token));
  }
  std::u16string folded = FoldToHalfWidth(slotOf(run.cursor, 60));
  const size_t first = folded.find_first_not_of(u' ');
  if (first == std::u16string::npos) return false;
  folded.erase(0, first);
  folded.erase(folded.find_last_not_of(u' ') + 1);
  bool negative = false;
  size_t signs = 0;
  while (signs < folded.size() && (folded[signs] == u'+' || folded[signs] == u'-')) {
    if (folded[signs] == u'-') negative = !negative;
    ++signs;
  }
  double value = 0;
  bool flag = false;
  DWORD code = 0;
  if (ParseDecimal(std::u16string_view(folded).substr(signs), value))
    return SUCCEEDED(CreateDblToken(negative ? -value : value, token));
  if (signs == 0 && ReadBooleanText(folded, flag)) return SUCCEEDED(CreateBoolToken(flag ? 1 : 0, token));
  if (signs == 0 && ErrorTextToCode(folded, code)) return SUCCEEDED(CreateErrorToken(code, token));
  return false;
}

bool IsValidArrayConstantToken(const ExecToken* token) {
  LONG columns = 0, rows = 0;
  if (token == nullptr || (token->header & kTokenTypeMask) != kTokenTypeMatrix) return false;
  if (FAILED(GetMatrixTokenBound(token, &columns, &rows)) || columns < 1 || rows < 1) return false;
  for (LONG r = 0; r < rows; ++r) {
    for (LONG c = 0; c < columns; ++c) {
      ExecToken* element = nullptr;
      if (FAILED(GetMatrixTokenElementDirect(token, c, r, &element)) || element == nullptr) return false;
      switch (element->header & kTokenTypeMask) {
        case kTokenTypeInt:
        case kTokenTypeDbl:
        case kTokenTypeStr:
        case kTokenTypeBool:
        case kTokenTypeError: break;
        default: return false;
      }
    }
  }
  return true;
}

}  // namespace nyxformula::standin
