#include <vector>

#include "office/data_layer.h"
#include "sheet/core/tests/book_fixture.h"

namespace nyxcore {
namespace {

// A calculation walk over a fixed list of items; Delete answers a marker.
class ItemList final : public CalcItemEnumerator {
 public:
  explicit ItemList(std::vector<CalcItem> items) : m_items(std::move(items)) {}
  void Reset() override { m_at = 0; }
  void Next() override { ++m_at; }
  CalcItem Current() override { return m_items[m_at]; }
  BYTE IsValid() override { return m_at < m_items.size() ? 1 : 0; }
  CalcItemEnumerator* Clone() override { return nullptr; }
  INT Delete() override {
    deleted = true;
    return 77;
  }
  bool deleted = false;

 private:
  std::vector<CalcItem> m_items;
  std::size_t m_at = 0;
};

class CoreApplicationTest : public BookFixture {
 protected:
  using BookFixture::BookFixture;

  void commitWrite(CoreBook* book, INT row, IUnknown* description = nullptr) {
    ASSERT_EQ(app->BeginTransaction(&identity), S_OK);
    grids[bookIndex(book)]->SetCellValue(row, 0, &contents[0]);
    ASSERT_EQ(app->CommitTransaction(description), S_OK);
  }
  std::size_t bookIndex(CoreBook* book) {
    for (std::size_t i = 0; i < books.size(); ++i)
      if (books[i] == book) return i;
    return 0;
  }
  INYX_TransactionRecorder* recorder() { return core->recorder(); }

  Counted identity;
};

// What the transaction hands the books' calculation, read from its doubles.
class CoreApplicationCalcTest : public CoreApplicationTest {
 protected:
  CoreApplicationCalcTest() : CoreApplicationTest(Calc::kDoubles) {}
};

TEST_F(CoreApplicationTest, OneTransactionStepsEveryBook) {
  CoreBook* a = addBook(u"a.xls");
  CoreBook* b = addBook(u"b.xls");
  Counted& second = marks[0];
  Counted& description = marks[1];
  ASSERT_EQ(app->BeginTransaction(&second), S_OK);
  grids[0]->SetCellValue(3, 4, &contents[0]);
  grids[1]->SetCellValue(5, 6, &contents[1]);
  ASSERT_EQ(app->CommitTransaction(&description), S_OK);
  EXPECT_EQ(description.refs, 2);
  EXPECT_EQ(app->GetStepCount(1), 1);
  EXPECT_EQ(app->GetStepCount(0), 0);
  IUnknown* top = nullptr;
  EXPECT_EQ(app->GetTopDescription(1, &top), S_OK);
  EXPECT_EQ(top, &description);
  top->Release();
  EXPECT_EQ(app->GetTopDescription(0, &top), S_OK);
  EXPECT_EQ(top, nullptr);

  IUnknown* undone = nullptr;
  EXPECT_EQ(app->Undo(&undone), S_OK);
  EXPECT_EQ(undone, &second);
  undone->Release();
  EXPECT_EQ(grids[0]->FindCellRecord(3, 4), nullptr);
  EXPECT_EQ(grids[1]->FindCellRecord(5, 6), nullptr);
  EXPECT_EQ(app->GetStepCount(1), 0);
  EXPECT_EQ(app->GetStepCount(0), 1);
  EXPECT_EQ(app->Undo(nullptr), E_INVALIDARG);

  IUnknown* redone = nullptr;
  EXPECT_EQ(app->Redo(&redone), S_OK);
  EXPECT_EQ(redone, &second);
  redone->Release();
  ASSERT_NE(grids[0]->FindCellRecord(3, 4), nullptr);
  ASSERT_NE(grids[1]->FindCellRecord(5, 6), nullptr);
  EXPECT_EQ(grids[0]->FindCellRecord(3, 4)->content(), &contents[0]);
  EXPECT_EQ(grids[1]->FindCellRecord(5, 6)->content(), &contents[1]);
  EXPECT_EQ(app->Redo(nullptr), E_INVALIDARG);
  EXPECT_EQ(core->bookSteps(0), 1);
  EXPECT_EQ(core->bookSteps(1), 1);
  (void)a;
  (void)b;
}

TEST_F(CoreApplicationTest, LimitTrimsTheOldestEntries) {
  addBook(u"a.xls");
  addBook(u"b.xls");
  ASSERT_EQ(app->SetUndoLimit(3), S_OK);
  EXPECT_EQ(app->GetUndoLimit(), 3);
  Counted* descriptions = marks;
  for (INT i = 0; i < 4; ++i) commitWrite(books[static_cast<std::size_t>(i % 2)], i, &descriptions[i]);
  EXPECT_EQ(app->GetStepCount(1), 3);
  EXPECT_EQ(descriptions[0].refs, 1);  // released with its entry
  for (INT i = 1; i < 4; ++i) EXPECT_EQ(descriptions[i].refs, 2);
  for (std::size_t i = 0; i < books.size(); ++i) {
    EXPECT_EQ(core->bookSteps(static_cast<INT>(i)), 3);
    // The layer keeps at most limit + 1 steps.
    IQDataLayer* layer = books[i]->dataLayer();
    EXPECT_TRUE(layer->CanStep(-4));
    EXPECT_FALSE(layer->CanStep(-5));
  }
  IUnknown* oldest = nullptr;
  EXPECT_EQ(app->GetEntry(1, 3, nullptr, &oldest), S_OK);
  EXPECT_EQ(oldest, &descriptions[1]);
  oldest->Release();

  EXPECT_EQ(app->SetUndoLimit(-1), E_INVALIDARG);
  ASSERT_EQ(app->SetUndoLimit(0), S_OK);
  EXPECT_EQ(app->GetStepCount(1), 0);
  commitWrite(books[0], 10);
  EXPECT_EQ(app->GetStepCount(1), 0);
  EXPECT_EQ(app->Undo(nullptr), E_INVALIDARG);
  ASSERT_EQ(app->SetUndoLimit(5), S_OK);
  commitWrite(books[0], 11);
  EXPECT_EQ(app->GetStepCount(1), 1);
  EXPECT_EQ(app->Undo(nullptr), S_OK);
  EXPECT_EQ(grids[0]->FindCellRecord(11, 0), nullptr);
  EXPECT_NE(grids[0]->FindCellRecord(10, 0), nullptr);
}

TEST_F(CoreApplicationTest, DisabledUndoRecordsNothing) {
  addBook(u"a.xls");
  ASSERT_EQ(app->SetUndoEnabled(0), S_OK);
  EXPECT_EQ(app->IsUndoEnabled(), 0);
  EXPECT_EQ(app->BeginTransaction(&identity), S_OK);
  grids[0]->SetCellValue(1, 1, &contents[0]);
  ItemList items({1, 2});
  EXPECT_EQ(recorder()->RecordDirty(&items, nullptr), 77);
  EXPECT_TRUE(items.deleted);
  EXPECT_EQ(app->CommitTransaction(nullptr), S_FALSE);
  EXPECT_EQ(app->CancelTransaction(), S_FALSE);
  EXPECT_EQ(app->Undo(nullptr), S_FALSE);
  EXPECT_EQ(app->Redo(nullptr), S_FALSE);
  EXPECT_EQ(app->GetStepCount(1), 0);
  EXPECT_EQ(core->recordCount(), 0u);
}

TEST_F(CoreApplicationTest, TransactionStates) {
  // No registered book: the commit succeeds and leaves no history.
  EXPECT_EQ(app->CommitTransaction(nullptr), NYX_E_NOTRANSACTION);
  EXPECT_EQ(app->CancelTransaction(), NYX_E_NOTRANSACTION);
  EXPECT_EQ(app->BeginTransaction(nullptr), E_INVALIDARG);
  ASSERT_EQ(app->BeginTransaction(&identity), S_OK);
  EXPECT_EQ(app->CommitTransaction(nullptr), S_OK);
  EXPECT_EQ(app->GetStepCount(1), 0);

  addBook(u"a.xls");
  Counted& other = marks[0];
  ASSERT_EQ(app->BeginTransaction(&identity), S_OK);
  EXPECT_EQ(app->BeginTransaction(&other), NYX_E_TRANSACTIONOPEN);
  EXPECT_EQ(app->Undo(nullptr), E_INVALIDARG);  // nothing to undo comes first
  grids[0]->SetCellValue(0, 0, &contents[0]);
  Counted& first = marks[1];
  Counted& second = marks[2];
  ASSERT_EQ(app->CommitTransaction(&first), S_OK);
  commitWrite(books[0], 1, &second);
  IUnknown* id = nullptr;
  IUnknown* description = nullptr;
  EXPECT_EQ(app->GetEntry(1, 2, &id, &description), S_OK);
  EXPECT_EQ(id, &identity);  // the open one was kept, not the refused one
  EXPECT_EQ(description, &first);
  id->Release();
  description->Release();
  EXPECT_EQ(app->GetEntry(1, 1, nullptr, &description), S_OK);
  EXPECT_EQ(description, &second);
  description->Release();
  EXPECT_EQ(app->GetEntry(1, 3, &id, &description), E_INVALIDARG);
  EXPECT_EQ(id, nullptr);
  EXPECT_EQ(app->GetEntry(1, 0, nullptr, nullptr), E_INVALIDARG);
  EXPECT_EQ(app->GetEntry(0, 1, nullptr, nullptr), NYX_E_OUTOFRANGE);

  // An open transaction refuses undo, redo and new books.
  ASSERT_EQ(app->BeginTransaction(&identity), S_OK);
  EXPECT_EQ(app->Undo(nullptr), NYX_E_TRANSACTIONOPEN);
  EXPECT_EQ(app->RemoveBook(books[0]), NYX_E_TRANSACTIONOPEN);
  CoreBook* late = addBook(u"late.xls", Registration::kUnregistered);
  EXPECT_EQ(late->Register(), NYX_E_TRANSACTIONOPEN);
  EXPECT_EQ(app->CancelTransaction(), S_OK);
  EXPECT_EQ(app->GetStepCount(1), 2);

  // Registering clears the history.
  EXPECT_EQ(late->Register(), S_OK);
  EXPECT_EQ(app->GetStepCount(1), 0);
  EXPECT_EQ(app->GetStepCount(0), 0);
}

TEST_F(CoreApplicationCalcTest, BeginAfterUndoThenCancelKeepsTheRedoEntry) {
  CoreBook* book = addBook(u"a.xls");
  CalcDouble* controller = controllerOf(book);
  ASSERT_EQ(app->BeginTransaction(&identity), S_OK);
  grids[0]->SetCellValue(2, 2, &contents[0]);
  ItemList items({11, 12});
  EXPECT_EQ(recorder()->RecordDirty(&items, controller), 77);
  ASSERT_EQ(app->CommitTransaction(nullptr), S_OK);
  ASSERT_EQ(app->Undo(nullptr), S_OK);
  ASSERT_EQ(controller->queued.size(), 1u);

  ASSERT_EQ(app->BeginTransaction(&identity), S_OK);
  ItemList stray({99});
  recorder()->RecordDirty(&stray, controller);
  EXPECT_EQ(app->CancelTransaction(), S_OK);
  EXPECT_EQ(app->GetStepCount(0), 1);
  ASSERT_EQ(app->Redo(nullptr), S_OK);
  ASSERT_EQ(controller->queued.size(), 2u);
  EXPECT_EQ(controller->queued[1], (std::vector<CalcItem>{11, 12}));
  EXPECT_NE(grids[0]->FindCellRecord(2, 2), nullptr);
}

TEST_F(CoreApplicationCalcTest, BeginAfterUndoThenCommitDropsTheRedoSide) {
  CoreBook* book = addBook(u"a.xls");
  CalcDouble* controller = controllerOf(book);
  commitWrite(book, 1);
  ASSERT_EQ(app->Undo(nullptr), S_OK);
  ASSERT_EQ(app->BeginTransaction(&identity), S_OK);
  grids[0]->SetCellValue(5, 0, &contents[1]);
  ItemList items({42});
  recorder()->RecordDirty(&items, controller);
  ASSERT_EQ(app->CommitTransaction(nullptr), S_OK);
  EXPECT_EQ(app->GetStepCount(0), 0);
  EXPECT_EQ(app->GetStepCount(1), 1);
  ASSERT_EQ(core->recordCount(), 1u);
  EXPECT_EQ(core->record(0).dirty, (std::vector<CalcItem>{42}));
}

TEST_F(CoreApplicationCalcTest, ReplayHandsTheControllerTheRightItems) {
  CoreBook* a = addBook(u"a.xls");
  CoreBook* b = addBook(u"b.xls");
  CalcDouble* controller = controllerOf(a);
  // Pointer-sized items: values above 32 bits survive.
  const CalcItem big = static_cast<CalcItem>(0x123456789ABCULL);
  ASSERT_EQ(app->BeginTransaction(&identity), S_OK);
  recorder()->RecordCreated(1);
  recorder()->RecordCreated(big);
  recorder()->RecordRemoved(7);
  recorder()->MarkBookChanged(b);
  recorder()->MarkBookChanged(nullptr);  // not registered: nothing
  ItemList items({1, 2, big, 1, 3});
  EXPECT_EQ(recorder()->RecordDirty(&items, controller), 77);
  ASSERT_EQ(app->CommitTransaction(nullptr), S_OK);
  EXPECT_EQ(core->record(0).changedBooks, (std::vector<INT>{0, 1}));

  ASSERT_EQ(app->Undo(nullptr), S_OK);
  ASSERT_EQ(controller->queued.size(), 1u);
  EXPECT_EQ(controller->queued[0], (std::vector<CalcItem>{2, 1, 3, 7}));
  EXPECT_FALSE(controllerOf(a)->changed);
  EXPECT_TRUE(controllerOf(b)->changed);
  ASSERT_EQ(app->Redo(nullptr), S_OK);
  ASSERT_EQ(controller->queued.size(), 2u);
  EXPECT_EQ(controller->queued[1], (std::vector<CalcItem>{1, 2, big, 1, 3}));
}

TEST_F(CoreApplicationTest, RecorderIgnoresWhatComesOutsideATransaction) {
  addBook(u"a.xls");
  recorder()->RecordCreated(5);
  ItemList items({1});
  EXPECT_EQ(recorder()->RecordDirty(&items, nullptr), 77);
  EXPECT_TRUE(items.deleted);
  EXPECT_EQ(core->recordCount(), 0u);
  // Cleared while open: the cancel finds no record to remove.
  ASSERT_EQ(app->BeginTransaction(&identity), S_OK);
  EXPECT_EQ(app->ClearUndoHistory(), S_OK);
  recorder()->RecordCreated(5);
  EXPECT_EQ(app->CancelTransaction(), S_OK);
  EXPECT_EQ(core->recordCount(), 0u);
}

TEST_F(CoreApplicationTest, FindsBooksByNameFileNameAndId) {
  CoreBook* a = addBook(u"C:\\data\\Sales.XLS");
  CoreBook* b = addBook(u"/home/u/plan.et");
  addBook();  // no name: skipped by the name lookups
  INT count = 0;
  EXPECT_EQ(app->GetBookCount(&count), S_OK);
  EXPECT_EQ(count, 3);
  INYX_CoreBook* found = nullptr;
  EXPECT_EQ(app->FindBookByFileName(u"D:\\other\\sales.xls", &found), S_OK);
  EXPECT_EQ(found, a);
  found->Release();
  EXPECT_EQ(app->FindBookByFileName(u"missing.xls", &found), NYX_E_NOTFOUND);
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(app->FindBookByFileName(nullptr, &found), E_INVALIDARG);
  EXPECT_EQ(app->FindBookByName(u"/HOME/u/PLAN.et", &found), S_OK);
  EXPECT_EQ(found, b);
  found->Release();
  EXPECT_EQ(app->FindBookByName(u"plan.et", &found), E_FAIL);
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(app->FindBookByName(u"", &found), E_FAIL);
  EXPECT_EQ(app->FindBookById(b->bookId(), &found), S_OK);
  EXPECT_EQ(found, b);
  found->Release();
  EXPECT_EQ(app->FindBookById(-1, &found), E_INVALIDARG);
  EXPECT_EQ(app->FindBookById(-5, &found), E_FAIL);
  EXPECT_EQ(app->GetBook(3, &found), NYX_E_OUTOFRANGE);
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(app->GetBook(-1, &found), NYX_E_OUTOFRANGE);
  EXPECT_EQ(app->GetBook(1, &found), S_OK);
  EXPECT_EQ(found, b);
  found->Release();

  EXPECT_EQ(app->RemoveBook(nullptr), E_INVALIDARG);
  EXPECT_EQ(b->Close(), S_OK);
  EXPECT_EQ(app->GetBookCount(&count), S_OK);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(app->RemoveBook(b), E_INVALIDARG);  // no longer registered
}

TEST_F(CoreApplicationCalcTest, HostReachesEveryBookAndShutdownReleasesIt) {
  CoreBook* a = addBook(u"a.xls");
  CoreBook* b = addBook(u"b.xls");
  Counted newHost;
  IUnknown* got = nullptr;
  EXPECT_EQ(app->GetHost(&got), E_NOINTERFACE);
  EXPECT_EQ(got, nullptr);
  EXPECT_EQ(app->SetHost(&newHost), S_OK);
  EXPECT_EQ(newHost.refs, 2);
  EXPECT_EQ(controllerOf(a)->adopted, app);
  EXPECT_EQ(controllerOf(b)->adopted, app);
  EXPECT_EQ(calc.formulaServices.at(0)->adopted, app);
  EXPECT_EQ(calc.formulaServices.at(1)->adopted, app);
  EXPECT_EQ(app->GetHost(&got), S_OK);
  EXPECT_EQ(got, &newHost);
  got->Release();
  // The books' calculation got the recorder and the book.
  EXPECT_EQ(controllerOf(a)->args.recorder, core->recorder());
  EXPECT_EQ(controllerOf(a)->args.book, a);
  EXPECT_EQ(controllerOf(a)->args.structure, a->structure());
  EXPECT_EQ(app->Shutdown(), S_OK);
  EXPECT_EQ(newHost.refs, 1);
  // Only the two interfaces answer; the recorder cannot be queried.
  void* out = nullptr;
  EXPECT_EQ(app->QueryInterface(IID_INYX_CoreBook, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
}

// A replay list of a record over (dirty, created, removed) matches expected.
struct ReplayCase {
  std::vector<CalcItem> dirty, created, removed, expected;
};
template <std::size_t N>
void CheckReplayLists(const ReplayCase (&cases)[N], std::vector<CalcItem> (*list)(const ChangeRecord&)) {
  for (const ReplayCase& c : cases) {
    ChangeRecord record;
    record.dirty = c.dirty;
    record.created = c.created;
    record.removed = c.removed;
    EXPECT_EQ(list(record), c.expected);
  }
}

TEST(UndoReplayList, DropsTheFirstOccurrenceOfEachCreatedItemThenAddsTheRemoved) {
  const ReplayCase cases[] = {
      {{1, 3, 1, 2, 1, 4}, {1, 2, 1}, {9}, {3, 1, 4, 9}},
      {{5, 6}, {7}, {}, {5, 6}},
      {{}, {1}, {2, 3}, {2, 3}},
      {{8, 8, 8}, {8, 8, 8, 8}, {}, {}},
      // Made and removed again by the step: on neither side.
      {{1, 2, 2}, {2}, {2, 3}, {1, 3}},
  };
  CheckReplayLists(cases, &UndoReplayList);
}

TEST(RedoReplayList, IsTheDirtyItemsWithoutWhatTheStepMadeAndRemoved) {
  const ReplayCase cases[] = {
      {{1, 3, 1}, {1}, {9}, {1, 3, 1}},
      {{1, 2, 4, 2}, {2, 4}, {2}, {1, 4}},
      {{}, {1}, {1}, {}},
  };
  CheckReplayLists(cases, &RedoReplayList);
}

}  // namespace
}  // namespace nyxcore
