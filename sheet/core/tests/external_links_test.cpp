#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "nyxalgo.h"
#include "platform/base/codepage.h"
#include "sheet/core/core_classes.h"
#include "sheet/core/external_books.h"
#include "sheet/core/external_ref_resolver.h"
#include "sheet/core/formula_executor.h"
#include "sheet/core/link_maintenance.h"
#include "sheet/core/reference_blocks.h"
#include "sheet/core/tests/app_host_double.h"
#include "sheet/core/tests/biff_workbook_builder.h"
#include "sheet/core/tests/book_fixture.h"

namespace nyxcore {
namespace {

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

std::u16string text(const WCHAR* value) { return value != nullptr ? std::u16string(value) : std::u16string(); }

double numberOf(const ExecToken* token) {
  double value = -12345;
  EXPECT_NE(token, nullptr);
  if (token != nullptr) GetDblTokenValue(token, &value);
  return value;
}

// A static reference token {book, sheets, rows, columns} of a kind.
ExecToken* reference(DWORD flags, INT book, INT sheet, INT firstRow, INT firstColumn, INT lastRow, INT lastColumn) {
  ExecToken* token = nullptr;
  CreateStRefToken(flags, &token);
  SetReferenceWord(token, kStRefBook, book);
  SetReferenceWord(token, kStRefFirstSheet, sheet);
  SetReferenceWord(token, kStRefLastSheet, sheet);
  SetReferenceWord(token, kStRefFirstRow, firstRow);
  SetReferenceWord(token, kStRefLastRow, lastRow);
  SetReferenceWord(token, kStRefFirstColumn, firstColumn);
  SetReferenceWord(token, kStRefLastColumn, lastColumn);
  return token;
}

class ExternalLinksTest : public BookFixture {
 protected:
  using BookFixture::BookFixture;
  void SetUp() override {
    BookFixture::SetUp();
    char pattern[] = "/tmp/nyxcore-links-XXXXXX";
    m_folder = ::mkdtemp(pattern);
    app->SetHost(&appHost);
  }
  void TearDown() override {
    for (INYX_ExternalBookList* table : m_tables) table->Release();
    for (IUnknown* object : m_objects) object->Release();
    BookFixture::TearDown();
    std::filesystem::remove_all(m_folder);
  }
  INYX_ExternalBookList* tableOf(CoreBook* book) {
    INYX_ExternalBookList* table = nullptr;
    EXPECT_EQ(book->GetExternalBookList(&table), S_OK);
    m_tables.push_back(table);
    return table;
  }
  // A copy of the LibreOffice file at name in the scratch folder.
  std::u16string linkedCopy(const std::string& name) {
    const std::string to = m_folder + "/" + name;
    std::filesystem::copy_file(std::string(OFFICE_SOURCE_DIR) + "/sheet/core/tests/data/linked.xls", to);
    return platform::fromUtf8(to);
  }
  std::u16string file(const std::string& name) { return platform::fromUtf8(m_folder + "/" + name); }
  std::u16string plainFile(const std::string& name) {
    std::FILE* f = std::fopen((m_folder + "/" + name).c_str(), "w");
    std::fputs("not a workbook", f);
    std::fclose(f);
    return file(name);
  }
  INYX_ExternalBook* newEntry(CoreBook* book, INT kind, const std::u16string& path) {
    INYX_ExternalBook* entry = nullptr;
    EXPECT_EQ(tableOf(book)->CreateEntry(kind, &entry, nullptr), S_OK);
    if (!path.empty()) entry->SetPath(path.c_str());
    m_objects.push_back(entry);
    return entry;
  }
  INT append(CoreBook* book, INYX_ExternalBook* entry) {
    INT index = -1;
    EXPECT_EQ(tableOf(book)->Append(entry, &index), S_OK);
    return index;
  }
  INT count(CoreBook* book) {
    INT n = 0;
    tableOf(book)->GetCount(&n);
    return n;
  }
  // Stores value in the book's cell through a value holder.
  void setNumber(CellGrid* grid, INT row, INT column, double value) {
    CoreWordHolder* holder = createCounted<CoreWordHolder>();
    ExecToken* token = nullptr;
    CreateDblToken(value, &token);
    holder->SetToken(token);
    grid->SetCellValue(row, column, holder);
    holder->Release();
  }
  // Stores a formula made of one token in the book's cell.
  void setFormula(CellGrid* grid, INT row, INT column, ExecToken* token) {
    IExecTokenVector* tokens = nullptr;
    CreateExecTokenVector(1, &tokens);
    tokens->AppendToken(token);
    BoundFormula* formula = createCounted<BoundFormula>(tokens);
    tokens->Release();
    grid->SetCellFormula(row, column, formula);
    formula->Release();
  }

  AppHostDouble appHost;
  std::string m_folder;
  std::vector<INYX_ExternalBookList*> m_tables;
  std::vector<IUnknown*> m_objects;
};

// The same over the calculation doubles, for what the book asks of them.
class ExternalLinksCalcTest : public ExternalLinksTest {
 protected:
  ExternalLinksCalcTest() : ExternalLinksTest(Calc::kDoubles) {}
};

// --- File links --------------------------------------------------------------------------

TEST_F(ExternalLinksTest, CachedLinkNames) {
  CoreBook* book = addBook(u"/books/Own.xls");
  INYX_ExternalBook* link = newEntry(book, kEntryCachedFile, linkedCopy("names.xls"));
  INT index = 7;
  EXPECT_EQ(link->FindName(-2, u"Unknown", 0, &index, 0), S_OK);
  EXPECT_EQ(index, -1);
  INT names = -1;
  EXPECT_EQ(link->GetNameCount(&names), S_OK);
  EXPECT_EQ(names, 0);
  EXPECT_EQ(link->GetNameCount(nullptr), E_NOTIMPL);
  // Added, then read from the file.
  EXPECT_EQ(link->FindName(-2, u"TheCell", 0, &index, 1), S_OK);
  EXPECT_EQ(index, 0);
  ExecToken* raw = nullptr;
  EXPECT_EQ(link->GetNameValueRaw(0, &raw), S_OK);
  ASSERT_NE(raw, nullptr);
  EXPECT_EQ(ReferenceWord(raw, kStRefFirstRow), 1);
  EXPECT_EQ(link->FindName(-2, u"thecell", 0, &index, 0), S_OK);
  EXPECT_EQ(index, 0);
  // An absolute reference is copied as it stands.
  const INT context[4] = {0, 0, 5, 5};
  ExecToken* value = nullptr;
  EXPECT_EQ(link->GetNameValue(0, &value, context), S_OK);
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(ReferenceWord(value, kStRefFirstRow), 1);
  DestroyExecToken(value);
  // A name the file does not have: #NAME?.
  EXPECT_EQ(link->FindName(-2, u"Nowhere", 0, &index, 1), S_OK);
  EXPECT_EQ(link->GetNameValue(index, &value, context), S_OK);
  DWORD code = 0;
  GetErrorTokenCode(value, &code);
  EXPECT_EQ(code, kTokenErrorName);
  DestroyExecToken(value);

  // SetName past the end leaves the slots between empty.
  INYX_ExternalBook* two = newEntry(book, kEntryCachedFile, u"");
  two->SetName(0, -1, u"a", nullptr);
  two->SetName(1, -1, u"b", nullptr);
  ExecToken* number = nullptr;
  CreateDblToken(5, &number);
  EXPECT_EQ(two->SetName(5, 1, u"f", number), S_OK);
  DestroyExecToken(number);
  EXPECT_EQ(two->GetNameCount(&names), S_OK);
  EXPECT_EQ(names, 6);
  for (INT empty : {2, 3, 4}) EXPECT_EQ(two->GetNameInfo(empty, nullptr, nullptr, nullptr), E_FAIL) << empty;
  INT scope = 0;
  const WCHAR* name = nullptr;
  EXPECT_EQ(two->GetNameInfo(5, &scope, &name, nullptr), S_OK);
  EXPECT_EQ(scope, 1);
  EXPECT_EQ(text(name), u"f");
  EXPECT_EQ(two->SetName(-1, 0, u"x", nullptr), NYX_E_OUTOFRANGE);
}

TEST_F(ExternalLinksTest, WholeColumnNameMakesSlotsOnlyInTheUsedRange) {
  using namespace testing;
  WorkbookSpec spec;
  SheetSpec sheet{"Sheet1"};
  sheet.rows[0] = number(0, 0, 1);
  sheet.rows[1] = number(1, 0, 2);
  sheet.rows[2] = number(2, 0, 3);
  spec.sheets = {sheet};
  spec.references = {{0, 0, 0}};
  Bytes column{0x3B};
  put16(column, 0);
  put16(column, 0);
  put16(column, 0xFFFF);
  put16(column, 0);
  put16(column, 0);
  spec.names = {{"Col", 0, 0, column}};
  const std::string path8 = m_folder + "/column.xls";
  ASSERT_TRUE(writeCompoundFile(path8, {{u"Workbook", buildWorkbook(spec)}}));

  CoreBook* book = addBook(u"/books/Own.xls");
  INYX_ExternalBook* link = newEntry(book, kEntryCachedFile, platform::fromUtf8(path8));
  link->AddSheet(u"Sheet1", nullptr);
  INT index = -1;
  ASSERT_EQ(link->FindName(-2, u"Col", 0, &index, 1), S_OK);
  EXPECT_EQ(link->Update(), S_OK);
  EXPECT_EQ(CachedCellCount(link), 3u);
  ExecToken* value = nullptr;
  EXPECT_EQ(link->GetCellValue(0, 2, 0, &value), S_OK);  // from the cache, filled by the update
  EXPECT_EQ(numberOf(value), 3.0);
}

TEST_F(ExternalLinksTest, UnseenCellOfAMissingFileGetsACacheSlot) {
  CoreBook* book = addBook(u"/books/Own.xls");
  INYX_ExternalBook* link = newEntry(book, kEntryCachedFile, file("gone.xls"));
  link->AddSheet(u"Sheet1", nullptr);
  EXPECT_EQ(CachedCellCount(link), 0u);
  ExecToken* value = reinterpret_cast<ExecToken*>(1);
  EXPECT_EQ(link->GetCellValue(0, 9, 9, &value), NYX_E_LINKVALUE);
  EXPECT_EQ(value, nullptr);
  EXPECT_EQ(CachedCellCount(link), 1u);
  INT state = 0;
  link->GetLinkState(&state);
  EXPECT_EQ(state, kLinkFileMissing);
}

TEST_F(ExternalLinksTest, LockedCachedLinkReadsThroughAndRemembers) {
  CoreBook* book = addBook(u"/books/Own.xls");
  INYX_ExternalBook* link = newEntry(book, kEntryCachedFile, linkedCopy("read.xls"));
  link->AddSheet(u"Sheet1", nullptr);
  ASSERT_EQ(link->Lock(), S_OK);
  ExecToken* value = nullptr;
  EXPECT_EQ(link->GetCellValue(0, 0, 0, &value), S_OK);
  EXPECT_EQ(numberOf(value), 42.0);
  EXPECT_EQ(link->Unlock(), S_OK);
  std::filesystem::remove(m_folder + "/read.xls");
  link->SetLinkState(kLinkUnknown);
  EXPECT_EQ(link->GetCellValue(0, 0, 0, &value), NYX_E_LINKVALUE);  // the file is gone
  EXPECT_EQ(numberOf(value), 42.0);
}

TEST_F(ExternalLinksTest, LiveLinkReadsTheOpenBooksCellsAndNames) {
  CoreBook* book = addBook(u"/books/Own.xls");
  setNumber(grids[0], 2, 1, 5);
  Ref<INYX_ExternalBook> own;
  ASSERT_EQ(tableOf(book)->GetEntry(0, own.out()), S_OK);
  ExecToken* value = nullptr;
  EXPECT_EQ(own->GetCellValue(0, 2, 1, &value), S_OK);
  EXPECT_EQ(numberOf(value), 5.0);
  EXPECT_EQ(own->GetCellValue(0, 3, 1, &value), S_OK);
  EXPECT_EQ(value, nullptr);
  EXPECT_EQ(own->GetCellValue(0, 3, 1, nullptr), E_INVALIDARG);
}

// --- Resolution ------------------------------------------------------------------------

TEST_F(ExternalLinksTest, ResolveExternalBook) {
  CoreBook* book = addBook(u"/books/Own.xls");
  addBook(u"/books/Other.xls");
  appHost.baseFolder = platform::fromUtf8(m_folder + "/");
  ExternalRefResolver resolver(book);
  const INT start = count(book);

  Ref<INYX_ExternalBook> entry;
  INT index = -1;
  EXPECT_EQ(resolver.ResolveExternalBook(u"", entry.out(), &index), S_OK);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(count(book), start);

  linkedCopy("Linked.xls");
  EXPECT_EQ(resolver.ResolveExternalBook(u"linked.xls", entry.out(), &index), S_OK);
  const INT first = index;
  EXPECT_EQ(resolver.ResolveExternalBook(u"Linked", entry.out(), &index), S_OK);
  EXPECT_EQ(index, first);
  EXPECT_EQ(count(book), start + 1);
  INT state = 0;
  entry->GetLinkState(&state);
  EXPECT_EQ(state, kLinkFileOpened);

  EXPECT_EQ(resolver.ResolveExternalBook(u"Missing.xls", entry.out(), &index), S_OK);
  entry->GetLinkState(&state);
  EXPECT_EQ(state, kLinkFileMissing);
  EXPECT_EQ(resolver.FindSheetIndexByName(entry.p, u"Asked"), 0);
  EXPECT_EQ(resolver.FindSheetIndexByName(entry.p, u"ASKED"), 0);
  EXPECT_EQ(resolver.FindSheetIndexByName(entry.p, u""), -2);

  plainFile("notes.txt");
  const INT before = count(book);
  EXPECT_EQ(resolver.ResolveExternalBook(u"notes.txt", entry.out(), &index), NYX_E_NOBOOK);
  EXPECT_EQ(entry.p, nullptr);
  EXPECT_EQ(count(book), before);

  // An open book becomes a live entry.
  EXPECT_EQ(resolver.ResolveExternalBook(u"OTHER", entry.out(), &index), S_OK);
  entry->GetLinkState(&state);
  EXPECT_EQ(state, kLinkLive);
  EXPECT_EQ(index, before);
}

TEST_F(ExternalLinksTest, NamesService) {
  CoreBook* book = addBook(u"/books/Own.xls");
  ExternalNames names(tableOf(book));
  std::u16string out;
  Ref<INYX_ExternalBook> entry;
  names.GetBookDisplayName(0, entry.out(), out);
  EXPECT_EQ(out, u"Own.xls");  // live: file name only
  INYX_ExternalBook* link = newEntry(book, kEntryCachedFile, u"/gone/B.xls");
  const INT index = append(book, link);
  names.GetBookDisplayName(index, nullptr, out);
  EXPECT_EQ(out, u"/gone/B.xls");
  EXPECT_EQ(names.GetSheetNameOrRef(-1, link, out), S_OK);
  EXPECT_EQ(out, u"#REF");
  EXPECT_EQ(names.GetSheetNameOrRef(0, nullptr, out), E_INVALIDARG);
  EXPECT_THROW(names.GetBookDisplayName(99, nullptr, out), nyx_exception);
}

TEST_F(ExternalLinksTest, BridgeTranslatesValuesFromClosedBooks) {
  CoreBook* book = addBook(u"/books/Own.xls");
  append(book, newEntry(book, kEntrySheetNames, u""));
  append(book, newEntry(book, kEntrySheetNames, u""));
  INYX_ExternalBook* link = newEntry(book, kEntryCachedFile, linkedCopy("bridge.xls"));
  ASSERT_EQ(append(book, link), 3);
  INT name = -1;
  ASSERT_EQ(link->FindName(-2, u"TheCell", 0, &name, 1), S_OK);
  BookCallBridge bridge(book);
  EXPECT_EQ(bridge.GetBookCount(), 4);
  const NYXHostPosition position{0, 0, 2, 2, 2, 2};
  ExecToken* value = bridge.EvaluateBookName(3, name, &position);
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(ReferenceWord(value, kStRefBook), 3);
  DestroyExecToken(value);
  EXPECT_EQ(bridge.GetLinkedVarMgr(3), nullptr);
  EXPECT_EQ(bridge.GetLinkedVarMgr(0), book->varMgr());
  IExecTokenVector* arguments = nullptr;
  CreateExecTokenVector(1, &arguments);
  value = bridge.CallBookFunction(3, 0, arguments, &position);
  DWORD code = 0;
  GetErrorTokenCode(value, &code);
  EXPECT_EQ(code, 5u);
  DestroyExecToken(value);
  EXPECT_THROW(bridge.CallBookFunction(3, 0, nullptr, &position), nyx_exception);
  arguments->Release();
  INT mapped = 0;
  EXPECT_EQ(bridge.MapSheetIndex(0, -1, &mapped, nullptr, 0), S_OK);
  EXPECT_EQ(mapped, -1);
}

// --- Maintenance ------------------------------------------------------------------------

TEST_F(ExternalLinksTest, ClosingBookKeepsTheValuesItsDependentsRead) {
  CoreBook* a = addBook(u"/books/A.xls");
  const std::u16string bPath = linkedCopy("B.xls");
  const INT toB = append(a, newEntry(a, kEntryCachedFile, bPath));
  CoreBook* b = addBook(bPath.c_str());
  grids[1]->name = u"Sheet1";
  setNumber(grids[1], 0, 0, 99);  // B's Sheet1!A1 now, while the file still has 42
  setNumber(grids[1], 3, 2, 7);
  // A refers to B's A1 and to B's whole column C.
  setFormula(grids[0], 0, 0, reference(kRefKindCell | kRefOtherBook | kRefHasSheet, toB, 0, 0, 0, 0, 0));
  setFormula(grids[0], 1, 0,
             reference(kRefKindArea | kRefWholeColumns | kRefOtherBook | kRefHasSheet, toB, 0, 0, 2, 65535, 2));

  EXPECT_EQ(b->Close(), S_OK);
  Ref<INYX_ExternalBook> entry;
  ASSERT_EQ(tableOf(a)->GetEntry(toB, entry.out()), S_OK);
  ExecToken* value = nullptr;
  EXPECT_EQ(entry->GetCellValue(0, 0, 0, &value), S_OK);  // B's file exists
  EXPECT_EQ(numberOf(value), 99.0);
  EXPECT_EQ(entry->GetCellValue(0, 3, 2, &value), S_OK);
  EXPECT_EQ(numberOf(value), 7.0);
  // Only B's used range of the column got slots (rows 0 to 3), plus A1.
  EXPECT_LE(CachedCellCount(entry.p), 5u);
}

TEST_F(ExternalLinksCalcTest, UpdateLinksSkipsDeclinedRelinksAndReportsThem) {
  CoreBook* book = addBook(u"/books/Own.xls");
  INYX_ExternalBook* declined = newEntry(book, kEntryCachedFile, linkedCopy("one.xls"));
  declined->AddSheet(u"Gone", nullptr);
  const INT first = append(book, declined);
  INYX_ExternalBook* good = newEntry(book, kEntryCachedFile, linkedCopy("two.xls"));
  good->AddSheet(u"Data", nullptr);
  good->SetCellValue(0, 0, 0, nullptr);  // a slot for Data!A1
  const INT second = append(book, good);
  controllerOf(book)->log.clear();

  EXPECT_EQ(book->UpdateLinksAndCalculate(), S_FALSE);
  EXPECT_EQ(appHost.asked, (std::vector<std::u16string>{u"choose Gone"}));
  INT sheets = 0;
  declined->GetSheetCount(&sheets);
  EXPECT_EQ(sheets, 1);  // left as it was
  good->GetSheetCount(&sheets);
  EXPECT_EQ(sheets, 3);  // the file's order: Sheet1, Data, Third
  const WCHAR* name = nullptr;
  good->GetSheetName(1, &name);
  EXPECT_EQ(text(name), u"Data");
  ExecToken* value = nullptr;
  EXPECT_EQ(good->GetCellValue(1, 0, 0, &value), S_OK);
  EXPECT_EQ(text(nullptr), u"");
  BSTR cell = nullptr;
  GetStrTokenValue(value, &cell);
  EXPECT_EQ(text(cell), u"second");
  const auto& log = controllerOf(book)->log;
  EXPECT_NE(std::find(log.begin(), log.end(), "calculate"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "link " + std::to_string(second) + " 2"), log.end());
  EXPECT_EQ(std::find(log.begin(), log.end(), "link " + std::to_string(first) + " 2"), log.end());

  // With a replacement chosen, both are relinked.
  appHost.replacements[u"Gone"] = u"Third";
  EXPECT_EQ(book->UpdateLinksAndCalculate(), S_OK);
  declined->GetSheetCount(&sheets);
  EXPECT_EQ(sheets, 4);
}

TEST_F(ExternalLinksCalcTest, UpdateLinksWithAMissingFile) {
  CoreBook* book = addBook(u"/books/Own.xls");
  append(book, newEntry(book, kEntrySheetNames, u""));  // no file: not counted
  EXPECT_EQ(book->UpdateLinksAndCalculate(), S_OK);
  INYX_ExternalBook* missing = newEntry(book, kEntryCachedFile, file("moved.xls"));
  missing->AddSheet(u"Sheet1", nullptr);
  append(book, missing);
  controllerOf(book)->log.clear();
  EXPECT_EQ(book->UpdateLinksAndCalculate(), S_FALSE);
  EXPECT_EQ(appHost.asked, (std::vector<std::u16string>{u"locate " + file("moved.xls")}));
  const auto& log = controllerOf(book)->log;
  EXPECT_NE(std::find(log.begin(), log.end(), "calculate"), log.end());
  // The host knows where it went.
  appHost.moved[file("moved.xls")] = linkedCopy("found.xls");
  EXPECT_EQ(book->UpdateLinksAndCalculate(), S_OK);
  const WCHAR* path = nullptr;
  missing->GetPath(&path);
  EXPECT_EQ(text(path), file("moved.xls"));  // its own path is kept
  ExecToken* value = nullptr;
  missing->GetCellValue(0, 0, 0, &value);  // the update filled nothing it was not asked for
  EXPECT_EQ(value, nullptr);
}

TEST_F(ExternalLinksTest, RefreshLinksOfAreaFetchesNamedCells) {
  CoreBook* book = addBook(u"/books/Own.xls");
  INYX_ExternalBook* link = newEntry(book, kEntryCachedFile, linkedCopy("area.xls"));
  link->AddSheet(u"Sheet1", nullptr);
  const INT index = append(book, link);
  ExecToken* token = reference(kRefKindCell | kRefOtherBook | kRefHasSheet, index, 0, 1, 3, 1, 3);
  IExecTokenVector* tokens = nullptr;
  CreateExecTokenVector(1, &tokens);
  tokens->AppendToken(token);
  BoundFormula* formula = createCounted<BoundFormula>(tokens);
  grids[0]->SetCellFormula(2, 2, formula);
  formula->Release();
  const CellArea area{0, 0, 0, 2, 2, 0, 2, 2, 0, 4};
  RefreshLinksOfArea(book, tokens, area);
  tokens->Release();
  ExecToken* value = nullptr;
  EXPECT_EQ(link->GetCellValue(0, 1, 3, &value), S_OK);  // from the cache now
  EXPECT_EQ(numberOf(value), 84.0);
}

}  // namespace
}  // namespace nyxcore
