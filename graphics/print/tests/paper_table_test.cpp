#include "graphics/print/paper_table.h"

#include <gtest/gtest.h>

#include "platform/base/com_ptr.h"
#include "include/graphics/qprint.h"

namespace {

platform::ComPtr<IQPrinterSet> makeSet() {
  IQPrinterSet* set = nullptr;
  EXPECT_EQ(QGpCreatePrinterSet(&set), S_OK);
  return platform::ComPtr<IQPrinterSet>::adopt(set);
}

}  // namespace

TEST(PaperTableTest, PaperFromSize) {
  auto set = makeSet();
  struct Case {
    LONG width, length;
    HRESULT hr;
    LONG code;
  };
  const Case cases[] = {
      {11906, 16838, S_OK, 9},    {16838, 11906, S_OK, 77},  {12240, 15840, S_OK, 1},
      {10000, 10000, S_OK, 256},  {100, 100, S_OK, 256},     {0, 0, S_OK, 256},
      {16830, 25905, S_OK, 52},   {8283, 12199, S_OK, 93},   {14184, 20084, S_OK, 12},
      {-1, 100, E_FAIL, 0},       {100, -1, E_FAIL, 0},
  };
  for (const Case& c : cases) {
    LONG code = 0;
    EXPECT_EQ(set->PaperFromSize(c.width, c.length, &code), c.hr) << c.width << "x" << c.length;
    if (c.hr == S_OK) {
      EXPECT_EQ(code, c.code) << c.width << "x" << c.length;
    }
  }
  EXPECT_EQ(set->PaperFromSize(1, 1, nullptr), E_FAIL);
}

TEST(PaperTableTest, SizeFromPaper) {
  auto set = makeSet();
  struct Case {
    LONG code;
    HRESULT hr;
    LONG width, length;
  };
  const Case cases[] = {
      {9, S_OK, 11914, 16851},   {1, S_OK, 12198, 15829},  {75, S_OK, 15829, 12198}, {12, S_OK, 14184, 20085},
      {118, S_OK, 25985, 18382}, {48, E_ACCESSDENIED, 0, 0}, {0, E_ACCESSDENIED, 0, 0}, {119, E_ACCESSDENIED, 0, 0},
      {-1, E_ACCESSDENIED, 0, 0}, {71, E_ACCESSDENIED, 0, 0},
  };
  for (const Case& c : cases) {
    LONG w = -7, l = -7;
    EXPECT_EQ(set->SizeFromPaper(c.code, &w, &l), c.hr) << c.code;
    if (c.hr == S_OK) {
      EXPECT_EQ(w, c.width) << c.code;
      EXPECT_EQ(l, c.length) << c.code;
    }
  }
  LONG w;
  EXPECT_EQ(set->SizeFromPaper(9, &w, nullptr), E_INVALIDARG);
}

TEST(PaperTableTest, TableRows) {
  EXPECT_DOUBLE_EQ(qprint::paperRow(52)->width, 296.6922);
  EXPECT_DOUBLE_EQ(qprint::paperRow(7)->width, 184.005);
  EXPECT_DOUBLE_EQ(qprint::paperRow(5)->length, 355.32);
  EXPECT_DOUBLE_EQ(qprint::paperRow(75)->width, 279.18);
  EXPECT_EQ(qprint::paperRow(119), nullptr);
  for (LONG code : {0, 48, 49, 71, 72, 73, 74, 84, 85, 86, 87, 91, 92}) EXPECT_LT(qprint::paperRow(code)->width, 0) << code;
}
