#include <gtest/gtest.h>

#include <cstring>

#include "sheet/core/cell_area.h"

namespace nyxcore {
namespace {

constexpr DWORD kCellRef = 1u << 22;
constexpr DWORD kBlockRef = 2u << 22;

// A static reference token with the given flags and seven words.
class RefToken {
 public:
  RefToken(DWORD flags, INT book, INT s1, INT s2, INT r1, INT r2, INT c1, INT c2) {
    EXPECT_EQ(CreateStRefToken(flags, &token_), S_OK);
    const INT words[7] = {book, s1, s2, r1, r2, c1, c2};
    std::memcpy(reinterpret_cast<BYTE*>(token_) + kStRefBook, words, sizeof(words));
  }
  ~RefToken() { DestroyExecToken(token_); }
  ExecToken* get() const { return token_; }

 private:
  ExecToken* token_ = nullptr;
};

struct Shape {
  INT kind, s1, s2, r1, r2;
  SHORT c1, c2;
};

void expectShape(const CellArea& a, const Shape& s) {
  EXPECT_EQ(a.kind, s.kind);
  EXPECT_EQ(a.firstSheet, s.s1);
  EXPECT_EQ(a.lastSheet, s.s2);
  EXPECT_EQ(a.firstRow, s.r1);
  EXPECT_EQ(a.lastRow, s.r2);
  EXPECT_EQ(static_cast<SHORT>(a.firstColumn), s.c1);
  EXPECT_EQ(static_cast<SHORT>(a.lastColumn), s.c2);
}

TEST(CellAreaTest, AreaFromReferenceBuildsEveryShape) {
  struct Case {
    DWORD flags;
    INT words[7];
    Shape want;
  } cases[] = {
      {kCellRef, {0, 1, 1, 4, 4, 2, 2}, {kAreaCell, 1, 1, 4, 4, 2, 2}},
      {kCellRef, {0, 1, 1, 4, 4, -1, -1}, {kAreaNone, 1, 1, 4, 4, -1, -1}},
      {kCellRef | 0x1000, {0, 1, 1, 4, 4, -1, -1}, {kAreaCell, 1, 1, 4, 4, -1, -1}},
      {kCellRef | 0x1000, {0, -1, -1, 4, 4, 2, 2}, {kAreaNone, -1, -1, 4, 4, 2, 2}},
      {kBlockRef, {0, 3, 1, 9, 2, 7, 5}, {kAreaRect, 1, 3, 2, 9, 5, 7}},
      {kBlockRef | 0x8000, {0, 0, 0, 6, 4, 0, 0}, {kAreaRows, 0, 0, 4, 6, 0, -1}},
      {kBlockRef | 0x4000, {0, 2, 2, 0, 0, 3, 1}, {kAreaColumns, 2, 2, 0, -1, 1, 3}},
      {kBlockRef | 0xC000, {0, 2, 0, 5, 5, 5, 5}, {kAreaSheets, 0, 2, 0, -1, 0, -1}},
      {kBlockRef, {0, 0, -1, 1, 1, 1, 1}, {kAreaNone, -1, 0, 1, 1, 1, 1}},
      {kBlockRef, {0, 0, 0, -1, 1, 1, 1}, {kAreaNone, 0, 0, -1, 1, 1, 1}},
      {kBlockRef | 0x1000, {0, 0, 0, -1, 1, 1, 1}, {kAreaRect, 0, 0, -1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.flags);
    RefToken ref(c.flags, 0, c.words[1], c.words[2], c.words[3], c.words[4], c.words[5], c.words[6]);
    expectShape(AreaFromReference(ref.get()), c.want);
  }
}

TEST(CellAreaTest, AnythingButAStaticReferenceGivesTheEmptyArea) {
  const CellArea none = AreaFromReference(nullptr);
  expectShape(none, {kAreaNone, -1, -1, -1, -1, -1, -1});
  ExecToken* number = nullptr;
  ASSERT_EQ(CreateIntToken(7, &number), S_OK);
  expectShape(AreaFromReference(number), {kAreaNone, -1, -1, -1, -1, -1, -1});
  DestroyExecToken(number);
  RefToken name(3u << 22, 4, 1, 1, 1, 1, 1, 1);
  const CellArea fromName = AreaFromReference(name.get());
  expectShape(fromName, {kAreaNone, -1, -1, -1, -1, -1, -1});
  EXPECT_EQ(fromName.book, 0);
  RefToken external(kBlockRef, 3, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(AreaFromReference(external.get()).book, 3);
}

TEST(CellAreaTest, ExpandAreaToRectFillsOpenShapes) {
  const struct {
    Shape in, out;
  } cases[] = {
      {{kAreaNone, -1, -1, -1, -1, -1, -1}, {kAreaNone, -1, -1, -1, -1, -1, -1}},
      {{kAreaSheets, 0, 2, 0, -1, 0, -1}, {kAreaRect, 0, 2, 0, 65535, 0, 255}},
      {{kAreaRows, 0, 0, 4, 6, 0, -1}, {kAreaRect, 0, 0, 4, 6, 0, 255}},
      {{kAreaColumns, 1, 1, 0, -1, 2, 3}, {kAreaRect, 1, 1, 0, 65535, 2, 3}},
      {{kAreaRect, 0, 0, 1, 2, 3, 4}, {kAreaRect, 0, 0, 1, 2, 3, 4}},
      {{kAreaCell, 0, 0, 7, 99, 3, 99}, {kAreaRect, 0, 0, 7, 7, 3, 3}},
  };
  for (const auto& c : cases) {
    CellArea a{0, c.in.s1, c.in.s2, c.in.r1, static_cast<WORD>(c.in.c1), 0, c.in.r2, static_cast<WORD>(c.in.c2), 0, c.in.kind};
    ExpandAreaToRect(&a, kSheetRows, kSheetColumns);
    expectShape(a, c.out);
  }
}

TEST(CellAreaTest, ResetMakeColumnsAndOrderBounds) {
  CellArea a;
  std::memset(&a, 0x5A, sizeof(a));
  ResetArea(&a);
  EXPECT_EQ(a.book, 0);
  expectShape(a, {kAreaNone, -1, -1, -1, -1, -1, -1});
  MakeColumnsArea(&a, 2, 5, 3, 9, 4);
  EXPECT_EQ(a.book, 2);
  expectShape(a, {kAreaColumns, 3, 5, 0, -1, 4, 9});
  INT lo = 0, hi = 0;
  OrderBounds(8, -3, &lo, &hi);
  EXPECT_EQ(lo, -3);
  EXPECT_EQ(hi, 8);
  OrderBounds(4, 4, &lo, &hi);
  EXPECT_EQ(lo, 4);
  EXPECT_EQ(hi, 4);
  SHORT slo = 0, shi = 0;
  OrderBounds(static_cast<SHORT>(-1), static_cast<SHORT>(200), &slo, &shi);
  EXPECT_EQ(slo, -1);
  EXPECT_EQ(shi, 200);
}

TEST(CellAreaTest, ClipAreaToUsedRange) {
  const INT empty[4] = {-1, -2, -1, -2};
  CellArea three{0, 0, 2, 0, 0, 0, -1, 0, 0, kAreaSheets};
  const CellArea before = three;
  EXPECT_FALSE(ClipAreaToUsedRange(empty, &three));
  EXPECT_EQ(std::memcmp(&three, &before, sizeof(three)), 0);

  const INT used[4] = {3, 10, 2, 5};
  EXPECT_TRUE(ClipAreaToUsedRange(used, &three));
  expectShape(three, {kAreaRect, 0, 0, 3, 10, 2, 5});

  CellArea outside{0, 1, 1, 20, 7, 0, 30, 9, 0, kAreaRect};
  EXPECT_FALSE(ClipAreaToUsedRange(used, &outside));
  CellArea rowsOut{0, 1, 1, 20, 0, 0, 30, 3, 0, kAreaRect};
  EXPECT_FALSE(ClipAreaToUsedRange(used, &rowsOut));
  EXPECT_EQ(rowsOut.kind, kAreaNone);
  CellArea cell{0, 1, 1, 4, 3, 0, 4, 3, 0, kAreaCell};
  EXPECT_TRUE(ClipAreaToUsedRange(used, &cell));
  expectShape(cell, {kAreaRect, 1, 1, 4, 4, 3, 3});
}

TEST(CellAreaTest, BoundsAndValidity) {
  CellArea columns;
  MakeColumnsArea(&columns, 0, 2, 2, 1, 3);
  AreaBounds b{};
  GetCellAreaBounds(columns, &b);
  const INT want[6] = {2, 2, 0, -1, 1, 3};
  EXPECT_EQ(std::memcmp(&b, want, sizeof(want)), 0);
  EXPECT_TRUE(IsAreaValid(b));
  CellArea none;
  ResetArea(&none);
  none.firstSheet = 4;
  GetCellAreaBounds(none, &b);
  EXPECT_EQ(b.firstSheet, -1);
  EXPECT_EQ(b.lastColumn, -1);
  EXPECT_FALSE(IsAreaValid(b));
  EXPECT_FALSE(IsAreaValid({0, 0, 0, 0, -1, 0}));
  EXPECT_FALSE(IsAreaValid({0, 0, -1, 0, 0, 0}));
  EXPECT_TRUE(IsAreaValid({0, -1, 0, -1, 0, -1}));
}

TEST(CellAreaTest, StRefTokenHolder) {
  StRefTokenHolder holder;
  ExecToken* number = nullptr;
  ASSERT_EQ(CreateIntToken(1, &number), S_OK);
  holder.Attach(number);
  EXPECT_EQ(holder.token(), nullptr);
  RefToken ref(kBlockRef, 0, 1, 2, 3, 4, 5, 6);
  holder.Attach(ref.get());
  EXPECT_EQ(holder.token(), ref.get());
  EXPECT_EQ(holder.word(kStRefLastColumn), 6);
  ASSERT_EQ(holder.Renew(kCellRef), S_OK);
  ASSERT_NE(holder.token(), ref.get());
  EXPECT_EQ(holder.token()->header & 0xF0000000u, kTokenTypeStRef);
  EXPECT_EQ(holder.token()->header & 0x00FFFFFFu, kCellRef);
  for (size_t offset = kStRefBook; offset <= kStRefLastColumn; offset += 4) EXPECT_EQ(holder.word(offset), -1);
  ASSERT_EQ(holder.Renew(kBlockRef), S_OK);  // the first made token is destroyed (checked under the sanitizer)
  DestroyExecToken(number);
}

}  // namespace
}  // namespace nyxcore
