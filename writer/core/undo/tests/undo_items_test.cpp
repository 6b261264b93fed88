// The change notes, the accumulators, the item list that merges them and
// the recorder that makes them from the hub's notifications.

#include <gtest/gtest.h>

#include "writer/core/undo/tests/undo_host.h"
#include "writer/core/undo/undo_items.h"

namespace vyn::undotest {
namespace {

using undo::ChangeRecord;
using undo::ChangeType;

constexpr ChangeType kIns = ChangeType::Inserted;
constexpr ChangeType kRem = ChangeType::Removed;
constexpr ChangeType kChg = ChangeType::Changed;
constexpr ChangeType kDoc = ChangeType::DocumentWide;

// The notes a list holds after the given notes were added, as
// (type, start, length).
std::vector<std::tuple<int, GCP, CCP>> mergedNotes(const std::vector<ChangeRecord>& notes) {
  IQUndoItemList* list = undo::createUndoItemList();
  list->Clear(1);
  for (const ChangeRecord& note : notes) {
    IQVynUndoItem* item = undo::createChangeNote(nullptr, note);
    EXPECT_EQ(list->Add(item), S_OK);
    item->Release();
  }
  IQUndoItem** items = nullptr;
  DWORD count = 0;
  EXPECT_EQ(list->GetItems(&items, &count), S_OK);
  std::vector<std::tuple<int, GCP, CCP>> out;
  for (DWORD i = 0; i < count; ++i) {
    ChangeRecord note{};
    EXPECT_TRUE(undo::readChangeNote(items[i], &note));
    out.emplace_back(static_cast<int>(note.type), note.start, note.length);
  }
  list->Release();
  return out;
}

struct MergeCase {
  const char* name;
  std::vector<ChangeRecord> notes;
  std::vector<std::tuple<int, GCP, CCP>> expected;
};

TEST(ChangeNote, ConsecutiveEditsOfOneKindMerge) {
  const MergeCase cases[] = {
      {"typing ab at 5", {{kIns, 5, 1, 0}, {kIns, 6, 1, 0}}, {{0, 5, 2}}},
      {"typing inside the typed text", {{kIns, 5, 3, 0}, {kIns, 6, 1, 0}}, {{0, 5, 4}}},
      {"typing elsewhere", {{kIns, 5, 1, 0}, {kIns, 9, 1, 0}}, {{0, 5, 1}, {0, 9, 1}}},
      {"three backspaces from 10", {{kRem, 9, 1, 0}, {kRem, 8, 1, 0}, {kRem, 7, 1, 0}}, {{1, 7, 3}}},
      {"forward deletes at 4", {{kRem, 4, 1, 0}, {kRem, 4, 1, 0}}, {{1, 4, 2}}},
      {"deletes apart", {{kRem, 4, 1, 0}, {kRem, 9, 1, 0}}, {{1, 4, 1}, {1, 9, 1}}},
      {"touching changes", {{kChg, 4, 2, 0}, {kChg, 6, 3, 0}, {kChg, 1, 3, 0}}, {{2, 1, 8}}},
      {"changes apart", {{kChg, 4, 2, 0}, {kChg, 7, 1, 0}}, {{2, 4, 2}, {2, 7, 1}}},
      {"document-wide changes", {{kDoc, 0, 0, 1}, {kDoc, 0, 0, 1}}, {{3, 0, 0}}},
      {"different flags", {{kIns, 5, 1, 0}, {kIns, 6, 1, 4}}, {{0, 5, 1}, {0, 6, 1}}},
      // Only the last note can take a new one in.
      {"interrupted typing", {{kIns, 5, 1, 0}, {kRem, 2, 1, 0}, {kIns, 6, 1, 0}}, {{0, 5, 1}, {1, 2, 1}, {0, 6, 1}}},
  };
  for (const MergeCase& c : cases) EXPECT_EQ(mergedNotes(c.notes), c.expected) << c.name;
}

TEST(ChangeNote, UndoFiresTheOppositeAndRedoTheSameAsReplays) {
  struct Case {
    ChangeRecord note;
    Heard undone;
    Heard redone;
  };
  const Case cases[] = {
      {{kIns, 5, 2, 0}, {'r', 5, 2, 0x8000}, {'i', 5, 2, 0x8000}},
      {{kRem, 7, 3, 0}, {'i', 7, 3, 0x8000}, {'r', 7, 3, 0x8000}},
      {{kChg, 1, 4, 4}, {'c', 1, 4, 0x8004}, {'c', 1, 4, 0x8004}},
      {{kDoc, 0, 0, 1}, {'d', 0, 0, 0x8001}, {'d', 0, 0, 0x8001}},
  };
  for (const Case& c : cases) {
    TestDocument doc;
    IQVynUndoItem* item = undo::createChangeNote(&doc, c.note);
    DWORD kind = 0;
    EXPECT_EQ(item->GetKind(&kind), S_OK);
    EXPECT_EQ(kind, VYN_UNDO_CHANGE_NOTE);
    item->Undo();
    item->Redo();
    item->Release();
    EXPECT_EQ(doc.hub.fired, (std::vector<Heard>{c.undone, c.redone}));
  }
}

TEST(ChangeAccumulator, TellsTheFoldedSpanOnce) {
  TestDocument doc;
  IQVynUndoItem* first = undo::createChangeAccumulator(&doc, {kIns, 4, 3, 0});
  IQVynUndoItem* second = undo::createChangeAccumulator(&doc, {kRem, 2, 1, 0});
  EXPECT_EQ(first->CanMerge(second), 1);
  EXPECT_EQ(first->Merge(second), S_OK);
  std::vector<ChangeRecord> records;
  ASSERT_TRUE(undo::readAccumulator(first, &records));
  ASSERT_EQ(records.size(), 2u);
  first->Redo();  // (2, 6, +2)
  first->Undo();  // (2, 4, -2)
  EXPECT_EQ(doc.hub.fired, (std::vector<Heard>{{'x', 2, 4, 0, 2}, {'x', 2, 2, 0, -2}}));
  // A note is no accumulator and the other way round.
  IQVynUndoItem* note = undo::createChangeNote(&doc, {kIns, 0, 1, 0});
  EXPECT_FALSE(undo::readAccumulator(note, nullptr));
  EXPECT_FALSE(undo::readChangeNote(first, nullptr));
  EXPECT_EQ(note->CanMerge(first), 0);
  EXPECT_EQ(note->Merge(first), E_INVALIDARG);
  note->Release();
  second->Release();
  first->Release();
}

TEST(UndoItemList, ReplayingStepsLeavesTheirItemsUnchanged) {
  // Two committed steps, each holding one typed character's note.
  IQVynUndoItem* stepOne = undo::createChangeNote(nullptr, {kIns, 5, 1, 0});
  IQVynUndoItem* stepTwo = undo::createChangeNote(nullptr, {kIns, 6, 1, 0});
  IQUndoItemList* list = undo::createUndoItemList();
  for (DWORD flag : {0u, 1u}) {
    // The transaction tool hands both steps' items back to replay them.
    list->Clear(flag);
    ASSERT_EQ(list->Add(stepOne), S_OK);
    ASSERT_EQ(list->Add(stepTwo), S_OK);
    IQUndoItem** items = nullptr;
    DWORD count = 0;
    ASSERT_EQ(list->GetItems(&items, &count), S_OK);
    ASSERT_EQ(count, 1u);
    EXPECT_NE(items[0], stepOne);
    ChangeRecord merged{};
    ASSERT_TRUE(undo::readChangeNote(items[0], &merged));
    EXPECT_EQ(merged.start, 5);
    EXPECT_EQ(merged.length, 2);
    ChangeRecord kept{};
    ASSERT_TRUE(undo::readChangeNote(stepOne, &kept));
    EXPECT_EQ(kept.length, 1) << "flag " << flag;
    list->Reset(TRUE);
  }
  list->Release();
  stepTwo->Release();
  stepOne->Release();
}

TEST(UndoItemList, KeepsItemsOfOtherComponents) {
  // An item without the merging face is kept as it is, in its own group.
  class PlainItem final : public IQUndoItem {
   public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
      if (iid == IID_IUnknown || iid == IID_IQUndoItem) {
        *object = this;
        AddRef();
        return S_OK;
      }
      *object = nullptr;
      return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    ULONG STDMETHODCALLTYPE Release() override { return --refs; }
    HRESULT STDMETHODCALLTYPE Redo() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Undo() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetKind(DWORD* kind) override {
      *kind = 0x50000;
      return S_OK;
    }
    ULONG refs = 1;
  } plain;
  IQUndoItemList* list = undo::createUndoItemList();
  IQVynUndoItem* note = undo::createChangeNote(nullptr, {kIns, 0, 1, 0});
  EXPECT_EQ(list->Add(&plain), S_OK);
  EXPECT_EQ(list->Add(note), S_OK);
  EXPECT_EQ(list->Add(&plain), S_OK);
  EXPECT_EQ(list->Add(nullptr), E_INVALIDARG);
  IQUndoItem** items = nullptr;
  DWORD count = 0;
  ASSERT_EQ(list->GetItems(&items, &count), S_OK);
  ASSERT_EQ(count, 3u);
  EXPECT_EQ(items[0], &plain);
  EXPECT_EQ(items[1], &plain);
  EXPECT_EQ(items[2], note);
  EXPECT_EQ(plain.refs, 3u);
  // Handing the references on (as a committed step does) leaves them.
  list->Reset(FALSE);
  EXPECT_EQ(plain.refs, 3u);
  // The step now holds them: it drops them when it goes.
  plain.refs = 1;
  note->Release();
  note->Release();
  list->Release();
}

class UndoRecorderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    baseline = moduleLockCount();
    host = std::make_unique<UndoHost>();
    host->doc.hub.AddListener(15, nullptr, &ranges);   // what text ranges register with
    host->doc.hub.AddListener(0x1F, nullptr, &layout);  // what the layout registers with
    seed(u"0123456789abcdef");
  }
  void TearDown() override {
    host.reset();
    EXPECT_EQ(moduleLockCount(), baseline) << "every item, list and manager is gone";
  }
  void seed(const std::u16string& text) {
    ASSERT_EQ(host->tool->BeginTransaction(), S_OK);
    ASSERT_EQ(host->stream->ReplaceText(0, 0, text.data(), static_cast<LONG>(text.size()), nullptr), S_OK);
    ASSERT_EQ(host->tool->EndTransaction(nullptr, QMX_END_FORGET_HISTORY), S_OK);
    ranges.heard.clear();
    layout.heard.clear();
  }

  LONG baseline = 0;
  std::unique_ptr<UndoHost> host;
  LoggingListener ranges;
  LoggingListener layout;
};

TEST_F(UndoRecorderTest, UndoOfTypingFiresOneRemoval) {
  host->type(5, u"ab");
  ASSERT_EQ(CommitPendingImplicitStep(host->tool), S_OK);
  ASSERT_EQ(host->tool->GetUndoCount(), 1u);
  ranges.heard.clear();
  layout.heard.clear();
  ASSERT_EQ(host->tool->Undo(1), S_OK);
  EXPECT_EQ(host->text(), u"0123456789abcdef");
  EXPECT_EQ(ranges.heard, (std::vector<Heard>{{'r', 5, 2, 0x8000}}));
  // The layout hears no single change while the hub is quiet, only the span.
  EXPECT_EQ(layout.heard, (std::vector<Heard>{{'x', 5, 0, 0, -2}}));
  EXPECT_FALSE(host->doc.hub.quiet);
}

TEST_F(UndoRecorderTest, BackspacesUndoAsOneInsertion) {
  host->backspace(10, 3);
  ASSERT_EQ(CommitPendingImplicitStep(host->tool), S_OK);
  EXPECT_EQ(host->text(), u"0123456abcdef");
  ranges.heard.clear();
  ASSERT_EQ(host->tool->Undo(1), S_OK);
  EXPECT_EQ(host->text(), u"0123456789abcdef");
  EXPECT_EQ(ranges.heard, (std::vector<Heard>{{'i', 7, 3, 0x8000}}));
}

TEST_F(UndoRecorderTest, ReplayedStepsKeepTheirNotes) {
  // "a", "b" and "c" typed as three steps. Undoing three steps replays the
  // last two together and then the first; redoing three replays all at once.
  host->insertStep(5, u"a", u"One");
  host->insertStep(6, u"b", u"Two");
  host->insertStep(7, u"c", u"Three");
  for (int round = 0; round < 2; ++round) {
    ranges.heard.clear();
    ASSERT_EQ(host->tool->Undo(3), S_OK);
    EXPECT_EQ(host->text(), u"0123456789abcdef");
    EXPECT_EQ(ranges.heard, (std::vector<Heard>{{'r', 6, 2, 0x8000}, {'r', 5, 1, 0x8000}})) << "round " << round;
    ranges.heard.clear();
    ASSERT_EQ(host->tool->Redo(3), S_OK);
    EXPECT_EQ(host->text(), u"01234abc56789abcdef");
    EXPECT_EQ(ranges.heard, (std::vector<Heard>{{'i', 5, 3, 0x8000}})) << "round " << round;
  }
}

TEST_F(UndoRecorderTest, DroppingTheKeptItemTellsTheLayoutOnce) {
  ASSERT_EQ(host->tool->BeginTransaction(), S_OK);
  ASSERT_EQ(host->stream->ReplaceText(4, 0, u"xyz", 3, nullptr), S_OK);
  TxSpan removed{2, 1};
  ASSERT_EQ(host->stream->DeleteSpans(&removed, 1), S_OK);
  EXPECT_TRUE(layout.heard.size() == 2u) << "the layout heard the two edits themselves";
  layout.heard.clear();
  ASSERT_EQ(host->tool->DropMergeItem(), S_OK);
  // Inserting 3 at 4 and removing 1 at 2 replace the span from 2 to 6.
  EXPECT_EQ(layout.heard, (std::vector<Heard>{{'x', 2, 4, 0, 2}}));
  ASSERT_EQ(host->tool->DropMergeItem(), S_OK);
  EXPECT_EQ(layout.heard.size(), 1u) << "a dropped item is gone";
  ASSERT_EQ(host->tool->EndTransaction(u"Edit", QMX_END_NEW_STEP), S_OK);
}

TEST_F(UndoRecorderTest, RecorderAnswersReplacedSpansWithNotImplemented) {
  EXPECT_EQ(host->recorder->OnReplace(0, 1, 0, 0), E_NOTIMPL);
  EXPECT_EQ(host->recorder->OnInsert(nullptr), E_POINTER);
  EXPECT_EQ(CreateChangeRecorder(nullptr, nullptr, nullptr), E_POINTER);
}

}  // namespace
}  // namespace vyn::undotest
