#include <algorithm>
#include <string>
#include <vector>

#include "sheet/core/tests/book_ops_fixture.h"

namespace nyxcore {
namespace {

class BookReferencesTest : public BookOpsTest {
 protected:
  using BookOpsTest::BookOpsTest;
  void SetUp() override {
    const auto saved = calcHalfMakers().makeNameTable;
    calcHalfMakers().makeNameTable = [](IQDataLayer*) -> NameTable* { return s_names = new NamesDouble; };
    BookOpsTest::SetUp();
    calcHalfMakers().makeNameTable = saved;
    table = s_names;
  }
  void TearDown() override {
    if (auto* converter = dynamic_cast<FormulaServiceDouble*>(book->formulaService())) {
      for (ExecToken* token : converter->referenceTokens) DestroyExecToken(token);
      converter->referenceTokens.clear();
    }
    BookOpsTest::TearDown();
  }
  FormulaServiceDouble& converterDouble() {
    if (auto* converter = dynamic_cast<FormulaServiceDouble*>(book->formulaService())) return *converter;
    ADD_FAILURE() << "the book has its real formula service";
    static FormulaServiceDouble none;
    return none;
  }
  // A static reference to one cell on sheet (-2 for none given).
  ExecToken* cellReference(INT sheet, INT row, INT column) {
    ExecToken* token = nullptr;
    const CellArea area = cell(sheet, row, column);
    EXPECT_EQ(ops->MakeReferenceToken(&area, &token), S_OK);
    return token;
  }

  NamesDouble* table = nullptr;
  static inline NamesDouble* s_names = nullptr;
};

// The same over the calculation doubles, for what the book asks of them.
class BookReferencesCalcTest : public BookReferencesTest {
 protected:
  BookReferencesCalcTest() : BookReferencesTest(Calc::kDoubles) {}
};

TEST_F(BookReferencesCalcTest, ParsedReferencesBecomeAreasOnTheContextSheet) {
  converterDouble().referenceTokens = {cellReference(-2, 4, 3), cellReference(1, 2, 2)};
  const INT context[4] = {0, 3, 0, 0};
  INYX_CoreUtility* list = nullptr;
  ASSERT_EQ(ops->ParseReferences(u"D5,B3", context, &list), S_OK);
  INT count = 0;
  list->GetCount(&count);
  ASSERT_EQ(count, 2);
  CellArea* area = nullptr;
  list->GetItem(0, &area);
  EXPECT_EQ(area->firstSheet, 3);
  EXPECT_EQ(area->lastSheet, 3);
  EXPECT_EQ(area->firstRow, 4);
  EXPECT_EQ(area->firstColumn, 3);
  EXPECT_EQ(area->kind, kAreaCell);
  list->GetItem(1, &area);
  EXPECT_EQ(area->firstSheet, 1);
  list->Release();
}

TEST_F(BookReferencesCalcTest, ParsedTokensMustBeReferences) {
  ExecToken* number = nullptr;
  ASSERT_EQ(CreateIntToken(1, &number), S_OK);
  converterDouble().referenceTokens = {cellReference(0, 1, 1), number};
  const INT context[4] = {0, 0, 0, 0};
  INYX_CoreUtility* list = reinterpret_cast<INYX_CoreUtility*>(1);
  EXPECT_EQ(ops->ParseReferences(u"A1,1", context, &list), NYX_E_NOTREFERENCE);
  EXPECT_EQ(list, nullptr);
  ExecToken* both = cellReference(0, 1, 1);
  both->header |= 0xC00000;
  converterDouble().referenceTokens.push_back(both);
  converterDouble().referenceTokens.erase(converterDouble().referenceTokens.begin() + 1);
  DestroyExecToken(number);
  EXPECT_EQ(ops->ParseReferences(u"A1", context, &list), E_UNEXPECTED);
}

TEST_F(BookReferencesCalcTest, AreasToTextMarksPartsAndAbsoluteBounds) {
  INYX_CoreUtility* list = CreateCoreUtility();
  const CellArea single = rect(2, 4, 3, 4, 3);     // one cell on the context sheet
  const CellArea block = rect(1, 0, 0, 5, 5);      // another sheet
  CellArea external = rect(2, 0, 0, 1, 1);         // another book
  external.book = 1;
  const CellArea whole = sheets(2, 2);             // whole sheet
  for (const CellArea area : {single, block, external, whole}) list->Append(&area);
  struct Case {
    INT flags;
    std::vector<DWORD> expected;
  };
  const Case cases[] = {
      {0, {0x400000, 0x840000, 0x8C0000, 0x800000}},
      {0x10000, {0x40000A, 0x84000A, 0x8C000A, 0x80000A}},
      {0x20000 | 0x40000, {0x440005, 0x840005, 0x8C0005, 0x840005}},
      {0x80000, {0x4C0000, 0x8C0000, 0x8C0000, 0x8C0000}},
  };
  for (const Case& c : cases) {
    converterDouble().printedFlags.clear();
    const INT context[4] = {c.flags, 2, 0, 0};
    BSTR text = nullptr;
    ASSERT_EQ(ops->AreasToText(list, context, &text, 0), S_OK);
    EXPECT_EQ(std::u16string(text), u"text");
    SysFreeString(text);
    EXPECT_EQ(converterDouble().printedFlags, c.expected) << std::hex << c.flags;
  }
  list->Release();
}

TEST_F(BookReferencesCalcTest, NameIndexesAndEntries) {
  Counted definition;
  table->items = {{-1, u"Total", false, &definition},
                  {0, u"Hidden", true, &definition},
                  {-1, u"", false, nullptr},
                  {-1, u"Undefined", false, nullptr}};
  INT count = 0;
  EXPECT_EQ(ops->GetNameCount(&count), S_OK);
  EXPECT_EQ(count, 4);

  IUnknown* formula = reinterpret_cast<IUnknown*>(1);
  EXPECT_EQ(ops->GetNameFormula(-1, &formula), NYX_E_OUTOFRANGE);
  EXPECT_EQ(formula, nullptr);
  EXPECT_EQ(ops->GetNameFormula(4, &formula), NYX_E_OUTOFRANGE);
  EXPECT_EQ(ops->GetNameFormula(2, &formula), NYX_E_NOTFOUND);
  ASSERT_EQ(ops->GetNameFormula(0, &formula), S_OK);
  EXPECT_EQ(formula, &definition);
  formula->Release();

  struct Case {
    INT index;
    HRESULT result;
  };
  for (const Case& c : {Case{1, NYX_E_NAMEHIDDEN}, Case{2, NYX_E_NAMEHIDDEN}, Case{3, NYX_E_NAMEHIDDEN},
                        Case{4, E_FAIL}, Case{-1, E_FAIL}}) {
    BSTR text = reinterpret_cast<BSTR>(1);
    EXPECT_EQ(ops->GetNameText(c.index, &text), c.result) << c.index;
    EXPECT_EQ(text, nullptr);
    INT scope = 7;
    const WCHAR* name = u"x";
    DWORD info = 0;
    EXPECT_EQ(ops->GetNameInfo(c.index, &scope, &name, &info), c.result) << c.index;
    EXPECT_EQ(scope, 0);
    EXPECT_EQ(name, nullptr);
    EXPECT_EQ(info, 8u);
  }
  BSTR text = nullptr;
  ASSERT_EQ(ops->GetNameText(0, &text), S_OK);
  EXPECT_EQ(std::u16string(text), u"Total");
  SysFreeString(text);
  INT scope = 0;
  const WCHAR* name = nullptr;
  DWORD info = 0;
  ASSERT_EQ(ops->GetNameInfo(0, &scope, &name, &info), S_OK);
  EXPECT_EQ(scope, -1);
  EXPECT_EQ(std::u16string(name), u"Total");
  EXPECT_EQ(info, 0x20u);
}

TEST_F(BookReferencesCalcTest, AddingFindingAndDefiningNames) {
  INT index = -5;
  ASSERT_EQ(ops->AddName(-1, u"Rate", &index), S_OK);
  EXPECT_EQ(index, 0);
  ASSERT_EQ(ops->AddName(-1, u"1!Rate", &index), S_OK);  // scoped to sheet 1
  EXPECT_EQ(index, 1);
  EXPECT_EQ(table->items[1].scope, 1);
  EXPECT_EQ(ops->FindName(1, u"Rate", 0, &index), S_OK);  // the default scope fills in
  EXPECT_EQ(index, 1);
  EXPECT_EQ(ops->FindName(-1, u"Missing", 0, &index), E_FAIL);
  EXPECT_EQ(index, -1);

  auto* operations = static_cast<BookOps*>(ops);
  EXPECT_EQ(operations->FindNameIndex(-1, u"Rate", 0, &index), S_OK);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(operations->FindNameIndex(-1, u"Missing", 0, &index), S_FALSE);
  EXPECT_EQ(index, -1);

  Counted definition;
  EXPECT_EQ(ops->SetNameFormula(0, &definition), S_OK);
  EXPECT_EQ(table->items[0].definition, &definition);
  EXPECT_EQ(ops->SetNameFormula(9, &definition), NYX_E_OUTOFRANGE);
  EXPECT_EQ(ops->DeleteName(0), S_OK);
  EXPECT_EQ(table->items[0].definition, nullptr);
  EXPECT_EQ(ops->DeleteName(9), E_FAIL);
}

TEST_F(BookReferencesCalcTest, TypedTextIsReadByTheConverterFromTheTopLeftCell) {
  const CellArea block = rect(0, 3, 2, 4, 3);
  ASSERT_EQ(ops->SetCellText(&block, u"2.5", 0), S_OK);
  EXPECT_EQ(converterDouble().parsedAt, (std::vector<INT>{0, 3, 2}));
  for (INT row = 3; row <= 4; ++row)
    for (INT column = 2; column <= 3; ++column) {
      ExecToken* value = nullptr;
      ASSERT_EQ(ops->GetCellValue(0, row, column, &value), S_OK);
      double number = 0;
      ASSERT_EQ(GetDblTokenValue(value, &number), S_OK);
      EXPECT_EQ(number, 2.5);
    }
  const CellArea wholeColumn = columns(0, 6, 6);
  EXPECT_EQ(ops->SetCellText(&wholeColumn, u"#bad", 0), static_cast<HRESULT>(0x8FE31401));
  EXPECT_EQ(converterDouble().parsedAt, (std::vector<INT>{0, 0, 6}));
  EXPECT_EQ(calcOf().depth, 0);
}

TEST_F(BookReferencesCalcTest, FormulasGoIntoEveryCellRelativeToIt) {
  registry().merged.push_back(rect(0, 4, 3, 5, 4));
  const CellArea block = rect(0, 3, 2, 5, 4);
  calcOf().log.clear();
  ASSERT_EQ(ops->SetCellText(&block, u"=A1", 0), S_OK);
  // Every cell but the merged block's other cells holds its own content.
  for (INT row = 3; row <= 5; ++row)
    for (INT column = 2; column <= 4; ++column) {
      const bool covered = row >= 4 && column >= 3 && !(row == 4 && column == 3);
      BSTR text = nullptr;
      const HRESULT hr = ops->GetCellFormulaText(0, row, column, &text, nullptr);
      if (covered) {
        EXPECT_EQ(hr, S_FALSE) << row << "," << column;
        continue;
      }
      ASSERT_EQ(hr, S_OK) << row << "," << column;
      EXPECT_EQ(std::u16string(text), u"=A1@00");  // stored relative to its own cell
      SysFreeString(text);
    }
  const auto registered = std::count_if(calcOf().log.begin(), calcOf().log.end(),
                                        [](const std::string& line) { return line.rfind("formula ", 0) == 0; });
  EXPECT_EQ(registered, 6);
  EXPECT_EQ(calcOf().depth, 0);

  // A formula source through SetCellFormula; an array over two sheets is refused.
  const INT context[4] = {0, 0, 0, 0};
  IUnknown* formula = nullptr;
  ASSERT_EQ(ops->CompileFormula(u"B2", context, &formula), S_OK);
  const CellArea target = cell(0, 8, 8);
  EXPECT_EQ(ops->SetCellFormula(&target, formula, 0), S_OK);
  BSTR text = nullptr;
  ASSERT_EQ(ops->GetCellFormulaText(0, 8, 8, &text, nullptr), S_OK);
  EXPECT_EQ(std::u16string(text), u"=B2@00");
  SysFreeString(text);
  const CellArea twoSheets = rect(0, 1, 1, 2, 2, 1);
  EXPECT_EQ(ops->SetCellFormula(&twoSheets, formula, 2), E_INVALIDARG);
  formula->Release();
  // A constant over the formula cells takes their place.
  ExecToken* value = nullptr;
  ASSERT_EQ(CreateIntToken(1, &value), S_OK);
  EXPECT_EQ(ops->SetCellContent(&block, value, 0), S_OK);
  DestroyExecToken(value);
  EXPECT_EQ(ops->GetCellFormulaText(0, 3, 2, &text, nullptr), S_FALSE);
}

}  // namespace
}  // namespace nyxcore
