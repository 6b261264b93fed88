// The book's formula service over a real book: reference lists and names
// through the formula compiler and the book's sheets.

#include "sheet/core/formula_service.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/loader.h"
#include "sheet/core/tests/book_fixture.h"

namespace nyxcore {
namespace {

class FormulaServiceTest : public BookFixture {
 protected:
  static void SetUpTestSuite() { platform::overrideModule("nyxformula", FORMULA_MODULE); }
  static void TearDownTestSuite() { platform::clearModuleOverrides(); }

  void SetUp() override {
    BookFixture::SetUp();
    book = addBook(u"Book1.xls");
    CellGrid* second = CellGrid::CreateCellGrid(book->dataLayer(), 0);
    book->tables()->InsertSheet(second, -3);
    for (INT i = 0; i < 2; ++i) {
      INYX_CoreSheet* sheet = nullptr;
      ASSERT_EQ(book->GetSheet(i, &sheet), S_OK);
      ASSERT_EQ(sheet->SetName(i == 0 ? u"Sheet1" : u"Sheet2"), S_OK);
      ASSERT_EQ(sheet->GetSheetId(&ids[i]), S_OK);
      sheet->Release();
    }
    BookCalcArgs args{};
    args.book = book;
    args.tables = book->tables();
    service = std::make_unique<BookFormulaService>(args);
  }
  void TearDown() override {
    service.reset();
    BookFixture::TearDown();
  }

  CoreBook* book = nullptr;
  INT ids[2] = {-1, -1};
  std::unique_ptr<BookFormulaService> service;
};

TEST_F(FormulaServiceTest, ReferenceListsRoundTrip) {
  const INT context[4] = {0, ids[0], 0, 0};
  const struct {
    const WCHAR* text;
    INT firstSheet;
  } cases[] = {{u"A1:B2", ids[0]}, {u"Sheet2!C3", ids[1]}, {u"$A$1,Sheet2!B:B", ids[0]}};
  for (const auto& c : cases) {
    IExecTokenVector* tokens = service->CompileReferences(c.text, context);
    ExecToken* first = nullptr;
    ASSERT_EQ(tokens->GetToken(0, &first), S_OK);
    EXPECT_EQ(tokenType(first), kTokenTypeStRef);
    EXPECT_EQ(tokenWord(first, kStRefFirstSheet), c.firstSheet);
    BSTR text = service->ReferencesText(tokens, context, 0);
    EXPECT_EQ(std::u16string(text), std::u16string(c.text));
    SysFreeString(text);
    tokens->Release();
  }
  try {
    service->CompileReferences(u"Sheet9!A1", context);
    ADD_FAILURE() << "an unknown sheet compiled";
  } catch (const nyx_exception& e) {
    EXPECT_EQ(e.code, NYX_E_NOSHEET);
  }
}

TEST_F(FormulaServiceTest, NamesSplitAndComposed) {
  INT scope = 0;
  BSTR name = nullptr;
  service->SplitName(u"Sheet1!Rate", &scope, &name);
  EXPECT_EQ(scope, ids[0]);
  EXPECT_EQ(std::u16string(name), u"Rate");
  SysFreeString(name);
  service->SplitName(u"Rate", &scope, &name);
  EXPECT_EQ(scope, -2);
  EXPECT_EQ(std::u16string(name), u"Rate");
  SysFreeString(name);
  try {
    service->SplitName(u"A1", &scope, &name);
    ADD_FAILURE() << "a cell split as a name";
  } catch (const nyx_exception& e) {
    EXPECT_EQ(e.code, E_FAIL);
  }
  EXPECT_EQ(name, nullptr);

  BSTR text = service->ComposeName(ids[1], u"Rate");
  EXPECT_EQ(std::u16string(text), u"Sheet2!Rate");
  SysFreeString(text);
  text = service->ComposeName(-2, u"Rate");
  EXPECT_EQ(std::u16string(text), u"Rate");
  SysFreeString(text);
}

TEST_F(FormulaServiceTest, DirectoryFindsBooksAndSheets) {
  BookReferenceDirectory& directory = service->directory();
  EXPECT_EQ(directory.FindBook(nullptr), 0);
  EXPECT_EQ(directory.FindBook(u"book1.xls"), 0);
  // A book the table does not hold gets its entry, once.
  EXPECT_EQ(directory.FindBook(u"Elsewhere.xls"), 1);
  EXPECT_EQ(directory.FindBook(u"elsewhere.xls"), 1);
  EXPECT_EQ(directory.FindSheet(0, u"sheet2"), ids[1]);
  EXPECT_EQ(directory.FindSheet(0, u"Sheet3"), -1);
  EXPECT_EQ(directory.FindName(0, -2, u"Rate", false), -1);
  EXPECT_EQ(std::u16string(directory.SheetName(0, ids[0])), u"Sheet1");
}

}  // namespace
}  // namespace nyxcore
