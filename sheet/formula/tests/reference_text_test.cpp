#include "sheet/formula/reference_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace nyxformula {
namespace {

struct TokenDeleter {
  void operator()(ExecToken* token) const { DestroyExecToken(token); }
};
using TokenPtr = std::unique_ptr<ExecToken, TokenDeleter>;

// An external reference token with the flags and the four coordinate words.
TokenPtr reference(DWORD flags, LONG firstRow, LONG firstColumn, LONG lastRow, LONG lastColumn) {
  ExecToken* token = nullptr;
  EXPECT_EQ(CreateFxRefToken(flags, &token), S_OK);
  auto put = [token](size_t offset, LONG value) {
    std::memcpy(reinterpret_cast<char*>(token) + offset, &value, sizeof value);
  };
  put(kFxRefFirstRow, firstRow);
  put(kFxRefLastRow, lastRow);
  put(kFxRefFirstColumn, firstColumn);
  put(kFxRefLastColumn, lastColumn);
  return TokenPtr(token);
}

std::string narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }

enum class Writer { CellA1, AreaA1, CellR1C1, AreaR1C1 };

TEST(ReferenceText, ColumnLetters) {
  const std::pair<LONG, std::u16string> cases[] = {
      {0, u"A"}, {25, u"Z"}, {26, u"AA"}, {51, u"AZ"}, {52, u"BA"}, {255, u"IV"}, {701, u"ZZ"},
  };
  for (const auto& [column, letters] : cases) EXPECT_EQ(ColumnLetters(column), letters) << column;
}

TEST(ReferenceText, CellsAndAreasInBothNotations) {
  constexpr DWORD kCell = kRefKindCell, kArea = kRefKindArea;
  constexpr DWORD kAbsolute = kRefFirstColumnAbsolute | kRefFirstRowAbsolute | kRefLastColumnAbsolute |
                              kRefLastRowAbsolute;
  const struct {
    Writer writer;
    DWORD flags;
    LONG firstRow, firstColumn, lastRow, lastColumn;
    std::u16string text;
  } cases[] = {
      {Writer::CellA1, kCell, 2, 1, -1, -1, u"B3"},
      {Writer::CellA1, kCell | kRefFirstColumnAbsolute, 2, 1, -1, -1, u"$B3"},
      {Writer::CellA1, kCell | kRefFirstRowAbsolute, 2, 1, -1, -1, u"B$3"},
      {Writer::CellA1, kCell | kRefFirstColumnAbsolute | kRefFirstRowAbsolute, 2, 1, -1, -1, u"$B$3"},
      {Writer::CellA1, kCell, 0, 25, -1, -1, u"Z1"},
      {Writer::CellA1, kCell, 65535, 255, -1, -1, u"IV65536"},
      {Writer::AreaA1, kArea, 0, 0, 3, 2, u"A1:C4"},
      {Writer::AreaA1, kArea | kAbsolute, 0, 0, 3, 2, u"$A$1:$C$4"},
      {Writer::AreaA1, kArea | kRefLastRowAbsolute, 0, 0, 8, 1, u"A1:B$9"},
      {Writer::AreaA1, kArea | kRefSingleCell, 6, 2, 9, 5, u"C7"},
      {Writer::AreaA1, kArea | kRefWholeColumns, 0, 0, -1, 2, u"A:C"},
      {Writer::AreaA1, kArea | kRefWholeColumns | kAbsolute, 0, 0, -1, 2, u"$A:$C"},
      {Writer::AreaA1, kArea | kRefWholeColumns, 0, 0, -1, 0, u"A:A"},
      {Writer::AreaA1, kArea | kRefWholeRows, 1, 0, 4, -1, u"2:5"},
      {Writer::AreaA1, kArea | kRefWholeRows | kAbsolute, 1, 0, 4, -1, u"$2:$5"},
      {Writer::AreaA1, kArea | kRefWholeRows, 2, 0, 2, -1, u"3:3"},
      {Writer::CellR1C1, kCell | kRefRelative, -2, 0, -1, -1, u"R[-2]C"},
      {Writer::CellR1C1, kCell | kRefRelative, 0, 0, -1, -1, u"RC"},
      {Writer::CellR1C1, kCell | kRefFirstColumnAbsolute | kRefFirstRowAbsolute, 0, 0, -1, -1, u"R1C1"},
      {Writer::CellR1C1, kCell | kRefRelative | kRefFirstColumnAbsolute, 2, 1, -1, -1, u"R[2]C2"},
      {Writer::CellR1C1, kCell | kRefRelative | kRefFirstRowAbsolute, 2, -3, -1, -1, u"R3C[-3]"},
      {Writer::AreaR1C1, kArea | kAbsolute, 0, 0, 3, 2, u"R1C1:R4C3"},
      {Writer::AreaR1C1, kArea | kRefRelative, -1, 0, 1, 2, u"R[-1]C:R[1]C[2]"},
      {Writer::AreaR1C1, kArea | kRefRelative | kRefSingleCell, -1, 0, 1, 2, u"R[-1]C"},
      {Writer::AreaR1C1, kArea | kRefWholeRows | kAbsolute, 0, 0, 3, -1, u"R1:R4"},
      {Writer::AreaR1C1, kArea | kRefWholeRows | kRefRelative, -1, 0, 1, -1, u"R[-1]:R[1]"},
      {Writer::AreaR1C1, kArea | kRefWholeColumns | kAbsolute, 0, 0, -1, 2, u"C1:C3"},
      {Writer::AreaR1C1, kArea | kRefWholeColumns | kAbsolute, 0, 0, -1, 0, u"C1"},
      {Writer::AreaR1C1, kArea | kRefWholeRows | kAbsolute, 2, 0, 2, -1, u"R3"},
      // The words are compared as stored: an absolute and a relative 0 are equal.
      {Writer::AreaR1C1, kArea | kRefWholeRows | kRefFirstRowAbsolute, 0, 0, 0, -1, u"R1"},
  };
  for (const auto& c : cases) {
    const TokenPtr token = reference(c.flags, c.firstRow, c.firstColumn, c.lastRow, c.lastColumn);
    std::u16string out = u"left over";
    HRESULT hr = E_FAIL;
    switch (c.writer) {
      case Writer::CellA1: hr = CellRefToA1Text(token.get(), out); break;
      case Writer::AreaA1: hr = AreaRefToA1Text(token.get(), out); break;
      case Writer::CellR1C1: hr = CellRefToR1C1Text(token.get(), out); break;
      case Writer::AreaR1C1: hr = AreaRefToR1C1Text(token.get(), out); break;
    }
    EXPECT_EQ(hr, S_OK) << narrow(c.text);
    EXPECT_EQ(out, c.text) << narrow(c.text);
  }
}

TEST(ReferenceText, PartWritersUseTheirOwnBits) {
  const struct {
    HRESULT (*writer)(const ExecToken*, LONG, std::u16string&);
    DWORD flags;
    LONG word;
    std::u16string text;
  } cases[] = {
      {R1C1FirstRowText, 0, 0, u"R"},         {R1C1FirstRowText, kRefFirstRowAbsolute, 0, u"R1"},
      {R1C1FirstRowText, 0, -5, u"R[-5]"},    {R1C1FirstRowText, kRefLastRowAbsolute, 4, u"R[4]"},
      {R1C1LastRowText, kRefLastRowAbsolute, 4, u"R5"},
      {R1C1LastRowText, kRefFirstRowAbsolute, 4, u"R[4]"},
      {R1C1FirstColumnText, kRefFirstColumnAbsolute, 255, u"C256"},
      {R1C1FirstColumnText, kRefLastColumnAbsolute, 3, u"C[3]"},
      {R1C1LastColumnText, kRefLastColumnAbsolute, 0, u"C1"},
      {R1C1LastColumnText, 0, 0, u"C"},
  };
  for (const auto& c : cases) {
    const TokenPtr token = reference(kRefKindArea | c.flags, 0, 0, 0, 0);
    std::u16string out = u"x";
    EXPECT_EQ(c.writer(token.get(), c.word, out), S_OK);
    EXPECT_EQ(out, c.text) << narrow(c.text);
  }
}

}  // namespace
}  // namespace nyxformula
