#include <string>

#include "sheet/core/tests/book_ops_fixture.h"

namespace nyxcore {
namespace {

class BookFormatsTest : public BookOpsTest {
 protected:
  using BookOpsTest::BookOpsTest;
  void SetUp() override {
    BookOpsTest::SetUp();
    setNormalStyle();
  }
  CellFormat* defaultRecord() { return &book->tables()->formats.defaultFormat(); }
  CellFormat* ownOf(INT row, INT column) {
    const CellRecord* found = grid->FindCellRecord(row, column);
    return found != nullptr ? found->format() : nullptr;
  }
  CellFormat* rowFormatOf(INT row) {
    const RowColInfo* record = grid->FindRowRecord(row);
    return record != nullptr ? record->format() : nullptr;
  }
  // A description that makes text bold.
  CellFormat boldDescription() {
    boldFont.style = 1;
    CellFormat description{};
    description.font = &boldFont;
    return description;
  }
  static bool isBold(const CellFormat* format) {
    return format != nullptr && format->font != nullptr && (format->font->style & 1) != 0;
  }
  FontFormat boldFont;
};

// The same over the calculation doubles, for what the book asks of them.
class BookFormatsCalcTest : public BookFormatsTest {
 protected:
  BookFormatsCalcTest() : BookFormatsTest(Calc::kDoubles) {}
};

TEST_F(BookFormatsTest, BoldOnAWholeRowChangesTheRowAndItsFormattedCells) {
  CellFormat* patterned = pooled(3);
  grid->SetFormat(5, 2, patterned);
  putInt(5, 4, 1);  // a cell without a format of its own
  const CellFormat description = boldDescription();
  const CellArea row5 = rows(0, 5, 5);
  ASSERT_EQ(ops->SetFormat(&row5, 0, kFontBold, &description), S_OK);
  EXPECT_TRUE(isBold(rowFormatOf(5)));
  ASSERT_TRUE(isBold(ownOf(5, 2)));
  EXPECT_EQ(ownOf(5, 2)->pattern, 3);  // the rest of its record stays
  EXPECT_EQ(ownOf(5, 4), nullptr);
  CellFormat* shown = nullptr;
  ASSERT_EQ(ops->GetCellFormat(0, 5, 4, &shown, nullptr), S_OK);
  EXPECT_TRUE(isBold(shown));
  EXPECT_FALSE(isBold(rowFormatOf(6)));
}

TEST_F(BookFormatsCalcTest, SetFormatOverCellsAndItsRefusals) {
  const CellFormat description = boldDescription();
  const CellArea block = rect(0, 1, 1, 2, 2);
  ASSERT_EQ(ops->SetFormat(&block, 0, kFontBold, &description), S_OK);
  for (INT row = 1; row <= 2; ++row)
    for (INT column = 1; column <= 2; ++column) EXPECT_TRUE(isBold(ownOf(row, column)));
  EXPECT_EQ(ownOf(1, 1), ownOf(2, 2));  // one pooled record
  CellArea none{};
  EXPECT_EQ(ops->SetFormat(&none, 0, kFontBold, &description), E_INVALIDARG);
  NumberFormatRecord broken;
  std::char_traits<char16_t>::copy(broken.text, u"[Red", 4);
  CellFormat numbered{};
  numbered.numberFormat = &broken;
  EXPECT_EQ(ops->SetFormat(&block, kAttrNumberFormat, 0, &numbered), NYX_E_NUMBERFORMAT);
  EXPECT_EQ(calcOf().depth, 0);
}

TEST_F(BookFormatsCalcTest, AFullPoolStopsAndEarlierTargetsKeepTheirFormats) {
  grid->SetFormat(0, 0, pooled(1));
  grid->SetFormat(0, 1, pooled(2));
  // Fill the pool to its last free record.
  FormatPool& pool = book->tables()->formats;
  CellFormat filler = *defaultRecord();
  filler.attributeMask |= kAttrRotation;
  for (INT i = 0; pool.count() + 1 < kFormatPoolCapacity; ++i) {
    filler.rotation = static_cast<BYTE>(i & 0xFF);
    filler.patternColour = static_cast<BYTE>(i >> 8);
    ASSERT_NE(pool.InternFormat(filler), nullptr);
  }
  CellFormat* before = ownOf(0, 0);
  const CellFormat description = boldDescription();
  const CellArea pair = rect(0, 0, 0, 0, 1);
  EXPECT_EQ(ops->SetFormat(&pair, 0, kFontBold, &description), NYX_E_POOLFULL);
  EXPECT_TRUE(isBold(ownOf(0, 1)));  // written first (last column first)
  EXPECT_EQ(ownOf(0, 0), before);
  EXPECT_EQ(calcOf().depth, 0);
}

TEST_F(BookFormatsTest, ResetFormatsClearsFormattedCellsOfTheUsedPart) {
  CellFormat* bordered = pooled(3, 10);
  CellFormat* plain = pooled(4);
  grid->SetFormat(2, 2, bordered);
  grid->SetFormat(3, 3, plain);
  putInt(4, 4, 1);  // no format of its own
  const CellArea wide = rect(0, 0, 0, 100, 100);

  ASSERT_EQ(ops->ResetFormats(&wide, 1), S_OK);
  ASSERT_NE(ownOf(2, 2), nullptr);
  EXPECT_NE(ownOf(2, 2), bordered);
  EXPECT_EQ(ownOf(2, 2)->borderColour[3], 10);  // the border stays
  EXPECT_EQ(ownOf(2, 2)->pattern, defaultRecord()->pattern);
  EXPECT_EQ(ownOf(3, 3), defaultRecord());  // nothing of its own to keep
  EXPECT_EQ(ownOf(4, 4), nullptr);

  ASSERT_EQ(ops->ResetFormats(&wide, 0), S_OK);
  EXPECT_EQ(ownOf(2, 2), defaultRecord());
  EXPECT_EQ(ownOf(4, 4), nullptr);
  CellArea none{};
  EXPECT_EQ(ops->ResetFormats(&none, 0), E_INVALIDARG);
}

TEST_F(BookFormatsTest, ResetFormatsOfRowsResetsTheirRecords) {
  grid->SetFormat(7, -1, pooled(5));
  grid->SetFormat(9, -1, pooled(6));
  const CellArea some = rows(0, 0, 8);
  ASSERT_EQ(ops->ResetFormats(&some, 0), S_OK);
  EXPECT_EQ(rowFormatOf(7), defaultRecord());
  EXPECT_EQ(rowFormatOf(9)->pattern, 6);
}

TEST_F(BookFormatsTest, UnknownStyleAppliesTheDefaultStyleToTheUsedPart) {
  INYX_BookStyles* styles = nullptr;
  ASSERT_EQ(book->GetStyles(&styles), S_OK);
  CellFormat wrap{};
  wrap.textControl = 1;
  ASSERT_EQ(styles->SetStyle(u"Heading", kAttrWrap, 0, &wrap), S_OK);
  StyleRecord* heading = nullptr;
  DWORD masks[2];
  ASSERT_EQ(styles->GetStyle(u"Heading", masks, &heading), S_OK);
  styles->Release();
  const CellArea block = rect(0, 1, 1, 3, 3);
  ASSERT_EQ(ops->ApplyStyle(&block, u"Heading"), S_OK);
  ASSERT_NE(ownOf(1, 1), nullptr);
  EXPECT_EQ(ownOf(1, 1)->style, heading);
  EXPECT_EQ(ownOf(3, 3)->style, heading);

  putInt(10, 10, 1);  // widens the used part to row 10
  const CellArea wider = rect(0, 0, 0, 20, 20);
  ASSERT_EQ(ops->ApplyStyle(&wider, u"Nowhere"), S_OK);
  EXPECT_EQ(ownOf(1, 1)->style, book->tables()->styles.normal());
  EXPECT_EQ(ownOf(10, 10), nullptr);  // no format to restyle
  EXPECT_EQ(ownOf(15, 15), nullptr);  // outside the used part
  CellArea none{};
  EXPECT_EQ(ops->ApplyStyle(&none, u"Heading"), E_INVALIDARG);
}

TEST_F(BookFormatsTest, CapturedFormatsCrossBooksAndHandlesClose) {
  CellFormat* source = pooled(7);
  grid->SetFormat(1, 1, source);
  UINT_PTR handle = 0;
  ASSERT_EQ(ops->CaptureFormat(0, 1, 1, &handle), S_OK);
  ASSERT_NE(handle, 0u);

  CoreBook* other = addBook(u"/books/Other.xls");
  INYX_BookOps* otherOps = nullptr;
  ASSERT_EQ(other->GetOperations(&otherOps), S_OK);
  const CellArea target = cell(0, 2, 2);
  EXPECT_EQ(otherOps->ApplyFormatHandle(&target, handle, 0), S_OK);
  const CellRecord* copied = grids[1]->FindCellRecord(2, 2);
  ASSERT_NE(copied, nullptr);
  ASSERT_NE(copied->format(), nullptr);
  EXPECT_NE(copied->format(), source);
  EXPECT_EQ(copied->format()->pattern, 7);
  EXPECT_EQ(copied->format()->attributeMask, source->attributeMask);
  ASSERT_NE(copied->format()->font, nullptr);
  EXPECT_EQ(*copied->format()->font, *source->font);
  EXPECT_NE(copied->format()->font, source->font);
  otherOps->Release();

  EXPECT_EQ(CloseNYXHandle(handle), S_OK);
  EXPECT_EQ(ops->ApplyFormatHandle(&target, handle, 0), NYX_E_FORMATHANDLE);
  UINT_PTR none = 5;
  EXPECT_EQ(ops->CaptureFormat(4, 0, 0, &none), E_INVALIDARG);
  EXPECT_EQ(none, 0u);
}

TEST_F(BookFormatsTest, SetKeepingBordersKeepsARedBottomBorder) {
  constexpr BYTE kRed = 10;
  grid->SetFormat(3, 3, pooled(2, kRed));
  grid->SetFormat(0, 0, pooled(8));
  UINT_PTR handle = 0;
  ASSERT_EQ(ops->CaptureFormat(0, 0, 0, &handle), S_OK);
  const CellArea target = cell(0, 3, 3);
  EXPECT_EQ(ops->ApplyFormatHandle(&target, handle, 1), S_OK);
  ASSERT_NE(ownOf(3, 3), nullptr);
  EXPECT_EQ(ownOf(3, 3)->pattern, 8);
  EXPECT_EQ(ownOf(3, 3)->borderColour[3], kRed);
  // Mode 0 takes the captured record whole.
  EXPECT_EQ(ops->ApplyFormatHandle(&target, handle, 0), S_OK);
  EXPECT_EQ(ownOf(3, 3)->borderColour[3], 0);
  // Whole rows take the record on the row only.
  const CellArea row6 = rows(0, 6, 6);
  putInt(6, 1, 1);
  EXPECT_EQ(ops->ApplyFormatHandle(&row6, handle, 0), S_OK);
  EXPECT_EQ(rowFormatOf(6)->pattern, 8);
  EXPECT_EQ(ownOf(6, 1), nullptr);
  EXPECT_EQ(CloseNYXHandle(handle), S_OK);
}

}  // namespace
}  // namespace nyxcore
