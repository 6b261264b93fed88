#include "sheet/formula/reference_text.h"
#include "sheet/formula/token_fields.h"

#include <cstring>

namespace nyxformula {
namespace {

DWORD flagsOf(const ExecToken* token) { return token->header & kTokenPayloadMask; }

// Appends a signed decimal number through the token library.
HRESULT appendNumber(LONG value, std::u16string& out) {
  BSTR text = nullptr;
  const HRESULT hr = VDS_IntToText(&value, &text);
  if (FAILED(hr)) return hr;
  if (text != nullptr) out += text;
  SysFreeString(text);
  return S_OK;
}

// A1 column piece: "$" when absolute, then the letters.
void appendColumn(LONG column, bool absolute, std::u16string& out) {
  if (absolute) out += u'$';
  out += ColumnLetters(column);
}

// A1 row piece: "$" when absolute, then the 1-based row.
HRESULT appendRow(LONG row, bool absolute, std::u16string& out) {
  if (absolute) out += u'$';
  return appendNumber(row + 1, out);
}

HRESULT r1c1Part(char16_t letter, bool absolute, LONG word, std::u16string& out) {
  out.assign(1, letter);
  if (absolute) return appendNumber(word + 1, out);
  if (word == 0) return S_OK;
  out += u'[';
  const HRESULT hr = appendNumber(word, out);
  if (FAILED(hr)) return hr;
  out += u']';
  return S_OK;
}

}  // namespace

std::u16string ColumnLetters(LONG column) {
  if (column <= 25) return std::u16string(1, static_cast<char16_t>(u'A' + column));
  std::u16string letters(2, u'A');
  letters[0] = static_cast<char16_t>(column / 26 + 64);
  letters[1] = static_cast<char16_t>(column % 26 + 65);
  return letters;
}

HRESULT CellRefToA1Text(const ExecToken* token, std::u16string& out) {
  const DWORD flags = flagsOf(token);
  std::u16string text;
  appendColumn(TokenWord(token, kFxRefFirstColumn), (flags & kRefFirstColumnAbsolute) != 0, text);
  const HRESULT hr = appendRow(TokenWord(token, kFxRefFirstRow), (flags & kRefFirstRowAbsolute) != 0, text);
  out = std::move(text);
  return hr;
}

HRESULT AreaRefToA1Text(const ExecToken* token, std::u16string& out) {
  const DWORD flags = flagsOf(token);
  const bool columns = (flags & kRefWholeRows) == 0;  // column pieces are written
  const bool rows = (flags & kRefWholeColumns) == 0;  // row pieces are written
  std::u16string text;
  HRESULT hr = S_OK;
  if (columns) appendColumn(TokenWord(token, kFxRefFirstColumn), (flags & kRefFirstColumnAbsolute) != 0, text);
  if (rows && FAILED(hr = appendRow(TokenWord(token, kFxRefFirstRow), (flags & kRefFirstRowAbsolute) != 0, text))) {
    out = std::move(text);
    return hr;
  }
  if ((flags & kRefSingleCell) == 0) {
    text += u':';
    if (columns) appendColumn(TokenWord(token, kFxRefLastColumn), (flags & kRefLastColumnAbsolute) != 0, text);
    if (rows) hr = appendRow(TokenWord(token, kFxRefLastRow), (flags & kRefLastRowAbsolute) != 0, text);
  }
  out = std::move(text);
  return hr;
}

HRESULT R1C1FirstRowText(const ExecToken* token, LONG word, std::u16string& out) {
  return r1c1Part(u'R', (flagsOf(token) & kRefFirstRowAbsolute) != 0, word, out);
}

HRESULT R1C1LastRowText(const ExecToken* token, LONG word, std::u16string& out) {
  return r1c1Part(u'R', (flagsOf(token) & kRefLastRowAbsolute) != 0, word, out);
}

HRESULT R1C1FirstColumnText(const ExecToken* token, LONG word, std::u16string& out) {
  return r1c1Part(u'C', (flagsOf(token) & kRefFirstColumnAbsolute) != 0, word, out);
}

HRESULT R1C1LastColumnText(const ExecToken* token, LONG word, std::u16string& out) {
  return r1c1Part(u'C', (flagsOf(token) & kRefLastColumnAbsolute) != 0, word, out);
}

HRESULT CellRefToR1C1Text(const ExecToken* token, std::u16string& out) {
  std::u16string row, column;
  HRESULT hr = R1C1FirstRowText(token, TokenWord(token, kFxRefFirstRow), row);
  if (SUCCEEDED(hr)) hr = R1C1FirstColumnText(token, TokenWord(token, kFxRefFirstColumn), column);
  out = row + column;
  return hr;
}

HRESULT AreaRefToR1C1Text(const ExecToken* token, std::u16string& out) {
  const DWORD flags = flagsOf(token);
  using PartWriter = HRESULT (*)(const ExecToken*, LONG, std::u16string&);
  struct Part {
    PartWriter writer;
    LONG word;
  };
  const Part firstRow{R1C1FirstRowText, TokenWord(token, kFxRefFirstRow)};
  const Part lastRow{R1C1LastRowText, TokenWord(token, kFxRefLastRow)};
  const Part firstColumn{R1C1FirstColumnText, TokenWord(token, kFxRefFirstColumn)};
  const Part lastColumn{R1C1LastColumnText, TokenWord(token, kFxRefLastColumn)};

  // The pieces in order, with ":" between the first and the second group.
  // Whole rows or whole columns write one part, and a second when the two
  // words differ as stored, whatever their absolute bits.
  Part before[2]{}, after[2]{};
  size_t beforeCount = 0, afterCount = 0;
  if ((flags & kRefWholeRows) != 0) {
    before[beforeCount++] = firstRow;
    if (firstRow.word != lastRow.word) after[afterCount++] = lastRow;
  } else if ((flags & kRefWholeColumns) != 0) {
    before[beforeCount++] = firstColumn;
    if (firstColumn.word != lastColumn.word) after[afterCount++] = lastColumn;
  } else {
    before[beforeCount++] = firstRow;
    before[beforeCount++] = firstColumn;
    if ((flags & kRefSingleCell) == 0) {
      after[afterCount++] = lastRow;
      after[afterCount++] = lastColumn;
    }
  }

  std::u16string text, piece;
  HRESULT hr = S_OK;
  for (size_t i = 0; i < beforeCount && SUCCEEDED(hr); ++i) {
    hr = before[i].writer(token, before[i].word, piece);
    text += piece;
  }
  if (SUCCEEDED(hr) && afterCount != 0) text += u':';
  for (size_t i = 0; i < afterCount && SUCCEEDED(hr); ++i) {
    hr = after[i].writer(token, after[i].word, piece);
    text += piece;
  }
  out = std::move(text);
  return hr;
}

}  // namespace nyxformula
