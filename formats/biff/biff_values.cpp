#include "formats/biff/biff_values.h"

#include <algorithm>
#include <cstring>

namespace biff {
namespace {

constexpr WORD kColumnRelative = 0x4000;
constexpr WORD kRowRelative = 0x8000;

WORD word(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }

void setWord(ExecToken* token, size_t offset, INT value) {
  std::memcpy(reinterpret_cast<BYTE*>(token) + offset, &value, sizeof value);
}

DWORD absoluteBits(WORD first, WORD last) {
  DWORD flags = 0;
  if ((first & kColumnRelative) == 0) flags |= kRefFirstColumnAbsolute;
  if ((first & kRowRelative) == 0) flags |= kRefFirstRowAbsolute;
  if ((last & kColumnRelative) == 0) flags |= kRefLastColumnAbsolute;
  if ((last & kRowRelative) == 0) flags |= kRefLastRowAbsolute;
  return flags;
}

DWORD relativeBit(WORD first, WORD last, BYTE relative) {
  const WORD any = static_cast<WORD>((first | last) & (kColumnRelative | kRowRelative));
  return relative != 0 && any != 0 ? kRefRelative : 0;
}

HRESULT make(DWORD flags, INT book, INT firstSheet, INT lastSheet, INT firstRow, INT lastRow, INT firstColumn,
             INT lastColumn, ExecToken** token) {
  if (token == nullptr) return E_INVALIDARG;
  *token = nullptr;
  ExecToken* made = nullptr;
  const HRESULT hr = CreateStRefToken(flags, &made);
  if (FAILED(hr) || made == nullptr) return FAILED(hr) ? hr : E_OUTOFMEMORY;
  setWord(made, kStRefBook, book);
  setWord(made, kStRefFirstSheet, firstSheet);
  setWord(made, kStRefLastSheet, lastSheet);
  setWord(made, kStRefFirstRow, firstRow);
  setWord(made, kStRefLastRow, lastRow);
  setWord(made, kStRefFirstColumn, firstColumn);
  setWord(made, kStRefLastColumn, lastColumn);
  *token = made;
  return S_OK;
}

DWORD areaShape(WORD firstRow, WORD lastRow, WORD firstColumn, WORD lastColumn) {
  if ((firstColumn & 0xFF) == 0 && (lastColumn & 0xFF) == 0xFF) return kRefWholeRows;
  if (firstRow == 0 && lastRow == 0xFFFF) return kRefWholeColumns;
  return 0;
}

}  // namespace

HRESULT BuildRefToken(const BYTE* body, INT sheet, ExecToken** token, BYTE relative) {
  const WORD row = word(body);
  const WORD column = word(body + 2);
  const DWORD flags = kRefKindCell | relativeBit(column, column, relative) | absoluteBits(column, column);
  // The last-sheet word of a 2-D reference stays unset.
  return make(flags, 0, sheet, -1, row, row, column & 0xFF, column & 0xFF, token);
}

HRESULT BuildRef3dToken(const BYTE* body, INT book, INT firstSheet, INT lastSheet, ExecToken** token,
                        BYTE relative) {
  const WORD row = word(body + 2);
  const WORD column = word(body + 4);
  DWORD flags = firstSheet == lastSheet ? (kRefKindCell | kRefHasSheet)
                                        : (kRefKindArea | kRefHasSheet | kRefSingleCell);
  flags |= relativeBit(column, column, relative) | absoluteBits(column, column);
  if (book != 0) flags |= kRefOtherBook;
  return make(flags, book, std::min(firstSheet, lastSheet), std::max(firstSheet, lastSheet), row, row,
              column & 0xFF, column & 0xFF, token);
}

HRESULT BuildAreaToken(const BYTE* body, INT sheet, ExecToken** token, BYTE relative) {
  const WORD firstRow = word(body);
  const WORD lastRow = word(body + 2);
  const WORD firstColumn = word(body + 4);
  const WORD lastColumn = word(body + 6);
  const DWORD flags = kRefKindArea | areaShape(firstRow, lastRow, firstColumn, lastColumn) |
                      relativeBit(firstColumn, lastColumn, relative) | absoluteBits(firstColumn, lastColumn);
  return make(flags, 0, sheet, sheet, firstRow, lastRow, firstColumn & 0xFF, lastColumn & 0xFF, token);
}

HRESULT BuildArea3dToken(const BYTE* body, INT book, INT firstSheet, INT lastSheet, ExecToken** token,
                         BYTE relative) {
  const WORD firstRow = word(body + 2);
  const WORD lastRow = word(body + 4);
  const WORD firstColumn = word(body + 6);
  const WORD lastColumn = word(body + 8);
  DWORD flags = kRefKindArea | kRefHasSheet | areaShape(firstRow, lastRow, firstColumn, lastColumn) |
                relativeBit(firstColumn, lastColumn, relative) | absoluteBits(firstColumn, lastColumn);
  if (book != 0) flags |= kRefOtherBook;
  return make(flags, book, std::min(firstSheet, lastSheet), std::max(firstSheet, lastSheet), firstRow, lastRow,
              firstColumn & 0xFF, lastColumn & 0xFF, token);
}

double DecodeRk(DWORD rk) {
  double value = 0;
  if ((rk & 0x2) != 0) {
    value = static_cast<double>(static_cast<LONG>(rk) >> 2);
  } else {
    const unsigned long long bits = static_cast<unsigned long long>(rk & 0xFFFFFFFCu) << 32;
    std::memcpy(&value, &bits, sizeof value);
  }
  if ((rk & 0x1) != 0) value = static_cast<double>(static_cast<long double>(value) * 0.01L);
  return value;
}

DWORD BiffErrorCode(BYTE error) {
  switch (error) {
    case 0x00: return kTokenErrorNull;
    case 0x07: return kTokenErrorDiv0;
    case 0x0F: return kTokenErrorValue;
    case 0x17: return kTokenErrorRef;
    case 0x1D: return kTokenErrorName;
    case 0x24: return kTokenErrorNum;
    case 0x2A: return kTokenErrorNA;
    default: return 0;
  }
}

}  // namespace biff
