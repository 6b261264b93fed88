#include "sheet/core/query_table.h"

#include <gtest/gtest.h>

#include <string>

#include "nyxalgo.h"
#include "platform/base/loader.h"
#include "sheet/core/cell_format.h"
#include "sheet/core/tests/book_ops_fixture.h"

namespace nyxcore {
namespace {

using SetModeFn = void (*)(int);
using LiveHandlesFn = int (*)();

class QueryTableTest : public BookOpsTest {
 protected:
  void SetUp() override {
    BookOpsTest::SetUp();
    setNormalStyle();
    ASSERT_EQ(book->GetSheet(0, &sheet), S_OK);
    IUnknown* tables = nullptr;
    ASSERT_EQ(sheet->GetQueryTables(&tables), S_OK);
    list = static_cast<INYX_QueryTableList*>(tables);
  }
  void TearDown() override {
    if (table != nullptr) table->Release();
    if (list != nullptr) list->Release();
    if (sheet != nullptr) sheet->Release();
    if (fake != nullptr) FreeLibrary(fake);
    platform::removeModuleSearchFolder(FAKE_MODULE_DIR);
    platform::clearModuleOverrides();
    BookOpsTest::TearDown();
  }

  // Puts the fake exchange on the search path and keeps it loaded, so that
  // its switches and handle count survive each refresh.
  void useFake(int mode) {
    platform::addModuleSearchFolder(FAKE_MODULE_DIR);
    fake = LoadLibraryW(u"dbbridge");
    ASSERT_NE(fake, nullptr);
    reinterpret_cast<SetModeFn>(GetProcAddress(fake, "FakeDbe_SetMode"))(mode);
  }
  int liveHandles() { return reinterpret_cast<LiveHandlesFn>(GetProcAddress(fake, "FakeDbe_LiveHandles"))(); }

  void addTable(INT row, INT column, INT rowNumbers) {
    ASSERT_EQ(list->Add(&table), S_OK);
    ASSERT_EQ(table->SetConnection(u"Provider=fake"), S_OK);
    ASSERT_EQ(table->SetCommandText(u"select id, day, sum from t"), S_OK);
    ASSERT_EQ(table->SetRowNumbers(rowNumbers), S_OK);
    CellArea area{0, 0, 0, row, static_cast<WORD>(column), 0, row, static_cast<WORD>(column), 0, 4};
    ASSERT_EQ(table->SetDestination(&area), S_OK);
  }

  // The cell's value as text, "" for an empty cell.
  std::u16string text(INT row, INT column) {
    ExecToken* token = nullptr;
    if (FAILED(ops->GetCellValue(0, row, column, &token)) || token == nullptr) return u"";
    BSTR value = nullptr;
    EXPECT_EQ(TokenToText(token, &value), S_OK);
    std::u16string result = value != nullptr ? value : u"";
    SysFreeString(value);
    return result;
  }
  std::u16string numberFormat(INT row, INT column) {
    const CellRecord* cell = grid->FindCellRecord(row, column);
    const CellFormat* format = cell != nullptr ? cell->format() : nullptr;
    if (format == nullptr || (format->attributeMask & kAttrNumberFormat) == 0 || format->numberFormat == nullptr)
      return u"";
    return format->numberFormat->text;
  }
  void expectDestination(INT firstRow, INT firstColumn, INT lastRow, INT lastColumn) {
    CellArea area{};
    ASSERT_EQ(table->GetDestination(&area), S_OK);
    EXPECT_EQ(area.firstRow, firstRow);
    EXPECT_EQ(area.firstColumn, firstColumn);
    EXPECT_EQ(area.lastRow, lastRow);
    EXPECT_EQ(area.lastColumn, lastColumn);
  }

  INYX_QueryTableList* list = nullptr;
  INYX_QueryTable* table = nullptr;
  INYX_CoreSheet* sheet = nullptr;
  HMODULE fake = nullptr;
  Counted identity;
};

TEST_F(QueryTableTest, AddMakesAnEntryWithTheDefaults) {
  EXPECT_EQ(list->GetCount(), 0);
  ASSERT_EQ(list->Add(&table), S_OK);
  EXPECT_EQ(list->GetCount(), 1);
  EXPECT_EQ(table->GetFieldNames(), 1);
  EXPECT_EQ(table->GetRowNumbers(), 0);
  EXPECT_EQ(table->GetOptionC(), 1);
  EXPECT_EQ(table->GetOptionD(), 1);
  BSTR value = reinterpret_cast<BSTR>(static_cast<INT_PTR>(1));
  EXPECT_EQ(table->GetConnection(&value), S_OK);
  EXPECT_EQ(value, nullptr);
  value = reinterpret_cast<BSTR>(static_cast<INT_PTR>(1));
  EXPECT_EQ(table->GetCommandText(&value), S_OK);
  EXPECT_EQ(value, nullptr);
  INYX_QueryTableList* owner = nullptr;
  ASSERT_EQ(table->GetList(&owner), S_OK);
  EXPECT_EQ(owner, list);
  owner->Release();
  IUnknown* sink = nullptr;
  ASSERT_EQ(table->QueryInterface(IID_IDBEDataSink, reinterpret_cast<void**>(&sink)), S_OK);
  sink->Release();
}

TEST_F(QueryTableTest, WordsAndTextsAreStored) {
  ASSERT_EQ(list->Add(&table), S_OK);
  struct Case {
    HRESULT (STDMETHODCALLTYPE INYX_QueryTable::*set)(INT);
    INT (STDMETHODCALLTYPE INYX_QueryTable::*get)();
    INT value;
    INT read;
  };
  const Case cases[] = {
      {&INYX_QueryTable::SetOptionC, &INYX_QueryTable::GetOptionC, 7, 1},
      {&INYX_QueryTable::SetOptionC, &INYX_QueryTable::GetOptionC, 0, 0},
      {&INYX_QueryTable::SetFieldNames, &INYX_QueryTable::GetFieldNames, 0, 0},
      {&INYX_QueryTable::SetRowNumbers, &INYX_QueryTable::GetRowNumbers, 5, 5},
      {&INYX_QueryTable::SetOptionD, &INYX_QueryTable::GetOptionD, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ((table->*c.set)(c.value), S_OK);
    EXPECT_EQ((table->*c.get)(), c.read);
  }
  const WCHAR source[] = u"DSN=orders";
  ASSERT_EQ(table->SetConnection(source), S_OK);
  BSTR first = nullptr;
  BSTR second = nullptr;
  ASSERT_EQ(table->GetConnection(&first), S_OK);
  ASSERT_EQ(table->GetConnection(&second), S_OK);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(std::u16string(first), u"DSN=orders");
  EXPECT_EQ(SysStringLen(first), 10u);
  EXPECT_NE(first, second);  // a new copy each time
  EXPECT_NE(static_cast<const WCHAR*>(first), source);
  SysFreeString(first);
  SysFreeString(second);
  ASSERT_EQ(table->SetCommandText(u"select 1"), S_OK);
  ASSERT_EQ(table->SetCommandText(nullptr), S_OK);
  BSTR command = reinterpret_cast<BSTR>(static_cast<INT_PTR>(1));
  ASSERT_EQ(table->GetCommandText(&command), S_OK);
  EXPECT_EQ(command, nullptr);
}

TEST_F(QueryTableTest, ItemsAndRemovalStayInsideTheList) {
  INYX_QueryTable* made[3] = {};
  for (auto*& one : made) ASSERT_EQ(list->Add(&one), S_OK);
  ASSERT_EQ(made[2]->SetOptionD(42), S_OK);
  INYX_QueryTable* item = reinterpret_cast<INYX_QueryTable*>(static_cast<INT_PTR>(1));
  EXPECT_EQ(list->GetItem(3, &item), E_INVALIDARG);
  EXPECT_EQ(item, nullptr);
  EXPECT_EQ(list->GetItem(-1, &item), E_INVALIDARG);
  EXPECT_EQ(list->Remove(3), S_OK);
  EXPECT_EQ(list->GetCount(), 3);
  EXPECT_EQ(list->Remove(0xFFFFFFFFu), S_OK);
  EXPECT_EQ(list->GetCount(), 3);
  EXPECT_EQ(list->Remove(1), S_OK);
  EXPECT_EQ(list->GetCount(), 2);
  ASSERT_EQ(list->GetItem(1, &item), S_OK);
  EXPECT_EQ(item->GetEntry(), made[2]->GetEntry());  // later entries move down
  EXPECT_EQ(item->GetOptionD(), 42);
  item->Release();
  // A handle keeps its removed entry readable.
  EXPECT_EQ(made[1]->GetOptionD(), 1);
  for (auto* one : made) one->Release();
}

TEST_F(QueryTableTest, AddChangeAndRemoveUndoWithTheBook) {
  // The list was made with the sheet object; a first step takes it in.
  ASSERT_EQ(app->BeginTransaction(&identity), S_OK);
  ASSERT_EQ(app->CommitTransaction(nullptr), S_OK);
  ASSERT_EQ(app->BeginTransaction(&identity), S_OK);
  ASSERT_EQ(list->Add(&table), S_OK);
  ASSERT_EQ(app->CommitTransaction(nullptr), S_OK);
  EXPECT_EQ(list->GetCount(), 1);

  ASSERT_EQ(app->BeginTransaction(&identity), S_OK);
  ASSERT_EQ(table->SetConnection(u"first"), S_OK);
  ASSERT_EQ(table->SetFieldNames(0), S_OK);
  ASSERT_EQ(app->CommitTransaction(nullptr), S_OK);

  ASSERT_EQ(app->BeginTransaction(&identity), S_OK);
  ASSERT_EQ(list->Remove(0), S_OK);
  ASSERT_EQ(app->CommitTransaction(nullptr), S_OK);
  EXPECT_EQ(list->GetCount(), 0);

  IUnknown* undone = nullptr;
  ASSERT_EQ(app->Undo(&undone), S_OK);  // the removal
  undone->Release();
  EXPECT_EQ(list->GetCount(), 1);
  ASSERT_EQ(app->Undo(&undone), S_OK);  // the change
  undone->Release();
  EXPECT_EQ(table->GetFieldNames(), 1);
  BSTR value = reinterpret_cast<BSTR>(static_cast<INT_PTR>(1));
  ASSERT_EQ(table->GetConnection(&value), S_OK);
  EXPECT_EQ(value, nullptr);
  ASSERT_EQ(app->Undo(&undone), S_OK);  // the addition
  undone->Release();
  EXPECT_EQ(list->GetCount(), 0);

  IUnknown* redone = nullptr;
  ASSERT_EQ(app->Redo(&redone), S_OK);
  redone->Release();
  EXPECT_EQ(list->GetCount(), 1);
  ASSERT_EQ(app->Redo(&redone), S_OK);
  redone->Release();
  EXPECT_EQ(table->GetFieldNames(), 0);
  ASSERT_EQ(table->GetConnection(&value), S_OK);
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(std::u16string(value), u"first");
  SysFreeString(value);
}

TEST_F(QueryTableTest, RefreshWritesNamesAndValuesAndFitsTheDestination) {
  useFake(0);
  addTable(10, 2, 0);
  ASSERT_EQ(table->Refresh(), S_OK);
  EXPECT_EQ(text(10, 2), u"id");
  EXPECT_EQ(text(10, 3), u"day");
  EXPECT_EQ(text(10, 4), u"sum");
  EXPECT_EQ(text(11, 2), u"10");
  EXPECT_EQ(text(12, 2), u"11");
  EXPECT_EQ(text(11, 3), u"45000");
  EXPECT_EQ(text(12, 3), u"45001");
  EXPECT_EQ(text(11, 4), u"1.2345");
  EXPECT_EQ(text(12, 4), u"");  // a null value writes nothing
  EXPECT_EQ(text(13, 2), u"");
  EXPECT_EQ(text(10, 5), u"");
  expectDestination(10, 2, 12, 4);
  EXPECT_EQ(numberFormat(11, 3), u"yyyy-m-d");
  EXPECT_EQ(numberFormat(12, 3), u"yyyy-m-d");
  EXPECT_EQ(numberFormat(11, 4), u"\uFFE5#,##0.00;\uFFE5-#,##0.00");
  EXPECT_EQ(numberFormat(11, 2), u"");
  EXPECT_EQ(liveHandles(), 0);
}

TEST_F(QueryTableTest, RefreshWithRowNumbersShiftsTheValues) {
  useFake(0);
  addTable(10, 2, 1);
  ASSERT_EQ(table->Refresh(), S_OK);
  EXPECT_EQ(text(11, 2), u"0");
  EXPECT_EQ(text(12, 2), u"1");
  EXPECT_EQ(text(10, 3), u"id");
  EXPECT_EQ(text(10, 5), u"sum");
  EXPECT_EQ(text(11, 3), u"10");
  EXPECT_EQ(text(12, 4), u"45001");
  EXPECT_EQ(text(11, 5), u"1.2345");
  expectDestination(10, 2, 12, 5);
}

TEST_F(QueryTableTest, RefreshWithoutFieldNamesStartsTheValuesAtTheFirstRow) {
  useFake(0);
  addTable(4, 0, 0);
  ASSERT_EQ(table->SetFieldNames(0), S_OK);
  ASSERT_EQ(table->Refresh(), S_OK);
  EXPECT_EQ(text(4, 0), u"10");
  EXPECT_EQ(text(5, 0), u"11");
  expectDestination(4, 0, 5, 2);
}

TEST_F(QueryTableTest, RefreshWithoutTheModuleFails) {
  platform::overrideModule("dbbridge", "");
  addTable(10, 2, 0);
  EXPECT_EQ(table->Refresh(), E_FAIL);
  expectDestination(10, 2, 10, 2);
}

TEST_F(QueryTableTest, FailuresReleaseEveryHandleAndKeepWrittenCells) {
  struct Case {
    int mode;
    bool namesWritten;
    bool firstRowWritten;
  };
  const Case cases[] = {
      {1, false, false},  // error after the connection was made
      {2, false, false},  // error after the query was made
      {3, true, true},    // error after the first row
      {4, true, true},    // a value beyond the last row stops the transfer
  };
  useFake(0);
  INT top = 20;
  for (const Case& c : cases) {
    reinterpret_cast<SetModeFn>(GetProcAddress(fake, "FakeDbe_SetMode"))(c.mode);
    addTable(top, 1, 0);
    EXPECT_EQ(table->Refresh(), E_FAIL) << c.mode;
    EXPECT_EQ(liveHandles(), 0) << c.mode;
    EXPECT_EQ(text(top, 1) == u"id", c.namesWritten) << c.mode;
    EXPECT_EQ(text(top + 1, 1) == u"10", c.firstRowWritten) << c.mode;
    EXPECT_EQ(text(top + 2, 1), u"") << c.mode;
    expectDestination(top, 1, top, 1);  // a failed refresh keeps the destination
    top += 10;
    table->Release();
    table = nullptr;
  }
}

}  // namespace
}  // namespace nyxcore
