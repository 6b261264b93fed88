// Two real books: a formula of one reads a cell of the other while it is
// open, keeps its value when it closes, and binds again when it reopens.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/base/codepage.h"

#include "sheet/core/external_books.h"
#include "sheet/core/tests/real_book.h"

namespace nyxcore {
namespace {

// The number a link answers for a cell (whatever its code), or -1.
double linkedNumber(INYX_ExternalBook* entry, INT sheet, INT row, INT column) {
  ExecToken* value = nullptr;
  entry->GetCellValue(sheet, row, column, &value);
  double number = -1.0;
  if (value == nullptr || FAILED(CaseNYXDouble(value, &number))) return -1.0;
  return number;
}

class BookLinksTest : public RealBookTest {
 protected:
  // A registered book of the application with one sheet named Sheet1.
  CoreBook* openBook(const WCHAR* name, bool relink) {
    INYX_CoreBook* made = nullptr;
    EXPECT_EQ(app->CreateBook(&made), S_OK);
    auto* other = static_cast<CoreBook*>(made);
    EXPECT_EQ(relink ? other->InitializeAndRelink(nullptr, nullptr) : other->Initialize(nullptr), S_OK);
    EXPECT_EQ(other->SetName(name), S_OK);
    INYX_BookOps* otherOps = nullptr;
    EXPECT_EQ(other->GetOperations(&otherOps), S_OK);
    INYX_CoreSheet* sheet = nullptr;
    EXPECT_EQ(otherOps->InsertSheet(0, 0, &sheet), S_OK);
    EXPECT_EQ(sheet->SetName(u"Sheet1"), S_OK);
    sheet->Release();
    otherOps->Release();
    EXPECT_EQ(other->Register(), S_OK);
    return other;
  }
  void put(CoreBook* target, INT row, INT column, const WCHAR* text) {
    INYX_BookOps* targetOps = nullptr;
    ASSERT_EQ(target->GetOperations(&targetOps), S_OK);
    const CellArea area = CellAt(0, row, column);
    EXPECT_EQ(targetOps->SetCellText(&area, text, 0), S_OK);
    targetOps->Release();
  }
  void closeBook(CoreBook*& other) {
    EXPECT_EQ(other->Close(), S_OK);
    other->Release();
    other = nullptr;
  }
};

TEST_F(BookLinksTest, AFormulaFollowsAnotherBookAcrossItsCloseAndReopening) {
  INYX_CoreSheet* own = nullptr;
  ASSERT_EQ(book->GetSheet(0, &own), S_OK);
  ASSERT_EQ(own->SetName(u"Sheet1"), S_OK);
  own->Release();
  ASSERT_EQ(book->SetName(u"Book1"), S_OK);
  CoreBook* second = openBook(u"Book2", false);
  put(second, 0, 0, u"5");
  type(0, 1, u"=[Book2]Sheet1!A1");
  EXPECT_DOUBLE_EQ(number(0, 1), 5.0);
  EXPECT_EQ(text(0, 1), u"=[Book2]Sheet1!A1");
  put(second, 0, 0, u"7");
  EXPECT_DOUBLE_EQ(number(0, 1), 7.0);

  closeBook(second);
  EXPECT_DOUBLE_EQ(number(0, 1), 7.0);
  // The link keeps the value it read last.
  INYX_ExternalBookList* links = nullptr;
  ASSERT_EQ(book->GetExternalBookList(&links), S_OK);
  INT count = 0;
  ASSERT_EQ(links->GetCount(&count), S_OK);
  ASSERT_EQ(count, 2);
  INYX_ExternalBook* entry = nullptr;
  ASSERT_EQ(links->GetEntry(1, &entry), S_OK);
  // Book2 was never saved: its link names a missing file and answers from
  // its cache.
  EXPECT_DOUBLE_EQ(linkedNumber(entry, 0, 0, 0), 7.0);
  entry->Release();
  links->Release();
  // A change in this book recalculates B1 from the cached value.
  type(0, 2, u"=B1*2");
  EXPECT_DOUBLE_EQ(number(0, 2), 14.0);

  second = openBook(u"Book2", true);
  put(second, 0, 0, u"11");
  EXPECT_DOUBLE_EQ(number(0, 1), 11.0);
  EXPECT_DOUBLE_EQ(number(0, 2), 22.0);
  closeBook(second);
}

}  // namespace
}  // namespace nyxcore

namespace nyxcore {
namespace {

class BookFileLinkTest : public RealBookTest {};

// A formula naming a closed book's file: storing it fetches the values it
// names into the link's cache, and the formula reads them.
TEST_F(BookFileLinkTest, StoringAFormulaFetchesTheLinkedValuesItNames) {
  const std::string folder = ::testing::TempDir() + "book_file_link";
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(std::string(OFFICE_SOURCE_DIR) + "/sheet/core/tests/data/linked.xls",
                             folder + "/linked.xls", std::filesystem::copy_options::overwrite_existing);
  INYX_ExternalBookList* links = nullptr;
  ASSERT_EQ(book->GetExternalBookList(&links), S_OK);
  INYX_ExternalBook* entry = nullptr;
  ASSERT_EQ(links->CreateEntry(kEntryCachedFile, &entry, nullptr), S_OK);
  ASSERT_EQ(entry->SetPath(platform::fromUtf8(folder + "/linked.xls").c_str()), S_OK);
  ASSERT_EQ(entry->AddSheet(u"Sheet1", nullptr), S_OK);
  INT index = -1;
  ASSERT_EQ(links->Append(entry, &index), S_OK);
  EXPECT_EQ(CachedCellCount(entry), 0u);

  struct Case {
    INT row;
    const WCHAR* formula;
    double value;
  };
  // Sheet1 holds 42 in A1 and 1, 11, ... 691 in E1:E70.
  const Case cases[] = {{0, u"=[linked.xls]Sheet1!A1", 42.0}, {1, u"=SUM([linked.xls]Sheet1!E1:E3)", 33.0}};
  for (const Case& c : cases) type(c.row, 1, c.formula);
  // Before any calculation read them, the cache holds A1 and E1:E3.
  EXPECT_GE(CachedCellCount(entry), 4u);
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(number(c.row, 1), c.value);
  EXPECT_DOUBLE_EQ(linkedNumber(entry, 0, 2, 4), 21.0);
  entry->Release();
  links->Release();
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace nyxcore
