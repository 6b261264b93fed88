#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "nyxalgo.h"
#include "sheet/core/external_books.h"
#include "sheet/core/tests/book_fixture.h"

namespace nyxcore {
namespace {

std::u16string text(const WCHAR* value) { return value != nullptr ? std::u16string(value) : std::u16string(); }

// A reference-holding pointer for the test's own references.
template <class T>
struct Ref {
  T* p = nullptr;
  ~Ref() { reset(); }
  void reset() {
    if (p != nullptr) p->Release();
    p = nullptr;
  }
  T** out() {
    reset();
    return &p;
  }
  T* operator->() const { return p; }
};

class ExternalBooksTest : public BookFixture {
 protected:
  using BookFixture::BookFixture;
  INYX_ExternalBookList* tableOf(CoreBook* book) {
    INYX_ExternalBookList* table = nullptr;
    EXPECT_EQ(book->GetExternalBookList(&table), S_OK);
    m_tables.push_back(table);
    return table;
  }
  void TearDown() override {
    for (INYX_ExternalBookList* table : m_tables)
      if (table != nullptr) table->Release();
    BookFixture::TearDown();
  }
  // Appends an entry of kind to book's table naming path; its index.
  INT appendLink(CoreBook* book, INT kind, const WCHAR* path) {
    INYX_ExternalBookList* table = tableOf(book);
    Ref<INYX_ExternalBook> entry;
    EXPECT_EQ(table->CreateEntry(kind, entry.out(), nullptr), S_OK);
    EXPECT_EQ(entry->SetPath(path), S_OK);
    INT index = -1;
    EXPECT_EQ(table->Append(entry.p, &index), S_OK);
    return index;
  }
  std::vector<INYX_ExternalBookList*> m_tables;
};

// The same over the calculation doubles, for what the book asks of them.
class ExternalBooksCalcTest : public ExternalBooksTest {
 protected:
  ExternalBooksCalcTest() : ExternalBooksTest(Calc::kDoubles) {}
};

// What the book's calculation was told about its external book table, in
// order, as "link <index> <code>".
std::vector<std::string> noticesIn(CalcDouble* controller) {
  std::vector<std::string> found;
  for (const std::string& line : controller->log)
    if (line.rfind("link ", 0) == 0) found.push_back(line);
  return found;
}

TEST_F(ExternalBooksTest, EntryZeroIsALiveLinkToTheBookItself) {
  CoreBook* book = addBook(u"/books/Own.xls");
  INYX_ExternalBookList* table = tableOf(book);
  INT count = 0;
  EXPECT_EQ(table->GetCount(&count), S_OK);
  EXPECT_EQ(count, 1);
  Ref<INYX_ExternalBook> own;
  ASSERT_EQ(table->GetEntry(0, own.out()), S_OK);
  INT state = 0;
  EXPECT_EQ(own->GetLinkState(&state), S_OK);
  EXPECT_EQ(state, kLinkLive);
  const WCHAR* path = nullptr;
  EXPECT_EQ(own->GetPath(&path), S_OK);
  EXPECT_EQ(text(path), u"/books/Own.xls");
  Ref<INYX_CoreBook> linked;
  EXPECT_EQ(own->GetBook(linked.out()), S_OK);
  EXPECT_EQ(linked.p, static_cast<INYX_CoreBook*>(book));
  for (HRESULT hr : {own->Lock(), own->Unlock(), own->Update()}) EXPECT_EQ(hr, S_OK);
  EXPECT_EQ(own->SetPath(u"x"), E_ACCESSDENIED);
  EXPECT_EQ(own->AddSheet(u"x", nullptr), E_ACCESSDENIED);
}

TEST_F(ExternalBooksTest, TableRefusesBadIndexesAndKinds) {
  CoreBook* book = addBook(u"/books/Own.xls");
  INYX_ExternalBookList* table = tableOf(book);
  for (INT index : {-1, 1}) {
    INYX_ExternalBook* entry = reinterpret_cast<INYX_ExternalBook*>(1);
    EXPECT_EQ(table->GetEntry(index, &entry), E_INVALIDARG) << index;
    EXPECT_EQ(entry, nullptr);
  }
  INYX_ExternalBook* made = reinterpret_cast<INYX_ExternalBook*>(1);
  EXPECT_EQ(table->CreateEntry(5, &made, nullptr), E_FAIL);
  EXPECT_EQ(made, nullptr);
  EXPECT_EQ(table->CreateEntry(0, &made, nullptr), E_FAIL);
  INT index = 7;
  EXPECT_EQ(table->FindByPath(u"/nowhere/none.xls", &index), S_OK);
  EXPECT_EQ(index, -1);
  EXPECT_EQ(table->FindByPath(u"/BOOKS/own.XLS", &index), S_OK);
  EXPECT_EQ(index, 0);
  Ref<INYX_ExternalBook> names;
  ASSERT_EQ(table->CreateEntry(kEntrySheetNames, names.out(), nullptr), S_OK);
  EXPECT_EQ(table->Replace(1, names.p), E_INVALIDARG);
  EXPECT_EQ(table->Replace(-1, names.p), E_INVALIDARG);
  EXPECT_EQ(table->Append(names.p, &index), S_OK);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(table->Clear(), S_OK);
  EXPECT_EQ(table->GetCount(&index), S_OK);
  EXPECT_EQ(index, 0);
}

TEST_F(ExternalBooksTest, LiveLinkReadsTheBooksSheetList) {
  CoreBook* book = addBook(u"/books/Live.xls");
  grids[0]->name = u"Sales";
  INYX_ExternalBookList* table = tableOf(book);
  Ref<INYX_ExternalBook> live;
  ASSERT_EQ(table->GetEntry(0, live.out()), S_OK);
  INT value = -5;
  EXPECT_EQ(live->GetSheetCount(&value), S_OK);
  EXPECT_EQ(value, 1);
  const WCHAR* name = nullptr;
  EXPECT_EQ(live->GetSheetName(0, &name), S_OK);
  EXPECT_EQ(text(name), u"Sales");
  EXPECT_EQ(live->GetSheetName(1, &name), E_FAIL);
  EXPECT_EQ(live->FindSheet(u"SALES", &value), S_OK);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(live->FindSheet(u"Costs", &value), NYX_E_NOTFOUND);
  EXPECT_EQ(value, -1);
  struct Case {
    INT sheet;
    INT rows;
    INT columns;
  };
  for (const Case& c : {Case{0, 65536, 256}, Case{1, 0, 0}, Case{-1, 0, 0}}) {
    EXPECT_EQ(live->GetRowCount(c.sheet, &value), S_OK);
    EXPECT_EQ(value, c.rows) << c.sheet;
    EXPECT_EQ(live->GetColumnCount(c.sheet, &value), S_OK);
    EXPECT_EQ(value, c.columns) << c.sheet;
  }
}

TEST_F(ExternalBooksTest, SheetNameListCopiesAppendsAndFinds) {
  CoreBook* book = addBook(u"/books/Live.xls");
  grids[0]->name = u"First";
  INYX_ExternalBookList* table = tableOf(book);
  Ref<INYX_ExternalBook> live;
  ASSERT_EQ(table->GetEntry(0, live.out()), S_OK);
  Ref<INYX_ExternalBook> names;
  ASSERT_EQ(table->CreateEntry(kEntrySheetNames, names.out(), nullptr), S_OK);
  EXPECT_EQ(names->AddSheet(u"Old", nullptr), S_OK);
  EXPECT_EQ(names->SetSheetNames(live.p), S_OK);
  INT value = 0;
  EXPECT_EQ(names->GetSheetCount(&value), S_OK);
  EXPECT_EQ(value, 1);
  EXPECT_EQ(names->AddSheet(u"first", &value), S_OK);
  EXPECT_EQ(value, 1);  // a second copy of a held name
  EXPECT_EQ(names->FindSheet(u"FIRST", &value), S_OK);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(names->FindSheet(u"Old", &value), E_FAIL);
  EXPECT_EQ(value, -1);
  EXPECT_EQ(names->SetSheetName(1, nullptr), S_OK);
  const WCHAR* name = nullptr;
  EXPECT_EQ(names->GetSheetName(1, &name), S_OK);
  EXPECT_EQ(text(name), u"");
  EXPECT_EQ(names->SetSheetName(2, u"x"), E_FAIL);
  EXPECT_EQ(names->GetLinkState(&value), E_ACCESSDENIED);
}

// A file the test makes and removes.
struct TempFile {
  TempFile() {
    char pattern[] = "/tmp/nyxlinkXXXXXX";
    const int fd = mkstemp(pattern);
    if (fd >= 0) close(fd);
    path8 = pattern;
    path = std::u16string(path8.begin(), path8.end());
  }
  ~TempFile() { std::remove(path8.c_str()); }
  std::string path8;
  std::u16string path;
};

TEST_F(ExternalBooksTest, FileLinkStatesComeFromTheProbe) {
  CoreBook* book = addBook(u"/books/Own.xls");
  INYX_ExternalBookList* table = tableOf(book);
  TempFile present;
  struct Case {
    INT kind;
    std::u16string path;
    INT state;
  };
  for (const Case& c : {Case{kEntryCachedFile, u"/nowhere/gone.xls", kLinkFileMissing},
                        Case{kEntryDirectFile, u"/nowhere/gone.xls", kLinkFileMissing},
                        Case{kEntryCachedFile, present.path, kLinkFileUnreadable},
                        Case{kEntryDirectFile, present.path, kLinkFileUnreadable},
                        Case{kEntryCachedFile, u"", kLinkFileMissing}}) {
    Ref<INYX_ExternalBook> link;
    ASSERT_EQ(table->CreateEntry(c.kind, link.out(), nullptr), S_OK);
    EXPECT_EQ(link->SetPath(c.path.c_str()), S_OK);
    INT state = -1;
    EXPECT_EQ(link->GetLinkState(&state), S_OK);
    EXPECT_EQ(state, c.state) << c.kind;
    EXPECT_EQ(link->SetLinkState(kLinkUnknown), S_OK);
  }
}

TEST_F(ExternalBooksTest, NextLockProbesThePathAgain) {
  CoreBook* book = addBook(u"/books/Own.xls");
  INYX_ExternalBookList* table = tableOf(book);
  std::string later8;
  {
    TempFile made;
    later8 = made.path8;
  }  // the name exists no more
  const std::u16string later(later8.begin(), later8.end());
  Ref<INYX_ExternalBook> link;
  ASSERT_EQ(table->CreateEntry(kEntryCachedFile, link.out(), nullptr), S_OK);
  link->SetPath(later.c_str());
  INT state = -1;
  EXPECT_EQ(link->GetLinkState(&state), S_OK);
  EXPECT_EQ(state, kLinkFileMissing);
  std::FILE* file = std::fopen(later8.c_str(), "w");
  ASSERT_NE(file, nullptr);
  std::fclose(file);
  EXPECT_EQ(link->Lock(), S_OK);
  EXPECT_EQ(link->Unlock(), S_OK);
  EXPECT_EQ(link->GetLinkState(&state), S_OK);
  EXPECT_EQ(state, kLinkFileUnreadable);
  std::remove(later8.c_str());
}

TEST_F(ExternalBooksTest, CachedLinkAnswersFromItsCacheWhenTheFileIsGone) {
  CoreBook* book = addBook(u"/books/Own.xls");
  INYX_ExternalBookList* table = tableOf(book);
  Ref<INYX_ExternalBook> link;
  ASSERT_EQ(table->CreateEntry(kEntryCachedFile, link.out(), nullptr), S_OK);
  link->SetPath(u"/nowhere/gone.xls");
  INT index = -1;
  EXPECT_EQ(link->AddSheet(u"Data", &index), S_OK);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(link->AddSheet(u"DATA", &index), S_OK);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(link->AddSheet(u"", &index), E_INVALIDARG);
  ExecToken* seven = nullptr;
  ASSERT_EQ(CreateIntToken(7, &seven), S_OK);
  EXPECT_EQ(link->SetCellValue(0, 3, 2, seven), S_OK);
  DestroyExecToken(seven);  // the cache keeps its own copy
  EXPECT_EQ(link->SetCellValue(1, 0, 0, nullptr), NYX_E_LINKSHEET);

  ExecToken* value = nullptr;
  EXPECT_EQ(link->GetCellValue(0, 3, 2, &value), NYX_E_LINKVALUE);
  ASSERT_NE(value, nullptr);
  LONG number = 0;
  EXPECT_EQ(GetIntTokenValue(value, &number), S_OK);
  EXPECT_EQ(number, 7);
  EXPECT_EQ(link->GetCellValue(0, 9, 9, &value), NYX_E_LINKVALUE);
  EXPECT_EQ(value, nullptr);
  EXPECT_EQ(link->GetCellValue(4, 0, 0, &value), NYX_E_LINKVALUE);
  EXPECT_EQ(value, nullptr);
  EXPECT_EQ(link->GetCellValue(0, 0, 0, nullptr), E_INVALIDARG);

  // A state that gives no value.
  link->SetLinkState(kLinkLive);
  value = reinterpret_cast<ExecToken*>(1);
  EXPECT_EQ(link->GetCellValue(0, 3, 2, &value), NYX_E_LINKVALUE);
  EXPECT_EQ(value, nullptr);
  INT count = 0;
  EXPECT_EQ(link->GetRowCount(0, &count), S_OK);
  EXPECT_EQ(count, 65536);
  EXPECT_EQ(link->GetRowCount(1, &count), E_FAIL);
  EXPECT_EQ(link->CallFunction(0, nullptr, &value, nullptr), S_OK);
  DWORD code = 0;
  EXPECT_EQ(GetErrorTokenCode(value, &code), S_OK);
  EXPECT_EQ(code, 5u);
  DestroyExecToken(value);
}

TEST_F(ExternalBooksTest, SetSheetNamesTakesTheOtherOrderAndKeepsOldCachesLast) {
  CoreBook* book = addBook(u"/books/Own.xls");
  INYX_ExternalBookList* table = tableOf(book);
  Ref<INYX_ExternalBook> link;
  ASSERT_EQ(table->CreateEntry(kEntryCachedFile, link.out(), nullptr), S_OK);
  link->SetPath(u"/nowhere/gone.xls");
  link->AddSheet(u"Keep", nullptr);
  link->AddSheet(u"Dropped", nullptr);
  ExecToken* value = nullptr;
  ASSERT_EQ(CreateIntToken(11, &value), S_OK);
  link->SetCellValue(0, 1, 1, value);
  DestroyExecToken(value);
  Ref<INYX_ExternalBook> names;
  ASSERT_EQ(table->CreateEntry(kEntrySheetNames, names.out(), nullptr), S_OK);
  names->AddSheet(u"New", nullptr);
  names->AddSheet(u"keep", nullptr);
  EXPECT_EQ(link->SetSheetNames(names.p), S_OK);
  const std::u16string expected[] = {u"New", u"Keep", u"Dropped"};
  INT count = 0;
  link->GetSheetCount(&count);
  ASSERT_EQ(count, 3);
  for (INT i = 0; i < 3; ++i) {
    const WCHAR* name = nullptr;
    EXPECT_EQ(link->GetSheetName(i, &name), S_OK);
    EXPECT_EQ(text(name), expected[i]);
  }
  // The list has no cell values: the moved cache's cell was read again.
  EXPECT_EQ(link->GetCellValue(1, 1, 1, &value), NYX_E_LINKVALUE);
  EXPECT_EQ(value, nullptr);
}

TEST_F(ExternalBooksTest, DirectLinkReadsNothingWithoutAnOpenFile) {
  CoreBook* book = addBook(u"/books/Own.xls");
  INYX_ExternalBookList* table = tableOf(book);
  Ref<INYX_ExternalBook> link;
  ASSERT_EQ(table->CreateEntry(kEntryDirectFile, link.out(), nullptr), S_OK);
  link->SetPath(u"/nowhere/gone.xls");
  EXPECT_EQ(link->Lock(), S_OK);
  INT count = 0;
  ExecToken* value = nullptr;
  EXPECT_EQ(link->GetSheetCount(&count), E_ACCESSDENIED);
  EXPECT_EQ(link->GetCellValue(0, 0, 0, &value), E_ACCESSDENIED);
  EXPECT_EQ(link->GetRowCount(3, &count), S_OK);
  EXPECT_EQ(count, 65536);
  EXPECT_EQ(link->GetColumnCount(3, &count), S_OK);
  EXPECT_EQ(count, 256);
  EXPECT_EQ(link->AddSheet(u"x", nullptr), E_ACCESSDENIED);
  EXPECT_EQ(link->Unlock(), S_OK);
}

// --- Books linked to each other ---------------------------------------------------

TEST_F(ExternalBooksCalcTest, AddingABookLinksTheBooksThatNameIt) {
  CoreBook* a = addBook(u"/books/A.xls");
  const INT toB = appendLink(a, kEntryCachedFile, u"/books/B.xls");
  const INT toC = appendLink(a, kEntryCachedFile, u"/books/C.xls");
  controllerOf(a)->log.clear();
  a->SetTag(0);
  CoreBook* b = addBook(u"/BOOKS/b.XLS", Registration::kUnregistered);
  const INT toA = appendLink(b, kEntryCachedFile, u"/books/a.xls");
  ASSERT_EQ(b->Register(), S_OK);

  Ref<INYX_ExternalBook> entry;
  ASSERT_EQ(tableOf(a)->GetEntry(toB, entry.out()), S_OK);
  Ref<INYX_CoreBook> linked;
  EXPECT_EQ(entry->GetBook(linked.out()), S_OK);
  EXPECT_EQ(linked.p, static_cast<INYX_CoreBook*>(b));
  EXPECT_EQ(noticesIn(controllerOf(a)),
            (std::vector<std::string>{"link " + std::to_string(toB) + " 2", "link " + std::to_string(toB) + " 11"}));
  EXPECT_EQ(a->GetTag(), 1);
  // The other way round as well.
  ASSERT_EQ(tableOf(b)->GetEntry(toA, entry.out()), S_OK);
  EXPECT_EQ(entry->GetBook(linked.out()), S_OK);
  EXPECT_EQ(linked.p, static_cast<INYX_CoreBook*>(a));
  // An entry naming a book that is not open stays a file link.
  ASSERT_EQ(tableOf(a)->GetEntry(toC, entry.out()), S_OK);
  EXPECT_EQ(entry->GetBook(linked.out()), E_ACCESSDENIED);
}

TEST_F(ExternalBooksCalcTest, AddingABookNoOneNamesChangesNothing) {
  CoreBook* a = addBook(u"/books/A.xls");
  appendLink(a, kEntryCachedFile, u"/books/Other.xls");
  controllerOf(a)->log.clear();
  a->SetTag(0);
  Ref<INYX_ExternalBook> before;
  ASSERT_EQ(tableOf(a)->GetEntry(1, before.out()), S_OK);
  addBook(u"/books/B.xls");
  Ref<INYX_ExternalBook> after;
  ASSERT_EQ(tableOf(a)->GetEntry(1, after.out()), S_OK);
  EXPECT_EQ(after.p, before.p);
  EXPECT_TRUE(noticesIn(controllerOf(a)).empty());
  EXPECT_EQ(a->GetTag(), 0);
}

TEST_F(ExternalBooksCalcTest, EntryZeroIsNeverReplaced) {
  // Two books under one name: each finds the other's name at its own entry 0.
  CoreBook* a = addBook(u"/books/Same.xls");
  Ref<INYX_ExternalBook> own;
  ASSERT_EQ(tableOf(a)->GetEntry(0, own.out()), S_OK);
  CoreBook* b = addBook(nullptr, Registration::kUnregistered);
  b->tables()->SetTablesName(u"/books/same.xls");
  ASSERT_EQ(b->Register(), S_OK);
  Ref<INYX_ExternalBook> still;
  ASSERT_EQ(tableOf(a)->GetEntry(0, still.out()), S_OK);
  EXPECT_EQ(still.p, own.p);
  Ref<INYX_CoreBook> linked;
  EXPECT_EQ(still->GetBook(linked.out()), S_OK);
  EXPECT_EQ(linked.p, static_cast<INYX_CoreBook*>(a));
  EXPECT_TRUE(noticesIn(controllerOf(a)).empty());
}

TEST_F(ExternalBooksCalcTest, ClosingABookTurnsLiveLinksIntoCachedFileLinks) {
  CoreBook* a = addBook(u"/books/A.xls");
  const INT toB = appendLink(a, kEntryCachedFile, u"/books/B.xls");
  CoreBook* b = addBook(u"/books/B.xls");
  grids[1]->name = u"Second";
  CellGrid* first = CellGrid::CreateCellGrid(b->dataLayer(), 0);
  first->name = u"First";
  b->tables()->InsertSheet(first, 0);
  controllerOf(a)->log.clear();
  a->SetTag(0);

  EXPECT_EQ(b->Close(), S_OK);
  EXPECT_EQ(noticesIn(controllerOf(a)), (std::vector<std::string>{"link " + std::to_string(toB) + " 4",
                                                                   "link " + std::to_string(toB) + " 2"}));
  EXPECT_EQ(a->GetTag(), 1);
  Ref<INYX_ExternalBook> entry;
  ASSERT_EQ(tableOf(a)->GetEntry(toB, entry.out()), S_OK);
  Ref<INYX_CoreBook> linked;
  EXPECT_EQ(entry->GetBook(linked.out()), E_ACCESSDENIED);  // no longer live
  const WCHAR* path = nullptr;
  EXPECT_EQ(entry->GetPath(&path), S_OK);
  EXPECT_EQ(text(path), u"/books/B.xls");
  INT count = 0;
  EXPECT_EQ(entry->GetSheetCount(&count), S_OK);
  ASSERT_EQ(count, 2);
  const std::u16string expected[] = {u"First", u"Second"};
  for (INT i = 0; i < count; ++i) {
    const WCHAR* name = nullptr;
    EXPECT_EQ(entry->GetSheetName(i, &name), S_OK);
    EXPECT_EQ(text(name), expected[i]);
  }
  ExecToken* value = reinterpret_cast<ExecToken*>(1);
  EXPECT_EQ(entry->GetCellValue(0, 0, 0, &value), NYX_E_LINKVALUE);  // empty caches, file missing
  EXPECT_EQ(value, nullptr);
}

TEST_F(ExternalBooksCalcTest, RelinkingTakesOpenBooksForFileEntries) {
  CoreBook* open = addBook(u"/books/Open.xls");
  CoreBook* book = addBook(u"/books/Relinks.xls", Registration::kUnregistered);
  const INT toOpen = appendLink(book, kEntryCachedFile, u"/books/OPEN.xls");
  const INT toClosed = appendLink(book, kEntryCachedFile, u"/books/Closed.xls");
  controllerOf(book)->log.clear();
  RelinkOpenBooks(book);
  Ref<INYX_ExternalBook> entry;
  ASSERT_EQ(tableOf(book)->GetEntry(toOpen, entry.out()), S_OK);
  Ref<INYX_CoreBook> linked;
  EXPECT_EQ(entry->GetBook(linked.out()), S_OK);
  EXPECT_EQ(linked.p, static_cast<INYX_CoreBook*>(open));
  ASSERT_EQ(tableOf(book)->GetEntry(toClosed, entry.out()), S_OK);
  EXPECT_EQ(entry->GetBook(linked.out()), E_ACCESSDENIED);
  EXPECT_EQ(noticesIn(controllerOf(book)), (std::vector<std::string>{"link " + std::to_string(toOpen) + " 2"}));
  ASSERT_EQ(book->Register(), S_OK);  // so the open book's close unlinks it
}

TEST_F(ExternalBooksTest, InitializeAndRelinkMakesTheTableAndSucceeds) {
  INYX_CoreBook* made = nullptr;
  ASSERT_EQ(app->CreateBook(&made), S_OK);
  auto* book = static_cast<CoreBook*>(made);
  books.push_back(book);
  EXPECT_EQ(book->InitializeAndRelink(nullptr, &host), S_OK);
  INT count = 0;
  EXPECT_EQ(tableOf(book)->GetCount(&count), S_OK);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(book->Close(), S_OK);
  INYX_ExternalBookList* none = reinterpret_cast<INYX_ExternalBookList*>(1);
  EXPECT_EQ(book->GetExternalBookList(&none), E_FAIL);
  EXPECT_EQ(none, nullptr);
}

}  // namespace
}  // namespace nyxcore
