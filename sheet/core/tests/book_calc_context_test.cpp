// The book calculation context: cell values, reference values, normalised
// references, the areas references stand for, and the sheet questions.

#include "sheet/core/book_calc_context.h"

#include <gtest/gtest.h>

#include "sheet/core/cell_grid.h"
#include "sheet/core/tests/calc_book.h"

namespace nyxcore {
namespace {

struct TokenDeleter {
  void operator()(ExecToken* token) const { DestroyExecToken(token); }
};
using TokenPtr = std::unique_ptr<ExecToken, TokenDeleter>;

class BookCalcContextTest : public ::testing::Test {
 protected:
  BookCalcContext& context() { return book.context; }
  // Every value of a reference as (number or -1 for empty) in visit order.
  std::vector<double> values(const ExecToken* reference, INT existingOnly, HRESULT* code = nullptr) {
    IExecTokenVector* list = nullptr;
    const HRESULT hr = context().ReferenceValues(reference, &list, existingOnly);
    if (code != nullptr) *code = hr;
    std::vector<double> out;
    if (list == nullptr) return out;
    LONG n = 0;
    list->GetCount(&n);
    for (LONG i = 0; i < n; ++i) {
      UINT_PTR word = 0;
      list->GetValue(i, &word);
      double value = -1.0;
      if (word != 0) CaseNYXDouble(reinterpret_cast<ExecToken*>(word), &value);
      out.push_back(value);
    }
    list->Release();
    return out;
  }

  CalcBook book{2};
};

TEST_F(BookCalcContextTest, CellValuesAndTheOneRefError) {
  book.enterNumber(0, 2, 1, 8.0);
  ExecToken* a = nullptr;
  ExecToken* b = nullptr;
  EXPECT_EQ(context().GetCellValue(0, -1, 3, 4, &a, 0), S_OK);
  EXPECT_EQ(context().GetCellValue(0, 1, -1, 4, &b, 0), S_OK);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);  // the same token every time
  EXPECT_EQ(a, context().refError());
  EXPECT_EQ(a->header & kTokenTypeMask, kTokenTypeError);
  ExecToken* value = nullptr;
  EXPECT_EQ(context().GetCellValue(0, 0, 2, 1, &value, 0), S_OK);
  double number = 0.0;
  CaseNYXDouble(value, &number);
  EXPECT_DOUBLE_EQ(number, 8.0);
  EXPECT_EQ(context().GetCellValue(0, 0, 9, 9, &value, 0), S_OK);
  EXPECT_EQ(value, nullptr);  // empty
  EXPECT_EQ(context().GetCellValue(0, 0, 0, 0, nullptr, 0), E_INVALIDARG);
  INT rows = 0, columns = 0;
  EXPECT_EQ(context().GetSheetLimits(&rows, &columns), S_OK);
  EXPECT_EQ(rows, 65536);
  EXPECT_EQ(columns, 256);
}

TEST_F(BookCalcContextTest, ReferenceValueAndValues) {
  for (INT row = 0; row < 2; ++row)
    for (INT column = 0; column < 2; ++column) book.enterNumber(0, row, column, row * 10.0 + column);
  TokenPtr area(CalcBook::staticRef(kRefKindArea, 0, 0, 0, 1, 0, 1));  // Sheet1!A1:B2
  ExecToken* value = nullptr;
  EXPECT_EQ(context().ReferenceValue(area.get(), &value, 0), S_OK);
  EXPECT_EQ(value, context().refError());
  TokenPtr cell(CalcBook::staticRef(kRefKindCell, 0, 0, 1, 1, 1, 1));
  EXPECT_EQ(context().ReferenceValue(cell.get(), &value, 0), S_OK);
  double number = 0.0;
  CaseNYXDouble(value, &number);
  EXPECT_DOUBLE_EQ(number, 11.0);
  TokenPtr name(CalcBook::staticRef(kRefKindName, 0, 0, 0, 0, 0, 0));
  EXPECT_EQ(context().ReferenceValue(name.get(), &value, 0), E_INVALIDARG);
  TokenPtr text;
  {
    ExecToken* t = nullptr;
    CreateDblToken(1.0, &t);
    text.reset(t);
  }
  EXPECT_EQ(context().ReferenceValue(text.get(), &value, 0), NYX_E_TOKEN_KIND);

  // (0, 0), (0, 1), (1, 0), (1, 1) in that order.
  EXPECT_EQ(values(area.get(), 0), (std::vector<double>{0.0, 1.0, 10.0, 11.0}));
  // Existing only, over a sheet whose rows end at row 1: rows beyond are
  // never visited, empty cells are skipped.
  TokenPtr wide(CalcBook::staticRef(kRefKindArea, 0, 0, 0, 9, 0, 3));
  EXPECT_EQ(values(wide.get(), 1), (std::vector<double>{0.0, 1.0, 10.0, 11.0}));
  EXPECT_EQ(values(wide.get(), 0).size(), 40u);
  // A:A becomes 65,536 rows.
  TokenPtr column(CalcBook::staticRef(kRefKindArea, 0, 0, 0, -1, 0, 0, kRefWholeColumns));
  EXPECT_EQ(values(column.get(), 0).size(), 65536u);
  EXPECT_EQ(values(column.get(), 1), (std::vector<double>{0.0, 10.0}));
  // A reference whose sheet is gone: no vector, S_FALSE.
  TokenPtr lost(CalcBook::staticRef(kRefKindArea, -1, -1, 0, 1, 0, 1));
  HRESULT code = S_OK;
  EXPECT_TRUE(values(lost.get(), 0, &code).empty());
  EXPECT_EQ(code, S_FALSE);
}

TEST_F(BookCalcContextTest, AreasOfStaticAndBoundReferences) {
  struct Case {
    DWORD flags;
    INT words[6];  // sheets, rows, columns
    INT kind;
    INT expected[6];
  };
  const Case cases[] = {
      {kRefKindCell, {1, 1, 4, 4, 2, 2}, kAreaCell, {1, 1, 4, 4, 2, 2}},
      {kRefKindCell, {-1, -1, 4, 4, 2, 2}, kAreaNone, {-1, -1, 4, 4, 2, 2}},
      {kRefKindArea, {1, 0, 5, 2, 3, 1}, kAreaRect, {0, 1, 2, 5, 1, 3}},
      {kRefKindArea | kRefWholeRows, {0, 0, 7, 3, 0, 0}, kAreaRows, {0, 0, 3, 7, 0, -1}},
      {kRefKindArea | kRefWholeColumns, {0, 0, 0, 0, 4, 2}, kAreaColumns, {0, 0, 0, -1, 2, 4}},
      {kRefKindArea | kRefWholeRows | kRefWholeColumns, {0, 1, 0, 0, 0, 0}, kAreaSheets, {0, 1, 0, -1, 0, -1}},
      {kRefKindArea, {0, 0, -1, 3, 0, 2}, kAreaNone, {0, 0, -1, 3, 0, 2}},
      // Offset form keeps -1 offsets.
      {kRefKindArea | kRefRelative, {0, 0, -1, 3, -1, 2}, kAreaRect, {0, 0, -1, 3, -1, 2}},
  };
  for (const Case& c : cases) {
    TokenPtr ref(CalcBook::staticRef(c.flags & ~(kRefWholeRows | kRefWholeColumns | kRefRelative), c.words[0],
                                     c.words[1], c.words[2], c.words[3], c.words[4], c.words[5],
                                     c.flags & (kRefWholeRows | kRefWholeColumns | kRefRelative)));
    DWORD flags = 0;
    CellArea area{};
    ASSERT_EQ(context().AreaOf(ref.get(), &flags, &area, false), S_OK);
    EXPECT_EQ(flags, c.flags);
    EXPECT_EQ(area.kind, c.kind) << std::hex << c.flags;
    if (c.kind == kAreaNone) continue;
    const INT got[6] = {area.firstSheet, area.lastSheet, area.firstRow, area.lastRow,
                        static_cast<SHORT>(area.firstColumn), static_cast<SHORT>(area.lastColumn)};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(got[i], c.expected[i]) << std::hex << c.flags << " word " << i;
  }

  // A bound area normalises to a static one with its flags and the region's
  // current bounds.
  CellArea source{};
  MakeCellArea(AreaBounds{1, 1, 2, 6, 1, 3}, 0, &source);
  source.kind = kAreaRect;
  CalcVariable* region = book.mgr->GainRegionVar(source, false);
  ExecToken* bound = nullptr;
  ASSERT_EQ(CreateRtRefToken(kRefKindArea | 0xF, region, &bound), S_OK);
  TokenPtr hold(bound);
  ExecToken* normal = nullptr;
  ASSERT_EQ(context().NormaliseReference(bound, &normal, 0), S_OK);
  TokenPtr normalHold(normal);
  EXPECT_EQ(normal->header & kTokenTypeMask, kTokenTypeStRef);
  EXPECT_EQ(normal->header & kTokenPayloadMask, kRefKindArea | 0xFu);
  TokenPtr expected(CalcBook::staticRef(kRefKindArea, 1, 1, 2, 6, 1, 3, 0xF));
  EXPECT_EQ(IsExecTokenEqual(normal, expected.get()), S_OK);
  // A bound cell whose variable no cell holds gives #REF!.
  CalcVariable* lost = book.mgr->GainCellVar(0, -1, 3, 3);
  ExecToken* cell = nullptr;
  ASSERT_EQ(CreateRtRefToken(kRefKindCell, lost, &cell), S_OK);
  TokenPtr cellHold(cell);
  ExecToken* value = nullptr;
  EXPECT_EQ(context().ReferenceValue(cell, &value, 0), S_OK);
  EXPECT_EQ(value, context().refError());
}

TEST_F(BookCalcContextTest, SheetQuestionsAndText) {
  book.grids[0]->SetRowVisible(3, FALSE);
  BYTE shown = 0;
  EXPECT_EQ(context().RowShown(0, 3, &shown), S_OK);
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(context().RowShown(0, 2, &shown), S_OK);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(context().RowShown(0, 60000, &shown), S_OK);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(context().RowShown(7, 0, &shown), E_INVALIDARG);

  BYTE subtotal = 9;
  book.enterFormula(0, 0, 0, {CalcBook::num(1), CalcBook::fn(124, 1)});
  book.enterFormula(0, 0, 1, {CalcBook::num(1), CalcBook::fn(kFnSum, 1)});
  EXPECT_EQ(context().IsSubtotalCell(0, 0, 0, &subtotal), S_OK);
  EXPECT_EQ(subtotal, 1);
  EXPECT_EQ(context().IsSubtotalCell(0, 0, 1, &subtotal), S_OK);
  EXPECT_EQ(subtotal, 0);
  EXPECT_EQ(context().IsSubtotalCell(0, 0, 1, nullptr), E_INVALIDARG);
  EXPECT_EQ(context().IsSubtotalCell(9, 0, 1, &subtotal), E_INVALIDARG);

  TokenPtr other(CalcBook::staticRef(kRefKindCell, 0, 0, 1, 1, 1, 1));
  SetTokenWord(other.get(), kStRefBook, 1);
  ExecToken* text = nullptr;
  EXPECT_EQ(context().CellText(other.get(), &text), E_NOTIMPL);
  TokenPtr area(CalcBook::staticRef(kRefKindArea, 0, 0, 1, 1, 1, 1));
  EXPECT_EQ(context().CellText(area.get(), &text), NYX_E_TOKEN_KIND);
  // Without the compiler the text operations are not reached.
  IExecTokenVector* list = nullptr;
  EXPECT_EQ(context().CompileRangeText(u"A1", 0, 0, &list), E_NOTIMPL);
}

}  // namespace
}  // namespace nyxcore
