#include <tuple>
#include <vector>

#include "office/data_layer.h"
#include "sheet/core/cell_enumeration.h"
#include "sheet/core/tests/book_fixture.h"

namespace nyxcore {
namespace {

using Stop = std::tuple<INT, INT, INT>;

class CoreBookTest : public BookFixture {
 protected:
  using BookFixture::BookFixture;
};

// What the book asks of its calculation and structure, read from their
// doubles.
class CoreBookCalcTest : public CoreBookTest {
 protected:
  CoreBookCalcTest() : CoreBookTest(Calc::kDoubles) {}
};

std::vector<Stop> walk(INYX_AreaEnumerator* cells) {
  std::vector<Stop> stops;
  INT valid = 0;
  for (cells->IsValid(&valid); valid != 0; cells->Next(), cells->IsValid(&valid)) {
    CellArea area{};
    EXPECT_EQ(cells->Current(&area), S_OK);
    EXPECT_EQ(area.kind, 5);
    EXPECT_EQ(area.book, 0);
    EXPECT_EQ(area.firstSheet, area.lastSheet);
    EXPECT_EQ(area.firstRow, area.lastRow);
    EXPECT_EQ(area.firstColumn, area.lastColumn);
    stops.emplace_back(area.firstSheet, area.firstRow, area.firstColumn);
  }
  return stops;
}

TEST_F(CoreBookTest, FindsSheetsByNameIgnoringCase) {
  CoreBook* book = addBook(u"a.xls");
  grids[0]->name = u"Sales";
  auto* unnamed = CellGrid::CreateCellGrid(book->dataLayer(), 0);
  book->tables()->InsertSheet(unnamed, -3);
  auto* named = CellGrid::CreateCellGrid(book->dataLayer(), 0);
  named->name = u"Plan";
  book->tables()->InsertSheet(named, -3);
  struct Case {
    const char16_t* name;
    HRESULT result;
    INT index;
  };
  const Case cases[] = {{u"SALES", S_OK, 0}, {u"plan", S_OK, 2}, {u"", S_OK, 1}, {nullptr, S_OK, 1}, {u"other", NYX_E_NOTFOUND, -1}};
  for (const Case& c : cases) {
    INT index = 7;
    EXPECT_EQ(book->FindSheetByName(c.name, &index), c.result);
    EXPECT_EQ(index, c.index);
  }
  INT index = 0;
  EXPECT_EQ(book->FindSheetById(named->id, &index), S_OK);
  EXPECT_EQ(index, 2);
  EXPECT_EQ(book->FindSheetById(-9, &index), NYX_E_NOTFOUND);
  EXPECT_EQ(index, -1);
  EXPECT_EQ(book->FindSheetByName(u"x", nullptr), E_INVALIDARG);
  INT count = 0;
  EXPECT_EQ(book->GetSheetCount(&count), S_OK);
  EXPECT_EQ(count, 3);
}

TEST_F(CoreBookTest, NamesAreUniqueAmongOpenBooks) {
  CoreBook* a = addBook(u"C:\\books\\Sales.xls");
  CoreBook* b = addBook(u"plan.xls");
  EXPECT_EQ(a->SetName(u"C:\\books\\Sales.xls"), S_OK);
  EXPECT_EQ(a->SetName(u"D:\\SALES.XLS"), S_OK);  // its own file name
  EXPECT_EQ(b->SetName(u"/tmp/sales.xls"), NYX_E_NAMEUSED);
  const WCHAR* name = nullptr;
  EXPECT_EQ(b->GetName(&name), S_OK);
  EXPECT_EQ(std::u16string(name), u"plan.xls");
  EXPECT_EQ(b->SetName(nullptr), E_INVALIDARG);
  EXPECT_EQ(b->GetName(nullptr), E_INVALIDARG);
}

TEST_F(CoreBookTest, PaletteGrowsWithZeros) {
  CoreBook* book = addBook();
  INYX_BookPalette* palette = nullptr;
  ASSERT_EQ(book->GetPalette(&palette), S_OK);
  ASSERT_EQ(palette->SetColor(10, 0xABCDEF), S_OK);
  INT count = 0;
  EXPECT_EQ(palette->GetCount(&count), S_OK);
  EXPECT_EQ(count, 11);
  for (BYTE i = 0; i < 10; ++i) {
    DWORD color = 1;
    EXPECT_EQ(palette->GetColor(i, &color), S_OK);
    EXPECT_EQ(color, 0u);
  }
  const INT wide = 300;  // only the low byte counts
  ASSERT_EQ(palette->SetColor(static_cast<BYTE>(wide), 0x123456), S_OK);
  DWORD color = 0;
  EXPECT_EQ(palette->GetColor(44, &color), S_OK);
  EXPECT_EQ(color, 0x123456u);
  EXPECT_EQ(palette->GetCount(&count), S_OK);
  EXPECT_EQ(count, 45);
  palette->Release();
  // Nested interfaces forward their counts to the book.
  INYX_BookStyles* styles = nullptr;
  ASSERT_EQ(book->GetStyles(&styles), S_OK);
  INYX_CoreBook* back = nullptr;
  EXPECT_EQ(styles->QueryInterface(IID_INYX_CoreBook, reinterpret_cast<void**>(&back)), S_OK);
  EXPECT_EQ(back, book);
  back->Release();
  styles->Release();
  INYX_BookNumberFormats* formats = nullptr;
  ASSERT_EQ(book->GetNumberFormats(&formats), S_OK);
  formats->Release();
}

TEST_F(CoreBookTest, ServiceSlotsTagAndAttachedObject) {
  CoreBook* book = addBook();
  IUnknown* service = &host;
  EXPECT_EQ(book->GetService(2, &service), E_FAIL);
  EXPECT_EQ(service, nullptr);
  Counted x;
  EXPECT_EQ(book->SetService(4, &x), NYX_E_OUTOFRANGE);
  EXPECT_EQ(book->GetService(4, &service), NYX_E_OUTOFRANGE);
  EXPECT_EQ(book->SetService(3, &x), S_OK);
  EXPECT_EQ(book->GetService(3, &service), S_OK);
  EXPECT_EQ(service, &x);
  service->Release();
  EXPECT_EQ(book->SetAttachedObject(&x), S_OK);
  EXPECT_EQ(x.refs, 3);
  EXPECT_EQ(book->SetTag(5), S_OK);
  EXPECT_EQ(book->GetTag(), 5);
  EXPECT_EQ(book->Close(), S_OK);
  EXPECT_EQ(x.refs, 1);  // slots and attached object released
  EXPECT_EQ(book->Close(), S_OK);
}

TEST_F(CoreBookTest, DataLayerIsNeverReplaced) {
  INYX_CoreBook* made = nullptr;
  ASSERT_EQ(app->CreateBook(&made), S_OK);
  IQDataLayer* layer = reinterpret_cast<IQDataLayer*>(&host);
  EXPECT_EQ(made->GetDataLayer(&layer), E_FAIL);
  EXPECT_EQ(layer, nullptr);
  IQDataLayer* first = nullptr;
  IQDataLayer* second = nullptr;
  ASSERT_EQ(_qmx_CreateDataLayer(&first), S_OK);
  ASSERT_EQ(_qmx_CreateDataLayer(&second), S_OK);
  EXPECT_EQ(made->AttachDataLayer(first), S_OK);
  EXPECT_EQ(made->AttachDataLayer(second), E_ACCESSDENIED);
  EXPECT_EQ(made->GetDataLayer(&layer), S_OK);
  EXPECT_EQ(layer, first);
  layer->Release();
  EXPECT_EQ(made->InitializeAndRelink(nullptr, &host), S_OK);
  EXPECT_EQ(static_cast<CoreBook*>(made)->dataLayer(), first);
  INYX_CoreApplication* owner = nullptr;
  EXPECT_EQ(made->GetOwnerApplication(nullptr), S_OK);
  EXPECT_EQ(made->GetOwnerApplication(&owner), S_OK);
  EXPECT_EQ(owner, app);
  owner->Release();
  IUnknown* gotHost = nullptr;
  EXPECT_EQ(made->GetHost(&gotHost), S_OK);
  EXPECT_EQ(gotHost, &host);
  gotHost->Release();
  made->Close();
  made->Release();
  first->Release();
  second->Release();
}

TEST_F(CoreBookTest, GetSheetOutsideTheListGivesOutOfRange) {
  CoreBook* book = addBook();
  INYX_CoreSheet* sheet = reinterpret_cast<INYX_CoreSheet*>(&host);
  EXPECT_EQ(book->GetSheet(1, &sheet), NYX_E_OUTOFRANGE);
  EXPECT_EQ(sheet, nullptr);
  EXPECT_EQ(book->GetSheet(-1, &sheet), NYX_E_OUTOFRANGE);
  EXPECT_EQ(book->GetSheet(0, nullptr), E_INVALIDARG);
}

TEST_F(CoreBookTest, EnumeratesStoredCells) {
  CoreBook* book = addBook();
  CellGrid* first = grids[0];
  book->tables()->InsertSheet(new SheetData(2), -3);
  CellGrid* third = CellGrid::CreateCellGrid(book->dataLayer(), 0);
  book->tables()->InsertSheet(third, -3);
  for (INT row : {4, 5, 6, 7, 8}) {
    first->SetCellValue(row, 9, &contents[0]);
    first->SetCellValue(row, 2, &contents[0]);
  }
  third->SetCellValue(0, 0, &contents[1]);
  third->SetCellValue(65535, 255, &contents[1]);

  CellArea rows{};
  rows.kind = 2;
  rows.firstRow = 5;
  rows.lastRow = 7;
  rows.lastColumn = 0xFFFF;  // whole rows: columns 0 to the end
  CellArea none{};
  struct Case {
    const CellArea* area;
    std::vector<Stop> stops;
  };
  const Case cases[] = {
      {nullptr,
       {{0, 4, 2}, {0, 4, 9}, {0, 5, 2}, {0, 5, 9}, {0, 6, 2}, {0, 6, 9}, {0, 7, 2}, {0, 7, 9}, {0, 8, 2}, {0, 8, 9},
        {2, 0, 0}, {2, 65535, 255}}},
      {&rows, {{0, 5, 2}, {0, 5, 9}, {0, 6, 2}, {0, 6, 9}, {0, 7, 2}, {0, 7, 9}}},
      {&none, {}},
  };
  for (const Case& c : cases) {
    INYX_AreaEnumerator* cells = nullptr;
    ASSERT_EQ(book->EnumerateCells(c.area, &cells), S_OK);
    EXPECT_EQ(walk(cells), c.stops);
    EXPECT_EQ(cells->Reset(), S_OK);
    EXPECT_EQ(walk(cells), c.stops);
    cells->Release();
  }
  EXPECT_EQ(book->EnumerateCells(nullptr, nullptr), E_INVALIDARG);

  InternalEnumerator* cursor = CreateCellCursor(book->tables(), nullptr);
  cursor->Next();
  cursor->Next();
  ASSERT_EQ(cursor->Current()->firstRow, 5);  // the third cell
  InternalEnumerator* clone = cursor->Clone();
  ASSERT_EQ(clone->IsValid(), 1);
  EXPECT_EQ(clone->Current()->firstRow, 4);
  EXPECT_EQ(clone->Current()->firstColumn, 2);
  clone->Delete();
  cursor->Delete();
}

struct FormulaVisitor final : INYX_BookVisitor {
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || iid == IID_INYX_BookVisitor) {
      *out = static_cast<INYX_BookVisitor*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++refs); }
  ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--refs); }
  HRESULT STDMETHODCALLTYPE Visit(INT first, INT sheet, INT row, INT column, IUnknown* formula) override {
    EXPECT_EQ(first, 0);
    seen.emplace_back(sheet, row, column);
    formulas.push_back(formula);
    return S_OK;
  }
  LONG refs = 1;
  std::vector<Stop> seen;
  std::vector<IUnknown*> formulas;
};

TEST_F(CoreBookCalcTest, VisitorSeesEveryFormulaCellOnce) {
  CoreBook* book = addBook();
  CellGrid* second = CellGrid::CreateCellGrid(book->dataLayer(), 0);
  book->tables()->InsertSheet(second, -3);
  grids[0]->SetCellFormula(3, 1, &contents[0]);
  grids[0]->SetCellValue(3, 2, &contents[1]);  // a value: not shown
  grids[0]->SetCellFormula(1, 4, &contents[2]);
  second->SetCellFormula(0, 0, &contents[3]);
  // An array block over rows 6 to 7, columns 0 to 1 of sheet 0.
  for (INT row : {6, 7})
    for (INT column : {0, 1}) grids[0]->GetOrCreateCell(row, column)->setFlags(frCell_ArrayFormula);
  CellArea block{0, 0, 0, 6, 0, 0, 7, 1, 0, 4};
  calc.structures.at(0)->arrays.push_back(block);

  FormulaVisitor visitor;
  EXPECT_EQ(book->AcceptVisitor(2, &visitor), S_OK);
  EXPECT_EQ(visitor.seen, (std::vector<Stop>{{0, 1, 4}, {0, 3, 1}, {0, 6, 0}, {1, 0, 0}}));
  EXPECT_EQ(visitor.formulas[0], &contents[2]);
  EXPECT_EQ(visitor.refs, 1);
  EXPECT_EQ(book->AcceptVisitor(1, &visitor), E_NOTIMPL);
  EXPECT_EQ(book->AcceptVisitor(3, &visitor), E_INVALIDARG);
  EXPECT_EQ(book->AcceptVisitor(2, &host), E_INVALIDARG);  // no visitor interface
}

TEST_F(CoreBookCalcTest, RegisterDropsHoldsAndCloseLeavesTheApplication) {
  CoreBook* book = addBook(u"a.xls", Registration::kUnregistered);
  CellGrid* held = CellGrid::CreateCellGrid(book->dataLayer(), 1);
  book->tables()->InsertSheet(held, -3);
  held->SetCellValue(9, 9, &contents[0]);
  ASSERT_EQ(held->holdCount(), 1);
  EXPECT_EQ(book->Register(), S_OK);
  EXPECT_EQ(held->holdCount(), 0);
  INT count = 0;
  app->GetBookCount(&count);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(book->Calculate(), S_OK);
  EXPECT_EQ(controllerOf(book)->log.back(), "calculate");
  EXPECT_EQ(book->UpdateLinksAndCalculate(), S_OK);
  std::vector<std::string> closing;
  controllerOf(book)->closeLog = &closing;
  EXPECT_EQ(book->Close(), S_OK);
  EXPECT_EQ(closing, (std::vector<std::string>{"dispatch 0 2147483650"}));
  app->GetBookCount(&count);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(book->dataLayer(), nullptr);
  EXPECT_EQ(book->varMgr(), nullptr);
  INYX_BookPalette* palette = nullptr;
  ASSERT_EQ(book->GetPalette(&palette), S_OK);
  INT colors = 0;
  EXPECT_EQ(palette->GetCount(&colors), E_UNEXPECTED);  // tables gone
  palette->Release();
}

TEST_F(CoreBookCalcTest, FormulaHoldersFreeAHolderWhoseLoadFails) {
  CoreBook* book = addBook();
  INYX_FormulaHolders* holders = nullptr;
  ASSERT_EQ(book->QueryInterface(IID_INYX_FormulaHolders, reinterpret_cast<void**>(&holders)), S_OK);
  FormulaServiceDouble* formulas = calc.formulaServices.at(0);
  Counted source, failing;
  formulas->failingSource = &failing;

  void* holder = &host;
  EXPECT_EQ(holders->CreateHolder(&failing, &holder), E_OUTOFMEMORY);
  EXPECT_EQ(holder, nullptr);
  EXPECT_EQ(formulas->liveHolders, 0);
  EXPECT_EQ(formulas->activeHolders, 0);

  ASSERT_EQ(holders->CreateHolder(&source, &holder), S_OK);
  EXPECT_EQ(formulas->liveHolders, 1);
  EXPECT_EQ(formulas->activeHolders, 1);
  IUnknown* read = nullptr;
  EXPECT_EQ(holders->ReadHolder(holder, &read), S_OK);
  EXPECT_EQ(read, &source);
  read->Release();
  EXPECT_EQ(holders->DestroyHolder(holder), S_OK);
  EXPECT_EQ(formulas->liveHolders, 0);
  EXPECT_EQ(formulas->activeHolders, 0);
  EXPECT_EQ(holders->CreateHolder(nullptr, &holder), E_INVALIDARG);
  EXPECT_EQ(holders->DestroyHolder(nullptr), E_INVALIDARG);
  EXPECT_EQ(holders->ReadHolder(nullptr, &read), E_INVALIDARG);

  // Areas: only the first sheet of a span is watched; kind 0 does nothing.
  CellArea cell{0, 1, 3, 4, 5, 0, 4, 5, 0, 5};
  CellArea rect{0, 0, 2, 1, 1, 0, 9, 9, 0, 4};
  CellArea none{};
  EXPECT_EQ(holders->WatchArea(&cell), S_OK);
  EXPECT_EQ(holders->WatchArea(&rect), S_OK);
  EXPECT_EQ(holders->WatchArea(&none), S_OK);
  const std::vector<std::string>& log = controllerOf(book)->log;
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], "watch cell 1,4,5");
  EXPECT_EQ(log[1], "watch area 0-0 kind 4");
  holders->Release();
}

}  // namespace
}  // namespace nyxcore
