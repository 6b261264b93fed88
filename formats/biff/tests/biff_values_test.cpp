#include "formats/biff/biff_values.h"

#include <gtest/gtest.h>

#include <cstring>

namespace biff {
namespace {

INT wordAt(const ExecToken* token, size_t offset) {
  INT value = 0;
  std::memcpy(&value, reinterpret_cast<const BYTE*>(token) + offset, sizeof value);
  return value;
}

TEST(DecodeRk, Table) {
  struct Case {
    DWORD rk;
    double value;
  } cases[] = {
      {0x00000002, 0.0},  {0x3FF00000, 1.0},   {0x3FF00001, 0.01}, {0xFFFFFFFE, -1.0},
      {0x00000F06, 961.0}, {0x405EC001, 1.23}, {0x00000F07, 9.61},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeRk(c.rk), c.value) << std::hex << c.rk;
}

TEST(BiffErrorCode, Table) {
  const std::pair<BYTE, DWORD> cases[] = {{0x00, 1}, {0x07, 2}, {0x0F, 3}, {0x17, 4},
                                          {0x1D, 5}, {0x24, 6}, {0x2A, 7}, {0x2B, 0}};
  for (auto [byte, code] : cases) EXPECT_EQ(BiffErrorCode(byte), code) << int(byte);
}

struct Built {
  ExecToken* token = nullptr;
  ~Built() {
    if (token != nullptr) DestroyExecToken(token);
  }
  DWORD flags() const { return token->header & kTokenPayloadMask; }
  INT at(size_t offset) const { return wordAt(token, offset); }
};

TEST(BuildArea3dToken, FlagsAndWords) {
  struct Case {
    const char* what;
    BYTE body[10];
    INT book, a, b;
    BYTE relative;
    DWORD flags;
    INT words[7];
  } cases[] = {
      {"absolute block", {0, 0, 1, 0, 4, 0, 1, 0, 3, 0}, 0, 2, 0, 1, 0x84000F, {0, 0, 2, 1, 4, 1, 3}},
      {"whole rows win over whole columns",
       {0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0},
       0, 0, 0, 0, 0x84800F, {0, 0, 0, 0, 65535, 0, 255}},
      {"whole columns", {0, 0, 0, 0, 0xFF, 0xFF, 2, 0, 3, 0}, 0, 1, 1, 0, 0x84400F, {0, 1, 1, 0, 65535, 2, 3}},
      {"relative bits with relative allowed",
       {0, 0, 5, 0, 6, 0, 1, 0xC0, 2, 0x40},
       3, 0, 0, 1, 0x8C1008, {3, 0, 0, 5, 6, 1, 2}},
      {"relative bits without relative form",
       {0, 0, 5, 0, 6, 0, 1, 0xC0, 2, 0x40},
       0, 0, 0, 0, 0x840008, {0, 0, 0, 5, 6, 1, 2}},
  };
  for (const Case& c : cases) {
    Built t;
    ASSERT_EQ(BuildArea3dToken(c.body, c.book, c.a, c.b, &t.token, c.relative), S_OK) << c.what;
    EXPECT_EQ(t.token->header & kTokenTypeMask, kTokenTypeStRef) << c.what;
    EXPECT_EQ(t.flags(), c.flags) << c.what;
    const size_t offsets[7] = {kStRefBook,   kStRefFirstSheet,  kStRefLastSheet, kStRefFirstRow,
                               kStRefLastRow, kStRefFirstColumn, kStRefLastColumn};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(t.at(offsets[i]), c.words[i]) << c.what << " word " << i;
  }
}

TEST(BuildRef3dToken, CellOnOneSheetAreaOverSeveral) {
  const BYTE body[6] = {0, 0, 1, 0, 1, 0};  // $B$2
  Built one;
  ASSERT_EQ(BuildRef3dToken(body, 0, 1, 1, &one.token, 1), S_OK);
  EXPECT_EQ(one.flags(), 0x44000Fu);
  Built span;
  ASSERT_EQ(BuildRef3dToken(body, 0, 2, 0, &span.token, 1), S_OK);
  EXPECT_EQ(span.flags(), 0x842000u | 0xF);
  EXPECT_EQ(span.at(kStRefFirstSheet), 0);
  EXPECT_EQ(span.at(kStRefLastSheet), 2);
  EXPECT_EQ(span.at(kStRefFirstRow), 1);
  EXPECT_EQ(span.at(kStRefLastColumn), 1);
}

TEST(BuildRefToken, TwoDimensionalFormsKeepTheirSheet) {
  const BYTE cell[4] = {4, 0, 2, 0x80};  // C$5 relative row
  Built ref;
  ASSERT_EQ(BuildRefToken(cell, 3, &ref.token, 1), S_OK);
  EXPECT_EQ(ref.flags(), 0x400000u | 0x1000 | 0x5);
  EXPECT_EQ(ref.at(kStRefFirstSheet), 3);
  EXPECT_EQ(ref.at(kStRefLastSheet), -1);
  const BYTE area[8] = {0, 0, 9, 0, 0, 0, 0xFF, 0};
  Built block;
  ASSERT_EQ(BuildAreaToken(area, 1, &block.token, 0), S_OK);
  EXPECT_EQ(block.flags(), 0x808000u | 0xF);
  EXPECT_EQ(block.at(kStRefLastSheet), 1);
}

}  // namespace
}  // namespace biff
