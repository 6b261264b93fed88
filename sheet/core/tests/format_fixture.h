#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "sheet/core/book_tables.h"

namespace nyxcore {

// A fresh book's tables over a data layer of their own.
class TablesFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(_qmx_CreateDataLayer(&layer), S_OK);
    tables = CreateBookTables(layer);
  }
  void TearDown() override {
    DestroyBookTables(tables);
    layer->Release();
  }

  static FontFormat font(const char16_t* face, WORD height) {
    FontFormat f;
    f.height = height;
    f.charset = 134;
    f.colour = 255;
    std::memcpy(f.face, face, std::char_traits<char16_t>::length(face) * sizeof(char16_t));
    return f;
  }

  // A complete pooled record made from the default font and general format.
  CellFormat* baseFormat() {
    CellFormat d;
    CellFormat record;
    EXPECT_EQ(BuildFormat(0, 0, d, record, &tables->numberFormats, &tables->fonts), S_OK);
    record.textControl = 0x4;  // indent 1, so the base differs from the default record
    record.attributeMask = kAttrIndent;
    return tables->formats.InternFormat(record);
  }

  IQDataLayer* layer = nullptr;
  BookTables* tables = nullptr;
};

}  // namespace nyxcore
